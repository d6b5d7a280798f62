// The backend's answers of the reports for the end-to-end runs: the figures of March 2025 for one
// store, every report route with a sales chart of 31 daily points, five-row ranked lists and the
// three tabs' statistics. The lists' builders take the row counts, so that a benchmark can time
// the same answers.
//
// A ranked list and its drill-down page share one path (the section asks "limit" 5, the sheet adds
// "page"), and routes match no queries: those answers carry the section's keyed list beside the
// page's "data", "total", "page", "limit" and "total_pages".
#pragma once

#include <string>

#include "e2e_replies.h"
#include "shared/models/json.h"

namespace tavoro::e2e {

inline const char* const kReportsProductNames[5] = {"Jasmine Rice 5kg", "Cooking Oil 1L", "Brown Sugar 1kg",
                                                    "Instant Coffee 200g", "Evaporated Milk 370ml"};
// In the same order as `kReportsProductNames`: `reportsFastMoving` takes both by one index, so
// Jasmine Rice falls under Grains and Evaporated Milk under Dairy. Reordering one list alone would
// mix up the pairs.
inline const char* const kReportsCategoryNames[5] = {"Grains", "Cooking Essentials", "Baking", "Beverages",
                                                     "Dairy"};

// The page envelope around `rows` (page 1 of one).
inline Json reportsPageOf(Json rows) {
  // Taken before `rows` is moved into the answer, since a moved-from value need not keep its size.
  // The count serves as both "total" and "limit", so five rows read as one full page.
  const auto count = rows.size();
  return Json{{"data", std::move(rows)}, {"total", count}, {"page", 1}, {"limit", count}, {"total_pages", 1}};
}

// ---- Sales summary ----------------------------------------------------------------------------

inline Json reportsSalesSummaryStats() {
  // These figures agree with the other builders: the payment methods add up to the same 412,350.75
  // and 1,386 orders, and 412350.75 / 1386 gives the average of 297.51. Change one and the others
  // must follow.
  return Json{{"total_sales", Json{{"total", 412350.75}, {"change_percentage", 8.4}}},
              {"total_orders", Json{{"count", 1386}, {"change_percentage", 5.1}}},
              {"avg_order_value", Json{{"total", 297.51}, {"change_percentage", 3.1}}},
              {"unpaid", Json{{"count", 12}, {"change_percentage", -14.3}}}};
}

// One point a day of March 2025 ("Mar 1" .. "Mar 31").
inline Json reportsDailySales(int days = 31) {
  // The remainders make an uneven but repeatable line, so each run draws the same chart. Day 1
  // gives 11000 + 731 + 12.25 = 11743.25 with 43 orders; on day 6 the product 4386 wraps to 186,
  // giving 11259.5 with 40 orders.
  Json sales = Json::array();
  for (int day = 1; day <= days; ++day)
    sales.push_back(Json{{"label", "Mar " + std::to_string(day)},
                         {"total", 11000.0 + (day * 731) % 4200 + day * 12.25},
                         {"orders", 36 + (day * 7) % 19}});
  return Json{{"sales", sales}};
}

inline Json reportsPaymentMethods() {
  // The orders add up to 1,386, the amounts to 412,350.75 and the percentages to 100.0, matching
  // the sales summary's stats.
  return Json{{"payment_methods",
               Json::array({Json{{"payment_method", "Cash"}, {"orders", 812}, {"total_amount", 221450.5}, {"percentage", 53.7}},
                            Json{{"payment_method", "GCash"}, {"orders", 341}, {"total_amount", 104200.25}, {"percentage", 25.3}},
                            Json{{"payment_method", "Card"}, {"orders", 158}, {"total_amount", 61300.0}, {"percentage", 14.9}},
                            Json{{"payment_method", "Bank Transfer"}, {"orders", 52}, {"total_amount", 18900.0}, {"percentage", 4.6}},
                            Json{{"payment_method", "Store Credit"}, {"orders", 23}, {"total_amount", 6500.0}, {"percentage", 1.5}}})}};
}

inline Json reportsDiscountSummary() {
  // The totals below are the sums of these rows: 5120.4 + 1680 + 6900 = 13700.4 and 64 + 21 + 138
  // = 223. Each average is discount over uses, such as 5120.4 / 64 = 80.01 rounded.
  return Json{{"items", Json::array({Json{{"discount_source", "senior_citizen"}, {"label", "Senior Citizen"},
                                          {"times_used", 64}, {"total_discount", 5120.4}, {"avg_per_order", 80.01}},
                                     Json{{"discount_source", "pwd"}, {"label", "PWD"}, {"times_used", 21},
                                          {"total_discount", 1680.0}, {"avg_per_order", 80.0}},
                                     Json{{"discount_source", "promo"}, {"label", "Summer Promo"}, {"times_used", 138},
                                          {"total_discount", 6900.0}, {"avg_per_order", 50.0}}})},
              {"total_discount", 13700.4},
              {"total_applied", 223}};
}

// The top `rows` items sold, under "products" and as a page.
inline Json reportsItemsSold(int rows = 5) {
  Json items = Json::array();
  for (int index = 0; index < rows; ++index) {
    // Names repeat after five rows, while the rank, the ids and the SKU come from `index` itself
    // and stay distinct in a longer list.
    const std::string name = kReportsProductNames[index % 5];
    // The rows cover uneven data as well: odd indexes have a null brand, and the third has a
    // fractional quantity, 420 - 122 + 0.5 = 298.5. Quantity and revenue fall with the index,
    // which keeps the five default rows in rank order.
    items.push_back(Json{{"rank", index + 1},
                         {"product_id", "p-" + std::to_string(100 + index)},
                         {"variant_id", "v-" + std::to_string(200 + index)},
                         {"name", name},
                         {"product_name", name},
                         {"variant_name", "Default"},
                         {"brand", index % 2 == 0 ? Json("Golden Harvest") : Json()},
                         {"sku", "SKU-" + std::to_string(1000 + index)},
                         {"unit", index == 0 ? "sack" : "pc"},
                         {"qty_sold", 420 - index * 61 + (index == 2 ? 0.5 : 0.0)},
                         {"revenue", 96000.0 - index * 13250.5}});
  }
  // `items` is copied here, not moved, because the next line needs it whole for the section's key.
  Json answer = reportsPageOf(items);
  answer["products"] = items;
  return answer;
}

// The top `rows` categories sold, under "categories" and as a page.
inline Json reportsSoldByCategory(int rows = 5) {
  // Products, quantity and revenue all drop by a fixed step, so rank 1 leads in each; rank 5 ends
  // at 8 products, 550 sold and 59,597.00.
  Json categories = Json::array();
  for (int index = 0; index < rows; ++index)
    categories.push_back(Json{{"rank", index + 1},
                              {"category_id", 10 + index},
                              {"category_name", kReportsCategoryNames[index % 5]},
                              {"products", 24 - index * 4},
                              {"qty_sold", 1310 - index * 190},
                              {"revenue", 148000.0 - index * 22100.75}});
  // The page goes first and the keyed list is added to it, so one answer serves both the section
  // and its drill-down.
  Json answer = reportsPageOf(categories);
  answer["categories"] = categories;
  return answer;
}

// ---- Inventory --------------------------------------------------------------------------------

inline Json reportsInventoryStats() {
  return Json{{"total_items", 842}, {"low_stock", 23}, {"out_of_stock", 5}, {"total_value", 452380.25}};
}

// Stock in and out each day of March 2025 ("2025-03-01" ..).
inline Json reportsStockInVsOut(int days = 31) {
  Json points = Json::array();
  // Days below 10 get a leading zero, as in "2025-03-09". Stock in jumps to 240 on days 1, 8, 15,
  // 22 and 29 and is 15 to 19 otherwise, while stock out stays between 30 and 46, so the two
  // series cross.
  for (int day = 1; day <= days; ++day)
    points.push_back(Json{{"date", "2025-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day)},
                          {"stock_in", day % 7 == 1 ? 240.0 : 15.0 + day % 5},
                          {"stock_out", 30.0 + (day * 11) % 17}});
  return Json{{"data", points}};
}

// The `rows` fastest-moving products as a page (its "data" is the section's list too).
inline Json reportsFastMoving(int rows = 5) {
  // Stock out falls faster than stock in (75 against 70 a row), so the first row keeps 500 - 460 =
  // 40 and the fifth 220 - 160 = 60. Ranks follow stock out.
  Json products = Json::array();
  for (int index = 0; index < rows; ++index)
    products.push_back(Json{{"rank", index + 1},
                            {"brand", index % 2 == 0 ? Json("Golden Harvest") : Json()},
                            {"product_name", kReportsProductNames[index % 5]},
                            {"variant_name", index == 1 ? "1L Bottle" : "Default"},
                            {"category", kReportsCategoryNames[index % 5]},
                            {"unit", index == 0 ? "sack" : "pc"},
                            {"stock_in", 500.0 - index * 70},
                            {"stock_out", 460.0 - index * 75}});
  return reportsPageOf(products);
}

inline Json reportsInventoryByCategory(int rows = 5) {
  // The five default rows hold 700 items, fewer than the 842 of `reportsInventoryStats`, so the
  // two are not to be compared as equal.
  Json categories = Json::array();
  for (int index = 0; index < rows; ++index)
    categories.push_back(Json{{"category_name", kReportsCategoryNames[index % 5]},
                              {"total_items", 210 - index * 35},
                              {"total_value", 125000.0 - index * 19800.5}});
  // A bare "data" list without page fields, unlike `reportsFastMoving`.
  return Json{{"data", categories}};
}

// ---- Financial --------------------------------------------------------------------------------

inline Json reportsFinancialStats() {
  // The net profit follows from the other figures: 412350.75 - 244750.45 - 96120 = 71480.3, which
  // is 17.3 % of the revenue. The revenue equals the sales summary's total.
  return Json{{"total_revenue", 412350.75}, {"total_revenue_change", 8.4}, {"total_expenses", 96120.0},
              {"total_expenses_change", -2.5}, {"net_profit", 71480.3}, {"net_profit_margin", 17.3},
              {"cogs", 244750.45}};
}

// Revenue and expenses by week of March 2025.
inline Json reportsRevenueVsExpenses() {
  Json points = Json::array();
  const char* const weeks[5] = {"Mar 1 - Mar 7", "Mar 8 - Mar 14", "Mar 15 - Mar 21", "Mar 22 - Mar 28",
                                "Mar 29 - Mar 31"};
  // The last span has only three days, so it takes its own lower figures; the four full weeks
  // climb by a fixed step, the revenue from 93,500 to 99,050.75.
  for (int week = 0; week < 5; ++week)
    points.push_back(Json{{"label", weeks[week]},
                          {"revenue", week == 4 ? 38200.5 : 93500.0 + week * 1850.25},
                          {"expenses", week == 4 ? 9100.0 : 21500.0 + week * 640.0}});
  return Json{{"data", points}};
}

inline Json reportsExpenseBreakdown() {
  // The amounts add up to the 96,120 of "total_expenses" and the percentages to 100.0, so editing
  // one row means adjusting another or the stats.
  return Json{{"data", Json::array({Json{{"category", "Rent"}, {"amount", 35000.0}, {"percentage", 36.4}},
                                    Json{{"category", "Salaries"}, {"amount", 32000.0}, {"percentage", 33.3}},
                                    Json{{"category", "Utilities"}, {"amount", 14120.0}, {"percentage", 14.7}},
                                    Json{{"category", "Supplies"}, {"amount", 9500.0}, {"percentage", 9.9}},
                                    Json{{"category", "Other"}, {"amount", 5500.0}, {"percentage", 5.7}}})}};
}

inline Json reportsRevenueStreams() {
  // The amounts add up to the 412,350.75 of "total_revenue". The changes include a rise, a fall
  // and an exact zero, so each sign has a row.
  return Json{{"data", Json::array({Json{{"source", "Walk-in sales"}, {"amount", 301200.5}, {"percentage", 73.0}, {"change", 6.2}},
                                    Json{{"source", "Pre-orders"}, {"amount", 58400.0}, {"percentage", 14.2}, {"change", 12.8}},
                                    Json{{"source", "Delivery"}, {"amount", 31750.25}, {"percentage", 7.7}, {"change", -3.4}},
                                    Json{{"source", "Wholesale"}, {"amount", 15000.0}, {"percentage", 3.6}, {"change", 0.0}},
                                    Json{{"source", "Services"}, {"amount", 6000.0}, {"percentage", 1.5}, {"change", 25.0}}})}};
}

// ---- Routes -----------------------------------------------------------------------------------

// Every report route of the store `storeId` (as it stands in the path); `Backend` has
// `route(method, path, status, body)`.
template <typename Backend>
void routeReports(Backend& backend, const char* storeId = "1") {
  const std::string base = "/admin/" + std::string(storeId) + "/reports";
  // `envelope` puts a "data" around what the builder returns, so a builder with its own "data" key
  // ends up nested: the rows of `reportsStockInVsOut` sit at "data", then "data".
  const auto get = [&](const char* subPath, const Json& data) {
    // The joined path is a temporary that lives only until `route` returns, so a backend that
    // keeps the path must copy the text, not the pointer.
    backend.route("GET", (base + subPath).c_str(), 200, envelope(data));
  };
  get("/sales-summary/stats", reportsSalesSummaryStats());
  get("/sales-summary/daily-sales", reportsDailySales());
  get("/sales-summary/payment-method-breakdown", reportsPaymentMethods());
  get("/sales-summary/discount-summary", reportsDiscountSummary());
  get("/sales-summary/top-products", reportsItemsSold());
  get("/sales-summary/sold-by-category", reportsSoldByCategory());
  get("/inventory-report/stats", reportsInventoryStats());
  get("/inventory-report/stock-in-vs-out", reportsStockInVsOut());
  get("/inventory-report/top-fast-moving", reportsFastMoving());
  get("/inventory-report/inventory-by-category", reportsInventoryByCategory());
  get("/financial-report/stats", reportsFinancialStats());
  get("/financial-report/revenue-vs-expenses", reportsRevenueVsExpenses());
  get("/financial-report/expense-breakdown", reportsExpenseBreakdown());
  get("/financial-report/revenue-streams", reportsRevenueStreams());
}

}  // namespace tavoro::e2e
