#pragma once
// The state of one customer order as its detail views show it: the order and its payments, what
// the order still allows (balance due, mark as paid, add payment, void or refund by its age), and
// every change of it against the server. Each change takes the order the server answers; nothing
// is recomputed here. Each view owns one controller (registered under a tag of its own), so two
// views of the same order never share state.
//
// The view seeds it with the order row that was tapped (`setOrder`), and after its first frame
// sets `viewContext` (its toasts show there) and calls `fetchOrderDetails`. Until the context is
// set, and after the view is gone, every operation does nothing (false where it answers).
//
// Guards: mark as paid, void and refund together (one flag), add payment, and the removal of one
// payment id each refuse a second start while they run; removals of different payments run side
// by side. Failures were toasted by the REST client: loads keep what is shown and set `error` (the
// payments list empties and `paymentsError` is set), add and remove answer false, mark as paid,
// void and refund pass the failure on to the caller. A change the server accepted whose answer
// holds no order is done: the order on show stays, it and its payments are read again, and add
// and remove answer true. A payment or mark as paid sent without an answer back may have been
// recorded: the order and its payments are read again before its flag clears (add answers false). An amount to record is rounded to cents, then checked against the
// balance due in cents: one above it, or not above 0, is refused with a message and not sent.
// No role or store module is consulted; the server decides.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/order_page/order_change.h"
#include "screens/admin/order_page/order_payments_source.h"
#include "screens/admin/order_page/payment_rules.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"
#include "shared/models/store_settings_models.h"

namespace tavoro {

class CustomerOrderDetailsController : public QObject, public OrderPaymentsSource {
  Q_OBJECT

 public:
  static inline const QString kOrderNotFound = QStringLiteral("Order not found");
  static inline const QString kLoadFailed = QStringLiteral("Failed to load order details");
  static inline const QString kAmountAboveZero = order_payment::kAmountAboveZero;
  // Followed by the balance due as money.
  static inline const QString kAmountAboveBalance = order_payment::kAmountAboveBalance;

  // The customer id and the order's id as they came in the order row.
  CustomerOrderDetailsController(QString customerId, Id orderId, QObject* parent = nullptr);

  const QString& customerId() const { return _customerId; }
  const Id& orderId() const { return _orderId; }

  const std::optional<Order>& order() const { return _order; }
  // The tapped row, shown until the first load answers. The order is never cleared once set.
  void setOrder(Order order);
  bool isLoading() const { return _isLoading; }
  const std::optional<QString>& error() const { return _error; }
  const QList<OrderPayment>& payments() const { return _payments; }
  // Why the last payments load failed; none once one succeeds.
  const std::optional<QString>& paymentsError() const override { return _paymentsError; }
  bool isMarkingPaid() const { return _isMarkingPaid; }
  bool isVoidingOrRefunding() const { return _isVoidingOrRefunding; }
  bool isAddingPayment() const override { return _isAddingPayment; }
  // The text ids of the payments whose removal runs.
  const QSet<QString>& deletingPaymentIds() const { return _deletingPaymentIds; }
  bool isDeletingPayment(const Id& paymentId) const { return _deletingPaymentIds.contains(paymentId.toText()); }

  QPointer<QObject> viewContext() const { return _viewContext; }
  void setViewContext(QPointer<QObject> context);

  // Read from the order held (each value in brackets without one).
  // The status, trimmed and lower-cased [""].
  QString statusWord() const;
  // total − payment received when above 0, else 0; missing figures count as 0 [0].
  double balanceDue() const;
  // "unpaid" or "partially paid"; "pending" only with a total above 0 and above what was
  // received [false].
  bool canMarkAsPaid() const;
  // Not "voided", "refunded" or "cancelled", with a balance due [false].
  bool canAddPayment() const override;
  // Status "voided" or "refunded" [false].
  bool getIsVoided() const;
  // "void", "refund" or "none" by the order's company-day age (`customerOrderActionType`).
  QString getActionType() const;

  // The order, then (whatever became of it) its payments; never fails. A reply without an order
  // keeps the one held ("Order not found" only with none held); a failure keeps it too and sets
  // "Failed to load order details".
  QCoro::Task<void> fetchOrderDetails();
  // The payments again; a failure empties the list and sets `paymentsError`. Never fails. Only the newest request's answer
  // is taken.
  QCoro::Task<void> fetchPayments();
  // Then the payments again (the server records the rest of the balance as a payment). Ignored
  // while it runs; a failure passes on.
  QCoro::Task<void> markAsPaid();
  // The payments are not reloaded. Ignored while either runs; a failure passes on.
  QCoro::Task<void> voidOrder();
  QCoro::Task<void> refundOrder();
  // True once the payment was recorded and the payments reloaded; false when refused, failed or
  // another one runs. Reference and notes are sent only when given.
  QCoro::Task<bool> addPayment(double amount, QString paymentMethod,
                               std::optional<QString> referenceNumber = std::nullopt,
                               std::optional<QString> notes = std::nullopt);
  // True once removed and the payments reloaded; false when it failed or that payment's removal
  // already runs.
  QCoro::Task<bool> deletePayment(Id paymentId);

  // RecordPaymentHost, for the shared payment form.
  double paymentBalanceDue() const override { return balanceDue(); }
  QCoro::Task<bool> recordPayment(std::optional<QString> notes, QString methodCode,
                                  std::optional<QString> referenceNumber, double amount) override;

  // OrderPaymentsSource, for the shared payments tab.
  void watchPayments(QObject* receiver, std::function<void(bool listChanged)> changed) override;
  double paymentsTotal() const override { return _order ? _order->total.value_or(0) : 0; }
  double paymentsPaid() const override { return _order ? _order->paymentReceived.value_or(0) : 0; }
  QList<OrderPaymentRow> paymentRows() const override;
  QSet<QString> removingPayments() const override { return _deletingPaymentIds; }
  QCoro::Task<void> reloadPayments() override { return fetchPayments(); }
  QCoro::Task<bool> removePayment(Id paymentId) override { return deletePayment(std::move(paymentId)); }

 signals:
  void orderChanged();
  void isLoadingChanged();
  void errorChanged();
  void paymentsChanged();
  void isMarkingPaidChanged();
  void isVoidingOrRefundingChanged();
  void isAddingPaymentChanged();
  void deletingPaymentIdsChanged();
  void viewContextChanged();

 private:
  using ReverseCall = QCoro::Task<Order> (*)(QPointer<QObject>, QString, QString);
  // What became of a change sent to the server (failures are thrown).
  using Change = OrderChange;
  // Takes the order `request` answers, then the payments again when asked; or, for an answer
  // without its order or an outcome not known, reads the order and its payments again.
  QCoro::Task<Change> _change(QCoro::Task<Order> request, bool reloadsPayments);
  QCoro::Task<void> _reverse(ReverseCall change);
  void _takeOrder(Order order);
  void _setError(std::optional<QString> error);
  void _setFlag(bool& flag, bool value, void (CustomerOrderDetailsController::*changed)());
  QString _orderIdText() const { return _orderId.toText(); }

  QString _customerId;
  Id _orderId;
  std::optional<Order> _order;
  bool _isLoading = false;
  std::optional<QString> _error;
  QList<OrderPayment> _payments;
  std::optional<QString> _paymentsError;
  // Bumped by every payments request; an answer to an older one is dropped.
  quint64 _paymentsRequest = 0;
  bool _isMarkingPaid = false;
  bool _isVoidingOrRefunding = false;
  bool _isAddingPayment = false;
  QSet<QString> _deletingPaymentIds;
  QPointer<QObject> _viewContext;
};

}  // namespace tavoro
