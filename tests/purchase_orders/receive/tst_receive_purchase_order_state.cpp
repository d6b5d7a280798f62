// The receive form's rules without widgets: the lines it takes and their starting texts, the
// stepper, and the walk of "Receive" over typed quantities and costs as the exact JSON it hands
// back (caps, skips, cost fallbacks, cents, ids as sent).
#include "receive_test_env.h"

#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A state over the fixture order with the three outstanding lines' texts replaced.
QString receiveStateSubmit(const QStringList& quantities, const QStringList& costs) {
  // The lists may be shorter than the three rows; a row past their end keeps its starting text, so
  // a test case names just what it changes.
  ReceiveFormState state(receiveOrder());
  for (int row = 0; row < state.count(); ++row) {
    if (row < quantities.size()) state.setQuantityText(row, quantities.at(row));
    if (row < costs.size()) state.setCostText(row, costs.at(row));
  }
  const ReceiveSubmission submission = state._submit();
  // The "error: " prefix lets one text column carry either outcome, the lines' JSON or the
  // message.
  return submission.lines ? receiveDump(*submission.lines) : QStringLiteral("error: ") + submission.error;
}

// The id is given as JSON text, so 701 makes a number and "702" in its own quotes makes a string;
// the cost is put in as a string. Dumps are compared, so the keys must be set in the order the
// form writes them.
QString receiveStateLine(const char* id, int quantity, const char* cost) {
  Json line = Json::object();
  line["purchase_order_item_id"] = Json::parse(id);
  line["quantity"] = quantity;
  line["cost_price"] = cost;
  return receiveDump(line);
}

// Joining with bare commas gives the same text as a compact dump of the whole array.
QString receiveStateLines(const QStringList& lines) { return u'[' + lines.join(u',') + u']'; }

}  // namespace

// Each test builds its own `ReceiveFormState` from JSON, so edits made by one do not reach
// another. The table and the cards both work on such a state, which makes these rules hold for
// either face of the form.
class TstReceivePurchaseOrderState : public QObject {
  Q_OBJECT

 private slots:
  // Item names are part of the expected error texts, so the brand setting is fixed before each
  // test.
  void init() { setShowBrandInItemName(false); }

  // The outstanding lines in order (703, received in full, is left out), each starting at what is
  // outstanding and at its cost in the form the server sent it.
  void startingTexts() {
    ReceiveFormState state(receiveOrder());
    QCOMPARE(state.count(), 3);
    QStringList keys, quantities, costs, infos, outstanding;
    for (int row = 0; row < state.count(); ++row) {
      keys << state.keyOf(row);
      quantities << state.quantityText(row);
      costs << state.costText(row);
      infos << receiveInfoLine(state._items().at(row));
      outstanding << receiveOutstandingText(state._items().at(row));
    }
    QCOMPARE(keys, QStringList({"701", "702", "704"}));
    QCOMPARE(quantities, QStringList({"6", "5", "2"}));
    QCOMPARE(costs, QStringList({"120", "12.345", "120.0"}));
    QCOMPARE(infos, QStringList({"SKU-1 · Remaining: 6", "Ordered: 5", "Remaining: 2"}));
    QCOMPARE(outstanding, QStringList({"6 of 10", "5 of 5", "2 of 3"}));
    // Rows count the listed lines alone: 704 is the fourth line of the order but row 2, because
    // 703 has no row.
    QCOMPARE(state.rowOf(QStringLiteral("704")), 2);

    QVERIFY(ReceiveFormState(PurchaseOrder::fromJson(receiveReceivedOrderJson())).isEmpty());
  }

  // Two lines never share their texts, even with the same id text or none.
  void keysStayApart() {
    ReceiveFormState state(PurchaseOrder::fromJson(Json::parse(R"({"items":[
        {"id":9,"ordered_quantity":1},{"id":"9","ordered_quantity":2},{"ordered_quantity":3}]})")));
    // The number 9 and the text "9" read the same, so the second gets its row index appended, as
    // "9#1"; a line without an id is named by its index alone, "#2".
    QCOMPARE(QStringList({state.keyOf(0), state.keyOf(1), state.keyOf(2)}), QStringList({"9", "9#1", "#2"}));
    // With a shared key this write would also turn row 0 to "0"; the comparison below shows that
    // rows 0 and 2 keep 1 and 3.
    state.setQuantityText(1, QStringLiteral("0"));
    QCOMPARE(QStringList({state.quantityText(0), state.quantityText(1), state.quantityText(2)}),
             QStringList({"1", "0", "3"}));
  }

  void startingCostText_data() {
    QTest::addColumn<QByteArray>("cost");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer") << QByteArray("120") << "120";
    QTest::newRow("whole real") << QByteArray("120.0") << "120.0";
    QTest::newRow("real") << QByteArray("120.5") << "120.5";
    // A cost sent as text is read as a number and written back in its shortest form, so "99.90"
    // starts as 99.9. The real 120.0 keeps its ".0", and a null cost starts as the integer 0.
    QTest::newRow("money text") << QByteArray(R"("99.90")") << "99.9";
    QTest::newRow("integer text") << QByteArray(R"("15")") << "15";
    QTest::newRow("missing") << QByteArray("null") << "0";
  }
  void startingCostText() {
    QFETCH(QByteArray, cost);
    QFETCH(QString, text);
    // The cost goes through the record's own reader first, so these rows cover reading and
    // formatting together.
    const Json line = Json::parse(("{\"ordered_quantity\":1,\"cost_price\":" + cost + "}").toStdString());
    QCOMPARE(receiveStartingCostText(PurchaseOrderItem::fromJson(line).costPriceAsSent), text);
  }

  // Line 701 has 6 outstanding.
  void stepper_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("written");
    // The stepper adds the step and holds the result between 0 and the outstanding 6. Here 6 + 1
    // comes back to 6, the text does not change, and so nothing is written.
    QTest::newRow("plus at the outstanding end") << "6" << 1 << "6" << false;
    QTest::newRow("minus at 0") << "0" << -1 << "0" << false;
    // A text that is no whole number counts as 0, so this is 0 - 1 held at 0. It is still a write,
    // because "abc" becomes "0"; "2.5" is treated the same way below.
    QTest::newRow("minus on a non-number") << "abc" << -1 << "0" << true;
    QTest::newRow("plus on a non-number") << "abc" << 1 << "1" << true;
    QTest::newRow("plus on a real") << "2.5" << 1 << "1" << true;
    QTest::newRow("minus on blank") << "" << -1 << "0" << true;
    QTest::newRow("plus") << "3" << 1 << "4" << true;
    QTest::newRow("minus") << "3" << -1 << "2" << true;
    QTest::newRow("minus with blanks") << " 4 " << -1 << "3" << true;
    QTest::newRow("plus above the end") << "9" << 1 << "6" << true;
    // The step is taken first and the range applied after: 9 - 1 = 8 comes down to 6. In the same
    // way -2 + 1 = -1 goes up to 0.
    QTest::newRow("minus above the end") << "9" << -1 << "6" << true;
    QTest::newRow("plus below 0") << "-2" << 1 << "0" << true;
  }
  void stepper() {
    QFETCH(QString, text);
    QFETCH(int, step);
    QFETCH(QString, after);
    QFETCH(bool, written);
    ReceiveFormState state(receiveOrder());
    // The text is set before the signal is connected, so this write is not counted.
    state.setQuantityText(0, text);
    int announced = 0;
    // A signal for another row adds 100, so a total of 1 means exactly one announcement, and for
    // row 0.
    connect(&state, &ReceiveFormState::quantityTextChanged, this, [&](int row) { announced += row == 0 ? 1 : 100; });
    QCOMPARE(state._stepQuantity(0, step), written);
    QCOMPARE(state.quantityText(0), after);
    QCOMPARE(announced, written ? 1 : 0);
  }

  // Quantities and costs for lines 701 (6 outstanding, cost 120), "702" (5, cost 12.345) and 704
  // (2, cost 120.0); a row leaves a line's text as it started when its list is shorter.
  void submit_data() {
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<QStringList>("costs");
    QTest::addColumn<QString>("result");
    QTest::newRow("as opened: ids as sent, stored costs")
        << QStringList() << QStringList()
        << receiveStateLines({receiveStateLine("701", 6, "120"), receiveStateLine("\"702\"", 5, "12.345"),
                              receiveStateLine("704", 2, "120.0")});
    // Typed costs are read and written again as numbers: 12.50 loses its last zero, 15 stays an
    // integer and 120.0 stays a real.
    QTest::newRow("typed costs: 12.50, 15, 120.0")
        << QStringList({"6", "5", "2"}) << QStringList({"12.50", "15", "120.0"})
        << receiveStateLines({receiveStateLine("701", 6, "12.5"), receiveStateLine("\"702\"", 5, "15"),
                              receiveStateLine("704", 2, "120.0")});
    // Quantities of 0 or less drop their line without an error, and " 1 " is read without its
    // blanks.
    QTest::newRow("zero and below skipped")
        << QStringList({"0", "-3", " 1 "}) << QStringList()
        << receiveStateLines({receiveStateLine("704", 1, "120.0")});
    // "2.5" is not cut down to 2 but skipped like any other non-number, whereas "002" is read as
    // 2.
    QTest::newRow("non-numbers skipped")
        << QStringList({"abc", "2.5", "002"}) << QStringList()
        << receiveStateLines({receiveStateLine("704", 2, "120.0")});
    QTest::newRow("cleared costs: the stored ones")
        << QStringList() << QStringList({"", "  ", " "})
        << receiveStateLines({receiveStateLine("701", 6, "120"), receiveStateLine("\"702\"", 5, "12.345"),
                              receiveStateLine("704", 2, "120.0")});
    QTest::newRow("negative costs: the stored ones")
        << QStringList() << QStringList({"-5", "-0.5", "-120"})
        << receiveStateLines({receiveStateLine("701", 6, "120"), receiveStateLine("\"702\"", 5, "12.345"),
                              receiveStateLine("704", 2, "120.0")});
    // A grouped number such as "1,200" is not read as 1200, and "nan" does not count as a cost
    // either.
    QTest::newRow("unreadable costs: the stored ones")
        << QStringList() << QStringList({"abc", "1,200", "nan"})
        << receiveStateLines({receiveStateLine("701", 6, "120"), receiveStateLine("\"702\"", 5, "12.345"),
                              receiveStateLine("704", 2, "120.0")});
    // A cost goes as typed, never taken to cents: what the order then holds is what was typed.
    QTest::newRow("every typed decimal")
        << QStringList() << QStringList({"12.345", "99.995", "0.125"})
        << receiveStateLines({receiveStateLine("701", 6, "12.345"), receiveStateLine("\"702\"", 5, "99.995"),
                              receiveStateLine("704", 2, "0.125")});
    // Negative zero is not below 0, so it is taken as a typed cost and goes as "0" instead of
    // falling back. An exponent makes a real, hence "1000.0".
    QTest::newRow("small, zero and exponent")
        << QStringList() << QStringList({"0.005", "-0", "1e3"})
        << receiveStateLines({receiveStateLine("701", 6, "0.005"), receiveStateLine("\"702\"", 5, "0"),
                              receiveStateLine("704", 2, "1000.0")});
    QTest::newRow("above outstanding stops")
        << QStringList({"7", "5", "2"}) << QStringList()
        << "error: Cannot receive more than the 6 outstanding on Soy Sauce (500 ml).";
    QTest::newRow("above outstanding after a skip")
        << QStringList({"0", "6"}) << QStringList()
        << "error: Cannot receive more than the 5 outstanding on Vinegar (1 L).";
    QTest::newRow("a later line above outstanding stops the walk")
        << QStringList({"6", "5", "3"}) << QStringList()
        << "error: Cannot receive more than the 2 outstanding on Item.";
    QTest::newRow("nothing to receive")
        << QStringList({"0", "", "x"}) << QStringList() << "error: Enter a quantity on at least one item.";
  }
  void submit() {
    QFETCH(QStringList, quantities);
    QFETCH(QStringList, costs);
    QFETCH(QString, result);
    QCOMPARE(receiveStateSubmit(quantities, costs), result);
  }

  // The table's checks (on the trimmed text).
  void cellChecks_data() {
    QTest::addColumn<bool>("quantity");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("qty 0") << true << "0" << "";
    QTest::newRow("qty padded") << true << " 4 " << "";
    QTest::newRow("qty empty") << true << "" << "Enter a number";
    QTest::newRow("qty real") << true << "2.5" << "Enter a number";
    // "-1" reads as a number, so it gets the message for negatives, while "2.5" is no whole number
    // and gets the other one.
    QTest::newRow("qty negative") << true << "-1" << "Cannot be negative";
    QTest::newRow("cost real") << false << "12.50" << "";
    QTest::newRow("cost integer") << false << "15" << "";
    QTest::newRow("cost empty") << false << " " << "Enter a number";
    QTest::newRow("cost grouped") << false << "1,200" << "Enter a number";
    QTest::newRow("cost negative") << false << "-0.5" << "Cannot be negative";
  }
  void cellChecks() {
    QFETCH(bool, quantity);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // The checks are given the text alone and know nothing of what is outstanding, so the upper
    // limit is left to the submission.
    const std::optional<QString> check = quantity ? receiveQuantityCheck(text) : receiveCostCheck(text);
    // No message means the text is accepted, and it compares equal to the empty message column.
    QCOMPARE(check.value_or(QString()), message);
  }
};

TAVORO_TEST_MAIN(TstReceivePurchaseOrderState)
#include "tst_receive_purchase_order_state.moc"
