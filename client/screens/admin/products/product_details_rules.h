#pragma once
// What the product page decides without its widgets: the tab a route's "tab" word opens, the
// title, the entries of the actions menu, which tabs carry the phone's floating create button and
// search, and the Details tab's tags text and photo hint.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavoro {

struct Product;

// The five tabs in their order: Details, Specification, Variants, Variant Types, Images.
QStringList productDetailsTabLabels();

// The tab named by the route's word (trimmed, any letter case): "details" 0, "specification" or
// "specs" 1, "variants" 2, "variant-types" / "variant_types" / "variant types" 3, "images" 4; none
// for anything else or no word.
std::optional<int> productDetailsTabIndexFor(const std::optional<QString>& word);

// The loaded product's name, else the route's, trimmed; "Product Details" when both are blank.
QString productDetailsTitle(const std::optional<Product>& product, const std::optional<QString>& routeName);
// The name a long press copies: the same choice without the fallback; none when neither is set.
std::optional<QString> productDetailsCopyableName(const std::optional<Product>& product,
                                                  const std::optional<QString>& routeName);

// One entry of the page's actions menu.
struct ProductDetailsActionEntry {
  QString key;  // "__duplicate", or the status label
  QString text;
  bool enabled = true;
  bool operator==(const ProductDetailsActionEntry&) const = default;
};
inline const QString kProductDetailsDuplicateKey = QStringLiteral("__duplicate");
// "Duplicate", then "Set as " + each status label; the entry of the current status (compared
// without regard to case) is disabled. Without a product every entry is enabled.
QList<ProductDetailsActionEntry> productDetailsActionEntries(const std::optional<QString>& currentStatus);

// Tabs 1-3 carry the floating create button.
bool productDetailsIsFabTab(int tab);
// "Add Spec", "Create Variant", "Create Variant Type"; "Create" for any other tab.
QString productDetailsFabLabel(int tab);
// Tabs 2 and 3 offer the phone search.
bool productDetailsIsSearchableTab(int tab);
// "Search variant types..." on tab 3, else "Search variants...".
QString productDetailsSearchHint(int tab);

// The tags of a typed text: split at every ",", each piece trimmed, empty pieces dropped.
QStringList productDetailsTagsFromText(const QString& text);
// The product's non-blank tags (trimmed) joined by ", ".
QString productDetailsTagsText(const std::optional<QStringList>& tags);

// The line under the desktop photo card.
QString productDetailsPhotoHint(bool canManage, bool hasThumbnail);

}  // namespace tavoro
