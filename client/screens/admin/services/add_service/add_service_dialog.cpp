/*
 * Builds the add-service dialog and runs its save from the button press to the closing of the
 * route. The fields write into the controller as the user types, so saving needs only the
 * controller. Its savingChanged signal drives the busy state, and its isRecorded flag tells a
 * create the server took without returning a service from one that failed.
 */
#include "screens/admin/services/add_service/add_service_dialog.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/services/add_service/add_service_fields.h"
#include "screens/admin/services/add_service/add_service_form_controller.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions addServiceDialogOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::build;
  options.title = QStringLiteral("Add Service");
  options.submitLabel = QStringLiteral("Save");
  options.cancelLabel = QStringLiteral("Cancel");
  return options;
}

}  // namespace

AddServiceDialogForm::AddServiceDialogForm(QWidget* parent)
    : ResponsiveFormModalScaffold(addServiceDialogOptions()) {
  setObjectName(QStringLiteral("add_service_dialog"));
  _controller = new AddServiceFormController(this);
  _fields = new AddServiceFields(_controller, AddServiceFields::Arrangement::dialog);
  setChild(_fields);
  // The submit callback is not a coroutine, so the save runs detached and the form may be gone
  // before it ends.
  setOnSubmit([this] { runDetached(_save(), QStringLiteral("adding a service")); });
  connect(_controller, &AddServiceFormController::savingChanged, this, [this](bool saving) { setBusy(saving); });
  if (parent) setParent(parent);
  _fields->focusName();
}

QCoro::Task<std::optional<Product>> AddServiceDialog::show(QWidget* context) {
  return ResponsiveFormModal::show<Product>(context, [] { return new AddServiceDialogForm(); });
}

QCoro::Task<void> AddServiceDialogForm::_save() {
  QPointer<AddServiceDialogForm> self{this};
  // A create already taken is never sent again, nor closes the form a second time.
  if (_controller->isSaving() || _controller->isRecorded()) co_return;
  if (!_fields->validate()) {
    // Messages under the fields change the form's height, so the route around it is laid out
    // again.
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  QPointer<QObject> context{this};
  const std::optional<Product> created = co_await _controller->save(context);
  // The dialog can be destroyed during the wait; no member may be touched before this check.
  if (!self) co_return;
  // A service taken without one in the answer closes the form too: the list has been read again.
  if (created) closeRouteOf(this, *created);
  else if (_controller->isRecorded()) closeRouteOf(this);
}

}  // namespace tavoro
