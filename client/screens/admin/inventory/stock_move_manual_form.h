#pragma once
// The body of the transfer and withdrawal pages (`TransferManualForm`, `WithdrawManualForm`): the
// operation's details card, then the "Items" card with the lines and the footer ("n items",
// "x total"). With desktop chrome the lines are an editable grid (Item, Qty held to the
// available stock, Unit, Notes) with the add row; without it painted rows that open the line
// sheet on a tap and go on a swipe, then "Add an item".
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/stock_items_form.h"
#include "screens/admin/inventory/stock_line_editor.h"
#include "screens/admin/inventory/stock_move_edit_item_sheet.h"
#include "screens/admin/inventory/stock_move_item.h"

class QLabel;

namespace tavoro {

class StockMoveController;
class StockOperationUnitOptionsCache;

// What tells the two forms apart.
struct StockMoveFormLook {
  StockMoveKind kind;
  QString unitMenuTitle;   // "Transfer In", "Withdraw In"
  QString emptyText;       // the phone list without lines
  QString rowPrefix;       // "transfer_line_", "withdraw_line_"
  bool rowUnitFallback;    // the phone row falls back to the variant's base unit label
  double minTableWidth;
  QString namePrefix;      // objectNames: "transfer", "withdraw"

  static const StockMoveFormLook& transfer();
  static const StockMoveFormLook& withdrawal();
};

class StockMoveManualForm : public StockItemsForm {
  Q_OBJECT
 public:
  StockMoveManualForm(StockMoveController* controller, QWidget* detailsCard, const StockMoveFormLook& look,
                      QWidget* parent = nullptr);

  StockMoveController* controller() const { return _ctrl; }
  QLabel* footerTotal() const { return footerEnd(); }

  void rebuild() override;
  QCoro::Task<void> pickItem() override;
  QCoro::Task<void> openSheet(QString key) override;

 protected:
  void removeLine(const QString& key) override;

 private:
  void _rebuildTable();
  StockLineEditor _lineEditor() const;
  bool _alreadyAdded(const Variant& variant) const;

  QPointer<StockMoveController> _ctrl;
  const StockMoveFormLook& _look;
  std::shared_ptr<StockOperationUnitOptionsCache> _unitOptions;
};

}  // namespace tavoro
