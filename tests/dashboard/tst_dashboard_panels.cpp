// The drill-down panels against the fake server, in a shown window: the side panel at 1366 × 768
// and the sheet at 390 × 844 with the exact GET, the skeleton's first frame, the loaded rows and
// summary, the sheet's corners and drags, a panel closed before its answer, a day row opening that
// day's orders, a failure with "Retry", pulls to refresh and the week's "today" on the machine's
// zone (TZ five hours behind UTC, the company on +08:00).
#include "screens/admin/dashboard/widgets/dashboard_today_orders_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_week_sales_panel.h"

#include "app/config/colors_config.h"
#include "app/helpers/app_clock.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "e2e/e2e_dashboard_replies.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "dashboard_panel_fixture.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/sidebar/app_right_sidebar_header.h"
#include "widgets/shared/toaster.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace dashboard_panels_test {

using OpenPanel = OpenDashboardPanel<>;
// These name the fixture's functions by pointer, and a call through a pointer can't fall back on
// default arguments, so each call passes every argument itself.
constexpr auto* waitForState = &waitForPanelState;
constexpr auto* pullDown = &pullPanelDown;
constexpr auto* envelope = &panelEnvelope;

// Kept as QByteArray so that QCOMPARE can set them directly against the path the server recorded,
// as it needs both sides to be of one type.
const QByteArray kTodayPath = "/admin/dashboard/admin/today-orders";
const QByteArray kWeekPath = "/admin/dashboard/admin/week-sales";


// createdAt is a Json rather than a string so that a caller can pass either a timestamp or
// nullptr, which goes out as a JSON null.
Json orderJson(const char* id, const char* reference, const char* status, int items, double total,
               Json createdAt) {
  return Json{{"id", id},       {"reference", reference},   {"customer_name", "Ana"}, {"status", status},
              {"payment_method", "Cash"}, {"items_count", items}, {"total", total},  {"created_at", createdAt}};
}

// The tests address these days by index, so their order matters. With the clock set in init(), row
// 0 (12 March) is past and has orders, row 1 (13 March) is the machine's today without orders, row
// 2 (14 March) lies ahead yet has orders, and row 3 has a date that can't be parsed. The totals
// match the days: 3 + 0 + 4 + 0 = 7 orders and 1000 + 500 = 1500.
Json weekJson() {
  return Json{{"total_count", 7},
              {"total_amount", 1500.0},
              {"days", Json::array({Json{{"date", "2025-03-12"}, {"orders_count", 3}, {"total", 1000.0}},
                                    Json{{"date", "2025-03-13"}, {"orders_count", 0}, {"total", 0}},
                                    Json{{"date", "2025-03-14"}, {"orders_count", 4}, {"total", 500.0}},
                                    Json{{"date", "someday"}, {"orders_count", 0}, {"total", 0}}})}};
}



// Reads the id through the model, so a row needn't be painted or scrolled into view. Row 2 of
// today's orders gives "today_orders_row_2".
QString rowId(QListView* view, int row) {
  return view->model()->index(row, 0).data(ListRoles::automationId).toString();
}


}  // namespace dashboard_panels_test

using namespace dashboard_panels_test;

// Each test, and each of its data rows, runs between init() and cleanup() with its own server,
// environment and clock. A test registers its replies on _server first and calls openPanel() after
// that, because opening the panel already sends the first request.
class TstDashboardPanels : public QObject {
  Q_OBJECT

 private slots:
  // The order matters: the server has to be listening before its address becomes the API base, and
  // the environment has to exist before a store is selected in it. A QVERIFY that fails here makes
  // Qt Test skip the test function.
  void init() {
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // The id "s1" comes back as store_id=s1 in the queries that the tests expect.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", "s1"}, {"name", "Main Branch"}}), false);
    // 02:00 UTC on 14 March: 13 March 21:00 on this machine (TZ five hours behind), already
    // 14 March 10:00 for the company (+08:00).
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 3, 14), QTime(2, 0), Qt::UTC));
    Toaster::receiveUserMessages();
    // Several tests require an empty toast history, so nothing from an earlier test may remain in
    // it.
    Toaster::clearHistory();
  }
  // Runs after a failed test too. The window goes first, while the server, the environment and
  // _open still exist, and settle() lets what its closing has set off run out. _open must outlast
  // that step, because the captured task reports into _open->outcome.
  void cleanup() {
    _window.reset();
    settle();
    _open.reset();
    _clock.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
    Toaster::clearHistory();
  }

  // sheetSize is read for the sheet rows only, so the side panel rows carry 0.0. lastId serves
  // twice: as the id of the last row and, with its number replaced, as the id of the first.
  void opensByLayout_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("sidePanel");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<double>("sheetSize");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("lastId");
    QTest::newRow("today desktop") << "today" << QSize(1366, 768) << true << "Today's Sales" << kTodayPath
                                   << QByteArray("store_id=s1&limit=100") << 0.0 << "3 transactions" << 3
                                   << "today_orders_row_2";
    QTest::newRow("today phone") << "today" << QSize(390, 844) << false << "Today's Sales" << kTodayPath
                                 << QByteArray("store_id=s1&limit=100") << 0.66 << "3 transactions" << 3
                                 << "today_orders_row_2";
    // "dated" makes openPanel() pass a date and a title of its own. The date must show up as an
    // extra query parameter and the title must replace "Today's Sales".
    QTest::newRow("dated desktop") << "dated" << QSize(1366, 768) << true << "Monday, Mar 10" << kTodayPath
                                   << QByteArray("store_id=s1&limit=100&date=2025-03-10") << 0.0
                                   << "3 transactions" << 3 << "today_orders_row_2";
    QTest::newRow("week desktop") << "week" << QSize(1366, 768) << true << "Week's Sales" << kWeekPath
                                  << QByteArray("store_id=s1") << 0.0 << "7 transactions this week" << 4
                                  << "week_sales_row_3";
    QTest::newRow("week phone") << "week" << QSize(390, 844) << false << "Week's Sales" << kWeekPath
                                << QByteArray("store_id=s1") << 0.62 << "7 transactions this week" << 4
                                << "week_sales_row_3";
  }
  // The side panel with its title, or the sheet at its initial share of the height; the first
  // frame is the skeleton (the answer is held back), then the summary over the rows.
  void opensByLayout() {
    QFETCH(QString, panel);
    QFETCH(QSize, size);
    QFETCH(bool, sidePanel);
    QFETCH(QString, title);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, query);
    QFETCH(double, sheetSize);
    QFETCH(QString, summary);
    QFETCH(int, rows);
    QFETCH(QString, lastId);
    // Both paths get an answer whichever panel is opened, and the path check further down tells
    // which one was asked. The 400 ms delay keeps the loading state up long enough to be examined.
    // The order totals add up to the summary: 100 + 150.5 + 200 = 450.5.
    _server->on("GET", kTodayPath)
        .reply(200, envelope(Json{{"total_count", 3},
                                  {"total_amount", 450.5},
                                  {"orders", Json::array({orderJson("o1", "TXN1", "paid", 1, 100, "2025-03-14T01:05:00Z"),
                                                          orderJson("o2", "TXN2", "", 2, 150.5, nullptr),
                                                          orderJson("o3", "TXN3", "pending", 0, 200, nullptr)})}}))
        .delay(std::chrono::milliseconds(400));
    _server->on("GET", kWeekPath).reply(200, envelope(weekJson())).delay(std::chrono::milliseconds(400));
    OpenPanel& open = openPanel(panel, size);
    QVERIFY(open.route);
    DashboardPanelBody* body = open.body();
    QVERIFY(body);

    // First frame: the skeleton's painted samples, no empty text, no pull.
    QVERIFY(QTest::qWaitFor([&] { return _server->requests().size() == 1; }, 3000));
    QCOMPARE(body->state(), DashboardPanelBody::State::loading);
    QVERIFY(body->skeletonView()->isVisible());
    // The skeleton has its own row count, 7 for the week and 8 for orders, whatever the answer
    // will hold (4 and 3 rows here).
    QCOMPARE(body->skeletonView()->model()->rowCount(), panel == "week" ? 7 : 8);
    QVERIFY(body->skeletonView()->model()->index(0, 0).data(dashboard::kPanelRowSkeletonRole).toBool());
    QCOMPARE(body->pullToRefresh(), nullptr);
    // Hidden labels are passed over, since one may hold the empty text without showing it.
    for (QLabel* label : open.route->findChildren<QLabel*>()) {
      if (label->isVisible()) QVERIFY2(!label->text().startsWith(QStringLiteral("No sales")), qPrintable(label->text()));
    }
    QCOMPARE(_server->lastRequest().path, path);
    QCOMPARE(_server->lastRequest().query, query);

    if (sidePanel) {
      QVERIFY(open.sidebar());
      QCOMPARE(open.sidebar()->options().title, std::optional<QString>(title));
      QCOMPARE(open.sidebar()->options().icon, panel == "week" ? AppIcon::calendarMonth : AppIcon::receiptLong);
      QCOMPARE(open.sidebar()->panelWidth(), 480.0);
      QVERIFY(!open.sheet());
    } else {
      AppDraggableSheet* sheet = open.sheet();
      QVERIFY(sheet);
      QVERIFY(!open.sidebar());
      QCOMPARE(sheet->sheetSize(), sheetSize);
      // The height is the share rounded to whole pixels: 0.66 × 844 = 557.04 gives 557, and 0.62 ×
      // 844 = 523.28 gives 523.
      QCOMPARE(sheet->height(), int(std::lround(sheetSize * sheet->availableHeight())));
      QCOMPARE(sheet->availableHeight(), 844.0);
      QCOMPARE(open.sheetContent()->titleLabel()->text(), title);
      QVERIFY(!open.sheetContent()->isExpanded());
      QCOMPARE(open.sheetContent()->topRadius(), dashboard::kPanelSheetRadius);
    }

    QVERIFY(waitForState(body, DashboardPanelBody::State::rows));
    QCOMPARE(body->summaryCountText(), summary);
    // Comparing only the end of the text leaves out whatever precedes the figure, such as a
    // currency sign.
    QVERIFY(body->summaryAmountText().endsWith(panel == "week" ? QStringLiteral("1,500.00") : QStringLiteral("450.50")));
    QCOMPARE(body->listView()->model()->rowCount(), rows);
    QCOMPARE(rowId(body->listView(), rows - 1), lastId);
    // section() with an end of -2 drops the last part, so "today_orders_row_2" becomes
    // "today_orders_row" and the id expected for the first row is "today_orders_row_0".
    QCOMPARE(body->listView()->model()->index(0, 0).data(ListRoles::automationId).toString(),
             lastId.section('_', 0, -2) + QStringLiteral("_0"));
    QVERIFY(body->pullToRefresh());
    QVERIFY(Toaster::history().isEmpty());

    // Closing completes the panel's task.
    open.route->dismiss();
    QVERIFY(QTest::qWaitFor([&] { return open.outcome.finished; }, 3000));
    QVERIFY(!open.outcome.error);
  }

  // Today's rows: the order's texts and the pill only with a status; no row opens anything.
  void todayRowsAreInert() {
    _server->on("GET", kTodayPath)
        .reply(200, envelope(Json{{"total_count", 1},
                                  {"total_amount", 100},
                                  {"orders", Json::array({orderJson("o1", "TXN1", "paid", 1, 100, "2025-03-14T01:05:00Z")})}}));
    OpenPanel& open = openPanel("today", {1366, 768});
    DashboardPanelBody* body = open.body();
    QVERIFY(waitForState(body, DashboardPanelBody::State::rows));
    QCOMPARE(body->summaryCountText(), QStringLiteral("1 transaction"));
    const QModelIndex first = body->listView()->model()->index(0, 0);
    // Without any flag the row is neither enabled nor selectable, so the view can't select or
    // activate it.
    QCOMPARE(first.flags(), Qt::NoItemFlags);
    QVERIFY(!first.data(dashboard::kPanelRowDrillRole).toBool());
    // 01:05 UTC is 8:05 PM the evening before on this machine.
    QCOMPARE(dashboard::orderTimeText(static_cast<DashboardTodayOrdersBody*>(body)->orderAt(0, false).createdAt),
             QStringLiteral("8:05 PM"));
    // The click lands in the middle of the row. settle() gives a wrongly opened panel time to
    // appear before the counts are taken: still one route, and one request, the panel's own load.
    QTest::mouseClick(body->listView()->viewport(), Qt::LeftButton, {},
                      body->listView()->visualRect(first).center());
    settle();
    QCOMPARE(_window->routes().size(), 1);
    QCOMPARE(_server->requests().size(), 1);
  }

  // Expanded from 99.5 % of the height: square corners and the top spacer; below it rounded.
  void sheetCornersFlip() {
    _server->on("GET", kWeekPath).reply(200, envelope(weekJson()));
    OpenPanel& open = openPanel("week", {390, 844});
    DashboardPanelSheet* content = open.sheetContent();
    QVERIFY(content);
    SheetController* controller = content->sheetController();
    QVERIFY(controller->isAttached());
    // The sizes step across the threshold from both sides. 0.995 itself already counts as
    // expanded, and the closing 0.994 proves that the corners and the spacer change back as well.
    for (const auto& [size, expanded] : {std::pair{0.994, false}, std::pair{0.995, true}, std::pair{1.0, true},
                                         std::pair{0.994, false}}) {
      controller->jumpTo(size);
      settle(1);
      QCOMPARE(open.sheet()->sheetSize(), size);
      QCOMPARE(content->isExpanded(), expanded);
      QCOMPARE(content->topSpacer()->isVisible(), expanded);
      QCOMPARE(content->topRadius(), expanded ? 0.0 : dashboard::kPanelSheetRadius);
    }
    // The header's close button closes the sheet.
    QVERIFY(!open.outcome.finished);
    auto* close = content->findChild<QToolButton*>(QStringLiteral("dashboard_panel_close"));
    QVERIFY(close);
    QCOMPARE(close->toolTip(), QStringLiteral("Close"));
    QCOMPARE(close->accessibleName(), QStringLiteral("Close"));
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return open.outcome.finished; }, 3000));
    QVERIFY(_window->routes().isEmpty());
  }

  void dragToTheMinimumCloses_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("onHandle");
    QTest::newRow("today by the handle") << "today" << true;
    QTest::newRow("week by the handle") << "week" << true;
    QTest::newRow("today by the list") << "today" << false;
    QTest::newRow("week by the list") << "week" << false;
  }
  // A drag (on the handle, or on the rows' list as the sheet's body) that brings the sheet down
  // to 40 % of the height closes it; one that stops above it leaves it open. Up on the list the
  // sheet grows to the full height before the list scrolls.
  void dragToTheMinimumCloses() {
    QFETCH(QString, panel);
    QFETCH(bool, onHandle);
    // Forty orders make the list longer than the sheet, which the scrolling steps need.
    _server->on("GET", kTodayPath).reply(200, envelope(e2e::dashboardTodayOrders(40)));
    _server->on("GET", kWeekPath).reply(200, envelope(weekJson()));
    OpenPanel& open = openPanel(panel, {390, 844});
    QVERIFY(waitForState(open.body(), DashboardPanelBody::State::rows));
    AppDraggableSheet* sheet = open.sheet();
    const double start = sheet->sheetSize();
    // Both grips get the same drags. The list's viewport is used rather than the list, because the
    // viewport is the widget that takes the mouse events of a scroll area.
    QWidget* grip = onHandle ? open.sheetContent()->findChild<QWidget*>(QStringLiteral("dashboard_panel_handle"))
                             : open.body()->listView()->viewport();
    QVERIFY(grip);
    if (!onHandle && panel == "today") {
      // Up on the list: the sheet grows to the full height first (expanded), then the list scrolls.
      QListView* list = open.body()->listView();
      // Starting from 0.66, the sheet lacks 0.34 × 844 = 286.96 px to full height. The drag goes
      // up 286 + 20 = 306 px, so about 19 px are left over when the sheet is full.
      drag(grip, QPoint(grip->width() / 2, 300), QPoint(0, -int((1 - start) * 844) - 20));
      QCOMPARE(sheet->sheetSize(), 1.0);
      QVERIFY(open.sheetContent()->isExpanded());
      // Only the 20 px the sheet could not take went to the list.
      const int scrolled = list->verticalScrollBar()->value();
      QVERIFY(scrolled <= 20);
      // With the sheet already at full height the whole drag belongs to the list. Of its 200 px at
      // least 180 must show up as scrolling.
      drag(grip, QPoint(grip->width() / 2, 400), QPoint(0, -200));
      QCOMPARE(sheet->sheetSize(), 1.0);
      QVERIFY(list->verticalScrollBar()->value() >= scrolled + 180);
      // Puts the list back to its top and the sheet back to its initial size, so that the closing
      // drags below start from the same position as in the other data rows.
      list->verticalScrollBar()->setValue(0);
      open.sheetContent()->sheetController()->jumpTo(start);
      QVERIFY(!open.sheetContent()->isExpanded());
    }
    // The distance that brings the sheet down to about 45 %, just above the closing point. For
    // today it is (0.66 - 0.45) × 844 = 177 px, for the week (0.62 - 0.45) × 844 = 143 px, both
    // cut to whole pixels, hence the tolerance of 0.01 below.
    const int toAbove = int((start - 0.45) * 844);
    drag(grip, QPoint(grip->width() / 2, 10), QPoint(0, toAbove));
    // Checked before the size is read, since the sheet is part of the route and is of use only
    // while that is open.
    QVERIFY(!isClosed(open.route));
    QVERIFY(std::abs(sheet->sheetSize() - 0.45) < 0.01);
    // 0.06 × 844 is cut to 50 px, about 5.9 % of the height. From 45 % that leads to roughly 39 %,
    // below the 40 % at which the sheet closes.
    drag(grip, QPoint(grip->width() / 2, 10), QPoint(0, int(0.06 * 844)));
    QVERIFY(QTest::qWaitFor([&] { return open.outcome.finished; }, 3000));
    QVERIFY(_window->routes().isEmpty());
  }

  void closedBeforeAnswer_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QSize>("size");
    QTest::newRow("today side panel") << "today" << QSize(1366, 768);
    QTest::newRow("week sheet") << "week" << QSize(390, 844);
  }
  // The answer arrives after the panel closed: nothing happens, no warning, no toast.
  void closedBeforeAnswer() {
    QFETCH(QString, panel);
    QFETCH(QSize, size);
    _server->on("GET", kTodayPath).reply(200, envelope(e2e::dashboardTodayOrders(5))).delay(std::chrono::milliseconds(300));
    _server->on("GET", kWeekPath).reply(200, envelope(weekJson())).delay(std::chrono::milliseconds(300));
    OpenPanel& open = openPanel(panel, size);
    // The request has to be at the server before the panel closes, otherwise there would be no
    // late answer to test.
    QVERIFY(QTest::qWaitFor([&] { return _server->requests().size() == 1; }, 3000));
    // Set only after the panel has opened, so it covers the closing and the late answer. It holds
    // until the end of this test function, and any warning in that time fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // A QPointer turns null when the body is deleted, which makes the deletion itself something
    // the test can wait for.
    QPointer<DashboardPanelBody> body = open.body();
    open.route->dismiss();
    QVERIFY(QTest::qWaitFor([&] { return open.outcome.finished; }, 3000));
    QVERIFY(QTest::qWaitFor([&] { return body.isNull(); }, 3000));
    // Longer than the 300 ms the server holds the answer back, so the answer falls due within this
    // wait and before the checks below.
    QTest::qWait(500);
    QVERIFY(!open.outcome.error);
    QVERIFY(_window->routes().isEmpty());
    QVERIFY(Toaster::history().isEmpty());
  }

  void dayRowOpensItsOrders_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("side panel") << QSize(1366, 768);
    QTest::newRow("sheet") << QSize(390, 844);
  }
  // A day with orders opens that day's orders over the week; a day without takes no click.
  void dayRowOpensItsOrders() {
    QFETCH(QSize, size);
    _server->on("GET", kWeekPath).reply(200, envelope(weekJson()));
    // Registered before the week opens, so the day's request finds its answer. An empty order list
    // leads to the empty state checked at the end.
    _server->on("GET", kTodayPath).reply(200, envelope(Json{{"total_count", 0}, {"orders", Json::array()}}));
    OpenPanel& open = openPanel("week", size);
    DashboardPanelBody* week = open.body();
    QVERIFY(waitForState(week, DashboardPanelBody::State::rows));
    QListView* list = week->listView();
    // The day with three orders can be opened and the day with none can't. The hover and click
    // checks below rely on these two rows.
    QVERIFY(list->model()->index(0, 0).data(dashboard::kPanelRowDrillRole).toBool());
    QVERIFY(!list->model()->index(1, 0).data(dashboard::kPanelRowDrillRole).toBool());

    // A hand over a day with orders only.
    QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    // The cursor changes only when the move event has been handled, so its shape is polled. Going
    // to row 1 afterwards shows that the hand is taken away again.
    QVERIFY(QTest::qWaitFor([&] { return list->viewport()->cursor().shape() == Qt::PointingHandCursor; }, 2000));
    QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(1, 0)).center());
    QVERIFY(QTest::qWaitFor([&] { return list->viewport()->cursor().shape() == Qt::ArrowCursor; }, 2000));
    // The day without orders is clicked first, while a single route is open. A panel opened by
    // mistake would raise the count to two here and couldn't be confused with the one row 0 opens.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    settle();
    QCOMPARE(_window->routes().size(), 1);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    QVERIFY(QTest::qWaitFor([&] { return _window->routes().size() == 2; }, 3000));
    QVERIFY(QTest::qWaitFor([&] { return _server->requests().size() == 2; }, 3000));
    QCOMPARE(_server->lastRequest().path, kTodayPath);
    // The date is the one row 0 carries in weekJson().
    QCOMPARE(_server->lastRequest().query, QByteArray("store_id=s1&limit=100&date=2025-03-12"));
    OverlayRoute* day = _window->topRoute();
    // The window's width decides which form is expected: at 1366 the day comes as a side panel, at
    // 390 as a sheet. Both show the title made from the day's date.
    if (size.width() > 1000) {
      auto* panel = day->findChild<AppRightSidebarPanel*>();
      QVERIFY(panel);
      QCOMPARE(panel->options().title, std::optional<QString>(QStringLiteral("Wednesday, Mar 12")));
    } else {
      auto* sheet = day->findChild<DashboardPanelSheet*>();
      QVERIFY(sheet);
      QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Wednesday, Mar 12"));
    }
    // The search starts at the day's route, because the week's body is still alive underneath and
    // has the same type.
    auto* orders = day->findChild<DashboardPanelBody*>();
    QVERIFY(waitForState(orders, DashboardPanelBody::State::empty));
    // The wording differs from today's own empty text, "No sales today yet.", which
    // pullRefreshes() checks.
    QCOMPARE(orders->emptyText(), QStringLiteral("No sales on this day."));
    // The week stays open underneath.
    day->dismiss();
    QVERIFY(QTest::qWaitFor([&] { return _window->routes().size() == 1; }, 3000));
    QCOMPARE(week->state(), DashboardPanelBody::State::rows);
  }

  // An empty message means that the wording isn't fixed by the test. The "wrong shape" row answers
  // 200 with an object where the orders' array belongs, so a successful status alone must not
  // count as a loaded panel.
  void failureOffersRetry_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("server error") << 500 << QByteArray(R"({"message":"Figures are being rebuilt"})")
                                  << "Figures are being rebuilt";
    QTest::newRow("wrong shape") << 200 << QByteArray(R"({"data":{"orders":{"id":1}}})") << "";
  }
  // A failed request shows its message and "Retry", not the empty text; "Retry" asks again.
  void failureOffersRetry() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    _server->on("GET", kTodayPath).replyRaw(status, body, "application/json");
    // Has to come before the panel opens, as the warning is logged during the load. Qt Test also
    // fails the test if the announced warning never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Dashboard panel load failed")));
    OpenPanel& open = openPanel("today", {1366, 768});
    DashboardPanelBody* panel = open.body();
    QVERIFY(waitForState(panel, DashboardPanelBody::State::error));
    QVERIFY(panel->controller()->error());
    if (!message.isEmpty()) QCOMPARE(*panel->controller()->error(), message);
    auto* label = panel->scrollArea()->findChild<QLabel*>(QStringLiteral("details_message"));
    QVERIFY(label && label->isVisible());
    // The label must show exactly what the controller holds. This also covers the row whose
    // message isn't given in the table.
    QCOMPARE(label->text(), *panel->controller()->error());
    QVERIFY(!label->text().startsWith(QStringLiteral("No sales")));
    auto* retry = panel->scrollArea()->findChild<QPushButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry && retry->isVisible());

    // From here on the path answers with two orders. The change is made before the click, so the
    // repeated request already meets it.
    _server->on("GET", kTodayPath).reply(200, envelope(e2e::dashboardTodayOrders(2)));
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(waitForState(panel, DashboardPanelBody::State::rows));
    // Counts both requests, the failed one and the one sent by "Retry". Changing the reply doesn't
    // reset the count.
    QCOMPARE(_server->hits("GET", kTodayPath), 2);
    QCOMPARE(panel->listView()->model()->rowCount(), 2);
  }

  // The state travels through the table as an int and is cast back to the enum when it is awaited.
  void pullRefreshes_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("state");
    QTest::newRow("rows") << "rows" << int(DashboardPanelBody::State::rows);
    QTest::newRow("empty") << "empty" << int(DashboardPanelBody::State::empty);
    QTest::newRow("error") << "error" << int(DashboardPanelBody::State::error);
  }
  // A pull on any loaded state asks again and shows the skeleton until the answer.
  void pullRefreshes() {
    QFETCH(QString, first);
    QFETCH(int, state);
    if (first == "rows") _server->on("GET", kTodayPath).reply(200, envelope(e2e::dashboardTodayOrders(30)));
    if (first == "empty") _server->on("GET", kTodayPath).reply(200, envelope(Json{{"orders", Json::array()}}));
    if (first == "error") {
      _server->on("GET", kTodayPath).reply(500, Json{{"message", "Down"}});
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Dashboard panel load failed")));
    }
    // Made before the theme service. Local objects are destroyed in reverse order, so the
    // preferences outlive it.
    TempPreferences prefs;
    ThemeService theme;
    OpenPanel& open = openPanel("today", {1366, 768});
    DashboardPanelBody* body = open.body();
    QVERIFY(waitForState(body, DashboardPanelBody::State(state)));
    if (first == "empty") QCOMPARE(body->emptyText(), QStringLiteral("No sales today yet."));
    // A message follows the theme.
    if (auto* message = body->scrollArea()->findChild<QLabel*>(QStringLiteral("details_message"))) {
      // The colour is read once before and once after the switch, because the function answers for
      // the theme in force. The two must differ, or finding the second in the style sheet would
      // prove nothing.
      const QString light = cssColor(ColorsConfig::dynamicTextSecondary());
      QVERIFY(message->styleSheet().contains(light));
      theme.toggleTheme();
      const QString dark = cssColor(ColorsConfig::dynamicTextSecondary());
      QVERIFY(dark != light);
      QVERIFY(message->styleSheet().contains(dark));
    } else {
      QCOMPARE(first, QStringLiteral("rows"));
    }

    // Replaces the first reply before the pull. The 300 ms delay keeps the skeleton up long enough
    // for the loading state to be seen.
    _server->on("GET", kTodayPath).reply(200, envelope(e2e::dashboardTodayOrders(4))).delay(std::chrono::milliseconds(300));
    pullDown(body->scrollArea());
    QVERIFY(QTest::qWaitFor([&] { return body->state() == DashboardPanelBody::State::loading; }, 2000));
    QVERIFY(waitForState(body, DashboardPanelBody::State::rows));
    // One request for opening and one for the pull. The four rows can only come from the second
    // answer, as the first one held thirty, none or an error.
    QCOMPARE(_server->hits("GET", kTodayPath), 2);
    QCOMPARE(body->listView()->model()->rowCount(), 4);
  }

  // "Today" is the machine's date (13 March here, the company's 14th is a future day), fixed for
  // the body's life: a refresh after the machine's midnight keeps it.
  void weekTodayIsTheMachinesDate() {
    _server->on("GET", kWeekPath).reply(200, envelope(weekJson()));
    OpenPanel& open = openPanel("week", {1366, 768});
    auto* week = static_cast<DashboardWeekSalesBody*>(open.body());
    QVERIFY(waitForState(week, DashboardPanelBody::State::rows));
    // 02:00 UTC on 14 March less five hours is 21:00 on 13 March, so the machine's date is a day
    // behind the company's.
    QCOMPARE(week->today(), QStringLiteral("2025-03-13"));
    // Used before and after the refresh, so both loads must sort the days alike. A QVERIFY that
    // fails returns from the lambda only: the failure is recorded, and the test goes on after the
    // call.
    auto check = [week] {
      QVERIFY(!week->isToday(week->dayAt(0, false)));
      QVERIFY(!week->isFuture(week->dayAt(0, false)));
      QVERIFY(week->isToday(week->dayAt(1, false)));
      QVERIFY(week->isFuture(week->dayAt(2, false)));
      // A future day with orders still opens them; an unparsable date is never in the future.
      QVERIFY(week->listView()->model()->index(2, 0).data(dashboard::kPanelRowDrillRole).toBool());
      QVERIFY(!week->isFuture(week->dayAt(3, false)));
      QCOMPARE(dashboard::weekDayText(week->dayAt(3, false)), QStringLiteral("someday"));
      QCOMPARE(dashboard::weekDayTitle(week->dayAt(3, false)), QStringLiteral("Sales"));
      QCOMPARE(dashboard::weekDayText(week->dayAt(0, false)), QStringLiteral("Wed, Mar 12"));
    };
    check();
    // 06:00 UTC is 01:00 on 14 March on this machine, one hour past its midnight. A body that read
    // the clock again would now answer 2025-03-14. This override is local and ends before
    // cleanup() drops the one from init().
    ClockOverride later(QDateTime(QDate(2025, 3, 14), QTime(6, 0), Qt::UTC));
    pullDown(week->scrollArea());
    // The second request is awaited first, because right after the pull the state may still be
    // rows from the first load and the next wait would then pass too early.
    QVERIFY(QTest::qWaitFor([&] { return _server->hits("GET", kWeekPath) == 2; }, 3000));
    QVERIFY(waitForState(week, DashboardPanelBody::State::rows));
    QCOMPARE(week->today(), QStringLiteral("2025-03-13"));
    check();
  }

 private:
  // Opens the window, starts the chosen panel and waits for its route. The reference returned
  // points into _open and stays valid until cleanup() or another call. A name other than "week"
  // and "dated" opens today's orders.
  OpenPanel& openPanel(const QString& panel, QSize size) {
    _window = std::make_unique<OverlayTestWindow>(size);
    _open = std::make_unique<OpenPanel>();
    QWidget* context = _window->window.get();
    QCoro::Task<void> task = panel == "week"    ? DashboardWeekSalesPanel::show(context)
                             : panel == "dated" ? DashboardTodayOrdersPanel::show(context, QStringLiteral("2025-03-10"),
                                                                                  QStringLiteral("Monday, Mar 10"))
                                                : DashboardTodayOrdersPanel::show(context);
    // The task gets the address of _open->outcome, so _open has to live at least until the task
    // has ended. The runner is kept beside it for the same time.
    _open->runner = captureTask(std::move(task), &_open->outcome);
    QTest::qWaitFor([this] { return _window->topRoute() != nullptr; }, 3000);
    _open->route = _window->topRoute();
    settle();
    return *_open;
  }

  // The first four are made in init(), the window and _open in openPanel(). cleanup() releases
  // them in an order of its own, not in that of their declaration.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<OverlayTestWindow> _window;
  std::unique_ptr<OpenPanel> _open;
};

// The class uses Q_OBJECT inside a .cpp file, so the code generated by moc is included after it.
TAVORO_TEST_MAIN(TstDashboardPanels)
#include "tst_dashboard_panels.moc"
