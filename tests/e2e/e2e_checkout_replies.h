// The backend's answers of store 1's checkout runs with serialised stock: an active cart of
// variant 101 twice (serials picked at checkout) and variant 301 sold in a box (variant-unit row
// 55 over conversion 12, which names Unit 7 "Box" of 12 pieces, ₱110 a box), and the two
// available serials of variant 101.
#pragma once

#include "counter_fixtures.h"
#include "e2e_replies.h"

namespace tavoro::e2e {

inline constexpr const char* kE2eCheckoutSerialsPath = "/admin/1/counter/products/101/serial-numbers";

// Variant 301's cart line, in its box unit.
inline Json e2eCheckoutBoxLine() {
  const Json box{{"id", 55},
                 {"product_variant_id", 301},
                 {"unit_conversion_id", 12},
                 {"unit_conversion", Json{{"id", 12},
                                          {"unit_id", 7},
                                          {"conversion_unit_id", 1},
                                          {"conversion_quantity", 12},
                                          {"unit", Json{{"id", 7}, {"name", "Box"}, {"abbreviation", "bx"}}},
                                          {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}}}},
                 {"unit_price", Json{{"price", 110.0}}}};
  return Json{{"variant_id", 301},
              {"quantity", 1},
              {"product_variant_unit_id", 55},
              {"variant", Json{{"id", 301}, {"product_id", 3}, {"name", "Default"}, {"price", 10.0},
                               {"variant_units", Json::array({box})}}},
              {"product", Json{{"id", 3}, {"name", "Product 3"}}}};
}

inline Json e2eCheckoutSerialisedCart() {
  Json cart = test::counterCartJson("c1", {{.variantId = 101, .quantity = 2}}, false, "Active", 17);
  cart["items"].push_back(e2eCheckoutBoxLine());
  return cart;
}

// POST ".../products/101/serial-numbers": SN-701 and SN-702, available.
inline Json e2eCheckoutSerialsReply() {
  const Json serials = Json::array({Json{{"id", 701}, {"serial_number", "SN-701"}, {"status", "Available"}},
                                    Json{{"id", 702}, {"serial_number", "SN-702"}, {"status", "Available"}}});
  return envelope(Json{{"data", serials}, {"total", 2}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

}  // namespace tavoro::e2e
