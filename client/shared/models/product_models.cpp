/*
 * Reads product and marketplace hobby records from the server's JSON and derives the picture
 * addresses, price texts and stock sum shown for them. `Product::fromJson` stores the thumbnail
 * address as it was sent; it becomes a full address when `completeThumbnailUrl` passes it to
 * `image_address::productAddress`. Retail and wholesale ranges go through `pesoRangeText` with a
 * fixed sign, while cost ranges go through `FormatHelper::currency`. The copy methods return a
 * changed product and leave the one they are called on as it was.
 */
#include "shared/models/product_models.h"

#include <algorithm>

#include "app/config/app_config.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/model_json.h"

namespace tavoro {

namespace {

const QString kPeso = QStringLiteral("₱");

QString twoDecimals(double amount) { return QString::number(amount, 'f', 2); }

// Takes a null pointer as blank, so the result of `fieldValue` can be passed in unchecked.
bool notBlank(const Json* value) { return value && !textForm(*value).trimmed().isEmpty(); }

// The first non-empty "access_url", else "url", of an image object.
std::optional<QString> imageObjectAddress(const Json& image) {
  for (const char* key : {"access_url", "url"}) {
    const Json* value = fieldValue(image, key);
    if (value && !textForm(*value).isEmpty()) return textForm(*value);
  }
  return std::nullopt;
}

// The flag must be a JSON boolean: a text "true" or the number 1 does not mark an image. A flagged
// image without an address does not end the search, and the next flagged one is tried.
std::optional<QString> flaggedImageAddress(const Json& record) {
  for (const Json* image : listObjectElements(record, "images")) {
    const Json* flag = fieldValue(*image, "is_thumbnail");
    if (!flag || !flag->is_boolean() || !flag->get<bool>()) continue;
    if (auto address = imageObjectAddress(*image)) return address;
  }
  return std::nullopt;
}

// The product's picture: its own "thumbnail_url", its flagged image, then per variant the
// variant's "thumbnail_url", flagged image or any image.
std::optional<QString> extractThumbnail(const Json& json) {
  if (const Json* own = fieldValue(json, "thumbnail_url"); notBlank(own)) return textForm(*own);
  if (auto flagged = flaggedImageAddress(json)) return flagged;
  // The same choice of key as in `Product::fromJson`, so the picture comes from the list that also
  // fills `variants`.
  const char* variantsKey = isAbsent(json, "variants") ? "product_variants" : "variants";
  // One variant is searched completely before the next, so an unflagged image of the first variant
  // wins over a "thumbnail_url" of the second.
  for (const Json* variant : listObjectElements(json, variantsKey)) {
    if (const Json* thumb = fieldValue(*variant, "thumbnail_url"); notBlank(thumb))
      return textForm(*thumb);
    if (auto flagged = flaggedImageAddress(*variant)) return flagged;
    for (const Json* image : listObjectElements(*variant, "images"))
      if (auto address = imageObjectAddress(*image)) return address;
  }
  return std::nullopt;
}

// "variants_count": integer parse of the text form; anything else fails the record.
std::optional<qint64> readVariantsCount(const Json& json) {
  const Json* value = fieldValue(json, "variants_count");
  if (!value) return std::nullopt;
  // Tests whether a number was parsed, not its size, so a count of 0 is returned as 0 and does not
  // throw.
  if (auto parsed = integerParse(textForm(*value))) return parsed;
  throw JsonTypeError(QStringLiteral("Product.variants_count is not an integer"));
}

// A loose flag judged by text form, none for absent values and unknown words.
std::optional<bool> looseFlagByTextOrNone(const Json& json, std::string_view key) {
  if (isAbsent(json, key)) return std::nullopt;
  // The flag is read twice with opposite defaults. If the answers differ, the default decided and
  // not the value, so the word was unknown and the result is none.
  const bool whenTrue = looseFlagByText(json, key, true);
  if (whenTrue != looseFlagByText(json, key, false)) return std::nullopt;
  return whenTrue;
}

}  // namespace

namespace image_address {

// An absent or blank address gives an empty text rather than the bare API base; `hasImage` relies
// on that to see that there is no picture.
QString productAddress(const std::optional<QString>& address) {
  if (!address) return {};
  const QString trimmed = address->trimmed();
  if (trimmed.isEmpty()) return {};
  if (isAbsolute(trimmed)) return trimmed;
  for (const char* prefix : {"/uploads/", "/public/", "/images/"}) {
    if (trimmed.startsWith(QLatin1String(prefix))) {
      // The matched address already starts with a slash, so slashes at the end of the origin are
      // cut to avoid a double one.
      QString origin = AppConfig::serverOrigin();
      while (origin.endsWith(u'/')) origin.chop(1);
      return origin + trimmed;
    }
  }
  return join(ApiConfig::baseUrl(), trimmed);
}

}  // namespace image_address

// A missing amount takes the value of the other: 10 and none gives "₱10.00", and two missing
// amounts give "₱0.00". The amounts are printed in the order given, without sorting, so callers
// pass the lower one first.
QString pesoRangeText(std::optional<double> first, std::optional<double> second) {
  const double low = first ? *first : second.value_or(0);
  const double high = second ? *second : first.value_or(0);
  if (low == high) return kPeso + twoDecimals(low);
  return kPeso + twoDecimals(low) + QStringLiteral(" - ") + twoDecimals(high);
}

Product Product::fromJson(const Json& json) {
  RecordScope scope(json, "Product");
  Product p;
  p.id = readId(json, "id");
  p.code = strictText(json, "code");
  p.storeId = readId(json, "store_id");
  p.categoryId = readId(json, "category_id");
  p.name = strictText(json, "name");
  p.description = strictText(json, "description");
  p.tags = strictTextList(json, "tags");
  p.brandId = readId(json, "brand_id");
  p.defaultStockLocationId = readId(json, "default_stock_location_id");
  p.status = strictText(json, "status").value_or(QStringLiteral("Draft"));
  p.defaultStockLocation = strictObject<StockLocation>(json, "default_stock_location");
  p.category = strictObject<Category>(json, "category");
  p.brand = strictObject<Brand>(json, "brand");
  // Missing variants or images become empty vectors, so the stock and price methods can loop over
  // them without a check.
  p.variants = strictList<Variant>(json, isAbsent(json, "variants") ? "product_variants" : "variants")
                   .value_or(std::vector<Variant>{});
  p.images = strictList<ProductImage>(json, "images").value_or(std::vector<ProductImage>{});
  p.createdAt = strictDate(json, "created_at");
  p.updatedAt = strictDate(json, "updated_at");
  p.minPrice = strictDecimalText(json, "min_price");
  p.maxPrice = strictDecimalText(json, "max_price");
  p.minWholesalePrice = numberOrNone(json, "min_wholesale_price");
  p.maxWholesalePrice = numberOrNone(json, "max_wholesale_price");
  // Searches the raw record and not `p`, so it does not depend on the fields read above.
  p.thumbnailUrl = extractThumbnail(json);
  p.variantsCount = readVariantsCount(json);
  p.variantId = readId(json, "variant_id");
  p.showInCounter = looseFlagByText(json, "show_in_counter", true);
  p.listInOrvel = looseFlagByText(json, "list_in_orvel", false);
  p.orvelHobbyKey = anyText(json, "orvel_hobby_key");
  p.orvelCondition = anyText(json, "orvel_condition");
  p.isMadeToOrder = looseFlagByText(json, "is_made_to_order", false);
  // Kept as three states: unlike the flags above, a missing or unknown value stays none instead of
  // becoming a default.
  p.isMembership = looseFlagByTextOrNone(json, "is_membership");
  return p;
}

// Variants, images, prices, tags and the counter flag are not written, so a product sent through
// here and read back by `fromJson` loses them.
Json Product::toJson() const {
  using namespace model_json;
  Json out = Json::object();
  out["id"] = id.toJson();
  out["code"] = text(code);
  out["store_id"] = storeId.toJson();
  out["category_id"] = categoryId.toJson();
  out["name"] = text(name);
  out["description"] = text(description);
  out["brand"] = nested(brand);
  out["default_stock_location_id"] = defaultStockLocationId.toJson();
  out["default_stock_location"] = nested(defaultStockLocation);
  out["status"] = text(status);
  out["list_in_orvel"] = listInOrvel;
  out["orvel_hobby_key"] = text(orvelHobbyKey);
  out["orvel_condition"] = text(orvelCondition);
  return out;
}

QString Product::completeThumbnailUrl() const { return image_address::productAddress(thumbnailUrl); }

// An image record counts even if it has no address, so true does not promise a non-empty
// `completeThumbnailUrl`.
bool Product::hasImage() const {
  return !images.empty() || !completeThumbnailUrl().trimmed().isEmpty();
}

double Product::totalRemainingStock() const {
  double sum = 0;
  for (const Variant& v : variants) sum += v.totalQuantity.value_or(0);
  return sum;
}

QString Product::getPriceRange(bool showWholesale) const {
  const QString retail =
      !minPrice && !maxPrice ? kPeso + QStringLiteral("0.00") : pesoRangeText(minPrice, maxPrice);
  if (!showWholesale) return retail;
  std::optional<double> lowest, highest;
  for (const Variant& v : variants) {
    if (!v.wholesalePrice) continue;
    if (!lowest || *v.wholesalePrice < *lowest) lowest = v.wholesalePrice;
    if (!highest || *v.wholesalePrice > *highest) highest = v.wholesalePrice;
  }
  // Each bound is chosen separately, the product's own before the one found in the variants. With
  // no own minimum, an own maximum of 90 and variants at 50 and 70, the text is "₱50.00 - 90.00".
  const std::optional<double> low = minWholesalePrice ? minWholesalePrice : lowest;
  const std::optional<double> high = maxWholesalePrice ? maxWholesalePrice : highest;
  if (!low && !high) return retail;
  return pesoRangeText(low, high);
}

// A wholesale request without a wholesale price falls back to the retail price, and to the dash if
// that is missing too.
QString Product::formatCounterPrice(std::optional<double> price, bool wholesale,
                                    std::optional<double> wholesalePrice) {
  if (wholesale && wholesalePrice) return kPeso + twoDecimals(*wholesalePrice);
  if (!price) return QStringLiteral("—");
  return kPeso + twoDecimals(*price);
}

std::optional<QString> Product::costPriceRangeDisplay() const {
  std::optional<double> low, high;
  auto above = [](const std::optional<double>& v) { return v && *v > 0; };
  for (const Variant& v : variants) {
    // A cost of 0 or less counts as not set. A variant with minimum 0, cost 40 and maximum 60
    // spans 40 to 60; another with just a cost of 30 widens the product's range to 30 to 60.
    const std::optional<double> vLow =
        above(v.minCostPrice) ? v.minCostPrice : above(v.costPrice) ? v.costPrice : std::nullopt;
    const std::optional<double> vHigh =
        above(v.maxCostPrice) ? v.maxCostPrice : above(v.costPrice) ? v.costPrice : std::nullopt;
    if (vLow && (!low || *vLow < *low)) low = vLow;
    if (vHigh && (!high || *vHigh > *high)) high = vHigh;
  }
  if (!low && !high) return std::nullopt;
  // A variant may supply one bound alone, such as a maximum without minimum or cost. Filling the
  // other bound here makes both safe to dereference below.
  if (!low) low = high;
  if (!high) high = low;
  if (*low == *high) return FormatHelper::currency(*low);
  return FormatHelper::currency(*low) + QStringLiteral(" - ") +
         stripLeadingMoneySign(FormatHelper::currency(*high));
}

Product Product::copyWith(const ProductChanges& changes) const {
  Product copy = *this;
  if (changes.showInCounter) copy.showInCounter = *changes.showInCounter;
  if (changes.status) copy.status = *changes.status;
  return copy;
}

// An absent `thumbnail` clears the stored one, unlike in `copyWith`, whereas absent `newImages`
// keeps the current images.
Product Product::copyWithThumbnail(const std::optional<QString>& thumbnail,
                                   const std::optional<std::vector<ProductImage>>& newImages) const {
  Product copy = *this;
  copy.thumbnailUrl = thumbnail;
  if (newImages) copy.images = *newImages;
  return copy;
}

// Ids are compared by their text form. With images 3, 7 and 9 and an uploaded 7, the copy holds
// the new 7, then 3 and 9.
Product Product::withUploadedThumbnail(const ProductImage& uploaded, const QString& address) const {
  std::vector<ProductImage> list{uploaded};
  for (const ProductImage& old : images)
    if (old.id.toText() != uploaded.id.toText()) list.push_back(old);
  return copyWithThumbnail(address, list);
}

OrvelHobby OrvelHobby::fromJson(const Json& json) {
  RecordScope scope(json, "OrvelHobby");
  OrvelHobby h;
  // Without a slug the key is the word "null", which then also serves as the name if that is
  // blank.
  h.key = textOr(json, "slug", QStringLiteral("null"));
  const QString name = textOr(json, "name", QString()).trimmed();
  h.name = name.isEmpty() ? h.key : name;
  return h;
}

OrvelHobby OrvelHobby::fromSlug(const QString& slug) {
  QStringList words;
  // Empty parts are skipped, so `piece[0]` exists even for a slug with doubled hyphens.
  // "board-games" becomes "Board Games", while the key keeps the slug unchanged.
  for (QString piece : slug.split(u'-', Qt::SkipEmptyParts)) {
    piece[0] = piece[0].toUpper();
    words.append(piece);
  }
  return {slug, words.join(u' ')};
}

// Case is ignored, an absent brand equals an empty one, and `query` plays no part: "Pen" without a
// brand and "pen" with an empty brand both give "pen|".
QString SearchSuggestion::dedupeKey() const {
  return label.toLower() + u'|' + brand.value_or(QString()).toLower();
}

}  // namespace tavoro
