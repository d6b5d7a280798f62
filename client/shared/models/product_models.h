#pragma once
// The catalogue product, the marketplace hobby it can be listed under, and search suggestions.
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "shared/models/all_status.h"
#include "shared/models/catalog_models.h"
#include "shared/models/category.h"
#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

struct Product;

// The changes `Product::copyWith` applies; fields not given keep their value.
struct ProductChanges {
  std::optional<bool> showInCounter;
  std::optional<QString> status;
};

// A catalogue product or a service.
struct Product {
  Id id;
  std::optional<QString> code;
  Id storeId;
  Id categoryId;
  std::optional<QString> name;
  std::optional<QString> description;
  std::optional<QStringList> tags;
  Id brandId;
  Id defaultStockLocationId;
  QString status = QStringLiteral("Draft");
  std::optional<StockLocation> defaultStockLocation;
  std::optional<Category> category;
  std::optional<Brand> brand;
  std::vector<Variant> variants;  // "variants", else "product_variants"
  std::vector<ProductImage> images;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<double> minPrice;
  std::optional<double> maxPrice;
  std::optional<double> minWholesalePrice;
  std::optional<double> maxWholesalePrice;
  std::optional<QString> thumbnailUrl;  // found in the record, its images or its variants
  std::optional<qint64> variantsCount;
  Id variantId;
  bool showInCounter = true;
  bool listInOrvel = false;
  std::optional<QString> orvelHobbyKey;
  std::optional<QString> orvelCondition;
  bool isMadeToOrder = false;
  std::optional<bool> isMembership;

  static Product fromJson(const Json& json);
  // Identity, brand, shelf, status and the marketplace listing fields.
  Json toJson() const;

  ProductStatus productStatus() const { return ProductStatus::fromLabel(status); }
  QString completeThumbnailUrl() const;
  bool hasImage() const;
  double totalRemainingStock() const;
  // Fixed "₱" texts, two decimals, no grouping.
  QString getPriceRange(bool showWholesale = false) const;
  static QString formatCounterPrice(std::optional<double> price, bool wholesale,
                                    std::optional<double> wholesalePrice);
  // In the company currency; none when no variant has a cost above 0.
  std::optional<QString> costPriceRangeDisplay() const;
  Product copyWith(const ProductChanges& changes = {}) const;
  Product copyWithThumbnail(const std::optional<QString>& thumbnail,
                            const std::optional<std::vector<ProductImage>>& newImages = {}) const;
  // A copy showing an uploaded thumbnail at once: its address as the thumbnail, the image first,
  // then the others without one of the same id.
  Product withUploadedThumbnail(const ProductImage& uploaded, const QString& address) const;
};

// A hobby of the Orvel marketplace under which a product is listed.
struct OrvelHobby {
  QString key;  // slug
  QString name;

  static OrvelHobby fromJson(const Json& json);
  static OrvelHobby fromSlug(const QString& slug);

  bool operator==(const OrvelHobby& other) const { return key == other.key; }
};

// One entry of a search suggestion list.
struct SearchSuggestion {
  QString label;
  std::optional<QString> brand;
  QString query;

  static SearchSuggestion plain(const QString& text) { return {text, std::nullopt, text}; }
  // Entries with the same key count as one.
  QString dedupeKey() const;
};

namespace image_address {

// Absolute addresses unchanged; "/uploads/", "/public/" and "/images/" on the server origin;
// anything else joined to the API base.
QString productAddress(const std::optional<QString>& address);

}  // namespace image_address

// "₱" and the amount range of two amounts ("₱10.00", "₱10.00 - 25.50").
QString pesoRangeText(std::optional<double> first, std::optional<double> second);

}  // namespace tavoro

// Pages and dialogs hand a product back in a QVariant.
Q_DECLARE_METATYPE(tavoro::Product)
