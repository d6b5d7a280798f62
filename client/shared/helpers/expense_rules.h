#pragma once
// The expenses module's pure rules: the preset categories, the recurring label, the company-date
// helpers and the list's search body.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/date_range/app_date_range.h"
#include "shared/models/json.h"

namespace tavoro {

// The thirteen categories the expense form offers, in order; the last, "Other", stands for a
// free-text category.
const QStringList& presetExpenseCategories();
inline const QString kOtherExpenseCategory = QStringLiteral("Other");

// True when the value, trimmed and lower-cased, is one of the first twelve presets. Absent,
// blank and "Other" (any case) are not presets.
bool isPresetExpenseCategory(const std::optional<QString>& value);
// The presets without "Other": the list's category filter choices.
QStringList expenseCategoryFilterOptions();
// The value trimmed; the placeholder when absent or blank.
QString displayExpenseValue(const std::optional<QString>& value,
                            const QString& placeholder = QStringLiteral("\u2014"));
// The company's date now at midnight (its wall-clock fields read company time).
QDateTime expenseToday();
// The company's month now, "January 2025".
QString expensesCurrentMonthYearLabel();

// "Recurring" for a recurring expense, "One-time" otherwise (an absent flag counts as one-time).
struct ExpenseRecurringInfo {
  QString label;
  static ExpenseRecurringInfo fromFlag(std::optional<bool> isRecurring);
};

// What the list sends besides keyword and paging.
struct ExpenseListQuery {
  std::optional<Json> filters;        // the caller's filters, copied first
  std::optional<QString> sortBy;      // none: "expense_date", newest first
  bool sortAscending = false;
  std::optional<QString> category;    // sent when not blank
  AppDateRange dateRange;             // sent only when both ends are set
};

// {"keyword", "page", "limit", "sort_by", "order_by", "filters"} in this order; "filters" holds
// the caller's entries, then "category", then "start_date" and "end_date" ("yyyy-MM-dd").
Json expensesSearchBody(const ExpenseListQuery& query, const QString& keyword, qint64 page, qint64 limit);

}  // namespace tavoro
