// What the counter's catalogue tiles show and what a tap on one does, without the controller:
// the tap rule, the tile texts of the list card and the grid item, who sees cost prices in the
// details and the source group's compact rule (the input mode is in counter_input_mode.h).
#pragma once

#include <QSize>
#include <QString>

#include <optional>

#include "screens/counter/counter_catalog_rules.h"
#include "screens/counter/counter_input_mode.h"
#include "shared/models/product_models.h"

namespace tavoro {

// What a tap on a product tile does (a plan tile always adds the plan).
enum class CounterTapAction { none, addVariant, openPicker };

struct CounterTapDecision {
  CounterTapAction action = CounterTapAction::none;
  std::optional<Variant> variant;  // the variant to add (addVariant only)
};

// A variant tile adds its variant when it is in stock (or zero stock is allowed); a whole-product
// tile does nothing without variants, treats one variant as a variant tile, and with several adds
// the only selectable one directly, opens the picker for more, and does nothing for none.
CounterTapDecision counterTapDecision(const Product& product, const Variant* variant, bool allowZeroStock);

enum class CounterTileLayout { card, grid };

struct CounterTileTexts {
  QString title;
  QString price;
  // The stock line's "x5" (none: not shown for this tile).
  std::optional<QString> stock;
  // The variant-count badge (none: no badge).
  std::optional<qint64> variantCount;
  // Card: brand and category joined by " · "; grid: the brand alone; none when empty.
  std::optional<QString> brandLine;
  // The variant's picture, else the product's; the placeholder seeds on `imageId`.
  QString imageUrl;
  QString imageId;
};

CounterTileTexts counterProductTileTexts(const CounterCatalogEntry& entry, CounterTileLayout layout, bool showStock,
                                         bool wholesale);
// `variants_count` when sent, else the variants carried.
qint64 counterVariantCountOf(const Product& product);
// "x" and the whole-number part of the quantity (2.9 → "x2").
QString counterStockText(double quantity);
// Only the roles "admin" and "manager" (any case) see cost prices in the tile details.
bool counterShowsCostPrice(const QString& roleName);

// Segments show icons only when the window's shorter side is under 600 px.
bool counterSourceGroupCompact(QSize windowSize);

}  // namespace tavoro
