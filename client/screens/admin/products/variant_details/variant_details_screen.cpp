#include "screens/admin/products/variant_details/variant_details_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/shared/details_page_frame.h"
#include "app/services/app_navigation.h"
#include "screens/admin/products/variant_details/variant_details_tabs.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/product_display_rules.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/toaster.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const QString kVariantPageProducts = QStringLiteral("/pos/products");

const PageRegistration kVariantDetailsPage(QStringLiteral("VariantDetailsScreen"),
                                           [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                             const auto text = [&route](const char* name) -> std::optional<QString> {
                                               const QVariant value = route.argument(QString::fromLatin1(name));
                                               if (!value.isValid() || value.isNull()) return std::nullopt;
                                               return value.toString();
                                             };
                                             return new VariantDetailsScreen(text("productId").value_or(QString()),
                                                                             text("variantId").value_or(QString()),
                                                                             text("name"), text("sku"), parent);
                                           });

QString variantDetailsProductName(const VariantDetailsController* ctrl) {
  if (!ctrl || !ctrl->variant() || !ctrl->variant()->product) return QString();
  return ctrl->variant()->product->name.value_or(QString()).trimmed();
}

// The tab views in a stack that follows the page's tab controller.
QStackedWidget* variantDetailsTabStack(VariantDetailsScreen* screen, QWidget* parent) {
  auto* stack = new QStackedWidget(parent);
  stack->setObjectName(QStringLiteral("variant_tab_views"));
  for (int i = 0; i < screen->tabs().size(); ++i) {
    stack->addWidget(createVariantDetailsTab(screen->_tabForIndex(i), screen->controller(), stack));
  }
  stack->setCurrentIndex(screen->currentIndex());
  QObject::connect(screen->tabController(), &TabController::indexChanged, stack, &QStackedWidget::setCurrentIndex);
  return stack;
}

// The status menu (admins and managers): a spinner while a change runs, else the icon menu.
class VariantStatusSlot : public QWidget {
 public:
  VariantStatusSlot(VariantDetailsScreen* screen, QColor colour, QWidget* parent = nullptr)
      : QWidget(parent), _screen(screen), _colour(colour) {
    setObjectName(QStringLiteral("variant_status_menu_slot"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    connect(screen, &VariantDetailsScreen::chromeChanged, this, [this] { sync(); });
    sync();
  }

  ActionDropdownButton* menu() const { return _menu; }

 private:
  void sync() {
    if (!_screen || !_screen->controller()) return;
    const bool busy = _screen->controller()->isUpdatingStatus();
    const std::vector<ActionMenuItem> items = _screen->statusMenuItems();
    QStringList key{busy ? QStringLiteral("busy") : QStringLiteral("menu")};
    for (const ActionMenuItem& item : items) key << item.value + (item.enabled ? "+" : "-");
    if (key == _key) return;
    _key = key;
    while (QLayoutItem* old = layout()->takeAt(0)) {
      if (QWidget* w = old->widget()) {
        w->hide();
        w->deleteLater();
      }
      delete old;
    }
    _menu = nullptr;
    if (busy) {
      auto* spinner = new FieldSpinner(20, this);
      spinner->setObjectName(QStringLiteral("variant_status_spinner"));
      auto* box = new QWidget(this);
      box->setFixedSize(40, 40);
      auto* centre = new QVBoxLayout(box);
      centre->setContentsMargins(0, 0, 0, 0);
      centre->addWidget(spinner, 0, Qt::AlignCenter);
      layout()->addWidget(box);
      return;
    }
    QPointer<VariantDetailsScreen> screen = _screen;
    _menu = new ActionDropdownButton(
        QStringLiteral("Action"), items,
        [screen](const QString& value) {
          if (screen) screen->chooseStatus(value);
        },
        _colour, ActionDropdownOptions{.tooltip = QStringLiteral("Variant actions"), .iconOnly = true}, this);
    _menu->setObjectName(QStringLiteral("variant_status_menu"));
    layout()->addWidget(_menu);
  }

  QPointer<VariantDetailsScreen> _screen;
  QColor _colour;
  QStringList _key;
  ActionDropdownButton* _menu = nullptr;
};

// Desktop chrome: app bar, tab bar, tabs, breadcrumb.
class VariantDetailsDesktopPresentation : public QWidget {
 public:
  explicit VariantDetailsDesktopPresentation(VariantDetailsScreen* screen) {
    setObjectName(QStringLiteral("variant_details_desktop_view"));
    const QColor accent = ColorsConfig::dynamicPrimary();
    AuthState* auth = Locator::instance().find<AuthState>();

    auto* titleRow = new QWidget();
    auto* row = new QHBoxLayout(titleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new AppBackButton({}, accent, titleRow));
    auto* title = new VariantDetailsTitleView(true, titleRow);
    title->setObjectName(QStringLiteral("variant_title"));
    row->addWidget(title, 1);
    QPointer<VariantDetailsScreen> page(screen);
    const auto syncTitle = [page, title] {
      if (page) title->setTitle(page->_variantTitle(), page->titleIsSkeleton());
    };
    syncTitle();
    connect(screen, &VariantDetailsScreen::chromeChanged, title, syncTitle);
    connect(title, &VariantDetailsTitleView::longPressed, screen, &VariantDetailsScreen::copyTitle);

    QList<QWidget*> actions;
    if (screen->canManage()) actions << new VariantStatusSlot(screen, accent);
    auto* refresh = new AppRefreshAction(
        [page]() -> QCoro::Task<void> {
          // Not a coroutine: hands back the controller's refresh.
          if (!page || !page->controller()) return []() -> QCoro::Task<void> { co_return; }();
          return page->controller()->refresh();
        },
        accent);
    refresh->setObjectName(QStringLiteral("variant_refresh_action"));
    actions << refresh;
    auto* zelka = new AppZelkaButton(accent);
    SessionChrome::follow(zelka, auth);
    actions << zelka;
    auto* bar = new AppBar(titleRow, actions, accent);
    bar->setObjectName(QStringLiteral("variant_app_bar"));

    auto* tabBar = new AppTabBar(screen->tabController(), screen->tabs());
    tabBar->setObjectName(QStringLiteral("variant_tab_bar"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(tabBar);
    column->addWidget(variantDetailsTabStack(screen, this), 1);
    QPointer<VariantDetailsScreen> crumbsPage(screen);
    auto* crumbs = new DetailsBreadcrumbSlot(
        [crumbsPage] { return crumbsPage ? crumbsPage->breadcrumbItems() : QList<BreadcrumbItem>(); },
        QStringLiteral("variant_breadcrumb"), this);
    connect(screen, &VariantDetailsScreen::chromeChanged, crumbs, &DetailsBreadcrumbSlot::sync);
    column->addWidget(crumbs);
  }
};

// Phone and tablet: the collapsing picture header over the tab bar, the tabs, the floating button.
class VariantDetailsPhonePresentation : public QWidget {
 public:
  explicit VariantDetailsPhonePresentation(VariantDetailsScreen* screen) : _screen(screen) {
    setObjectName(QStringLiteral("variant_details_phone_view"));
    auto* fab = new PrimaryButton(QStringLiteral("Add Unit"), [this] {
      if (_screen) _screen->_onFabPressed();
    });
    fab->setObjectName(QStringLiteral("variant_add_fab"));
    fab->setLeadingIcon(AppIcon::add);
    fab->setButtonHeight(48);
    fab->setBorderRadius(16);
    _frame = new DetailsHeroTabsFrame(variantDetailsTabStack(screen, nullptr), fab, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_frame);

    connect(screen, &VariantDetailsScreen::chromeChanged, this, [this] { sync(); });
    sync();
  }

  DetailsHeroSliverAppBar* header() const { return _frame->header(); }
  PrimaryButton* fab() const { return _frame->fab(); }

 private:
  void sync() {
    if (!_screen || !_screen->controller()) return;
    VariantDetailsController* ctrl = _screen->controller();
    const bool canManage = _screen->canManage();
    const Variant variant = ctrl->variant().value_or(Variant{});
    const QString url = variant.completeThumbnailUrl();
    const QString title = _screen->_variantTitle();
    QStringList key{title, url, ctrl->isUploadingImage() ? "up" : "", canManage ? "m" : "",
                    _screen->titleIsSkeleton() ? "s" : "", variant.id.toText()};
    if (key != _headerKey) {
      _headerKey = key;
      rebuildHeader(title, url, variant, canManage, ctrl->isUploadingImage());
    }
    const bool showFab = canManage && (_screen->_showIngredientFab() || _screen->_showUnitConversionFab());
    PrimaryButton* button = _frame->fab();
    button->setLabel(_screen->_showIngredientFab() ? QStringLiteral("Add Ingredient") : QStringLiteral("Add Unit"));
    button->setProperty("heroTag", _screen->_showIngredientFab() ? QStringLiteral("variant-details-add-ingredient-fab")
                                                                 : QStringLiteral("variant-details-add-unit-fab"));
    _frame->setFabVisible(showFab);
  }

  void rebuildHeader(const QString& title, const QString& url, const Variant& variant, bool canManage, bool uploading) {
    QPointer<VariantDetailsScreen> page(_screen);
    DetailsHeroSliverAppBarOptions options;
    options.collapsed = _screen->headerCollapsed();
    options.background = ColorsConfig::dynamicSurface();
    options.foreground = ColorsConfig::dynamicPrimary();
    options.circleColour = kit::isDark() ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 215);
    options.title = title;
    options.imageUrl = url;
    options.entityId = variant.id.isNone() ? QVariant(_screen->controller()->variantId()) : QVariant(variant.id.toText());
    options.imageEditable = canManage;
    options.uploading = uploading;
    options.onImageAction = [page] {
      if (!page || !page->controller() || page->controller()->isUploadingImage()) return;
      runDetached(page->controller()->pickAndUploadVariantImage(page.data()),
                  QStringLiteral("uploading the variant image"));
    };
    if (canManage) {
      options.actionsBuilder = [page](bool) -> QList<QWidget*> {
        if (!page) return {};
        return {new VariantStatusSlot(page.data(), ColorsConfig::dynamicPrimary())};
      };
    }
    auto* titleView = new VariantDetailsTitleView(false);
    titleView->setObjectName(QStringLiteral("variant_title"));
    titleView->setTitle(title, _screen->titleIsSkeleton());
    DetailsHeroCollapsedFlag* flag = _screen->headerCollapsed();
    titleView->setCopyEnabled(flag->value());
    connect(flag, &DetailsHeroCollapsedFlag::changed, titleView, &VariantDetailsTitleView::setCopyEnabled);
    connect(titleView, &VariantDetailsTitleView::longPressed, _screen, &VariantDetailsScreen::copyTitle);
    options.titleWidget = titleView;
    auto* tabBar = new AppTabBar(_screen->tabController(), _screen->tabs());
    tabBar->setObjectName(QStringLiteral("variant_tab_bar"));
    options.bottom = tabBar;
    options.bottomHeight = tabBar->sizeHint().height();
    options.expandedHeight = 300;
    auto* header = new DetailsHeroSliverAppBar(std::move(options));
    header->setObjectName(QStringLiteral("variant_header"));
    _frame->setHeader(header);
  }

  QPointer<VariantDetailsScreen> _screen;
  DetailsHeroTabsFrame* _frame = nullptr;
  QStringList _headerKey;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Title

VariantDetailsTitleView::VariantDetailsTitleView(bool desktopTitle, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _stack = new QStackedWidget(this);
  column->addWidget(_stack);
  _label = new QLabel(this);
  _label->setObjectName(QStringLiteral("variant_title_text"));
  QFont font = _label->font();
  font.setPixelSize(desktopTitle ? 18 : 17);
  font.setBold(true);
  _label->setFont(font);
  QPalette palette = _label->palette();
  palette.setColor(QPalette::WindowText, ColorsConfig::dynamicPrimary());
  _label->setPalette(palette);
  _label->setAttribute(Qt::WA_TransparentForMouseEvents);
  _stack->addWidget(_label);
  auto* sample = new QLabel(QStringLiteral("Variant name here"));
  sample->setFont(font);
  auto* skeleton = new SkeletonPlaceholder(sample, this);
  skeleton->setObjectName(QStringLiteral("variant_title_skeleton"));
  _stack->addWidget(skeleton);
  _hold = new QTimer(this);
  _hold->setSingleShot(true);
  connect(_hold, &QTimer::timeout, this, [this] {
    if (_copyEnabled && !_skeleton) emit longPressed();
  });
}

void VariantDetailsTitleView::setTitle(const QString& title, bool skeleton) {
  _title = title;
  _skeleton = skeleton;
  _label->setText(title);
  _stack->setCurrentIndex(skeleton ? 1 : 0);
}

void VariantDetailsTitleView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    _hold->start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void VariantDetailsTitleView::mouseReleaseEvent(QMouseEvent* event) {
  _hold->stop();
  QWidget::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------
// The page

VariantDetailsScreen::VariantDetailsScreen(QString productId, QString variantId, std::optional<QString> name,
                                           std::optional<QString> sku, QWidget* parent)
    : QWidget(parent),
      _productId(std::move(productId)),
      _variantId(std::move(variantId)),
      _name(std::move(name)),
      _sku(std::move(sku)) {
  setObjectName(QStringLiteral("variant_details_screen"));
  _showIngredients = PackageModuleHelper::hasStoreModule(QStringLiteral("supplies"));
  _tabs = QStringList{QStringLiteral("Details")};
  if (_showIngredients) _tabs << QStringLiteral("Ingredients");
  _tabs << QStringLiteral("Units");

  _tag = VariantDetailsController::registryTag(_variantId, QString::number(quintptr(this), 16));
  _lease = Locator::instance().lease(std::make_unique<VariantDetailsController>(_productId, _variantId), _tag);

  _tabController = new TabController(int(_tabs.size()), 0, this);
  _headerCollapsed = new DetailsHeroCollapsedFlag(false, this);
  connect(_tabController, &TabController::indexChanged, this, [this](int index) {
    emit chromeChanged();
    if (VariantDetailsController* ctrl = controller()) {
      runDetached(ctrl->loadTab(_tabForIndex(index)), QStringLiteral("loading a variant tab"));
    }
  });
  if (VariantDetailsController* ctrl = controller()) {
    connect(ctrl, &VariantDetailsController::changed, this, &VariantDetailsScreen::chromeChanged);
  }
  if (AuthState* auth = Locator::instance().find<AuthState>()) {
    connect(auth, &AuthState::changed, this, &VariantDetailsScreen::chromeChanged);
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return new VariantDetailsPhonePresentation(this); },
                             [this] { return new VariantDetailsDesktopPresentation(this); }, this);
  column->addWidget(_host);

  // The first load starts after the first frame, while the page is still there.
  QPointer<VariantDetailsScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->controller()) self->controller()->init(self.data());
  });
}

VariantDetailsScreen::~VariantDetailsScreen() {
  if (VariantDetailsController* ctrl = controller()) {
    disconnect(ctrl, nullptr, this, nullptr);
    ctrl->onClose();
  }
}

bool VariantDetailsScreen::canManage() const {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return productsCanManage(auth ? auth->roleName() : std::nullopt);
}

int VariantDetailsScreen::currentIndex() const { return _tabController ? _tabController->index() : 0; }

VariantDetailsTab VariantDetailsScreen::_tabForIndex(int index) const {
  if (index == 1) return _showIngredients ? VariantDetailsTab::ingredients : VariantDetailsTab::unitConversions;
  if (index == 2 && _showIngredients) return VariantDetailsTab::unitConversions;
  return VariantDetailsTab::details;
}

QString VariantDetailsScreen::_variantTitle() const {
  const VariantDetailsController* ctrl = controller();
  const std::optional<Variant>& variant = ctrl ? ctrl->variant() : std::nullopt;
  const std::optional<QString> name = variant && variant->name ? variant->name : _name;
  const std::optional<QString> sku = variant && variant->sku ? variant->sku : _sku;
  return variantDetailsTitle(name, sku);
}

bool VariantDetailsScreen::titleIsSkeleton() const {
  const VariantDetailsController* ctrl = controller();
  return ctrl && ctrl->isDetailsLoading() && !ctrl->variant() && !_name && !_sku;
}

void VariantDetailsScreen::copyTitle() {
  const QString title = _variantTitle();
  if (title == kVariantDetailsFallbackTitle) return;
  QGuiApplication::clipboard()->setText(title);
  Toaster::normal(QStringLiteral("Variant name copied"));
}

std::vector<ActionMenuItem> VariantDetailsScreen::statusMenuItems() const {
  const VariantDetailsController* ctrl = controller();
  const std::optional<QString> status = ctrl && ctrl->variant() ? ctrl->variant()->status : std::nullopt;
  std::vector<ActionMenuItem> items;
  for (const VariantStatusEntry& entry : variantStatusEntries(status)) {
    ActionMenuItem item;
    item.value = entry.key;
    item.label = entry.text;
    item.enabled = entry.enabled;
    items.push_back(item);
  }
  return items;
}

void VariantDetailsScreen::chooseStatus(const QString& key) {
  VariantDetailsController* ctrl = controller();
  if (!ctrl) return;
  runDetached(ctrl->updateVariantStatus(this, ProductStatus::fromLabel(key)), QStringLiteral("changing the variant status"));
}

QList<BreadcrumbItem> VariantDetailsScreen::breadcrumbItems() const {
  QPointer<const VariantDetailsScreen> self(this);
  const QString productId = _productId;
  const QString productName = variantDetailsProductName(controller());
  const std::optional<QString> nameQuery = productName.isEmpty() ? std::nullopt : std::optional<QString>(productName);
  QList<BreadcrumbItem> items;
  items << BreadcrumbItem{QStringLiteral("Products"), [self] {
                            if (self) popOrGoPos(self.data(), kVariantPageProducts);
                          }};
  items << BreadcrumbItem{productName.isEmpty() ? QStringLiteral("Product Details") : productName, [productId, nameQuery] {
                            if (AppNavigation* navigation = AppNavigation::instance()) {
                              navigation->go(posSubPath(kVariantPageProducts, productId, {{QStringLiteral("name"), nameQuery}}));
                            }
                          }};
  items << BreadcrumbItem{QStringLiteral("Variants"), [productId, nameQuery] {
                            AppNavigation* navigation = AppNavigation::instance();
                            if (!navigation) return;
                            if (navigation->canPop()) {
                              navigation->pop();
                              return;
                            }
                            navigation->go(posSubPath(kVariantPageProducts, productId,
                                                      {{QStringLiteral("name"), nameQuery},
                                                       {QStringLiteral("tab"), QStringLiteral("variants")}}));
                          }};
  const int index = currentIndex();
  if (index == 0) {
    items << BreadcrumbItem{_variantTitle(), {}};
  } else {
    QPointer<TabController> tabs(_tabController);
    items << BreadcrumbItem{_variantTitle(), [tabs] {
                              if (tabs) tabs->setIndex(0);
                            }};
    items << BreadcrumbItem{_tabs.value(index), {}};
  }
  return items;
}

void VariantDetailsScreen::_onFabPressed() {
  VariantDetailsController* ctrl = controller();
  if (!ctrl || !canManage()) return;
  if (_showIngredientFab()) {
    if (ctrl->isSavingIngredient()) return;
    runDetached(ctrl->pickAndAddIngredient(this, variantIngredientPicker()), QStringLiteral("adding an ingredient"));
  } else if (_showUnitConversionFab()) {
    if (ctrl->isSavingUnitConversion()) return;
    runDetached(ctrl->pickAndAddUnitConversion(this, variantUnitConversionPicker()),
                QStringLiteral("adding a unit conversion"));
  }
}

QWidget* VariantDetailsScreen::desktopView() const { return _host ? _host->desktopView() : nullptr; }

QWidget* VariantDetailsScreen::phoneView() const { return _host ? _host->phoneView() : nullptr; }

}  // namespace tavoro
