/*
 * Maps a returned item onto the shared item row: name, small text parts and line total.
 */
#include "screens/admin/customer_returns/customer_return_item_row.h"

namespace tavoro {

// The quantity always comes first, so the list is never empty. Blank parts are left out, and "
// Damaged " becomes "Damaged".
QStringList CustomerReturnItemRow::partsOf(const CustomerReturnItem& item) {
  QStringList parts{QStringLiteral("Qty ") + formatReturnItemQuantity(item.quantity)};
  if (item.condition && !item.condition->trimmed().isEmpty()) parts << item.condition->trimmed();
  if (item.serialNumber && !item.serialNumber->trimmed().isEmpty())
    parts << QStringLiteral("SN ") + item.serialNumber->trimmed();
  return parts;
}

CustomerReturnItemRow::CustomerReturnItemRow(const CustomerReturnItem& item, ReturnDetailsColors colors,
                                             QWidget* parent)
    : ReturnItemRow(item.nameDisplay(), partsOf(item), item.total, std::move(colors), parent) {}

}  // namespace tavoro
