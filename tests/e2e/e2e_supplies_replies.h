// The backend's answers of store 5's supplies module for the end-to-end runs: four supply
// variants (one low, one out of stock), the store's categories and brands (with "Ingredients" and
// "No Brand"), the company's units, the counter settings with the letter rail, and the creation.
#pragma once

#include <string>

#include "e2e_harness.h"
#include "e2e_replies.h"
#include "shared/models/json.h"

namespace tavoro::e2e {

// Builds the supplies replies in layers: supplyVariant makes one row, supplyVariants the list of
// four, suppliesPageOf wraps rows as a page, and routeSupplies registers them on the fake backend.
// The replies are fixed, so a creation or a filter does not alter what a later search returns. The
// module list can be handed to routeStoreFiveSignIn, which has to run before routeSupplies.
inline const Json kE2eSuppliesModules = Json::array({"pos", "orders", "products", "inventory", "supplies"});

// The rows are always the whole result: total is their count and there is no second page. The
// limit is echoed without cutting anything, so four rows give total 4 and limit 20, and an empty
// array gives total 0 with last_page still 1.
inline Json suppliesPageOf(const Json& items, int limit = 20) {
  const auto count = int(items.size());
  return Json{{"data", items},  {"total", count}, {"page", 1}, {"last_page", 1}, {"limit", limit},
              {"has_next_page", false}, {"has_previous_page", false}};
}

// The product's id is derived as 200 + id and appears twice, so variant 1 belongs to product 201
// at both levels. Availability is not worked out from quantity; the caller has to pass a pair that
// agrees.
inline Json supplyVariant(int id, const char* product, const char* variant, const char* brand, const char* category,
                          const char* availability, int quantity) {
  return Json{{"id", id},
              {"product_id", 200 + id},
              {"name", variant},
              {"sku", "SUP-" + std::to_string(id)},
              {"total_quantity", quantity},
              {"status", "Active"},
              {"availability", availability},
              {"base_unit_id", 1},
              {"base_unit", Json{{"id", 1}, {"name", "Kilogram"}, {"abbreviation", "kg"}}},
              {"product", Json{{"id", 200 + id}, {"name", product}, {"brand", Json{{"id", 4}, {"name", brand}}},
                               {"category", Json{{"id", 3}, {"name", category}}}}}};
}

inline Json supplyVariants() {
  return Json::array({supplyVariant(1, "Bread Flour", "25 kg sack", "Acme Mills", "Ingredients", "IN_STOCK", 40),
                      supplyVariant(2, "Brown Sugar", "Default", "Acme Mills", "Ingredients", "LOW_STOCK", 3),
                      supplyVariant(3, "Cooking Oil", "1 L bottle", "Golden", "Ingredients", "OUT_OF_STOCK", 0),
                      supplyVariant(4, "Dish Soap", "500 ml", "CleanCo", "Cleaning", "IN_STOCK", 12)});
}

// Routes the supplies reads and the creation of store 5.
inline void routeSupplies(FakeBackend& backend) {
  const std::string base = "/admin/5/supplies/";
  // Returns a temporary string that lives until the end of the route statement, so c_str() is
  // valid during that call; a pointer kept in a variable would dangle.
  const auto at = [&](const char* tail) { return base + tail; };
  backend.route("POST", at("categories/search").c_str(), 200,
                envelope(Json{{"categories", Json::array({Json{{"id", 3}, {"name", "Ingredients"}},
                                                          Json{{"id", 8}, {"name", "Cleaning"}}})}}));
  backend.route("POST", at("brands/search").c_str(), 200,
                envelope(Json{{"brands", Json::array({Json{{"id", 2}, {"name", "No Brand"}},
                                                      Json{{"id", 4}, {"name", "Acme Mills"}}})}}));
  // Units come as a page, unlike the categories and brands above, which sit under a key of their
  // own.
  backend.route("POST", at("units/search").c_str(), 200,
                envelope(suppliesPageOf(Json::array({Json{{"id", 1}, {"name", "Kilogram"}, {"abbreviation", "kg"}},
                                                     Json{{"id", 2}, {"name", "Piece"}, {"abbreviation", "pc"}}}),
                                        100)));
  backend.route("POST", at("brands/lookup").c_str(), 200, envelope(suppliesPageOf(Json::array(), 100)));
  // Not tied to a keyword, so each search gets all four variants.
  backend.route("POST", at("products/search").c_str(), 200, envelope(suppliesPageOf(supplyVariants())));
  backend.route("POST", at("products").c_str(), 200, Json{{"message", "Supply created"}, {"data", Json::object()}});
  // Has to come after the sign-in routes, which give this same path an empty object; laid the
  // other way round, the letter rail's flag would be lost.
  backend.route("GET", "/admin/5/counter/settings", 200,
                envelope(Json{{"counter_setting", Json{{"show_alphabet_filters", true}}}}));
}

}  // namespace tavoro::e2e
