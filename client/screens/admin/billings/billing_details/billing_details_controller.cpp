#include "screens/admin/billings/billing_details/billing_details_controller.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "app/services/user_messages.h"
#include "locator.h"
#include "screens/admin/billings/billings_api.h"
#include "screens/admin/billings/billings_controller.h"
#include "screens/admin/order_page/payment_rules.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/format_helper.h"

namespace tavoro {

BillingDetailsController::BillingDetailsController(std::optional<Billing> passed, QObject* parent)
    : QObject(parent), _invoice(std::move(passed)) {}

double BillingDetailsController::balanceDue() const { return _invoice ? _invoice->balance : 0; }

void BillingDetailsController::watchPayments(QObject* receiver, std::function<void(bool)> changed) {
  connect(this, &BillingDetailsController::paymentsChanged, receiver, [changed] { changed(true); });
  for (auto signal : {&BillingDetailsController::invoiceChanged, &BillingDetailsController::paymentsLoadingChanged,
                      &BillingDetailsController::addingPaymentChanged, &BillingDetailsController::removingChanged})
    connect(this, signal, receiver, [changed] { changed(false); });
}

QList<OrderPaymentRow> BillingDetailsController::paymentRows() const {
  const auto trimmed = [](const std::optional<QString>& text) {
    const QString t = text.value_or(QString()).trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
  };
  const QString none = QStringLiteral("\u2014");
  QList<OrderPaymentRow> rows;
  for (const BillingAllocation& payment : _payments) {
    // The card shows the method as recorded; the table trims it.
    const PaymentCard card{payment.id.toText(), payment.methodLabel(), paymentCardDateText(payment.paidAt), QString(),
                           FormatHelper::currency(payment.amount)};
    rows << OrderPaymentRow{payment.id,          card, trimmed(payment.paymentMethod).value_or(none),
                            trimmed(payment.referenceNumber), none, trimmed(payment.notes).value_or(none),
                            payment.amount};
  }
  return rows;
}

bool BillingDetailsController::canAddPayment() const { return _invoice && _invoice->canAcceptPayment(); }

void BillingDetailsController::setViewContext(QPointer<QObject> context) { _context = std::move(context); }

void BillingDetailsController::_setFlag(bool& flag, bool value, void (BillingDetailsController::*changed)()) {
  if (flag == value) return;
  flag = value;
  emit(this->*changed)();
}

std::optional<QString> BillingDetailsController::_actionableId() const {
  if (!_context || !_invoice || !_invoice->id || _invoice->id->isEmpty()) return std::nullopt;
  return _invoice->id;
}

// ---- loads ------------------------------------------------------------------------------------

QCoro::Task<void> BillingDetailsController::fetch(QString id) {
  QPointer<BillingDetailsController> self{this};
  if (!_context) co_return;
  _setFlag(_loading, true, &BillingDetailsController::loadingChanged);
  std::optional<Billing> loaded;
  try {
    loaded = co_await BillingsApi::getById(_context, id);
  } catch (...) {
    // What is shown stays; the REST client has toasted why.
    if (self) _setFlag(_loading, false, &BillingDetailsController::loadingChanged);
    throw;
  }
  if (!self) co_return;
  // A reply without an invoice shows "Invoice not found".
  _invoice = std::move(loaded);
  emit invoiceChanged();
  _setFlag(_loading, false, &BillingDetailsController::loadingChanged);
  co_await fetchPayments(std::move(id));
}

QCoro::Task<void> BillingDetailsController::fetchPayments(QString id) {
  QPointer<BillingDetailsController> self{this};
  if (!_context) co_return;
  _setFlag(_paymentsLoading, true, &BillingDetailsController::paymentsLoadingChanged);
  std::optional<QList<BillingAllocation>> loaded;
  std::optional<QString> failure;
  try {
    loaded = co_await BillingsApi::getPayments(_context, id);
  } catch (...) {
    if (!self) co_return;
    // Toasted by the REST client. Not "no payments": the tab shows why, with "Retry".
    failure = errorText(std::current_exception());
    logCaught(QStringLiteral("loading the payments of invoice ") + id);
  }
  if (!self) co_return;
  if (loaded) _payments = std::move(*loaded);
  _paymentsError = std::move(failure);
  emit paymentsChanged();
  _setFlag(_paymentsLoading, false, &BillingDetailsController::paymentsLoadingChanged);
}

QCoro::Task<void> BillingDetailsController::retryPayments() {
  if (!_invoice || !_invoice->id || _invoice->id->isEmpty() || _paymentsLoading) co_return;
  co_await fetchPayments(*_invoice->id);
}

// The returned invoice is shown (after a payment's change, with the payments read again). A change
// the server accepted without returning the invoice leaves what it holds unknown, so the invoice
// and its payments are read again rather than left as they were (a retry could book the same
// change twice); so does a payment that went out without an answer (it may have been booked), and
// nothing sent or an ended session, where the read shows the same. A plain failure reads nothing.
QCoro::Task<OrderChange> BillingDetailsController::_change(QCoro::Task<std::optional<Billing>> request, QString id,
                                                           bool paymentsChanged) {
  QPointer<BillingDetailsController> self{this};
  const OrderChange outcome = co_await awaitOrderChange(this, requireRecord(std::move(request)),
                                                        [this](Billing changed) { _apply(changed); });
  if (!self) co_return outcome;
  if (outcome == OrderChange::applied) {
    if (paymentsChanged) co_await fetchPayments(std::move(id));
    co_return outcome;
  }
  try {
    co_await fetch(std::move(id));
  } catch (...) {
    logCaught(QStringLiteral("loading an invoice again after a change"));
  }
  co_return outcome;
}

// ---- changes ----------------------------------------------------------------------------------

QCoro::Task<bool> BillingDetailsController::issue() { co_return co_await _lifecycle(&BillingsApi::issue); }

QCoro::Task<bool> BillingDetailsController::cancel() { co_return co_await _lifecycle(&BillingsApi::cancel); }

QCoro::Task<bool> BillingDetailsController::_lifecycle(Lifecycle operation) {
  QPointer<BillingDetailsController> self{this};
  const std::optional<QString> id = _actionableId();
  if (!id || _lifecycleRunning) co_return false;
  _setFlag(_lifecycleRunning, true, &BillingDetailsController::lifecycleRunningChanged);
  bool applied = false;
  try {
    applied = co_await _change(operation(_context, *id), *id, false) == OrderChange::applied;
  } catch (...) {
    if (!self) co_return false;
    reportActionFailure(QStringLiteral("changing invoice ") + *id, std::current_exception());
  }
  if (!self) co_return false;
  _setFlag(_lifecycleRunning, false, &BillingDetailsController::lifecycleRunningChanged);
  co_return applied;
}

QCoro::Task<bool> BillingDetailsController::addPayment(double amount, QString methodCode,
                                                       std::optional<QString> referenceNumber,
                                                       std::optional<QString> notes) {
  QPointer<BillingDetailsController> self{this};
  const std::optional<QString> id = _actionableId();
  if (!id || _addingPayment) co_return false;
  // The balance may have dropped since the form was opened.
  const order_payment::PaymentToRecord sent = order_payment::paymentToRecord(amount, balanceDue());
  if (!sent.amount) {
    UserMessages::error(sent.refusal);
    co_return false;
  }
  _setFlag(_addingPayment, true, &BillingDetailsController::addingPaymentChanged);
  bool recorded = false;
  try {
    // Booked also when answered without the invoice (the form closes and the page reads the
    // truth). One that went out without an answer may have been booked: the invoice and its
    // payments were read again before the form, which keeps what was typed, offers it again.
    recorded = co_await _change(BillingsApi::addPayment(_context, *id, *sent.amount, std::move(methodCode),
                                                        std::move(referenceNumber), std::move(notes)),
                                *id, true) != OrderChange::outcomeUnknown;
  } catch (...) {
    if (!self) co_return false;
    reportActionFailure(QStringLiteral("adding a payment to invoice ") + *id, std::current_exception());
  }
  if (!self) co_return false;
  _setFlag(_addingPayment, false, &BillingDetailsController::addingPaymentChanged);
  co_return recorded;
}

QCoro::Task<bool> BillingDetailsController::removePayment(Id allocationId) {
  QPointer<BillingDetailsController> self{this};
  const std::optional<QString> id = _actionableId();
  const QString key = allocationId.toText();
  if (!id || _removing.contains(key)) co_return false;
  _removing.insert(key);
  emit removingChanged();
  bool applied = false;
  try {
    applied = co_await _change(BillingsApi::removePayment(_context, *id, std::move(allocationId)), *id, true) ==
              OrderChange::applied;
  } catch (...) {
    if (!self) co_return false;
    reportActionFailure(QStringLiteral("removing payment ") + key, std::current_exception());
  }
  if (!self) co_return false;
  _removing.remove(key);
  emit removingChanged();
  co_return applied;
}

void BillingDetailsController::_apply(const Billing& invoice) {
  _invoice = invoice;
  emit invoiceChanged();
  // The open invoice list (if any) shows the new state without a reload.
  if (BillingsController* list = Locator::instance().find<BillingsController>()) list->syncBilling(invoice);
}

// ---- the shared payment form ------------------------------------------------------------------

QCoro::Task<bool> BillingDetailsController::recordPayment(std::optional<QString> notes, QString methodCode,
                                                          std::optional<QString> referenceNumber, double amount) {
  co_return co_await addPayment(amount, std::move(methodCode), std::move(referenceNumber), std::move(notes));
}

}  // namespace tavoro
