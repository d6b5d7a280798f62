/*
 * Runs the add-supplier form in a modal and hands the new supplier back to the opener. Submitting
 * starts `_save`, which checks the fields, awaits the controller and closes the route with the
 * record; `show` resumes with that value. The controller's saving signal drives the busy state.
 */
#include "screens/admin/suppliers/widgets/supplier_form_dialog.h"

#include <QEvent>
#include <QTimer>

#include "app/helpers/detached_task.h"
#include "screens/admin/suppliers/suppliers/supplier_form_controller.h"
#include "screens/admin/suppliers/widgets/supplier_form_fields.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions supplierFormDialogOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::personAdd;
  options.title = QStringLiteral("Add Supplier");
  options.submitLabel = QStringLiteral("Add Supplier");
  options.cancelLabel = QStringLiteral("Cancel");
  options.scrollable = true;
  return options;
}

}  // namespace

SupplierFormDialog::SupplierFormDialog(QWidget* parent) : ResponsiveFormModalScaffold(supplierFormDialogOptions()) {
  setObjectName(QStringLiteral("supplier_form_dialog"));
  _controller = new SupplierFormController(this);
  _fields = new SupplierFormFields(SupplierFormFields::Kind::dialog);
  connect(_controller, &SupplierFormController::savingChanged, this, [this](bool saving) { setBusy(saving); });
  setChild(_fields);
  setOnSubmit([this] { runDetached(_save(), QStringLiteral("adding a supplier")); });
  if (parent) setParent(parent);
}

QCoro::Task<std::optional<SupplierDetail>> SupplierFormDialog::show(QPointer<QWidget> context) {
  ResponsiveFormModalOptions options;
  options.dialogWidth = dialogWidth;
  // The opener may already be gone; without it there is nothing to open the modal over.
  if (!context) co_return std::nullopt;
  const ResponsiveFormModal::Builder builder = [] { return new SupplierFormDialog(); };
  std::optional<SupplierDetail> created =
      co_await ResponsiveFormModal::show<SupplierDetail>(context.data(), builder, options);
  co_return created;
}

bool SupplierFormDialog::isSaving() const { return _controller->isSaving(); }

bool SupplierFormDialog::event(QEvent* event) {
  const bool handled = ResponsiveFormModalScaffold::event(event);
  // E-mail beside phone as a dialog, stacked as a full page.
  if (_fields && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
    _fields->setSideBySide(presentation() == ResponsiveFormModalPresentation::dialog);
  // The route takes the focus as it opens; the name takes it after that.
  if (_fields && event->type() == QEvent::Show && !_focused) {
    // Set before the timer starts, so showing the dialog again does not pull the focus back to the
    // name.
    _focused = true;
    QPointer<SupplierFormDialog> self{this};
    QTimer::singleShot(0, this, [self] {
      if (self) self->_fields->focusName();
    });
  }
  return handled;
}

QCoro::Task<void> SupplierFormDialog::_save() {
  QPointer<SupplierFormDialog> self{this};
  if (_controller->isSaving() || !_fields->validate()) {
    // Validation messages can change the form's height, so the route is laid out again.
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  // Taken before the await: later edits do not change what is sent.
  const NewSupplierEntry entry = _fields->entry();
  QPointer<QObject> context{this};
  const std::optional<SupplierDetail> created = co_await _controller->save(context, entry);
  // The dialog may have been destroyed during the request, so `self` is tested before any member
  // is used. A save that gives none leaves the form open.
  if (!self || !created) co_return;
  closeRouteOf(this, *created);
}

}  // namespace tavoro
