/*
 * Registers and builds the route page, runs its flows and lays out the phone view. User actions go
 * to the page or straight to the leased controller, and the phone view follows back through
 * signals: activeTabChanged from the controller for the tab, searchChanged from the page for the
 * search button. The applied keyword and the active tab are read from the controller each time
 * they are needed. Requests run as detached tasks, so no slot waits for them.
 */
#include "screens/admin/kitchen/kitchen_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "screens/admin/kitchen/widgets/kitchen_order_list_model.h"
#include "screens/admin/kitchen/widgets/kitchen_order_list_view.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Nothing refers to this constant by name; constructing it at namespace scope is what hands over
// the page's name and factory, so it must stay although it looks unused.
const PageRegistration kKitchenPage(QStringLiteral("KitchenScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new KitchenScreen(parent);
});

}  // namespace

// ---------------------------------------------------------------------------------------------
// The route page

KitchenScreen::KitchenScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<KitchenController>())) {
  setObjectName(QStringLiteral("kitchen_screen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Both factories pass the page itself, through which each layout reaches the one shared
  // controller.
  _host = new ResponsiveHost([this] { return new KitchenScreenPhone(this); },
                             [this] { return new KitchenScreenDesktop(this); }, this);
  column->addWidget(_host);
  // Both lists once the page has had its first frame, whichever layout shows.
  QTimer::singleShot(0, this, [this] {
    // The timer has the page as its context object, so a page destroyed before the first turn of
    // the event loop never starts the load.
    if (controller()) startFlow(controller()->init(QPointer<QObject>(this)), "loading the kitchen queue");
  });
}

// Members are destroyed before QWidget deletes the child widgets, so the lease ends while a layout
// can still exist. The phone layout therefore holds the controller in a QPointer and tests it
// before use.
KitchenScreen::~KitchenScreen() = default;

QString KitchenScreen::title() {
  // Without an AuthState registered the plain word serves as the title.
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("kitchen"), QStringLiteral("Kitchen")) : QStringLiteral("Kitchen");
}

QString KitchenScreen::tabLabel(KitchenTab tab) {
  return tab == KitchenTab::pending ? QStringLiteral("Pending") : QStringLiteral("Completed");
}

QString KitchenScreen::emptyText(KitchenTab tab) {
  return tab == KitchenTab::pending ? QStringLiteral("No pending orders today")
                                    : QStringLiteral("No completed orders today");
}

bool KitchenScreen::isSearching() const { return controller() && !controller()->keyword().isEmpty(); }

QString KitchenScreen::searchText() const { return controller() ? controller()->keyword() : QString(); }

void KitchenScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

// The keyword in the controller decides which way the toggle goes; there is no separate flag to
// keep in step.
void KitchenScreen::_toggleSearch() {
  if (!isSearching()) {
    startFlow(_openSearch(), "opening the kitchen search");
    return;
  }
  if (controller()) startFlow(controller()->search(QString()), "clearing the kitchen search");
  // Sent after the search has been started, because listeners answer it by reading the keyword
  // back from the controller.
  emit searchChanged();
}

QCoro::Task<void> KitchenScreen::_openSearch() {
  QPointer<KitchenScreen> self{this};
  // A second tap while the search page is open ends here, so two pages are never stacked.
  if (_searchPageShown || !controller()) co_return;
  _searchPageShown = true;
  const std::optional<QString> keyword = co_await KeywordSearchScreen::open(this, searchHint, searchHint, searchText());
  if (!self) co_return;
  // Reset before the keyword is looked at, so a search page closed without one can be opened
  // again.
  _searchPageShown = false;
  // Closed without a keyword: nothing changes.
  const QString text = keyword.value_or(QString()).trimmed();
  // The text is trimmed first, so a keyword of blanks only counts as none and leaves the applied
  // search alone.
  if (text.isEmpty() || !controller()) co_return;
  startFlow(controller()->search(text), "searching the kitchen queue");
  emit searchChanged();
}

void KitchenScreen::openOrder(const Order& order, KitchenOrderView view) {
  KitchenController* ctrl = controller();
  if (!ctrl) return;
  // The callback can run after this page has closed, so it captures a guarded pointer and neither
  // `this` nor the bare controller.
  QPointer<KitchenController> held(ctrl);
  // The read-only choice is fixed here, from the tab active at opening; a later tab change does
  // not alter a view already open.
  runDetached(kitchenOpenOrder(QPointer<QWidget>(this), order, view, ctrl->completedTabActive(),
                               [held](const Order& updated) {
                                 if (held) held->updateOrder(updated);
                               }),
              QStringLiteral("opening a kitchen order"));
}

// ---------------------------------------------------------------------------------------------
// Phone

KitchenScreenPhone::KitchenScreenPhone(KitchenScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("kitchen_phone_view"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();

  _searchButton = new CompactIconButton(AppIcon::search);
  _searchButton->setObjectName(QStringLiteral("kitchen_search_button"));
  connect(_searchButton, &QToolButton::clicked, this, [this] {
    if (_screen) _screen->_toggleSearch();
  });
  auto* refresh = new AppRefreshAction(
      [this]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's refresh.
        if (!_ctrl) return PullToRefresh::finished();
        // Returned and not awaited, so the action receives the very task of the refresh and can
        // follow it to its end.
        return _ctrl->refresh();
      },
      primary);
  refresh->setObjectName(QStringLiteral("kitchen_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* bar = new AppBar(new AppBarTitle(KitchenScreen::title(), QStringLiteral("Pending kitchen orders")),
                         {_searchButton, refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("kitchen_app_bar"));

  // Index 0 is Pending and 1 is Completed. The label order below, the indexChanged slot and
  // _syncTab rely on the same mapping and must change together.
  _tabController = new TabController(2, _ctrl && _ctrl->completedTabActive() ? 1 : 0, this);
  AppTabBarOptions tabOptions;
  tabOptions.showBottomBorder = true;
  _tabBar = new AppTabBar(_tabController, {KitchenScreen::tabLabel(KitchenTab::pending),
                                           KitchenScreen::tabLabel(KitchenTab::completed)},
                          tabOptions);
  _tabBar->setObjectName(QStringLiteral("kitchen_tabs"));
  // A tab change jumps, so every index reported is a settled one.
  connect(_tabController, &TabController::indexChanged, this, [this](int index) {
    // Tab changes travel both ways: a tap arrives here and goes to setTab, while a change made in
    // the controller comes back through activeTabChanged and _syncTab.
    if (_ctrl)
      runDetached(_ctrl->setTab(index == 1 ? KitchenTab::completed : KitchenTab::pending),
                  QStringLiteral("switching the kitchen tab"));
  });

  // The model is a child of this view, so it goes when the layout does.
  _list = new KitchenOrderListView(new KitchenOrderListModel(_ctrl, this), this);
  connect(_list, &KitchenOrderListView::orderTapped, this, [this](const Order& order) {
    if (_screen) _screen->openOrder(order, KitchenOrderView::sheet);
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_tabBar);
  // The stretch of 1 gives the cards all the height the bar and the tabs leave over.
  column->addWidget(_list, 1);

  if (_ctrl) connect(_ctrl, &KitchenController::activeTabChanged, this, &KitchenScreenPhone::_syncTab);
  connect(screen, &KitchenScreen::searchChanged, this, &KitchenScreenPhone::_syncSearchButton);
  // No signal announces a search applied before this layout was built, so the button is set once
  // by hand.
  _syncSearchButton();
}

void KitchenScreenPhone::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A search or tab chosen on the desktop layout shows here too.
  _syncSearchButton();
  // Repeated at each show, so the tab matches the controller even if it was changed while this
  // layout was hidden.
  _syncTab();
}

void KitchenScreenPhone::_syncTab() {
  if (_ctrl) _tabController->setIndex(_ctrl->completedTabActive() ? 1 : 0);
}

void KitchenScreenPhone::_syncSearchButton() {
  // With the page gone this is false, and the button falls back to its search icon.
  const bool searching = _screen && _screen->isSearching();
  _searchButton->setIconKind(searching ? AppIcon::close : AppIcon::search);
  const QString label = searching ? QStringLiteral("Clear search") : QStringLiteral("Search");
  _searchButton->setToolTip(label);
  // Set along with the tooltip, so a screen reader hears what the button does now, since it has
  // only an icon.
  _searchButton->setAccessibleName(label);
}

}  // namespace tavoro
