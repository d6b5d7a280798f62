#pragma once
// The restock page's body: the purchase-order banner (while an order is received), the details
// card, and "Items" with the lines and the totals. With desktop chrome the lines are an editable
// grid (item, Qty, unit, Cost, Serials while the store tracks serials, Amount); otherwise painted
// rows that open the line sheet on a tap and go on a drag towards the start, then "Add an item".
// The form keeps no line data: it shows the controller's lines and changes them through its
// operations, redrawing at most once per event-loop turn (a picker that saved into the controller
// is never deleted inside its own callback), and the grid only when what it shows changed.
#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/restock/restock_models.h"
#include "screens/admin/inventory/stock_line_editor.h"

class QLabel;

namespace tavoro {

class EditableTable;
class ResponsiveHost;
class RestockController;
class RestockDetailsCard;
class StockOperationRowList;
class StockOperationUnitOptionsCache;

// The totals warning, or "" when no line is mismatched.
QString restockSerialWarningText(int mismatchedLines);
// "n of m serials" for a mismatched line, "" otherwise.
QString restockLineSerialWarning(const RestockItem& line);
// The serials cell's text: "1 serial", "n serials", or "Add serials".
QString restockSerialsCellText(const RestockItem& line);
// The grid's validators.
std::optional<QString> restockQtyCellError(const QString& text);
std::optional<QString> restockCostCellError(const QString& text);
// The cost in the grid: two decimals at least and every decimal it holds, empty for 0.
QString restockCostCellText(double cost);

class RestockManualForm : public QWidget {
  Q_OBJECT
 public:
  static constexpr double minTableWidthWithSerials = 740;
  static constexpr double minTableWidth = 620;

  explicit RestockManualForm(RestockController* controller, QWidget* parent = nullptr);
  ~RestockManualForm() override;

  RestockController* controller() const { return _ctrl; }
  QWidget* banner() const { return _banner; }
  RestockDetailsCard* detailsCard() const { return _details; }
  QLabel* grandTotalLabel() const { return _grandTotal; }
  QLabel* serialWarningLabel() const { return _serialWarning; }
  bool isDesktop() const;
  // Built on first use for the layout shown.
  EditableTable* itemsTable() const { return _table; }
  StockOperationRowList* rowList() const { return _rows; }
  QLabel* emptyRowsLabel() const { return _emptyRows; }
  QWidget* addRow() const { return _addRow; }

  // A redraw now (tests, and the turn after a change).
  void rebuild();

  // The phone "Add an item": the picker, the line added, then its sheet on phones.
  QCoro::Task<void> _pickItem();
  QCoro::Task<void> _editSerials(QString key);
  QCoro::Task<void> _openLine(QString key);
  bool _alreadyAdded(const Variant& variant) const;

 private:
  QWidget* _phoneItems();
  QWidget* _desktopItems();
  void _rebuildTable();
  StockLineEditor _lineEditor() const;
  void _rebuildRows();
  void _addPicked(const Variant& variant);
  void _scheduleRebuild();
  QWidget* _serialsCell(const RestockItem& line);

  QPointer<RestockController> _ctrl;
  QWidget* _banner = nullptr;
  QLabel* _bannerTitle = nullptr;
  RestockDetailsCard* _details = nullptr;
  ResponsiveHost* _itemsHost = nullptr;
  EditableTable* _table = nullptr;
  StockOperationRowList* _rows = nullptr;
  QLabel* _emptyRows = nullptr;
  QWidget* _addRow = nullptr;
  QLabel* _grandTotal = nullptr;
  QLabel* _serialWarning = nullptr;
  std::shared_ptr<StockOperationUnitOptionsCache> _unitOptions;
  bool _rebuildQueued = false;
  QString _tableSignature;
  QString _rowsSignature;
  QString _detailsSignature;
};

}  // namespace tavoro
