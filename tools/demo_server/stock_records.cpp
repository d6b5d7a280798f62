// The catalogue's variants and the stock records shared by the back-office routes.
#include <algorithm>
#include <cmath>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

// Quantities and prices may be stored as numbers or as text, and both are read: "12.5" gives 12.5.
// A missing key, null, another type or a text that is no number gives 0, so the callers can
// calculate without checks.
double numberIn(const Json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end() || it->is_null()) return 0;
  if (it->is_number()) return it->get<double>();
  if (it->is_string()) return QString::fromStdString(it->get<std::string>()).toDouble();
  return 0;
}

// An absent id and an id without a record both give null, so the reader gets either a complete
// reference or none.
Json namedRef(RecordStore& store, const char* kind, const Json& id) {
  const Json* record = id.is_null() ? nullptr : store.findById(kind, id);
  if (!record) return nullptr;
  return Json{{"id", (*record)["id"]}, {"name", record->value("name", "")}};
}

// The stock records of the variant in the store, by id.
std::vector<Json*> stockRecords(RecordStore& store, const Json& storeId, const Json& variantId) {
  // A variant may have several stock records in one store. The pointers lead to the stored
  // records, which lets moveStock() change the quantities in place.
  std::vector<Json*> out;
  const std::string storeText = textOf(storeId), variantText = textOf(variantId);
  for (Json& stock : store.records("stocks")) {
    if (textOf(stock.value("store_id", Json())) == storeText && textOf(stock.value("variant_id", Json())) == variantText) {
      out.push_back(&stock);
    }
  }
  return out;
}

// Deleted locations are passed over. A store without a usable one gives null, and a new stock
// record then carries no location.
Json firstLocationOf(RecordStore& store, const Json& storeId) {
  for (const Json& location : store.records("stock_locations")) {
    if (textOf(location.value("store_id", Json())) == textOf(storeId) && !location.value("is_deleted", false)) {
      return location["id"];
    }
  }
  return nullptr;
}

}  // namespace

Json quantityJson(double value) {
  // Whole values go out as integers, so 3.0 is written as 3 while 2.5 stays as it is. The limit
  // lies just under 2^53, up to which a double holds every whole number exactly, and it keeps the
  // cast within the range of int64. Infinity equals its own trunc() and is stopped by isfinite().
  if (std::isfinite(value) && std::trunc(value) == value && std::abs(value) < 9e15) return std::int64_t(value);
  return value;
}

// Variants are nested in their products, so the search walks through all products and returns the
// first match with its owner. Both pointers lead into the store's records and allow changes in
// place.
std::optional<VariantAt> findVariant(RecordStore& store, const Json& variantId) {
  const std::string wanted = textOf(variantId);
  for (Json& product : store.records("products")) {
    auto variants = product.find("variants");
    if (variants == product.end() || !variants->is_array()) continue;
    for (Json& variant : *variants) {
      if (textOf(variant.value("id", Json())) == wanted) return VariantAt{&product, &variant};
    }
  }
  return std::nullopt;
}

std::vector<VariantAt> allVariants(RecordStore& store) {
  std::vector<VariantAt> out;
  for (Json& product : store.records("products")) {
    auto variants = product.find("variants");
    // Products whose "variants" are missing or no list are skipped, since they have nothing to
    // offer here.
    if (variants == product.end() || !variants->is_array()) continue;
    for (Json& variant : *variants) out.push_back({&product, &variant});
  }
  return out;
}

std::int64_t nextVariantId(RecordStore& store) {
  std::int64_t next = 1;
  // Products with the variants 4 and 9 give 10, an empty catalogue gives 1. An id that cannot be
  // read as a number counts as 0 and does not raise the result.
  for (const VariantAt& at : allVariants(store)) next = std::max(next, integerOf(at.variant->value("id", Json()), 0) + 1);
  return next;
}

Json* storeRecord(RecordStore& store, const std::string& storeId) { return store.findById("stores", storeId); }

// A storage has no name of its own here: it takes the name of its store, which is also nested with
// its id.
Json storageRef(RecordStore&, const Json& storeRecord) {
  return Json{{"id", storeRecord.value("storage_id", Json())},
              {"name", storeRecord.value("name", "")},
              {"store", Json{{"id", storeRecord["id"]}, {"name", storeRecord.value("name", "")}}}};
}

// This is the way back from storageRef(): the store is found by the "storage_id" in its record.
Json* storeOfStorage(RecordStore& store, const Json& storageId) { return store.find("stores", "storage_id", storageId); }

std::string availabilityOf(double quantity) {
  // The limits belong to the lower step: 0 and less is out of stock, 0.5 and 10 are low, 10.5 is
  // in stock.
  if (quantity <= 0) return "Out of Stock";
  if (quantity <= 10) return "Low Stock";
  return "In Stock";
}

Json presentInventoryVariant(RecordStore& store, const Json& storeId, const Json& product, const Json& variant) {
  // The result starts as a copy of the variant, so its own fields stay and the stored record is
  // not changed by the figures added for this one store.
  Json out = variant;
  const double quantity = stockIn(store, storeId, variant["id"]);
  const Json* storeRec = store.findById("stores", storeId);
  out["storage_id"] = storeRec ? storeRec->value("storage_id", Json()) : Json();
  out["total_quantity"] = quantityJson(quantity);
  out["total_reserved_quantity"] = 0;
  out["availability"] = availabilityOf(quantity);
  out["product_name"] = product.value("name", "");
  out["classification"] = product.value("classification", "For Sale");
  out["category_id"] = product.value("category_id", Json());
  out["brand_id"] = product.value("brand_id", Json());
  out["product"] = Json{{"id", product["id"]},
                        {"name", product.value("name", "")},
                        {"code", product.value("code", "")},
                        {"brand", namedRef(store, "brands", product.value("brand_id", Json()))},
                        {"category", namedRef(store, "categories", product.value("category_id", Json()))}};
  const double cost = numberIn(variant, "cost_price");
  // The value is rounded to hundredths: a cost of 1.999 times 3 is 5.997, which becomes 600 / 100
  // and goes out as 6. A variant without a cost price counts as 0.
  out["total_stock_cost"] = quantityJson(std::round(cost * quantity * 100) / 100);
  return out;
}

// A variant that no longer exists gives null, so records that still mention it can be shown.
Json variantRef(RecordStore& store, const Json& variantId) {
  const auto at = findVariant(store, variantId);
  if (!at) return nullptr;
  const Json& product = *at->product;
  return Json{{"id", (*at->variant)["id"]},
              {"sku", at->variant->value("sku", "")},
              {"name", at->variant->value("name", "")},
              {"base_unit", at->variant->value("base_unit", Json())},
              {"product",
               Json{{"id", product["id"]},
                    {"name", product.value("name", "")},
                    {"brand", namedRef(store, "brands", product.value("brand_id", Json()))},
                    {"category", namedRef(store, "categories", product.value("category_id", Json()))}}}};
}

Json userRef(RecordStore& store, const Json& userId) {
  // Only the id and the two names are copied, so nothing else from the user's record reaches a
  // reply through this reference.
  const Json* user = userId.is_null() ? nullptr : store.findById("users", userId);
  if (!user) return nullptr;
  return Json{{"id", (*user)["id"]}, {"first_name", user->value("first_name", "")}, {"last_name", user->value("last_name", "")}};
}

Json moveStock(RecordStore& store, const Json& storeId, const Json& variantId, double delta, const StockMove& move,
               const Json* user) {
  // The shortage is checked before anything is written, so a StockShort leaves both stock and
  // movements as they were. The small tolerance absorbs rounding: 0.3 less 0.1 three times ends at
  // about -3e-17 in doubles and would otherwise be refused.
  const double before = stockIn(store, storeId, variantId);
  if (before + delta < -1e-9) {
    const auto at = findVariant(store, variantId);
    const std::string name = at ? at->product->value("name", "") : textOf(variantId);
    throw StockShort("Insufficient stock for " + name + ".");
  }
  std::vector<Json*> records = stockRecords(store, storeId, variantId);
  if (delta > 0) {
    // Incoming stock goes to the variant's first record. If there is none, one is created with the
    // quantity 0, so that the addition below is the same in both cases.
    Json* target = records.empty() ? nullptr : records.front();
    if (!target) {
      Json created = Json{{"store_id", storeId}, {"variant_id", variantId},
                          {"stock_location_id", firstLocationOf(store, storeId)}, {"quantity", 0}};
      const Json& inserted = store.insert("stocks", std::move(created));
      target = store.findById("stocks", inserted["id"]);
    }
    (*target)["quantity"] = quantityJson(numberIn(*target, "quantity") + delta);
    // A null cost price means that the move brings none, and the record keeps the one it has.
    if (!move.costPrice.is_null()) (*target)["cost_price"] = move.costPrice;
  } else {
    // Outgoing stock is taken from the records in turn: with 3 and 5 in stock a delta of -4 takes
    // 3 and then 1, leaving 0 and 4. A record below zero counts as empty. A delta of 0 changes no
    // quantity but is still entered as a movement.
    double owed = -delta;
    for (Json* stock : records) {
      if (owed <= 0) break;
      const double taken = std::min(owed, std::max(0.0, numberIn(*stock, "quantity")));
      (*stock)["quantity"] = quantityJson(numberIn(*stock, "quantity") - taken);
      owed -= taken;
    }
  }
  store.touch("stocks");

  const Json* storeRec = store.findById("stores", storeId);
  Json movement = Json::object();
  movement["store_id"] = storeId;
  movement["storage_id"] = storeRec ? storeRec->value("storage_id", Json()) : Json();
  movement["variant_id"] = variantId;
  // The names are copied into the movement, so renaming the product later does not alter it. If
  // the variant is gone the three fields are left out.
  if (const auto at = findVariant(store, variantId)) {
    movement["product_name"] = at->product->value("name", "");
    movement["variant_name"] = at->variant->value("name", "");
    movement["sku"] = at->variant->value("sku", "");
  }
  movement["movement_type"] = move.type;
  // The quantity keeps its sign: taking 4 from 8 is entered as -4, with 8 before and 4 after.
  movement["quantity"] = quantityJson(delta);
  movement["quantity_before"] = quantityJson(before);
  movement["quantity_after"] = quantityJson(before + delta);
  movement["reference_type"] = move.referenceType.empty() ? Json() : Json(move.referenceType);
  movement["reference_id"] = move.referenceId;
  movement["reference"] = move.reference.empty() ? Json() : Json(move.reference);
  movement["notes"] = move.notes.empty() ? Json() : Json(move.notes);
  movement["created_by_id"] = user ? (*user)["id"] : Json();
  // The caller receives a copy of the entry with whatever insert() added to it; changing that copy
  // does not change the record.
  return store.insert("movements", std::move(movement));
}

}  // namespace demo
