/*
 * Shows a withdrawal's reason and notes as two edit-in-place fields and keeps no copy of either
 * value. Edits travel from a field's save callback to the controller, and the controller's changed
 * signal brings refresh, which rebuilds both fields' parameters from the controller's current
 * values.
 */
#include "screens/admin/inventory/withdraw/widgets/withdraw_details_card.h"

#include <QVBoxLayout>

#include "screens/admin/inventory/stock_operation_page.h"
#include "screens/admin/inventory/withdraw/withdraw_controller.h"
#include "screens/admin/inventory/stock_operation_texts.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

namespace tavoro {

namespace {

QCoro::Task<QList<QString>> withdrawReasonSearch(QString query) {
  co_return stockTextsMatching(withdrawReasons(), query);
}

// The guarded pointer is held by value in the coroutine, so a save that arrives after the
// controller is gone ends normally and stores nothing.
QCoro::Task<void> withdrawSaveReason(QPointer<WithdrawController> ctrl, QString reason) {
  if (ctrl) ctrl->updateReason(reason.trimmed());
  co_return;
}

QCoro::Task<void> withdrawSaveNotes(QPointer<WithdrawController> ctrl, QString text) {
  if (ctrl) ctrl->updateNotes(text.trimmed());
  co_return;
}

}  // namespace

WithdrawDetailsCard::WithdrawDetailsCard(WithdrawController* controller, QWidget* parent)
    : QWidget(parent), _ctrl(controller) {
  setObjectName(QStringLiteral("withdraw_details_card"));
  _reason = new EditInPlaceSearchPickerField<QString>({});
  _reason->setObjectName(QStringLiteral("withdraw_reason_field"));
  _notes = new EditInPlaceDialogField({});
  _notes->setObjectName(QStringLiteral("withdraw_notes_field"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(stockDetailsCard(QStringLiteral("Withdraw Details"),
                                     {{QStringLiteral("Reason"), _reason}, {QStringLiteral("Notes"), _notes}}));
  // Connected after both fields exist, because refresh uses them unchecked.
  if (_ctrl) connect(_ctrl, &WithdrawController::changed, this, &WithdrawDetailsCard::refresh);
  refresh();
}

void WithdrawDetailsCard::refresh() {
  if (!_ctrl) return;
  QPointer<WithdrawController> ctrl(_ctrl);
  const QString reason = _ctrl->reason().trimmed();
  EditInPlaceSearchPickerFieldParams<QString> params;
  params.valueText = reason;
  params.title = QStringLiteral("Select Reason");
  params.placeholder = QStringLiteral("Select reason");
  // A blank reason is marked as an error from the first display; "  " trims to empty and counts as
  // blank, matching the check in submit.
  params.isError = reason.isEmpty();
  params.search = [](QString query) { return withdrawReasonSearch(query); };
  params.labelOf = [](const QString& text) { return text; };
  // A reason outside the fixed choices still shows as the value, but nothing is preselected in the
  // picker.
  if (withdrawReasons().contains(reason)) params.selected = reason;
  params.onSave = [ctrl](QString choice) { return withdrawSaveReason(ctrl, choice); };
  _reason->setParams(std::move(params));

  _notes->setParams(stockNotesFieldParams(_ctrl->notes(), [ctrl](QString text) { return withdrawSaveNotes(ctrl, text); }));
}

}  // namespace tavoro
