#pragma once
// "Restock Details": the restock's name, supplier, reference code and notes, each edited in place
// (a popover with desktop chrome, a small dialog otherwise) and always editable, also while a
// purchase order is received. Every change goes straight to the page's controller; the card sends
// no request of its own (the supplier choices are the options the controller loaded).
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/inventory_option_models.h"

namespace tavoro {

class EditInPlaceDialogField;
class RestockController;
template <typename T>
class EditInPlaceSearchPickerField;

// The supplier shown: the loaded option with the held id; else, with a known name, one made of the
// id and that name (an order's supplier shows by name before the options load); else none.
std::optional<InventorySupplierOption> restockSelectedSupplier(const Id& supplierId, const QString& supplierName,
                                                               const QList<InventorySupplierOption>& options);
// The loaded options whose label contains the trimmed query in any case (a blank name counts as
// "Unnamed supplier"); all of them for an empty query.
QList<InventorySupplierOption> restockMatchingSuppliers(const QList<InventorySupplierOption>& options,
                                                        const QString& query);

class RestockDetailsCard : public QWidget {
  Q_OBJECT
 public:
  explicit RestockDetailsCard(RestockController* controller, QWidget* parent = nullptr);

  EditInPlaceDialogField* nameField() const { return _name; }
  EditInPlaceSearchPickerField<InventorySupplierOption>* supplierField() const { return _supplier; }
  EditInPlaceDialogField* referenceField() const { return _reference; }
  EditInPlaceDialogField* notesField() const { return _notes; }

  void refresh();

 private:
  QPointer<RestockController> _ctrl;
  EditInPlaceDialogField* _name = nullptr;
  EditInPlaceSearchPickerField<InventorySupplierOption>* _supplier = nullptr;
  EditInPlaceDialogField* _reference = nullptr;
  EditInPlaceDialogField* _notes = nullptr;
};

}  // namespace tavoro
