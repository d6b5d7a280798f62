#pragma once
// The catalogue's small records: images, name-value detail rows, brands, variant types and their
// values. Products and variants are built from them.
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

// An image of a product or of a variant.
struct ProductImage {
  Id id;
  Id productId;
  Id variantId;
  std::optional<QString> name;
  std::optional<QString> url;  // absolute, or a path on the server
  std::optional<QString> type;
  std::optional<QString> size;
  bool isThumbnail = false;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<QString> accessUrl;  // read only, never written

  static ProductImage fromJson(const Json& json);
  Json toJson() const;

  // The address to fetch the image from; an absolute "url" wins, else "access_url" or "url"
  // completed against the API base.
  QString completeUrl() const;
};

// One name-value detail row of a product (such as "Weight: 1 kg").
struct ProductMetadata {
  Id id;
  Id productId;
  std::optional<QString> name;
  std::optional<QString> value;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static ProductMetadata fromJson(const Json& json);
  Json toJson() const;
};

struct Brand {
  std::optional<qint64> id;  // a text id is read as an integer
  std::optional<QString> name;
  std::optional<QString> tagline;  // not written
  bool isDeleted = false;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static Brand fromJson(const Json& json);
  Json toJson() const;
};

// A company-wide variant type such as a size or a colour.
struct VariantType {
  Id id;
  std::optional<QString> name;
  std::optional<QString> defaultValue;
  std::optional<QString> description;
  bool isDefault = false;
  bool isDeleted = false;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static VariantType fromJson(const Json& json);
  Json toJson() const;
};

// One value of a product's variant type (a size such as "L").
struct ProductVariantValue {
  Id id;
  Id productVariantTypeId;
  std::optional<QString> value;
  bool isDeleted = false;

  static ProductVariantValue fromJson(const Json& json);
  Json toJson() const;
};

// A variant type attached to one product, with the values that product uses.
struct ProductVariantType {
  Id id;
  std::optional<QString> productId;  // must be text
  Id variantTypeId;
  std::optional<QString> status;
  std::optional<bool> isDeleted;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<VariantType> variantType;
  std::vector<ProductVariantValue> values;

  static ProductVariantType fromJson(const Json& json);
  Json toJson() const;

  // "-" without values; else the live, non-empty values joined with ", ".
  QString getValuesDisplay() const;
};

namespace image_address {

// Joins a path to a base with exactly one "/" between them; an empty base keeps the path.
QString join(const QString& base, const QString& path);
bool isAbsolute(const QString& address);

}  // namespace image_address

}  // namespace tavoro
