/*
 * Derives what a variant's row or card shows: its name, status, stock text, ribbon and actions.
 * Missing or blank fields fall through to the next best source, ending in a fixed word or, for the
 * ribbon, in none. The status passes through one chain, from word to ProductStatus to the row
 * actions, so the default chosen for a missing status also decides which action is disabled.
 */
#include "screens/admin/products/product_variants_tab_rules.h"

#include "shared/helpers/product_naming_helper.h"

#include <cmath>

namespace tavoro {

QString productVariantDisplayName(const Variant& variant) {
  const QString name = variant.name.value_or(QString()).trimmed();
  if (!name.isEmpty()) return name;
  const QString sku = variant.sku.value_or(QString()).trimmed();
  if (!sku.isEmpty()) return sku;
  return QStringLiteral("Unnamed variant");
}

QString productVariantStatusWord(const Variant& variant) {
  const QString status = variant.status.value_or(QString());
  // Only the blank test trims; a status that has text is returned exactly as stored.
  return status.trimmed().isEmpty() ? QStringLiteral("Draft") : status;
}

ProductStatus productVariantStatus(const Variant& variant) {
  return ProductStatus::fromLabel(productVariantStatusWord(variant));
}

QString productVariantStockLabel(const Variant& variant) {
  double available = variant.totalQuantity.value_or(0) - variant.totalReservedQuantity.value_or(0);
  // NaN compares false with 0, so the finite test is needed to catch it. Reserving more than the
  // total shows 0, not a negative number.
  if (!std::isfinite(available) || available < 0) available = 0;
  // Whole amounts drop the decimals: 12 less 2 reads "10", while 10 less 2.5 reads "7.50".
  const QString quantity = available == std::round(available) ? QString::number(available, 'f', 0)
                                                              : QString::number(available, 'f', 2);
  const QString unit = variant.baseUnit ? variant.baseUnit->name.value_or(QString()).trimmed() : QString();
  if (!unit.isEmpty()) return quantity + QLatin1Char(' ') + unit;
  // The availability text is used only when there is no unit name; with one, the quantity always
  // shows, as in "10 pcs".
  const QString availability = variant.availability.value_or(QString()).trimmed();
  if (!availability.isEmpty()) return availability;
  return quantity;
}

std::optional<ProductVariantRibbon> productVariantRibbon(const Variant& variant) {
  // The status stands in only when availability is not set at all; a blank availability is still
  // used as the key.
  const std::optional<QString> key = variant.availability ? variant.availability : variant.status;
  if (!availabilityNeedsRibbon(key)) return std::nullopt;
  const AvailabilityInfo info = availabilityInfo(key);
  return ProductVariantRibbon{info.shortTag, info.tone, info.color};
}

QList<ProductVariantRowActionSpec> productVariantRowActionSpecs(const Variant& variant, bool canManage) {
  QList<ProductVariantRowActionSpec> specs{{QStringLiteral("View Details"), true, std::nullopt}};
  if (!canManage) return specs;
  const ProductStatus current = productVariantStatus(variant);
  for (const auto& word : ProductStatus::words()) {
    const ProductStatus status(word.value);
    // The target status travels with the entry, while "View Details" carries none, so a caller can
    // tell the two kinds apart without reading the text.
    specs << ProductVariantRowActionSpec{QStringLiteral("Set as ") + status.label(), !(status == current), status};
  }
  return specs;
}

}  // namespace tavoro
