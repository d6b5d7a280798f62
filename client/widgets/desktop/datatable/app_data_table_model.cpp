/*
 * Stores the built cells row by row, plus an optional spinner row counted after them, and answers
 * the view's role queries from that store. A full replacement compares old and new totals and adds
 * or removes the difference at the end, while an append puts its rows ahead of the spinner. Only a
 * different number of columns resets the model, which would drop the view's selection. Each
 * insertion or removal is announced first, and the row count must match the announced range by the
 * time the end call runs.
 */
#include "widgets/desktop/datatable/app_data_table_model.h"

#include "widgets/desktop/datatable/datatable_status_pill.h"

#include <algorithm>
#include <utility>

namespace tavoro {

QString datatableCellPlainText(const DatatableCell& cell) {
  switch (cell.kind) {
    case DatatableCellKind::text:
    case DatatableCellKind::link:
      return cell.title;
    case DatatableCellKind::twoLine:
    case DatatableCellKind::name:
    case DatatableCellKind::icon:
    case DatatableCellKind::thumbnail: {
      // A second line that is missing or only spaces counts as none, so the title gets no trailing
      // space: "Ana" with " VIP " gives "Ana VIP".
      const QString second = cell.subtitle ? cell.subtitle->trimmed() : QString();
      return second.isEmpty() ? cell.title : cell.title + QLatin1Char(' ') + second;
    }
    case DatatableCellKind::statusPill:
      return DatatableStatusPill::labelFor(cell.status, cell.tone);
    case DatatableCellKind::truncatedList:
    case DatatableCellKind::thumbnailList:
      return cell.items.isEmpty() ? cell.emptyText : cell.items.join(QStringLiteral(", "));
    case DatatableCellKind::rowActions:
      return {};
  }
  return {};
}

AppDataTableModel::AppDataTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Only turns right alignment on, so a cell its builder aligned right stays so under a left-aligned
// header. It reads `_columns`, which must therefore already hold the new columns. With `columns`
// {1, 4}, cell 0 of a row belongs to column 1 and cell 1 to column 4.
void AppDataTableModel::alignCells(QList<QList<DatatableCell>>& rows, const QList<int>& columns) const {
  // Cells align as their header. `rows` holds a cell per column of `columns`, or of every column.
  const int count = columns.isEmpty() ? int(_columns.size()) : int(columns.size());
  for (int i = 0; i < count; ++i) {
    const int c = columns.isEmpty() ? i : columns[i];
    if (c >= _columns.size() || !_columns[c].rightAligned()) continue;
    for (auto& row : rows)
      if (i < row.size() && !std::as_const(row)[i].alignRight) row[i].alignRight = true;
  }
}

void AppDataTableModel::setContent(const QList<DatatableColumnMeta>& columns, QList<QList<DatatableCell>> rows,
                                   bool loadingMore) {
  // Only the count decides on a reset: a new label, width or sort key with the same count keeps
  // the rows' indexes and goes through the header signal below.
  if (columns.size() != _columns.size()) {
    beginResetModel();
    _columns = columns;
    alignCells(rows);
    _rows = std::move(rows);
    _loadingMore = loadingMore;
    endResetModel();
    return;
  }
  // Compared before `_columns` is overwritten. The comparison includes `cellContext`, so a change
  // of context alone also repaints the header.
  const bool headerChanged = columns != _columns;
  _columns = columns;
  alignCells(rows);
  if (headerChanged && !_columns.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(_columns.size()) - 1);

  // Must be read while `_rows` and `_loadingMore` are still the old ones. Going from 20 rows with
  // a spinner (21) to 40 without one inserts rows 21 to 39; row 20, once the spinner, becomes data
  // through the `dataChanged` at the end.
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
    // Equal totals can still hide a change of kind: 10 rows with a spinner and 11 without both
    // count 11, and `dataChanged` alone tells the view.
    _rows = std::move(rows);
    _loadingMore = loadingMore;
  }
  // The rows that stayed show their new cells.
  const int kept = std::min(oldTotal, newTotal);
  if (kept > 0 && !_columns.isEmpty()) emit dataChanged(index(0, 0), index(kept - 1, int(_columns.size()) - 1));
}

void AppDataTableModel::appendRows(QList<QList<DatatableCell>> rows, bool loadingMore) {
  alignCells(rows);
  const int first = dataRowCount();
  const int count = int(rows.size());
  const bool hadSpinner = _loadingMore;
  const bool spinnerComes = loadingMore && !hadSpinner;
  // The new rows go in before the spinner row, which moves down with them.
  if (count > 0 || spinnerComes) {
    // With 20 rows shown and 20 new ones this announces 20 to 39, or 20 to 40 when a spinner comes
    // too. With no new rows and a coming spinner it announces just row 20.
    beginInsertRows({}, first, first + count - 1 + (spinnerComes ? 1 : 0));
    _rows.append(std::move(rows));
    // A spinner already shown stays counted until its own removal below; dropping it here would
    // leave the row count one short of the announced insertion.
    _loadingMore = hadSpinner || loadingMore;
    endInsertRows();
  }
  if (hadSpinner && !loadingMore) {
    // The old spinner now sits just after the new rows: at row 40 when 20 were added to 20.
    beginRemoveRows({}, first + count, first + count);
    _loadingMore = false;
    endRemoveRows();
  }
}

void AppDataTableModel::replaceColumns(const QList<DatatableColumnMeta>& meta, const QList<int>& columns,
                                       QList<QList<DatatableCell>> rows) {
  _columns = meta;
  alignCells(rows, columns);
  const int count = std::min(int(rows.size()), dataRowCount());
  for (int r = 0; r < count; ++r)
    for (int i = 0; i < columns.size() && i < rows[r].size(); ++i)
      if (columns[i] < _rows[r].size()) _rows[r][columns[i]] = std::move(rows[r][i]);
  // An empty `columns` must leave here, since the minimum and maximum below would have nothing to
  // point at.
  if (count == 0 || columns.isEmpty()) return;
  // The signal takes one rectangle, so columns {1, 4} report 1 to 4; the unchanged columns between
  // are merely repainted.
  const auto [lowest, highest] = std::minmax_element(columns.begin(), columns.end());
  emit dataChanged(index(0, *lowest), index(count - 1, *highest));
}

// Null for the spinner row and for a row with fewer cells than columns. The pointer refers into
// `_rows`, so it must not be held across a content change.
const DatatableCell* AppDataTableModel::cell(int row, int column) const {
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
  // The spinner row has no cells and answers this one role only, which keeps the cell lookups
  // below to data rows.
  if (!isDataRow(index.row())) return role == loadingMoreRole ? QVariant(true) : QVariant();
  switch (role) {
    case Qt::DisplayRole: {
      const DatatableCell* content = cell(index.row(), index.column());
      return content ? datatableCellPlainText(*content) : QString();
    }
    case Qt::ToolTipRole: {
      // Lists open their own overlay and the actions button has its own tip.
      const DatatableCell* content = cell(index.row(), index.column());
      if (!content || content->showsList() || content->kind == DatatableCellKind::rowActions)
        return {};
      return datatableCellPlainText(*content);
    }
    case datatableCellRole: {
      const DatatableCell* content = cell(index.row(), index.column());
      return content ? QVariant::fromValue(*content) : QVariant();
    }
    case ListRoles::automationId:
      return QStringLiteral("datatable_row_%1").arg(index.row());
    case Qt::AccessibleTextRole: {
      // What a screen reader speaks for the cell: its text, or its column's name for a cell
      // without one; the actions button's column usually has no title, so it says what it is.
      const DatatableCell* content = cell(index.row(), index.column());
      const QString text = content ? datatableCellPlainText(*content) : QString();
      if (!text.isEmpty()) return text;
      const QString& label = _columns[index.column()].label;
      if (label.isEmpty() && content && content->kind == DatatableCellKind::rowActions)
        return QStringLiteral("Actions");
      return label;
    }
    case Qt::TextAlignmentRole:
      return int((_columns[index.column()].rightAligned() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case absorbRowTapRole: {
      const DatatableCell* content = cell(index.row(), index.column());
      return content && content->absorbsRowTap();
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
  // The spinner row is not selectable, so it stays out of a cell selection.
  if (!isDataRow(index.row())) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace tavoro
