// The purchase order records: the four readers (non-finite texts included), dates held in local
// time, the seven status words under the four rules and the palette, the order's and line's
// derived values, the picker rows, the restock suggestion with its strict plan lines, and the
// amount and item count texts.
#include "screens/admin/purchase_orders/purchase_order_models.h"

#include "app/config/status_palette.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/json.h"
#include "test_registry.h"

#include <QTest>

#include <limits>

using namespace tavoro;

namespace {

Json poRecJson(const char* text) { return Json::parse(text); }

// A reader input: "missing" for no value, "+inf" for a non-finite double built in code (JSON text
// cannot hold one), else a JSON text.
Json poRecValue(const QByteArray& value) {
  if (value == "+inf") return Json(std::numeric_limits<double>::infinity());
  if (value == "missing") return Json();
  return Json::parse(value.toStdString());
}

// The prefix shows which kind was read, which the digits alone would hide: 12 and 12.0 both print
// as "12". Large reals print with an exponent, as in "1e+20".
QString poRecNumberText(const JsonNumber& number) {
  return number.isInteger() ? QStringLiteral("int %1").arg(number.integer())
                            : QStringLiteral("real %1").arg(number.toDouble());
}

// The three overloads turn an absent value into "none", so a test row can tell it from 0 or from
// an empty text and one column type serves every field.
QString poRecOptional(const std::optional<qint64>& value) {
  return value ? QString::number(*value) : QStringLiteral("none");
}

QString poRecOptional(const std::optional<double>& value) {
  return value ? QString::number(*value) : QStringLiteral("none");
}

QString poRecOptional(const std::optional<QString>& value) { return value.value_or(QStringLiteral("none")); }

}  // namespace

// Most tests here pair a table of JSON inputs with one body that runs them through a record's
// `fromJson` and compares plain texts. Numbers are the point to watch: some fields give way to a
// default when they do not read, others throw `JsonTypeError`, and the rows pin down which does
// which.
class TstPurchaseOrderModels : public QObject {
  Q_OBJECT

 private slots:
  // The brand setting outlives a test, and `lineNamesAndVariantIds` switches it per row, so it is
  // put back before each test and each data row.
  void init() { setShowBrandInItemName(true); }

  // The three value readers on one value each; a number that is there but does not read fails the
  // record ("fails"), never reads as 0.
  void readersOnOneValue_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("integer");
    // A missing value is passed as a null pointer and a null one as a pointer to a JSON null; both
    // give the empty text, the integer 0 and no integer.
    QTest::newRow("missing") << QByteArray("missing") << "" << "int 0" << "none";
    QTest::newRow("null") << QByteArray("null") << "" << "int 0" << "none";
    // Blanks around a text are dropped. "PO-1" is no number, so `_asNum` throws, while `_asInt`
    // simply gives nothing.
    QTest::newRow("padded text") << QByteArray(R"("  PO-1 ")") << "PO-1" << "fails" << "none";
    QTest::newRow("integer") << QByteArray("12") << "12" << "int 12" << "12";
    QTest::newRow("real") << QByteArray("2.5") << "2.5" << "real 2.5" << "2";
    // The integer reader cuts toward zero: -2.5 gives -2, not -3, just as "3.9" below gives 3.
    QTest::newRow("negative real") << QByteArray("-2.5") << "-2.5" << "real -2.5" << "-2";
    QTest::newRow("integer text") << QByteArray(R"(" 7 ")") << "7" << "int 7" << "7";
    QTest::newRow("real text") << QByteArray(R"("3.9")") << "3.9" << "real 3.9" << "3";
    // The text reader keeps "12.50" as it was sent; its last zero goes only when the value is read
    // as a number.
    QTest::newRow("money text") << QByteArray(R"("12.50")") << "12.50" << "real 12.5" << "12";
    QTest::newRow("no number") << QByteArray(R"("three")") << "three" << "fails" << "none";
    QTest::newRow("grouped") << QByteArray(R"("1,250")") << "1,250" << "fails" << "none";
    QTest::newRow("flag") << QByteArray("true") << "true" << "fails" << "none";
    QTest::newRow("inf text") << QByteArray(R"("inf")") << "inf" << "fails" << "none";
    QTest::newRow("nan text") << QByteArray(R"("NaN")") << "NaN" << "fails" << "none";
    // The value is too large for a double and would become infinite, so it fails in the same way
    // as "inf" and "NaN".
    QTest::newRow("overflowing text") << QByteArray(R"("1e999")") << "1e999" << "fails" << "none";
    // Twenty nines do not fit into 64 bits. The number reader falls back to a real, printed as
    // 1e+20, while the integer reader gives nothing rather than a wrapped value.
    QTest::newRow("beyond 64 bits") << QByteArray(R"("99999999999999999999")") << "99999999999999999999"
                                    << "real 1e+20" << "none";
    QTest::newRow("non-finite double") << QByteArray("+inf") << "inf" << "fails" << "none";
  }
  void readersOnOneValue() {
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    QFETCH(QString, number);
    QFETCH(QString, integer);
    const Json json = poRecValue(value);
    const Json* pointer = value == "missing" ? nullptr : &json;
    // The text of the non-finite double is not compared, so for that row the other two columns
    // decide.
    if (value != "+inf") QCOMPARE(_asText(pointer), text);
    QString read;
    // Only the read stands inside the `try`; its failure becomes the text "fails", and the integer
    // reader is still checked afterwards on the same value.
    try {
      read = poRecNumberText(_asNum(pointer));
    } catch (const JsonTypeError&) {
      read = QStringLiteral("fails");
    }
    QCOMPARE(read, number);
    QCOMPARE(poRecOptional(_asInt(pointer)), integer);
  }

  // Dates keep their instant and are held in local time (+08:00 here; a UTC time would print a
  // "Z"); zone-less texts are local.
  void datesAreHeldInLocalTime_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("local");
    QTest::newRow("utc") << QByteArray(R"("2026-03-05T02:00:00Z")") << "2026-03-05T10:00:00";
    // 10:00 at two hours behind UTC is 12:00 UTC, which is 20:00 at +08:00.
    QTest::newRow("offset") << QByteArray(R"("2026-03-05T10:00:00-02:00")") << "2026-03-05T20:00:00";
    QTest::newRow("zone-less") << QByteArray(R"("2026-03-05T02:00:00")") << "2026-03-05T02:00:00";
    QTest::newRow("bare date") << QByteArray(R"("2026-03-05")") << "2026-03-05T00:00:00";
    // A date that does not read is simply absent; unlike an unreadable cost, it does not fail the
    // order.
    QTest::newRow("no date") << QByteArray(R"("soon")") << "none";
    QTest::newRow("null") << QByteArray("null") << "none";
  }
  void datesAreHeldInLocalTime() {
    QFETCH(QByteArray, value);
    QFETCH(QString, local);
    // The order holds nothing but this date, so the other fields must cope with being absent.
    const Json order{{"created_at", poRecValue(value)}};
    const std::optional<QDateTime> read = PurchaseOrder::fromJson(order).createdAt;
    QCOMPARE(read ? read->toString(Qt::ISODate) : QStringLiteral("none"), local);
  }

  // The seven words, as written and with case and blank variants, under the four rules; the
  // palette gives the tone from the word itself.
  void statusRules_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("approve");
    QTest::addColumn<bool>("order");
    QTest::addColumn<bool>("receive");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("tone");
    // Tones are compared as integers, so the data table needs no column of the enum's own type.
    const int neutral = int(StatusTone::neutral);
    QTest::newRow("Draft") << "Draft" << true << false << false << true << neutral;
    // Pending shares the approve rule with Draft but can no longer be edited; Draft is the one
    // status here that allows both.
    QTest::newRow("Pending") << "Pending" << true << false << false << false << int(StatusTone::warning);
    QTest::newRow("Approved") << "Approved" << false << true << false << false << int(StatusTone::success);
    QTest::newRow("Ordered") << "Ordered" << false << false << true << false << neutral;
    QTest::newRow("Partially Received") << "Partially Received" << false << false << true << false << neutral;
    QTest::newRow("Received") << "Received" << false << false << false << false << neutral;
    QTest::newRow("Cancelled") << "Cancelled" << false << false << false << false << int(StatusTone::danger);
    // The rules ignore case and the blanks around the word, and so does the palette, as the padded
    // and mixed-case rows show.
    QTest::newRow("draft padded upper") << "  DRAFT " << true << false << false << true << neutral;
    QTest::newRow("pending lower") << "pending" << true << false << false << false << int(StatusTone::warning);
    QTest::newRow("approved mixed") << "aPPROVED\t" << false << true << false << false << int(StatusTone::success);
    QTest::newRow("ordered padded") << " ordered " << false << false << true << false << neutral;
    QTest::newRow("partially received any case") << "  partially RECEIVED  " << false << false << true << false
                                                 << neutral;
    QTest::newRow("blank") << "   " << false << false << false << false << neutral;
    // Blanks inside the word are not collapsed, so with two of them it is an unknown status: no
    // rule allows anything and the tone is neutral.
    QTest::newRow("inner blanks differ") << "Partially  Received" << false << false << false << false << neutral;
  }
  void statusRules() {
    QFETCH(QString, status);
    QFETCH(bool, approve);
    QFETCH(bool, order);
    QFETCH(bool, receive);
    QFETCH(bool, edit);
    QFETCH(int, tone);
    QCOMPARE(canApprovePurchaseOrder(status), approve);
    QCOMPARE(canOrderPurchaseOrder(status), order);
    QCOMPARE(canReceivePurchaseOrder(status), receive);
    QCOMPARE(canEditPurchaseOrder(status), edit);
    QCOMPARE(int(StatusPalette::fromLabel(status)), tone);
  }

  void statusWordsInFilterOrder() {
    // The comparison is of the whole list, so a change in the order of the words fails just as a
    // missing word does.
    QCOMPARE(purchaseOrderStatusWords(), (QStringList{"Draft", "Pending", "Approved", "Ordered", "Partially Received",
                                                      "Received", "Cancelled"}));
    QCOMPARE(StatusPalette::formatLabel(kPurchaseOrderPartiallyReceived), QStringLiteral("Partially Received"));
  }

  // One full order: ids as sent, nested records only from objects, numbers from texts, the
  // derived totals and the outstanding lines.
  void orderFieldsAndDerivedValues() {
    // The order mixes wrong kinds with right ones on purpose: a text for the storage, a list for
    // the approver, a bare text among the lines and a number among the receipts.
    const PurchaseOrder order = PurchaseOrder::fromJson(poRecJson(R"({
        "id":"po/9","reference":null,"status":" Ordered ","subtotal":"12.50","total":null,
        "storage":"Main","supplier":{"id":4,"name":" Acme ","email":" ","phone":"0917"},
        "created_by":{"id":1,"first_name":" Ana ","last_name":""},"approved_by":[1],
        "ordered_at":"2026-03-01T00:00:00Z","item_count":"7","notes":"   ",
        "items":[{"id":1,"ordered_quantity":"3.9","received_quantity":1},
                 "skip me",
                 {"id":2,"ordered_quantity":2.5,"received_quantity":5},
                 {"id":3,"ordered_quantity":"many","received_quantity":null}],
        "goods_receipts":[{"id":"gr1","received_at":null,"created_at":"2026-03-02T00:00:00Z",
                           "received_by":{"first_name":"Ben","last_name":"Cruz"}},7]})"));
    QVERIFY(order.id.isText());
    QCOMPARE(order.id.toText(), QStringLiteral("po/9"));
    // A null reference reads as an empty text and a null total as 0, whereas the blank email and
    // notes below are absent altogether.
    QCOMPARE(order.reference, QString());
    QCOMPARE(order.status, QStringLiteral("Ordered"));
    QCOMPARE(order.subtotal, 12.5);
    QCOMPARE(order.total, 0.0);
    // Nested records are made from JSON objects alone, so the text "Main" and the list [1] give
    // none.
    QVERIFY(!order.storage && !order.approvedBy);
    QVERIFY(order.supplier && order.supplier->id.isInteger());
    QCOMPARE(order.supplier->email, std::nullopt);
    QCOMPARE(order.supplier->phone, std::optional<QString>("0917"));
    QCOMPARE(order.supplierName(), QStringLiteral("Acme"));
    // The empty last name leaves no trailing blank behind "Ana".
    QCOMPARE(order.createdBy->fullName(), QStringLiteral("Ana"));
    QCOMPARE(order.notes, std::nullopt);
    QCOMPARE(order.serverItemCount, std::optional<qint64>(7));

    // "skip me" is dropped without failing the order, which leaves three lines. The count comes
    // from those lines, not from the 7 the server sent.
    QCOMPARE(order.items.size(), 3);
    QCOMPARE(order.itemCount(), 3);
    // Quantities are read as whole numbers with 0 as the fallback: "3.9" gives 3, 2.5 gives 2 and
    // "many" gives 0, where an unreadable cost would throw.
    QCOMPARE(order.items[0].orderedQuantity, 3);
    QCOMPARE(order.items[1].orderedQuantity, 2);
    QCOMPARE(order.items[2].orderedQuantity, 0);
    // 2 ordered minus 5 received is held at 0, so a line received beyond its order cannot reduce
    // what is outstanding elsewhere.
    QCOMPARE(order.items[1].outstandingQuantity(), 0);
    QCOMPARE(order.totalOrderedQuantity(), 5);
    // The totals are plain sums, 3 + 2 + 0 ordered and 1 + 5 + 0 received, so more can be received
    // than was ordered.
    QCOMPARE(order.totalReceivedQuantity(), 6);
    const QList<PurchaseOrderItem> outstanding = order.outstandingItems();
    QCOMPARE(outstanding.size(), 1);
    QCOMPARE(outstanding[0].id.toText(), QStringLiteral("1"));

    QCOMPARE(order.goodsReceipts.size(), 1);
    // The receipt has no "received_at", so its "created_at" is taken: midnight UTC is 08:00 in
    // local time.
    QCOMPARE(order.goodsReceipts[0].receivedAt->toString(Qt::ISODate), QStringLiteral("2026-03-02T08:00:00"));
    QCOMPARE(order.goodsReceipts[0].receivedBy->fullName(), QStringLiteral("Ben Cruz"));
  }

  // A search row may come without lines: the count falls back to "item_count".
  void itemCountFallsBack_data() {
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("item_count text") << QByteArray(R"({"item_count":"7"})") << qint64(7) << "7 items";
    QTest::newRow("lines win") << QByteArray(R"({"item_count":7,"items":[{},{}]})") << qint64(2) << "2 items";
    // An empty list counts as no lines, so the server's 1 is used, and the text then takes the
    // singular.
    QTest::newRow("empty lines") << QByteArray(R"({"item_count":1,"items":[]})") << qint64(1) << "1 item";
    QTest::newRow("neither") << QByteArray("{}") << qint64(0) << "0 items";
    QTest::newRow("lines not a list") << QByteArray(R"({"items":{"id":1}})") << qint64(0) << "0 items";
    // The negative count is kept as a value; only the text holds it at 0.
    QTest::newRow("negative count") << QByteArray(R"({"item_count":-3})") << qint64(-3) << "0 items";
  }
  void itemCountFallsBack() {
    QFETCH(QByteArray, order);
    QFETCH(qint64, count);
    QFETCH(QString, text);
    const PurchaseOrder read = PurchaseOrder::fromJson(Json::parse(order.toStdString()));
    QCOMPARE(read.itemCount(), count);
    QCOMPARE(purchaseOrderItemCountText(read.itemCount()), text);
  }

  void supplierNameDash_data() {
    QTest::addColumn<QByteArray>("order");
    // All three rows end in the same dash, since a supplier that is absent, has a blank name or is
    // no object leaves no name to show.
    QTest::newRow("missing") << QByteArray("{}");
    QTest::newRow("blank name") << QByteArray(R"({"supplier":{"id":1,"name":"  "}})");
    QTest::newRow("not an object") << QByteArray(R"({"supplier":"Acme"})");
  }
  void supplierNameDash() {
    QFETCH(QByteArray, order);
    QCOMPARE(PurchaseOrder::fromJson(Json::parse(order.toStdString())).supplierName(), QStringLiteral("—"));
  }

  // A line's variant id falls back to its variant object's; the name is the catalogue name, the
  // brand read only from an object and shown only under the store's setting.
  void lineNamesAndVariantIds_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("showBrand");
    QTest::addColumn<QString>("variantId");
    QTest::addColumn<QString>("name");
    // The line's own "variant_id" 5 wins over the 6 inside its variant object.
    QTest::newRow("full, brand shown")
        << QByteArray(R"({"variant_id":5,"variant":{"id":6,"name":"500 ml","sku":"S1",
             "product":{"name":"Soy Sauce","brand":{"name":"Datu"}}}})")
        << true << "5" << "Datu Soy Sauce (500 ml)";
    QTest::newRow("brand hidden")
        << QByteArray(R"({"variant":{"id":6,"name":"500 ml","product":{"name":"Soy Sauce","brand":{"name":"Datu"}}}})")
        << false << "6" << "Soy Sauce (500 ml)";
    // A null "variant_id" counts as absent, so the variant object's id is taken, and it stays a
    // text.
    QTest::newRow("null variant_id, variant's id")
        << QByteArray(R"({"variant_id":null,"variant":{"id":"v/6","name":"Vinegar"}})") << true << "v/6" << "Vinegar";
    // The brand is a bare text here and is left out even with the setting on. There is no id in
    // either place, so the id text is empty.
    QTest::newRow("brand as text") << QByteArray(R"({"variant":{"name":"1 L","product":{"name":"Oil","brand":"Baguio"}}})")
                                   << true << "" << "Oil (1 L)";
    // The names differ only in case, so the variant is not repeated in brackets, and the product's
    // spelling is the one shown.
    QTest::newRow("variant same as product")
        << QByteArray(R"({"variant":{"name":"oil","product":{"name":"Oil"}}})") << true << "" << "Oil";
    QTest::newRow("variant not an object") << QByteArray(R"({"variant":"Oil"})") << true << "" << "Item";
  }
  void lineNamesAndVariantIds() {
    QFETCH(QByteArray, line);
    QFETCH(bool, showBrand);
    QFETCH(QString, variantId);
    QFETCH(QString, name);
    // The setting is chosen before the line is read and named, so it covers both steps.
    setShowBrandInItemName(showBrand);
    const PurchaseOrderItem item = PurchaseOrderItem::fromJson(Json::parse(line.toStdString()));
    QCOMPARE(item.variantId.toText(), variantId);
    QCOMPARE(item.displayName(), name);
  }

  // A line's cost keeps the form it was sent in beside its value: 120 stays an integer, 120.0 a real.
  void lineCostAsSent_data() {
    QTest::addColumn<QByteArray>("cost");
    QTest::addColumn<QString>("asSent");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << QByteArray("120") << "int 120" << 120.0;
    // The value is the same 120 as in the row above; only the kind tells them apart, and the
    // receive form's starting cost text relies on it.
    QTest::newRow("whole real") << QByteArray("120.0") << "real 120" << 120.0;
    QTest::newRow("real") << QByteArray("12.345") << "real 12.345" << 12.345;
    QTest::newRow("money text") << QByteArray(R"("120.50")") << "real 120.5" << 120.5;
    // A text takes the kind its digits have: " 15 " becomes an integer, while "120.50" above
    // becomes a real.
    QTest::newRow("integer text") << QByteArray(R"(" 15 ")") << "int 15" << 15.0;
    QTest::newRow("null") << QByteArray("null") << "int 0" << 0.0;
  }
  void lineCostAsSent() {
    QFETCH(QByteArray, cost);
    QFETCH(QString, asSent);
    QFETCH(double, value);
    const PurchaseOrderItem item =
        PurchaseOrderItem::fromJson(Json::parse(("{\"cost_price\":" + cost + "}").toStdString()));
    QCOMPARE(poRecNumberText(item.costPriceAsSent), asSent);
    QCOMPARE(item.costPrice, value);
    // A cost that is there but does not read fails the line (and its order), never reads as 0.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, PurchaseOrderItem::fromJson(poRecJson(R"({"cost_price":"n/a"})")));
  }

  // Picker rows: the name (variant or supplier row, "#<id>" when empty), the last cost (the first
  // key above 0), the first image with a url, the quantity and the short unit label.
  void optionRows_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("lastCost");
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("unit");
    // A last cost of 0 is passed over for "cost_price", which gives 4.2. The first image has a
    // blank url and the second is no object, so the third is used, without its blanks. The blank
    // abbreviation gives way to the unit's name, and "Boxes" becomes "box".
    QTest::newRow("variant row")
        << QByteArray(R"({"id":3,"name":"500 ml","product":{"name":"Soy Sauce","brand":{"name":"Datu"}},
             "last_cost_price":0,"cost_price":"4.20","images":[{"url":" "},"x",{"url":" a.png "}],
             "total_quantity":"12","base_unit":{"abbreviation":" ","name":"Boxes"}})")
        << "Datu Soy Sauce (500 ml)" << "4.2" << "a.png" << "12" << "box";
    QTest::newRow("supplier row") << QByteArray(R"({"id":8,"name":"Acme Trading"})") << "Acme Trading" << "none"
                                  << "none" << "none" << "none";
    QTest::newRow("nameless") << QByteArray(R"({"id":15,"name":""})") << "#15" << "none" << "none" << "none"
                              << "none";
    // "last_cost_price" comes first whenever it is above 0, so 2.5 is taken although the other
    // cost is higher. With no name at all the row is called by its id.
    QTest::newRow("last cost first") << QByteArray(R"({"id":1,"last_cost_price":"2.5","cost_price":9,
                                          "total_quantity":null,"base_unit":{"abbreviation":"kg"}})")
                                     << "#1" << "2.5" << "none" << "none" << "kg";
    QTest::newRow("costs zero or null") << QByteArray(R"({"id":1,"last_cost_price":null,"cost_price":0})")
                                        << "#1" << "none" << "none" << "none" << "none";
    // A product whose name is blank adds nothing, so the variant's name stands alone. "images" as
    // an object and "base_unit" as a text are the wrong kinds and are read as absent.
    QTest::newRow("product without name") << QByteArray(R"({"id":2,"name":"Kit","product":{"name":" "},
                                              "images":{"url":"a.png"},"base_unit":"pcs"})")
                                          << "Kit" << "none" << "none" << "none" << "none";
  }
  void optionRows() {
    QFETCH(QByteArray, row);
    QFETCH(QString, name);
    QFETCH(QString, lastCost);
    QFETCH(QString, thumbnail);
    QFETCH(QString, quantity);
    QFETCH(QString, unit);
    const PurchaseOrderOption option = PurchaseOrderOption::fromJson(Json::parse(row.toStdString()));
    QCOMPARE(option.name, name);
    QCOMPARE(poRecOptional(option.lastCost), lastCost);
    QCOMPARE(poRecOptional(option.thumbnailUrl), thumbnail);
    QCOMPARE(poRecOptional(option.totalQuantity), quantity);
    QCOMPARE(poRecOptional(option.unitAbbreviation), unit);
  }
  // A cost that is there but does not read fails the row (and its page): it is neither skipped nor
  // taken for 0.
  void optionRowWithUnreadableCostFails() {
    // The second row has a readable "cost_price" as well, yet it still fails: the fallback is for
    // a last cost that is null, absent or not above 0, not for one that cannot be read.
    for (const char* row : {R"({"id":1,"last_cost_price":"free","cost_price":0})",
                            R"({"id":1,"last_cost_price":"inf","cost_price":"3"})"})
      QVERIFY_THROWS_EXCEPTION(JsonTypeError, PurchaseOrderOption::fromJson(poRecJson(row)));
  }

  // Settled words compared exactly; the order id from an integer or its text only.
  void suggestionStatusAndOrderId_data() {
    QTest::addColumn<QByteArray>("suggestion");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<QString>("orderId");
    QTest::newRow("completed, id text") << QByteArray(R"({"status":"Completed","purchase_order_id":" 42 "})") << true
                                        << "42";
    QTest::newRow("failed, id integer") << QByteArray(R"({"status":"Failed","purchase_order_id":42})") << true
                                        << "42";
    // A text that is only partly digits gives no id, and the suggestion itself still reads.
    QTest::newRow("expired, id no integer") << QByteArray(R"({"status":"Expired","purchase_order_id":"4x2"})")
                                            << true << "none";
    // Unlike the order statuses, these words are matched with their case, so "completed" is not
    // settled. The id 4.5 is refused rather than cut to 4, since that would point to another
    // order.
    QTest::newRow("lower case runs on") << QByteArray(R"({"status":"completed","purchase_order_id":4.5})") << false
                                        << "none";
    QTest::newRow("working") << QByteArray(R"({"status":"Running"})") << false << "none";
  }
  void suggestionStatusAndOrderId() {
    QFETCH(QByteArray, suggestion);
    QFETCH(bool, settled);
    QFETCH(QString, orderId);
    const ReplenishmentSuggestion read = ReplenishmentSuggestion::fromJson(Json::parse(suggestion.toStdString()));
    QCOMPARE(read.isSettled(), settled);
    QCOMPARE(poRecOptional(read.purchaseOrderId), orderId);
  }

  // The plan's lines: absent or null is empty; anything but a list of objects fails the reply.
  void planLinesAreStrict_data() {
    QTest::addColumn<QByteArray>("plan");
    QTest::addColumn<int>("lines");  // -1: the plan fails
    QTest::newRow("absent") << QByteArray("{}") << 0;
    QTest::newRow("null") << QByteArray(R"({"lines":null})") << 0;
    QTest::newRow("empty") << QByteArray(R"({"lines":[]})") << 0;
    QTest::newRow("objects") << QByteArray(R"({"lines":[{},{}]})") << 2;
    QTest::newRow("a text") << QByteArray(R"({"lines":"none"})") << -1;
    QTest::newRow("an object") << QByteArray(R"({"lines":{"variant_id":1}})") << -1;
    // One wrong entry fails the whole plan, whereas an order drops such an entry from its lines
    // and goes on.
    QTest::newRow("an entry not an object") << QByteArray(R"({"lines":[{},7]})") << -1;
  }
  void planLinesAreStrict() {
    QFETCH(QByteArray, plan);
    QFETCH(int, lines);
    const Json suggestion{{"status", "Completed"}, {"plan", Json::parse(plan.toStdString())}};
    // Both ways out are checked: a plan that reads although -1 is expected stops at the first
    // check, and one that throws although lines are expected fails in the `catch`.
    try {
      const ReplenishmentSuggestion read = ReplenishmentSuggestion::fromJson(suggestion);
      QVERIFY(lines >= 0);
      QCOMPARE(read.plan->lines.size(), lines);
      QCOMPARE(read.plan->isEmpty(), lines == 0);
    } catch (const JsonTypeError&) {
      QCOMPARE(lines, -1);
    }
    // A plan that is no object is no plan, not a failure.
    QVERIFY(!ReplenishmentSuggestion::fromJson(Json{{"plan", "lines"}}).plan);
  }

  // The first line has its fields filled, the other two leave most out, so the defaults and the
  // fallbacks of the name are covered by one plan.
  void planLineFields() {
    const ReplenishmentPlan plan = ReplenishmentPlan::fromJson(poRecJson(R"({"lookback_days":"30",
        "coverage_days":14.9,"considered_count":null,"analyzed_by":" Zelka ",
        "lines":[{"variant_id":"9","variant_name":"1 L","product_name":"Oil","brand_name":"Baguio","sku":" ",
                  "supplier_id":"s1","suggested_quantity":"4","cost_price":"2.5","on_hand":null},
                 {"variant_id":12,"brand_name":"Datu"},
                 {"variant_name":"Loose"}]})"));
    QCOMPARE(plan.lookbackDays, std::optional<qint64>(30));
    // The 14.9 days are cut to 14, and the null count below is absent rather than 0.
    QCOMPARE(plan.coverageDays, std::optional<qint64>(14));
    QCOMPARE(plan.consideredCount, std::nullopt);
    QCOMPARE(plan.analyzedBy, QStringLiteral("Zelka"));
    const ReplenishmentLine& line = plan.lines[0];
    QCOMPARE(line.variantId, 9);
    QCOMPARE(line.sku, std::nullopt);
    QCOMPARE(line.supplierId.toText(), QStringLiteral("s1"));
    // A null stock reads as 0, while the blank sku above is absent.
    QCOMPARE(line.onHand, 0.0);
    // The total is quantity times cost, 4 × 2.5 = 10, with both numbers sent as texts.
    QCOMPARE(line.total(), 10.0);
    QCOMPARE(line.displayName(), QStringLiteral("Baguio Oil (1 L)"));
    // A brand alone does not make a name, so the line falls back to its variant id; the third line
    // needs nothing but its variant name.
    QCOMPARE(plan.lines[1].displayName(), QStringLiteral("#12"));
    QCOMPARE(plan.lines[2].displayName(), QStringLiteral("Loose"));
  }

  // The company currency format (no company: the peso sign), two decimals, grouping.
  void amountText_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << 1234567.5 << "₱ 1,234,567.50";
    QTest::newRow("integer") << 12.0 << "₱ 12.00";
    // The amount is rounded to two decimals, from -3.456 to -3.46, and the minus stands after the
    // currency sign.
    QTest::newRow("negative") << -3.456 << "₱ -3.46";
    // A value that is not a number is shown as zero, so no "nan" reaches the screen.
    QTest::newRow("non-finite") << std::numeric_limits<double>::quiet_NaN() << "₱ 0.00";
  }
  void amountText() {
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(formatPurchaseOrderAmount(amount), text);
  }
};

TAVORO_TEST_MAIN(TstPurchaseOrderModels)
#include "tst_purchase_order_models.moc"
