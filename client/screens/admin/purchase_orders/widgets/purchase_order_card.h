#pragma once
// The phone list's card of one purchase order, painted by the shared catalogue card (no widget
// per card): the reference ("Purchase Order" without one) on one line with the status pill at
// its end, the supplier (left out without one), "Due <date>" when a delivery date is expected,
// the total as the amount and the item count beside it, and a receipt icon in the picture's
// place. The whole card is one tap target, which opens the order.
#include "screens/admin/purchase_orders/purchase_order_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

class PurchaseOrderCard {
 public:
  static inline const QString untitled = QStringLiteral("Purchase Order");

  // What the card paints for `order`.
  static CatalogListItemCardData data(const PurchaseOrder& order);
};

}  // namespace tavoro
