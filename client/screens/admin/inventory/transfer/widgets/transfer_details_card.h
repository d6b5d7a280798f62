#pragma once
// "Transfer Details": the destination storage (required; every search lists the storages again
// and offers those other than the store's own) and the transfer's notes. Changes go straight to
// the controller.
#include <QPointer>
#include <QWidget>

#include "screens/admin/inventory/inventory_option_models.h"

namespace tavoro {

class TransferController;
class EditInPlaceDialogField;
template <typename T>
class EditInPlaceSearchPickerField;

class TransferDetailsCard : public QWidget {
  Q_OBJECT
 public:
  explicit TransferDetailsCard(TransferController* controller, QWidget* parent = nullptr);

  EditInPlaceSearchPickerField<InventoryStorageOption>* destinationField() const { return _destination; }
  EditInPlaceDialogField* notesField() const { return _notes; }
  void refresh();

 private:
  QPointer<TransferController> _ctrl;
  EditInPlaceSearchPickerField<InventoryStorageOption>* _destination = nullptr;
  EditInPlaceDialogField* _notes = nullptr;
};

}  // namespace tavoro
