/*
 * Turns the text typed into an invoice line's fields into error messages and numbers, works out
 * the amounts shown for the lines, and builds the create request from what the page holds. The
 * checks tell unreadable text apart from a number, while billingAmountOf folds it into 0, so
 * billingLineFromInput accepts anything and relies on the checks having run before it. The
 * functions keep no state of their own.
 */
#include "screens/admin/billings/create_billing/create_billing_rules.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/json_rules.h"

namespace tavoro {

double billingLineAmount(const BillingItem& line) {
  // Tax is added after the discount: 2 × 50 − 10 + 5 gives 95, while a discount of 120 gives −15,
  // which is shown as 0.
  const double amount = line.unitPrice * line.quantity - line.discount + line.tax;
  // NaN compares false, so it lands on 0 too.
  return amount > 0 ? amount : 0;
}

double billingLinesTotal(const std::vector<BillingItem>& lines) {
  double total = 0;
  // Lines are floored at 0 before they are added, so an over-discounted one cannot pull down the
  // rest: 95 and −15 total 95, not 80.
  for (const BillingItem& line : lines) total += billingLineAmount(line);
  return total;
}

double billingAmountOf(const QString& text) { return decimalParse(text.trimmed()).value_or(0); }

std::optional<QString> billingDescriptionError(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Description is required");
  return std::nullopt;
}

std::optional<QString> billingUnitPriceError(const QString& text) {
  const std::optional<double> value = decimalParse(text.trimmed());
  if (!value) return QStringLiteral("Unit price is required");
  // 0 passes, so a free line can be entered.
  if (*value < 0) return QStringLiteral("Unit price cannot be negative");
  return std::nullopt;
}

std::optional<QString> billingQuantityError(const QString& text) {
  const std::optional<double> value = decimalParse(text.trimmed());
  // Written as !(value > 0) so that NaN fails too; value <= 0 would let it through.
  if (!value || !(*value > 0)) return QStringLiteral("Quantity must be greater than 0");
  return std::nullopt;
}

bool billingDiscountExceedsGross(double discount, double unitPrice, double quantity) {
  const double gross = unitPrice * quantity;
  // The slack grows with the gross and is at least 1e-9. 0.7 × 3 comes out just under 2.1, so a
  // discount of 2.1 is over by far less than the slack and passes; at a gross of 1,000,000 the
  // slack is 0.001.
  return discount - gross > 1e-9 * std::max(1.0, std::abs(gross));
}

std::optional<QString> billingDiscountError(const QString& discount, const QString& unitPrice, const QString& quantity) {
  const std::optional<double> value = decimalParse(discount.trimmed());
  if (!value) return std::nullopt;
  if (*value < 0) return QStringLiteral("Discount cannot be negative");
  // A price or quantity that is no number counts as 0 here, so a discount of 5 is reported as too
  // large until both are filled in.
  if (billingDiscountExceedsGross(*value, billingAmountOf(unitPrice), billingAmountOf(quantity)))
    return QStringLiteral("Discount is larger than the line total");
  return std::nullopt;
}

std::optional<QString> billingTaxError(const QString& text) {
  const std::optional<double> value = decimalParse(text.trimmed());
  if (value && *value < 0) return QStringLiteral("Tax cannot be negative");
  return std::nullopt;
}

QString billingQuantityInputText(double quantity) {
  QString text = QString::number(quantity, 'f', QLocale::FloatingPointShortest);
  // Shortest form writes 2 as "2", which becomes "2.0"; "2.5" is left alone.
  if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

QString billingMoneyInputText(double amount) { return checkout_rules::priceText(amount); }

QString billingOptionalMoneyInputText(double amount) {
  return amount == 0 ? QString() : QString::number(amount, 'f', 2);
}

BillingItem billingLineFromInput(const std::optional<BillingItem>& initial, const QString& description,
                                 const QString& unitPrice, const QString& quantity, const QString& discount,
                                 const QString& tax) {
  BillingItem line;
  // The ids have no text among the arguments, so an edited line would lose them if they were not
  // copied.
  if (initial) {
    line.id = initial->id;
    line.productId = initial->productId;
    line.variantId = initial->variantId;
  }
  line.description = description.trimmed();
  line.unitPrice = billingAmountOf(unitPrice);
  line.quantity = billingAmountOf(quantity);
  line.discount = billingAmountOf(discount);
  line.tax = billingAmountOf(tax);
  // billingLineAmount does not read the subtotal, so the shown amounts do not depend on this 0.
  line.subtotal = 0;
  return line;
}

CreateBillingRequest createBillingRequest(const CreateBillingForm& form) {
  const QString dayFormat = QStringLiteral("yyyy-MM-dd");
  CreateBillingRequest request;
  request.customerId = form.customer ? form.customer->id : QString();
  // An invalid date leaves the field unset instead of sending an empty string.
  if (form.invoiceDate.isValid()) request.invoiceDate = form.invoiceDate.toString(dayFormat);
  if (form.dueDate && form.dueDate->isValid()) request.dueDate = form.dueDate->toString(dayFormat);
  const QString notes = form.notes.trimmed();
  if (!notes.isEmpty()) request.notes = notes;
  request.issue = form.issue;
  request.items = form.lines;
  return request;
}

namespace {

// A money figure that a wrapping line never splits between its symbol and its digits.
QString billingUnbrokenMoney(double amount) {
  return FormatHelper::currency(amount).replace(QLatin1Char(' '), QChar(0x00A0));
}

}  // namespace

QString billingLineDetail(const BillingItem& line) {
  QString text = formatBillingQuantity(line.quantity) + QStringLiteral(" × ") + billingUnbrokenMoney(line.unitPrice);
  // The signs follow billingLineAmount's formula, so leaving out a zero part does not change what
  // the text adds up to.
  if (line.discount > 0) text += QStringLiteral(" − ") + billingUnbrokenMoney(line.discount);
  if (line.tax > 0) text += QStringLiteral(" + ") + billingUnbrokenMoney(line.tax) + QStringLiteral(" tax");
  return text;
}

}  // namespace tavoro
