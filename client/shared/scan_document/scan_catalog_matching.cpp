/*
 * Walks a scanned document's unmatched lines past the catalogue and feeds the product picker.
 * Lines are told apart by shared pointer, so two lines with equal content stay distinct. The
 * picker's state lives in one shared run: moveTo puts the next line and its taken ids there, and
 * the paged search reads the line from it and writes back the query that answered. An empty search
 * must therefore ask page 1 before its later pages.
 */
#include "shared/scan_document/scan_catalog_matching.h"

#include <QStringList>

#include <algorithm>

#include "shared/helpers/format_helper.h"
#include "shared/helpers/stock_unit_helper.h"

namespace tavoro {

namespace {

QString trimmedText(const std::optional<QString>& value) { return value ? value->trimmed() : QString(); }

// The abbreviation wins; the unit's name serves only when the abbreviation is missing or blank.
QString baseUnitShortLabel(const Variant& variant) {
  if (!variant.baseUnit) return QString();
  QString label = trimmedText(variant.baseUnit->abbreviation);
  if (label.isEmpty()) label = trimmedText(variant.baseUnit->name);
  return label.isEmpty() ? QString() : shortUnitLabel(label);
}

}  // namespace

QSet<QString> scannedVariantIdsTakenExcept(const std::vector<ScannedDocumentLine>& lines,
                                           const ScannedDocumentLine& line) {
  QSet<QString> taken;
  for (const ScannedDocumentLine& other : lines) {
    // Identity decides here: if lines A and B both hold variant 7, asking for A still yields 7,
    // because B took it too.
    if (!other || other == line || !isMatchedScannedLine(*other)) continue;
    taken.insert(other->variantId.toText());
  }
  return taken;
}

ScannedDocumentLine nextUnmatchedScannedLine(const std::vector<ScannedDocumentLine>& lines,
                                             const ScannedDocumentLine& line) {
  const auto at = std::find(lines.begin(), lines.end(), line);
  // Getting past this check proves the list is not empty, so the modulo below never divides by
  // zero.
  if (!line || at == lines.end()) return nullptr;
  const size_t count = lines.size();
  const size_t index = size_t(at - lines.begin());
  // The last step comes back to the line itself: with 3 lines and index 1 the order is 2, 0, 1. A
  // line that is the only unmatched one left is thus its own answer.
  for (size_t step = 1; step <= count; ++step) {
    const ScannedDocumentLine& candidate = lines[(index + step) % count];
    if (candidate && !isMatchedScannedLine(*candidate)) return candidate;
  }
  return nullptr;
}

QString scannedVariantPickerLabel(const Variant& variant, const QString& joiner) {
  const QString product = variant.product ? trimmedText(variant.product->name) : QString();
  const QString name = trimmedText(variant.name);
  if (product.isEmpty()) return name.isEmpty() ? QStringLiteral("Unnamed variant") : name;
  if (!name.isEmpty() && name != product) return product + joiner + name;
  return product;
}

std::optional<QString> scannedVariantPickerSubLabel(const Variant& variant) {
  QStringList parts;
  const QString sku = trimmedText(variant.sku);
  if (!sku.isEmpty()) parts.append(sku);
  if (variant.product && variant.product->brand) {
    const QString brand = trimmedText(variant.product->brand->name);
    if (!brand.isEmpty()) parts.append(brand);
  }
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" · "));
}

ScannedVariantPickerTrailing scannedVariantPickerTrailing(const Variant& variant, bool showWholesalePrice) {
  QStringList prices;
  if (showWholesalePrice && variant.wholesalePrice) prices.append(FormatHelper::currency(*variant.wholesalePrice));
  if (variant.price) prices.append(FormatHelper::currency(*variant.price));
  // A missing quantity counts as 0, and 3 in total with 5 reserved shows 0, not -2.
  const double onHand =
      std::max(0.0, variant.totalQuantity.value_or(0) - variant.totalReservedQuantity.value_or(0));
  const QString unit = baseUnitShortLabel(variant);
  QString stock = formatStockQuantity(onHand);
  if (!unit.isEmpty()) stock += QLatin1Char(' ') + unit;
  stock += QStringLiteral(" On Hand");
  return {prices.join(QStringLiteral(" / ")), stock};
}

QString scannedLinePickerSubtitle(const ScannedDocumentLine& line) {
  const QString name = line ? line->name.trimmed() : QString();
  if (name.isEmpty()) return QString();
  return QStringLiteral("Matching \u201c") + name + QStringLiteral("\u201d");
}

void ScanCatalogPickerRun::moveTo(ScannedDocumentLine next, QSet<QString> nextTaken) {
  current = std::move(next);
  taken = std::move(nextTaken);
  // Without this, page 2 of the new line's empty search would continue the previous line's query.
  automaticQuery.reset();
}

// The parameters are taken by value so that the coroutine keeps its own copies while it is
// suspended; references could dangle by then.
QCoro::Task<QList<Variant>> scanCatalogPickerPage(ScanCatalogSearch search, std::shared_ptr<ScanCatalogPickerRun> run,
                                                  QPointer<QObject> alive, QString query, int page) {
  if (!alive || !run) co_return QList<Variant>();
  const QString typed = query.trimmed();
  if (!typed.isEmpty()) co_return co_await search(typed, page);
  if (page > 1) co_return co_await search(run->automaticQuery.value_or(QString()), page);
  const QStringList queries = scannedLineSearchQueries(run->current ? run->current->name : QString());
  for (const QString& q : queries) {
    QList<Variant> found = co_await search(q, 1);
    // The owner may have gone while the search was pending, so it is checked again before the run
    // is touched.
    if (!alive) co_return QList<Variant>();
    if (!found.isEmpty()) {
      run->automaticQuery = q;
      co_return found;
    }
  }
  run->automaticQuery = QString();
  co_return co_await search(QString(), 1);
}

}  // namespace tavoro
