// The backend's answers of store 5's restock for the end-to-end runs: the supplier options, the
// units of variant 16 (a box of 12 pieces), the search narrowed to "1.5", the stock-in, and purchase
// order 55 with its search, read and receipt. Laid over `routeInventory`.
#pragma once

#include "e2e_inventory_replies.h"

namespace tavoro::e2e {

// Registers fixed replies for adding stock and receiving an order, with the paths a test may need
// to name kept as constants. routeRestock is called after routeInventory so that its answers lie
// on top. The replies share ids (supplier 3, variants 15 and 16, order 55), so a change to one has
// to be carried through the others.
inline constexpr const char* kE2eRestockStockIn = "/admin/5/inventory/products/stock-in";
inline constexpr const char* kE2eRestockOrders = "/admin/5/inventory/restock-orders/search";
inline constexpr const char* kE2eRestockOrder = "/admin/5/inventory/restock-orders/55";
// The receipt goes under purchase-orders while the search and the read use restock-orders; the 55
// has to agree in all of them.
inline constexpr const char* kE2eRestockReceive = "/admin/5/purchase-orders/55/receive";
inline constexpr const char* kE2eRestockProducts = "/admin/5/inventory/products/search";

inline Json e2eRestockEnvelope(const Json& data, const char* message) { return Json{{"data", data}, {"message", message}}; }

// Variant 16's unit: a box of 12 pieces.
inline Json e2eRestockBoxUnit() {
  // Ids repeat at two levels and have to match: unit_conversion_id 5 with the nested id, unit_id 2
  // with Box, conversion_unit_id 1 with Piece. Two boxes make 24 pieces.
  return Json{{"id", 31},
              {"unit_conversion_id", 5},
              {"unit_conversion", Json{{"id", 5},
                                       {"unit_id", 2},
                                       {"conversion_unit_id", 1},
                                       {"conversion_quantity", 12},
                                       {"unit", Json{{"id", 2}, {"name", "Box"}, {"abbreviation", "bx"}}},
                                       {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}}}}};
}

inline void routeRestock(FakeBackend& backend) {
  backend.route("POST", "/admin/5/inventory/suppliers/options", 200,
                envelope(Json{{"suppliers", Json::array({Json{{"id", 3}, {"name", "Acme Supply"}}})}}));
  const Json box = e2eRestockBoxUnit();
  backend.route("POST", "/admin/5/inventory/products/16/units/search", 200,
                envelope(inventoryPage(Json::array({box}), 100)));
  // Answers for this keyword alone; other searches keep the reply routeInventory gave.
  backend.routeWhen("POST", kE2eRestockProducts, Json{{"keyword", "1.5"}}, 200,
                    envelope(inventoryPage(Json::array({inventoryVariant(16, "Cola", "1.5 L", "LOW_STOCK")}))));
  backend.route("POST", kE2eRestockStockIn, 200, e2eRestockEnvelope(Json::object(), "Stock added"));
  // Agrees with the lines of the read below: 10 x 120 + 5 x 60 = 1500, and both lines still await
  // goods (10 - 4 = 6 and 5 - 0 = 5), hence 2 outstanding.
  backend.route("POST", kE2eRestockOrders, 200,
                envelope(Json{{"purchase_orders",
                               Json::array({Json{{"id", 55},
                                                 {"reference", "PO-55"},
                                                 {"supplier", Json{{"id", 3}, {"name", "Acme Supply"}}},
                                                 {"outstanding_item_count", 2},
                                                 {"total", 1500}}})}}));
  // One cost is the number 120, the other the string "60", so the app has to read both forms.
  backend.route(
      "GET", kE2eRestockOrder, 200,
      envelope(Json{{"purchase_order",
                     Json{{"id", 55},
                          {"reference", "PO-55"},
                          {"supplier", Json{{"id", 3}, {"name", "Acme Supply"}}},
                          {"items", Json::array({Json{{"id", 701}, {"variant_id", 15}, {"ordered_quantity", 10},
                                                      {"received_quantity", 4}, {"cost_price", 120},
                                                      {"variant", inventoryVariant(15, "Cola", "330 ml", "IN_STOCK")}},
                                                 Json{{"id", 702}, {"variant_id", 16}, {"ordered_quantity", 5},
                                                      {"received_quantity", 0}, {"cost_price", "60"},
                                                      {"variant", inventoryVariant(16, "Cola", "1.5 L", "LOW_STOCK")}}})}}}}));
  // Changes nothing in the order: the read above still gives 4 and 0 received until it is routed
  // again.
  backend.route("PATCH", kE2eRestockReceive, 200, e2eRestockEnvelope(Json::object(), "Delivery recorded"));
}

}  // namespace tavoro::e2e
