#pragma once
// One invoice's page state: the invoice shown (the opener's row at first, then each load or
// action's answer), the payments applied to it, their reads, the payment guards and what a change
// leaves (`OrderPageController`). Every server call goes through `BillingsApi` and does nothing
// until the page has given its context. Issue and cancel run one at a time (one flag). Each changed
// invoice the server returns is shown and put into the open invoice list's row
// (`BillingsController::syncBilling`, when one is registered).
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/billings/billing_models.h"
#include "screens/admin/order_page/order_page_controller.h"
#include "shared/models/json_id.h"

namespace tavoro {

class BillingDetailsController : public OrderPageControllerOf<Billing, BillingAllocation> {
  Q_OBJECT

 public:
  explicit BillingDetailsController(std::optional<Billing> passed = std::nullopt, QObject* parent = nullptr);

  const std::optional<Billing>& invoice() const { return record(); }
  bool isPaymentsLoading() const { return isLoadingPayments(); }
  bool isLifecycleRunning() const { return _lifecycleRunning; }

  // The invoice's balance; 0 without one.
  double balanceDue() const { return invoice() ? invoice()->balance : 0; }
  // An invoice is shown and accepts payments (not cancelled, balance above 0).
  bool canAddPayment() const override { return invoice() && invoice()->canAcceptPayment(); }

  // The invoice again, then its payments; a failed load keeps what is shown, sets `error` and
  // reads no payments; a reply without the invoice keeps the one shown.
  QCoro::Task<void> fetch(QString id) { return load(std::move(id)); }
  // The payments again; a failure sets `paymentsError` (never an empty list).
  QCoro::Task<void> fetchPayments(QString id) { return readPayments(std::move(id)); }
  // True only when the server returned the changed invoice.
  QCoro::Task<bool> issue();
  QCoro::Task<bool> cancel();
  // The amount as entered: refused above the balance by more than half a cent, sent as
  // `checkout_rules::paymentToSend` gives it. True once booked, also when the answer held no
  // invoice (it is read again). A payment that went out without an answer reads the invoice and
  // its payments again before it answers false, so the form offers it again only after that.
  QCoro::Task<bool> addPayment(double amount, QString methodCode, std::optional<QString> referenceNumber,
                               std::optional<QString> notes) {
    return recordPayment(std::move(notes), std::move(methodCode), std::move(referenceNumber), amount);
  }

  QString recordId() const override { return invoice() ? invoice()->id.value_or(QString()) : QString(); }
  double paymentBalanceDue() const override { return balanceDue(); }

 signals:
  void invoiceChanged();

 protected:
  QCoro::Task<std::optional<Billing>> requestRecord(QPointer<QObject> context, QString id) override;
  QCoro::Task<QList<BillingAllocation>> requestPayments(QPointer<QObject> context, QString id) override;
  QCoro::Task<Billing> requestPayment(QPointer<QObject> context, QString id, double amount, QString methodCode,
                                      std::optional<QString> referenceNumber, std::optional<QString> notes) override;
  QCoro::Task<Billing> requestRemoval(QPointer<QObject> context, QString id, QString paymentId) override;
  OrderPaymentRow rowOf(const BillingAllocation& payment) const override;
  void recordTaken(const Billing& invoice) override;

 private:
  using Lifecycle = QCoro::Task<std::optional<Billing>> (*)(QPointer<QObject>, QString);
  QCoro::Task<bool> _lifecycle(Lifecycle operation);

  bool _lifecycleRunning = false;
};

}  // namespace tavoro
