/*
 * Turns tab numbers, route words, product fields and status labels into the texts and yes/no
 * answers the product page needs. The functions hold no state, so they can be called in whatever
 * order suits the page. What ties them together is the tab number: a label's position in the list
 * is the number that the route word, floating button and search functions work with, so moving or
 * inserting a tab means changing all of them together.
 */
#include "screens/admin/products/product_details_rules.h"

#include "shared/models/all_status.h"
#include "shared/models/product_models.h"

namespace tavoro {

QStringList productDetailsTabLabels() {
  return {QStringLiteral("Details"), QStringLiteral("Specification"), QStringLiteral("Variants"),
          QStringLiteral("Variant Types"), QStringLiteral("Images")};
}

std::optional<int> productDetailsTabIndexFor(const std::optional<QString>& word) {
  if (!word) return std::nullopt;
  // Folding the word once lets the comparisons below stay exact and lower case: " Specs " becomes
  // "specs" and gives 1.
  const QString w = word->trimmed().toLower();
  if (w == QLatin1String("details")) return 0;
  if (w == QLatin1String("specification") || w == QLatin1String("specs")) return 1;
  if (w == QLatin1String("variants")) return 2;
  if (w == QLatin1String("variant-types") || w == QLatin1String("variant_types") ||
      w == QLatin1String("variant types")) {
    return 3;
  }
  if (w == QLatin1String("images")) return 4;
  return std::nullopt;
}

std::optional<QString> productDetailsCopyableName(const std::optional<Product>& product,
                                                  const std::optional<QString>& routeName) {
  // The source is picked before the trim: a product name that is set but blank still wins over the
  // route's name, and the result is then none.
  const QString name = (product && product->name ? *product->name : routeName.value_or(QString())).trimmed();
  if (name.isEmpty()) return std::nullopt;
  return name;
}

QString productDetailsTitle(const std::optional<Product>& product, const std::optional<QString>& routeName) {
  return productDetailsCopyableName(product, routeName).value_or(QStringLiteral("Product Details"));
}

QList<ProductDetailsActionEntry> productDetailsActionEntries(const std::optional<QString>& currentStatus) {
  QList<ProductDetailsActionEntry> entries{{kProductDetailsDuplicateKey, QStringLiteral("Duplicate"), true}};
  for (const auto& word : ProductStatus::words()) {
    const QString label = ProductStatus(word.value).label();
    // The bare label serves both as the entry's key and as the text compared here, so the caller
    // has to pass the status as a label, not as a number or the "Set as" text.
    const bool current = currentStatus && currentStatus->compare(label, Qt::CaseInsensitive) == 0;
    entries.append({label, QStringLiteral("Set as ") + label, !current});
  }
  return entries;
}

bool productDetailsIsFabTab(int tab) { return tab >= 1 && tab <= 3; }

QString productDetailsFabLabel(int tab) {
  switch (tab) {
    case 1: return QStringLiteral("Add Spec");
    case 2: return QStringLiteral("Create Variant");
    case 3: return QStringLiteral("Create Variant Type");
    default: return QStringLiteral("Create");
  }
}

bool productDetailsIsSearchableTab(int tab) { return tab == 2 || tab == 3; }

QString productDetailsSearchHint(int tab) {
  return tab == 3 ? QStringLiteral("Search variant types...") : QStringLiteral("Search variants...");
}

QStringList productDetailsTagsFromText(const QString& text) {
  QStringList tags;
  // "a, ,b" splits into "a", " " and "b" and gives two tags. An empty text splits into one empty
  // piece, which is dropped, so the list is empty. Repeated tags are kept, in typed order.
  for (const QString& piece : text.split(QLatin1Char(','))) {
    const QString tag = piece.trimmed();
    if (!tag.isEmpty()) tags << tag;
  }
  return tags;
}

// Text made here reads back through productDetailsTagsFromText as the same list as long as no tag
// contains a comma itself.
QString productDetailsTagsText(const std::optional<QStringList>& tags) {
  QStringList shown;
  if (tags)
    for (const QString& tag : *tags)
      if (!tag.trimmed().isEmpty()) shown << tag.trimmed();
  return shown.join(QStringLiteral(", "));
}

QString productDetailsPhotoHint(bool canManage, bool hasThumbnail) {
  if (canManage) {
    return hasThumbnail ? QStringLiteral("Tap image to view, or camera to change")
                        : QStringLiteral("Tap to upload a product image");
  }
  return hasThumbnail ? QStringLiteral("Tap image to view") : QStringLiteral("No image uploaded yet");
}

}  // namespace tavoro
