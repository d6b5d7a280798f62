/*
 * Answers the register's questions about report years, order reversals and membership from the
 * values given, apart from the company's clock. The order rules are left to the shared helpers.
 */
#include "screens/admin/customers/customers_rules.h"

#include <algorithm>

#include "shared/helpers/order_rules.h"
#include "shared/helpers/text_helper.h"

namespace tavoro {

QList<int> customerReportYearOptions() {
  // In 2028 the list is 2028, 2027, 2026; in 2025 the maximum lifts the start to 2026, so the list
  // is not empty.
  const int start = std::max(TextHelper::companyNow().date().year(), kCustomerReportFirstYear);
  QList<int> years;
  for (int year = start; year >= kCustomerReportFirstYear; --year) years.append(year);
  return years;
}

QString customerOrderActionType(const Order* order) {
  switch (orderReceiptActionType(order)) {
    case OrderReceiptActionType::voidOrder:
      return QStringLiteral("void");
    case OrderReceiptActionType::refund:
      return QStringLiteral("refund");
    case OrderReceiptActionType::none:
      break;
  }
  return QStringLiteral("none");
}

bool customerIsMember(const Customer& customer) {
  return customer.isMember.value_or(false) || customer.activeSubscriptions.value_or(0) > 0;
}

bool customerOrderIsVoidedOrRefunded(const Order* order) { return orderIsVoidedOrRefunded(order); }

}  // namespace tavoro
