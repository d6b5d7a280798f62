#pragma once
// The two new-claim fields over a `CreateClaimFormController`, 12 px apart: "Warranty Item", a
// server search of active warranty items that cannot be cleared (with desktop chrome its list
// opens when the field takes the focus), and "Issue Description", at least three lines and
// growing. Both are marked required. Picks and typing go to the controller.
#include <QPointer>
#include <QWidget>

#include "screens/admin/warranties/warranties_models.h"
#include "widgets/shared/forms/form_search_picker_field.h"

namespace tavoro {

class CreateClaimFormController;
class FormInput;

class CreateClaimFields : public QWidget {
  Q_OBJECT
 public:
  explicit CreateClaimFields(CreateClaimFormController* controller, QWidget* parent = nullptr);

  // Both checks, messages under the fields; true when both pass.
  bool validate();
  // The issue field takes the keyboard focus once the event loop runs again.
  void focusIssue();

  FormSearchPickerField<WarrantyRegistration>* registrationField() const { return _registration; }
  FormInput* issueField() const { return _issue; }

 private:
  QPointer<CreateClaimFormController> _controller;
  FormSearchPickerField<WarrantyRegistration>* _registration = nullptr;
  FormInput* _issue = nullptr;
};

}  // namespace tavoro
