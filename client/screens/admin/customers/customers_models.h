#pragma once
// A customer's purchase report for a year or one month of it: the figures, the spending by month
// and the most bought products. Figures are read leniently (a missing count or amount is 0, an
// unreadable count 0), but an amount that is there and cannot be read ("NaN", "1e309") and a
// report whose parts have the wrong shape fail to decode (JsonTypeError).
#include <QList>
#include <QString>

#include <optional>

#include "shared/models/json_fwd.h"

namespace tavoro {

struct CustomerTopProduct {
  QString name;  // empty when missing
  std::optional<QString> brand;
  double quantity = 0;
  double amount = 0;

  // The text forms of "name" and "brand"; "quantity" and "amount" by parseDouble.
  static CustomerTopProduct fromJson(const Json& json);
  // "<brand> <name>" with the brand trimmed; the name alone when the brand is blank or missing.
  QString displayName() const;
};

struct CustomerMonthlySpending {
  qint64 month = 0;  // 1-12 as sent; 0 when missing or not a whole number in decimal
  double amount = 0;

  // "month" by its text form ("03" is 3, "March" and 3.0 are 0); "amount", else "total_spent".
  static CustomerMonthlySpending fromJson(const Json& json);
};

struct CustomerReportStats {
  double totalSpent = 0;
  qint64 totalOrders = 0;
  double avgOrderValue = 0;
  qint64 completedOrders = 0;
  qint64 cancelledOrders = 0;
  double completionRate = 0;  // as the server sends it
  double totalUnpaid = 0;
  QList<CustomerMonthlySpending> monthlySpending;  // server order
  QList<CustomerTopProduct> topProducts;           // server order

  // The report object. Each figure comes from "order_statistics" and, where that lacks it (or
  // holds null), from "summary" (the cancelled orders and the completion rate only from
  // "order_statistics"). "summary" and "order_statistics" must be objects and "monthly_spending"
  // and "top_products" lists when present; their elements that are not objects are skipped.
  static CustomerReportStats fromReportJson(const Json& report);

  // Null 0; an integer itself; another number truncated toward zero (0 beyond 64 bits); anything
  // else its text form as a decimal integer, 0 when that fails ("12.5" is 0).
  static qint64 parseInt(const Json& value);
  // Null 0; a number as it is; anything else its text form as a decimal number; a value that does
  // not read fails the report (JsonTypeError).
  static double parseDouble(const Json& value);
};

}  // namespace tavoro
