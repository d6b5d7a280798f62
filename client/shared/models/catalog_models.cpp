/*
 * Turns catalogue JSON into plain records and back, and derives an image address and a display
 * text from them. Each fromJson fills a fresh record field by field through shared read helpers,
 * and the matching toJson writes the same snake_case keys, apart from a few fields that are only
 * read. A product's variant type holds a nested variant type and a list of values, so reading or
 * writing one handles those records too. The records keep no shared state; only the image address
 * depends on something outside them, the configured API base.
 */
#include "shared/models/catalog_models.h"

#include "app/config/app_config.h"
#include "shared/models/model_json.h"

namespace tavoro {

namespace image_address {

// Only the two characters at the seam matter: "base/" with "/a.png" drops one slash, "base" with
// "a.png" gains one, and both give "base/a.png". The remaining mixed cases already have a single
// slash and are simply concatenated.
QString join(const QString& base, const QString& path) {
  if (base.isEmpty()) return path;
  const bool baseSlash = base.endsWith(u'/');
  const bool pathSlash = path.startsWith(u'/');
  if (baseSlash && pathSlash) return base.left(base.size() - 1) + path;
  if (!baseSlash && !pathSlash) return base + u'/' + path;
  return base + path;
}

// The prefix must match in lower case at the very first character, so a leading blank makes an
// address count as relative.
bool isAbsolute(const QString& address) {
  return address.startsWith(QLatin1String("http://")) ||
         address.startsWith(QLatin1String("https://"));
}

}  // namespace image_address

ProductImage ProductImage::fromJson(const Json& json) {
  // The scope is a named local so that it lives until the return; an unnamed temporary would be
  // destroyed before the first field is read.
  RecordScope scope(json, "ProductImage");
  ProductImage i;
  i.id = readId(json, "id");
  i.productId = readId(json, "product_id");
  i.variantId = readId(json, "variant_id");
  i.name = strictText(json, "name");
  i.url = strictText(json, "url");
  i.type = strictText(json, "type");
  i.size = strictText(json, "size");
  // An absent flag becomes false here, so toJson later writes a definite false for it.
  i.isThumbnail = strictFlag(json, "is_thumbnail").value_or(false);
  i.createdAt = strictDate(json, "created_at");
  i.updatedAt = strictDate(json, "updated_at");
  i.accessUrl = strictText(json, "access_url");
  return i;
}

Json ProductImage::toJson() const {
  using namespace model_json;
  Json out = Json::object();
  out["id"] = id.toJson();
  out["product_id"] = productId.toJson();
  out["variant_id"] = variantId.toJson();
  out["name"] = text(name);
  out["url"] = text(url);
  out["type"] = text(type);
  out["size"] = text(size);
  out["is_thumbnail"] = isThumbnail;
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

QString ProductImage::completeUrl() const {
  // Blanks are trimmed before the test because isAbsolute looks at the first character; the
  // trimmed text is also what gets returned.
  const QString trimmedUrl = url.value_or(QString()).trimmed();
  if (!trimmedUrl.isEmpty() && image_address::isAbsolute(trimmedUrl)) return trimmedUrl;
  const QString source = accessUrl ? *accessUrl : url.value_or(QString());
  // Without this check a blank source would be joined to the base and yield an address that names
  // no image.
  if (source.trimmed().isEmpty()) return {};
  if (image_address::isAbsolute(source)) return source;
  return image_address::join(ApiConfig::baseUrl(), source);
}

ProductMetadata ProductMetadata::fromJson(const Json& json) {
  RecordScope scope(json, "ProductMetadata");
  ProductMetadata m;
  m.id = readId(json, "id");
  m.productId = readId(json, "product_id");
  m.name = strictText(json, "name");
  m.value = strictText(json, "value");
  m.createdAt = strictDate(json, "created_at");
  m.updatedAt = strictDate(json, "updated_at");
  return m;
}

Json ProductMetadata::toJson() const {
  using namespace model_json;
  Json out = Json::object();
  out["id"] = id.toJson();
  out["product_id"] = productId.toJson();
  out["name"] = text(name);
  out["value"] = text(value);
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

Brand Brand::fromJson(const Json& json) {
  RecordScope scope(json, "Brand");
  Brand b;
  // Unlike the other records here, a brand keeps its id as an optional integer, which is why
  // toJson writes it through integer() and not through Id::toJson.
  b.id = intOrNone(json, "id");
  b.name = strictText(json, "name");
  b.tagline = strictText(json, "tagline");
  b.isDeleted = strictFlag(json, "is_deleted").value_or(false);
  b.createdAt = strictDate(json, "created_at");
  b.updatedAt = strictDate(json, "updated_at");
  return b;
}

// The tagline is left out, so a brand read back from this output has none.
Json Brand::toJson() const {
  using namespace model_json;
  Json out = Json::object();
  out["id"] = integer(id);
  out["name"] = text(name);
  out["is_deleted"] = isDeleted;
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

VariantType VariantType::fromJson(const Json& json) {
  RecordScope scope(json, "VariantType");
  VariantType t;
  t.id = readId(json, "id");
  t.name = strictText(json, "name");
  t.defaultValue = strictText(json, "default_value");
  t.description = strictText(json, "description");
  t.isDefault = strictFlag(json, "is_default").value_or(false);
  t.isDeleted = strictFlag(json, "is_deleted").value_or(false);
  t.createdAt = strictDate(json, "created_at");
  t.updatedAt = strictDate(json, "updated_at");
  return t;
}

// Every field that fromJson reads is written again, so a new field needs a line in both methods.
Json VariantType::toJson() const {
  using namespace model_json;
  Json out = Json::object();
  out["id"] = id.toJson();
  out["name"] = text(name);
  out["default_value"] = text(defaultValue);
  out["description"] = text(description);
  out["is_default"] = isDefault;
  out["is_deleted"] = isDeleted;
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

ProductVariantValue ProductVariantValue::fromJson(const Json& json) {
  RecordScope scope(json, "ProductVariantValue");
  ProductVariantValue v;
  v.id = readId(json, "id");
  v.productVariantTypeId = readId(json, "product_variant_type_id");
  v.value = strictText(json, "value");
  v.isDeleted = strictFlag(json, "is_deleted").value_or(false);
  return v;
}

Json ProductVariantValue::toJson() const {
  using namespace model_json;
  Json out = Json::object();
  out["id"] = id.toJson();
  out["product_variant_type_id"] = productVariantTypeId.toJson();
  out["value"] = text(value);
  out["is_deleted"] = isDeleted;
  return out;
}

ProductVariantType ProductVariantType::fromJson(const Json& json) {
  RecordScope scope(json, "ProductVariantType");
  ProductVariantType t;
  t.id = readId(json, "id");
  t.productId = strictText(json, "product_id");
  t.variantTypeId = readId(json, "variant_type_id");
  t.status = strictText(json, "status");
  // No default is applied, so an absent flag stays none and remains distinct from false, unlike in
  // the value records below it.
  t.isDeleted = strictFlag(json, "is_deleted");
  t.createdAt = strictDate(json, "created_at");
  t.updatedAt = strictDate(json, "updated_at");
  t.variantType = strictObject<VariantType>(json, "variant_type");
  // A missing list becomes an empty one, which lets getValuesDisplay and toJson use it unchecked;
  // afterwards the two cases can't be told apart.
  t.values = strictList<ProductVariantValue>(json, "values").value_or(std::vector<ProductVariantValue>{});
  return t;
}

Json ProductVariantType::toJson() const {
  using namespace model_json;
  Json out = Json::object();
  out["id"] = id.toJson();
  out["product_id"] = text(productId);
  out["variant_type_id"] = variantTypeId.toJson();
  out["status"] = text(status);
  out["is_deleted"] = flag(isDeleted);
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  out["variant_type"] = nested(variantType);
  out["values"] = list(values);
  return out;
}

// Values "S", "M" (deleted) and "L" give "S, L". The dash depends on the stored list being empty,
// before filtering: if every value is deleted or empty, the result is an empty string.
QString ProductVariantType::getValuesDisplay() const {
  if (values.empty()) return QStringLiteral("-");
  QStringList shown;
  for (const ProductVariantValue& v : values) {
    if (v.isDeleted) continue;
    // A missing value is treated as empty text and skipped, so no stray separator appears.
    const QString text = v.value.value_or(QString());
    if (!text.isEmpty()) shown.append(text);
  }
  return shown.join(QStringLiteral(", "));
}

}  // namespace tavoro
