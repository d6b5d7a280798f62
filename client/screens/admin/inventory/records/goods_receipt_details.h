// One goods receipt ("Restock Receipt"): the desktop dialog opened from a row of the "Restock
// Receipts" table (it shows the row's data at once, then the fetched receipt; a failed fetch keeps
// the row's data) and the page of "/pos/inventory/goods-receipts/:receiptId", which reads the
// receipt by id, prints it, and lets an administrator book it as an expense.
#pragma once

#include "shared/models/inventory_models.h"
#include "widgets/shared/detail/line_tile_list.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QStackedWidget;

namespace tavoro {

class CompactIconButton;
class OverlayRoute;

// The receipts whose expense request is running (by `goodsReceiptExpenseKey`: store and receipt
// id), so that neither a second press nor a second view of the same receipt sends it meanwhile.
QSet<QString>& goodsReceiptExpensesInFlight();
QString goodsReceiptExpenseKey(const Id& receiptId);

using GoodsReceiptLoader = std::function<QCoro::Task<std::optional<GoodsReceiptDetail>>(QWidget* context)>;

// The dialog's content: the receipt as an unframed document, with a close button at the top right.
class GoodsReceiptInvoiceDialog : public QWidget {
  Q_OBJECT
 public:
  // Without a loader nothing is fetched.
  GoodsReceiptInvoiceDialog(GoodsReceiptListItem row, GoodsReceiptLoader loader, QWidget* parent = nullptr);

  const GoodsReceiptDetail& shown() const { return _shown; }
  bool isLoading() const { return _loading; }
  // "Failed to load goods receipt details" after a failed fetch; the row's document stays shown.
  const std::optional<QString>& errorText() const { return _error; }

  // The receipt as the row knows it: no notes, no lines, no expense yet.
  static GoodsReceiptDetail _detailFromRow(const GoodsReceiptListItem& row);

 private:
  QCoro::Task<void> _load();
  void _rebuild();

  GoodsReceiptLoader _loader;
  GoodsReceiptDetail _shown;
  bool _loading = true;
  std::optional<QString> _error;
  QWidget* _document = nullptr;
};

class GoodsReceiptDetailsDialog {
 public:
  static constexpr int dialogWidth = 780;
  static constexpr int windowInset = 24;

  // The id is the given one, else the row's; with an id the dialog fetches the receipt. Completes
  // when the dialog closes.
  static QCoro::Task<void> show(QPointer<QWidget> context, GoodsReceiptListItem row,
                                std::optional<Id> receiptId = std::nullopt);
  static QCoro::Task<void> showForReceipt(QPointer<QWidget> context, GoodsReceiptListItem row);
  // Opens the dialog now, fed by `loader` (none: the row alone).
  static OverlayRoute* open(QWidget* context, GoodsReceiptListItem row, GoodsReceiptLoader loader);
};

class GoodsReceiptDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  // Reads the receipt through `inventory_records::fetchGoodsReceipt` unless another loader is given
  // (the gallery shows a fixed receipt).
  explicit GoodsReceiptDetailsScreen(Id receiptId, QWidget* parent = nullptr, GoodsReceiptLoader loader = {});

  const std::optional<GoodsReceiptDetail>& receipt() const { return _receipt; }
  bool isLoading() const { return _loading; }
  bool isCreatingExpense() const { return _creatingExpense; }

  // Reads the receipt again (the refresh action's work, and the reload after an expense).
  QCoro::Task<void> _load();
  // Asks first, then books the receipt as an expense and reloads it.
  QCoro::Task<void> _createExpense();

  // A receipt without an expense, and a signed-in "admin" or "super admin".
  static bool _canCreateExpense(const std::optional<GoodsReceiptDetail>& receipt, const QString& role);
  // "5 pcs × ₱12.50" with cost, "Qty 5 pcs" without (no unit: "5 × …", "Qty 5").
  static QString _itemQuantityText(const GoodsReceiptLineItem& line, bool showCost);
  // The Items card's painted row of line `row`: name, SKU, quantity line and, with cost, the line
  // total; "goods_receipt_item_row_<row>".
  static LineTile _itemTile(const GoodsReceiptLineItem& line, bool showCost, int row);
  // "Create expense for GR-7?", "this receipt" without a code.
  static QString _expenseQuestion(const GoodsReceiptDetail& receipt);

 protected:
  // The layout follows the window: the document and the breadcrumb with desktop chrome, the
  // cards and the bottom "Create Expense" bar without.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _rebuild();
  QWidget* _phoneBody(const GoodsReceiptDetail& receipt, bool showCost);
  QWidget* _desktopBody(const GoodsReceiptDetail& receipt, bool showCost);
  QWidget* _expenseButton();
  QString _role() const;
  QString _expenseKey() const;

  Id _receiptId;
  GoodsReceiptLoader _loader;
  std::optional<GoodsReceiptDetail> _receipt;
  bool _loading = true;
  bool _creatingExpense = false;
  bool _askingExpense = false;
  bool _desktop = false;
  QStackedWidget* _stack = nullptr;
  QWidget* _crumbs = nullptr;
  QWidget* _bottomBar = nullptr;
  CompactIconButton* _print = nullptr;
};

}  // namespace tavoro
