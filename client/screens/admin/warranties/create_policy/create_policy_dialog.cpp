/*
 * Opens the new-policy form as a modal and hands the created policy back to whoever awaited it.
 * CreatePolicyDialog::show checks the user's right, then awaits a modal built around
 * CreatePolicyDialogForm. The form's submit runs _save, which validates, awaits the controller and
 * closes the route with the policy as its result.
 */
#include "screens/admin/warranties/create_policy/create_policy_dialog.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/warranties/create_policy/create_policy_fields.h"
#include "screens/admin/warranties/create_policy/create_policy_form_controller.h"
#include "screens/admin/warranties/warranties_rules.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions createPolicyDialogOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::checkSeal;
  options.title = QStringLiteral("New Policy");
  options.submitLabel = QStringLiteral("Create Policy");
  options.cancelLabel = QStringLiteral("Cancel");
  return options;
}

}  // namespace

CreatePolicyDialogForm::CreatePolicyDialogForm(QWidget* parent)
    : ResponsiveFormModalScaffold(createPolicyDialogOptions()) {
  setObjectName(QStringLiteral("create_policy_dialog"));
  _controller = new CreatePolicyFormController(this);
  _fields = new CreatePolicyFields(_controller, CreatePolicyFields::Arrangement::dialog);
  setChild(_fields);
  setOnSubmit([this] { runDetached(_save(), QStringLiteral("creating a warranty policy")); });
  // The busy state follows the controller alone, so it also covers the time save spends reading
  // the list again.
  connect(_controller, &CreatePolicyFormController::savingChanged, this, [this](bool saving) { setBusy(saving); });
  // The base class is built without a parent, so one given here is set afterwards. show gives
  // none.
  if (parent) setParent(parent);
  _fields->focusName();
}

QCoro::Task<std::optional<WarrantyPolicy>> CreatePolicyDialog::show(QWidget* context) {
  if (!warranty_rules::signedInCanManagePolicies()) co_return std::nullopt;
  ResponsiveFormModalOptions options;
  options.dialogWidth = 640;
  // The builder only describes how to make the form; ResponsiveFormModal::show receives it and
  // returns the result.
  ResponsiveFormModal::Builder builder = [] { return new CreatePolicyDialogForm(); };
  std::optional<WarrantyPolicy> created = co_await ResponsiveFormModal::show<WarrantyPolicy>(context, builder, options);
  co_return created;
}

QCoro::Task<void> CreatePolicyDialogForm::_save() {
  QPointer<CreatePolicyDialogForm> self{this};
  // A create already taken is never sent again, nor closes the form a second time.
  if (_controller->isSaving() || _controller->isRecorded()) co_return;
  if (!_fields->validate()) {
    // Failed checks put messages under the fields and so can change the height the form needs. The
    // route lays itself out again for that; a form outside a route gets null here and skips it.
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  QPointer<QObject> context{this};
  const std::optional<WarrantyPolicy> created = co_await _controller->save(context);
  // Both ways of closing below use this and _controller, so a form destroyed during the wait must
  // stop here. If neither applies, the form stays open with its values.
  if (!self) co_return;
  // Taken without a record in the answer closes the form too: the list has been read again.
  if (created) closeRouteOf(this, *created);
  else if (_controller->isRecorded()) closeRouteOf(this);
}

}  // namespace tavoro
