#pragma once
// The purchase order form over its controller: the details card (supplier, expected delivery,
// notes, each edited in place), the "Items" card with the line editor (the table with desktop
// chrome, the phone list otherwise, swapped when the window crosses over) and the grand total,
// all in one scrolling column. It shows the controller's state and hands every change to it; the
// host (the create page, the order's page while editing) saves through `submit`.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/purchase_order_models.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavoro {

class EditInPlaceDatePickerField;
class EditInPlaceDialogField;
class PurchaseOrderFormController;
class PurchaseOrderLinesList;
class PurchaseOrderLinesTable;
class SectionCard;
template <typename T>
class EditInPlaceSearchPickerField;

class PurchaseOrderForm : public QWidget {
  Q_OBJECT
 public:
  static constexpr int labelWidth = 130;

  // Over `controller` (not taken over); without one the form makes its own for `order`.
  explicit PurchaseOrderForm(PurchaseOrderFormController* controller, QWidget* parent = nullptr);
  explicit PurchaseOrderForm(std::optional<PurchaseOrder> order = std::nullopt, QWidget* parent = nullptr);

  PurchaseOrderFormController* controller() const { return _controller; }
  // The controller's submit, with this form as the request's and the toasts' context.
  QCoro::Task<void> submit();

  SectionCard* detailsCard() const { return _detailsCard; }
  SectionCard* itemsCard() const { return _itemsCard; }
  EditInPlaceSearchPickerField<PurchaseOrderOption>* supplierField() const { return _supplier; }
  EditInPlaceDatePickerField* expectedDeliveryField() const { return _expectedDelivery; }
  EditInPlaceDialogField* notesField() const { return _notes; }
  // The line editor shown now: the table or the list.
  QWidget* linesEditor() const;
  PurchaseOrderLinesTable* linesTable() const { return _table; }
  PurchaseOrderLinesList* linesList() const { return _list; }
  QLabel* grandTotalLabel() const { return _grandTotal; }
  QScrollArea* scrollArea() const { return _scroll; }

 private:
  void _build();
  // The detail fields from the controller's state.
  void _showDetails();
  void _showTotal();
  // The table with desktop chrome, the list otherwise (each made on first use, then kept).
  void _placeLinesEditor();

  QPointer<PurchaseOrderFormController> _controller;
  SectionCard* _detailsCard = nullptr;
  SectionCard* _itemsCard = nullptr;
  EditInPlaceSearchPickerField<PurchaseOrderOption>* _supplier = nullptr;
  EditInPlaceDatePickerField* _expectedDelivery = nullptr;
  EditInPlaceDialogField* _notes = nullptr;
  QVBoxLayout* _editorSlot = nullptr;
  PurchaseOrderLinesTable* _table = nullptr;
  PurchaseOrderLinesList* _list = nullptr;
  QLabel* _grandTotal = nullptr;
  QLabel* _grandTotalTitle = nullptr;
  QScrollArea* _scroll = nullptr;
};

}  // namespace tavoro
