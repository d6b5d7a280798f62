// The kitchen queue's controller against the fake server: a full load's two searches sent at once
// with their bodies, each list keeping its own kind; a failed and an unreadable list; switching
// tabs onto a list with and without rows; paging with a failed next page; a delayed older reply
// dropped; the lists' sync after a load and after `updateOrder`, over small fixtures; the reply's
// limit; no store.
#include "kitchen_test_env.h"

#include "app/helpers/detached_task.h"

#include "screens/admin/kitchen/kitchen_api.h"
#include "support/await_task.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

Order kitchenDecoded(const Json& json) { return Order::fromJson(json); }

}  // namespace

class TstKitchenController : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _env = std::make_unique<KitchenServerEnv>(QString());
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    _context.reset();
    _env.reset();
  }

  // Both searches leave before either answers, with the same body; each list keeps only its own
  // kind (a done order in the pending answer shows nowhere), the totals as the server said.
  void fullLoadAsksBothListsAtOnce() {
    Json pending = Json::array({kitchenOrder(1, 2), kitchenOrder(2, 0, 2), kitchenOrder(3, 1, 1)});
    Json completed = Json::array({kitchenOrder(4, 0, 1), kitchenOrder(5, 1), kitchenOrder(6, 0, 0, 2), kitchenOrder(7, 0)});
    _env->server.on("POST", kKitchenPendingPath).reply(200, kitchenPage(pending)).delay(300ms);
    _env->server.on("POST", kKitchenCompletedPath).reply(200, kitchenPage(completed)).delay(300ms);
    KitchenController c;
    QElapsedTimer clock;
    clock.start();
    runDetached(c.init(_context.get()), QStringLiteral("test"));
    QVERIFY(c.isLoading());
    QVERIFY(_env->server.waitForRequests(2, 250ms));
    QVERIFY2(clock.elapsed() < 300, "the second search waited for the first");
    QTRY_VERIFY(!c.isLoading());
    QCOMPARE(_env->bodies(kKitchenPendingPath), QList<QByteArray>{kitchenBodyText()});
    QCOMPARE(_env->bodies(kKitchenCompletedPath), QList<QByteArray>{kitchenBodyText()});
    QCOMPARE(kitchenIds(c.pendingOrders()), (QStringList{"1", "3"}));
    // Without lines, or with only returned ones, an order is done.
    QCOMPARE(kitchenIds(c.completedOrders()), (QStringList{"4", "6", "7"}));
    QCOMPARE(c.pendingTotal(), qint64(3));
    QCOMPARE(c.completedTotal(), qint64(4));
    QVERIFY(_env->toasts().isEmpty());
  }

  // A list that fails or cannot be read leaves it as it was (emptied by the load) and says so; the
  // other list takes its rows; the flag clears.
  void aFailedListKeepsTheOther() {
    _env->server.on("POST", kKitchenPendingPath).reply(200, kitchenPage(Json::array({kitchenOrder(1, 1)})));
    _env->server.on("POST", kKitchenCompletedPath).reply(500, Json{{"message", "Kitchen offline"}});
    KitchenController c;
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    QCOMPARE(kitchenIds(c.pendingOrders()), QStringList{"1"});
    QVERIFY(c.completedOrders().isEmpty());
    QVERIFY(!c.isLoading());
    QCOMPARE(_env->toasts(), QStringList{"Kitchen offline"});

    _env->server.on("POST", kKitchenCompletedPath).reply(200, Json{{"data", Json{{"data", "not rows"}}}});
    QVERIFY(awaitTask(c.refresh()).finished);
    QCOMPARE(kitchenIds(c.pendingOrders()), QStringList{"1"});
    QCOMPARE(_env->toasts().last(), KitchenApi::kUnreadableReply);
  }

  // A tab whose list has rows sends nothing; an empty one reloads both lists; the tab already
  // shown does nothing.
  void setTabLoadsOnlyOntoAnEmptyList() {
    _env->serve(Json::array({kitchenOrder(1, 1)}), Json::array());
    KitchenController c;
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    QCOMPARE(_env->searches(), 2);
    QVERIFY(awaitTask(c.setTab(KitchenTab::pending)).finished);
    QCOMPARE(_env->searches(), 2);
    QVERIFY(awaitTask(c.setTab(KitchenTab::completed)).finished);
    QCOMPARE(_env->searches(), 4);
    QCOMPARE(c.activeTab(), KitchenTab::completed);

    _env->serve(Json::array({kitchenOrder(1, 1)}), Json::array({kitchenOrder(2, 0, 1)}));
    QVERIFY(awaitTask(c.refresh()).finished);
    QCOMPARE(_env->searches(), 6);
    QVERIFY(awaitTask(c.setTab(KitchenTab::pending)).finished);
    QVERIFY(awaitTask(c.setTab(KitchenTab::completed)).finished);
    QCOMPARE(_env->searches(), 6);
  }

  // The next page of the active list only, appended; a failed page steps back and keeps the rows;
  // nothing past the last page. The body carries the keyword and sort kept.
  void nextPagesAndAFailedOne() {
    _env->server.on("POST", kKitchenPendingPath).reply(200, kitchenPage(Json::array({kitchenOrder(1, 1)}), 1, 3));
    _env->server.on("POST", kKitchenPendingPath, Json{{"page", 2}}).reply(500, Json{{"message", "Try again"}});
    _env->server.on("POST", kKitchenCompletedPath).reply(200, kitchenPage(Json::array(), 1, 1));
    KitchenController c;
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    QVERIFY(awaitTask(c.applySort(QStringLiteral("reference"), false)).finished);
    QVERIFY(c.hasMore());
    const quint64 lineage = c.ordersIdentity();
    QVERIFY(awaitTask(c.loadMore()).finished);
    QCOMPARE(c.pendingPage(), qint64(1));
    QCOMPARE(kitchenIds(c.pendingOrders()), QStringList{"1"});
    QVERIFY(!c.isLoadingMore());

    _env->server.on("POST", kKitchenPendingPath, Json{{"page", 2}})
        .reply(200, kitchenPage(Json::array({kitchenOrder(2, 1), kitchenOrder(3, 0, 1)}), 2, 3));
    QVERIFY(awaitTask(c.loadMore()).finished);
    QCOMPARE(c.pendingPage(), qint64(2));
    // The page's done order is not the pending list's to keep (nor to move); the rest is appended
    // to the list in its lineage.
    QCOMPARE(kitchenIds(c.pendingOrders()), (QStringList{"1", "2"}));
    QVERIFY(c.completedOrders().isEmpty());
    QCOMPARE(c.ordersIdentity(), lineage);

    _env->server.on("POST", kKitchenPendingPath, Json{{"page", 3}})
        .reply(200, kitchenPage(Json::array({kitchenOrder(4, 1)}), 3, 3));
    QVERIFY(awaitTask(c.loadMore()).finished);
    QCOMPARE(kitchenIds(c.pendingOrders()), (QStringList{"1", "2", "4"}));
    QCOMPARE(c.ordersIdentity(), lineage);
    QVERIFY(!c.hasMore());
    const int before = _env->searches();
    QVERIFY(awaitTask(c.loadMore()).finished);
    QCOMPARE(_env->searches(), before);

    const QList<QByteArray> sent = _env->bodies(kKitchenPendingPath);
    QCOMPARE(sent.mid(sent.size() - 3),
             (QList<QByteArray>{kitchenBodyText("", 2, 20, "reference", "DESC"), kitchenBodyText("", 2, 20, "reference", "DESC"),
                                kitchenBodyText("", 3, 20, "reference", "DESC")}));
  }

  // A slow answer to an older load arrives after a search's: each list keeps the newer rows, and
  // the loading flag clears when the newest load ends, not the first.
  void aDelayedOlderReplyIsDropped() {
    _env->server.on("POST", kKitchenPendingPath).reply(200, kitchenPage(Json::array({kitchenOrder(1, 1)}))).delay(600ms);
    _env->server.on("POST", kKitchenCompletedPath).reply(200, kitchenPage(Json::array({kitchenOrder(2, 0, 1)}))).delay(600ms);
    _env->server.on("POST", kKitchenPendingPath, Json{{"keyword", "ORD-9"}})
        .reply(200, kitchenPage(Json::array({kitchenOrder(9, 1)})))
        .delay(100ms);
    _env->server.on("POST", kKitchenCompletedPath, Json{{"keyword", "ORD-9"}})
        .reply(200, kitchenPage(Json::array()))
        .delay(100ms);
    KitchenController c;
    runDetached(c.init(_context.get()), QStringLiteral("test"));
    QVERIFY(_env->server.waitForRequests(2));
    auto searched = awaitTask(c.search(QStringLiteral("ORD-9")));
    QVERIFY(searched.finished);
    QVERIFY(!c.isLoading());
    QCOMPARE(kitchenIds(c.pendingOrders()), QStringList{"9"});
    QTRY_COMPARE(_env->server.requests().size(), 4);
    QTest::qWait(700);  // the older answers have come and gone
    QCOMPARE(kitchenIds(c.pendingOrders()), QStringList{"9"});
    QVERIFY(c.completedOrders().isEmpty());
    QVERIFY(!c.isLoading());
  }

  void syncAndUpdateOrder_data() {
    QTest::addColumn<Json>("pending");
    QTest::addColumn<Json>("completed");
    QTest::addColumn<Json>("update");  // null: none
    QTest::addColumn<QStringList>("pendingIds");
    QTest::addColumn<QStringList>("completedIds");
    // On the load's sync: the pending entry wins over the completed one.
    QTest::newRow("in both lists after a load: Pending only")
        << Json::array({kitchenOrder(1, 1), kitchenOrder(2, 1)})
        << Json::array({kitchenOrder(3, 0, 1), kitchenOrder(1, 0, 1)}) << Json() << QStringList{"1", "2"}
        << QStringList{"3"};
    QTest::newRow("ids compared by kind and value")
        << Json::array({kitchenOrder(1, 1)}) << Json::array({kitchenOrder("1", 0, 1)}) << Json() << QStringList{"1"}
        << QStringList{"\"1\""};
    QTest::newRow("last line done: to the top of Completed")
        << Json::array({kitchenOrder(1, 1), kitchenOrder(2, 1)}) << Json::array({kitchenOrder(3, 0, 1)})
        << kitchenOrder(2, 0, 1) << QStringList{"1"} << QStringList{"2", "3"};
    QTest::newRow("done and on Completed: replaced in place")
        << Json::array({kitchenOrder(1, 1)}) << Json::array({kitchenOrder(3, 0, 1), kitchenOrder(4, 0, 1), kitchenOrder(5, 0, 1)})
        << kitchenOrder(4, 0, 2, 0, "ORD-4B") << QStringList{"1"} << QStringList{"3", "4", "5"};
    QTest::newRow("lines pending again: to the top of Pending")
        << Json::array({kitchenOrder(1, 1)}) << Json::array({kitchenOrder(3, 0, 1), kitchenOrder(4, 0, 1)})
        << kitchenOrder(4, 1, 1) << QStringList{"4", "1"} << QStringList{"3"};
    QTest::newRow("still pending: replaced in place")
        << Json::array({kitchenOrder(1, 2), kitchenOrder(2, 2)}) << Json::array() << kitchenOrder(1, 1, 1)
        << QStringList{"1", "2"} << QStringList{};
    QTest::newRow("only returned lines left: done")
        << Json::array({kitchenOrder(1, 1)}) << Json::array() << kitchenOrder(1, 0, 0, 1) << QStringList{}
        << QStringList{"1"};
  }
  void syncAndUpdateOrder() {
    QFETCH(Json, pending);
    QFETCH(Json, completed);
    QFETCH(Json, update);
    QFETCH(QStringList, pendingIds);
    QFETCH(QStringList, completedIds);
    _env->serve(pending, completed);
    KitchenController c;
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    const int requests = _env->searches();
    if (!update.is_null()) c.updateOrder(kitchenDecoded(update));
    QCOMPARE(kitchenIds(c.pendingOrders()), pendingIds);
    QCOMPARE(kitchenIds(c.completedOrders()), completedIds);
    QCOMPARE(_env->searches(), requests);
    if (!update.is_null()) {
      const QList<Order>& now = kitchenPendingItemCount(kitchenDecoded(update)) > 0 ? c.pendingOrders() : c.completedOrders();
      const auto it = std::find_if(now.begin(), now.end(), [&](const Order& o) { return o.id == kitchenDecoded(update).id; });
      QVERIFY(it != now.end());
      QCOMPARE(it->reference, kitchenDecoded(update).reference);
    }
  }

  void replyLimit_data() {
    QTest::addColumn<int>("replied");
    QTest::addColumn<int>("next");
    QTest::newRow("0 keeps the page size") << 0 << 20;
    QTest::newRow("50 becomes the page size") << 50 << 50;
  }
  // The reply's limit, when 1 or more, is the next request's for both lists.
  void replyLimit() {
    QFETCH(int, replied);
    QFETCH(int, next);
    _env->server.on("POST", kKitchenPendingPath).reply(200, kitchenPage(Json::array({kitchenOrder(1, 1)}), 1, 2, replied));
    _env->server.on("POST", kKitchenCompletedPath).reply(200, kitchenPage(Json::array(), 1, 1, replied));
    KitchenController c;
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    QCOMPARE(c.limit(), qint64(next));
    QVERIFY(awaitTask(c.loadMore()).finished);
    QVERIFY(awaitTask(c.refresh()).finished);
    QCOMPARE(_env->bodies(kKitchenPendingPath).at(1), kitchenBodyText("", 2, next));
    QCOMPARE(_env->bodies(kKitchenCompletedPath).last(), kitchenBodyText("", 1, next));
  }

  // The footer's rows per page: 0 and the current limit change nothing; another reloads both
  // lists from page 1 with it.
  void changeLimitOnlyForANewPositiveLimit() {
    _env->server.on("POST", kKitchenPendingPath).reply(200, kitchenPage(Json::array({kitchenOrder(1, 1)}), 1, 3));
    _env->server.on("POST", kKitchenPendingPath, Json{{"page", 2}}).reply(200, kitchenPage(Json::array({kitchenOrder(2, 1)}), 2, 3));
    _env->server.on("POST", kKitchenCompletedPath).reply(200, kitchenPage(Json::array()));
    KitchenController c;
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    QVERIFY(awaitTask(c.loadMore()).finished);
    QVERIFY(awaitTask(c.changeLimit(0)).finished);
    QVERIFY(awaitTask(c.changeLimit(20)).finished);
    QCOMPARE(_env->searches(), 3);
    QVERIFY(awaitTask(c.changeLimit(30)).finished);
    QCOMPARE(_env->bodies(kKitchenPendingPath).last(), kitchenBodyText("", 1, 30));
    QCOMPARE(_env->bodies(kKitchenCompletedPath).last(), kitchenBodyText("", 1, 30));
    QCOMPARE(c.pendingPage(), qint64(1));
    QCOMPARE(kitchenIds(c.pendingOrders()), QStringList{"1"});
  }

  // Without a store nothing goes out, and it is said once; before `init` nothing at all.
  void nothingWithoutAStoreOrAContext() {
    _env->serve(Json::array(), Json::array());
    KitchenController early;
    QVERIFY(awaitTask(early.refresh()).finished);
    QCOMPARE(_env->searches(), 0);
    _env->auth->auth().clearSelectedStore();
    KitchenController c;
    QVERIFY(awaitTask(c.init(_context.get())).finished);
    QVERIFY(awaitTask(c.search(QStringLiteral("x"))).finished);
    QCOMPARE(_env->searches(), 0);
    QCOMPARE(_env->toasts(), (QStringList{KitchenApi::kNoStoreSelected, KitchenApi::kNoStoreSelected}));
  }

 private:
  std::unique_ptr<KitchenServerEnv> _env;
  std::unique_ptr<QObject> _context;
};

TAVORO_TEST_MAIN(TstKitchenController)
#include "tst_kitchen_controller.moc"
