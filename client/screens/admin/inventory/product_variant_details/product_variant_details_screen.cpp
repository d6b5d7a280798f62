/*
 * Builds the stock page of one variant from a leased controller that holds the data and a shared
 * frame that shows it, joined by callbacks. A change in the controller first settles the tab list
 * and then emits `chromeChanged`, which makes the frame read title, body state and button again; a
 * tab change in the frame comes back here and starts that tab's load. `_tabKeys` ties both
 * directions together, because the frame's tab indexes are positions in that list. The controller
 * must be leased before the frame is built and must outlive it, since the frame's functions read
 * it. Loads are queued on the event loop, so several triggers close together start one load.
 */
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
#include "screens/admin/variant_page/variant_details_frame.h"
#include "screens/admin/variant_page/widgets/variant_units_tab.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const QString kPvdInventoryPath = QStringLiteral("/pos/inventory");

const PageRegistration kProductVariantDetailsPage(
    QStringLiteral("ProductVariantDetailsScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
      const QVariant id = route.argument(QStringLiteral("variantId"));
      // A missing or null argument becomes an empty text, so the page still opens; an empty id is
      // no positive whole number, so the controller sends no request for it.
      return new ProductVariantDetailsScreen(id.isValid() && !id.isNull() ? id.toString() : QString(), parent);
    });

// The shared Units tab over this page's controller: a default unit, "More" on phones.
QWidget* pvdUnitsTab(ProductVariantDetailsController* ctrl, bool manage, QWidget* parent) {
  using C = ProductVariantDetailsController;
  // The member pointers let the tab read the controller's current list and flags instead of a
  // copy. This and the lambdas below hold the raw `ctrl`, so the tab has to be gone before the
  // lease ends; the page's destructor sees to that by deleting the frame first.
  auto source = VariantUnitsSource::of(ctrl, &C::variantUnits, &C::isLoadingUnits, &C::unitsError,
                                       &C::isUpdatingUnits);
  // `manage` is captured by value, so the answer is fixed when the tab is created.
  source.canManage = [manage] { return manage; };
  source.reload = [ctrl] { return ctrl->loadUnitConversions(); };
  source.add = [ctrl](QPointer<QWidget> context) { return ctrl->pickAndAddUnitConversion(context); };
  source.remove = [ctrl](Id id) { return ctrl->deleteUnitConversion(id); };
  source.makeDefault = [ctrl](Id id) { return ctrl->setDefaultUnitConversion(id); };
  VariantUnitsTabOptions options;
  options.name = QStringLiteral("product_variant_units_tab");
  return new VariantUnitsTab(std::move(source), std::move(options), parent);
}

// Creates the widget for one tab when the frame asks for it. `desktop` matters only to the details
// tab: the phone layout already has the picture in its header, so the image card is left to the
// desktop. A key outside the enum would match no case and give null.
QWidget* pvdCreateTab(ProductVariantDetailsScreen* screen, ProductVariantDetailsTab key, bool desktop, QWidget* parent) {
  ProductVariantDetailsController* ctrl = screen->controller();
  const bool manage = screen->_canUpload();
  QWidget* tab = nullptr;
  switch (key) {
    case ProductVariantDetailsTab::details: {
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
    case ProductVariantDetailsTab::units: tab = pvdUnitsTab(ctrl, manage, parent); break;
  }
  return tab;
}

// The phone's page while the first load runs: a skeleton of the picture, the tab strip and the
// Details and Pricing cards.
QWidget* pvdLoadingSkeleton() {
  auto* sample = new QWidget();
  auto* sampleColumn = new QVBoxLayout(sample);
  sampleColumn->setContentsMargins(0, 0, 0, 0);
  sampleColumn->setSpacing(0);
  auto* image = new QLabel(QStringLiteral(" "));
  image->setFixedHeight(300);
  sampleColumn->addWidget(image);
  auto* strip = new QWidget();
  // Same height as the phone tab bar set in `_frameOptions`, so the page does not jump when the
  // real bar replaces it. The 12 pixel margins above and below leave 24 for the labels.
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
  return new SkeletonPlaceholder(sample);
}

// The frame knows tabs only as plain numbers. `createTab` in `_frameOptions` casts them back to
// the enum, so both casts must keep using the same type.
QList<int> pvdKeys(const QList<ProductVariantDetailsTab>& tabs) {
  QList<int> keys;
  for (ProductVariantDetailsTab tab : tabs) keys << int(tab);
  return keys;
}

}  // namespace

ProductVariantDetailsScreen::ProductVariantDetailsScreen(QString variantId, QWidget* parent)
    : QWidget(parent), _variantId(std::move(variantId)) {
  setObjectName(QStringLiteral("product_variant_details_screen"));
  // The page's own address, in hex, keeps two open pages of the same variant apart. For variant 42
  // and a page at 0x7f10 the tag is "variant-details-42-7f10", so each page leases its own
  // controller.
  _tag = ProductVariantDetailsController::pageTag(_variantId, QString::number(quintptr(this), 16));
  _lease = Locator::instance().lease(std::make_unique<ProductVariantDetailsController>(Id::ofText(_variantId)), _tag);
  // Both optional tabs start hidden, matching the initial `_showPrices` and `_showSerialNumbers`.
  // `_syncTabController` compares against those flags, so list and flags have to agree from the
  // start.
  _tabKeys = variantStockTabKeys(false, false);
  _frame = new VariantDetailsFrame(_frameOptions(), pvdKeys(_tabKeys), tabs(), this);
  connect(this, &ProductVariantDetailsScreen::chromeChanged, _frame, &VariantDetailsFrame::sync);
  connect(_frame, &VariantDetailsFrame::tabIndexChanged, this, &ProductVariantDetailsScreen::_onTabChanged);
  if (ProductVariantDetailsController* ctrl = controller()) {
    connect(ctrl, &ProductVariantDetailsController::changed, this, [this] { _followController(); });
  }
  // The role decides who may edit, upload and add units, so a change of the signed-in user has to
  // refresh the chrome too.
  if (AuthState* auth = Locator::instance().find<AuthState>()) {
    connect(auth, &AuthState::changed, this, &ProductVariantDetailsScreen::chromeChanged);
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_frame);

  // The controller loads again whenever what the page reads around it changes.
  kit::onThemeChange(this, [this] { _scheduleInit(); });
  new kit::WindowWatch(this, [this] {
    // Only a window of another size counts (the watch also reports the page being placed).
    const QSize size = window() ? window()->size() : QSize();
    // `_windowSize` is the size at the last load, not at the last report. During a resize several
    // reports can pass this test, and `_initQueued` folds them into one load.
    if (size == _windowSize) return;
    _scheduleInit();
  });
  // The first load; the hooks above cover later changes.
  _scheduleInit();
}

ProductVariantDetailsScreen::~ProductVariantDetailsScreen() {
  // Set first, so that slots reached during the teardown return early instead of working on a
  // half-destroyed page.
  _disposed = true;
  // The lease is a member and is released only after this body, so the controller is still alive
  // here and could still emit. Cutting the connection keeps those signals away while the frame is
  // deleted, yet the frame's functions can still read the controller.
  if (ProductVariantDetailsController* ctrl = controller()) disconnect(ctrl, nullptr, this, nullptr);
  // The frame's parts read the page: they go first.
  delete _frame;
  // The accessors test `_frame`, so after this they answer null or index 0 instead of touching the
  // deleted frame.
  _frame = nullptr;
}

void ProductVariantDetailsScreen::_scheduleInit() {
  // One queued call is enough: it reads the window size when it runs, so later triggers in the
  // same burst are covered by it.
  if (_initQueued || _disposed) return;
  _initQueued = true;
  QPointer<ProductVariantDetailsScreen> self(this);
  // After the frame: the page is shown, and one load covers a burst of size changes.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Cleared before `init`, so a change that arrives while the load is being started can queue
    // another one.
    self->_initQueued = false;
    self->_windowSize = self->window() ? self->window()->size() : QSize();
    if (self->controller()) self->controller()->init(self.data());
  });
}

QStringList ProductVariantDetailsScreen::tabs() const { return variantStockTabTitles(_tabKeys); }

ProductVariantDetailsScreen::Tab ProductVariantDetailsScreen::selectedTab() const {
  // An empty list must leave here, because the clamp below would get an upper bound of -1, under
  // its lower bound of 0.
  if (_tabKeys.isEmpty()) return Tab::details;
  // `_frame` is still null while the frame's own constructor runs, and its functions may already
  // ask for the tab then; index 0 stands in.
  const int index = _frame ? _frame->currentIndex() : 0;
  // With four tabs, an index of 5 reads position 3, the last one.
  return _tabKeys.at(std::clamp(index, 0, int(_tabKeys.size()) - 1));
}

void ProductVariantDetailsScreen::selectTab(Tab tab) {
  const int index = int(_tabKeys.indexOf(tab));
  // A tab that is hidden now has index -1, and the selection stays as it is.
  if (index >= 0 && tabController()) tabController()->setIndex(index);
}

bool ProductVariantDetailsScreen::_canUpload() const {
  const QString role = AuthStateView::roleName();
  // The role is read anew on each call, so callers that ask again after a sign-in change get the
  // current answer.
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
  // A crumb's function can be kept by whoever shows the breadcrumb, so it holds a guarded pointer
  // and does nothing once the page is gone.
  QPointer<const ProductVariantDetailsScreen> self(this);
  QList<BreadcrumbItem> items;
  items << BreadcrumbItem{QStringLiteral("Inventory"), [self] {
                            if (self) popOrGoPos(self.data(), kPvdInventoryPath);
                          }};
  const int index = _frame ? _frame->currentIndex() : 0;
  // On the first tab the tab title is passed empty; from index 1 on it is the selected tab's
  // title.
  appendVariantTabCrumbs(items, _title(), index, index > 0 ? variantStockTabTitle(selectedTab()) : QString(),
                         tabController());
  return items;
}

bool ProductVariantDetailsScreen::showsAddUnitButton() const {
  return _canUpload() && selectedTab() == Tab::units;
}

void ProductVariantDetailsScreen::_onAddUnitPressed() {
  ProductVariantDetailsController* ctrl = controller();
  // Checked again at the press, since the tab, the role or a running unit change may differ from
  // when the button was last drawn.
  if (!ctrl || !showsAddUnitButton() || ctrl->isUpdatingUnits()) return;
  runDetached(ctrl->pickAndAddUnitConversion(QPointer<QWidget>(this)), QStringLiteral("adding a unit conversion"));
}

QString ProductVariantDetailsScreen::bodyState() const {
  const ProductVariantDetailsController* ctrl = controller();
  // The order of these tests matters. A variant already held wins, so a reload, or a reload that
  // fails, keeps the tabs on screen; loading comes before the error, so a retry shows as loading.
  // "not_found" is what remains: no variant, no load running and no error.
  if (ctrl && ctrl->variant()) return QStringLiteral("tabs");
  if (!ctrl || ctrl->isLoading()) return QStringLiteral("loading");
  if (ctrl->errorMessage()) return QStringLiteral("error");
  return QStringLiteral("not_found");
}

void ProductVariantDetailsScreen::_followController() {
  if (_disposed) return;
  ProductVariantDetailsController* ctrl = controller();
  if (!ctrl) return;
  // Left unset, it means "not known yet", and `_syncTabController` then keeps the current flag.
  std::optional<bool> prices;
  const bool loadingUnits = ctrl->isLoadingUnits();
  // Only a finished load may hide the Prices tab. If a reload empties the list, the tab stays
  // while it runs; it goes if the load ends with no units and stays if units come back.
  if (!loadingUnits) prices = !ctrl->variantUnits().isEmpty();
  else if (!ctrl->variantUnits().isEmpty()) prices = true;  // an emptied list waits for the load to end
  // The tab list is settled before `chromeChanged`, so the frame reads titles and button state
  // against the new list.
  _syncTabController(prices, ctrl->serializedInventory());
  emit chromeChanged();
}

void ProductVariantDetailsScreen::_syncTabController(std::optional<bool> showPrices, std::optional<bool> showSerialNumbers) {
  if (_disposed) return;
  const bool prices = showPrices.value_or(_showPrices);
  const bool serials = showSerialNumbers.value_or(_showSerialNumbers);
  // The controller emits on every change, so this exit spares the frame a rebuild of its tabs when
  // neither flag moved.
  if (prices == _showPrices && serials == _showSerialNumbers) return;
  // Old list and index are taken before anything is replaced, because an index has meaning only
  // together with its own list. With Details, Stocks, Movements, Units and Stocks selected, the
  // index is 1; once Prices appears in second place, Stocks is at 2.
  const QList<Tab> oldKeys = _tabKeys;
  const int oldIndex = _frame ? _frame->currentIndex() : 0;
  _showPrices = prices;
  _showSerialNumbers = serials;
  // Replaced before `setTabs`, so that a tab change reported during that call is looked up in the
  // new list by `_onTabChanged`.
  _tabKeys = variantStockTabKeys(prices, serials);
  const int index = variantStockTabIndexAfterSync(oldKeys, oldIndex, _tabKeys);
  if (_frame) _frame->setTabs(pvdKeys(_tabKeys), tabs(), index);
  emit tabsChanged();
  emit chromeChanged();
}

void ProductVariantDetailsScreen::_onTabChanged(int index) {
  if (_disposed) return;
  // Breadcrumb and floating button depend on the selected tab, so they are refreshed at once,
  // without waiting for the tab's data.
  emit chromeChanged();
  if (ProductVariantDetailsController* ctrl = controller())
    runDetached(ctrl->loadTab(_tabKeys.value(std::clamp(index, 0, int(_tabKeys.size()) - 1))),
                QStringLiteral("loading a variant tab"));
}

QWidget* ProductVariantDetailsScreen::desktopView() const { return _frame ? _frame->desktopView() : nullptr; }

QWidget* ProductVariantDetailsScreen::phoneView() const { return _frame ? _frame->phoneView() : nullptr; }

ResponsiveHost* ProductVariantDetailsScreen::host() const { return _frame ? _frame->host() : nullptr; }

TabController* ProductVariantDetailsScreen::tabController() const { return _frame ? _frame->tabController() : nullptr; }

DetailsHeroCollapsedFlag* ProductVariantDetailsScreen::heroCollapsed() const {
  return _frame ? _frame->heroCollapsed() : nullptr;
}

// Collects what the shared frame needs to show this page. Most entries are functions, which the
// frame calls again on a sync, so they must read current state and not values captured here.
VariantDetailsOptions ProductVariantDetailsScreen::_frameOptions() {
  VariantDetailsOptions o;
  VariantDetailsNames& n = o.names;
  n.desktopView = QStringLiteral("variant_stock_desktop_view");
  n.phoneView = QStringLiteral("variant_stock_phone_view");
  n.appBar = QStringLiteral("variant_app_bar");
  n.titleSlot = QStringLiteral("variant_title_slot");
  n.title = QStringLiteral("variant_title");
  n.refresh = QStringLiteral("variant_refresh_action");
  n.tabBar = QStringLiteral("variant_tab_bar");
  n.tabViews = QStringLiteral("variant_tab_views");
  n.body = QStringLiteral("variant_page_body");
  n.loading = QStringLiteral("variant_page_loading");
  n.error = QStringLiteral("variant_page_error");
  n.notFound = QStringLiteral("variant_page_not_found");
  n.back = QStringLiteral("variant_page_back");
  n.breadcrumb = QStringLiteral("variant_breadcrumb");
  n.header = QStringLiteral("variant_header");
  n.phoneScroll = QStringLiteral("variant_phone_scroll");
  n.fab = QStringLiteral("variant_add_unit_fab");

  // The frame goes before the page (see the destructor): its functions may hold `this`.
  o.title = [this] { return _title(); };
  o.subtitle = [this] { return _subtitle(); };
  o.imageUrl = [this] {
    return controller() && controller()->variant() ? controller()->variant()->completeThumbnailUrl() : QString();
  };
  o.entityId = [this] {
    const Variant variant = controller() ? controller()->variant().value_or(Variant{}) : Variant{};
    // Until a variant is loaded the id from the route stands in, so the picture always has an
    // entity to belong to.
    return variant.id.isNone() ? QVariant(_variantId) : QVariant(variant.id.toText());
  };
  o.canEditPicture = [this] { return _canUpload(); };
  o.uploading = [this] { return controller() && controller()->isUploadingImage(); };
  o.uploadImage = [this] {
    runDetached(controller()->pickAndUploadImage(QPointer<QWidget>(this)), QStringLiteral("uploading the variant image"));
  };
  o.bodyState = [this] {
    // Translates the page's state text to the frame's enum. A new text in `bodyState` needs a line
    // here, else it shows as not found.
    const QString state = bodyState();
    if (state == QLatin1String("tabs")) return VariantBodyState::tabs;
    if (state == QLatin1String("loading")) return VariantBodyState::loading;
    if (state == QLatin1String("error")) return VariantBodyState::error;
    return VariantBodyState::notFound;
  };
  o.errorMessage = [this] { return controller() ? controller()->errorMessage().value_or(QString()) : QString(); };
  o.refresh = [this] { return controller()->refresh(); };
  o.reloadingWhat = QStringLiteral("reloading the variant");
  o.createTab = [this](int key, bool desktop, QWidget* parent) {
    return pvdCreateTab(this, ProductVariantDetailsTab(key), desktop, parent);
  };
  o.desktopTabBar = AppTabBarOptions{.height = 46, .showBottomBorder = true};
  o.phoneTabBar = AppTabBarOptions{.height = 48, .showBottomBorder = false};
  // The button needs the loaded page as well as the Units tab, since the tab can stay selected
  // while the body shows loading or an error.
  o.fabVisible = [this] { return showsAddUnitButton() && bodyState() == QLatin1String("tabs"); };
  // A running unit change disables the button but leaves it visible; `_onAddUnitPressed` refuses a
  // press on the same condition.
  o.fabEnabled = [this] { return controller() && !controller()->isUpdatingUnits(); };
  o.fabPressed = [this] { _onAddUnitPressed(); };
  o.breadcrumb = [this] { return breadcrumbItems(); };
  o.phoneLoading = VariantPhoneLoading::skeleton;
  o.loadingSkeleton = [] { return pvdLoadingSkeleton(); };
  o.phoneStates = VariantPhoneStates::overPage;
  return o;
}

}  // namespace tavoro
