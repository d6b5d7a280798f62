/*
 * Holds the expense categories, their matching, and the building of the list's search request. The
 * full preset list is the single source: the filter choices are a copy of it without its last
 * entry, and preset matching runs over those choices. The search body layers the query's own
 * fields over the caller's filters, so the order of writing decides which value wins.
 */
#include "shared/helpers/expense_rules.h"

#include <QTime>

#include "shared/helpers/text_helper.h"

namespace tavoro {

const QStringList& presetExpenseCategories() {
  // The order matters: "Other" must stay last, because the filter choices are made by dropping the
  // final entry.
  static const QStringList categories{
      QStringLiteral("Rent"),          QStringLiteral("Utilities"),
      QStringLiteral("Salaries & Wages"), QStringLiteral("Supplies"),
      QStringLiteral("Marketing"),     QStringLiteral("Transportation"),
      QStringLiteral("Maintenance"),   QStringLiteral("Internet & Phone"),
      QStringLiteral("Insurance"),     QStringLiteral("Taxes & Fees"),
      QStringLiteral("Professional Services"), QStringLiteral("Food & Meals"),
      kOtherExpenseCategory};
  return categories;
}

QStringList expenseCategoryFilterOptions() {
  QStringList options = presetExpenseCategories();
  // Acts on a copy, so the shared static list keeps all its entries.
  options.removeLast();
  return options;
}

bool isPresetExpenseCategory(const std::optional<QString>& value) {
  if (!value) return false;
  const QString wanted = value->trimmed().toLower();
  if (wanted.isEmpty()) return false;
  // Going through the filter choices rather than the full list is what makes "Other" fail the
  // match.
  for (const QString& preset : expenseCategoryFilterOptions()) {
    if (preset.toLower() == wanted) return true;
  }
  return false;
}

QString displayExpenseValue(const std::optional<QString>& value, const QString& placeholder) {
  const QString trimmed = value ? value->trimmed() : QString();
  return trimmed.isEmpty() ? placeholder : trimmed;
}

QDateTime expenseToday() {
  QDateTime today = TextHelper::companyNow();
  today.setTime(QTime(0, 0));
  // Only the time of day is replaced; the date was already taken from the company's clock.
  return today;
}

QString expensesCurrentMonthYearLabel() {
  return formatAppDate(TextHelper::companyNow().date(), QStringLiteral("MMMM yyyy"));
}

ExpenseRecurringInfo ExpenseRecurringInfo::fromFlag(std::optional<bool> isRecurring) {
  return {isRecurring.value_or(false) ? QStringLiteral("Recurring") : QStringLiteral("One-time")};
}

Json expensesSearchBody(const ExpenseListQuery& query, const QString& keyword, qint64 page, qint64 limit) {
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  body["sort_by"] = (query.sortBy ? *query.sortBy : QStringLiteral("expense_date")).toStdString();
  // The ascending flag counts only together with a chosen sort field; without one the order is
  // "DESC" even when the flag is set.
  body["order_by"] = query.sortBy && query.sortAscending ? "ASC" : "DESC";
  Json filters = Json::object();
  if (query.filters && query.filters->is_object()) {
    // Copied before the fields below, so a caller's "category" or "start_date" is overwritten when
    // the query sets its own. Filters that are not a JSON object are left out.
    for (auto entry = query.filters->begin(); entry != query.filters->end(); ++entry) filters[entry.key()] = entry.value();
  }
  // Trimming only decides whether the category is sent; the text itself goes out as given.
  if (query.category && !query.category->trimmed().isEmpty()) filters["category"] = query.category->toStdString();
  // The ends are dereferenced only once the range is complete, so a half-open range sends neither
  // date.
  if (query.dateRange.isComplete()) {
    filters["start_date"] = query.dateRange.start()->toString(Qt::ISODate).toStdString();
    filters["end_date"] = query.dateRange.end()->toString(Qt::ISODate).toStdString();
  }
  body["filters"] = std::move(filters);
  return body;
}

}  // namespace tavoro
