// The invoices' REST calls against the fake server: verb, path (ids percent-encoded), body text
// as recorded (key order, decimals) and toasts of each; how replies are read; the 401, failure
// and no-store paths.
#include "screens/admin/billings/billings_api.h"

#include "app/interceptor/api/api_messages.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QTest>

#include <functional>
#include <vector>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// How a call ended; `result` is the invoice's id, "n rows" for a list or page, empty for none.
struct BillingsCallEnd {
  // False when the awaited call did not end; threw and result mean something only once this is
  // true, so the tests check it first.
  bool finished = false;
  bool threw = false;
  QString error;
  QString result;
};

// An invoice without an id reads "no id", which keeps it apart from no invoice at all, the empty
// string.
QString billingsResultText(const std::optional<Billing>& billing) {
  return billing ? billing->id.value_or(QStringLiteral("no id")) : QString();
}
// These overloads must stay above billingsCallEnd: its unqualified call depends on T, and
// argument-dependent lookup does not search this unnamed namespace, so one declared further down
// would not be found.
template <typename T>
QString billingsResultText(const QList<T>& rows) {
  return QStringLiteral("%1 rows").arg(rows.size());
}
QString billingsResultText(const PaginationResponse<Billing>& page) {
  // A page without its data gives "-1 rows", so it cannot pass for an empty page, "0 rows".
  return QStringLiteral("%1 rows").arg(page.data ? page.data->size() : -1);
}

// Flattens any outcome into comparable text. For calls that may give no invoice, T is itself an
// optional: the outer value says that the call returned, the inner one whether an invoice came
// with it. An error takes precedence over a value, and with neither both texts stay empty.
template <typename T>
BillingsCallEnd billingsCallEnd(TaskOutcome<T> outcome) {
  BillingsCallEnd end{outcome.finished, bool(outcome.error), {}, {}};
  if (outcome.error) end.error = thrownMessage(outcome.error);
  else if (outcome.value) end.result = billingsResultText(*outcome.value);
  return end;
}

// Wraps a call expression in a lambda, so the request starts when a test invokes run and not while
// the table is built. The expression must name its context c, the lambda's parameter. The lambda
// captures nothing, so a case that needs local variables has to write its own.
#define BILLINGS_API_RUN(...) [](QObject* c) { return billingsCallEnd(awaitTask(__VA_ARGS__)); }

// One row of the table that four tests loop over with different server replies. Rows are filled by
// position, so a field that is added or moved must be changed in all of them.
struct BillingsCallCase {
  const char* name;
  QByteArray method;
  QByteArray path;       // below "/admin/7/billings"
  const char* bodyText;  // as the server recorded it; nullptr: no body
  bool successToast;
  // Sent as the "data" member of the 200 reply, beside the message "Saved".
  Json okData;
  QString okResult;
  QString unauthorizedResult;  // none "" or an empty list; the search fails instead
  // Can be invoked repeatedly; every invocation makes a new call with the given context object.
  std::function<BillingsCallEnd(QObject*)> run;
};

const Json kBillingsApiInvoice{{"id", "b1"}, {"status", "Issued"}, {"balance", 50}};
// Serves both as the argument of search and as the body expected on the server, so the case shows
// that the query goes out unchanged. Its keys are not in alphabetical order: the comparison holds
// only while Json keeps the order of insertion.
const char* const kBillingsApiSearchText = R"({"keyword":"","page":1,"limit":20,"filters":{"status":"Draft"}})";

// Covers the optional parts of a request as well as the plain ones. Values left as nullopt must be
// missing from the body, while "issue":false and an empty "items" are still sent; issue and cancel
// send an empty object, not an empty body. For getPayments the reply lists an object, a text and a
// null, and just the object counts, hence "1 rows".
std::vector<BillingsCallCase> billingsCallCases() {
  const Json wrapped{{"billing", kBillingsApiInvoice}};
  const Json page{{"data", Json::array({kBillingsApiInvoice})}, {"total", 1}, {"page", 1}, {"last_page", 1},
                  {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}};
  // Has no product, variant or discount: the expected body leaves out the two ids but carries
  // "discount":0.0. The whole numbers set here go out as decimals, 10 as 10.0.
  BillingItem line;
  line.description = QStringLiteral("Delivery");
  line.unitPrice = 10;
  line.quantity = 3;
  line.tax = 2;
  BillingItem product = line;
  product.productId = QStringLiteral("p1");
  // An integer id must stay a bare 7 in the body, neither "7" nor 7.0.
  product.variantId = Id::ofInteger(7);
  // In doubles 0.1 + 0.2 is 0.30000000000000004, yet the expected body says 0.3, so the case fails
  // if the sum goes out unrounded. The payment with notes does the same for its amount.
  product.discount = 0.1 + 0.2;
  return {
      {"search", "POST", "/search", kBillingsApiSearchText, false, page, "1 rows", "",
       BILLINGS_API_RUN(BillingsApi::search(c, Json::parse(kBillingsApiSearchText)))},
      {"getById", "GET", "/a%2Fb%201", nullptr, false, wrapped, "b1", "",
       BILLINGS_API_RUN(BillingsApi::getById(c, QStringLiteral("a/b 1")))},
      {"create", "POST", "",
       R"({"customer_id":"c9","invoice_date":"2026-03-10","due_date":"2026-04-10","notes":"Net 30","issue":true,)"
       R"("items":[{"description":"Delivery","unit_price":10.0,"quantity":3.0,"discount":0.0,"tax":2.0},)"
       R"({"product_id":"p1","variant_id":7,"description":"Delivery","unit_price":10.0,"quantity":3.0,)"
       R"("discount":0.3,"tax":2.0}]})",
       true, wrapped, "b1", "",
       [line, product](QObject* c) {
         // The lambda holds copies of both items, since it runs after billingsCallCases has
         // returned and its locals are gone.
         return billingsCallEnd(awaitTask(BillingsApi::create(c, QStringLiteral("c9"), QStringLiteral("2026-03-10"),
                                                              QStringLiteral("2026-04-10"), QStringLiteral("Net 30"),
                                                              true, {line, product})));
       }},
      {"create draft", "POST", "", R"({"customer_id":"c9","issue":false,"items":[]})", true, wrapped, "b1", "",
       BILLINGS_API_RUN(BillingsApi::create(c, QStringLiteral("c9"), std::nullopt, std::nullopt, std::nullopt,
                                            false, {}))},
      {"issue", "POST", "/b%2F1/issue", "{}", true, wrapped, "b1", "",
       BILLINGS_API_RUN(BillingsApi::issue(c, QStringLiteral("b/1")))},
      {"cancel", "POST", "/b1/cancel", "{}", true, wrapped, "b1", "",
       BILLINGS_API_RUN(BillingsApi::cancel(c, QStringLiteral("b1")))},
      {"getPayments", "GET", "/b1/payments", nullptr, false,
       Json{{"allocations", Json::array({Json{{"id", 5}, {"amount", "25.5"}}, "text", nullptr})}}, "1 rows",
       "0 rows", BILLINGS_API_RUN(BillingsApi::getPayments(c, QStringLiteral("b1")))},
      {"addPayment", "POST", "/b1/payments",
       R"({"amount":100.0,"payment_method":"GCash","reference_number":"R-1"})", true, wrapped, "b1", "",
       BILLINGS_API_RUN(BillingsApi::addPayment(c, QStringLiteral("b1"), 100.0, QStringLiteral("GCash"),
                                                QStringLiteral("R-1")))},
      {"addPayment with notes", "POST", "/b1/payments",
       R"({"amount":0.3,"payment_method":"Cash","notes":"Front desk"})", true, wrapped, "b1", "",
       BILLINGS_API_RUN(BillingsApi::addPayment(c, QStringLiteral("b1"), 0.1 + 0.2, QStringLiteral("Cash"),
                                                std::nullopt, QStringLiteral("Front desk")))},
      {"removePayment", "DELETE", "/b1/payments/a%2F9", nullptr, true, wrapped, "b1", "",
       BILLINGS_API_RUN(BillingsApi::removePayment(c, QStringLiteral("b1"), Id::ofText("a/9")))},
      {"searchCustomers", "POST", "/customers/search", R"({"keyword":"ana & co","page":1,"limit":25})", false,
       Json{{"data", Json::array({Json{{"id", 1}, {"name", "Ana"}}})}}, "1 rows", "0 rows",
       BILLINGS_API_RUN(BillingsApi::searchCustomers(c, QStringLiteral("ana & co")))},
  };
}

// The 7 is the id of the store that init selects; the two must change together.
const QByteArray kBillingsApiPrefix = "/admin/7/billings";

// Parses the body and writes it out again, so spacing does not matter but key order and the form
// of numbers (10.0 against 10) do. An empty body is returned before parsing and so stays distinct
// from "{}".
QByteArray billingsSentText(const RecordedRequest& request) {
  if (request.body.isEmpty()) return QByteArray();
  return QByteArray::fromStdString(request.json().dump());
}

}  // namespace

// Qt Test runs init and cleanup around every test function and every data row, so these start with
// a new server, session and context and no toasts. Inside a loop over the case table all of that
// is shared, and the loop bodies must reset what they count.
class TstBillingsApi : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The server comes first because its address is needed for the API base, which is set before
    // the session environment is created.
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    _toasts.clear();
    // Keeps the text of each message in order and ignores its kind, so the tests can compare the
    // whole list and notice an extra toast as well as a missing one.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  // The sink goes first because its lambda holds this object and writes to _toasts. The rest is
  // torn down in the reverse order of init, with the server last, after whatever may still use it.
  void cleanup() {
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // One request each with its verb, path and body as the server recorded them; the reply read;
  // the server's message toasted only by the writes.
  void eachCallSendsItsRequestAndReadsTheReply() {
    for (const BillingsCallCase& call : billingsCallCases()) {
      // The create cases have an empty path, so they post to the prefix itself.
      const QByteArray path = kBillingsApiPrefix + call.path;
      _server->on(call.method, path).reply(200, Json{{"message", "Saved"}, {"data", call.okData}});
      // Requests and toasts of the previous case are dropped here; otherwise the count of one and
      // the exact toast list below would fail from the second case on.
      _server->clearRequests();
      _toasts.clear();
      const BillingsCallEnd end = call.run(_context.get());
      // A failed QVERIFY2 returns from the test function, so the first failing case ends the loop;
      // its name in the message tells which one it was.
      QVERIFY2(end.finished && !end.threw, qPrintable(QString(call.name) + ": " + end.error));
      QVERIFY2(end.result == call.okResult, qPrintable(QString(call.name) + ": " + end.result));
      // Exactly one request also rules out a silent retry or an extra lookup.
      QVERIFY2(_server->requests().size() == 1, call.name);
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, call.name);
      QVERIFY2(sent.path == path, (QByteArray(call.name) + ": " + sent.path).constData());
      const QByteArray expected = call.bodyText ? QByteArray(call.bodyText) : QByteArray();
      QVERIFY2(billingsSentText(sent) == expected, (QByteArray(call.name) + ": " + billingsSentText(sent)).constData());
      // For reads the expected list is empty, so a read that showed "Saved" would fail here.
      QVERIFY2(_toasts == (call.successToast ? QStringList{"Saved"} : QStringList()), call.name);
    }
  }

  // A failure toasts the server's message once and fails the call with it.
  void failuresToastAndThrowTheServerMessage() {
    // The reads toast too in this test: successToast concerns successful replies and is not
    // consulted.
    for (const BillingsCallCase& call : billingsCallCases()) {
      _server->on(call.method, kBillingsApiPrefix + call.path).reply(500, Json{{"message", "Boom"}});
      _toasts.clear();
      const BillingsCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && end.threw && end.error == QStringLiteral("Boom"), call.name);
      QVERIFY2(_toasts == QStringList{"Boom"}, call.name);
    }
  }

  // After a 401 the search fails (no page came back); the others give none or an empty list.
  void unauthorizedEndsWithoutAResult() {
    for (const BillingsCallCase& call : billingsCallCases()) {
      // Selected again for each case so that none depends on what the previous 401 left of the
      // session. Without a store, calls other than the search end with the same empty results, and
      // these checks would pass without a 401 being read.
      _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
      _server->on(call.method, kBillingsApiPrefix + call.path).reply(401, Json{{"message", "Unauthenticated"}});
      const BillingsCallEnd end = call.run(_context.get());
      // The customer search has the path "/customers/search" and so is not matched; after a 401 it
      // gives an empty list.
      const bool isSearch = call.method == "POST" && call.path == "/search";
      QVERIFY2(end.finished && end.threw == isSearch, call.name);
      // The error is the app's own session message, not the "Unauthenticated" that the server
      // sent.
      if (isSearch) QVERIFY2(end.error == api_messages::kSessionExpired, call.name);
      else QVERIFY2(end.result == call.unauthorizedResult, qPrintable(QString(call.name) + ": " + end.result));
    }
  }

  // Without a store, or with a blank invoice or allocation id, nothing goes out: the search
  // fails with "No store selected", the others give none or an empty list.
  void withoutStoreOrIdNothingIsSent() {
    // A store whose id is a single space must count as no store.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", " "}}), false);
    for (const BillingsCallCase& call : billingsCallCases()) {
      const BillingsCallEnd end = call.run(_context.get());
      const bool isSearch = call.path == "/search";
      QVERIFY2(end.finished && end.threw == isSearch, call.name);
      if (isSearch) QVERIFY2(end.error == BillingsApi::kNoStoreSelected, call.name);
      else QVERIFY2(end.result == call.unauthorizedResult, call.name);
    }
    // With a valid store back in place, the blank ids alone can be what stops the two calls below.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    auto got = awaitTask(BillingsApi::getById(_context.get(), QStringLiteral("  ")));
    // The outer value must be there and the inner one empty: the call returned normally, with no
    // invoice.
    QVERIFY(got.finished && !got.error && got.value && !*got.value);
    auto removed = awaitTask(BillingsApi::removePayment(_context.get(), QStringLiteral("b1"), Id()));
    QVERIFY(removed.finished && !removed.error && removed.value && !*removed.value);
    // One check covers the whole function, since the server is new and its requests are not
    // cleared on the way.
    QVERIFY(_server->requests().isEmpty());
  }

  // getById reads "billing", else (absent or null) the data itself when it has an id; a "billing"
  // of another kind, or data that is no invoice, gives none.
  void getByIdFallsBackToTheData_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("result");
    // Both places hold an id; "b1" shows that the wrapped invoice wins over the outer data.
    QTest::newRow("wrapped") << QByteArray(R"({"data":{"billing":{"id":"b1"},"id":"outer"}})") << "b1";
    QTest::newRow("bare invoice") << QByteArray(R"({"data":{"id":"b2","status":"Issued"}})") << "b2";
    QTest::newRow("null billing") << QByteArray(R"({"data":{"billing":null,"id":"b3"}})") << "b3";
    QTest::newRow("no invoice at all") << QByteArray(R"({"message":"ok"})") << "";
    // The data has an id of its own, yet the result is none: a "billing" that is present but not
    // an object stops the fallback.
    QTest::newRow("text billing") << QByteArray(R"({"data":{"billing":"b4","id":"b4"}})") << "";
    QTest::newRow("data a list") << QByteArray(R"({"data":[{"id":"b5"}]})") << "";
  }
  void getByIdFallsBackToTheData() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);
    _server->on("GET", kBillingsApiPrefix + "/b1").reply(200, Json::parse(reply.toStdString()));
    const BillingsCallEnd end = billingsCallEnd(awaitTask(BillingsApi::getById(_context.get(), QStringLiteral("b1"))));
    QVERIFY(end.finished && !end.threw);
    QCOMPARE(end.result, result);
  }

  // The customer search reads "data", or "rows" when "data" is absent or null; the objects only.
  void customerSearchReadsDataElseRows_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("names");
    // Of the three entries the 7 is dropped, and the object without a name is kept as "Unnamed
    // customer". "Row" must not appear, because "data" is present.
    QTest::newRow("data") << QByteArray(R"({"data":{"data":[{"name":"Ana"},7,{"id":2}],"rows":[{"name":"Row"}]}})")
                          << QStringList{"Ana", "Unnamed customer"};
    // An empty list still counts as present, so "rows" is not consulted.
    QTest::newRow("empty data wins") << QByteArray(R"({"data":{"data":[],"rows":[{"name":"Row"}]}})")
                                     << QStringList{};
    QTest::newRow("rows") << QByteArray(R"({"data":{"rows":[{"name":"Row"}]}})") << QStringList{"Row"};
    QTest::newRow("null data, rows") << QByteArray(R"({"data":{"data":null,"rows":[{"name":"Row"}]}})")
                                     << QStringList{"Row"};
    // With both lists absent the result is empty and not an error, unlike a list of the wrong
    // kind, which unreadableListsFail covers.
    QTest::newRow("neither") << QByteArray(R"({"data":{"total":0}})") << QStringList{};
  }
  void customerSearchReadsDataElseRows() {
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, names);
    _server->on("POST", kBillingsApiPrefix + "/customers/search").reply(200, Json::parse(reply.toStdString()));
    auto found = awaitTask(BillingsApi::searchCustomers(_context.get(), QStringLiteral("a")));
    QVERIFY(found.finished && !found.error && found.value);
    QStringList got;
    for (const BillingCustomerOption& option : *found.value) got << option.name;
    QCOMPARE(got, names);
  }

  // A create or a payment answered with success but without its invoice fails with its own
  // toasted message alone (sending it again would duplicate it; the server's "Saved" is not shown
  // before it); issue, cancel and a removal give none.
  void writesWithoutTheirInvoice() {
    // The "billing" here is a text, so the reply reports success but holds no invoice that could
    // be read.
    const Json reply{{"message", "Saved"}, {"data", Json{{"billing", "b1"}}}};
    _server->on("POST", kBillingsApiPrefix).reply(200, reply);
    _server->on("POST", kBillingsApiPrefix + "/b1/payments").reply(200, reply);
    _server->on("POST", kBillingsApiPrefix + "/b1/issue").reply(200, reply);
    _server->on("DELETE", kBillingsApiPrefix + "/b1/payments/5").reply(200, reply);
    const BillingsCallEnd created = billingsCallEnd(awaitTask(BillingsApi::create(
        _context.get(), QStringLiteral("c9"), std::nullopt, std::nullopt, std::nullopt, false, {})));
    QVERIFY(created.finished && created.threw);
    QCOMPARE(created.error, BillingsApi::kNoRecordReturned);
    // Compares the full list, so a "Saved" shown before or after the error would fail. Later calls
    // add to _toasts, which is not checked again.
    QCOMPARE(_toasts, (QStringList{BillingsApi::kNoRecordReturned}));
    const BillingsCallEnd paid = billingsCallEnd(
        awaitTask(BillingsApi::addPayment(_context.get(), QStringLiteral("b1"), 5, QStringLiteral("Cash"))));
    QVERIFY(paid.finished && paid.threw && paid.error == BillingsApi::kNoRecordReturned);
    // A single hit shows that the payment was not sent a second time after the unusable reply.
    QCOMPARE(_server->hits("POST", kBillingsApiPrefix + "/b1/payments"), 1);
    const BillingsCallEnd issued = billingsCallEnd(awaitTask(BillingsApi::issue(_context.get(), QStringLiteral("b1"))));
    QVERIFY(issued.finished && !issued.threw && issued.result.isEmpty());
    const BillingsCallEnd removed = billingsCallEnd(
        awaitTask(BillingsApi::removePayment(_context.get(), QStringLiteral("b1"), Id::ofInteger(5))));
    QVERIFY(removed.finished && !removed.threw && removed.result.isEmpty());
  }

  // A list that cannot be read fails with its own toast, never as an empty list or page.
  void unreadableListsFail_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("allocations not a list") << QByteArray("GET") << QByteArray("/b1/payments")
                                            << QByteArray(R"({"data":{"allocations":{"id":5}}})");
    // Here the data is itself a list, where an object holding "allocations" is expected; the
    // entries must not be taken as the payments.
    QTest::newRow("payments data a list") << QByteArray("GET") << QByteArray("/b1/payments")
                                          << QByteArray(R"({"data":[{"id":5}]})");
    QTest::newRow("customer rows a text") << QByteArray("POST") << QByteArray("/customers/search")
                                          << QByteArray(R"({"data":{"rows":"none"}})");
    QTest::newRow("page rows not a list") << QByteArray("POST") << QByteArray("/search")
                                          << QByteArray(R"({"data":{"data":{"id":"b1"},"total":1}})");
  }
  void unreadableListsFail() {
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, reply);
    _server->on(method, kBillingsApiPrefix + path).reply(200, Json::parse(reply.toStdString()));
    BillingsCallEnd end;
    // The path column also selects the call, so a row with a new path needs its own branch here,
    // or it would run the customer search.
    if (path == "/b1/payments") end = billingsCallEnd(awaitTask(BillingsApi::getPayments(_context.get(), QStringLiteral("b1"))));
    else if (path == "/search") end = billingsCallEnd(awaitTask(BillingsApi::search(_context.get(), Json::object())));
    else end = billingsCallEnd(awaitTask(BillingsApi::searchCustomers(_context.get(), QStringLiteral("a"))));
    QVERIFY(end.finished && end.threw);
    QCOMPARE(end.error, BillingsApi::kUnreadableReply);
    // The replies carry no message, so the one toast must come from the app itself.
    QCOMPARE(_toasts, QStringList{BillingsApi::kUnreadableReply});
  }

 private:
  // Members are destroyed in reverse order of declaration, so even without cleanup the context and
  // the session would go before the server.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  // Passed to the API calls as their context object; it must outlive each awaited call.
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstBillingsApi)
#include "tst_billings_api.moc"
