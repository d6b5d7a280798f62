// The backend's answers for restocking store 5 from a photographed supplier receipt, laid over
// `routeInventory` and `routeRestock` (the suppliers): the variant read of Cola 1.5 L with its box
// of 12, the upload, the lookup of the line that becomes a product and the commit; and the readings
// the Socket.IO peer sends for the uploads' request ids.
#pragma once

#include "e2e_restock_replies.h"

namespace tavoro::e2e {

inline constexpr const char* kE2eRestockScanPath = "/admin/5/inventory/restock-documents/scan";
inline constexpr const char* kE2eRestockScanLookup = "/admin/5/inventory/restock-documents/lookup";
inline constexpr const char* kE2eRestockScanCommit = "/admin/5/inventory/restock-documents/commit";
inline constexpr const char* kE2eRestockScanVariant15 = "/admin/5/inventory/products/15";
inline constexpr const char* kE2eRestockScanVariant16 = "/admin/5/inventory/products/16";
inline constexpr const char* kE2eRestockScanDesktopId = "restock-scan-e2e-1";
inline constexpr const char* kE2eRestockScanPhoneId = "restock-scan-e2e-2";

inline void routeRestockScan(FakeBackend& backend) {
  // Cola 1.5 L is received in pieces or in boxes of 12.
  Json cola = inventoryVariant(16, "Cola", "1.5 L", "LOW_STOCK");
  cola["variant_units"] = Json::array({e2eRestockBoxUnit()});
  backend.route("GET", kE2eRestockScanVariant16, 200, envelope(cola));
  backend.route("POST", kE2eRestockScanPath, 202, envelope(Json{{"request_id", kE2eRestockScanDesktopId}}));
  backend.route("POST", kE2eRestockScanLookup, 200,
                envelope(Json{{"suggestion", Json{{"brand", "Scrubs"}, {"category", "Cleaning"}, {"unit", "Pack"},
                                                  {"selling_price", 99}, {"source", "catalog"}}}}));
  backend.route("POST", kE2eRestockScanCommit, 201, Json{{"message", "Delivery restocked"}, {"data", Json::object()}});
}

// Two lines: "Coke 1.5L" that the reader matched to nothing, and "Sponge 3s" that it wrongly
// matched to Cola 330 ml; the supplier is one the store does not have yet.
inline Json e2eRestockScanDesktopResult() {
  return Json{
      {"request_id", kE2eRestockScanDesktopId},
      {"result",
       Json{{"reference_code", "DR-2041"},
            {"document_date", "2024-05-01"},
            {"supplier", Json{{"name", "Acme Trading"}, {"phone", "0917 555 0101"}}},
            {"items", Json::array({Json{{"name", "Coke 1.5L"}, {"quantity", 2}, {"cost_price", 120}},
                                   Json{{"name", "Sponge 3s"}, {"quantity", 5}, {"cost_price", 22}, {"variant_id", 15},
                                        {"product_name", "Cola"}, {"variant_name", "330 ml"}, {"matched_by", "name"}}})}}}};
}

// One line matched to Cola 330 ml, from the store's own supplier 3.
inline Json e2eRestockScanPhoneResult() {
  return Json{{"request_id", kE2eRestockScanPhoneId},
              {"result", Json{{"document_date", "2024-05-02"},
                              {"supplier", Json{{"name", "Acme Supply"}, {"supplier_id", 3}}},
                              {"items", Json::array({Json{{"name", "Cola 330ml"}, {"quantity", 12}, {"cost_price", 18},
                                                          {"variant_id", 15}, {"product_name", "Cola"},
                                                          {"variant_name", "330 ml"}, {"matched_by", "sku"}}})}}}};
}

}  // namespace tavoro::e2e
