/*
 * Holds the checkout's arithmetic, choices and request bodies as functions that keep no state
 * between calls. Typed text becomes a number first, the discount is then limited to the subtotal,
 * and the total and change follow from it. Sums stay unrounded until a payment or the sale body is
 * made, where they are taken to cents. Payment method choices work on a list given by the caller,
 * with a cash-only list standing in for an empty one. Customer input is checked separately from
 * building its body, so the checks have to run before the body is sent.
 */
#include "shared/helpers/checkout_rules.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tavoro::checkout_rules {

double parseAmountText(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

QString twoDecimals(double value) { return QString::number(value, 'f', 2); }

double roundToCents(double value) { return std::round(value * 100.0) / 100.0; }

QString priceText(double value) {
  if (!std::isfinite(value)) return twoDecimals(0);
  // The shortest exact form in 'f' notation never uses an exponent. 12.5 gives "12.5" and the loop
  // adds one zero; 7 has no decimal point and takes the two-decimal path to "7.00".
  QString text = QString::number(value + 0.0, 'f', QLocale::FloatingPointShortest);
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point < 0) return twoDecimals(value);
  while (text.size() - point - 1 < 2) text += QLatin1Char('0');
  return text;
}

// The difference is held in doubles, so a limit of exactly half a cent comes out a hair either
// side of 0.005; a billionth of a unit absorbs that, far below anything money can tell apart.
bool beyondByMoreThanHalfCent(double amount, double limit) { return amount - limit > 0.005 + 1e-9; }

std::optional<double> paymentToSend(double amount, double balanceDue) {
  if (!std::isfinite(amount)) return std::nullopt;
  double sent = roundToCents(amount);
  // Tested after rounding, so 0.004 becomes 0 and sends nothing.
  if (!(sent > 0)) return std::nullopt;
  // Compares the amount as typed, not the rounded one: 100.005 rounds to 100.01, which on its own
  // would look a full cent over a balance of 100. A balance of 0 or less sets no limit here.
  if (balanceDue > 0 && sent > balanceDue && !beyondByMoreThanHalfCent(amount, balanceDue))
    sent = roundToCents(balanceDue);
  return sent;
}

double discountAmount(double subtotal, const QString& kind, double value) {
  // Written as a negated comparison so that NaN also ends as no discount.
  if (!(value > 0)) return 0.0;
  const double raw = kind == kPercentage ? subtotal * value / 100.0 : value;
  // The inner maximum keeps the upper bound at 0 or more, as std::clamp requires, when the
  // subtotal is negative. 15 percent of 200 gives 30; a fixed 250 on 200 gives 200.
  return std::clamp(raw, 0.0, std::max(subtotal, 0.0));
}

double total(double subtotal, double discount) { return std::max(subtotal - discount, 0.0); }

double change(double paid, double total) { return std::max(paid - total, 0.0); }

std::optional<QString> clampedDiscountText(const QString& kind, double value, double subtotal) {
  if (!(value > 0)) return std::nullopt;
  if (kind == kPercentage) {
    if (value > 100) return QStringLiteral("100");
    return std::nullopt;
  }
  if (value > subtotal) return twoDecimals(subtotal);
  return std::nullopt;
}

QList<StorePaymentMethod> fallbackMethods() {
  StorePaymentMethod cash;
  cash.code = kCash;
  cash.label = kCash;
  cash.requiresReference = false;
  cash.isEnabled = true;
  cash.isDefault = true;
  return {cash};
}

QList<StorePaymentMethod> methodList(const QList<StorePaymentMethod>& loaded) {
  return loaded.isEmpty() ? fallbackMethods() : loaded;
}

std::optional<StorePaymentMethod> methodOption(const QList<StorePaymentMethod>& list, const QString& code) {
  for (const StorePaymentMethod& method : list) {
    if (method.code == code) return method;
  }
  return std::nullopt;
}

QString settledMethodCode(const QList<StorePaymentMethod>& list, const QString& current) {
  // An empty list keeps the current code, which also guarantees that first() below has an element.
  if (list.isEmpty() || methodOption(list, current)) return current;
  for (const StorePaymentMethod& method : list) {
    if (method.isDefault) return method.code;
  }
  return list.first().code;
}

bool requiresReference(const QList<StorePaymentMethod>& list, const QString& code) {
  if (const auto method = methodOption(list, code)) return method->requiresReference;
  // Reached only for a code the list does not hold; a listed method's own flag wins, even for
  // "Cash".
  return code != kCash && code != kOther;
}

Json customerSearchBody(const QString& text) {
  Json body = Json::object();
  const QString keyword = text.trimmed();
  if (!keyword.isEmpty()) body["keyword"] = keyword.toStdString();
  body["page"] = 1;
  body["limit"] = 20;
  return body;
}

// The name key is written even when the name is blank; validateCustomerName is the check that
// catches this.
Json customerCreateBody(const QString& name, const QString& email, const QString& phone) {
  Json body = Json::object();
  body["name"] = name.trimmed().toStdString();
  if (!email.trimmed().isEmpty()) body["email"] = email.trimmed().toStdString();
  if (!phone.trimmed().isEmpty()) body["phone"] = phone.trimmed().toStdString();
  return body;
}

// Flags and optional texts are left out when unset instead of being sent as false or empty.
// "items" is the exception: it is present even for a sale of plans only, whereas "plan_items"
// appears only with content.
Json saleBody(const SaleInput& input) {
  Json body = Json::object();
  if (!input.customerId.isNone()) body["customer_id"] = input.customerId.toJson();
  body["payment_method"] = input.paymentMethod.toStdString();
  body["amount_paid"] = roundToCents(input.amountPaid);
  if (input.isCredit) body["is_credit"] = true;
  if (input.useWholesale) body["use_wholesale"] = true;
  if (!input.paymentReference.isEmpty()) body["payment_reference"] = input.paymentReference.toStdString();
  if (input.discountAmount > 0) {
    body["discount"] = roundToCents(input.discountAmount);
    body["discount_type"] = input.discountKind.toStdString();
    // The rate goes along with the computed sum: 15 percent of 200 sends discount 30, type
    // "Percentage" and rate 15. A fixed discount has no rate.
    if (input.discountKind == kPercentage) body["discount_rate"] = input.discountValue;
  }
  Json items = Json::array();
  Json planItems = Json::array();
  for (const SaleLine& line : input.lines) {
    Json entry = Json::object();
    if (line.isPlan) {
      entry["membership_plan_id"] = line.id.toJson();
      entry["quantity"] = line.quantity;
      // A special unit price goes as typed; only amounts paid are taken to cents.
      if (line.price) entry["price"] = *line.price;
      planItems.push_back(std::move(entry));
    } else {
      // Builds one entry with the line's unit and special price, so that every part of a split
      // line carries the same ones.
      const auto productEntry = [&line](qint64 quantity) {
        Json item = Json::object();
        item["variant_id"] = line.id.toJson();
        item["quantity"] = quantity;
        if (!line.unitId.isNone()) item["unit_id"] = line.unitId.toJson();
        if (line.price) item["price"] = *line.price;
        return item;
      };
      // Quantity 3 with 2 serials gives two single entries and then one entry of quantity 1.
      // Quantity 2 with 3 serials uses the first two. The floor at 0 keeps a negative quantity
      // from giving a negative count.
      const qint64 serialised = std::min<qint64>(line.serialNumberIds.size(), std::max<qint64>(line.quantity, 0));
      for (qint64 i = 0; i < serialised; ++i) {
        Json item = productEntry(1);
        item["serial_number_id"] = line.serialNumberIds.at(i);
        items.push_back(std::move(item));
      }
      // Without serials the line goes out whole; with too few, the rest follows without one.
      if (serialised == 0) {
        items.push_back(productEntry(line.quantity));
      } else if (line.quantity > serialised) {
        items.push_back(productEntry(line.quantity - serialised));
      }
    }
  }
  body["items"] = std::move(items);
  if (!planItems.empty()) body["plan_items"] = std::move(planItems);
  return body;
}

std::optional<QString> validateCustomerName(const QString& name) {
  if (name.trimmed().isEmpty()) return QStringLiteral("Name is required");
  return std::nullopt;
}

bool isEmailAddress(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^\\s@]+$"));
  return pattern.match(text).hasMatch();
}

// A blank address is an error only when required; otherwise the field may stay empty, but whatever
// is entered must have the right form.
std::optional<QString> validateCustomerEmail(const QString& email, bool required) {
  const QString value = email.trimmed();
  if (required && value.isEmpty()) return QStringLiteral("Email is required for membership plans");
  if (!value.isEmpty() && !isEmailAddress(value)) return QStringLiteral("Invalid email address");
  return std::nullopt;
}

QString customerSaveErrorText(const QString& error) {
  QString text = error;
  // The prefix has to go first. Replacing the bare word first would turn "Exception: Phone taken"
  // into "Could not save the customer: Phone taken" instead of "Phone taken".
  const QString prefix = QStringLiteral("Exception: ");
  if (const qsizetype at = text.indexOf(prefix); at >= 0) text.remove(at, prefix.size());
  const QString word = QStringLiteral("Exception");
  if (const qsizetype at = text.indexOf(word); at >= 0) {
    text.replace(at, word.size(), QStringLiteral("Could not save the customer"));
  }
  return text;
}

QString customerInitial(const Customer& customer) {
  const QString name = customer.name.value_or(QString());
  if (name.isEmpty()) return QStringLiteral("?");
  return name.left(1).toUpper();
}

std::optional<QString> customerCodeLine(const Customer& customer) {
  const QString code = customer.code.value_or(QString()).trimmed();
  if (code.isEmpty()) return std::nullopt;
  return code;
}

std::optional<QString> customerSubtitle(const Customer& customer) {
  // Collecting the parts first means the separator appears only between two values; a customer
  // with just a phone gets the phone alone.
  QStringList parts;
  if (customer.phone && !customer.phone->isEmpty()) parts << *customer.phone;
  if (customer.email && !customer.email->isEmpty()) parts << *customer.email;
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" · "));
}

QSize createCustomerDialogSize(const QSize& screen) {
  // A 1000 × 700 screen gives 520 × 620: the width meets its cap, while the height is the screen
  // less 80.
  return {std::min(screen.width() - 80, 520), std::min(screen.height() - 80, 660)};
}

}  // namespace tavoro::checkout_rules
