#pragma once
// The body of the stock count page: the count's details card, then "Counted Items" with the
// counted lines and the footer ("n items"; "No variance", "1 with variance", "n with variance").
// With desktop chrome an editable grid (Item, System, Counted, Variance, Notes) with the add row
// "Count an item"; without it painted rows (system, counted and the signed variance) that open
// the count sheet on a tap and go back to count on a swipe.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/stock_count/stock_count_models.h"

class QLabel;

namespace tavoro {

class EditableTable;
class ResponsiveHost;
class StockCountController;
class StockOperationRowList;

class StockCountManualForm : public QWidget {
  Q_OBJECT
 public:
  explicit StockCountManualForm(StockCountController* controller, QWidget* parent = nullptr);

  StockCountController* controller() const { return _ctrl; }
  bool isDesktop() const;
  EditableTable* table() const { return _table; }
  StockOperationRowList* rowList() const { return _rows; }
  QLabel* emptyRows() const { return _emptyRows; }
  QWidget* addRow() const { return _addRow; }
  QLabel* footerCount() const { return _footerCount; }
  QLabel* footerVariance() const { return _footerVariance; }

  void rebuild();
  QCoro::Task<void> pickItem();
  QCoro::Task<void> openSheet(QString key);

 private:
  QWidget* _phoneLines();
  QWidget* _desktopLines();
  void _rebuildTable();
  void _scheduleRebuild();
  bool _alreadyCounted(const Variant& variant) const;

  QPointer<StockCountController> _ctrl;
  ResponsiveHost* _host = nullptr;
  EditableTable* _table = nullptr;
  StockOperationRowList* _rows = nullptr;
  QLabel* _emptyRows = nullptr;
  QWidget* _addRow = nullptr;
  QLabel* _footerCount = nullptr;
  QLabel* _footerVariance = nullptr;
  bool _rebuildQueued = false;
  QString _tableSignature;
};

}  // namespace tavoro
