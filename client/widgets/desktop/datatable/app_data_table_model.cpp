#include "widgets/desktop/datatable/app_data_table_model.h"

namespace tavoro {

AppDataTableModel::AppDataTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void AppDataTableModel::setContent(const QList<DatatableColumnMeta>& columns,
                                   QList<QList<DatatableCellContent>> rows, bool loadingMore) {
  if (columns.size() != _columns.size()) {
    beginResetModel();
    _columns = columns;
    _rows = std::move(rows);
    _loadingMore = loadingMore;
    endResetModel();
    return;
  }
  const bool headerChanged = columns != _columns;
  _columns = columns;
  if (headerChanged && !_columns.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(_columns.size()) - 1);

  const int oldTotal = rowCount();
  const int newTotal = int(rows.size()) + (loadingMore ? 1 : 0);
  if (newTotal > oldTotal) {
    beginInsertRows({}, oldTotal, newTotal - 1);
    _rows = std::move(rows);
    _loadingMore = loadingMore;
    endInsertRows();
  } else if (newTotal < oldTotal) {
    beginRemoveRows({}, newTotal, oldTotal - 1);
    _rows = std::move(rows);
    _loadingMore = loadingMore;
    endRemoveRows();
  } else {
    _rows = std::move(rows);
    _loadingMore = loadingMore;
  }
  // The rows that stayed show their new cells.
  const int kept = std::min(oldTotal, newTotal);
  if (kept > 0 && !_columns.isEmpty()) emit dataChanged(index(0, 0), index(kept - 1, int(_columns.size()) - 1));
}

const DatatableCellContent* AppDataTableModel::cell(int row, int column) const {
  if (!isDataRow(row) || column < 0 || column >= _rows[row].size()) return nullptr;
  return &_rows[row][column];
}

int AppDataTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_rows.size()) + (_loadingMore ? 1 : 0);
}

int AppDataTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_columns.size());
}

QVariant AppDataTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (!isDataRow(index.row())) return role == loadingMoreRole ? QVariant(true) : QVariant();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      const DatatableCellContent* content = cell(index.row(), index.column());
      return content ? content->text : QString();
    }
    case Qt::AccessibleTextRole:
      return QStringLiteral("datatable_row_%1").arg(index.row());
    case Qt::TextAlignmentRole:
      return int((_columns[index.column()].rightAligned() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case absorbRowTapRole: {
      const DatatableCellContent* content = cell(index.row(), index.column());
      return content && content->absorbRowTap;
    }
    case loadingMoreRole:
      return false;
    default:
      return {};
  }
}

QVariant AppDataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= _columns.size()) return {};
  if (role == Qt::DisplayRole) return _columns[section].label;
  if (role == Qt::TextAlignmentRole)
    return int((_columns[section].rightAligned() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags AppDataTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (!isDataRow(index.row())) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace tavoro
