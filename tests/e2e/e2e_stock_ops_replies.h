// The backend's answers of the transfer, withdrawal and stock count runs of store 5: its storages
// (its own, 1, and "Back room", 7), the three stock operations, and reads of the catalogue's
// second variant.
#pragma once

#include "e2e_harness.h"
#include "e2e_inventory_replies.h"
#include "e2e_replies.h"
#include "shared/models/json.h"

#include <string>
#include <utility>

namespace tavoro::e2e {

inline constexpr const char* kE2eStoragesPath = "/admin/5/inventory/storages/search";
inline constexpr const char* kE2eTransferPath = "/admin/5/inventory/products/transfer";
inline constexpr const char* kE2eStockOutPath = "/admin/5/inventory/products/stock-out";
inline constexpr const char* kE2eStockCountPath = "/admin/5/inventory/stock-count";

inline void routeStockOperations(FakeBackend& backend) {
  backend.route("POST", kE2eStoragesPath, 200,
                envelope(inventoryPage(Json::array({Json{{"id", 1}, {"name", "Front store"}},
                                                    Json{{"id", 7}, {"name", "Back room"}}}))));
  backend.route("POST", kE2eTransferPath, 200, Json{{"message", "Stock transferred"}, {"data", Json::object()}});
  backend.route("POST", kE2eStockOutPath, 200, Json{{"message", "Stock withdrawn"}, {"data", Json::object()}});
  backend.route("POST", kE2eStockCountPath, 201, Json{{"message", "Stock count saved"}, {"data", Json::object()}});
  // A search by SKU answers that variant only.
  for (const auto& [id, name] : {std::pair{15, "330 ml"}, std::pair{16, "1.5 L"}}) {
    const std::string sku = "SKU-" + std::to_string(id);
    backend.routeWhen("POST", "/admin/5/inventory/products/search", Json{{"keyword", sku}}, 200,
                      envelope(inventoryPage(Json::array({inventoryVariant(id, "Cola", name, "IN_STOCK")}))));
  }
  backend.route("GET", "/admin/5/inventory/products/16", 200,
                envelope(inventoryVariant(16, "Cola", "1.5 L", "LOW_STOCK")));
  backend.route("POST", "/admin/5/inventory/products/16/units/search", 200,
                envelope(inventoryPage(Json::array(), 100)));
}

}  // namespace tavoro::e2e
