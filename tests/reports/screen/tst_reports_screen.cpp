// The reports page against the fake server, driven by object names: the bar with desktop chrome
// (the company's label in the title, the period picker and its presets, the refresh action, the
// chip, the breadcrumb), the period chosen in the popover (the same one again asks nothing, another
// one shows in the chip at once and reloads the active tab: the sales summary in full, the
// inventory tab only its period sections), the tab chosen by a tap and by a sideways drag (its
// requests once) while a drag down still pulls to refresh, the phone bar's calendar button and
// sheet, a later visit starting afresh; screenshots. The machine five hours behind UTC, the
// company on +08:00: the clock is in the company's March while the machine is still in February.
#include "screens/admin/reports/reports_screen.h"

#include "app/config/timings.h"
#include "app/router/page_registry.h"
#include "app/helpers/app_clock.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "e2e/e2e_reports_replies.h"
#include "overlay_test_window.h"
#include "support/screenshots.h"
#include "support/server_window_test_env.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/date_range/app_date_range_panel.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/swipe_tab_pages.h"
#include "widgets/shared/navigation/tab_controller.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QString kRsBase = QStringLiteral("/admin/5/reports");

// The end-to-end backend's route call, served by this test's server.
struct RsBackend {
  FakeRestServer& server;
  void route(const char* method, const char* path, int status, const Json& body) {
    server.on(method, path).reply(status, body);
  }
};

// The report requests since the last clear as path below the store's reports + "?" + query, sorted
// (a tab's requests go out together).
QStringList rsAsked(const FakeRestServer& server) {
  QStringList asked;
  for (const RecordedRequest& request : server.requests()) {
    const QString path = QString::fromLatin1(request.path);
    if (!path.startsWith(kRsBase)) continue;
    asked << path.mid(kRsBase.size()) + QLatin1Char('?') + QString::fromLatin1(request.query);
  }
  std::sort(asked.begin(), asked.end());
  return asked;
}

QStringList rsSorted(QStringList lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The sales summary's six requests for `range` ("start_date=…&end_date=…") at `granularity`.
QStringList rsSalesAsked(const QString& range, const QString& granularity) {
  return rsSorted({"/sales-summary/stats?" + range,
                   "/sales-summary/daily-sales?" + range + "&granularity=" + granularity,
                   "/sales-summary/payment-method-breakdown?" + range, "/sales-summary/discount-summary?" + range,
                   "/sales-summary/top-products?" + range + "&limit=5",
                   "/sales-summary/sold-by-category?" + range + "&limit=5"});
}

Timings rsInstant() {
  Timings t = instantOverlays();
  t.dateRangePopoverMotion = Milliseconds(0);
  t.dateRangeButtonFade = Milliseconds(0);
  t.dateRangeChipReveal = Milliseconds(0);
  return t;
}

const QString kRsMarch = QStringLiteral("start_date=2025-03-01&end_date=2025-03-31");

}  // namespace

class TstReportsScreen : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    startServerAndWindow(_server, _window);
    RsBackend backend{*_server};
    e2e::routeReports(backend, "5");
    _env = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*_env, 5);
    // 20:00 UTC on 28 February is 1 March 04:00 for the company, 15:00 on the 28th here.
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 2, 28), QTime(20, 0), Qt::UTC));
    _timings = std::make_unique<TimingsOverride>(rsInstant());
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
  }
  void cleanup() {
    delete _screen;
    _screen = nullptr;
    _timings.reset();
    _clock.reset();
    _env.reset();
    _window.reset();
    _server.reset();
  }

  // With desktop chrome: the company's label over the subtitle while the breadcrumb reads
  // "Reports", the picker on This Month with the seven presets, the refresh action, the one chip
  // without a remove or "Clear", the three tabs; the first load is the month's sales summary.
  void desktopBar() {
    AuthStoreOption option;
    option.effectiveModules = {QStringLiteral("reports")};
    option.moduleLabels = {{QStringLiteral("reports"), QStringLiteral("Store Insights")}};
    _env->auth().applyModulesFromStoreOption(option, false);
    open();
    QCOMPARE(rsAsked(*_server), rsSalesAsked(kRsMarch, QStringLiteral("weekly")));

    auto* title = _screen->findChild<AppBarTitle*>(QStringLiteral("reports_title"));
    QCOMPARE(title->titleLabel()->text(), QStringLiteral("Store Insights"));
    QCOMPARE(title->subtitleLabel()->text(), QStringLiteral("Sales and performance insights"));
    auto* crumbs = _screen->findChild<AppBreadcrumb*>(QStringLiteral("reports_breadcrumb"));
    QVERIFY(crumbs && crumbs->isVisible());
    QCOMPARE(crumbs->items().size(), 1);
    QCOMPARE(crumbs->items().first().label, QStringLiteral("Reports"));
    auto* refresh = _screen->findChild<AppRefreshAction*>(QStringLiteral("reports_refresh_action"));
    QVERIFY(refresh && refresh->rendersContent());
    QVERIFY(!button()->isVisible());
    QVERIFY(picker()->isVisible());
    QCOMPARE(picker()->text(), QStringLiteral("Period: This Month"));
    QCOMPARE(chipTexts(), QStringList{QStringLiteral("Period: This Month")});
    auto* chips = _screen->findChild<ActiveFiltersBar*>(QStringLiteral("reports_active_filters"));
    QVERIFY(!chips->filters().first().onRemove);
    QVERIFY(!chips->clearLink() || !chips->clearLink()->isVisible());
    auto* bar = _screen->findChild<AppTabBar*>(QStringLiteral("reports_tab_bar"));
    QCOMPARE(bar->strip()->count(), 3);
    QCOMPARE(bar->strip()->current(), 0);

    picker()->activate();
    settle();
    AppDateRangePanel* panel = picker()->panel();
    QVERIFY(panel);
    for (const AppDateRangePreset preset : AppDateRangePresetX::all())
      QCOMPARE(panel->presetButton(preset) != nullptr, preset != AppDateRangePreset::last3Days);
    picker()->closePopover();
    QTRY_VERIFY(!picker()->isOpen());
    QCOMPARE(_server->requests().size(), 6);
  }

  // The same period again asks nothing; another one is in the chip before any answer and reloads
  // the sales summary; on the inventory tab (its four requests once, from a tap) a period change
  // asks only the stock movement and the fast movers, on the company's dates.
  void periodChanges() {
    open();
    _server->clearRequests();
    choosePreset(AppDateRangePreset::thisMonth);
    QTest::qWait(50);
    QCOMPARE(rsAsked(*_server), QStringList());

    _server->on("GET", (kRsBase + QStringLiteral("/sales-summary/stats")).toLatin1()).delay(std::chrono::milliseconds(300));
    choosePreset(AppDateRangePreset::last3Months);
    QCOMPARE(chipTexts(), QStringList{QStringLiteral("Period: Last 3 Months")});
    QCOMPARE(picker()->text(), QStringLiteral("Period: Last 3 Months"));
    QVERIFY(_screen->controller()->isLoading());
    QTRY_VERIFY(!_screen->controller()->isLoading());
    const QString quarter = QStringLiteral("start_date=2025-01-01&end_date=2025-03-01");  // to today
    QCOMPARE(rsAsked(*_server), rsSalesAsked(quarter, QStringLiteral("monthly")));

    _server->clearRequests();
    auto* bar = _screen->findChild<AppTabBar*>(QStringLiteral("reports_tab_bar"));
    QTest::mouseClick(bar->strip()->tab(1), Qt::LeftButton);
    QCOMPARE(_screen->controller()->activeTab(), ReportsTab::inventory);
    QTRY_VERIFY(!_screen->controller()->isLoading());
    QTest::qWait(50);
    const QString allTime = QStringLiteral("start_date=2000-01-01&end_date=2025-02-28");
    QCOMPARE(rsAsked(*_server), rsSorted({"/inventory-report/stats?" + allTime, "/inventory-report/stock-in-vs-out?" + quarter,
                                          "/inventory-report/top-fast-moving?" + quarter + "&limit=5",
                                          "/inventory-report/inventory-by-category?" + allTime + "&limit=5"}));

    _server->clearRequests();
    choosePreset(AppDateRangePreset::year);
    QCOMPARE(chipTexts(), QStringList{QStringLiteral("Period: This Year")});
    QTRY_VERIFY(!_screen->controller()->isLoadingInventoryPeriod());
    QTest::qWait(50);
    const QString year = QStringLiteral("start_date=2025-01-01&end_date=2025-12-31");
    QCOMPARE(rsAsked(*_server), rsSorted({"/inventory-report/stock-in-vs-out?" + year,
                                          "/inventory-report/top-fast-moving?" + year + "&limit=5"}));
  }

  // A sideways drag over the sales summary settles on the inventory tab: its four requests once,
  // the bar following; a drag back to the first tab loads it again, once; a drag down pulls.
  void sidewaysDragChangesTab() {
    open();
    _server->clearRequests();
    QWidget* sales = _screen->pages()->page(0);
    QSignalSpy tabs(_screen->controller(), &ReportsController::activeTabChanged);
    drag(sales, QPoint(sales->width() / 2 + 200, 300), QPoint(-400, 0), 20);
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(_screen->controller()->activeTab(), ReportsTab::inventory);
    QCOMPARE(_screen->findChild<AppTabBar*>(QStringLiteral("reports_tab_bar"))->strip()->current(), 1);
    QTRY_VERIFY(!_screen->controller()->isLoading());
    QTest::qWait(50);
    QStringList paths;
    for (const QString& line : rsAsked(*_server)) paths << line.section(QLatin1Char('?'), 0, 0);
    QCOMPARE(paths, rsSorted({"/inventory-report/stats", "/inventory-report/stock-in-vs-out",
                              "/inventory-report/top-fast-moving", "/inventory-report/inventory-by-category"}));

    _server->clearRequests();
    QWidget* inventory = _screen->pages()->page(1);
    drag(inventory, QPoint(200, 300), QPoint(400, 0), 20);
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(_screen->controller()->activeTab(), ReportsTab::salesSummary);
    QTRY_VERIFY(!_screen->controller()->isLoading());
    QTest::qWait(50);
    QCOMPARE(rsAsked(*_server), rsSalesAsked(kRsMarch, QStringLiteral("weekly")));

    // A drag down the tab stays with it: the pull reloads the sales summary, the tab stays.
    _server->clearRequests();
    QWidget* viewport = _screen->pages()->page(0)->findChild<QScrollArea*>()->viewport();
    drag(viewport, QPoint(300, 40), QPoint(10, 160), 8);
    QTRY_COMPARE(rsAsked(*_server).size(), 6);
    QCOMPARE(tabs.count(), 2);
  }

  // On a phone: the calendar button and no picker, refresh or breadcrumb; the sheet on the
  // current period, closed without a choice, changes nothing; a choice there reloads.
  void phoneSheet() {
    _window->resize(390, 844);
    open();
    QCOMPARE(_screen->findChild<AppBarTitle*>(QStringLiteral("reports_title"))->titleLabel()->text(),
             QStringLiteral("Reports"));
    QVERIFY(button()->isVisible());
    QCOMPARE(button()->toolTip(), QStringLiteral("Select period"));
    QVERIFY(!picker()->isVisible());
    QVERIFY(!_screen->findChild<AppRefreshAction*>(QStringLiteral("reports_refresh_action"))->rendersContent());
    QVERIFY(!_screen->findChild<QWidget*>(QStringLiteral("reports_breadcrumb"))->isVisible());
    _server->clearRequests();

    QTest::mouseClick(button(), Qt::LeftButton);
    QPointer<AppDateRangePanel> panel;
    QTRY_VERIFY((panel = _window->findChild<AppDateRangePanel*>()) != nullptr);
    QVERIFY(panel->isCompact());
    QVERIFY(!panel->presetButton(AppDateRangePreset::last3Days));
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!panel || !panel->isVisible());
    QTest::qWait(50);
    QCOMPARE(rsAsked(*_server), QStringList());
    QCOMPARE(chipTexts(), QStringList{QStringLiteral("Period: This Month")});
    QCOMPARE(_screen->controller()->period(), AppDateRange(QDate(2025, 3, 1), QDate(2025, 3, 31)));

    QTest::mouseClick(button(), Qt::LeftButton);
    QTRY_VERIFY((panel = _window->findChild<AppDateRangePanel*>()) != nullptr && panel->isVisible());
    QTest::mouseClick(panel->presetButton(AppDateRangePreset::today), Qt::LeftButton);
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_COMPARE(chipTexts(), QStringList{QStringLiteral("Period: Today")});
    QTRY_VERIFY(!_screen->controller()->isLoading());
    QTest::qWait(50);
    QCOMPARE(rsAsked(*_server), rsSalesAsked(QStringLiteral("start_date=2025-03-01&end_date=2025-03-01"),
                                             QStringLiteral("hourly")));
  }

  // The page's controller goes with it: the next visit (the router's page) starts on This Month
  // and the sales summary.
  void laterVisitStartsAfresh() {
    open();
    choosePreset(AppDateRangePreset::all);
    QTest::mouseClick(_screen->findChild<AppTabBar*>(QStringLiteral("reports_tab_bar"))->strip()->tab(2), Qt::LeftButton);
    QTRY_VERIFY(!_screen->controller()->isLoading());
    delete _screen;
    _screen = nullptr;
    QVERIFY(!Locator::instance().find<ReportsController>());
    // The later visit through the router's builder of the page type.
    PageRoute route;
    route.pageType = QStringLiteral("ReportsScreen");
    auto* built = qobject_cast<ReportsScreen*>(PageRegistry::build(route, _window.get()));
    QVERIFY(built);
    open(built);
    QCOMPARE(_screen->controller()->activeTab(), ReportsTab::salesSummary);
    QCOMPARE(chipTexts(), QStringList{QStringLiteral("Period: This Month")});
    QCOMPARE(_screen->tabController()->index(), 0);
  }

  void screenshots() {
    ThemeService theme;
    const Screenshots shots{QStringLiteral("reports-screen")};
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
      for (const bool dark : {false, true}) {
        useScreenshotTheme(theme, dark);
        _window->resize(size);
        open();
        shots.grab(_window.get(), QStringLiteral("sales"), size, dark);
        delete _screen;
        _screen = nullptr;
      }
    }
    useScreenshotTheme(theme, false);
  }

 private:
  // The page shown, its first load ended.
  void open(ReportsScreen* built = nullptr) {
    _screen = built ? built : new ReportsScreen(_window.get());
    _window->layout()->addWidget(_screen);
    _screen->show();
    QTRY_VERIFY(_screen->controller()->lastLoadedStoreId().has_value());
    QTRY_VERIFY(!_screen->controller()->isLoading());
  }
  AppDateRangePicker* picker() const {
    return _screen->findChild<AppDateRangePicker*>(QStringLiteral("reports_period_picker"));
  }
  CompactIconButton* button() const {
    return _screen->findChild<CompactIconButton*>(QStringLiteral("reports_period_button"));
  }
  // The popover opened on the picker, `preset` chosen and applied.
  void choosePreset(AppDateRangePreset preset) {
    picker()->activate();
    settle();
    AppDateRangePanel* panel = picker()->panel();
    QVERIFY(panel);
    QTest::mouseClick(panel->presetButton(preset), Qt::LeftButton);
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    QTRY_VERIFY(!picker()->isOpen());
  }
  QStringList chipTexts() const {
    QStringList texts;
    for (ActiveFilterChipView* chip : _screen->findChildren<ActiveFilterChipView*>()) texts << chip->label();
    return texts;
  }

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<QWidget> _window;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<TimingsOverride> _timings;
  ReportsScreen* _screen = nullptr;
};

TAVORO_TEST_MAIN(TstReportsScreen)
#include "tst_reports_screen.moc"
