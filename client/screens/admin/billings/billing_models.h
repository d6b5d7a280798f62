#pragma once
// The store's invoices as the server sends them: the invoice, its lines, the payments applied to
// it and the choices of the invoice customer picker. Decoding never fails: texts read through
// _asTrimmed (none when blank), numbers through _asDouble (0 when unreadable), dates through
// _asDate (none when unreadable), lists skip what is not an object, and the two status words
// take their defaults. A screen replaces a Billing by the newer one a call returns.
#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>
#include <vector>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

// Document status words (exact, case-sensitive); the server changes them, never the client.
inline const QString kBillingStatusDraft = QStringLiteral("Draft");
inline const QString kBillingStatusIssued = QStringLiteral("Issued");
inline const QString kBillingStatusCancelled = QStringLiteral("Cancelled");
// Payment status words.
inline const QString kBillingPaymentUnpaid = QStringLiteral("Unpaid");
inline const QString kBillingPaymentPartiallyPaid = QStringLiteral("Partially Paid");
inline const QString kBillingPaymentPaid = QStringLiteral("Paid");
inline const QString kBillingPaymentOverdue = QStringLiteral("Overdue");

// One invoice line. Discount and tax are amounts of money for the whole line, not rates; the
// subtotal is the server's.
struct BillingItem {
  Id id;                            // as received
  std::optional<QString> productId;
  Id variantId;                     // as received
  QString description;              // untrimmed; "" when missing
  double unitPrice = 0;
  double quantity = 0;
  double discount = 0;
  double tax = 0;
  double subtotal = 0;

  static BillingItem fromJson(const Json& json);
  // The line as sent on create: "product_id" and "variant_id" only when set, then
  // "description", "unit_price", "quantity", "discount", "tax", the numbers always as decimals
  // (the unit price as it is, the discount and tax rounded to cents). Neither the id nor the
  // subtotal is sent.
  Json toPayload() const;
};

// One payment applied to an invoice; the method, reference, notes and time come from its nested
// "payment" (an empty one when that is no object).
struct BillingAllocation {
  Id id;        // the allocation's, as received
  double amount = 0;  // the amount applied to this invoice
  std::optional<QString> paymentMethod;
  std::optional<QString> referenceNumber;
  std::optional<QString> notes;
  // The payment's "paid_at", or when that is missing the allocation's "created_at"; local time.
  std::optional<QDateTime> paidAt;

  static BillingAllocation fromJson(const Json& json);
  // The payment method, or "—" without one.
  QString methodLabel() const;
};

// One choice of the invoice customer picker.
struct BillingCustomerOption {
  QString id;    // text form; "" when missing
  QString name;  // "Unnamed customer" when blank or missing
  std::optional<QString> email;

  static BillingCustomerOption fromJson(const Json& json);
};

// One invoice. The invoice and due dates are kept as parsed (a bare date is midnight of that day
// with no zone conversion); the creation time is converted to local time.
struct Billing {
  std::optional<QString> id;
  std::optional<QString> invoiceNumber;
  std::optional<QDateTime> invoiceDate;
  std::optional<QDateTime> dueDate;
  std::optional<QString> customerId;
  std::optional<QString> customerName;  // "name" of "customer" when that is an object
  std::optional<QString> orderId;
  std::optional<QString> orderReference;  // "reference" of "order" when that is an object
  double subtotal = 0;
  double discount = 0;
  double tax = 0;
  double total = 0;
  double paid = 0;
  double balance = 0;
  QString status = kBillingStatusDraft;
  QString paymentStatus = kBillingPaymentUnpaid;
  std::optional<QString> notes;
  std::vector<BillingItem> items;
  std::optional<QDateTime> createdAt;

  static Billing fromJson(const Json& json);

  bool isDraft() const { return status == kBillingStatusDraft; }
  bool isCancelled() const { return status == kBillingStatusCancelled; }
  bool canAcceptPayment() const { return !isCancelled() && balance > 0; }
  // The invoice number, or "Draft invoice" without one.
  QString displayNumber() const;
  // The customer's name, or "—" without one.
  QString displayCustomer() const;
};

// A whole number without decimals ("3"), any other with exactly two ("2.50", "0.33").
QString formatBillingQuantity(double quantity);

}  // namespace tavoro

// The invoice page's route extra: the router knows it by its short type name, "Billing".
Q_DECLARE_METATYPE(tavoro::Billing)
