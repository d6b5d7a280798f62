#pragma once
// The phone's "Edit Item" sheet of one order line: the variant (through the variant picker), the
// quantity and the unit cost on copies of the line's texts, the live subtotal, and "Remove item".
// Typing never touches the line: only the answer does, applied by the caller in one change.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"

class QAbstractButton;
class QLabel;

namespace tavoro {

class FormInput;
class FormSelectBox;

// The sheet's answer: the chosen variant, the quantity as integer digits and the trimmed cost
// text; or a removal (no variant, empty texts).
struct LineEdit {
  std::optional<PurchaseOrderOption> variant;
  QString quantity;
  QString cost;
  bool remove = false;
};

struct EditLineSheetHooks {
  // The variant picker with the current variant; none when nothing was picked.
  std::function<QCoro::Task<std::optional<PurchaseOrderOption>>(std::optional<PurchaseOrderOption>)> onPickVariant;
  // How a picked variant's last cost becomes cost text.
  std::function<QString(double)> formatCost;
};

class EditLineSheet : public QWidget {
  Q_OBJECT
 public:
  EditLineSheet(const DraftLine& line, EditLineSheetHooks hooks, QWidget* parent = nullptr);

  // Opens the sheet ("edit_line_sheet") over `context`; the answer, none when it was closed
  // without Save or "Remove item".
  static QCoro::Task<std::optional<LineEdit>> show(QWidget* context, DraftLine line, EditLineSheetHooks hooks);

  // The trimmed quantity text as an integer (0 when it reads as none), the trimmed cost text as
  // a number (none when it reads as none, the empty text included), and their product (0 for an
  // unreadable cost).
  qint64 _quantityValue() const;
  std::optional<double> _costValue() const;
  double _subtotal() const;

  const PurchaseOrderOption& variant() const { return _variant; }
  FormSelectBox* productBox() const { return _product; }
  FormInput* quantityField() const { return _quantity; }
  FormInput* costField() const { return _cost; }
  QLabel* subtotalLabel() const { return _subtotalValue; }
  QAbstractButton* removeButton() const { return _remove; }

  // The picker; a picked variant with a last cost also sets the cost text.
  QCoro::Task<void> _pick();
  // Quantity at least 1, then a cost that reads as a number not below 0 (an error toast for the
  // first that fails, the sheet stays); then closes with the answer.
  void _save();

 private:
  void _refresh();

  PurchaseOrderOption _variant;
  EditLineSheetHooks _hooks;
  bool _picking = false;
  QPointer<QWidget> _sheet;  // the FormSheet around this form
  FormSelectBox* _product = nullptr;
  FormInput* _quantity = nullptr;
  FormInput* _cost = nullptr;
  QLabel* _subtotalValue = nullptr;
  QAbstractButton* _remove = nullptr;
};

}  // namespace tavoro
