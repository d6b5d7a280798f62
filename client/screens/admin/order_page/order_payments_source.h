#pragma once
// What an order page's Payments tab (`OrderPaymentsTab`) reads and asks of the page's controller:
// the payments as rows, the figures of the "Balance" cards, the busy and failure flags, reading
// the payments again and removing one. The payment form asks it the rest (`RecordPaymentHost`).
// The store's order, a customer's order and an invoice each answer it for their record.
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/order_page/payment_cards.h"
#include "screens/admin/order_page/record_payment.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"

namespace tavoro {

// One payment as the tab shows it.
struct OrderPaymentRow {
  Id id;
  PaymentCard card;
  QString method;  // trimmed, "—" when blank
  std::optional<QString> reference;  // trimmed, none when blank
  QString recordedBy;  // "—" when blank
  QString notes;  // trimmed, "—" when blank
  double amount = 0;
};

// An order's payment (the store's order and a customer's order).
OrderPaymentRow orderPaymentRowOf(const OrderPayment& payment);

// What the tab reads and asks of its page's controller; the payment form asks it the rest
// (`RecordPaymentHost`).
class OrderPaymentsSource : public RecordPaymentHost {
 public:
  // Calls `changed` (on `receiver`'s thread, while it lives) whenever what the tab shows changes;
  // `listChanged` is true when the payments themselves were replaced.
  virtual void watchPayments(QObject* receiver, std::function<void(bool listChanged)> changed) = 0;
  // The record's total and what was paid, for the "Balance" cards; the due is `paymentBalanceDue`.
  virtual double paymentsTotal() const { return 0; }
  virtual double paymentsPaid() const { return 0; }
  virtual QList<OrderPaymentRow> paymentRows() const = 0;
  virtual bool canAddPayment() const = 0;
  virtual bool isAddingPayment() const = 0;
  // Why the last read of the payments failed; none once one succeeds.
  virtual const std::optional<QString>& paymentsError() const = 0;
  virtual bool isLoadingPayments() const { return false; }
  // The text ids of the payments whose removal runs.
  virtual QSet<QString> removingPayments() const { return {}; }
  // The payments again ("Retry").
  virtual QCoro::Task<void> reloadPayments() = 0;
  // True once removed.
  virtual QCoro::Task<bool> removePayment(Id paymentId);
};

}  // namespace tavoro
