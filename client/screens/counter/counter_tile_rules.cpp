/*
 * Decides what a tap on a catalogue tile does and which texts and image the tile shows. An entry
 * may stand for a whole product or for one variant, and most choices turn on that: a variant is
 * priced and stocked by its own values, a product by its range and total. The card layout carries
 * more text than the other one.
 */
#include "screens/counter/counter_tile_rules.h"

#include <cmath>

namespace tavoro {

CounterTapDecision counterTapDecision(const Product& product, const Variant* variant, bool allowZeroStock) {
  const auto addIfInStock = [allowZeroStock](const Variant& v) {
    if (!allowZeroStock && !counterVariantIsInStock(v)) return CounterTapDecision{};
    return CounterTapDecision{CounterTapAction::addVariant, v};
  };
  // The order matters: a tile's own variant is settled before the product's list is read. A lone
  // variant is added without a picker, and several open it only when some are selectable and none
  // qualifies for direct add.
  if (variant) return addIfInStock(*variant);
  if (product.variants.empty()) return {};
  if (product.variants.size() == 1) return addIfInStock(product.variants.front());
  if (counterSelectableVariants(product, allowZeroStock).empty()) return {};
  if (auto direct = counterVariantForDirectAdd(product, allowZeroStock))
    return {CounterTapAction::addVariant, std::move(direct)};
  return {CounterTapAction::openPicker, std::nullopt};
}

qint64 counterVariantCountOf(const Product& product) {
  // The stated count wins over the variants held, which serve only when it is absent.
  return product.variantsCount.value_or(qint64(product.variants.size()));
}

QString counterStockText(double quantity) {
  // Truncates toward zero instead of rounding, so 2.9 shows "x2" and not a unit that is not fully
  // there.
  return QStringLiteral("x") + QString::number(qint64(std::trunc(quantity)));
}

namespace {

std::optional<QString> counterTileNonBlank(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return std::nullopt;
  return text->trimmed();
}

}  // namespace

CounterTileTexts counterProductTileTexts(const CounterCatalogEntry& entry, CounterTileLayout layout, bool showStock,
                                         bool wholesale) {
  const Product& product = entry.product();
  const Variant* variant = entry.variant();
  const bool card = layout == CounterTileLayout::card;
  CounterTileTexts t;
  t.title = counterEntryTitle(entry);
  t.price = variant ? Product::formatCounterPrice(variant->price, wholesale, variant->wholesalePrice)
                    : product.getPriceRange(wholesale);
  if (showStock) {
    if (!variant) {
      t.variantCount = counterVariantCountOf(product);
      if (card) t.stock = counterStockText(product.totalRemainingStock());
    } else if (card) {
      // A variant without its own quantity shows the product's total on a card, but "x0" in the
      // other layout.
      t.stock = counterStockText(variant->totalQuantity.value_or(product.totalRemainingStock()));
    } else {
      t.stock = counterStockText(variant->totalQuantity.value_or(0));
    }
  }
  const auto brand = counterTileNonBlank(product.brand ? product.brand->name : std::nullopt);
  if (card) {
    const auto category = counterTileNonBlank(product.category ? product.category->name : std::nullopt);
    QStringList parts;
    if (brand) parts << *brand;
    if (category) parts << *category;
    // Left unset when both names are blank, so no stray separator appears.
    if (!parts.isEmpty()) t.brandLine = parts.join(QStringLiteral(" · "));
  } else {
    t.brandLine = brand;
  }
  const QString variantImage = variant ? variant->completeThumbnailUrl() : QString();
  t.imageUrl = !variantImage.isEmpty() ? variantImage : product.completeThumbnailUrl();
  // Chosen apart from the URL: a variant without a picture shows the product's image but keeps its
  // own id here.
  t.imageId = variant && !variant->id.toText().isEmpty() ? variant->id.toText() : product.id.toText();
  return t;
}

bool counterShowsCostPrice(const QString& roleName) {
  // Case is ignored, but the whole name must match: "Admin" passes, "admin " with a trailing space
  // does not.
  const QString role = roleName.toLower();
  return role == QLatin1String("admin") || role == QLatin1String("manager");
}

bool counterSourceGroupCompact(QSize windowSize) {
  // The shorter side decides, so rotating the window changes nothing: 1280 × 599 is compact, 600 ×
  // 600 is not.
  return std::min(windowSize.width(), windowSize.height()) < 600;
}

}  // namespace tavoro
