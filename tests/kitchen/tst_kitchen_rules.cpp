// The kitchen queue's rules: which lines are pending (the completion flag's forms, returned lines),
// which orders are pending, the counts a card shows, the status word, and the search body with and
// without a sort.
#include "screens/admin/kitchen/kitchen_rules.h"

#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

// Turns the JSON text of an order's lines into an Order through the same fromJson parsing. A null
// pointer leaves the "items" key out altogether, which is a different input from "[]", where the
// key holds an empty list.
Order kitchenOrderOf(const char* itemsJson) {
  Json order{{"id", 1}};
  if (itemsJson) order["items"] = Json::parse(itemsJson);
  return Order::fromJson(order);
}

}  // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data". QFETCH looks
// a column up by name and type, so a renamed or retyped column must change in both.
class TstKitchenRules : public QObject {
  Q_OBJECT

 private slots:
  void completionFlag_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("completed");
    QTest::newRow("true") << "true" << true;
    QTest::newRow("1") << "1" << true;
    // The value is raw JSON, so the inner quotes matter: this row sends a string, the row above a
    // number.
    QTest::newRow("\"1\"") << R"("1")" << true;
    QTest::newRow("\"true\"") << R"("true")" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("\"0\"") << R"("0")" << false;
    QTest::newRow("\"yes\"") << R"("yes")" << false;
    QTest::newRow("null") << "null" << false;
  }
  // A line is done for true, 1, "1" and "true" only; a line without the key is pending.
  void completionFlag() {
    QFETCH(QString, value);
    QFETCH(bool, completed);
    // The value is pasted in unquoted, giving for example [{"id": 5, "is_completed": "1"}]. The
    // temporary byte array lives until the full expression ends, so the pointer stays valid during
    // the call.
    const Order order = kitchenOrderOf(("[{\"id\": 5, \"is_completed\": " + value + "}]").toUtf8().constData());
    QCOMPARE(kitchenPendingItemCount(order), completed ? 0 : 1);
    QCOMPARE(kitchenOrderIsPending(order), !completed);
    QCOMPARE(kitchenPendingItemCount(kitchenOrderOf(R"([{"id": 5}])")), 1);
  }

  void ordersAndCounts_data() {
    QTest::addColumn<QString>("items");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<int>("pendingCount");
    QTest::addColumn<int>("completedCount");
    // A null QString, which the test passes on as a null pointer, so the order has no "items" key.
    QTest::newRow("no lines") << QString() << false << 0 << 0;
    QTest::newRow("an empty list") << "[]" << false << 0 << 0;
    QTest::newRow("only returned, not completed") << R"([{"id":1,"is_returned":true}])" << false << 0 << 0;
    QTest::newRow("mixed") << R"([{"id":1},{"id":2,"is_completed":true},{"id":3,"is_returned":true},{"id":4}])" << true
                           << 2 << 3;
    QTest::newRow("all completed") << R"([{"id":1,"is_completed":1},{"id":2,"is_completed":"true"}])" << false << 0 << 2;
  }
  // Returned lines never count; an order without lines is done.
  void ordersAndCounts() {
    QFETCH(QString, items);
    QFETCH(bool, pending);
    QFETCH(int, pendingCount);
    QFETCH(int, completedCount);
    const Order order = kitchenOrderOf(items.isNull() ? nullptr : items.toUtf8().constData());
    QCOMPARE(kitchenOrderIsPending(order), pending);
    QCOMPARE(kitchenPendingItemCount(order), pendingCount);
    QCOMPARE(kitchenVisibleItemCount(order, false), pendingCount);
    QCOMPARE(kitchenVisibleItemCount(order, true), completedCount);
    QCOMPARE(kitchenPendingItems(order).size(), pendingCount);
  }

  // Pins the colours as literal values. The phone card test compares with fromCompleted itself, so
  // a changed colour would fail only here.
  void statusInfo() {
    QCOMPARE(KitchenOrderStatusInfo::fromCompleted(true).label, QStringLiteral("Completed"));
    QCOMPARE(KitchenOrderStatusInfo::fromCompleted(true).color, QColor(0x4C, 0xAF, 0x50));
    QCOMPARE(KitchenOrderStatusInfo::fromCompleted(false).label, QStringLiteral("Pending"));
    QCOMPARE(KitchenOrderStatusInfo::fromCompleted(false).color, QColor(0xFF, 0x98, 0x00));
  }

  void searchBody_data() {
    QTest::addColumn<QString>("sortBy");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("body");
    // The flag is false, yet the order is "ASC": without a field the direction is ignored.
    QTest::newRow("no sort") << QString() << false
                             << R"({"keyword":"ORD","page":2,"limit":50,"sort_by":"created_at","order_by":"ASC","filters":{"today_only":true}})";
    QTest::newRow("a field, descending") << "reference" << false
                                         << R"({"keyword":"ORD","page":2,"limit":50,"sort_by":"reference","order_by":"DESC","filters":{"today_only":true}})";
    QTest::newRow("a field, ascending") << "total" << true
                                        << R"({"keyword":"ORD","page":2,"limit":50,"sort_by":"total","order_by":"ASC","filters":{"today_only":true}})";
  }
  // Oldest first by default; "DESC" only for a chosen field that is not ascending.
  void searchBody() {
    QFETCH(QString, sortBy);
    QFETCH(bool, ascending);
    QFETCH(QString, body);
    // A null sortBy stands for no sort and becomes nullopt; an empty but non-null string would be
    // passed on as a field.
    const Json built = kitchenSearchBody(QStringLiteral("ORD"), 2, 50,
                                         sortBy.isNull() ? std::nullopt : std::optional<QString>(sortBy), ascending);
    // The expected text is parsed and dumped again, so both sides share one formatting and spacing
    // cannot cause a mismatch.
    QCOMPARE(QString::fromStdString(built.dump()), QString::fromStdString(Json::parse(body.toStdString()).dump()));
  }
};

TAVORO_TEST_MAIN(TstKitchenRules)
#include "tst_kitchen_rules.moc"
