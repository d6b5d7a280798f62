// What the back-office route files share: the catalogue's variants as the product, inventory and
// supplies screens read them, and stock quantities with the movements that change them.
//
// Stock lives in "stocks" records (a variant's quantity in one stock location of one store); a
// store's quantity of a variant is the sum over its locations. Every change goes through
// moveStock, which records one "movements" record with the store's quantity before and after.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo_server.h"

namespace demo {

// A quantity as sent: a whole number stays an integer in the JSON.
Json quantityJson(double value);

// {id, name, abbreviation, is_default} of a unit, null when there is none.
Json unitRef(RecordStore& store, const Json& unitId);
// A unit conversion with its two units.
Json presentUnitConversion(RecordStore& store, const Json& record);

// A variant inside its product (the catalogue keeps variants nested in "products").
struct VariantAt {
  Json* product = nullptr;
  Json* variant = nullptr;
};
std::optional<VariantAt> findVariant(RecordStore& store, const Json& variantId);
// Every variant of every product, in catalogue order.
std::vector<VariantAt> allVariants(RecordStore& store);
// The next id for a new variant (variants are numbered across all products).
std::int64_t nextVariantId(RecordStore& store);

// The store a route's ":store" names; null when none.
Json* storeRecord(RecordStore& store, const std::string& storeId);
// {id, name, store {id, name}} of the store's storage.
Json storageRef(RecordStore& store, const Json& storeRecord);
// The storage (as its store record) with that storage id; null when none.
Json* storeOfStorage(RecordStore& store, const Json& storageId);

// "In Stock", "Low Stock" (10 or fewer) or "Out of Stock".
std::string availabilityOf(double quantity);

// The variant as the inventory and supplies screens read it in `storeId`: its own fields, the
// product's name, brand and category nested, the store's total quantity and availability.
Json presentInventoryVariant(RecordStore& store, const Json& storeId, const Json& product, const Json& variant);
// The short form movements and stock-count lines carry: {id, sku, name, product {..}}.
Json variantRef(RecordStore& store, const Json& variantId);
// {id, first_name, last_name} of a user, null when none.
Json userRef(RecordStore& store, const Json& userId);

struct StockMove {
  std::string type;           // "stock_in", "stock_out", "transfer_in", "transfer_out", "adjustment", "sale"
  std::string referenceType;  // "goods_receipt", "transfer", "stock_count", "order", "withdrawal"
  Json referenceId;           // the record it belongs to (null for none)
  std::string reference;      // its code as shown ("GR-0004")
  std::string notes;
  Json costPrice;             // a stock in's cost of one base unit (null for none)
};

// A decrease below what the store holds; the message is the refusal the screens show.
struct StockShort : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Changes the store's quantity of the variant by `delta` base units: an increase goes to the
// variant's first stock record in the store (a new one in the store's first location when it
// has none), a decrease is taken from its records in order. Records the movement and returns it.
// A decrease below zero throws StockShort and changes nothing.
Json moveStock(RecordStore& store, const Json& storeId, const Json& variantId, double delta, const StockMove& move,
               const Json* user);

// A restock of the route's store: a goods receipt ("GR-0004") of the body's "items" (each
// "variant_id", "quantity", "stock_quantity" in base units when the unit differs, "cost_price",
// "serial_numbers"), with "supplier_id", "reference_code" and "notes"; a "stock_in" movement per
// line and the variant's last cost price. 422 for a line, supplier or serial number it cannot take,
// before anything changes; data {"goods_receipt": …} otherwise.
Reply receiveStock(RecordStore& store, Call& call);

// A page of the store's variants for a list body (keyword, filters with "name_starts_with" on the
// product's name, sort, page): supply products' for "Supply", the others' for "".
Reply variantPage(RecordStore& store, const Call& call, const std::string& classification);
// The body's editable fields over the variant (a changed base unit brings its record along), the
// variant sent back under `wrap` (or as the data itself for none). A taken SKU is refused.
Reply patchVariantFields(RecordStore& store, const Json& storeId, VariantAt at, const Json& body, const char* wrap);
// The variant unit routes under `variantBase` (a pattern with ":variant"): units/search, units,
// units/:unit/price, units/:unit/default and DELETE units/:unit.
void serveVariantUnits(DemoServer& server, const QString& variantBase);
// ":store" as the JSON the records hold (an integer when it is one).
Json storeIdJson(const std::string& storeId);

// The route groups of the back office.
void registerReferenceRoutes(DemoServer& server);
void registerExpenseRoutes(DemoServer& server);
void registerInventoryRoutes(DemoServer& server);
void registerProductRoutes(DemoServer& server);
void registerReturnRoutes(DemoServer& server);

}  // namespace demo
