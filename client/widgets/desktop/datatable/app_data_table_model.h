// The data table's model: the cells the owner's columns built for the rows shown, one rebuild at a
// time. A rebuild updates the rows in place (rows added or removed at the end, the rest changed),
// so the view keeps its scroll position and selection model; only a change of the columns resets.
#pragma once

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

  bool rightAligned() const { return numeric || alignRight; }
  friend bool operator==(const DatatableColumnMeta&, const DatatableColumnMeta&) = default;
};

class AppDataTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Role {
    absorbRowTapRole = Qt::UserRole + 1,  // bool: the cell takes its own clicks
    loadingMoreRole,                      // bool: the spinner row under the last row
  };

  explicit AppDataTableModel(QObject* parent = nullptr);

  // Shows `rows` (one list of cells per row, one cell per column) and, when `loadingMore`, the
  // spinner row after them.
  void setContent(const QList<DatatableColumnMeta>& columns, QList<QList<DatatableCellContent>> rows,
                  bool loadingMore);

  const QList<DatatableColumnMeta>& columns() const { return _columns; }
  int dataRowCount() const { return int(_rows.size()); }
  bool hasLoadingMoreRow() const { return _loadingMore; }
  bool isDataRow(int row) const { return row >= 0 && row < _rows.size(); }
  const DatatableCellContent* cell(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  QList<DatatableColumnMeta> _columns;
  QList<QList<DatatableCellContent>> _rows;
  bool _loadingMore = false;
};

}  // namespace tavoro
