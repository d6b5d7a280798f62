#pragma once
// How an offered variant is shown in the order form's pickers (the desktop dropdowns and the
// phone picker sheet): its thumbnail and its stock column (the known quantity with the unit, and
// the availability word in the colour of its tone).
#include <QColor>
#include <QString>

#include <optional>

#include "screens/admin/purchase_orders/purchase_order_models.h"

class QWidget;

namespace tavoro {

inline constexpr QRgb kPurchaseOrderOutOfStockRgb = 0xFFE95554;
inline constexpr QRgb kPurchaseOrderLowStockRgb = 0xFFFDA715;

// The availability text's colour: containing "out" (any case) red, else containing "low" amber,
// else the secondary text colour.
QColor _availabilityTone(const QString& availability);

// The stock column of a variant, one or two right-aligned lines; both none: no column at all.
struct PurchaseOrderOptionStock {
  // `formatStockQuantity` of the known total, then a blank and the unit when there is one
  // (12 px, semi-bold, secondary colour).
  std::optional<QString> quantity;
  // The trimmed availability text (11 px, in `availabilityColor`).
  std::optional<QString> availability;
  QColor availabilityColor;

  bool isEmpty() const { return !quantity && !availability; }
};
PurchaseOrderOptionStock _optionStock(const PurchaseOrderOption& variant);

// The stock column as a widget (a dropdown row's trailing element), or null when it is empty.
QWidget* purchaseOrderOptionStockWidget(const PurchaseOrderOption& variant);
// The 36 px product thumbnail (radius 14, cover fit, an inventory-box placeholder seeded by the
// variant's id and name).
QWidget* _optionThumbnail(const PurchaseOrderOption& variant);

}  // namespace tavoro
