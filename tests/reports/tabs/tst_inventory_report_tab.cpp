// The inventory tab in a shown window against the fake server, at 1366 × 768 (desktop chrome) and
// 390 × 844 (a phone).
#include "screens/admin/reports/tabs/inventory_report_tab.h"

#include "app/helpers/app_clock.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "e2e/e2e_reports_replies.h"
#include "screens/admin/reports/reports_controller.h"
#include "screens/admin/reports/widgets/reports_display.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "screens/admin/charts/report_charts.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/toaster.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace inventory_tab_test {

// The 5 in the path is the store that `init` signs in with, so the two must change together.
// `inventoryAsked` also cuts this prefix off, which leaves sub-paths such as "/stats".
const QByteArray kInventoryBase = "/admin/5/reports/inventory-report";
// April 1 for the company (+08:00), March 31 on the machine.
const QDateTime kInventoryNow(QDate(2025, 3, 31), QTime(20, 0), Qt::UTC);
// The all-time range ends on the machine's day, March 31, although the company is already in
// April.
const QString kInventoryAllTime = QStringLiteral("start_date=2000-01-01&end_date=2025-03-31");
// 20:00 UTC plus eight hours is 04:00 on April 1, so the period a fresh controller asks for is the
// whole of April, days still to come included.
const QString kInventoryApril = QStringLiteral("start_date=2025-04-01&end_date=2025-04-30");

// `data` as the envelope's "data".
void inventoryServe(FakeRestServer& server, const char* path, Json data) {
  // Serving a path again replaces its answer for later requests; the tests use this to switch
  // between a load and its reload.
  server.on("GET", kInventoryBase + path).reply(200, Json{{"data", std::move(data)}});
}

// The end-to-end runs' four answers.
void inventoryServeFixtures(FakeRestServer& server) {
  // Goes before `open`, whose first load asks all four paths. A test that wants one path to differ
  // overrides it afterwards.
  inventoryServe(server, "/stats", e2e::reportsInventoryStats());
  inventoryServe(server, "/stock-in-vs-out", e2e::reportsStockInVsOut());
  inventoryServe(server, "/top-fast-moving", e2e::reportsFastMoving());
  inventoryServe(server, "/inventory-by-category", e2e::reportsInventoryByCategory());
}

// The message in the body is not what the tab shows: the tests expect the controller's own text
// for a failed load.
void inventoryFail(FakeRestServer& server, const char* path) {
  server.on("GET", kInventoryBase + path).reply(500, Json{{"message", "Reports are down"}});
}

// The inventory requests since the last clear as sub-path + "?" + query, sorted.
QStringList inventoryAsked(const FakeRestServer& server) {
  QStringList asked;
  // Requests outside the inventory report are skipped, so other traffic to the fake server does
  // not disturb the comparisons.
  for (const RecordedRequest& request : server.requests())
    if (request.path.startsWith(kInventoryBase))
      asked << QString::fromLatin1(request.path.mid(kInventoryBase.size())) + QLatin1Char('?') +
                   QString::fromLatin1(request.query);
  // The order of arrival is not part of what is checked; the lists compared with this one are in
  // sorted order too.
  std::sort(asked.begin(), asked.end());
  return asked;
}

// The requests of one full load. Only the stock movement and the fast movers follow `period`; the
// statistics and the categories keep the all-time range whatever the period is.
QStringList inventoryFourGets(const QString& period) {
  QStringList lines{"/inventory-by-category?" + kInventoryAllTime + "&limit=5", "/stats?" + kInventoryAllTime,
                    "/stock-in-vs-out?" + period, "/top-fast-moving?" + period + "&limit=5"};
  // The lines already stand in order ("/stats" before "/stock-in-vs-out", as "a" sorts before
  // "o"); sorting keeps the match with `inventoryAsked` if a line is added or moved.
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Plain labels come first and elided ones after them, so the result follows the order of the rows
// only where one kind of label carries the name.
QStringList inventoryLabelTexts(QWidget* root, const QString& name) {
  QStringList texts;
  for (QLabel* label : root->findChildren<QLabel*>(name)) texts << label->text();
  for (ElidedLabel* label : root->findChildren<ElidedLabel*>(name)) texts << label->text();
  return texts;
}

}  // namespace inventory_tab_test

namespace it = inventory_tab_test;

// Qt Test runs `init` and `cleanup` around each test and each data row. A test sets its routes,
// calls `open` to build the controller and the window and start the load, then changes routes and
// triggers a reload by "Retry", a pull or a new period.
class TstInventoryReportTab : public QObject {
  Q_OBJECT

 private slots:
  // The server comes first because the API base needs its address, and the clock is set before
  // `open` builds a controller, whose default period depends on the day. No controller is made
  // here, so that each test can set its routes first.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _clock = std::make_unique<ClockOverride>(it::kInventoryNow);
    signInStoreAdmin(*_env, 5);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
  }
  // The window goes first because it owns the tab, which holds a pointer to the controller. The
  // server goes last, after everything that sends requests to it.
  void cleanup() {
    _window.reset();
    _controller.reset();
    _clock.reset();
    _env.reset();
    _server.reset();
    Toaster::clearHistory();
  }

  // The four cards from the answers at both sizes: the all-time figures with their fixed "0%",
  // the chart's groups, five fast movers (the combined name with desktop chrome, else the name
  // over the variant line) and the striped categories.
  void cardsFromFixtures_data() {
    // The sizes lie on either side of the 900 px split used below, so each row of data checks one
    // of the two fast-mover layouts.
    QTest::addColumn<QSize>("size");
    QTest::newRow("desktop") << QSize(1366, 768);
    QTest::newRow("phone") << QSize(390, 844);
  }
  void cardsFromFixtures() {
    QFETCH(QSize, size);
    it::inventoryServeFixtures(*_server);
    InventoryReportTab* tab = open(size);
    // `open` returns once the load has ended, so all four requests are recorded by now.
    QCOMPARE(it::inventoryAsked(*_server), it::inventoryFourGets(it::kInventoryApril));

    auto* grid = tab->overviewCard()->findChild<ReportsStatsGrid*>(QStringLiteral("reports_inventory_overview_grid"));
    QVERIFY(tab->overviewCard()->isVisible() && grid);
    QStringList shown;
    for (const ReportsOverviewItem& item : grid->items()) shown << item.label + "=" + item.value + " " + item.change;
    QCOMPARE(shown, (QStringList{QStringLiteral("Total Stock Value=₱ 452,380.25 0%"), "Total Items=842 0%",
                                 "Low Stock=23 0%", "Out of Stock=5 0%"}));

    auto* chart = tab->stockMovementCard()->findChild<ReportsStockMovementChart*>();
    QVERIFY(chart && chart->isVisible());
    QCOMPARE(chart->groups().size(), 11);  // 31 days in threes
    // A group holds the sum of its days, not their average: the first three give 240 + 17 + 18 =
    // 275. Ten groups of three and a last one of a single day make the 11.
    QCOMPARE(chart->groups().first().stockIn, 240.0 + 17 + 18);

    auto* list = tab->fastMovingCard()->findChild<FastMovingMiniList*>();
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->rowCount(), 5);
    QVERIFY(tab->fastMovingCard()->findChild<QWidget*>(QStringLiteral("reports_fast_moving_view_all"))->isVisible());
    // The layout is asked for at the list's real width. A name may wrap, so its lines are joined
    // before comparing and the check does not depend on where they break.
    const FastMovingRowLayout second = list->row(1).layout(list->width());
    if (size.width() > 900) {
      QCOMPARE(second.nameLines.join(' '), QStringLiteral("Cooking Oil 1L (1L Bottle)"));
      QVERIFY(!second.variant);
    } else {
      QCOMPARE(second.nameLines.join(' '), QStringLiteral("Cooking Oil 1L"));
      QCOMPARE(second.variant.value_or(QString()), QStringLiteral("1L Bottle"));
    }
    QCOMPARE(second.stockIn, QStringLiteral("In 430 pc"));
    QCOMPARE(second.stockOut, QStringLiteral("Out 385 pc"));
    // A list lower than its height for this width would cut off its last rows.
    QVERIFY(list->height() >= list->heightForWidth(list->width()));
    // A screen reader reads the rows, each as painted, in order.
    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list);
    QCOMPARE(rows->role(), QAccessible::List);
    QCOMPARE(rows->childCount(), 5);
    QCOMPARE(rows->child(1)->role(), QAccessible::ListItem);
    // The row at index 1 is read with its rank, 2, and with the combined name at both sizes, even
    // where the phone paints the variant on a line of its own.
    QCOMPARE(rows->child(1)->text(QAccessible::Name), QStringLiteral("2. Cooking Oil 1L (1L Bottle), In 430 pc, Out 385 pc"));
    QVERIFY(rows->child(0)->rect().bottom() < rows->child(1)->rect().top());

    QCOMPARE(it::inventoryLabelTexts(tab->byCategoryCard(), QStringLiteral("reports_inventory_category_name")),
             (QStringList{"Grains", "Cooking Essentials", "Baking", "Beverages", "Dairy"}));
    QCOMPARE(it::inventoryLabelTexts(tab->byCategoryCard(), QStringLiteral("reports_inventory_category_items")).first(),
             QStringLiteral("210 items"));
    QCOMPARE(it::inventoryLabelTexts(tab->byCategoryCard(), QStringLiteral("reports_inventory_category_value")).first(),
             QStringLiteral("₱ 125,000"));
    auto* first = tab->byCategoryCard()->findChild<StripedReportRow*>(QStringLiteral("reports_inventory_category_row_0"));
    auto* second_ = tab->byCategoryCard()->findChild<StripedReportRow*>(QStringLiteral("reports_inventory_category_row_1"));
    // The stripes start with a tinted row, so row 0 is tinted and row 1 is not.
    QVERIFY(first && second_ && first->isTinted() && !second_->isTinted());
  }

  // The skeleton while the full load runs; a failure without earlier figures shows the error
  // text with "Retry", which asks the four again and shows the cards.
  void skeletonThenErrorThenRetry() {
    it::inventoryServeFixtures(*_server);
    // Comes after the fixtures, as it replaces one of their answers. One failure among the four
    // requests is enough for the error view.
    it::inventoryFail(*_server, "/stats");
    // Only the delay is set here; the 500 from the line above stays. The slow answer keeps the
    // load running long enough for the skeleton to be seen.
    _server->on("GET", it::kInventoryBase + "/stats").delay(300ms);
    // Without settling, `open` returns while the statistics are still on their way.
    InventoryReportTab* tab = open({1366, 768}, false);
    QCOMPARE(tab->state(), ReportsTabFrame::State::skeleton);
    QVERIFY(tab->findChild<ReportsTabSkeleton*>()->isVisible());
    QTRY_COMPARE(tab->state(), ReportsTabFrame::State::error);
    QCOMPARE(tab->errorText(), QStringLiteral("Failed to load inventory report"));
    auto* retry = tab->findChild<QPushButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry && retry->isVisible());

    // Cleared, and the route repaired, before the click, so that the list below holds the retry's
    // requests alone.
    _server->clearRequests();
    it::inventoryServe(*_server, "/stats", e2e::reportsInventoryStats());
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(tab->state(), ReportsTabFrame::State::content);
    QCOMPARE(it::inventoryAsked(*_server), it::inventoryFourGets(it::kInventoryApril));
    QVERIFY(tab->overviewCard()->isVisible());
  }

  // With earlier figures a failed reload keeps them on screen, without the error view.
  void failedReloadKeepsTheFigures() {
    it::inventoryServeFixtures(*_server);
    InventoryReportTab* tab = open({1366, 768});
    it::inventoryFail(*_server, "/inventory-by-category");
    QVERIFY(awaitTask(tab->pullToRefresh()->run()).finished);
    // The controller still records the failure; it is the tab that goes on showing its content
    // because it has earlier figures.
    QCOMPARE(_controller->error(), std::optional<QString>(ReportsController::kInventoryFailed));
    QCOMPARE(tab->state(), ReportsTabFrame::State::content);
    QVERIFY(tab->overviewCard()->isVisible());
    // The rows of the very request that failed stay as well.
    QCOMPARE(tab->byCategoryCard()->findChildren<StripedReportRow*>().size(), 5);
  }

  // A period change: spinners in the two period cards (220 and 120 px), the overview's and the
  // categories' bodies the same widgets, no skeleton; then the new period's rows. A failed
  // period reload: the chart's empty state and "No movement data", no error text.
  void periodChangeSpinsOnlyThePeriodCards() {
    it::inventoryServeFixtures(*_server);
    InventoryReportTab* tab = open({1366, 768});
    // Kept to compare pointers later: the same pointer means the body was not built again by the
    // period change.
    QWidget* overviewBody = tab->overviewCard()->child();
    QWidget* categoriesBody = tab->byCategoryCard()->child();

    _server->clearRequests();
    // Both period requests are slowed so that the spinners can be checked before an answer
    // arrives.
    for (const char* path : {"/stock-in-vs-out", "/top-fast-moving"}) _server->on("GET", it::kInventoryBase + path).delay(300ms);
    it::inventoryServe(*_server, "/top-fast-moving",
                       Json::array({Json{{"rank", 1}, {"product_name", "Vinegar"}, {"stock_in", 9}}}));
    _controller->setPeriod(AppDateRange{QDate(2025, 2, 1), QDate(2025, 2, 28)});
    // Checked straight after `setPeriod`, without waiting for events, so the spinners must be in
    // place by the time that call returns.
    for (ReportsSectionCard* card : {tab->stockMovementCard(), tab->fastMovingCard()})
      QCOMPARE(card->child()->objectName(), QStringLiteral("reports_period_spinner"));
    QCOMPARE(tab->stockMovementCard()->child()->height(), 220);
    QCOMPARE(tab->fastMovingCard()->child()->height(), 120);
    QVERIFY(tab->stockMovementCard()->child()->findChild<QuickViewSpinner*>()->isVisible());
    QCOMPARE(tab->state(), ReportsTabFrame::State::content);

    QTRY_VERIFY(!_controller->isLoadingInventoryPeriod());
    const QString february = QStringLiteral("start_date=2025-02-01&end_date=2025-02-28");
    // Neither the statistics nor the categories are asked again, since their range does not depend
    // on the period.
    QCOMPARE(it::inventoryAsked(*_server),
             (QStringList{"/stock-in-vs-out?" + february, "/top-fast-moving?" + february + "&limit=5"}));
    QCOMPARE(tab->overviewCard()->child(), overviewBody);
    QCOMPARE(tab->byCategoryCard()->child(), categoriesBody);
    auto* list = tab->fastMovingCard()->findChild<FastMovingMiniList*>();
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->row(0).item.productName, QStringLiteral("Vinegar"));
    QVERIFY(tab->stockMovementCard()->findChild<ReportsStockMovementChart*>()->isVisible());

    // Only the fast movers fail, while the stock movement route still answers. Both cards are
    // expected empty all the same: the two requests succeed or fail as one.
    it::inventoryFail(*_server, "/top-fast-moving");
    _controller->setPeriod(AppDateRange{QDate(2025, 1, 1), QDate(2025, 1, 31)});
    QTRY_VERIFY(!_controller->isLoadingInventoryPeriod());
    auto* empty = tab->fastMovingCard()->findChild<QLabel*>(QStringLiteral("reports_fast_moving_empty"));
    QVERIFY(empty && empty->isVisible());
    QCOMPARE(empty->text(), QStringLiteral("No movement data"));
    auto* chart = tab->stockMovementCard()->findChild<ReportsStockMovementChart*>();
    // An empty chart is one placeholder group dated "N/A", not a chart without groups.
    QCOMPARE(chart->groups().size(), 1);
    QCOMPARE(chart->groups().first().date, QStringLiteral("N/A"));
    // A failed period load does not set the controller's error, unlike a failed full load.
    QVERIFY(!_controller->error());
    QCOMPARE(tab->state(), ReportsTabFrame::State::content);
    QCOMPARE(tab->overviewCard()->child(), overviewBody);
  }

  // The row rules on a phone: a rank of 0 in third place reads 3; 12.7 in reads "In 12"; a
  // variant repeating the product's name (case and outer blanks aside) gives no second line; a
  // category of one item reads "1 items". Without rows, both empty texts.
  void rowRulesOnAPhone() {
    it::inventoryServe(*_server, "/stats", e2e::reportsInventoryStats());
    it::inventoryServe(*_server, "/stock-in-vs-out", Json::array());
    // Each row tries one rule. "Salt" is at index 2, so its rank of 0 becomes 2 + 1 = 3. Its
    // amounts are cut, not rounded (12.7 to 12, 3.9 to 3), and have no unit after them because
    // none is sent.
    it::inventoryServe(*_server, "/top-fast-moving",
                       Json::array({Json{{"rank", 1}, {"product_name", "Cola"}, {"variant_name", "1.5 L"}},
                                    Json{{"rank", 2}, {"product_name", "Soap"}, {"variant_name", " SOAP "}},
                                    Json{{"rank", 0}, {"product_name", "Salt"}, {"stock_in", 12.7}, {"stock_out", 3.9}}}));
    // The item count is sent as text, "1", and must still be read as a number.
    it::inventoryServe(*_server, "/inventory-by-category",
                       Json::array({Json{{"category_name", "Spices"}, {"total_items", "1"}, {"total_value", 80}}}));
    InventoryReportTab* tab = open({390, 844});
    auto* list = tab->fastMovingCard()->findChild<FastMovingMiniList*>();
    QVERIFY(list);
    QCOMPARE(list->row(2).item.rank, qint64(3));
    QCOMPARE(list->row(0).item.rank, qint64(1));
    const FastMovingRowLayout salt = list->row(2).layout(list->width());
    QCOMPARE(salt.stockIn, QStringLiteral("In 12"));
    QCOMPARE(salt.stockOut, QStringLiteral("Out 3"));
    QCOMPARE(list->row(0).layout(list->width()).variant, std::optional<QString>(QStringLiteral("1.5 L")));
    QCOMPARE(list->row(1).layout(list->width()).variant, std::nullopt);
    QCOMPARE(it::inventoryLabelTexts(tab->byCategoryCard(), QStringLiteral("reports_inventory_category_items")),
             QStringList{QStringLiteral("1 items")});
    // An answer without days gives the same placeholder group as a failed period load.
    QCOMPARE(tab->stockMovementCard()->findChild<ReportsStockMovementChart*>()->groups().first().date,
             QStringLiteral("N/A"));

    it::inventoryServe(*_server, "/top-fast-moving", Json::array());
    it::inventoryServe(*_server, "/inventory-by-category", Json::array());
    QVERIFY(awaitTask(tab->pullToRefresh()->run()).finished);
    QCOMPARE(tab->fastMovingCard()->findChild<QLabel*>(QStringLiteral("reports_fast_moving_empty"))->text(),
             QStringLiteral("No movement data"));
    QCOMPARE(tab->byCategoryCard()->findChild<QLabel*>(QStringLiteral("reports_inventory_by_category_empty"))->text(),
             QStringLiteral("No category data"));
    // The list is gone from the card, not left there hidden or with no rows.
    QVERIFY(!tab->fastMovingCard()->findChild<FastMovingMiniList*>());
  }

  // Pull to refresh asks the four again; "View all" opens the fast movers' sheet on the period.
  void pullAndViewAll() {
    it::inventoryServeFixtures(*_server);
    InventoryReportTab* tab = open({1366, 768});
    _server->clearRequests();
    QVERIFY(awaitTask(tab->pullToRefresh()->run()).finished);
    QCOMPARE(it::inventoryAsked(*_server), it::inventoryFourGets(it::kInventoryApril));

    _server->clearRequests();
    auto* viewAll = tab->findChild<QWidget*>(QStringLiteral("reports_fast_moving_view_all"));
    QTest::mouseClick(viewAll, Qt::LeftButton, {}, viewAll->rect().center());
    QVERIFY(_server->waitForRequests(1, 3s));
    // The sheet asks for pages of 20 from page 1, where the card asks for a limit of 5 and no
    // page. The range stays that of the tab's period.
    QCOMPARE(it::inventoryAsked(*_server), QStringList{"/top-fast-moving?" + it::kInventoryApril + "&limit=20&page=1"});
  }

  void screenshots() {
    TempPreferences prefs;
    ThemeService theme;
    const Screenshots shots{QStringLiteral("inventory_report_tab")};
    // All cases run inside one test, so `init` and `cleanup` do not run between them, and each
    // case has to undo its own window, controller and delay.
    forEachScreenshotCase([&](bool dark, QSize size) {
      // Set before `open`, so the tab is built under the theme it is pictured in.
      useScreenshotTheme(theme, dark);
      it::inventoryServeFixtures(*_server);
      InventoryReportTab* tab = open(size);
      shots.grab(_window.get(), QStringLiteral("cards"), size, dark);
      tab->scrollArea()->ensureWidgetVisible(tab->byCategoryCard());
      shots.grab(_window.get(), QStringLiteral("cards_end"), size, dark);
      // The delay leaves the fixture's answer in place and gives two seconds to scroll and take
      // the picture with the spinners showing.
      _server->on("GET", it::kInventoryBase + "/stock-in-vs-out").delay(2s);
      _controller->setPeriod(AppDateRange{QDate(2025, 2, 1), QDate(2025, 2, 28)});
      tab->scrollArea()->ensureWidgetVisible(tab->stockMovementCard());
      shots.grab(_window.get(), QStringLiteral("period_spinners"), size, dark);
      // Waits for the delayed answer, with a limit well above its two seconds, so that no load is
      // running when the window and the controller go.
      QTRY_VERIFY_WITH_TIMEOUT(!_controller->isLoadingInventoryPeriod(), 5000);
      // Without this the next case's first load would be slowed by two seconds as well.
      _server->on("GET", it::kInventoryBase + "/stock-in-vs-out").delay(0ms);
      _window.reset();
      _controller.reset();
    });
  }

 private:
  // The tab in a shown window over a controller on the inventory tab, its first load ended
  // unless `settle` is off.
  InventoryReportTab* open(QSize size, bool settle = true) {
    // Replaces the controller before the window, so a second call within one test needs the old
    // window reset first, as `screenshots` does.
    _controller = std::make_unique<ReportsController>();
    _controller->setTab(ReportsTab::inventory);  // before `init`: nothing loads yet
    _window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The window owns the tab. The pointer returned is only borrowed and ends with `_window`.
    auto* tab = new InventoryReportTab(_controller.get(), _window.get());
    layout->addWidget(tab);
    _window->resize(size);
    _window->show();
    // Null comes back if the window is not exposed or, when settling, if the load has not ended
    // within five seconds.
    if (!QTest::qWaitForWindowExposed(_window.get())) return nullptr;
    // The load starts only now, with the tab already on screen, so that a test can see the
    // skeleton.
    _controller->init(_window.get());
    if (settle && !QTest::qWaitFor([this] { return !_controller->isLoading(); }, 5000)) return nullptr;
    // Lets events still queued after the load, such as layout changes, run before the caller
    // measures widgets.
    QCoreApplication::processEvents();
    return tab;
  }

  // Members are destroyed in reverse order, so this order matches `cleanup`: window, controller,
  // clock, sign-in, server.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<ReportsController> _controller;
  std::unique_ptr<QWidget> _window;
};

// The class declares `Q_OBJECT` in a source file, so its generated code has to be included here,
// below the class.
TAVORO_TEST_MAIN(TstInventoryReportTab)
#include "tst_inventory_report_tab.moc"
