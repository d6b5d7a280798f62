// The customer list's controller against the fake server: the search body of each page (the
// default and a chosen sort, filters sent or left out, the keyword and paging kept for the next
// page), the membership filter and sort choices, and the create the add form asks for, read back
// from the recorded body, with each way it ends.
#include "screens/admin/customers/customers_controller.h"

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Serves both as the key the fake route is registered under and as the path the last request must
// carry, so the two cannot drift apart.
const QByteArray kListSearchPath = "/admin/customers/search";

// The ids are built from the page so that a row tells which page it came from: page 2 gives 21 and
// 22. The totals and flags follow from the two arguments, so page 1 of 3 has total 6, a next page
// and no previous one. "limit" stays 20 whatever size was asked for, and a page holds two rows all
// the same.
Json listPage(qint64 page, qint64 lastPage) {
  return Json{{"data", Json::array({Json{{"id", page * 10 + 1}}, Json{{"id", page * 10 + 2}}})},
              {"total", 2 * lastPage}, {"page", page}, {"last_page", lastPage}, {"limit", 20},
              {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}};
}

// Parsing and dumping brings hand-written text to the compact form Json itself writes, so an
// expected body can be compared with a recorded one byte for byte.
QByteArray listBodyText(const char* json) { return QByteArray::fromStdString(Json::parse(json).dump()); }

}  // namespace

// QtTest runs init and cleanup around each test and around each data row, so no server, session,
// kept message or flag passes from one row to the next. The tests drive the controller with no
// widgets: they await its tasks, then read its state, the last recorded request and the messages
// caught by the sink.
class TstCustomersListController : public QObject {
  Q_OBJECT

 private slots:
  // A failed check in here makes QtTest skip the test body, so no test runs against a server that
  // did not take.
  void init() {
    // The server comes first because the API base is set to its address before the session and the
    // context are made.
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // The third argument is the list of package modules, empty here;
    // listMembershipModuleFromThePackage signs in again with its own lists.
    _env->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    _toasts.clear();
    // The sink captures this and keeps the text only, whatever its kind. It stays connected past
    // the end of the test body, so cleanup has to take it off.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
    _listFailPages = false;
    // The route is registered once, but the lambda reads _listFailPages at each request, so a test
    // can turn failures on and off between two calls. The page is echoed from the body, 1 when
    // there is none, and the rows sit two levels deep: the reply's "data" holds the page, whose
    // own "data" holds the rows.
    _server->on("POST", kListSearchPath).respond([this](const RecordedRequest& request) {
      if (_listFailPages) return std::pair<int, Json>{500, Json{{"message", "Boom"}}};
      const qint64 page = request.json().value("page", 1);
      return std::pair<int, Json>{200, Json{{"data", listPage(page, 3)}}};
    });
  }
  // The sink goes first, then the rest in the reverse order of init, so the server is still there
  // while the context and the session are taken down.
  void cleanup() {
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // Each way into the list sends the whole body in its order: by name A to Z until a sort is
  // chosen, the chosen field and direction after, "filters" only when a non-empty map is held.
  void listPagesSendTheSearchBody_data() {
    // "step" is a word the test's if chain looks up. A word it does not know, such as "load", runs
    // the first load alone.
    QTest::addColumn<QString>("step");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("first page, no sort")
        << "load" << listBodyText(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})");
    QTest::newRow("contact Z to A")
        << "sort email desc"
        << listBodyText(R"({"keyword":"","page":1,"limit":20,"sort_by":"email","order_by":"DESC"})");
    QTest::newRow("name A to Z chosen")
        << "sort name asc" << listBodyText(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})");
    QTest::newRow("member filter")
        << "filter member"
        << listBodyText(
               R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC","filters":{"membership":"member"}})");
    QTest::newRow("all members again: no filters key")
        << "filter all" << listBodyText(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})");
    // Choosing the filter and searching both ask for page 1; the 2 in this body comes from the
    // loadMore after them.
    QTest::newRow("keyword and next page keep the filter")
        << "search then more"
        << listBodyText(
               R"({"keyword":"ana","page":2,"limit":20,"sort_by":"name","order_by":"ASC","filters":{"membership":"non_member"}})");
    QTest::newRow("rows per page")
        << "limit 50" << listBodyText(R"({"keyword":"","page":1,"limit":50,"sort_by":"name","order_by":"ASC"})");
  }
  // Every row begins with one plain load and then takes its step. Only the last request's body is
  // compared, so the requests before it count only through what they leave in the controller.
  void listPagesSendTheSearchBody() {
    QFETCH(QString, step);
    QFETCH(QByteArray, body);
    CustomersController controller;
    QObject* c = _context.get();
    QVERIFY(awaitTask(controller.load(c, std::nullopt, true)).finished);
    if (step == "sort email desc") {
      QVERIFY(awaitTask(controller.applySort(c, QStringLiteral("email"), false)).finished);
    } else if (step == "sort name asc") {
      QVERIFY(awaitTask(controller.applySort(c, QStringLiteral("name"), true)).finished);
    } else if (step == "filter member") {
      const Json filters = CustomersController::membershipFilters(CustomersController::kMemberChoice, true);
      QVERIFY(awaitTask(controller.load(c, filters, true)).finished);
    } else if (step == "filter all") {
      // The member filter is loaded first so that there is something to drop. From a fresh
      // controller the body would lack "filters" even if an empty map were ignored.
      const Json member = CustomersController::membershipFilters(CustomersController::kMemberChoice, true);
      QVERIFY(awaitTask(controller.load(c, member, true)).finished);
      const Json all = CustomersController::membershipFilters(std::nullopt, true);
      QVERIFY(awaitTask(controller.load(c, all, true)).finished);
    } else if (step == "search then more") {
      const Json filters = CustomersController::membershipFilters(CustomersController::kNonMemberChoice, true);
      QVERIFY(awaitTask(controller.load(c, filters, true)).finished);
      QVERIFY(awaitTask(controller.search(c, QStringLiteral("ana"))).finished);
      QVERIFY(awaitTask(controller.loadMore(c)).finished);
      // Two rows from page 1 and two from page 2. The third has id 2 * 10 + 1 = 21, which shows
      // the new page was added after the old rows and did not replace them.
      QCOMPARE(controller.items().size(), 4);
      QCOMPARE(controller.items().at(2).id.toText(), QStringLiteral("21"));
    } else if (step == "limit 50") {
      QVERIFY(awaitTask(controller.changeLimit(c, 50)).finished);
    }
    QCOMPARE(_server->lastRequest().path, kListSearchPath);
    QCOMPARE(_server->lastRequest().body, body);
    QVERIFY(!controller.errorMessage());
    // Two rows are held after a single page and four after loadMore, so the shared check asks for
    // at least two.
    QVERIFY(controller.items().size() >= 2);
  }

  // A failed page keeps the rows shown, steps the page back and says so; the next page is asked
  // for again after it.
  void listFailedPageKeepsTheRows() {
    CustomersController controller;
    QObject* c = _context.get();
    QVERIFY(awaitTask(controller.load(c, std::nullopt, true)).finished);
    // Set only after the first load, so that there are two rows and a page number to keep when the
    // next request gets a 500.
    _listFailPages = true;
    // "finished" tells only that the task came to its end, not that it went well; the failure is
    // read from the controller below.
    QVERIFY(awaitTask(controller.loadMore(c)).finished);
    QCOMPARE(controller.items().size(), 2);
    // If the counter stayed at 2, the next loadMore would ask for page 3 and the rows 21 and 22
    // would be skipped.
    QCOMPARE(controller.page(), 1);
    QCOMPARE(controller.errorMessage(), std::optional<QString>(QStringLiteral("Boom")));
    // The server's message reaches the user once, as well as being held in errorMessage().
    QCOMPARE(_toasts, QStringList{"Boom"});
    _listFailPages = false;
    // The same call now succeeds: page 2 brings the rows to four and clears the error of the
    // failed try.
    QVERIFY(awaitTask(controller.loadMore(c)).finished);
    QCOMPARE(controller.page(), 2);
    QCOMPARE(controller.items().size(), 4);
    QVERIFY(!controller.errorMessage());
  }

  // "Member" and "Non-member" map to their words; none, anything else or no membership module
  // give an empty map (no "filters" key).
  void listMembershipFilters_data() {
    QTest::addColumn<std::optional<QString>>("chosen");
    QTest::addColumn<bool>("module");
    QTest::addColumn<QByteArray>("filters");
    QTest::newRow("member") << std::optional<QString>("Member") << true << QByteArray(R"({"membership":"member"})");
    QTest::newRow("non-member") << std::optional<QString>("Non-member") << true
                                << QByteArray(R"({"membership":"non_member"})");
    QTest::newRow("all") << std::optional<QString>() << true << QByteArray("{}");
    // The choice is matched by its label with its capital, so "member", the word that goes to the
    // server, is not a choice.
    QTest::newRow("other word") << std::optional<QString>("member") << true << QByteArray("{}");
    QTest::newRow("no membership module") << std::optional<QString>("Member") << false << QByteArray("{}");
  }
  void listMembershipFilters() {
    QFETCH(std::optional<QString>, chosen);
    QFETCH(bool, module);
    QFETCH(QByteArray, filters);
    // Comparing the dump tells an empty object from a null: the result must read "{}", not "null".
    QCOMPARE(QByteArray::fromStdString(CustomersController::membershipFilters(chosen, module).dump()), filters);
  }

  // The module test follows the sign-in's package modules.
  void listMembershipModuleFromThePackage() {
    // Signing in again on the same session replaces the module list, and hasMembershipModule()
    // takes no argument, so it has to look at the session anew at each call.
    auto signInWith = [this](QStringList modules) {
      _env->auth().login(QStringLiteral("token"), false, modules, {}, userWith(QStringLiteral("admin")));
    };
    // "customers" alone does not count; either of "subscriptions" and "membership_plans" is enough
    // without the other.
    signInWith({QStringLiteral("customers")});
    QVERIFY(!CustomersController::hasMembershipModule());
    signInWith({QStringLiteral("customers"), QStringLiteral("subscriptions")});
    QVERIFY(CustomersController::hasMembershipModule());
    signInWith({QStringLiteral("membership_plans")});
    QVERIFY(CustomersController::hasMembershipModule());
  }

  // The keys are the words sent as "sort_by", so the choice labelled Contact sorts by "email". The
  // lists are compared in order, Name first.
  void listSortOptions() {
    const QList<AppSortOption> expected{{"name", "Name", "A to Z", "Z to A"}, {"email", "Contact", "A to Z", "Z to A"}};
    QCOMPARE(CustomersController::sortOptions(), expected);
  }

  // The create sends the texts through the API (trimmed, blank optional ones left out) and ends
  // as saved with the record, saved without one when the reply held none, not saved after a 401,
  // and throws a failure (toasted).
  void listCreateEndsAsTheServerAnswered_data() {
    // "saved" and "customerId" are compared only on the rows that do not throw.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("threw");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("customerId");
    QTest::newRow("created") << 201 << QByteArray(R"({"customer":{"id":"cu-9","name":"Ana Cruz"}})") << false << true
                             << "cu-9";
    // The reply has an id but no "customer" object around it, so the create counts as saved and no
    // record is taken from it.
    QTest::newRow("no record in the reply") << 200 << QByteArray(R"({"id":"cu-9"})") << false << true << QString();
    // A 401 neither throws nor saves, which sets it apart from the 422 below it.
    QTest::newRow("session expired") << 401 << QByteArray("{}") << false << false << QString();
    QTest::newRow("refused") << 422 << QByteArray("{}") << true << false << QString();
  }
  void listCreateEndsAsTheServerAnswered() {
    QFETCH(int, status);
    QFETCH(QByteArray, data);
    QFETCH(bool, threw);
    QFETCH(bool, saved);
    QFETCH(QString, customerId);
    _server->on("POST", "/admin/customers")
        .reply(status, Json{{"message", "Answer"}, {"data", Json::parse(data.toStdString())}});
    // The first two texts are padded and must arrive trimmed. The third is a lone blank and the
    // last is empty, so neither has a key in the expected body.
    const NewCustomerEntry entry{QStringLiteral(" Ana Cruz "), QStringLiteral(" ana@example.com "),
                                 QStringLiteral(" "), QStringLiteral("Cebu City"), QStringLiteral("")};
    auto outcome = awaitTask(CustomersController::createCustomer(_context.get(), entry));
    QVERIFY(outcome.finished);
    // One request on every row: a refusal or an ended session must not send the create a second
    // time.
    QCOMPARE(_server->hits("POST", "/admin/customers"), 1);
    QCOMPARE(_server->lastRequest().body,
             listBodyText(R"({"name":"Ana Cruz","email":"ana@example.com","address":"Cebu City"})"));
    QCOMPARE(bool(outcome.error), threw);
    if (threw) {
      QCOMPARE(thrownMessage(outcome.error), QStringLiteral("Answer"));
      QCOMPARE(_toasts, QStringList{"Answer"});
      // Only a task that did not throw has its value read, so the failing rows stop here.
      return;
    }
    QCOMPARE(outcome.value->saved, saved);
    // A missing record is turned into an empty text, which the rows without a record expect.
    QCOMPARE(outcome.value->customer ? outcome.value->customer->id.toText() : QString(), customerId);
  }

 private:
  // Declared first, so destroyed last, in keeping with the order cleanup uses.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
  // Read by the search route at each request; init puts it back to false, so a test that stops
  // halfway cannot make the next one fail.
  bool _listFailPages = false;
};

TAVORO_TEST_MAIN(TstCustomersListController)
#include "tst_customers_list_controller.moc"
