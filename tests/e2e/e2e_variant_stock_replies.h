// The backend's answers of variant 15's stock details page in store 5, over `routeInventory`:
// counter settings with serialized inventory, two stock lots with units lacking serials, their
// serials, two movements (one from a goods receipt with its document), the company's unit
// conversions, and the writes (the SKU, a unit, its prices, serial numbers).
#pragma once

#include "e2e_inventory_replies.h"

namespace tavoro::e2e {

// Describes one variant's stock as fixed JSON, and `routeVariantStock` binds each piece to its
// method and path. The lots, serials and movements come from separate builders whose numbers have
// to agree, so a change to one quantity usually needs a change in the others. The unit builders
// nest: the box conversion sits inside the unit, so the conversion search and the unit replies
// show the same conversion 9. The answers to writes are prepared beforehand and change none of the
// reads.
inline constexpr const char* kE2eStockVariantPath = "/admin/5/inventory/products/15";
inline constexpr const char* kE2eStockLotsPath = "/admin/5/inventory/products/15/stocks";
inline constexpr const char* kE2eStockSerialsPath = "/admin/5/inventory/products/15/serial-numbers";
inline constexpr const char* kE2eStockSerialsAddPath = "/admin/5/inventory/products/15/serial-numbers/add";
inline constexpr const char* kE2eStockMovementsPath = "/admin/5/inventory/products/15/movements";
inline constexpr const char* kE2eStockUnitsPath = "/admin/5/inventory/products/15/units";
inline constexpr const char* kE2eStockUnitPricePath = "/admin/5/inventory/products/15/units/33/price";
inline constexpr const char* kE2eStockConversionsPath = "/admin/5/inventory/unit-conversions/search";
inline constexpr const char* kE2eStockReferencePath = "/admin/5/inventory/movements/61/reference";
inline constexpr const char* kE2eStockSettingsPath = "/admin/5/counter/settings";

// One Box is 12 Pieces: `conversion_quantity` counts how many of `conversion_unit` one `unit`
// holds.
inline Json e2eStockBox() {
  return Json{{"id", 9}, {"unit_id", 2}, {"conversion_unit_id", 1}, {"conversion_quantity", 12},
              {"unit", Json{{"id", 2}, {"name", "Box"}}},
              {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}}};
}

// Without prices the "unit_price" key is left out altogether instead of being sent as null, as in
// the reply to adding a unit; the price PATCH passes an object and so gets the key. Id 33 has to
// match the one in `kE2eStockUnitPricePath`.
inline Json e2eStockUnit(const Json& prices = Json()) {
  Json unit{{"id", 33}, {"unit_conversion_id", 9}, {"is_default", false}, {"unit_conversion", e2eStockBox()}};
  if (!prices.is_null()) unit["unit_price"] = prices;
  return unit;
}

// `quantity` less `serial_count` gives the units lacking serials: 10 - 8 = 2 in the first lot and
// 4 - 0 = 4 in the second. The second lot's drop from 6 to 4 matches the -2 adjustment among the
// movements.
inline Json e2eStockLots() {
  return Json::array({Json{{"id", 1}, {"code", "GR-0102"}, {"quantity", 10}, {"initial_quantity", 10}, {"serial_count", 8},
                           {"cost_price", 42.5}, {"created_at", "2026-03-02T08:00:00Z"},
                           {"supplier", Json{{"id", 9}, {"name", "Acme Trading"}}}},
                      Json{{"id", 2}, {"code", "GR-0117"}, {"quantity", 4}, {"initial_quantity", 6}, {"serial_count", 0},
                           {"reserved_quantity", 1}, {"batch_id", "B-77"}, {"cost_price", 44},
                           {"expiry_date", "2027-01-31T00:00:00Z"}, {"created_at", "2026-04-11T08:00:00Z"}}});
}

inline Json e2eStockSerials() {
  Json serials = Json::array();
  const Json lot{{"id", 1}, {"code", "GR-0102"}, {"created_at", "2026-03-02T08:00:00Z"},
                 {"supplier", Json{{"name", "Acme Trading"}}}};
  // Eight rows, as many as the first lot's `serial_count`, numbered SN-1001 to SN-1008. Multiples
  // of three are sold, so 3 and 6 are sold and the other six available.
  for (int i = 1; i <= 8; ++i)
    serials.push_back(Json{{"id", i}, {"serial_number", "SN-" + std::to_string(1000 + i)},
                           {"status", i % 3 == 0 ? "sold" : "available"}, {"stock", lot}});
  return serials;
}

// Each row keeps before + quantity = after, and the second starts where the first ended: 10 + 6 =
// 16, then 16 - 2 = 14, which is the 10 + 4 left in the lots. Id 61 is the one in
// `kE2eStockReferencePath`; row 62 has neither `reference_id` nor `created_by`.
inline Json e2eStockMovements() {
  return Json::array({Json{{"id", 61}, {"movement_type", "stock_in"}, {"quantity", 6}, {"quantity_before", 10},
                           {"quantity_after", 16}, {"reference_type", "Goods Receipt"}, {"reference_id", 7},
                           {"reference", Json{{"reference", "GR-0117"}}}, {"created_at", "2026-04-11T08:00:00Z"},
                           {"created_by", Json{{"id", 3}, {"first_name", "Ana"}, {"last_name", "Cruz"}}},
                           {"variant", Json{{"id", 15}, {"sku", "SKU-15"}, {"name", "330 ml"},
                                            {"product", Json{{"id", 115}, {"name", "Cola"}}}}}},
                      Json{{"id", 62}, {"movement_type", "adjustment"}, {"quantity", -2}, {"quantity_before", 16},
                           {"quantity_after", 14}, {"reference_type", "Adjustment"},
                           {"reference", Json{{"reference", "ADJ-3"}}}, {"created_at", "2026-04-20T03:00:00Z"},
                           {"variant", Json{{"id", 15}, {"sku", "SKU-15"}, {"name", "330 ml"},
                                            {"product", Json{{"id", 115}, {"name", "Cola"}}}}}}});
}

inline void routeVariantStock(FakeBackend& backend) {
  backend.route("GET", kE2eStockSettingsPath, 200,
                envelope(Json{{"counter_setting", Json{{"serialized_inventory", true}, {"show_wholesale_price", true}}}}));
  backend.route("POST", kE2eStockLotsPath, 200, envelope(inventoryPage(e2eStockLots())));
  backend.route("POST", kE2eStockSerialsPath, 200, envelope(inventoryPage(e2eStockSerials())));
  // Two is the number of serials the first lot lacks; the reply says so however many the request
  // sends.
  backend.route("POST", kE2eStockSerialsAddPath, 200, envelope(Json{{"created", 2}}));
  backend.route("POST", kE2eStockMovementsPath, 200, envelope(inventoryPage(e2eStockMovements())));
  backend.route("GET", kE2eStockReferencePath, 200,
                envelope(Json{{"reference_document",
                               Json{{"type", "Goods Receipt"}, {"reference", "GR-0117"}, {"status", "received"},
                                    {"items", Json::array({Json{{"name", "Cola 330 ml"}, {"quantity", 6}}})}}}}));
  backend.route("POST", kE2eStockConversionsPath, 200, envelope(inventoryPage(Json::array({e2eStockBox()}))));
  backend.route("POST", kE2eStockUnitsPath, 200, Json{{"message", "Unit added"}, {"data", Json{{"unit", e2eStockUnit()}}}});
  backend.route("PATCH", kE2eStockUnitPricePath, 200,
                envelope(Json{{"unit", e2eStockUnit(Json{{"price", 1380}, {"installment_price", 1450}})}}));
  // Takes the shared builder's variant and overwrites its SKU, so the reply names COLA-330
  // whatever SKU was sent.
  Json renamed = inventoryVariant(15, "Cola", "330 ml", "IN_STOCK");
  renamed["sku"] = "COLA-330";
  backend.route("PATCH", kE2eStockVariantPath, 200, envelope(Json{{"variant", renamed}}));
}

}  // namespace tavoro::e2e
