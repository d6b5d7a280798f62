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
// The order, its payments, their reads, the payment guards and what a change leaves are
// `OrderPageController`'s. Guards of its own: mark as paid, void and refund together (one flag).
// Failures were toasted by the REST client: a failed load keeps what is shown and sets `error`,
// and every change answers false. No role or store module is consulted; the server decides.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/order_page/order_page_controller.h"
#include "screens/admin/order_page/payment_rules.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"

namespace tavoro {

class CustomerOrderDetailsController : public OrderRecordPageController {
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

  // The tapped row, shown until the first load answers. The order is never cleared once set.
  void setOrder(Order order) { takeRecord(std::move(order), false); }
  bool isMarkingPaid() const { return _isMarkingPaid; }
  bool isVoidingOrRefunding() const { return _isVoidingOrRefunding; }
  const QSet<QString>& deletingPaymentIds() const { return removing(); }
  bool isDeletingPayment(const Id& paymentId) const { return isRemoving(paymentId); }

  // Read from the order held (each value in brackets without one); the status word, balance due,
  // mark as paid and taking a payment are `OrderRecordPageController`'s.
  // Status "voided" or "refunded" [false].
  bool getIsVoided() const;
  // "void", "refund" or "none" by the order's company-day age (`customerOrderActionType`).
  QString getActionType() const;

  // The order, then (whatever became of it) its payments; never fails. A reply without an order
  // keeps the one held ("Order not found" only with none held); a failure keeps it too and sets
  // "Failed to load order details".
  QCoro::Task<void> fetchOrderDetails() { return load(); }
  // The payments again; a failure empties the list and sets `paymentsError`. Never fails. Only the
  // newest request's answer is taken.
  QCoro::Task<void> fetchPayments() { return readPayments(); }
  // Then the payments again (the server records the rest of the balance as a payment). Ignored
  // (false) while it runs; false when it failed.
  QCoro::Task<bool> markAsPaid();
  // The payments are not reloaded. Ignored (false) while either runs; false when it failed.
  QCoro::Task<bool> voidOrder();
  QCoro::Task<bool> refundOrder();
  // True once the payment was recorded and the payments reloaded; false when refused, failed or
  // another one runs. Reference and notes are sent only when given.
  QCoro::Task<bool> addPayment(double amount, QString paymentMethod, std::optional<QString> referenceNumber = std::nullopt,
                               std::optional<QString> notes = std::nullopt) {
    return recordPayment(std::move(notes), std::move(paymentMethod), std::move(referenceNumber), amount);
  }
  // True once removed and the payments reloaded; false when it failed or that payment's removal
  // already runs.
  QCoro::Task<bool> deletePayment(Id paymentId) { return removePayment(std::move(paymentId)); }

  QString recordId() const override { return _orderId.toText(); }

 signals:
  void isLoadingChanged();
  void isMarkingPaidChanged();
  void isVoidingOrRefundingChanged();

 protected:
  QCoro::Task<std::optional<Order>> requestRecord(QPointer<QObject> context, QString id) override;
  QCoro::Task<QList<OrderPayment>> requestPayments(QPointer<QObject> context, QString id) override;
  QCoro::Task<Order> requestPayment(QPointer<QObject> context, QString id, double amount, QString methodCode,
                                    std::optional<QString> referenceNumber, std::optional<QString> notes) override;
  QCoro::Task<Order> requestRemoval(QPointer<QObject> context, QString id, QString paymentId) override;

 private:
  using ReverseCall = QCoro::Task<Order> (*)(QPointer<QObject>, QString, QString);
  QCoro::Task<bool> _reverse(ReverseCall change, QString what);

  QString _customerId;
  Id _orderId;
  bool _isMarkingPaid = false;
  bool _isVoidingOrRefunding = false;
};

}  // namespace tavoro
