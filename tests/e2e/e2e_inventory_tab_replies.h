// The backend's answers for the inventory page of store 5: the sign-in of an admin of two stores,
// and every tab with a few rows for the runs that look at the tabs (stocks, fast moving,
// variance, movements, stock counts, transfers, restock receipts, and the performers).
#pragma once

#include <string>

#include "e2e_harness.h"
#include "e2e_inventory_replies.h"
#include "e2e_replies.h"
#include "e2e_sign_in.h"
#include "shared/models/json.h"

namespace tavoro::e2e {

// Registers sample answers for the inventory page of store 5: routeInventoryTwoStoreSignIn covers
// the sign-in and the store choice, routeInventoryTabs the data behind the tabs. Rows are built as
// JSON by small helpers, wrapped by inventoryPage where the answer is paged, and sent to the
// backend by blocking route calls, so the answers are in place once a function returns. The
// helpers derive ids as inventoryVariant does (variant 15 gives SKU-15 and product 115), which
// lets the same variant be recognised from tab to tab.
inline Json inventoryTabsVariantRef(int id, const char* product, const char* variant) {
  return Json{{"id", id}, {"sku", "SKU-" + std::to_string(id)}, {"name", variant},
              {"product", Json{{"id", 100 + id}, {"name", product}}}};
}

inline Json inventoryTabsUser(int id, const char* first, const char* last) {
  return Json{{"id", id}, {"first_name", first}, {"last_name", last}};
}

// Ana as an admin of stores 5 "Rice Depot" and 6 "Harbor Branch" with the inventory module; store
// 5's counter settings turn the bar codes and the letter rail on.
inline void routeInventoryTwoStoreSignIn(FakeBackend& backend) {
  routeStoreFiveSignIn(backend, Json::array({"pos", "orders", "products", "inventory"}));
  // The totals are written by hand here, not counted as in inventoryPage, so a third store also
  // needs "total" set to 3.
  backend.route("POST", "/admin/store-selection/stores", 200,
                envelope(Json{{"data", Json::array({store(5, "Rice Depot"), store(6, "Harbor Branch")})},
                              {"total", 2}, {"page", 1}, {"last_page", 1}, {"limit", 100},
                              {"has_next_page", false}, {"has_previous_page", false}}));
  // Store 6 gets the same modules as store 5, so inventory is still there after a switch of store.
  backend.route("GET", "/admin/stores/6/modules", 200,
                envelope(Json{{"package_modules", Json::array({"pos", "orders", "products", "inventory"})}}));
  backend.route("GET", "/admin/5/counter/settings", 200,
                envelope(Json{{"counter_setting", Json{{"item_scanner", true}, {"show_alphabet_filters", true}}}}));
}

// Routes the seven tab searches of store 5 (and the performers) with sample rows.
inline void routeInventoryTabs(FakeBackend& backend) {
  const std::string base = "/admin/5/inventory/";
  const auto at = [&](const char* tail) { return base + tail; };
  // Not const, because inventoryVariant gives every row the price "120.00" and the quantity "24",
  // and the lines below change some of them by index. Keep the order of the rows, or the changes
  // land on the wrong variant: index 2 is variant 17 (out of stock, hence "0") and index 3 is
  // variant 18.
  Json stocks = Json::array({inventoryVariant(15, "Cola", "330 ml", "IN_STOCK"),
                             inventoryVariant(16, "Cola", "1.5 L", "LOW_STOCK"),
                             inventoryVariant(17, "Orange juice with a rather long product name", "Family pack",
                                              "OUT_OF_STOCK"),
                             inventoryVariant(18, "Jasmine Rice", "5 kg", "IN_STOCK")});
  stocks[2]["total_quantity"] = "0";
  stocks[3]["price"] = "1250.50";
  stocks[3]["total_quantity"] = "1240.5";
  // Must come after the changes above: the body is sent during this call, so later edits to
  // `stocks` would not reach the backend.
  backend.route("POST", at("products/search").c_str(), 200, envelope(inventoryPage(stocks)));

  // Unlike the stock rows, these carry quantities as JSON numbers and the availability as display
  // text ("In Stock", not "IN_STOCK"). `out` fills both total_out and total_out_display. The rank
  // is passed in, not worked out, so it has to follow the falling totals: 312, 96.5, 40.
  const auto fast = [](int variant, int rank, const char* product, const char* name, const char* availability,
                       double available, double out) {
    return Json{{"variant_id", variant}, {"product_id", 100 + variant}, {"rank", rank}, {"product_name", product},
                {"variant_name", name}, {"sku", "SKU-" + std::to_string(variant)}, {"brand_name", "Acme"},
                {"category", "Drinks"}, {"availability", availability}, {"available_quantity", available},
                {"total_out", out}, {"total_out_display", out}, {"unit_abbreviation", "pc"}};
  };
  backend.route("POST", at("fast-moving/search").c_str(), 200,
                envelope(inventoryPage(Json::array({fast(15, 1, "Cola", "330 ml", "In Stock", 24, 312),
                                                    fast(16, 2, "Cola", "1.5 L", "Low Stock", 4, 96.5),
                                                    fast(18, 3, "Jasmine Rice", "5 kg", "In Stock", 1240.5, 40)}))));

  // The difference is counted minus expected, written by hand: 7 - 10 = -3 is a shortage, 6.5 - 4
  // = 2.5 a surplus with a fraction.
  backend.route("POST", at("stock-count/variance/search").c_str(), 200,
                envelope(inventoryPage(Json::array(
                    {Json{{"id", 12}, {"expected_quantity", 10}, {"counted_quantity", 7}, {"difference", -3},
                          {"variant", inventoryTabsVariantRef(15, "Cola", "330 ml")}},
                     Json{{"id", 13}, {"expected_quantity", 4}, {"counted_quantity", 6.5}, {"difference", 2.5},
                          {"variant", inventoryTabsVariantRef(16, "Cola", "1.5 L")}}}))));

  // The performers answer holds only "data", with no page fields. Users 3 and 4 are the ones named
  // in created_by and requested_by below, so keep their ids in step.
  backend.route("POST", at("users/search").c_str(), 200,
                envelope(Json{{"data", Json::array({inventoryTabsUser(3, "Ana", "Cruz"),
                                                    inventoryTabsUser(4, "Ben", "Lim")})}}));
  // Quantities are signed and the rows form a chain for variant 15: 0 + 24 = 24, then 24 - 4 = 20.
  // The first row shares its reference GR-7 and its time with the first goods receipt below.
  backend.route("POST", at("movements/search").c_str(), 200,
                envelope(inventoryPage(Json::array(
                    {Json{{"id", 41}, {"movement_type", "Stock In"}, {"quantity", 24}, {"quantity_before", 0},
                          {"quantity_after", 24}, {"reference", Json{{"reference", "GR-7"}}},
                          {"created_at", "2025-03-01T04:30:00Z"},
                          {"variant", inventoryTabsVariantRef(15, "Cola", "330 ml")},
                          {"created_by", inventoryTabsUser(3, "Ana", "Cruz")}},
                     Json{{"id", 42}, {"movement_type", "Stock Out"}, {"quantity", -4}, {"quantity_before", 24},
                          {"quantity_after", 20}, {"reference", Json{{"reference", "ORD-0042"}}},
                          {"created_at", "2025-03-02T09:15:00Z"},
                          {"variant", inventoryTabsVariantRef(15, "Cola", "330 ml")},
                          {"created_by", inventoryTabsUser(4, "Ben", "Lim")}}}))));

  // The count in progress has no completed_at key at all, while the completed one has both times.
  backend.route("POST", at("stock-count/search").c_str(), 200,
                envelope(inventoryPage(Json::array(
                    {Json{{"id", 3}, {"code", "SC-0003"}, {"status", "Completed"}, {"total_items", 42},
                          {"total_variance", 2}, {"started_at", "2025-03-01T01:00:00Z"},
                          {"completed_at", "2025-03-01T03:10:00Z"}, {"created_by", inventoryTabsUser(3, "Ana", "Cruz")}},
                     Json{{"id", 4}, {"code", "SC-0004"}, {"status", "In Progress"}, {"total_items", 12},
                          {"total_variance", 0}, {"started_at", "2025-03-04T02:00:00Z"},
                          {"created_by", inventoryTabsUser(4, "Ben", "Lim")}}}))));

  // The storages have ids of their own, 1 and 2, although they bear the names of stores 5 and 6.
  backend.route("POST", at("transfers/search").c_str(), 200,
                envelope(inventoryPage(Json::array(
                    {Json{{"id", 3}, {"reference", "TR-2025-0003"}, {"status", "in_transit"}, {"total_items", 4},
                          {"total_quantity", 12.5}, {"requested_at", "2025-03-03T05:00:00Z"},
                          {"from_storage", Json{{"id", 1}, {"name", "Rice Depot"}}},
                          {"to_storage", Json{{"id", 2}, {"name", "Harbor Branch"}}},
                          {"requested_by", inventoryTabsUser(3, "Ana", "Cruz")}}}))));

  // In the first receipt the total is the sub-total less the discount, 1200 - 50 = 1150. The
  // second leaves out discount_amount and received_at, so its total equals its sub-total, and it
  // alone sets has_expense.
  backend.route("POST", at("goods-receipts/search").c_str(), 200,
                envelope(inventoryPage(Json::array(
                    {Json{{"id", 7}, {"code", "GR-7"}, {"reference_code", "PO-3"},
                          {"supplier", Json{{"name", "Acme Supply"}}}, {"total_items", 2}, {"total_quantity", 12},
                          {"sub_total", 1200}, {"discount_amount", 50}, {"total", 1150},
                          {"received_at", "2025-03-01T04:30:00Z"}},
                     Json{{"id", 8}, {"code", ""}, {"reference_code", ""}, {"supplier", Json{{"name", "Farm Fresh"}}},
                          {"total_items", 1}, {"total_quantity", 40}, {"sub_total", 2000}, {"total", 2000},
                          {"has_expense", true}}}))));
}

}  // namespace tavoro::e2e
