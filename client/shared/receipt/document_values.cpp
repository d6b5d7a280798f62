#include "shared/receipt/document_values.h"

#include <QStringList>

#include "shared/helpers/format_helper.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/stock_unit_helper.h"

namespace tavoro {

namespace {

QString docTrimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

const QString kDocDash = QStringLiteral("\u2014");

}  // namespace

double invoiceUnitPrice(const OrderItem& item) {
  if (item.price && *item.price > 0) return *item.price;
  // Without a positive price, a total of 300 over a quantity of 3 shows 100. The test on the
  // quantity also keeps a zero out of the division.
  if (item.total && item.quantity && *item.quantity >= 1) return *item.total / double(*item.quantity);
  return item.price.value_or(0);
}

InvoiceLineValues invoiceLineValues(const OrderItem& item) {
  InvoiceLineValues line;
  line.name = item.fullDisplayName();
  QStringList detail;
  const QString sku = docTrimmed(item.sku);
  if (!sku.isEmpty()) detail << sku;
  const QString serial = docTrimmed(item.serialNumber);
  if (!serial.isEmpty()) detail << QStringLiteral("Serial ") + serial;
  line.detail = detail.join(QStringLiteral(" \u00B7 "));
  // A missing quantity counts as 1 here, so an item with only a price of 50 gets an amount of 50.
  line.quantityShown = item.quantity.value_or(1);
  const QString unit = shortUnitLabel(item.unitName);
  // A label of only spaces counts as missing; a usable one is kept as shortUnitLabel returned it,
  // untrimmed.
  line.unit = unit.trimmed().isEmpty() ? kDocDash : unit;
  line.unitPrice = invoiceUnitPrice(item);
  // A stored total is taken as it is, 0 included. Without one, price times quantity is used: 50 at
  // quantity 3 gives 150. invoiceUnitPrice then has no total to derive from either, so both
  // figures rest on the same price.
  line.amount = item.total ? *item.total : item.price.value_or(0) * double(line.quantityShown);
  line.returned = item.isReturned;
  return line;
}

InvoiceValues invoiceValues(const Order& order) {
  InvoiceValues v;
  v.reference = docTrimmed(order.reference);
  if (order.createdAt) v.metaLines.push_back({QStringLiteral("Date"), FormatHelper::dateTime(order.createdAt)});
  const QString method = docTrimmed(order.paymentMethod);
  if (!method.isEmpty()) v.metaLines.push_back({QStringLiteral("Payment"), method});
  const QString paymentRef = docTrimmed(order.paymentReference);
  if (!paymentRef.isEmpty()) v.metaLines.push_back({QStringLiteral("Payment Ref"), paymentRef});

  const QString customer = order.customer ? docTrimmed(order.customer->name) : QString();
  v.customerName = customer.isEmpty() ? QStringLiteral("Walk-in") : customer;
  if (order.cashier) {
    // The outer trim removes the space left over when the first or last name is missing. With both
    // missing the username stands in, and without that cashierName stays empty.
    const QString full =
        (docTrimmed(order.cashier->firstName) + u' ' + docTrimmed(order.cashier->lastName)).trimmed();
    v.cashierName = full.isEmpty() ? docTrimmed(order.cashier->username) : full;
  }

  qint64 quantity = 0;
  if (order.items) {
    for (const OrderItem& item : *order.items) {
      v.lines.push_back(invoiceLineValues(item));
      quantity += item.quantity.value_or(0);
    }
  }
  // The fallback applies only when subTotal is not set; a stored 0 is kept.
  const double subtotal = order.subTotal ? *order.subTotal : order.amount.value_or(0);
  const double discount = order.discount.value_or(0);
  const double change = order.changeAmount.value_or(0);
  // "Items" counts lines while "Total Quantity" sums units: two lines of 2 and 3 units give 2 and
  // 5. In the rows below, the values after the text are strong, valueWeight and spaceBefore, in
  // that order.
  v.totals.push_back({QStringLiteral("Items"), QString::number(v.lines.size())});
  v.totals.push_back({QStringLiteral("Total Quantity"), QString::number(quantity)});
  v.totals.push_back({QStringLiteral("Subtotal"), FormatHelper::currency(subtotal), false, 600});
  // The stored discount is a positive amount, so the minus sign is added to the text.
  if (discount > 0) {
    v.totals.push_back({QStringLiteral("Discount"), u'-' + FormatHelper::currency(discount), false, 600});
  }
  v.totals.push_back({QStringLiteral("Total"), FormatHelper::currency(order.total.value_or(0)), true, 800, 6});
  v.totals.push_back({QStringLiteral("Amount Paid"), FormatHelper::currency(order.paymentReceived.value_or(0)),
                      false, 500, 4});
  if (change > 0) v.totals.push_back({QStringLiteral("Change"), FormatHelper::currency(change)});
  v.notes = docTrimmed(order.notes);
  return v;
}

GoodsReceiptValues goodsReceiptValues(const GoodsReceiptDetail& receipt, bool showCost) {
  GoodsReceiptValues v;
  v.showCost = showCost;
  v.code = docTrimmed(receipt.code);
  if (receipt.receivedAt) {
    v.metaLines.push_back({QStringLiteral("Received"), FormatHelper::dateTimeDetail(receipt.receivedAt)});
  }
  const QString reference = docTrimmed(receipt.referenceCode);
  if (!reference.isEmpty()) v.metaLines.push_back({QStringLiteral("Reference"), reference});
  const QString supplier = docTrimmed(receipt.supplierName);
  v.supplierName = supplier.isEmpty() ? kDocDash : supplier;
  v.receivedBy = receipt.receivedBy.fullName();

  for (const GoodsReceiptLineItem& item : receipt.items) {
    GoodsReceiptLineValues line;
    const InventoryVariantRef& variant = item.variant;
    line.name = catalogDisplayName(variant.brandName, variant.productName, variant.name,
                                   QStringLiteral("Product"));
    QStringList detail;
    const QString sku = docTrimmed(variant.sku);
    if (!sku.isEmpty()) detail << sku;
    const QString batch = docTrimmed(item.batchId);
    if (!batch.isEmpty()) detail << QStringLiteral("Batch ") + batch;
    line.detail = detail.join(QStringLiteral(" \u00B7 "));
    line.notes = docTrimmed(item.notes);
    line.quantity = item.quantity;
    const QString unit = docTrimmed(item.unitLabel);
    line.unit = unit.isEmpty() ? kDocDash : unit;
    if (showCost) {
      // A missing unit cost counts as 0, so the line still shows figures; 12 units at 2.50 give an
      // amount of 30.
      const double cost = item.unitCost.value_or(0);
      line.unitCost = inventoryFormatMoney(cost);
      line.amount = inventoryFormatMoney(double(item.quantity) * cost);
    }
    v.lines.push_back(line);
  }
  // Both counts are read from the receipt itself, not summed from the lines above as the invoice
  // does.
  v.totals.push_back({QStringLiteral("Items"), QString::number(receipt.totalItems)});
  v.totals.push_back({QStringLiteral("Total Quantity"), QString::number(receipt.totalQuantity)});
  if (showCost) {
    v.totals.push_back({QStringLiteral("Subtotal"), inventoryFormatMoney(receipt.displaySubTotal()), false, 600});
    v.totals.push_back({QStringLiteral("Discount"), inventoryFormatMoney(receipt.discountAmount.value_or(0)),
                        false, 600});
    v.totals.push_back({QStringLiteral("Total"), inventoryFormatMoney(receipt.displayTotal()), true, 800, 6});
  }
  v.notes = docTrimmed(receipt.notes);
  return v;
}

}  // namespace tavoro
