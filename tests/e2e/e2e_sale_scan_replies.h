// The backend's answers for recording a past sale of store 5 from a photographed receipt: the
// orders list's search, the upload, the catalogue search of the orders module (the automatic
// search of "Choco Bar Milk" finds the chocolate bar) and the new order; and the readings the
// Socket.IO peer sends for the uploads' request ids.
#pragma once

#include "e2e_harness.h"
#include "e2e_replies.h"

namespace tavoro::e2e {

inline constexpr const char* kE2eSaleOrdersSearch = "/admin/5/orders/search";
inline constexpr const char* kE2eSaleScanPath = "/admin/5/orders/sale-documents/scan";
inline constexpr const char* kE2eSaleCatalog = "/admin/5/orders/products/search";
inline constexpr const char* kE2eSaleOrders = "/admin/5/orders";
inline constexpr const char* kE2eSaleDesktopId = "sale-scan-e2e-1";
inline constexpr const char* kE2eSalePhoneId = "sale-scan-e2e-2";

inline Json e2eSaleVariant(int id, const char* product, const char* variant, double price) {
  return Json{{"id", id},
              {"name", variant},
              {"sku", "SKU-" + std::to_string(id)},
              {"price", price},
              {"total_quantity", 40},
              {"total_reserved_quantity", 4},
              {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}},
              {"product", Json{{"id", id * 10}, {"name", product}, {"brand", Json{{"id", 2}, {"name", "Sweet Co"}}}}}};
}

inline Json e2eSalePage(const Json& rows) {
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

inline void routeSaleScan(FakeBackend& backend) {
  backend.route("POST", kE2eSaleOrdersSearch, 200, e2eSalePage(Json::array()));
  backend.route("POST", kE2eSaleScanPath, 202, envelope(Json{{"request_id", kE2eSaleDesktopId}}));
  // Every catalogue search but the one of the chocolate bar's full name finds nothing.
  backend.route("POST", kE2eSaleCatalog, 200, e2eSalePage(Json::array()));
  backend.routeWhen("POST", kE2eSaleCatalog, Json{{"keyword", "Choco Bar Milk"}}, 200,
                    e2eSalePage(Json::array({e2eSaleVariant(21, "Chocolate Bar", "Milk", 45)})));
  backend.route("POST", kE2eSaleOrders, 201,
                Json{{"message", "Order created"}, {"data", Json{{"order", Json{{"id", 3001}, {"reference", "SO-3001"}}}}}});
}

// Two lines: Cola 1.5 L that the reader matched, and "Choco Bar Milk" that it did not (its price
// as read); a customer the store may not have, and the receipt's number.
inline Json e2eSaleDesktopResult() {
  return Json{{"request_id", kE2eSaleDesktopId},
              {"result",
               Json{{"reference_code", "RCPT-1042"},
                    {"document_date", "2024-05-01"},
                    {"customer", Json{{"name", "Maria Santos"}}},
                    {"items", Json::array({Json{{"name", "Cola 1.5L"}, {"quantity", 2}, {"selling_price", 65},
                                                {"variant_id", 16}, {"product_name", "Cola"},
                                                {"variant_name", "1.5 L"}, {"variant_sku", "COLA-15"}},
                                           Json{{"name", "Choco Bar Milk"}, {"quantity", 3}, {"selling_price", 45}}})}}}};
}

// Three matched lines; the phone removes the middle one and edits the first.
inline Json e2eSalePhoneResult() {
  auto line = [](const char* name, int quantity, double price, int variant, const char* product, const char* v) {
    return Json{{"name", name},       {"quantity", quantity},  {"selling_price", price},
                {"variant_id", variant}, {"product_name", product}, {"variant_name", v}};
  };
  return Json{{"request_id", kE2eSalePhoneId},
              {"result", Json{{"items", Json::array({line("Cola 330ml", 6, 25, 15, "Cola", "330 ml"),
                                                     line("Cola 1.5L", 1, 65, 16, "Cola", "1.5 L"),
                                                     line("Choco Bar Milk", 2, 45, 21, "Chocolate Bar", "Milk")})}}}};
}

}  // namespace tavoro::e2e
