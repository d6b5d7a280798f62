/*
 * Turns a variant's stock data into texts and a colour, and builds the small widgets that show
 * them in a picker row. `_optionStock` alone decides what is shown and
 * `purchaseOrderOptionStockWidget` only lays it out, so a picker that paints its own rows can use
 * the same result.
 */
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_option_display.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "app/config/colors_config.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/json_id.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/fonts/app_fonts.h"

namespace tavoro {

QColor _availabilityTone(const QString& availability) {
  const QString word = availability.toLower();
  // Tested before "low", so a text with both words, such as "Low, almost out", gets the red tone.
  if (word.contains(QStringLiteral("out"))) return QColor::fromRgba(kPurchaseOrderOutOfStockRgb);
  if (word.contains(QStringLiteral("low"))) return QColor::fromRgba(kPurchaseOrderLowStockRgb);
  return ColorsConfig::dynamicTextSecondary();
}

PurchaseOrderOptionStock _optionStock(const PurchaseOrderOption& variant) {
  PurchaseOrderOptionStock stock;
  // The unit appears only behind a known total: a total formatted as "12" with the unit "pcs"
  // gives "12 pcs", while a unit alone gives no quantity.
  if (variant.totalQuantity) {
    QString text = formatStockQuantity(*variant.totalQuantity);
    const QString unit = variant.unitAbbreviation.value_or(QString()).trimmed();
    if (!unit.isEmpty()) text += u' ' + unit;
    stock.quantity = text;
  }
  const QString availability = variant.availability.value_or(QString()).trimmed();
  if (!availability.isEmpty()) {
    stock.availability = availability;
    // The colour is set only together with the text; without an availability it stays an invalid
    // `QColor`.
    stock.availabilityColor = _availabilityTone(availability);
  }
  return stock;
}

QWidget* purchaseOrderOptionStockWidget(const PurchaseOrderOption& variant) {
  const PurchaseOrderOptionStock stock = _optionStock(variant);
  if (stock.isEmpty()) return nullptr;
  // Created without a parent, so the caller has to place or delete it.
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("purchase_order_option_stock"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto line = [column](const QString& text, int pixels, QFont::Weight weight, const QColor& colour, const char* name) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(AppFonts::ui(pixels, weight));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    column->addWidget(label, 0, Qt::AlignRight);
  };
  if (stock.quantity) {
    line(*stock.quantity, 12, QFont::DemiBold, ColorsConfig::dynamicTextSecondary(), "purchase_order_option_quantity");
  }
  if (stock.availability) {
    line(*stock.availability, 11, QFont::Normal, stock.availabilityColor, "purchase_order_option_availability");
  }
  return box;
}

QWidget* _optionThumbnail(const PurchaseOrderOption& variant) {
  // A variant without an id passes an invalid `QVariant` as the seed instead of an empty text.
  const QVariant seed = variant.id.isNone() ? QVariant() : QVariant(variant.id.toText());
  return new ProductThumbnail(variant.thumbnailUrl, variant.name, seed, 36, 14, ImageFit::cover, AppIcon::inventoryBox);
}

}  // namespace tavoro
