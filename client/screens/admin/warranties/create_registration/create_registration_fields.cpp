/*
 * Builds the input widgets of the form, lays them out in two cards and passes each edit on to the
 * form controller. Small helper methods make the widgets; the text and choice ones also wire the
 * widget to a controller setter given as a member pointer, while the date fields get their
 * handlers in the constructor. Data runs from widget to controller on each change. The other way,
 * the controller's starting values are read once, for the coverage, the status and the purchase
 * date. The controller is watched through a QPointer, so an edit that arrives after its end does
 * nothing.
 */
#include "screens/admin/warranties/create_registration/create_registration_fields.h"

#include "screens/admin/warranties/create_registration/create_registration_form_controller.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/forms/form_date_picker_field.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"

#include <QVBoxLayout>

namespace tavoro {

// The controller must not be null here: its starting values are read without a check. Only the
// change handlers, which may run later, test the pointer.
CreateRegistrationFields::CreateRegistrationFields(CreateRegistrationFormController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("create_registration_fields"));
  using C = CreateRegistrationFormController;

  _policy = text(QStringLiteral("Policy ID"), QStringLiteral("Warranty policy UUID/ID"),
                 QStringLiteral("registration_policy_id_field"), &C::setPolicyId);
  _policy->setRequired(true);
  // The validators are static, so they judge the text the field hands them and not the value
  // stored in the controller.
  _policy->setValidator(&C::validatePolicyId);
  _customer = text(QStringLiteral("Customer ID"), QStringLiteral("Customer UUID/ID"),
                   QStringLiteral("registration_customer_id_field"), &C::setCustomerId);
  _customer->setRequired(true);
  _customer->setValidator(&C::validateCustomerId);
  _serial = text(QStringLiteral("Serial Number"), QStringLiteral("Device serial"),
                 QStringLiteral("registration_serial_field"), &C::setSerialNumber);
  _serial->setRequired(true);
  _serial->setValidator(&C::validateSerialNumber);
  // No required mark and no validator: a blank product name passes and goes out as an empty
  // string.
  _product = text(QStringLiteral("Product Name"), QStringLiteral("Product display name"),
                  QStringLiteral("registration_product_field"), &C::setProductName);

  // The picker starts on the controller's own word, so what is shown and what would be sent agree
  // before the user touches it.
  _coverage = choice(QStringLiteral("Coverage Type"), QStringLiteral("Select coverage"),
                     QStringLiteral("registration_coverage_picker"), C::coverageTypeWords(), controller->coverageType(),
                     &C::setCoverageType);

  _purchase = day(QStringLiteral("Purchase Date"), QStringLiteral("Select date"),
                  QStringLiteral("registration_purchase_date_field"));
  _purchase->setRequired(true);
  _purchase->setValue(std::optional<QDate>(controller->purchaseDate()));
  _purchase->setOnChanged([this](std::optional<QDate> picked) {
    if (!_controller) return;
    _controller->setPurchaseDate(picked);
    // The field is set from the controller and not from the pick, because the controller ignores
    // an empty or invalid day. If it holds the 10th and the pick is empty, it still holds the 10th
    // and the field shows the 10th again.
    _purchase->setValue(std::optional<QDate>(_controller->purchaseDate()));
  });
  _starts = day(QStringLiteral("Starts At"), QStringLiteral("Optional"), QStringLiteral("registration_starts_at_field"));
  _starts->setClearable(true);
  // An empty pick is a real value here: it clears the stored day, and the request body then has no
  // such key. The field can therefore show the pick as it came.
  _starts->setOnChanged([this](std::optional<QDate> picked) {
    if (!_controller) return;
    _controller->setStartsAt(picked);
    _starts->setValue(picked);
  });
  _expires =
      day(QStringLiteral("Expires At"), QStringLiteral("Optional"), QStringLiteral("registration_expires_at_field"));
  _expires->setClearable(true);
  _expires->setOnChanged([this](std::optional<QDate> picked) {
    if (!_controller) return;
    _controller->setExpiresAt(picked);
    _expires->setValue(picked);
  });

  _status = choice(QStringLiteral("Status"), QStringLiteral("Select status"),
                   QStringLiteral("registration_status_picker"), C::statusWords(), controller->status(), &C::setStatus);

  _notes = text(QStringLiteral("Notes"), QStringLiteral("Optional notes"), QStringLiteral("registration_notes_field"),
                &C::setNotes);
  _notes->setMultiline(true);
  _notes->setMaxLines(3);

  auto* details = new QWidget();
  auto* detailsColumn = new QVBoxLayout(details);
  detailsColumn->setContentsMargins(16, 12, 16, 16);
  detailsColumn->setSpacing(12);
  // The order of this list is the order on screen. Adding a field to the layout also gives it a
  // parent, which the helpers leave unset, so a field left out here would be neither shown nor
  // owned.
  for (QWidget* field : QList<QWidget*>{_policy, _customer, _serial, _product, _coverage, _purchase, _starts, _expires,
                                        _status})
    detailsColumn->addWidget(field);
  auto* notesBody = new QWidget();
  auto* notesColumn = new QVBoxLayout(notesBody);
  notesColumn->setContentsMargins(16, 12, 16, 16);
  notesColumn->addWidget(_notes);

  SectionCard::Options detailsOptions;
  detailsOptions.title = QStringLiteral("Warranty Item Details");
  auto* detailsCard = new SectionCard(details, detailsOptions);
  detailsCard->setObjectName(QStringLiteral("registration_details_card"));
  SectionCard::Options notesOptions;
  notesOptions.title = QStringLiteral("Notes");
  auto* notesCard = new SectionCard(notesBody, notesOptions);
  notesCard->setObjectName(QStringLiteral("registration_notes_card"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(detailsCard);
  column->addWidget(notesCard);
}

// Stores the text exactly as typed, spaces included; trimming waits until the controller builds
// the request body. That way the field and the stored value do not drift apart while the user is
// still typing.
FormInput* CreateRegistrationFields::text(const QString& label, const QString& hint, const QString& identifier,
                                          void (CreateRegistrationFormController::*store)(const QString&)) {
  auto* field = new FormInput(label);
  field->setSemanticsIdentifier(identifier);
  field->setHint(hint);
  field->setOnChanged([this, store](const QString& typed) {
    if (_controller) (_controller.data()->*store)(typed);
  });
  return field;
}

// Each word is both the stored value and the label on screen. The lists passed in are the
// controller's own, so a picked word also passes the membership test in its setter; a word from
// elsewhere would be shown here but not stored.
FormSearchPickerField<QString>* CreateRegistrationFields::choice(
    const QString& label, const QString& hint, const QString& identifier, const QStringList& words,
    const QString& value, void (CreateRegistrationFormController::*store)(const std::optional<QString>&)) {
  auto* picker = new FormSearchPickerField<QString>();
  picker->setSemanticsIdentifier(identifier);
  picker->setLabel(label);
  picker->setHint(hint);
  picker->setRequired(true);
  picker->setItems(words);
  picker->setLabelOf([](const QString& word) { return word; });
  picker->setShowSearch(false);
  picker->setClearable(false);
  picker->setOpenOnFocus(true);
  picker->setValue(std::optional<QString>(value));
  picker->setOnChanged([this, picker, store](const std::optional<QString>& word) {
    // An empty pick leaves the controller and the picker's value untouched, so the form keeps a
    // word for the request.
    if (!_controller || !word || word->isEmpty()) return;
    (_controller.data()->*store)(word);
    picker->setValue(word);
  });
  return picker;
}

// Unlike the other two helpers, this one connects nothing: the caller must add a change handler,
// or a picked day never reaches the controller.
FormDatePickerField* CreateRegistrationFields::day(const QString& label, const QString& hint,
                                                   const QString& identifier) {
  auto* field = new FormDatePickerField(label);
  field->setObjectName(identifier);
  field->setHint(hint);
  return field;
}

bool CreateRegistrationFields::validate() { return validateForm(this); }

}  // namespace tavoro
