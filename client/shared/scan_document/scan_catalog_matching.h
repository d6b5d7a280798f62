#pragma once
// Matching the lines of a scanned document to the store's catalogue, as every review of a reading
// does it (restock, sale): the variants other lines already took, the walk on to the next
// unmatched line, the picker's texts of a variant, and the picker's paged search, whose empty
// first page asks the line's own search words (longest query first) and keeps the query that
// answered for the later pages.
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "shared/models/variant_models.h"
#include "shared/scan_document/scanned_document.h"

namespace tavoro {

inline bool isMatchedScannedLine(const ScannedDocumentItem& line) { return !line.variantId.isNone(); }

// The text forms of the variant ids matched to the lines other than `line` (all of them for a line
// that is not among `lines`).
QSet<QString> scannedVariantIdsTakenExcept(const std::vector<ScannedDocumentLine>& lines,
                                           const ScannedDocumentLine& line);
// The first unmatched line after `line`, wrapping round; none when `line` is not among `lines` or
// every line is matched.
ScannedDocumentLine nextUnmatchedScannedLine(const std::vector<ScannedDocumentLine>& lines,
                                             const ScannedDocumentLine& line);

// Product and variant name, trimmed: "Unnamed variant" with neither, the one there is, the product
// alone when they are equal, else product + `joiner` + variant.
QString scannedVariantPickerLabel(const Variant& variant, const QString& joiner);
// The trimmed SKU and brand name that are not blank, joined by " · "; none when both are.
std::optional<QString> scannedVariantPickerSubLabel(const Variant& variant);
// The picker row's end: the price line (the wholesale price first while the store shows it, then
// the retail price, joined by " / "; "" with neither) and the stock line (on hand, floored at 0,
// the base unit's short label, " On Hand").
struct ScannedVariantPickerTrailing {
  QString price;
  QString stock;
};
ScannedVariantPickerTrailing scannedVariantPickerTrailing(const Variant& variant, bool showWholesalePrice);
// "Matching “<name>”" for the line's trimmed scanned name; "" for a blank one.
QString scannedLinePickerSubtitle(const ScannedDocumentLine& line);

// One run of the walk-on product picker: the line a pick goes to, the ids it must not list, and the
// query that filled the empty search's first page.
struct ScanCatalogPickerRun {
  ScannedDocumentLine current;
  QSet<QString> taken;
  std::optional<QString> automaticQuery;

  // The walk moved on to `next`: its taken ids, and its own automatic search.
  void moveTo(ScannedDocumentLine next, QSet<QString> nextTaken);
};

using ScanCatalogSearch = std::function<QCoro::Task<QList<Variant>>(QString query, int page)>;

// The picker's paged search: a typed query as typed (trimmed); an empty one on page 2 and later the
// remembered query ("" without one); an empty one on page 1 the line's search queries in turn, the
// first non-empty answer winning, else the whole catalogue's first page. A failing query ends it
// (the failure travels). `alive` gone: an empty page, nothing more asked.
QCoro::Task<QList<Variant>> scanCatalogPickerPage(ScanCatalogSearch search, std::shared_ptr<ScanCatalogPickerRun> run,
                                                  QPointer<QObject> alive, QString query, int page);

}  // namespace tavoro
