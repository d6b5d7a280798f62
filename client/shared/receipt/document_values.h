#pragma once
// What the on-screen order invoice and goods receipt documents show, computed from the records:
// the texts of every line, meta line, party block and totals row. The widgets only draw these.
#include <QString>

#include <optional>
#include <vector>

#include "shared/models/inventory_models.h"
#include "shared/models/order_models.h"

namespace tavoro {

struct DocumentMetaLine {
  QString label;
  QString value;
};

struct DocumentTotalsRow {
  QString label;
  QString value;
  bool strong = false;    // the "Total" row: larger, primary colour, rule along its top
  int valueWeight = 500;  // font weight of the value
  double spaceBefore = 0; // extra space above the row
};

// One order line as the invoice shows it.
struct InvoiceLineValues {
  QString name;
  QString detail;  // SKU and "Serial n" joined by " · "; empty when neither exists
  qint64 quantityShown = 1;
  QString unit;    // short unit label or "—"
  double unitPrice = 0;
  double amount = 0;
  bool returned = false;
};

struct InvoiceValues {
  QString reference;  // empty: no reference line
  std::vector<DocumentMetaLine> metaLines;
  QString customerName;
  QString cashierName;  // empty: no Cashier block
  std::vector<InvoiceLineValues> lines;
  std::vector<DocumentTotalsRow> totals;
  QString notes;
};

// The line's unit price: its price when above 0; else its total over a quantity of at least 1;
// else its own price (0 or below), or 0 without one.
double invoiceUnitPrice(const OrderItem& item);
InvoiceLineValues invoiceLineValues(const OrderItem& item);
// Money in the company's currency (FormatHelper::currency).
InvoiceValues invoiceValues(const Order& order);

struct GoodsReceiptLineValues {
  QString name;
  QString detail;  // SKU and "Batch x" joined by " · "
  QString notes;
  qint64 quantity = 0;
  QString unit;    // the unit label or "—"
  QString unitCost;
  QString amount;
};

struct GoodsReceiptValues {
  QString code;
  std::vector<DocumentMetaLine> metaLines;
  QString supplierName;  // "—" when missing
  QString receivedBy;    // "—" when missing
  bool showCost = true;
  std::vector<GoodsReceiptLineValues> lines;
  std::vector<DocumentTotalsRow> totals;
  QString notes;
};

// Money as "₱1234.50". Without `showCost` no cost figure is computed or shown.
GoodsReceiptValues goodsReceiptValues(const GoodsReceiptDetail& receipt, bool showCost);

}  // namespace tavoro
