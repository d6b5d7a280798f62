/*
 * Builds the whole dashboard page once, in the constructor, and then keeps it current through
 * small sync methods. The leased controller supplies the role, which fixes the set of buttons and
 * the body widget for the page's life. Signals from the controller and the auth state refresh the
 * title, the greeting and the filter's handler in place, and the window's size decides which of
 * the desktop-dependent parts show. The deferred first load, the refresh action and the pull all
 * go through the controller's load(), each passing a guarded pointer to the page.
 */
#include "screens/admin/dashboard/dashboard_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_admin_body.h"
#include "screens/admin/dashboard/widgets/dashboard_filter.h"
#include "screens/admin/dashboard/widgets/dashboard_staff_bodies.h"
#include "screens/admin/dashboard/widgets/dashboard_super_admin_body.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_notification_button.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/scaffolds/app_scaffold.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// A namespace-scope object, so the page is registered during static initialisation under this
// name. The factory ignores the route and hands the new page to the parent it is given.
const PageRegistration kDashboardPage(QStringLiteral("DashboardScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new DashboardScreen(parent);
});

// May be null; each caller below tests the pointer before using it.
const AuthState* dashboardScreenAuth() { return Locator::instance().find<AuthState>(); }

// An empty string stands both for no auth state and for an auth state without a role.
QString dashboardScreenRoleName() {
  const AuthState* auth = dashboardScreenAuth();
  return auth ? auth->roleName().value_or(QString()) : QString();
}

}  // namespace

// The lease is taken in the initialiser list, so controller() works from the first line of the
// body. All widgets must exist before the sync calls near the end: _syncTexts and _syncChrome use
// _greeting, _titleSlot and _breadcrumb without null checks.
DashboardScreen::DashboardScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<DashboardController>())) {
  setObjectName(QStringLiteral("dashboard_screen"));
  DashboardController* cc = controller();
  AuthState* auth = Locator::instance().find<AuthState>();
  const QString role = dashboardScreenRoleName();
  const QColor primary = ColorsConfig::dynamicPrimary();
  const bool offersCounter = PackageModuleHelper::showCounter(role);
  _isCashier = cc->isCashier();
  // The cashier is left out because _subtitleText gives that role today's date instead of an empty
  // line.
  _withoutPeriod = !_isCashier && (cc->isSuperAdmin() || cc->isInventoryClerk());

  // The app bar.
  _titleSlot = new QWidget();
  _titleSlot->setObjectName(QStringLiteral("dashboard_title_slot"));
  // Passing the slot installs the row as its layout, which _syncTitle later reaches through
  // _titleSlot->layout().
  auto* titleRow = new QHBoxLayout(_titleSlot);
  titleRow->setContentsMargins(0, 0, 0, 0);
  QList<QWidget*> actions;
  if (offersCounter) {
    _goToPos = new AppBarPrimaryAction(QStringLiteral("Go To POS"),
                                       [this] { runDetached(_openPos(), QStringLiteral("opening the counter")); },
                                       AppIcon::shoppingCart);
    _goToPos->setObjectName(QStringLiteral("dashboard_go_to_pos"));
    _goToPos->setAccessibleName(QStringLiteral("Go To POS"));
    actions << _goToPos;
  }
  // For these three roles _filter stays null, and _syncFilterButton returns early on that.
  if (!cc->isSuperAdmin() && !cc->isCashier() && !cc->isInventoryClerk()) {
    // Made with an empty handler; the _syncFilterButton call at the end of the constructor
    // installs the real one.
    _filter = new AppFilterIconButton({}, primary, false, QStringLiteral("Filter"));
    _filter->setObjectName(QStringLiteral("dashboard_filter_button"));
    _filter->setAccessibleName(QStringLiteral("Filter"));
    actions << _filter;
  }
  _refresh = new AppRefreshAction(
      [this]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's load.
        if (!controller()) return PullToRefresh::finished();
        // Returning the task keeps the lambda an ordinary function. Were it a coroutine, it would
        // reach `this` through the lambda object, which would then have to outlive every
        // suspension.
        return controller()->load(QPointer<QObject>(this));
      },
      primary);
  _refresh->setObjectName(QStringLiteral("dashboard_refresh"));
  actions << _refresh;
  _notifications = new AppNotificationButton(primary);
  _notifications->setObjectName(QStringLiteral("dashboard_notifications"));
  actions << _notifications;
  if (RoleHelper::isAdmin(role)) {
    _zelka = new AppZelkaButton(primary);
    _zelka->setObjectName(QStringLiteral("dashboard_zelka"));
    SessionChrome::follow(_zelka, auth);
    actions << _zelka;
  }
  _appBar = new AppBar(_titleSlot, actions, primary);
  _appBar->setObjectName(QStringLiteral("dashboard_app_bar"));

  // The body: the greeting over the role body, in one scroll area with the pull.
  _scroll = new QScrollArea();
  _scroll->setObjectName(QStringLiteral("dashboard_scroll"));
  _scroll->setAccessibleName(QStringLiteral("Dashboard"));
  // The content takes the viewport's width, so the word-wrapped greeting can wrap. With the
  // horizontal bar off, anything wider is cut rather than scrolled to.
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("dashboard_content"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(16);
  _greeting = new QLabel(content);
  _greeting->setObjectName(QStringLiteral("dashboard_greeting"));
  _greeting->setWordWrap(true);
  QFont heading = _greeting->font();
  heading.setPixelSize(22);
  heading.setBold(true);
  _greeting->setFont(heading);
  column->addWidget(_greeting);
  _body = _buildRoleBody();
  _body->setParent(content);
  column->addWidget(_body);
  // Takes up the spare height, so a short body stays at the top instead of spreading down the
  // page.
  column->addStretch(1);
  kit::setSeeThroughContent(_scroll, content);
  _pull = new PullToRefresh(
      _scroll,
      PullToRefresh::calling(cc, [this](DashboardController* c) { return c->load(QPointer<QObject>(this)); }),
      QStringLiteral("reloading the dashboard"));

  // Uses the same flag as _goToPos, so both counter buttons exist or neither does, and _syncChrome
  // shows one of the two. Without the counter the scaffold is given a null button.
  if (offersCounter) {
    _fab = new PrimaryButton(QStringLiteral("POS"), [this] { runDetached(_openPos(), QStringLiteral("opening the counter")); });
    _fab->setObjectName(QStringLiteral("dashboard_pos_fab"));
    _fab->setAccessibleName(QStringLiteral("POS"));
    _fab->setLeadingIcon(AppIcon::shoppingCart);
    _fab->setColor(primary);
    _fab->setTextColor(QColor(Qt::white));
    _fab->setButtonHeight(48);
    _fab->setBorderRadius(16);
  }
  _breadcrumb = new AppBreadcrumb({BreadcrumbItem{QStringLiteral("Dashboard"), {}}});
  _breadcrumb->setObjectName(QStringLiteral("dashboard_breadcrumb"));
  SessionChrome::follow(_breadcrumb, auth);

  AppScaffold::Config config;
  config.appBar = _appBar;
  config.body = _scroll;
  config.floatingActionButton = _fab;
  config.bottomNavigationBar = _breadcrumb;
  _scaffold = new AppScaffold(config, this);
  SessionChrome::follow(_scaffold, auth);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(_scaffold);

  // `this` as the context ends these connections with the page. Year and month each refresh the
  // title, since the subtitle can hold both.
  connect(cc, &DashboardController::isLoadingChanged, this, [this] { _syncFilterButton(); });
  connect(cc, &DashboardController::selectedYearChanged, this, [this] { _syncTitle(); });
  connect(cc, &DashboardController::selectedMonthChanged, this, [this] { _syncTitle(); });
  if (auth) connect(auth, &AuthState::changed, this, [this] { _syncTexts(); });
  new kit::WindowWatch(this, [this] { _syncChrome(); });
  // The signals report only later changes, so the starting state is set by hand here.
  _syncTexts();
  _syncFilterButton();
  _syncChrome();

  // The first load starts after the first frame, while the page is still there.
  QPointer<DashboardScreen> self(this);
  // A zero timer fires once control is back in the event loop. With `this` as its context, Qt
  // drops the call if the page is destroyed first.
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->controller()) return;
    runDetached(self->controller()->load(QPointer<QObject>(self.data())), QStringLiteral("loading the dashboard"));
  });
}

DashboardScreen::~DashboardScreen() = default;

// The first matching check wins. A role that matches none of the four gets the administrator's
// body, so a new role lands there until it has a branch of its own.
QWidget* DashboardScreen::_buildRoleBody() {
  DashboardController* cc = controller();
  QWidget* body = nullptr;
  if (cc->isSuperAdmin()) body = new DashboardSuperAdminBody(cc);
  else if (cc->isCashier()) body = new DashboardCashierBody(cc);
  else if (cc->isInventoryClerk()) body = new DashboardInventoryClerkBody(cc);
  else if (cc->isManager()) body = new DashboardManagerBody(cc);
  else body = new DashboardAdminBody(cc);
  // Replaces the name the body gave itself, such as dashboard_admin_body, so one name finds the
  // body for any role.
  body->setObjectName(QStringLiteral("dashboard_role_body"));
  return body;
}

// A missing auth state, user or first name all arrive at the rule as an empty optional.
QString DashboardScreen::_greetingText() {
  const AuthState* auth = dashboardScreenAuth();
  const std::optional<User>* user = auth ? &auth->user() : nullptr;
  return dashboard::dashboardGreetingText(user && user->has_value() ? (*user)->firstName : std::nullopt);
}

// Collects the three candidates, leaving unset those that are missing, and lets dashboardStoreName
// choose. A user with only a company passes two empty values and the company's name.
QString DashboardScreen::_storeName() {
  const AuthState* auth = dashboardScreenAuth();
  std::optional<QString> selected, own, company;
  if (auth && auth->selectedStore()) selected = auth->selectedStore()->name;
  if (auth && auth->user()) {
    if (auth->user()->store) own = auth->user()->store->name;
    if (auth->user()->company) company = auth->user()->company->name;
  }
  return dashboard::dashboardStoreName(selected, own, company);
}

// The role flags are tested before the controller is touched. With year 2025 and no month filter
// the result is "2025"; with the filter the month's label and a space come before it.
QString DashboardScreen::_subtitleText() const {
  if (_isCashier) return FormatHelper::todayLong();
  if (_withoutPeriod || !controller()) return QString();
  const DashboardController* cc = controller();
  const QString year = QString::number(cc->selectedYear());
  if (!cc->showMonthFilter()) return year;
  return dashboardMonthLabel(cc->selectedMonth()) + QLatin1Char(' ') + year;
}

// Each call makes a new title widget and deletes the previous one, so fetch title() again after a
// sync rather than keep the pointer.
void DashboardScreen::_syncTitle() {
  auto* title = new AppBarTitle(_storeName(), _subtitleText(), _titleSlot);
  title->setObjectName(QStringLiteral("dashboard_title"));
  if (_title) {
    _titleSlot->layout()->replaceWidget(_title, title);
    delete _title;
  } else {
    _titleSlot->layout()->addWidget(title);
  }
  _title = title;
}

void DashboardScreen::_syncTexts() {
  _greeting->setText(_greetingText());
  _syncTitle();
}

// Runs on each loading change. The handler is removed while a load runs and put back when it ends,
// so the filter cannot be opened in the middle of a load.
void DashboardScreen::_syncFilterButton() {
  if (!_filter || !controller()) return;
  if (controller()->isLoading()) {
    _filter->setOnPressed({});
  } else {
    _filter->setOnPressed([this] { runDetached(_openFilter(), QStringLiteral("opening the dashboard filter")); });
  }
}

void DashboardScreen::_syncChrome() {
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  if (_goToPos) _goToPos->setVisible(desktop);
  if (_fab) _fab->setVisible(!desktop);
  _breadcrumb->setVisible(desktop);
}

// Measured again on show, because the constructor's pass may have run before the page had its
// place in the window.
void DashboardScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _syncChrome();
}

QCoro::Task<void> DashboardScreen::_openPos() { co_await pushPos(this, QStringLiteral("/counter")); }

// Neither branch touches the page after its co_await, so the page may go while the filter is open.
// The sheet's route is held in a QPointer and reads null once the overlay is deleted.
QCoro::Task<void> DashboardScreen::_openFilter() {
  if (!controller()) co_return;
  if (AppLayout::isFullOrMid(AppLayout::viewSize(this))) {
    co_await DashboardFilterSidebar::show(this, controller());
    co_return;
  }
  QPointer<OverlayRoute> route = DashboardFilterSheet::open(this, controller());
  co_await awaitOverlay(route);
}

}  // namespace tavoro
