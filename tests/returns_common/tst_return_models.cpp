// The return records of both twins (the shared reading rules, each twin's own fields and display
// values), the status words with their transitions and pills, and the goods receipts and source
// options a return is made from.
#include "screens/admin/customer_returns/customer_return_models.h"
#include "screens/admin/returns_common/return_sources.h"
#include "screens/admin/supplier_returns/supplier_return_models.h"

#include "app/config/status_palette.h"
#include "shared/helpers/text_helper.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/order_models.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

// Feeds small JSON texts to the readers of customer returns, supplier returns, goods receipts and
// source options, and compares the fields and display texts that come out. Where the twins share a
// rule, one row is read by both, so a change to one side alone shows up as a failure. Most
// expectations sit in tables whose rows differ in one detail, such as a null against a missing key
// or 4 against 4.0. Absent optionals are turned into the word "none" so that they fit a text
// column. The declaration here lets a StatusTone be stored in such a table.
Q_DECLARE_METATYPE(StatusTone)

namespace {

const QString kRetModDash = QStringLiteral("\u2014");

// Maps an absent value to "none". A field whose real text is "none" would look the same, so rows
// should not use that word as data.
QString retModText(const std::optional<QString>& value) { return value.value_or(QStringLiteral("none")); }
QString retModNumber(const std::optional<double>& value) {
  // QString::number drops trailing zeros, so 5.0 becomes "5" and 12.5 stays "12.5"; expected texts
  // must be written that way.
  return value ? QString::number(*value) : QStringLiteral("none");
}
QString retModDate(const std::optional<QDateTime>& value) {
  // Converting to UTC first gives one spelling for dates that came with a zone and for those read
  // as local time.
  return value ? value->toUTC().toString(Qt::ISODate) : QStringLiteral("none");
}
Json retModJson(const QByteArray& text) { return Json::parse(text.toStdString()); }

}  // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data: the latter builds the table
// and the former runs once per row. Renaming one without the other breaks the pair.
class TstReturnModels : public QObject {
  Q_OBJECT

 private slots:
  // Both twins read the keys they share alike: lines (non-objects skipped), the item count rule,
  // amounts from numbers or text, the code display and zone-less dates as local time.
  void bothTwinsShareTheReadingRules_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("lines");
    // Column types have to match the QFETCH types exactly, which is why the rows write qint64(2)
    // and 0.0 instead of plain integers. Text literals are stored as QString by Qt Test itself.
    QTest::addColumn<qint64>("itemCount");
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("returnDate");  // UTC
    // Four entries, of which two are objects, give two lines. The count follows those lines and
    // not the 9 that was sent.
    QTest::newRow("lines counted, item_count ignored")
        << QByteArray(R"({"items":[{"id":1},5,{"id":2},"x"],"item_count":9})") << 2 << qint64(2) << 0.0 << 0.0
        << kRetModDash << "none";
    // Without lines the sent count is used, and text is accepted as long as it is a whole number.
    QTest::newRow("no lines: whole-number text") << QByteArray(R"({"item_count":"7"})") << 0 << qint64(7) << 0.0
                                                  << 0.0 << kRetModDash << "none";
    // An empty list counts as having no lines, so item_count is still consulted.
    QTest::newRow("no lines: integer") << QByteArray(R"({"items":[],"item_count":4})") << 0 << qint64(4) << 0.0
                                       << 0.0 << kRetModDash << "none";
    QTest::newRow("no lines: decimal text counts 0") << QByteArray(R"({"item_count":"3.5"})") << 0 << qint64(0)
                                                     << 0.0 << 0.0 << kRetModDash << "none";
    // The JSON number type decides here, not the value: 4 counts as four, but 4.0 is a
    // floating-point number and reads as 0.
    QTest::newRow("no lines: 4.0 counts 0") << QByteArray(R"({"item_count":4.0})") << 0 << qint64(0) << 0.0 << 0.0
                                            << kRetModDash << "none";
    // An object under "items" is not taken as a single line; it is passed over and the count falls
    // back to 2.
    QTest::newRow("items not a list") << QByteArray(R"({"items":{"id":1},"item_count":2})") << 0 << qint64(2)
                                      << 0.0 << 0.0 << kRetModDash << "none";
    // A null amount reads as 0 without failing the record, unlike text that is no number. The code
    // loses its outer blanks for display.
    QTest::newRow("amounts from text, null reads 0")
        << QByteArray(R"({"subtotal":"12.50","total":null,"code":" CR-1 "})") << 0 << qint64(0) << 12.5 << 0.0
        << "CR-1" << "none";
    // 10:00 without a zone becomes 02:00 UTC, which holds only where the local zone is eight hours
    // ahead of UTC. Run under another zone, this row fails although the reader is unchanged.
    QTest::newRow("blank code, zone-less date is local")
        << QByteArray(R"({"code":"  ","total":8,"return_date":"2024-03-01T10:00:00"})") << 0 << qint64(0) << 0.0
        << 8.0 << kRetModDash << "2024-03-01T02:00:00Z";
    // A code sent as a number is shown as its text, and a date that carries its zone is not
    // shifted.
    QTest::newRow("numeric code, date with zone")
        << QByteArray(R"({"code":15,"return_date":"2024-03-01T10:00:00Z"})") << 0 << qint64(0) << 0.0 << 0.0 << "15"
        << "2024-03-01T10:00:00Z";
    // A date that does not read is left absent and the record survives, whereas an unreadable
    // amount makes the reader throw.
    QTest::newRow("unreadable date, nulls") << QByteArray(R"({"code":null,"return_date":"soon","items":null})") << 0
                                            << qint64(0) << 0.0 << 0.0 << kRetModDash << "none";
  }
  void bothTwinsShareTheReadingRules() {
    QFETCH(QByteArray, json);
    QFETCH(int, lines);
    QFETCH(qint64, itemCount);
    QFETCH(double, subtotal);
    QFETCH(double, total);
    QFETCH(QString, code);
    QFETCH(QString, returnDate);
    // Each reader gets its own freshly parsed copy of the row, so neither result can depend on the
    // other.
    const CustomerReturn customer = CustomerReturn::fromJson(retModJson(json));
    const SupplierReturn supplier = SupplierReturn::fromJson(retModJson(json));
    QCOMPARE(int(customer.items.size()), lines);
    QCOMPARE(int(supplier.items.size()), lines);
    QCOMPARE(customer.itemCount, itemCount);
    QCOMPARE(supplier.itemCount, itemCount);
    QCOMPARE(customer.subtotal, subtotal);
    QCOMPARE(supplier.subtotal, subtotal);
    QCOMPARE(customer.total, total);
    QCOMPARE(supplier.total, total);
    QCOMPARE(customer.codeDisplay(), code);
    QCOMPARE(supplier.codeDisplay(), code);
    QCOMPARE(retModDate(customer.returnDate), returnDate);
    QCOMPARE(retModDate(supplier.returnDate), returnDate);
  }
  // An amount that is there but does not read fails both twins' record (a refund of "NaN" is never
  // ₱0.00), on the record and on a line alike.
  void unreadableAmountFailsTheRecord_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("total word") << QByteArray(R"({"total":"abc"})");
    // "NaN" is a word that many number parsers accept, so it needs a refusal of its own beside
    // plain words such as "abc".
    QTest::newRow("subtotal NaN") << QByteArray(R"({"subtotal":"NaN"})");
    // 1e309 is beyond the largest double, about 1.8e308, and would otherwise turn into infinity.
    // It sits on a line, so the row also proves that a line's error reaches the caller of the
    // record's reader.
    QTest::newRow("line total too large") << QByteArray(R"({"items":[{"total":"1e309"}]})");
  }
  void unreadableAmountFailsTheRecord() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, CustomerReturn::fromJson(retModJson(json)));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, SupplierReturn::fromJson(retModJson(json)));
    // The refund amount is checked apart from the table because only the customer record is tested
    // with that key. It does not depend on the row and simply runs again for each one.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, CustomerReturn::fromJson(retModJson(QByteArray(R"({"refund_amount":"NaN"})"))));
  }


  // A full customer return: ids as sent, texts untrimmed, the nested records and their displays.
  void customerReturnReads() {
    // The values mix kinds on purpose: ids as text and as integers, amounts as text, numbers and
    // null, and a phone sent as a number. Padded texts show which fields are kept as sent and
    // which are trimmed for display.
    const CustomerReturn record = CustomerReturn::fromJson(retModJson(R"({
      "id": "cr-9", "status": "Pending", "customer_id": 4, "order_id": "o-1", "reason": " Broken ",
      "refund_method": "Store Credit", "refund_amount": "99.5", "notes": null,
      "items": [{"id": 1, "product_name": "  ", "serial_number": "SN1", "quantity": "2", "unit_price": null,
                 "total": 30, "condition": "Damaged"},
                {"id": 2, "product_name": " Mug ", "unit_price": "5", "quantity": 1}],
      "customer": {"id": 4, "name": " Ana ", "phone": 917},
      "order": {"id": "o-1", "reference": " SO-7 ", "status": "Completed", "total": null},
      "created_by": {"id": 3, "first_name": "  Lee ", "last_name": null}})"));
    QCOMPARE(record.id.toText(), QStringLiteral("cr-9"));
    QVERIFY(record.customerId == Id::ofInteger(4));
    QVERIFY(record.orderId == Id::ofText(QStringLiteral("o-1")));
    // The stored reason keeps its blanks; trimming belongs to the display functions, as the names
    // below show.
    QCOMPARE(retModText(record.reason), QStringLiteral(" Broken "));
    QCOMPARE(retModText(record.refundMethod), QStringLiteral("Store Credit"));
    QCOMPARE(record.refundAmount, 99.5);
    QVERIFY(!record.notes);
    QCOMPARE(record.items.size(), std::size_t(2));
    // A product name of blanks falls back to "Item", so a line is never shown without a name.
    QCOMPARE(record.items[0].nameDisplay(), QStringLiteral("Item"));
    QCOMPARE(record.items[1].nameDisplay(), QStringLiteral("Mug"));
    QCOMPARE(record.items[0].quantity, 2.0);
    // A null unit price stays absent on a customer line, so it can be told from a price of 0. The
    // supplier line's cost price has no such state and reads null as 0.
    QCOMPARE(retModNumber(record.items[0].unitPrice), QStringLiteral("none"));
    QCOMPARE(retModNumber(record.items[1].unitPrice), QStringLiteral("5"));
    QCOMPARE(retModText(record.items[0].condition), QStringLiteral("Damaged"));
    QCOMPARE(record.customerDisplayName(), QStringLiteral("Ana"));
    // The number 917 is read into a text field as "917".
    QCOMPARE(retModText(record.customer->phone), QStringLiteral("917"));
    QCOMPARE(record.orderDisplayReference(), QStringLiteral("SO-7"));
    QCOMPARE(retModText(record.order->status), QStringLiteral("Completed"));
    QCOMPARE(retModNumber(record.order->total), QStringLiteral("none"));
    // The null last name adds nothing, not even a trailing space, and the padding around the first
    // name is gone.
    QCOMPARE(record.createdBy->fullName(), QStringLiteral("Lee"));
  }

  // Nested records come only from objects; anything else leaves the "—" display.
  void customerNestedRecordsOnlyFromObjects_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("texts") << QByteArray(R"({"customer":"Ana","order":"SO-7","created_by":"Lee"})");
    // A list is not unwrapped, even when its first entry is an object with a usable name.
    QTest::newRow("lists") << QByteArray(R"({"customer":[{"name":"Ana"}],"order":[],"created_by":[1]})");
    QTest::newRow("nulls") << QByteArray(R"({"customer":null,"order":null,"created_by":null})");
    // Here the nested records are objects, but their names are blank, and the display ends at the
    // same dash as for a missing record.
    QTest::newRow("blank names") << QByteArray(R"({"customer":{"name":" "},"order":{"reference":""}})");
  }
  void customerNestedRecordsOnlyFromObjects() {
    QFETCH(QByteArray, json);
    const CustomerReturn record = CustomerReturn::fromJson(retModJson(json));
    QCOMPARE(record.customerDisplayName(), kRetModDash);
    QCOMPARE(record.orderDisplayReference(), kRetModDash);
    if (!json.contains("blank")) QVERIFY(!record.createdBy);
  }

  // The supplier twin's own fields, and its nested references: "reference", else "code".
  void supplierReturnReads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("receipt");
    QTest::addColumn<QString>("purchaseOrder");
    QTest::addColumn<QString>("supplier");
    QTest::newRow("references") << QByteArray(R"({"goods_receipt":{"reference":" GR-1 ","code":"C"},
        "purchase_order":{"reference":"PO-1"},"supplier":{"name":" Acme "}})") << "GR-1" << "PO-1" << "Acme";
    // A null reference counts as missing, so the code takes its place, as it does for the purchase
    // order, where the key is not there at all.
    QTest::newRow("null reference takes the code")
        << QByteArray(R"({"goods_receipt":{"reference":null,"code":"GRC"},"purchase_order":{"code":" POC "}})")
        << "GRC" << "POC" << kRetModDash;
    // The choice between reference and code is made on presence, before blanks are looked at. An
    // empty reference therefore wins over "GRC" and is shown as a dash instead of the code.
    QTest::newRow("empty reference is kept, shown as a dash")
        << QByteArray(R"({"goods_receipt":{"reference":"","code":"GRC"},"purchase_order":{"reference":" "}})")
        << kRetModDash << kRetModDash << kRetModDash;
    QTest::newRow("not objects") << QByteArray(R"({"goods_receipt":"GR-1","purchase_order":[1],"supplier":"Acme"})")
                                 << kRetModDash << kRetModDash << kRetModDash;
  }
  void supplierReturnReads() {
    QFETCH(QByteArray, json);
    QFETCH(QString, receipt);
    QFETCH(QString, purchaseOrder);
    QFETCH(QString, supplier);
    // The nested records are checked only through their display texts, which cover the choice of
    // key, the trimming and the dash in one go.
    const SupplierReturn record = SupplierReturn::fromJson(retModJson(json));
    QCOMPARE(record.receiptDisplayReference(), receipt);
    QCOMPARE(record.purchaseOrderDisplayReference(), purchaseOrder);
    QCOMPARE(record.supplierDisplayName(), supplier);
  }

  void supplierReturnFields() {
    // Ids alternate between text and integer, so a reader that forced them into one kind would
    // fail some of the checks below.
    const SupplierReturn record = SupplierReturn::fromJson(retModJson(R"({
      "id": 42, "supplier_id": "s-1", "purchase_order_id": 8, "goods_receipt_id": "g-2", "status": "Draft",
      "goods_receipt": {"id": "g-2", "reference": "GR", "status": "received"},
      "items": [{"id": 1, "product_name": " Cable ", "cost_price": null, "quantity": "3", "total": "7.25",
                 "goods_receipt_item_id": 77, "serial_number": " SN "}],
      "created_by": {"first_name": " ", "last_name": "  "}})"));
    QVERIFY(record.id == Id::ofInteger(42));
    QVERIFY(record.supplierId == Id::ofText(QStringLiteral("s-1")));
    QVERIFY(record.purchaseOrderId == Id::ofInteger(8));
    QVERIFY(record.goodsReceiptId == Id::ofText(QStringLiteral("g-2")));
    QCOMPARE(retModText(record.goodsReceipt->status), QStringLiteral("received"));
    const SupplierReturnItem& line = record.items.at(0);
    QCOMPARE(line.nameDisplay(), QStringLiteral("Cable"));
    // A null cost price reads as 0, in contrast to the optional unit price of a customer line.
    QCOMPARE(line.costPrice, 0.0);
    QCOMPARE(line.quantity, 3.0);
    QCOMPARE(line.total, 7.25);
    QVERIFY(line.goodsReceiptItemId == Id::ofInteger(77));
    // The serial number is kept with its blanks, while the product name next to it is trimmed by
    // its display function.
    QCOMPARE(retModText(line.serialNumber), QStringLiteral(" SN "));
    // A creator whose names are both blank still exists as a record, but its full name is empty
    // text and not the dash.
    QCOMPARE(record.createdBy->fullName(), QString());
  }

  void fullNames_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("name");
    // Each part is trimmed before the two are joined by one space, so " Ana " and " Cruz" give
    // "Ana Cruz".
    QTest::newRow("both, trimmed") << QByteArray(R"({"first_name":" Ana ","last_name":" Cruz"})") << "Ana Cruz";
    QTest::newRow("padded first, no last") << QByteArray(R"({"first_name":"  Lee  "})") << "Lee";
    // With one part blank the joining space is left out too; otherwise this row would read "
    // Cruz".
    QTest::newRow("blank first") << QByteArray(R"({"first_name":" ","last_name":"Cruz"})") << "Cruz";
    QTest::newRow("both blank") << QByteArray(R"({"first_name":"  ","last_name":""})") << "";
    QTest::newRow("none") << QByteArray(R"({})") << "";
  }
  void fullNames() {
    QFETCH(QByteArray, json);
    QFETCH(QString, name);
    // The twins have separate creator types with the same naming rule, so both are held to the
    // same row.
    QCOMPARE(CustomerReturnCreatedBy::fromJson(retModJson(json)).fullName(), name);
    QCOMPARE(SupplierReturnCreatedBy::fromJson(retModJson(json)).fullName(), name);
  }

  void displayValuesAndCounts() {
    QCOMPARE(displayCustomerReturnValue(std::nullopt), kRetModDash);
    // Tabs count as blanks along with spaces. Blanks inside a value are kept, as "x y" shows
    // below.
    QCOMPARE(displayCustomerReturnValue(QStringLiteral(" \t ")), kRetModDash);
    QCOMPARE(displayCustomerReturnValue(QStringLiteral(" x y ")), QStringLiteral("x y"));
    // Counts below zero are shown as 0, only 1 takes the singular, and 1234 gets no thousands
    // separator, unlike the amounts below.
    const std::pair<qint64, const char*> counts[] = {
        {-3, "0 items"}, {0, "0 items"}, {1, "1 item"}, {2, "2 items"}, {1234, "1234 items"}};
    for (const auto& [count, text] : counts) QCOMPARE(formatCustomerReturnItemCount(count), QString::fromUtf8(text));
    const QString money = formatCustomerReturnAmount(1234.5);
    // Only the two ends of the text are checked, so whatever stands between the symbol and the
    // digits is left open. On failure the message prints the whole text.
    QVERIFY2(money.startsWith(TextHelper::currencySymbol()) && money.endsWith(QStringLiteral("1,234.50")),
             qPrintable(money));
    // A missing date is shown as "N/A", not as the dash used for other missing values.
    QCOMPARE(formatCustomerReturnDate(std::nullopt), QStringLiteral("N/A"));
    QCOMPARE(formatSupplierReturnDate(std::nullopt), QStringLiteral("N/A"));
    // The date comes from the record's own reader, so reading and formatting are tested together:
    // a zone-less 10:00 has to stay on March 1 through both.
    const auto day = CustomerReturn::fromJson(retModJson(R"({"return_date":"2024-03-01T10:00:00"})")).returnDate;
    QCOMPARE(formatCustomerReturnDate(day), QStringLiteral("Mar 1, 2024"));
    QCOMPARE(formatSupplierReturnDate(day), QStringLiteral("Mar 1, 2024"));
  }

  // Transitions and pills over words in any case: only the exact five words count; any other
  // value is labelled as sent (trimmed, "—" for blanks) and toned by the palette.
  void statusWords_data() {
    // The column holds plain text, so "~" stands for a status that is absent, which must differ
    // from the row of blanks.
    QTest::addColumn<QString>("status");  // "~": none
    QTest::addColumn<QStringList>("next");
    QTest::addColumn<QString>("label");
    QTest::addColumn<StatusTone>("tone");
    // An open status leads one step forward or to Cancelled: Draft to Pending, Pending to
    // Approved, Approved to Completed. The order inside the list is compared too.
    QTest::newRow("Draft") << "Draft" << QStringList{"Pending", "Cancelled"} << "Draft" << StatusTone::neutral;
    QTest::newRow("Pending") << "Pending" << QStringList{"Approved", "Cancelled"} << "Pending" << StatusTone::warning;
    QTest::newRow("Approved") << "Approved" << QStringList{"Completed", "Cancelled"} << "Approved"
                              << StatusTone::success;
    // Completed and Cancelled are final, so their list of next words is empty.
    QTest::newRow("Completed") << "Completed" << QStringList() << "Completed" << StatusTone::success;
    QTest::newRow("Cancelled") << "Cancelled" << QStringList() << "Cancelled" << StatusTone::danger;
    // Tone and transitions follow different rules: "pending" still gets the warning tone, yet
    // offers no next status, because transitions need the exact spelling.
    QTest::newRow("lower case") << "pending" << QStringList() << "pending" << StatusTone::warning;
    QTest::newRow("upper case") << "DRAFT" << QStringList() << "DRAFT" << StatusTone::neutral;
    // Padding is dropped for the label and the tone, but the padded word has no transitions, so "
    // Approved " cannot move on to Completed.
    QTest::newRow("padded") << " Approved " << QStringList() << "Approved" << StatusTone::success;
    // A word the palette does not know keeps its own label and falls back to the neutral tone.
    QTest::newRow("unknown word") << "Mislaid" << QStringList() << "Mislaid" << StatusTone::neutral;
    QTest::newRow("blanks") << "   " << QStringList() << kRetModDash << StatusTone::neutral;
    QTest::newRow("none") << "~" << QStringList() << kRetModDash << StatusTone::neutral;
  }
  void statusWords() {
    QFETCH(QString, status);
    QFETCH(QStringList, next);
    QFETCH(QString, label);
    QFETCH(StatusTone, tone);
    // Turns the "~" marker back into an absent status before the calls; the row of blanks stays a
    // present value.
    const std::optional<QString> word = status == "~" ? std::nullopt : std::optional<QString>(status);
    // Transitions are checked through the supplier function alone, while the labels and tones
    // below are compared for both twins.
    QCOMPARE(nextSupplierReturnStatuses(word), next);
    QCOMPARE(customerReturnStatusInfo(word).label(), label);
    QCOMPARE(supplierReturnStatusInfo(word).label(), label);
    QCOMPARE(customerReturnStatusInfo(word).tone(), tone);
    QCOMPARE(supplierReturnStatusInfo(word).tone(), tone);
  }

  // A receipt line's returnable quantity (the first present of three keys, else the received
  // quantity), its returned flag (JSON true, or nothing left under a present key) and its serial
  // count (plain whole-number text only).
  void receiptLineQuantities_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<double>("returnable");
    QTest::addColumn<bool>("returned");
    QTest::addColumn<qint64>("serials");
    // A present 0 is an answer, not a gap: it is used in place of the received 5 and marks the
    // line as returned.
    QTest::newRow("remaining returnable 0") << QByteArray(R"({"quantity":5,"remaining_returnable_quantity":0})")
                                            << 0.0 << true << qint64(0);
    // The null key counts as missing, so "2" from the second key is taken. The third key's 0 is
    // never reached; had it been used, the line would read as returned.
    QTest::newRow("first present key wins")
        << QByteArray(R"({"quantity":5,"remaining_returnable_quantity":null,"returnable_quantity":"2",
                          "remaining_quantity":0})") << 2.0 << false << qint64(0);
    // A negative remainder is kept as sent, not raised to 0, and counts as nothing left.
    QTest::newRow("last key only, negative") << QByteArray(R"({"quantity":5,"remaining_quantity":-1})") << -1.0
                                             << true << qint64(0);
    // Quantities accept decimal text, so "5.0" reads as 5 here, whereas the serial count refuses
    // the same form.
    QTest::newRow("no key: received quantity") << QByteArray(R"({"quantity":"5.0"})") << 5.0 << false << qint64(0);
    // Without one of the three keys a quantity of 0 says nothing about returns, so the flag stays
    // false. Testing the returnable quantity alone would get this row wrong.
    QTest::newRow("no key, quantity 0 is not returned") << QByteArray(R"({"quantity":0})") << 0.0 << false
                                                        << qint64(0);
    // The flag and the quantity are independent: the line is marked as returned while 5 is still
    // reported as returnable.
    QTest::newRow("is_returned true") << QByteArray(R"({"quantity":5,"is_returned":true})") << 5.0 << true
                                      << qint64(0);
    // Text and numbers are not converted to a truth value, so "true" here and 1 in the next row
    // both leave the flag unset.
    QTest::newRow("is_returned text true") << QByteArray(R"({"quantity":5,"is_returned":"true"})") << 5.0 << false
                                           << qint64(0);
    QTest::newRow("is_returned 1") << QByteArray(R"({"quantity":5,"is_returned":1})") << 5.0 << false << qint64(0);
    // Blanks around the digits are tolerated in a serial count.
    QTest::newRow("serials from text") << QByteArray(R"({"available_serial_count":" 3 "})") << 0.0 << false
                                       << qint64(3);
    QTest::newRow("serials from integer") << QByteArray(R"({"available_serial_count":4})") << 0.0 << false
                                          << qint64(4);
    // A decimal point makes the count unreadable, even with nothing after it but a zero. It then
    // reads as 0 and does not fail the line, as an unreadable returnable quantity does.
    QTest::newRow("serials 3.0 read 0") << QByteArray(R"({"available_serial_count":"3.0"})") << 0.0 << false
                                        << qint64(0);
    QTest::newRow("serials number 3.0 read 0") << QByteArray(R"({"available_serial_count":3.0})") << 0.0 << false
                                               << qint64(0);
  }
  void receiptLineQuantities() {
    QFETCH(QByteArray, json);
    QFETCH(double, returnable);
    QFETCH(bool, returned);
    QFETCH(qint64, serials);
    const SupplierReturnReceiptItem line = SupplierReturnReceiptItem::fromJson(retModJson(json));
    QCOMPARE(line.returnableQuantity, returnable);
    QCOMPARE(line.isReturned, returned);
    QCOMPARE(line.availableSerialCount, serials);
    // A returnable quantity that is there but does not read fails the line: it is never taken
    // for 0, which would count the line as returned already.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, SupplierReturnReceiptItem::fromJson(
                                                retModJson(QByteArray(R"({"quantity":5,"returnable_quantity":"lots"})"))));
  }

  // Names, variant texts and the serial rules of a receipt line.
  void receiptLineDerivedValues_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variantText");
    QTest::addColumn<bool>("hasSerial");
    QTest::addColumn<bool>("requiresSerial");
    // The product gives the line its name and the variant is shown beside it, both trimmed.
    QTest::newRow("product and variant differ")
        << QByteArray(R"({"variant":{"name":" Red ","sku":"R1","product":{"name":" Shirt "}}})") << "Shirt" << "Red"
        << false << false;
    // The names are compared after trimming, so " Shirt" equals "Shirt". Repeating the name would
    // tell the reader nothing, so the sku identifies the variant instead.
    QTest::newRow("equal names show the sku")
        << QByteArray(R"({"variant":{"name":"Shirt","sku":" SK-1 ","product":{"name":" Shirt"}}})") << "Shirt"
        << "SK-1" << false << false;
    // With blank names the line is called "Item", and a blank sku leaves the variant text absent,
    // not empty.
    QTest::newRow("blank names: Item, no variant text")
        << QByteArray(R"({"variant":{"name":" ","sku":"","product":{"name":""}}})") << "Item" << "none" << false
        << false;
    // The variant name stands in for the missing product name. It is then not repeated as variant
    // text, and without a sku nothing else is left to show.
    QTest::newRow("variant name only") << QByteArray(R"({"variant":{"name":"Blue"}})") << "Blue" << "none" << false
                                       << false;
    QTest::newRow("no variant") << QByteArray(R"({"variant":"Blue"})") << "Item" << "none" << false << false;
    // The id counts by being present, so 0 is still a serial. A test for a non-zero id would miss
    // it.
    QTest::newRow("serial id") << QByteArray(R"({"serial_number_id":0})") << "Item" << "none" << true << true;
    // Serial text counts only when it is more than blanks, unlike the id, whose value does not
    // matter.
    QTest::newRow("blank serial text") << QByteArray(R"({"serial_number":"  "})") << "Item" << "none" << false
                                       << false;
    QTest::newRow("serial text") << QByteArray(R"({"serial_number":"SN-1"})") << "Item" << "none" << true << true;
    // The line has no serial of its own, but two are available to choose from, so one is required.
    // This is the case in which the two flags differ.
    QTest::newRow("serials available") << QByteArray(R"({"available_serial_count":"2"})") << "Item" << "none"
                                       << false << true;
    // The count "3.0" reads as 0, and the requirement that depends on it falls away with it.
    QTest::newRow("3.0 serials do not require") << QByteArray(R"({"available_serial_count":"3.0"})") << "Item"
                                                << "none" << false << false;
  }
  void receiptLineDerivedValues() {
    QFETCH(QByteArray, json);
    QFETCH(QString, name);
    QFETCH(QString, variantText);
    QFETCH(bool, hasSerial);
    QFETCH(bool, requiresSerial);
    const SupplierReturnReceiptItem line = SupplierReturnReceiptItem::fromJson(retModJson(json));
    QCOMPARE(line.displayName(), name);
    QCOMPARE(retModText(line.displayVariant()), variantText);
    QCOMPARE(line.hasSerial(), hasSerial);
    QCOMPARE(line.requiresSerial(), requiresSerial);
  }

  void receiptLineIds() {
    // The line has no variant_id or product_id of its own, so they are taken from the nested
    // variant and from the product inside it.
    const auto line = SupplierReturnReceiptItem::fromJson(
        retModJson(R"({"id":"l1","variant":{"id":9,"product":{"id":"p-3"}},"cost_price":"1.5","total":null})"));
    QVERIFY(line.variantId == Id::ofInteger(9));
    QVERIFY(line.productId == Id::ofText(QStringLiteral("p-3")));
    QCOMPARE(line.costPrice, 1.5);
    QCOMPARE(line.total, 0.0);
    // Ids on the line itself win over the nested ones: "v" over 9, and 2 over "p-3".
    const auto own = SupplierReturnReceiptItem::fromJson(
        retModJson(R"({"variant_id":"v","product_id":2,"variant":{"id":9,"product":{"id":"p-3"}}})"));
    QVERIFY(own.variantId == Id::ofText(QStringLiteral("v")));
    QVERIFY(own.productId == Id::ofInteger(2));
  }

  // The receipt's fallbacks: reference else code, the purchase order's id from the nested object,
  // received_at else receipt_date, an optional total, lines only from objects in a list.
  void receiptReads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("purchaseOrderId");
    QTest::addColumn<QString>("receivedAt");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("lines");
    // Each preferred key is sent along with its fallback, and the preferred one wins: reference
    // over code, 5 over 6, and received_at over the 2020 date. The number 2 in the list is no
    // object, which leaves two lines.
    QTest::newRow("own keys")
        << QByteArray(R"({"reference":" GR-1 ","code":"C","purchase_order_id":5,"purchase_order":{"id":6},
                          "received_at":"2024-03-01T10:00:00Z","receipt_date":"2020-01-01","total":"12.5",
                          "items":[{"id":1},2,{"id":3}]})") << "GR-1" << "5" << "2024-03-01T10:00:00Z" << "12.5" << 2;
    // Only the fallback keys are usable here. The date has no zone, so it again relies on a local
    // zone eight hours ahead of UTC. The null total stays absent, while a return's null total
    // reads as 0.
    QTest::newRow("fallbacks")
        << QByteArray(R"({"code":"GRC","purchase_order":{"id":"po-6"},"receipt_date":"2024-03-01T10:00:00",
                          "total":null,"items":{"id":1}})") << "GRC" << "po-6" << "2024-03-01T02:00:00Z" << "none"
        << 0;
    // A purchase order sent as text yields no id, and an absent id has empty text. The total of 0
    // is a real value and must not be mistaken for a missing one.
    QTest::newRow("neither reference nor code") << QByteArray(R"({"purchase_order":"PO","total":0})") << "Receipt"
                                                << "" << "none" << "0" << 0;
    // The blank reference is present and so keeps the code from being used; the display then falls
    // back to "Receipt". The unreadable date is left absent.
    QTest::newRow("blank reference") << QByteArray(R"({"reference":"  ","code":"GRC","received_at":"bad"})")
                                     << "Receipt" << "" << "none" << "none" << 0;
  }
  void receiptReads() {
    QFETCH(QByteArray, json);
    QFETCH(QString, reference);
    QFETCH(QString, purchaseOrderId);
    QFETCH(QString, receivedAt);
    QFETCH(QString, total);
    QFETCH(int, lines);
    const SupplierReturnReceipt receipt = SupplierReturnReceipt::fromJson(retModJson(json));
    QCOMPARE(receipt.referenceDisplay(), reference);
    QCOMPARE(receipt.purchaseOrderId.toText(), purchaseOrderId);
    QCOMPARE(retModDate(receipt.receivedAt), receivedAt);
    QCOMPARE(retModNumber(receipt.total), total);
    QCOMPARE(int(receipt.items.size()), lines);
  }

  // Both options from their sources, and the display label: subtitle joined by " · " when not
  // blank.
  void options_data() {
    // Picks the source to build from: true reads the row as an order, false as a goods receipt.
    // The ids are checked as fixed values in the test body, so order rows must send 5 and receipt
    // rows "g".
    QTest::addColumn<bool>("order");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("displayLabel");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("total");
    QTest::newRow("order with customer")
        << true << QByteArray(R"({"id":5,"reference":" SO-1 ","status":"Completed","total":"20.5",
                                  "customer":{"id":1,"name":" Ana "}})")
        << "SO-1" << "SO-1 · Ana" << "Completed" << "20.5";
    // A blank reference is labelled "Order". The blank customer is dropped together with the
    // separator, so the label does not end in a loose dot.
    QTest::newRow("order blank reference, blank customer")
        << true << QByteArray(R"({"id":5,"reference":" ","customer":{"id":1,"name":"  "}})") << "Order" << "Order"
        << "none" << "none";
    // The label comes through the receipt's own fallback from reference to code, and the
    // supplier's name is trimmed before it is joined.
    QTest::newRow("receipt with supplier")
        << false << QByteArray(R"({"id":"g","code":"GR-2","status":"received","total":9,"supplier":{"name":"Acme "}})")
        << "GR-2" << "GR-2 · Acme" << "received" << "9";
    QTest::newRow("receipt without supplier") << false << QByteArray(R"({"id":"g"})") << "Receipt" << "Receipt"
                                              << "none" << "none";
  }
  void options() {
    QFETCH(bool, order);
    QFETCH(QByteArray, json);
    QFETCH(QString, label);
    QFETCH(QString, displayLabel);
    QFETCH(QString, status);
    QFETCH(QString, total);
    if (order) {
      // The option is built from a parsed order and not from the JSON directly, so a change in how
      // orders are read can fail this test as well.
      const auto option = CustomerReturnOrderOption::fromOrder(Order::fromJson(retModJson(json)));
      QVERIFY(option.id == Id::ofInteger(5));
      QCOMPARE(option.label, label);
      QCOMPARE(option.displayLabel(), displayLabel);
      QCOMPARE(retModText(option.status), status);
      QCOMPARE(retModNumber(option.total), total);
    } else {
      // Receipts take the same path through their own reader, and the same four columns are
      // compared, which holds both option types to one labelling rule.
      const auto option = SupplierReturnReceiptOption::fromReceipt(SupplierReturnReceipt::fromJson(retModJson(json)));
      QVERIFY(option.id == Id::ofText(QStringLiteral("g")));
      QCOMPARE(option.label, label);
      QCOMPARE(option.displayLabel(), displayLabel);
      QCOMPARE(retModText(option.status), status);
      QCOMPARE(retModNumber(option.total), total);
    }
  }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included below it;
// without that the class's meta-object is undefined and the program does not link.
TAVORO_TEST_MAIN(TstReturnModels)
#include "tst_return_models.moc"
