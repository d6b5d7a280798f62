// The low-stock and out-of-stock panels against the fake server, in a shown window: each panel's
// exact GET as a side panel at 1366 × 768 and a sheet at 390 × 844, paging through 250 variants
// (a page appended inserts rows, the spinner row, "showing N", no request past the end), a failed
// later page asked again through "Retry", a page that brings no variants ending paging for the
// load, a page asked before a pull not added to the new load, and an empty or failed first page.
#include "screens/admin/dashboard/widgets/dashboard_stock_alert_panel.h"
#include "shared/helpers/format_helper.h"

#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "dashboard_panel_fixture.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/toaster.h"

#include <QAbstractScrollArea>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace dashboard_stock_panels_test {

using OpenStockPanel = OpenDashboardPanel<DashboardStockAlertBody>;
// Local names for the helpers shared by the panel tests. They are function pointers, and a call
// through a pointer cannot use default arguments, so every argument has to be written out.
constexpr auto* waitForStockState = &waitForPanelState;
constexpr auto* pullStockDown = &pullPanelDown;
constexpr auto* stockEnvelope = &panelEnvelope;

// Compared with the recorded request's path, which does not include the query; the query is
// checked on its own.
const QByteArray kLowPath = "/admin/dashboard/admin/low-stock";
const QByteArray kOutPath = "/admin/dashboard/admin/out-of-stock";


// Variants `first` .. `first + count - 1`, named after `label` ("Oil 7").
Json stockPage(qint64 total, int first, int count, const std::string& label = "Oil") {
  // The total is passed apart from the number of items, so a page can claim 250 variants and bring
  // none. A count of 0 gives an empty list whatever `first` is. Ids and names share the index, so
  // row 0 of page 1 is variant 1, "Oil 1".
  Json items = Json::array();
  for (int index = first; index < first + count; ++index) {
    items.push_back(Json{{"variant_id", index},
                         {"variant_name", "1 L"},
                         {"product_name", label + " " + std::to_string(index)},
                         {"sku", "SKU-" + std::to_string(index)},
                         {"price", 95.5},
                         {"reorder_point", 10},
                         {"quantity", 3}});
  }
  return stockEnvelope(Json{{"total_count", total}, {"items", items}});
}

// Gives 0 when the request has no page or one that is not a number. Real pages start at 1, so 0
// does not pass for one of them.
int stockPageOf(const RecordedRequest& request) {
  for (const auto& [key, value] : request.queryItems())
    if (key == QLatin1String("page")) return value.toInt();
  return 0;
}




// Scrolls the list to `fromEnd` px above its end.
void scrollStockNearEnd(QListView* list, int fromEnd = 150) {
  QScrollBar* bar = list->verticalScrollBar();
  // Clamped at 0 for a list shorter than the distance. The default of 150 px is close enough to
  // the end for the next page to be asked for; a test below shows that 400 px is not.
  bar->setValue(std::max(0, bar->maximum() - fromEnd));
}

}  // namespace dashboard_stock_panels_test

using namespace dashboard_stock_panels_test;

// Each test registers its replies first and opens the panel after that, because opening it sends
// the first GET. The tests then drive the panel through its scroll bar, a pull or a click, and
// count the requests the server has recorded.
class TstDashboardStockPanels : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // Set before any window exists, so the overlays open and close without waiting for animations.
    // cleanup takes it back after the panel, the auth environment and the server are gone.
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // The id "s1" comes back in the requests as store_id=s1.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", "s1"}, {"name", "Main Branch"}}), false);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
  }
  void cleanup() {
    // The window goes first and the events it leaves behind are processed while _open still
    // exists. The task that shows the panel writes into _open's outcome, so _open has to outlive
    // it.
    _window.reset();
    settle();
    _open.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
    Toaster::clearHistory();
  }

  void opensByLayout_data() {
    QTest::addColumn<bool>("low");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("summary");
    // Three variants and one variant cover the plural and the singular of the summary, "3 items"
    // and "1 item". Each kind is opened at both sizes because the width decides between side panel
    // and sheet.
    QTest::newRow("low stock side panel") << true << QSize(1366, 768) << "Low Stock Items" << kLowPath << 3
                                          << "3 items running low";
    QTest::newRow("low stock sheet") << true << QSize(390, 844) << "Low Stock Items" << kLowPath << 3
                                     << "3 items running low";
    QTest::newRow("out of stock side panel") << false << QSize(1366, 768) << "Out of Stocks" << kOutPath << 1
                                             << "1 item unavailable";
    QTest::newRow("out of stock sheet") << false << QSize(390, 844) << "Out of Stocks" << kOutPath << 1
                                        << "1 item unavailable";
  }
  // The side panel with the kind's title and icon, or the sheet at 70 %; the first frame is the
  // skeleton of 8 sample rows, the GET asks for page 1 of 100 with the store; then the count
  // over inert rows, no "showing" while all variants are there.
  void opensByLayout() {
    QFETCH(bool, low);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    QFETCH(QByteArray, path);
    QFETCH(int, total);
    QFETCH(QString, summary);
    // The reply is held back for 300 ms so that the loading state can be checked after the request
    // has reached the server.
    _server->on("GET", path).reply(200, stockPage(total, 1, total)).delay(std::chrono::milliseconds(300));
    OpenStockPanel& open = openPanel(low, size);
    DashboardStockAlertBody* body = open.body();
    QVERIFY(body);
    QVERIFY(_server->waitForRequests(1));
    QCOMPARE(body->state(), DashboardPanelBody::State::loading);
    QVERIFY(body->skeletonView()->isVisible());
    QCOMPARE(body->skeletonView()->model()->rowCount(), 8);
    QCOMPARE(_server->lastRequest().path, path);
    // Compared as a whole string, so the order of the parameters counts too, and an extra
    // parameter would fail the test.
    QCOMPARE(_server->lastRequest().query, QByteArray("store_id=s1&limit=100&page=1"));
    if (size.width() > 1000) {
      QVERIFY(open.sidebar());
      QCOMPARE(open.sidebar()->options().title, std::optional<QString>(title));
      QCOMPARE(open.sidebar()->options().icon, low ? AppIcon::warning : AppIcon::block);
      QVERIFY(!open.sheet());
    } else {
      QVERIFY(open.sheet());
      QVERIFY(!open.sidebar());
      QCOMPARE(open.sheet()->sheetSize(), 0.7);
      QCOMPARE(open.sheetContent()->titleLabel()->text(), title);
    }

    QVERIFY(waitForStockState(body, DashboardPanelBody::State::rows));
    QCOMPARE(body->summaryCountText(), summary);
    // All variants are on the first page, so there is no "showing N" beside the count.
    QCOMPARE(body->summaryAmountText(), QString());
    QListView* list = body->listView();
    // The cast gives both sides of the comparison the same pointer type.
    QCOMPARE(list->model(), static_cast<QAbstractItemModel*>(body->stockModel()));
    QCOMPARE(list->model()->rowCount(), total);
    const QString prefix = low ? QStringLiteral("low_stock") : QStringLiteral("out_of_stock");
    // Rows are numbered from 0 in the automation id, so the last of three is "low_stock_row_2".
    QCOMPARE(list->model()->index(total - 1, 0).data(ListRoles::automationId).toString(),
             prefix + QStringLiteral("_row_%1").arg(total - 1));
    // No flags at all: the row can be neither selected nor activated.
    QCOMPARE(list->model()->index(0, 0).flags(), Qt::NoItemFlags);
    QVERIFY(body->itemAt(0, false).displayName().contains(QStringLiteral("Oil 1")));
    // Spoken: the variant's name first, its price and what is left after.
    const QString spoken = list->model()->index(0, 0).data(Qt::AccessibleTextRole).toString();
    QVERIFY2(spoken.startsWith(body->itemAt(0, false).displayName() + QStringLiteral(", ")), qPrintable(spoken));
    QVERIFY2(spoken.contains(FormatHelper::currency(body->itemAt(0, false).price)), qPrintable(spoken));
    QVERIFY(body->pullToRefresh());
    // Gives an unwanted second request time to arrive before the requests are counted.
    QTest::qWait(200);
    QCOMPARE(_server->requests().size(), 1);
    QVERIFY(Toaster::history().isEmpty());

    // The task behind show() lasts as long as the panel is open, so closing the route is what lets
    // it finish.
    open.route->dismiss();
    QVERIFY(QTest::qWaitFor([&] { return open.outcome.finished; }, 3000));
    QVERIFY(!open.outcome.error);
  }

  // 250 variants: pages 1 to 3 as the list nears its end, each appended (rows inserted, never a
  // reset) under a spinner row while it loads; "showing 100", "showing 200", then nothing; once
  // all are there, scrolling asks for nothing.
  void pagesThroughAllVariants() {
    // Page 1 starts at 1, page 2 at 101 and page 3 at 201. The count is what is left, at most 100:
    // 251 - 201 gives 50 for page 3. A page 4 would get 251 - 301, which the clamp turns into an
    // empty page instead of a negative count.
    _server->on("GET", kLowPath).respond([](const RecordedRequest& request) {
      const int page = stockPageOf(request);
      const int first = (page - 1) * 100 + 1;
      return std::pair{200, stockPage(250, first, std::clamp(251 - first, 0, 100))};
    });
    OpenStockPanel& open = openPanel(true, {1366, 768});
    DashboardStockAlertBody* body = open.body();
    QVERIFY(waitForStockState(body, DashboardPanelBody::State::rows));
    QListView* list = body->listView();
    DashboardStockAlertModel* model = body->stockModel();
    QCOMPARE(model->rowCount(), 100);
    QCOMPARE(body->summaryCountText(), QStringLiteral("250 items running low"));
    QCOMPARE(body->summaryAmountText(), QStringLiteral("showing 100"));
    // The spies start after the first page has been shown, so a reset made by the first load is
    // not counted.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);

    // Not yet near the end: nothing is asked.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() - 400);
    QTest::qWait(100);
    QCOMPARE(_server->requests().size(), 1);

    // Adds a delay to the route and keeps its responder. Without the delay the spinner row might
    // be gone before it is checked.
    _server->on("GET", kLowPath).delay(std::chrono::milliseconds(300));
    scrollStockNearEnd(list);
    QVERIFY(_server->waitForRequests(2));
    QCOMPARE(_server->lastRequest().query, QByteArray("store_id=s1&limit=100&page=2"));
    QCOMPARE(model->footer(), DashboardStockAlertModel::Footer::spinner);
    // The footer counts as a row of the model: 100 variants plus the spinner make 101, and the
    // spinner has index 100. itemRows() counts the variants alone.
    QCOMPARE(model->rowCount(), 101);
    QCOMPARE(model->index(100, 0).data(ListRoles::automationId).toString(), QStringLiteral("low_stock_more"));
    QCOMPARE(model->index(100, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Loading more"));
    // Scrolling on while the page loads asks for nothing more.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QTest::qWait(50);
    QCOMPARE(_server->requests().size(), 2);

    QVERIFY(QTest::qWaitFor([&] { return model->itemRows() == 200; }, 3000));
    QVERIFY(QTest::qWaitFor([&] { return model->footer() == DashboardStockAlertModel::Footer::none; }, 3000));
    QCOMPARE(model->rowCount(), 200);
    QCOMPARE(body->summaryAmountText(), QStringLiteral("showing 200"));
    QCOMPARE(body->itemAt(199, false).variantId, 200);
    QCOMPARE(resets.size(), 0);
    // The signal's arguments are parent, first row and last row. The spinner row may be reported
    // as an insertion as well, so the test looks for the range 100 to 199 among the signals and
    // does not count them.
    bool pageInserted = false;
    for (const QList<QVariant>& args : inserted) pageInserted |= args.at(1).toInt() == 100 && args.at(2).toInt() == 199;
    QVERIFY(pageInserted);

    scrollStockNearEnd(list);
    QVERIFY(_server->waitForRequests(3));
    QCOMPARE(_server->lastRequest().query, QByteArray("store_id=s1&limit=100&page=3"));
    QVERIFY(QTest::qWaitFor([&] { return model->itemRows() == 250; }, 3000));
    QVERIFY(QTest::qWaitFor([&] { return model->footer() == DashboardStockAlertModel::Footer::none; }, 3000));
    QCOMPARE(body->summaryCountText(), QStringLiteral("250 items running low"));
    QCOMPARE(body->summaryAmountText(), QString());
    QCOMPARE(resets.size(), 0);

    // The bar goes to the top first because setting it to the value it already has emits no
    // signal. This way each turn arrives at the end anew.
    for (int turn = 0; turn < 3; ++turn) {
      list->verticalScrollBar()->setValue(0);
      list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
      QTest::qWait(100);
    }
    QCOMPARE(_server->requests().size(), 3);
    QVERIFY(Toaster::history().isEmpty());
  }

  // A later page that fails keeps the variants, leaves no spinner and asks for nothing by itself
  // (not even at the end of the list); "Retry" asks for the same page again.
  void failedPageIsAskedAgain() {
    // Captured by reference, so that page 2 can be made to succeed later without registering the
    // route again.
    bool failing = true;
    _server->on("GET", kLowPath).respond([&failing](const RecordedRequest& request) {
      const int page = stockPageOf(request);
      if (page == 2 && failing) return std::pair{500, Json{{"message", "Stock is being counted"}}};
      return std::pair{200, stockPage(250, (page - 1) * 100 + 1, page == 3 ? 50 : 100)};
    });
    OpenStockPanel& open = openPanel(true, {390, 844});
    DashboardStockAlertBody* body = open.body();
    QVERIFY(waitForStockState(body, DashboardPanelBody::State::rows));
    QListView* list = body->listView();
    DashboardStockAlertModel* model = body->stockModel();
    scrollStockNearEnd(list);
    QVERIFY(_server->waitForRequests(2));
    QVERIFY(QTest::qWaitFor([&] { return model->footer() == DashboardStockAlertModel::Footer::retry; }, 3000));
    QCOMPARE(model->itemRows(), 100);
    QCOMPARE(body->state(), DashboardPanelBody::State::rows);
    QCOMPARE(body->summaryAmountText(), QStringLiteral("showing 100"));
    QVERIFY(!body->list()->isLoadingMore());
    // The page counter stays at 1 after the failure, so the next page to ask for is still 2. Had
    // it moved on, "Retry" would skip variants 101 to 200.
    QCOMPARE(body->list()->page(), 1);
    QVERIFY(QTest::qWaitFor([] { return !Toaster::history().isEmpty(); }, 2000));

    list->scrollToBottom();
    // Moves the bar a little while it stays near the end, where a scroll would normally ask for
    // the next page. After a failure it must not.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() - 10);
    QTest::qWait(200);
    QCOMPARE(_server->requests().size(), 2);

    failing = false;
    const QModelIndex retry = model->index(model->footerRow(), 0);
    // The role marks the footer as a row that reacts to a click, unlike the rows of the variants.
    QVERIFY(retry.data(dashboard::kPanelRowDrillRole).toBool());
    // The row has to be scrolled into view before the click. visualRect gives its place in the
    // viewport's coordinates, which is why the click is sent to the viewport and not to the list.
    list->scrollTo(retry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(retry).center());
    QVERIFY(_server->waitForRequests(3));
    QCOMPARE(_server->lastRequest().query, QByteArray("store_id=s1&limit=100&page=2"));
    QVERIFY(QTest::qWaitFor([&] { return model->itemRows() == 200; }, 3000));
    QVERIFY(QTest::qWaitFor([&] { return model->footer() == DashboardStockAlertModel::Footer::none; }, 3000));
    QCOMPARE(body->summaryAmountText(), QStringLiteral("showing 200"));
    // Row 100 holds variant 101, so the page asked for again follows the first one without a gap
    // or a repeat.
    QCOMPARE(body->itemAt(100, false).variantId, 101);
  }

  // A server that counts 250 but brings nothing on page 2: paging ends for that load, however
  // often the list is scrolled to its end; a pull starts again from page 1 and pages once more.
  void emptyPageEndsPaging() {
    // Every page after the first is empty but still reports 250. The list can therefore not rely
    // on the total to know that there is nothing more to get.
    _server->on("GET", kOutPath).respond([](const RecordedRequest& request) {
      return std::pair{200, stockPageOf(request) == 1 ? stockPage(250, 1, 100) : stockPage(250, 0, 0)};
    });
    OpenStockPanel& open = openPanel(false, {1366, 768});
    DashboardStockAlertBody* body = open.body();
    QVERIFY(waitForStockState(body, DashboardPanelBody::State::rows));
    QListView* list = body->listView();
    scrollStockNearEnd(list);
    QVERIFY(_server->waitForRequests(2));
    // Waits until the empty page has been taken in. Scrolling before that would be ignored because
    // a page is still loading, and the loop below would prove nothing.
    QVERIFY(QTest::qWaitFor([&] { return !body->list()->isLoadingMore(); }, 3000));
    settle();
    for (int turn = 0; turn < 4; ++turn) {
      list->verticalScrollBar()->setValue(0);
      list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
      QTest::qWait(80);
    }
    QCOMPARE(_server->requests().size(), 2);
    // 100 variants and no footer: neither a spinner nor a retry row is left. The summary keeps the
    // server's count of 250.
    QCOMPARE(body->stockModel()->rowCount(), 100);
    QCOMPARE(body->summaryCountText(), QStringLiteral("250 items unavailable"));

    // A pull acts from the top of the list, so the bar is brought there first.
    list->verticalScrollBar()->setValue(0);
    pullStockDown(body->scrollArea());
    QVERIFY(_server->waitForRequests(3));
    QCOMPARE(stockPageOf(_server->lastRequest()), 1);
    QVERIFY(waitForStockState(body, DashboardPanelBody::State::rows));
    // Paging had ended for the earlier load; the new one asks for page 2 again.
    scrollStockNearEnd(list);
    QVERIFY(_server->waitForRequests(4));
    QCOMPARE(stockPageOf(_server->lastRequest()), 2);
  }

  // Page 2 is still on its way when a pull starts the list again: the fresh page 1 shows, and
  // page 2, arriving after it, is not added to the new load.
  void pageBeforePullIsDropped() {
    // Switches the names from "Old n" to "Fresh n", so that the rows of the two loads can be told
    // apart although their ids are the same.
    int fresh = 0;
    _server->on("GET", kLowPath).respond([&fresh](const RecordedRequest& request) {
      const int page = stockPageOf(request);
      return std::pair{200, stockPage(250, (page - 1) * 100 + 1, 100, fresh > 0 ? "Fresh" : "Old")};
    });
    OpenStockPanel& open = openPanel(true, {1366, 768});
    DashboardStockAlertBody* body = open.body();
    QVERIFY(waitForStockState(body, DashboardPanelBody::State::rows));
    QListView* list = body->listView();
    _server->on("GET", kLowPath).delay(std::chrono::milliseconds(700));
    scrollStockNearEnd(list);
    QVERIFY(_server->waitForRequests(2));
    QCOMPARE(body->stockModel()->footer(), DashboardStockAlertModel::Footer::spinner);

    fresh = 1;
    // Applies to the requests from here on. Page 2 of the first load has already been received and
    // stays held back for its 700 ms, so the fresh page 1 overtakes it.
    _server->on("GET", kLowPath).delay(std::chrono::milliseconds(0));
    list->verticalScrollBar()->setValue(0);
    pullStockDown(body->scrollArea());
    QVERIFY(_server->waitForRequests(3));
    QCOMPARE(stockPageOf(_server->lastRequest()), 1);
    QVERIFY(waitForStockState(body, DashboardPanelBody::State::rows));
    QCOMPARE(body->itemAt(0, false).productName, QStringLiteral("Fresh 1"));
    // Page 2 of the first load arrives now.
    QTest::qWait(900);
    // Checked after a wait of 900 ms, longer than page 2's delay. 200 rows would mean that the
    // late page was appended, 101 that a footer was left behind.
    QCOMPARE(body->stockModel()->itemRows(), 100);
    QCOMPARE(body->stockModel()->rowCount(), 100);
    QCOMPARE(body->summaryAmountText(), QStringLiteral("showing 100"));
    for (int row = 0; row < 100; ++row) QVERIFY(body->itemAt(row, false).productName.startsWith("Fresh"));
    QCOMPARE(_server->requests().size(), 3);
  }

  void firstPageEmptyOrFailed_data() {
    QTest::addColumn<bool>("low");
    // The expected state travels through the table as an int and is cast back to the enum when it
    // is awaited.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("low stock empty") << true << 200 << int(DashboardPanelBody::State::empty)
                                     << "Nothing is running low.";
    QTest::newRow("out of stock empty") << false << 200 << int(DashboardPanelBody::State::empty)
                                        << "Nothing is out of stock.";
    QTest::newRow("failed") << true << 500 << int(DashboardPanelBody::State::error) << "Stock is being counted";
  }
  // An empty first page shows the kind's message, a failed one its message and "Retry"; pulling
  // (or "Retry") asks for page 1 again.
  void firstPageEmptyOrFailed() {
    QFETCH(bool, low);
    QFETCH(int, status);
    QFETCH(int, state);
    QFETCH(QString, text);
    const QByteArray path = low ? kLowPath : kOutPath;
    if (status == 200) {
      _server->on("GET", path).reply(200, stockEnvelope(Json{{"total_count", 0}, {"items", Json::array()}}));
    } else {
      _server->on("GET", path).reply(status, Json{{"message", "Stock is being counted"}});
      // Has to be registered before the panel is opened, as the first load writes the warning. It
      // is also a check: Qt Test fails the test if the warning does not come.
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Dashboard panel load failed")));
    }
    OpenStockPanel& open = openPanel(low, {1366, 768});
    DashboardStockAlertBody* body = open.body();
    QVERIFY(waitForStockState(body, DashboardPanelBody::State(state)));
    if (status == 200) {
      QCOMPARE(body->emptyText(), text);
    } else {
      QCOMPARE(body->controller()->error(), std::optional<QString>(text));
    }

    // Replaces the empty or failing reply before the panel asks again, so the second load brings
    // two variants.
    _server->on("GET", path).reply(200, stockPage(2, 1, 2));
    if (status == 200) {
      pullStockDown(body->scrollArea());
    } else {
      // The button is looked for inside the scroll area, where the failed state shows it. An empty
      // list is reloaded by a pull instead.
      auto* retry = body->scrollArea()->findChild<QPushButton*>(QStringLiteral("details_retry"));
      QVERIFY(retry && retry->isVisible());
      QTest::mouseClick(retry, Qt::LeftButton);
    }
    QVERIFY(waitForStockState(body, DashboardPanelBody::State::rows));
    QCOMPARE(_server->requests().size(), 2);
    QCOMPARE(stockPageOf(_server->lastRequest()), 1);
    QCOMPARE(body->stockModel()->rowCount(), 2);
  }

 private:
  // Opens the panel for one kind in a new window and returns once its route is up. The reference
  // points into _open, so it is valid until the next call or cleanup.
  OpenStockPanel& openPanel(bool low, QSize size) {
    _window = std::make_unique<OverlayTestWindow>(size);
    _open = std::make_unique<OpenStockPanel>();
    QWidget* context = _window->window.get();
    QCoro::Task<void> task = low ? DashboardLowStockPanel::show(context) : DashboardOutOfStockPanel::show(context);
    // The task is captured and not awaited, since it would not end before the panel is closed. The
    // runner keeps it going and the outcome records how it ended.
    _open->runner = captureTask(std::move(task), &_open->outcome);
    QTest::qWaitFor([this] { return _window->topRoute() != nullptr; }, 3000);
    _open->route = _window->topRoute();
    settle();
    return *_open;
  }

  // cleanup resets these one by one. Plain destruction in reverse order would remove _open before
  // _window, while the task that writes into _open could still be running.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<OverlayTestWindow> _window;
  std::unique_ptr<OpenStockPanel> _open;
};

// The .moc include below belongs to the Q_OBJECT class declared in this source file and has to
// come after it.
TAVORO_TEST_MAIN(TstDashboardStockPanels)
#include "tst_dashboard_stock_panels.moc"
