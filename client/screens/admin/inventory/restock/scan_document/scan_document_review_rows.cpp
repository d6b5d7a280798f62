#include "screens/admin/inventory/restock/scan_document/scan_document_review_rows.h"

#include "app/config/colors_config.h"
#include "screens/admin/inventory/restock/widgets/stock_operation_items.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"


namespace tavoro {

namespace {

bool rowIsMatched(const ScannedDocumentItem& line) { return !line.variantId.isNone(); }

QString rowTitle(const ScannedDocumentItem& line) {
  if (!rowIsMatched(line)) return line.displayName();
  const QString label = line.matchedLabel();
  return label.isEmpty() ? QStringLiteral("Matched product") : label;
}

QString rowSubtitle(const ScannedDocumentItem& line) {
  if (!rowIsMatched(line)) return QStringLiteral("New · tap to match instead");
  return line.variantSku.value_or(QString()).trimmed();
}

QString rowQuantityLine(const ScannedDocumentItem& line) {
  QStringList parts{formatInventoryQty(line.quantity)};
  if (rowIsMatched(line)) {
    const QString unit = line.unitLabel().trimmed();
    if (!unit.isEmpty()) parts << unit;
  }
  parts << QStringLiteral("×") << FormatHelper::currency(line.costPrice.value_or(0));
  return parts.join(u' ');
}

QString rowAmount(const ScannedDocumentItem& line) {
  return FormatHelper::currency(line.quantity * line.costPrice.value_or(0));
}

}  // namespace

QString scanDocumentLineKey(const ScannedDocumentLine& line) {
  return QStringLiteral("restock_line_") + QString::number(quintptr(line.get()));
}

QFont scanDocumentReviewFont(double pixelSize, QFont::Weight weight, bool italic) {
  return LineItemListView::rowFont(pixelSize, weight, italic);
}

void ScanDocumentReviewRowModel::setLines(const std::vector<ScannedDocumentLine>& lines) {
  if (lines == _lines) {
    if (!_lines.empty()) emit dataChanged(index(0), index(int(_lines.size()) - 1));
    return;
  }
  beginResetModel();
  _lines = lines;
  endResetModel();
}

int ScanDocumentReviewRowModel::rowOf(const ScannedDocumentLine& line) const {
  for (size_t i = 0; i < _lines.size(); ++i) {
    if (_lines[i] == line) return int(i);
  }
  return -1;
}

int ScanDocumentReviewRowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_lines.size());
}

QVariant ScanDocumentReviewRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(_lines.size())) return {};
  const ScannedDocumentLine& line = _lines[size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole: return rowTitle(*line);
    case keyRole:
    case ListRoles::automationId: return scanDocumentLineKey(line);
    case Qt::AccessibleTextRole: {
      QStringList parts{rowTitle(*line)};
      for (const QString& part : {rowSubtitle(*line), rowQuantityLine(*line), rowAmount(*line)})
        if (!part.isEmpty()) parts << part;
      return parts.join(QStringLiteral(", "));
    }
    case subtitleRole: return rowSubtitle(*line);
    case subtitleItalicRole: return !rowIsMatched(*line);
    case quantityRole: return rowQuantityLine(*line);
    case amountRole: return rowAmount(*line);
    default: return {};
  }
}

ScanDocumentReviewRowList::ScanDocumentReviewRowList(QWidget* parent) : LineItemListView(parent) {
  setObjectName(QStringLiteral("restock_scan_review_rows"));
  _model = new ScanDocumentReviewRowModel(this);
  setModel(_model);
}

}  // namespace tavoro
