// The HTTP client against a fake REST server: what goes out for each verb, and how every
// answer or failure becomes an ApiResponse.
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include "api_test_env.h"
#include "app/config/timings.h"
#include "app/helpers/debug.h"
#include "app/interceptor/api/api_interceptor.h"
#include "await_task.h"
#include "fake_rest_server.h"
#include "shared/models/json.h"
#include "test_registry.h"

using namespace tavoro;
using namespace std::chrono_literals;
using test::FakeRestServer;

namespace {

// Expected wherever a failure brings no usable message of its own. The tests compare the full
// text, so rewording it in the client means changing it here too.
const QString kWrong = QStringLiteral("Something went wrong. Please try again.");
// A time-out and a dropped connection both report status 500, so this text is what tells them
// apart.
const QString kTimedOut = QStringLiteral("The request timed out. Check your connection and try again.");

Json json(const QByteArray& text) { return text.isEmpty() ? Json() : Json::parse(text.toStdString()); }

// Keeps "no payload" apart from "empty payload": empty text gives nullopt, while "{}" gives an
// optional holding an empty object. The rows depend on it, since a patch without a payload sends
// no body at all.
std::optional<Json> payloadOf(const QByteArray& text) {
  if (text.isEmpty()) return std::nullopt;
  return json(text);
}

// Waits for the call to end. If it hangs, throws or yields nothing, the warning names the cause
// and a default response goes back, so the dereference at the end never touches an empty optional
// and the caller's own checks go on to judge the result.
ApiResponse awaited(QCoro::Task<ApiResponse> task) {
  auto outcome = test::awaitTask(std::move(task));
  if (!outcome.finished || outcome.error || !outcome.value) {
    qWarning("the call did not finish with a response");
    return {};
  }
  return *outcome.value;
}

QString dataText(const ApiResponse& response) { return QString::fromStdString(response.data.dump()); }

}  // namespace

// A test sets up a route on _server, runs a call through _api, then checks the ApiResponse, the
// request the server recorded, or both. Several tests set up the same method and path again and
// count on the newest set-up being the one that answers. Members are destroyed in reverse order,
// so the client goes before the server it talks to.
class TestApiInterceptor : public QObject {
  Q_OBJECT

 private:
  FakeRestServer _server;
  ApiInterceptor _api;
  // The provider set in initTestCase() reads this at call time, so a test changes the token of its
  // next request by assigning here.
  QString _token;

  // Runs one verb by name the way ApiRequest does.
  ApiResponse call(const QString& verb, const QString& path, const std::optional<Json>& payload) {
    if (verb == "get") return awaited(_api.get(path, payload));
    if (verb == "post") return awaited(_api.post(path, payload));
    if (verb == "put") return awaited(_api.put(path, payload));
    if (verb == "patch") return awaited(_api.patch(path, payload));
    // The payload stops here: del is called with the path alone.
    if (verb == "delete") return awaited(_api.del(path));
    if (verb == "download") return awaited(_api.postForFile(path, payload));
    if (verb == "upload") {
      // The form fields are passed as a plain Json, so a missing payload becomes an empty object.
      // The file part is the same for each caller of this helper.
      return awaited(_api.uploadBytes(path, payload.value_or(Json::object()), "bytes", "f.txt", "file"));
    }
    // qFatal ends the process, so a mistyped verb in a data row stops the run instead of passing
    // unnoticed, and no return is needed after it.
    qFatal("unknown verb");
  }

 private slots:
  void initTestCase() {
    // A failure here makes QTest leave out the test functions, so no call goes to an address other
    // than the fake server's.
    QVERIFY2(test::useApiBase(_server.apiUrl()), "a build-time API_URL define hides the test server");
    _api.setAccessTokenProvider([this] { return _token; });
  }

  // Runs before each test and each data row. The checks on the number of requests rely on the
  // cleared record, and the token has to be put back because one test empties it.
  void init() {
    _server.clearRequests();
    _token = "token-1";
  }

  void verbs_data() {
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QByteArray>("payload");  // JSON text; empty for none
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");   // as the server saw it
    QTest::addColumn<QByteArray>("body");     // sent body; "<none>" for no body at all

    QTest::newRow("get with query in payload order")
        << "get" << QByteArray(R"({"store_id":7,"year":2024})") << QByteArray("GET")
        << QByteArray("/api/v1/reports?store_id=7&year=2024") << QByteArray("<none>");
    QTest::newRow("get with empty payload adds no ?")
        << "get" << QByteArray("{}") << QByteArray("GET") << QByteArray("/api/v1/reports")
        << QByteArray("<none>");
    // The space must become %20 and not "+", and a real "+" must become %2B, or a form-style
    // decoder would read it as a space. "é" goes out as its two UTF-8 bytes, %C3%A9. The true and
    // null values are written as plain words.
    QTest::newRow("get encodes keys and values")
        << "get" << QByteArray("{\"q\":\"a&b=c+d #é%\",\"z key\":true,\"n\":null}") << QByteArray("GET")
        << QByteArray("/api/v1/reports?q=a%26b%3Dc%2Bd%20%23%C3%A9%25&z%20key=true&n=null")
        << QByteArray("<none>");
    // The keys are not in alphabetical order: a map that sorts them would send a, b, c and fail
    // the byte comparison.
    QTest::newRow("post keeps key order") << "post" << QByteArray(R"({"b":1,"a":"x","c":1.5})")
                                          << QByteArray("POST") << QByteArray("/api/v1/reports")
                                          << QByteArray(R"({"b":1,"a":"x","c":1.5})");
    QTest::newRow("post without payload sends {}")
        << "post" << QByteArray() << QByteArray("POST") << QByteArray("/api/v1/reports") << QByteArray("{}");
    QTest::newRow("put") << "put" << QByteArray(R"({"name":"Ana"})") << QByteArray("PUT")
                         << QByteArray("/api/v1/reports") << QByteArray(R"({"name":"Ana"})");
    QTest::newRow("patch with payload") << "patch" << QByteArray(R"({"status":"void"})")
                                        << QByteArray("PATCH") << QByteArray("/api/v1/reports")
                                        << QByteArray(R"({"status":"void"})");
    // Unlike post, which sends {} when it has no payload, patch leaves the body out altogether.
    QTest::newRow("patch without payload sends no body")
        << "patch" << QByteArray() << QByteArray("PATCH") << QByteArray("/api/v1/reports")
        << QByteArray("<none>");
    QTest::newRow("delete never sends a body") << "delete" << QByteArray(R"({"store_id":7})")
                                               << QByteArray("DELETE") << QByteArray("/api/v1/reports")
                                               << QByteArray("<none>");
    QTest::newRow("download posts the payload") << "download" << QByteArray(R"({"ids":[1,2]})")
                                                << QByteArray("POST") << QByteArray("/api/v1/reports")
                                                << QByteArray(R"({"ids":[1,2]})");
  }
  void verbs() {
    QFETCH(QString, verb);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    // Routes are named without the "/api/v1" prefix, while the recorded target contains it, which
    // is why the rows spell it out.
    _server.on(method, "/reports").reply(200, Json{{"data", Json::object()}});

    const ApiResponse response = call(verb, "/reports", payloadOf(payload));
    QVERIFY(response.success);
    QCOMPARE(_server.requests().size(), 1);
    const test::RecordedRequest request = _server.lastRequest();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    if (body == "<none>") {
      QVERIFY(request.body.isEmpty());
      // A request without a body may omit Content-Length or send it as 0; both are accepted.
      QVERIFY(request.header("Content-Length").isEmpty() || request.header("Content-Length") == "0");
    } else {
      QCOMPARE(request.body, body);
    }
  }

  // Checks the encoding from the receiving side: after decoding, the reserved characters are back
  // as they were, the order is kept, and the number 2 arrives as the text "2".
  void queryDecodesBackToThePayload() {
    _server.on("GET", "/search").reply(200, Json::object());
    QVERIFY(awaited(_api.get("/search", Json{{"q", "a&b=c+d #é%"}, {"page", 2}})).success);
    const auto items = _server.lastRequest().queryItems();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0], std::make_pair(QString("q"), QString("a&b=c+d #é%")));
    QCOMPARE(items[1], std::make_pair(QString("page"), QString("2")));
  }

  void identifiersStayOnePathSegment() {
    // "a/b c?" is a single identifier. Left as it is, its slash would add a path segment and its
    // question mark would begin the query, so the request would name another resource.
    const QByteArray encoded = "/admin/a%2Fb%20c%3F/orders";
    _server.on("DELETE", encoded).reply(200, Json::object());
    QVERIFY(awaited(_api.del("/admin/" + pathSegment("a/b c?") + "/orders")).success);
    QCOMPARE(_server.lastRequest().path, encoded);

    // The debug line keeps the encoded URL as sent (its "%2F" is not a place for the status).
    Debug::setEnvironmentReader([] { return QStringLiteral("development"); });
    // The expectation must be registered before the call that logs the line. QTest fails the test
    // if no matching message arrives.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("/admin/a%2Fb%20c%3F/orders -> 200 ")));
    const bool sent = awaited(_api.del("/admin/" + pathSegment("a/b c?") + "/orders")).success;
    // The reader is taken away before the result is checked, because a failing QVERIFY returns at
    // once and would leave it in place for later tests.
    Debug::setEnvironmentReader({});
    QVERIFY(sent);
  }

  // Three calls on one client, with token-1, token-2 and then no token. A token captured once
  // would repeat in the second request, and an empty one must leave the header out rather than
  // send a bare "Bearer".
  void headersInOrderWithTheTokenReadPerRequest() {
    _server.on("GET", "/me").reply(200, Json::object());
    QVERIFY(awaited(_api.get("/me")).success);
    _token = "token-2";
    QVERIFY(awaited(_api.get("/me")).success);
    _token.clear();
    QVERIFY(awaited(_api.get("/me")).success);

    const auto requests = _server.requests();
    QCOMPARE(requests.size(), 3);
    const QList<QByteArray> names = requests[0].headerNames();
    const auto accept = names.indexOf("accept");
    const auto contentType = names.indexOf("content-type");
    const auto authorization = names.indexOf("authorization");
    // This chain also proves that the three headers are present: indexOf gives -1 for a missing
    // name, and no -1 can be greater than an index of 0 or more.
    QVERIFY(accept >= 0 && accept < contentType && contentType < authorization);
    QCOMPARE(requests[0].header("Accept"), QByteArray("application/json"));
    QCOMPARE(requests[0].header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(requests[0].header("Authorization"), QByteArray("Bearer token-1"));
    QCOMPARE(requests[1].header("Authorization"), QByteArray("Bearer token-2"));
    QVERIFY(!requests[2].hasHeader("Authorization"));
  }

  // The rule behind the rows: data comes from "result" unless that is absent or null, then from
  // "data", and is an empty object when neither has a value. The message counts only when it is
  // text, so ["a"] reads as an empty message and the call still succeeds.
  void envelope_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");

    QTest::newRow("result wins over data") << QByteArray(R"({"result":{"a":1},"data":{"b":2},"message":"ok"})")
                                           << QByteArray(R"({"a":1})") << "ok";
    QTest::newRow("null result falls back to data")
        << QByteArray(R"({"result":null,"data":{"b":2}})") << QByteArray(R"({"b":2})") << "";
    QTest::newRow("data list") << QByteArray(R"({"data":[1,2]})") << QByteArray("[1,2]") << "";
    QTest::newRow("only a message") << QByteArray(R"({"message":"Done"})") << QByteArray("{}") << "Done";
    QTest::newRow("null message and data") << QByteArray(R"({"data":null,"message":null})")
                                           << QByteArray("{}") << "";
    QTest::newRow("message that is not text reads as absent")
        << QByteArray(R"({"message":["a"],"data":{"x":1}})") << QByteArray(R"({"x":1})") << "";
  }
  void envelope() {
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    _server.on("GET", "/envelope").replyRaw(200, body, "application/json");
    const ApiResponse response = awaited(_api.get("/envelope"));
    QVERIFY(response.success);
    QCOMPARE(response.statusCode, 200);
    // Both sides go through dump(), so spacing in the row's text does not matter.
    QCOMPARE(dataText(response), QString::fromStdString(json(data).dump()));
    QCOMPARE(response.message, message);
  }

  // Success needs both a status of 200, 201 or 202 and a JSON object as the body. 204 fails for
  // want of a body, 203 for its status, and a 200 holding a list for its shape. On failure a JSON
  // message from the server is shown first, then a text chosen by status (413, 502 to 504), then
  // the general one.
  void statuses_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");

    const QByteArray js = "application/json";
    const QByteArray text = "text/html";
    QTest::newRow("200") << 200 << QByteArray(R"({"message":"a"})") << js << true << "a";
    QTest::newRow("201") << 201 << QByteArray(R"({"message":"b"})") << js << true << "b";
    QTest::newRow("202") << 202 << QByteArray(R"({"message":"c"})") << js << true << "c";
    QTest::newRow("204 has no JSON body") << 204 << QByteArray() << js << false << kWrong;
    QTest::newRow("203 with JSON is still a failure") << 203 << QByteArray(R"({"message":"d"})") << js
                                                      << false << "d";
    QTest::newRow("422 with JSON message") << 422 << QByteArray(R"({"message":"Name is required"})")
                                           << js << false << "Name is required";
    QTest::newRow("500 with JSON message") << 500 << QByteArray(R"({"message":"Boom"})") << js << false
                                           << "Boom";
    QTest::newRow("413 page") << 413 << QByteArray("<html>too big</html>") << text << false
                              << "That file is too large to upload. Try a smaller or clearer photo.";
    for (int status : {502, 503, 504}) {
      QTest::addRow("%d page", status) << status << QByteArray("<html>gateway</html>") << text << false
                                       << "The server is not responding right now. Please try again.";
    }
    QTest::newRow("404 text") << 404 << QByteArray("Not here") << text << false << kWrong;
    QTest::newRow("200 not JSON") << 200 << QByteArray("OK") << text << false << kWrong;
    QTest::newRow("200 JSON list") << 200 << QByteArray("[1,2]") << js << false << kWrong;
  }
  void statuses() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(bool, success);
    QFETCH(QString, message);
    _server.on("POST", "/status").replyRaw(status, body, contentType);
    const ApiResponse response = awaited(_api.post("/status"));
    QCOMPARE(response.success, success);
    QCOMPARE(response.statusCode, status);
    QCOMPARE(response.message, message);
    // Failures whose body is a JSON object are left out here; their data is not compared.
    if (!success && !body.startsWith('{')) QCOMPARE(dataText(response), QString("{}"));
  }

  // outcomeUnknown says whether the server may have acted on the request. It is true once the
  // request could have arrived, even if the answer was cut short, and false when no connection was
  // made.
  void transportFailures_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("outcomeUnknown");
    QTest::newRow("closed before the answer") << "close" << true;
    QTest::newRow("closed in the middle of the body") << "midway" << true;
    QTest::newRow("nobody listening") << "refused" << false;
  }
  void transportFailures() {
    QFETCH(QString, how);
    QFETCH(bool, outcomeUnknown);
    QString path = "/broken";
    if (how == "close") _server.on("PUT", "/broken").closeBeforeReply();
    // The 400 characters make the body long enough to be cut in the middle, after the status and
    // headers have gone out.
    if (how == "midway") _server.on("PUT", "/broken").reply(200, Json{{"data", std::string(400, 'x')}}).closeMidBody();
    std::unique_ptr<FakeRestServer> gone;
    if (how == "refused") {
      // A server is started to obtain an address and destroyed at once, which leaves an address
      // where nobody listens.
      gone = std::make_unique<FakeRestServer>();
      const QString url = gone->apiUrl();
      gone.reset();
      QVERIFY(test::useApiBase(url));
    }
    const ApiResponse response = awaited(_api.put(path, Json::object()));
    // The base address is put back before the response is checked. A failing check returns at
    // once, and the later tests would otherwise keep calling the dead address.
    QVERIFY(test::useApiBase(_server.apiUrl()));
    QVERIFY(!response.success);
    // No complete answer arrived, not even in the row where the server began a 200, so the client
    // reports 500.
    QCOMPARE(response.statusCode, 500);
    QCOMPARE(response.message, kWrong);
    QCOMPARE(dataText(response), QString("{}"));
    QCOMPARE(response.outcomeUnknown, outcomeUnknown);
  }

  // Qt's HTTP layer sends a request again by itself, once, when its connection closes after the
  // request went out and before any answer: reset or orderly, kept-alive or fresh. A call that
  // writes (POST, uploads, downloads, PATCH, DELETE) reaches the server once and fails as the
  // transport failure it is; a GET keeps the layer's second try.
  void writesAreNeverSentTwice_data() {
    QTest::addColumn<QString>("verb");
    QTest::addColumn<bool>("keptAlive");
    QTest::addColumn<bool>("orderly");
    QTest::addColumn<int>("hits");
    QTest::newRow("post, kept-alive connection reset") << "post" << true << false << 1;
    QTest::newRow("post, kept-alive connection closed") << "post" << true << true << 1;
    QTest::newRow("post, fresh connection") << "post" << false << false << 1;
    QTest::newRow("upload") << "upload" << true << false << 1;
    QTest::newRow("download") << "download" << true << false << 1;
    QTest::newRow("patch with a body") << "patch" << true << false << 1;
    QTest::newRow("patch without a body") << "patch-empty" << true << true << 1;
    QTest::newRow("delete") << "delete" << true << false << 1;
    QTest::newRow("get is sent again") << "get" << true << false << 2;
  }
  void writesAreNeverSentTwice() {
    QFETCH(QString, verb);
    QFETCH(bool, keptAlive);
    QFETCH(bool, orderly);
    QFETCH(int, hits);
    // startsWith covers "patch" and "patch-empty" alike. Upload and download fall through to POST.
    const QByteArray method = verb == "get" ? "GET" : verb.startsWith("patch") ? "PATCH"
                              : verb == "delete" ? "DELETE" : "POST";
    // A connection left open by an earlier test in _api could be reused and would spoil the "fresh
    // connection" row.
    ApiInterceptor api;  // its own connections
    if (keptAlive) {
      _server.on("GET", "/warm").reply(200, Json::object());
      // This answered call leaves an open connection behind, which the next call from the same
      // client can reuse.
      QVERIFY(awaited(api.get("/warm")).success);
    }
    // With orderly set the server closes the connection normally; without it the connection is
    // reset.
    _server.on(method, "/orders").closeBeforeReply(orderly);

    ApiResponse response;
    // A verb that matches none of these lines sends nothing, and the hit count below then fails.
    if (verb == "get") response = awaited(api.get("/orders"));
    if (verb == "post") response = awaited(api.post("/orders", Json{{"amount_paid", 120.5}}));
    if (verb == "upload") response = awaited(api.uploadBytes("/orders", Json::object(), "bytes", "a.png", "image"));
    if (verb == "download") response = awaited(api.postForFile("/orders", Json{{"ids", Json::array({1})}}));
    if (verb == "patch") response = awaited(api.patch("/orders", Json{{"status", "void"}}));
    if (verb == "patch-empty") response = awaited(api.patch("/orders"));
    if (verb == "delete") response = awaited(api.del("/orders"));

    QTest::qWait(100);  // a second try would have come by now
    // Hits are counted by method and path, so the GET to /warm does not add to the GET row, whose
    // 2 are both tries at /orders.
    QCOMPARE(_server.hits(method, "/orders"), hits);
    QVERIFY(!response.success);
    QCOMPARE(response.statusCode, 500);
    QCOMPARE(response.message, kWrong);
  }

  // Pins the values the application runs with. A default-built Timings is read, so the shortened
  // tables in the tests below play no part.
  void timeoutTableValues() {
    QCOMPARE(Timings{}.requestTimeout, 30s);
    QCOMPARE(Timings{}.scanUploadTimeout, 180s);
  }

  // The client time-out bounds the whole call: a body that keeps trickling in does not extend it.
  void timeouts_data() {
    QTest::addColumn<QString>("verb");
    QTest::addColumn<bool>("timesOut");
    QTest::newRow("get") << "get" << true;
    QTest::newRow("post") << "post" << true;
    QTest::newRow("download") << "download" << true;
    QTest::newRow("put") << "put" << true;
    QTest::newRow("patch") << "patch" << true;
    QTest::newRow("delete") << "delete" << true;
    // Uploads do not follow requestTimeout, so the shortened limit set below must leave this row
    // alone.
    QTest::newRow("upload waits") << "upload" << false;
  }
  void timeouts() {
    QFETCH(QString, verb);
    QFETCH(bool, timesOut);
    Timings shortened;
    shortened.requestTimeout = 300ms;
    // The shortened table applies while this local exists, so it has to stay in scope until the
    // call has ended.
    TimingsOverride override(shortened);
    const QByteArray method = verb == "get" ? "GET" : verb == "put" ? "PUT" : verb == "patch" ? "PATCH"
                              : verb == "delete" ? "DELETE" : "POST";
    // 14 bytes at 60 ms: the answer is complete after about 0.8 s.
    _server.on(method, "/slow").reply(200, Json{{"data", "abc"}}).dripBody(60ms);

    QElapsedTimer clock;
    clock.start();
    const ApiResponse response = call(verb, "/slow", Json::object());
    if (timesOut) {
      // The limit of 300 ms falls well inside the 0.84 s (14 x 60 ms) that the body needs, while
      // the gap between two bytes stays at 60 ms.
      QCOMPARE(response.statusCode, 500);
      // Had the limit been the silence between bytes, the answer would have arrived in full.
      QCOMPARE(response.message, kTimedOut);
      // The request had gone out: whether the server did it is not known.
      QVERIFY(response.outcomeUnknown);
    } else {
      QVERIFY(response.success);
      // The bound lies below the expected 840 ms to allow for timer slack, yet is twice the 300 ms
      // limit, so it shows that the upload outlived that limit.
      QVERIFY(clock.elapsed() >= 600);
    }
  }

  void postUsesTheRequestTimeout() {
    _server.on("POST", "/scan").reply(200, Json::object()).delay(2s);
    // The third argument is a limit for this call alone: 200 ms against an answer that takes 2 s.
    const ApiResponse response = awaited(_api.post("/scan", Json::object(), 200ms));
    QCOMPARE(response.message, kTimedOut);

    // A longer request time-out outlasts the table's.
    Timings shortened;
    // The three times are ordered on purpose: table 100 ms, answer 300 ms, argument 2 s. If the
    // table still applied, the call would end in a time-out rather than with "Queued".
    shortened.requestTimeout = 100ms;
    TimingsOverride override(shortened);
    _server.on("POST", "/scan").reply(201, Json{{"message", "Queued"}}).delay(300ms);
    QCOMPARE(awaited(_api.post("/scan", Json::object(), 2s)).message, QString("Queued"));
  }

  // The part's content type follows from the file name's extension, whatever its case. An unknown
  // or absent extension falls back to application/octet-stream.
  void multipart_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("png") << "receipt.png" << QByteArray("image/png");
    QTest::newRow("jpeg upper case") << "SCAN.JPG" << QByteArray("image/jpeg");
    QTest::newRow("csv") << "products.csv" << QByteArray("text/csv");
    QTest::newRow("unknown extension") << "blob.zzq" << QByteArray("application/octet-stream");
    QTest::newRow("no extension") << "upload" << QByteArray("application/octet-stream");
  }
  void multipart() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contentType);
    _server.on("POST", "/uploads").reply(201, Json{{"data", Json{{"id", 5}}}});
    // The length is given because the data contains a zero byte; without it QByteArray would stop
    // there and keep 6 of the 15 bytes.
    const QByteArray bytes("\x89PNG\r\n\x00\x01 binary", 15);
    const ApiResponse response = awaited(_api.uploadBytes(
        "/uploads", Json{{"store_id", 7}, {"note", "a \"quoted\" note"}, {"flag", false}}, bytes,
        fileName, "image"));
    QVERIFY(response.success);
    QCOMPARE(dataText(response), QString(R"({"id":5})"));

    const test::RecordedRequest request = _server.lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));
    QCOMPARE(request.header("Authorization"), QByteArray("Bearer token-1"));
    // The multipart type must replace the application/json that other calls send. With both
    // present the server might not find the boundary.
    QCOMPARE(request.headerNames().count("content-type"), 1);

    const auto parts = request.multipartParts();
    // Three payload fields in payload order, then the file as the last part.
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts[0].name, QString("store_id"));
    // Scalars are written as plain text: 7 and false as they stand, and the note without the
    // quotes that JSON would put around it.
    QCOMPARE(parts[0].body, QByteArray("7"));
    QCOMPARE(parts[1].name, QString("note"));
    QCOMPARE(parts[1].body, QByteArray("a \"quoted\" note"));
    QCOMPARE(parts[2].name, QString("flag"));
    QCOMPARE(parts[2].body, QByteArray("false"));
    QVERIFY(parts[0].fileName.isEmpty());
    QCOMPARE(parts[3].name, QString("image"));
    QCOMPARE(parts[3].fileName, fileName);
    QCOMPARE(parts[3].contentType, contentType);
    QCOMPARE(parts[3].body, bytes);
  }

  // Downloads judge an answer differently from the other calls. A success hands over the body
  // untouched, without needing JSON. A failure still looks for a JSON message, trims it, and falls
  // back to the general text when it is blank or not a string.
  void download_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    // The explicit length keeps the zero byte and the 0xff after it, so the row shows that the
    // bytes do not pass through a text conversion.
    QTest::newRow("200 gives the raw bytes") << 200 << QByteArray("%PDF-1.7\x00\xff", 10) << true << "";
    QTest::newRow("202 too") << 202 << QByteArray("a,b\n1,2\n") << true << "";
    QTest::newRow("404 with message, trimmed") << 404 << QByteArray(R"({"message":"  Not found  "})")
                                               << false << "Not found";
    QTest::newRow("400 with blank message") << 400 << QByteArray(R"({"message":"   "})") << false << kWrong;
    QTest::newRow("400 message not text") << 400 << QByteArray(R"({"message":{"a":1}})") << false << kWrong;
    QTest::newRow("500 page") << 500 << QByteArray("<html>") << false << kWrong;
  }
  void download() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(QString, message);
    _server.on("POST", "/export").replyRaw(status, body, "application/octet-stream");
    const ApiResponse response = awaited(_api.postForFile("/export", Json{{"format", "pdf"}}));
    QCOMPARE(response.success, success);
    QCOMPARE(response.statusCode, status);
    QCOMPARE(response.message, message);
    // The body of a failed download must not be handed over as if it were the file.
    QCOMPARE(response.bytes, success ? body : QByteArray());
    // Stays null on success and on failure, unlike the empty object that a failed JSON call gives.
    QVERIFY(response.data.is_null());
  }

  // The token must not follow a redirect to another origin.
  void noRedirectToAnotherOrigin() {
    // A second server listens on its own port, and a different port is enough to make a different
    // origin.
    FakeRestServer elsewhere;
    elsewhere.on("GET", "/me").reply(200, Json{{"data", Json{{"id", 1}}}});
    _server.on("GET", "/me").replyRaw(302, QByteArray()).header("Location", (elsewhere.apiUrl() + "/me").toUtf8());
    const ApiResponse response = awaited(_api.get("/me"));
    QVERIFY(!response.success);
    QCOMPARE(response.message, kWrong);
    // Checked on the other server's side: it received no request, so the token cannot have reached
    // it. The failed response alone would not prove that.
    QVERIFY(elsewhere.requests().isEmpty());
  }
};

TAVORO_TEST_GUILESS_MAIN(TestApiInterceptor)
#include "tst_api_interceptor.moc"
