/*
 * Builds the variant details page from two parts: a controller leased from the locator, which
 * holds the loaded data and does the writes, and a shared frame that lays everything out. The
 * frame gets callbacks for the title, picture, status menu, tabs and floating button, and they
 * read the controller when called, so the page keeps no copy of the variant. Controller and
 * sign-in changes are both passed on as `chromeChanged`, on which the frame syncs and the title
 * view updates. The first load is started from the event loop, later ones by the frame's tab
 * changes. Teardown runs frame first, then controller.
 */
#include "screens/admin/products/variant_details/variant_details_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "screens/admin/products/variant_details/variant_details_tabs.h"
#include "screens/admin/variant_page/variant_details_frame.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/product_display_rules.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/toaster.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const QString kVariantPageProducts = QStringLiteral("/pos/products");

// Ties the page name to a builder that turns route arguments into constructor arguments. Missing
// ids become empty strings, while a missing name or SKU stays unset, because `titleIsSkeleton`
// tells "not given" from "given".
const PageRegistration kVariantDetailsPage(QStringLiteral("VariantDetailsScreen"),
                                           [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                             // An absent or null argument gives nullopt, but a
                                             // present empty string is kept as a value. A route
                                             // opened with an empty "name" therefore counts as
                                             // having a name, and no skeleton is shown for it.
                                             const auto text = [&route](const char* name) -> std::optional<QString> {
                                               const QVariant value = route.argument(QString::fromLatin1(name));
                                               if (!value.isValid() || value.isNull()) return std::nullopt;
                                               return value.toString();
                                             };
                                             return new VariantDetailsScreen(text("productId").value_or(QString()),
                                                                             text("variantId").value_or(QString()),
                                                                             text("name"), text("sku"), parent);
                                           });

// Empty when the controller, the variant, its product or the product's name is absent, or when the
// name is only blanks. `breadcrumbItems` takes the empty string as the sign to use its generic
// label.
QString variantDetailsProductName(const VariantDetailsController* ctrl) {
  if (!ctrl || !ctrl->variant() || !ctrl->variant()->product) return QString();
  return ctrl->variant()->product->name.value_or(QString()).trimmed();
}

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
  // Presses pass through the label, so this widget's own handlers time the hold.
  _label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The order of the two `addWidget` calls matters: the label becomes index 0 and the skeleton
  // index 1, the numbers `setTitle` switches between.
  _stack->addWidget(_label);
  auto* sample = new QLabel(QStringLiteral("Variant name here"));
  sample->setFont(font);
  auto* skeleton = new SkeletonPlaceholder(sample, this);
  skeleton->setObjectName(QStringLiteral("variant_title_skeleton"));
  _stack->addWidget(skeleton);
  _hold = new QTimer(this);
  _hold->setSingleShot(true);
  // The conditions are tested when the hold ends, not when it begins. If copying is switched off
  // or the skeleton appears during the press, nothing is emitted.
  connect(_hold, &QTimer::timeout, this, [this] {
    if (_copyEnabled && !_skeleton) emit longPressed();
  });
}

// The label gets the text even while the skeleton covers it, so `title()` and the label agree
// whichever of the two is visible.
void VariantDetailsTitleView::setTitle(const QString& title, bool skeleton) {
  _title = title;
  _skeleton = skeleton;
  _label->setText(title);
  _stack->setCurrentIndex(skeleton ? 1 : 0);
}

// Accepting the left press makes this widget the receiver of the matching release, which is needed
// to stop the timer. Other buttons take the default path and never start a hold.
void VariantDetailsTitleView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    _hold->start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

// A release before the platform's press-and-hold interval cancels the copy. After a full hold the
// single-shot timer has already fired, and stopping it again does nothing.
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
  // Read once, so the set of tabs stays fixed for the life of the page. `_tabForIndex` and the
  // floating button's tests rely on this flag matching the `_tabs` built from it below.
  _showIngredients = PackageModuleHelper::hasStoreModule(QStringLiteral("supplies"));
  _tabs = QStringList{QStringLiteral("Details")};
  if (_showIngredients) _tabs << QStringLiteral("Ingredients");
  _tabs << QStringLiteral("Units");

  _tag = VariantDetailsController::registryTag(_variantId, QString::number(quintptr(this), 16));
  // Taken before the frame is built, because the frame's callbacks reach the controller through
  // this lease.
  _lease = Locator::instance().lease(std::make_unique<VariantDetailsController>(_productId, _variantId), _tag);

  QList<int> keys;
  // Each key is the tab's enum value as an int, in the same order as the labels in `_tabs`. The
  // `createTab` callback casts it back to the enum.
  for (int i = 0; i < _tabs.size(); ++i) keys << int(_tabForIndex(i));
  // `_frame` is still null while the frame's constructor runs, so a callback that asks for
  // `currentIndex()` during that time gets 0, the Details tab.
  _frame = new VariantDetailsFrame(_frameOptions(), keys, _tabs, this);
  connect(this, &VariantDetailsScreen::chromeChanged, _frame, &VariantDetailsFrame::sync);
  connect(_frame, &VariantDetailsFrame::tabIndexChanged, this, [this](int index) {
    // The breadcrumb and the floating button depend on the current index, so they are told of the
    // change before the tab's load is started.
    emit chromeChanged();
    if (VariantDetailsController* ctrl = controller()) {
      runDetached(ctrl->loadTab(_tabForIndex(index)), QStringLiteral("loading a variant tab"));
    }
  });
  if (VariantDetailsController* ctrl = controller()) {
    connect(ctrl, &VariantDetailsController::changed, this, &VariantDetailsScreen::chromeChanged);
  }
  // The status menu, picture editing and the floating button depend on the signed-in role, so a
  // change of sign-in state must refresh them too.
  if (AuthState* auth = Locator::instance().find<AuthState>()) {
    connect(auth, &AuthState::changed, this, &VariantDetailsScreen::chromeChanged);
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_frame);

  // The first load starts after the first frame, while the page is still there.
  QPointer<VariantDetailsScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->controller()) self->controller()->init(self.data());
  });
}

// The order is frame, connections, controller. The lease is a member, so it is released only after
// this body has finished and the controller can still be reached here.
VariantDetailsScreen::~VariantDetailsScreen() {
  // The frame's parts read the page: they go first.
  delete _frame;
  // With the pointer cleared, `currentIndex`, `host` and the other accessors return their
  // fallbacks instead of reading a deleted frame.
  _frame = nullptr;
  if (VariantDetailsController* ctrl = controller()) {
    // Cut before `onClose`, so that nothing the controller emits while closing reaches a page that
    // is being destroyed.
    disconnect(ctrl, nullptr, this, nullptr);
    ctrl->onClose();
  }
}

// Looked up on each call, so a role change takes effect without any cached right. With no
// `AuthState` registered the rule is asked with no role.
bool VariantDetailsScreen::canManage() const {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return productsCanManage(auth ? auth->roleName() : std::nullopt);
}

int VariantDetailsScreen::currentIndex() const { return _frame ? _frame->currentIndex() : 0; }

ResponsiveHost* VariantDetailsScreen::host() const { return _frame ? _frame->host() : nullptr; }

TabController* VariantDetailsScreen::tabController() const { return _frame ? _frame->tabController() : nullptr; }

DetailsHeroCollapsedFlag* VariantDetailsScreen::headerCollapsed() const {
  return _frame ? _frame->heroCollapsed() : nullptr;
}

// With ingredients, indexes 0, 1, 2 map to Details, Ingredients, Units; without them, 0 and 1 map
// to Details and Units. Any other index falls back to Details. It must follow the order in which
// the constructor fills `_tabs`.
VariantDetailsTab VariantDetailsScreen::_tabForIndex(int index) const {
  if (index == 1) return _showIngredients ? VariantDetailsTab::ingredients : VariantDetailsTab::units;
  if (index == 2 && _showIngredients) return VariantDetailsTab::units;
  return VariantDetailsTab::details;
}

QString VariantDetailsScreen::_variantTitle() const {
  const VariantDetailsController* ctrl = controller();
  // Mixing the controller's value with nullopt makes the conditional yield a temporary optional;
  // binding it to a const reference keeps it alive to the end of the function.
  const std::optional<Variant>& variant = ctrl ? ctrl->variant() : std::nullopt;
  // Name and SKU fall back separately: a loaded variant with a name but no SKU shows its own name
  // next to the SKU the page was opened with.
  const std::optional<QString> name = variant && variant->name ? variant->name : _name;
  const std::optional<QString> sku = variant && variant->sku ? variant->sku : _sku;
  return variantDetailsTitle(name, sku);
}

// The skeleton ends as soon as `isLoading` is false, even if no variant arrived; the title text
// then takes over.
bool VariantDetailsScreen::titleIsSkeleton() const {
  const VariantDetailsController* ctrl = controller();
  return ctrl && ctrl->isLoading() && !ctrl->variant() && !_name && !_sku;
}

void VariantDetailsScreen::copyTitle() {
  const QString title = _variantTitle();
  // The comparison is by text, so a variant whose real title equals the fallback is not copied
  // either.
  if (title == kVariantDetailsFallbackTitle) return;
  QGuiApplication::clipboard()->setText(title);
  Toaster::normal(QStringLiteral("Variant name copied"));
}

std::vector<ActionMenuItem> VariantDetailsScreen::statusMenuItems() const {
  const VariantDetailsController* ctrl = controller();
  return variantStatusMenuItems(ctrl && ctrl->variant() ? ctrl->variant()->status : std::nullopt);
}

// The menu hands back the status label as its key, and it is converted to a status here. The write
// runs detached, and the menu learns of its progress through `isUpdatingStatus`.
void VariantDetailsScreen::chooseStatus(const QString& key) {
  VariantDetailsController* ctrl = controller();
  if (!ctrl) return;
  runDetached(ctrl->updateVariantStatus(this, ProductStatus::fromLabel(key)), QStringLiteral("changing the variant status"));
}

// The crumbs' actions run later, perhaps after the page has gone. They hold copies of the product
// id and name, and the first one holds a guarded pointer to the page.
QList<BreadcrumbItem> VariantDetailsScreen::breadcrumbItems() const {
  QPointer<const VariantDetailsScreen> self(this);
  const QString productId = _productId;
  const QString productName = variantDetailsProductName(controller());
  // A blank name is passed on as no value, not as an empty string.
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
                            // With history behind it, the crumb goes back one page. Without it,
                            // for example when the page was opened directly, it goes to the
                            // product's page and asks for the "variants" tab.
                            if (navigation->canPop()) {
                              navigation->pop();
                              return;
                            }
                            navigation->go(posSubPath(kVariantPageProducts, productId,
                                                      {{QStringLiteral("name"), nameQuery},
                                                       {QStringLiteral("tab"), QStringLiteral("variants")}}));
                          }};
  const int index = currentIndex();
  appendVariantTabCrumbs(items, _variantTitle(), index, _tabs.value(index), tabController());
  return items;
}

// Rights are read again at the press, since the button on screen reflects an earlier reading. The
// current tab decides which dialog opens, and on Details neither branch applies.
void VariantDetailsScreen::_onFabPressed() {
  VariantDetailsController* ctrl = controller();
  if (!ctrl || !canManage()) return;
  if (_showIngredientFab()) {
    if (ctrl->isSavingIngredient()) return;
    runDetached(ctrl->pickAndAddIngredient(this, variantIngredientPicker()), QStringLiteral("adding an ingredient"));
  } else if (_showUnitConversionFab()) {
    if (ctrl->isUpdatingUnits()) return;
    runDetached(ctrl->pickAndAddUnitConversion(this, variantUnitConversionPicker()),
                QStringLiteral("adding a unit conversion"));
  }
}

QWidget* VariantDetailsScreen::desktopView() const { return _frame ? _frame->desktopView() : nullptr; }

QWidget* VariantDetailsScreen::phoneView() const { return _frame ? _frame->phoneView() : nullptr; }

// Fills the frame's options with widget names and callbacks. The callbacks capture `this` and read
// the page when called, so they show current state without the options being rebuilt.
VariantDetailsOptions VariantDetailsScreen::_frameOptions() {
  VariantDetailsOptions o;
  VariantDetailsNames& n = o.names;
  n.desktopView = QStringLiteral("variant_details_desktop_view");
  n.phoneView = QStringLiteral("variant_details_phone_view");
  n.appBar = QStringLiteral("variant_app_bar");
  n.refresh = QStringLiteral("variant_refresh_action");
  n.statusSlot = QStringLiteral("variant_status_menu_slot");
  n.statusSpinner = QStringLiteral("variant_status_spinner");
  n.statusMenu = QStringLiteral("variant_status_menu");
  n.tabBar = QStringLiteral("variant_tab_bar");
  n.tabViews = QStringLiteral("variant_tab_views");
  n.body = QStringLiteral("variant_details_body");
  n.breadcrumb = QStringLiteral("variant_breadcrumb");
  n.header = QStringLiteral("variant_header");
  n.phoneScroll = QStringLiteral("variant_phone_scroll");
  n.fab = QStringLiteral("variant_add_fab");

  // The frame goes before the page (see the destructor): its functions may hold `this`.
  o.title = [this] { return _variantTitle(); };
  o.imageUrl = [this] {
    return controller() && controller()->variant() ? controller()->variant()->completeThumbnailUrl() : QString();
  };
  // The loaded variant's id comes first, then the id the controller was created with, then the
  // page's own.
  o.entityId = [this] {
    const Variant variant = controller() ? controller()->variant().value_or(Variant{}) : Variant{};
    if (!variant.id.isNone()) return QVariant(variant.id.toText());
    return controller() ? QVariant(controller()->variantId()) : QVariant(_variantId);
  };
  o.canEditPicture = [this] { return canManage(); };
  o.uploading = [this] { return controller() && controller()->isUploadingImage(); };
  o.uploadImage = [this] {
    runDetached(controller()->pickAndUploadVariantImage(this), QStringLiteral("uploading the variant image"));
  };
  o.refresh = [this] { return controller()->refresh(); };
  o.showStatusMenu = [this] { return canManage(); };
  o.statusBusy = [this] { return controller() && controller()->isUpdatingStatus(); };
  o.statusItems = [this] { return statusMenuItems(); };
  o.chooseStatus = [this](const QString& key) { chooseStatus(key); };
  o.statusTooltip = QStringLiteral("Variant actions");
  o.createTab = [this](int key, bool, QWidget* parent) {
    return createVariantDetailsTab(VariantDetailsTab(key), controller(), parent);
  };
  // Shown to managers on the Ingredients and Units tabs only. Index 1 means "Add Ingredient" with
  // the supplies module and "Add Unit" without it, because Units then moves up from index 2.
  o.fabVisible = [this] { return canManage() && (_showIngredientFab() || _showUnitConversionFab()); };
  o.fabLabel = [this] { return _showIngredientFab() ? QStringLiteral("Add Ingredient") : QStringLiteral("Add Unit"); };
  o.fabHeroTag = [this] {
    return _showIngredientFab() ? QStringLiteral("variant-details-add-ingredient-fab")
                                : QStringLiteral("variant-details-add-unit-fab");
  };
  o.fabPressed = [this] { _onFabPressed(); };
  o.extraActions = [](const QColor& accent) -> QList<QWidget*> {
    auto* zelka = new AppZelkaButton(accent);
    SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
    return {zelka};
  };
  // The title with its long-press copy and loading skeleton; on the phone it copies only while
  // the header is collapsed.
  o.titleView = [this](bool desktop, VariantDetailsFrame* frame) -> QWidget* {
    auto* title = new VariantDetailsTitleView(desktop);
    title->setObjectName(QStringLiteral("variant_title"));
    QPointer<VariantDetailsScreen> self(this);
    const auto sync = [self, title] {
      if (self) title->setTitle(self->_variantTitle(), self->titleIsSkeleton());
    };
    // Run once by hand, because `chromeChanged` only reports later changes and the title would
    // otherwise start empty.
    sync();
    // The title is the connection's context, so Qt drops the connection when the title is
    // destroyed and the raw pointer captured in `sync` is not used after that.
    connect(this, &VariantDetailsScreen::chromeChanged, title, sync);
    connect(title, &VariantDetailsTitleView::longPressed, this, &VariantDetailsScreen::copyTitle);
    if (!desktop) {
      DetailsHeroCollapsedFlag* flag = frame->heroCollapsed();
      // The flag's present value is applied first, as its signal reports only later changes.
      title->setCopyEnabled(flag->value());
      connect(flag, &DetailsHeroCollapsedFlag::changed, title, &VariantDetailsTitleView::setCopyEnabled);
    }
    return title;
  };
  o.breadcrumb = [this] { return breadcrumbItems(); };
  return o;
}

}  // namespace tavoro
