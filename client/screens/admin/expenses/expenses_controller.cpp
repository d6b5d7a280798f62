/*
 * Holds the category and period of the expenses list and turns them, with the sort and keyword,
 * into search requests. A filter change stores the new value, emits filtersChanged so that views
 * can follow, then awaits the base's load, which gets its page through fetchPage. That order
 * matters because fetchPage reads the filters from the members, not from its arguments. The
 * single-expense calls are static and hand back the task of ExpensesApi unchanged.
 */
#include "screens/admin/expenses/expenses_controller.h"

#include <utility>

#include "screens/admin/expenses/expenses_api.h"
#include "shared/helpers/expense_rules.h"

namespace tavoro {

ExpensesController::ExpensesController(QObject* parent)
    : PaginatedListController<Expense>(parent), _dateRange(thisMonth()) {}

AppDateRange ExpensesController::thisMonth() {
  return AppDateRangePresetX::resolve(AppDateRangePreset::thisMonth);
}

QCoro::Task<ExpensesController::Page> ExpensesController::fetchPage(QPointer<QObject> context,
                                                                    std::optional<Json> filters,
                                                                    QString keyword, qint64 limit,
                                                                    qint64 page) {
  ExpenseListQuery query;
  query.filters = std::move(filters);
  query.sortBy = _sortBy;
  query.sortAscending = _sortAscending;
  query.category = _category;
  query.dateRange = _dateRange;
  // The body helper takes page before limit, the reverse of this method's parameters. Both are
  // qint64, so a swap would still compile.
  co_return co_await ExpensesApi::searchExpenses(std::move(context), expensesSearchBody(query, keyword, page, limit));
}

QCoro::Task<void> ExpensesController::clearFilters(QPointer<QObject> context) {
  _category.reset();
  // Resolved again, so a list left open past the end of a month moves on to the new one.
  _dateRange = thisMonth();
  emit filtersChanged();
  co_await load(std::move(context), std::nullopt, true);
}

QCoro::Task<void> ExpensesController::applyCategory(QPointer<QObject> context, std::optional<QString> value) {
  // " Rent " is stored as "Rent"; a blank text and an absent value both become none.
  const QString trimmed = value ? value->trimmed() : QString();
  _category = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
  emit filtersChanged();
  co_await load(std::move(context), std::nullopt, true);
}

QCoro::Task<void> ExpensesController::applyDateRange(QPointer<QObject> context, AppDateRange range) {
  _dateRange = range;
  emit filtersChanged();
  co_await load(std::move(context), std::nullopt, true);
}

QCoro::Task<std::optional<Expense>> ExpensesController::getExpense(QPointer<QObject> context, Id id) {
  return ExpensesApi::getExpenseById(std::move(context), std::move(id));
}

QCoro::Task<std::optional<Expense>> ExpensesController::createExpense(QPointer<QObject> context, Json body) {
  return ExpensesApi::createExpense(std::move(context), std::move(body));
}

QCoro::Task<std::optional<Expense>> ExpensesController::updateExpense(QPointer<QObject> context, Id id, Json body) {
  return ExpensesApi::updateExpense(std::move(context), std::move(id), std::move(body));
}

QCoro::Task<bool> ExpensesController::deleteExpense(QPointer<QObject> context, Id id) {
  return ExpensesApi::deleteExpense(std::move(context), std::move(id));
}

QCoro::Task<void> ExpensesController::reloadOpenList() {
  // Looked up by type, so the caller needs no pointer to the list. The list passes itself as the
  // context of the load.
  QPointer<ExpensesController> list = Locator::instance().find<ExpensesController>();
  if (list) co_await list->load(QPointer<QObject>(list.data()), std::nullopt, true);
}

}  // namespace tavoro
