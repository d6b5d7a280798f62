// One column of `AppDataTable`, generic over the row type.
#pragma once

#include "widgets/desktop/datatable/datatable_cell.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavoro {

template <class T>
struct AppDataTableColumn {
  QString label;
  // The row's cell; links and the actions cell take their own clicks (`absorbsRowTap`).
  std::function<DatatableCell(const T&)> cellBuilder;
  // Right-aligns header and cells; a first click on its header sorts descending.
  bool numeric = false;
  // The server's sort field handed to `onSort`; none: the column does not sort.
  std::optional<QString> sortKey;
  // Overrides the first sort direction: true sorts descending first (date columns).
  std::optional<bool> descFirst;
  // Right-aligns header and cells without the numeric sort rule.
  bool alignRight = false;
  // Fixed width in logical pixels; none: flexible with weight `flex` (1 when none).
  std::optional<double> width;
  std::optional<double> flex;
  // What this column's cells show beyond their row (a display unit, a divisor): a build of the same
  // rows that changes it builds this column's cells again and leaves the other columns' cells.
  QString cellContext;
};

// Appends a fixed-width column and hands it back for its further settings (numeric, descFirst,
// alignRight).
template <typename T>
AppDataTableColumn<T>& addDatatableColumn(QList<AppDataTableColumn<T>>& columns, QString label, double width,
                                          std::optional<QString> sortKey, std::function<DatatableCell(const T&)> cell) {
  AppDataTableColumn<T> column;
  column.label = std::move(label);
  column.width = width;
  column.sortKey = std::move(sortKey);
  column.cellBuilder = std::move(cell);
  columns << std::move(column);
  return columns.last();
}

}  // namespace tavoro
