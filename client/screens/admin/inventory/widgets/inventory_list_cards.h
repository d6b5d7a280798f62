// The phone cards of the inventory tabs and the quantity tile of the movement details. The
// transfer, movement, variance, goods-receipt and stock-count rows fill the shared list card (`*Data` give what a painted list
// paints; the builders give the widget form with the tap and information actions); the
// fast-moving row has a card of its own. The cards hold no state and load nothing.
#pragma once

#include "screens/admin/inventory/widgets/inventory_fast_moving_card.h"
#include "shared/helpers/catalog_detail_facts.h"
#include "shared/models/inventory_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

#include <functional>

namespace tavoro {

class InventoryListCards {
 public:
  using Tap = std::function<void()>;

  static CatalogListItemCardData transferData(const TransferListItem& row);
  static CatalogListItemCardData movementData(const InventoryMovementListItem& row);
  static CatalogListItemCardData varianceData(const VarianceItem& row);
  // The money total (else the subtotal) shows only with `showCost` (roles that may see stock cost).
  static CatalogListItemCardData goodsReceiptData(const GoodsReceiptListItem& row, bool showCost);
  // The status and classification chips follow the store's supplies module.
  static CatalogListItemCardData stockCountData(const StockCountListItem& row, bool hasSuppliesModule);
  // The product label of the movement's variant without brand, the row's display title as fallback.
  static QString movementTitle(const InventoryMovementListItem& row);
  static CatalogDetailFields movementDetailFields(const InventoryMovementListItem& row);
  static CatalogDetailFields varianceDetailFields(const VarianceItem& row);

  static CatalogListItemCard* transfer(const TransferListItem& row, Tap onTap, QWidget* parent = nullptr);
  static CatalogListItemCard* movement(const InventoryMovementListItem& row, Tap onTap, QWidget* parent = nullptr);
  static CatalogListItemCard* variance(const VarianceItem& row, Tap onTap, QWidget* parent = nullptr);
  // With the signed-in role's cost right and the signed-in store's modules.
  static CatalogListItemCard* goodsReceipt(const GoodsReceiptListItem& row, Tap onTap, QWidget* parent = nullptr);
  static CatalogListItemCard* stockCount(const StockCountListItem& row, Tap onTap, QWidget* parent = nullptr);
  static InventoryFastMovingCard* fastMoving(const FastMovingItem& row, const QColor& accentColor, Tap onTap,
                                             const QColor& mutedColor, const QColor& titleColor,
                                             QWidget* parent = nullptr);
  // A rounded tile tinted with `color`: the label (grey) over the plain number (extra bold, in
  // `color`). In a row the tiles share its width equally.
  static QWidget* qtyStat(const QString& label, qint64 value, const QColor& color, QWidget* parent = nullptr);
};

}  // namespace tavoro
