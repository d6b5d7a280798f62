// The backend's answers for creating products from a scanned document in store 5: the products
// list and its lookups, the review's and details step's choice lists, the upload, the lookups of
// the leads and the commit; and the reading the Socket.IO peer sends for the upload's request id.
#pragma once

#include "e2e_harness.h"
#include "e2e_replies.h"

namespace tavoro::e2e {

inline constexpr const char* kE2eScanPath = "/admin/5/products/documents/scan";
inline constexpr const char* kE2eScanLookupPath = "/admin/5/products/documents/lookup";
inline constexpr const char* kE2eScanCommitPath = "/admin/5/products/documents/commit";
inline constexpr const char* kE2eScanProductsSearch = "/admin/5/products/search";
// The upload's answer and `e2eScanResult` both carry this id, so a reading can be tied to the
// upload it belongs to; change it here and the two stay equal.
inline constexpr const char* kE2eScanRequestId = "scan-e2e-1";

// Wraps `rows` as page 1 of 1. `limit` is only reported and never cuts the rows, and with no rows
// "total" is 0 while "last_page" stays 1.
inline Json e2eScanPage(const Json& rows, int limit = 100) {
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", limit},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

inline void routeProductScan(FakeBackend& backend) {
  backend.route("POST", kE2eScanProductsSearch, 200,
                e2eScanPage(Json::array({Json{{"id", 9}, {"name", "Jasmine Rice"}, {"status", "Active"}}}), 20));
  backend.route("GET", "/admin/5/products/categories", 200, envelope(Json{{"categories", Json::array()}}));
  // Acme (id 3) is given both here and by the brand search below, so the two brand lists agree.
  backend.route("POST", "/admin/5/products/brands/by-store", 200,
                envelope(Json{{"brands", Json::array({Json{{"id", 3}, {"name", "Acme"}}})}}));
  backend.route("POST", "/admin/5/products/brands/search", 200, e2eScanPage(Json::array({Json{{"id", 3}, {"name", "Acme"}}})));
  backend.route("POST", "/admin/5/products/categories/search", 200, e2eScanPage(Json::array()));
  backend.route("POST", "/admin/5/products/units/search", 200,
                e2eScanPage(Json::array({Json{{"id", 4}, {"name", "Piece"}, {"abbreviation", "pc"}}})));
  // The 202 carries only the request id; the products read from the document are in
  // `e2eScanResult`.
  backend.route("POST", kE2eScanPath, 202, envelope(Json{{"request_id", kE2eScanRequestId}}));
  // This answer has no "suggestion"; the two conditional ones below are for bodies whose "name" is
  // "Shirt Red" or "Cap".
  backend.route("POST", kE2eScanLookupPath, 200, envelope(Json::object()));
  backend.routeWhen("POST", kE2eScanLookupPath, Json{{"name", "Shirt Red"}}, 200,
                    envelope(Json{{"suggestion", Json{{"category", "Apparel"}, {"source", "catalog"}}}}));
  // The reading gives the cap the brand "Old" while this suggests "Hatters", so a run can tell
  // which of the two a field shows.
  backend.routeWhen("POST", kE2eScanLookupPath, Json{{"name", "Cap"}}, 200,
                    envelope(Json{{"suggestion", Json{{"brand", "Hatters"}, {"description", "Baseball cap"}}}}));
  // Two products, not three: the reading's two shirt rows are variants of one product.
  backend.route("POST", kE2eScanCommitPath, 201, Json{{"message", "2 products created"}, {"data", Json::object()}});
}

// Two shirts (one product, two variants) and a cap.
inline Json e2eScanResult() {
  // The second row says "shirt" in lower case and has no "variant_type" or "selling_price", so it
  // joins "Shirt" only if names are compared without case, and its gaps stay visible.
  return Json{{"request_id", kE2eScanRequestId},
              {"result", Json{{"reference_code", "INV-77"},
                              {"items", Json::array({Json{{"name", "Shirt Red"}, {"product_name", "Shirt"}, {"variant_name", "Red"},
                                                          {"variant_type", "Color"}, {"selling_price", 250}},
                                                     Json{{"name", "shirt blue"}, {"product_name", "shirt"}, {"variant_name", "Blue"}},
                                                     Json{{"name", "Cap"}, {"brand", "Old"}, {"selling_price", 80}}})}}}};
}

}  // namespace tavoro::e2e
