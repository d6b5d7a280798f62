/*
 * Connects one supply variant's controller to the shared details frame: the page hands the frame
 * object names, sizes and small functions that read the controller and the signed-in role whenever
 * they are called. Changes of the controller or the role arrive as signals, leave as
 * `chromeChanged` and make the frame sync. Status, picture and floating-button actions go the
 * other way: they pass a role check and then run as detached controller tasks. The controller's
 * lease is taken before the frame is built, and the frame is deleted before the lease ends.
 */
#include "screens/admin/supplies/product_variant_details/product_variant_details_screen.h"

#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "screens/admin/supplies/product_variant_details/widgets/product_variant_information_tab.h"
#include "screens/admin/supplies/supply_variant_rules.h"
#include "screens/admin/variant_page/variant_details_frame.h"
#include "screens/admin/variant_page/widgets/variant_units_tab.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/navigation/tab_controller.h"

#include <QVBoxLayout>

namespace tavoro::supplies {

namespace {

const QString kSuppliesLocation = QStringLiteral("/pos/supplies");

// A namespace-scope object, so its constructor hands over the page builder during static
// initialisation, before any page can be asked for.
const PageRegistration kSupplyVariantPage(QStringLiteral("supplies::ProductVariantDetailsScreen"),
                                          [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                            // A missing or null argument becomes an empty id, so
                                            // the route still gets a page instead of a null
                                            // widget; a numeric 42 becomes the text "42".
                                            const QVariant id = route.argument(QStringLiteral("variantId"));
                                            return new ProductVariantDetailsScreen(
                                                id.isValid() && !id.isNull() ? id.toString() : QString(), parent);
                                          });

// The shared Units tab over the supply's controller: a default unit, the drop-down on phones, the
// row actions also on a right click.
QWidget* supplyUnitsTab(ProductVariantDetailsController* ctrl, QWidget* parent) {
  using C = ProductVariantDetailsController;
  // The tab reads the controller through these member pointers, so the units, the loading and
  // error state and the busy flag stay in the controller and are not kept twice.
  auto source =
      VariantUnitsSource::of(ctrl, &C::variantUnits, &C::isLoadingUnits, &C::unitsError, &C::isUpdatingUnits);
  // Looked up on each call, so a role that changes while the page is open counts at the next read;
  // without an `AuthState` the rule gets no role.
  source.canManage = [] {
    const AuthState* auth = Locator::instance().find<AuthState>();
    return supplyVariantCanEdit(auth ? auth->roleName() : std::nullopt);
  };
  // These functions hold the bare controller pointer. That works because the tab is parented
  // inside the frame, which the page deletes while its lease still holds the controller.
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

}  // namespace

ProductVariantDetailsScreen::ProductVariantDetailsScreen(QString variantId, QWidget* parent)
    : QWidget(parent), _variantId(std::move(variantId)) {
  setObjectName(QStringLiteral("supply_variant_details_screen"));
  // The page's own address in hex makes the tag differ between two living pages of one variant: a
  // page at address 8000 adds "1f40".
  _tag = ProductVariantDetailsController::registryTag(_variantId, QString::number(quintptr(this), 16));
  // Must come before the frame and the connections below, since both reach the controller through
  // this lease.
  _lease = Locator::instance().lease(std::make_unique<ProductVariantDetailsController>(_variantId), _tag);

  // Tabs switch at once (no animation), so every index change is a settled one.
  _frame = new VariantDetailsFrame(_frameOptions(),
                                   {int(ProductVariantDetailsTab::details), int(ProductVariantDetailsTab::units)},
                                   tabs(), this);
  // Connected before the controller's and the role's signals are forwarded into `chromeChanged`,
  // so the frame hears the first one that comes through.
  connect(this, &ProductVariantDetailsScreen::chromeChanged, _frame, &VariantDetailsFrame::sync);
  connect(_frame, &VariantDetailsFrame::tabIndexChanged, this, &ProductVariantDetailsScreen::_onTabChanged);
  if (ProductVariantDetailsController* ctrl = controller())
    connect(ctrl, &ProductVariantDetailsController::changed, this, &ProductVariantDetailsScreen::chromeChanged);
  if (AuthState* auth = Locator::instance().find<AuthState>())
    connect(auth, &AuthState::changed, this, &ProductVariantDetailsScreen::chromeChanged);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_frame);
}

ProductVariantDetailsScreen::~ProductVariantDetailsScreen() {
  // Cut first, so a change raised by the controller during teardown is not forwarded as
  // `chromeChanged` to a page that is losing its frame.
  if (ProductVariantDetailsController* ctrl = controller()) disconnect(ctrl, nullptr, this, nullptr);
  // The frame's parts read the page: they go first.
  delete _frame;
  _frame = nullptr;
}

// The order is a contract: position 0 and 1 line up with the keys given to the frame in the
// constructor, and `_onTabChanged`, the breadcrumb and the add button all test for index 1.
const QStringList& ProductVariantDetailsScreen::tabs() {
  static const QStringList names{QStringLiteral("Details"), QStringLiteral("Units")};
  return names;
}

// Under a hidden parent the page does not really become visible here, so binding is left to
// `showEvent`, which comes once the parent shows. Whichever of the two runs first does the work.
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
  // Set before `init`, so a show event raised from inside that call finds the page already bound
  // and does not start a second read.
  _bound = true;
  controller()->init(this);
}

void ProductVariantDetailsScreen::_onTabChanged(int index) {
  // Sent before the load starts, because the breadcrumb and the add button depend on the index
  // alone and need not wait for the request.
  emit chromeChanged();
  if (ProductVariantDetailsController* ctrl = controller()) {
    runDetached(ctrl->loadTab(index == 1 ? ProductVariantDetailsTab::units
                                         : ProductVariantDetailsTab::details),
                QStringLiteral("loading a supply variant tab"));
  }
}

// `_frame` is still null while the frame's own constructor runs, so a function the frame calls
// that early gets index 0 here and null from the getters below.
int ProductVariantDetailsScreen::currentIndex() const { return _frame ? _frame->currentIndex() : 0; }

ResponsiveHost* ProductVariantDetailsScreen::host() const { return _frame ? _frame->host() : nullptr; }

TabController* ProductVariantDetailsScreen::tabController() const { return _frame ? _frame->tabController() : nullptr; }

DetailsHeroCollapsedFlag* ProductVariantDetailsScreen::headerCollapsed() const {
  return _frame ? _frame->heroCollapsed() : nullptr;
}

// Gates the picture upload, the status menu and the add button together, so these controls appear
// and disappear as one when the role changes.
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

// The order of the tests matters. A loaded variant wins, so a refresh that is running or has
// failed leaves the tabs on screen; loading and error count only while there is no variant. With
// none of the three, or without a controller, the answer is `notFound`.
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
  return variantStatusMenuItems(ctrl && ctrl->variant() ? ctrl->variant()->status : std::nullopt);
}

// The role is tested again here because it may have changed since the menu was opened. The key is
// the status label, which `fromLabel` turns back into a status.
void ProductVariantDetailsScreen::chooseStatus(const QString& key) {
  ProductVariantDetailsController* ctrl = controller();
  if (!ctrl || !_canUpload()) return;
  runDetached(ctrl->updateVariantStatus(this, ProductStatus::fromLabel(key)), QStringLiteral("changing the supply status"));
}

QList<BreadcrumbItem> ProductVariantDetailsScreen::_buildBottomBreadcrumb() const {
  // The entry's function can be kept by whoever shows the breadcrumb, so it holds a guarded
  // pointer and does nothing once the page is gone.
  QPointer<const ProductVariantDetailsScreen> self(this);
  QList<BreadcrumbItem> items;
  items << BreadcrumbItem{QStringLiteral("Supplies"), [self] {
                            if (self) popOrGoPos(self.data(), kSuppliesLocation);
                          }};
  // The crumbs after "Supplies" depend on the current tab: index 0 is the details tab, and
  // `tabs().value(1)` supplies the name for the units tab.
  appendVariantTabCrumbs(items, _title(), currentIndex(), tabs().value(1), tabController());
  return items;
}

bool ProductVariantDetailsScreen::showsAddUnitButton() const { return currentIndex() == 1 && _canUpload(); }

void ProductVariantDetailsScreen::_onAddUnitPressed() {
  ProductVariantDetailsController* ctrl = controller();
  // Repeats what the button's visibility and enabled state already express, since a press can
  // still arrive after the tab, the role or the busy flag has changed.
  if (!ctrl || !showsAddUnitButton() || ctrl->isUpdatingUnits()) return;
  runDetached(ctrl->pickAndAddUnitConversion(this), QStringLiteral("adding a supply unit conversion"));
}

QWidget* ProductVariantDetailsScreen::desktopView() const { return _frame ? _frame->desktopView() : nullptr; }

QWidget* ProductVariantDetailsScreen::phoneView() const { return _frame ? _frame->phoneView() : nullptr; }

// Called from the constructor while `_frame` is still null. The functions are only stored here;
// each reads the page's state when the frame calls it, so the options need no rebuilding when the
// variant changes.
VariantDetailsOptions ProductVariantDetailsScreen::_frameOptions() {
  VariantDetailsOptions o;
  VariantDetailsNames& n = o.names;
  n.desktopView = QStringLiteral("supply_variant_desktop_view");
  n.phoneView = QStringLiteral("supply_variant_phone_view");
  n.appBar = QStringLiteral("supply_variant_app_bar");
  n.titleSlot = QStringLiteral("supply_variant_title_slot");
  n.title = QStringLiteral("supply_variant_title");
  n.refresh = QStringLiteral("supply_variant_refresh");
  n.statusSlot = QStringLiteral("supply_variant_status_slot");
  n.statusSpinner = QStringLiteral("supply_variant_status_spinner");
  n.statusMenu = QStringLiteral("supply_variant_status_menu");
  n.tabBar = QStringLiteral("supply_variant_tab_bar");
  n.tabViews = QStringLiteral("supply_variant_tab_views");
  n.body = QStringLiteral("supply_variant_body");
  n.loading = QStringLiteral("supply_variant_loading");
  n.error = QStringLiteral("supply_variant_error");
  n.notFound = QStringLiteral("supply_variant_not_found");
  n.back = QStringLiteral("supply_variant_back");
  n.breadcrumb = QStringLiteral("supply_variant_breadcrumb");
  n.header = QStringLiteral("supply_variant_header");
  n.phoneScroll = QStringLiteral("supply_variant_phone_scroll");
  n.fab = QStringLiteral("supply-variant-add-unit-fab");

  // The frame goes before the page (see the destructor): its functions may hold `this`.
  o.title = [this] { return _title(); };
  o.subtitle = [this] { return _subtitle(); };
  o.imageUrl = [this] {
    return controller() && controller()->variant() ? controller()->variant()->completeThumbnailUrl() : QString();
  };
  // Prefers the id the server sent over the one from the route. If the variant is not loaded, or
  // came without an id, the route's id stands in, so the frame has an id from the start.
  o.entityId = [this] {
    const ProductVariantDetailsController* ctrl = controller();
    if (!ctrl) return QVariant(_variantId);
    const std::optional<Variant>& variant = ctrl->variant();
    return QVariant(variant && !variant->id.isNone() ? variant->id.toText() : ctrl->variantId());
  };
  o.canEditPicture = [this] { return _canUpload(); };
  o.uploading = [this] { return controller() && controller()->isUploadingImage(); };
  // Checks the role at the moment of the click, apart from `canEditPicture`, which only tells the
  // frame whether to offer the upload.
  o.uploadImage = [this] {
    if (!_canUpload()) return;
    runDetached(controller()->pickAndUploadImage(this), QStringLiteral("uploading the supply picture"));
  };
  o.bodyState = [this] { return body(); };
  // No error and no controller both read as an empty string; whether an error is shown is decided
  // by `body()`, not by this text.
  o.errorMessage = [this] { return controller() ? controller()->errorMessage().value_or(QString()) : QString(); };
  o.refresh = [this] { return controller()->refresh(); };
  o.reloadingWhat = QStringLiteral("reloading the supply variant");
  o.showStatusMenu = [this] { return _canUpload(); };
  o.statusBusy = [this] { return controller() && controller()->isUpdatingStatus(); };
  o.statusItems = [this] { return statusMenuItems(); };
  o.chooseStatus = [this](const QString& key) { chooseStatus(key); };
  o.statusTooltip = QStringLiteral("Supply status");
  // `key` is one of the enum values passed to the frame as ints in the constructor. Anything other
  // than `units` builds the details tab, so a third tab would need its own branch here as well as
  // a key and a name.
  o.createTab = [this](int key, bool, QWidget* parent) -> QWidget* {
    if (ProductVariantDetailsTab(key) == ProductVariantDetailsTab::units)
      return supplyUnitsTab(controller(), parent);
    return createProductVariantInformationTab(controller(), parent);
  };
  o.desktopTabBar = AppTabBarOptions{.height = 46, .showBottomBorder = true};
  o.phoneTabBar = AppTabBarOptions{.height = 48, .showBottomBorder = false};
  // Visibility and enabling are separate: during a unit change the button stays in place but is
  // disabled, while leaving the tab or losing the edit right hides it.
  o.fabVisible = [this] { return showsAddUnitButton(); };
  o.fabEnabled = [this] { return controller() && !controller()->isUpdatingUnits(); };
  o.fabHeroTag = [] { return QStringLiteral("supply-variant-add-unit-fab"); };
  o.fabPressed = [this] { _onAddUnitPressed(); };
  o.breadcrumb = [this] { return _buildBottomBreadcrumb(); };
  // The phone's tabs show their own placeholders while the first load runs.
  o.phoneLoading = VariantPhoneLoading::tabs;
  o.phoneStates = VariantPhoneStates::underHeader;
  return o;
}

}  // namespace tavoro::supplies
