/*
 * Builds the reports page around one leased ReportsController, which the three tab views share. A
 * period chosen in the picker or the sheet goes to the controller's `setPeriod`, and its
 * `periodChanged` signal comes back through `_syncPeriod` to the picker and the chip, so the
 * controller holds the one true period. A settled tab index goes to `setTab` in the same way.
 * `_syncChrome` shows the widgets that suit the window size, and both sync methods need the
 * constructor to have built their widgets first.
 */
#include "screens/admin/reports/reports_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "screens/admin/reports/tabs/financial_report_tab.h"
#include "screens/admin/reports/tabs/inventory_report_tab.h"
#include "screens/admin/reports/tabs/sales_summary_tab.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/swipe_tab_pages.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/scaffolds/app_scaffold.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Constructed during static initialisation, so the lambda must not rely on anything here; it
// creates the page only when it is called. It ignores the route, and the parent it is given owns
// the new page.
const PageRegistration kReportsPage(QStringLiteral("ReportsScreen"),
                                    [](const PageRoute&, QWidget* parent) -> QWidget* {
                                      return new ReportsScreen(parent);
                                    });

}  // namespace

QString ReportsScreen::title() {
  // Looked up on each call, so a caller gets the label as it stands now; without an AuthState the
  // plain fallback is used.
  const AuthState* auth = Locator::instance().find<AuthState>();
  const QString fallback = QStringLiteral("Reports");
  return auth ? auth->moduleLabel(QStringLiteral("reports"), fallback) : fallback;
}

QList<AppDateRangePreset> ReportsScreen::presets() {
  using P = AppDateRangePreset;
  return {P::today, P::thisWeek, P::thisMonth, P::last3Months, P::last6Months, P::year, P::all};
}

ReportsScreen::ReportsScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<ReportsController>())) {
  setObjectName(QStringLiteral("reports_screen"));
  ReportsController* cc = controller();
  AuthState* auth = Locator::instance().find<AuthState>();
  const QColor primary = ColorsConfig::dynamicPrimary();

  // The app bar: the period control (one of two by the layout), refresh, the assistant.
  _title = new AppBarTitle(title(), subtitle);
  _title->setObjectName(QStringLiteral("reports_title"));
  _picker = new AppDateRangePicker(QStringLiteral("Period"), cc->period(), presets(),
                                   AppDateRangePicker::allModes());
  _picker->setObjectName(QStringLiteral("reports_period_picker"));
  // Only tells the controller. The chip is not touched here, because it follows `periodChanged`.
  _picker->setOnChanged([this](const AppDateRange& range) {
    if (controller()) controller()->setPeriod(range);
  });
  _periodButton = new CompactIconButton(AppIcon::calendarMonth);
  _periodButton->setObjectName(QStringLiteral("reports_period_button"));
  _periodButton->setIconColor(primary);
  _periodButton->setToolTip(QStringLiteral("Select period"));
  _periodButton->setAccessibleName(QStringLiteral("Select period"));
  // A click handler cannot await, so the coroutine is handed to `runDetached` with a text naming
  // the action.
  connect(_periodButton, &QToolButton::clicked, this,
          [this] { runDetached(_pickPeriod(), QStringLiteral("choosing the reports period")); });
  auto* refresh =
      new AppRefreshAction(PullToRefresh::calling(cc, [](ReportsController* c) { return c->loadActiveTab(); }), primary);
  refresh->setObjectName(QStringLiteral("reports_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  zelka->setObjectName(QStringLiteral("reports_zelka"));
  SessionChrome::follow(zelka, auth);
  // Both period controls go into the bar; `_syncChrome` shows exactly one of them at a time.
  auto* bar = new AppBar(_title, {_picker, _periodButton, refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("reports_app_bar"));

  // The tab bar, the period chip, then the tab views on the same controller.
  _tabs = new TabController(int(tabLabels.size()), 0, this);
  auto* tabBar = new AppTabBar(_tabs, tabLabels);
  tabBar->setObjectName(QStringLiteral("reports_tab_bar"));
  auto* page = new QWidget();
  page->setObjectName(QStringLiteral("reports_page"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(tabBar);
  _chips = new ActiveFiltersBar();
  _chips->setObjectName(QStringLiteral("reports_active_filters"));
  _chips->setShowTopBorder(true);
  column->addWidget(_chips);
  _pages = new SwipeTabPages(_tabs);
  _pages->setObjectName(QStringLiteral("reports_tab_pages"));
  _pages->addPage(new SalesSummaryTab(cc));
  _pages->addPage(new InventoryReportTab(cc));
  _pages->addPage(new FinancialReportTab(cc));
  // The stretch of 1 gives the pages all the height that the tab bar and the chip leave.
  column->addWidget(_pages, 1);

  _breadcrumb = new AppBreadcrumb({BreadcrumbItem{breadcrumb, {}}});
  _breadcrumb->setObjectName(QStringLiteral("reports_breadcrumb"));
  SessionChrome::follow(_breadcrumb, auth);

  AppScaffold::Config config;
  config.appBar = bar;
  config.body = page;
  config.bottomNavigationBar = _breadcrumb;
  auto* scaffold = new AppScaffold(config, this);
  SessionChrome::follow(scaffold, auth);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scaffold);

  // The tab controller only reports settled changes (taps jump, drags change on release).
  connect(_tabs, &TabController::indexChanged, this, [this](int index) {
    static const ReportsTab kTabs[] = {ReportsTab::salesSummary, ReportsTab::inventory, ReportsTab::financial};
    // The range check keeps an index such as -1 from reading outside `kTabs`.
    if (controller() && index >= 0 && index < 3) controller()->setTab(kTabs[index]);
  });
  connect(cc, &ReportsController::periodChanged, this, &ReportsScreen::_syncPeriod);
  // The module label may differ after an auth change, so the title is read again; the subtitle is
  // fixed but `setTexts` takes both.
  if (auth) connect(auth, &AuthState::changed, this, [this] { _title->setTexts(title(), subtitle); });
  new kit::WindowWatch(this, [this] { _syncChrome(); });
  // The connections above only report later changes, so the first state is applied by hand. Both
  // calls use widgets built above and must stay after them.
  _syncPeriod();
  _syncChrome();

  // The first load starts after the first frame, while the page is still there.
  QPointer<ReportsScreen> self(this);
  // A zero timer fires once control is back in the event loop. With `this` as its context object
  // it is dropped if the page is destroyed first, and `init` gets a guarded pointer to the page.
  QTimer::singleShot(0, this, [self] {
    if (self && self->controller()) self->controller()->init(QPointer<QObject>(self.data()));
  });
}

ReportsScreen::~ReportsScreen() = default;

void ReportsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The size seen in the constructor may not be the one the page is shown at, so the choice is
  // made again here.
  _syncChrome();
}

void ReportsScreen::_syncChrome() {
  // The picker and the breadcrumb belong to the desktop chrome; the calendar button takes the
  // picker's place otherwise.
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  _picker->setVisible(desktop);
  _periodButton->setVisible(!desktop);
  _breadcrumb->setVisible(desktop);
}

void ReportsScreen::_syncPeriod() {
  if (!controller()) return;
  const AppDateRange& period = controller()->period();
  _picker->setValue(period);
  // The list always holds this one filter, so the chip names the period even when it is "All
  // Time".
  _chips->setFilters({ActiveFilter{QStringLiteral("Period: ") + formatAppDateRangeLabel(period), {}}});
}

QCoro::Task<void> ReportsScreen::_pickPeriod() {
  // Taken before the wait, since the page may be destroyed while the sheet is open.
  QPointer<ReportsScreen> self(this);
  if (!controller()) co_return;
  // A copy, so a period change while the sheet is open does not alter what was passed to it.
  const AppDateRange current = controller()->period();
  const QList<AppDateRangeMode> modes = AppDateRangePicker::allModes();
  const QList<AppDateRangePreset> offered = presets();
  const std::optional<AppDateRange> range = co_await AppDateRangePicker::showSheet(this, current, std::nullopt, modes, offered);
  // `self` is tested first because `controller()` reads a member of the page. An empty result
  // leaves the period unchanged.
  if (!self || !range || !controller()) co_return;
  controller()->setPeriod(*range);
}

}  // namespace tavoro
