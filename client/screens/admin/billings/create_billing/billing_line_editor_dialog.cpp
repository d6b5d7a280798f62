#include "screens/admin/billings/create_billing/billing_line_editor_dialog.h"

#include "screens/admin/billings/create_billing/create_billing_rules.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/overlay_route.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions billingLineEditorOptions(bool editing) {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::playlistAddCheck;
  options.title = editing ? QStringLiteral("Edit Line") : QStringLiteral("Add Line");
  options.submitLabel = editing ? QStringLiteral("Save Line") : QStringLiteral("Add Line");
  options.cancelLabel = QStringLiteral("Cancel");
  options.scrollable = true;
  return options;
}

FormInput* billingLineInput(const QString& label, const QString& hint, const QString& identifier, bool required) {
  auto* input = new FormInput(label);
  input->setSemanticsIdentifier(identifier);
  input->setHint(hint);
  input->setRequired(required);
  return input;
}

FormInput* billingLineNumberInput(const QString& label, const QString& hint, const QString& identifier, bool required) {
  FormInput* input = billingLineInput(label, hint, identifier, required);
  input->setKeyboardType(FormKeyboardType::decimal);
  return input;
}

}  // namespace

BillingLineEditorDialog::BillingLineEditorDialog(std::optional<BillingItem> initial, QWidget* parent)
    : ResponsiveFormModalScaffold(billingLineEditorOptions(initial.has_value())), _initial(std::move(initial)) {
  setObjectName(QStringLiteral("billing_line_editor"));
  auto* form = new QWidget();
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  _descriptionCtrl = billingLineInput(QStringLiteral("Description"),
                                      QStringLiteral("Consulting fee, delivery charge, product name…"),
                                      QStringLiteral("billing_line_description"), true);
  _descriptionCtrl->setValidator([](const QString& text) { return billingDescriptionError(text); });
  _priceCtrl = billingLineNumberInput(QStringLiteral("Unit Price"), QStringLiteral("0.00"),
                                      QStringLiteral("billing_line_price"), true);
  _priceCtrl->setValidator([](const QString& text) { return billingUnitPriceError(text); });
  _quantityCtrl = billingLineNumberInput(QStringLiteral("Quantity"), QStringLiteral("1"),
                                         QStringLiteral("billing_line_quantity"), true);
  _quantityCtrl->setValidator([](const QString& text) { return billingQuantityError(text); });
  _discountCtrl = billingLineNumberInput(QStringLiteral("Discount"), QStringLiteral("Optional"),
                                         QStringLiteral("billing_line_discount"), false);
  _discountCtrl->setValidator([this](const QString& text) {
    return billingDiscountError(text, _priceCtrl->text(), _quantityCtrl->text());
  });
  _taxCtrl = billingLineNumberInput(QStringLiteral("Tax"), QStringLiteral("Optional"), QStringLiteral("billing_line_tax"),
                                    false);
  _taxCtrl->setValidator([](const QString& text) { return billingTaxError(text); });

  _descriptionCtrl->setText(_initial ? _initial->description : QString());
  _priceCtrl->setText(_initial ? billingMoneyInputText(_initial->unitPrice) : QString());
  _quantityCtrl->setText(_initial ? billingQuantityInputText(_initial->quantity) : QStringLiteral("1"));
  _discountCtrl->setText(_initial ? billingOptionalMoneyInputText(_initial->discount) : QString());
  _taxCtrl->setText(_initial ? billingOptionalMoneyInputText(_initial->tax) : QString());

  // The discount is checked against the price and quantity: a shown message follows its edits.
  _discountCtrl->setOnChanged([this](const QString&) {
    if (_discountCtrl->hasError()) _discountCtrl->validate();
  });
  for (FormInput* input : {_descriptionCtrl, _priceCtrl, _quantityCtrl, _discountCtrl, _taxCtrl})
    input->setOnFieldSubmitted([this](const QString&) { _submit(); });

  column->addWidget(_descriptionCtrl);
  column->addWidget(new FormFieldRow({_priceCtrl, _quantityCtrl}, {}, 16, 12, true));
  column->addWidget(new FormFieldRow({_discountCtrl, _taxCtrl}, {}, 16, 12, true));
  setChild(form);
  setOnSubmit([this] { _submit(); });
  if (parent) setParent(parent);
}

QCoro::Task<std::optional<BillingItem>> BillingLineEditorDialog::show(QWidget* context, std::optional<BillingItem> initial) {
  ResponsiveFormModalOptions options;
  options.dialogWidth = 560;
  options.dialogMaxHeight = 560;
  return ResponsiveFormModal::show<BillingItem>(
      context, [initial] { return new BillingLineEditorDialog(initial); }, options);
}

void BillingLineEditorDialog::showEvent(QShowEvent* event) {
  ResponsiveFormModalScaffold::showEvent(event);
  if (_focused) return;
  _focused = true;
  QPointer<FormInput> field = _descriptionCtrl;
  QTimer::singleShot(0, this, [field] {
    if (field) field->editor()->setFocus(Qt::OtherFocusReason);
  });
}

void BillingLineEditorDialog::_submit() {
  const bool valid = validateForm(this);
  const double discount = billingAmountOf(_discountCtrl->text());
  const bool discountTooLarge = billingDiscountExceedsGross(discount, billingAmountOf(_priceCtrl->text()),
                                                            billingAmountOf(_quantityCtrl->text()));
  if (!valid || discountTooLarge) {
    if (discountTooLarge) _discountCtrl->validate();
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    return;
  }
  closeRouteOf(this, billingLineFromInput(_initial, _descriptionCtrl->text(), _priceCtrl->text(),
                                          _quantityCtrl->text(), _discountCtrl->text(), _taxCtrl->text()));
}

}  // namespace tavoro
