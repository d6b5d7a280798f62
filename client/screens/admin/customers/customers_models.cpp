/*
 * Decodes a customer's report into figures, monthly spending and top products. fromReportJson
 * picks each figure's source first and converts it second, so the choice rests on which value is
 * there and not on whether it can be read. The list rows use the same parseDouble as the totals,
 * and one amount that cannot be read fails the whole report.
 */
#include "screens/admin/customers/customers_models.h"

#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// A static value, because the helpers below return references that must outlive the call.
const Json& customersReportNull() {
  static const Json null;
  return null;
}

// The value under the key, null when absent.
const Json& customersReportValue(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  return value ? *value : customersReportNull();
}

// A figure from the order statistics, else (when given a key) from the summary.
const Json& customersReportFigure(const Json& orderStats, std::string_view key, const Json& summary,
                                  std::optional<std::string_view> summaryKey) {
  // Presence decides, not size: a "total_revenue" of 0 is kept even when the summary's
  // "total_spent" is 40.
  if (const Json* value = fieldValue(orderStats, key)) return *value;
  return summaryKey ? customersReportValue(summary, *summaryKey) : customersReportNull();
}

template <typename T>
QList<T> customersReportRows(const Json& report, std::string_view key) {
  // Checked before the loop so that a value of the wrong shape fails the report instead of passing
  // for an empty list.
  requireListOrAbsent(report, key);
  QList<T> rows;
  for (const Json* element : listObjectElements(report, key)) rows.append(T::fromJson(*element));
  return rows;
}

}  // namespace

CustomerTopProduct CustomerTopProduct::fromJson(const Json& json) {
  RecordScope scope(json, "CustomerTopProduct");
  CustomerTopProduct product;
  product.name = anyText(json, "name").value_or(QString());
  product.brand = anyText(json, "brand");
  product.quantity = CustomerReportStats::parseDouble(customersReportValue(json, "quantity"));
  product.amount = CustomerReportStats::parseDouble(customersReportValue(json, "amount"));
  return product;
}

// A brand of " Blue " with the name "Mug" gives "Blue Mug"; a brand of spaces gives "Mug". The
// name itself is not trimmed.
QString CustomerTopProduct::displayName() const {
  const QString trimmedBrand = brand ? brand->trimmed() : QString();
  return trimmedBrand.isEmpty() ? name : trimmedBrand + QLatin1Char(' ') + name;
}

CustomerMonthlySpending CustomerMonthlySpending::fromJson(const Json& json) {
  RecordScope scope(json, "CustomerMonthlySpending");
  CustomerMonthlySpending spending;
  if (const auto month = anyText(json, "month")) spending.month = integerParse(*month).value_or(0);
  // The key is settled before parsing: an "amount" that is there but unreadable fails the row and
  // does not fall back to "total_spent".
  const std::string_view amountKey = isAbsent(json, "amount") ? "total_spent" : "amount";
  spending.amount = CustomerReportStats::parseDouble(customersReportValue(json, amountKey));
  return spending;
}

CustomerReportStats CustomerReportStats::fromReportJson(const Json& report) {
  RecordScope scope(report, "CustomerReportStats");
  // A section that is absent reads as an empty object, so the lookups below need no checks of
  // their own and end at 0.
  const Json& summary = strictObjectOrEmpty(report, "summary");
  const Json& orderStats = strictObjectOrEmpty(report, "order_statistics");
  CustomerReportStats stats;
  stats.totalSpent = parseDouble(customersReportFigure(orderStats, "total_revenue", summary, "total_spent"));
  stats.totalOrders = parseInt(customersReportFigure(orderStats, "number_of_orders", summary, "total_orders"));
  stats.avgOrderValue = parseDouble(customersReportFigure(orderStats, "avg_order_value", summary, "avg_order_value"));
  stats.completedOrders = parseInt(customersReportFigure(orderStats, "completed_orders", summary, "completed_orders"));
  stats.cancelledOrders = parseInt(customersReportFigure(orderStats, "cancelled_orders", summary, std::nullopt));
  stats.completionRate = parseDouble(customersReportFigure(orderStats, "completion_rate", summary, std::nullopt));
  stats.totalUnpaid = parseDouble(customersReportFigure(orderStats, "total_unpaid", summary, "total_unpaid"));
  stats.monthlySpending = customersReportRows<CustomerMonthlySpending>(report, "monthly_spending");
  stats.topProducts = customersReportRows<CustomerTopProduct>(report, "top_products");
  return stats;
}

qint64 CustomerReportStats::parseInt(const Json& value) {
  if (value.is_null()) return 0;
  // Floats need their own branch, since a text form with a decimal point is no integer: the number
  // 12.9 gives 12, while the text "12.9" gives 0.
  if (value.is_number_float()) return truncateToInteger(value.get<double>()).value_or(0);
  // An integer's text form is its digits.
  return integerParse(textForm(value)).value_or(0);
}

double CustomerReportStats::parseDouble(const Json& value) { return _asDouble(&value); }

}  // namespace tavoro
