#include "screens/admin/inventory/product_variant_details/product_variant_details_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/router/page_registry.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_information_tab.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_movements_tab.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_prices_tab.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_serial_numbers_tab.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_stocks_tab.h"
#include "screens/admin/shared/details_page_frame.h"
#include "screens/admin/variant_details_common/widgets/variant_units_tab.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const QString kPvdInventoryPath = QStringLiteral("/pos/inventory");

const PageRegistration kProductVariantDetailsPage(
    QStringLiteral("ProductVariantDetailsScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
      const QVariant id = route.argument(QStringLiteral("variantId"));
      return new ProductVariantDetailsScreen(id.isValid() && !id.isNull() ? id.toString() : QString(), parent);
    });

// The shared Units tab over this page's controller: a default unit, "More" on phones.
QWidget* pvdUnitsTab(ProductVariantDetailsController* ctrl, bool manage, QWidget* parent) {
  using C = ProductVariantDetailsController;
  auto source = VariantUnitsSource::of(ctrl, &C::variantUnits, &C::isLoadingUnitConversions, &C::unitConversionsError,
                                       &C::isUpdatingUnits);
  source.canManage = [manage] { return manage; };
  source.reload = [ctrl] { return ctrl->loadUnitConversions(); };
  source.add = [ctrl](QPointer<QWidget> context) { return ctrl->pickAndAddUnitConversion(context); };
  source.remove = [ctrl](Id id) { return ctrl->deleteUnitConversion(id); };
  source.makeDefault = [ctrl](Id id) { return ctrl->setDefaultUnitConversion(id); };
  VariantUnitsTabOptions options;
  options.name = QStringLiteral("product_variant_units_tab");
  return new VariantUnitsTab(std::move(source), std::move(options), parent);
}

QWidget* pvdCreateTab(ProductVariantDetailsScreen* screen, ProductVariantDetailsTab key, bool desktop, QWidget* parent) {
  ProductVariantDetailsController* ctrl = screen->controller();
  const bool manage = screen->_canUpload();
  QWidget* tab = nullptr;
  switch (key) {
    case ProductVariantDetailsTab::information: {
      ProductVariantInformationTabOptions options;
      options.canViewStockCost = screen->canViewStockCost();
      options.canManage = manage;
      options.showImageCard = desktop;
      options.scrollable = true;
      tab = createProductVariantInformationTab(ctrl, options, parent);
      break;
    }
    case ProductVariantDetailsTab::prices: tab = new ProductVariantPricesTab(ctrl, manage, parent); break;
    case ProductVariantDetailsTab::stocks: tab = new ProductVariantStocksTab(ctrl, screen->canViewStockCost(), parent); break;
    case ProductVariantDetailsTab::serialNumbers: tab = new ProductVariantSerialNumbersTab(ctrl, parent); break;
    case ProductVariantDetailsTab::movements: tab = new ProductVariantMovementsTab(ctrl, parent); break;
    case ProductVariantDetailsTab::unitConversions: tab = pvdUnitsTab(ctrl, manage, parent); break;
  }
  return tab;
}

// The tab views in the order of the page's tab list, following its tab controller. A tab that
// stays in the list keeps its view (and what is typed in it); a removed one goes.
class PvdTabStack : public QStackedWidget {
 public:
  PvdTabStack(ProductVariantDetailsScreen* screen, bool desktop, QWidget* parent = nullptr)
      : QStackedWidget(parent), _screen(screen), _desktop(desktop) {
    setObjectName(QStringLiteral("variant_tab_views"));
    connect(screen, &ProductVariantDetailsScreen::tabsChanged, this, [this] { sync(); });
    sync();
  }

 private:
  void sync() {
    if (!_screen) return;
    const QList<ProductVariantDetailsTab>& keys = _screen->tabKeys();
    while (count() > 0) removeWidget(widget(0));
    for (auto it = _views.begin(); it != _views.end();) {
      if (!keys.contains(it.key())) {
        it.value()->deleteLater();
        it = _views.erase(it);
      } else {
        ++it;
      }
    }
    for (ProductVariantDetailsTab key : keys) {
      QWidget* view = _views.value(key);
      if (!view) {
        view = pvdCreateTab(_screen, key, _desktop, this);
        _views.insert(key, view);
      }
      addWidget(view);
    }
    setObjectName(QStringLiteral("variant-tab-views-") + QString::number(keys.size()));
    TabController* tabs = _screen->tabController();
    setCurrentIndex(tabs ? tabs->index() : 0);
    if (tabs) connect(tabs, &TabController::indexChanged, this, &QStackedWidget::setCurrentIndex, Qt::UniqueConnection);
  }

  QPointer<ProductVariantDetailsScreen> _screen;
  bool _desktop;
  QMap<ProductVariantDetailsTab, QWidget*> _views;
};

// The tab bar, made again with every new tab list.
class PvdTabBarSlot : public QWidget {
 public:
  PvdTabBarSlot(ProductVariantDetailsScreen* screen, AppTabBarOptions options, QWidget* parent = nullptr)
      : QWidget(parent), _screen(screen), _options(std::move(options)) {
    setObjectName(QStringLiteral("variant_tab_bar_slot"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    connect(screen, &ProductVariantDetailsScreen::tabsChanged, this, [this] { sync(); });
    sync();
  }

  AppTabBar* bar() const { return _bar; }

 private:
  void sync() {
    if (!_screen) return;
    if (_bar) {
      _bar->hide();
      _bar->deleteLater();
    }
    _bar = new AppTabBar(_screen->tabController(), _screen->tabs(), _options, this);
    _bar->setObjectName(QStringLiteral("variant_tab_bar"));
    _bar->setProperty("tabsKey", QStringLiteral("variant-tabs-") + QString::number(_screen->tabKeys().size()));
    layout()->addWidget(_bar);
    setFixedHeight(_bar->sizeHint().height());
  }

  QPointer<ProductVariantDetailsScreen> _screen;
  AppTabBarOptions _options;
  QPointer<AppTabBar> _bar;
};

// The page's body before the tabs: "loading" (spinner or skeleton), "error", "not_found".
QWidget* pvdStateBody(ProductVariantDetailsScreen* screen, const QString& state, bool desktop) {
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("variant_page_") + state);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (state == QLatin1String("loading") && desktop) {
    column->addStretch(1);
    column->addWidget(new FieldSpinner(32, box), 0, Qt::AlignCenter);
    column->addStretch(1);
  } else if (state == QLatin1String("loading")) {
    auto* sample = new QWidget();
    auto* sampleColumn = new QVBoxLayout(sample);
    sampleColumn->setContentsMargins(0, 0, 0, 0);
    sampleColumn->setSpacing(0);
    auto* image = new QLabel(QStringLiteral(" "));
    image->setFixedHeight(300);
    sampleColumn->addWidget(image);
    auto* strip = new QWidget();
    strip->setFixedHeight(48);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(16, 12, 16, 12);
    for (int i = 0; i < 4; ++i) stripRow->addWidget(new QLabel(QStringLiteral("Tab name")));
    sampleColumn->addWidget(strip);
    auto* cards = new QVBoxLayout();
    cards->setContentsMargins(16, 16, 16, 16);
    cards->setSpacing(16);
    const auto card = [](const QString& title, const QStringList& labels) {
      std::vector<QWidget*> rows;
      for (const QString& label : labels)
        rows.push_back(new LabeledDetailRow(label, QStringLiteral("Placeholder value"), ColorsConfig::dynamicTextPrimary(),
                                            ColorsConfig::dynamicTextSecondary()));
      return new SectionCard(new LabeledDetailRows(rows), SectionCardOptions{.title = title});
    };
    cards->addWidget(card(QStringLiteral("Details"), {QStringLiteral("Name"), QStringLiteral("Product"),
                                                     QStringLiteral("Product code"), QStringLiteral("SKU"),
                                                     QStringLiteral("Barcode"), QStringLiteral("UPC/EAN")}));
    cards->addWidget(card(QStringLiteral("Pricing"),
                          {QStringLiteral("Price"), QStringLiteral("Installment"), QStringLiteral("Stock Cost")}));
    sampleColumn->addLayout(cards);
    column->addWidget(new SkeletonPlaceholder(sample, box));
    column->addStretch(1);
  } else if (state == QLatin1String("error")) {
    const QString message = screen->controller() ? screen->controller()->errorMessage().value_or(QString()) : QString();
    column->addStretch(1);
    auto* icon = new AppIconView(AppIcon::warning, 42, box);
    icon->setColor(muted);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    QPointer<ProductVariantDetailsScreen> page(screen);
    column->addWidget(detailsErrorState(message, muted, [page] {
      if (page && page->controller()) runDetached(page->controller()->refresh(), QStringLiteral("reloading the variant"));
    }, box));
    column->addStretch(1);
  } else {
    auto* label = makeLabel(QStringLiteral("Variant not found"), LabelStyle(14).coloured(muted), box,
                            QStringLiteral("variant_page_not_found_text"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label, 1);
  }
  return box;
}

// The body: the state blocks until the variant is there, then the tabs.
class PvdBody : public QStackedWidget {
 public:
  PvdBody(ProductVariantDetailsScreen* screen, QWidget* tabs, bool desktop, QWidget* parent = nullptr)
      : QStackedWidget(parent), _screen(screen), _tabs(tabs), _desktop(desktop) {
    setObjectName(QStringLiteral("variant_page_body"));
    addWidget(tabs);
    connect(screen, &ProductVariantDetailsScreen::chromeChanged, this, [this] { sync(); });
    sync();
  }

 private:
  void sync() {
    if (!_screen) return;
    const QString state = _screen->bodyState();
    if (state == _state) return;
    _state = state;
    if (_block) {
      removeWidget(_block);
      _block->deleteLater();
      _block = nullptr;
    }
    if (state == QLatin1String("tabs")) {
      setCurrentWidget(_tabs);
      return;
    }
    _block = pvdStateBody(_screen, state, _desktop);
    if (!_desktop) {
      // No app bar here: a way back stays at hand.
      auto* back = new AppBackButton({}, ColorsConfig::dynamicPrimary(), _block);
      back->setObjectName(QStringLiteral("variant_page_back"));
      back->move(4, 4);
      back->raise();
    }
    addWidget(_block);
    setCurrentWidget(_block);
  }

  QPointer<ProductVariantDetailsScreen> _screen;
  QWidget* _tabs;
  bool _desktop;
  QString _state;
  QPointer<QWidget> _block;
};

class PvdDesktopPresentation : public QWidget {
 public:
  explicit PvdDesktopPresentation(ProductVariantDetailsScreen* screen) {
    setObjectName(QStringLiteral("variant_stock_desktop_view"));
    const QColor accent = ColorsConfig::dynamicPrimary();
    auto* titleRow = new QWidget();
    auto* row = new QHBoxLayout(titleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new AppBackButton({}, accent, titleRow));
    auto* titleSlot = new QWidget(titleRow);
    auto* titleColumn = new QVBoxLayout(titleSlot);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    row->addWidget(titleSlot, 1);
    QPointer<ProductVariantDetailsScreen> page(screen);
    auto key = std::make_shared<QString>();
    const auto syncTitle = [page, titleSlot, key] {
      if (!page) return;
      const QString title = page->_title();
      const QString subtitle = page->_subtitle().value_or(QString());
      if (*key == title + QChar(0x1f) + subtitle) return;
      *key = title + QChar(0x1f) + subtitle;
      while (QLayoutItem* old = titleSlot->layout()->takeAt(0)) {
        if (QWidget* w = old->widget()) w->deleteLater();
        delete old;
      }
      auto* widget = new AppBarTitle(title, subtitle, titleSlot);
      widget->setObjectName(QStringLiteral("variant_title"));
      titleSlot->layout()->addWidget(widget);
    };
    syncTitle();
    connect(screen, &ProductVariantDetailsScreen::chromeChanged, titleSlot, syncTitle);

    auto* refresh = new AppRefreshAction(
        [page]() -> QCoro::Task<void> {
          // Not a coroutine: hands back the controller's refresh.
          if (!page || !page->controller()) return []() -> QCoro::Task<void> { co_return; }();
          return page->controller()->refresh();
        },
        accent);
    refresh->setObjectName(QStringLiteral("variant_refresh_action"));
    auto* bar = new AppBar(titleRow, {refresh}, accent);
    bar->setObjectName(QStringLiteral("variant_app_bar"));

    auto* tabs = new QWidget();
    auto* tabsColumn = new QVBoxLayout(tabs);
    tabsColumn->setContentsMargins(0, 0, 0, 0);
    tabsColumn->setSpacing(0);
    tabsColumn->addWidget(new PvdTabBarSlot(screen, AppTabBarOptions{.height = 46, .showBottomBorder = true}, tabs));
    tabsColumn->addWidget(new PvdTabStack(screen, true, tabs), 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(new PvdBody(screen, tabs, true, this), 1);
    auto* crumbs = new DetailsBreadcrumbSlot(
        [page] { return page ? page->breadcrumbItems() : QList<BreadcrumbItem>(); }, QStringLiteral("variant_breadcrumb"),
        this);
    connect(screen, &ProductVariantDetailsScreen::chromeChanged, crumbs, &DetailsBreadcrumbSlot::sync);
    column->addWidget(crumbs);
  }
};

class PvdPhonePresentation : public QWidget {
 public:
  explicit PvdPhonePresentation(ProductVariantDetailsScreen* screen) : _screen(screen) {
    setObjectName(QStringLiteral("variant_stock_phone_view"));
    auto* fab = new PrimaryButton(QStringLiteral("Add Unit"), [this] {
      if (_screen) _screen->_onAddUnitPressed();
    });
    fab->setObjectName(QStringLiteral("variant_add_unit_fab"));
    fab->setLeadingIcon(AppIcon::add);
    fab->setButtonHeight(48);
    fab->setBorderRadius(16);
    _frame = new DetailsHeroTabsFrame(new PvdTabStack(screen, false), fab);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PvdBody(screen, _frame, false, this));

    connect(screen, &ProductVariantDetailsScreen::chromeChanged, this, [this] { sync(); });
    connect(screen, &ProductVariantDetailsScreen::tabsChanged, this, [this] {
      _headerKey.clear();
      sync();
    });
    sync();
  }

 private:
  void sync() {
    if (!_screen || !_screen->controller()) return;
    ProductVariantDetailsController* ctrl = _screen->controller();
    const Variant variant = ctrl->variant().value_or(Variant{});
    const QString url = variant.completeThumbnailUrl();
    const QStringList key{_screen->_title(), url, ctrl->isUploadingImage() ? "up" : "", _screen->_canUpload() ? "m" : "",
                          variant.id.toText()};
    if (key != _headerKey) {
      _headerKey = key;
      rebuildHeader(variant, url);
    }
    _frame->fab()->setEnabled(!ctrl->isUpdatingUnits());
    _frame->setFabVisible(_screen->showsAddUnitButton() && _screen->bodyState() == QLatin1String("tabs"));
  }

  void rebuildHeader(const Variant& variant, const QString& url) {
    QPointer<ProductVariantDetailsScreen> page(_screen);
    DetailsHeroSliverAppBarOptions options;
    options.collapsed = _screen->heroCollapsed();
    options.background = ColorsConfig::dynamicSurface();
    options.foreground = ColorsConfig::dynamicPrimary();
    options.circleColour = kit::isDark() ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 215);
    options.title = _screen->_title();
    options.imageUrl = url;
    options.entityId = variant.id.isNone() ? QVariant(_screen->variantId()) : QVariant(variant.id.toText());
    options.imageEditable = _screen->_canUpload();
    options.uploading = _screen->controller()->isUploadingImage();
    options.onImageAction = [page] {
      if (!page || !page->controller() || page->controller()->isUploadingImage()) return;
      runDetached(page->controller()->pickAndUploadImage(QPointer<QWidget>(page.data())),
                  QStringLiteral("uploading the variant image"));
    };
    auto* tabBar = new PvdTabBarSlot(_screen, AppTabBarOptions{.height = 48, .showBottomBorder = false});
    options.bottom = tabBar;
    options.bottomHeight = tabBar->height();
    options.expandedHeight = 300;
    auto* header = new DetailsHeroSliverAppBar(std::move(options));
    header->setObjectName(QStringLiteral("variant_header"));
    _frame->setHeader(header);
  }

  QPointer<ProductVariantDetailsScreen> _screen;
  DetailsHeroTabsFrame* _frame = nullptr;
  QStringList _headerKey;
};

}  // namespace

ProductVariantDetailsScreen::ProductVariantDetailsScreen(QString variantId, QWidget* parent)
    : QWidget(parent), _variantId(std::move(variantId)) {
  setObjectName(QStringLiteral("product_variant_details_screen"));
  _tag = ProductVariantDetailsController::pageTag(_variantId, QString::number(quintptr(this), 16));
  _lease = Locator::instance().lease(std::make_unique<ProductVariantDetailsController>(Id::ofText(_variantId)), _tag);
  _tabKeys = variantStockTabKeys(false, false);
  _heroCollapsed = new DetailsHeroCollapsedFlag(false, this);
  _adoptTabController(new TabController(int(_tabKeys.size()), 0, this));
  if (ProductVariantDetailsController* ctrl = controller()) {
    connect(ctrl, &ProductVariantDetailsController::changed, this, [this] { _followController(); });
  }
  if (AuthState* auth = Locator::instance().find<AuthState>()) {
    connect(auth, &AuthState::changed, this, &ProductVariantDetailsScreen::chromeChanged);
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return new PvdPhonePresentation(this); },
                             [this] { return new PvdDesktopPresentation(this); }, this);
  column->addWidget(_host);

  // The controller loads again whenever what the page reads around it changes.
  kit::onThemeChange(this, [this] { _scheduleInit(); });
  new kit::WindowWatch(this, [this] {
    // Only a window of another size counts (the watch also reports the page being placed).
    const QSize size = window() ? window()->size() : QSize();
    if (size == _windowSize) return;
    _scheduleInit();
  });
  _scheduleInit();
}

ProductVariantDetailsScreen::~ProductVariantDetailsScreen() {
  _disposed = true;
  if (ProductVariantDetailsController* ctrl = controller()) disconnect(ctrl, nullptr, this, nullptr);
  if (_tabController) disconnect(_tabController, nullptr, this, nullptr);
  delete _retiredTabController.data();
}

void ProductVariantDetailsScreen::_scheduleInit() {
  if (_initQueued || _disposed) return;
  _initQueued = true;
  QPointer<ProductVariantDetailsScreen> self(this);
  // After the frame: the page is shown, and one load covers a burst of size changes.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->_initQueued = false;
    self->_windowSize = self->window() ? self->window()->size() : QSize();
    if (self->controller()) self->controller()->init(self.data());
  });
}

QStringList ProductVariantDetailsScreen::tabs() const { return variantStockTabTitles(_tabKeys); }

ProductVariantDetailsScreen::Tab ProductVariantDetailsScreen::selectedTab() const {
  if (_tabKeys.isEmpty()) return Tab::information;
  const int index = _tabController ? _tabController->index() : 0;
  return _tabKeys.at(std::clamp(index, 0, int(_tabKeys.size()) - 1));
}

void ProductVariantDetailsScreen::selectTab(Tab tab) {
  const int index = int(_tabKeys.indexOf(tab));
  if (index >= 0 && _tabController) _tabController->setIndex(index);
}

bool ProductVariantDetailsScreen::_canUpload() const {
  const QString role = AuthStateView::roleName();
  return RoleHelper::isAdmin(role) || RoleHelper::isManager(role) || RoleHelper::canManageInventory(role);
}

bool ProductVariantDetailsScreen::canViewStockCost() const { return RoleHelper::canViewStockCost(AuthStateView::roleName()); }

QString ProductVariantDetailsScreen::_title() const {
  return variantStockTitle(controller() ? controller()->variant() : std::nullopt);
}

std::optional<QString> ProductVariantDetailsScreen::_subtitle() const {
  return variantStockSubtitle(controller() ? controller()->variant() : std::nullopt, _title());
}

QList<BreadcrumbItem> ProductVariantDetailsScreen::breadcrumbItems() const {
  QPointer<const ProductVariantDetailsScreen> self(this);
  QList<BreadcrumbItem> items;
  items << BreadcrumbItem{QStringLiteral("Inventory"), [self] {
                            if (self) popOrGoPos(self.data(), kPvdInventoryPath);
                          }};
  const int index = _tabController ? _tabController->index() : 0;
  if (index <= 0) {
    items << BreadcrumbItem{_title(), {}};
    return items;
  }
  QPointer<TabController> tabs(_tabController);
  items << BreadcrumbItem{_title(), [tabs] {
                            if (tabs) tabs->setIndex(0);
                          }};
  items << BreadcrumbItem{variantStockTabTitle(selectedTab()), {}};
  return items;
}

bool ProductVariantDetailsScreen::showsAddUnitButton() const {
  return _canUpload() && selectedTab() == Tab::unitConversions;
}

void ProductVariantDetailsScreen::_onAddUnitPressed() {
  ProductVariantDetailsController* ctrl = controller();
  if (!ctrl || !showsAddUnitButton() || ctrl->isUpdatingUnits()) return;
  runDetached(ctrl->pickAndAddUnitConversion(QPointer<QWidget>(this)), QStringLiteral("adding a unit conversion"));
}

QString ProductVariantDetailsScreen::bodyState() const {
  const ProductVariantDetailsController* ctrl = controller();
  if (ctrl && ctrl->variant()) return QStringLiteral("tabs");
  if (!ctrl || ctrl->isLoading()) return QStringLiteral("loading");
  if (ctrl->errorMessage()) return QStringLiteral("error");
  return QStringLiteral("not_found");
}

void ProductVariantDetailsScreen::_followController() {
  if (_disposed) return;
  ProductVariantDetailsController* ctrl = controller();
  if (!ctrl) return;
  std::optional<bool> prices;
  const bool loadingUnits = ctrl->isLoadingUnitConversions();
  if (!loadingUnits) prices = !ctrl->variantUnits().isEmpty();
  else if (!ctrl->variantUnits().isEmpty()) prices = true;  // an emptied list waits for the load to end
  _syncTabController(prices, ctrl->serializedInventory());
  emit chromeChanged();
}

void ProductVariantDetailsScreen::_adoptTabController(TabController* controller) {
  _tabController = controller;
  connect(_tabController, &TabController::indexChanged, this, &ProductVariantDetailsScreen::_onTabChanged);
}

void ProductVariantDetailsScreen::_syncTabController(std::optional<bool> showPrices, std::optional<bool> showSerialNumbers) {
  if (_disposed) return;
  const bool prices = showPrices.value_or(_showPrices);
  const bool serials = showSerialNumbers.value_or(_showSerialNumbers);
  if (prices == _showPrices && serials == _showSerialNumbers) return;
  const QList<Tab> oldKeys = _tabKeys;
  const int oldIndex = _tabController ? _tabController->index() : 0;
  _showPrices = prices;
  _showSerialNumbers = serials;
  _tabKeys = variantStockTabKeys(prices, serials);
  const int index = variantStockTabIndexAfterSync(oldKeys, oldIndex, _tabKeys);
  // The old controller goes after this turn: views still holding it stop using it then.
  delete _retiredTabController.data();
  if (_tabController) disconnect(_tabController, nullptr, this, nullptr);
  _retiredTabController = _tabController;
  _adoptTabController(new TabController(int(_tabKeys.size()), index, this));
  QPointer<TabController> retired = _retiredTabController;
  QTimer::singleShot(0, this, [this, retired] {
    if (retired && retired == _retiredTabController) {
      delete retired.data();
      _retiredTabController = nullptr;
    }
  });
  emit tabsChanged();
  emit chromeChanged();
}

void ProductVariantDetailsScreen::_onTabChanged(int index) {
  if (_disposed) return;
  emit chromeChanged();
  if (ProductVariantDetailsController* ctrl = controller())
    ctrl->loadTab(_tabKeys.value(std::clamp(index, 0, int(_tabKeys.size()) - 1)));
}

QWidget* ProductVariantDetailsScreen::desktopView() const { return _host ? _host->desktopView() : nullptr; }

QWidget* ProductVariantDetailsScreen::phoneView() const { return _host ? _host->phoneView() : nullptr; }

}  // namespace tavoro
