/*
 * Shows one warranty registration and lets it be edited, as four cards on the full page or as two
 * in the quick view. The constructor builds the fields of the chosen layout once, and sync() then
 * copies the controller's registration into them. No signal is connected here, so sync() has to be
 * called again after the controller changes. It refreshes the read-only values, then the text
 * fields, and in the quick view also the pickers and dates, which the full page does not have.
 * Save callbacks go back to the controller and are declined while another save is running.
 */
#include "screens/admin/warranties/registration_details/registration_details_cards.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "screens/admin/warranties/widgets/warranty_details_frame.h"
#include "shared/helpers/text_helper.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/edit_in_place/edit_in_place_date_picker_field.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

// The dates as the rest of the details read them: "Mar 3, 2026".
const QString kRegdetDateFormat = QStringLiteral("MMM d, yyyy");

// Blank text counts as none: "  " gives nullopt and " 555 " gives "555".
std::optional<QString> regdetTrimmedOrNone(const std::optional<QString>& text) {
  const QString trimmed = text.value_or(QString()).trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// A missing date stays missing, which the date pickers take as no value.
std::optional<QDate> regdetDay(const std::optional<WarrantyDate>& date) {
  if (!date) return std::nullopt;
  return date->companyDate();
}

// "" for the "—" a display rule gives when there is nothing to show.
QString regdetPickerText(const QString& display) { return display == QStringLiteral("—") ? QString() : display; }

}  // namespace

// A row in the picker needs some text to be recognised by, so a policy whose name is missing or
// only spaces is listed as "Policy".
QString registrationPolicyOptionLabel(const WarrantyPolicy& policy) {
  const QString name = policy.name.value_or(QString()).trimmed();
  return name.isEmpty() ? QStringLiteral("Policy") : name;
}

// The same rule as for policies, with "Customer" as the fallback.
QString registrationCustomerOptionLabel(const WarrantyRegistrationCustomer& customer) {
  const QString name = customer.name.value_or(QString()).trimmed();
  return name.isEmpty() ? QStringLiteral("Customer") : name;
}

// No registration, no code and a code of spaces all give the same dash, so callers need no test of
// their own.
QString registrationCodeDisplay(const std::optional<WarrantyRegistration>& item) {
  const QString code = item ? item->code.value_or(QString()).trimmed() : QString();
  return code.isEmpty() ? QStringLiteral("—") : code;
}

// The layout is settled here for the life of the widget: quickView decides which fields are
// created, and the sync methods rely on that choice. _labelWidth is set in the initializer list
// because readRow() and editRow() use it in the body.
RegistrationDetailsCards::RegistrationDetailsCards(RegistrationDetailsController* controller, bool quickView,
                                                   QWidget* parent)
    : QWidget(parent), _ctrl(controller), _quickView(quickView), _labelWidth(quickView ? 120 : 130) {
  setObjectName(QStringLiteral("registration_details_cards"));
  QVBoxLayout* column = warrantyCardsColumn(this, QStringLiteral("registration_details_scroll"), QStringLiteral("registration_details_content"),
                                             0, &_scroll);

  // Product, serial and notes exist in both layouts, which is why sync() calls syncTexts() in
  // either case.
  _product = new EditInPlaceDialogField({});
  _product->setObjectName(QStringLiteral("registration_details_product"));
  _serial = new EditInPlaceDialogField({});
  _serial->setObjectName(QStringLiteral("registration_details_serial"));
  _notes = new EditInPlaceDialogField({});
  _notes->setObjectName(QStringLiteral("registration_details_notes"));

  if (!_quickView) {
    // Only a slot is made here; syncReadOnly() puts the pill itself into it and replaces it on a
    // change.
    _pill = new WarrantyValueSlot();
    _pill->setObjectName(QStringLiteral("registration_details_status_pill"));
    // readRow() gets the address of a slot member and fills it, so building this list is also what
    // creates _code and _policyValue. The order in the braces is the order of the rows.
    column->addWidget(warrantyCard(QStringLiteral("Warranty"),
                                 new QuickViewDetailRows({readRow(QStringLiteral("Code"), &_code, "registration_details_code_row"),
                                                          editRow(QStringLiteral("Product"), _product, "registration_details_product_row"),
                                                          editRow(QStringLiteral("Serial"), _serial, "registration_details_serial_row"),
                                                          readRow(QStringLiteral("Policy"), &_policyValue, "registration_details_policy_row")}),
                                 "registration_details_warranty_card", _pill));
    // On the full page the dates are plain text; only the quick view has pickers for them.
    column->addWidget(warrantyCard(QStringLiteral("Coverage"),
                                 new QuickViewDetailRows({readRow(QStringLiteral("Purchase"), &_purchaseValue, "registration_details_purchase_row"),
                                                          readRow(QStringLiteral("Starts"), &_startsValue, "registration_details_starts_row"),
                                                          readRow(QStringLiteral("Expires"), &_expiresValue, "registration_details_expires_row")}),
                                 "registration_details_coverage_card"));
    column->addWidget(warrantyCard(QStringLiteral("Customer"),
                                 new QuickViewDetailRows({readRow(QStringLiteral("Name"), &_customerName, "registration_details_customer_row"),
                                                          readRow(QStringLiteral("Phone"), &_customerPhone, "registration_details_phone_row"),
                                                          readRow(QStringLiteral("Order"), &_order, "registration_details_order_row")}),
                                 "registration_details_customer_card"));
  } else {
    // These fields belong to the quick view alone, and syncPickers() uses them without a null
    // test, so each must be created here.
    _customer = new EditInPlaceSearchPickerField<WarrantyRegistrationCustomer>({});
    _customer->setObjectName(QStringLiteral("registration_details_customer"));
    _policy = new EditInPlaceSearchPickerField<WarrantyPolicy>({});
    _policy->setObjectName(QStringLiteral("registration_details_policy"));
    _coverage = new EditInPlacePickerField<WarrantyCoverageType>({});
    _coverage->setObjectName(QStringLiteral("registration_details_coverage"));
    _status = new EditInPlacePickerField<WarrantyRegistrationStatus>({});
    _status->setObjectName(QStringLiteral("registration_details_status"));
    _purchase = new EditInPlaceDatePickerField();
    _purchase->setObjectName(QStringLiteral("registration_details_purchase"));
    _starts = new EditInPlaceDatePickerField();
    _starts->setObjectName(QStringLiteral("registration_details_starts"));
    _expires = new EditInPlaceDatePickerField();
    _expires->setObjectName(QStringLiteral("registration_details_expires"));
    // The callbacks may run after the controller is gone, so they capture a QPointer to it and
    // test it on each call.
    QPointer<RegistrationDetailsController> ctrl = _ctrl;
    // dateField() returns the member pointers, so this loop has to come after the three pickers
    // are created.
    for (DateField which : {DateField::purchase, DateField::starts, DateField::expires}) {
      EditInPlaceDatePickerField* field = dateField(which);
      field->setFormat(kRegdetDateFormat);
      field->setPlaceholder(QStringLiteral("N/A"));
      field->setFirstDate(QDate(2000, 1, 1));
      field->setLastDate(QDate(2100, 1, 1));
      // Without a date it opens on the company's today, not the machine's.
      field->setToday([] { return TextHelper::companyNow().date(); });
      // The date fields get their save callback once, here, while the other fields get theirs anew
      // on each sync. The DateField is captured by value, so each picker keeps its own.
      field->setOnSave([ctrl, which](QDate day) -> QCoro::Task<void> {
        // isSaving() is asked at the moment of saving, because the field's editable state dates
        // from the last sync and may be behind. SaveInProgress::task() then answers in place of a
        // second request.
        if (!ctrl || ctrl->isSaving()) return SaveInProgress::task();
        return ctrl->save(RegistrationDetailsController::dateBody(which, day));
      });
    }
    // Code and Order are the only read-only rows in this layout, which matches the early return in
    // syncReadOnly().
    column->addWidget(warrantyCard(QStringLiteral("Details"),
                                 new QuickViewDetailRows({readRow(QStringLiteral("Code"), &_code, "registration_details_code_row"),
                                                          editRow(QStringLiteral("Product"), _product, "registration_details_product_row"),
                                                          editRow(QStringLiteral("Customer"), _customer, "registration_details_customer_row"),
                                                          readRow(QStringLiteral("Order"), &_order, "registration_details_order_row"),
                                                          editRow(QStringLiteral("Policy"), _policy, "registration_details_policy_row"),
                                                          editRow(QStringLiteral("Serial"), _serial, "registration_details_serial_row"),
                                                          editRow(QStringLiteral("Coverage"), _coverage, "registration_details_coverage_row"),
                                                          editRow(QStringLiteral("Status"), _status, "registration_details_status_row"),
                                                          editRow(QStringLiteral("Purchase"), _purchase, "registration_details_purchase_row"),
                                                          editRow(QStringLiteral("Starts"), _starts, "registration_details_starts_row"),
                                                          editRow(QStringLiteral("Expires"), _expires, "registration_details_expires_row")}),
                                 "registration_details_details_card"));
  }
  // The notes have no label, so they sit in a plain box with its own margins and not in a labelled
  // row.
  auto* notesBox = new QWidget();
  auto* notesColumn = new QVBoxLayout(notesBox);
  notesColumn->setContentsMargins(16, 12, 16, 12);
  notesColumn->addWidget(_notes);
  column->addWidget(warrantyCard(QStringLiteral("Notes"), notesBox, "registration_details_notes_card"));
  // Takes up the spare height, so the cards stay together at the top when they do not fill the
  // view.
  column->addStretch(1);
  // Comes last because it writes into the fields and slots created above.
  sync();
}

// The three pickers are created only in the quick view, so callers must be on that path. The
// return after the switch covers a value outside the enumerators, which C++ allows an enum to
// hold.
EditInPlaceDatePickerField* RegistrationDetailsCards::dateField(DateField field) const {
  switch (field) {
    case DateField::purchase: return _purchase;
    case DateField::starts: return _starts;
    case DateField::expires: return _expires;
  }
  return nullptr;
}

// Creates the slot, stores it in the caller's member through the double pointer and returns the
// row built around it. After readRow("Code", &_code, ...) the member _code points to the new slot,
// ready for syncReadOnly().
QWidget* RegistrationDetailsCards::readRow(const QString& label, WarrantyValueSlot** slot, const char* name) {
  *slot = new WarrantyValueSlot();
  return warrantyDetailRow(label, *slot, name, _labelWidth);
}

// The counterpart of readRow() for a field the caller has already made. Both pass _labelWidth, so
// the labels of read-only and editable rows line up.
QWidget* RegistrationDetailsCards::editRow(const QString& label, QWidget* field, const char* name) {
  return warrantyDetailRow(label, field, name, _labelWidth);
}

// Once the controller is gone this leaves the last values on screen. The three methods it calls
// dereference _ctrl without a test, so they must be reached through here.
void RegistrationDetailsCards::sync() {
  if (!_ctrl) return;
  syncReadOnly();
  syncTexts();
  if (_quickView) syncPickers();
}

// Replaces the read-only values only when one of their texts has changed. The texts are gathered
// in a list, joined into a key and compared with the last key; the full page then fills its slots
// from the same list by index.
void RegistrationDetailsCards::syncReadOnly() {
  const std::optional<WarrantyRegistration>& item = _ctrl->registration();
  const QString code = registrationCodeDisplay(item);
  const QString order = item ? item->orderDisplayReference() : QStringLiteral("—");
  QStringList parts{code, order};
  if (!_quickView) {
    // After code at 0 and order at 1 come policy 2, customer 3, phone 4, purchase 5, start 6,
    // expiry 7 and the status label 8. The indexes further down depend on this order, so a part
    // added in the middle shifts those after it.
    parts << (item ? item->policyDisplayName() : QString()) << (item ? item->customerDisplayName() : QString())
          << (item && item->customer ? item->customer->phone.value_or(QString()) : QString())
          << warrantyDateLabel(item ? item->purchaseDate : std::nullopt)
          << warrantyDateLabel(item ? item->startsAt : std::nullopt)
          << warrantyDateLabel(item ? item->expiresAt : std::nullopt)
          << registrationStatusInfo(item ? item->status : std::nullopt).label;
  }
  // The separator keeps a text that moves to the next part from going unnoticed: "A" then "" and
  // "" then "A" would otherwise join to the same key.
  const QString key = parts.join(QChar(0x1f));
  // There are at least two parts, so the key holds at least one separator and cannot equal an
  // empty _readKey; the first call therefore fills the slots even without a registration.
  if (key == _readKey) return;
  _readKey = key;
  _code->setChild(new QuickViewValue(code));
  _order->setChild(new QuickViewValue(order));
  // The slots below are created only for the full page.
  if (_quickView) return;
  _policyValue->setChild(new QuickViewValue(parts[2]));
  _customerName->setChild(new QuickViewValue(parts[3]));
  // The phone went into the list as stored, so blank text is turned into none here and gets the
  // empty look of the value widget.
  _customerPhone->setChild(new QuickViewValue(regdetTrimmedOrNone(parts[4])));
  _purchaseValue->setChild(new QuickViewValue(parts[5]));
  _startsValue->setChild(new QuickViewValue(parts[6]));
  _expiresValue->setChild(new QuickViewValue(parts[7]));
  auto* pill = StatusPill::forLabel(parts[8]);
  pill->setObjectName(QStringLiteral("registration_details_pill"));
  _pill->setChild(pill);
}

// Gives the three text fields new parameters, replacing value, styles and callbacks together. They
// share one enabled flag, so a sync during a save of the serial number locks product and notes
// too.
void RegistrationDetailsCards::syncTexts() {
  const std::optional<WarrantyRegistration>& item = _ctrl->registration();
  QPointer<RegistrationDetailsController> ctrl = _ctrl;
  const bool enabled = !_ctrl->isSaving();
  // The styles are worked out from this widget on each call and not kept, so a later sync picks up
  // a change in them.
  const EditInPlaceTextStyle valueStyle = warrantyEditStyle(quickViewValueStyle(this));
  const EditInPlaceTextStyle emptyStyle = warrantyEditStyle(quickViewEmptyValueStyle(this));

  EditInPlaceDialogFieldParams product;
  // No registration and no product name both give the empty string, for which the field has
  // emptyDisplayText.
  product.value = item ? item->productName.value_or(QString()) : QString();
  product.title = _quickView ? QStringLiteral("Edit Product Name") : QStringLiteral("Edit Product");
  product.emptyDisplayText = _quickView ? QStringLiteral("Enter product name") : QStringLiteral("Enter product");
  // The lambda returns a task but is not a coroutine itself: it has no co_await and hands on the
  // controller's task. Its captures are thus not needed after it returns, even if the next sync
  // replaces the callback during the save.
  product.onSave = [ctrl](QString text) -> QCoro::Task<void> {
    if (!ctrl || ctrl->isSaving()) return SaveInProgress::task();
    return ctrl->saveProduct(std::move(text));
  };
  product.enabled = enabled;
  product.valueStyle = valueStyle;
  product.emptyValueStyle = emptyStyle;
  _product->setParams(std::move(product));

  EditInPlaceDialogFieldParams serial;
  serial.value = item ? item->serialNumber.value_or(QString()) : QString();
  serial.title = QStringLiteral("Edit Serial Number");
  serial.emptyDisplayText = QStringLiteral("Enter serial number");
  serial.onSave = [ctrl](QString text) -> QCoro::Task<void> {
    if (!ctrl || ctrl->isSaving()) return SaveInProgress::task();
    return ctrl->saveSerial(std::move(text));
  };
  serial.enabled = enabled;
  serial.valueStyle = valueStyle;
  serial.emptyValueStyle = emptyStyle;
  _serial->setParams(std::move(serial));

  EditInPlaceDialogFieldParams notes;
  notes.value = item ? item->notes.value_or(QString()) : QString();
  notes.title = _quickView ? QStringLiteral("Edit Notes") : QStringLiteral("Edit Note");
  notes.emptyDisplayText = _quickView ? QStringLiteral("Add notes...") : QStringLiteral("No notes yet");
  notes.minLines = 3;
  notes.maxLines = 6;
  // The guard is the same as for product and serial: with no controller, or with a save running,
  // the text is not sent.
  notes.onSave = [ctrl](QString text) -> QCoro::Task<void> {
    if (!ctrl || ctrl->isSaving()) return SaveInProgress::task();
    return ctrl->saveNotes(std::move(text));
  };
  notes.enabled = enabled;
  notes.valueStyle = valueStyle;
  notes.emptyValueStyle = emptyStyle;
  _notes->setParams(std::move(notes));
}

// Runs only in the quick view, as the full page never creates these pickers. Like the text fields
// they all lock together during a save.
void RegistrationDetailsCards::syncPickers() {
  const std::optional<WarrantyRegistration>& item = _ctrl->registration();
  QPointer<RegistrationDetailsController> ctrl = _ctrl;
  const bool enabled = !_ctrl->isSaving();
  const EditInPlaceTextStyle valueStyle = warrantyEditStyle(quickViewValueStyle(this));
  const EditInPlaceTextStyle emptyStyle = warrantyEditStyle(quickViewEmptyValueStyle(this));

  EditInPlaceSearchPickerFieldParams<WarrantyRegistrationCustomer> customer;
  // The display rule gives a dash when there is nothing to show, and as a picker value that would
  // count as real text. It becomes "" here, so the placeholder can appear; with no registration
  // the dash passed in ends the same way.
  customer.valueText = regdetPickerText(item ? item->customerDisplayName() : QStringLiteral("—"));
  customer.title = QStringLiteral("Select Customer");
  customer.placeholder = QStringLiteral("Select customer");
  customer.search = [ctrl](QString keyword) -> QCoro::Task<QList<WarrantyRegistrationCustomer>> {
    // The small coroutine is called on the spot just to make a task of the right type with an
    // empty list. It captures nothing, so it does not matter that the lambda is gone afterwards.
    if (!ctrl) return []() -> QCoro::Task<QList<WarrantyRegistrationCustomer>> { co_return {}; }();
    return ctrl->searchCustomers(std::move(keyword));
  };
  customer.labelOf = registrationCustomerOptionLabel;
  // The phone under the name helps to tell customers with the same name apart; it may be none.
  customer.subLabelOf = [](const WarrantyRegistrationCustomer& option) { return option.phone; };
  customer.onSave = [ctrl](WarrantyRegistrationCustomer picked) -> QCoro::Task<void> {
    if (!ctrl || ctrl->isSaving()) return SaveInProgress::task();
    return ctrl->save(RegistrationDetailsController::customerBody(picked));
  };
  customer.enabled = enabled;
  customer.valueStyle = valueStyle;
  customer.emptyValueStyle = emptyStyle;
  _customer->setParams(std::move(customer));

  EditInPlaceSearchPickerFieldParams<WarrantyPolicy> policy;
  // Follows the same dash rule as the customer above.
  policy.valueText = regdetPickerText(item ? item->policyDisplayName() : QStringLiteral("—"));
  policy.title = QStringLiteral("Select Policy");
  policy.placeholder = QStringLiteral("Select policy");
  policy.search = [ctrl](QString keyword) -> QCoro::Task<QList<WarrantyPolicy>> {
    if (!ctrl) return []() -> QCoro::Task<QList<WarrantyPolicy>> { co_return {}; }();
    return ctrl->searchPolicies(std::move(keyword));
  };
  policy.labelOf = registrationPolicyOptionLabel;
  // The label is passed on as it is, so a policy without a duration shows its dash in the list,
  // while the policy sidebar's header leaves such a subtitle out.
  policy.subLabelOf = [](const WarrantyPolicy& option) -> std::optional<QString> { return option.durationLabel(); };
  policy.onSave = [ctrl](WarrantyPolicy picked) -> QCoro::Task<void> {
    if (!ctrl || ctrl->isSaving()) return SaveInProgress::task();
    return ctrl->save(RegistrationDetailsController::policyBody(picked));
  };
  policy.enabled = enabled;
  policy.valueStyle = valueStyle;
  policy.emptyValueStyle = emptyStyle;
  _policy->setParams(std::move(policy));

  EditInPlacePickerFieldParams<WarrantyCoverageType> coverage;
  coverage.value = item ? item->coverageType : std::nullopt;
  // The choices are written out by hand, so a new coverage type must be added here before it can
  // be picked. The policy sidebar takes its list from warrantyMembers() instead.
  coverage.options = {WarrantyCoverageType::manufacturer, WarrantyCoverageType::store, WarrantyCoverageType::extended};
  coverage.labelOf = [](const WarrantyCoverageType& value) { return warrantyWireWord(value); };
  coverage.title = QStringLiteral("Select Coverage");
  coverage.placeholder = QStringLiteral("Select coverage");
  coverage.onSave = [ctrl](WarrantyCoverageType picked) -> QCoro::Task<void> {
    if (!ctrl || ctrl->isSaving()) return SaveInProgress::task();
    return ctrl->save(RegistrationDetailsController::coverageBody(picked));
  };
  coverage.enabled = enabled;
  coverage.valueStyle = valueStyle;
  coverage.emptyValueStyle = emptyStyle;
  _coverage->setParams(std::move(coverage));

  EditInPlacePickerFieldParams<WarrantyRegistrationStatus> status;
  status.value = item ? item->status : std::nullopt;
  // Also written out by hand, so a new status needs an entry here.
  status.options = {WarrantyRegistrationStatus::active, WarrantyRegistrationStatus::expired,
                    WarrantyRegistrationStatus::voided};
  status.labelOf = [](const WarrantyRegistrationStatus& value) { return warrantyWireWord(value); };
  status.title = QStringLiteral("Select Status");
  status.placeholder = QStringLiteral("Select status");
  status.onSave = [ctrl](WarrantyRegistrationStatus picked) -> QCoro::Task<void> {
    if (!ctrl || ctrl->isSaving()) return SaveInProgress::task();
    return ctrl->save(RegistrationDetailsController::statusBody(picked));
  };
  status.enabled = enabled;
  status.valueStyle = valueStyle;
  status.emptyValueStyle = emptyStyle;
  _status->setParams(std::move(status));

  // Only the value is set here, as the format, limits and save callback were fixed in the
  // constructor. A missing date clears the field, which then has "N/A" as its placeholder.
  _purchase->setValue(regdetDay(item ? item->purchaseDate : std::nullopt));
  _starts->setValue(regdetDay(item ? item->startsAt : std::nullopt));
  _expires->setValue(regdetDay(item ? item->expiresAt : std::nullopt));
  // The date fields have no parameter object, so their lock is set separately. It has to be
  // repeated on each sync, or they would stay locked after a save has ended.
  for (DateField which : {DateField::purchase, DateField::starts, DateField::expires}) dateField(which)->setEditable(enabled);
}

}  // namespace tavoro
