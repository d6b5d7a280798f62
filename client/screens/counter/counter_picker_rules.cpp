/*
 * Turns catalogue records and plain counts into what the counter's pickers show or send, without
 * keeping state or changing an argument. The caller holds the highlight and the query and passes
 * them in again on each call. Unit labels build on `unitName`, and unit prices fall back on
 * `basePrice`. For serials, `serialSearchBody` makes the request, `scannedSerial` judges its
 * answer, and `serialIdOf` yields an id that `toggleSerial` can take, with 0 as the value it
 * ignores.
 */
#include "screens/counter/counter_picker_rules.h"

#include <cmath>

#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/json.h"

namespace tavoro::counter_pickers {

std::optional<QString> variantHeaderImageUrl(const Product& product) {
  // Trimming makes a URL of blanks count as no picture, so the search goes on to the variants.
  const QString own = product.completeThumbnailUrl().trimmed();
  if (!own.isEmpty()) return own;
  for (const Variant& variant : product.variants) {
    const QString url = variant.completeThumbnailUrl().trimmed();
    if (!url.isEmpty()) return url;
  }
  return std::nullopt;
}

QString variantPriceText(const Variant& variant, bool wholesale) {
  return Product::formatCounterPrice(variant.price, wholesale, variant.wholesalePrice);
}

std::optional<QString> variantStockText(const Variant& variant) {
  if (!variant.totalQuantity) return std::nullopt;
  // Truncation goes toward zero: 12.9 shows as x12 and -2.7 as x-2.
  const double total = std::trunc(*variant.totalQuantity);
  return QStringLiteral("Stock: x%1").arg(QString::number(qint64(total)));
}

std::vector<Variant> filterVariants(const std::vector<Variant>& variants, const QString& query) {
  const QString q = query.trimmed().toLower();
  if (q.isEmpty()) return variants;
  std::vector<Variant> kept;
  for (const Variant& variant : variants) {
    // A missing name or SKU is read as empty text, which cannot contain the non-empty query, so it
    // never matches.
    if (variant.name.value_or(QString()).toLower().contains(q) ||
        variant.sku.value_or(QString()).toLower().contains(q)) {
      kept.push_back(variant);
    }
  }
  return kept;
}

VariantDialogLayout variantDialogLayout(int selectable, int filtered, bool hasHeaderImage) {
  VariantDialogLayout layout;
  layout.showSearch = selectable >= 6;
  layout.showKeyHint = !layout.showSearch;
  layout.showImagePanel = hasHeaderImage && selectable >= 4;
  layout.maxWidth = layout.showImagePanel ? 720 : 520;
  // At most five rows are measured; further ones are reached by scrolling, which starts at the
  // sixth.
  const int rows = std::min(std::max(filtered, 0), 5);
  // Five rows take 5 * 76 + 4 * 8 = 412; with the search row of 52 that is 464, exactly
  // `variantBodyMaxHeight`. A change to one of these constants has to keep that sum in step. Zero
  // rows need their own value, because the formula would give -8.
  const int list = rows > 0 ? rows * variantTileHeight + (rows - 1) * variantTileGap : 56;
  // The image panel sets a floor of 168, so one row of 76 beside it still gets a body of 168. The
  // floor must not exceed the maximum, or the `std::clamp` below is undefined.
  const int lower = layout.showImagePanel ? variantImagePanelSize : std::clamp(list, 56, variantBodyMaxHeight);
  const int body = list + (layout.showSearch ? variantSearchRowHeight : 0);
  layout.bodyHeight = std::clamp(body, lower, variantBodyMaxHeight);
  layout.listScrolls = filtered >= 6;
  return layout;
}

int variantDialogRightInset(int windowWidth) { return windowWidth > 1100 ? 560 : 40; }

int effectiveHighlight(int stored, int filteredCount) {
  // An empty list would make the upper bound -1, below the lower one, which `std::clamp` does not
  // allow.
  if (filteredCount <= 0) return 0;
  return std::clamp(stored, 0, filteredCount - 1);
}

int movedHighlight(int stored, int step, int filteredCount) {
  if (filteredCount <= 0) return stored;
  // There is no wrap-around: with three variants, a step of 1 from index 2 stays at 2.
  return std::clamp(stored + step, 0, filteredCount - 1);
}

QString unitName(const std::optional<Unit>& unit) {
  if (!unit) return {};
  const QString name = unit->name.value_or(QString()).trimmed();
  if (!name.isEmpty()) return name;
  return unit->abbreviation.value_or(QString()).trimmed();
}

QString baseOptionLabel(const Variant& variant) {
  const QString name = unitName(variant.baseUnit);
  return name.isEmpty() ? QStringLiteral("Base unit") : name;
}

QString unitOptionLabel(const VariantUnit& unit) {
  if (!unit.unitConversion) return {};
  const UnitConversion& conversion = *unit.unitConversion;
  QString label = unitName(conversion.unit);
  const QString target = unitName(conversion.conversionUnit);
  if (conversion.conversionQuantity && !target.isEmpty()) {
    const double qty = *conversion.conversionQuantity;
    // Infinity equals its own floor, so the finite test is what keeps it out of the whole-number
    // form.
    const QString amount = qty == std::floor(qty) && std::isfinite(qty)
                               ? QString::number(qty, 'f', 0)
                               : QString::number(qty, 'f', 2);
    label += QStringLiteral(" (%1 %2)").arg(amount, target);
  }
  return label;
}

double basePrice(const Variant& variant, bool wholesale) {
  if (wholesale && variant.wholesalePrice) return *variant.wholesalePrice;
  return variant.price.value_or(0);
}

double unitOptionPrice(const VariantUnit& unit, const Variant& variant, bool wholesale) {
  if (unit.unitPrice) {
    // Each missing value falls through by itself. With wholesale on, a unit record holding only a
    // price of 100 gives 100, even when the variant has a wholesale price of 9.
    if (wholesale && unit.unitPrice->wholesalePrice) return *unit.unitPrice->wholesalePrice;
    if (unit.unitPrice->price) return *unit.unitPrice->price;
  }
  return basePrice(variant, wholesale);
}

QString cartUnitLabel(const std::optional<Variant>& variant, const std::optional<VariantUnit>& selected) {
  if (selected && selected->unitConversion && selected->unitConversion->unit) {
    const Unit& unit = *selected->unitConversion->unit;
    // The abbreviation comes first here, the reverse of `unitName`, since a cart line wants the
    // short form.
    const QString abbreviation = unit.abbreviation.value_or(QString()).trimmed();
    return shortUnitLabel(abbreviation.isEmpty() ? unit.name : std::optional<QString>(abbreviation));
  }
  if (!variant || !variant->baseUnit || !variant->baseUnit->abbreviation) return {};
  return shortUnitLabel(variant->baseUnit->abbreviation);
}

Json serialSearchBody(const Id& variantId, const QString& keyword) {
  Json body = Json::object();
  body["page"] = 1;
  body["limit"] = serialSearchLimit;
  body["filters"] = Json::object({{"variant_id", variantId.toJson()}});
  if (!keyword.isEmpty()) body["keyword"] = keyword.toStdString();
  return body;
}

qint64 serialIdOf(const Id& id) {
  bool ok = false;
  // Text that overflows 64 bits fails the conversion too and gives 0.
  const qint64 value = id.toText().toLongLong(&ok);
  return ok ? value : 0;
}

std::optional<StockSerialNumberEntry> scannedSerial(const QList<StockSerialNumberEntry>& answer,
                                                    const QString& text) {
  if (text.isEmpty() || answer.size() != 1) return std::nullopt;
  const QString number = answer.first().serialNumber.value_or(QString()).trimmed();
  // The whole number must match: a lone answer "SN10" for the text "SN1" is refused. Only the
  // record's number is trimmed, so the caller passes `text` already trimmed.
  if (number.compare(text, Qt::CaseInsensitive) != 0) return std::nullopt;
  return answer.first();
}

}  // namespace tavoro::counter_pickers
