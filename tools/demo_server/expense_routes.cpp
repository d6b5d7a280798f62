// The store's expenses: the generic record handler with the expense list's date range and the
// category filter, and seed dates kept within the current month; the months before hold the
// running costs of the generated year (sale_history.h).
#include <QDate>
#include <QDateTime>

#include <algorithm>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"
#include "sale_history.h"

namespace demo {

namespace {

std::string dayOf(const Json& value) { return textOf(value).substr(0, 10); }

// Seed expenses carry "days_ago" so that the demo month always has some: each becomes an
// "expense_date" that many days before the company's today, never before the first of its month.
void dateSeededExpenses(RecordStore& store) {
  // A fresh start also gets the year's running costs before this month.
  const Json& seeded = store.records("expenses");
  if (std::any_of(seeded.begin(), seeded.end(), [](const Json& expense) { return expense.contains("days_ago"); }))
    writeHistoryExpenses(store, QDateTime::currentDateTimeUtc());
  for (Json& expense : store.records("expenses")) {
    const auto daysAgo = expense.find("days_ago");
    if (daysAgo == expense.end()) continue;
    const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(companyZone(store, expense["store_id"])).date();
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate date = std::max(monthStart, today.addDays(-integerOf(*daysAgo, 0)));
    expense["expense_date"] = date.toString(Qt::ISODate).toStdString();
    expense.erase(daysAgo);
    store.touch("expenses");
  }
}

}  // namespace

void registerExpenseRoutes(DemoServer& server) {
  dateSeededExpenses(server.store());
  RecordKind expenses{.kind = "expenses",
                      .base = "/admin/:store/expenses",
                      .searchable = {"title", "category", "notes", "payment_method"},
                      .recordKey = "expense",
                      .label = "Expense",
                      .scope = {"store", "store_id"}};
  expenses.filters["start_date"] = [](const Json& record, const Json& wanted) {
    return dayOf(record.value("expense_date", Json())) >= dayOf(wanted);
  };
  expenses.filters["end_date"] = [](const Json& record, const Json& wanted) {
    return dayOf(record.value("expense_date", Json())) <= dayOf(wanted);
  };
  expenses.defaults = Json{{"status", "Paid"}, {"payment_method", "Cash"}, {"is_recurring", false}};
  serveRecords(server, std::move(expenses));
}

}  // namespace demo
