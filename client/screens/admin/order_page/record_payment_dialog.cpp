/*
 * Builds a payment form, keeps its picker and fields in step with the chosen method, and hands the
 * checked entry to the host. The constructor fills the state with the fallback method before any
 * widget reads it; the first show event then starts `_loadMethods`, which replaces that state and
 * redraws through `_showMethods`. `_submit` validates, awaits the host and either closes the route
 * or refreshes the balance for another try. Both coroutines can outlive the dialog, so after an
 * await they test a guarded pointer before touching members.
 */
#include "screens/admin/order_page/record_payment_dialog.h"

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"
#include "screens/admin/order_page/payment_rules.h"
#include "screens/admin/order_page/order_form_parts.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/overlay_route.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions recordPaymentOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::payments;
  options.title = QStringLiteral("Add Payment");
  options.submitLabel = QStringLiteral("Record Payment");
  options.cancelLabel = QStringLiteral("Cancel");
  options.scrollable = true;
  return options;
}

// Blank text becomes none, so the host gets no empty notes or reference: "  " gives none and " A1
// " gives "A1".
std::optional<QString> trimmedOrNone(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

RecordPaymentDialog::RecordPaymentDialog(RecordPaymentHost* host, QWidget* parent)
    : ResponsiveFormModalScaffold(recordPaymentOptions()), _host(host) {
  setObjectName(QStringLiteral("record_payment_dialog"));
  // The host interface is no QObject itself, so this cross-cast succeeds just for a host whose
  // class derives from both.
  if (auto* object = dynamic_cast<QObject*>(host)) {
    _hostObject = object;
    _hostIsObject = true;
    // The page whose balance this is has gone: nothing can be recorded against it any more.
    connect(object, &QObject::destroyed, this, [this] { closeRouteOf(this); });
  }
  // Without a host the balance is 0, which leaves the amount field empty and without an upper
  // bound; `_submit` then stops at `_hostAlive`.
  _balanceDue = host ? host->paymentBalanceDue() : 0;
  // Set before the widgets, because `_showMethods` below reads the list and the choice; `first()`
  // needs a list that is not empty.
  _methods = checkout_rules::fallbackMethods();
  _selectedCode = _methods.first().code;

  _form = new QWidget();
  _form->setObjectName(QStringLiteral("record_payment_form"));
  auto* column = new QVBoxLayout(_form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  auto* banner = new OrderFormTint(QStringLiteral("payment_balance_banner"));
  auto* bannerRow = new QHBoxLayout(banner);
  bannerRow->setContentsMargins(16, 12, 16, 12);
  auto* caption = new QLabel(QStringLiteral("Balance Due"));
  caption->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(ColorsConfig::dynamicTextPrimary().name()));
  _balance = new QLabel(FormatHelper::currency(_balanceDue));
  _balance->setObjectName(QStringLiteral("payment_balance_due"));
  _balance->setTextInteractionFlags(Qt::TextSelectableByMouse);
  _balance->setStyleSheet(
      QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(ColorsConfig::dynamicPrimary().name()));
  bannerRow->addWidget(caption, 1);
  bannerRow->addWidget(_balance, 0, Qt::AlignRight | Qt::AlignVCenter);

  _amount = new FormInput(QStringLiteral("Amount"));
  _amount->setSemanticsIdentifier(QStringLiteral("payment_amount_field"));
  _amount->setHint(QStringLiteral("0.00"));
  _amount->setRequired(true);
  _amount->setKeyboardType(FormKeyboardType::decimal);
  // A balance of 42.5 is offered as "42.50", so paying in full needs no typing; a balance of 0
  // leaves the field empty.
  _amount->setText(order_payment::initialAmountText(_balanceDue));
  // The balance is read when the check runs, not captured here, so a lower balance taken over
  // after a refused payment counts at the next submit.
  _amount->setValidator([this](const QString& text) { return order_payment::validatePaymentAmount(text, _balanceDue); });

  _method = new FormSearchPickerField<QString>();
  _method->setSemanticsIdentifier(QStringLiteral("payment_method_field"));
  _method->setLabel(QStringLiteral("Payment Method"));
  _method->setHint(QStringLiteral("Select a payment method"));
  _method->setPickerTitle(QStringLiteral("Select Payment Method"));
  _method->setSearchHint(QStringLiteral("Search payment methods..."));
  _method->setRequired(true);
  // The items are bare codes, so the label is looked up in the current list at each call and
  // follows a reload; a code not in the list is shown as it is.
  _method->setLabelOf([this](const QString& code) {
    for (const StorePaymentMethod& method : _methods)
      if (method.code == code) return method.label;
    return code;
  });
  _method->setSubLabelOf([this](const QString& code) -> std::optional<QString> {
    for (const StorePaymentMethod& method : _methods)
      if (method.code == code) return method.accountNumber;
    return std::nullopt;
  });
  // Checked against the form's own choice.
  _method->setValidator([this](const std::optional<QString>&) -> std::optional<QString> {
    if (selectedMethod()) return std::nullopt;
    return order_payment::kPaymentMethodRequired;
  });
  _method->setOnChanged([this](const std::optional<QString>& code) { _chooseMethod(code); });
  nameOrderPicker(_method, QStringLiteral("Payment Method"));

  _reference = new FormInput(QStringLiteral("Reference Number"));
  _reference->setSemanticsIdentifier(QStringLiteral("payment_reference_field"));
  _reference->setValidator([this](const QString& text) {
    // The method is looked up at each check, so the rule follows the current choice. With no
    // method the reference is not required, and the picker's own validator reports the missing
    // choice.
    const std::optional<StorePaymentMethod> method = selectedMethod();
    return order_payment::validateReference(text, method && method->requiresReference,
                                            method ? method->label : QString());
  });

  _notes = new FormInput(QStringLiteral("Notes"));
  _notes->setSemanticsIdentifier(QStringLiteral("payment_notes_field"));
  _notes->setHint(QStringLiteral("Optional"));
  _notes->setMultiline(true);
  _notes->setMaxLines(3);

  column->addWidget(banner);
  column->addWidget(_amount);
  column->addWidget(_method);
  column->addWidget(_reference);
  column->addWidget(_notes);
  // Comes after the picker and the reference field exist, since it writes to both.
  _showMethods();

  setChild(_form);
  setOnSubmit([this] { runDetached(_submit(), QStringLiteral("recording a payment")); });
  if (parent) setParent(parent);
}

QCoro::Task<std::optional<bool>> RecordPaymentDialog::show(QWidget* context, RecordPaymentHost* host) {
  return ResponsiveFormModal::show<bool>(context, [host] { return new RecordPaymentDialog(host); });
}

// Resolves the stored code against the current list, so the label and the reference rule come from
// the latest load rather than from a kept copy.
std::optional<StorePaymentMethod> RecordPaymentDialog::selectedMethod() const {
  if (!_selectedCode) return std::nullopt;
  return checkout_rules::methodOption(_methods, *_selectedCode);
}

// A null `_hostObject` alone is ambiguous: either the host never was a QObject or it has been
// destroyed. The flag tells these apart. A host that is no QObject cannot be noticed going, so it
// must outlive the dialog.
bool RecordPaymentDialog::_hostAlive() const { return _host && (!_hostIsObject || _hostObject); }

void RecordPaymentDialog::showEvent(QShowEvent* event) {
  ResponsiveFormModalScaffold::showEvent(event);
  // A widget gets a show event each time it is shown again; the flag keeps the load, and the reset
  // of the choice it brings, to the first one.
  if (_loadStarted) return;
  _loadStarted = true;
  // After the first frame: the form shows at once with "Cash" while the store's methods load.
  QTimer::singleShot(0, this, [this] { runDetached(_loadMethods(), QStringLiteral("loading payment methods")); });
}

QCoro::Task<void> RecordPaymentDialog::_loadMethods() {
  // The user may close the form while the request runs; the pointer turns null then, and the code
  // after the await leaves without using members.
  QPointer<RecordPaymentDialog> self{this};
  if (!_hostAlive()) co_return;
  QList<StorePaymentMethod> loaded;
  try {
    loaded = co_await _host->paymentMethods(QPointer<QObject>(this));
  } catch (...) {
    if (!self) co_return;
    const std::exception_ptr error = std::current_exception();
    Debug::dLog(QStringLiteral("loading payment methods failed: ") + errorText(error));
    // A failed call was toasted by the REST client; anything else is told here.
    if (!isApiError(error)) UserMessages::error(errorText(error));
    _loadingMethods = false;
    // `_methods` and `_selectedCode` are left as they were, so the form can still be submitted
    // with the fallback method.
    _methodsFailed = true;
    _showMethods();
    co_return;
  }
  if (!self) co_return;
  // Filtered here too, because a host may override `paymentMethods` and answer disabled entries.
  QList<StorePaymentMethod> enabled;
  for (const StorePaymentMethod& method : loaded)
    if (method.isEnabled) enabled << method;
  _methods = enabled.isEmpty() ? checkout_rules::fallbackMethods() : enabled;
  // The first method is the choice unless a default follows: with A, B (default) and C (default)
  // the loop stops at B.
  _selectedCode = _methods.first().code;
  for (const StorePaymentMethod& method : _methods) {
    if (method.isDefault) {
      _selectedCode = method.code;
      break;
    }
  }
  // Cleared before `_showMethods`, which passes the flag on to the picker.
  _loadingMethods = false;
  _showMethods();
}

void RecordPaymentDialog::_chooseMethod(const std::optional<QString>& code) {
  // A cleared picker or an unknown code keeps the earlier choice, and `_showMethods` below puts
  // that choice back into the picker.
  if (code && checkout_rules::methodOption(_methods, *code)) _selectedCode = code;
  // The reference rule follows the method: an earlier method's message no longer holds.
  _reference->clearError();
  _showMethods();
}

// Copies the form's state into the picker and the reference field. It has to run after a change to
// the methods, the choice or the two load flags, since the widgets do not watch them.
void RecordPaymentDialog::_showMethods() {
  QStringList codes;
  for (const StorePaymentMethod& method : _methods) codes << method.code;
  _method->setItems(codes);
  _method->setValue(_selectedCode);
  _method->setLoading(_loadingMethods);
  // After a failed load "Cash" is all there is to choose.
  _method->setEnabled(!_methodsFailed);

  const std::optional<StorePaymentMethod> method = selectedMethod();
  const bool required = method && method->requiresReference;
  _reference->setRequired(required);
  _reference->setHint(required ? QStringLiteral("Required") : QStringLiteral("Optional"));
  // The changed fields may need another height. The null check lets the constructor call this
  // before the form sits in a route.
  if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
}

QCoro::Task<void> RecordPaymentDialog::_submit() {
  QPointer<RecordPaymentDialog> self{this};
  // Nothing is awaited between this test and setting the flag, so two submits on the interface's
  // thread cannot both get through.
  if (_submitting) co_return;
  const bool valid = validateForm(_form);
  // Runs whether or not the form is valid, as error messages that appear or vanish change the
  // form's height.
  if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
  const std::optional<StorePaymentMethod> method = selectedMethod();
  // The amount as entered: each host takes it to cents as it sends it, and checks it against its
  // balance with half a cent of slack rather than on two rounded sides.
  const std::optional<double> amount = order_payment::parseNumber(_amount->text());
  // The method and the amount are tested again beside the validators because both optionals are
  // dereferenced below.
  if (!valid || !method || !amount || !_hostAlive()) co_return;
  _submitting = true;
  setBusy(true);
  bool recorded = false;
  try {
    recorded = co_await _host->recordPayment(trimmedOrNone(_notes->text()), method->code,
                                             trimmedOrNone(_reference->text()), *amount);
  } catch (...) {
    // The host answers false for a refused or failed payment; anything it throws is told here.
    if (!self) co_return;
    const std::exception_ptr error = std::current_exception();
    Debug::dLog(QStringLiteral("recording a payment failed: ") + errorText(error));
    if (!isApiError(error)) UserMessages::error(errorText(error));
  }
  // Also reached after a caught error, with `recorded` still false, so a thrown failure ends like
  // a refusal and the form becomes usable again.
  if (!self) co_return;
  // When no route was closed, control goes on and releases the form instead of leaving it busy.
  if (recorded && closeRouteOf(this, true)) co_return;
  // A payment whose outcome was not known had the order read again: the balance may be lower now.
  // What was typed stays.
  if (_hostAlive()) {
    // The label and the amount validator both use this value. If 100 was typed and the balance
    // fell from 100 to 60, the next submit is refused with the message about the balance.
    _balanceDue = _host->paymentBalanceDue();
    _balance->setText(FormatHelper::currency(_balanceDue));
  }
  _submitting = false;
  setBusy(false);
}

}  // namespace tavoro
