/*
 * Shows a transfer's destination and notes as two edit-in-place fields and writes edits back to
 * the controller. `refresh` rebuilds both fields' parameters from the controller and runs again on
 * each `changed` signal, so the card keeps no copy of the values. The search and save callbacks
 * are coroutines holding guarded pointers, not the card itself.
 */
#include "screens/admin/inventory/transfer/widgets/transfer_details_card.h"

#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "screens/admin/inventory/stock_operation_page.h"
#include "screens/admin/inventory/transfer/transfer_controller.h"
#include "screens/admin/inventory/stock_operation_texts.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

namespace tavoro {

namespace {

// Lists the storages again, then offers the destinations whose label holds the query.
QCoro::Task<QList<InventoryStorageOption>> transferDestinationSearch(QPointer<TransferController> ctrl,
                                                                     QPointer<QObject> context, QString query) {
  // Checked here and again after the wait, because the controller can be destroyed while the
  // storages load. Either way the search ends with an empty list.
  if (!ctrl) co_return QList<InventoryStorageOption>();
  co_await ctrl->loadStorages(context);
  if (!ctrl) co_return QList<InventoryStorageOption>();
  const QList<InventoryStorageOption> destinations = ctrl->destinationStorages();
  // `labels` runs parallel to `destinations`, so index i means the same storage in both.
  QStringList labels;
  for (const InventoryStorageOption& option : destinations) labels << option.displayLabel();
  const QStringList kept = stockTextsMatching(labels, query);
  QList<InventoryStorageOption> matching;
  for (int i = 0; i < destinations.size(); ++i) {
    // Matching goes by label text: two storages with the same label are both kept or both dropped,
    // and the controller's order is preserved.
    if (kept.contains(labels.at(i))) matching << destinations.at(i);
  }
  co_return matching;
}

// Finishes without waiting; it is a coroutine only because the field's `onSave` expects a task.
QCoro::Task<void> transferSaveDestination(QPointer<TransferController> ctrl, InventoryStorageOption option) {
  if (ctrl) ctrl->updateToStorage(option);
  co_return;
}

QCoro::Task<void> transferSaveNotes(QPointer<TransferController> ctrl, QString text) {
  if (ctrl) ctrl->updateNotes(text.trimmed());
  co_return;
}

}  // namespace

TransferDetailsCard::TransferDetailsCard(TransferController* controller, QWidget* parent)
    : QWidget(parent), _ctrl(controller) {
  setObjectName(QStringLiteral("transfer_details_card"));
  // Created with empty parameters; the `refresh` call at the end of the constructor supplies the
  // real ones.
  _destination = new EditInPlaceSearchPickerField<InventoryStorageOption>({});
  _destination->setObjectName(QStringLiteral("transfer_destination_field"));
  _notes = new EditInPlaceDialogField({});
  _notes->setObjectName(QStringLiteral("transfer_notes_field"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(stockDetailsCard(QStringLiteral("Transfer Details"),
                                     {{QStringLiteral("Destination"), _destination}, {QStringLiteral("Notes"), _notes}}));
  if (_ctrl) connect(_ctrl, &TransferController::changed, this, &TransferDetailsCard::refresh);
  refresh();
}

void TransferDetailsCard::refresh() {
  if (!_ctrl) return;
  // The lambdas below may run long after this call, so they capture guarded pointers by value
  // instead of `this`.
  QPointer<TransferController> ctrl(_ctrl);
  QPointer<QObject> context(this);
  EditInPlaceSearchPickerFieldParams<InventoryStorageOption> destination;
  destination.valueText = _ctrl->toStorage() ? _ctrl->toStorage()->displayLabel() : QString();
  destination.title = QStringLiteral("Select Destination");
  destination.placeholder = QStringLiteral("Required");
  // Marks the field as an error until a destination is set, the same condition that makes
  // `TransferScreen::readyToAsk` refuse to submit.
  destination.isError = !_ctrl->toStorage();
  destination.search = [ctrl, context](QString query) { return transferDestinationSearch(ctrl, context, query); };
  destination.labelOf = [](const InventoryStorageOption& option) { return option.displayLabel(); };
  destination.selected = _ctrl->toStorage();
  destination.onSave = [ctrl](InventoryStorageOption option) { return transferSaveDestination(ctrl, option); };
  _destination->setParams(std::move(destination));

  _notes->setParams(stockNotesFieldParams(_ctrl->notes(), [ctrl](QString text) { return transferSaveNotes(ctrl, text); }));
}

}  // namespace tavoro
