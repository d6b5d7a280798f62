// The kitchen queue's calls made by the client's own KitchenApi and KitchenController against the
// built demo server: today's seeded sales split into the two lists (oldest first), the keyword,
// one order, completing a line (the last one completes the order) and a whole order, each moving
// the order between the lists, and the refusals as the client shows them.
#include <QtTest>

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "demo_client_session.h"
#include "demo_server_process.h"
#include "screens/admin/kitchen/kitchen_api.h"
#include "screens/admin/kitchen/kitchen_controller.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

QStringList kitchenReferences(const QList<Order>& orders) {
  QStringList out;
  for (const Order& order : orders) out << order.reference.value_or(QString());
  return out;
}

}  // namespace

class DemoServerKitchenTest : public QObject {
  Q_OBJECT

 private:
  DemoServerProcess _server;
  std::unique_ptr<AuthTestEnv> _env;
  QObject _context;
  QStringList _toasts;

  // Whatever the call threw, as the client shows it; empty when it succeeded.
  template <typename T>
  QString refusal(QCoro::Task<T> task) {
    auto outcome = awaitTask(std::move(task));
    return outcome.finished ? thrownMessage(outcome.error) : QStringLiteral("(timed out)");
  }

 private slots:
  void initTestCase() {
    const QString failure = startSignedInClient(_server, _env, _toasts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
  void cleanupTestCase() {
    stopSignedInClient(_env);
  }

  // The reference a seeded order got at start (numbered by time across the year).
  QString referenceOf(const char* id) {
    auto order = awaitTask(KitchenApi::getOrderById(&_context, QString::fromLatin1(id)));
    return order.finished && !order.error ? order.value->reference.value_or(QString()) : QString();
  }

  static bool oldestFirst(const QList<Order>& orders) {
    for (qsizetype i = 1; i < orders.size(); ++i)
      if (*orders[i - 1].createdAt > *orders[i].createdAt) return false;
    return true;
  }

  // Today's sales: the two hand-written ones with lines still to prepare, all the others done; a
  // keyword narrows both lists.
  void queueSplitsTodaysSales() {
    KitchenController queue;
    QVERIFY(awaitTask(queue.init(&_context)).finished);
    const QString pending28 = referenceOf("28"), pending29 = referenceOf("29");
    QCOMPARE(kitchenReferences(queue.pendingOrders()), (QStringList{pending28, pending29}));
    QCOMPARE(queue.pendingTotal(), qint64(2));
    QCOMPARE(kitchenPendingItemCount(queue.pendingOrders().at(1)), 1);
    QVERIFY(!queue.completedOrders().isEmpty());
    QVERIFY(oldestFirst(queue.completedOrders()));
    const QDate today = QDateTime::currentDateTimeUtc().date();
    for (const Order& done : queue.completedOrders()) QCOMPARE(done.createdAt->toUTC().date(), today);
    QVERIFY(awaitTask(queue.search(pending29)).finished);
    QCOMPARE(kitchenReferences(queue.pendingOrders()), QStringList{pending29});
    QVERIFY(queue.completedOrders().isEmpty());
    QVERIFY(_toasts.isEmpty());
  }

  // A line, then the last line of the same order: the order moves to Completed, with the
  // server's message; the whole of another order at once; refusals for what cannot be done.
  void completingLinesAndOrders() {
    KitchenController queue;
    QVERIFY(awaitTask(queue.init(&_context)).finished);
    const QString pending28 = referenceOf("28"), pending29 = referenceOf("29");
    const qint64 doneBefore = queue.completedTotal();
    auto order = awaitTask(KitchenApi::getOrderById(&_context, QStringLiteral("28")));
    QVERIFY2(order.finished && !order.error, qPrintable(thrownMessage(order.error)));
    QCOMPARE(kitchenPendingItemCount(*order.value), 2);

    _toasts.clear();
    auto first = awaitTask(KitchenApi::completeOrderItem(&_context, QStringLiteral("28"), QStringLiteral("28001")));
    QVERIFY2(first.finished && !first.error, qPrintable(thrownMessage(first.error)));
    QCOMPARE(kitchenPendingItemCount(*first.value), 1);
    queue.updateOrder(*first.value);
    QCOMPARE(kitchenReferences(queue.pendingOrders()), (QStringList{pending28, pending29}));
    auto last = awaitTask(KitchenApi::completeOrderItem(&_context, QStringLiteral("28"), QStringLiteral("28002")));
    QVERIFY2(last.finished && !last.error, qPrintable(thrownMessage(last.error)));
    QVERIFY(!kitchenOrderIsPending(*last.value));
    queue.updateOrder(*last.value);
    QCOMPARE(kitchenReferences(queue.pendingOrders()), QStringList{pending29});
    QCOMPARE(kitchenReferences(queue.completedOrders()).first(), pending28);
    QCOMPARE(_toasts, (QStringList{"Item completed.", "Item completed. The order is complete."}));

    // The server agrees on a reload (oldest first).
    QVERIFY(awaitTask(queue.refresh()).finished);
    QCOMPARE(queue.completedTotal(), doneBefore + 1);
    QVERIFY(oldestFirst(queue.completedOrders()));
    QVERIFY(awaitTask(queue.search(pending28)).finished);
    QCOMPARE(kitchenReferences(queue.completedOrders()), QStringList{pending28});
    QVERIFY(awaitTask(queue.search(QString())).finished);

    auto whole = awaitTask(KitchenApi::completeOrder(&_context, QStringLiteral("29")));
    QVERIFY2(whole.finished && !whole.error, qPrintable(thrownMessage(whole.error)));
    QVERIFY(!kitchenOrderIsPending(*whole.value));
    QCOMPARE(_toasts.last(), QStringLiteral("Order completed."));
    QVERIFY(awaitTask(queue.refresh()).finished);
    QVERIFY(queue.pendingOrders().isEmpty());
    QCOMPARE(queue.completedTotal(), doneBefore + 2);

    QCOMPARE(refusal(KitchenApi::completeOrderItem(&_context, QStringLiteral("28"), QStringLiteral("28001"))),
             QStringLiteral("This item is already completed."));
    QCOMPARE(refusal(KitchenApi::completeOrderItem(&_context, QStringLiteral("28"), QStringLiteral("99"))),
             QStringLiteral("Item not found."));
    QCOMPARE(refusal(KitchenApi::getOrderById(&_context, QStringLiteral("30"))), QStringLiteral("Order not found."));
  }
};

TAVORO_TEST_MAIN(DemoServerKitchenTest)
#include "tst_demo_server_kitchen.moc"
