#pragma once
// What the post-sale receipt views show of a placed order: the phone receipt sheet (money as
// "₱1234.50") and the desktop order receipt dialog (money in the company's currency). The two
// read the same order under slightly different rules; the widgets only draw these values.
#include <QString>

#include <optional>
#include <vector>

#include "shared/models/order_models.h"
#include "shared/receipt/receipt_settings_models.h"

namespace tavoro {

struct PosReceiptLineValues {
  QString name;
  std::optional<QString> variant;
  QString quantity;  // "x2"; "x1" when missing
  QString amount;
  QString unitLine;  // dialog only: "x2 · " + unit price
  bool returned = false;  // dialog only: the sheet shows returned lines like the others
};

struct PosReceiptSheetValues {
  std::optional<QString> referenceLine;  // as stored; none leaves the line out
  QString date;
  QString customer;
  QString payment;
  std::optional<QString> paymentReference;  // under the method whenever present
  bool showReferenceRow = false;            // its own "Reference" row when not empty
  QString cashier;
  QString subtotal;
  std::optional<QString> discount;  // "-₱5.00", only above 0
  QString total;
  QString amountPaid;
  std::optional<QString> change;    // only above 0
  std::vector<PosReceiptLineValues> lines;
  bool voided = false;
};

struct OrderReceiptDialogValues {
  QString title;
  QString status;  // the pill's word
  bool showSuccess = true;
  QString date;
  QString customer;
  QString payment;
  std::optional<QString> payRef;
  QString cashier;
  QString subtotal;
  std::optional<QString> discount;  // "-" + the amount, only above 0
  QString total;
  QString paid;
  QString change;
  bool changeEmphasised = false;  // above 0
  std::vector<PosReceiptLineValues> lines;
};

// "₱" and exactly two decimals, no grouping: 1234.5 gives "₱1234.50", -5 gives "₱-5.00".
QString posReceiptMoney(double amount);
// The order's "status", lower-cased, is "refunded" or "voided".
bool posReceiptIsVoided(const Order& order);
// The store prints by itself after a sale: settings with printing and auto-print on.
bool posReceiptAutoPrints(const std::optional<ReceiptPrintSettings>& settings);

PosReceiptSheetValues posReceiptSheetValues(const Order& order);
OrderReceiptDialogValues orderReceiptDialogValues(const Order& order);

}  // namespace tavoro
