// What a table test checks across a load-more page: the cells the model held before (by address,
// so a rebuild of them shows) and the insertions of data rows and resets that follow.
#pragma once

#include "widgets/desktop/datatable/app_data_table.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>

namespace tavoro::test {

// The addresses of the model's cells of the first `rows` rows, row by row.
inline QList<const DatatableCell*> datatableCellAddresses(const AppDataTable& table, int rows) {
  QList<const DatatableCell*> cells;
  const AppDataTableModel* model = table.body()->tableModel();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < model->columnCount(); ++c) cells << model->cell(r, c);
  return cells;
}

// Made while the first page shows. Afterwards `dataInsertions` lists each insertion of data rows
// as "first-last" (the loading-more spinner row coming and going is left out), `resets` counts
// model resets, `changesOfShownRows` the data changes reaching the rows shown at the start, and
// `cellsKept` says whether those rows keep their cell objects.
class DataTableAppendProbe {
 public:
  explicit DataTableAppendProbe(const AppDataTable& table)
      : _table(table),
        _shownRows(table.body()->tableModel()->dataRowCount()),
        _before(datatableCellAddresses(table, _shownRows)),
        _guard(std::make_unique<QObject>()) {
    const AppDataTableModel* model = table.body()->tableModel();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, _guard.get(),
                     [this, model](const QModelIndex&, int first, int last) {
                       if (first < model->dataRowCount()) _insertions << QStringLiteral("%1-%2").arg(first).arg(last);
                     });
    QObject::connect(model, &QAbstractItemModel::modelReset, _guard.get(), [this] { ++_resets; });
    QObject::connect(model, &QAbstractItemModel::dataChanged, _guard.get(), [this](const QModelIndex& topLeft) {
      if (topLeft.row() < _shownRows) ++_changesOfShownRows;
    });
  }

  int shownRows() const { return _shownRows; }
  const QStringList& dataInsertions() const { return _insertions; }
  int resets() const { return _resets; }
  int changesOfShownRows() const { return _changesOfShownRows; }
  bool cellsKept() const { return datatableCellAddresses(_table, _shownRows) == _before; }

 private:
  const AppDataTable& _table;
  int _shownRows;
  QList<const DatatableCell*> _before;
  QStringList _insertions;
  int _resets = 0;
  int _changesOfShownRows = 0;
  std::unique_ptr<QObject> _guard;  // ends the connections with the probe
};

}  // namespace tavoro::test
