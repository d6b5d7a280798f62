/*
 * Builds the page of one product: a route entry, a screen widget that leases the controller and
 * holds the page-wide state, and a desktop and a phone view. Taps go from a view to the screen,
 * which starts the controller's requests; the controller's signals come back to the views, which
 * merge them into one queued rebuild. A rebuild compares a text key of what it would show with the
 * last one and replaces widgets only on a difference. Flows that use the screen after an await
 * check first that it still exists.
 */
#include "screens/admin/products/product_details/product_details_screen.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/services/theme_service.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "app/services/user_messages.h"
#include "screens/admin/products/product_details/product_details_tabs.h"
#include "screens/admin/products/product_page_result.h"
#include "screens/admin/products/products_screen.h"
#include "screens/admin/products/product_details_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/responsive_host.h"

namespace tavoro {

namespace {

// A path segment that parses completely as a 64-bit integer becomes an integer id, anything else a
// text id: "42" gives 42, while "42a", an empty segment or a number too large for qint64 stays
// text. Leading zeros are lost on the way, so "007" becomes 7.
Id productDetailsRouteId(const QString& text) {
  bool whole = false;
  const qint64 value = text.toLongLong(&whole);
  return whole ? Id::ofInteger(value) : Id::ofText(text);
}

// An empty query value counts as absent, so "?name=" behaves like no name at all and callers need
// to test only for none.
std::optional<QString> productDetailsRouteText(const PageRoute& route, const QString& key) {
  std::optional<QString> value = route.queryValue(key);
  if (value && value->isEmpty()) return std::nullopt;
  return value;
}

// A namespace-scope object, so it is constructed during static initialisation; the lambda runs
// later, when a route asks for the page. The new screen belongs to `parent` by the usual Qt parent
// rule.
const PageRegistration kProductDetailsPage(QStringLiteral("ProductDetailsScreen"),
                                           [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                             return new ProductDetailsScreen(
                                                 productDetailsRouteId(route.params.value(QStringLiteral("productId"))),
                                                 productDetailsRouteText(route, QStringLiteral("name")),
                                                 productDetailsRouteText(route, QStringLiteral("tab")), parent);
                                           });

const QString kProductDetailsListPath = QStringLiteral("/pos/products");

// Calls `onHold` when the left button stays pressed on the watched widget for the platform's
// press-and-hold time and `allowed` says yes.
class ProductDetailsLongPress : public QObject {
 public:
  // The filter makes itself a child of the watched widget and is destroyed with it, which is why
  // callers use `new` and keep no pointer. An empty `allowed` means that each hold counts.
  ProductDetailsLongPress(QWidget* watched, std::function<bool()> allowed, std::function<void()> onHold)
      : QObject(watched), _allowed(std::move(allowed)), _onHold(std::move(onHold)) {
    _timer.setSingleShot(true);
    _timer.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    // `allowed` is asked when the time is up, not at the press, so what counts is the state at the
    // end of the hold.
    connect(&_timer, &QTimer::timeout, this, [this] {
      if (!_allowed || _allowed()) _onHold();
    });
    watched->installEventFilter(this);
  }

 protected:
  // Only watches: returning false lets the widget handle its events as before. Release, leave and
  // hide each cancel a hold that has not fired yet; after it has fired, stopping the single-shot
  // timer does nothing.
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) _timer.start();
        break;
      case QEvent::MouseButtonRelease:
      case QEvent::Leave:
      case QEvent::Hide:
        _timer.stop();
        break;
      default: break;
    }
    return false;
  }

 private:
  std::function<bool()> _allowed;
  std::function<void()> _onHold;
  QTimer _timer;
};

// Both colours are translucent, with alpha 110 or 215 out of 255, so the picture behind shows
// through. Without a theme service the light colour is used.
QColor productDetailsCircleColour() {
  const ThemeService* theme = ThemeService::to();
  return theme && theme->isDarkMode() ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 215);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

ProductDetailsScreen::ProductDetailsScreen(Id productId, std::optional<QString> name, std::optional<QString> tab,
                                           QWidget* parent)
    : QWidget(parent),
      _tag(ProductDetailsController::registrationTag(productId, ProductDetailsController::nextScreenNumber())),
      _lease(Locator::instance().lease(std::make_unique<ProductDetailsController>(productId), _tag)),
      _routeName(std::move(name)),
      _canManage(productDetailsCanManage()) {
  setObjectName(QStringLiteral("product_details_screen"));
  // The page itself has to be able to take the focus, since its key handler turns the back keys
  // into a pop with a result.
  setFocusPolicy(Qt::StrongFocus);
  const std::optional<int> routeTab = productDetailsTabIndexFor(tab);
  // The count 5 has to match the controller's `Tab` values and the loop in
  // `productDetailsTabStack`. A route without a usable tab opens on index 0.
  _tabs = new TabController(5, routeTab.value_or(0), this);
  _headerCollapsed = new DetailsHeroCollapsedFlag(false, this);
  // Connected after the tab controller was created at its first index, so no change signal arrives
  // for the tab the page opens on; that tab is loaded explicitly further down.
  connect(_tabs, &TabController::indexChanged, this, &ProductDetailsScreen::_onTabChanged);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The views' constructors read the tab controller and the collapsed flag through the screen, so
  // both are created before the host. Tab index, open search and collapsed state live in the
  // screen and not in a view, so a newly built view picks them up.
  _host = new ResponsiveHost([this] { return new ProductDetailsPhoneView(this); },
                             [this] { return new ProductDetailsDesktopView(this); }, this);
  column->addWidget(_host);

  // Binding the controller loads the Details tab; a tab named by the route loads with it.
  controller()->init(this);
  // The Details tab is left out because `init` already loads it. With a route tab of index 2,
  // `init` starts tab 0 and the zero timer starts `loadTab(2)` on a later turn of the event loop,
  // after this constructor has returned.
  if (routeTab && *routeTab != ProductDetailsController::detailsTab) {
    QPointer<ProductDetailsScreen> self(this);
    const int index = *routeTab;
    QTimer::singleShot(0, this, [self, index] {
      if (self && self->controller()) self->startFlow(self->controller()->loadTab(index), "loading a product tab");
    });
  }
}

// The lease removes the controller from the registry (its `onClose` runs) before the tabs go.
ProductDetailsScreen::~ProductDetailsScreen() = default;

// Until the product has loaded, the name from the route is all there is to make a title from. The
// conditional yields a copy of the optional product, not a reference into the controller.
QString ProductDetailsScreen::productTitle() const {
  return productDetailsTitle(controller() ? controller()->product() : std::nullopt, _routeName);
}

void ProductDetailsScreen::copyTitle() {
  const std::optional<QString> name =
      productDetailsCopyableName(controller() ? controller()->product() : std::nullopt, _routeName);
  // With no name to copy, the clipboard keeps its content and no message appears.
  if (!name) return;
  QGuiApplication::clipboard()->setText(*name);
  UserMessages::normal(QStringLiteral("Product name copied"));
}

// The keys are those of the menu entries: the duplicate key, or else a status label. Any key that
// is not the duplicate key is read as a status, so a new kind of action needs its own branch
// before the last line.
void ProductDetailsScreen::chooseAction(const QString& key) {
  ProductDetailsController* ctrl = controller();
  if (!ctrl) return;
  if (key == kProductDetailsDuplicateKey) {
    startFlow(_duplicateProduct(), "duplicating the product");
    return;
  }
  startFlow(ctrl->updateProductStatus(this, ProductStatus::fromLabel(key)), "changing the product status");
}

// The screen can be destroyed while the copy is being made, hence the guard after the await. A
// failed copy, or one without an id, opens nothing; the controller has reported a failure by then.
QCoro::Task<void> ProductDetailsScreen::_duplicateProduct() {
  QPointer<ProductDetailsScreen> self{this};
  if (!controller()) co_return;
  const std::optional<Product> copy = co_await controller()->duplicateProduct(this);
  if (!self || !copy || copy->id.isNone()) co_return;
  // The copy's name travels in the query, where the new page reads it as its route name and has a
  // title before its own product has loaded.
  const QString location =
      posSubPath(kProductDetailsListPath, copy->id.toText(), {{QStringLiteral("name"), copy->name}});
  // The copy's page opens above this one; what it returns is not used.
  co_await pushPos(this, location);
}

// Each paged list has its own box text. Every tab other than variant types answers with the
// variants' text, so callers check first that the tab is searchable.
QString ProductDetailsScreen::activeSearchText() const {
  if (!controller()) return {};
  return _tabs->index() == ProductDetailsController::variantTypesTab ? controller()->variantTypesList().searchText
                                                                     : controller()->variantsList().searchText;
}

// Signals only a real change. Opening an open search therefore emits nothing, and the phone header
// then learns of a new text from the controller's binding reset signals instead.
void ProductDetailsScreen::setSearchOpen(bool open) {
  if (_searchOpen == open) return;
  _searchOpen = open;
  emit searchOpenChanged(open);
}

// Serves both the header's search button and the clear icon in the box. Closing takes effect at
// once, before the unfiltered list has been requested; opening does not set the flag here, because
// the search page may still be cancelled.
void ProductDetailsScreen::_toggleSearch() {
  if (_searchOpen) {
    setSearchOpen(false);
    startFlow(_clearActiveSearch(), "clearing the search");
  } else {
    startFlow(_openSearch(), "searching the product's lists");
  }
}

QCoro::Task<void> ProductDetailsScreen::_openSearch() {
  QPointer<ProductDetailsScreen> self{this};
  const QString hint = productDetailsSearchHint(_tabs->index());
  const std::optional<QString> keyword = co_await KeywordSearchScreen::open(this, hint, hint, activeSearchText());
  // No keyword means the search page was cancelled: list, box text and open flag stay as they
  // were. An empty keyword is a real answer and searches for nothing in particular.
  if (!self || !keyword || !controller()) co_return;
  setSearchOpen(true);
  // The tab is read again after the await, so the keyword goes to the list that is current now.
  // The box text is replaced before the search is awaited, so the header can show it while the
  // request is still running.
  if (_tabs->index() == ProductDetailsController::variantTypesTab) {
    controller()->resetVariantTypesSearchBinding(*keyword);
    co_await controller()->searchVariantTypes(*keyword);
  } else {
    controller()->resetVariantsSearchBinding(*keyword);
    co_await controller()->searchVariants(*keyword);
  }
}

// Clears the current tab's list only; the other list keeps its keyword and box text. Nothing of
// the screen is used after the awaits, so no guard follows them.
QCoro::Task<void> ProductDetailsScreen::_clearActiveSearch() {
  if (!controller()) co_return;
  if (_tabs->index() == ProductDetailsController::variantTypesTab) {
    controller()->resetVariantTypesSearchBinding();
    co_await controller()->searchVariantTypes(QString());
  } else {
    controller()->resetVariantsSearchBinding();
    co_await controller()->searchVariants(QString());
  }
}

// `tab` is taken before the form opens and handed on to `_afterCreate`, so the list that got the
// new entry is reloaded even if the current tab has changed meanwhile. The product's name is
// copied before the await too, since `product` refers into the controller.
QCoro::Task<void> ProductDetailsScreen::_onFabPressed() {
  QPointer<ProductDetailsScreen> self{this};
  const int tab = _tabs->index();
  if (!productDetailsIsFabTab(tab) || !controller()) co_return;
  const std::optional<Product>& product = controller()->product();
  const QString name = product && product->name ? *product->name : _routeName.value_or(QString());
  const bool created = co_await openProductDetailsCreate(tab, this, controller()->productId(), name);
  if (!self || !created) co_return;
  co_await _afterCreate(tab);
}

// The specification list has no search and is simply reloaded. The two paged lists drop their
// keyword as well: with "red" still applied, a new entry named "Blue" could be missing from the
// reloaded list. In each case the await comes last, so `ctrl` is not used after a suspension.
QCoro::Task<void> ProductDetailsScreen::_afterCreate(int tab) {
  ProductDetailsController* ctrl = controller();
  if (!ctrl) co_return;
  switch (tab) {
    case ProductDetailsController::specificationTab:
      co_await ctrl->refreshTab(ProductDetailsController::specificationTab);
      break;
    case ProductDetailsController::variantsTab:
      ctrl->resetVariantsSearchBinding();
      co_await ctrl->searchVariants(QString());
      break;
    case ProductDetailsController::variantTypesTab:
      ctrl->resetVariantTypesSearchBinding();
      co_await ctrl->searchVariantTypes(QString());
      break;
    default: break;
  }
}

void ProductDetailsScreen::_popWithResult() {
  AppNavigation* nav = AppNavigation::instance();
  if (!nav || !nav->canPop()) return;
  // The conditional makes a temporary optional, and binding it to a const reference keeps it alive
  // until the function ends. If no product has loaded, the pop carries an invalid QVariant, which
  // the opener has to accept.
  const std::optional<Product>& product = controller() ? controller()->product() : std::nullopt;
  nav->pop(product ? productPageResult(*product) : QVariant());
}

// Button, signal and timer handlers cannot await, so they hand their task over here with a short
// phrase that says what the work is.
void ProductDetailsScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

void ProductDetailsScreen::_onTabChanged(int index) {
  // A search box outside the searchable tabs closes; the lists keep their keywords.
  if (_searchOpen && !productDetailsIsSearchableTab(index)) {
    setSearchOpen(false);
    if (controller()) {
      controller()->resetVariantsSearchBinding();
      controller()->resetVariantTypesSearchBinding();
    }
  }
  // Calling this on each tab change is cheap: `loadTab` skips a tab that is marked loaded, so
  // going back and forth sends no repeated requests once a tab's first load has finished.
  if (controller()) startFlow(controller()->loadTab(index), "loading a product tab");
}

void ProductDetailsScreen::keyPressEvent(QKeyEvent* event) {
  // Covers the platform's back shortcut as well as a dedicated Back key. Returning without the
  // base call leaves the event accepted, so it does not travel on to a parent, even when there was
  // nothing to pop.
  if (event->matches(QKeySequence::Back) || event->key() == Qt::Key_Back) {
    _popWithResult();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ProductDetailsScreen::mouseReleaseEvent(QMouseEvent* event) {
  // The back button of a mouse leaves with the same result as the back keys and the back button in
  // the header.
  if (event->button() == Qt::BackButton) {
    _popWithResult();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Shared pieces

QStackedWidget* productDetailsTabStack(ProductDetailsScreen* screen, QWidget* parent) {
  auto* stack = new QStackedWidget(parent);
  stack->setObjectName(QStringLiteral("product_details_tabs"));
  // One empty page per tab; a tab's view is built the first time it shows and kept afterwards,
  // so opening the page builds only the tab it opens on.
  for (int tab = 0; tab < 5; ++tab) {
    auto* page = new QWidget(stack);
    page->setObjectName(QStringLiteral("product_details_tab_page_%1").arg(tab));
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(page);
  }
  QPointer<ProductDetailsScreen> owner(screen);
  // An empty page layout is the sign that the tab's view has not been built yet, so nothing else
  // may be put into that layout. An index outside the stack has no page and is ignored.
  const auto showTab = [stack, owner](int tab) {
    QWidget* page = stack->widget(tab);
    if (!page || !owner) return;
    if (page->layout()->count() == 0)
      page->layout()->addWidget(createProductDetailsTab(tab, owner->controller(), page));
    stack->setCurrentIndex(tab);
  };
  // The signal reports later changes only, so the first tab is shown by hand. On a change the
  // screen's own handler runs first, as it was connected earlier: the load is started before a new
  // view is built, and the view has to read the current state when it is created.
  showTab(screen->tabController()->index());
  QObject::connect(screen->tabController(), &TabController::indexChanged, stack, showTab);
  return stack;
}

// Sums up what `productDetailsActionsMenu` would build, so the views can tell whether a new menu
// is needed. A loaded product with status "Active" gives "status:active", and "busy" while a
// status change or duplicate runs. Whatever else the menu comes to depend on has to be part of
// this key, or an outdated menu stays on screen.
QString productDetailsActionsKey(ProductDetailsScreen* screen) {
  ProductDetailsController* ctrl = screen->controller();
  if (!screen->canManage() || !ctrl) return QStringLiteral("none");
  if (ctrl->isUpdatingStatus() || ctrl->isDuplicating()) return QStringLiteral("busy");
  return ctrl->product() ? QStringLiteral("status:") + ctrl->product()->status.toLower() : QStringLiteral("unloaded");
}

// Tests the same conditions in the same order as the key above. Returns null when there is no menu
// to show; otherwise the widget has no parent yet and the caller must place it.
QWidget* productDetailsActionsMenu(ProductDetailsScreen* screen, const QColor& color) {
  ProductDetailsController* ctrl = screen->controller();
  if (!screen->canManage() || !ctrl) return nullptr;
  if (ctrl->isUpdatingStatus() || ctrl->isDuplicating()) {
    auto* holder = new QWidget();
    holder->setObjectName(QStringLiteral("product_details_actions_busy"));
    holder->setFixedSize(40, 40);
    auto* spinner = new FieldSpinner(20, holder);
    // Centres the spinner by hand, as the holder has no layout: (40 - 20) / 2 = 10 on each axis.
    // The holder takes the menu's place while the product is busy, which also keeps a second
    // action from being chosen.
    spinner->move(10, 10);
    return holder;
  }
  // A product that has not loaded gives no status, and the entries and their enabled state are
  // then decided without one.
  const std::optional<QString> status =
      ctrl->product() ? std::optional<QString>(ctrl->product()->status) : std::nullopt;
  std::vector<ActionMenuItem> items;
  for (const ProductDetailsActionEntry& entry : productDetailsActionEntries(status)) {
    ActionMenuItem item;
    item.value = entry.key;
    item.label = entry.text;
    item.icon = entry.key == kProductDetailsDuplicateKey ? AppIcon::copy : AppIcon::none;
    item.enabled = entry.enabled;
    items.push_back(item);
  }
  ActionDropdownOptions options;
  options.iconOnly = true;
  options.tooltip = QStringLiteral("Product actions");
  options.foregroundColor = color;
  QPointer<ProductDetailsScreen> page(screen);
  auto* menu = new ActionDropdownButton(
      QString(), std::move(items),
      [page](const QString& key) {
        if (page) page->chooseAction(key);
      },
      color, options);
  menu->setObjectName(QStringLiteral("product_details_actions"));
  return menu;
}

// ---------------------------------------------------------------------------------------------
// Desktop chrome

ProductDetailsDesktopView::ProductDetailsDesktopView(ProductDetailsScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen) {
  setObjectName(QStringLiteral("product_details_desktop"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget();
  bar->setObjectName(QStringLiteral("product_details_app_bar"));
  bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 0, 8, 0);
  row->setSpacing(4);
  QPointer<ProductDetailsScreen> page(screen);
  auto* back = new AppBackButton(
      [page] {
        if (page) page->_popWithResult();
      },
      primary);
  back->setObjectName(QStringLiteral("product_details_back"));
  row->addWidget(back);
  // The title, actions and breadcrumb slots stay empty here and are filled by `sync`, which can
  // swap their content without touching the rest of the bar.
  _titleSlot = new QWidget();
  auto* titleRow = new QHBoxLayout(_titleSlot);
  titleRow->setContentsMargins(0, 0, 0, 0);
  row->addWidget(_titleSlot, 1);
  _actionsSlot = new QWidget();
  _actionsSlot->setObjectName(QStringLiteral("product_details_actions_slot"));
  auto* actionsRow = new QHBoxLayout(_actionsSlot);
  actionsRow->setContentsMargins(0, 0, 0, 0);
  row->addWidget(_actionsSlot);
  auto* refresh = new AppRefreshAction(
      [page]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's refresh of the current tab.
        if (!page || !page->controller()) return []() -> QCoro::Task<void> { co_return; }();
        // As a plain function the lambda needs its captured `page` only until it returns. In a
        // coroutine lambda the captures would stay in the closure object and could be gone when
        // the coroutine resumed.
        return page->controller()->refreshTab(page->tabController()->index());
      },
      primary);
  refresh->setObjectName(QStringLiteral("product_details_refresh"));
  row->addWidget(refresh);
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  row->addWidget(zelka);
  column->addWidget(bar);

  AppTabBarOptions tabOptions;
  tabOptions.showBottomBorder = true;
  auto* tabBar = new AppTabBar(screen->tabController(), productDetailsTabLabels(), tabOptions);
  tabBar->setObjectName(QStringLiteral("product_details_tab_bar"));
  column->addWidget(tabBar);
  _stack = productDetailsTabStack(screen, this);
  column->addWidget(_stack, 1);
  _breadcrumbSlot = new QWidget();
  auto* crumbRow = new QVBoxLayout(_breadcrumbSlot);
  crumbRow->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_breadcrumbSlot);

  if (ProductDetailsController* ctrl = screen->controller()) {
    connect(ctrl, &ProductDetailsController::productChanged, this, &ProductDetailsDesktopView::scheduleSync);
    connect(ctrl, &ProductDetailsController::stateChanged, this, &ProductDetailsDesktopView::scheduleSync);
  }
  connect(screen->tabController(), &TabController::indexChanged, this, &ProductDetailsDesktopView::scheduleSync);
  // The first fill is direct, so the view does not appear with empty slots; later ones go through
  // the queue.
  sync();
}

// Several signals in one turn lead to a single `sync`. The delay matters for the breadcrumb too: a
// click on its title item changes the tab, and a direct `sync` would delete the breadcrumb while
// its own callback is still running.
void ProductDetailsDesktopView::scheduleSync() {
  if (_syncQueued) return;
  _syncQueued = true;
  QTimer::singleShot(0, this, [this] {
    _syncQueued = false;
    sync();
  });
}

void ProductDetailsDesktopView::sync() {
  if (!_screen) return;
  const QString title = _screen->productTitle();
  // The long-press filter is a child of the old title and goes with it, so each new title gets its
  // own. On desktop it has no condition, and the title can be copied at any time.
  if (!_title || title != _shownTitle) {
    delete _title;
    _title = new AppBarTitle(title);
    _title->setObjectName(QStringLiteral("product_details_title"));
    QPointer<ProductDetailsScreen> page(_screen);
    new ProductDetailsLongPress(_title, {}, [page] {
      if (page) page->copyTitle();
    });
    _titleSlot->layout()->addWidget(_title);
    _shownTitle = title;
  }

  // The menu is made again only when what it shows changed (an open menu stays open).
  const QString actionsKey = productDetailsActionsKey(_screen);
  if (actionsKey != _actionsKey) {
    _actionsKey = actionsKey;
    QLayout* actions = _actionsSlot->layout();
    // Deleting a layout item does not delete its widget, so the widget is disposed of separately,
    // once control is back in the event loop. Without a new menu the slot simply stays empty.
    while (QLayoutItem* item = actions->takeAt(0)) {
      if (QWidget* w = item->widget()) w->deleteLater();
      delete item;
    }
    if (QWidget* menu = productDetailsActionsMenu(_screen, ColorsConfig::dynamicPrimary())) actions->addWidget(menu);
  }

  // "Products" › title, and › the tab's label on tabs 1-4 (the title then leads to Details).
  const int tab = _screen->tabController()->index();
  // The tab is part of the key because it decides the links: "0|Mug" has the title as its last,
  // plain item, "2|Mug" has it as a link with the tab's label after it. The early return below
  // ends the whole method, so further sync steps belong above it.
  const QString crumbsKey = QString::number(tab) + QLatin1Char('|') + title;
  if (_breadcrumb && crumbsKey == _crumbsKey) return;
  _crumbsKey = crumbsKey;
  QPointer<ProductDetailsScreen> page(_screen);
  QList<BreadcrumbItem> items{{QStringLiteral("Products"), [page] {
                                 if (page) popOrGoPos(page, kProductDetailsListPath);
                               }}};
  if (tab == ProductDetailsController::detailsTab) {
    items.append({title, {}});
  } else {
    items.append({title, [page] {
                    if (page) page->tabController()->setIndex(ProductDetailsController::detailsTab);
                  }});
    items.append({productDetailsTabLabels().value(tab), {}});
  }
  delete _breadcrumb;
  _breadcrumb = new AppBreadcrumb(items);
  _breadcrumb->setObjectName(QStringLiteral("product_details_breadcrumb"));
  _breadcrumbSlot->layout()->addWidget(_breadcrumb);
}

// ---------------------------------------------------------------------------------------------
// Phone layout

ProductDetailsPhoneView::ProductDetailsPhoneView(ProductDetailsScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen) {
  setObjectName(QStringLiteral("product_details_phone"));
  kit::followPageBackground(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("product_details_phone_scroll"));
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  // The header spans the whole width; the page still scrolls by wheel and drag.
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget();
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->setSpacing(0);
  // The header is not in this layout but attached to the scroll area. The spacer reserves its
  // expanded height, so the tab content starts below it.
  _spacer = new QWidget(content);
  contentColumn->addWidget(_spacer);
  _stack = productDetailsTabStack(screen, content);
  contentColumn->addWidget(_stack, 1);
  _scroll->setWidget(content);
  column->addWidget(_scroll);

  if (ProductDetailsController* ctrl = screen->controller()) {
    connect(ctrl, &ProductDetailsController::productChanged, this, &ProductDetailsPhoneView::scheduleHero);
    connect(ctrl, &ProductDetailsController::stateChanged, this, &ProductDetailsPhoneView::scheduleHero);
    connect(ctrl, &ProductDetailsController::variantsSearchBindingReset, this, &ProductDetailsPhoneView::scheduleHero);
    connect(ctrl, &ProductDetailsController::variantTypesSearchBindingReset, this,
            &ProductDetailsPhoneView::scheduleHero);
  }
  // The tab bar that causes the change sits inside the header, so the header is replaced on a
  // later turn and not under its own click. The create button is no part of it and follows at
  // once.
  connect(screen->tabController(), &TabController::indexChanged, this, [this] {
    scheduleHero();
    syncFab();
  });
  connect(screen, &ProductDetailsScreen::searchOpenChanged, this, &ProductDetailsPhoneView::scheduleHero);
  connect(screen->headerCollapsed(), &DetailsHeroCollapsedFlag::changed, this, [this] {
    // The title takes presses (the long-press copy) only while the header is collapsed.
    if (_titleView && !(_screen && _screen->isSearchOpen()))
      _titleView->setAttribute(Qt::WA_TransparentForMouseEvents, !_screen->headerCollapsed()->value());
  });
  rebuildHero();
  syncFab();
}

// A burst of product, state, tab and search signals ends in one rebuild; the flag is cleared
// before the rebuild, so a signal sent during it queues another.
void ProductDetailsPhoneView::scheduleHero() {
  if (_heroQueued) return;
  _heroQueued = true;
  QTimer::singleShot(0, this, [this] {
    _heroQueued = false;
    rebuildHero();
  });
}

void ProductDetailsPhoneView::rebuildHero() {
  if (!_screen) return;
  ProductDetailsController* ctrl = _screen->controller();
  const int tab = _screen->tabController()->index();
  const bool searching = _screen->isSearchOpen() && productDetailsIsSearchableTab(tab);
  // Made again only when what it shows changed, so an open menu is not closed by unrelated loads.
  const QString key = QStringList{_screen->productTitle(),
                                  ctrl && ctrl->product() ? ctrl->product()->completeThumbnailUrl() : QString(),
                                  ctrl && ctrl->isUploadingImage() ? QStringLiteral("up") : QString(),
                                  productDetailsActionsKey(_screen), QString::number(tab),
                                  searching ? QStringLiteral("search:") + _screen->activeSearchText() : QString()}
                          .join(QChar(0x1f));
  // Everything the header shows and that can change has to be in the key, or the old header stays.
  // An open search with empty text gives "search:" and a closed one gives an empty part, so the
  // two differ. The join character is a control character, which keeps neighbouring parts from
  // running together.
  if (_hero && key == _heroKey) return;
  _heroKey = key;
  const QColor foreground = ColorsConfig::dynamicTextPrimary();
  QPointer<ProductDetailsScreen> page(_screen);

  DetailsHeroSliverAppBarOptions options;
  options.collapsed = _screen->headerCollapsed();
  options.background = ColorsConfig::dynamicSurface();
  options.foreground = foreground;
  options.circleColour = productDetailsCircleColour();
  options.title = _screen->productTitle();
  if (ctrl && ctrl->product()) {
    options.imageUrl = ctrl->product()->completeThumbnailUrl().trimmed();
    options.entityId = ctrl->product()->id.toText();
  }
  options.imageEditable = _screen->canManage();
  options.uploading = ctrl && ctrl->isUploadingImage();
  options.onImageAction = [page] {
    if (page && page->controller())
      page->startFlow(page->controller()->pickAndUploadProductImage(page.data()), "uploading the product photo");
  };
  options.onBack = [page] {
    if (page) page->_popWithResult();
  };
  // `tab` and `searching` are captured as values. They stay right for the life of this header,
  // because a change of either changes the key and brings a new header with a new builder.
  options.actionsBuilder = [this, page, tab, searching, foreground](bool) {
    QList<QWidget*> actions;
    if (!page) return actions;
    if (productDetailsIsSearchableTab(tab)) {
      auto* search = new CompactIconButton(searching ? AppIcon::close : AppIcon::search);
      search->setObjectName(QStringLiteral("product_details_search_button"));
      search->setToolTip(searching ? QStringLiteral("Close search") : QStringLiteral("Search"));
      connect(search, &QAbstractButton::clicked, page, [page] {
        if (page) page->_toggleSearch();
      });
      _searchButton = search;
      actions << search;
    } else {
      _searchButton = nullptr;
    }
    if (QWidget* menu = productDetailsActionsMenu(page, foreground)) actions << menu;
    return actions;
  };
  auto* tabBar = new AppTabBar(_screen->tabController(), productDetailsTabLabels());
  tabBar->setObjectName(QStringLiteral("product_details_tab_bar"));
  // The bar paints its own surface colour, so what lies behind it does not show between the
  // labels.
  tabBar->setAutoFillBackground(true);
  QPalette tabPalette = tabBar->palette();
  tabPalette.setColor(QPalette::Window, ColorsConfig::dynamicSurface());
  tabBar->setPalette(tabPalette);
  options.bottom = tabBar;
  options.bottomHeight = 46;
  options.expandedHeight = 300;

  // The previous box goes away with the old header, and `eventFilter` compares against this
  // pointer, so it must not keep pointing there when no new box is made.
  _searchField = nullptr;
  if (searching) {
    auto* field = new QLineEdit();
    field->setObjectName(QStringLiteral("product_details_search_field"));
    // The box only displays the text. Typing happens on the search page, which a tap on the box
    // opens through the event filter installed below.
    field->setReadOnly(true);
    field->setFixedHeight(40);
    field->setText(_screen->activeSearchText());
    field->setPlaceholderText(productDetailsSearchHint(tab));
    field->setCursor(Qt::PointingHandCursor);
    field->addAction(AppIcons::icon(AppIcon::search, ColorsConfig::dynamicTextSecondary()), QLineEdit::LeadingPosition);
    if (!field->text().trimmed().isEmpty()) {
      QAction* clear = field->addAction(AppIcons::icon(AppIcon::close, ColorsConfig::dynamicTextSecondary()),
                                        QLineEdit::TrailingPosition);
      clear->setObjectName(QStringLiteral("product_details_search_clear"));
      connect(clear, &QAction::triggered, page, [page] {
        if (!page) return;
        page->_toggleSearch();
      });
    }
    field->installEventFilter(this);
    _searchField = field;
    options.titleWidget = field;
  } else {
    auto* title = new ElidedLabel(_screen->productTitle());
    QFont font = title->font();
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    title->setFont(font);
    title->setColor(foreground);
    title->setObjectName(QStringLiteral("product_details_phone_title"));
    // While the header is expanded a hold on the title does nothing; the condition is asked when
    // the hold ends.
    new ProductDetailsLongPress(
        title, [page] { return page && page->headerCollapsed()->value(); },
        [page] {
          if (page) page->copyTitle();
        });
    options.titleWidget = title;
  }

  // The scroll position is noted before the header, spacer and tab heights change and put back as
  // the last step, once the new range is in place. The scroll bar limits it to that range.
  const int offset = _scroll->verticalScrollBar()->value();
  DetailsHeroSliverAppBar* old = _hero;
  _hero = new DetailsHeroSliverAppBar(std::move(options));
  _hero->attach(_scroll);
  // The old header is hidden at once, so that two are not seen on top of each other, and deleted
  // later, in case a call from one of its widgets has not finished.
  if (old) {
    old->hide();
    old->deleteLater();
  }
  _titleView = _hero->titleView();
  if (searching) {
    // The search box shows and takes presses whether or not the header has collapsed.
    _titleView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // The graphics effect on the title view is switched off, so its appearance no longer depends
    // on how far the header has collapsed.
    if (QGraphicsEffect* effect = _titleView->graphicsEffect()) effect->setEnabled(false);
  } else {
    _titleView->setAttribute(Qt::WA_TransparentForMouseEvents, !_screen->headerCollapsed()->value());
  }
  _spacer->setFixedHeight(_hero->maxExtent());
  fitTabs();
  _scroll->verticalScrollBar()->setValue(offset);
}

// Makes the scroll range at least the distance the header can collapse. With a viewport of 700, a
// smallest header of 100 and an expanded one of 350, the tabs get at least 600; the content is
// then 350 + 600 = 950 high and scrolls by 250, which is 350 - 100. A viewport smaller than the
// header gives 0, not a negative height.
void ProductDetailsPhoneView::fitTabs() {
  if (!_hero) return;
  // Collapsed, the tab fills what the header leaves of the page; its own list scrolls inside.
  _stack->setMinimumHeight(std::max(0, _scroll->viewport()->height() - _hero->minExtent()));
}

void ProductDetailsPhoneView::syncFab() {
  if (!_screen) return;
  const int tab = _screen->tabController()->index();
  if (!_screen->canManage() || !productDetailsIsFabTab(tab)) {
    // The pointer is cleared along with the button because `placeFab` runs on every resize and
    // tests it.
    delete _fab;
    _fab = nullptr;
    return;
  }
  // One button serves all tabs that can create something: its handler reads the current tab when
  // pressed, so a tab change needs only new texts.
  if (!_fab) {
    _fab = new PrimaryButton(QString(), {}, this);
    _fab->setObjectName(QStringLiteral("product_details_create_fab"));
    _fab->setBorderRadius(16);
    _fab->setButtonHeight(48);
    _fab->setElevation(3);
    _fab->setLeadingIcon(AppIcon::add);
    QPointer<ProductDetailsScreen> page(_screen);
    _fab->setOnPressed([page] {
      if (page) page->startFlow(page->_onFabPressed(), "creating from the product page");
    });
  }
  _fab->setLabel(productDetailsFabLabel(tab));
  _fab->setAccessibleName(productDetailsFabLabel(tab));
  // A widget added to a parent that is already visible stays hidden until it is shown. It is
  // placed after the label is set, because the label decides its width.
  _fab->show();
  placeFab();
}

// Keeps the button 16 pixels from the right and bottom edges, since no layout places it: in a 400
// by 800 view a 140 by 48 button lands at x 244, y 736. Raising it keeps it above the scroll area,
// which is its sibling.
void ProductDetailsPhoneView::placeFab() {
  if (!_fab) return;
  const QSize hint = _fab->sizeHint();
  _fab->setGeometry(width() - 16 - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
  _fab->raise();
}

void ProductDetailsPhoneView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Both steps depend on the view's size, and both return early while their widget does not exist,
  // so a resize may come at any time.
  fitTabs();
  placeFab();
}

bool ProductDetailsPhoneView::eventFilter(QObject* watched, QEvent* event) {
  // A tap on the read-only search box opens the search page again.
  if (watched == _searchField && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && _screen) {
    // The search page starts with the current text, so a tap edits the keyword instead of starting
    // over. Returning true ends the event here and the box does not handle the release itself.
    _screen->startFlow(_screen->_openSearch(), "searching the product's lists");
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
