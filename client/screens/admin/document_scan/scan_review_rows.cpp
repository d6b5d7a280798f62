#include "screens/admin/document_scan/scan_review_rows.h"

#include <QStringList>

namespace tavoro {

ScanReviewRowModel::ScanReviewRowModel(QString keyPrefix, Describe describe, QObject* parent)
    : QAbstractListModel(parent), _keyPrefix(std::move(keyPrefix)), _describe(std::move(describe)) {}

QString ScanReviewRowModel::lineKey(const QString& keyPrefix, const ScannedDocumentLine& line) {
  return keyPrefix + QString::number(quintptr(line.get()));
}

void ScanReviewRowModel::setLines(const std::vector<ScannedDocumentLine>& lines) {
  if (lines == _lines) {
    if (!_lines.empty()) emit dataChanged(index(0), index(int(_lines.size()) - 1));
    return;
  }
  beginResetModel();
  _lines = lines;
  endResetModel();
}

int ScanReviewRowModel::rowOf(const ScannedDocumentLine& line) const {
  for (size_t i = 0; i < _lines.size(); ++i) {
    if (_lines[i] == line) return int(i);
  }
  return -1;
}

int ScanReviewRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_lines.size()); }

QVariant ScanReviewRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(_lines.size())) return {};
  const ScannedDocumentLine& line = _lines[size_t(index.row())];
  switch (role) {
    case keyRole:
    case ListRoles::automationId: return lineKey(_keyPrefix, line);
    default: break;
  }
  const ScanReviewRowParts parts = _describe(*line);
  switch (role) {
    case Qt::DisplayRole: return parts.title;
    case Qt::AccessibleTextRole: {
      QStringList spoken{parts.title};
      for (const QString& part : {parts.note, parts.detail, parts.amount})
        if (!part.isEmpty()) spoken << part;
      return spoken.join(QStringLiteral(", "));
    }
    case LineItemRoles::note: return parts.note;
    case LineItemRoles::noteItalic: return parts.noteItalic;
    case LineItemRoles::noteIcon: return int(parts.noteIcon);
    case LineItemRoles::noteColor: return parts.noteColor.isValid() ? QVariant(parts.noteColor) : QVariant();
    case LineItemRoles::detail: return parts.detail;
    case LineItemRoles::amount: return parts.amount;
    default: return {};
  }
}

ScanReviewRowList::ScanReviewRowList(const QString& objectName, ScanReviewRowModel* model, QWidget* parent)
    : LineItemListView(parent), _model(model) {
  setObjectName(objectName);
  _model->setParent(this);
  setModel(_model);
}

}  // namespace tavoro
