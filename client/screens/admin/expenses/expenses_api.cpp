/*
 * Builds the expense requests on one shared resource that holds the store scope, the path and the
 * error texts. A call picks a verb and a path, adds a body where one is sent, names the reader
 * that turns the answer into a result, and awaits it with the caller's context. No state is kept
 * between calls.
 */
#include "screens/admin/expenses/expenses_api.h"

#include "app/interceptor/api/api_resource.h"

namespace tavoro {

namespace {

const ApiResource& expenses() {
  // Built on the first call rather than at program start, where the order of initialisation
  // against constants in other source files is not fixed.
  static const ApiResource resource(
      ApiScope::selectedStore(), QStringLiteral("/expenses"),
      {QStringLiteral("ExpensesApi"), QStringLiteral("The expenses answer could not be read. Please try again."),
       ExpensesApi::kNoStoreSelected});
  return resource;
}

std::optional<Expense> readExpense(const ApiResponse& response) { return readUnder<Expense>(response, "expense"); }

}  // namespace

std::optional<QString> ExpensesApi::_base() { return expenses().at().path; }

QCoro::Task<std::optional<Expense>> ExpensesApi::getExpenseById(QPointer<QObject> context, Id id) {
  co_return co_await expenses()
      .get<std::optional<Expense>>(expenses().item(id.toText()))
      .reader(readExpense)
      .answer(std::move(context));
}

QCoro::Task<PaginationResponse<Expense>> ExpensesApi::searchExpenses(QPointer<QObject> context, Json body) {
  // The return type has no none, so a refusal is thrown instead of passing for an empty page.
  co_return co_await expenses().page<Expense>(expenses().at(QStringLiteral("/search")), std::move(body),
                                              std::move(context), ApiRefusal::thrown);
}

QCoro::Task<std::optional<Expense>> ExpensesApi::createExpense(QPointer<QObject> context, Json body) {
  // Sent at most once: an accepted answer without the expense fails with RecordMissing, one that
  // never came back with OutcomeUnknown (both toasted by the request layer).
  co_return co_await expenses()
      .post<std::optional<Expense>>(expenses().at())
      .body(std::move(body))
      .createsOrPays(kCreatedUnreadable)
      .reader([](const ApiResponse& response) -> std::optional<Expense> {
        return readCreated<Expense>(response, "expense");
      })
      .answer(std::move(context));
}

QCoro::Task<std::optional<Expense>> ExpensesApi::updateExpense(QPointer<QObject> context, Id id, Json body) {
  co_return co_await expenses()
      .patch<std::optional<Expense>>(expenses().item(id.toText()))
      .body(std::move(body))
      .reader(readExpense)
      .answer(std::move(context));
}

QCoro::Task<bool> ExpensesApi::deleteExpense(QPointer<QObject> context, Id id) {
  // The reader ignores the answer's content: an accepted delete gives true whatever the body
  // holds. A quiet refusal leaves the result empty, which becomes false below.
  auto result = co_await expenses()
                    .del<bool>(expenses().item(id.toText()))
                    .reader([](const ApiResponse&) { return true; })
                    .run(std::move(context), ApiRefusal::quiet);
  co_return result.value_or(false);
}

}  // namespace tavoro
