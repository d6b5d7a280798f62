#include "shared/helpers/product_naming_helper.h"

#include <QRegularExpression>
#include <QSet>

#include <atomic>
#include <cmath>

#include "shared/models/product_models.h"
#include "shared/models/variant_models.h"

namespace tavoro {

namespace {

std::atomic<bool> g_showBrand{true};

constexpr int kMaxSuggestions = 12;

QString trimmedOrEmpty(const std::optional<QString>& text) {
  return text ? text->trimmed() : QString();
}

// Channel of the HSL to RGB formula, rounded to 0..255.
int hslChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  double v = p;
  if (t < 1.0 / 6) v = p + (q - p) * 6 * t;
  else if (t < 0.5) v = q;
  else if (t < 2.0 / 3) v = p + (q - p) * (2.0 / 3 - t) * 6;
  return int(std::lround(v * 255));
}

QColor fromHsl(double hueDegrees, double s, double l) {
  const double h = hueDegrees / 360.0;
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const double p = 2 * l - q;
  return QColor(hslChannel(p, q, h + 1.0 / 3), hslChannel(p, q, h), hslChannel(p, q, h - 1.0 / 3));
}

QString normalisedAvailability(const std::optional<QString>& key) {
  static const QRegularExpression runs(QStringLiteral("[\\s-]+"));
  QString text = trimmedOrEmpty(key).toUpper();
  return text.replace(runs, QStringLiteral("_"));
}

QString variantLabelPart(const Variant& variant) {
  const QString name = trimmedOrEmpty(variant.name);
  if (!name.isEmpty()) return name;
  return trimmedOrEmpty(variant.sku);
}

// A suggestion of a product name, a variant label part and a brand; none when its label is empty.
std::optional<SearchSuggestion> suggestion(const QString& productName, const QString& variantLabel,
                                           const QString& brandName) {
  const QString product = productName.trimmed();
  const QString variant = variantLabel.trimmed();
  const QString brand = brandName.trimmed();
  const bool differs = !variant.isEmpty() && variant.compare(product, Qt::CaseInsensitive) != 0;
  const bool added = differs && !product.contains(variant, Qt::CaseInsensitive);
  SearchSuggestion s;
  if (!product.isEmpty()) s.label = added ? product + QStringLiteral(" (") + variant + u')' : product;
  else if (added) s.label = variant;
  if (s.label.isEmpty()) return std::nullopt;
  QStringList parts;
  if (!product.isEmpty()) parts.append(product);
  if (differs) parts.append(variant);
  if (!brand.isEmpty()) parts.append(brand);
  s.query = parts.isEmpty() ? s.label : parts.join(u' ');
  if (!brand.isEmpty()) s.brand = brand;
  return s;
}

// Adds a suggestion unless it is missing or already seen; false once the list is full.
bool addSuggestion(std::vector<SearchSuggestion>& out, QSet<QString>& seen,
                   const std::optional<SearchSuggestion>& entry) {
  if (entry && !entry->label.isEmpty()) {
    const QString key = entry->dedupeKey();
    if (!seen.contains(key)) {
      seen.insert(key);
      out.push_back(*entry);
    }
  }
  return int(out.size()) < kMaxSuggestions;
}

}  // namespace

bool showBrandInItemName() { return g_showBrand.load(); }
void setShowBrandInItemName(bool show) { g_showBrand.store(show); }

QString catalogDisplayName(const std::optional<QString>& brandName,
                           const std::optional<QString>& productName,
                           const std::optional<QString>& variantName, const QString& fallback) {
  const QString brand = showBrandInItemName() ? displayBrandName(brandName).value_or(QString())
                                              : QString();
  const QString product = trimmedOrEmpty(productName);
  const QString variant = trimmedOrEmpty(variantName);
  QString name = product.isEmpty() ? variant : product;
  if (name.isEmpty()) return fallback;
  if (!brand.isEmpty() && !name.toLower().startsWith(brand.toLower()))
    name = brand + u' ' + name;
  if (!product.isEmpty() && !variant.isEmpty() &&
      product.compare(variant, Qt::CaseInsensitive) != 0)
    name += QStringLiteral(" (") + variant + u')';
  return name;
}

QString variantDisplayName(const Variant* variant, const QString& fallback) {
  std::optional<QString> brand, product, name;
  if (variant) {
    name = variant->name;
    if (variant->product) {
      product = variant->product->name;
      if (variant->product->brand) brand = variant->product->brand->name;
    }
  }
  return catalogDisplayName(brand, product, name, fallback);
}

QString variantDisplayName(const std::optional<Variant>& variant, const QString& fallback) {
  return variantDisplayName(variant ? &*variant : nullptr, fallback);
}

bool isBrandlessName(const std::optional<QString>& name) {
  static const QSet<QString> words = {
      "na",           "nan",          "notapplicable", "none",    "nil",     "null",
      "nobrand",      "nobrandname",  "noname",        "brandless", "unbranded", "generic",
      "genericbrand", "standard",     "standardbrand", "unknown", "unknownbrand", "ordinary",
      "default",      "other",        "others",        "misc",    "miscellaneous", "assorted",
      "local",        "plain"};
  QString folded;
  for (QChar c : name.value_or(QString()).toLower())
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) folded.append(c);
  return folded.isEmpty() || words.contains(folded);
}

std::optional<QString> displayBrandName(const std::optional<QString>& name) {
  if (isBrandlessName(name)) return std::nullopt;
  return name->trimmed();
}

QColor brandAccentColor(const std::optional<QString>& name) {
  static constexpr int hues[] = {200, 145, 25, 280, 340, 190, 45, 220};
  const QString trimmed = trimmedOrEmpty(name);
  if (trimmed.isEmpty()) return QColor::fromRgba(0xFF6B7280);
  quint32 hash = 0;
  for (QChar c : trimmed) hash = (hash * 31 + c.unicode()) & 0x7FFFFFFF;
  return fromHsl(hues[hash % 8], 0.55, 0.42);
}

QStringList searchQueryTokens(const QString& typed) {
  return typed.trimmed().toLower().split(u' ', Qt::SkipEmptyParts);
}

std::vector<int> matchingVariantIndexes(const Product& product, const QStringList& tokens) {
  if (tokens.isEmpty() || product.variants.empty()) return {};
  std::vector<int> scores;
  scores.reserve(product.variants.size());
  int best = 0;
  for (const Variant& v : product.variants) {
    QStringList fields;
    for (const auto* field : {&v.name, &v.sku, &v.barCode, &v.upcEan})
      if (*field) fields.append((*field)->toLower());
    int score = 0;
    for (const QString& token : tokens)
      if (std::any_of(fields.begin(), fields.end(), [&](const QString& f) { return f.contains(token); }))
        ++score;
    scores.push_back(score);
    best = std::max(best, score);
  }
  std::vector<int> out;
  if (best == 0) return out;
  for (size_t i = 0; i < scores.size(); ++i)
    if (scores[i] == best) out.push_back(int(i));
  return out;
}

std::vector<Variant> matchingVariants(const Product& product, const QStringList& tokens) {
  std::vector<Variant> out;
  for (const int i : matchingVariantIndexes(product, tokens)) out.push_back(product.variants[size_t(i)]);
  return out;
}

std::vector<SearchSuggestion> buildProductSuggestions(const std::vector<Product>& products,
                                                      const QString& typed) {
  const QStringList tokens = searchQueryTokens(typed);
  std::vector<SearchSuggestion> out;
  QSet<QString> seen;
  for (const Product& product : products) {
    if (int(out.size()) >= kMaxSuggestions) break;
    const QString name = trimmedOrEmpty(product.name);
    const QString brand = product.brand ? trimmedOrEmpty(product.brand->name) : QString();
    const std::vector<Variant> matches = matchingVariants(product, tokens);
    if (matches.empty()) {
      if (!addSuggestion(out, seen, suggestion(name, QString(), brand))) break;
      continue;
    }
    bool room = true;
    for (const Variant& v : matches)
      if (!(room = addSuggestion(out, seen, suggestion(name, variantLabelPart(v), brand)))) break;
    if (!room) break;
  }
  return out;
}

std::vector<SearchSuggestion> buildVariantSuggestions(const std::vector<Variant>& variants) {
  std::vector<SearchSuggestion> out;
  QSet<QString> seen;
  for (const Variant& v : variants) {
    if (int(out.size()) >= kMaxSuggestions) break;
    QString product, brand;
    if (v.product) {
      product = trimmedOrEmpty(v.product->name);
      if (v.product->brand) brand = trimmedOrEmpty(v.product->brand->name);
    }
    if (!addSuggestion(out, seen, suggestion(product, variantLabelPart(v), brand))) break;
  }
  return out;
}

AvailabilityInfo availabilityInfo(const std::optional<QString>& key) {
  const QString normal = normalisedAvailability(key);
  if (normal == QLatin1String("IN_STOCK"))
    return {QStringLiteral("In Stock"), QStringLiteral("IN STOCK"), StatusTone::success, {}};
  if (normal == QLatin1String("LOW_STOCK"))
    return {QStringLiteral("Low Stock"), QStringLiteral("LOW"), StatusTone::warning,
            QColor::fromRgba(0xFFCA8A04)};
  if (normal == QLatin1String("OUT_OF_STOCK"))
    return {QStringLiteral("Out of Stock"), QStringLiteral("OUT"), StatusTone::danger, {}};
  if (normal == QLatin1String("PRE_ORDER"))
    return {QStringLiteral("Pre-order"), QStringLiteral("PRE"), StatusTone::info, {}};
  if (normal == QLatin1String("BACK_ORDER"))
    return {QStringLiteral("Back-order"), QStringLiteral("BACK"), StatusTone::info, {}};
  QString label = trimmedOrEmpty(key);
  if (label.isEmpty()) label = QStringLiteral("Unknown");
  return {label, label.toUpper(), StatusTone::neutral, {}};
}

bool availabilityNeedsRibbon(const std::optional<QString>& key) {
  const QString normal = normalisedAvailability(key);
  return normal == QLatin1String("LOW_STOCK") || normal == QLatin1String("OUT_OF_STOCK");
}

}  // namespace tavoro
