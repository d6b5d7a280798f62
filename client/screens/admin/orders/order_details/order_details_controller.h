#pragma once
// The state behind one open store order page: the order and its payments (`OrderPageController`
// holds them, their reads, the payment guards and what a change leaves), what they allow (balance
// due, mark as paid, pay into, discount, change of customer, void or refund), and the order's own
// changes. Each change takes the order the server answers (nothing is recomputed here) and hands
// it to the orders list when one is open (`OrdersController` in the registry), which replaces the
// row in place.
//
// Nothing is requested before `bindContext`. Mark as paid, add payment, discount and change of
// customer each refuse a second start while their own request runs (the flag answers false at
// once); payment deletes are refused per payment id. Void or refund has no guard: the reply that
// arrives last wins. Failures were toasted by the REST client and answer false.
//
// An action the server accepted whose answer holds no order is done: the order on show stays
// (never a blank one), the order and its payments are read again, and the action answers true. A
// change sent without an answer back may have been made: the order and its payments are read
// again before its flag clears, and the action answers false. A read that fails keeps the order on
// show and sets `error`.
#include <QObject>
#include <QPointer>
#include <QSet>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/order_page/order_page_controller.h"
#include "shared/models/customer_models.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"

namespace tavoro {

class OrderDetailsController : public OrderRecordPageController {
  Q_OBJECT
 public:
  // What `getActionType` answers.
  static inline const QString kVoid = QStringLiteral("void");
  static inline const QString kRefund = QStringLiteral("refund");
  static inline const QString kNone = QStringLiteral("none");

  explicit OrderDetailsController(QObject* parent = nullptr);

  bool isProcessingAction() const { return _isProcessingAction; }
  bool isMarkingPaid() const { return _isMarkingPaid; }
  bool isApplyingDiscount() const { return _isApplyingDiscount; }
  const QSet<QString>& deletingPaymentIds() const { return removing(); }
  bool isChangingCustomer() const { return _isChangingCustomer; }

  // The screen whose requests these are; without it every load and action does nothing.
  void bindContext(QPointer<QObject> context) { setViewContext(std::move(context)); }

  // Read from the order held (each value in brackets or false without one); statuses are
  // trimmed and compared lower-cased. Balance due, mark as paid and taking a payment are
  // `OrderRecordPageController`'s.
  // Status "voided" or "refunded".
  bool getIsVoided() const;
  // kVoid on the company day of creation, kRefund 1 to 7 company days later, else kNone.
  QString getActionType() const;
  // "unpaid" or "partially paid", for the roles admin and manager only.
  bool canEditCustomer() const;
  // Status exactly "unpaid".
  bool canDiscount() const;
  // sub_total + tax + shipping_fee − payment received, within 0 .. sub_total [0].
  double maxDiscount() const;

  // The order, then (also after a failed order load) its payments.
  QCoro::Task<void> fetchOrderDetails(QString orderId) { return load(std::move(orderId)); }
  // The payments again; a failure leaves the list empty and sets `paymentsError`.
  QCoro::Task<void> fetchPayments(QString orderId) { return readPayments(std::move(orderId)); }

  // Void or refund by the order's age at the moment it runs (`processOrderAction`).
  QCoro::Task<bool> voidOrder() { return processOrderAction(); }
  // Refund when the order's age allows a refund, void when it allows a void; nothing (false) when
  // the order allows neither any more (it aged past the refund window since the page showed it).
  QCoro::Task<bool> processOrderAction();
  QCoro::Task<bool> markAsPaid();
  // The amount as entered: refused (toasted, not sent) when it is nothing once taken to cents or
  // goes beyond the balance by more than half a cent; sent as `checkout_rules::paymentToSend`
  // gives it. True once recorded, also when the answer held no order (it is read again).
  QCoro::Task<bool> addPayment(std::optional<QString> notes, QString paymentMethod, std::optional<QString> referenceNumber,
                               double amount) {
    return recordPayment(std::move(notes), std::move(paymentMethod), std::move(referenceNumber), amount);
  }
  QCoro::Task<bool> applyDiscount(std::optional<QString> discountSource, QString discountType, double value);
  QCoro::Task<bool> deletePayment(Id paymentId) { return removePayment(std::move(paymentId)); }
  // A customer id, or none for a walk-in.
  QCoro::Task<bool> changeCustomer(Id customerId);
  // Empty without a context.
  QCoro::Task<QList<Customer>> searchCustomers(QString query);
  // The new invoice's id (created and issued from the order). None after a 401, or when an
  // invoice was made, or may have been, without its id coming back (accepted without it, or sent
  // without an answer): then `invoiceUnseen` holds, and no second one is asked for.
  QCoro::Task<std::optional<QString>> createBillingFromOrder();
  // An invoice was (or may have been) made from this order without its id coming back: the
  // invoices list is where it shows, and the page does not offer "Create Invoice" again.
  bool invoiceUnseen() const { return _invoiceUnseen; }

  QString recordId() const override { return order() ? order()->id.toText() : QString(); }

 protected:
  QCoro::Task<std::optional<Order>> requestRecord(QPointer<QObject> context, QString id) override;
  QCoro::Task<QList<OrderPayment>> requestPayments(QPointer<QObject> context, QString id) override;
  QCoro::Task<Order> requestPayment(QPointer<QObject> context, QString id, double amount, QString methodCode,
                                    std::optional<QString> referenceNumber, std::optional<QString> notes) override;
  QCoro::Task<Order> requestRemoval(QPointer<QObject> context, QString id, QString paymentId) override;
  void recordTaken(const Order& order) override;

 private:
  // `runChange` under `flag`: true unless it failed or its outcome is not known.
  QCoro::Task<bool> _flagChange(bool& flag, QString what, QCoro::Task<Order> request, bool reloadsPayments);

  bool _isProcessingAction = false;
  bool _isMarkingPaid = false;
  bool _isApplyingDiscount = false;
  bool _isChangingCustomer = false;
  bool _invoiceUnseen = false;
};

}  // namespace tavoro
