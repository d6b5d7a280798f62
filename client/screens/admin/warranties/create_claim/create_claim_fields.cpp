/*
 * Builds the two inputs of a new claim and passes each change on to the form controller, which
 * holds the values that are sent. Labels and checks come from the controller's static functions,
 * so the widgets carry no rules of their own. Validation must pass before the controller's `save`
 * is called.
 */
#include "screens/admin/warranties/create_claim/create_claim_fields.h"

#include "screens/admin/warranties/create_claim/create_claim_form_controller.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

CreateClaimFields::CreateClaimFields(CreateClaimFormController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("create_claim_fields"));

  _registration = new FormSearchPickerField<WarrantyRegistration>();
  _registration->setSemanticsIdentifier(QStringLiteral("claim_registration_field"));
  _registration->setLabel(QStringLiteral("Warranty Item"));
  _registration->setHint(QStringLiteral("Search by code, product, or serial"));
  _registration->setSearchHint(QStringLiteral("Code, product, or serial..."));
  _registration->setRequired(true);
  // A pick can be replaced by another but not emptied by the user.
  _registration->setClearable(false);
  _registration->setOpenOnFocus(true);
  _registration->setLabelOf(&CreateClaimFormController::registrationLabel);
  _registration->setSubLabelOf(&CreateClaimFormController::registrationSubLabel);
  _registration->setValidator(&CreateClaimFormController::validateRegistration);
  // Every query goes to the server, the empty one first when the list opens. The controller is
  // owned by the same view as these fields.
  _registration->setFetch([controller](QString query) { return controller->_searchRegistrations(std::move(query)); });
  // The pick goes to the controller first and is then set as the field's value, so the item shown
  // and the item sent stay the same.
  _registration->setOnChanged([this](const std::optional<WarrantyRegistration>& picked) {
    if (_controller) _controller->setRegistration(picked);
    _registration->setValue(picked);
  });

  _issue = new FormInput(QStringLiteral("Issue Description"));
  _issue->setSemanticsIdentifier(QStringLiteral("claim_issue_field"));
  _issue->setHint(QStringLiteral("Describe the issue"));
  _issue->setRequired(true);
  _issue->setMultiline(true);
  _issue->setMaxLines(3);
  _issue->setValidator(&CreateClaimFormController::validateIssue);
  // The text is stored as typed; trimming happens when it is checked and when the request body is
  // built.
  _issue->setOnChanged([this](const QString& text) {
    if (_controller) _controller->setIssue(text);
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(_registration);
  column->addWidget(_issue);
  column->addStretch(1);
}

// Works on this widget as the form, so a field has to be placed inside it to be checked.
bool CreateClaimFields::validate() { return validateForm(this); }

void CreateClaimFields::focusIssue() {
  // Later, so a route opening around the form has taken the focus it takes first.
  QTimer::singleShot(0, this, [issue = QPointer<FormInput>(_issue)] {
    // By the time this runs the field may have been deleted or hidden, and then the focus is left
    // where it is.
    if (issue && issue->isVisible()) issue->editor()->setFocus(Qt::OtherFocusReason);
  });
}

}  // namespace tavoro
