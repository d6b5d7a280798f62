// The expenses REST calls against the fake server: verb, path, body text (key order) and toasts
// of each, how replies are read, the 401, failure and no-store paths.
#include "screens/admin/expenses/expenses_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_response.h"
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

// How a call ended; `result` is the read expense's id text, "true"/"false" for a delete, the
// first row's id for a page, empty for none.
struct ExpensesCallEnd {
  bool finished = false;
  bool threw = false;
  QString error;
  QString result;
};

QString expensesResultText(const std::optional<Expense>& expense) { return expense ? expense->id.toText() : QString(); }
QString expensesResultText(bool deleted) { return deleted ? QStringLiteral("true") : QStringLiteral("false"); }
QString expensesResultText(const PaginationResponse<Expense>& page) {
  return page.data && !page.data->isEmpty() ? page.data->first().id.toText() : QStringLiteral("empty page");
}

template <typename T>
ExpensesCallEnd expensesCallEnd(TaskOutcome<T> outcome) {
  ExpensesCallEnd end{outcome.finished, bool(outcome.error), {}, {}};
  if (outcome.error) {
    end.error = thrownMessage(outcome.error);
  } else if (outcome.value) {
    end.result = expensesResultText(*outcome.value);
  }
  return end;
}

#define EXPENSES_API_RUN(...) [](QObject* c) { return expensesCallEnd(awaitTask(__VA_ARGS__)); }

struct ExpensesCallCase {
  const char* name;
  QByteArray method;
  QByteArray path;       // below "/admin/7/expenses"
  const char* bodyText;  // nullptr: no body
  bool successToast;
  bool isSearch;
  Json okData;
  QString okResult;
  // What a 401 gives ("" none, "false"); the search fails instead.
  QString unauthorizedResult;
  std::function<ExpensesCallEnd(QObject*)> run;
};

const Json kExpensesApiRecord{{"id", 41}, {"title", "Rent - Jan 5, 2025"}, {"amount", 1500}};
const char* const kExpensesApiSearchText =
    R"({"keyword":"","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC","filters":{}})";

std::vector<ExpensesCallCase> expensesCallCases() {
  const Json page{{"data", Json::array({kExpensesApiRecord})}, {"total", 1}, {"page", 1}, {"last_page", 1},
                  {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}};
  return {
      {"getExpenseById", "GET", "/a%2Fb%201", nullptr, false, false, Json{{"expense", kExpensesApiRecord}},
       "41", "", EXPENSES_API_RUN(ExpensesApi::getExpenseById(c, Id::ofText("a/b 1")))},
      {"searchExpenses", "POST", "/search", kExpensesApiSearchText, false, true, page, "41", "",
       EXPENSES_API_RUN(ExpensesApi::searchExpenses(c, Json::parse(kExpensesApiSearchText)))},
      {"createExpense", "POST", "", R"({"title":"Rent","amount":1500,"is_recurring":false})", true, false,
       Json{{"expense", kExpensesApiRecord}}, "41", "",
       EXPENSES_API_RUN(ExpensesApi::createExpense(
           c, Json{{"title", "Rent"}, {"amount", 1500}, {"is_recurring", false}}))},
      {"updateExpense", "PATCH", "/41", R"({"is_recurring":false})", true, false,
       Json{{"expense", kExpensesApiRecord}}, "41", "",
       EXPENSES_API_RUN(ExpensesApi::updateExpense(c, Id::ofInteger(41), Json{{"is_recurring", false}}))},
      {"deleteExpense", "DELETE", "/41", nullptr, true, false, Json::object(), "true", "false",
       EXPENSES_API_RUN(ExpensesApi::deleteExpense(c, Id::ofInteger(41)))},
  };
}

const QByteArray kExpensesApiPrefix = "/admin/7/expenses";

QByteArray expensesSentText(const RecordedRequest& request) {
  if (request.body.isEmpty()) return QByteArray();
  return QByteArray::fromStdString(request.json().dump());
}

QByteArray expensesExpectedText(const char* text) {
  return text ? QByteArray::fromStdString(Json::parse(text).dump()) : QByteArray();
}

}  // namespace

class TstExpensesApi : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    _toasts.clear();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // One request each with its verb, path (ids percent-encoded) and body; the reply read; the
  // server's message toasted only by the writes.
  void eachCallSendsItsRequestAndReadsTheReply() {
    for (const ExpensesCallCase& call : expensesCallCases()) {
      const QByteArray path = kExpensesApiPrefix + call.path;
      _server->on(call.method, path).reply(200, Json{{"message", "Saved"}, {"data", call.okData}});
      _server->clearRequests();
      _toasts.clear();
      const ExpensesCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && !end.threw, call.name);
      QVERIFY2(end.result == call.okResult, qPrintable(QString(call.name) + ": " + end.result));
      QVERIFY2(_server->requests().size() == 1, call.name);
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, call.name);
      QVERIFY2(sent.path == path, (QByteArray(call.name) + ": " + sent.path).constData());
      QVERIFY2(expensesSentText(sent) == expensesExpectedText(call.bodyText), call.name);
      QVERIFY2(_toasts == (call.successToast ? QStringList{"Saved"} : QStringList()), call.name);
    }
  }

  // A reply whose "expense" is not an object gives none rather than an empty expense.
  void replyWithoutExpenseObjectGivesNone() {
    for (const Json& data : {Json::object(), Json{{"expense", "41"}}, Json{{"expense", nullptr}}}) {
      _server->on("GET", kExpensesApiPrefix + "/41").reply(200, Json{{"data", data}});
      _server->on("PATCH", kExpensesApiPrefix + "/41").reply(200, Json{{"data", data}});
      auto got = awaitTask(ExpensesApi::getExpenseById(_context.get(), Id::ofInteger(41)));
      QVERIFY(got.finished && !got.error && got.value && !*got.value);
      auto updated = awaitTask(ExpensesApi::updateExpense(_context.get(), Id::ofInteger(41), Json{{"amount", 1}}));
      QVERIFY(updated.finished && !updated.error && updated.value && !*updated.value);
    }
  }

  // A create whose success holds no expense with an id was taken by the server: it fails with
  // RecordMissing and its own message, toasted alone (not the server's "ok"), so the form can
  // close without offering it again; a create that got no answer fails as "may have been
  // recorded". Each went out once.
  void createWithoutItsExpenseFails_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("message only") << QByteArray(R"({"message":"ok"})");
    QTest::newRow("null expense") << QByteArray(R"({"data":{"expense":null}})");
    QTest::newRow("expense without id") << QByteArray(R"({"data":{"expense":{"title":"Rent"}}})");
    QTest::newRow("not an object") << QByteArray(R"({"data":{"expense":"41"}})");
    QTest::newRow("no answer") << QByteArray("close");
  }
  void createWithoutItsExpenseFails() {
    QFETCH(QByteArray, reply);
    const bool closed = reply == "close";
    if (closed) _server->on("POST", kExpensesApiPrefix).closeBeforeReply();
    else _server->on("POST", kExpensesApiPrefix).reply(200, Json::parse(reply.toStdString()));
    _toasts.clear();
    auto created = awaitTask(ExpensesApi::createExpense(_context.get(), Json{{"amount", 1}}));
    QVERIFY(created.finished && created.error);
    const QString message = closed ? api_messages::kMayHaveBeenRecorded : ExpensesApi::kCreatedUnreadable;
    QCOMPARE(thrownMessage(created.error), message);
    bool typed = false;
    try {
      std::rethrow_exception(created.error);
    } catch (const RecordMissing&) {
      typed = !closed;
    } catch (const OutcomeUnknown&) {
      typed = closed;
    } catch (...) {
    }
    QVERIFY(typed);
    QCOMPARE(_toasts, QStringList{message});
    QCOMPARE(_server->hits("POST", kExpensesApiPrefix), 1);
  }

  // A failure toasts the server's message once and fails the call with it.
  void failuresToastAndThrowTheServerMessage() {
    for (const ExpensesCallCase& call : expensesCallCases()) {
      _server->on(call.method, kExpensesApiPrefix + call.path).reply(500, Json{{"message", "Boom"}});
      _toasts.clear();
      const ExpensesCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && end.threw, call.name);
      QVERIFY2(end.error == QStringLiteral("Boom"), call.name);
      QVERIFY2(_toasts == QStringList{"Boom"}, call.name);
    }
  }

  // A 401 gives none (false for a delete); the search fails, since no page came back.
  void unauthorizedEndsWithoutAResult() {
    for (const ExpensesCallCase& call : expensesCallCases()) {
      // Each call signs the user out; sign in again with the store for the next.
      _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
      _server->on(call.method, kExpensesApiPrefix + call.path).reply(401, Json{{"message", "Unauthenticated"}});
      const ExpensesCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      QVERIFY2(end.threw == call.isSearch, call.name);
      if (!call.isSearch) QVERIFY2(end.result == call.unauthorizedResult, call.name);
    }
  }

  // Without a store nothing goes out: the search fails with "No store selected", the others give
  // none or false.
  void withoutStoreNothingIsSent() {
    _env->auth().clearSelectedStore();
    for (const ExpensesCallCase& call : expensesCallCases()) {
      const ExpensesCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      QVERIFY2(end.threw == call.isSearch, call.name);
      if (call.isSearch) QVERIFY2(end.error == ExpensesApi::kNoStoreSelected, call.name);
      else QVERIFY2(end.result == call.unauthorizedResult, call.name);
    }
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(!ExpensesApi::_base());
  }

  // A blank store id counts as no store; a missing expense id sends nothing either.
  void blankIdsSendNothing() {
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", " "}}), false);
    QVERIFY(!ExpensesApi::_base());
    auto search = awaitTask(ExpensesApi::searchExpenses(_context.get(), Json::object()));
    QVERIFY(search.finished && search.error);
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    auto got = awaitTask(ExpensesApi::getExpenseById(_context.get(), Id()));
    QVERIFY(got.finished && !got.error && got.value && !*got.value);
    auto deleted = awaitTask(ExpensesApi::deleteExpense(_context.get(), Id::ofText("  ")));
    QVERIFY(deleted.finished && !deleted.error && deleted.value && !*deleted.value);
    QVERIFY(_server->requests().isEmpty());
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstExpensesApi)
#include "tst_expenses_api.moc"
