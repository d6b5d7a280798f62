// The data table's model: the cells the owner's columns built for the rows shown (answered under
// `datatableCellRole`, painted by `DatatableCellDelegate`), one rebuild at a time. A rebuild updates the rows in place (rows added or removed at the end, the rest changed),
// so the view keeps its scroll position and selection model; only a change of the columns resets.
// A rebuild that continues the list adds only its new rows (`appendRows`).
#pragma once

#include "shared/lists/paginated_list_model.h"
#include "widgets/desktop/datatable/app_data_table_column.h"
#include "widgets/desktop/datatable/datatable_rules.h"

#include <QAbstractTableModel>
#include <QList>

namespace tavoro {

// What the table keeps of one column (the cell builder has already run).
struct DatatableColumnMeta {
  QString label;
  bool numeric = false;
  bool alignRight = false;
  std::optional<QString> sortKey;
  std::optional<bool> descFirst;
  DatatableColumnSizing sizing;
  QString cellContext;  // what the column's cells show beyond their row

  bool rightAligned() const { return numeric || alignRight; }
  // The same column, whatever its cells show beyond their row.
  bool sameShape(const DatatableColumnMeta& other) const {
    return label == other.label && numeric == other.numeric && alignRight == other.alignRight &&
           sortKey == other.sortKey && descFirst == other.descFirst && sizing == other.sizing;
  }
  friend bool operator==(const DatatableColumnMeta&, const DatatableColumnMeta&) = default;
};

// The plain text of a cell, for copying a selection and the tooltip: the title (and the second line),
// the pill's label, the list's items; nothing for the actions cell.
QString datatableCellPlainText(const DatatableCell& cell);

class AppDataTableModel : public QAbstractTableModel, public DatatableCellSource {
  Q_OBJECT
 public:
  enum Role {
    // (After ListRoles: a row's automation id is ListRoles::automationId, "datatable_row_<i>".)
    absorbRowTapRole = ListRoles::firstListRole,  // bool: the cell takes its own clicks (`absorbsRowTap`)
    loadingMoreRole,                              // bool: the spinner row under the last row
  };

  explicit AppDataTableModel(QObject* parent = nullptr);

  // Shows `rows` (one list of cells per row, one cell per column) and, when `loadingMore`, the
  // spinner row after them. Cells of right-aligned columns are aligned right.
  void setContent(const QList<DatatableColumnMeta>& columns, QList<QList<DatatableCell>> rows,
                  bool loadingMore);
  // Adds `rows` after the rows shown, which keep their cells (one row insertion; the spinner row
  // moves under the new rows, then goes or comes as `loadingMore` says).
  void appendRows(QList<QList<DatatableCell>> rows, bool loadingMore);
  // Replaces the cells of `columns` in the first `rows.size()` rows (`rows[r]` holds one cell per
  // column of `columns`, in order) and takes `meta` as the columns; the other cells stay.
  void replaceColumns(const QList<DatatableColumnMeta>& meta, const QList<int>& columns,
                      QList<QList<DatatableCell>> rows);

  const QList<DatatableColumnMeta>& columns() const { return _columns; }
  int dataRowCount() const { return int(_rows.size()); }
  bool hasLoadingMoreRow() const { return _loadingMore; }
  bool isDataRow(int row) const { return row >= 0 && row < _rows.size(); }
  const DatatableCell* cell(int row, int column) const;
  const DatatableCell* datatableCell(const QModelIndex& index) const override {
    return index.model() == this ? cell(index.row(), index.column()) : nullptr;
  }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  void alignCells(QList<QList<DatatableCell>>& rows, const QList<int>& columns = {}) const;

  QList<DatatableColumnMeta> _columns;
  QList<QList<DatatableCell>> _rows;
  bool _loadingMore = false;
};

}  // namespace tavoro
