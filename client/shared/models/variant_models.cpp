/*
 * Turns JSON records into variants with their units, conversions, prices, options, shelves and
 * ingredients, and writes part of each back as flat records that hold ids in place of nested
 * objects. The readers nest: an ingredient reads a Variant, which in turn reads its units,
 * options, images and product summary. On top of the read values sit the display rules: which
 * picture stands for a variant, which cost is proposed or shown as a range, and which name or unit
 * label an ingredient gets. These rules treat blank text and costs not above 0 as missing and move
 * on to the next candidate.
 */
#include "shared/models/variant_models.h"

#include <QRegularExpression>

#include "app/config/app_config.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/model_json.h"

namespace tavoro {

namespace {

// Stock cost: decimal parse of the text form; unparsable or not above 0 gives none.
std::optional<double> stockCost(const Json& json, std::string_view key) {
  const Json* value = fieldValue(json, key);
  if (!value) return std::nullopt;
  const std::optional<double> parsed = decimalParse(textForm(*value));
  // Written as a negated "> 0" so that a NaN is dropped too; "<= 0" would let it through. A cost
  // of 0 becomes none, so it never shows as the low end of a range.
  if (!parsed || !(*parsed > 0)) return std::nullopt;
  return parsed;
}

// "total_quantity", else the sum of the lots' "quantity" (absent counts 0); none without both.
std::optional<double> readTotalQuantity(const Json& json) {
  // A sent total wins over the lots, even when it is 0.
  if (!isAbsent(json, "total_quantity")) return strictDecimalText(json, "total_quantity");
  const auto lots = strictListElements(json, "stocks");
  if (!lots) return std::nullopt;
  // Lots of 2.5, no quantity and 4 give 6.5. An empty list of lots gives 0, which is a known
  // total, unlike the none returned without a list.
  double sum = 0;
  for (const Json* lot : *lots) sum += strictDecimalText(*lot, "quantity").value_or(0);
  return sum;
}

// Repeats the above-0 test at display time, because costPrice is read without it and the cost
// fields are public, so a caller can set them to 0.
std::optional<double> positive(const std::optional<double>& value) {
  return value && *value > 0 ? value : std::nullopt;
}

}  // namespace

QString stripLeadingMoneySign(const QString& text) {
  // Static, so the pattern is built once. The anchor limits the removal to the start of the text.
  // "PHP" counts only with its space: "PHP 5" and "₱5" both become "5", while "PHP5" stays whole.
  static const QRegularExpression sign(QStringLiteral("^(PHP |₱ ?)"));
  QString out = text;
  return out.remove(sign);
}

namespace image_address {

// An empty result means "no address" to the callers here, which then try their next candidate.
// Blank text must therefore end as empty before the join; otherwise it would become the bare API
// base and count as a picture.
QString variantAddress(const std::optional<QString>& address) {
  if (!address) return {};
  const QString trimmed = address->trimmed();
  if (trimmed.isEmpty()) return {};
  if (isAbsolute(trimmed)) return trimmed;
  return join(ApiConfig::baseUrl(), trimmed);
}

namespace {

// The access address goes first; a missing or blank one falls back to the plain url.
QString imageAddress(const ProductImage& image) {
  const QString access = variantAddress(image.accessUrl);
  return access.isEmpty() ? variantAddress(image.url) : access;
}

}  // namespace

// Returns the first address that is not empty. A null list acts like an empty one and leads
// straight to the thumbnail.
QString variantPicture(const std::vector<ProductImage>* images,
                       const std::optional<QString>& thumbnailUrl) {
  if (images) {
    for (const ProductImage& image : *images) {
      // A flagged image without an address does not end the search. With an unflagged "a.png"
      // followed by a flagged image whose addresses are blank, this pass finds nothing and the
      // next one returns the completed "a.png".
      if (!image.isThumbnail) continue;
      const QString address = imageAddress(image);
      if (!address.isEmpty()) return address;
    }
    for (const ProductImage& image : *images) {
      const QString address = imageAddress(image);
      if (!address.isEmpty()) return address;
    }
  }
  return variantAddress(thumbnailUrl);
}

}  // namespace image_address

// ---- Unit, UnitConversion ---------------------------------------------------------------------

Unit Unit::fromJson(const Json& json) {
  RecordScope scope(json, "Unit");
  Unit u;
  u.id = readId(json, "id");
  u.name = strictText(json, "name");
  u.abbreviation = strictText(json, "abbreviation");
  u.companyId = readId(json, "company_id");
  u.isDefault = strictFlag(json, "is_default").value_or(false);
  u.isDeleted = strictFlag(json, "is_deleted").value_or(false);
  u.createdAt = strictDate(json, "created_at");
  u.updatedAt = strictDate(json, "updated_at");
  return u;
}

Json Unit::toJson() const {
  using namespace model_json;
  Json out = Json::object();
  out["id"] = id.toJson();
  out["name"] = text(name);
  out["abbreviation"] = text(abbreviation);
  out["company_id"] = companyId.toJson();
  out["is_default"] = isDefault;
  out["is_deleted"] = isDeleted;
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

UnitConversion UnitConversion::fromJson(const Json& json) {
  RecordScope scope(json, "UnitConversion");
  UnitConversion c;
  c.id = readId(json, "id");
  c.unitId = readId(json, "unit_id");
  c.conversionUnitId = readId(json, "conversion_unit_id");
  c.conversionQuantity = strictDecimalText(json, "conversion_quantity");
  c.companyId = readId(json, "company_id");
  c.isDeleted = strictFlag(json, "is_deleted").value_or(false);
  c.createdAt = strictDate(json, "created_at");
  c.updatedAt = strictDate(json, "updated_at");
  c.unit = objectIfMap<Unit>(json, "unit");
  c.conversionUnit = objectIfMap<Unit>(json, "conversion_unit");
  c.appliedToAll = strictFlag(json, "applied_to_all").value_or(false);
  return c;
}

// The nested unit and conversionUnit are left out, so reading the result back gives their ids but
// not their names.
Json UnitConversion::toJson() const {
  using namespace model_json;
  Json out = Json::object();
  out["id"] = id.toJson();
  out["unit_id"] = unitId.toJson();
  out["conversion_unit_id"] = conversionUnitId.toJson();
  // The key is written even when there is no quantity.
  out["conversion_quantity"] = conversionQuantity ? Json(*conversionQuantity) : Json();
  out["company_id"] = companyId.toJson();
  out["is_deleted"] = isDeleted;
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

// ---- Variant units ----------------------------------------------------------------------------

VariantUnitPrice VariantUnitPrice::fromJson(const Json& json) {
  RecordScope scope(json, "VariantUnitPrice");
  VariantUnitPrice p;
  p.id = readId(json, "id");
  p.productVariantUnitId = readId(json, "product_variant_unit_id");
  p.price = numberOrNone(json, "price");
  p.wholesalePrice = numberOrNone(json, "wholesale_price");
  p.installmentPrice = numberOrNone(json, "installment_price");
  return p;
}

Json VariantUnitPrice::toJson() const {
  auto number = [](const std::optional<double>& v) { return v ? Json(*v) : Json(); };
  Json out = Json::object();
  out["id"] = id.toJson();
  out["product_variant_unit_id"] = productVariantUnitId.toJson();
  out["price"] = number(price);
  out["wholesale_price"] = number(wholesalePrice);
  out["installment_price"] = number(installmentPrice);
  return out;
}

VariantUnit VariantUnit::fromJson(const Json& json) {
  RecordScope scope(json, "VariantUnit");
  VariantUnit u;
  u.id = readId(json, "id");
  u.productVariantId = readId(json, "product_variant_id");
  u.unitConversionId = readId(json, "unit_conversion_id");
  u.isDefault = trueOnlyFlag(json, "is_default");
  u.createdAt = strictDate(json, "created_at");
  u.updatedAt = strictDate(json, "updated_at");
  u.unitConversion = objectIfMap<UnitConversion>(json, "unit_conversion");
  u.unitPrice = objectIfMap<VariantUnitPrice>(json, "unit_price");
  return u;
}

// The nested conversion and prices are not written. A caller that needs the prices must write
// unitPrice through its own toJson.
Json VariantUnit::toJson() const {
  using namespace model_json;
  Json out = Json::object();
  out["id"] = id.toJson();
  out["product_variant_id"] = productVariantId.toJson();
  out["unit_conversion_id"] = unitConversionId.toJson();
  out["is_default"] = isDefault;
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

VariantOption VariantOption::fromJson(const Json& json) {
  RecordScope scope(json, "VariantOption");
  VariantOption o;
  o.id = readId(json, "id");
  o.variantId = readId(json, "variant_id");
  o.productVariantValueId = readId(json, "product_variant_value_id");
  o.isDeleted = strictFlag(json, "is_deleted").value_or(false);
  o.productVariantValue = strictObject<ProductVariantValue>(json, "product_variant_value");
  return o;
}

Json VariantOption::toJson() const {
  Json out = Json::object();
  out["id"] = id.toJson();
  out["variant_id"] = variantId.toJson();
  out["product_variant_value_id"] = productVariantValueId.toJson();
  out["is_deleted"] = isDeleted;
  return out;
}

// ---- VariantProduct, StockLocation ------------------------------------------------------------

VariantProduct VariantProduct::fromJson(const Json& json) {
  RecordScope scope(json, "VariantProduct");
  VariantProduct p;
  p.id = readId(json, "id");
  p.name = strictText(json, "name");
  p.code = strictText(json, "code");
  p.brand = strictObject<Brand>(json, "brand");
  p.category = strictObject<Category>(json, "category");
  p.images = strictList<ProductImage>(json, "images");
  p.thumbnailUrl = strictText(json, "thumbnail_url");
  p.isMadeToOrder = trueOnlyFlag(json, "is_made_to_order");
  return p;
}

QString VariantProduct::completeThumbnailUrl() const {
  // The pointer refers to this object's own list and is used only during the call; null stands for
  // a list that was not sent.
  return image_address::variantPicture(images ? &*images : nullptr, thumbnailUrl);
}

StockLocation StockLocation::fromJson(const Json& json) {
  RecordScope scope(json, "StockLocation");
  StockLocation s;
  s.id = readId(json, "id");
  s.companyId = readId(json, "company_id");
  s.storageId = readId(json, "storage_id");
  s.name = strictText(json, "name");
  s.notes = strictText(json, "notes");
  // Kept optional, where Unit falls back to false, so an unsent flag is not turned into a definite
  // "not deleted".
  s.isDeleted = strictFlag(json, "is_deleted");
  s.createdAt = strictDate(json, "created_at");
  s.updatedAt = strictDate(json, "updated_at");
  return s;
}

Json StockLocation::toJson() const {
  using namespace model_json;
  Json out = Json::object();
  out["id"] = id.toJson();
  out["company_id"] = companyId.toJson();
  out["storage_id"] = storageId.toJson();
  out["name"] = text(name);
  out["notes"] = text(notes);
  out["is_deleted"] = flag(isDeleted);
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

// ---- Variant ----------------------------------------------------------------------------------

Variant Variant::fromJson(const Json& json) {
  RecordScope scope(json, "Variant");
  Variant v;
  v.id = readId(json, "id");
  v.companyId = readId(json, "company_id");
  v.storageId = readId(json, "storage_id");
  v.productId = readId(json, "product_id");
  // The key is chosen by presence, and separately from the choice between "base_unit" and "unit"
  // below. A record with "base_unit_id" and only a "unit" object takes its id from the first and
  // its baseUnit from the second.
  v.unitId = readId(json, isAbsent(json, "base_unit_id") ? "unit_id" : "base_unit_id");
  v.barCode = strictText(json, "bar_code");
  v.qrCode = strictText(json, "qr_code");
  v.upcEan = strictText(json, "upc_ean");
  v.price = strictDecimalText(json, "price");
  v.installmentPrice = numberOrNone(json, "installment_price");
  v.wholesalePrice = numberOrNone(json, "wholesale_price");
  // Not filtered like the three stock costs below, so a cost of 0 is kept; code that needs a real
  // cost has to test for above 0 itself.
  v.costPrice = strictDecimalText(json, "cost_price");
  v.minCostPrice = stockCost(json, "min_cost_price");
  v.maxCostPrice = stockCost(json, "max_cost_price");
  v.lastCostPrice = stockCost(json, "last_cost_price");
  v.totalStockCost = strictDecimalText(json, "total_stock_cost");
  v.sku = strictText(json, "sku");
  v.name = strictText(json, "name");
  v.description = strictText(json, "description");
  v.stockLocationId = readId(json, "stock_location_id");
  v.status = strictText(json, "status");
  v.availability = strictText(json, "availability");
  v.isDeleted = strictFlag(json, "is_deleted");
  v.createdAt = strictDate(json, "created_at");
  v.updatedAt = strictDate(json, "updated_at");
  v.thumbnailUrl = strictText(json, "thumbnail_url");
  v.baseUnit = strictObject<Unit>(json, isAbsent(json, "base_unit") ? "unit" : "base_unit");
  v.options = strictList<VariantOption>(json, "options");
  // Assigned only when the key is there, so variantUnits stays none for "not sent". The shape
  // check runs before the list is read.
  if (!isAbsent(json, "variant_units")) {
    requireListOrAbsent(json, "variant_units");
    v.variantUnits = listOfObjects<VariantUnit>(json, "variant_units");
  }
  v.product = strictObject<VariantProduct>(json, "product");
  // Unlike options and variantUnits, a missing list becomes an empty one, so callers can loop over
  // images without a check.
  v.images = strictList<ProductImage>(json, "images").value_or(std::vector<ProductImage>{});
  v.totalQuantity = readTotalQuantity(json);
  v.totalReservedQuantity = strictDecimalText(json, "total_reserved_quantity");
  v.alreadyAdded = trueOnlyFlag(json, "already_added");
  return v;
}

Json Variant::toJson() const {
  using namespace model_json;
  Json out = Json::object();
  out["id"] = id.toJson();
  out["company_id"] = companyId.toJson();
  out["storage_id"] = storageId.toJson();
  out["product_id"] = productId.toJson();
  // Written as "unit_id" whichever key it came from. Reading it back works because fromJson turns
  // to "unit_id" when "base_unit_id" is absent.
  out["unit_id"] = unitId.toJson();
  out["bar_code"] = text(barCode);
  out["qr_code"] = text(qrCode);
  out["upc_ean"] = text(upcEan);
  out["sku"] = text(sku);
  out["name"] = text(name);
  out["description"] = text(description);
  out["status"] = text(status);
  out["availability"] = text(availability);
  out["stock_location_id"] = stockLocationId.toJson();
  out["is_deleted"] = flag(isDeleted);
  return out;
}

QString Variant::completeThumbnailUrl() const {
  const QString own = image_address::variantPicture(&images, thumbnailUrl);
  // The variant's own thumbnail address has already been tried here, so it wins over the product's
  // images.
  if (!own.isEmpty() || !product) return own;
  return product->completeThumbnailUrl();
}

// Chooses by flag and position alone. Unlike variantPicture it does not look at addresses, so the
// image returned may have none and can differ from the picture shown. The result is a copy.
std::optional<ProductImage> Variant::ownImage() const {
  for (const ProductImage& image : images)
    if (image.isThumbnail) return image;
  if (!images.empty()) return images.front();
  return std::nullopt;
}

// The order of this list is the priority. With no last cost, a cost of 0, a highest of 12 and a
// lowest of 9, the 0 is skipped and 12 is proposed.
std::optional<double> Variant::restockDefaultCostPrice() const {
  for (const auto& cost : {lastCostPrice, costPrice, maxCostPrice, minCostPrice})
    if (cost && *cost > 0) return cost;
  return std::nullopt;
}

// Needs a callable format: calling an empty std::function throws, and only the "-" result avoids
// the call.
QString Variant::stockCostRangeDisplay(const std::function<QString(double)>& format) const {
  const std::optional<double> low = positive(minCostPrice);
  const std::optional<double> high = positive(maxCostPrice);
  if (!low || !high) {
    // With one end known, that end is shown alone. The variant's plain cost counts only when both
    // are missing, and "-" stands for no cost above 0.
    const std::optional<double> shown = low ? low : high ? high : positive(costPrice);
    return shown ? format(*shown) : QStringLiteral("-");
  }
  if (*low == *high) return format(*low);
  // The sign is shown once, on the low side. If format gives "₱10.00" and "₱12.00", the result is
  // "₱10.00 - 12.00".
  return format(*low) + QStringLiteral(" - ") + stripLeadingMoneySign(format(*high));
}

// None in the changes means "keep", so a value can only be removed through its clear switch. Price
// and product have no such switch: they can be replaced but not emptied. All other fields are
// carried over as they are.
Variant Variant::copyWith(const VariantChanges& changes) const {
  Variant copy = *this;
  if (changes.clearBarCode) copy.barCode.reset();
  else if (changes.barCode) copy.barCode = changes.barCode;
  if (changes.price) copy.price = changes.price;
  if (changes.clearInstallmentPrice) copy.installmentPrice.reset();
  else if (changes.installmentPrice) copy.installmentPrice = changes.installmentPrice;
  if (changes.clearWholesalePrice) copy.wholesalePrice.reset();
  else if (changes.wholesalePrice) copy.wholesalePrice = changes.wholesalePrice;
  if (changes.product) copy.product = changes.product;
  return copy;
}

// ---- VariantIngredient ------------------------------------------------------------------------

VariantIngredient VariantIngredient::fromJson(const Json& json) {
  RecordScope scope(json, "VariantIngredient");
  VariantIngredient i;
  i.id = readId(json, "id");
  i.ingredientVariantId = readId(json, "ingredient_variant_id");
  i.quantity = numberOrNone(json, "quantity");
  i.ingredientVariant = strictObject<Variant>(json, "ingredient_variant");
  return i;
}

QString VariantIngredient::displayName() const {
  return variantDisplayName(ingredientVariant ? &*ingredientVariant : nullptr,
                            QStringLiteral("Supply"));
}

// Gives the trimmed name, else the trimmed abbreviation. The result is empty when the ingredient
// variant or its base unit is missing, or when both texts are blank, so callers must expect an
// empty label.
QString VariantIngredient::unitLabel() const {
  if (!ingredientVariant || !ingredientVariant->baseUnit) return {};
  const Unit& unit = *ingredientVariant->baseUnit;
  const QString name = unit.name.value_or(QString()).trimmed();
  if (!name.isEmpty()) return name;
  return unit.abbreviation.value_or(QString()).trimmed();
}

}  // namespace tavoro
