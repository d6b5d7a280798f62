#include "screens/admin/orders/add_sale/sale_scan_review_rows.h"

#include "screens/admin/orders/add_sale/sale_scan_review_controller.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"

#include <QColor>

namespace tavoro {

QString saleLineKey(const ScannedDocumentLine& line) {
  return QStringLiteral("sale_line_") + QString::number(quintptr(line.get()));
}

QString SaleScanReviewRowModel::titleOf(const ScannedDocumentItem& line) {
  const QString label = line.matchedLabel();
  return label.isEmpty() ? line.displayName() : label;
}

QString SaleScanReviewRowModel::noteOf(const ScannedDocumentItem& line) {
  if (!SaleScanReviewController::isMatched(line)) return QStringLiteral("Tap to match");
  return line.variantSku.value_or(QString()).trimmed();
}

QString SaleScanReviewRowModel::detailOf(const ScannedDocumentItem& line) {
  QStringList parts{SaleScanReviewController::_formatNumber(line.quantity)};
  const QString unit = line.unitLabel().trimmed();
  if (!unit.isEmpty()) parts << unit;
  parts << QStringLiteral("×") << FormatHelper::currency(line.sellingPrice.value_or(0));
  return parts.join(u' ');
}

QString SaleScanReviewRowModel::amountOf(const ScannedDocumentItem& line) {
  return FormatHelper::currency(SaleScanReviewController::lineAmount(line));
}

void SaleScanReviewRowModel::setLines(const std::vector<ScannedDocumentLine>& lines) {
  if (lines == _lines) {
    if (!_lines.empty()) emit dataChanged(index(0), index(int(_lines.size()) - 1));
    return;
  }
  beginResetModel();
  _lines = lines;
  endResetModel();
}

int SaleScanReviewRowModel::rowOf(const ScannedDocumentLine& line) const {
  for (size_t i = 0; i < _lines.size(); ++i) {
    if (_lines[i] == line) return int(i);
  }
  return -1;
}

int SaleScanReviewRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_lines.size()); }

QVariant SaleScanReviewRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(_lines.size())) return {};
  const ScannedDocumentItem& line = *_lines[size_t(index.row())];
  const bool matched = SaleScanReviewController::isMatched(line);
  switch (role) {
    case Qt::DisplayRole: return titleOf(line);
    case keyRole:
    case ListRoles::automationId: return saleLineKey(_lines[size_t(index.row())]);
    case Qt::AccessibleTextRole: {
      QStringList parts{titleOf(line)};
      for (const QString& part : {noteOf(line), detailOf(line), amountOf(line)})
        if (!part.isEmpty()) parts << part;
      return parts.join(QStringLiteral(", "));
    }
    case LineItemRoles::note: return noteOf(line);
    case LineItemRoles::noteIcon: return int(matched ? AppIcon::none : AppIcon::error);
    case LineItemRoles::noteColor: return matched ? QVariant() : QVariant(kit::destructiveRed);
    case LineItemRoles::detail: return detailOf(line);
    case LineItemRoles::amount: return amountOf(line);
    default: return {};
  }
}

SaleScanReviewRowList::SaleScanReviewRowList(QWidget* parent) : LineItemListView(parent) {
  setObjectName(QStringLiteral("sale_scan_review_rows"));
  _model = new SaleScanReviewRowModel(this);
  setModel(_model);
}

}  // namespace tavoro
