// The backend's answers of store 5's products for the add-product wizard and the copy page in the
// end-to-end runs: the products list, the Details lookups, the create and update of product 40
// ("Arabica Beans"), its specifications, the company's variant types and the one attached to it,
// the units, the variant, a draft 90 to continue, and the copy page's storages and catalogue.
#pragma once

#include <string>

#include "e2e_harness.h"
#include "e2e_replies.h"
#include "shared/models/json.h"

namespace tavoro::e2e {

inline const char* const kAddProductSearch = "/admin/5/products/search";
inline const char* const kAddProductCreate = "/admin/5/products";
inline const char* const kAddProductNew = "/admin/5/products/40";
inline const char* const kAddProductSpecs = "/admin/5/products/40/specification";
inline const char* const kAddProductTypes = "/admin/5/products/40/variant-types";
inline const char* const kAddProductTypesSearch = "/admin/5/products/40/variant-types/search";
inline const char* const kAddProductVariants = "/admin/5/products/40/variants";
inline const char* const kAddProductDraft = "/admin/5/products/90";
inline const char* const kAddProductCopy = "/admin/5/products/copy";

inline Json addProductPage(const Json& rows, int limit = 20) {
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", limit},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

inline Json addProductRow(int id, const char* name, const char* status) {
  return Json{{"id", id}, {"name", name}, {"status", status}, {"code", "P-" + std::to_string(id)},
              {"brand", Json{{"id", 4}, {"name", "Acme"}}}, {"category", Json{{"id", 3}, {"name", "Drinks"}}}};
}

// Product 40 as the server gives it back after a write: a Draft of category 3 and brand 4.
inline Json addProductNewProduct() {
  Json product = addProductRow(40, "Arabica Beans", "Draft");
  product["description"] = "Whole beans, medium roast";
  product["category_id"] = 3;
  product["brand_id"] = 4;
  return product;
}

// The type "Size" attached to product 40 with the value "Large".
inline Json addProductAttachedSize() {
  return Json{{"id", 61}, {"status", "Active"}, {"variant_type_id", 7},
              {"variant_type", Json{{"id", 7}, {"name", "Size"}}},
              {"values", Json::array({Json{{"id", 611}, {"value", "Large"}}})}};
}

// The list, the lookups and every write of the wizard's road for product 40; the product's
// attached types are none until the test routes them.
inline void routeAddProductWizard(FakeBackend& backend) {
  backend.route("GET", "/admin/5/products/categories", 200,
                envelope(Json{{"categories", Json::array({Json{{"id", 3}, {"name", "Drinks"}}})}}));
  backend.route("POST", "/admin/5/products/brands/by-store", 200,
                envelope(Json{{"brands", Json::array({Json{{"id", 4}, {"name", "Acme"}}})}}));
  backend.route("POST", kAddProductSearch, 200,
                addProductPage(Json::array({addProductRow(9, "Jasmine Rice", "Active"),
                                            addProductRow(12, "Brown Rice", "Active")})));
  backend.route("POST", "/admin/5/products/categories/search", 200,
                addProductPage(Json::array({Json{{"id", 3}, {"name", "Drinks"}}, Json{{"id", 5}, {"name", "Grains"}}}),
                               100));
  backend.route("POST", "/admin/5/products/brands/search", 200,
                addProductPage(Json::array({Json{{"id", 4}, {"name", "Acme"}}, Json{{"id", 6}, {"name", "Zen"}}}), 100));
  backend.route("POST", "/admin/5/products/stock-locations/search", 200, addProductPage(Json::array(), 100));
  backend.route("POST", kAddProductCreate, 201, envelope(Json{{"product", addProductNewProduct()}}));
  backend.route("PATCH", kAddProductNew, 200, envelope(Json{{"product", addProductNewProduct()}}));
  backend.route("GET", kAddProductSpecs, 200, envelope(Json{{"metadata", Json::array()}}));
  backend.route("POST", kAddProductSpecs, 201,
                envelope(Json{{"metadata", Json{{"id", 1}, {"name", "Origin"}, {"value", "Benguet"}}}}));
  backend.route("POST", "/admin/5/products/variant-types/search", 200,
                addProductPage(Json::array({Json{{"id", 7}, {"name", "Size"}}, Json{{"id", 8}, {"name", "Roast"}}}), 100));
  backend.route("POST", kAddProductTypesSearch, 200, addProductPage(Json::array(), 100));
  backend.route("POST", kAddProductTypes, 201, envelope(Json{{"variant_type", addProductAttachedSize()}}));
  backend.route("POST", "/admin/5/products/units/search", 200,
                addProductPage(Json::array({Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}}), 100));
  backend.route("POST", kAddProductVariants, 201,
                envelope(Json{{"variants", Json::array({Json{{"id", 401}, {"name", "Large"}, {"sku", "ARA-LAR"}}})}}));
}

// Draft 90 "House Blend" with one active type and no variant yet: the wizard continues on Variant.
inline void routeAddProductDraft(FakeBackend& backend) {
  backend.route("GET", kAddProductDraft, 200, envelope(Json{{"product", addProductRow(90, "House Blend", "Draft")}}));
  backend.route("POST", "/admin/5/products/90/variant-types/search", 200,
                addProductPage(Json::array({addProductAttachedSize()}), 100));
  backend.route("POST", "/admin/5/products/90/variants/search", 200, addProductPage(Json::array(), 1));
}

// What the steps of draft 90 read when each is shown: its specifications and no types yet
// offered beside the attached "Size".
inline void routeAddProductDraftSteps(FakeBackend& backend) {
  backend.route("GET", "/admin/5/products/90/specification", 200,
                envelope(Json{{"metadata", Json::array({Json{{"id", 1}, {"name", "Origin"}, {"value", "Benguet"}},
                                                        Json{{"id", 2}, {"name", "Roast"}, {"value", "Medium"}}})}}));
  Json draft = addProductRow(90, "House Blend", "Draft");
  draft["description"] = "A medium roast of highland beans";
  draft["tags"] = Json::array({"coffee", "beans"});
  backend.route("GET", kAddProductDraft, 200, envelope(Json{{"product", draft}}));
}

// The copy page: the company's storages (store 5's own, and those of stores 6 and 7) and a
// catalogue whose searches for "Jasmine" and "Brown" give that rice alone.
inline void routeCopyProducts(FakeBackend& backend) {
  const auto storage = [](int id, const char* name, int storeId, const char* storeName) {
    return Json{{"id", id}, {"name", name}, {"store_id", storeId}, {"store", Json{{"id", storeId}, {"name", storeName}}}};
  };
  backend.route("POST", "/admin/5/products/storages/search", 200,
                addProductPage(Json::array({storage(50, "Rice Depot Storage", 5, "Rice Depot"),
                                            storage(60, "Harbor Storage", 6, "Harbor Branch"),
                                            storage(70, "Hill Storage", 7, "Hill Branch")}),
                               100));
  backend.routeWhen("POST", kAddProductSearch, Json{{"keyword", "Jasmine"}}, 200,
                    addProductPage(Json::array({addProductRow(9, "Jasmine Rice", "Active")})));
  backend.routeWhen("POST", kAddProductSearch, Json{{"keyword", "Brown"}}, 200,
                    addProductPage(Json::array({addProductRow(12, "Brown Rice", "Active")})));
  backend.route("POST", kAddProductCopy, 200, envelope(Json{{"copied", 2}}));
}

}  // namespace tavoro::e2e
