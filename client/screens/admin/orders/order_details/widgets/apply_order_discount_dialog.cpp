/*
 * Builds the discount form, keeps its preview in step with the fields and sends the result through
 * the order page's controller. The constructor fills the fields from the order; after that each
 * change of type or value recomputes the preview from the controller's current order and the typed
 * text. Submitting validates the form, locks it while the request runs, then closes the route or
 * unlocks the form. The controller is held weakly because the page can go away first, so the
 * figures fall back to zeros without it.
 */
#include "screens/admin/orders/order_details/widgets/apply_order_discount_dialog.h"

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"
#include "screens/admin/orders/order_details/order_details_controller.h"
#include "screens/admin/order_page/order_form_parts.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/overlay_route.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

using order_payment::DiscountKind;

// "− " (the minus sign) before the amount taken off.
const QString kMinusBlank = QString(QChar(0x2212)) + QLatin1Char(' ');

// A missing controller, order or discount counts as no discount.
bool orderHasDiscount(const OrderDetailsController* controller) {
  return controller && controller->order() && controller->order()->discount.value_or(0) > 0;
}

// Evaluated for the base class before the dialog's own members exist, hence a free function that
// takes the controller. The title is chosen once and does not follow later changes to the order.
ResponsiveFormModalScaffoldOptions discountOptions(const OrderDetailsController* controller) {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::localOffer;
  options.title = orderHasDiscount(controller) ? QStringLiteral("Edit Discount") : QStringLiteral("Add Discount");
  options.submitLabel = QStringLiteral("Apply Discount");
  options.cancelLabel = QStringLiteral("Cancel");
  options.scrollable = true;
  return options;
}

// One preview line: the label at the left, the amount at the right.
QWidget* previewLine(const QString& key, const QString& label, bool emphasised) {
  auto* row = new QWidget();
  row->setObjectName(QStringLiteral("discount_preview_") + key);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  const QColor color = emphasised ? ColorsConfig::dynamicPrimary() : ColorsConfig::dynamicTextPrimary();
  const QString style = QStringLiteral("color: %1; font-size: %2px; font-weight: %3;")
                            .arg(color.name())
                            .arg(emphasised ? 16 : 14)
                            .arg(emphasised ? 700 : 400);
  auto* name = new QLabel(label, row);
  name->setStyleSheet(style);
  auto* amount = new QLabel(row);
  // previewLabel finds the amount by this name and previewRow finds the row by the name without
  // "_amount", so the prefix and suffix must stay the same in all three places.
  amount->setObjectName(QStringLiteral("discount_preview_") + key + QStringLiteral("_amount"));
  amount->setTextInteractionFlags(Qt::TextSelectableByMouse);
  amount->setStyleSheet(style);
  h->addWidget(name, 1);
  h->addWidget(amount, 0, Qt::AlignRight);
  return row;
}

}  // namespace

// The starting type and reason are stored before the fields are made, and the fields are filled
// from them. The callbacks capture the dialog itself and read its members when they run, not when
// they are set.
ApplyOrderDiscountDialog::ApplyOrderDiscountDialog(OrderDetailsController* controller, QWidget* parent)
    : ResponsiveFormModalScaffold(discountOptions(controller)), _controller(controller) {
  setObjectName(QStringLiteral("apply_discount_dialog"));
  // The order page has gone: there is no order to discount any more.
  if (controller) connect(controller, &QObject::destroyed, this, [this] { closeRouteOf(this); });
  // Without an order the defaults stand: an empty percentage with the reason "Manual".
  order_payment::DiscountStart start;
  if (controller && controller->order()) start = order_payment::discountStart(*controller->order());
  _kind = start.kind;
  _reason = start.reason;

  _form = new QWidget();
  _form->setObjectName(QStringLiteral("apply_discount_form"));
  auto* column = new QVBoxLayout(_form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  auto* preview = new OrderFormTint(QStringLiteral("discount_preview"));
  _preview = preview;
  auto* lines = new QVBoxLayout(preview);
  lines->setContentsMargins(16, 12, 16, 12);
  lines->setSpacing(6);
  lines->addWidget(previewLine(QStringLiteral("subtotal"), QStringLiteral("Subtotal"), false));
  lines->addWidget(previewLine(QStringLiteral("discount"), QStringLiteral("Discount"), false));
  lines->addWidget(previewLine(QStringLiteral("tax"), QStringLiteral("Tax"), false));
  lines->addWidget(previewLine(QStringLiteral("shipping"), QStringLiteral("Shipping"), false));
  lines->addWidget(makeDividerLine(preview, QStringLiteral("discount_preview_divider")));
  lines->addWidget(previewLine(QStringLiteral("new_total"), QStringLiteral("New Total"), true));

  _kindField = new FormSearchPickerField<DiscountKind>();
  _kindField->setSemanticsIdentifier(QStringLiteral("discount_type_field"));
  _kindField->setLabel(QStringLiteral("Discount Type"));
  _kindField->setHint(QStringLiteral("Select a discount type"));
  _kindField->setPickerTitle(QStringLiteral("Select Discount Type"));
  _kindField->setRequired(true);
  _kindField->setShowSearch(false);
  _kindField->setItems(order_payment::kDiscountKinds);
  _kindField->setLabelOf([](const DiscountKind& kind) { return order_payment::discountKindLabel(kind); });
  // An empty choice falls back to percentage, so the form has a type at any time.
  _kindField->setOnChanged([this](const std::optional<DiscountKind>& kind) {
    _setKind(kind.value_or(DiscountKind::percentage));
  });
  nameOrderPicker(_kindField, QStringLiteral("Discount Type"));

  _value = new FormInput();
  _value->setSemanticsIdentifier(QStringLiteral("discount_value_field"));
  _value->setKeyboardType(FormKeyboardType::decimal);
  _value->setRequired(true);
  _value->setText(start.valueText);
  // Reads the type and the order's figures at the moment of the check, so the same text is judged
  // by the type chosen now. Without a controller the maximum is 0, which refuses a discount worth
  // a cent or more.
  _value->setValidator([this](const QString& text) {
    const double maxDiscount = _controller ? _controller->maxDiscount() : 0;
    return order_payment::validateDiscountValue(text, _kind, _figures().subTotal, maxDiscount);
  });
  _value->setOnChanged([this](const QString&) { _refreshPreview(); });

  _reasonField = new FormSearchPickerField<QString>();
  _reasonField->setSemanticsIdentifier(QStringLiteral("discount_reason_field"));
  _reasonField->setLabel(QStringLiteral("Reason"));
  _reasonField->setHint(QStringLiteral("Select a reason"));
  _reasonField->setPickerTitle(QStringLiteral("Select Reason"));
  _reasonField->setShowSearch(false);
  _reasonField->setClearable(true);
  QStringList reasons;
  for (const order_payment::DiscountReason& reason : order_payment::discountReasons()) reasons << reason.value;
  _reasonField->setItems(reasons);
  _reasonField->setLabelOf([](const QString& value) { return order_payment::discountReasonLabel(value); });
  _reasonField->setValue(_reason);
  // Clearing the picker stores no reason, which reason() reads as "Manual". The value is also set
  // back on the field, so that the field and the stored reason agree.
  _reasonField->setOnChanged([this](const std::optional<QString>& value) {
    _reason = value;
    _reasonField->setValue(value);
  });
  nameOrderPicker(_reasonField, QStringLiteral("Reason"));

  column->addWidget(preview);
  column->addWidget(_kindField);
  column->addWidget(_value);
  column->addWidget(_reasonField);
  // Made only when the order opened with a discount; otherwise the pointer stays null, and
  // removeNote() returns that.
  if (start.hasDiscount) {
    _removeNote = new QLabel(QStringLiteral("Set the discount to 0 to remove it."));
    _removeNote->setObjectName(QStringLiteral("discount_remove_note"));
    _removeNote->setWordWrap(true);
    _removeNote->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(ColorsConfig::dynamicTextSecondary().name()));
    column->addWidget(_removeNote);
  }
  // These two come after the fields and preview rows are in place, because they use those widgets
  // without null checks.
  _showKind();
  _refreshPreview();

  setChild(_form);
  // The submit callback cannot await, so the coroutine runs detached; _submit itself guards
  // against running twice.
  setOnSubmit([this] { runDetached(_submit(), QStringLiteral("applying a discount")); });
  if (parent) setParent(parent);
}

// The modal calls the factory to make the dialog. The task's true comes from closeRouteOf at the
// end of a successful _submit.
QCoro::Task<std::optional<bool>> ApplyOrderDiscountDialog::show(QWidget* context, OrderDetailsController* controller) {
  return ResponsiveFormModal::show<bool>(context, [controller] { return new ApplyOrderDiscountDialog(controller); });
}

// The row is one of the keys given to previewLine in the constructor: subtotal, discount, tax,
// shipping or new_total. Another key gives null.
QLabel* ApplyOrderDiscountDialog::previewLabel(const QString& row) const {
  return _preview->findChild<QLabel*>(QStringLiteral("discount_preview_") + row + QStringLiteral("_amount"));
}

QWidget* ApplyOrderDiscountDialog::previewRow(const QString& row) const {
  return _preview->findChild<QWidget*>(QStringLiteral("discount_preview_") + row);
}

// Read afresh on each call instead of being stored, so a changed order shows at the next refresh.
// Absent figures count as 0.
ApplyOrderDiscountDialog::Figures ApplyOrderDiscountDialog::_figures() const {
  Figures figures;
  if (!_controller || !_controller->order()) return figures;
  const Order& order = *_controller->order();
  figures.subTotal = order.subTotal.value_or(0);
  figures.tax = order.tax.value_or(0);
  figures.shippingFee = order.shippingFee.value_or(0);
  return figures;
}

// Uses the same calculation as the validator, on the raw text; text that is no number gives 0, so
// the preview keeps working while the user types.
double ApplyOrderDiscountDialog::_computed() const {
  return order_payment::computedDiscount(_kind, _value->text(), _figures().subTotal);
}

// The type is stored first because the label, the preview and the check below read it. For
// example, 150 can be a valid fixed amount but becomes an error as soon as the type is a
// percentage.
void ApplyOrderDiscountDialog::_setKind(DiscountKind kind) {
  _kind = kind;
  _showKind();
  _refreshPreview();
  // The same text reads differently now: its check runs at once.
  _value->validate();
  // The check can change which error text is shown, so the route lays itself out again.
  if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
}

// Changes the label and hint only; the typed text is kept when the type changes.
void ApplyOrderDiscountDialog::_showKind() {
  _kindField->setValue(_kind);
  const bool percentage = _kind == DiscountKind::percentage;
  _value->setLabel(percentage ? QStringLiteral("Percentage") : QStringLiteral("Amount"));
  _value->setHint(percentage ? QStringLiteral("0") : QStringLiteral("0.00"));
}

// With a sub-total of 100, 10 percent, tax 8 and shipping 5, the rows read 10 taken off and a new
// total of 100 - 10 + 8 + 5 = 103. Tax is the order's stored figure and is not recomputed for the
// discounted amount. The discount is not capped here: too large a value is previewed as typed, and
// refusing it is left to the validator.
void ApplyOrderDiscountDialog::_refreshPreview() {
  const Figures figures = _figures();
  const double discount = _computed();
  previewLabel(QStringLiteral("subtotal"))->setText(FormatHelper::currency(figures.subTotal));
  previewLabel(QStringLiteral("discount"))->setText(kMinusBlank + FormatHelper::currency(discount));
  previewLabel(QStringLiteral("tax"))->setText(FormatHelper::currency(figures.tax));
  // The row is hidden, not removed, so it can return if the order gains tax.
  previewRow(QStringLiteral("tax"))->setVisible(figures.tax > 0);
  previewLabel(QStringLiteral("shipping"))->setText(FormatHelper::currency(figures.shippingFee));
  previewRow(QStringLiteral("shipping"))->setVisible(figures.shippingFee > 0);
  previewLabel(QStringLiteral("new_total"))
      ->setText(FormatHelper::currency(order_payment::newTotal(figures.subTotal, discount, figures.tax, figures.shippingFee)));
}

QCoro::Task<void> ApplyOrderDiscountDialog::_submit() {
  // Taken before the request, because the dialog can be destroyed while the coroutine waits.
  QPointer<ApplyOrderDiscountDialog> self{this};
  // A second submit during a running request ends here, before it validates or sends anything.
  if (_submitting) co_return;
  const bool valid = validateForm(_form);
  if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
  const std::optional<double> entered = order_payment::parseNumber(_value->text());
  // The number is tested besides the form's validity because it is dereferenced next, and the
  // controller may already have gone.
  if (!valid || !entered || !_controller) co_return;
  const double value = order_payment::discountValueToSend(_kind, *entered);
  // A value of 0 removes the discount: no reason goes with it.
  std::optional<QString> source;
  if (value > 0) source = reason();
  // Set before the await, so that a submit arriving during the request meets the guard above.
  _submitting = true;
  setBusy(true);
  bool applied = false;
  try {
    // The type word goes along even when the value is 0; only the reason is left out then.
    applied = co_await _controller->applyDiscount(source, order_payment::discountKindWord(_kind), value);
  } catch (...) {
    // The controller answers false for a refused or failed request; anything it throws is told here.
    if (!self) co_return;
    const std::exception_ptr error = std::current_exception();
    Debug::dLog(QStringLiteral("applying a discount failed: ") + errorText(error));
    // An API error is only logged here, while another kind of error is also shown to the user.
    if (!isApiError(error)) UserMessages::error(errorText(error));
  }
  // Nothing of the dialog may be touched after the await until this check has passed.
  if (!self) co_return;
  // After a successful close the coroutine leaves at once. If the request was refused, or no route
  // was closed, the form is unlocked with its entries intact.
  if (applied && closeRouteOf(this, true)) co_return;
  _submitting = false;
  setBusy(false);
}

}  // namespace tavoro
