// The checkout's rules without state: the sale's figures, the discount cap, the payment method
// choice, the customer and sale request bodies, and the customer form's checks and texts. The
// checkout controller (screens/counter/checkout) feeds them the live cart.
#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

#include "shared/models/customer_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/store_settings_models.h"

namespace tavoro::checkout_rules {

inline const QString kFixed = QStringLiteral("Fixed");
inline const QString kPercentage = QStringLiteral("Percentage");
inline const QString kCash = QStringLiteral("Cash");
inline const QString kOther = QStringLiteral("Other");

// A field's number; text that does not parse as a finite decimal counts as 0.
double parseAmountText(const QString& text);
// Exactly two decimals ("100.00").
QString twoDecimals(double value);
// Money as the sale body sends it: rounded to cents (99.999 → 100.0).
double roundToCents(double value);
// A unit price or cost for a field to show and send again: at least two decimals and every
// decimal the value holds (12.5 → "12.50", 0.125 → "0.125"), so a value shown is the value kept.
QString priceText(double value);
// Whether `amount` goes beyond `limit` by more than half a cent: the one way two amounts are
// compared (with limit 100, 100.005 is not beyond it and 100.006 is). Neither side is rounded.
bool beyondByMoreThanHalfCent(double amount, double limit);
// The amount a payment sends against a balance due: the amount taken to cents, and the balance
// taken to cents for an amount within half a cent over it (100.005 against 100 sends 100, not
// 100.01); none for an amount that is not a finite number above 0 once taken to cents. Whether the
// amount goes beyond the balance (above 0) is `beyondByMoreThanHalfCent(amount, balanceDue)`.
std::optional<double> paymentToSend(double amount, double balanceDue);

// 0 when the value is not above 0; Percentage is subtotal × value / 100, Fixed the value itself;
// either clamped to 0..subtotal. Nothing is rounded.
double discountAmount(double subtotal, const QString& kind, double value);
// subtotal − discount, never below 0.
double total(double subtotal, double discount);
// paid − total, never below 0.
double change(double paid, double total);
// The text a discount is capped to: "100" for a Percentage above 100, the subtotal with two
// decimals for a Fixed value above it; none when the value stands (also when it is not above 0).
std::optional<QString> clampedDiscountText(const QString& kind, double value, double subtotal);

// The one-method list used while the store gave none: "Cash", no reference, enabled, default.
QList<StorePaymentMethod> fallbackMethods();
// The list itself, or the fallback list when it is empty.
QList<StorePaymentMethod> methodList(const QList<StorePaymentMethod>& loaded);
// The method of the list with exactly this code.
std::optional<StorePaymentMethod> methodOption(const QList<StorePaymentMethod>& list, const QString& code);
// The code kept after a load: the current one when listed, else the first default, else the
// first method (the current one for an empty list).
QString settledMethodCode(const QList<StorePaymentMethod>& list, const QString& current);
// The listed method's flag; an unlisted code needs a reference unless it is "Cash" or "Other".
bool requiresReference(const QList<StorePaymentMethod>& list, const QString& code);

// {"keyword" (trimmed, only when not empty), "page": 1, "limit": 20}.
Json customerSearchBody(const QString& text);
// {"name" (trimmed), "email", "phone" (each trimmed, only when not empty)}.
Json customerCreateBody(const QString& name, const QString& email, const QString& phone);

// One cart line as the sale body sends it.
struct SaleLine {
  bool isPlan = false;
  Id id;  // the variant's or the plan's id as the server gave it
  qint64 quantity = 1;
  std::optional<double> price;  // the special unit price
  Id unitId;                    // the Unit the chosen selling unit is counted in (product lines only)
  // The chosen serial numbers' ids, in selection order (product lines only). Each goes out as an
  // item of its own with quantity 1; pieces of the quantity without a serial follow as one item.
  QList<qint64> serialNumberIds;
};

struct SaleInput {
  Id customerId;  // none: walk-in
  QString paymentMethod;
  double amountPaid = 0;  // 0 on credit
  bool isCredit = false;
  bool useWholesale = false;
  QString paymentReference;
  double discountAmount = 0;
  QString discountKind = kFixed;
  double discountValue = 0;  // as typed
  QList<SaleLine> lines;     // in cart order
};

// The sale body, keys in the server's order; the amount paid and the discount rounded to cents, a
// line's special unit price and "discount_rate" as typed.
// A product line with serials gives one "items" entry per serial ("quantity" 1 and
// "serial_number_id"), at most as many as its quantity, then one entry for the rest, if any.
Json saleBody(const SaleInput& input);

// The customer form's checks: the message under the field, none when valid.
std::optional<QString> validateCustomerName(const QString& name);
std::optional<QString> validateCustomerEmail(const QString& email, bool required);
bool isEmailAddress(const QString& text);
// A failed save's alert text: without its first "Exception: "; an "Exception" left (one without
// a message) becomes "Could not save the customer".
QString customerSaveErrorText(const QString& error);

// The customer card: the name's first character in upper case ("?" without a name), the trimmed
// code when not blank, and phone and e-mail joined by " · " (none when both are missing).
QString customerInitial(const Customer& customer);
std::optional<QString> customerCodeLine(const Customer& customer);
std::optional<QString> customerSubtitle(const Customer& customer);

// The creation dialog on desktop chrome: min(W − 80, 520) × min(H − 80, 660).
QSize createCustomerDialogSize(const QSize& screen);

}  // namespace tavoro::checkout_rules
