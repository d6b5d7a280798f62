/*
 * Shows the add-supplier form as a page and closes it with the created record. The frame's submit
 * starts _save(), which validates the fields, hands their texts to the controller and waits. While
 * that runs, the controller's savingChanged drives the frame's saving state. Success pops the page
 * with the record, and a failure leaves it open with its texts.
 */
#include "screens/admin/suppliers/suppliers/supplier_form_screen.h"

#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "screens/admin/shared/form_page_frame.h"
#include "screens/admin/suppliers/suppliers/supplier_form_controller.h"
#include "screens/admin/suppliers/widgets/supplier_form_fields.h"

namespace tavoro {

namespace {

// Both routes of the form; the extra of the "edit" one is not read.
const PageRegistration kSupplierFormPage(QStringLiteral("SupplierFormScreen"),
                                         [](const PageRoute&, QWidget* parent) -> QWidget* {
                                           return new SupplierFormScreen(parent);
                                         });

}  // namespace

SupplierFormScreen::SupplierFormScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("supplier_form_screen"));
  _controller = new SupplierFormController(this);
  _fields = new SupplierFormFields(SupplierFormFields::Kind::page);
  _frame = new FormPageFrame({QStringLiteral("Add Supplier"), QStringLiteral("supplier_form"),
                              QStringLiteral("Add Supplier")},
                             _fields, [this] { runDetached(_save(), QStringLiteral("adding a supplier")); }, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_frame);
  // Set once by hand, since the signal below reports only later changes of the view.
  _fields->setSideBySide(!_frame->isMobile());
  connect(_frame, &FormPageFrame::mobileChanged, _fields, [this](bool mobile) { _fields->setSideBySide(!mobile); });
  connect(_controller, &SupplierFormController::savingChanged, this,
          [this] { _frame->setSaving(_controller->isSaving()); });
}

bool SupplierFormScreen::isSaving() const { return _controller->isSaving(); }
PrimaryButton* SupplierFormScreen::appBarSubmit() const { return _frame->appBarSubmit(); }
PrimaryButton* SupplierFormScreen::bottomSubmit() const { return _frame->bottomSave(); }
QWidget* SupplierFormScreen::bottomBar() const { return _frame->bottomBar(); }

void SupplierFormScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The name takes the focus on the first show only, so coming back to the page does not move the
  // cursor. The zero timer puts this off until the event loop runs again, after the show event is
  // done.
  if (!_focused) {
    _focused = true;
    QPointer<SupplierFormScreen> self{this};
    QTimer::singleShot(0, this, [self] {
      if (self) self->_fields->focusName();
    });
  }
}

QCoro::Task<void> SupplierFormScreen::_save() {
  QPointer<SupplierFormScreen> self{this};
  // The saving test comes first, so a second submit during a request does not even run the field
  // checks.
  if (_controller->isSaving() || !_fields->validate()) co_return;
  const NewSupplierEntry entry = _fields->entry();
  QPointer<QObject> context{this};
  const std::optional<SupplierDetail> created = co_await _controller->save(context, entry);
  // The page may be gone after the wait, and an empty result means nothing was created; neither
  // case may pop a page.
  if (!self || !created) co_return;
  // The variant holds a bare SupplierDetail, one of the two types suppliersAnsweredRecord()
  // accepts before the list reloads.
  if (AppNavigation* navigation = AppNavigation::instance()) navigation->pop(QVariant::fromValue(*created));
}

}  // namespace tavoro
