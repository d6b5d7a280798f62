#pragma once
// The receive form in the responsive form frame ("Receive Goods", the order's reference, the
// outstanding lines' count beside the title). With desktop chrome the outstanding lines are an
// inline-edit table (Item, Outstanding, Quantity, Cost Price); otherwise a card per line with a
// quantity stepper and a "₱" unit cost field. Both faces edit the same texts in the form's
// `ReceiveFormState`, so a change of layout keeps what was typed. The form sends nothing itself:
// on "Receive" it hands the receive lines (a JSON list) to its `ReceiveLines` callback and closes
// with them once that answers true, or closes with them at once when it has none.
#include <QPointer>

#include <functional>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/purchase_order_details/receive_purchase_order_state.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tavoro {

class EditableTable;

// Sends the receive lines; true once the receipt is booked (the form may close).
using ReceiveLines = std::function<QCoro::Task<bool>(Json lines)>;

class ReceivePurchaseOrderForm : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  static constexpr int kDialogWidth = 860;
  enum Column { itemColumn, outstandingColumn, quantityColumn, costColumn };

  explicit ReceivePurchaseOrderForm(PurchaseOrder order, ReceiveLines receive = {}, QWidget* parent = nullptr);

  ReceiveFormState* state() const { return _state; }
  // The face in force: the table with desktop chrome, else the cards' scroll; null otherwise.
  EditableTable* table() const;
  QScrollArea* cards() const;
  // "Every line on this order has already been received.", null while lines are outstanding.
  QLabel* emptyLabel() const { return _empty; }
  // "1 item" / "<n> items" beside the title, null without outstanding lines.
  QLabel* countLabel() const { return _count; }

  // "Receive": the receive lines go to the callback, and the form closes with them once it
  // answers true; until then "Receive" is busy, and an answer of false (refused, failed, or not
  // known to have been booked) leaves the form open with the input as typed. A check's message is
  // an error toast and the form stays open. A table cell still being edited counts as typed: one
  // its check refuses keeps the form open with the cell's message.
  void _submit();
  bool isReceiving() const { return _receiving; }

 private:
  void _placeContent();
  void _rebuildCards();
  void _refreshTableSoon();
  void _refreshTable();
  bool _takeOpenCell();
  QCoro::Task<void> _receiveLines(Json lines);

  QWidget* _itemsTable();
  QWidget* _itemCard(int row);
  QWidget* _qtyStepper(int row);
  QWidget* _costField(int row);
  QWidget* _fieldGroup(const QString& caption, QWidget* control, Qt::Alignment alignment);
  QAbstractButton* _stepEnd(int row, int step);

  ReceiveFormState* _state = nullptr;
  QWidget* _body = nullptr;
  QVBoxLayout* _bodyLayout = nullptr;
  QLabel* _empty = nullptr;
  QLabel* _count = nullptr;
  QPointer<QWidget> _tableFace;
  EditableTable* _table = nullptr;
  QPointer<QScrollArea> _cardsFace;
  QList<QPointer<QLineEdit>> _quantityFields;
  QList<QPointer<QLineEdit>> _costFields;
  bool _tableQueued = false;
  ReceiveLines _receive;
  bool _receiving = false;
};

}  // namespace tavoro
