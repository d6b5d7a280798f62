#pragma once
// What is sold and stocked: the variant with its codes, prices, costs, stock figures, units and
// images, the company's units and conversions, ingredients and shelves. Stock quantities are in
// the variant's base unit.
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "shared/models/catalog_models.h"
#include "shared/models/category.h"
#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

// A company unit of measure.
struct Unit {
  Id id;
  std::optional<QString> name;
  std::optional<QString> abbreviation;
  Id companyId;
  bool isDefault = false;
  bool isDeleted = false;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static Unit fromJson(const Json& json);
  Json toJson() const;
};

// One "unit" equals `conversionQuantity` of "conversion_unit" (by convention the base unit).
struct UnitConversion {
  Id id;
  Id unitId;
  Id conversionUnitId;
  std::optional<double> conversionQuantity;
  Id companyId;
  bool isDeleted = false;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<Unit> unit;
  std::optional<Unit> conversionUnit;
  bool appliedToAll = false;  // not written

  static UnitConversion fromJson(const Json& json);
  Json toJson() const;
};

// The prices of one variant unit.
struct VariantUnitPrice {
  Id id;
  Id productVariantUnitId;
  std::optional<double> price;
  std::optional<double> wholesalePrice;
  std::optional<double> installmentPrice;

  static VariantUnitPrice fromJson(const Json& json);
  Json toJson() const;

  bool isEmpty() const { return !price && !wholesalePrice && !installmentPrice; }
};

// A selling or stock unit of a variant.
struct VariantUnit {
  Id id;
  Id productVariantId;
  Id unitConversionId;
  bool isDefault = false;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<UnitConversion> unitConversion;
  std::optional<VariantUnitPrice> unitPrice;

  static VariantUnit fromJson(const Json& json);
  Json toJson() const;
};

// The value a variant takes for one of its product's variant types.
struct VariantOption {
  Id id;
  Id variantId;
  Id productVariantValueId;
  bool isDeleted = false;
  std::optional<ProductVariantValue> productVariantValue;  // not written

  static VariantOption fromJson(const Json& json);
  Json toJson() const;
};

// The owning product's summary inside a variant (read only).
struct VariantProduct {
  Id id;
  std::optional<QString> name;
  std::optional<QString> code;
  std::optional<Brand> brand;
  std::optional<Category> category;
  std::optional<std::vector<ProductImage>> images;
  std::optional<QString> thumbnailUrl;
  bool isMadeToOrder = false;

  static VariantProduct fromJson(const Json& json);

  QString completeThumbnailUrl() const;
};

// A shelf inside a storage.
struct StockLocation {
  Id id;
  Id companyId;
  Id storageId;
  std::optional<QString> name;
  std::optional<QString> notes;
  std::optional<bool> isDeleted;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static StockLocation fromJson(const Json& json);
  Json toJson() const;
};

struct Variant;

// The changes `Variant::copyWith` applies; a clear switch wins over a given value.
struct VariantChanges {
  std::optional<QString> barCode;
  bool clearBarCode = false;
  std::optional<double> price;
  std::optional<double> installmentPrice;
  bool clearInstallmentPrice = false;
  std::optional<double> wholesalePrice;
  bool clearWholesalePrice = false;
  std::optional<VariantProduct> product;
};

// A sellable or stockable variant of a product.
struct Variant {
  Id id;
  Id companyId;
  Id storageId;
  Id productId;
  Id unitId;  // "base_unit_id", else "unit_id"
  std::optional<QString> barCode;
  std::optional<QString> qrCode;
  std::optional<QString> upcEan;
  std::optional<double> price;
  std::optional<double> installmentPrice;
  std::optional<double> wholesalePrice;
  std::optional<double> costPrice;
  std::optional<double> minCostPrice;   // only costs above 0
  std::optional<double> maxCostPrice;   // only costs above 0
  std::optional<double> lastCostPrice;  // only costs above 0
  std::optional<double> totalStockCost;
  std::optional<QString> sku;
  std::optional<QString> name;
  std::optional<QString> description;
  Id stockLocationId;
  std::optional<QString> status;
  std::optional<QString> availability;
  std::optional<bool> isDeleted;  // carried along only; none when not sent
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<QString> thumbnailUrl;
  std::optional<Unit> baseUnit;  // "base_unit", else "unit"
  std::optional<std::vector<VariantOption>> options;
  std::optional<std::vector<VariantUnit>> variantUnits;
  std::optional<VariantProduct> product;
  std::vector<ProductImage> images;
  std::optional<double> totalQuantity;  // base units; else the sum over "stocks"
  std::optional<double> totalReservedQuantity;
  bool alreadyAdded = false;

  static Variant fromJson(const Json& json);
  // Identity, codes and words only; prices, stock, units, images and the product summary are
  // not written, so a caller that keeps a variant stores them beside these keys.
  Json toJson() const;

  // The variant's own picture, else its product summary's, else empty.
  QString completeThumbnailUrl() const;
  // The flagged image, else the first, else none.
  std::optional<ProductImage> ownImage() const;
  // The cost proposed when stock is received: last, cost, highest, lowest (first above 0).
  std::optional<double> restockDefaultCostPrice() const;
  QString stockCostRangeDisplay(const std::function<QString(double)>& format) const;
  Variant copyWith(const VariantChanges& changes = {}) const;
};

// One ingredient of a made-to-order variant (read only).
struct VariantIngredient {
  Id id;
  Id ingredientVariantId;
  std::optional<double> quantity;
  std::optional<Variant> ingredientVariant;

  static VariantIngredient fromJson(const Json& json);

  QString displayName() const;
  QString unitLabel() const;
};

namespace image_address {

// The variant picture choice over images (flagged first, then any) and a stored address; paths
// are completed against the API base.
QString variantPicture(const std::vector<ProductImage>* images,
                       const std::optional<QString>& thumbnailUrl);
QString variantAddress(const std::optional<QString>& address);

}  // namespace image_address

// Removes a leading "PHP " or "₱" (with or without one space) from the high side of a range.
QString stripLeadingMoneySign(const QString& text);

}  // namespace tavoro
