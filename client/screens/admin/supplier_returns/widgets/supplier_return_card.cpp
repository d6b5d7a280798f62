/*
 * Maps one supplier return onto the fields of the common return card, taking the display forms of
 * code, supplier, receipt and date from the record and the pill's label and tone from its status.
 */
#include "screens/admin/supplier_returns/widgets/supplier_return_card.h"

#include "screens/admin/returns_common/return_list_card.h"

namespace tavoro {

CatalogListItemCardData SupplierReturnCard::data(const SupplierReturn& record) {
  const SupplierReturnStatusInfo status = supplierReturnStatusInfo(record.status);
  return returnListCardData({record.codeDisplay(), record.supplierDisplayName(), QStringLiteral("Receipt "),
                             record.receiptDisplayReference(), formatSupplierReturnDate(record.returnDate),
                             record.itemCount, record.total, status.label(), status.tone()});
}

}  // namespace tavoro
