#pragma once
// The texts the inventory views share: a product's label, a value or its dash, and a unit
// conversion's label. Quantities use formatInventoryQty (shared/helpers/inventory_qty_format.h).
#include <QString>

#include <optional>

#include <QtGlobal>

#include "shared/models/json_id.h"

namespace tavoro {

struct InventoryUnitConversionOption;

// The catalogue name without the brand: the trimmed product name, else the trimmed variant name,
// else the fallback; "Product (Variant)" when both are set and differ ignoring case.
QString inventoryProductLabel(const std::optional<QString>& productName,
                              const std::optional<QString>& variantName,
                              const QString& fallback = QStringLiteral("Unnamed product"));
// The trimmed text, or the fallback when it is absent or blank.
QString displayInventoryValue(const std::optional<QString>& text,
                              const QString& fallback = QStringLiteral("—"));
// "Box → Piece (12.00)": each unit by trimmed name, else abbreviation, else "-"; the quantity with
// two decimals, "0.00" without one.
QString inventoryUnitConversionLabel(const InventoryUnitConversionOption& option);

// A filter id as the stock search sends it: an integer above 0 as it is; another number truncated
// and kept above 0; anything else its text before the first "." parsed as an integer above 0
// ("12.0" gives 12). None otherwise.
std::optional<qint64> inventoryTryResolveId(const Id& value);

}  // namespace tavoro
