/*
 * Turns one purchase order into the plain data the shared list card paints, with the fallback
 * title and the status chip's label and colour both decided here.
 */
#include "screens/admin/purchase_orders/widgets/purchase_order_card.h"

#include "app/config/status_palette.h"
#include "shared/helpers/format_helper.h"

namespace tavoro {

CatalogListItemCardData PurchaseOrderCard::data(const PurchaseOrder& order) {
  CatalogListItemCardData card;
  card.title = order.reference.isEmpty() ? untitled : order.reference;
  card.titleMaxLines = 1;
  const QString supplier = order.supplierName();
  // A supplier name that is only the dash counts as no supplier, so the subtitle stays unset.
  if (supplier != QStringLiteral("\u2014")) card.subtitle = supplier;
  if (order.expectedDeliveryAt)
    card.secondSubtitle = QStringLiteral("Due ") + FormatHelper::dateMedium(order.expectedDeliveryAt);
  card.amount = formatPurchaseOrderAmount(order.total);
  card.meta = purchaseOrderItemCountText(order.itemCount());
  card.leadingIcon = AppIcon::receiptLong;
  card.titleChip = CatalogListItemCardChip{StatusPalette::formatLabel(order.status), StatusPalette::fromLabel(order.status)};
  return card;
}

}  // namespace tavoro
