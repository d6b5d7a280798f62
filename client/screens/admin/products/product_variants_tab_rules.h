#pragma once
// Screen-free rules of the product page's variants list: a row's shown name, status, stock text,
// corner ribbon and row actions.
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "app/config/status_palette.h"
#include "shared/models/all_status.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// The trimmed name, else the trimmed SKU, else "Unnamed variant".
QString productVariantDisplayName(const Variant& variant);
// The status word as the table's pill and the card's chip show it: "Draft" when blank.
QString productVariantStatusWord(const Variant& variant);
// The exact status label (letter case counts); blank, absent or unknown texts are Draft.
ProductStatus productVariantStatus(const Variant& variant);
// Available (on hand minus reserved, not below 0) without decimals when whole, else with 2; then
// " " and the trimmed base unit name when there is one, else the trimmed availability text in
// place of the number when there is one.
QString productVariantStockLabel(const Variant& variant);

struct ProductVariantRibbon {
  QString label;  // "LOW" or "OUT"
  StatusTone tone = StatusTone::neutral;
  std::optional<QColor> color;
};
// From the availability (the status when no availability is given): low and out of stock only.
std::optional<ProductVariantRibbon> productVariantRibbon(const Variant& variant);

struct ProductVariantRowActionSpec {
  QString label;
  bool enabled = true;
  std::optional<ProductStatus> status;  // none: "View Details"
};
// "View Details", then for managers "Set as " + each status label, the current one disabled.
QList<ProductVariantRowActionSpec> productVariantRowActionSpecs(const Variant& variant, bool canManage);

}  // namespace tavoro
