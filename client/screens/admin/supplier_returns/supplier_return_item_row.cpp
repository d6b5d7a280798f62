/*
 * Flattens one return item into the name, detail parts and total that the base row takes, and adds
 * no behaviour.
 */
#include "screens/admin/supplier_returns/supplier_return_item_row.h"

namespace tavoro {

QStringList SupplierReturnItemRow::partsOf(const SupplierReturnItem& item) {
  // Quantity and cost are present even at 0; the others need text, giving two to four parts. A
  // serial number of " A1 " adds "SN A1".
  QStringList parts{QStringLiteral("Qty ") + formatReturnItemQuantity(item.quantity),
                    formatCustomerReturnAmount(item.costPrice)};
  if (item.condition && !item.condition->trimmed().isEmpty()) parts << item.condition->trimmed();
  if (item.serialNumber && !item.serialNumber->trimmed().isEmpty())
    parts << QStringLiteral("SN ") + item.serialNumber->trimmed();
  return parts;
}

SupplierReturnItemRow::SupplierReturnItemRow(const SupplierReturnItem& item, ReturnDetailsColors colors,
                                             QWidget* parent)
    : ReturnItemRow(item.nameDisplay(), partsOf(item), item.total, std::move(colors), parent) {}

}  // namespace tavoro
