#pragma once
// The body of the transfer and withdrawal pages (`TransferManualForm`, `WithdrawManualForm`): the
// operation's details card, then the "Items" card with the lines and the footer ("n items",
// "x total"). With desktop chrome the lines are an editable grid (Item, Qty held to the
// available stock, Unit, Notes) with the add row; without it painted rows that open the line
// sheet on a tap and go on a swipe, then "Add an item". The form rebuilds at most once per turn
// of the event loop after the controller changed.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/stock_move_edit_item_sheet.h"
#include "screens/admin/inventory/stock_move_item.h"

class QLabel;

namespace tavoro {

class EditableTable;
class ResponsiveHost;
class StockMoveController;
class StockOperationRowList;
class StockOperationUnitOptionsCache;

// What tells the two forms apart.
struct StockMoveFormSpec {
  StockMoveKind kind;
  QString unitMenuTitle;   // "Transfer In", "Withdraw In"
  QString emptyText;       // the phone list without lines
  QString rowPrefix;       // "transfer_line_", "withdraw_line_"
  bool rowUnitFallback;    // the phone row falls back to the variant's base unit label
  double minTableWidth;
  QString namePrefix;      // objectNames: "transfer", "withdraw"

  static const StockMoveFormSpec& transfer();
  static const StockMoveFormSpec& withdrawal();
};

class StockMoveManualForm : public QWidget {
  Q_OBJECT
 public:
  StockMoveManualForm(StockMoveController* controller, QWidget* detailsCard, const StockMoveFormSpec& spec,
                      QWidget* parent = nullptr);

  StockMoveController* controller() const { return _ctrl; }
  bool isDesktop() const;
  EditableTable* table() const { return _table; }
  StockOperationRowList* rowList() const { return _rows; }
  QLabel* emptyRows() const { return _emptyRows; }
  QWidget* addRow() const { return _addRow; }
  QLabel* footerCount() const { return _footerCount; }
  QLabel* footerTotal() const { return _footerTotal; }

  void rebuild();
  // The phone "Add an item": the picked variant becomes a line of 1 and, on phones, its sheet opens.
  QCoro::Task<void> pickItem();
  QCoro::Task<void> openSheet(QString key);

 private:
  QWidget* _phoneLines();
  QWidget* _desktopLines();
  void _rebuildTable();
  void _scheduleRebuild();
  bool _alreadyAdded(const Variant& variant) const;

  QPointer<StockMoveController> _ctrl;
  const StockMoveFormSpec& _spec;
  ResponsiveHost* _host = nullptr;
  EditableTable* _table = nullptr;
  StockOperationRowList* _rows = nullptr;
  std::shared_ptr<StockOperationUnitOptionsCache> _unitOptions;
  QLabel* _emptyRows = nullptr;
  QWidget* _addRow = nullptr;
  QLabel* _footerCount = nullptr;
  QLabel* _footerTotal = nullptr;
  bool _rebuildQueued = false;
  QString _tableSignature;
};

}  // namespace tavoro
