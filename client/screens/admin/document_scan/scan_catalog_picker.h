#pragma once
// The product picker of a scanned document's review, opened for one line: "Select Product", the
// line's "Matching “…”" subtitle, the variants other lines took left out, the automatic search of
// the line's own words while the box is empty, and, when `walk` is on, the walk on to the next
// unmatched line after each pick (the picker stays open until none is left).
//
// `Review` is the review's state: it gives the picker texts of a variant, the catalogue page
// (`_searchCatalog`), the taken ids and next unmatched line of a line, applies a pick
// (`_applyPickedVariant`), and says whether a pick may still change it (`canPickVariant`).
#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "shared/scan_document/scan_catalog_matching.h"
#include "widgets/shared/forms/search_picker_list.h"
#include "widgets/shared/forms/search_picker_sheet.h"

namespace tavoro {

// A variant's picker row end: the price line over the stock line.
inline PickerTrailing scanCatalogPickerTrailing(const Variant& variant, bool showWholesalePrice) {
  const ScannedVariantPickerTrailing texts = scannedVariantPickerTrailing(variant, showWholesalePrice);
  PickerTrailing trailing;
  trailing.text = texts.price;
  trailing.subText = texts.stock;
  return trailing;
}

template <typename Review>
QCoro::Task<void> showScanCatalogPicker(QWidget* page, QPointer<Review> review, ScannedDocumentLine line, bool walk) {
  if (!page || !review || !line) co_return;
  auto run = std::make_shared<ScanCatalogPickerRun>();
  run->current = line;
  run->taken = review->_variantIdsTakenExcept(line);

  AsyncSearchPickerOptions<Variant> options;
  options.title = QStringLiteral("Select Product");
  options.hint = QStringLiteral("Search product, variant, or SKU...");
  options.labelOf = [](const Variant& v) { return Review::_variantPickerLabel(v); };
  options.subLabelOf = [](const Variant& v) { return Review::_variantPickerSubLabel(v); };
  options.trailingOf = [review](const Variant& v) -> std::optional<PickerTrailing> {
    if (!review) return std::nullopt;
    return review->_variantPickerTrailing(v);
  };
  options.subtitleBuilder = [run]() -> std::optional<QString> {
    const QString subtitle = scannedLinePickerSubtitle(run->current);
    if (subtitle.isEmpty()) return std::nullopt;
    return subtitle;
  };
  ScanCatalogSearch search = [review](QString query, int pageNumber) -> QCoro::Task<QList<Variant>> {
    if (!review) co_return QList<Variant>();
    co_return co_await review->_searchCatalog(std::move(query), pageNumber);
  };
  options.pagedSearchFunction = [search, run, review](QString query, int pageNumber) {
    return scanCatalogPickerPage(search, run, QPointer<QObject>(review.data()), std::move(query), pageNumber);
  };
  options.excludeItem = [run](const Variant& v) { return !v.id.isNone() && run->taken.contains(v.id.toText()); };
  options.onPicked = [review, run, walk](const Variant& v) -> bool {
    if (!review || !review->canPickVariant()) return false;
    review->_applyPickedVariant(run->current, v);
    if (!walk) return false;
    ScannedDocumentLine next = review->_nextUnmatched(run->current);
    if (!next) return false;
    run->moveTo(next, review->_variantIdsTakenExcept(next));
    return true;  // stays open on the next unmatched line
  };
  (void)co_await SearchPickerSheet::showAsync<Variant>(page, std::move(options));
}

}  // namespace tavoro
