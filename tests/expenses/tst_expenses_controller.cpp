// The expenses list controller against the fake server: the bodies it sends for the company's
// month, a removed date range, a category and a sort, "Clear" keeping the sort, paging, and a
// missing store.
#include "screens/admin/expenses/expenses_controller.h"

#include "app/helpers/app_clock.h"
#include "app/interceptor/api/api_interceptor.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/expenses/expenses_api.h"
#include "shared/helpers/expense_rules.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kExpensesListPath = "/admin/5/expenses/search";

Json expensesListReply(int page, int lastPage) {
  Json rows = Json::array({Json{{"id", page * 10 + 1}, {"title", "Rent"}}, Json{{"id", page * 10 + 2}}});
  return Json{{"data", Json{{"data", rows}, {"total", 4}, {"page", page}, {"last_page", lastPage}, {"limit", 20},
                            {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}}}};
}

QByteArray expensesListExpected(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

}  // namespace

class TstExpensesController : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    _context = std::make_unique<QObject>();
    // 2025-01-05 10:00 in the company's +08:00.
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 1, 5), QTime(2, 0), Qt::UTC));
    _server->on("POST", kExpensesListPath).respond([](const RecordedRequest& request) {
      const int page = int(request.json().value("page", 1));
      return std::pair<int, Json>(200, expensesListReply(page, 2));
    });
  }
  void cleanup() {
    _clock.reset();
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // The first load asks for this month, newest first; the next page keeps the filters; removing
  // the range sends no dates while the subtitle stays on this month; a category and a sort are
  // sent; "Clear" drops the category and restores the month but keeps the sort.
  void bodiesFollowTheFilters() {
    ExpensesController controller;
    QVERIFY(awaitTask(controller.load(_context.get(), std::nullopt, true)).finished);
    QCOMPARE(controller.items().size(), 2);
    QVERIFY(awaitTask(controller.loadMore(_context.get())).finished);
    QCOMPARE(controller.items().size(), 4);

    QVERIFY(awaitTask(controller.applyDateRange(_context.get(), AppDateRange())).finished);
    QCOMPARE(expensesCurrentMonthYearLabel(), QStringLiteral("January 2025"));
    QVERIFY(awaitTask(controller.applySort(_context.get(), QStringLiteral("amount"), true)).finished);
    QVERIFY(awaitTask(controller.applyCategory(_context.get(), QStringLiteral("  Rent "))).finished);
    QCOMPARE(controller.category(), std::optional<QString>(QStringLiteral("Rent")));
    QVERIFY(awaitTask(controller.clearFilters(_context.get())).finished);
    QCOMPARE(controller.category(), std::nullopt);
    QCOMPARE(controller.sortBy(), std::optional<QString>(QStringLiteral("amount")));

    const QList<QByteArray> expected{
        expensesListExpected(R"({"keyword":"","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC",
            "filters":{"start_date":"2025-01-01","end_date":"2025-01-31"}})"),
        expensesListExpected(R"({"keyword":"","page":2,"limit":20,"sort_by":"expense_date","order_by":"DESC",
            "filters":{"start_date":"2025-01-01","end_date":"2025-01-31"}})"),
        expensesListExpected(
            R"({"keyword":"","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC","filters":{}})"),
        expensesListExpected(R"({"keyword":"","page":1,"limit":20,"sort_by":"amount","order_by":"ASC","filters":{}})"),
        expensesListExpected(
            R"({"keyword":"","page":1,"limit":20,"sort_by":"amount","order_by":"ASC","filters":{"category":"Rent"}})"),
        expensesListExpected(R"({"keyword":"","page":1,"limit":20,"sort_by":"amount","order_by":"ASC",
            "filters":{"start_date":"2025-01-01","end_date":"2025-01-31"}})"),
    };
    QList<QByteArray> sent;
    for (const RecordedRequest& request : _server->requests()) {
      QCOMPARE(request.path, kExpensesListPath);
      sent << QByteArray::fromStdString(request.json().dump());
    }
    QCOMPARE(sent, expected);
  }

  // A blank category is no filter; the keyword goes into the body as searched.
  void blankCategoryAndKeyword() {
    ExpensesController controller;
    QVERIFY(awaitTask(controller.applyCategory(_context.get(), QStringLiteral("   "))).finished);
    QCOMPARE(controller.category(), std::nullopt);
    QVERIFY(awaitTask(controller.search(_context.get(), QStringLiteral("lease"))).finished);
    const Json last = _server->lastRequest().json();
    QCOMPARE(QByteArray::fromStdString(last.dump()),
             expensesListExpected(R"({"keyword":"lease","page":1,"limit":20,"sort_by":"expense_date",
                 "order_by":"DESC","filters":{"start_date":"2025-01-01","end_date":"2025-01-31"}})"));
  }

  // Without a store the list asks nothing and its fetch fails with "No store selected"; rows
  // already shown stay.
  void withoutStoreNoRequest() {
    ExpensesController controller;
    QVERIFY(awaitTask(controller.load(_context.get(), std::nullopt, true)).finished);
    QCOMPARE(controller.items().size(), 2);
    _env->auth().clearSelectedStore();
    _server->clearRequests();
    auto fetched = awaitTask(controller.fetchPage(_context.get(), std::nullopt, QString(), 20, 1));
    QVERIFY(fetched.finished && fetched.error);
    QCOMPARE(thrownMessage(fetched.error), ExpensesApi::kNoStoreSelected);
    QVERIFY(awaitTask(controller.load(_context.get(), std::nullopt, true)).finished);
    QVERIFY(_server->requests().isEmpty());
    QCOMPARE(controller.items().size(), 2);
    QVERIFY(!controller.isLoading());
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  std::unique_ptr<ClockOverride> _clock;
};

TAVORO_TEST_MAIN(TstExpensesController)
#include "tst_expenses_controller.moc"
