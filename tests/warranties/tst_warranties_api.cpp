// The warranties REST calls against the fake server (store 5): each call's verb, path (ids
// percent-encoded), exact body text and toasts, and its result on 200, 401 and 422 and without a
// store; then the reply shapes: wrapped records, strict pages, the bulk call, the history list,
// the added entry and the customer search.
#include "screens/admin/warranties/warranties_api.h"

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

// Flattens the outcome of one API call to plain text, so that calls with different return types
// can stand in one table and be compared alike. WAPI_RUN wraps a call, awaitTask drives it to its
// end, and wapiEnd fills this in. Four tests replay the whole table of wapiCases(), with a 200, a
// 422, a 401 and no store; the others prepare one path and look at how a particular reply shape is
// read. init() and cleanup() give each run its own server, session and list of toasts.
struct WapiEnd {
  bool finished = false;
  bool threw = false;
  QString error;
  QString result;  // see `wapiResult`; empty for none
};

// A record is known by its id alone. No record gives an empty text, so `threw` has to be looked at
// as well to tell "none" from a failure.
template <typename T>
QString wapiResult(const std::optional<T>& record) {
  return record ? record->id.toText() : QString();
}
QString wapiResult(bool done) { return done ? QStringLiteral("true") : QStringLiteral("false"); }
// Brackets make an empty list "[]", which differs from the empty text of a missing record. Ids 1
// and 2 give "[1,2]", so order is compared too.
template <typename T>
QString wapiResult(const QList<T>& list) {
  QStringList ids;
  for (const T& item : list) ids << item.id.toText();
  return QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
}
// A page whose rows are absent reads "no rows", which cannot be mistaken for a page with an empty
// list.
template <typename T>
QString wapiResult(const PaginationResponse<T>& page) {
  return page.data ? wapiResult(*page.data) : QStringLiteral("no rows");
}

// Keeps the three outcomes apart: not finished, failed with a message, or done with a value. A
// call that threw has no value, so its `result` stays empty.
template <typename T>
WapiEnd wapiEnd(TaskOutcome<T> outcome) {
  WapiEnd end{outcome.finished, bool(outcome.error), thrownMessage(outcome.error), {}};
  if (outcome.value) end.result = wapiResult(*outcome.value);
  return end;
}

// The argument is an expression using `c`, the parameter of the lambda made here. It is evaluated
// when the case is run and not when the table is built, so the requests go out one at a time,
// after each test has prepared its reply.
#define WAPI_RUN(...) [](QObject* c) { return wapiEnd(awaitTask(__VA_ARGS__)); }

// A 401 or no store: the call fails, or gives `result`.
struct WapiEmpty {
  bool throws;
  QString result;
};
// For the paged searches: they have to return a page, and without one there is nothing to return.
const WapiEmpty kWapiThrows{true, {}};
// For the calls that return one record; the caller gets no record and no exception.
const WapiEmpty kWapiNone{false, {}};
// For the deletes and the bulk create, which answer with a plain bool.
const WapiEmpty kWapiFalse{false, QStringLiteral("false")};
// For the claim history and the customer search. The latter is a search too, but it returns a
// plain list, so it can be empty where the paged ones throw.
const WapiEmpty kWapiNoList{false, QStringLiteral("[]")};

// One row describes a call completely: what has to go out, what the server answers and what has to
// come back. The same rows serve success, refusal, expiry and a missing store, so a new API call
// needs just one more row here.
struct WapiCase {
  // Put into the failure messages, because the cases run in a loop inside one test and QTest
  // cannot name them itself.
  const char* name;
  QByteArray method;
  QByteArray path;       // below "/admin/5/warranties"
  const char* bodyText;  // nullptr: no body
  bool successToast;
  // Placed under "data" in the 200 reply, so it has the shape that this particular call unwraps.
  Json okData;
  QString okResult;
  WapiEmpty empty;  // after a 401 and without a store alike
  std::function<WapiEnd(QObject*)> run;
};

const QByteArray kWapiPrefix = "/admin/5/warranties";
// The same text supplies both sides of the check: wapiBody() turns it into the argument of the
// call, and wapiExpected() into the bytes the request has to carry.
const char* const kWapiListText =
    R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":{"status":"Active"}})";
const char* const kWapiPolicyText =
    R"({"name":"Gold","duration_value":12,"duration_unit":"Month","coverage_type":"Manufacturer","status":"Active","is_default":false})";
const char* const kWapiClaimText = R"({"warranty_registration_code":"WR-1","issue_description":"Broken"})";
const char* const kWapiNoteText = R"({"event_type":"Note","notes":"Called"})";
// Only the keyword is passed to the call, which builds the rest itself. The spaces around "an"
// have to arrive unchanged, so this search does not trim.
const char* const kWapiCustomersText = R"({"keyword":" an ","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})";

// A page with all its paging fields, because the reader is strict about them; `total` follows the
// number of rows, so the envelope agrees with its content.
Json wapiPage(const Json& rows) {
  return Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
              {"has_next_page", false}, {"has_previous_page", false}};
}

Json wapiBody(const char* text) { return Json::parse(text); }

// Builds the table anew for each test. Most ids are "a/b": left unencoded, the slash would add a
// path segment, so "/policies/a%2Fb" shows that the id was encoded.
std::vector<WapiCase> wapiCases() {
  const Json row = Json::array({Json{{"id", 1}}});
  const Json page = wapiPage(row);
  const Id slashed = Id::ofText("a/b");
  // The replies carry id 1 while most requests ask for "a/b", so a result of "1" can come only
  // from the answer. createRegistrations is the one write without a success toast, and its empty
  // "data" is enough because it reports just true or false.
  return {
      {"searchPolicies", "POST", "/policies/search", kWapiListText, false, page, "[1]", kWapiThrows,
       WAPI_RUN(WarrantiesApi::searchPolicies(c, wapiBody(kWapiListText)))},
      {"getPolicyById", "GET", "/policies/a%2Fb", nullptr, false, Json{{"policy", Json{{"id", 1}}}}, "1", kWapiNone,
       WAPI_RUN(WarrantiesApi::getPolicyById(c, Id::ofText("a/b")))},
      {"createPolicy", "POST", "/policies", kWapiPolicyText, true, Json{{"policy", Json{{"id", 1}}}}, "1", kWapiNone,
       WAPI_RUN(WarrantiesApi::createPolicy(c, wapiBody(kWapiPolicyText)))},
      {"updatePolicy", "PATCH", "/policies/a%2Fb", R"({"duration_value":"12","notes":""})", true,
       Json{{"policy", Json{{"id", 1}}}}, "1", kWapiNone,
       WAPI_RUN(WarrantiesApi::updatePolicy(c, Id::ofText("a/b"), wapiBody(R"({"duration_value":"12","notes":""})")))},
      {"deletePolicy", "DELETE", "/policies/a%2Fb", nullptr, true, Json::object(), "true", kWapiFalse,
       WAPI_RUN(WarrantiesApi::deletePolicy(c, Id::ofText("a/b")))},

      {"searchRegistrations", "POST", "/registrations/search", kWapiListText, false, page, "[1]", kWapiThrows,
       WAPI_RUN(WarrantiesApi::searchRegistrations(c, wapiBody(kWapiListText)))},
      {"getRegistrationById", "GET", "/registrations/7", nullptr, false, Json{{"registration", Json{{"id", 1}}}}, "1",
       kWapiNone, WAPI_RUN(WarrantiesApi::getRegistrationById(c, Id::ofInteger(7)))},
      {"createRegistration", "POST", "/registrations", R"({"order_id":3,"serial_number":null})", true,
       Json{{"registration", Json{{"id", 1}}}}, "1", kWapiNone,
       WAPI_RUN(WarrantiesApi::createRegistration(c, wapiBody(R"({"order_id":3,"serial_number":null})")))},
      {"createRegistrations", "POST", "/registrations/bulk", R"({"registrations":[{"order_item_id":1},{"order_item_id":2}]})",
       false, Json::object(), "true", kWapiFalse,
       WAPI_RUN(WarrantiesApi::createRegistrations(
           c, std::vector<Json>{Json{{"order_item_id", 1}}, Json{{"order_item_id", 2}}}))},
      {"updateRegistration", "PATCH", "/registrations/a%2Fb", R"({"status":"Voided"})", true,
       Json{{"registration", Json{{"id", 1}}}}, "1", kWapiNone,
       WAPI_RUN(WarrantiesApi::updateRegistration(c, Id::ofText("a/b"), Json{{"status", "Voided"}}))},
      {"deleteRegistration", "DELETE", "/registrations/a%2Fb", nullptr, true, Json::object(), "true", kWapiFalse,
       WAPI_RUN(WarrantiesApi::deleteRegistration(c, Id::ofText("a/b")))},

      {"searchClaims", "POST", "/claims/search", kWapiListText, false, page, "[1]", kWapiThrows,
       WAPI_RUN(WarrantiesApi::searchClaims(c, wapiBody(kWapiListText)))},
      {"getClaimById", "GET", "/claims/a%2Fb", nullptr, false, Json{{"claim", Json{{"id", 1}}}}, "1", kWapiNone,
       WAPI_RUN(WarrantiesApi::getClaimById(c, Id::ofText("a/b")))},
      {"createClaim", "POST", "/claims", kWapiClaimText, true, Json{{"claim", Json{{"id", 1}}}}, "1", kWapiNone,
       WAPI_RUN(WarrantiesApi::createClaim(c, wapiBody(kWapiClaimText)))},
      {"updateClaim", "PATCH", "/claims/a%2Fb", R"({"resolution_notes":null})", true, Json{{"claim", Json{{"id", 1}}}},
       "1", kWapiNone, WAPI_RUN(WarrantiesApi::updateClaim(c, Id::ofText("a/b"), wapiBody(R"({"resolution_notes":null})")))},
      {"updateClaimStatus", "PATCH", "/claims/a%2Fb/status", R"({"status":"InReview"})", true,
       Json{{"claim", Json{{"id", 1}}}}, "1", kWapiNone,
       WAPI_RUN(WarrantiesApi::updateClaimStatus(c, Id::ofText("a/b"), QStringLiteral("InReview")))},
      {"deleteClaim", "DELETE", "/claims/a%2Fb", nullptr, true, Json::object(), "true", kWapiFalse,
       WAPI_RUN(WarrantiesApi::deleteClaim(c, Id::ofText("a/b")))},
      {"getClaimHistory", "GET", "/claims/a%2Fb/history", nullptr, false,
       Json{{"histories", Json::array({Json{{"id", 1}}, Json{{"id", 2}}})}}, "[1,2]", kWapiNoList,
       WAPI_RUN(WarrantiesApi::getClaimHistory(c, Id::ofText("a/b")))},
      {"addClaimHistory", "POST", "/claims/a%2Fb/history", kWapiNoteText, true, Json{{"history", Json{{"id", 1}}}}, "1",
       kWapiNone, WAPI_RUN(WarrantiesApi::addClaimHistory(c, Id::ofText("a/b"), wapiBody(kWapiNoteText)))},

      {"searchOrders", "POST", "/orders/search", kWapiListText, false, page, "[1]", kWapiThrows,
       WAPI_RUN(WarrantiesApi::searchOrders(c, wapiBody(kWapiListText)))},
      {"getOrderById", "GET", "/orders/a%2Fb", nullptr, false, Json{{"order", Json{{"id", 1}}}}, "1", kWapiNone,
       WAPI_RUN(WarrantiesApi::getOrderById(c, QStringLiteral("a/b")))},
      {"searchCustomers", "POST", "/customers/search", kWapiCustomersText, false,
       Json{{"data", Json::array({Json{{"id", 1}, {"name", "Ana"}}})}}, "[1]", kWapiNoList,
       WAPI_RUN(WarrantiesApi::searchCustomers(c, QStringLiteral(" an ")))},
  };
}

// Parsing and dumping brings the text into the compact form that Json writes, so spacing in the
// literal would not matter while values and types still do.
QByteArray wapiExpected(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

}  // namespace

class TstWarrantiesApi : public QObject {
  Q_OBJECT

 private slots:
  // QTest runs this before each test function and again for each data row, so no reply, toast or
  // store choice carries over from one row to the next.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*_env);
    _toasts.clear();
    // Takes the place of the real message display, so that toasts end up in a list. The sink
    // captures `this` and stays connected until cleanup() replaces it.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    // The sink is emptied first, so that nothing reported during the teardown reaches this object.
    // The rest goes in reverse order of creation, with the server last.
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // One request each with its verb, path and exact body text; the answer read; the writes but
  // the bulk one show the server's message on success.
  void eachCallSendsItsRequest() {
    for (const WapiCase& call : wapiCases()) {
      const QByteArray path = kWapiPrefix + call.path;
      _server->on(call.method, path).reply(200, Json{{"message", "Saved"}, {"data", call.okData}});
      // Requests and toasts are cleared for each case, because the count and the lists below are
      // about this call alone.
      _server->clearRequests();
      _toasts.clear();
      const WapiEnd end = call.run(_context.get());
      QVERIFY2(end.finished && !end.threw, qPrintable(QString(call.name) + ": " + end.error));
      // Read from the answer; for a delete or the bulk create this is "true" whatever the "data"
      // holds.
      QVERIFY2(end.result == call.okResult, qPrintable(QString(call.name) + ": " + end.result));
      // Exactly one, so a call that repeated itself or asked for something more would fail here.
      QVERIFY2(_server->requests().size() == 1, call.name);
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, call.name);
      QVERIFY2(sent.path == path, (QByteArray(call.name) + ": " + sent.path).constData());
      if (call.bodyText) {
        // Exact text, which keeps null, "" and numbers sent as text apart: updatePolicy has to
        // pass on "12" as text and the empty notes as "".
        QVERIFY2(sent.body == wapiExpected(call.bodyText), (QByteArray(call.name) + ": " + sent.body).constData());
      } else {
        QVERIFY2(sent.body.isEmpty(), call.name);
      }
      // The whole list is compared, so a read that toasts the server's "Saved" fails just like a
      // write that stays silent.
      QVERIFY2(_toasts == (call.successToast ? QStringList{"Saved"} : QStringList()),
               qPrintable(QString(call.name) + ": " + _toasts.join(',')));
    }
  }

  // A refusal toasts the server's message and fails the call with it; a refused delete never
  // answers false.
  void refusalsToastAndThrow() {
    for (const WapiCase& call : wapiCases()) {
      _server->on(call.method, kWapiPrefix + call.path).reply(422, Json{{"message", "Boom"}});
      _toasts.clear();
      const WapiEnd end = call.run(_context.get());
      // The error text is the server's own message. That holds for the deletes as well, so false
      // is left to mean an expired session or no store.
      QVERIFY2(end.finished && end.threw && end.error == QStringLiteral("Boom"),
               qPrintable(QString(call.name) + ": " + end.error + " / " + end.result));
      // Shown once: neither missing nor repeated by a second layer that also reports the error.
      QVERIFY2(_toasts == QStringList{"Boom"}, call.name);
    }
  }

  // A 401 gives the empty result; the searches fail, since no page came back.
  void unauthorizedGivesTheEmptyResult() {
    for (const WapiCase& call : wapiCases()) {
      signInStoreAdmin(*_env);  // each 401 signs out
      _server->on(call.method, kWapiPrefix + call.path).reply(401, Json{{"message", "Unauthenticated"}});
      _toasts.clear();
      const WapiEnd end = call.run(_context.get());
      // finished is checked together with threw, since a call still hanging would otherwise pass
      // as one that did not throw.
      QVERIFY2(end.finished && end.threw == call.empty.throws, call.name);
      if (!call.empty.throws) {
        QVERIFY2(end.result == call.empty.result, qPrintable(QString(call.name) + ": " + end.result));
      }
      // The session's own message (once per expiry), never the server's.
      for (const QString& toast : _toasts) QVERIFY2(toast == api_messages::kSessionExpired, call.name);
    }
  }

  // Without a store nothing goes out: the searches fail with "No store selected", the others give
  // their empty result without a word.
  void withoutStoreNothingIsSent() {
    // The session itself stays signed in; only the store is gone, and with it the base path of
    // these calls.
    _env->auth().clearSelectedStore();
    QVERIFY(!WarrantiesApi::_base());
    for (const WapiCase& call : wapiCases()) {
      const WapiEnd end = call.run(_context.get());
      QVERIFY2(end.finished && end.threw == call.empty.throws, call.name);
      // The error text is compared only for the calls that throw; the others have to give the same
      // empty result as after a 401.
      if (call.empty.throws) {
        QVERIFY2(end.error == WarrantiesApi::kNoStoreSelected, call.name);
      } else {
        QVERIFY2(end.result == call.empty.result, qPrintable(QString(call.name) + ": " + end.result));
      }
    }
    // Checked once after the loop, which covers all the calls together.
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(_toasts.isEmpty());
  }

  void storeIdIsEncoded() {
    // The store's id goes through the same encoding as the record ids: "s/1" becomes "s%2F1". The
    // reply is prepared under the encoded path alone, so getting "3" back shows that the request
    // went there.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", "s/1"}, {"name", "Main Branch"}}), false);
    _server->on("GET", "/admin/s%2F1/warranties/claims/3").reply(200, Json{{"data", Json{{"claim", Json{{"id", 3}}}}}});
    const WapiEnd end = wapiEnd(awaitTask(WarrantiesApi::getClaimById(_context.get(), Id::ofInteger(3))));
    QCOMPARE(end.result, QStringLiteral("3"));
  }

  // A record counts only under its key and when both are objects; no error toast otherwise.
  void wrappedRecords_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("id");
    // The empty ids in the rows below stand for "no record". The bare record has an id and would
    // be usable, yet it is not taken, because it is not under "policy".
    QTest::newRow("wrapped") << QByteArray(R"({"policy":{"id":4}})") << "4";
    QTest::newRow("null record") << QByteArray(R"({"policy":null})") << "";
    QTest::newRow("record not an object") << QByteArray(R"({"policy":[{"id":4}]})") << "";
    QTest::newRow("bare record") << QByteArray(R"({"id":4,"name":"Gold"})") << "";
    QTest::newRow("data a list") << QByteArray(R"([{"policy":{"id":4}}])") << "";
  }
  void wrappedRecords() {
    QFETCH(QByteArray, data);
    QFETCH(QString, id);
    _server->on("GET", kWapiPrefix + "/policies/4").reply(200, Json{{"data", Json::parse(data.toStdString())}});
    const WapiEnd end = wapiEnd(awaitTask(WarrantiesApi::getPolicyById(_context.get(), Id::ofInteger(4))));
    // An unusable record is not an error for a read: the call ends normally with nothing, and no
    // toast appears.
    QVERIFY(end.finished && !end.threw);
    QCOMPARE(end.result, id);
    QVERIFY(_toasts.isEmpty());
  }

  // Pages are strict: an item that is no object, or data that is no page, fails the search.
  void strictPages_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("fails");
    QTest::newRow("objects") << QByteArray::fromStdString(wapiPage(Json::array({Json{{"id", 1}}})).dump()) << false;
    // One bad entry fails the whole search; the valid row with id 1 is not handed back on its own.
    QTest::newRow("a number item") << QByteArray::fromStdString(wapiPage(Json::array({Json{{"id", 1}}, 2})).dump()) << true;
    QTest::newRow("a list") << QByteArray(R"([{"id":1}])") << true;
    QTest::newRow("no page fields") << QByteArray(R"({"rows":[]})") << true;
  }
  void strictPages() {
    QFETCH(QByteArray, data);
    QFETCH(bool, fails);
    _server->on("POST", kWapiPrefix + "/claims/search").reply(200, Json{{"data", Json::parse(data.toStdString())}});
    // The body is left empty because only the reading of the answer matters here.
    const WapiEnd end = wapiEnd(awaitTask(WarrantiesApi::searchClaims(_context.get(), Json::object())));
    QVERIFY(end.finished);
    QCOMPARE(end.threw, fails);
  }

  // An empty bulk list answers true at once, with or without a store, and sends nothing.
  void emptyBulkSendsNothing() {
    QCOMPARE(wapiEnd(awaitTask(WarrantiesApi::createRegistrations(_context.get(), {}))).result, QStringLiteral("true"));
    _env->auth().clearSelectedStore();
    // Without a store the bulk create normally answers false, as its table row says, so true here
    // shows that the empty list is dealt with before the store is looked up.
    QCOMPARE(wapiEnd(awaitTask(WarrantiesApi::createRegistrations(_context.get(), {}))).result, QStringLiteral("true"));
    QVERIFY(_server->requests().isEmpty());
  }

  // The object entries of "histories" in order; any other shape is an empty list.
  void historyList_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("ids");
    // The number 3 is dropped and the rest kept in order. Ids may be text or numbers, so "h1" and
    // 2 give "[h1,2]"; a paged search would have failed on the same mixture.
    QTest::newRow("object and number") << QByteArray(R"({"histories":[{"id":"h1"},3,{"id":2}]})") << "[h1,2]";
    QTest::newRow("not a list") << QByteArray(R"({"histories":{"id":1}})") << "[]";
    // The key is "history" here and not "histories", so the list in it is not picked up.
    QTest::newRow("missing") << QByteArray(R"({"history":[{"id":1}]})") << "[]";
    QTest::newRow("bare list") << QByteArray(R"([{"id":1}])") << "[]";
  }
  void historyList() {
    QFETCH(QByteArray, data);
    QFETCH(QString, ids);
    _server->on("GET", kWapiPrefix + "/claims/9/history").reply(200, Json{{"data", Json::parse(data.toStdString())}});
    const WapiEnd end = wapiEnd(awaitTask(WarrantiesApi::getClaimHistory(_context.get(), Id::ofInteger(9))));
    // An odd shape must not throw: the caller sees an empty history.
    QVERIFY(end.finished && !end.threw);
    QCOMPARE(end.result, ids);
  }

  // The added entry: "history" when an object, else the answer itself when it has an "id". An
  // answer with neither was taken by the server: it fails with RecordMissing and its own text.
  void addedEntry_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("id");
    // Both places hold an id; the wrapped entry wins, so 5 and not 6.
    QTest::newRow("wrapped") << QByteArray(R"({"history":{"id":5},"id":6})") << "5";
    QTest::newRow("bare entry") << QByteArray(R"({"id":6,"event_type":"Note"})") << "6";
    // "history" is no object here, so the reading falls back to the answer itself and its id 6.
    QTest::newRow("history not an object") << QByteArray(R"({"history":"x","id":6})") << "6";
    // A key with null does not count as an id, so this row fails like the one without the key.
    QTest::newRow("null id") << QByteArray(R"({"id":null,"event_type":"Note"})") << "";
    QTest::newRow("neither") << QByteArray(R"({"event_type":"Note"})") << "";
    QTest::newRow("a list") << QByteArray(R"([{"id":6}])") << "";
  }
  void addedEntry() {
    QFETCH(QByteArray, data);
    QFETCH(QString, id);
    _server->on("POST", kWapiPrefix + "/claims/9/history").reply(200, Json{{"data", Json::parse(data.toStdString())}});
    const WapiEnd end =
        wapiEnd(awaitTask(WarrantiesApi::addClaimHistory(_context.get(), Id::ofInteger(9), wapiBody(kWapiNoteText))));
    QVERIFY(end.finished);
    // An empty id in the data marks the rows that have to fail. Unlike getPolicyById, which
    // quietly returns nothing, this call throws, because the server has accepted the note and the
    // caller would otherwise not know.
    QCOMPARE(end.threw, id.isEmpty());
    QCOMPARE(end.error, id.isEmpty() ? WarrantiesApi::kNoteUnreadable : QString());
    QCOMPARE(end.result, id);
  }

  // The creates go out once: accepted without their record (an object with an id) they fail with
  // their own text, toasted alone; sent without an answer, as "may have been recorded" (the bulk
  // registration too).
  void createsWithoutTheirRecord_data() {
    QTest::addColumn<QString>("create");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("error");
    // Three creates are answered without a record, each with its own text, so the message names
    // what was being created.
    QTest::newRow("policy, message only") << "policy" << true << WarrantiesApi::kPolicyUnreadable;
    QTest::newRow("item, message only") << "item" << true << WarrantiesApi::kRegistrationUnreadable;
    QTest::newRow("claim, message only") << "claim" << true << WarrantiesApi::kClaimUnreadable;
    QTest::newRow("claim, no answer") << "claim" << false << api_messages::kMayHaveBeenRecorded;
    QTest::newRow("bulk items, no answer") << "bulk" << false << api_messages::kMayHaveBeenRecorded;
  }
  void createsWithoutTheirRecord() {
    QFETCH(QString, create);
    QFETCH(bool, answered);
    QFETCH(QString, error);
    const QMap<QString, QByteArray> paths{{"policy", kWapiPrefix + "/policies"},
                                          {"item", kWapiPrefix + "/registrations"},
                                          {"claim", kWapiPrefix + "/claims"},
                                          {"bulk", kWapiPrefix + "/registrations/bulk"}};
    // The path also serves for counting hits further down, so the prepared reply and the count
    // refer to the same endpoint.
    const QByteArray path = paths.value(create);
    // The reply has a message but no "data" at all; otherwise the connection is closed after the
    // request was taken, so the caller cannot know whether the create went through.
    if (answered) _server->on("POST", path).reply(201, Json{{"message", "ok"}});
    else _server->on("POST", path).closeBeforeReply();
    QObject* c = _context.get();
    const Json body{{"name", "x"}};
    WapiEnd end;
    if (create == "policy") end = wapiEnd(awaitTask(WarrantiesApi::createPolicy(c, body)));
    else if (create == "item") end = wapiEnd(awaitTask(WarrantiesApi::createRegistration(c, body)));
    else if (create == "claim") end = wapiEnd(awaitTask(WarrantiesApi::createClaim(c, body)));
    else end = wapiEnd(awaitTask(WarrantiesApi::createRegistrations(c, {body})));
    QVERIFY(end.finished && end.threw);
    QCOMPARE(end.error, error);
    // One hit even though the call failed. Repeating a create after a lost answer could record it
    // twice.
    QCOMPARE(_server->hits("POST", path), 1);
    // The server's "ok" must not appear beside the error, so success is not toasted before the
    // record has been read.
    QCOMPARE(_toasts, QStringList{error});
  }

  // The customers: the fixed body whatever the keyword (an empty one as ""); "data" a list or
  // absent, anything else fails.
  void customerSearch_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("ids");
    // Entries that are no objects are skipped, here the "x", and the others are kept, in contrast
    // to the paged searches.
    QTest::newRow("list") << QByteArray(R"({"data":[{"id":1,"name":"Ana"},"x",{"id":"c2"}]})") << false << "[1,c2]";
    QTest::newRow("absent") << QByteArray(R"({"total":0})") << false << "[]";
    QTest::newRow("not a list") << QByteArray(R"({"data":{"id":1}})") << true << "";
    // A list directly under "data" has no inner "data" to read, so it counts as absent and gives
    // an empty list; the row above fails because the inner "data" is there with the wrong type.
    QTest::newRow("bare list") << QByteArray(R"([{"id":1}])") << false << "[]";
  }
  void customerSearch() {
    QFETCH(QByteArray, data);
    QFETCH(bool, fails);
    QFETCH(QString, ids);
    _server->on("POST", kWapiPrefix + "/customers/search").reply(200, Json{{"data", Json::parse(data.toStdString())}});
    // A null QString is passed, and the body below has to carry it as "" and not as null or a
    // missing key.
    const WapiEnd end = wapiEnd(awaitTask(WarrantiesApi::searchCustomers(_context.get(), QString())));
    QVERIFY(end.finished);
    QCOMPARE(end.threw, fails);
    // A failed call has no result to compare; only the request is checked for it.
    if (!fails) QCOMPARE(end.result, ids);
    QCOMPARE(_server->lastRequest().body,
             wapiExpected(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})"));
  }

 private:
  // Held by pointer so that init() and cleanup() can rebuild all three between runs of the one
  // test object.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

// The slots are found through the meta-object that moc generates; as the class stands in a .cpp,
// the .moc is included right after it.
TAVORO_TEST_MAIN(TstWarrantiesApi)
#include "tst_warranties_api.moc"
