/*
 * Builds the display names of catalogue items and shortens unit names for use beside quantities.
 * Names are assembled from trimmed parts, with a process-wide switch and a list of placeholder
 * brands deciding whether the brand takes part. Unit labels are looked up in static tables that
 * are built on first use, the second being derived from the first. The lookups work on lower-cased
 * text, while the results keep the letter case written in the table.
 */
#include "shared/helpers/catalog_naming_helper.h"

#include <QHash>
#include <QSet>

namespace tavoro {

namespace {

// Read on every call of catalogDisplayName, so a change affects only names built afterwards; texts
// already made keep their form.
bool showBrand = true;

// Entries must be in the folded form that isBrandlessName produces, lower-case letters and digits
// only. An entry such as "n/a" would never match, because the name has become "na" by then.
const QSet<QString>& brandlessWords() {
  static const QSet<QString> words{
      "na",      "nan",      "notapplicable", "none",          "nil",      "null",     "nobrand",
      "nobrandname", "noname", "brandless",   "unbranded",     "generic",  "genericbrand",
      "standard", "standardbrand", "unknown", "unknownbrand",  "ordinary", "default",  "other",
      "others",  "misc",     "miscellaneous", "assorted",      "local",    "plain"};
  return words;
}

const QHash<QString, QString>& unitWords() {
  static const QHash<QString, QString> words = [] {
    struct Row {
      // Rows with fewer than four names leave the remaining pointers null, which the fill loop
      // skips. A fifth name needs a larger array.
      const char* abbreviation;
      const char* names[4];
    };
    // Names must be lower-case, since they become the lookup keys. A name listed in two rows would
    // take the abbreviation of the later row, because insert replaces the earlier value.
    static const Row table[] = {
        {"pc", {"piece"}},
        {"pcs", {"pieces"}},
        {"set", {"set"}},
        {"sets", {"sets"}},
        {"box", {"box", "boxes"}},
        {"pk", {"pack", "packs"}},
        {"pkt", {"packet"}},
        {"pr", {"pair", "pairs"}},
        {"dz", {"dozen"}},
        {"btl", {"bottle", "bottles"}},
        {"can", {"can", "cans"}},
        {"bag", {"bag", "bags"}},
        {"sk", {"sack", "sacks"}},
        {"roll", {"roll", "rolls"}},
        {"tube", {"tube"}},
        {"tin", {"tin"}},
        {"cs", {"case", "cases"}},
        {"unit", {"unit", "units"}},
        {"g", {"gram", "grams"}},
        {"kg", {"kilogram", "kilograms", "kilo"}},
        {"L", {"liter", "liters", "litre", "litres"}},
        {"mL", {"milliliter", "milliliters", "millilitre", "millilitres"}},
        {"m", {"meter", "meters", "metre", "metres"}},
        {"cm", {"centimeter", "centimeters"}},
        {"in", {"inch", "inches"}},
        {"ft", {"foot", "feet"}},
        {"gal", {"gallon", "gallons"}},
    };
    QHash<QString, QString> out;
    for (const Row& row : table)
      for (const char* name : row.names)
        if (name) out.insert(QString::fromLatin1(name), QString::fromLatin1(row.abbreviation));
    return out;
  }();
  return words;
}

// Each abbreviation of the word table, lower-cased, to the abbreviation as written.
const QHash<QString, QString>& canonicalUnitAbbreviations() {
  static const QHash<QString, QString> abbreviations = [] {
    QHash<QString, QString> out;
    // Iterating a QHash yields its values, here the abbreviations. Several words share one, so the
    // same pair is inserted repeatedly without effect: "liter" and "litres" both lead to "l" for
    // "L".
    for (const QString& abbreviation : unitWords()) out.insert(abbreviation.toLower(), abbreviation);
    return out;
  }();
  return abbreviations;
}

}  // namespace

bool CatalogNamingHelper::showBrandInItemName() { return showBrand; }
void CatalogNamingHelper::setShowBrandInItemName(bool show) { showBrand = show; }

// Only a full match after folding counts: "No-Brand" becomes "nobrand" and is brandless, while
// "Other 1" becomes "other1" and stays a brand.
bool CatalogNamingHelper::isBrandlessName(const std::optional<QString>& name) {
  QString folded;
  for (QChar c : name.value_or(QString()).toLower())
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) folded.append(c);
  return folded.isEmpty() || brandlessWords().contains(folded);
}

std::optional<QString> CatalogNamingHelper::displayBrandName(const std::optional<QString>& name) {
  if (isBrandlessName(name)) return std::nullopt;
  // The dereference relies on the check above: an absent name folds to empty text, counts as
  // brandless and has already returned.
  return name->trimmed();
}

QString CatalogNamingHelper::catalogDisplayName(const std::optional<QString>& brandName,
                                                const std::optional<QString>& productName,
                                                const std::optional<QString>& variantName,
                                                const QString& fallback) {
  const QString brand = showBrand ? displayBrandName(brandName).value_or(QString()) : QString();
  const QString product = productName.value_or(QString()).trimmed();
  const QString variant = variantName.value_or(QString()).trimmed();
  // With only a variant name, that name becomes the base and the bracket step is skipped, so it
  // does not appear twice.
  const QString base = product.isEmpty() ? variant : product;
  if (base.isEmpty()) return fallback;
  QString out = base;
  // Ignores letter case, so brand "Acme" with product "ACME Soap" stays "ACME Soap" and is not
  // given a second "Acme".
  if (!brand.isEmpty() && !base.toLower().startsWith(brand.toLower())) out = brand + u' ' + base;
  if (!product.isEmpty() && !variant.isEmpty() && product.toLower() != variant.toLower())
    out += QStringLiteral(" (") + variant + u')';
  return out;
}

QString CatalogNamingHelper::shortUnitLabel(const std::optional<QString>& label) {
  if (!label) return QString();
  const QString trimmed = label->trimmed();
  // The length test comes before the table: "Pack" has 4 characters and stays as it is, while
  // "Packs" has 5 and becomes "pk".
  if (trimmed.size() <= 4) return trimmed;
  return unitWords().value(trimmed.toLower(), trimmed);
}

QString CatalogNamingHelper::unitAbbreviationLabel(const std::optional<QString>& label) {
  if (!label) return QString();
  const QString trimmed = label->trimmed();
  if (trimmed.isEmpty()) return QString();
  const QString lower = trimmed.toLower();
  const QString singular = lower.endsWith(u's') ? lower.chopped(1) : lower;
  const auto& words = unitWords();
  const auto& canonical = canonicalUnitAbbreviations();
  if (auto it = words.find(singular); it != words.end()) return *it;
  // Needed for plurals that do not end in a bare "s": "inches" loses one letter and becomes
  // "inche", which is no key, but the full word is listed.
  if (auto it = words.find(lower); it != words.end()) return *it;
  if (auto it = canonical.find(singular); it != canonical.end()) return *it;
  if (auto it = canonical.find(lower); it != canonical.end()) return *it;
  return trimmed;
}

}  // namespace tavoro
