// The phone card of one variant on the "All Items" tab: picture, title with the information icon,
// SKU, brand and category, the price text and the available stock, and the low / out-of-stock
// ribbon. Invisible zones take a tap instead of the card: the top right (48 × 44) opens the
// variant details, the bottom strip (44 high, past the picture, split 3 : 2) runs the price action
// on its left and opens the unit conversions on its right, each only where it exists.
#pragma once

#include "screens/admin/inventory/widgets/inventory_thumb_card.h"
#include "shared/models/variant_models.h"

namespace tavoro {

class StockQtyLabel;

class InventoryVariantCard : public InventoryThumbCard {
  Q_OBJECT
 public:
  enum class Zone { card, details, price, conversions };

  static constexpr int detailsZoneWidth = 48;
  static constexpr int detailsZoneHeight = 44;
  static constexpr int bottomStripHeight = 44;

  // `onTap` is absent only in the loading placeholder; `onPriceTap` only for roles that may edit
  // prices.
  InventoryVariantCard(const Variant& variant, const QColor& accentColor, const QColor& titleColor,
                       const QColor& mutedColor, std::function<void()> onTap = {},
                       std::function<void()> onPriceTap = {}, bool showWholesalePrice = false,
                       QWidget* parent = nullptr);

  const Variant& variant() const { return _variant; }
  QLabel* priceLabel() const { return _price; }
  StockQtyLabel* stockLabel() const { return _stock; }

  // What a tap at `pos` does on a card of `size`.
  static Zone zoneAt(QPoint pos, QSize size, bool hasPriceAction, bool canOpenConversions);
  // The product name (else the variant name, else "Variant"); with a different variant name, the
  // product label of both.
  static QString titleFor(const Variant& variant);

 protected:
  void tapAt(QPoint pos) override;
  void openDetails() override;

 private:
  Variant _variant;
  std::function<void()> _onTap;
  std::function<void()> _onPriceTap;
  bool _showWholesale = false;
  QLabel* _price = nullptr;
  StockQtyLabel* _stock = nullptr;
};

}  // namespace tavoro
