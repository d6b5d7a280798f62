#include "screens/admin/expenses/expenses_api.h"

#include "app/helpers/debug.h"
#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

const QString kExpensesUnreadableReply =
    QStringLiteral("The expenses answer could not be read. Please try again.");

constexpr ToastOptions kExpensesErrorOnly{true, false};
constexpr ToastOptions kExpensesBothToasts{true, true};

// "/<id>" percent-encoded; none for a missing or blank id.
std::optional<QString> expenseIdSegment(const Id& id) {
  const QString text = id.toText();
  if (text.trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/") + pathSegment(text);
}

// Runs the request; a reply that does not decode fails the call (with its error toast) rather
// than passing for an empty answer.
template <typename T>
QCoro::Task<std::optional<T>> runExpensesRequest(ApiRequest<T> request, QPointer<QObject> context) {
  try {
    co_return co_await request.execute(context);
  } catch (const JsonTypeError& error) {
    Debug::dLog(QStringLiteral("ExpensesApi: unreadable reply — ") + error.message());
    if (context) request.showError(kExpensesUnreadableReply);
    throw ApiException(kExpensesUnreadableReply);
  }
}

// data "expense" as an Expense when it is an object; none otherwise and on a 401.
QCoro::Task<std::optional<Expense>> expenseObjectCall(QPointer<QObject> context,
                                                      ApiRequest<std::optional<Expense>> request,
                                                      ToastOptions toasts) {
  request.toastOptions = toasts;
  request.onSuccess = [](const ApiResponse& response) { return objectIfMap<Expense>(response.data, "expense"); };
  auto result = co_await runExpensesRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

// A create: data "expense" as an Expense with an id; none only on a 401. Sent at most once: an
// accepted answer without the expense fails with RecordMissing, one that never came back with
// OutcomeUnknown (both toasted by the request layer).
QCoro::Task<std::optional<Expense>> expenseCreateCall(QPointer<QObject> context,
                                                      ApiRequest<std::optional<Expense>> request) {
  request.toastOptions = kExpensesBothToasts;
  request.createsOrPays = true;
  request.recordUnreadable = ExpensesApi::kCreatedUnreadable;
  request.onSuccess = [](const ApiResponse& response) -> std::optional<Expense> {
    const Json* expense = response.data.is_object() ? fieldValue(response.data, "expense") : nullptr;
    if (!expense || !expense->is_object() || isAbsent(*expense, "id")) throw RecordMissing(QString());
    return Expense::fromJson(*expense);
  };
  auto result = co_await runExpensesRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

}  // namespace

std::optional<QString> ExpensesApi::_base() {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId || storeId->trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(*storeId) + QStringLiteral("/expenses");
}

QCoro::Task<std::optional<Expense>> ExpensesApi::getExpenseById(QPointer<QObject> context, Id id) {
  const auto base = _base();
  const auto segment = expenseIdSegment(id);
  if (!base || !segment) co_return std::nullopt;
  ApiRequest<std::optional<Expense>> request;
  request.get(*base + *segment);
  co_return co_await expenseObjectCall(context, std::move(request), kExpensesErrorOnly);
}

QCoro::Task<PaginationResponse<Expense>> ExpensesApi::searchExpenses(QPointer<QObject> context, Json body) {
  const auto base = _base();
  if (!base) throw ApiException(kNoStoreSelected);
  ApiRequest<PaginationResponse<Expense>> request;
  request.post(*base + QStringLiteral("/search"));
  request.payload = std::move(body);
  request.toastOptions = kExpensesErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return PaginationResponse<Expense>::fromJson(response.data,
                                                 [](const Json& item) { return Expense::fromJson(item); });
  };
  auto page = co_await runExpensesRequest(std::move(request), context);
  // A 401 produced no page: the list must not show one.
  if (!page) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*page);
}

QCoro::Task<std::optional<Expense>> ExpensesApi::createExpense(QPointer<QObject> context, Json body) {
  const auto base = _base();
  if (!base) co_return std::nullopt;
  ApiRequest<std::optional<Expense>> request;
  request.post(*base);
  request.payload = std::move(body);
  co_return co_await expenseCreateCall(context, std::move(request));
}

QCoro::Task<std::optional<Expense>> ExpensesApi::updateExpense(QPointer<QObject> context, Id id, Json body) {
  const auto base = _base();
  const auto segment = expenseIdSegment(id);
  if (!base || !segment) co_return std::nullopt;
  ApiRequest<std::optional<Expense>> request;
  request.patch(*base + *segment);
  request.payload = std::move(body);
  co_return co_await expenseObjectCall(context, std::move(request), kExpensesBothToasts);
}

QCoro::Task<bool> ExpensesApi::deleteExpense(QPointer<QObject> context, Id id) {
  const auto base = _base();
  const auto segment = expenseIdSegment(id);
  if (!base || !segment) co_return false;
  ApiRequest<bool> request;
  request.del(*base + *segment);
  request.toastOptions = kExpensesBothToasts;
  request.onSuccess = [](const ApiResponse&) { return true; };
  auto result = co_await runExpensesRequest(std::move(request), context);
  co_return result.value_or(false);
}

}  // namespace tavoro
