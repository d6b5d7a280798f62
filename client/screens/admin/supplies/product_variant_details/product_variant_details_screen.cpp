#include "screens/admin/supplies/product_variant_details/product_variant_details_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "screens/admin/supplies/product_variant_details/widgets/product_variant_information_tab.h"
#include "screens/admin/supplies/supply_variant_rules.h"
#include "screens/admin/variant_details_common/widgets/variant_units_tab.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/responsive_host.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavoro::supplies {

namespace {

const QString kSuppliesLocation = QStringLiteral("/pos/supplies");

const PageRegistration kSupplyVariantPage(QStringLiteral("supplies::ProductVariantDetailsScreen"),
                                          [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                            const QVariant id = route.argument(QStringLiteral("variantId"));
                                            return new ProductVariantDetailsScreen(
                                                id.isValid() && !id.isNull() ? id.toString() : QString(), parent);
                                          });

// Rebuilds its content whenever `key()` reads differently after a chrome change.
class SupplyChromeSlot : public QWidget {
 public:
  using Key = std::function<QStringList()>;
  using Build = std::function<QWidget*(QWidget* parent)>;

  SupplyChromeSlot(ProductVariantDetailsScreen* screen, const char* name, Key key, Build build,
                   QWidget* parent = nullptr)
      : QWidget(parent), _key(std::move(key)), _build(std::move(build)) {
    setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    connect(screen, &ProductVariantDetailsScreen::chromeChanged, this, [this] { sync(); });
    sync();
  }

  QWidget* content() const { return _content; }

 private:
  void sync() {
    const QStringList key = _key();
    if (_content && key == _last) return;
    _last = key;
    if (_content) {
      _content->hide();
      _content->deleteLater();
    }
    _content = _build(this);
    if (_content) layout()->addWidget(_content);
  }

  Key _key;
  Build _build;
  QStringList _last;
  QWidget* _content = nullptr;
};

// The status menu: a spinner while a change runs, else the icon menu ("Supply status").
SupplyChromeSlot* supplyStatusSlot(ProductVariantDetailsScreen* screen, QColor colour) {
  QPointer<ProductVariantDetailsScreen> page(screen);
  return new SupplyChromeSlot(
      screen, "supply_variant_status_slot",
      [page] {
        if (!page || !page->controller()) return QStringList();
        QStringList key{page->controller()->isUpdatingStatus() ? QStringLiteral("busy") : QStringLiteral("menu")};
        for (const ActionMenuItem& item : page->statusMenuItems()) key << item.value + (item.enabled ? "+" : "-");
        return key;
      },
      [page, colour](QWidget* parent) -> QWidget* {
        if (!page || !page->controller()) return nullptr;
        if (page->controller()->isUpdatingStatus()) {
          auto* box = new QWidget(parent);
          box->setFixedSize(40, 40);
          auto* centre = new QVBoxLayout(box);
          centre->setContentsMargins(0, 0, 0, 0);
          auto* spinner = new FieldSpinner(20, box);
          spinner->setObjectName(QStringLiteral("supply_variant_status_spinner"));
          centre->addWidget(spinner, 0, Qt::AlignCenter);
          return box;
        }
        auto* menu = new ActionDropdownButton(
            QStringLiteral("Action"), page->statusMenuItems(),
            [page](const QString& value) {
              if (page) page->chooseStatus(value);
            },
            colour, ActionDropdownOptions{.tooltip = QStringLiteral("Supply status"), .iconOnly = true}, parent);
        menu->setObjectName(QStringLiteral("supply_variant_status_menu"));
        return menu;
      });
}

// The shared Units tab over the supply's controller: a default unit, the drop-down on phones, the
// row actions also on a right click.
QWidget* supplyUnitsTab(ProductVariantDetailsController* ctrl, QWidget* parent) {
  using C = ProductVariantDetailsController;
  auto source =
      VariantUnitsSource::of(ctrl, &C::variantUnits, &C::isLoadingUnits, &C::unitsError, &C::isUpdatingUnits);
  source.canManage = [] {
    const AuthState* auth = Locator::instance().find<AuthState>();
    return supplyVariantCanEdit(auth ? auth->roleName() : std::nullopt);
  };
  source.reload = [ctrl] { return ctrl->loadUnitConversions(); };
  source.add = [ctrl](QPointer<QWidget> context) { return ctrl->pickAndAddUnitConversion(context); };
  source.remove = [ctrl](Id id) { return ctrl->deleteUnitConversion(id); };
  source.makeDefault = [ctrl](Id id) { return ctrl->setDefaultUnitConversion(id); };
  VariantUnitsTabOptions options;
  options.name = QStringLiteral("supply_variant_units_tab");
  options.viewPrefix = QStringLiteral("supply_variant_units");
  options.addButtonName = QStringLiteral("supply_variant_add_unit_button");
  options.phoneAction = VariantUnitsPhoneAction::dropdown;
  options.rowContextMenu = true;
  return new VariantUnitsTab(std::move(source), std::move(options), parent);
}

// The tab views in a stack that follows the page's tab controller.
QStackedWidget* supplyTabStack(ProductVariantDetailsScreen* screen, QWidget* parent) {
  auto* stack = new QStackedWidget(parent);
  stack->setObjectName(QStringLiteral("supply_variant_tab_views"));
  stack->addWidget(createProductVariantInformationTab(screen->controller(), stack));
  stack->addWidget(supplyUnitsTab(screen->controller(), stack));
  stack->setCurrentIndex(screen->currentIndex());
  QObject::connect(screen->tabController(), &TabController::indexChanged, stack, &QStackedWidget::setCurrentIndex);
  return stack;
}

// The load error with its icon and "Retry".
QWidget* supplyErrorView(ProductVariantDetailsScreen* screen) {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("supply_variant_error"));
  auto* column = new QVBoxLayout(box);
  column->addStretch(1);
  auto* icon = new AppIconView(AppIcon::warning, 42, box);
  icon->setColor(ColorsConfig::dynamicTextSecondary());
  column->addWidget(icon, 0, Qt::AlignHCenter);
  QPointer<ProductVariantDetailsScreen> page(screen);
  const QString message = screen->controller() ? screen->controller()->errorMessage().value_or(QString()) : QString();
  column->addWidget(detailsErrorState(message, ColorsConfig::dynamicTextSecondary(), [page] {
    if (page && page->controller())
      runDetached(page->controller()->refresh(), QStringLiteral("reloading the supply variant"));
  }));
  column->addStretch(1);
  return box;
}

QWidget* supplyCentredSpinner() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("supply_variant_loading"));
  auto* column = new QVBoxLayout(box);
  column->addWidget(new FieldSpinner(32, box), 0, Qt::AlignCenter);
  return box;
}

// The body: the tabs, or in their place the loading, error and not-found views.
class SupplyBodyStack : public QStackedWidget {
 public:
  SupplyBodyStack(ProductVariantDetailsScreen* screen, QWidget* tabs, bool spinnerWhileLoading, QWidget* parent = nullptr)
      : QStackedWidget(parent), _screen(screen), _tabs(tabs), _spinner(spinnerWhileLoading) {
    setObjectName(QStringLiteral("supply_variant_body"));
    addWidget(tabs);
    connect(screen, &ProductVariantDetailsScreen::chromeChanged, this, [this] { sync(); });
    sync();
  }

 private:
  void sync() {
    if (!_screen) return;
    using Body = ProductVariantDetailsScreen::Body;
    Body body = _screen->body();
    if (body == Body::loading && !_spinner) body = Body::tabs;
    const QString message =
        _screen->controller() ? _screen->controller()->errorMessage().value_or(QString()) : QString();
    if (body == _shown && message == _message) return;
    _shown = body;
    _message = message;
    if (_state) {
      removeWidget(_state);
      _state->deleteLater();
      _state = nullptr;
    }
    switch (body) {
      case Body::tabs:
        setCurrentWidget(_tabs);
        return;
      case Body::loading:
        _state = supplyCentredSpinner();
        break;
      case Body::error:
        _state = supplyErrorView(_screen);
        break;
      case Body::notFound:
        _state = detailsCenteredEmptyList(ProductVariantDetailsController::kVariantNotFound,
                                          ColorsConfig::dynamicTextSecondary());
        _state->setObjectName(QStringLiteral("supply_variant_not_found"));
        break;
    }
    addWidget(_state);
    setCurrentWidget(_state);
  }

  QPointer<ProductVariantDetailsScreen> _screen;
  QWidget* _tabs;
  bool _spinner;
  std::optional<ProductVariantDetailsScreen::Body> _shown;
  QString _message;
  QWidget* _state = nullptr;
};

// Desktop chrome: app bar, tab bar and tabs, breadcrumb.
class SupplyVariantDesktopPresentation : public QWidget {
 public:
  explicit SupplyVariantDesktopPresentation(ProductVariantDetailsScreen* screen) {
    setObjectName(QStringLiteral("supply_variant_desktop_view"));
    const QColor accent = ColorsConfig::dynamicPrimary();
    QPointer<ProductVariantDetailsScreen> page(screen);

    auto* titleRow = new QWidget();
    auto* row = new QHBoxLayout(titleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new AppBackButton({}, accent, titleRow));
    row->addWidget(new SupplyChromeSlot(
                       screen, "supply_variant_title_slot",
                       [page] {
                         if (!page) return QStringList();
                         return QStringList{page->_title(), page->_subtitle().value_or(QString())};
                       },
                       [page](QWidget* parent) -> QWidget* {
                         if (!page) return nullptr;
                         auto* title = new AppBarTitle(page->_title(), page->_subtitle().value_or(QString()), parent);
                         title->setObjectName(QStringLiteral("supply_variant_title"));
                         return title;
                       },
                       titleRow),
                   1);

    QList<QWidget*> actions;
    if (screen->_canUpload()) actions << supplyStatusSlot(screen, accent);
    auto* refresh = new AppRefreshAction(
        [page]() -> QCoro::Task<void> {
          // Not a coroutine: hands back the controller's refresh.
          if (!page || !page->controller()) return []() -> QCoro::Task<void> { co_return; }();
          return page->controller()->refresh();
        },
        accent);
    refresh->setObjectName(QStringLiteral("supply_variant_refresh"));
    actions << refresh;
    auto* bar = new AppBar(titleRow, actions, accent);
    bar->setObjectName(QStringLiteral("supply_variant_app_bar"));

    auto* tabsBox = new QWidget();
    auto* tabsColumn = new QVBoxLayout(tabsBox);
    tabsColumn->setContentsMargins(0, 0, 0, 0);
    tabsColumn->setSpacing(0);
    auto* tabBar = new AppTabBar(screen->tabController(), ProductVariantDetailsScreen::tabs(),
                                 AppTabBarOptions{.height = 46, .showBottomBorder = true});
    tabBar->setObjectName(QStringLiteral("supply_variant_tab_bar"));
    tabsColumn->addWidget(tabBar);
    tabsColumn->addWidget(supplyTabStack(screen, tabsBox), 1);

    auto* crumbs = new SupplyChromeSlot(
        screen, "supply_variant_breadcrumb_slot",
        [page] {
          QStringList key;
          if (!page) return key;
          for (const BreadcrumbItem& item : page->_buildBottomBreadcrumb()) key << item.label + (item.onTap ? "+" : "-");
          return key;
        },
        [page](QWidget* parent) -> QWidget* {
          if (!page) return nullptr;
          auto* strip = new AppBreadcrumb(page->_buildBottomBreadcrumb(), parent);
          strip->setObjectName(QStringLiteral("supply_variant_breadcrumb"));
          SessionChrome::follow(strip, Locator::instance().find<AuthState>());
          return strip;
        });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(new SupplyBodyStack(screen, tabsBox, true, this), 1);
    column->addWidget(crumbs);
  }
};

// Phones and narrow windows: the collapsing picture header over the tab bar, the tabs, the
// floating "Add Unit".
class SupplyVariantPhonePresentation : public QWidget {
 public:
  explicit SupplyVariantPhonePresentation(ProductVariantDetailsScreen* screen) : _screen(screen) {
    setObjectName(QStringLiteral("supply_variant_phone_view"));
    _area = new QScrollArea(this);
    _area->setObjectName(QStringLiteral("supply_variant_phone_scroll"));
    _area->setFrameShape(QFrame::NoFrame);
    _area->setWidgetResizable(true);
    _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The header's own scroll: the tabs show their scroll bars.
    _area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _spacer = new QWidget(content);
    column->addWidget(_spacer);
    _body = new SupplyBodyStack(screen, supplyTabStack(screen, content), false, content);
    column->addWidget(_body, 1);
    _area->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_area);

    _fab = new PrimaryButton(QStringLiteral("Add Unit"), [this] {
      if (_screen) _screen->_onAddUnitPressed();
    }, this);
    _fab->setObjectName(QStringLiteral("supply-variant-add-unit-fab"));
    _fab->setProperty("heroTag", QStringLiteral("supply-variant-add-unit-fab"));
    _fab->setLeadingIcon(AppIcon::add);
    _fab->setButtonHeight(48);
    _fab->setBorderRadius(16);
    _fab->hide();

    connect(screen, &ProductVariantDetailsScreen::chromeChanged, this, [this] { sync(); });
    sync();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    placeFab();
    fitBody();
  }

 private:
  void sync() {
    if (!_screen || !_screen->controller()) return;
    ProductVariantDetailsController* ctrl = _screen->controller();
    const bool canEdit = _screen->_canUpload();
    const std::optional<Variant>& variant = ctrl->variant();
    const QString url = variant ? variant->completeThumbnailUrl() : QString();
    const QString entity = variant && !variant->id.isNone() ? variant->id.toText() : ctrl->variantId();
    const QStringList key{_screen->_title(), url, entity, ctrl->isUploadingImage() ? "up" : "", canEdit ? "e" : ""};
    if (key != _headerKey) {
      _headerKey = key;
      rebuildHeader(url, entity, canEdit, ctrl->isUploadingImage());
    }
    _fab->setVisible(_screen->showsAddUnitButton());
    _fab->setEnabled(!ctrl->isUpdatingUnits());
    placeFab();
  }

  void rebuildHeader(const QString& url, const QString& entity, bool canEdit, bool uploading) {
    const int scroll = _area->verticalScrollBar()->value();
    if (_header) {
      _header->hide();
      _header->deleteLater();
    }
    QPointer<ProductVariantDetailsScreen> page(_screen);
    DetailsHeroSliverAppBarOptions options;
    options.collapsed = _screen->headerCollapsed();
    options.background = ColorsConfig::dynamicSurface();
    options.foreground = ColorsConfig::dynamicPrimary();
    options.circleColour = kit::isDark() ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 215);
    options.title = _screen->_title();
    options.imageUrl = url;
    options.entityId = entity;
    options.imageEditable = canEdit;
    options.uploading = uploading;
    options.onImageAction = [page] {
      if (!page || !page->controller() || page->controller()->isUploadingImage() || !page->_canUpload()) return;
      runDetached(page->controller()->pickAndUploadImage(page.data()), QStringLiteral("uploading the supply picture"));
    };
    if (canEdit) {
      options.actionsBuilder = [page](bool) -> QList<QWidget*> {
        if (!page) return {};
        return {supplyStatusSlot(page.data(), ColorsConfig::dynamicPrimary())};
      };
    }
    auto* tabBar = new AppTabBar(_screen->tabController(), ProductVariantDetailsScreen::tabs(),
                                 AppTabBarOptions{.height = 48, .showBottomBorder = false});
    tabBar->setObjectName(QStringLiteral("supply_variant_tab_bar"));
    options.bottom = tabBar;
    options.bottomHeight = 48;
    options.expandedHeight = 300;
    _header = new DetailsHeroSliverAppBar(std::move(options));
    _header->setObjectName(QStringLiteral("supply_variant_header"));
    _spacer->setFixedHeight(_header->maxExtent());
    _header->attach(_area);
    _area->verticalScrollBar()->setValue(scroll);
    fitBody();
  }

  // The tabs fill what the collapsed header leaves, so the header collapses fully before a tab
  // scrolls its own rows.
  void fitBody() {
    if (!_header) return;
    _body->setMinimumHeight(std::max(0, _area->viewport()->height() - _header->minExtent()));
  }

  void placeFab() {
    if (!_fab->isVisible()) return;
    const QSize hint = _fab->sizeHint();
    _fab->setGeometry(width() - hint.width() - 16, height() - hint.height() - 16, hint.width(), hint.height());
    _fab->raise();
  }

  QPointer<ProductVariantDetailsScreen> _screen;
  QScrollArea* _area = nullptr;
  QWidget* _spacer = nullptr;
  QWidget* _body = nullptr;
  DetailsHeroSliverAppBar* _header = nullptr;
  PrimaryButton* _fab = nullptr;
  QStringList _headerKey;
};

}  // namespace

ProductVariantDetailsScreen::ProductVariantDetailsScreen(QString variantId, QWidget* parent)
    : QWidget(parent), _variantId(std::move(variantId)) {
  setObjectName(QStringLiteral("supply_variant_details_screen"));
  _tag = ProductVariantDetailsController::registryTag(_variantId, QString::number(quintptr(this), 16));
  _lease = Locator::instance().lease(std::make_unique<ProductVariantDetailsController>(_variantId), _tag);

  // Tabs switch at once (no animation), so every index change is a settled one.
  _tabController = new TabController(int(tabs().size()), 0, this);
  _headerCollapsed = new DetailsHeroCollapsedFlag(false, this);
  connect(_tabController, &TabController::indexChanged, this, &ProductVariantDetailsScreen::_onTabChanged);
  if (ProductVariantDetailsController* ctrl = controller())
    connect(ctrl, &ProductVariantDetailsController::changed, this, &ProductVariantDetailsScreen::chromeChanged);
  if (AuthState* auth = Locator::instance().find<AuthState>())
    connect(auth, &AuthState::changed, this, &ProductVariantDetailsScreen::chromeChanged);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return new SupplyVariantPhonePresentation(this); },
                             [this] { return new SupplyVariantDesktopPresentation(this); }, this);
  column->addWidget(_host);
}

ProductVariantDetailsScreen::~ProductVariantDetailsScreen() {
  if (ProductVariantDetailsController* ctrl = controller()) disconnect(ctrl, nullptr, this, nullptr);
}

const QStringList& ProductVariantDetailsScreen::tabs() {
  static const QStringList names{QStringLiteral("Details"), QStringLiteral("Units")};
  return names;
}

void ProductVariantDetailsScreen::setVisible(bool visible) {
  // Shown into a visible window: the read goes out before the presentation lays out and paints.
  if (visible && (!parentWidget() || parentWidget()->isVisible())) _bind();
  QWidget::setVisible(visible);
}

void ProductVariantDetailsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _bind();
}

void ProductVariantDetailsScreen::_bind() {
  // Bound once: showing the page again, or resizing it, reads nothing.
  if (_bound || !controller()) return;
  _bound = true;
  controller()->init(this);
}

void ProductVariantDetailsScreen::_onTabChanged(int index) {
  emit chromeChanged();
  if (ProductVariantDetailsController* ctrl = controller()) {
    runDetached(ctrl->loadTab(index == 1 ? ProductVariantDetailsTab::unitConversions
                                         : ProductVariantDetailsTab::information),
                QStringLiteral("loading a supply variant tab"));
  }
}

int ProductVariantDetailsScreen::currentIndex() const { return _tabController ? _tabController->index() : 0; }

bool ProductVariantDetailsScreen::_canUpload() const {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return supplyVariantCanEdit(auth ? auth->roleName() : std::nullopt);
}

QString ProductVariantDetailsScreen::_title() const {
  return supplyVariantTitle(controller() ? controller()->variant() : std::nullopt);
}

std::optional<QString> ProductVariantDetailsScreen::_subtitle() const {
  return supplyVariantSubtitle(controller() ? controller()->variant() : std::nullopt);
}

ProductVariantDetailsScreen::Body ProductVariantDetailsScreen::body() const {
  const ProductVariantDetailsController* ctrl = controller();
  if (!ctrl) return Body::notFound;
  if (ctrl->variant()) return Body::tabs;
  if (ctrl->isLoading()) return Body::loading;
  if (ctrl->errorMessage()) return Body::error;
  return Body::notFound;
}

std::vector<ActionMenuItem> ProductVariantDetailsScreen::statusMenuItems() const {
  const ProductVariantDetailsController* ctrl = controller();
  const std::optional<QString> status = ctrl && ctrl->variant() ? ctrl->variant()->status : std::nullopt;
  std::vector<ActionMenuItem> items;
  for (const VariantStatusEntry& entry : variantStatusEntries(status))
    items.push_back(ActionMenuItem{.value = entry.key, .label = entry.text, .enabled = entry.enabled});
  return items;
}

void ProductVariantDetailsScreen::chooseStatus(const QString& key) {
  ProductVariantDetailsController* ctrl = controller();
  if (!ctrl || !_canUpload()) return;
  runDetached(ctrl->updateVariantStatus(this, ProductStatus::fromLabel(key)), QStringLiteral("changing the supply status"));
}

QList<BreadcrumbItem> ProductVariantDetailsScreen::_buildBottomBreadcrumb() const {
  QPointer<const ProductVariantDetailsScreen> self(this);
  QList<BreadcrumbItem> items;
  items << BreadcrumbItem{QStringLiteral("Supplies"), [self] {
                            if (self) popOrGoPos(self.data(), kSuppliesLocation);
                          }};
  if (currentIndex() == 0) {
    items << BreadcrumbItem{_title(), {}};
    return items;
  }
  QPointer<TabController> tabController(_tabController);
  items << BreadcrumbItem{_title(), [tabController] {
                            if (tabController) tabController->setIndex(0);
                          }};
  items << BreadcrumbItem{tabs().value(1), {}};
  return items;
}

bool ProductVariantDetailsScreen::showsAddUnitButton() const { return currentIndex() == 1 && _canUpload(); }

void ProductVariantDetailsScreen::_onAddUnitPressed() {
  ProductVariantDetailsController* ctrl = controller();
  if (!ctrl || !showsAddUnitButton() || ctrl->isUpdatingUnits()) return;
  runDetached(ctrl->pickAndAddUnitConversion(this), QStringLiteral("adding a supply unit conversion"));
}

QWidget* ProductVariantDetailsScreen::desktopView() const { return _host ? _host->desktopView() : nullptr; }

QWidget* ProductVariantDetailsScreen::phoneView() const { return _host ? _host->phoneView() : nullptr; }

}  // namespace tavoro::supplies
