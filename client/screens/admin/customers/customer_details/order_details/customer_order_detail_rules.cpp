/*
 * Turns the optional fields of an order and its items into the texts and amounts of the detail
 * views, and action keys into kinds and their confirmations. Text fields are trimmed first, so a
 * blank one counts as missing and gets the same fallback. Apart from the shared sample order,
 * nothing is kept between calls.
 */
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_rules.h"

#include "shared/helpers/format_helper.h"
#include "shared/helpers/stock_unit_helper.h"

namespace tavoro {

namespace {

// Missing and blank values both come out empty, so callers need a single isEmpty test.
QString customerOrderTrimmed(const std::optional<QString>& value) { return value.value_or(QString()).trimmed(); }

}  // namespace

// The match is exact, and any key other than "void" and "refund" gives markAsPaid. A new action
// needs its own test here.
CustomerOrderActionKind customerOrderActionKind(const QString& key) {
  if (key == QLatin1String("void")) return CustomerOrderActionKind::voidOrder;
  if (key == QLatin1String("refund")) return CustomerOrderActionKind::refundOrder;
  return CustomerOrderActionKind::markAsPaid;
}

// The result is dereferenced unchecked, so orderActionConfirmation must know each of these three
// keys.
OrderActionConfirmation customerOrderConfirmation(CustomerOrderActionKind kind, double balanceDue) {
  switch (kind) {
    case CustomerOrderActionKind::voidOrder: return *orderActionConfirmation(QStringLiteral("void"), balanceDue);
    case CustomerOrderActionKind::refundOrder: return *orderActionConfirmation(QStringLiteral("refund"), balanceDue);
    case CustomerOrderActionKind::markAsPaid: break;
  }
  return *orderActionConfirmation(QStringLiteral("mark_paid"), balanceDue);
}

QString customerOrderDetailTitle(const std::optional<Order>& order) {
  const QString reference = order ? customerOrderTrimmed(order->reference) : QString();
  return reference.isEmpty() ? QStringLiteral("Order Details") : reference;
}

std::optional<QString> customerOrderDetailSubtitle(const std::optional<Order>& order) {
  // Gives no subtitle for a missing or invalid date, where customerOrderDateText gives "N/A".
  if (!order || !order->createdAt || !order->createdAt->isValid()) return std::nullopt;
  return FormatHelper::dateTime(order->createdAt);
}

QString customerOrderDetailStatus(const std::optional<Order>& order) {
  return order ? customerOrderTrimmed(order->status) : QString();
}

QString customerOrderDateText(const Order& order) {
  if (!order.createdAt || !order.createdAt->isValid()) return QStringLiteral("N/A");
  return FormatHelper::dateTime(order.createdAt);
}

QString customerOrderPaymentText(const Order& order) {
  const QString method = customerOrderTrimmed(order.paymentMethod);
  return method.isEmpty() ? QStringLiteral("\u2014") : method;
}

// Reads the payment's reference, not the order's own one used by the title; nullopt makes the
// information card skip the row.
std::optional<QString> customerOrderReferenceText(const Order& order) {
  const QString reference = customerOrderTrimmed(order.paymentReference);
  if (reference.isEmpty()) return std::nullopt;
  return reference;
}

QString customerOrderLineQuantityText(const OrderItem& item) {
  // A missing quantity counts as 1: without a unit label, the text starts with "x1", then the dot
  // and the price.
  QString text = QStringLiteral("x") + QString::number(item.quantity.value_or(1));
  const QString unit = shortUnitLabel(item.unitName);
  if (!unit.isEmpty()) text += QLatin1Char(' ') + unit;
  return text + QStringLiteral(" \u00b7 ") + FormatHelper::currency(item.price.value_or(0));
}

double customerOrderLineAmount(const OrderItem& item) {
  // A stored total wins, even when it is 0. Otherwise 3 at 12.50 gives 37.50, and a missing price
  // gives 0.
  if (item.total) return *item.total;
  return double(item.quantity.value_or(1)) * item.price.value_or(0);
}

// Falls back to the amount, then to 0; a stored subtotal of 0 is kept.
double customerOrderSubtotal(const Order& order) { return order.subTotal.value_or(order.amount.value_or(0)); }

const Order& customerOrderPlaceholder() {
  // Built on the first call and shared by later ones, so the returned reference stays valid while
  // the program runs.
  static const Order placeholder = [] {
    Order order;
    order.reference = QStringLiteral("OR-2026-00000");
    order.createdAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    order.paymentMethod = QStringLiteral("Cash");
    order.paymentReference = QStringLiteral("000000");
    order.status = QStringLiteral("Paid");
    order.subTotal = 0;
    order.discount = 0;
    order.total = 0;
    order.paymentReceived = 0;
    order.changeAmount = 0;
    std::vector<OrderItem> items;
    for (int i = 0; i < 3; ++i) {
      OrderItem item;
      item.sku = QStringLiteral("SKU-000000");
      item.name = QStringLiteral("Placeholder product name");
      item.productName = QStringLiteral("Placeholder product name");
      item.price = 0;
      item.quantity = 0;
      item.total = 0;
      items.push_back(item);
    }
    order.items = std::move(items);
    return order;
  }();
  return placeholder;
}

}  // namespace tavoro
