// The document-scan requests against the fake server: the upload's body, answers and refusals
// (never thrown), the silent lookup, the commit's envelope, toasts and failures, and the calls made
// without a store.
#include "screens/admin/products/scan_document/product_scan_api.h"

#include "app/config/timings.h"
#include "app/interceptor/api/api_messages.h"
#include "products/scan/product_scan_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

QString scanApiBody(const RecordedRequest& request) { return QString::fromUtf8(request.body); }

}  // namespace

class TstProductScanApi : public QObject {
  Q_OBJECT

 private slots:
  void uploadSendsTheImageAndReadsTheRequestId_data() {
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("body");
    // Bodies are compared as raw text, so the key order is part of the check: image, type, then
    // prompt.
    QTest::newRow("a prompt, trimmed") << "  skip freight  "
                                       << R"({"image_base64":"QUJD","mime_type":"image/png","prompt":"skip freight"})";
    // A prompt that is blank after trimming drops the key altogether instead of sending an empty
    // string.
    QTest::newRow("blanks: no prompt") << "   " << R"({"image_base64":"QUJD","mime_type":"image/png"})";
  }
  void uploadSendsTheImageAndReadsTheRequestId() {
    QFETCH(QString, prompt);
    QFETCH(QString, body);
    ProductScanEnv env;
    // The id is a JSON number here but is expected back as the text "42", so both numeric and text
    // ids must be accepted. The 202 also has to count as success.
    env.server.on("POST", kScanPath).reply(202, scanEnvelope(Json{{"request_id", 42}}));
    QObject context;
    const auto outcome = awaitTask(ProductScanApi::requestScan(&context, QStringLiteral("QUJD"), QStringLiteral("image/png"), prompt));
    QVERIFY(outcome.finished && !outcome.error);
    // `outcome.value` is what the task returned; it is read only after the line above has shown
    // that the task finished without an error.
    QVERIFY(!outcome.value->rejected);
    QCOMPARE(outcome.value->requestId, std::optional<QString>("42"));
    QCOMPARE(env.requestsTo(kScanPath).size(), 1);
    QCOMPARE(scanApiBody(env.requestsTo(kScanPath).first()), body);
    QVERIFY(env.toasts().isEmpty());  // no success toast
  }

  // A refused upload toasts the server's message and is `rejected`; a success without an id is
  // neither; without a store nothing is sent. Nothing throws.
  void uploadOutcomes_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("store");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("toast");
    // The server accepted the upload but named no request: `rejected` stays false and the id is
    // empty. A caller has to check both, since there is nothing to wait for; the capture screen's
    // "no id" case shows its own message for it.
    QTest::newRow("no request id") << 200 << R"({"data":{"status":"queued"}})" << true << false << "";
    QTest::newRow("refused") << 422 << R"({"message":"The image is too dark"})" << true << true << "The image is too dark";
    // For a 401 the server's "Unauthenticated" is not shown; the client's session-expired text
    // takes its place.
    QTest::newRow("session expired") << 401 << R"({"message":"Unauthenticated"})" << true << true
                                     << api_messages::kSessionExpired;
    // The stubbed reply would carry an id, so an empty id together with zero requests shows that
    // the call stopped before the network.
    QTest::newRow("no store") << 200 << R"({"data":{"request_id":"r1"}})" << false << true << "No store selected";
  }
  void uploadOutcomes() {
    QFETCH(int, status);
    QFETCH(QString, reply);
    QFETCH(bool, store);
    QFETCH(bool, rejected);
    QFETCH(QString, toast);
    ProductScanEnv env(0, store);
    env.server.on("POST", kScanPath).reply(status, Json::parse(reply.toStdString()));
    QObject context;
    const auto outcome = awaitTask(ProductScanApi::requestScan(&context, QStringLiteral("QUJD"), QStringLiteral("image/jpeg"), {}));
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(outcome.value->rejected, rejected);
    // Holds for every row: two replies are refusals, one has no id, and without a store the reply
    // is never fetched.
    QVERIFY(!outcome.value->requestId);
    QStringList toasts = env.toasts();
    toasts.removeDuplicates();  // the sign-out of a 401 reaches both toast channels
    QCOMPARE(toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
    QCOMPARE(env.requestsTo(kScanPath).size(), store ? 1 : 0);
    // Wider than the line above: without a store the server must have seen no request on any path,
    // not just none on the upload's.
    QCOMPARE(env.server.requests().size() > 0, store);
  }

  // The upload waits `scanUploadTimeout`, not the client's 30 s; running out is a refusal with the
  // client's time-out text.
  void uploadTimesOutAfterItsOwnWait() {
    // Starts from the current timings and shortens one value, so a failure here points at the
    // upload's own wait. The override is declared before the environment and so outlasts it.
    Timings quick = timings();
    quick.scanUploadTimeout = 300ms;
    TimingsOverride shortened(quick);
    ProductScanEnv env;
    // The late reply holds a valid id. If the 300 ms limit were ignored, the call would succeed
    // after 3 s and fail the checks on `rejected` and on the clock.
    env.server.on("POST", kScanPath).reply(200, scanEnvelope(Json{{"request_id", "r1"}})).delay(3s);
    QObject context;
    QElapsedTimer clock;
    clock.start();
    const auto outcome = awaitTask(ProductScanApi::requestScan(&context, QStringLiteral("QUJD"), QStringLiteral("image/jpeg"), {}));
    QVERIFY(outcome.finished && !outcome.error);
    // Below the reply's 3 s delay, yet far above the 300 ms limit, which leaves room for a slow
    // machine.
    QVERIFY(clock.elapsed() < 2500);
    QVERIFY(outcome.value->rejected);
    QCOMPARE(env.toasts(), QStringList{api_messages::kTimedOut});
  }

  // The argument is a whole event payload, not the document itself: the document sits under
  // "result". A text there, a missing key, or "items" that is not a list all give an empty
  // optional, so callers need one check and no try block.
  void documentFromReadsOnlyAnObjectResult() {
    const std::optional<ScannedDocument> document = ProductScanApi::documentFrom(
        Json{{"request_id", "r1"}, {"result", Json{{"reference_code", "INV-1"}, {"items", Json::array({Json{{"name", "Cap"}}})}}}});
    QVERIFY(document);
    QCOMPARE(document->referenceCode, std::optional<QString>("INV-1"));
    QCOMPARE(int(document->items.size()), 1);
    QVERIFY(!ProductScanApi::documentFrom(Json{{"request_id", "r1"}, {"result", "done"}}));
    QVERIFY(!ProductScanApi::documentFrom(Json{{"request_id", "r1"}}));
    // A reading that does not decode gives no document rather than a failure.
    QVERIFY(!ProductScanApi::documentFrom(Json{{"result", Json{{"items", "none"}}}}));
  }

  void lookupBodies_data() {
    QTest::addColumn<QString>("sku");
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("withCost");
    QTest::addColumn<QString>("body");
    // The name is sent even when all else is missing, trimmed from "  Green Tea ". The cost is a
    // separate flag because a number has no blank form.
    QTest::newRow("only a name") << "" << "" << "" << false << R"({"name":"Green Tea"})";
    QTest::newRow("blanks left out") << "  " << " " << "   " << false << R"({"name":"Green Tea"})";
    // The body's order is name, sku, barcode, unit, cost_price, while the call takes barcode,
    // cost, name, sku, unit. Several of these are optional texts, so swapped arguments would
    // compile; this row catches them.
    QTest::newRow("everything, in order") << " GT-1 " << "4800" << " box " << true
                                          << R"({"name":"Green Tea","sku":"GT-1","barcode":"4800","unit":"box","cost_price":12.5})";
  }
  void lookupBodies() {
    QFETCH(QString, sku);
    QFETCH(QString, barcode);
    QFETCH(QString, unit);
    QFETCH(bool, withCost);
    QFETCH(QString, body);
    ProductScanEnv env;
    QObject context;
    // Turns an empty cell into a missing value but passes blanks on as they are. The first row
    // therefore tests absent fields and the second tests that the request itself drops "  ".
    auto text = [](const QString& value) { return value.isEmpty() ? std::nullopt : std::optional<QString>(value); };
    const auto outcome = awaitTask(ProductScanApi::lookup(&context, text(barcode), withCost ? std::optional<double>(12.5) : std::nullopt,
                                                          QStringLiteral("  Green Tea "), text(sku), text(unit)));
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(env.requestsTo(kScanLookupPath).size(), 1);
    QCOMPARE(scanApiBody(env.requestsTo(kScanLookupPath).first()), body);
  }

  // The answer's "suggestion" object is read; anything else, and every failure, gives none
  // without a toast; without a store nothing is sent.
  void lookupAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("store");
    QTest::addColumn<QString>("brand");
    QTest::newRow("a suggestion") << 200 << R"({"data":{"suggestion":{"brand":"Acme","source":"catalog"}}})" << true << "Acme";
    QTest::newRow("no suggestion") << 200 << R"({"data":{"suggestion":"none"}})" << true << "";
    // The same kind of failure that makes an upload toast its message must stay silent here.
    QTest::newRow("server error") << 500 << R"({"message":"Boom"})" << true << "";
    QTest::newRow("session expired") << 401 << R"({"message":"Unauthenticated"})" << true << "";
    QTest::newRow("no store") << 200 << R"({"data":{"suggestion":{"brand":"Acme"}}})" << false << "";
  }
  void lookupAnswers() {
    QFETCH(int, status);
    QFETCH(QString, reply);
    QFETCH(bool, store);
    QFETCH(QString, brand);
    ProductScanEnv env(0, store);
    // Replaces the empty object the environment registered for this path, so it has to come after
    // the constructor.
    env.server.on("POST", kScanLookupPath).reply(status, Json::parse(reply.toStdString()));
    QObject context;
    const auto outcome = awaitTask(ProductScanApi::lookup(&context, {}, {}, QStringLiteral("Tea"), {}, {}));
    QVERIFY(outcome.finished && !outcome.error);
    // Two optionals are stacked: the outer one is the task's return value, the inner one the
    // suggestion. A failed request still fills the outer one and leaves the inner one empty.
    QCOMPARE(outcome.value->has_value(), !brand.isEmpty());
    if (!brand.isEmpty()) {
      QCOMPARE((*outcome.value)->brand, std::optional<QString>(brand));
      QCOMPARE((*outcome.value)->source, std::optional<QString>("catalog"));
    }
    QCOMPARE(env.requestsTo(kScanLookupPath).size(), store ? 1 : 0);
    // A 401 signs out (its own message); a lookup never adds a toast of its own.
    QVERIFY(!env.toasts().contains(QStringLiteral("Boom")));
    // A 401 is left out because it ends the session, which brings a message that is not the
    // lookup's.
    if (status != 401) QVERIFY(env.toasts().isEmpty());
  }

  // `tail` is the part of the body after the products array and before the closing brace. With
  // blank notes and code it is empty, so the body ends as "]}" and neither key appears.
  void commitEnvelope_data() {
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("tail");
    QTest::newRow("blank notes and code") << "  " << "" << "";
    // The call takes the notes before the code, but the body has the code first; the raw text
    // comparison holds that order.
    QTest::newRow("both, trimmed, code first") << " Receipt dated 2024-05-01 " << " INV-1 "
                                               << R"(,"reference_code":"INV-1","notes":"Receipt dated 2024-05-01")";
  }
  void commitEnvelope() {
    QFETCH(QString, notes);
    QFETCH(QString, reference);
    QFETCH(QString, tail);
    ProductScanEnv env;
    // The message stands beside "data", not inside it, and becomes the success toast checked at
    // the end.
    env.server.on("POST", kScanCommitPath).reply(201, Json{{"message", "2 products created"}, {"data", Json::object()}});
    // Two different names make two groups of one variant each. Tea has no price, which goes out as
    // 0.0, and the whole number 80 goes out as 80.0.
    const ScannedProductGroups groups =
        groupScannedProducts(scanLines(Json::array({Json{{"name", "Cap"}, {"selling_price", 80}}, Json{{"name", "Tea"}}})));
    QObject context;
    const auto outcome = awaitTask(ProductScanApi::commit(&context, groups, notes, reference));
    QVERIFY(outcome.finished && !outcome.error);
    QVERIFY(*outcome.value);
    QCOMPARE(env.requestsTo(kScanCommitPath).size(), 1);
    QCOMPARE(scanApiBody(env.requestsTo(kScanCommitPath).first()),
             QStringLiteral(R"({"products":[{"name":"Cap","variants":[{"source_text":"Cap","suggested_text":"Cap","selling_price":80.0}]},)"
                            R"({"name":"Tea","variants":[{"source_text":"Tea","suggested_text":"Tea","selling_price":0.0}]}])") +
                 tail + QLatin1Char('}'));
    QCOMPARE(env.toasts(), QStringList{"2 products created"});
  }

  // A 401 gives false; another failure throws after its toast; no store gives false with "No store
  // selected" and sends nothing.
  void commitFailures() {
    // Grouping needs no server, so one value serves all three cases. Each block builds its own
    // environment, which clears the toasts and starts an empty request list.
    const ScannedProductGroups groups = groupScannedProducts(scanLines(Json::array({Json{{"name", "Cap"}}})));
    {
      ProductScanEnv env;
      env.server.on("POST", kScanCommitPath).reply(422, Json{{"message", "Cap exists already"}});
      QObject context;
      const auto outcome = awaitTask(ProductScanApi::commit(&context, groups, {}, {}));
      // The exception and the toast carry the same text, so a caller that catches it has no need
      // to show it again.
      QCOMPARE(thrownMessage(outcome.error), QStringLiteral("Cap exists already"));
      QCOMPARE(env.toasts(), QStringList{"Cap exists already"});
    }
    {
      ProductScanEnv env;
      env.server.on("POST", kScanCommitPath).reply(401, Json{{"message", "Unauthenticated"}});
      QObject context;
      const auto outcome = awaitTask(ProductScanApi::commit(&context, groups, {}, {}));
      // An expired session is reported as plain false, not as an exception. The error is ruled out
      // first because the value exists only when the task returned normally.
      QVERIFY(!outcome.error);
      QVERIFY(!*outcome.value);
    }
    {
      ProductScanEnv env(0, false);
      QObject context;
      const auto outcome = awaitTask(ProductScanApi::commit(&context, groups, {}, {}));
      QVERIFY(!outcome.error);
      QVERIFY(!*outcome.value);
      QCOMPARE(env.toasts(), QStringList{"No store selected"});
      QCOMPARE(env.requestsTo(kScanCommitPath).size(), 0);
    }
  }
};

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp file.
TAVORO_TEST_MAIN(TstProductScanApi)
#include "tst_product_scan_api.moc"
