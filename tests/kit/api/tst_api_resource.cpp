// ApiResource against a fake REST server: where a call goes under each scope, what a missing scope
// or a blank id answers, how a record or a page is read from the reply, and a 401.
#include <QPointer>
#include <QTest>

#include "api_test_env.h"
#include "app/interceptor/api/api_resource.h"
#include "await_task.h"
#include "fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using test::FakeRestServer;

namespace api_resource_test {

// The same text is handed to every resource and expected again by the row whose page cannot be
// read, so the two cannot drift apart.
const QString kUnreadable = QStringLiteral("The widgets answer could not be read.");
const QString kNoStore = QStringLiteral("No store selected");
const QString kNoWidget = QStringLiteral("No widget selected");

// Shared by all tests: the provider installed in `initTestCase` reads it when asked, so a test
// changes the selected store by assigning here, without installing a new provider.
std::optional<QString> selectedStore;

// A missing id or name becomes empty text instead of failing here, so the judgement about a record
// without its id is left to the reader functions.
struct Widget {
  QString id;
  QString name;
  static Widget fromJson(const Json& json) {
    return {QString::fromStdString(json.value("id", std::string())), QString::fromStdString(json.value("name", ""))};
  }
};

// Builds a fresh resource on each call. Two calls with equal arguments describe the same endpoint,
// which lets a test take a target from one and run it on another.
ApiResource widgets(ApiScope scope = ApiScope::selectedStore(), QString blankId = kNoWidget) {
  return ApiResource(std::move(scope), QStringLiteral("/widgets"),
                     {QStringLiteral("WidgetsApi"), kUnreadable, kNoStore, std::move(blankId)});
}

// Reads the toaster's shared history, which outlives a test function; the result is meaningful
// only because `init` clears it first.
QStringList shownToasts() {
  QStringList shown;
  for (const auto& toast : Toaster::history()) shown.append(toast.message);
  return shown;
}

}  // namespace api_resource_test

using namespace api_resource_test;

// QtTest stores data columns as meta types, so `addColumn` and `QFETCH` need these declarations,
// and they must stand at global scope.
Q_DECLARE_METATYPE(ApiRefusal)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestApiResource : public QObject {
  Q_OBJECT

 private:
  // One server serves the whole run, since QtTest uses a single test object for all slots. Request
  // counts are therefore per test only because `init` clears them.
  FakeRestServer _server;

 private slots:
  // QtTest runs this once before the other slots, and a failed check here stops them all, so no
  // test goes on to call some other address.
  void initTestCase() {
    QVERIFY2(test::useApiBase(_server.apiUrl()), "a build-time API_URL define hides the test server");
    ApiScope::setSelectedStoreProvider([] { return selectedStore; });
  }

  // Runs before every test function and again before every data row, so each row starts with no
  // requests, no toasts and the same store.
  void init() {
    _server.clearRequests();
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    // The slash is deliberate: unencoded it would split the path in two, so a route with `st%2F1`
    // matches only when the store id is encoded.
    selectedStore = QStringLiteral("st/1");
  }

  // Each scope's path, ids percent-encoded.
  void scopesAndPaths() {
    _server.on("GET", "/admin/st%2F1/widgets/a%20b").reply(200, Json{{"data", Json{{"id", "a b"}}}});
    // The selected store is still `st/1` here, so reaching `/admin/other` shows that a store named
    // in the scope wins over the selection.
    _server.on("GET", "/admin/other/widgets/search").reply(200, Json{{"data", Json{{"id", "o"}}}});
    _server.on("GET", "/admin/widgets").reply(200, Json{{"data", Json{{"id", "p"}}}});
    _server.on("GET", "/widgets/r").reply(200, Json{{"data", Json{{"id", "r"}}}});
    auto read = [](const ApiResponse& r) { return readRecord<Widget>(r, "widget"); };
    // The resource and its target are kept side by side because `get` is called on one with the
    // other; both must come from the same scope.
    const struct {
      ApiResource resource;
      ApiTarget target;
      QString id;
    } cases[] = {
        {widgets(), widgets().item(QStringLiteral("a b")), "a b"},
        {widgets(ApiScope::store("other")), widgets(ApiScope::store("other")).at("/search"), "o"},
        {widgets(ApiScope::platform()), widgets(ApiScope::platform()).at(), "p"},
        // The root needs no store: it goes out with none selected too.
        {widgets(ApiScope::root()), widgets(ApiScope::root()).item(QStringLiteral("r")), "r"},
    };
    for (const auto& c : cases) {
      // The root case has to stay last: the selection is dropped just before it, and the earlier
      // `widgets()` case needs the store set by `init`.
      if (c.id == QStringLiteral("r")) selectedStore = std::nullopt;
      auto outcome = test::awaitTask(c.resource.get<std::optional<Widget>>(c.target).reader(read).run(this));
      QVERIFY(!outcome.error);
      // Three layers are opened: the awaited task's value, the call's answer, and the record the
      // reader found.
      QCOMPARE((**outcome.value)->id, c.id);
    }
    // One request per case; more would mean a resend, fewer a call answered without the server.
    QCOMPARE(_server.requests().size(), 4);
  }

  // Nothing goes out without the store or with a blank id; the refusal answers as asked.
  void refusals_data() {
    QTest::addColumn<std::optional<QString>>("store");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("blankIdText");
    QTest::addColumn<ApiRefusal>("refusal");
    QTest::addColumn<QString>("thrown");
    QTest::addColumn<QStringList>("shown");
    // A typed empty optional, because a data cell must have exactly its column's type and a bare
    // `std::nullopt` would not.
    const std::optional<QString> none;
    QTest::newRow("no store, quiet") << none << "w1" << kNoWidget << ApiRefusal::quiet << "" << QStringList{};
    // A store of one space counts as no store. This refusal throws without a toast, while the
    // toasted rows below expect both the error and the toast.
    QTest::newRow("blank store, thrown") << std::optional<QString>(" ") << "w1" << kNoWidget << ApiRefusal::thrown
                                         << kNoStore << QStringList{};
    QTest::newRow("no store, toasted") << none << "w1" << kNoWidget << ApiRefusal::toasted << kNoStore
                                       << QStringList{kNoStore};
    QTest::newRow("blank id, toasted") << std::optional<QString>("s") << "  " << kNoWidget << ApiRefusal::toasted
                                       << kNoWidget << QStringList{kNoWidget};
    // With an empty blank-id text the resource falls back to its store text, so the message is `No
    // store selected` although store `s` is selected.
    QTest::newRow("blank id without its text says the store's")
        << std::optional<QString>("s") << "" << "" << ApiRefusal::thrown << kNoStore << QStringList{};
  }
  void refusals() {
    QFETCH(std::optional<QString>, store);
    QFETCH(QString, id);
    QFETCH(QString, blankIdText);
    QFETCH(ApiRefusal, refusal);
    QFETCH(QString, thrown);
    QFETCH(QStringList, shown);
    // Replaces the store set by `init` before the resource is built and the call runs.
    selectedStore = store;
    const ApiResource resource = widgets(ApiScope::selectedStore(), blankIdText);
    // The reader answers true whatever it gets, so a value in the outcome would show that a
    // refused call had still been read.
    auto outcome = test::awaitTask(
        resource.del<bool>(resource.item(id)).reader([](const ApiResponse&) { return true; }).run(this, refusal));
    QCOMPARE(test::thrownMessage(outcome.error), thrown);
    // Only the quiet row gets here without an error: the task ends normally, but its answer is
    // empty.
    if (!outcome.error) QVERIFY(!outcome.value->has_value());
    QCOMPARE(shownToasts(), shown);
    QVERIFY(_server.requests().isEmpty());
  }

  // The record bare or under its key, an empty one or a list as none; a page that is not one and
  // a created record without its id fail as they should.
  void readingTheReply_data() {
    // Bodies are raw bytes so that a row can send text that is not JSON at all.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("thrown");
    QTest::newRow("bare") << QByteArray(R"({"data":{"id":"1","name":"A"}})") << "record" << "A" << "";
    QTest::newRow("under its key") << QByteArray(R"({"data":{"widget":{"id":"2","name":"B"}}})") << "record" << "B"
                                   << "";
    // The word `none` is not sent by the server; the test writes it when the call ends without a
    // record.
    QTest::newRow("empty under its key") << QByteArray(R"({"data":{"widget":{}}})") << "record" << "none" << "";
    QTest::newRow("empty data") << QByteArray(R"({"data":{}})") << "record" << "none" << "";
    QTest::newRow("a list") << QByteArray(R"({"data":[{"id":"3"}]})") << "record" << "none" << "";
    QTest::newRow("a page") << QByteArray(test::onePageReply(Json::array({Json{{"id", "4"}, {"name", "D"}}})).dump().c_str())
                            << "page" << "D" << "";
    // Rows with a thrown text leave the answer empty, as it is compared only when nothing is
    // thrown.
    QTest::newRow("a page that is a list") << QByteArray(R"({"data":[]})") << "page" << "" << kUnreadable;
    QTest::newRow("created") << QByteArray(R"({"data":{"widget":{"id":"5","name":"E"}}})") << "created" << "E" << "";
    // The reply is a 200 with its own message, yet the error carries the text given to
    // `createsOrPays`, not `ok`.
    QTest::newRow("created without its id") << QByteArray(R"({"message":"ok","data":{"widget":{"name":"F"}}})")
                                            << "created" << "" << "The widget was recorded.";
    QTest::newRow("a body that is not JSON fails in the interceptor")
        << QByteArray("<html>") << "record" << "" << api_messages::kSomethingWentWrong;
  }
  void readingTheReply() {
    QFETCH(QByteArray, body);
    QFETCH(QString, read);
    QFETCH(QString, answer);
    QFETCH(QString, thrown);
    // Every row registers its own body for the same path, so it must do so before its call runs.
    _server.on("POST", "/admin/st%2F1/widgets").replyRaw(200, body, "application/json");
    const ApiResource resource = widgets();
    // Kept outside the branches because a page and a record give outcomes of different types; both
    // are reduced to a name and an error.
    QString got;
    std::exception_ptr error;
    if (read == "page") {
      auto outcome = test::awaitTask(resource.post<PaginationResponse<Widget>>(resource.at(), kErrorToastOnly)
                                         .reader(readPage<Widget>)
                                         .require(this));
      error = outcome.error;
      // `value(0)` gives a default widget for an empty list, so a lost row fails the comparison
      // instead of reading past the end.
      if (outcome.value) got = outcome.value->data->value(0).name;
    } else {
      auto call = resource.post<std::optional<Widget>>(resource.at());
      if (read == "created") {
        // The reader states its return type so that it yields the optional this call was declared
        // with, whatever `readCreated` itself returns.
        call.createsOrPays(QStringLiteral("The widget was recorded."))
            .reader([](const ApiResponse& r) -> std::optional<Widget> { return readCreated<Widget>(r, "widget"); });
      } else {
        call.reader([](const ApiResponse& r) { return readRecord<Widget>(r, "widget"); });
      }
      auto outcome = test::awaitTask(call.run(this));
      error = outcome.error;
      // An empty answer and an answer without a record both read as `none`; the error is checked
      // separately, so a failure is not mistaken for them.
      if (outcome.value) got = *outcome.value && **outcome.value ? (**outcome.value)->name : QStringLiteral("none");
    }
    QCOMPARE(test::thrownMessage(error), thrown);
    if (thrown.isEmpty()) QCOMPARE(got, answer);
    // A thrown text must also be the first toast, so the user sees the same reason the caller
    // gets.
    if (!thrown.isEmpty()) QCOMPARE(shownToasts().value(0), thrown);
    QCOMPARE(_server.requests().size(), 1);
  }

  // A 401 answers none to a call that may, and fails a call that must answer.
  void unauthorised() {
    _server.on("POST", "/admin/st%2F1/widgets/search").reply(401, Json{{"message", "Unauthenticated"}});
    const ApiResource resource = widgets();
    // The two calls share the route and the 401; they differ in how they end, `run` allowing an
    // empty answer and `require` not.
    auto optional = test::awaitTask(resource.post<std::optional<Widget>>(resource.at("/search"), kErrorToastOnly)
                                        .reader([](const ApiResponse& r) { return readRecord<Widget>(r, "w"); })
                                        .run(this));
    QVERIFY(!optional.error);
    QVERIFY(!optional.value->has_value());
    auto required = test::awaitTask(resource.post<PaginationResponse<Widget>>(resource.at("/search"), kErrorToastOnly)
                                        .reader(readPage<Widget>)
                                        .require(this));
    QCOMPARE(test::thrownMessage(required.error), api_messages::kSessionExpired);
  }

  // A create through `createOutcome`: its record; a 2xx without it is accepted (the server did
  // it); a connection that breaks after the request went out is unknown; a refusal fails. Each is
  // sent once and toasted once.
  void createOutcomes_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("kind");
    // The kinds are stored as `int`, which QtTest already knows, so this nested enum needs no meta
    // type declaration.
    QTest::addColumn<QString>("toast");
    using Kind = CreateOutcome<std::optional<Widget>>::Kind;
    QTest::newRow("record") << "record" << int(Kind::answered) << "Saved";
    QTest::newRow("message alone") << "ok" << int(Kind::accepted) << "The widget was recorded.";
    QTest::newRow("no answer") << "broken" << int(Kind::unknown) << QString(api_messages::kMayHaveBeenRecorded);
    QTest::newRow("refused") << "refused" << int(Kind::failed) << "Name taken";
  }
  void createOutcomes() {
    QFETCH(QString, reply);
    QFETCH(int, kind);
    QFETCH(QString, toast);
    // Held by reference so that the branch below sets the reply on the route the server returned,
    // not on a copy.
    auto& route = _server.on("POST", "/admin/st%2F1/widgets");
    if (reply == "record") route.reply(201, Json{{"message", "Saved"}, {"data", Json{{"widget", Json{{"id", "w1"}}}}}});
    if (reply == "ok") route.reply(201, Json{{"message", "ok"}});
    // The server closes the connection after the request has arrived, so the client cannot tell
    // whether the widget was created.
    if (reply == "broken") route.reply(201, Json::object()).closeBeforeReply();
    if (reply == "refused") route.reply(422, Json{{"message", "Name taken"}});
    const ApiResource resource = widgets();
    auto outcome = test::awaitTask(createOutcome(
        resource.post<std::optional<Widget>>(resource.at())
            .createsOrPays(QStringLiteral("The widget was recorded."))
            .reader([](const ApiResponse& r) -> std::optional<Widget> { return readCreated<Widget>(r, "widget"); })
            .run(this),
        QStringLiteral("Creating a widget")));
    // Even the refused and broken rows must end without an exception: `createOutcome` turns the
    // failure into a kind.
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(int(outcome.value->kind), kind);
    // Reading again is asked for when the server has or may have the widget but no record came
    // back: true for `ok` and `broken`, false for `record` and `refused`.
    QCOMPARE(outcome.value->readAgain(), outcome.value->accepted() || outcome.value->unknown());
    QCOMPARE(bool(outcome.value->answer), reply == "record");
    if (outcome.value->answer) QCOMPARE((*outcome.value->answer)->id, QStringLiteral("w1"));
    QCOMPARE(shownToasts(), QStringList{toast});
    // The broken connection matters most here: sending the create again could make a second
    // widget.
    QCOMPARE(_server.requests().size(), 1);
  }
};

// The moc include that follows is needed because the `Q_OBJECT` class is defined in this .cpp and
// not in a header.
TAVORO_TEST_GUILESS_MAIN(TestApiResource)
#include "tst_api_resource.moc"
