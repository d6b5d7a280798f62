// A customer's Reports tab against the fake server, in a shown window with the details
// controller the view would give it: the desktop dropdowns (the shown entry disabled, a choice
// asking for its period, the old figures kept under the spinner until the answer), the phone
// pill's picker, a pull, a failure with "Retry", the trend chart's painted line on spiky and
// step-shaped months, and pictures of both layouts in both themes
// (build/tests/customers/screenshots).
#include "screens/admin/customers/customer_details/customer_reports_tab.h"

#include "app/config/timings.h"
#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "screens/admin/customers/customer_details/widgets/customer_reports_trend_chart.h"
#include "screens/admin/customers/customer_details_controller.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/forms/search_picker_list.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// The 7 must match the id that open() gives the controller, or the requests would miss the answers
// registered here.
const QByteArray kReportsTabPath = "/admin/customers/7/report";
// The window's size alone selects the layout: the first gives the dropdowns, the second the pills.
const QSize kReportsTabDesktop{1366, 768};
const QSize kReportsTabPhone{390, 844};

// A year's report; `spent` tells one from another.
Json reportsTabReport(double spent) {
  // April and August are zero, so the chart has months that fall to the base line between higher
  // ones.
  Json months = Json::array();
  const double amounts[] = {1200, 800, 2600, 0, 1900, 3400, 2100, 0, 900, 4200, 3100, 2500};
  for (int m = 0; m < 12; ++m) months.push_back(Json{{"month", m + 1}, {"amount", amounts[m]}});
  // The three products differ in what they leave out: a full one with a long name, one without a
  // brand, and one whose brand is only a space. The quantities cover whole and fractional numbers.
  Json products = Json::array({
      Json{{"name", "Arabica Beans 1kg, medium roast from the highlands"}, {"brand", "Kapeng Barako"},
           {"quantity", 2}, {"amount", 1840}},
      Json{{"name", "Oat Milk"}, {"quantity", 2.5}, {"amount", 612.5}},
      Json{{"name", "Paper Cups"}, {"brand", " "}, {"quantity", 120}, {"amount", 360}},
  });
  Json summary{{"total_spent", spent}, {"total_orders", 42}, {"avg_order_value", 587.14}, {"completed_orders", 39},
               {"total_unpaid", 1250.75}};
  Json stats{{"cancelled_orders", 3}, {"completion_rate", 92.857}};
  return Json{{"data", Json{{"report", Json{{"summary", summary}, {"order_statistics", stats},
                                            {"monthly_spending", months}, {"top_products", products}}}}}};
}

// Signed out is enough: the customers' paths carry no store. The clock sits at `now`, so the
// year options are the company's years down to 2026.
struct ReportsTabEnv {
  // Members are destroyed in reverse order, so the server outlives everything that sends requests
  // to it, and the clock and timings stay overridden while the tab exists.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  TimingsOverride timings{instantOverlays()};
  ClockOverride clock;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<QObject> context = std::make_unique<QObject>();
  std::unique_ptr<CustomerDetailsController> controller;
  CustomerReportsTab* tab = nullptr;

  // The default date leaves 2026 as the only year option. A test that needs the year control
  // passes a later date: 2027 gives two options and 2028 gives three.
  explicit ReportsTabEnv(const QDateTime& now = QDateTime(QDate(2026, 6, 15), QTime(4, 0), Qt::UTC))
      : clock(now) {
    // The base address is set before the environment and the controller are created, so that
    // requests go to the fake server from the start.
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    // The answer for tests that do not care about the figures. A test registers another for the
    // same path to change what the next request gets.
    server.on("GET", kReportsTabPath).reply(200, reportsTabReport(15250.5));
  }
  ~ReportsTabEnv() {
    // The tab holds a plain pointer to the controller, so the window that owns the tab has to go
    // first. The members' own order would destroy the controller before the window.
    window.reset();
    controller.reset();
  }

  // The window with the tab, shown; the controller asked to load as the view does on selection.
  CustomerReportsTab* open(QSize size) {
    // Returns as soon as the load has been started, not when it is answered, so callers wait for
    // the tab's state before reading figures. The window owns the tab; the returned pointer is
    // valid until the window is reset.
    controller = std::make_unique<CustomerDetailsController>(QStringLiteral("7"));
    controller->init(context.get());
    window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("reportsTabWindow"));
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    tab = new CustomerReportsTab(controller.get(), window.get());
    layout->addWidget(tab);
    window->resize(size);
    window->show();
    // Only a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns one.
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    runDetached(controller->loadTab(CustomerDetailsTab::reports), QStringLiteral("test"));
    return tab;
  }

  QList<QByteArray> reportQueries() const {
    // One entry per report request, in the order the server recorded them. The tests use the size
    // to count loads and the last entry to see which period was asked for.
    QList<QByteArray> queries;
    for (const RecordedRequest& request : server.requests())
      if (request.path == kReportsTabPath) queries << request.query;
    return queries;
  }
};

// Gives null for a missing tab or child, so a test can also assert that a control does not exist.
// Hidden children are found too; reportsTabVisible tells those apart.
template <typename T = QWidget>
T* reportsTabFind(CustomerReportsTab* tab, const char* name) {
  return tab ? tab->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// The accessible name is preferred where it is set, and the label's own text is used otherwise. A
// missing label gives a marker text with its name, so a failed comparison says which one was
// absent instead of crashing.
QString reportsTabText(CustomerReportsTab* tab, const char* name) {
  QLabel* label = reportsTabFind<QLabel>(tab, name);
  if (!label) return QStringLiteral("<missing %1>").arg(QLatin1String(name));
  return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
}

// False both for a hidden widget and for one that does not exist. Use reportsTabFind where the
// difference matters.
bool reportsTabVisible(CustomerReportsTab* tab, const char* name) {
  QWidget* widget = reportsTabFind(tab, name);
  return widget && widget->isVisible();
}

// The menu's entries as "label" or "label (off)".
QStringList reportsTabEntries(QMenu* menu) {
  QStringList entries;
  if (!menu) return entries;
  for (QAction* action : menu->actions()) entries << action->text() + (action->isEnabled() ? "" : " (off)");
  return entries;
}

// The text must match exactly, without the " (off)" that reportsTabEntries adds. The result is
// null when nothing matches, and the tests trigger it directly, so a wrong label crashes the test.
QAction* reportsTabEntry(QMenu* menu, const QString& label) {
  if (!menu) return nullptr;
  for (QAction* action : menu->actions())
    if (action->text() == label) return action;
  return nullptr;
}

QMenu* reportsTabOpenMenu(ActionDropdownButton* dropdown) {
  if (!dropdown) return nullptr;
  dropdown->showMenu();
  return dropdown->openMenu();
}

// Looks through the window's open overlays and skips those that are closing, so a sheet on its way
// out is not taken for the current one.
SearchPickerBody* reportsTabPicker(QWidget* window) {
  OverlayHost* host = OverlayHost::find(window);
  if (!host) return nullptr;
  for (QWidget* item : host->items()) {
    if (auto* route = qobject_cast<OverlayRoute*>(item); route && !route->isClosing())
      if (auto* body = route->findChild<SearchPickerBody*>()) return body;
  }
  return nullptr;
}

// Each point of the painted line lies within the values of the segment it falls in.
QString reportsTabOvershoot(CustomerReportsTrendChart* chart) {
  // Walks the painted line and returns an empty text when it holds, or a description of the first
  // sample that leaves its segment. Needs at least two points, since each check reads a point and
  // its right neighbour.
  const QList<QPointF> points = chart->pointPositions();
  QPainterPath path;
  path.addPolygon(QPolygonF(chart->polyline()));
  // 2001 samples, both ends included, spread along the line's length and not along x, so steep
  // parts are sampled as densely as flat ones.
  for (int step = 0; step <= 2000; ++step) {
    const QPointF at = path.pointAtPercent(step / 2000.0);
    // Advances to the segment whose right end is not yet passed. The bound keeps i + 1 valid: with
    // 12 points i stops at 10, the segment between the last two.
    int i = 0;
    while (i + 2 < points.size() && at.x() > points[i + 1].x()) ++i;
    // Positions are in pixels, where y grows downwards, so the minimum and maximum are taken
    // afresh for rising and falling segments alike. The hundredth of a pixel absorbs rounding.
    const double low = std::min(points[i].y(), points[i + 1].y()) - 0.01;
    const double high = std::max(points[i].y(), points[i + 1].y()) + 0.01;
    if (at.y() < low || at.y() > high)
      return QStringLiteral("(%1, %2) leaves segment %3 [%4, %5]").arg(at.x()).arg(at.y()).arg(i).arg(low).arg(high);
  }
  return {};
}

}  // namespace

// Each test builds its own window and, except for the chart test, its own server and controller,
// so no period or answer carries over from one test to the next.
class TstCustomerReportsTab : public QObject {
  Q_OBJECT

 private slots:
  // Full layout, three year options: each dropdown's shown entry is off; a month asks for
  // "year=Y&month=M" and keeps the old figures under the spinner until its answer; the title then
  // carries the year; a year keeps the month.
  void desktopDropdownsChoosePeriods() {
    // March 2028 gives the options 2028, 2027 and 2026, so the year control is shown.
    ReportsTabEnv env(QDateTime(QDate(2028, 3, 1), QTime(4, 0), Qt::UTC));
    CustomerReportsTab* tab = env.open(kReportsTabDesktop);
    QTRY_COMPARE(tab->state(), CustomerReportsTab::State::report);
    // The report state alone does not mean the load is over, since old figures stay in that state
    // while a new period loads. Both conditions together mark a finished load.
    QTRY_VERIFY(!env.controller->isLoadingReports());
    // The whole year is asked for by leaving the month out of the query.
    QCOMPARE(env.reportQueries(), QList<QByteArray>{"year=2028"});
    QCOMPARE(reportsTabText(tab, "customer_reports_total_spent_value"), FormatHelper::currency(15250.5));
    // The server's 92.857 is shown with one decimal.
    QCOMPARE(reportsTabText(tab, "customer_reports_stat_6"), QStringLiteral("92.9%"));
    // Product rows are numbered from 0, so row 1 is the second product, with its quantity of 2.5.
    QCOMPARE(reportsTabText(tab, "customer_reports_product_1_quantity"), QStringLiteral("×2.50"));
    QCOMPARE(reportsTabText(tab, "customer_reports_product_2_name"), QStringLiteral("Paper Cups"));
    // With several years on offer and no month chosen, the title leaves the year out. It is
    // compared again after March is picked.
    QCOMPARE(reportsTabFind<SectionCard>(tab, "customer_reports_monthly_spending")->titleLabel()->text(),
             QStringLiteral("Monthly Spending"));
    QVERIFY(!reportsTabFind(tab, "customer_reports_month_pill"));

    auto* month = reportsTabFind<ActionDropdownButton>(tab, "customer_reports_month_dropdown");
    QVERIFY(month);
    QCOMPARE(month->label(), QStringLiteral("Whole year"));
    QMenu* menu = reportsTabOpenMenu(month);
    QCOMPARE(reportsTabEntries(menu),
             (QStringList{"Whole year (off)", "January", "February", "March", "April", "May", "June", "July",
                          "August", "September", "October", "November", "December"}));
    auto* year = reportsTabFind<ActionDropdownButton>(tab, "customer_reports_year_dropdown");
    QVERIFY(year);
    QCOMPARE(year->label(), QStringLiteral("2028"));

    // Registered before the choice, because the request goes out as soon as the entry is
    // triggered. The delay leaves a stretch in which the spinner and the old figures can be seen
    // together.
    env.server.on("GET", kReportsTabPath).reply(200, reportsTabReport(777)).delay(300ms);
    reportsTabEntry(menu, QStringLiteral("March"))->trigger();
    QTRY_COMPARE(env.reportQueries().size(), 2);
    QCOMPARE(env.reportQueries().last(), QByteArray("year=2028&month=3"));
    QTRY_VERIFY(reportsTabVisible(tab, "customer_reports_spinner"));
    QCOMPARE(tab->state(), CustomerReportsTab::State::report);
    // Still the first answer's total: choosing a period must not blank the report. The next check
    // waits for 777 to replace it.
    QCOMPARE(reportsTabText(tab, "customer_reports_total_spent_value"), FormatHelper::currency(15250.5));
    QTRY_COMPARE(reportsTabText(tab, "customer_reports_total_spent_value"), FormatHelper::currency(777));
    // The spinner has to be gone from the tab, not merely hidden, as the lookup would still find a
    // hidden one.
    QTRY_VERIFY(!reportsTabFind(tab, "customer_reports_spinner"));
    QCOMPARE(reportsTabFind<SectionCard>(tab, "customer_reports_monthly_spending")->titleLabel()->text(),
             QStringLiteral("Monthly Spending - 2028"));

    // Looked up again instead of reusing the earlier pointer, so the check does not depend on the
    // dropdown surviving the new report.
    month = reportsTabFind<ActionDropdownButton>(tab, "customer_reports_month_dropdown");
    QCOMPARE(month->label(), QStringLiteral("March"));
    QStringList entries = reportsTabEntries(reportsTabOpenMenu(month));
    // Entry 0 is the whole year, so a month's number is also its position. The disabled entry has
    // moved from there to March, the period now shown.
    QCOMPARE(entries.value(0), QStringLiteral("Whole year"));
    QCOMPARE(entries.value(3), QStringLiteral("March (off)"));
    // Closed before the year menu is opened, so that only one menu is up at a time.
    month->openMenu()->close();

    menu = reportsTabOpenMenu(reportsTabFind<ActionDropdownButton>(tab, "customer_reports_year_dropdown"));
    QCOMPARE(reportsTabEntries(menu), (QStringList{"2028 (off)", "2027", "2026"}));
    reportsTabEntry(menu, QStringLiteral("2026"))->trigger();
    QTRY_COMPARE(env.reportQueries().size(), 3);
    // The month chosen earlier is sent along with the new year, so changing one dropdown does not
    // reset the other.
    QCOMPARE(env.reportQueries().last(), QByteArray("year=2026&month=3"));
  }

  // One year option: no year control, and the chart's title always names the year.
  void singleYearShowsNoYearControl() {
    // Uses the default date in June 2026, which leaves a single year to offer.
    ReportsTabEnv env;
    CustomerReportsTab* tab = env.open(kReportsTabDesktop);
    QTRY_VERIFY(tab->state() == CustomerReportsTab::State::report && !env.controller->isLoadingReports());
    QVERIFY(reportsTabFind(tab, "customer_reports_month_dropdown"));
    QVERIFY(!reportsTabFind(tab, "customer_reports_year_dropdown"));
    QCOMPARE(reportsTabFind<SectionCard>(tab, "customer_reports_monthly_spending")->titleLabel()->text(),
             QStringLiteral("Monthly Spending - 2026"));
  }

  // A failed load: the text with "Retry" in place of the report; Retry asks again and shows the
  // answer.
  void failureShowsRetryWhichAsksAgain() {
    ReportsTabEnv env;
    // Replaces the good answer before the tab opens, so the very first load fails and there are no
    // older figures to fall back on.
    env.server.on("GET", kReportsTabPath).reply(500, Json{{"message", "Server down"}});
    CustomerReportsTab* tab = env.open(kReportsTabPhone);
    QTRY_COMPARE(tab->state(), CustomerReportsTab::State::error);
    QTRY_VERIFY(reportsTabVisible(tab, "customer_reports_error"));
    auto* error = reportsTabFind(tab, "customer_reports_error");
    QCOMPARE(error->findChild<QLabel*>(QStringLiteral("details_message"))->text(),
             CustomerDetailsController::kReportsFailed);
    // The error stands in for the report, so the content must not show beside it.
    QVERIFY(!reportsTabVisible(tab, "customer_reports_content"));
    auto* retry = reportsTabFind<QPushButton>(tab, "customer_reports_retry");
    QVERIFY(retry && retry->isVisible());
    QCOMPARE(retry->text(), QStringLiteral("Retry"));

    // The server recovers before Retry is clicked. The delay makes the skeleton last long enough
    // for the waits below to catch it between the error and the report.
    env.server.on("GET", kReportsTabPath).reply(200, reportsTabReport(99)).delay(200ms);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(env.reportQueries().size(), 2);
    QTRY_COMPARE(tab->state(), CustomerReportsTab::State::skeleton);
    QTRY_COMPARE(tab->state(), CustomerReportsTab::State::report);
    QTRY_VERIFY(!reportsTabVisible(tab, "customer_reports_error"));
    QCOMPARE(reportsTabText(tab, "customer_reports_total_spent_value"), FormatHelper::currency(99));
  }

  // A pull on the report asks again, the skeleton showing until the answer.
  void pullRefreshesThroughTheSkeleton() {
    ReportsTabEnv env;
    CustomerReportsTab* tab = env.open(kReportsTabDesktop);
    QTRY_VERIFY(tab->state() == CustomerReportsTab::State::report && !env.controller->isLoadingReports());
    env.server.on("GET", kReportsTabPath).reply(200, reportsTabReport(42)).delay(200ms);
    // The drag goes 40 pixels past the distance at which a pull counts, so it triggers the refresh
    // with some margin.
    drag(tab->scrollArea()->viewport(), QPoint(400, 60), QPoint(0, PullToRefresh::threshold + 40), 6);
    QTRY_COMPARE(env.reportQueries().size(), 2);
    // Unlike a choice in a dropdown, which keeps the old figures under a spinner, a refresh
    // replaces the report by the skeleton.
    QTRY_COMPARE(tab->state(), CustomerReportsTab::State::skeleton);
    QTRY_COMPARE(tab->state(), CustomerReportsTab::State::report);
    QTRY_COMPARE(reportsTabText(tab, "customer_reports_total_spent_value"), FormatHelper::currency(42));
  }

  // The phone pill opens "Select Month" without a search box, the whole year marked; a pick asks
  // for that month. The sheet's picture is kept.
  void phoneMonthPillPicksFromTheSheet() {
    // May 2027 gives two year options, so the year pill appears beside the month pill.
    ReportsTabEnv env(QDateTime(QDate(2027, 5, 1), QTime(4, 0), Qt::UTC));
    CustomerReportsTab* tab = env.open(kReportsTabPhone);
    QTRY_VERIFY(tab->state() == CustomerReportsTab::State::report && !env.controller->isLoadingReports());
    QVERIFY(!reportsTabFind(tab, "customer_reports_month_dropdown"));
    auto* pill = reportsTabFind<QAbstractButton>(tab, "customer_reports_month_pill");
    QVERIFY(pill && reportsTabFind(tab, "customer_reports_year_pill"));
    QCOMPARE(pill->height(), 44);
    QTest::mouseClick(pill, Qt::LeftButton);
    SearchPickerBody* body = nullptr;
    // The sheet opens after the click returns, so the picker is looked up until it turns up.
    QTRY_VERIFY((body = reportsTabPicker(env.window.get())) != nullptr);
    QVERIFY(!body->findChild<QWidget*>(QStringLiteral("picker_search_field")));
    // The whole year followed by the twelve months.
    QTRY_COMPARE(body->model()->rowCount(), 13);
    QCOMPARE(body->model()->index(0).data(Qt::DisplayRole).toString(), QStringLiteral("Whole year"));
    QVERIFY(body->model()->index(0).data(SearchPickerListModel::markedRole).toBool());
    bool titled = false;
    // Searches the labels of the whole window, because the title need not be inside the picker's
    // body.
    for (QLabel* label : env.window->findChildren<QLabel*>()) titled = titled || label->text() == "Select Month";
    QVERIFY(titled);
    QTest::qWait(300);
    // Saving does not create missing folders, so the folder is made first. An existing one is
    // fine: mkpath succeeds then too.
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    QVERIFY(env.window->grab().save(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/screenshots/customer-reports-month-sheet-phone-light.png")));

    QListView* view = body->listView();
    // Row 0 is the whole year, so row 4 is month 4, matching the month=4 expected in the query.
    const QModelIndex april = body->model()->index(4);
    // A row's rectangle is relative to the viewport and can lie outside it. Without scrolling
    // first, the click could land where no row is visible.
    view->scrollTo(april);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(april).center());
    QTRY_COMPARE(env.reportQueries().size(), 2);
    QCOMPARE(env.reportQueries().last(), QByteArray("year=2027&month=4"));
    QTRY_COMPARE(reportsTabFind<QAbstractButton>(tab, "customer_reports_month_pill")->text(), QStringLiteral("April"));
  }

  // The painted line never leaves the values of the segment it crosses, on spikes and on steps;
  // a change after the first paint animates.
  void trendLineStaysWithinEachSegment_data() {
    // The shapes that tempt a smoothed curve to overshoot: sharp peaks next to zeros, flat runs
    // ending in a jump, and a lone peak with flat months on both sides. A curve that swings past
    // its points would dip below zero or rise above the plateau there.
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("spiky") << QList<double>{0, 9000, 0, 150, 8800, 0, 0, 12000, 10, 11000, 0, 5000};
    QTest::newRow("steps") << QList<double>{0, 0, 0, 4000, 4000, 4000, 0, 0, 7000, 7000, 7000, 7000};
    QTest::newRow("one high month") << QList<double>{0, 0, 0, 0, 0, 20000, 0, 0, 0, 0, 0, 0};
  }
  void trendLineStaysWithinEachSegment() {
    QFETCH(QList<double>, values);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* chart = new CustomerReportsTrendChart(&window);
    layout->addWidget(chart);
    window.resize(1366, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Lets the chart paint once while it is still empty. Only a change after the first paint
    // animates, so without this pause the animating check below could fail.
    QTest::qWait(20);
    QList<CustomerReportsTrendPoint> points;
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i) points.append({QString::fromLatin1(months[i]), values[i]});
    chart->setPoints(points);
    QVERIFY(chart->animating());
    // Positions are read only once the animation has ended, since the line is between two shapes
    // until then.
    QTRY_VERIFY(!chart->animating());
    QCOMPARE(chart->height(), 220);
    QCOMPARE(chart->plotRect().left(), 34.0);
    // The plot ends 26 pixels above the chart's lower edge, at 194 of 220.
    QCOMPARE(chart->plotRect().bottom(), 220.0 - 26);
    QCOMPARE(chart->dotPositions().size(), 12);
    QCOMPARE(chart->pointPositions().size(), 12);
    // The helper's text becomes the failure message, naming the sample, its segment and the
    // allowed range.
    const QString overshoot = reportsTabOvershoot(chart);
    QVERIFY2(overshoot.isEmpty(), qPrintable(overshoot));
  }

  // The tab at both sizes in both themes, then the skeleton of a refresh.
  void screenshots() {
    Screenshots shots{QStringLiteral("customer-reports")};
    // A failed check inside this lambda returns from the lambda only: the remaining pictures of
    // that case are skipped, and the other sizes and themes still run.
    forEachScreenshotCase([&](bool dark, QSize size) {
      // Set up before the window is built, so the tab is created in the right theme. Being
      // declared first, it also outlives the environment.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      ReportsTabEnv env(QDateTime(QDate(2027, 5, 1), QTime(4, 0), Qt::UTC));
      CustomerReportsTab* tab = env.open(size);
      QTRY_VERIFY(tab->state() == CustomerReportsTab::State::report && !env.controller->isLoadingReports());
      shots.grab(env.window.get(), QStringLiteral("tab"), size, dark);
      // The report is taller than the viewport in some cases, so a second picture shows its lower
      // end.
      tab->scrollArea()->verticalScrollBar()->setValue(tab->scrollArea()->verticalScrollBar()->maximum());
      shots.grab(env.window.get(), QStringLiteral("tab-end"), size, dark);
      // The long delay keeps the skeleton up while the picture is taken. The case does not wait
      // for this answer; the environment is torn down with the request still open.
      env.server.on("GET", kReportsTabPath).reply(200, reportsTabReport(1)).delay(2s);
      // Asks for the refresh directly at the controller, which brings up the same skeleton as a
      // pull without needing a drag at each size.
      runDetached(env.controller->refreshTab(CustomerDetailsTab::reports), QStringLiteral("test"));
      QTRY_COMPARE(tab->state(), CustomerReportsTab::State::skeleton);
      shots.grab(env.window.get(), QStringLiteral("skeleton"), size, dark);
    });
  }
};

// The moc output has to be included after the class, because a class with Q_OBJECT that is defined
// in a source file has no header for moc to process.
TAVORO_TEST_MAIN(TstCustomerReportsTab)
#include "tst_customer_reports_tab.moc"
