// The backend's answers for the supply variant page of store 5: variant 12 ("Flour" of the supply
// "Baking") and its three unit conversions (Box the default), routed with `routeSupplyVariant`.
#pragma once

#include "e2e_harness.h"
#include "e2e_replies.h"

namespace tavoro::e2e {

// Builds fixed JSON answers for one supply variant and hands them to a `FakeBackend` by method and
// path. The row builder feeds the page builder, and `routeSupplyVariant` joins the results with
// the paths below. Ids tie the pieces together: 12 stands in the paths and in the variant's reply,
// and 70 and 71 are unit rows named in the default paths. No answer depends on the request's body
// or on an earlier write.
inline constexpr const char* kE2eSupplyVariantPath = "/admin/5/supplies/products/12";
inline constexpr const char* kE2eSupplyUnitsSearchPath = "/admin/5/supplies/products/12/units/search";
inline constexpr const char* kE2eSupplyDefaultSackPath = "/admin/5/supplies/products/12/units/71/default";
inline constexpr const char* kE2eSupplyDefaultBoxPath = "/admin/5/supplies/products/12/units/70/default";

inline Json supplyVariant(const char* status = "Active") {
  return Json{{"id", 12},
              {"name", "Flour"},
              {"sku", "FL-1"},
              {"description", "Bread flour for the bakery"},
              {"status", status},
              {"availability", "IN_STOCK"},
              {"base_unit_id", 3},
              {"base_unit", Json{{"id", 3}, {"name", "Kilogram"}, {"abbreviation", "kg"}}},
              {"total_quantity", 40},
              {"total_reserved_quantity", 2.5},
              {"min_cost_price", 42},
              {"max_cost_price", 55},
              {"product", Json{{"id", 9}, {"name", "Baking"}, {"code", "SUP-9"}}}};
}

// The three ids are separate: for Box, 70 is the row that the default path addresses, 7 the
// conversion and 41 the unit. `quantity` counts kilograms in one unit, a double because a Cup
// holds 0.12.
inline Json supplyVariantUnit(int id, int conversionId, int unitId, const char* unit, double quantity, bool isDefault) {
  return Json{{"id", id},
              {"unit_conversion_id", conversionId},
              {"is_default", isDefault},
              {"unit_conversion", Json{{"id", conversionId},
                                       {"unit", Json{{"id", unitId}, {"name", unit}}},
                                       {"conversion_unit", Json{{"id", 3}, {"name", "Kilogram"}}},
                                       {"conversion_quantity", quantity}}}};
}

inline Json supplyVariantPage(Json rows) {
  // Counted before `rows` is moved: the braces are evaluated left to right, so a `rows.size()` at
  // "total" would read the moved-from value.
  const int count = int(rows.size());
  return envelope(Json{{"data", std::move(rows)}, {"total", count}, {"page", 1}, {"last_page", 1}, {"limit", 100},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

// The variant read, its units, the two default choices and the status change.
inline void routeSupplyVariant(FakeBackend& backend) {
  backend.route("GET", kE2eSupplyVariantPath, 200, envelope(supplyVariant()));
  backend.route("POST", kE2eSupplyUnitsSearchPath, 200,
                supplyVariantPage(Json::array({supplyVariantUnit(70, 7, 41, "Box", 12, true),
                                               supplyVariantUnit(71, 8, 42, "Sack", 25, false),
                                               supplyVariantUnit(72, 9, 43, "Cup", 0.12, false)})));
  // Sack is the default only in this reply; the search above goes on listing Box as the default
  // unless a test routes it anew.
  backend.route("PATCH", kE2eSupplyDefaultSackPath, 200,
                envelope(Json{{"unit", supplyVariantUnit(71, 8, 42, "Sack", 25, true)}}));
  backend.route("PATCH", kE2eSupplyDefaultBoxPath, 200,
                envelope(Json{{"unit", supplyVariantUnit(70, 7, 41, "Box", 12, true)}}));
  // Answers "Coming Soon" whatever status the request carries.
  backend.route("PATCH", kE2eSupplyVariantPath, 200,
                Json{{"message", "Supply updated"}, {"data", Json{{"variant", supplyVariant("Coming Soon")}}}});
}

}  // namespace tavoro::e2e
