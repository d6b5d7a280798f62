/*
 * Builds the new customer fields once and places them in two hosts, a modal dialog and a routed
 * page. Both hosts start their own `_save`, which awaits `AddCustomerFields::save`; that checks
 * the fields, sends the create and reports its progress through `savingChanged`, from which the
 * host shows its busy state. A result closes the host and travels to the opener, while none leaves
 * it open. Since a widget can be destroyed during the request, each coroutine holds a weak pointer
 * to itself and tests it after the wait.
 */
#include "screens/admin/customers/add_customer/add_customer_form.h"

#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "app/services/user_messages.h"
#include "screens/admin/shared/form_page_frame.h"
#include "shared/helpers/checkout_rules.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/overlay_route.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const PageRegistration kAddCustomerPage(QStringLiteral("AddCustomerScreen"),
                                        [](const PageRoute&, QWidget* parent) -> QWidget* {
                                          return new AddCustomerScreen(parent);
                                        });

// Shows the required mark in one of two ways, not both: with `markInLabel` "Name" becomes "Name *"
// and the input's own mark stays off, otherwise the label is left alone and the input draws the
// mark. Refusing an empty field is the validators' work, and they are set the same way for both
// hosts.
FormInput* addCustomerInput(const QString& label, bool required, bool markInLabel, const QString& identifier,
                            const QString& hint, FormKeyboardType keyboard) {
  auto* input = new FormInput(required && markInLabel ? label + QStringLiteral(" *") : label);
  input->setRequired(required && !markInLabel);
  input->setSemanticsIdentifier(identifier);
  input->setHint(hint);
  input->setKeyboardType(keyboard);
  return input;
}

ResponsiveFormModalScaffoldOptions addCustomerDialogOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::personAdd;
  options.title = QStringLiteral("Add Customer");
  options.submitLabel = QStringLiteral("Save");
  options.cancelLabel = QStringLiteral("Cancel");
  options.scrollable = true;
  return options;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The fields

AddCustomerFields::AddCustomerFields(bool markInLabel, int spacing, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("add_customer_fields"));
  _name = addCustomerInput(QStringLiteral("Name"), true, markInLabel, QStringLiteral("add_customer_name"),
                           QStringLiteral("Full name"), FormKeyboardType::text);
  _name->setAutofocus(true);
  _name->setValidator([](const QString& text) { return checkout_rules::validateCustomerName(text); });
  _email = addCustomerInput(QStringLiteral("Email"), true, markInLabel, QStringLiteral("add_customer_email"),
                            QStringLiteral("name@example.com"), FormKeyboardType::email);
  _email->setValidator(&AddCustomerFields::_validateEmail);
  _phone = addCustomerInput(QStringLiteral("Phone"), false, markInLabel, QStringLiteral("add_customer_phone"),
                            QStringLiteral("Phone number"), FormKeyboardType::phone);
  _address = addCustomerInput(QStringLiteral("Address"), false, markInLabel, QStringLiteral("add_customer_address"),
                              QStringLiteral("Address"), FormKeyboardType::text);
  _note = addCustomerInput(QStringLiteral("Note"), false, markInLabel, QStringLiteral("add_customer_note"),
                           QStringLiteral("Optional note"), FormKeyboardType::multiline);
  _note->setMultiline(true);
  _note->setMaxLines(3);

  // The row lays out the two inputs, so switching between side by side and stacked later needs
  // only this pointer and no rebuilding of the form.
  _contactRow = new FormFieldRow({_email, _phone}, {}, spacing, spacing, false);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  column->addWidget(_name);
  column->addWidget(_contactRow);
  column->addWidget(_address);
  column->addWidget(_note);
}

std::optional<QString> AddCustomerFields::_validateEmail(const QString& text) {
  const QString value = text.trimmed();
  if (value.isEmpty()) return QStringLiteral("Email is required");
  if (!checkout_rules::isEmailAddress(value)) return QStringLiteral("Enter a valid email address");
  return std::nullopt;
}

bool AddCustomerFields::validate() { return validateForm(this); }

NewCustomerEntry AddCustomerFields::entry() const {
  // Filled by position with five strings: name, e-mail, phone, address, note. A changed order
  // would still compile and store texts under the wrong field.
  return {_name->text(), _email->text(), _phone->text(), _address->text(), _note->text()};
}

void AddCustomerFields::setSideBySide(bool sideBySide) { _contactRow->setSideBySide(sideBySide); }

QCoro::Task<std::optional<CustomerCreateResult>> AddCustomerFields::save() {
  // Taken before the first wait, while `this` is certainly alive.
  QPointer<AddCustomerFields> self{this};
  // The running flag is tested first, so a second press during a request neither sends again nor
  // repeats the checks.
  if (_saving || !validate()) co_return std::nullopt;
  // Set before the signal and before the wait: listeners that read `isSaving()` see the new state,
  // and a press that arrives while the request is out is turned away.
  _saving = true;
  emit savingChanged(true);
  std::optional<CustomerCreateResult> result;
  try {
    result = co_await CustomersController::createCustomer(QPointer<QObject>(this), entry());
  } catch (...) {
    // A failed call was toasted by the REST client; anything else is told here. The form keeps
    // what was typed.
    const std::exception_ptr error = std::current_exception();
    Debug::dLog(QStringLiteral("creating a customer failed: ") + errorText(error));
    // Only errors that did not come from the API are shown here; showing the others too would tell
    // the user twice.
    if (!isApiError(error)) UserMessages::error(errorText(error));
  }
  // Both the success and the failure path arrive here. If the form died meanwhile, touching
  // `_saving` or emitting would use a destroyed object.
  if (!self) co_return std::nullopt;
  // Cleared after a failure as well, otherwise the form would refuse every later save.
  _saving = false;
  emit savingChanged(false);
  // A result that is not marked saved becomes none, so the hosts need one test only: a value means
  // close, none means stay open.
  if (result && !result->saved) result.reset();
  co_return result;
}

// ---------------------------------------------------------------------------------------------
// The dialog

AddCustomerDialog::AddCustomerDialog(QWidget* parent) : ResponsiveFormModalScaffold(addCustomerDialogOptions()) {
  setObjectName(QStringLiteral("add_customer_dialog"));
  _fields = new AddCustomerFields(false, 12);
  connect(_fields, &AddCustomerFields::savingChanged, this, [this](bool saving) { setBusy(saving); });
  setChild(_fields);
  // The submit callback cannot wait for a coroutine, so the save runs detached under a name that
  // describes it.
  setOnSubmit([this] { runDetached(_save(), QStringLiteral("creating a customer")); });
  // The base constructor is not given the parent, so it is applied here; a null one is skipped.
  if (parent) setParent(parent);
}

QCoro::Task<std::optional<CustomerCreateResult>> AddCustomerDialog::show(QWidget* context) {
  return ResponsiveFormModal::show<CustomerCreateResult>(context, [] { return new AddCustomerDialog(); });
}

bool AddCustomerDialog::isSaving() const { return _fields->isSaving(); }

bool AddCustomerDialog::event(QEvent* event) {
  // The base handles the event first, so the presentation read below is the one it has settled on
  // for this show or resize.
  const bool handled = ResponsiveFormModalScaffold::event(event);
  // E-mail beside phone as a dialog, stacked as a full page.
  if (_fields && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
    _fields->setSideBySide(presentation() == ResponsiveFormModalPresentation::dialog);
  // The route takes the focus as it opens; the name takes it after that.
  if (_fields && event->type() == QEvent::Show && !_focused) {
    // Remembered so that a later show does not pull the focus back to the name from another field.
    _focused = true;
    // A zero timer fires once control is back in the event loop, after the current show has been
    // handled. With `this` as its context it is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] { _fields->nameField()->editor()->setFocus(Qt::OtherFocusReason); });
  }
  return handled;
}

QCoro::Task<void> AddCustomerDialog::_save() {
  QPointer<AddCustomerDialog> self{this};
  const std::optional<CustomerCreateResult> result = co_await _fields->save();
  if (!self) co_return;
  // Done after a refused save too, since the messages shown under the fields can change the form's
  // height.
  if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
  // The value's type must stay the one `show` asks `ResponsiveFormModal` for,
  // `CustomerCreateResult`.
  if (result) closeRouteOf(this, *result);
}

// ---------------------------------------------------------------------------------------------
// The page

AddCustomerScreen::AddCustomerScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("add_customer_screen"));
  _fields = new AddCustomerFields(true, 16);
  _frame = new FormPageFrame({QStringLiteral("Add Customer"), QStringLiteral("add_customer"), QStringLiteral("Save"),
                              QStringLiteral("add_customer_save_button")},
                             _fields, [this] { runDetached(_save(), QStringLiteral("creating a customer")); }, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_frame);
  // The signal connected next reports changes only, so the starting layout is set by hand.
  _fields->setSideBySide(!_frame->isMobile());
  connect(_frame, &FormPageFrame::mobileChanged, _fields, [this](bool mobile) { _fields->setSideBySide(!mobile); });
  // Reads the flag instead of the signal's argument, which works because `save` changes `_saving`
  // before it emits.
  connect(_fields, &AddCustomerFields::savingChanged, this, [this] { _frame->setSaving(_fields->isSaving()); });
}

bool AddCustomerScreen::isSaving() const { return _fields->isSaving(); }
PrimaryButton* AddCustomerScreen::appBarSubmit() const { return _frame->appBarSubmit(); }
PrimaryButton* AddCustomerScreen::bottomSave() const { return _frame->bottomSave(); }
QWidget* AddCustomerScreen::bottomBar() const { return _frame->bottomBar(); }

QCoro::Task<void> AddCustomerScreen::_save() {
  QPointer<AddCustomerScreen> self{this};
  const std::optional<CustomerCreateResult> result = co_await _fields->save();
  // The page may have been left during the request; then there is nothing of it to pop.
  if (!self || !result) co_return;
  if (AppNavigation* navigation = AppNavigation::instance()) navigation->pop(QVariant::fromValue(*result));
}

}  // namespace tavoro
