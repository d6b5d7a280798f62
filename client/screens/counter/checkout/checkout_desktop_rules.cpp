/*
 * Turns checkout values into the texts and choices the desktop view shows, from the arguments
 * alone. The customer hint and the refusal of a pick both rest on customerEmail, so a blank e-mail
 * counts as missing in both.
 */
#include "screens/counter/checkout/checkout_desktop_rules.h"

namespace tavoro::checkout_desktop {

namespace {
QString trimmedOrEmpty(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }
}  // namespace

QString money(double amount) { return QStringLiteral("PHP ") + QString::number(amount, 'f', 2); }

QString discountMoney(double amount) { return QStringLiteral("- ") + money(amount); }

QString customerLabel(const Customer& customer) {
  // The order of this list is the order of preference. A name made of spaces trims to empty, so
  // the e-mail is tried next.
  for (const std::optional<QString>* part : {&customer.name, &customer.email, &customer.phone}) {
    const QString text = trimmedOrEmpty(*part);
    if (!text.isEmpty()) return text;
  }
  return QStringLiteral("Customer");
}

std::optional<QString> customerEmail(const std::optional<Customer>& customer) {
  if (!customer) return std::nullopt;
  const QString email = trimmedOrEmpty(customer->email);
  if (email.isEmpty()) return std::nullopt;
  return email;
}

std::optional<QString> customerHint(bool hasPlanLines, const std::optional<Customer>& selected) {
  if (!hasPlanLines) return std::nullopt;
  if (!selected) return kRequiredForPlans;
  if (!customerEmail(selected)) return kNoEmailOnFile;
  return std::nullopt;
}

bool refusesCustomerPick(bool hasPlanLines, const std::optional<Customer>& picked) {
  // Passing no customer is not refused, even with plan lines.
  return hasPlanLines && picked && !customerEmail(picked);
}

QString paymentMethodLabel(const QList<StorePaymentMethod>& methods, const QString& code) {
  for (const StorePaymentMethod& method : methods) {
    if (method.code == code) return method.label;
  }
  return code;
}

TotalsPaymentRow totalsPaymentRow(bool isCredit, double amountPaid, double total) {
  if (isCredit) return TotalsPaymentRow::unpaidCredit;
  // The first test keeps a zero total with nothing paid from showing change. Paying 500 on 500
  // gives the change row, paying 499 does not.
  if (amountPaid > 0 && amountPaid >= total) return TotalsPaymentRow::change;
  return TotalsPaymentRow::none;
}

}  // namespace tavoro::checkout_desktop
