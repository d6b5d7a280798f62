/*
 * Computes the texts, rights, stock figures and default flags of the variant page from plain
 * values, with no widget or controller involved. The subtitle is derived from the title, so a
 * change to the title's fallbacks also changes when a subtitle appears. The two role checks read
 * an absent role as an empty name.
 */
#include "screens/admin/supplies/supply_variant_rules.h"

#include <algorithm>

#include "shared/helpers/inventory_qty_format.h"
#include "shared/helpers/role_helper.h"
#include "shared/helpers/variant_details_rules.h"
#include "shared/helpers/variant_units_ingredients_rules.h"

namespace tavoro {

bool supplyVariantCanEdit(const std::optional<QString>& role) {
  const QString name = role.value_or(QString());
  return RoleHelper::isAdmin(name) || RoleHelper::isManager(name) || RoleHelper::canManageInventory(name);
}

bool supplyVariantShowsStockCost(const std::optional<QString>& role) {
  return RoleHelper::canViewStockCost(role.value_or(QString()));
}

QString supplyVariantTitle(const std::optional<Variant>& variant) {
  if (!variant) return kSupplyVariantFallbackTitle;
  const std::optional<QString>& first = variant->name ? variant->name : variant->sku;
  const QString text = first.value_or(QString()).trimmed();
  if (!text.isEmpty()) return text;
  const QString product = variant->product ? variant->product->name.value_or(QString()).trimmed() : QString();
  return product.isEmpty() ? kSupplyVariantFallbackTitle : product;
}

std::optional<QString> supplyVariantSubtitle(const std::optional<Variant>& variant) {
  if (!variant || !variant->product) return std::nullopt;
  const QString product = variant->product->name.value_or(QString()).trimmed();
  // When the product's name had to serve as the title, it is not repeated below it.
  if (product.isEmpty() || product == supplyVariantTitle(variant)) return std::nullopt;
  return product;
}

SupplyVariantStockFigures supplyVariantStockFigures(const Variant& variant) {
  const double quantity = variant.totalQuantity.value_or(0.0);
  const double reserved = variant.totalReservedQuantity.value_or(0.0);
  // Quantity 5 with 8 reserved gives 5, 8 and 0: the clamp touches only the last figure.
  return {formatInventoryQty(quantity), formatInventoryQty(reserved),
          formatInventoryQty(std::max(0.0, quantity - reserved))};
}

bool sameSupplyId(const Id& a, const Id& b) {
  const QString key = variantDetailsExclusionKey(a);
  // Checking `a` alone is enough, since a key equal to a non-empty one is non-empty too.
  return !key.isEmpty() && key == variantDetailsExclusionKey(b);
}

QList<VariantUnit> withSupplyDefaultUnit(QList<VariantUnit> rows, const Id& chosen) {
  // An empty `chosen` matches no row and so clears the flag on all of them.
  for (VariantUnit& row : rows) row.isDefault = sameSupplyId(row.id, chosen);
  return rows;
}

}  // namespace tavoro
