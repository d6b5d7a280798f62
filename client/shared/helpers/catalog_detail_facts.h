#pragma once
// What the read-only product, variant and catalogue item views list: their titles and their facts
// as label/value texts in display order, with the rules for which facts show. Also the stock
// quantity rules of the stock label and its unit conversions sheet, and the frame of the centred
// product dialog. Pure functions over the records; nothing here fetches or fails.
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/json_id.h"

namespace tavoro {

struct Product;
struct Variant;

// A label/value pair of a details card.
struct CatalogDetailField {
  QString label;
  QString value;

  bool operator==(const CatalogDetailField&) const = default;
};
using CatalogDetailFields = std::vector<CatalogDetailField>;

// The trimmed text, or none when absent or empty after trimming.
std::optional<QString> detailNonEmpty(const std::optional<QString>& text);

// ---- products --------------------------------------------------------------------------------

// The product name when non-empty, else "Product details".
QString productDetailsTitle(const Product& product);
// The absolute, trimmed thumbnail address; none when there is no picture.
std::optional<QString> productDetailsPictureUrl(const Product& product);

struct ProductFactOptions {
  bool showPrice = true;  // the dialog always shows the price
  bool showWholesale = false;
  bool showCost = false;
};
// Code, Brand, Category, Price, Wholesale, Cost, Variants — each only when it applies.
CatalogDetailFields productDetailFacts(const Product& product, ProductFactOptions options);

// ---- variants --------------------------------------------------------------------------------

struct VariantFactOptions {
  bool showAvailability = true;
  bool showCostPrice = false;
  bool showOnHand = true;
  bool showPrice = true;
  bool showStatus = true;
  bool showWholesalePrice = true;
};

// Total quantity less total reserved (each 0 when absent), never below 0.
double variantAvailableQuantity(const Variant& variant);
// The product name given, else "P (V)", P or V from the variant, else "Variant details".
QString variantDetailsTitle(const Variant& variant, const std::optional<QString>& productName);
// The SKU, else the product's code, else none.
std::optional<QString> variantDetailsSubtitle(const Variant& variant);
// The variant's facts; the "Variant" row is left out when the name equals `title`.
CatalogDetailFields variantDetailFacts(const Variant& variant, const QString& title, VariantFactOptions options);

// ---- catalogue items -------------------------------------------------------------------------

// The fields whose value is non-empty after trimming, in order, as passed.
CatalogDetailFields catalogItemShownFields(const CatalogDetailFields& fields);

// ---- stock quantity --------------------------------------------------------------------------

// The variant's base unit when it carries one, else the display unit of its units.
OptionalUnitRef stockQtyBaseUnit(const Variant& variant);
// The variant's base unit id when present, else the id of `stockQtyBaseUnit`.
Id stockQtyBaseUnitId(const Variant& variant);
// The available quantity in the variant's preferred display unit, with the unit's label.
QString stockQtyText(const Variant& variant);
// Whether some unit conversion names both units with a finite quantity above 0.
bool stockQtyCanOpenConversions(const Variant& variant);
// The available quantity in every unit, the base unit first.
std::vector<StockUnitQuantityEntry> stockQtyEntries(const Variant& variant);
// The quantity text of the first base entry; none without one.
std::optional<QString> stockQtyConversionsSubtitle(const std::vector<StockUnitQuantityEntry>& entries);
// 0.45 of the screen height up to 6 entries, 0.55 from 7.
double stockQtyConversionsInitialSize(int entryCount);

// ---- the centred product dialog --------------------------------------------------------------

inline constexpr int productDialogMaxWidth = 680;
inline constexpr int productDialogMaxHeight = 560;
// The dialog in a window: 40 px from the top, left and bottom edges, and from the right edge 40 px
// (560 px in windows wider than 1,100 px), at most 680 × 560 and only as high as its content,
// centred in what remains.
QRect productDetailsDialogRect(QSize window, int contentHeight);

}  // namespace tavoro
