#include "screens/admin/billings/billing_details/billing_details_controller.h"

#include "app/helpers/error_text.h"
#include "locator.h"
#include "screens/admin/billings/billings_api.h"
#include "screens/admin/billings/billings_controller.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

BillingDetailsController::BillingDetailsController(std::optional<Billing> passed, QObject* parent)
    : QObject(parent), _invoice(std::move(passed)) {}

double BillingDetailsController::balanceDue() const { return _invoice ? _invoice->balance : 0; }

bool BillingDetailsController::canAddPayment() const { return _invoice && _invoice->canAcceptPayment(); }

void BillingDetailsController::setViewContext(QPointer<QObject> context) { _context = std::move(context); }

QCoro::Task<void> BillingDetailsController::fetch(QString id) {
  QPointer<BillingDetailsController> self{this};
  if (!_context) co_return;
  _loading = true;
  emit loadingChanged();
  std::optional<Billing> loaded;
  try {
    loaded = co_await BillingsApi::getById(_context, id);
  } catch (...) {
    if (self) {
      _loading = false;
      emit loadingChanged();
    }
    throw;
  }
  if (!self) co_return;
  _invoice = std::move(loaded);
  emit invoiceChanged();
  _loading = false;
  emit loadingChanged();
  co_await fetchPayments(id);
}

QCoro::Task<void> BillingDetailsController::fetchPayments(QString id) {
  QPointer<BillingDetailsController> self{this};
  if (!_context) co_return;
  _paymentsLoading = true;
  emit paymentsLoadingChanged();
  QList<BillingAllocation> loaded;
  try {
    loaded = co_await BillingsApi::getPayments(_context, id);
  } catch (...) {
    if (!self) co_return;
    reportActionFailure(QStringLiteral("loading the payments of invoice ") + id, std::current_exception());
  }
  if (!self) co_return;
  _payments = std::move(loaded);
  _paymentsLoading = false;
  emit paymentsChanged();
  emit paymentsLoadingChanged();
}

QCoro::Task<bool> BillingDetailsController::issue() { co_return co_await _lifecycle(&BillingsApi::issue); }

QCoro::Task<bool> BillingDetailsController::cancel() { co_return co_await _lifecycle(&BillingsApi::cancel); }

QCoro::Task<bool> BillingDetailsController::_lifecycle(Lifecycle operation) {
  QPointer<BillingDetailsController> self{this};
  if (!_invoice || !_invoice->id || !_context || _lifecycleRunning) co_return false;
  _lifecycleRunning = true;
  emit lifecycleRunningChanged();
  bool changed = false;
  try {
    const std::optional<Billing> answer = co_await operation(_context, *_invoice->id);
    if (self && answer) {
      _apply(*answer);
      changed = true;
    }
  } catch (...) {
    if (self) reportActionFailure(QStringLiteral("changing an invoice's state"), std::current_exception());
  }
  if (!self) co_return false;
  _lifecycleRunning = false;
  emit lifecycleRunningChanged();
  co_return changed;
}

QCoro::Task<bool> BillingDetailsController::addPayment(double amount, QString methodCode,
                                                       std::optional<QString> referenceNumber,
                                                       std::optional<QString> notes) {
  QPointer<BillingDetailsController> self{this};
  if (!_invoice || !_invoice->id || !_context || _addingPayment) co_return false;
  const QString id = *_invoice->id;
  _addingPayment = true;
  emit addingPaymentChanged();
  bool added = false;
  try {
    const std::optional<Billing> answer =
        co_await BillingsApi::addPayment(_context, id, amount, std::move(methodCode), std::move(referenceNumber),
                                         std::move(notes));
    if (self && answer) {
      _apply(*answer);
      co_await fetchPayments(id);
      added = true;
    }
  } catch (...) {
    if (self) reportActionFailure(QStringLiteral("adding a payment to invoice ") + id, std::current_exception());
  }
  if (!self) co_return false;
  _addingPayment = false;
  emit addingPaymentChanged();
  co_return added;
}

QCoro::Task<bool> BillingDetailsController::removePayment(Id allocationId) {
  QPointer<BillingDetailsController> self{this};
  const QString key = allocationId.toText();
  if (!_invoice || !_invoice->id || !_context || _removing.contains(key)) co_return false;
  const QString id = *_invoice->id;
  _removing.insert(key);
  emit removingChanged();
  bool removed = false;
  try {
    const std::optional<Billing> answer = co_await BillingsApi::removePayment(_context, id, allocationId);
    if (self && answer) {
      _apply(*answer);
      co_await fetchPayments(id);
      removed = true;
    }
  } catch (...) {
    if (self) reportActionFailure(QStringLiteral("removing payment ") + key, std::current_exception());
  }
  if (!self) co_return false;
  _removing.remove(key);
  emit removingChanged();
  co_return removed;
}

void BillingDetailsController::_apply(const Billing& invoice) {
  _invoice = invoice;
  emit invoiceChanged();
  if (auto* list = Locator::instance().find<BillingsController>()) list->syncBilling(invoice);
}

QCoro::Task<QList<StorePaymentMethod>> BillingDetailsController::paymentMethods(QPointer<QObject> context) {
  const QList<StorePaymentMethod> loaded = co_await StoreBootstrapApi::getStorePaymentMethods(context);
  QList<StorePaymentMethod> enabled;
  for (const StorePaymentMethod& method : loaded)
    if (method.isEnabled) enabled << method;
  co_return enabled.isEmpty() ? checkout_rules::fallbackMethods() : enabled;
}

QCoro::Task<bool> BillingDetailsController::recordPayment(std::optional<QString> notes, QString methodCode,
                                                          std::optional<QString> referenceNumber, double amount) {
  co_return co_await addPayment(amount, std::move(methodCode), std::move(referenceNumber), std::move(notes));
}

}  // namespace tavoro
