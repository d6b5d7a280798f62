#pragma once
// The state behind one open order page: the order and its payments, what they allow (balance due,
// mark as paid, pay into, discount, change of customer, void or refund), and every change of the
// order against the server. Each change takes the order the server answers (nothing is
// recomputed here) and hands it to the orders list when one is open (`OrdersController` in the
// registry), which replaces the row in place.
//
// Nothing is requested before `bindContext`. Mark as paid, add payment, discount and change of
// customer each refuse a second start while their own request runs (the flag answers false at
// once); payment deletes are refused per payment id. Loads and void or refund have no guard: the
// reply that arrives last wins. Failures were toasted by the REST client: the flag actions answer
// false, void, refund and mark as paid pass the failure on.
//
// An action the server accepted whose answer holds no order is done: the order on show stays
// (never a blank one), the order and its payments are read again, and the flag actions answer
// true. A payment or mark as paid sent without an answer back may have been recorded: the order
// and its payments are read again before its flag clears, and the action answers false. A read
// again that fails keeps the order on show.
#include <QObject>
#include <QPointer>
#include <QSet>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/order_page/order_change.h"
#include "screens/admin/order_page/order_payments_source.h"
#include "shared/models/customer_models.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"

namespace tavoro {

class OrderDetailsController : public QObject, public OrderPaymentsSource {
  Q_OBJECT
 public:
  // What `getActionType` answers.
  static inline const QString kVoid = QStringLiteral("void");
  static inline const QString kRefund = QStringLiteral("refund");
  static inline const QString kNone = QStringLiteral("none");

  explicit OrderDetailsController(QObject* parent = nullptr);

  const std::optional<Order>& order() const { return _order; }
  bool isLoading() const { return _isLoading; }
  bool isProcessingAction() const { return _isProcessingAction; }
  bool isMarkingPaid() const { return _isMarkingPaid; }
  const QList<OrderPayment>& payments() const { return _payments; }
  bool isLoadingPayments() const override { return _isLoadingPayments; }
  // Why the last payments load failed; none once one succeeds.
  const std::optional<QString>& paymentsError() const override { return _paymentsError; }
  bool isAddingPayment() const override { return _isAddingPayment; }
  bool isApplyingDiscount() const { return _isApplyingDiscount; }
  const QSet<QString>& deletingPaymentIds() const { return _deletingPaymentIds; }
  bool isChangingCustomer() const { return _isChangingCustomer; }

  // The screen whose requests these are; without it every load and action does nothing.
  void bindContext(QPointer<QObject> context) { _context = std::move(context); }
  bool hasContext() const { return !_context.isNull(); }

  // Read from the order held (each value in brackets or false without one); statuses are
  // trimmed and compared lower-cased.
  // total − payment received when above 0, else 0 [0].
  double balanceDue() const;
  // "unpaid" or "partially paid"; or "pending" with a total above 0 and above what was received.
  bool canMarkAsPaid() const;
  // Status "voided" or "refunded".
  bool getIsVoided() const;
  // kVoid on the company day of creation, kRefund 1 to 7 company days later, else kNone.
  QString getActionType() const;
  // "unpaid" or "partially paid", for the roles admin and manager only.
  bool canEditCustomer() const;
  // Status exactly "unpaid".
  bool canDiscount() const;
  // Not voided, refunded or cancelled, with a balance due.
  bool canAddPayment() const override;
  // sub_total + tax + shipping_fee − payment received, within 0 .. sub_total [0].
  double maxDiscount() const;

  // The order, then (also after a failed order load) its payments. A failed order load leaves
  // no order.
  QCoro::Task<void> fetchOrderDetails(QString orderId);
  // The payments again; a failure leaves the list empty and sets `paymentsError`.
  QCoro::Task<void> fetchPayments(QString orderId);

  // The payments of the order on show again (nothing without one).
  QCoro::Task<void> reloadPayments() override;
  // Void or refund by the order's age at the moment it runs (`processOrderAction`).
  QCoro::Task<void> voidOrder();
  // Refund when the order's age allows a refund, void when it allows a void; nothing when the
  // order allows neither any more (it aged past the refund window since the page showed it).
  QCoro::Task<void> processOrderAction();
  QCoro::Task<void> markAsPaid();
  // The amount as entered: refused (toasted, not sent) when it is nothing once taken to cents or
  // goes beyond the balance by more than half a cent; sent as `checkout_rules::paymentToSend`
  // gives it. True once recorded, also when the answer held no order (it is read again).
  QCoro::Task<bool> addPayment(std::optional<QString> notes, QString paymentMethod, std::optional<QString> referenceNumber,
                               double amount);
  QCoro::Task<bool> applyDiscount(std::optional<QString> discountSource, QString discountType, double value);
  QCoro::Task<bool> deletePayment(Id paymentId);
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

  // RecordPaymentHost
  double paymentBalanceDue() const override { return balanceDue(); }
  QCoro::Task<bool> recordPayment(std::optional<QString> notes, QString methodCode, std::optional<QString> referenceNumber,
                                  double amount) override;

  // OrderPaymentsSource
  void watchPayments(QObject* receiver, std::function<void(bool listChanged)> changed) override;
  double paymentsTotal() const override { return _order ? _order->total.value_or(0) : 0; }
  double paymentsPaid() const override { return _order ? _order->paymentReceived.value_or(0) : 0; }
  QList<OrderPaymentRow> paymentRows() const override;

 signals:
  // The order was replaced (or is gone).
  void orderChanged();
  void paymentsChanged();
  // A loading or busy flag changed.
  void busyChanged();

 private:
  // What became of a change sent to the server (failures are thrown).
  using Change = OrderChange;
  // Takes the order `request` answers, then reads the payments again when asked; or, for an answer
  // without its order or an outcome not known, reads the order and its payments again.
  QCoro::Task<Change> _change(QString orderId, QCoro::Task<Order> request, bool reloadsPayments);
  // `_change` under `flag`; true unless it failed (told, logged as `what`) or its outcome is not known.
  QCoro::Task<bool> _flagChange(bool& flag, QString what, QString orderId, QCoro::Task<Order> request,
                                bool reloadsPayments);
  // The order and its payments again; the order on show stays when the order's read fails.
  QCoro::Task<void> _readBack(QString orderId);
  QString _status() const;
  QString _orderId() const;
  void _takeOrder(const Order& order);
  void _syncOrderToList(const Order& order);
  void _setFlag(bool& flag, bool value);

  QPointer<QObject> _context;
  std::optional<Order> _order;
  bool _isLoading = false;
  bool _isProcessingAction = false;
  bool _isMarkingPaid = false;
  QList<OrderPayment> _payments;
  bool _isLoadingPayments = false;
  std::optional<QString> _paymentsError;
  bool _isAddingPayment = false;
  bool _isApplyingDiscount = false;
  QSet<QString> _deletingPaymentIds;
  bool _isChangingCustomer = false;
  bool _invoiceUnseen = false;
};

}  // namespace tavoro
