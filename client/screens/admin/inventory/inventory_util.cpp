/*
 * Turns optional catalogue texts and loosely typed ids into what the inventory views show or send.
 * The text functions trim first and then fall back, so a blank value counts as absent. Each
 * function depends only on its arguments.
 */
#include "screens/admin/inventory/inventory_util.h"

#include <cstdint>
#include <limits>

#include "screens/admin/inventory/inventory_option_models.h"
#include "shared/helpers/unit_conversion_option_rules.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

QString inventoryProductLabel(const std::optional<QString>& productName,
                              const std::optional<QString>& variantName, const QString& fallback) {
  const QString name = productName ? productName->trimmed() : QString();
  const QString variant = variantName ? variantName->trimmed() : QString();
  const QString main = name.isEmpty() ? variant : name;
  if (main.isEmpty()) return fallback;
  // "Shirt" with "Large" gives "Shirt (Large)", while "Shirt" with "shirt" gives just "Shirt".
  if (!name.isEmpty() && !variant.isEmpty() && name.compare(variant, Qt::CaseInsensitive) != 0) {
    return main + QStringLiteral(" (") + variant + QStringLiteral(")");
  }
  return main;
}

QString displayInventoryValue(const std::optional<QString>& text, const QString& fallback) {
  const QString trimmed = text ? text->trimmed() : QString();
  return trimmed.isEmpty() ? fallback : trimmed;
}

QString inventoryUnitConversionLabel(const InventoryUnitConversionOption& option) {
  return unitConversionOptionLabel(option);
}

std::optional<qint64> inventoryTryResolveId(const Id& value) {
  if (value.isNone()) return std::nullopt;
  const Json raw = value.toJson();
  std::optional<qint64> id;
  if (raw.is_number_unsigned()) {
    const auto unsignedValue = raw.get<std::uint64_t>();
    // A value above the signed maximum would not fit in qint64, so it leaves the id empty and
    // gives none.
    if (unsignedValue <= std::uint64_t(std::numeric_limits<qint64>::max())) id = qint64(unsignedValue);
  } else if (raw.is_number_integer()) {
    id = raw.get<std::int64_t>();
  } else if (raw.is_number_float()) {
    // 12.9 becomes 12; 0.5 becomes 0 and is refused by the last check.
    id = truncateToInteger(raw.get<double>());
  } else {
    const QString text = value.toText();
    const qsizetype point = text.indexOf(u'.');
    id = integerParse(point < 0 ? text : text.left(point));
  }
  // One check for every branch, so zero, negative and unreadable ids all end as none.
  if (!id || *id <= 0) return std::nullopt;
  return id;
}

}  // namespace tavoro
