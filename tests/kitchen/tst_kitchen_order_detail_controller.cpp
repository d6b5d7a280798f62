// The kitchen order's controller against the fake server: the fetch replaces the queue's copy and a
// failure keeps it; a line completes with its POST, busy meanwhile (a second start sends nothing,
// another line may run beside it), the returned order stored and passed on, a refusal leaving all
// as it was; completing the order is guarded by its flag and its reply reaches the callback after
// the controller has gone; a complete accepted without its order reads it again rather than showing
// a blank one; the derived values by the order's lines.
#include "screens/admin/kitchen/kitchen_order_detail_controller.h"

#include "app/interceptor/api/api_messages.h"
#include "screens/admin/kitchen/kitchen_api.h"

#include "kitchen_detail_test_env.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

struct DetailControllerFixture {
  KitchenDetailEnv env;
  QObject context;
  std::unique_ptr<KitchenOrderDetailSheetController> controller = std::make_unique<KitchenOrderDetailSheetController>();

  explicit DetailControllerFixture(const Json& lines = kitchenQueueLines()) {
    controller->bindContext(&context);
    controller->setUpdateCallback(env.onUpdate());
    controller->setOrder(Order::fromJson(kitchenOrder(lines)));
  }
  std::optional<bool> lineDone(const Order& order, int line) const {
    for (const OrderItem& item : order.items.value_or(std::vector<OrderItem>()))
      if (item.id == Id::ofInteger(line)) return item.isCompleted;
    return std::nullopt;
  }
};

QStringList detailLineIds(const QList<OrderItem>& items) {
  QStringList ids;
  for (const OrderItem& item : items) ids << item.id.toText();
  return ids;
}

}  // namespace

class TstKitchenOrderDetailController : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // The server's order replaces the copy while loading shows; a failed fetch keeps what is shown;
  // without a context nothing goes out.
  void fetchReplacesTheCopyAndAFailureKeepsIt() {
    DetailControllerFixture f;
    f.env.server.on("GET", kKitchenOrderPath).reply(200, kitchenReply(kitchenOrder(kitchenQueueLines(), "KIT-0077-B"))).delay(150ms);
    TaskOutcome<void> fetched;
    auto runner = captureTask(f.controller->fetchOrder(QStringLiteral("77")), &fetched);
    QVERIFY(f.controller->isLoading());
    QTRY_VERIFY(fetched.finished);
    QVERIFY(!fetched.error);
    QVERIFY(!f.controller->isLoading());
    QCOMPARE(f.controller->order()->reference, std::optional<QString>(QStringLiteral("KIT-0077-B")));

    f.env.server.on("GET", kKitchenOrderPath).reply(500, Json{{"message", "Kitchen is offline"}});
    QVERIFY(awaitTask(f.controller->fetchOrder(QStringLiteral("77"))).finished);
    QCOMPARE(f.controller->order()->reference, std::optional<QString>(QStringLiteral("KIT-0077-B")));
    QVERIFY(!f.controller->isLoading());
    QVERIFY(f.env.toasts().contains(QStringLiteral("Kitchen is offline")));
    QCOMPARE(f.env.updates.size(), 0);

    KitchenOrderDetailSheetController unbound;
    unbound.setOrder(Order::fromJson(kitchenOrder(kitchenQueueLines())));
    QVERIFY(awaitTask(unbound.fetchOrder(QStringLiteral("77"))).finished);
    QCOMPARE(f.env.hits("GET", kKitchenOrderPath), 2);
  }

  // POST ".../items/5/complete" with "{}"; the line busy meanwhile and a second start for it sends
  // nothing, while line 6 runs beside it; the returned order stored and passed on. A refused line
  // leaves the order and the callback alone and is free again.
  void completingALine() {
    DetailControllerFixture f;
    f.env.server.on("POST", kitchenCompleteLinePath(5)).reply(200, kitchenReply(kitchenOrder(kitchenLinesDone(kitchenQueueLines(), {5})))).delay(200ms);
    f.env.server.on("POST", kitchenCompleteLinePath(6)).reply(422, Json{{"message", "Line already served"}}).delay(50ms);
    TaskOutcome<std::optional<Order>> first;
    auto runFirst = captureTask(f.controller->completeItem(Id::ofInteger(5)), &first);
    QVERIFY(f.controller->isCompletingItem(Id::ofInteger(5)));
    const TaskOutcome<std::optional<Order>> again = awaitTask(f.controller->completeItem(Id::ofInteger(5)));
    QVERIFY(again.finished && again.value && !*again.value);
    TaskOutcome<std::optional<Order>> other;
    auto runOther = captureTask(f.controller->completeItem(Id::ofInteger(6)), &other);
    QCOMPARE(f.controller->completingItemIds(), QSet<QString>({"5", "6"}));

    QTRY_VERIFY(other.finished);
    QVERIFY(!other.error && other.value && !*other.value);
    QVERIFY(!f.controller->isCompletingItem(Id::ofInteger(6)));
    QVERIFY(f.env.toasts().contains(QStringLiteral("Line already served")));
    QCOMPARE(f.env.updates.size(), 0);
    QCOMPARE(f.lineDone(*f.controller->order(), 5), std::optional<bool>(false));

    QTRY_VERIFY(first.finished);
    QVERIFY(!first.error && first.value && *first.value);
    QCOMPARE(f.env.hits("POST", kitchenCompleteLinePath(5)), 1);
    QCOMPARE(f.env.server.requests().first().json().dump(), std::string("{}"));
    QCOMPARE(f.env.updates.size(), 1);
    QCOMPARE(f.lineDone(f.env.updates.first(), 5), std::optional<bool>(true));
    QCOMPARE(f.lineDone(*f.controller->order(), 5), std::optional<bool>(true));
    QVERIFY(f.controller->completingItemIds().isEmpty());
  }

  // The whole order: a second start while it runs sends nothing; the reply reaches the callback
  // after the controller has gone.
  void completingTheOrderReachesTheCallbackAfterTheControllerWent() {
    DetailControllerFixture f;
    const Json done = kitchenOrder(kitchenLinesDone(kitchenQueueLines(), {5, 6}));
    f.env.server.on("POST", kKitchenCompleteOrderPath).reply(200, kitchenReply(done)).delay(300ms);
    TaskOutcome<std::optional<Order>> completing;
    auto runner = captureTask(f.controller->completeOrder(), &completing);
    QVERIFY(f.controller->isCompletingOrder());
    const TaskOutcome<std::optional<Order>> again = awaitTask(f.controller->completeOrder());
    QVERIFY(again.finished && again.value && !*again.value);
    QVERIFY(f.env.server.waitForRequests(1));
    f.controller.reset();
    QTRY_VERIFY(completing.finished);
    QVERIFY(!completing.error && completing.value && *completing.value);
    QCOMPARE(f.env.hits("POST", kKitchenCompleteOrderPath), 1);
    QCOMPARE(f.env.updates.size(), 1);
    QCOMPARE(f.lineDone(f.env.updates.first(), 6), std::optional<bool>(true));
  }

  // A complete accepted without its order was done: the one toast says its answer could not be
  // read (not the server's "ok"), the order on show stays, and the order is read again; the one
  // read is stored, passed on and answered. A read answered by an order without an id keeps the
  // order on show as well.
  void acceptedWithoutTheOrderReadsItAgain() {
    DetailControllerFixture f;
    const Json lineDone = kitchenOrder(kitchenLinesDone(kitchenQueueLines(), {5}), "KIT-0077-B");
    f.env.server.on("POST", kitchenCompleteLinePath(5)).reply(200, Json{{"message", "ok"}});
    f.env.server.on("GET", kKitchenOrderPath).reply(200, kitchenReply(lineDone)).delay(200ms);
    TaskOutcome<std::optional<Order>> line;
    auto runLine = captureTask(f.controller->completeItem(Id::ofInteger(5)), &line);
    QTRY_COMPARE(f.env.hits("GET", kKitchenOrderPath), 1);
    QCOMPARE(f.controller->order()->id, Id::ofInteger(77));  // meanwhile the order on show stays
    QCOMPARE(f.controller->order()->reference, std::optional<QString>(QStringLiteral("KIT-0077")));
    QTRY_VERIFY(line.finished);
    QVERIFY(!line.error && line.value && *line.value);
    QCOMPARE((*line.value)->reference, std::optional<QString>(QStringLiteral("KIT-0077-B")));
    QCOMPARE(f.lineDone(*f.controller->order(), 5), std::optional<bool>(true));
    QCOMPARE(f.env.updates.size(), 1);
    QCOMPARE(f.env.updates.first().id, Id::ofInteger(77));
    QCOMPARE(f.env.toasts(), QStringList{api_messages::kRecordedUnreadable});
    QVERIFY(f.controller->completingItemIds().isEmpty());

    f.env.messages.clear();
    Toaster::clearHistory();
    f.env.server.on("POST", kKitchenCompleteOrderPath).reply(200, kitchenReply(Json{{"status", "Completed"}}));
    f.env.server.on("GET", kKitchenOrderPath).reply(200, kitchenReply(Json{{"reference", "KIT-0077-C"}}));
    const TaskOutcome<std::optional<Order>> order = awaitTask(f.controller->completeOrder());
    QVERIFY(order.finished && !order.error && order.value && !*order.value);
    QCOMPARE(f.env.hits("GET", kKitchenOrderPath), 2);
    QCOMPARE(f.controller->order()->id, Id::ofInteger(77));
    QCOMPARE(f.controller->order()->reference, std::optional<QString>(QStringLiteral("KIT-0077-B")));
    QCOMPARE(f.env.updates.size(), 1);
    QCOMPARE(f.env.toasts(), (QStringList{api_messages::kRecordedUnreadable, KitchenApi::kUnreadableReply}));
    QVERIFY(!f.controller->isCompletingOrder());
  }

  // Pending lines, all done and the last pending line, from the order's lines; returned lines
  // never count and are never shown.
  void derivedValues_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QStringList>("pending");
    QTest::addColumn<bool>("allCompleted");
    QTest::addColumn<QString>("lastPending");
    QTest::addColumn<int>("shown");
    const QByteArray queue = QByteArray::fromStdString(kitchenQueueLines().dump());
    QTest::newRow("two to prepare") << queue << QStringList{"5", "6"} << false << QString() << 3;
    QTest::newRow("one left") << QByteArray::fromStdString(kitchenLinesDone(kitchenQueueLines(), {5}).dump())
                              << QStringList{"6"} << false << QStringLiteral("6") << 3;
    QTest::newRow("all done") << QByteArray::fromStdString(kitchenLinesDone(kitchenQueueLines(), {5, 6}).dump())
                              << QStringList() << true << QString() << 3;
    QTest::newRow("only returned lines")
        << QByteArray(R"([{"id":1,"is_returned":true},{"id":2,"is_returned":true,"is_completed":true}])") << QStringList()
        << true << QString() << 0;
    QTest::newRow("no lines") << QByteArray("[]") << QStringList() << true << QString() << 0;
  }
  void derivedValues() {
    QFETCH(QByteArray, lines);
    QFETCH(QStringList, pending);
    QFETCH(bool, allCompleted);
    QFETCH(QString, lastPending);
    QFETCH(int, shown);
    KitchenOrderDetailSheetController controller;
    controller.setOrder(Order::fromJson(kitchenOrder(Json::parse(lines.toStdString()))));
    QCOMPARE(detailLineIds(controller.pendingItems()), pending);
    QCOMPARE(controller.allItemsCompleted(), allCompleted);
    QCOMPARE(int(controller.shownItems().size()), shown);
    for (const char* id : {"5", "6", "8", "1"}) {
      const bool last = controller.isLastPendingItem(Id::ofInteger(QByteArray(id).toInt()));
      QVERIFY2(last == (lastPending == QLatin1String(id)), id);
    }
  }
};

TAVORO_TEST_MAIN(TstKitchenOrderDetailController)
#include "tst_kitchen_order_detail_controller.moc"
