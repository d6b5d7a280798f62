// ApiRequest.execute against a fake REST server: toasts, callbacks, throwing, the session
// expiry on 401, and what the debug lines may show.
#include <QLoggingCategory>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "api_test_env.h"
#include "app/interceptor/api/api_request.h"
#include "await_task.h"
#include "fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace std::chrono_literals;
using test::FakeRestServer;

namespace {

// The client's own wording for a 401. The tests answer with other texts, such as
// "Unauthenticated.", so a match shows that the server's message was not passed on.
const QString kExpired = QStringLiteral("Session expired. Please log in again.");

// The sign-in state as far as the REST client sees it.
struct FakeSession {
  bool signedIn = false;
  int signOuts = 0;
  // Zero means the sign-out ends without waiting. Any other value keeps it running while further
  // answers arrive.
  std::chrono::milliseconds signOutTakes{0};
  // The failure comes after signedIn has been cleared, so the session is over even though the
  // sign-out reports an error.
  bool signOutThrows = false;
};
// Global because the handlers installed once in initTestCase() refer to it. init() assigns a new
// value to it before each test.
FakeSession session;

// The count goes up at the start, but signedIn stays true until the wait is over. A 401 that
// arrives during the wait therefore still finds somebody signed in, and a second sign-out would
// show up in signOuts.
QCoro::Task<> fakeSignOut() {
  ++session.signOuts;
  if (session.signOutTakes.count() > 0) co_await QCoro::sleepFor(session.signOutTakes);
  session.signedIn = false;
  if (session.signOutThrows) throw std::runtime_error("storage failed");
}

// Puts the kind before each message, so one list comparison checks kind, text, order and number of
// toasts together.
QStringList toasts() {
  QStringList shown;
  for (const auto& toast : Toaster::history()) {
    shown.append((toast.kind == Toaster::Kind::normal ? "normal:" : "error:") + toast.message);
  }
  return shown;
}

QStringList debugLines;
QtMessageHandler previousHandler = nullptr;
// Collects the debug lines and passes each message on to the handler that was there before, so the
// normal test output is not lost. A Qt message handler is a plain function, which is why its state
// lives in globals.
void captureDebug(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg) debugLines.append(message);
  if (previousHandler) previousHandler(type, context, message);
}

// Names not listed, "post" among them, give post.
MethodType methodNamed(const QString& name) {
  if (name == "get") return MethodType::get;
  if (name == "put") return MethodType::put;
  if (name == "download") return MethodType::download;
  return MethodType::post;
}

template <typename T>
ApiRequest<T>& route(ApiRequest<T>& request, MethodType method, const QString& path) {
  switch (method) {
    case MethodType::get: return request.get(path);
    case MethodType::put: return request.put(path);
    case MethodType::download: return request.download(path);
    default: return request.post(path);
  }
}

}  // namespace

// Lets std::optional<int> serve as a data column, as resultsAndThrows_data uses it. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<int>)

class TestApiRequest : public QObject {
  Q_OBJECT

 private:
  FakeRestServer _server;

 private slots:
  void initTestCase() {
    // The address is set before the first request and stays the same for the whole class.
    QVERIFY2(test::useApiBase(_server.apiUrl()), "a build-time API_URL define hides the test server");
    // This text is one of the secrets that debugLinesKeepSecretsOut() looks for in the log.
    ApiInterceptor::instance().setAccessTokenProvider([] { return QStringLiteral("bearer-secret-xyz"); });
    // ApiRequest is not given a client by these tests, so the handlers go on the shared instance.
    // The first function tells whether there is a session to end, and the second ends it.
    ApiInterceptor::instance().setSessionExpiryHandler({[] { return session.signedIn; }, fakeSignOut});
    previousHandler = qInstallMessageHandler(captureDebug);
  }

  // Clears what the tests in this class count: requests, toasts, debug lines and the sign-in
  // state. The expiring latch in ApiInterceptor is not reset here, so a test that starts an expiry
  // has to wait until it has cleared before it ends.
  void init() {
    _server.clearRequests();
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    debugLines.clear();
    session = FakeSession{};
  }

  // A success toast needs several things at once: a post or put, a message, data that is not a
  // page of rows, the option switched on and a screen that still exists. An error toast needs the
  // option and the screen, whatever the method. The callback runs in each of these rows, toast or
  // not.
  void toastsAndCallbacks_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("errorToast");
    QTest::addColumn<bool>("successToast");
    QTest::addColumn<bool>("unmountMidway");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("callback");

    const QByteArray saved = R"({"message":"Saved","data":{"id":1}})";
    // The shape of a page: "data" holds an object with its own "data" list and a total. Its
    // message must not be toasted, even after a post.
    const QByteArray page = R"({"message":"Loaded","data":{"data":[{"id":1}],"total":1}})";
    const QByteArray invalid = R"({"message":"Invalid"})";
    QTest::newRow("post success toasts the message")
        << "post" << 201 << saved << true << true << false << QStringList{"normal:Saved"} << "success";
    QTest::newRow("put success toasts") << "put" << 200 << saved << true << true << false
                                        << QStringList{"normal:Saved"} << "success";
    QTest::newRow("a success without a message does not toast")
        << "post" << 200 << QByteArray(R"({"data":{"id":1}})") << true << true << false << QStringList{} << "success";
    QTest::newRow("page data does not toast")
        << "post" << 200 << page << true << true << false << QStringList{} << "success";
    QTest::newRow("get never toasts success")
        << "get" << 200 << saved << true << true << false << QStringList{} << "success";
    QTest::newRow("download never toasts success")
        << "download" << 200 << QByteArray("bytes") << true << true << false << QStringList{} << "success";
    QTest::newRow("success toast off") << "post" << 200 << saved << true << false << false << QStringList{}
                                       << "success";
    QTest::newRow("unmounted screen: no toast, callback still runs")
        << "post" << 200 << saved << true << true << true << QStringList{} << "success";
    QTest::newRow("failure toasts the server message")
        << "post" << 422 << invalid << true << true << false << QStringList{"error:Invalid"} << "error";
    QTest::newRow("get failure toasts too")
        << "get" << 404 << invalid << true << true << false << QStringList{"error:Invalid"} << "error";
    QTest::newRow("error toast off") << "post" << 422 << invalid << false << true << false << QStringList{}
                                     << "error";
    QTest::newRow("unmounted failure: no toast, callback still runs")
        << "post" << 422 << invalid << true << true << true << QStringList{} << "error";
  }
  void toastsAndCallbacks() {
    QFETCH(QString, method);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, errorToast);
    QFETCH(bool, successToast);
    QFETCH(bool, unmountMidway);
    QFETCH(QStringList, shown);
    QFETCH(QString, callback);

    const MethodType type = methodNamed(method);
    // A download travels as a POST; the other names are the HTTP method in lower case.
    _server.on(method == "download" ? "POST" : method.toUpper().toUtf8(), "/thing")
        .replyRaw(status, body, "application/json")
        .delay(150ms);
    auto* screen = new QObject;
    // The screen goes after 30 ms and the answer comes after 150 ms, so it disappears while the
    // call is waiting.
    if (unmountMidway) QTimer::singleShot(30ms, [screen] { delete screen; });

    QString called;
    ApiRequest<int> request;
    route(request, type, "/thing");
    // The error switch comes first, the success switch second.
    request.toastOptions = {errorToast, successToast};
    request.onSuccess = [&called](const ApiResponse&) { called = "success"; return 1; };
    request.onError = [&called](const ApiResponse&) { called = "error"; return 2; };
    auto outcome = test::awaitTask(request.execute(screen));
    // In the unmount rows the timer has already deleted the screen, and a second delete would be
    // undefined behaviour.
    if (!unmountMidway) delete screen;

    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(toasts(), shown);
    QCOMPARE(called, callback);
    // The outer optional says that the task gave a result, the inner one is what execute()
    // returned. The values 1 and 2 show which callback it came from.
    QCOMPARE(outcome.value, std::optional<std::optional<int>>(callback == "success" ? 1 : 2));
  }

  // Which result a caller gets: the callback's value if the matching callback is set, and none for
  // a success without onSuccess. A failure without onError throws, except a 401, which gives none,
  // so a caller must be ready for an empty result there.
  void resultsAndThrows_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withOnSuccess");
    QTest::addColumn<bool>("withOnError");
    QTest::addColumn<std::optional<int>>("result");
    QTest::addColumn<QString>("thrown");  // empty when nothing is thrown

    QTest::newRow("success with onSuccess") << 200 << true << true << std::optional<int>(1) << "";
    QTest::newRow("success without onSuccess") << 200 << false << true << std::optional<int>() << "";
    QTest::newRow("failure with onError") << 400 << true << true << std::optional<int>(2) << "";
    QTest::newRow("failure without onError throws its message")
        << 400 << true << false << std::optional<int>() << "Out of stock";
    QTest::newRow("401 without onError gives none") << 401 << true << false << std::optional<int>() << "";
  }
  void resultsAndThrows() {
    QFETCH(int, status);
    QFETCH(bool, withOnSuccess);
    QFETCH(bool, withOnError);
    QFETCH(std::optional<int>, result);
    QFETCH(QString, thrown);
    _server.on("POST", "/orders").reply(status, Json{{"message", "Out of stock"}});

    ApiRequest<int> request;
    request.post("/orders");
    if (withOnSuccess) request.onSuccess = [](const ApiResponse&) { return 1; };
    if (withOnError) request.onError = [](const ApiResponse&) { return 2; };
    auto outcome = test::awaitTask(request.execute(nullptr));
    QVERIFY(outcome.finished);
    if (thrown.isEmpty()) {
      QVERIFY(!outcome.error);
      // Compares the inner optional, so a call that ended without a value differs from one that
      // returned 1 or 2.
      QCOMPARE(*outcome.value, result);
      return;
    }
    try {
      std::rethrow_exception(outcome.error);
    } catch (const ApiException& e) {
      QCOMPARE(e.message(), thrown);
    }
  }

  // An exception from onSuccess must arrive with its own type, not turned into an ApiException,
  // even though the HTTP call itself succeeded.
  void callbackErrorsReachTheCaller() {
    _server.on("POST", "/orders").reply(200, Json{{"data", Json::object()}});
    ApiRequest<int> request;
    request.post("/orders");
    request.onSuccess = [](const ApiResponse&) -> int { throw std::runtime_error("bad record"); };
    auto outcome = test::awaitTask(request.execute(nullptr));
    QVERIFY(outcome.error);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, std::rethrow_exception(outcome.error));
  }

  // A create or payment: an answer without a readable record fails as RecordMissing with one
  // toast (no success toast before it); one sent without an answer back as OutcomeUnknown.
  void submitOutcomes_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("createsOrPays");
    QTest::addColumn<QString>("thrown");  // the exception's kind, or "none"
    QTest::addColumn<QStringList>("shown");
    const QString unread = "The payment was recorded, but its answer could not be read.";
    const QString maybe =
        "No answer came back from the server: this may have been recorded. Check before sending it again.";
    QTest::newRow("record read") << "ok" << true << "none" << QStringList{"normal:Saved"};
    QTest::newRow("reader finds no record") << "missing" << true << "RecordMissing"
                                            << QStringList{"error:" + unread};
    // When the reader itself throws RecordMissing, createsOrPays makes no difference.
    QTest::newRow("reader finds no record, any call") << "missing" << false << "RecordMissing"
                                                      << QStringList{"error:" + unread};
    QTest::newRow("record unreadable") << "unreadable" << true << "RecordMissing"
                                       << QStringList{"error:" + unread};
    // Here the flag does matter. For a read the JsonTypeError reaches the caller unchanged and
    // nothing is toasted, not even the server's "Saved"; for a create or payment the same error
    // becomes RecordMissing with a toast.
    QTest::newRow("record unreadable, a read") << "unreadable" << false << "JsonTypeError" << QStringList{};
    QTest::newRow("connection closed after sending") << "closed" << true << "OutcomeUnknown"
                                                     << QStringList{"error:" + maybe};
    // The same lost connection is an ordinary failure when nothing was being created or paid.
    QTest::newRow("closed, not a submit") << "closed" << false << "ApiException"
                                          << QStringList{"error:Something went wrong. Please try again."};
  }
  void submitOutcomes() {
    QFETCH(QString, how);
    QFETCH(bool, createsOrPays);
    QFETCH(QString, thrown);
    QFETCH(QStringList, shown);
    if (how == "closed") {
      _server.on("POST", "/payments").closeBeforeReply();
    } else {
      _server.on("POST", "/payments").reply(201, Json{{"message", "Saved"}, {"data", Json{{"id", 4}}}});
    }
    QObject screen;
    ApiRequest<int> request;
    request.post("/payments");
    request.createsOrPays = createsOrPays;
    request.recordUnreadable = "The payment was recorded, but its answer could not be read.";
    // The server has answered 201 in these rows, so a failure comes from reading the record and
    // not from the request.
    request.onSuccess = [how](const ApiResponse&) -> int {
      if (how == "missing") throw RecordMissing(QString());
      if (how == "unreadable") throw JsonTypeError("amount: not a number");
      return 4;
    };
    auto outcome = test::awaitTask(request.execute(&screen));
    QVERIFY(outcome.finished);
    QCOMPARE(toasts(), shown);
    // Whatever the outcome, the payment has reached the server once; a repeat could record it
    // twice.
    QCOMPARE(_server.hits("POST", "/payments"), 1);
    QString kind = "none";
    if (outcome.error) {
      // The first handler that fits wins. ApiException therefore comes after the two specific
      // kinds, since placed first it would also take any of them that derives from it.
      try {
        std::rethrow_exception(outcome.error);
      } catch (const OutcomeUnknown&) {
        kind = "OutcomeUnknown";
      } catch (const RecordMissing&) {
        kind = "RecordMissing";
      } catch (const ApiException&) {
        kind = "ApiException";
      } catch (const JsonTypeError&) {
        kind = "JsonTypeError";
      }
    }
    QCOMPARE(kind, thrown);
  }

  // Without fileBytes() the call fails before anything is sent: the server's record is still empty
  // afterwards.
  void uploadNeedsItsFile() {
    ApiRequest<int> missing;
    missing.uploadWithBytes("/uploads");
    auto outcome = test::awaitTask(missing.execute(nullptr));
    QVERIFY(outcome.error);
    try {
      std::rethrow_exception(outcome.error);
    } catch (const ApiException& e) {
      QCOMPARE(e.message(), QString("File bytes, name and param name must be provided for upload."));
    }
    QVERIFY(_server.requests().isEmpty());

    // Without a payload the form has the file part alone.
    _server.on("POST", "/uploads").reply(201, Json{{"message", "Uploaded"}});
    ApiRequest<int> upload;
    // The arguments are the content, the file name and the name of the form field, which comes
    // back below as the part's name.
    upload.uploadWithBytes("/uploads").fileBytes("abc", "a.png", "image");
    QVERIFY(!test::awaitTask(upload.execute(nullptr)).error);
    const auto parts = _server.lastRequest().multipartParts();
    QCOMPARE(parts.size(), 1);
    QCOMPARE(parts[0].name, QString("image"));
  }

  // A sign-out that ends without waiting on anything (nothing to wipe, nothing stored) still
  // leaves the call whose 401 began it quiet: one toast.
  void anImmediateSignOutStillToastsOnce() {
    session.signedIn = true;
    // With no wait the fake sign-out runs straight through, so the expiry may already be over by
    // the time the refused call decides what to show. That call must still give the expiry toast
    // once and no second message.
    session.signOutTakes = 0ms;
    _server.on("GET", "/admin/a").reply(401, Json{{"message", "Unauthenticated."}});
    ApiRequest<int> request;
    request.get("/admin/a");
    QObject screen;
    auto outcome = test::awaitTask(request.execute(&screen));
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(session.signOuts, 1);
    QVERIFY(!session.signedIn);
    QCOMPARE(toasts(), QStringList{"error:" + kExpired});
    // The latch may clear a little after the call returns, so the check is repeated while the
    // event loop runs.
    QTRY_VERIFY(!ApiInterceptor::isSessionExpiring());
    QVERIFY(!ApiInterceptor::expiryToastShown());
  }

  // A burst of 401s while signed in: one sign-out, one toast, latches cleared afterwards.
  void burstOf401SignsOutOnce() {
    session.signedIn = true;
    // The answers come after 50 and 80 ms, so the five refusals fall inside one running sign-out.
    session.signOutTakes = 800ms;  // outlasts the whole burst
    _server.on("GET", "/admin/a").reply(401, Json{{"message", "Unauthenticated."}}).delay(50ms);
    // A 401 counts as an expiry by its status; the body need not be JSON.
    _server.on("GET", "/admin/b").replyRaw(401, "Unauthorized").delay(80ms);  // not JSON

    auto* screen = new QObject;
    // The calls are started before any is awaited. Awaiting each in turn would not give a burst.
    std::vector<QCoro::Task<std::optional<int>>> calls;
    for (int i = 0; i < 5; ++i) {
      // The request object ends with each turn of the loop while its task is still waiting, so
      // execute() must not depend on the object living on.
      ApiRequest<int> request;
      request.get(i % 2 ? "/admin/a" : "/admin/b");
      calls.push_back(request.execute(screen));
    }
    for (auto& call : calls) {
      auto outcome = test::awaitTask(std::move(call));
      QVERIFY(outcome.finished && !outcome.error);
      // With no onError set, a refused call ends with an empty result and does not throw.
      QCOMPARE(*outcome.value, std::optional<int>());
    }
    QCOMPARE(_server.requests().size(), 5);
    QCOMPARE(session.signOuts, 1);
    QCOMPARE(toasts(), QStringList{"error:" + kExpired});
    // Still true here, because the 800 ms sign-out is running long after the last answer. This
    // shows that the latch was held across the whole burst.
    QVERIFY(ApiInterceptor::isSessionExpiring());
    QTRY_VERIFY(!ApiInterceptor::isSessionExpiring());
    QVERIFY(!ApiInterceptor::expiryToastShown());
    QVERIFY(!session.signedIn);

    // Signed out now: a later 401 signs nobody out.
    ApiRequest<int> later;
    later.get("/admin/a");
    QVERIFY(!test::awaitTask(later.execute(screen)).error);
    // The count stays at 1: with signedIn false there is no session left to end.
    QCOMPARE(session.signOuts, 1);
    delete screen;
  }

  // The session's end is said once, by whichever refused call comes first: also one that shows
  // nothing of its own (the store modules fetch) or whose screen is gone.
  void expiryIsSaidWhateverTheCall_data() {
    QTest::addColumn<bool>("toastsOn");
    QTest::addColumn<bool>("mounted");
    QTest::newRow("first call quiet") << false << true;
    QTest::newRow("first call's screen gone") << true << false;
    QTest::newRow("first call quiet, screen gone") << false << false;
    QTest::newRow("first call shows its errors") << true << true;
  }
  void expiryIsSaidWhateverTheCall() {
    QFETCH(bool, toastsOn);
    QFETCH(bool, mounted);
    session.signedIn = true;
    // Longer than the second route's 50 ms delay, so the second refusal arrives while the first
    // one's sign-out is still under way.
    session.signOutTakes = 300ms;
    _server.on("GET", "/admin/stores/9/modules").reply(401, Json{{"message", "Unauthenticated."}});
    _server.on("GET", "/admin/9/counter/settings").reply(401, Json{{"message", "Unauthenticated."}}).delay(50ms);
    QObject screen;

    ApiRequest<int> first;
    first.get("/admin/stores/9/modules");
    // Switches off both kinds of toast in the quiet rows; the expiry must be announced all the
    // same.
    first.toastOptions = {toastsOn, toastsOn};
    ApiRequest<int> second;  // a refused call that shows its errors, in the same burst
    second.get("/admin/9/counter/settings");
    // Both calls are under way before either is awaited. The first route answers without delay, so
    // its refusal is the one that starts the expiry, and a null screen stands for one that is
    // gone.
    auto a = first.execute(mounted ? &screen : nullptr);
    auto b = second.execute(&screen);
    QVERIFY(!test::awaitTask(std::move(a)).error);
    QVERIFY(!test::awaitTask(std::move(b)).error);
    QCOMPARE(session.signOuts, 1);
    // One toast in each of the four rows: the first call cannot swallow it, and the second call,
    // which does show its errors, cannot add another.
    QCOMPARE(toasts(), QStringList{"error:" + kExpired});
    QTRY_VERIFY(!ApiInterceptor::isSessionExpiring());

    // Nobody is signed in any more: a quiet refused call ends nothing and says nothing.
    ApiRequest<int> quiet;
    quiet.get("/admin/stores/9/modules");
    quiet.toastOptions = {false, false};
    QVERIFY(!test::awaitTask(quiet.execute(&screen)).error);
    QCOMPARE(session.signOuts, 1);
    // The list still holds the single toast from the burst; the quiet call has added none.
    QCOMPARE(toasts(), QStringList{"error:" + kExpired});
  }

  // If the latch were cleared only after a successful sign-out, it would stay set here, and a
  // later expiry would be taken for one already in progress.
  void failedSignOutStillClearsTheLatches() {
    session.signedIn = true;
    session.signOutThrows = true;
    _server.on("DELETE", "/admin/c").reply(401, Json::object());
    ApiRequest<int> request;
    request.del("/admin/c");
    // The sign-out's exception stays out of the call that triggered it: the caller sees no error.
    QVERIFY(!test::awaitTask(request.execute(nullptr)).error);
    QCOMPARE(session.signOuts, 1);
    QTRY_VERIFY(!ApiInterceptor::isSessionExpiring());
  }

  // A 401 from a sign-in path means that the credentials were refused, so it must not end a
  // session that exists.
  void signInPathsAreNoExpiry_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("errorToast");
    QTest::addColumn<QStringList>("shown");
    // First: once an expiry toast was shown (or suppressed) the latch keeps later 401s quiet
    // until the next expiry starts.
    QTest::newRow("sign-in with toasts still says expired")
        << QByteArray("/auth/login") << true << QStringList{"error:" + kExpired};
    QTest::newRow("sign-in, toasts off") << QByteArray("/auth/login") << false << QStringList{};
    QTest::newRow("counter sign-in, toasts off") << QByteArray("/auth/pos/login") << false << QStringList{};
  }
  void signInPathsAreNoExpiry() {
    QFETCH(QByteArray, path);
    QFETCH(bool, errorToast);
    QFETCH(QStringList, shown);
    // Somebody is signed in, so a sign-out would be possible; the zero count below then means that
    // the path prevented it.
    session.signedIn = true;
    _server.on("POST", path).reply(401, Json{{"message", "Invalid credentials"}});
    ApiRequest<int> request;
    request.post(QString::fromUtf8(path));
    request.toastOptions = {errorToast, errorToast};
    QObject screen;
    // Returning the status shows that the refusal reaches onError as a 401.
    request.onError = [](const ApiResponse& r) { return r.statusCode; };
    auto outcome = test::awaitTask(request.execute(&screen));
    QCOMPARE(*outcome.value, std::optional<int>(401));
    QCOMPARE(session.signOuts, 0);
    QVERIFY(session.signedIn);
    QCOMPARE(toasts(), shown);
  }

  // Three calls put secrets in different places: a payload, response data and a query string, some
  // of them nested. The log is then searched both for what must be absent and for what must
  // remain.
  void debugLinesKeepSecretsOut() {
    _server.on("POST", "/admin/users").reply(422, Json{{"message", "Taken"},
                                                        {"data", Json{{"api_key", "key-999"}, {"name", "Ana"}}}});
    _server.on("POST", "/auth/login").reply(200, Json{{"message", "Welcome"},
                                                       {"data", Json{{"token", "tok-123"}, {"user", "Ana"}}}});
    _server.on("GET", "/admin/links").reply(200, Json{{"data", Json{{"reset_token", "rt-777"}}}});

    ApiRequest<int> create;  // fails without onError: the payload is logged, redacted
    create.post("/admin/users");
    // One secret sits at the top level and one in an object inside an array, so looking at the
    // outermost keys alone would let cs-555 through.
    create.payload = Json{{"email", "ana@x.test"}, {"password", "hunter2"},
                          {"nested", Json::array({Json{{"client_secret", "cs-555"}}})}};
    QVERIFY(test::awaitTask(create.execute(nullptr)).error);

    ApiRequest<int> login;
    login.post("/auth/login");
    login.payload = Json{{"email", "ana@x.test"}, {"password", "hunter2"}};
    login.onSuccess = [](const ApiResponse&) -> int { throw std::runtime_error("decode failed"); };
    // The error raised while reading the answer is logged too, and on a sign-in path that line
    // must not bring the payload or data along.
    QVERIFY(test::awaitTask(login.execute(nullptr)).error);

    ApiRequest<int> links;
    links.get("/admin/links");
    // A GET payload becomes part of the URL, so the logged address needs redacting as well: the
    // token's value goes, while page=1 stays.
    links.payload = Json{{"token", "q-888"}, {"page", 1}};
    QVERIFY(!test::awaitTask(links.execute(nullptr)).error);

    const QString all = debugLines.join('\n');
    // The list includes the access token set in initTestCase(), which is sent as a header and not
    // in any payload.
    for (const char* secret : {"hunter2", "key-999", "cs-555", "tok-123", "rt-777", "q-888", "bearer-secret-xyz"}) {
      QVERIFY2(!all.contains(QLatin1String(secret)), secret);
    }
    // The lines are there, with what is not secret.
    QVERIFY(all.contains("/admin/users"));
    QVERIFY(all.contains("ana@x.test"));  // the failed call's payload
    // Can come only from the data of the 422 answer, because the sign-in lines are checked below
    // for not containing it.
    QVERIFY(all.contains("Ana"));
    QVERIFY(all.contains("page=1"));
    QVERIFY(all.contains("Welcome"));
    QVERIFY(all.contains("decode failed"));
    // Sign-in calls write neither payload nor data.
    for (const QString& line : debugLines) {
      if (line.contains("/auth/login")) QVERIFY2(!line.contains("Ana") && !line.contains("ana@x.test"), qPrintable(line));
    }
  }

  // A page of rows is not dumped into the log unless asked for; when asked, it is redacted.
  void successDataIsLoggedOnlyWhenAsked() {
    _server.on("GET", "/admin/items").reply(200, Json{{"data", Json{{"name", "Widget-77"}, {"access_token", "t-41"}}}});
    // Runs the same call and returns its lines alone. Clearing first keeps the quiet run's output
    // out of the second one.
    auto lineFor = [this]() {
      debugLines.clear();
      ApiRequest<int> items;
      items.get("/admin/items");
      test::awaitTask(items.execute(nullptr));
      return debugLines.join('\n');
    };
    const QString quiet = lineFor();
    // The quiet line still names the path and gives a size in bytes, so the call can be traced
    // without its content.
    QVERIFY2(quiet.contains("/admin/items") && quiet.contains("bytes"), qPrintable(quiet));
    QVERIFY2(!quiet.contains("Widget-77"), qPrintable(quiet));

    QLoggingCategory::setFilterRules(QStringLiteral("tavoro.api.body.debug=true"));
    const QString asked = lineFor();
    // The rules apply to the whole process. They are reset before the checks, since a failing
    // check returns early and would leave body logging on for what follows.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY2(asked.contains("Widget-77"), qPrintable(asked));
    // Asking for the body does not lift the redaction: the name appears, the token's value does
    // not.
    QVERIFY2(!asked.contains("t-41"), qPrintable(asked));
  }
};

TAVORO_TEST_GUILESS_MAIN(TestApiRequest)
#include "tst_api_request.moc"
