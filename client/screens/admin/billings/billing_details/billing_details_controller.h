#pragma once
// One invoice's page state: the invoice shown (the opener's row at first, then each load or
// action's answer), the payments applied to it and the busy flags. Every server call goes through
// `BillingsApi` and does nothing until the page has given its context. Issue and cancel run one at
// a time, as does a payment addition; a payment's removal runs once per allocation id. Each
// changed invoice the server returns is shown and put into the open invoice list's row
// (`BillingsController::syncBilling`, when one is registered).
//
// It answers the shared payment form (`RecordPaymentHost`): the balance due, the store's methods
// and the recording of one payment.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/billings/billing_models.h"
#include "screens/admin/order_page/order_change.h"
#include "screens/admin/order_page/order_payments_source.h"
#include "shared/models/json_id.h"

namespace tavoro {

class BillingDetailsController : public QObject, public OrderPaymentsSource {
  Q_OBJECT

 public:
  explicit BillingDetailsController(std::optional<Billing> passed = std::nullopt, QObject* parent = nullptr);

  const std::optional<Billing>& invoice() const { return _invoice; }
  // The payments of the last read that succeeded.
  const QList<BillingAllocation>& payments() const { return _payments; }
  // Why the last read of the payments failed (the failure's message); none once one succeeds.
  const std::optional<QString>& paymentsError() const override { return _paymentsError; }
  bool isLoading() const { return _loading; }
  bool isPaymentsLoading() const { return _paymentsLoading; }
  bool isAddingPayment() const override { return _addingPayment; }
  bool isLifecycleRunning() const { return _lifecycleRunning; }
  // Allocation ids (their text form) whose removal runs.
  const QSet<QString>& removing() const { return _removing; }
  bool isRemoving(const Id& allocationId) const { return _removing.contains(allocationId.toText()); }

  // The invoice's balance; 0 without one.
  double balanceDue() const;
  // An invoice is shown and accepts payments (not cancelled, balance above 0).
  bool canAddPayment() const override;

  QPointer<QObject> viewContext() const { return _context; }
  void setViewContext(QPointer<QObject> context);

  // The invoice again (none when the reply held none), then its payments; a failed load keeps
  // what is shown and raises.
  QCoro::Task<void> fetch(QString id);
  // The payments again; a failure sets `paymentsError` (never an empty list).
  QCoro::Task<void> fetchPayments(QString id);
  // The shown invoice's payments again (the tab's "Retry"); nothing while a read runs.
  QCoro::Task<void> retryPayments();
  // True only when the server returned the changed invoice.
  QCoro::Task<bool> issue();
  QCoro::Task<bool> cancel();
  // The amount as entered: refused above the balance by more than half a cent, sent as
  // `checkout_rules::paymentToSend` gives it. True once booked, also when the answer held no
  // invoice (it is read again). A payment that went out without an answer reads the invoice and
  // its payments again before it answers false, so the form offers it again only after that.
  QCoro::Task<bool> addPayment(double amount, QString methodCode, std::optional<QString> referenceNumber,
                               std::optional<QString> notes);
  QCoro::Task<bool> removePayment(Id allocationId) override;

  // RecordPaymentHost
  double paymentBalanceDue() const override { return balanceDue(); }
  QCoro::Task<bool> recordPayment(std::optional<QString> notes, QString methodCode,
                                  std::optional<QString> referenceNumber, double amount) override;

  // OrderPaymentsSource, for the shared payments tab.
  void watchPayments(QObject* receiver, std::function<void(bool listChanged)> changed) override;
  QList<OrderPaymentRow> paymentRows() const override;
  bool isLoadingPayments() const override { return _paymentsLoading; }
  QSet<QString> removingPayments() const override { return _removing; }
  QCoro::Task<void> reloadPayments() override { return retryPayments(); }

 signals:
  void invoiceChanged();
  void paymentsChanged();
  void loadingChanged();
  void paymentsLoadingChanged();
  void addingPaymentChanged();
  void lifecycleRunningChanged();
  void removingChanged();

 private:
  using Lifecycle = QCoro::Task<std::optional<Billing>> (*)(QPointer<QObject>, QString);
  QCoro::Task<bool> _lifecycle(Lifecycle operation);
  // Shows the invoice and puts it into the open list's row.
  void _apply(const Billing& invoice);
  // Awaits a change: the returned invoice applied (and the payments read again when they changed),
  // or, accepted without one or sent without an answer, the invoice and its payments read again.
  // A failure passes on and reads nothing.
  QCoro::Task<OrderChange> _change(QCoro::Task<std::optional<Billing>> request, QString id, bool paymentsChanged);
  // The invoice's id when a change may be sent (an invoice with an id, a context).
  std::optional<QString> _actionableId() const;
  void _setFlag(bool& flag, bool value, void (BillingDetailsController::*changed)());

  std::optional<Billing> _invoice;
  QList<BillingAllocation> _payments;
  std::optional<QString> _paymentsError;
  bool _loading = false;
  bool _paymentsLoading = false;
  bool _addingPayment = false;
  bool _lifecycleRunning = false;
  QSet<QString> _removing;
  QPointer<QObject> _context;
};

}  // namespace tavoro
