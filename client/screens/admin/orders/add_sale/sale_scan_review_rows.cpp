/*
 * Turns one scanned sale line into the texts, icon and colour of a phone row and gives the list
 * the model that does so. The base model is handed `partsOf` as a plain function, so a row is
 * worked out from its line alone. The note's text and its red icon both follow the controller's
 * `isMatched`, so they agree.
 */
#include "screens/admin/orders/add_sale/sale_scan_review_rows.h"

#include "screens/admin/orders/add_sale/sale_scan_review_controller.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/kit_metrics.h"

namespace tavoro {

QString saleLineKey(const ScannedDocumentLine& line) {
  return ScanReviewRowModel::lineKey(QStringLiteral("sale_line_"), line);
}

SaleScanReviewRowModel::SaleScanReviewRowModel(QObject* parent)
    : ScanReviewRowModel(QStringLiteral("sale_line_"), &SaleScanReviewRowModel::partsOf, parent) {}

QString SaleScanReviewRowModel::titleOf(const ScannedDocumentItem& line) {
  const QString label = line.matchedLabel();
  return label.isEmpty() ? line.displayName() : label;
}

QString SaleScanReviewRowModel::noteOf(const ScannedDocumentItem& line) {
  if (!SaleScanReviewController::isMatched(line)) return QStringLiteral("Tap to match");
  return line.variantSku.value_or(QString()).trimmed();
}

ScanReviewRowParts SaleScanReviewRowModel::partsOf(const ScannedDocumentItem& line) {
  const bool matched = SaleScanReviewController::isMatched(line);
  ScanReviewRowParts parts;
  parts.title = titleOf(line);
  parts.note = noteOf(line);
  QStringList detail{SaleScanReviewController::_formatNumber(line.quantity)};
  // A blank unit is left out before the join, so 2 at ₱150.00 reads "2 × ₱150.00" with single
  // spaces. A line without a selling price shows a price of zero.
  const QString unit = line.unitLabel().trimmed();
  if (!unit.isEmpty()) detail << unit;
  detail << QStringLiteral("×") << FormatHelper::currency(line.sellingPrice.value_or(0));
  parts.detail = detail.join(u' ');
  parts.amount = FormatHelper::currency(SaleScanReviewController::lineAmount(line));
  if (!matched) {
    parts.noteIcon = AppIcon::error;
    parts.noteColor = kit::destructiveRed;
  }
  return parts;
}

SaleScanReviewRowList::SaleScanReviewRowList(QWidget* parent)
    : ScanReviewRowList(QStringLiteral("sale_scan_review_rows"), new SaleScanReviewRowModel(), parent) {}

}  // namespace tavoro
