/*
 * Reads the server's sales, financial, inventory, items sold and market basket reports into plain
 * records and builds the labels shown for their rows. Each record opens a scope with its type name
 * and then reads its fields, some with strict helpers and some with loose ones that have a
 * fallback, so the choice of helper decides how a bad value is treated. The three paged reports
 * share `readPage` and `emptyPage`, and their rows are read by the row type's own `fromJson`.
 * Totals, ranks and percentages are taken as sent and are not recalculated here.
 */
#include "shared/models/report_models.h"

#include <cmath>

#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// Only an absent result turns into 0; a value that `strictNumber` refuses is not hidden by this
// fallback.
double strictNumberOrZero(const Json& json, std::string_view key) {
  return strictNumber(json, key).value_or(0);
}

// A strict list of records; absent gives an empty list.
template <typename T>
std::vector<T> strictListOrEmpty(const Json& json, std::string_view key) {
  return strictList<T>(json, key).value_or(std::vector<T>{});
}

// A missing value and one that does not parse both give none, so a malformed number does not fail
// the record here.
std::optional<qint64> integerText(const Json& json, std::string_view key) {
  const Json* value = fieldValue(json, key);
  return value ? integerParse(textForm(*value)) : std::nullopt;
}

// `Page` must have `data`, `total`, `page`, `limit` and `totalPages`, and `Row` must be the
// element type of its `data`. Missing numbers describe a first and single page: page 1 of 1 with a
// total of 0.
template <typename Page, typename Row>
Page readPage(const Json& json, const char* model) {
  RecordScope scope(json, model);
  Page p;
  p.data = strictListOrEmpty<Row>(json, "data");
  p.total = intTextOrZero(json, "total");
  p.page = intTextOr(json, "page", 1);
  // Stays none when the reply gives no usable limit, so that callers can tell this from a real
  // number.
  p.limit = integerText(json, "limit");
  p.totalPages = intTextOr(json, "total_pages", 1);
  return p;
}

// Sets just the requested page number and leaves the other members at their initial values, so
// `empty(3)` is still page 3, without rows.
template <typename Page>
Page emptyPage(qint64 page) {
  Page p;
  p.page = page;
  return p;
}

QString trimmedUnit(const std::optional<QString>& unit) { return unit.value_or(QString()).trimmed(); }

// Whole quantities lose their decimals and others get two: 3 gives "3" and 2.5 gives "2.50". The
// test is exact, so 2.999 is not whole and rounds to "3.00".
QString quantityLabel(double quantity) {
  return QString::number(quantity, 'f', quantity == std::floor(quantity) ? 0 : 2);
}

// The name inside an object that must be one when present; the name must be a text.
QString nameInside(const Json& json, std::string_view key) {
  // An absent object and an object without a name both end as an empty text, so callers cannot
  // tell them apart.
  if (const Json* object = strictObjectValue(json, key)) return strictText(*object, "name").value_or(QString());
  return QString();
}

}  // namespace

// ---- Sales summary ----------------------------------------------------------------------------

SalesSummaryStats SalesSummaryStats::fromJson(const Json& json) {
  RecordScope scope(json, "SalesSummaryStats");
  // The figures come in four nested groups. A missing group reads as an empty object, so its
  // fields below become 0 without a check for each group.
  const Json& sales = strictObjectOrEmpty(json, "total_sales");
  const Json& orders = strictObjectOrEmpty(json, "total_orders");
  const Json& average = strictObjectOrEmpty(json, "avg_order_value");
  const Json& unpaid = strictObjectOrEmpty(json, "unpaid");
  SalesSummaryStats s;
  s.totalSales = numberOrZero(sales, "total");
  s.totalSalesChange = numberOrZero(sales, "change_percentage");
  // Orders and unpaid carry a "count" and are read as integers, while sales and the average carry
  // a "total" that may have decimals.
  s.totalOrders = intTextOrZero(orders, "count");
  s.totalOrdersChange = numberOrZero(orders, "change_percentage");
  s.avgOrderValue = numberOrZero(average, "total");
  s.avgOrderValueChange = numberOrZero(average, "change_percentage");
  s.unpaidCount = intTextOrZero(unpaid, "count");
  s.unpaidChange = numberOrZero(unpaid, "change_percentage");
  return s;
}

SalesDiscountSummaryItem SalesDiscountSummaryItem::fromJson(const Json& json) {
  RecordScope scope(json, "SalesDiscountSummaryItem");
  SalesDiscountSummaryItem i;
  i.discountSource = textOr(json, "discount_source", QString());
  // A missing label shows as "Other" but a missing source stays empty, so the source still tells
  // that none was sent.
  i.label = textOr(json, "label", QStringLiteral("Other"));
  i.timesUsed = intTextOrZero(json, "times_used");
  i.totalDiscount = numberOrZero(json, "total_discount");
  i.avgPerOrder = numberOrZero(json, "avg_per_order");
  return i;
}

SalesDiscountSummary SalesDiscountSummary::fromJson(const Json& json) {
  RecordScope scope(json, "SalesDiscountSummary");
  SalesDiscountSummary s;
  s.items = strictListOrEmpty<SalesDiscountSummaryItem>(json, "items");
  // Both totals come from the reply and are not summed from `items`, so they may be non-zero
  // beside an empty list.
  s.totalDiscount = numberOrZero(json, "total_discount");
  s.totalApplied = intTextOrZero(json, "total_applied");
  return s;
}

SalesPaymentMethodBreakdown SalesPaymentMethodBreakdown::fromJson(const Json& json) {
  RecordScope scope(json, "SalesPaymentMethodBreakdown");
  // The values are matched to members by position, here and in the other records returned as one
  // braced list. Reordering the struct's members means reordering these too; two values of the
  // same type that changed places would still compile.
  return SalesPaymentMethodBreakdown{textOr(json, "payment_method", QStringLiteral("Other")),
                                     intTextOrZero(json, "orders"), numberOrZero(json, "total_amount"),
                                     numberOrZero(json, "percentage")};
}

SalesSummaryDailySale SalesSummaryDailySale::fromJson(const Json& json) {
  RecordScope scope(json, "SalesSummaryDailySale");
  return SalesSummaryDailySale{textOr(json, "label", QString()), numberOrZero(json, "total"),
                               intTextOrZero(json, "orders")};
}

// ---- Financial report -------------------------------------------------------------------------

FinancialReportStats FinancialReportStats::fromJson(const Json& json) {
  RecordScope scope(json, "FinancialReportStats");
  FinancialReportStats f;
  f.totalRevenue = strictNumberOrZero(json, "total_revenue");
  f.totalRevenueChange = strictNumberOrZero(json, "total_revenue_change");
  f.totalExpenses = strictNumberOrZero(json, "total_expenses");
  f.totalExpensesChange = strictNumberOrZero(json, "total_expenses_change");
  // Profit and margin are the server's figures, not derived from the revenue and expenses above,
  // so changing one of those in code does not update them.
  f.netProfit = strictNumberOrZero(json, "net_profit");
  f.netProfitMargin = strictNumberOrZero(json, "net_profit_margin");
  f.cogs = strictNumberOrZero(json, "cogs");
  return f;
}

RevenueStream RevenueStream::fromJson(const Json& json) {
  RecordScope scope(json, "RevenueStream");
  return RevenueStream{textOr(json, "source", QStringLiteral("Other")), numberOrZero(json, "amount"),
                       numberOrZero(json, "percentage"), numberOrZero(json, "change")};
}

RevenueVsExpensePoint RevenueVsExpensePoint::fromJson(const Json& json) {
  RecordScope scope(json, "RevenueVsExpensePoint");
  // Revenue comes before expenses; both are plain numbers, so only this order keeps them apart.
  return RevenueVsExpensePoint{textOr(json, "label", QString()), numberOrZero(json, "revenue"),
                               numberOrZero(json, "expenses")};
}

ExpenseCategory ExpenseCategory::fromJson(const Json& json) {
  RecordScope scope(json, "ExpenseCategory");
  return ExpenseCategory{textOr(json, "category", QStringLiteral("Other")), numberOrZero(json, "amount"),
                         numberOrZero(json, "percentage")};
}

// ---- Inventory report -------------------------------------------------------------------------

InventoryReportStats InventoryReportStats::fromJson(const Json& json) {
  RecordScope scope(json, "InventoryReportStats");
  // The headline figures use strict reads, whereas the per-category rows in `CategoryInventory`
  // use loose ones, so the same odd value can be treated differently in the two.
  return InventoryReportStats{strictIntOrZero(json, "total_items"), strictIntOrZero(json, "low_stock"),
                              strictIntOrZero(json, "out_of_stock"), strictNumberOrZero(json, "total_value")};
}

CategoryInventory CategoryInventory::fromJson(const Json& json) {
  RecordScope scope(json, "CategoryInventory");
  return CategoryInventory{textOr(json, "category_name", QStringLiteral("Uncategorized")),
                           intTextOrZero(json, "total_items"), numberOrZero(json, "total_value")};
}

StockMovementPoint StockMovementPoint::fromJson(const Json& json) {
  RecordScope scope(json, "StockMovementPoint");
  // The date stays a text and is not parsed here; a missing one is empty, so code that parses it
  // must expect that.
  return StockMovementPoint{strictText(json, "date").value_or(QString()), strictNumberOrZero(json, "stock_in"),
                            strictNumberOrZero(json, "stock_out")};
}

FastMovingProduct FastMovingProduct::fromJson(const Json& json) {
  RecordScope scope(json, "FastMovingProduct");
  FastMovingProduct f;
  // The rank is the server's and is not taken from the row's position; it is 0 when missing.
  f.rank = intTextOrZero(json, "rank");
  f.brand = anyText(json, "brand");
  f.productName = textOr(json, "product_name", QStringLiteral("Unknown"));
  // The variant name is an empty text when missing, not none as brand, category and unit are;
  // `variantLine` checks for that.
  f.variantName = textOr(json, "variant_name", QString());
  f.category = anyText(json, "category");
  f.unit = anyText(json, "unit");
  f.stockIn = numberOrZero(json, "stock_in");
  f.stockOut = numberOrZero(json, "stock_out");
  return f;
}

QString FastMovingProduct::displayName() const {
  // The product name is passed twice, as the product and as the last argument, where `SoldItem`
  // passes its separate `name`.
  return catalogDisplayName(brand, productName, variantName, productName);
}

// Leaves the variant out, for layouts that show it apart through `variantLine`.
QString FastMovingProduct::displayNameWithoutVariant() const {
  return catalogDisplayName(brand, productName, std::nullopt, productName);
}

// Gives none when the variant would just repeat the product name, ignoring case and outer spaces:
// "pen" under "Pen" gives none, while " Blue " gives "Blue".
std::optional<QString> FastMovingProduct::variantLine() const {
  const QString variant = variantName.trimmed();
  if (variant.isEmpty() || variant.toLower() == productName.trimmed().toLower()) return std::nullopt;
  return variant;
}

QString FastMovingProduct::unitLabel() const { return trimmedUnit(unit); }

// ---- Items and categories sold ----------------------------------------------------------------

SoldItem SoldItem::fromJson(const Json& json) {
  RecordScope scope(json, "SoldItem");
  SoldItem s;
  s.rank = intTextOrZero(json, "rank");
  s.productId = anyText(json, "product_id");
  s.variantId = anyText(json, "variant_id");
  // `name` is always filled, with "Unknown" at worst, whereas the product and variant names may be
  // none. That is why `displayName` hands it over as the last argument.
  s.name = textOr(json, "name", QStringLiteral("Unknown"));
  s.productName = anyText(json, "product_name");
  s.variantName = anyText(json, "variant_name");
  s.brand = anyText(json, "brand");
  s.sku = anyText(json, "sku");
  s.unit = anyText(json, "unit");
  s.qtySold = numberOrZero(json, "qty_sold");
  s.revenue = numberOrZero(json, "revenue");
  return s;
}

QString SoldItem::displayName() const {
  return catalogDisplayName(brand, productName, variantName, name);
}

QString SoldItem::unitLabel() const { return trimmedUnit(unit); }
// Uses the same formatting as the quantity of a sold category, so both lists show amounts alike.
QString SoldItem::qtyLabel() const { return quantityLabel(qtySold); }

SoldCategory SoldCategory::fromJson(const Json& json) {
  RecordScope scope(json, "SoldCategory");
  SoldCategory c;
  c.rank = intTextOrZero(json, "rank");
  // None marks a row without a category id, which keeps it distinct from an id of 0. The ids of a
  // `SoldItem` are kept as texts instead.
  c.categoryId = intOrNone(json, "category_id");
  c.categoryName = textOr(json, "category_name", QStringLiteral("Uncategorised"));
  c.products = intTextOrZero(json, "products");
  c.qtySold = numberOrZero(json, "qty_sold");
  c.revenue = numberOrZero(json, "revenue");
  return c;
}

QString SoldCategory::qtyLabel() const { return quantityLabel(qtySold); }

QString SoldCategory::productsLabel() const {
  // Just the count 1 takes the singular, so zero reads "0 products".
  return QString::number(products) + (products == 1 ? QStringLiteral(" product") : QStringLiteral(" products"));
}

FastMovingProductsPage FastMovingProductsPage::fromJson(const Json& json) {
  // The row type must match the page's `data`; the text is the name given to the record scope.
  return readPage<FastMovingProductsPage, FastMovingProduct>(json, "FastMovingProductsPage");
}
FastMovingProductsPage FastMovingProductsPage::empty(qint64 page) { return emptyPage<FastMovingProductsPage>(page); }

SoldItemsPage SoldItemsPage::fromJson(const Json& json) { return readPage<SoldItemsPage, SoldItem>(json, "SoldItemsPage"); }
SoldItemsPage SoldItemsPage::empty(qint64 page) { return emptyPage<SoldItemsPage>(page); }

SoldCategoriesPage SoldCategoriesPage::fromJson(const Json& json) {
  return readPage<SoldCategoriesPage, SoldCategory>(json, "SoldCategoriesPage");
}
SoldCategoriesPage SoldCategoriesPage::empty(qint64 page) { return emptyPage<SoldCategoriesPage>(page); }

// ---- Market basket ----------------------------------------------------------------------------

MarketBasketProduct MarketBasketProduct::fromJson(const Json& json) {
  RecordScope scope(json, "MarketBasketProduct");
  // A missing id or name gives an empty text, while a missing thumbnail stays none.
  return MarketBasketProduct{textOr(json, "product_id", QString()), textOr(json, "name", QString()),
                             anyText(json, "thumbnail_url")};
}

MarketBasketBundle MarketBasketBundle::fromJson(const Json& json) {
  RecordScope scope(json, "MarketBasketBundle");
  MarketBasketBundle b;
  // Must come before the loop, which iterates whatever value is found: this check refuses one that
  // is not a list, and an absent value leaves the products empty.
  requireListOrAbsent(json, "products");
  if (const Json* products = fieldValue(json, "products")) {
    // One product per element: an element that is no object reads as an empty product.
    for (const Json& element : *products)
      b.products.push_back(element.is_object() ? MarketBasketProduct::fromJson(element) : MarketBasketProduct{});
  }
  b.buyRate = strictIntOrZero(json, "buy_rate");
  b.potentialRevenue = numberOrZero(json, "potential_revenue");
  return b;
}

AssociationRule AssociationRule::fromJson(const Json& json) {
  RecordScope scope(json, "AssociationRule");
  AssociationRule r;
  // Only the names of the two sides are kept, not their ids, so a rule cannot be traced back to
  // its products by id.
  r.antecedentName = nameInside(json, "antecedent");
  r.consequentName = nameInside(json, "consequent");
  r.support = numberOrZero(json, "support");
  r.confidence = numberOrZero(json, "confidence");
  r.occurrences = strictIntOrZero(json, "occurrences");
  return r;
}

MarketBasketAnalysis MarketBasketAnalysis::fromJson(const Json& json) {
  RecordScope scope(json, "MarketBasketAnalysis");
  MarketBasketAnalysis m;
  // The counts describe the whole analysis as the server reports it and are independent of how
  // many rules or bundles follow.
  m.totalTransactions = strictIntOrZero(json, "total_transactions");
  m.uniqueProducts = strictIntOrZero(json, "unique_products");
  m.avgBasketSize = numberOrZero(json, "avg_basket_size");
  // Missing rules or bundles give empty lists, so a reply with counts alone is still a valid
  // analysis.
  m.rules = strictListOrEmpty<AssociationRule>(json, "rules");
  m.suggestedBundles = strictListOrEmpty<MarketBasketBundle>(json, "suggested_bundles");
  return m;
}

}  // namespace tavoro
