// What the phone receipt sheet and the order receipt dialog read from an order: money forms,
// the voided rule, customer and cashier fallbacks, the reference rows and the line figures.
#include "screens/counter/checkout/pos_receipt_values.h"

#include "shared/models/json.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

// Parses small JSON orders and compares the values prepared for the receipt sheet with those for
// the order dialog. Both are computed from the same Order, with no widgets involved, so each table
// can set the two results side by side. Where they differ, the difference is intended and pinned
// here: blanks, zero amounts, returned lines and the space after the peso sign. Malformed JSON in
// a row would throw while parsing instead of failing a comparison.
Order posValuesOrder(const char* json) { return Order::fromJson(Json::parse(json)); }

}  // namespace

class TstPosReceiptValues : public QObject {
  Q_OBJECT

 private slots:
  void sheetMoney_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("no grouping, two decimals") << 1234.5 << "₱1234.50";
    QTest::newRow("minus after the sign") << -5.0 << "₱-5.00";
    QTest::newRow("zero") << 0.0 << "₱0.00";
    // 0.125 has an exact binary form, so this really tests a half: it goes up to 0.13, where
    // rounding to even would give 0.12.
    QTest::newRow("rounded to cents") << 0.125 << "₱0.13";
  }
  void sheetMoney() {
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(posReceiptMoney(amount), text);
  }

  // The voided rule ignores letter case, but the pill shows the status just as it was stored. An
  // order with no status is not voided and reads "Unknown".
  void voidedAndStatus_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("voided");
    QTest::addColumn<QString>("pill");
    QTest::newRow("refunded any case") << R"({"status": "ReFunded"})" << true << "ReFunded";
    QTest::newRow("voided") << R"({"status": "VOIDED"})" << true << "VOIDED";
    QTest::newRow("completed") << R"({"status": "completed"})" << false << "completed";
    QTest::newRow("no status") << R"({})" << false << "Unknown";
  }
  void voidedAndStatus() {
    QFETCH(QString, order);
    QFETCH(bool, voided);
    QFETCH(QString, pill);
    // The temporary byte array lives until the end of this statement, by which time the order has
    // been parsed.
    const Order o = posValuesOrder(order.toUtf8().constData());
    QCOMPARE(posReceiptSheetValues(o).voided, voided);
    const OrderReceiptDialogValues dialog = orderReceiptDialogValues(o);
    // The dialog's success mark is the exact opposite of the sheet's voided flag.
    QCOMPARE(dialog.showSuccess, !voided);
    QCOMPARE(dialog.status, pill);
  }

  // The sheet and the dialog differ on blanks: the sheet shows what is stored, the dialog trims.
  void blanksAndFallbacks_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("sheetCustomer");
    QTest::addColumn<QString>("dialogCustomer");
    QTest::addColumn<QString>("sheetCashier");
    QTest::addColumn<QString>("dialogCashier");
    QTest::newRow("nothing") << R"({})" << "Walk-in" << "Walk-in" << "—" << "—";
    // An empty name is still a name to the sheet; only a missing customer gives "Walk-in" there.
    // The cashier's " Ana " and "Cruz" are joined with a space and trimmed at the ends only, which
    // leaves two spaces inside.
    QTest::newRow("empty customer name, named cashier")
        << R"({"customer": {"id": 1, "name": ""}, "cashier": {"id": 2, "first_name": " Ana ", "last_name": "Cruz"}})"
        << "" << "Walk-in" << "Ana  Cruz" << "Ana  Cruz";
    // A first name of spaces counts as no name, so both views fall back to the user name.
    QTest::newRow("spaces only, user name only")
        << R"({"customer": {"id": 1, "name": "  "}, "cashier": {"id": 2, "first_name": " ", "username": "ana"}})"
        << "  " << "Walk-in" << "ana" << "ana";
    // The sheet shows a blank user name as it is, while the dialog goes on to the dash.
    QTest::newRow("blank user name")
        << R"({"customer": {"id": 1, "name": " Rosa "}, "cashier": {"id": 2, "username": " "}})"
        << " Rosa " << "Rosa" << " " << "—";
  }
  void blanksAndFallbacks() {
    QFETCH(QString, order);
    QFETCH(QString, sheetCustomer);
    QFETCH(QString, dialogCustomer);
    QFETCH(QString, sheetCashier);
    QFETCH(QString, dialogCashier);
    const Order o = posValuesOrder(order.toUtf8().constData());
    const PosReceiptSheetValues sheet = posReceiptSheetValues(o);
    const OrderReceiptDialogValues dialog = orderReceiptDialogValues(o);
    QCOMPARE(sheet.customer, sheetCustomer);
    QCOMPARE(dialog.customer, dialogCustomer);
    QCOMPARE(sheet.cashier, sheetCashier);
    QCOMPARE(dialog.cashier, dialogCashier);
  }

  // Separates missing, empty, blank and filled references. The sheet's two optional values need
  // only a stored field, its reference row needs a non-empty one, and the dialog wants more than
  // spaces. The title falls back on blanks but otherwise keeps the stored spaces.
  void referencesAndTitle_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("referenceLine");
    QTest::addColumn<bool>("underMethod");
    QTest::addColumn<bool>("referenceRow");
    QTest::addColumn<bool>("payRef");
    QTest::addColumn<QString>("title");
    QTest::newRow("none") << R"({})" << false << false << false << false << "Order Details";
    QTest::newRow("empty") << R"({"reference": "", "payment_reference": ""})" << true << true << false << false
                           << "Order Details";
    QTest::newRow("spaces") << R"({"reference": "  ", "payment_reference": "  "})" << true << true << true << false
                            << "Order Details";
    QTest::newRow("set, kept as stored") << R"({"reference": " ORD-9 ", "payment_reference": "GC-1"})" << true << true
                                         << true << true << " ORD-9 ";
  }
  void referencesAndTitle() {
    QFETCH(QString, order);
    QFETCH(bool, referenceLine);
    QFETCH(bool, underMethod);
    QFETCH(bool, referenceRow);
    QFETCH(bool, payRef);
    QFETCH(QString, title);
    const Order o = posValuesOrder(order.toUtf8().constData());
    const PosReceiptSheetValues sheet = posReceiptSheetValues(o);
    QCOMPARE(sheet.referenceLine.has_value(), referenceLine);
    QCOMPARE(sheet.paymentReference.has_value(), underMethod);
    QCOMPARE(sheet.showReferenceRow, referenceRow);
    const OrderReceiptDialogValues dialog = orderReceiptDialogValues(o);
    QCOMPARE(dialog.payRef.has_value(), payRef);
    QCOMPARE(dialog.title, title);
  }

  void figuresAndLines() {
    // The three items cover the ways to a line amount: price times quantity gives 150 x 3 = 450, a
    // missing quantity counts as 1, and a stored total of 15 wins over 2 x 10 = 20.
    const Order o = posValuesOrder(R"({
      "amount": 900, "discount": 0, "total": 880, "payment_received": 1000, "change_amount": 0,
      "items": [{"id": 1, "product_name": "Tee", "price": 150, "quantity": 3},
                {"id": 2, "product_name": "Cap", "unit_price": 99.5},
                {"id": 3, "product_name": "Mug", "quantity": 2, "price": 10, "total": 15, "is_returned": true}]})");
    const PosReceiptSheetValues sheet = posReceiptSheetValues(o);
    QCOMPARE(sheet.subtotal, QStringLiteral("₱900.00"));  // "amount" stands in for "sub_total"
    // The sheet leaves out a discount or change of zero altogether.
    QVERIFY(!sheet.discount && !sheet.change);
    // The received 1000 doesn't fill this field; without its own value it shows a dash.
    QCOMPARE(sheet.payment, QStringLiteral("—"));
    QCOMPARE(sheet.date, QStringLiteral("N/A"));
    QCOMPARE(sheet.lines.size(), size_t(3));
    QCOMPARE(sheet.lines[0].amount, QStringLiteral("₱450.00"));
    QCOMPARE(sheet.lines[1].quantity, QStringLiteral("x1"));
    QCOMPARE(sheet.lines[1].amount, QStringLiteral("₱99.50"));
    QCOMPARE(sheet.lines[2].amount, QStringLiteral("₱15.00"));
    // Only the dialog marks a returned line, as checked further down; the sheet leaves the flag
    // unset for the same item.
    QVERIFY(!sheet.lines[2].returned);

    const OrderReceiptDialogValues dialog = orderReceiptDialogValues(o);
    // Unlike the sheet, the dialog still prints a change of zero, only without emphasis.
    QCOMPARE(dialog.change, QStringLiteral("₱ 0.00"));
    QVERIFY(!dialog.changeEmphasised);
    QCOMPARE(dialog.lines[0].unitLine, QStringLiteral("x3 · ₱ 150.00"));
    QVERIFY(dialog.lines[2].returned);
    QCOMPARE(dialog.total, QStringLiteral("₱ 880.00"));  // the order's own figure, not the lines'

    const Order discounted = posValuesOrder(R"({"sub_total": 100, "discount": 12.5, "change_amount": 3})");
    // A discount puts the minus before the peso sign, whereas a negative amount in sheetMoney has
    // it after.
    QCOMPARE(posReceiptSheetValues(discounted).discount.value(), QStringLiteral("-₱12.50"));
    QCOMPARE(posReceiptSheetValues(discounted).change.value(), QStringLiteral("₱3.00"));
    QCOMPARE(orderReceiptDialogValues(discounted).discount.value(), QStringLiteral("-₱ 12.50"));
    QVERIFY(orderReceiptDialogValues(discounted).changeEmphasised);
  }
};

TAVORO_TEST_MAIN(TstPosReceiptValues)
#include "tst_pos_receipt_values.moc"
