/*
 * Turns one scanned line into the texts a phone row paints and plugs that conversion into the
 * shared row model and list. The list creates its model, and the model is handed partsOf as its
 * converter and the same key prefix that scanDocumentLineKey uses, so a row can be looked up from
 * its line object.
 */
#include "screens/admin/inventory/restock/scan_document/scan_document_review_rows.h"

#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"

namespace tavoro {

QString scanDocumentLineKey(const ScannedDocumentLine& line) {
  return ScanReviewRowModel::lineKey(QStringLiteral("restock_line_"), line);
}

QFont scanDocumentReviewFont(double pixelSize, QFont::Weight weight, bool italic) {
  return LineItemListView::rowFont(pixelSize, weight, italic);
}

ScanDocumentReviewRowModel::ScanDocumentReviewRowModel(QObject* parent)
    : ScanReviewRowModel(QStringLiteral("restock_line_"), &ScanDocumentReviewRowModel::partsOf, parent) {}

ScanReviewRowParts ScanDocumentReviewRowModel::partsOf(const ScannedDocumentItem& line) {
  // variantId alone decides between matched and new; a product that was matched earlier but is
  // switched off counts as new here.
  const bool matched = !line.variantId.isNone();
  ScanReviewRowParts parts;
  if (matched) {
    const QString label = line.matchedLabel();
    parts.title = label.isEmpty() ? QStringLiteral("Matched product") : label;
    parts.note = line.variantSku.value_or(QString()).trimmed();
  } else {
    parts.title = line.displayName();
    parts.note = QStringLiteral("New · tap to match instead");
  }
  parts.noteItalic = !matched;
  QStringList quantity{formatInventoryQty(line.quantity)};
  if (matched) {
    const QString unit = line.unitLabel().trimmed();
    if (!unit.isEmpty()) quantity << unit;
  }
  quantity << QStringLiteral("×") << FormatHelper::currency(line.costPrice.value_or(0));
  parts.detail = quantity.join(u' ');
  // A line without a cost counts as 0, so 3 pieces with no cost show a zero amount instead of a
  // blank.
  parts.amount = FormatHelper::currency(line.quantity * line.costPrice.value_or(0));
  return parts;
}

ScanDocumentReviewRowList::ScanDocumentReviewRowList(QWidget* parent)
    : ScanReviewRowList(QStringLiteral("restock_scan_review_rows"), new ScanDocumentReviewRowModel(), parent) {}

}  // namespace tavoro
