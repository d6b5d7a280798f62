#pragma once
// The scrolling cards of one warranty item over its `RegistrationDetailsController`. The page:
// "Warranty" (the status pill; Code, Product, Serial, Policy), "Coverage" (the three dates),
// "Customer" (Name, Phone, Order) and "Notes", with Product, Serial and Notes editable. The quick
// view: "Details" (Code, Product, Customer, Order, Policy, Serial, Coverage, Status and the three
// dates, all but Code and Order editable) and "Notes". The editors run the controller; the cards
// follow its state.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "screens/admin/warranties/registration_details/registration_details_controller.h"
#include "screens/admin/warranties/warranties_models.h"

class QScrollArea;

namespace tavoro {

class WarrantyValueSlot;
class EditInPlaceDatePickerField;
class EditInPlaceDialogField;
template <typename T>
class EditInPlacePickerField;
template <typename T>
class EditInPlaceSearchPickerField;

// A policy option's sub-label and label; a customer option's label.
QString registrationPolicyOptionLabel(const WarrantyPolicy& policy);
QString registrationCustomerOptionLabel(const WarrantyRegistrationCustomer& customer);
// The item's code trimmed, "—" when missing or blank.
QString registrationCodeDisplay(const std::optional<WarrantyRegistration>& item);

class RegistrationDetailsCards : public QWidget {
  Q_OBJECT
 public:
  using DateField = RegistrationDetailsController::DateField;

  RegistrationDetailsCards(RegistrationDetailsController* controller, bool quickView, QWidget* parent = nullptr);

  void sync();

  QScrollArea* scrollArea() const { return _scroll; }
  EditInPlaceDialogField* productField() const { return _product; }
  EditInPlaceDialogField* serialField() const { return _serial; }
  EditInPlaceDialogField* notesField() const { return _notes; }
  // Quick view only.
  EditInPlaceSearchPickerField<WarrantyRegistrationCustomer>* customerField() const { return _customer; }
  EditInPlaceSearchPickerField<WarrantyPolicy>* policyField() const { return _policy; }
  EditInPlacePickerField<WarrantyCoverageType>* coverageField() const { return _coverage; }
  EditInPlacePickerField<WarrantyRegistrationStatus>* statusField() const { return _status; }
  EditInPlaceDatePickerField* dateField(DateField field) const;

 private:
  QWidget* readRow(const QString& label, WarrantyValueSlot** slot, const char* name);
  QWidget* editRow(const QString& label, QWidget* field, const char* name);
  void syncReadOnly();
  void syncTexts();
  void syncPickers();

  QPointer<RegistrationDetailsController> _ctrl;
  bool _quickView;
  int _labelWidth;
  QScrollArea* _scroll = nullptr;
  WarrantyValueSlot* _pill = nullptr;  // page only
  WarrantyValueSlot* _code = nullptr;
  WarrantyValueSlot* _policyValue = nullptr;  // page only
  WarrantyValueSlot* _purchaseValue = nullptr;
  WarrantyValueSlot* _startsValue = nullptr;
  WarrantyValueSlot* _expiresValue = nullptr;
  WarrantyValueSlot* _customerName = nullptr;
  WarrantyValueSlot* _customerPhone = nullptr;
  WarrantyValueSlot* _order = nullptr;
  EditInPlaceDialogField* _product = nullptr;
  EditInPlaceDialogField* _serial = nullptr;
  EditInPlaceDialogField* _notes = nullptr;
  EditInPlaceSearchPickerField<WarrantyRegistrationCustomer>* _customer = nullptr;
  EditInPlaceSearchPickerField<WarrantyPolicy>* _policy = nullptr;
  EditInPlacePickerField<WarrantyCoverageType>* _coverage = nullptr;
  EditInPlacePickerField<WarrantyRegistrationStatus>* _status = nullptr;
  EditInPlaceDatePickerField* _purchase = nullptr;
  EditInPlaceDatePickerField* _starts = nullptr;
  EditInPlaceDatePickerField* _expires = nullptr;
  QString _readKey;
};

}  // namespace tavoro
