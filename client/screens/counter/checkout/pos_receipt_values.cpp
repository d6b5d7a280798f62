/*
 * Turns an order into strings that are ready to draw, in one builder for the phone sheet and one
 * for the desktop dialog. Both go through the same private helpers for the cashier, the subtotal
 * and the line figures, then part ways on money format and on how blank text is treated. Missing
 * optional fields get their fallback here, so a rule changed in a helper reaches both views. The
 * functions keep no state and only read the order.
 */
#include "screens/counter/checkout/pos_receipt_values.h"

#include "shared/helpers/format_helper.h"

namespace tavoro {

namespace {

const QString kPosReceiptDash = QStringLiteral("—");

// First and last name joined and trimmed; else the user name (the sheet takes it even when
// blank, the dialog only when not blank); else "—".
QString posReceiptCashier(const Order& order, bool blankUsernameCounts) {
  if (!order.cashier) return kPosReceiptDash;
  const User& cashier = *order.cashier;
  // Trimming drops the joining space when one name is missing: "Ana" with no last name gives
  // "Ana". With both missing only the space is left, which trims to empty and falls through to the
  // user name.
  const QString full = (cashier.firstName.value_or(QString()) + QLatin1Char(' ') + cashier.lastName.value_or(QString())).trimmed();
  if (!full.isEmpty()) return full;
  // For a user name of two spaces the sheet returns those spaces as they are, while the dialog
  // goes on to the dash.
  if (cashier.username && (blankUsernameCounts || !cashier.username->trimmed().isEmpty())) return *cashier.username;
  return kPosReceiptDash;
}

struct PosReceiptLineFigures {
  qint64 quantity;
  double unitPrice;
  double amount;
};

PosReceiptLineFigures posReceiptLineFigures(const OrderItem& item) {
  // Only a missing quantity becomes 1; a stored 0 stays 0.
  const qint64 quantity = item.quantity.value_or(1);
  const double unitPrice = item.price.value_or(0);
  // A stored total wins even when it differs from the product. Quantity 3 at 20 gives 60 without a
  // total, but 50 when the total says 50.
  return {quantity, unitPrice, item.total.value_or(double(quantity) * unitPrice)};
}

// Takes the amount only when no subtotal is stored; a stored subtotal of 0 is kept.
double posReceiptSubtotal(const Order& order) { return order.subTotal ? *order.subTotal : order.amount.value_or(0); }

}  // namespace

// QString::number ignores the system locale, so the decimal mark is a point under every language
// setting.
QString posReceiptMoney(double amount) { return QStringLiteral("₱") + QString::number(amount, 'f', 2); }

bool posReceiptIsVoided(const Order& order) {
  // Case is ignored but spaces are not: "Voided" matches, " voided" does not. A missing status
  // counts as not voided.
  const QString status = order.status.value_or(QString()).toLower();
  return status == QLatin1String("refunded") || status == QLatin1String("voided");
}

bool posReceiptAutoPrints(const std::optional<ReceiptPrintSettings>& settings) {
  return settings && settings->enableReceiptPrinting && settings->autoPrintOnSale;
}

PosReceiptSheetValues posReceiptSheetValues(const Order& order) {
  PosReceiptSheetValues values;
  values.referenceLine = order.reference;
  values.date = FormatHelper::dateTime(order.createdAt);
  // An empty but present name is kept here, whereas the dialog turns a blank one into "Walk-in".
  values.customer = order.customer && order.customer->name ? *order.customer->name : QStringLiteral("Walk-in");
  values.payment = order.paymentMethod.value_or(kPosReceiptDash);
  values.paymentReference = order.paymentReference;
  values.showReferenceRow = order.paymentReference && !order.paymentReference->isEmpty();
  values.cashier = posReceiptCashier(order, true);
  values.subtotal = posReceiptMoney(posReceiptSubtotal(order));
  const double discount = order.discount.value_or(0);
  // Zero and negative discounts leave the field unset, so no minus sign is ever put before a
  // negative amount.
  if (discount > 0) values.discount = QStringLiteral("-") + posReceiptMoney(discount);
  values.total = posReceiptMoney(order.total.value_or(0));
  values.amountPaid = posReceiptMoney(order.paymentReceived.value_or(0));
  const double change = order.changeAmount.value_or(0);
  if (change > 0) values.change = posReceiptMoney(change);
  // value_or returns a copy that lives as long as the loop; an order without items gives no lines.
  for (const OrderItem& item : order.items.value_or(std::vector<OrderItem>())) {
    const PosReceiptLineFigures figures = posReceiptLineFigures(item);
    values.lines.push_back(PosReceiptLineValues{item.displayName(), item.displayVariant(),
                                                QStringLiteral("x%1").arg(figures.quantity),
                                                posReceiptMoney(figures.amount), QString(), false});
  }
  values.voided = posReceiptIsVoided(order);
  return values;
}

OrderReceiptDialogValues orderReceiptDialogValues(const Order& order) {
  OrderReceiptDialogValues values;
  // The trim is only a test for blankness; a reference with outer spaces is shown with them.
  values.title = order.reference && !order.reference->trimmed().isEmpty() ? *order.reference
                                                                          : QStringLiteral("Order Details");
  values.status = order.status.value_or(QStringLiteral("Unknown"));
  values.showSuccess = !posReceiptIsVoided(order);
  values.date = FormatHelper::dateTime(order.createdAt);
  const QString customer = order.customer ? order.customer->name.value_or(QString()).trimmed() : QString();
  values.customer = customer.isEmpty() ? QStringLiteral("Walk-in") : customer;
  values.payment = order.paymentMethod.value_or(kPosReceiptDash);
  if (order.paymentReference && !order.paymentReference->trimmed().isEmpty()) values.payRef = order.paymentReference;
  values.cashier = posReceiptCashier(order, false);
  values.subtotal = FormatHelper::currency(posReceiptSubtotal(order));
  const double discount = order.discount.value_or(0);
  if (discount > 0) values.discount = QStringLiteral("-") + FormatHelper::currency(discount);
  values.total = FormatHelper::currency(order.total.value_or(0));
  values.paid = FormatHelper::currency(order.paymentReceived.value_or(0));
  const double change = order.changeAmount.value_or(0);
  // Unlike the sheet, the dialog has text for the change even at 0; only the emphasis depends on
  // its being above 0.
  values.change = FormatHelper::currency(change);
  values.changeEmphasised = change > 0;
  for (const OrderItem& item : order.items.value_or(std::vector<OrderItem>())) {
    // Amount and unit price can disagree on purpose of the stored total: 2 at 20 with a total of
    // 35 shows 35 beside "x2 · " and the price of 20.
    const PosReceiptLineFigures figures = posReceiptLineFigures(item);
    const QString quantity = QStringLiteral("x%1").arg(figures.quantity);
    values.lines.push_back(PosReceiptLineValues{item.displayName(), item.displayVariant(), quantity,
                                                FormatHelper::currency(figures.amount),
                                                quantity + QStringLiteral(" · ") + FormatHelper::currency(figures.unitPrice),
                                                item.isReturned});
  }
  return values;
}

}  // namespace tavoro
