// The orders list controller against the fake server: the body after each operation and after a
// mix of them; the kitchen's first body; paging, a limit of 0, failed and unreadable pages; a
// delayed older reply dropped; load more guarded; the typed search at the real 400 ms once;
// updateOrder in place; the lease; no store.
#include "screens/admin/orders/orders_controller.h"

#include "app/helpers/app_clock.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "locator.h"
#include "screens/admin/orders/orders_api.h"
#include "shared/models/json_rules.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kOrdersListPath = "/admin/5/orders/search";

// Two rows per page (ids page*10+1 and +2, the keyword as their reference), the request's limit
// echoed, `lastPage` pages.
Json ordersPageReply(const RecordedRequest& request, qint64 lastPage) {
  const Json body = request.json();
  const qint64 page = body.value("page", qint64(1));
  const std::string keyword = body.value("keyword", std::string());
  Json rows = Json::array();
  for (qint64 n = 1; n <= 2; ++n) rows.push_back(Json{{"id", page * 10 + n}, {"reference", keyword}, {"total", 100}});
  return Json{{"data", Json{{"data", rows}, {"total", lastPage * 2}, {"page", page}, {"last_page", lastPage},
                            {"limit", body.value("limit", qint64(20))}, {"has_next_page", page < lastPage},
                            {"has_previous_page", page > 1}}}};
}

QByteArray ordersBodyText(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

QList<QByteArray> ordersSentBodies(const FakeRestServer& server) {
  QList<QByteArray> sent;
  for (const RecordedRequest& request : server.requests()) sent << QByteArray::fromStdString(request.json().dump());
  return sent;
}

QStringList ordersRowIds(const OrdersController& controller) {
  QStringList ids;
  for (const Order& order : controller.orders()) ids << order.id.toText();
  return ids;
}

}  // namespace

class TstOrdersController : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    _context = std::make_unique<QObject>();
    // 2025-03-05 00:30 in the company's +08:00 (no company zone: +8), the day before in UTC.
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 3, 4), QTime(16, 30), Qt::UTC));
    _toasts.clear();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _server->on("POST", kOrdersListPath).respond([](const RecordedRequest& request) {
      return std::pair<int, Json>(200, ordersPageReply(request, 3));
    });
  }
  void cleanup() {
    UserMessages::connectSink({});
    _clock.reset();
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // The orders screen's first load asks for today's company date; each operation then sends the
  // whole body; a tab and a status filter clear each other; operations that change nothing send
  // nothing.
  void bodyAfterEachOperation() {
    OrdersController c;
    c.useDateRangeMode();
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    QVERIFY(awaitTask(c.loadMore()).finished);
    QCOMPARE(ordersRowIds(c), (QStringList{"11", "12", "21", "22"}));
    QVERIFY(awaitTask(c.applyFilters(std::nullopt, QStringLiteral("Pending"))).finished);
    QVERIFY(awaitTask(c.selectPaymentStatus(QStringLiteral("Paid"))).finished);
    QCOMPARE(c.statusFilter(), std::nullopt);
    QVERIFY(awaitTask(c.selectPaymentStatus(QStringLiteral("Paid"))).finished);  // the same tab: nothing
    QVERIFY(awaitTask(c.applyFilters(std::nullopt, QStringLiteral("Voided"))).finished);
    QCOMPARE(c.paymentStatus(), std::nullopt);
    QVERIFY(awaitTask(c.applyFilters(QStringLiteral("GCash"), QStringLiteral(" "))).finished);
    QVERIFY(awaitTask(c.selectPaymentStatus(QStringLiteral("Unpaid"))).finished);
    QVERIFY(awaitTask(c.clearFilters()).finished);
    QCOMPARE(c.paymentStatus(), std::optional<QString>(QStringLiteral("Unpaid")));
    QVERIFY(awaitTask(c.selectPaymentStatus(std::nullopt)).finished);
    QVERIFY(awaitTask(c.applySort(QStringLiteral("total"), false)).finished);
    QVERIFY(awaitTask(c.applySort(QStringLiteral("total"), false)).finished);  // unchanged: nothing
    QVERIFY(awaitTask(c.applySort(QStringLiteral("reference"), true)).finished);
    QVERIFY(awaitTask(c.clearSort()).finished);
    QVERIFY(awaitTask(c.clearSort()).finished);  // no sort: nothing
    QVERIFY(awaitTask(c.applyDateRange(AppDateRange())).finished);
    QVERIFY(awaitTask(c.changeLimit(50)).finished);
    QVERIFY(awaitTask(c.changeLimit(50)).finished);  // the current limit: nothing
    QVERIFY(awaitTask(c.changeLimit(0)).finished);   // not positive: nothing
    QVERIFY(awaitTask(c.submitSearch(QStringLiteral("  ORD-1 "))).finished);
    QCOMPARE(c.searchText(), QStringLiteral("ORD-1"));
    QVERIFY(awaitTask(c.clearSearch()).finished);
    QVERIFY(awaitTask(c.clearSearch()).finished);  // empty text: still a refresh
    QVERIFY(awaitTask(c.applyDateRange(AppDateRange(QDate(2025, 3, 1), QDate(2025, 3, 3)))).finished);
    QVERIFY(awaitTask(c.toggleTodayOnly()).finished);

    auto body = [](const char* head, const char* filters) {
      return ordersBodyText((QByteArray("{") + head + ",\"filters\":" + filters + "}").constData());
    };
    const char* const dflt = R"("keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC")";
    const char* const dflt50 = R"("keyword":"","page":1,"limit":50,"sort_by":"created_at","order_by":"DESC")";
    const char* const todayDates = R"({"start_date":"2025-03-05","end_date":"2025-03-05")";
    auto withToday = [&](const char* more) { return QByteArray(todayDates) + more + "}"; };
    const QList<QByteArray> expected{
        body(dflt, withToday("").constData()),
        body(R"("keyword":"","page":2,"limit":20,"sort_by":"created_at","order_by":"DESC")", withToday("").constData()),
        body(dflt, withToday(R"(,"status":"Pending")").constData()),
        body(dflt, withToday(R"(,"status":"Paid")").constData()),
        body(dflt, withToday(R"(,"status":"Voided")").constData()),
        body(dflt, withToday(R"(,"payment_method":"GCash")").constData()),
        body(dflt, withToday(R"(,"status":"Unpaid","payment_method":"GCash")").constData()),
        body(dflt, withToday(R"(,"status":"Unpaid")").constData()),
        body(dflt, withToday("").constData()),
        body(R"("keyword":"","page":1,"limit":20,"sort_by":"total","order_by":"DESC")", withToday("").constData()),
        body(R"("keyword":"","page":1,"limit":20,"sort_by":"reference","order_by":"ASC")", withToday("").constData()),
        body(dflt, withToday("").constData()),
        body(dflt, "{}"),
        body(dflt50, "{}"),
        body(R"("keyword":"ORD-1","page":1,"limit":50,"sort_by":"created_at","order_by":"DESC")", "{}"),
        body(dflt50, "{}"),
        body(dflt50, "{}"),
        body(dflt50, R"({"start_date":"2025-03-01","end_date":"2025-03-03"})"),
        body(dflt50, R"({"today_only":true})"),
    };
    const QList<QByteArray> sent = ordersSentBodies(*_server);
    QCOMPARE(sent.size(), expected.size());
    for (qsizetype i = 0; i < sent.size(); ++i) QVERIFY2(sent.at(i) == expected.at(i), sent.at(i).constData());
    QCOMPARE(_server->hits("POST", kOrdersListPath), int(expected.size()));
  }

  // The kitchen keeps today-only: its first body filters on nothing else. A mix of a tab, a
  // sort, a payment method and a search on the next page keeps every part.
  void kitchenBodyAndAMix() {
    OrdersController kitchen;
    QVERIFY(awaitTask(kitchen.init(_context.get())).finished);
    QCOMPARE(ordersSentBodies(*_server).last(),
             ordersBodyText(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC",
                 "filters":{"today_only":true}})"));

    OrdersController c;
    c.useDateRangeMode();
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    QVERIFY(awaitTask(c.applyFilters(QStringLiteral("Cash"), QStringLiteral("Pending"))).finished);
    QVERIFY(awaitTask(c.selectPaymentStatus(QStringLiteral("Partially Paid"))).finished);
    QVERIFY(awaitTask(c.applySort(QStringLiteral("created_at"), true)).finished);
    QVERIFY(awaitTask(c.applyDateRange(AppDateRange(QDate(2025, 2, 1), QDate(2025, 2, 28)))).finished);
    QVERIFY(awaitTask(c.submitSearch(QStringLiteral("R-9"))).finished);
    QVERIFY(awaitTask(c.loadMore()).finished);
    QCOMPARE(ordersSentBodies(*_server).last(),
             ordersBodyText(R"({"keyword":"R-9","page":2,"limit":20,"sort_by":"created_at","order_by":"ASC",
                 "filters":{"start_date":"2025-02-01","end_date":"2025-02-28","status":"Partially Paid",
                 "payment_method":"Cash"}})"));
  }

  // A reply's limit counts only from 1; a failed later page steps back and keeps the rows; a page
  // that cannot be read is said once and keeps the rows (never an empty list); after a failed
  // first page no later page is asked for.
  void pagingAndFailures() {
    _server->on("POST", kOrdersListPath).respond([](const RecordedRequest& request) {
      Json reply = ordersPageReply(request, 3);
      reply["data"]["limit"] = 0;
      return std::pair<int, Json>(200, reply);
    });
    OrdersController c;
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    QCOMPARE(c.limit(), qint64(20));
    QVERIFY(awaitTask(c.loadMore()).finished);
    QCOMPARE(c.page(), qint64(2));

    _server->on("POST", kOrdersListPath, Json{{"page", 3}}).reply(500, Json{{"message", "Boom"}});
    QVERIFY(awaitTask(c.loadMore()).finished);
    QCOMPARE(c.page(), qint64(2));
    QCOMPARE(c.lastPage(), qint64(3));
    QCOMPARE(ordersRowIds(c), (QStringList{"11", "12", "21", "22"}));
    QCOMPARE(_toasts, QStringList{"Boom"});
    QCOMPARE(c.errorMessage(), std::optional<QString>(QStringLiteral("Boom")));

    _toasts.clear();
    _server->on("POST", kOrdersListPath, Json{{"keyword", "broken"}})
        .reply(200, Json{{"data", Json{{"data", "rows"}, {"total", 0}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                                       {"has_next_page", false}, {"has_previous_page", false}}}});
    QVERIFY(awaitTask(c.submitSearch(QStringLiteral("broken"))).finished);
    QCOMPARE(_toasts, QStringList{OrdersApi::kUnreadableReply});
    QCOMPARE(ordersRowIds(c), (QStringList{"11", "12", "21", "22"}));
    QCOMPARE(c.errorMessage(), std::optional<QString>(OrdersApi::kUnreadableReply));
    QVERIFY(!c.isLoading() && !c.isLoadingMore());

    _server->clearRequests();
    QCOMPARE(c.lastPage(), qint64(1));
    QVERIFY(awaitTask(c.loadMore()).finished);
    QVERIFY(_server->requests().isEmpty());
  }

  // Two refreshes overlap: the older one answers last and is dropped.
  void delayedOlderReplyDropped() {
      _server->on("POST", kOrdersListPath, Json{{"keyword", "A"}}).respond([](const RecordedRequest&) {
      return std::pair<int, Json>(200, Json{{"data", Json{{"data", Json::array({Json{{"id", 1}}})}, {"total", 1}, {"page", 1},
          {"last_page", 1}, {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}}}});
    }).delay(std::chrono::milliseconds(500));
    _server->on("POST", kOrdersListPath, Json{{"keyword", "B"}}).respond([](const RecordedRequest&) {
      return std::pair<int, Json>(200, Json{{"data", Json{{"data", Json::array({Json{{"id", 2}}})}, {"total", 1}, {"page", 1},
          {"last_page", 1}, {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}}}});
    }).delay(std::chrono::milliseconds(50));
    OrdersController c;
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    QSignalSpy resets(&c, &OrdersController::itemsReset);
    TaskOutcome<void> first;
    TaskOutcome<void> second;
    auto runFirst = captureTask(c.submitSearch(QStringLiteral("A")), &first);
    QVERIFY(_server->waitForRequests(2));
    auto runSecond = captureTask(c.submitSearch(QStringLiteral("B")), &second);
    QTRY_VERIFY(first.finished && second.finished);
    QCOMPARE(ordersRowIds(c), QStringList{"2"});
    QCOMPARE(resets.count(), 1);
    QVERIFY(!c.isLoading());
  }

  // While a later page loads, another load more (or the view's) asks nothing; on the last page
  // nothing either.
  void loadMoreGuarded() {
    OrdersController c;
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    _server->on("POST", kOrdersListPath, Json{{"page", 2}}).respond([](const RecordedRequest& request) {
      return std::pair<int, Json>(200, ordersPageReply(request, 2));
    }).delay(std::chrono::milliseconds(200));
    TaskOutcome<void> more;
    auto run = captureTask(c.loadMore(), &more);
    QVERIFY(c.isLoadingMore());
    QVERIFY(awaitTask(c.loadMore()).finished);
    c.startLoadMore(_context.get());
    QTRY_VERIFY(more.finished);
    QCOMPARE(_server->hits("POST", kOrdersListPath), 2);
    QCOMPARE(c.page(), qint64(2));
    QCOMPARE(c.lastPage(), qint64(2));
    QVERIFY(awaitTask(c.loadMore()).finished);
    QCOMPARE(_server->hits("POST", kOrdersListPath), 2);
    QCOMPARE(ordersRowIds(c).size(), 4);
  }

  // Typing reloads once, 400 ms after the last change, with the last text; Enter (submitSearch)
  // drops a pending reload and searches at once.
  void typedSearchWaitsTheRealDebounce() {
    OrdersController c;
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    _server->clearRequests();
    QElapsedTimer sinceLastKey;
    for (const char* text : {"O", "OR", "ORD"}) {
      c.setSearchText(QString::fromLatin1(text));
      sinceLastKey.start();
      QTest::qWait(100);
    }
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(_server->waitForRequests(1, std::chrono::seconds(2)));
    QVERIFY2(sinceLastKey.elapsed() >= 390, qPrintable(QString::number(sinceLastKey.elapsed())));
    QTest::qWait(600);
    QCOMPARE(_server->requests().size(), 1);
    QCOMPARE(_server->lastRequest().json()["keyword"], Json("ORD"));

    _server->clearRequests();
    c.setSearchText(QStringLiteral("X"));
    QVERIFY(awaitTask(c.submitSearch(QStringLiteral("Y"))).finished);
    QTest::qWait(600);
    QCOMPARE(_server->requests().size(), 1);
    QCOMPARE(_server->lastRequest().json()["keyword"], Json("Y"));
  }

  // The order details hand a changed order to the registered list: it replaces its row in place;
  // an order not loaded changes nothing. Closing the screen (the lease) drops a pending search.
  void updateOrderThroughTheLease() {
    auto lease = Locator::instance().lease(std::make_unique<OrdersController>());
    QVERIFY(awaitTask(lease->init(_context.get())).finished);
    QSignalSpy replaced(lease.get(), &OrdersController::itemReplaced);
    OrdersController* found = Locator::instance().find<OrdersController>();
    QCOMPARE(found, lease.get());
    const Order voided = Order::fromJson(Json{{"id", 12}, {"status", "Voided"}});
    QVERIFY(found->updateOrder(voided));
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(replaced.first().first().toLongLong(), 1);
    QCOMPARE(lease->orders().at(1).status, std::optional<QString>(QStringLiteral("Voided")));
    QCOMPARE(ordersRowIds(*lease), (QStringList{"11", "12"}));
    QVERIFY(!found->updateOrder(Order::fromJson(Json{{"id", 99}})));
    QVERIFY(!found->updateOrder(Order::fromJson(Json{{"id", "12"}})));  // the text "12" is another id
    QCOMPARE(_server->requests().size(), 1);

    lease->setSearchText(QStringLiteral("late"));
    QVERIFY(lease->isSearchPending());
    lease.release();
    QVERIFY(!Locator::instance().isRegistered<OrdersController>());
    QTest::qWait(600);
    QCOMPARE(_server->requests().size(), 1);
  }

  // Without a store nothing goes out; the list says "No store selected" and keeps its rows.
  // Before `init` (no context) nothing loads at all.
  void withoutStoreOrContextNoRequest() {
    OrdersController c;
    QVERIFY(awaitTask(c.refresh()).finished);
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    QCOMPARE(ordersRowIds(c).size(), 2);
    _env->auth().clearSelectedStore();
    _server->clearRequests();
    _toasts.clear();
    QVERIFY(awaitTask(c.refresh()).finished);
    QVERIFY(_server->requests().isEmpty());
    QCOMPARE(ordersRowIds(c).size(), 2);
    QCOMPARE(c.errorMessage(), std::optional<QString>(OrdersApi::kNoStoreSelected));
    QCOMPARE(_toasts, QStringList{OrdersApi::kNoStoreSelected});
    QVERIFY(!c.isLoading());
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  std::unique_ptr<ClockOverride> _clock;
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstOrdersController)
#include "tst_orders_controller.moc"
