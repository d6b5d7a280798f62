#pragma once
// One naming rule for catalogue items (brand shown or hidden the same way everywhere), the
// type-ahead suggestion ranking, and the labels of variant availability keys.
#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "app/config/status_palette.h"

namespace tavoro {

struct Product;
struct Variant;
struct SearchSuggestion;

// Process-wide: whether catalogue names start with the brand. Set from the store's counter
// settings ("show_brand_in_item_name") whenever they are fetched or the behaviour settings load
// or save; on until then.
bool showBrandInItemName();
void setShowBrandInItemName(bool show);

QString catalogDisplayName(const std::optional<QString>& brandName,
                           const std::optional<QString>& productName,
                           const std::optional<QString>& variantName = std::nullopt,
                           const QString& fallback = QString());
QString variantDisplayName(const Variant* variant, const QString& fallback = QString());
QString variantDisplayName(const std::optional<Variant>& variant, const QString& fallback = QString());

// True for empty names and the words that mean "no real brand" (N/A, No Brand, generic, ...).
bool isBrandlessName(const std::optional<QString>& name);
std::optional<QString> displayBrandName(const std::optional<QString>& name);
// A stable tint per brand name; grey for no name.
QColor brandAccentColor(const std::optional<QString>& name);

QStringList searchQueryTokens(const QString& typed);
// The variants matching the most tokens (by name, SKU, barcode or UPC/EAN), in variant order.
std::vector<Variant> matchingVariants(const Product& product, const QStringList& tokens);
// Their positions in `product.variants`.
std::vector<int> matchingVariantIndexes(const Product& product, const QStringList& tokens);
std::vector<SearchSuggestion> buildProductSuggestions(const std::vector<Product>& products,
                                                      const QString& typed);
std::vector<SearchSuggestion> buildVariantSuggestions(const std::vector<Variant>& variants);

struct AvailabilityInfo {
  QString label;
  QString shortTag;
  StatusTone tone = StatusTone::neutral;
  std::optional<QColor> color;  // low stock only; else the tone's colours
};

AvailabilityInfo availabilityInfo(const std::optional<QString>& key);
// Low and out of stock get a ribbon on variant cards.
bool availabilityNeedsRibbon(const std::optional<QString>& key);

}  // namespace tavoro
