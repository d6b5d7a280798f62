#pragma once
// The create-invoice page's pure rules: the line amount and the total it shows, the line editor's
// field checks and start texts, and the request made of what the page holds.
//
// The shown figures are for display only: the request carries the lines' own numbers, and the
// stored amounts come back from the server.
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

#include "screens/admin/billings/billing_models.h"

namespace tavoro {

// Unit price × quantity − discount + tax (discount and tax are money for the whole line); 0 when
// that is not above 0 or not a number. Nothing is rounded.
double billingLineAmount(const BillingItem& line);
// The line amounts summed in order from 0.
double billingLinesTotal(const std::vector<BillingItem>& lines);

// Line editor --------------------------------------------------------------------------------

// The trimmed text as a decimal number (C locale), 0 when it is none.
double billingAmountOf(const QString& text);
// "Description is required" when blank.
std::optional<QString> billingDescriptionError(const QString& text);
// "Unit price is required" when not a number, "Unit price cannot be negative" below 0.
std::optional<QString> billingUnitPriceError(const QString& text);
// "Quantity must be greater than 0" when not a number or not above 0.
std::optional<QString> billingQuantityError(const QString& text);
// A number below 0: "Discount cannot be negative"; above unit price × quantity (each through
// billingAmountOf): "Discount is larger than the line total". Text that is no number passes.
std::optional<QString> billingDiscountError(const QString& discount, const QString& unitPrice, const QString& quantity);
// A number below 0: "Tax cannot be negative". Text that is no number passes.
std::optional<QString> billingTaxError(const QString& text);
// True when the discount is above unit price × quantity. A discount equal to the gross passes even
// where the product of the two decimals lands a hair below it (0.7 × 3).
bool billingDiscountExceedsGross(double discount, double unitPrice, double quantity);

// The editor's start texts: the quantity in its shortest decimal form with a point ("2.0",
// "2.5"); the unit price with two decimals and every further one it holds (0.125 stays 0.125:
// the editor never rounds a price it sends again); discount and tax with two, empty when 0.
QString billingQuantityInputText(double quantity);
QString billingMoneyInputText(double amount);
QString billingOptionalMoneyInputText(double amount);

// The line as typed: ids kept from `initial`, the trimmed description, the four numbers through
// billingAmountOf, subtotal 0.
BillingItem billingLineFromInput(const std::optional<BillingItem>& initial, const QString& description,
                                 const QString& unitPrice, const QString& quantity, const QString& discount,
                                 const QString& tax);

// The page ------------------------------------------------------------------------------------

// What the create page holds.
struct CreateBillingForm {
  std::optional<BillingCustomerOption> customer;
  QDate invoiceDate;
  std::optional<QDate> dueDate;
  QString notes;
  bool issue = true;
  std::vector<BillingItem> lines;
};

// The create request: the calendar days as shown ("yyyy-MM-dd", no zone conversion: the picked
// day is the day sent), the notes trimmed or none when blank, the lines as they stand.
struct CreateBillingRequest {
  QString customerId;
  std::optional<QString> invoiceDate;
  std::optional<QString> dueDate;
  std::optional<QString> notes;
  bool issue = true;
  std::vector<BillingItem> items;
};

CreateBillingRequest createBillingRequest(const CreateBillingForm& form);

// The row's second line: quantity, " × ", price, then " − " discount when above 0, then " + ",
// tax and " tax" when above 0 (money through FormatHelper::currency).
QString billingLineDetail(const BillingItem& line);

}  // namespace tavoro
