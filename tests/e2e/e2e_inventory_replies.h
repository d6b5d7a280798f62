// The backend's answers of the store's inventory for the end-to-end runs: a variant, a page, and
// the routes the inventory screens read first (lookups, units, the stock and variance searches,
// a variant read and its units).
#pragma once

#include <string>

#include "e2e_harness.h"
#include "e2e_replies.h"
#include "shared/models/json.h"

namespace tavoro::e2e {

// Builds fixed inventory JSON and registers it with the fake backend. routeInventory makes rows
// with inventoryVariant, wraps lists with inventoryPage and passes them to backend.route, which
// blocks until each HTTP call ends. The page counts the rows it is given and is always page 1 of
// 1, whatever `limit` says: an empty list gives total 0 with last_page still 1.
inline Json inventoryPage(const Json& items, int limit = 20) {
  const auto count = int(items.size());
  return Json{{"data", items},           {"total", count},          {"page", 1},
              {"last_page", 1},          {"limit", limit},          {"has_next_page", false},
              {"has_previous_page", false}};
}

// The product id is 100 + id, so variants 15 and 16 belong to products 115 and 116 although both
// are called Cola. The quantity stays "24" for every availability.
inline Json inventoryVariant(int id, const char* product, const char* variant, const char* availability) {
  return Json{{"id", id},
              {"product_id", 100 + id},
              {"name", variant},
              {"sku", "SKU-" + std::to_string(id)},
              {"bar_code", "480" + std::to_string(1000 + id)},
              {"price", "120.00"},
              {"wholesale_price", 100},
              {"total_quantity", "24"},
              {"status", "Active"},
              {"availability", availability},
              {"base_unit_id", 1},
              {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}, {"is_default", true}}},
              {"product", Json{{"id", 100 + id}, {"name", product}, {"brand", Json{{"id", 4}, {"name", "Acme"}}},
                               {"category", Json{{"id", 3}, {"name", "Drinks"}}}}}};
}

// Routes the inventory reads of store `storeId` with two variants, one low on stock.
inline void routeInventory(FakeBackend& backend, int storeId) {
  const std::string base = "/admin/" + std::to_string(storeId) + "/inventory/";
  // Returns a temporary string: its c_str() lasts until the end of the route statement, so the
  // pointer must not be kept.
  const auto at = [&](const char* tail) { return base + tail; };
  const Json units = Json::array({Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}, {"is_default", true}},
                                  Json{{"id", 2}, {"name", "Box"}, {"abbreviation", "bx"}}});
  const Json variants = Json::array({inventoryVariant(15, "Cola", "330 ml", "IN_STOCK"),
                                     inventoryVariant(16, "Cola", "1.5 L", "LOW_STOCK")});
  // Category 3 and brand 4 (next route) are the ones inside every inventoryVariant; change them
  // together.
  backend.route("POST", at("categories/search").c_str(), 200,
                envelope(Json{{"categories", Json::array({Json{{"id", 3}, {"name", "Drinks"}}})}}));
  backend.route("POST", at("brands/search").c_str(), 200,
                envelope(Json{{"brands", Json::array({Json{{"id", 4}, {"name", "Acme"}}})}}));
  backend.route("POST", at("units/search").c_str(), 200, envelope(inventoryPage(units, 100)));
  backend.route("POST", at("products/search").c_str(), 200, envelope(inventoryPage(variants)));
  backend.route("POST", at("stock-count/variance/search").c_str(), 200, envelope(inventoryPage(Json::array())));
  // The path names variant 15, so that variant must stay first in `variants`.
  backend.route("GET", at("products/15").c_str(), 200, envelope(variants[0]));
  backend.route("POST", at("products/15/units/search").c_str(), 200, envelope(inventoryPage(Json::array(), 100)));
}

}  // namespace tavoro::e2e
