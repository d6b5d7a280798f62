/*
 * Turns one customer return into the data of its phone card: the shared builder fills the common
 * parts, then the refund is written into the card's meta text.
 */
#include "screens/admin/customer_returns/widgets/customer_return_card.h"

#include "screens/admin/returns_common/return_list_card.h"

namespace tavoro {

QString CustomerReturnCard::refundText(const CustomerReturn& record) {
  QString text = formatCustomerReturnAmount(record.refundAmount);
  const QString method = record.refundMethod.value_or(QString()).trimmed();
  // For an amount formatted as "5.00", the method " Cash " gives "5.00 · Cash"; a blank one adds
  // no separator.
  if (!method.isEmpty()) text += QStringLiteral(" \u00b7 ") + method;
  return text;
}

CatalogListItemCardData CustomerReturnCard::data(const CustomerReturn& record) {
  const CustomerReturnStatusInfo status = customerReturnStatusInfo(record.status);
  CatalogListItemCardData card = returnListCardData(
      {record.codeDisplay(), record.customerDisplayName(), QStringLiteral("Order "), record.orderDisplayReference(),
       formatCustomerReturnDate(record.returnDate), record.itemCount, record.total, status.label(), status.tone()});
  card.meta = refundText(record);
  return card;
}

}  // namespace tavoro
