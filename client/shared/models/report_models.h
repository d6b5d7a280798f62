/*
 * Declares plain value records for report figures, each filled by a static fromJson that takes one
 * Json value and returns the finished struct. The stats, breakdown and ranked row types also carry
 * a defaulted operator==, while the page envelopes and the market basket types declare none.
 * Totals, percentages and changes are ordinary stored fields with no link to the rows beside them,
 * so editing one leaves the others as they were. Optional fields keep "not given" apart from an
 * empty text or a zero.
 */
#pragma once
// Report figures: sales summary, financial and inventory reports, the ranked lists of items and
// categories sold with their own page envelopes, and the market basket analysis. Read-only.
#include <QString>

#include <optional>
#include <vector>

#include "shared/models/json_fwd.h"

namespace tavoro {

// ---- Sales summary ----------------------------------------------------------------------------

// The four headline cards.
struct SalesSummaryStats {
  // The zero initialisers let a default-constructed record stand as a full set of zero figures;
  // without them these plain numbers would start indeterminate.
  double totalSales = 0;
  double totalSalesChange = 0;
  qint64 totalOrders = 0;
  double totalOrdersChange = 0;
  double avgOrderValue = 0;
  double avgOrderValueChange = 0;
  qint64 unpaidCount = 0;
  double unpaidChange = 0;

  static SalesSummaryStats fromJson(const Json& json);
  // Compares every member, doubles included, with no tolerance: 0.1 + 0.2 against 0.3 counts as a
  // difference. A field added later joins the comparison by itself.
  bool operator==(const SalesSummaryStats&) const = default;
};

struct SalesDiscountSummaryItem {
  QString discountSource;  // read only
  QString label;
  qint64 timesUsed = 0;
  double totalDiscount = 0;
  double avgPerOrder = 0;

  static SalesDiscountSummaryItem fromJson(const Json& json);
  bool operator==(const SalesDiscountSummaryItem&) const = default;
};

struct SalesDiscountSummary {
  // Vector equality is by length, then position, so the same items in another order make two
  // summaries unequal. It also relies on the item type keeping its own operator==.
  std::vector<SalesDiscountSummaryItem> items;
  // Held separately from items: removing an item here does not lower the total or the applied
  // count.
  double totalDiscount = 0;
  qint64 totalApplied = 0;

  static SalesDiscountSummary fromJson(const Json& json);
  bool operator==(const SalesDiscountSummary&) const = default;
};

struct SalesPaymentMethodBreakdown {
  QString paymentMethod;
  qint64 orders = 0;
  double totalAmount = 0;
  double percentage = 0;

  static SalesPaymentMethodBreakdown fromJson(const Json& json);
  bool operator==(const SalesPaymentMethodBreakdown&) const = default;
};

struct SalesSummaryDailySale {
  QString label;
  double total = 0;
  qint64 orders = 0;  // read only

  static SalesSummaryDailySale fromJson(const Json& json);
  bool operator==(const SalesSummaryDailySale&) const = default;
};

// ---- Financial report -------------------------------------------------------------------------

struct FinancialReportStats {
  double totalRevenue = 0;
  double totalRevenueChange = 0;
  double totalExpenses = 0;
  double totalExpensesChange = 0;
  // Signed, so a loss fits as a negative amount.
  double netProfit = 0;
  double netProfitMargin = 0;
  double cogs = 0;  // read only

  static FinancialReportStats fromJson(const Json& json);
  bool operator==(const FinancialReportStats&) const = default;
};

struct RevenueStream {
  QString source;
  double amount = 0;
  double percentage = 0;
  double change = 0;

  static RevenueStream fromJson(const Json& json);
  bool operator==(const RevenueStream&) const = default;
};

// One point carries both amounts under one label, so the revenue and expense series cannot differ
// in length or drift apart.
struct RevenueVsExpensePoint {
  QString label;
  double revenue = 0;
  double expenses = 0;

  static RevenueVsExpensePoint fromJson(const Json& json);
  bool operator==(const RevenueVsExpensePoint&) const = default;
};

struct ExpenseCategory {
  QString category;
  double amount = 0;
  double percentage = 0;

  static ExpenseCategory fromJson(const Json& json);
  bool operator==(const ExpenseCategory&) const = default;
};

// ---- Inventory report -------------------------------------------------------------------------

struct InventoryReportStats {
  qint64 totalItems = 0;
  qint64 lowStock = 0;
  qint64 outOfStock = 0;
  double totalValue = 0;

  static InventoryReportStats fromJson(const Json& json);
  bool operator==(const InventoryReportStats&) const = default;
};

struct CategoryInventory {
  QString categoryName;
  qint64 totalItems = 0;
  double totalValue = 0;

  static CategoryInventory fromJson(const Json& json);
  bool operator==(const CategoryInventory&) const = default;
};

struct StockMovementPoint {
  // Kept as text, not as a date type, so equality is by characters: "2024-01-05" and "2024-1-5"
  // would be two different dates here.
  QString date;
  double stockIn = 0;
  double stockOut = 0;

  static StockMovementPoint fromJson(const Json& json);
  bool operator==(const StockMovementPoint&) const = default;
};

struct FastMovingProduct {
  qint64 rank = 0;
  // An empty optional and an optional holding "" compare unequal, so a missing brand and a blank
  // one are different records to operator==.
  std::optional<QString> brand;
  QString productName;
  QString variantName;
  std::optional<QString> category;
  std::optional<QString> unit;
  double stockIn = 0;
  double stockOut = 0;

  static FastMovingProduct fromJson(const Json& json);
  bool operator==(const FastMovingProduct&) const = default;
  QString displayName() const;
  QString displayNameWithoutVariant() const;
  // The variant name when it says more than the product name.
  std::optional<QString> variantLine() const;
  // Returns plain text although unit is optional, so callers have no missing value to test for.
  QString unitLabel() const;
};

// ---- Items and categories sold ----------------------------------------------------------------

struct SoldItem {
  qint64 rank = 0;
  std::optional<QString> productId;  // read only
  std::optional<QString> variantId;  // read only
  QString name;
  std::optional<QString> productName;
  std::optional<QString> variantName;
  std::optional<QString> brand;
  std::optional<QString> sku;
  std::optional<QString> unit;
  // A double because quantities can be fractional, such as 2.5 of a unit; qtyLabel exists to turn
  // it into display text.
  double qtySold = 0;
  double revenue = 0;

  static SoldItem fromJson(const Json& json);
  bool operator==(const SoldItem&) const = default;
  QString displayName() const;
  QString unitLabel() const;
  // "4" for whole quantities, else two decimals ("2.50").
  QString qtyLabel() const;
};

struct SoldCategory {
  qint64 rank = 0;
  // Optional rather than 0 by default, so a row without a category id is not mistaken for a
  // category numbered 0.
  std::optional<qint64> categoryId;
  QString categoryName;
  qint64 products = 0;
  double qtySold = 0;
  double revenue = 0;

  static SoldCategory fromJson(const Json& json);
  bool operator==(const SoldCategory&) const = default;
  QString qtyLabel() const;
  // "1 product", "0 products".
  QString productsLabel() const;
};

// One page of a ranked report list (these lists have their own envelope).
struct FastMovingProductsPage {
  std::vector<FastMovingProduct> data;
  qint64 total = 0;
  // Pages count from 1, and the defaults describe page 1 of 1 with no rows, so totalPages does not
  // start at 0 even when data is empty.
  qint64 page = 1;
  std::optional<qint64> limit;  // read only
  qint64 totalPages = 1;

  static FastMovingProductsPage fromJson(const Json& json);
  // Takes the page number because a default-constructed envelope would say page 1.
  static FastMovingProductsPage empty(qint64 page);
};

// Has the same envelope fields as the other ranked pages but is a separate type with no shared
// base, so a change to the envelope has to be repeated in each of them.
struct SoldItemsPage {
  std::vector<SoldItem> data;
  qint64 total = 0;
  qint64 page = 1;
  std::optional<qint64> limit;  // read only
  qint64 totalPages = 1;

  static SoldItemsPage fromJson(const Json& json);
  static SoldItemsPage empty(qint64 page);
};

struct SoldCategoriesPage {
  std::vector<SoldCategory> data;
  qint64 total = 0;
  qint64 page = 1;
  std::optional<qint64> limit;  // read only
  qint64 totalPages = 1;

  static SoldCategoriesPage fromJson(const Json& json);
  static SoldCategoriesPage empty(qint64 page);
};

// ---- Market basket ----------------------------------------------------------------------------

struct MarketBasketProduct {
  QString productId;
  QString name;
  std::optional<QString> thumbnailUrl;

  static MarketBasketProduct fromJson(const Json& json);
};

struct MarketBasketBundle {
  std::vector<MarketBasketProduct> products;
  // A whole number, so a fractional rate such as 12.5 cannot be held here.
  qint64 buyRate = 0;
  double potentialRevenue = 0;

  static MarketBasketBundle fromJson(const Json& json);
};

// Read only.
struct AssociationRule {
  QString antecedentName;
  QString consequentName;
  double support = 0;
  // In association rules confidence has a direction. If 20 baskets hold A, 40 hold B and 10 hold
  // both, A to B is 10/20 = 0.5 but B to A is 10/40 = 0.25, so the antecedent and consequent names
  // must not be swapped.
  double confidence = 0;
  qint64 occurrences = 0;

  static AssociationRule fromJson(const Json& json);
};

struct MarketBasketAnalysis {
  qint64 totalTransactions = 0;
  qint64 uniqueProducts = 0;
  double avgBasketSize = 0;
  std::vector<AssociationRule> rules;  // read only
  // Bundles hold their own product records and do not refer to entries in rules, so either list
  // can be empty without affecting the other.
  std::vector<MarketBasketBundle> suggestedBundles;

  static MarketBasketAnalysis fromJson(const Json& json);
};

}  // namespace tavoro
