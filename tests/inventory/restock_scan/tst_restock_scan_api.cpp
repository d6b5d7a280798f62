// The restock-document requests against the fake server: the upload (never thrown), the silent
// lookup with its always-present name, and the commit: the lines' commit form (costs and prices as
// read or typed, a unit only on matched lines), the supplier chosen or scanned, toasts, a 401,
// other failures and no store.
#include "screens/admin/inventory/restock/scan_document/scan_document_api.h"

#include "app/interceptor/api/api_messages.h"
#include "products/scan/product_scan_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The paths are written out in full, so a request sent anywhere else is not found by `requestsTo`
// and the body checks fail.
const QByteArray kRestockScanPath = "/admin/7/inventory/restock-documents/scan";
const QByteArray kRestockLookupPath = "/admin/7/inventory/restock-documents/lookup";
const QByteArray kRestockCommitPath = "/admin/7/inventory/restock-documents/commit";

// Bodies are compared as text rather than as parsed JSON, so the order of the keys and the form of
// the numbers (2.0, not 2) are checked too.
QString restockApiBody(const RecordedRequest& request) { return QString::fromUtf8(request.body); }

// A data table's QString cell cannot say "not given", so an empty cell stands for nullopt here,
// both for arguments and for expected values.
std::optional<QString> restockApiText(const QString& value) {
  return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

// A matched line (variant 5, receiving unit 3) and a new one.
std::vector<ScannedDocumentLine> restockApiLines() {
  // The padded name shows the trimming: the commit sends "Coke 1L" as `source_text`. The cost has
  // three decimals so that rounding to cents would change 12.346 in the expected body.
  auto matched = std::make_shared<ScannedDocumentItem>(ScannedDocumentItem::fromJson(
      Json{{"name", " Coke 1L "}, {"quantity", 2}, {"cost_price", 12.346}, {"variant_id", 5}, {"product_name", "Coke"}}));
  matched->unitId = Id::ofInteger(3);
  // Without a `variant_id` this line is committed with `is_new`. Its quantity arrives as the text
  // "3" and must leave as the number 3.0, and its padded unit as "jar".
  auto fresh = std::make_shared<ScannedDocumentItem>(ScannedDocumentItem::fromJson(
      Json{{"name", "Ube Jam"}, {"quantity", "3"}, {"unit", " jar "}, {"selling_price", 99.999}, {"brand", "Good Shepherd"}}));
  // A description of blanks only must leave no key in the commit body.
  fresh->description = QStringLiteral("  ");
  // Each call builds new shared items, so a test may change its lines, as `commitBodies` does,
  // without touching those of another row or test.
  return {matched, fresh};
}

}  // namespace

// Qt Test calls a slot whose name ends in `_data` first and then runs its namesake once per row.
// Each run sets up its own `ProductScanEnv`, so recorded requests and toasts can be counted from
// zero.
class TstRestockScanApi : public QObject {
  Q_OBJECT

 private slots:
  // The upload's body and its outcomes; nothing throws and a refusal is toasted once.
  void upload_data() {
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("store");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("requestId");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("body");
    const QString plain = R"({"image_base64":"QUJD","mime_type":"image/png"})";
    // The request id is a number in the reply and must come back as the text "42".
    QTest::newRow("accepted, prompt trimmed")
        << "  prices include VAT " << 202 << R"({"data":{"request_id":42}})" << true << false << "42" << ""
        << R"({"image_base64":"QUJD","mime_type":"image/png","prompt":"prices include VAT"})";
    // A prompt of blanks leaves the `prompt` key out altogether. A reply without a request id
    // still counts as accepted: `rejected` stays false and the id is nullopt.
    QTest::newRow("blank prompt, no request id") << "   " << 200 << R"({"data":{"status":"queued"}})" << true << false << ""
                                                 << "" << plain;
    QTest::newRow("refused") << "" << 422 << R"({"message":"The image is too dark"})" << true << true << ""
                             << "The image is too dark" << plain;
    // For a 401 the app's own session message is expected, not the "Unauthenticated" of the reply;
    // the 422 above shows the server's message.
    QTest::newRow("session expired") << "" << 401 << R"({"message":"Unauthenticated"})" << true << true << ""
                                     << api_messages::kSessionExpired << plain;
    // The 200 reply would mean success if it were reached; the row expects a rejection because the
    // upload stops before sending. Its empty body cell is not compared.
    QTest::newRow("no store") << "" << 200 << R"({"data":{"request_id":"r1"}})" << false << true << ""
                              << "No store selected" << "";
  }
  void upload() {
    QFETCH(QString, prompt);
    QFETCH(int, status);
    QFETCH(QString, reply);
    QFETCH(bool, store);
    QFETCH(bool, rejected);
    QFETCH(QString, requestId);
    QFETCH(QString, toast);
    QFETCH(QString, body);
    ProductScanEnv env(0, store);
    env.server.on("POST", kRestockScanPath).reply(status, Json::parse(reply.toStdString()));
    QObject context;
    const auto outcome = awaitTask(ScanDocumentApi::requestScan(&context, QStringLiteral("QUJD"), QStringLiteral("image/png"), prompt));
    // The task must finish without an error in every row, also for the 422 and the 401: callers
    // learn of a refusal from `rejected`, not from an exception.
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(outcome.value->rejected, rejected);
    QCOMPARE(outcome.value->requestId, restockApiText(requestId));
    QStringList toasts = env.toasts();
    toasts.removeDuplicates();  // the sign-out of a 401 reaches both toast channels
    QCOMPARE(toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
    QCOMPARE(env.server.requests().size(), store ? 1 : 0);
    // `value(0)` yields a default request when the list is empty, so a request that was not sent
    // shows as a text mismatch instead of an out-of-range access.
    if (store) QCOMPARE(restockApiBody(env.requestsTo(kRestockScanPath).value(0)), body);
  }

  void documentFromNeedsAResultWithNamedLines() {
    // Of the two items the one whose name is only blanks is dropped, which leaves one line.
    const std::optional<ScannedDocument> document = ScanDocumentApi::documentFrom(Json{
        {"request_id", "r1"},
        {"result", Json{{"items", Json::array({Json{{"name", "Coke"}}, Json{{"name", "  "}}})},
                        {"supplier", Json{{"name", "Acme Trading"}}}}}});
    QVERIFY(document);
    QCOMPARE(int(document->items.size()), 1);
    QCOMPARE(document->supplier->name, QStringLiteral("Acme Trading"));
    // A result that is not an object, or whose `items` is not an array, gives no document at all
    // rather than an empty one.
    QVERIFY(!ScanDocumentApi::documentFrom(Json{{"request_id", "r1"}, {"result", "done"}}));
    QVERIFY(!ScanDocumentApi::documentFrom(Json{{"result", Json{{"items", "none"}}}}));
  }

  void lookupBodies_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sku");
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("cost");  // below 0: none given
    QTest::addColumn<QString>("body");
    // The -1 becomes nullopt in the test below, which keeps 0 free to be a real cost in the next
    // row.
    QTest::newRow("empty name still sent") << "" << "" << "" << "" << -1.0 << R"({"name":""})";
    // Only a cost that was not given is left out. Zero is a value and goes out as 0.0, while blank
    // sku, barcode and unit disappear.
    QTest::newRow("blanks left out, cost 0 sent") << " Ube Jam " << "  " << " " << "   " << 0.0
                                                  << R"({"name":"Ube Jam","cost_price":0.0})";
    // The keys follow a fixed order that differs from the order of the call's arguments, where
    // barcode and cost come before the name.
    QTest::newRow("everything, in order") << "Ube Jam" << " UJ-1 " << "4800" << " jar " << 45.5
                                          << R"({"name":"Ube Jam","sku":"UJ-1","barcode":"4800","unit":"jar","cost_price":45.5})";
  }
  void lookupBodies() {
    QFETCH(QString, name);
    QFETCH(QString, sku);
    QFETCH(QString, barcode);
    QFETCH(QString, unit);
    QFETCH(double, cost);
    QFETCH(QString, body);
    ProductScanEnv env;
    // The envelope holds an empty object, so there is no suggestion to read and the lookup must
    // answer with nothing, without an error.
    env.server.on("POST", kRestockLookupPath).reply(200, scanEnvelope(Json::object()));
    QObject context;
    const std::optional<double> costPrice = cost < 0 ? std::nullopt : std::optional<double>(cost);
    const auto outcome = awaitTask(ScanDocumentApi::lookup(&context, restockApiText(barcode), costPrice, name,
                                                           restockApiText(sku), restockApiText(unit)));
    QVERIFY(outcome.finished && !outcome.error);
    // The value is an optional inside an optional: the outer one says that the task returned, the
    // inner one whether there was a suggestion.
    QVERIFY(!*outcome.value);
    // The count is checked first because `first()` below needs a non-empty list; a failed QCOMPARE
    // leaves the function before reaching it.
    QCOMPARE(env.requestsTo(kRestockLookupPath).size(), 1);
    QCOMPARE(restockApiBody(env.requestsTo(kRestockLookupPath).first()), body);
  }

  // The answer's suggestion comes back; without a store nothing is sent and nothing is said.
  void lookupAnswerAndNoStore() {
    {
      ProductScanEnv env;
      env.server.on("POST", kRestockLookupPath)
          .reply(200, scanEnvelope(Json{{"suggestion", Json{{"brand", "Acme"}, {"selling_price", "12"}}}}));
      QObject context;
      // The empty arguments are, in order, barcode and cost before the name, and sku and unit
      // after it.
      const auto outcome = awaitTask(ScanDocumentApi::lookup(&context, {}, {}, QStringLiteral("Tea"), {}, {}));
      QVERIFY(outcome.finished && outcome.value->has_value());
      QCOMPARE((*outcome.value)->brand, std::optional<QString>("Acme"));
      // The price is the text "12" in the reply and must be read as the number 12.
      QCOMPARE((*outcome.value)->sellingPrice, std::optional<double>(12));
    }
    {
      ProductScanEnv env(0, false);
      QObject context;
      // A cost and a name are given, so the missing store is what keeps this lookup from being
      // sent.
      const auto outcome = awaitTask(ScanDocumentApi::lookup(&context, {}, 5.0, QStringLiteral("Tea"), {}, {}));
      QVERIFY(outcome.finished && !outcome.error);
      QVERIFY(!*outcome.value);
      QVERIFY(env.server.requests().isEmpty());
      QVERIFY(env.toasts().isEmpty());
    }
  }

  // The lines in order: the cost and price as read (never taken to cents), the matched line's
  // receiving unit, none on the new line
  // even after it was matched with one; then the supplier (an existing one wins over the scanned
  // one), the code and the notes.
  void commitBodies_data() {
    QTest::addColumn<QString>("supplierId");
    QTest::addColumn<bool>("scanned");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("tail");
    // `tail` is the exact text between the end of the items array and the closing brace, leading
    // comma included. With supplier 12 chosen the body carries `supplier_id` and no `supplier`
    // object, although a scanned supplier is passed as well.
    QTest::newRow("chosen supplier over the scanned one")
        << "12" << true << " Receipt dated 2024-05-01 " << " INV-9 "
        << R"(,"supplier_id":12,"reference_code":"INV-9","notes":"Receipt dated 2024-05-01")";
    // The scanned supplier's blank address is dropped and its name trimmed, so only name and phone
    // are sent.
    QTest::newRow("scanned supplier created") << "" << true << "" << ""
                                              << R"(,"supplier":{"name":"Acme Trading","phone":"0917 555 0101"})";
    // Notes and reference of blanks only add no keys, so the body ends right after the items.
    QTest::newRow("no supplier, blank texts") << "" << false << "   " << "  " << "";
  }
  void commitBodies() {
    QFETCH(QString, supplierId);
    QFETCH(bool, scanned);
    QFETCH(QString, notes);
    QFETCH(QString, reference);
    QFETCH(QString, tail);
    ProductScanEnv env;
    env.server.on("POST", kRestockCommitPath).reply(201, Json{{"message", "Restocked 2 items"}, {"data", Json::object()}});
    std::vector<ScannedDocumentLine> lines = restockApiLines();
    // The new line was matched to variant 8 and given its unit before it was turned into a product.
    lines[1]->unitId = Id::ofInteger(4);
    std::optional<ScannedSupplier> supplier;
    if (scanned) supplier = ScannedSupplier::fromJson(Json{{"name", " Acme Trading "}, {"address", " "}, {"phone", "0917 555 0101"}});
    // A default `Id` means that no existing supplier was chosen, which lets the scanned one
    // through.
    const Id chosen = supplierId.isEmpty() ? Id() : Id::ofInteger(supplierId.toLongLong());
    QObject context;
    const auto outcome = awaitTask(ScanDocumentApi::commit(&context, lines, supplier, notes, reference, chosen));
    QVERIFY(outcome.finished && !outcome.error);
    QVERIFY(*outcome.value);
    QCOMPARE(env.requestsTo(kRestockCommitPath).size(), 1);
    // Line by line: the matched one sends variant 5, unit 3 and its cost. The new one sends
    // `is_new`, its name and its unit as text, and no `unit_id` although 4 was set on it above.
    // The cost 12.346 and the price 99.999 go out unrounded.
    QCOMPARE(restockApiBody(env.requestsTo(kRestockCommitPath).first()),
             QStringLiteral(R"({"items":[)"
                            R"({"quantity":2.0,"source_text":"Coke 1L","variant_id":5,"unit_id":3,"cost_price":12.346},)"
                            R"({"quantity":3.0,"source_text":"Ube Jam","suggested_text":"Ube Jam","is_new":true,)"
                            R"("name":"Ube Jam","unit":"jar","selling_price":99.999,"brand":"Good Shepherd"}])") +
                 tail + QLatin1Char('}'));
    // The success toast is the message of the server's reply.
    QCOMPARE(env.toasts(), QStringList{"Restocked 2 items"});
  }

  // What rounds to no money is not sent; a line's own texts are trimmed.
  void commitFormOfALine() {
    // Rounding only decides whether an amount is sent: 0.004 and 0.001 both round to 0.00, so
    // neither key appears, while 12.346 in `commitBodies` goes out as it is. The quantity is not
    // given and becomes 1.0.
    ScannedDocumentItem line = ScannedDocumentItem::fromJson(Json{{"name", "Tea"}, {"cost_price", 0.004}, {"selling_price", 0.001},
                                                                 {"sku", " T-1 "}, {"barcode", "  "}, {"category", "Drinks"}});
    QCOMPARE(QString::fromStdString(line.toCommitJson().dump()),
             QStringLiteral(R"({"quantity":1.0,"source_text":"Tea","suggested_text":"Tea","is_new":true,"name":"Tea",)"
                            R"("sku":"T-1","category":"Drinks"})"));
  }

  // A 401 gives false; another failure throws after its toast; no store gives false with "No store
  // selected" and sends nothing.
  void commitFailures() {
    const std::vector<ScannedDocumentLine> lines = restockApiLines();
    {
      ProductScanEnv env;
      env.server.on("POST", kRestockCommitPath).reply(422, Json{{"message", "Variant 5 is archived"}});
      QObject context;
      // No supplier, notes or reference are given, so the outcome depends on the server's answer
      // alone.
      const auto outcome = awaitTask(ScanDocumentApi::commit(&context, lines, std::nullopt, {}, {}, Id()));
      // The failure reaches the caller twice, as the thrown message and as a toast, so a caller
      // that toasts what it catches would show it a second time.
      QCOMPARE(thrownMessage(outcome.error), QStringLiteral("Variant 5 is archived"));
      QCOMPARE(env.toasts(), QStringList{"Variant 5 is archived"});
    }
    {
      ProductScanEnv env;
      env.server.on("POST", kRestockCommitPath).reply(401, Json{{"message", "Unauthenticated"}});
      QObject context;
      const auto outcome = awaitTask(ScanDocumentApi::commit(&context, lines, std::nullopt, {}, {}, Id()));
      QVERIFY(outcome.finished && !outcome.error);
      // False without an error tells the caller that nothing was committed and that there is no
      // exception to handle.
      QVERIFY(!*outcome.value);
    }
    {
      ProductScanEnv env(0, false);
      QObject context;
      const auto outcome = awaitTask(ScanDocumentApi::commit(&context, lines, std::nullopt, {}, {}, Id()));
      QVERIFY(outcome.finished && !outcome.error);
      QVERIFY(!*outcome.value);
      QCOMPARE(env.toasts(), QStringList{"No store selected"});
      QVERIFY(env.server.requests().isEmpty());
    }
  }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it; without that include its meta-object code would not be linked.
TAVORO_TEST_MAIN(TstRestockScanApi)
#include "tst_restock_scan_api.moc"
