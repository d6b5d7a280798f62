#pragma once
// With desktop chrome: the order's lines as an inline-edit table over the form controller: the
// item cell's dropdown, Qty, Cost and the read-only Amount, and the add row's dropdown.
//
// Every line's cells are painted; the only live widgets are the editing cell's box, the add row's
// dropdown and, while its popover shows, the dropdown anchored over one item cell. The table keeps
// no line state: it is set again from the controller after each change, on the next turn, so a
// change is never applied under the table's own callback.
#include <QPointer>
#include <QWidget>

#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"

namespace tavoro {

class EditableTable;
template <typename T>
class DesktopEditInPlaceDropdownField;

class PurchaseOrderLinesTable : public QWidget {
  Q_OBJECT
 public:
  enum Column { itemColumn, qtyColumn, costColumn, amountColumn };
  static constexpr double minTableWidth = 560;

  explicit PurchaseOrderLinesTable(PurchaseOrderFormController* form, QWidget* parent = nullptr);

  EditableTable* table() const { return _table; }
  // The row of a line, or -1.
  int rowOf(const DraftLinePtr& line) const;
  // The dropdown over a line's item cell while its popover shows, else null.
  DesktopEditInPlaceDropdownField<PurchaseOrderOption>* itemDropdown() const;
  // The add row's dropdown, or null.
  DesktopEditInPlaceDropdownField<PurchaseOrderOption>* addDropdown() const;

  // A click on a line's item cell: its variant dropdown, anchored at the cell; ignored while saving.
  void openItemDropdown(const DraftLinePtr& line);
  // The add row's dropdown; ignored while saving.
  void openAddDropdown();

  // The table again from the controller (changes ask for it on their own).
  void refresh();

 private:
  void _refreshSoon();
  void _closeItemDropdown();
  QWidget* _addRowCell();

  QPointer<PurchaseOrderFormController> _form;
  EditableTable* _table = nullptr;
  QPointer<QWidget> _itemField;
  QPointer<QWidget> _addField;
  bool _refreshQueued = false;
};

}  // namespace tavoro
