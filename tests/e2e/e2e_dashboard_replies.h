// The backend's answers of the dashboard for the end-to-end runs: Ana signed in as one of the
// five dashboard roles (store 1 "Main Branch"), and every dashboard route with figures of March
// 2025: twelve months of sales and profit, the short lists of the admin and manager dashboards,
// and the drill-down lists of 100 rows. The fixture builders take the row counts, so that the
// dashboard benchmark times the same answers.
#pragma once

#include <algorithm>
#include <string>

#include "e2e_replies.h"
#include "shared/models/json.h"

namespace tavoro::e2e {

// Builds the JSON bodies of a dashboard backend and registers them on the backend object the
// caller passes in. Row builders derive their fields from an index or rank by plain arithmetic, so
// the same arguments give the same answer on every run; list builders repeat them for a requested
// count, and the two route templates at the end wrap the bodies in the reply envelope. Many totals
// are literals that recur in several answers and are not computed from the rows, so a changed
// formula or figure has to be carried over by hand.
inline const char* const kDashboardMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};

// Ana with the role `role` ("admin", "manager", "cashier", "inventory clerk", "super admin"); the
// company was created in 2022.
inline Json dashboardUser(const char* role) {
  // Starts from the shared user and replaces only the role and the company's creation time. The
  // role id is 1 whatever the name, so the name alone tells the roles apart.
  Json signedIn = user();
  signedIn["role"] = Json{{"id", 1}, {"name", role}};
  signedIn["company"]["created_at"] = "2022-04-18T02:00:00Z";
  return signedIn;
}

// ---- Role statistics --------------------------------------------------------------------------

inline Json dashboardAdminStats() {
  // Several figures return in other answers and should change together: 18450.75 in the payment
  // methods and today's orders, 112300 in the week's sales, 1254300.9 in the overall sales and the
  // long top-products list. The weekly change is negative, so a fall is covered beside the rises.
  return Json{{"today_sales", Json{{"total", 18450.75}, {"transactions", 64}, {"change_percentage", 12.5}}},
              {"weekly_revenue", Json{{"total", 112300.0}, {"transactions", 402}, {"change_percentage", -3.2}}},
              {"monthly_profit", Json{{"total", 86250.4}, {"change_percentage", 8.1}}},
              {"overall_sales", Json{{"total", 1254300.9}, {"year", 2025}}},
              {"pending_orders", Json{{"count", 7}}},
              {"unpaid_orders", Json{{"count", 12}}},
              {"customers", Json{{"count", 318}, {"change_percentage", 4.0}}},
              {"low_stock_items", Json{{"count", 23}}},
              {"out_of_stock", Json{{"count", 5}}},
              {"active_stores", Json{{"count", 3}, {"closed_today", 0}}},
              {"total_users", Json{{"count", 14}}},
              {"total_products", Json{{"count", 842}}}};
}

inline Json dashboardManagerStats() {
  // Staff on duty is the sum of its parts: 2 cashiers and 4 staff make 6. The low stock count of
  // 23 is the same in the admin's and the inventory clerk's answers.
  return Json{{"today_sales", Json{{"total", 9120.5}, {"transactions", 31}}},
              {"pending_pre_orders", Json{{"count", 4}, {"for_today", 2}}},
              {"staff_on_duty", Json{{"count", 6}, {"cashiers", 2}, {"staff", 4}}},
              {"low_stock_items", Json{{"count", 23}}}};
}

inline Json dashboardInventoryClerkStats() {
  // The 842 products, 23 low and 5 out of stock repeat the admin's figures, so the two roles see
  // the same store.
  return Json{{"total_products", Json{{"count", 842}, {"new_this_month", 18}}},
              {"low_stock_items", Json{{"count", 23}}},
              {"out_of_stock", Json{{"count", 5}}},
              {"stock_value", Json{{"total", 452380.25}}},
              {"today_stock_in", Json{{"quantity", 240}, {"transactions", 6}}},
              {"today_stock_out", Json{{"quantity", 131}, {"transactions", 52}}},
              {"pending_transfers", Json{{"count", 2}}},
              {"categories", Json{{"count", 27}}}};
}

// The cashier's counts come as texts from this server; they read leniently.
inline Json dashboardCashierStats() {
  // unpaid_orders keeps a real number beside the two counts sent as texts, so one answer covers
  // both forms.
  return Json{{"today_sales", Json{{"total", 6240.0}, {"transactions", "22"}}},
              {"pending_orders", Json{{"count", "3"}}},
              {"unpaid_orders", Json{{"count", 1}}}};
}

inline Json dashboardPaymentMethods() {
  // The amounts add up to the total (10250.5 + 5400.25 + 2800 = 18450.75) and the percentages to
  // 100. Card gives its amount as "total_amount" and as an integer, where the others use "total":
  // a reader that knows just one of the two names would miss part of the sum.
  return Json{{"total", 18450.75},
              {"payment_methods", Json::array({Json{{"payment_method", "Cash"}, {"total", 10250.5}, {"percentage", 55.6}},
                                               Json{{"payment_method", "GCash"}, {"total", 5400.25}, {"percentage", 29.3}},
                                               Json{{"payment_method", "Card"}, {"total_amount", 2800}, {"percentage", 15.1}}})}};
}

inline Json dashboardSuperAdminStats() {
  // Makes twelve points that rise by a tenth of base a month, under the key the caller names. Base
  // 150000 runs from 150000 to 315000; base 4 runs from 4 to 8.4, so the company counts are
  // fractional numbers.
  const auto trend = [](const char* valueKey, double base) {
    Json points = Json::array();
    // The month is zero-based here and indexes the names directly; the label is the first three
    // letters, "January" giving "Jan".
    for (int month = 0; month < 12; ++month)
      points.push_back(Json{{"label", std::string(kDashboardMonthNames[month]).substr(0, 3)},
                            {valueKey, base + month * base / 10}});
    return points;
  };
  // The subscription figures hang together: arr is 12 times mrr (12 x 245000 = 2940000), arpu is
  // mrr over the 98 active subscriptions (2500), and the packages add up to 98 companies and
  // 245000. system_revenue repeats lifetime_collected and the 6.4 percent of the month's
  // collection.
  return Json{{"saas", Json{{"mrr", 245000.0},
                            {"arr", 2940000.0},
                            {"collected_this_month", Json{{"total", 198500.0}, {"change_percentage", 6.4}}},
                            {"lifetime_collected", 5120000.0},
                            {"outstanding", Json{{"total", 46500.0}, {"count", 9}}},
                            {"active_subscriptions", Json{{"count", 98}, {"trials", 11}}},
                            {"arpu", 2500.0},
                            {"expiring_soon", Json{{"count", 7}}},
                            {"churned_this_month", Json{{"count", 2}}},
                            {"revenue_by_package",
                             Json::array({Json{{"name", "Starter"}, {"companies", 40}, {"mrr", 40000}},
                                          Json{{"name", "Business"}, {"companies", 45}, {"mrr", 135000}},
                                          Json{{"name", "Enterprise"}, {"companies", 13}, {"mrr", 70000}}})},
                            {"collected_trend", trend("total", 150000)},
                            {"company_growth", trend("count", 4)}}},
              {"total_companies", Json{{"count", 109}, {"new_this_month", 5}}},
              {"total_stores", Json{{"count", 214}, {"new_this_month", 9}}},
              {"total_users", Json{{"count", 1630}, {"new_this_month", 61}}},
              {"total_transactions", Json{{"count", 482113}, {"new_this_month", 40210}}},
              {"system_revenue", Json{{"total", 5120000.0}, {"change_percentage", 6.4}}},
              {"active_sessions", Json{{"count", 233}}},
              {"system_uptime", Json{{"percentage", 99.97}}}};
}

// ---- The admin and manager dashboards' lists --------------------------------------------------

inline Json dashboardProductRow(int rank) {
  // Units and revenue fall as the rank grows, so rows made in rank order are already sorted best
  // first: rank 1 has 497 units and 24862.5, rank 100 has 200 units and 11250. Units stay above
  // zero up to rank 166, which bounds the row count a caller can sensibly ask for. Every third
  // rank is "No Brand".
  const std::string n = std::to_string(rank);
  return Json{{"rank", rank},
              {"name", "Jasmine Rice " + n + " kg"},
              {"brand_name", rank % 3 == 0 ? "No Brand" : "Golden Harvest"},
              {"product_name", "Jasmine Rice " + n},
              {"variant_name", n + " kg sack"},
              {"category", "Grains"},
              {"units_sold", 500 - rank * 3},
              {"revenue", 25000.0 - rank * 137.5}};
}

inline Json dashboardTopProducts(int rows) {
  // Starting from an explicit array keeps the answer a list for 0 rows, where a default Json would
  // stay null. Ranks begin at 1, unlike the order rows, which count from 0.
  Json products = Json::array();
  for (int rank = 1; rank <= rows; ++rank) products.push_back(dashboardProductRow(rank));
  return Json{{"products", products}};
}

// The fields cycle with different periods, so a few rows show many combinations: the customer is
// null at every fourth index, the status alternates, GCash comes at every third, and the items run
// from 1 to 6. Index 0 is thus a pending GCash order without a customer, index 1 an unpaid cash
// order of "Customer 1001".
inline Json dashboardOrderRow(int index) {
  // Numbers start at 1000, so references keep four digits for the first 9000 rows.
  const std::string n = std::to_string(1000 + index);
  // Both branches of the customer name are wrapped in Json because a conditional needs one common
  // type for null and text. The hour is the index modulo 10 behind a fixed "0", which keeps it at
  // two digits: index 13 gives 03:15.
  return Json{{"id", 5000 + index},
              {"reference", "ORD-2025-" + n},
              {"customer_name", index % 4 == 0 ? Json() : Json("Customer " + n)},
              {"status", index % 2 == 0 ? "pending" : "unpaid"},
              {"payment_method", index % 3 == 0 ? "GCash" : "Cash"},
              {"items_count", 1 + index % 6},
              {"total", 150.0 + index * 12.25},
              {"created_at", "2025-03-14T0" + std::to_string(index % 10) + ":15:00Z"}};
}

// The pre-order, unpaid and today lists share these rows, so the same index has the same id,
// status and total in each of them.
inline Json dashboardOrderRows(int rows) {
  Json orders = Json::array();
  for (int index = 0; index < rows; ++index) orders.push_back(dashboardOrderRow(index));
  return orders;
}

// The count is the number of rows sent, 5 on the route below, and does not follow the 7 pending
// orders of the admin's statistics.
inline Json dashboardPreOrders(int rows) { return Json{{"pending_count", rows}, {"orders", dashboardOrderRows(rows)}}; }
inline Json dashboardUnpaidOrders(int rows) { return Json{{"unpaid_count", rows}, {"orders", dashboardOrderRows(rows)}}; }

inline Json dashboardRevenueProfitMonths() {
  Json months = Json::array();
  // The month counts from 1 to match the "month" field, hence the - 1 on the names. Months after
  // March stay in the list with zeros, so a chart gets twelve points: March has a revenue of 95000
  // + 3 x 4100.5 = 107301.5, April 0.
  for (int month = 1; month <= 12; ++month)
    months.push_back(Json{{"month", month},
                          {"month_name", kDashboardMonthNames[month - 1]},
                          {"revenue", month <= 3 ? 95000.0 + month * 4100.5 : 0.0},
                          {"net_profit", month <= 3 ? 21000.0 + month * 950.25 : 0.0},
                          {"net_margin", month <= 3 ? 22.1 : 0.0}});
  return Json{{"year", 2025}, {"revenue", 297301.5}, {"net_profit", 68701.5}, {"months", months}};
}

// Uses the revenue formula of dashboardRevenueProfitMonths, so both charts show the same amounts;
// a change to one belongs in the other too. Here the month names are cut to three letters.
inline Json dashboardMonthlySales() {
  Json points = Json::array();
  for (int month = 1; month <= 12; ++month)
    points.push_back(Json{{"month_name", std::string(kDashboardMonthNames[month - 1]).substr(0, 3)},
                          {"total", month <= 3 ? 95000.0 + month * 4100.5 : 0.0}});
  return Json{{"monthly_sales", points}};
}

// ---- Drill-down answers -----------------------------------------------------------------------

inline Json dashboardTodayOrders(int rows) {
  // The count follows the rows asked for, while the amount is the fixed figure of today's sales in
  // the admin's statistics and not the sum of the orders.
  return Json{{"total_count", rows}, {"total_amount", 18450.75}, {"orders", dashboardOrderRows(rows)}};
}

inline Json dashboardWeekSales() {
  Json days = Json::array();
  // Days below 10 get a leading zero for a valid date: 8 gives "2025-03-08", 10 gives
  // "2025-03-10". The total count of 357 is the sum of the seven days' 48 to 54 orders, so it has
  // to change with this range or the formula; the amount is the statistics' weekly figure.
  for (int day = 8; day <= 14; ++day)
    days.push_back(Json{{"date", "2025-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day)},
                        {"orders_count", 40 + day},
                        {"total", 14000.0 + day * 310.5}});
  return Json{{"total_count", 357}, {"total_amount", 112300.0}, {"days", days}};
}

inline Json dashboardOverallSales() {
  Json months = Json::array();
  // The order counts of the first three months, 1240, 1280 and 1320, make the total of 3840; later
  // months are zero rows. The year's amount is the overall sales figure of the admin's statistics,
  // not a sum of these months.
  for (int month = 1; month <= 12; ++month)
    months.push_back(Json{{"month", month},
                          {"month_name", kDashboardMonthNames[month - 1]},
                          {"orders_count", month <= 3 ? 1200 + month * 40 : 0},
                          {"total", month <= 3 ? 95000.0 + month * 4100.5 : 0.0}});
  return Json{{"year", 2025}, {"total_count", 3840}, {"total_amount", 1254300.9}, {"months", months}};
}

inline Json dashboardMonthProfit() {
  // The figures follow from one another: 107301.5 less 64200 of goods leaves 43101.5 gross, less
  // 21050 of expenses leaves 22051.5 net, which gives margins of 40.2 and 20.6 percent. The
  // revenue is March's in the monthly lists, the three expenses add up to 21050, and
  // stock_purchased enters none of these sums. The last expense has an empty category, so an
  // unnamed row is covered.
  return Json{{"year", 2025},          {"month", 3},
              {"revenue", 107301.5},   {"cost_of_goods", 64200.0},
              {"gross_profit", 43101.5}, {"expenses_total", 21050.0},
              {"net_profit", 22051.5}, {"gross_margin", 40.2},
              {"net_margin", 20.6},    {"stock_purchased", 58000.0},
              {"expenses", Json::array({Json{{"category", "Rent"}, {"total", 15000}},
                                        Json{{"category", "Utilities"}, {"total", 4550}},
                                        Json{{"category", ""}, {"total", 1500}}})}};
}

inline Json dashboardTopProductsList(int rows) {
  // The rows equal those of dashboardTopProducts for the same ranks, but the list sits under
  // "items" here and under "products" there.
  Json items = Json::array();
  for (int rank = 1; rank <= rows; ++rank) items.push_back(dashboardProductRow(rank));
  return Json{{"total_count", rows}, {"total_revenue", 1254300.9}, {"items", items}};
}

inline Json dashboardUnpaidOrdersList(int rows) {
  // Same orders as dashboardUnpaidOrders, with the count under "total_count" instead of
  // "unpaid_count".
  return Json{{"total_count", rows}, {"orders", dashboardOrderRows(rows)}};
}

inline Json dashboardMonthCustomers(int rows) {
  Json customers = Json::array();
  for (int index = 0; index < rows; ++index) {
    const std::string n = std::to_string(index + 1);
    // Contact details are missing in two ways: the phone is an empty text at odd indexes, the
    // email is null except at every third index. Index 0 has both, index 1 has neither. The day is
    // 1 + index % 9, which stays within 1 to 9 and so fits behind the fixed "0".
    customers.push_back(Json{{"id", 700 + index},
                             {"name", "Customer " + n},
                             {"code", "C-" + n},
                             {"phone", index % 2 == 0 ? "0917 555 " + n : ""},
                             {"email", index % 3 == 0 ? Json("customer" + n + "@example.com") : Json()},
                             {"orders_count", 1 + index % 9},
                             {"total_spent", 820.0 + index * 37.5},
                             {"created_at", "2025-03-0" + std::to_string(1 + index % 9) + "T03:00:00Z"}});
  }
  return Json{{"total_count", rows}, {"basis", "purchased"}, {"customers", customers}};
}

// `rows` variants of a stock alert; `total` (when above `rows`) tells of further pages.
inline Json dashboardStockItems(int rows, bool empty, int total = 0) {
  Json items = Json::array();
  // A low stock quantity runs from 1 to 9, so it is above zero and below the reorder point of 10;
  // with `empty` it is 0 in each row. The brand is null at odd indexes.
  for (int index = 0; index < rows; ++index) {
    const std::string n = std::to_string(index + 1);
    items.push_back(Json{{"variant_id", 3000 + index},
                         {"variant_name", n + " L bottle"},
                         {"product_name", "Cooking Oil " + n},
                         {"brand_name", index % 2 == 0 ? Json("Golden") : Json()},
                         {"sku", "OIL-" + n},
                         {"price", 95.0 + index},
                         {"reorder_point", 10},
                         {"quantity", empty ? 0 : 1 + index % 9}});
  }
  // The larger value wins, so the total is not below the rows sent: 100 rows with a total of 250
  // report 250, and the default of 0 reports 100.
  return Json{{"total_count", std::max(rows, total)}, {"items", items}};
}

// ---- Routes -----------------------------------------------------------------------------------

// Ana's sign-in as `role` into store 1; `Backend` has `route(method, path, status, body)`.
template <typename Backend>
void routeDashboardSignIn(Backend& backend, const char* role) {
  // One list serves both the login reply and the store's modules route, so the modules do not
  // change once the store is entered.
  const Json modules = Json::array({"pos", "orders", "products", "inventory", "reports"});
  backend.route("POST", "/auth/login", 200,
                envelope(Json{{"user", dashboardUser(role)}, {"token", "tok-dashboard"},
                              {"permissions", Json::array()}, {"package_modules", modules}}));
  backend.route("POST", "/admin/store-selection/stores", 200,
                envelope(Json{{"data", Json::array({store(1, "Main Branch")})}, {"total", 1}, {"page", 1},
                              {"last_page", 1}, {"limit", 100}, {"has_next_page", false},
                              {"has_previous_page", false}}));
  // The 1 in this path and the next is the id of the single store offered above; another store id
  // would need its own routes.
  backend.route("GET", "/admin/stores/1/modules", 200, envelope(Json{{"package_modules", modules}}));
  backend.route("GET", "/admin/1/counter/settings", 200, envelope(Json::object()));
  backend.route("POST", "/auth/logout", 200, envelope(Json::object()));
}

// Every dashboard route, with the short lists at their dashboard limits and the drill-downs at 100
// rows.
template <typename Backend>
void routeDashboard(Backend& backend) {
  // Bodies are built once, at registration, and the routes of the five roles are added together,
  // so the same call serves whichever role signed in.
  backend.route("GET", "/admin/dashboard/super-admin/stats", 200, envelope(dashboardSuperAdminStats()));
  backend.route("GET", "/admin/dashboard/cashier/stats", 200, envelope(dashboardCashierStats()));
  backend.route("GET", "/admin/dashboard/cashier/sales-by-payment-method", 200, envelope(dashboardPaymentMethods()));
  backend.route("GET", "/admin/dashboard/inventory-clerk/stats", 200, envelope(dashboardInventoryClerkStats()));
  backend.route("GET", "/admin/dashboard/manager/stats", 200, envelope(dashboardManagerStats()));
  backend.route("GET", "/admin/dashboard/admin/stats", 200, envelope(dashboardAdminStats()));
  backend.route("GET", "/admin/dashboard/admin/top-products", 200, envelope(dashboardTopProducts(5)));
  backend.route("GET", "/admin/dashboard/admin/pre-orders", 200, envelope(dashboardPreOrders(5)));
  backend.route("GET", "/admin/dashboard/admin/unpaid-orders", 200, envelope(dashboardUnpaidOrders(10)));
  // The same body as on the cashier's payment method route, so both roles read equal figures.
  backend.route("GET", "/admin/dashboard/admin/sales-by-payment-method", 200, envelope(dashboardPaymentMethods()));
  backend.route("GET", "/admin/dashboard/admin/revenue-profit-months", 200, envelope(dashboardRevenueProfitMonths()));
  backend.route("GET", "/admin/dashboard/admin/monthly-sales", 200, envelope(dashboardMonthlySales()));
  backend.route("GET", "/admin/dashboard/admin/today-orders", 200, envelope(dashboardTodayOrders(100)));
  backend.route("GET", "/admin/dashboard/admin/week-sales", 200, envelope(dashboardWeekSales()));
  backend.route("GET", "/admin/dashboard/admin/overall-sales", 200, envelope(dashboardOverallSales()));
  backend.route("GET", "/admin/dashboard/admin/month-profit", 200, envelope(dashboardMonthProfit()));
  backend.route("GET", "/admin/dashboard/admin/top-products-list", 200, envelope(dashboardTopProductsList(100)));
  backend.route("GET", "/admin/dashboard/admin/unpaid-orders-list", 200, envelope(dashboardUnpaidOrdersList(100)));
  backend.route("GET", "/admin/dashboard/admin/month-customers", 200, envelope(dashboardMonthCustomers(100)));
  // 100 rows under a total of 250 leave more to load, while the out of stock list below is
  // complete with its 100.
  backend.route("GET", "/admin/dashboard/admin/low-stock", 200, envelope(dashboardStockItems(100, false, 250)));
  backend.route("GET", "/admin/dashboard/admin/out-of-stock", 200, envelope(dashboardStockItems(100, true)));
}

}  // namespace tavoro::e2e
