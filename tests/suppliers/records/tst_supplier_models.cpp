// The supplier records: the list row (texts untrimmed, the store's name in text form) and the
// goods receipt with its own lenient readers, its item count label and its subtitle.
#include "screens/admin/suppliers/supplier_models.h"

#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

// Checks how supplier rows and goods receipts are read from JSON and which texts a receipt builds
// from its values. Most tests come in pairs: a _data function lists JSON texts with the expected
// values, and the function of the same name parses each one and compares. Optional texts pass
// through supRecText(), which writes a missing value as "none"; in the tables "none" therefore
// means no value, while "" means an empty text that was kept.
QString supRecText(const std::optional<QString>& value) { return value.value_or(QStringLiteral("none")); }

// Lets the reader's exceptions through, which unreadableTotalFailsTheReceipt() depends on.
SupplierGoodsReceipt supRecReceipt(const char* text) { return SupplierGoodsReceipt::fromJson(Json::parse(text)); }

}  // namespace

class TstSupplierModels : public QObject {
  Q_OBJECT

 private slots:
  void listItemReads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("store");
    // The padding of " Acme " must survive reading; trimming is left to the views that show the
    // name.
    QTest::newRow("full, untrimmed")
        << QByteArray(R"({"id":3,"name":" Acme ","email":"a@b.c","phone":"1","address":"Main St","store":{"name":"North"}})")
        << "3" << " Acme " << "a@b.c" << "Main St" << "North";
    // E-mail and store are null here and address is absent altogether: both read as none.
    QTest::newRow("text id, nulls") << QByteArray(R"({"id":"s-1","name":null,"email":null,"store":null})") << "s-1"
                                    << "none" << "none" << "none" << "none";
    // Empty and none must stay apart, since the phone cards show a fallback title for a missing
    // name only.
    QTest::newRow("empty name stays empty") << QByteArray(R"({"id":1,"name":""})") << "1" << "" << "none" << "none"
                                            << "none";
    // Numbers become their text: 42 gives "42" and 7.5 gives "7.5", and the same holds for the
    // store's name. With no id in the JSON, the id's text is empty.
    QTest::newRow("numbers in text form") << QByteArray(R"({"name":42,"address":7.5,"store":{"name":12}})") << ""
                                          << "42" << "none" << "7.5" << "12";
    // A plain text in place of the store object is not taken as its name, and it doesn't fail the
    // row either.
    QTest::newRow("store not an object") << QByteArray(R"({"id":1,"store":"North"})") << "1" << "none" << "none"
                                         << "none" << "none";
    QTest::newRow("store without name") << QByteArray(R"({"id":1,"store":{"id":4}})") << "1" << "none" << "none"
                                        << "none" << "none";
  }
  void listItemReads() {
    QFETCH(QByteArray, json);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, address);
    QFETCH(QString, store);
    const SupplierListItem item = SupplierListItem::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(item.id.toText(), id);
    QCOMPARE(supRecText(item.name), name);
    QCOMPARE(supRecText(item.email), email);
    QCOMPARE(supRecText(item.address), address);
    QCOMPARE(supRecText(item.storeName), store);
  }

  void receiptReads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<qint64>("itemCount");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("receivedBy");
    QTest::addColumn<QString>("orderReference");
    // The total may come as text: "12.5" reads as 12.5.
    QTest::newRow("reference code wins")
        << QByteArray(R"({"id":1,"reference_code":"GR-1","reference":"R-1","item_count":2,"total":"12.5"})")
        << "GR-1" << qint64(2) << 12.5 << "none" << "none";
    // A code of spaces counts as missing, so the next candidate is used, and trimmed: " R-9 "
    // gives "R-9".
    QTest::newRow("blank code, trimmed reference")
        << QByteArray(R"({"id":1,"reference_code":"  ","reference":" R-9 ","total":3})") << "R-9" << qint64(0) << 3.0
        << "none" << "none";
    // With neither code nor reference, the receipt is named "#" plus its id. Cases below that have
    // no id therefore expect a bare "#".
    QTest::newRow("id fallback") << QByteArray(R"({"id":42,"reference_code":" "})") << "#42" << qint64(0) << 0.0
                                 << "none" << "none";
    QTest::newRow("text id fallback") << QByteArray(R"({"id":"gr-7"})") << "#gr-7" << qint64(0) << 0.0 << "none"
                                      << "none";
    // A null item_count counts as absent, so total_items supplies the 5.
    QTest::newRow("item_count null, total_items") << QByteArray(R"({"item_count":null,"total_items":5})") << "#"
                                                  << qint64(5) << 0.0 << "none" << "none";
    // Zero is a real count and not a missing one, so the 5 in total_items is never used.
    QTest::newRow("item_count wins over total_items") << QByteArray(R"({"item_count":0,"total_items":5})") << "#"
                                                      << qint64(0) << 0.0 << "none" << "none";
    QTest::newRow("count text 3.7") << QByteArray(R"({"item_count":"3.7"})") << "#" << qint64(3) << 0.0 << "none"
                                    << "none";
    // Fractions are cut, not rounded: 2.9 gives 2. A null total reads as 0, unlike a text that is
    // no number, which throws.
    QTest::newRow("count real 2.9, total null") << QByteArray(R"({"item_count":2.9,"total":null})") << "#"
                                                << qint64(2) << 0.0 << "none" << "none";
    // An unreadable count falls back to 0; the count is lenient where the total is not.
    QTest::newRow("count text no number") << QByteArray(R"({"item_count":"many"})") << "#" << qint64(0) << 0.0
                                          << "none" << "none";
    // Shows that the cut goes toward zero: -1.5 gives -1, where rounding down would give -2.
    QTest::newRow("count negative real") << QByteArray(R"({"item_count":-1.5})") << "#" << qint64(-1) << 0.0 << "none"
                                         << "none";
    // The given name is trimmed and an empty last name adds no trailing space: "Ana".
    QTest::newRow("person first name only")
        << QByteArray(R"({"received_by":{"first_name":" Ana ","last_name":""}})") << "#" << qint64(0) << 0.0 << "Ana"
        << "none";
    QTest::newRow("person both names") << QByteArray(R"({"received_by":{"first_name":"Ana","last_name":"Cruz"}})")
                                       << "#" << qint64(0) << 0.0 << "Ana Cruz" << "none";
    // A person object without any usable name reads as none, not as an empty text.
    QTest::newRow("person names empty") << QByteArray(R"({"received_by":{"first_name":"","last_name":null}})") << "#"
                                        << qint64(0) << 0.0 << "none" << "none";
    QTest::newRow("person blank text") << QByteArray(R"({"received_by":"   "})") << "#" << qint64(0) << 0.0 << "none"
                                       << "none";
    QTest::newRow("person text") << QByteArray(R"({"received_by":" Ben "})") << "#" << qint64(0) << 0.0 << "Ben"
                                 << "none";
    QTest::newRow("flat order reference") << QByteArray(R"({"purchase_order_reference":" PO-1 "})") << "#"
                                          << qint64(0) << 0.0 << "none" << "PO-1";
    // The flat key decides as soon as it holds a text, even an empty one: the result is none and
    // PO-2 isn't looked at. The next two cases show that null or absent does go on to the nested
    // order.
    QTest::newRow("empty flat reference hides the nested one")
        << QByteArray(R"({"purchase_order_reference":"","purchase_order":{"reference":"PO-2"}})") << "#" << qint64(0)
        << 0.0 << "none" << "none";
    QTest::newRow("null flat reference reads the nested one")
        << QByteArray(R"({"purchase_order_reference":null,"purchase_order":{"reference":"PO-2"}})") << "#"
        << qint64(0) << 0.0 << "none" << "PO-2";
    QTest::newRow("absent flat reference reads the nested one")
        << QByteArray(R"({"purchase_order":{"reference":"PO-3"}})") << "#" << qint64(0) << 0.0 << "none" << "PO-3";
    // Only an object is searched for a nested reference; a bare text there is ignored without
    // failing the receipt.
    QTest::newRow("nested order not an object") << QByteArray(R"({"purchase_order":"PO-4"})") << "#" << qint64(0)
                                                << 0.0 << "none" << "none";
  }
  void receiptReads() {
    QFETCH(QByteArray, json);
    QFETCH(QString, reference);
    QFETCH(qint64, itemCount);
    QFETCH(double, total);
    QFETCH(QString, receivedBy);
    QFETCH(QString, orderReference);
    const SupplierGoodsReceipt receipt = supRecReceipt(json.constData());
    QCOMPARE(receipt.reference, reference);
    QCOMPARE(receipt.itemCount, itemCount);
    QCOMPARE(receipt.total, total);
    QCOMPARE(supRecText(receipt.receivedBy), receivedBy);
    QCOMPARE(supRecText(receipt.purchaseOrderReference), orderReference);
  }

  // A total that is there but does not read fails the receipt (and its page), never reads as 0.
  void unreadableTotalFailsTheReceipt() {
    // One text without a number, one that a number parser may accept as not-a-number, and one
    // beyond the largest double, about 1.8e308.
    for (const char* json : {R"({"total":"lots"})", R"({"total":"NaN"})", R"({"total":"1e309"})"})
      QVERIFY_THROWS_EXCEPTION(JsonTypeError, supRecReceipt(json));
  }

  // Dates come in local time (the run is on +08:00): a UTC evening is the next local morning, so
  // the subtitle's day is the local one.
  void receiptDatesAndTexts_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("label");
    // 20:00 UTC plus 8 hours is 04:00 on March 5. The received date also wins over the created
    // one, and a count of 1 takes the singular "item".
    QTest::newRow("received, UTC evening, receiver")
        << QByteArray(R"({"received_at":"2026-03-04T20:00:00Z","created_at":"2026-01-01T00:00:00Z","item_count":1,)"
                      R"("received_by":{"first_name":"Ana"}})")
        << "Mar 5, 2026 · Ana" << "1 item";
    // Without received_at the created date stands in. It is already at +08:00, so the day stays
    // January 9, and a count of 0 takes the plural.
    QTest::newRow("created only") << QByteArray(R"({"created_at":"2026-01-09T10:00:00+08:00","item_count":0})")
                                  << "Jan 9, 2026" << "0 items";
    // With no date the subtitle is the receiver alone, without the separator.
    QTest::newRow("receiver only") << QByteArray(R"({"received_by":"Ben","item_count":7})") << "Ben" << "7 items";
    // A date that can't be read counts as missing instead of failing the receipt, which leaves the
    // subtitle empty. The count text "2" still reads as 2.
    QTest::newRow("neither") << QByteArray(R"({"received_at":"not a date","item_count":"2"})") << "" << "2 items";
  }
  void receiptDatesAndTexts() {
    QFETCH(QByteArray, json);
    QFETCH(QString, subtitle);
    QFETCH(QString, label);
    const SupplierGoodsReceipt receipt = supRecReceipt(json.constData());
    QCOMPARE(receipt.subtitle(), subtitle);
    QCOMPARE(receipt.itemCountLabel(), label);
    // Checks the conversion itself, since the right day could also come from a value left in
    // another zone. Cases without a readable received date hold none, hence the guard.
    if (receipt.receivedAt) QCOMPARE(receipt.receivedAt->timeSpec(), Qt::LocalTime);
  }
};

TAVORO_TEST_MAIN(TstSupplierModels)
#include "tst_supplier_models.moc"
