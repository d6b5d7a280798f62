/*
 * Adapts the generic order page controller to invoices: it supplies the server calls, the table
 * row of a payment and the wording, while the base class runs the loads and changes. A record the
 * base takes over reaches the views through `invoiceChanged` and an open invoice list through
 * `recordTaken`. Issue and cancel share one path, which sends nothing while either of them is
 * still running.
 */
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
    : OrderPageControllerOf(OrderPageOptions{.loadFailed = QStringLiteral("Invoice not found"),
                                             .notFound = QStringLiteral("Invoice not found"),
                                             .paymentsAfterFailedRead = false,
                                             .keepsPaymentsOnFailedRead = true,
                                             .noun = QStringLiteral("invoice")},
                            parent) {
  // Views listen to the invoice's own signal; it is wired before the passed invoice is taken, so a
  // change announced from there on is relayed.
  connect(this, &OrderPageController::recordChanged, this, &BillingDetailsController::invoiceChanged);
  if (passed) takeRecord(std::move(*passed), false);
}

// Texts are trimmed first, and a blank one counts as missing: a method of "  " becomes "—" and "
// Cash " becomes "Cash". A missing reference stays empty instead of turning into a dash, so the
// reader of the row has to handle none.
OrderPaymentRow BillingDetailsController::rowOf(const BillingAllocation& payment) const {
  const auto trimmed = [](const std::optional<QString>& text) {
    const QString t = text.value_or(QString()).trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
  };
  const QString none = QStringLiteral("\u2014");
  // The card shows the method as recorded; the table trims it.
  const PaymentCard card{payment.id.toText(), payment.methodLabel(), paymentCardDateText(payment.paidAt), QString(),
                         FormatHelper::currency(payment.amount)};
  return OrderPaymentRow{payment.id,  card, trimmed(payment.paymentMethod).value_or(none), trimmed(payment.referenceNumber),
                         none,        trimmed(payment.notes).value_or(none), payment.amount};
}

// ---- the source -------------------------------------------------------------------------------

QCoro::Task<std::optional<Billing>> BillingDetailsController::requestRecord(QPointer<QObject> context, QString id) {
  return BillingsApi::getById(std::move(context), std::move(id));
}

QCoro::Task<QList<BillingAllocation>> BillingDetailsController::requestPayments(QPointer<QObject> context, QString id) {
  return BillingsApi::getPayments(std::move(context), std::move(id));
}

// An answer without the invoice is a change accepted without its record: read again.
QCoro::Task<Billing> BillingDetailsController::requestPayment(QPointer<QObject> context, QString id, double amount,
                                                              QString methodCode, std::optional<QString> referenceNumber,
                                                              std::optional<QString> notes) {
  return requireRecord(BillingsApi::addPayment(std::move(context), std::move(id), amount, std::move(methodCode),
                                               std::move(referenceNumber), std::move(notes)));
}

QCoro::Task<Billing> BillingDetailsController::requestRemoval(QPointer<QObject> context, QString id, QString paymentId) {
  // The row carries the payment's id as text, so it is turned back into an `Id` for the request.
  return requireRecord(BillingsApi::removePayment(std::move(context), std::move(id), Id::ofText(paymentId)));
}

void BillingDetailsController::recordTaken(const Billing& invoice) {
  // The open invoice list (if any) shows the new state without a reload.
  if (BillingsController* list = Locator::instance().find<BillingsController>()) list->syncBilling(invoice);
}

// ---- changes ----------------------------------------------------------------------------------

QCoro::Task<bool> BillingDetailsController::issue() { co_return co_await _lifecycle(&BillingsApi::issue); }

QCoro::Task<bool> BillingDetailsController::cancel() { co_return co_await _lifecycle(&BillingsApi::cancel); }

// Takes the API function as a pointer, so both actions keep the same guard and the same reading of
// the outcome. A refused call answers false without a request.
QCoro::Task<bool> BillingDetailsController::_lifecycle(Lifecycle operation) {
  if (!canSend() || _lifecycleRunning) co_return false;
  // Copied before the first suspension, so the request and the task's description name the same
  // invoice even if the record changes meanwhile.
  const QString id = recordId();
  const std::optional<OrderChange> outcome =
      co_await runChange(_lifecycleRunning, {}, QStringLiteral("changing invoice ") + id,
                         send(requireRecord(operation(viewContext(), id))), false);
  // An outcome other than `applied` is reported as false, including a change that was accepted but
  // came back without its invoice.
  co_return outcome == OrderChange::applied;
}

}  // namespace tavoro
