#pragma once
// Screen-free rules of the supply variant page: its title and subtitle, the Stock card's figures,
// the Units tab's quantity texts and local search, and the default flag after a new default unit.
// Ids are compared by their integer part (the text before the first "."), so 12 and 12.0 match.
#include <QList>
#include <QString>

#include <optional>

#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// The page's edit right: admin, manager or a role that may manage inventory (any case).
bool supplyVariantCanEdit(const std::optional<QString>& role);
// Every role but cashier sees the stock cost.
bool supplyVariantShowsStockCost(const std::optional<QString>& role);

inline const QString kSupplyVariantFallbackTitle = QStringLiteral("Variant Details");

// The name when present, else (only then) the SKU, trimmed when not blank; else the product's
// trimmed name when not blank; else "Variant Details". A blank name does not fall back to the SKU.
QString supplyVariantTitle(const std::optional<Variant>& variant);
// The product's trimmed name when not blank and not the title; else none.
std::optional<QString> supplyVariantSubtitle(const std::optional<Variant>& variant);

// The Stock card's three figures (`formatInventoryQty`): quantity and reserved (0 when absent) and
// what is available, their difference but never below 0.
struct SupplyVariantStockFigures {
  QString quantity;
  QString reserved;
  QString available;
};
SupplyVariantStockFigures supplyVariantStockFigures(const Variant& variant);

// Whether two ids name the same record by their integer part; two empty ids never do.
bool sameSupplyId(const Id& a, const Id& b);

// Every row flagged default exactly when its id matches `chosen`; nothing else changes.
QList<VariantUnit> withSupplyDefaultUnit(QList<VariantUnit> rows, const Id& chosen);

}  // namespace tavoro
