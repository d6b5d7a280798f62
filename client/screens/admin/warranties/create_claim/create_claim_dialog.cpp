/*
 * Shows the new-claim form as a modal and connects its submit button, busy state and closing to
 * the form controller. Submitting starts `_save` as a detached task, which validates the fields,
 * awaits the controller's request and closes the route according to the outcome.
 */
#include "screens/admin/warranties/create_claim/create_claim_dialog.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/warranties/create_claim/create_claim_fields.h"
#include "screens/admin/warranties/create_claim/create_claim_form_controller.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions createClaimDialogOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::warning;
  options.title = QStringLiteral("New Claim");
  options.submitLabel = QStringLiteral("Create Claim");
  options.cancelLabel = QStringLiteral("Cancel");
  return options;
}

}  // namespace

CreateClaimDialogForm::CreateClaimDialogForm(QWidget* parent)
    : ResponsiveFormModalScaffold(createClaimDialogOptions()) {
  setObjectName(QStringLiteral("create_claim_dialog"));
  _controller = new CreateClaimFormController(this);
  _fields = new CreateClaimFields(_controller);
  setChild(_fields);
  setOnSubmit([this] { runDetached(_save(), QStringLiteral("creating a warranty claim")); });
  // Busy follows the controller's signal rather than the submit handler, so it lasts until the
  // controller has also finished reading the list again.
  connect(_controller, &CreateClaimFormController::savingChanged, this, [this](bool saving) { setBusy(saving); });
  if (parent) setParent(parent);
  _fields->focusIssue();
}

QCoro::Task<std::optional<WarrantyClaim>> CreateClaimDialog::show(QWidget* context) {
  ResponsiveFormModalOptions options;
  options.dialogWidth = 540;
  return ResponsiveFormModal::show<WarrantyClaim>(context, [] { return new CreateClaimDialogForm(); }, options);
}

QCoro::Task<void> CreateClaimDialogForm::_save() {
  QPointer<CreateClaimDialogForm> self{this};
  // A create already taken is never sent again, nor closes the form a second time.
  if (_controller->isSaving() || _controller->isRecorded()) co_return;
  if (!_fields->validate()) {
    // Messages shown under the fields can change the form's height, so the route around it is laid
    // out again.
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  // The form may be destroyed during this wait, hence the guarded pointer checked afterwards. If
  // no claim comes back and the controller is not recorded either, neither branch below runs and
  // the form stays open with its input.
  const std::optional<WarrantyClaim> created = co_await _controller->save();
  if (!self) co_return;
  // Taken without a record in the answer closes the form too: the list has been read again.
  if (created) closeRouteOf(this, *created);
  else if (_controller->isRecorded()) closeRouteOf(this);
}

}  // namespace tavoro
