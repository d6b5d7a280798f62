// The products screens: the catalogue's products with their variants, variant types,
// specification and units, as the product list, the product details and the variant details
// read and change them; and the supplies screen's product creation.
#include <QString>

#include <algorithm>
#include <cmath>
#include <variant>

#include "back_office.h"
#include "record_routes.h"

namespace demo {

namespace {

// Base path of the product routes below; ":store" and the later ":product", ":variant" and ":id"
// segments are what the handlers read back through call.param.
const QString kProducts = QStringLiteral("/admin/:store/products");

double numberOf(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return QString::fromStdString(value.get<std::string>()).trimmed().toDouble();
  return std::nan("");
}

// Anything that is not a string comes back as empty text, so a null, a missing field given a null
// default and a number such as 5 are all treated by the callers as "not filled in".
std::string trimmed(const Json& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()).trimmed().toStdString() : std::string();
}

// Equality for uniqueness checks: " Mug" and "mug" are the same. Two blank texts are also equal,
// so callers deal with blank values before comparing.
bool sameWords(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).trimmed().compare(QString::fromStdString(b).trimmed(), Qt::CaseInsensitive) == 0;
}

Reply notFound(const std::string& what) { return fail(404, what + " not found."); }

// Returns a copy of the record, or JSON null when the id is null or matches nothing, so a
// presented row keeps the key even when its reference is unset.
Json namedRecord(RecordStore& store, const char* kind, const Json& id) {
  const Json* record = id.is_null() ? nullptr : store.findById(kind, id);
  return record ? *record : Json();
}

// The largest integer "id" among the elements of every product's `list`, plus one.
std::int64_t nextNestedId(RecordStore& store, const char* list, const char* inner = nullptr) {
  // Starting at 1 gives the first id when no product has such a list. With `inner`, the children
  // share the number sequence of their parents: entries 4 and 7 with a child 9 give 10. The result
  // reserves nothing, so a caller needing several ids must count on from it itself.
  std::int64_t next = 1;
  for (const Json& product : store.records("products")) {
    for (const Json& element : product.value(list, Json::array())) {
      next = std::max(next, integerOf(element.value("id", Json()), 0) + 1);
      if (!inner) continue;
      for (const Json& child : element.value(inner, Json::array())) {
        next = std::max(next, integerOf(child.value("id", Json()), 0) + 1);
      }
    }
  }
  return next;
}

// Points into the store, so edits through it change the stored product; null when the route's
// product does not exist.
Json* productOf(RecordStore& store, const Call& call) { return store.findById("products", call.param("product")); }

// A variant of the route's product; none when either is missing or the variant is another's.
std::optional<VariantAt> variantOf(RecordStore& store, const Call& call) {
  Json* product = productOf(store, call);
  // The lookup gets only the variant id, so the pointer comparison below is what ties the variant
  // to the product in the path. It relies on both lookups returning pointers to the same stored
  // records, not to copies.
  const auto at = product ? findVariant(store, call.param("variant")) : std::nullopt;
  if (!at || at->product != product) return std::nullopt;
  return at;
}

// A product as the products screens read it: brand and category nested, its variants with the
// store's stock, and its price ranges.
Json presentAdminProduct(RecordStore& store, const Json& storeId, const Json& product) {
  // Works on a copy, so the nested brand, category and totals never end up in the stored product.
  Json out = product;
  out["category"] = namedRecord(store, "categories", product.value("category_id", Json()));
  out["brand"] = namedRecord(store, "brands", product.value("brand_id", Json()));
  Json variants = Json::array();
  std::vector<double> prices, wholesale;
  double quantity = 0;
  for (const Json& variant : product.value("variants", Json::array())) {
    // Skipped before anything is counted, so a deleted variant affects neither the count, the
    // stock total nor the price ranges.
    if (variant.value("is_deleted", false)) continue;
    Json shown = presentInventoryVariant(store, storeId, product, variant);
    // Stock is read from the presented variant because that is the one worked out for storeId; the
    // prices below come straight from the stored variant.
    quantity += numberOf(shown["total_quantity"]);
    // A null or missing price is NaN here and stays out of the range. Prices "10.00", null and 25
    // give a minimum of 10 and a maximum of 25.
    if (const double price = numberOf(variant.value("price", Json())); std::isfinite(price)) prices.push_back(price);
    if (const double price = numberOf(variant.value("wholesale_price", Json())); std::isfinite(price)) {
      wholesale.push_back(price);
    }
    variants.push_back(std::move(shown));
  }
  // The size has to be read before the next line moves the array away.
  out["variants_count"] = variants.size();
  out["variants"] = std::move(variants);
  out["total_quantity"] = quantity;
  // With no usable values neither key is written. The early return is also needed because
  // min_element on an empty vector returns end(), which must not be dereferenced.
  const auto range = [&out](const std::vector<double>& values, const char* low, const char* high) {
    if (values.empty()) return;
    out[low] = *std::min_element(values.begin(), values.end());
    out[high] = *std::max_element(values.begin(), values.end());
  };
  range(prices, "min_price", "max_price");
  range(wholesale, "min_wholesale_price", "max_wholesale_price");
  // These two lists are left out of the product because they have their own routes, the
  // specification and the variant types.
  out.erase("metadata");
  out.erase("variant_types");
  // newProduct stores neither flag, so the defaults are supplied on reading until an edit sets
  // them.
  if (!out.contains("show_in_counter")) out["show_in_counter"] = true;
  if (!out.contains("is_made_to_order")) out["is_made_to_order"] = false;
  return out;
}

// The common reply body of the product routes, so that reading, creating and changing a product
// all answer with the same shape for the store in the path.
Json productData(RecordStore& store, const Call& call, const Json& product) {
  return Json{{"product", presentAdminProduct(store, storeIdJson(call.param("store")), product)}};
}

// A name no other product has (any case); else the refusal.
std::optional<Reply> nameTaken(RecordStore& store, const std::string& name, const Json* self) {
  // A blank name is refused here too, so callers need no separate check for a required name.
  if (name.empty()) return fail(422, "The name field is required.");
  for (const Json& other : store.records("products")) {
    // `self` is compared by address, so it must point to the stored record and not to a copy. It
    // lets a product keep its own name or change only its case; creation passes null. Products
    // marked deleted and supplies still hold their names.
    if (&other != self && sameWords(other.value("name", ""), name)) return fail(422, "The name has already been taken.");
  }
  return std::nullopt;
}

std::optional<Reply> badReference(RecordStore& store, const Json& body, const char* field, const char* kind) {
  const auto it = body.find(field);
  // A missing or null reference is accepted, which lets a product have no category or brand and
  // lets an edit clear one.
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!store.findById(kind, *it)) return fail(422, std::string("The selected ") + field + " is invalid.");
  return std::nullopt;
}

// Stores a product without variants and returns it by value, so changes to the result do not reach
// the store. It checks nothing: callers must have validated the name and the references first.
Json newProduct(RecordStore& store, const std::string& name, const Json& body, const std::string& classification,
                const std::string& status) {
  // Only the code is built from this number. The record below carries no "id", so the insert has
  // to supply it, and callers read it from the returned product.
  std::int64_t next = 1;
  for (const Json& product : store.records("products")) next = std::max(next, integerOf(product.value("id", Json()), 0) + 1);
  // The number is padded to three digits and may grow beyond them: 7 gives "P-007" and 1234 gives
  // "P-1234". A blank description is stored as null; body["description"] is read only once the
  // trimmed text proved non-empty, because operator[] on a const object needs the key to exist.
  Json product = Json{{"code", QStringLiteral("P-%1").arg(next, 3, 10, QLatin1Char('0')).toStdString()},
                      {"company_id", 1},
                      {"category_id", body.value("category_id", Json())},
                      {"brand_id", body.value("brand_id", Json())},
                      {"name", name},
                      {"description", trimmed(body.value("description", Json())).empty() ? Json()
                                                                                          : Json(trimmed(body["description"]))},
                      {"status", status},
                      {"classification", classification},
                      {"is_serialized", false},
                      {"variants", Json::array()}};
  // The single place in these routes where a product enters the store, shared by creating,
  // duplicating and supply creation.
  return store.insert("products", std::move(product));
}

// A new variant of `product` from a create body's entry.
std::variant<Json, Reply> newVariant(RecordStore& store, const Json& product, const Json& entry, std::int64_t id,
                                     bool autoSku) {
  // Builds the variant without storing it; the caller appends it or returns the refusal. A blank
  // barcode skips the uniqueness check and is stored as null, so many variants can go without one.
  const std::string barCode = trimmed(entry.value("bar_code", Json()));
  if (!barCode.empty()) {
    for (const VariantAt& other : allVariants(store)) {
      if (sameWords(other.variant->value("bar_code", ""), barCode)) return fail(422, "The bar code has already been taken.");
    }
  }
  std::string sku = trimmed(entry.value("sku", Json()));
  // Only the product part is padded: product 12 and variant 45 give "SKU-012-45". Without autoSku
  // a blank SKU stays an empty string.
  if (sku.empty() && autoSku) {
    sku = QStringLiteral("SKU-%1-%2").arg(integerOf(product["id"], 0), 3, 10, QLatin1Char('0')).arg(id).toStdString();
  }
  // Runs after the generation step so that a generated SKU is checked as well, since someone may
  // have typed the same text by hand. Blank SKUs are exempt.
  if (!sku.empty()) {
    for (const VariantAt& other : allVariants(store)) {
      if (sameWords(other.variant->value("sku", ""), sku)) return fail(422, "The sku has already been taken.");
    }
  }
  // "base_unit_id" wins over "unit_id", and unit 1 is used when the entry has neither.
  const Json unitId = entry.value("base_unit_id", entry.value("unit_id", Json(1)));
  const std::string now = RecordStore::now();
  // An entry without a name takes the product's. The missing wholesale price stays null, which
  // keeps it out of the wholesale range, whereas price and cost default to "0.00" and do count as
  // values. Both timestamps use the one `now`, so they are equal on a new variant.
  Json variant = Json{{"id", id},
                      {"product_id", product["id"]},
                      {"company_id", 1},
                      {"name", trimmed(entry.value("name", Json())).empty() ? product.value("name", "")
                                                                             : trimmed(entry["name"])},
                      {"sku", sku},
                      {"bar_code", barCode.empty() ? Json() : Json(barCode)},
                      {"price", entry.value("price", Json("0.00"))},
                      {"wholesale_price", entry.value("wholesale_price", Json())},
                      {"cost_price", entry.value("cost_price", Json("0.00"))},
                      {"status", "Active"},
                      {"is_deleted", false},
                      {"base_unit_id", unitId},
                      {"base_unit", unitRef(store, unitId)},
                      {"serialized", false},
                      {"options", entry.value("options", Json::array())},
                      {"variant_units", Json::array()},
                      {"created_at", now},
                      {"updated_at", now}};
  return variant;
}

// ---- Variant types of a product ----------------------------------------------------------------

Json presentProductVariantType(RecordStore& store, const Json& product, const Json& entry) {
  // The full variant type is nested into a copy, which gives the search its "variant_type.name" to
  // look at while the stored entry keeps only the id.
  Json out = entry;
  out["product_id"] = textOf(product["id"]);
  out["variant_type"] = namedRecord(store, "variant_types", entry.value("variant_type_id", Json()));
  return out;
}

// The option texts as values of the product's variant type, keeping the ids of values it had.
Json valuesOf(RecordStore& store, const Json& entry, const Json& options) {
  Json values = Json::array();
  // Read once and counted up locally, because new values are not in the store until the caller
  // saves the returned array. If the entry has 4 "S" and 5 "M", the options are "M" and "L" and
  // the next free id is 10, then "M" keeps 5, "L" becomes 10 and "S" is dropped.
  std::int64_t next = nextNestedId(store, "variant_types", "values");
  for (const Json& option : options) {
    const std::string text = trimmed(option);
    if (text.empty()) continue;
    Json value;
    for (const Json& old : entry.value("values", Json::array())) {
      // The match is exact, including case, so changing "m" to "M" makes a new value with a new
      // id.
      if (old.value("value", "") == text) value = old;
    }
    // An id is used up only when no old value matched. The entry must already have its own "id",
    // since each new value refers back to it.
    if (value.is_null()) value = Json{{"id", next++}, {"product_variant_type_id", entry["id"]}, {"value", text}, {"is_deleted", false}};
    values.push_back(std::move(value));
  }
  return values;
}

// Registers the search, add, change and remove routes for the variant types of one product. The
// handlers run later and hold the store by reference, so the store must outlive them.
void serveProductVariantTypes(DemoServer& server) {
  RecordStore& store = server.store();
  const QString base = kProducts + QStringLiteral("/:product/variant-types");
  server.route("POST", base + QStringLiteral("/search"), [&store](Call& call) {
    Json* product = productOf(store, call);
    if (!product) return notFound("Product");
    std::vector<Json> rows;
    for (const Json& entry : product->value("variant_types", Json::array())) {
      rows.push_back(presentProductVariantType(store, *product, entry));
    }
    // Pointers are taken only after `rows` is complete, because a growing vector may move its
    // elements and leave earlier pointers dangling. The other searches here follow the same two
    // steps.
    std::vector<const Json*> candidates;
    for (const Json& row : rows) candidates.push_back(&row);
    return ok(searchPage(candidates, call.body, {"variant_type.name", "values.value"}));
  });
  server.route("POST", base, [&store](Call& call) {
    Json* product = productOf(store, call);
    if (!product) return notFound("Product");
    const Json typeId = call.body.value("variant_type_id", Json());
    if (typeId.is_null() || !store.findById("variant_types", typeId)) {
      return fail(422, "The selected variant type is invalid.");
    }
    Json& list = (*product)["variant_types"];
    // A product made by newProduct has no "variant_types", and operator[] then creates it as null,
    // so it is turned into an array before use.
    if (!list.is_array()) list = Json::array();
    for (const Json& entry : list) {
      // Both ids are compared as text, not as JSON values, and a type can be on a product only
      // once.
      if (textOf(entry.value("variant_type_id", Json())) == textOf(typeId)) {
        return fail(422, "The variant type is already added to this product.");
      }
    }
    // The id is set before the values are built because valuesOf copies it into each new value.
    // Passing "values" as well makes the number account for the ids of entries and of their
    // values.
    Json entry = Json{{"id", nextNestedId(store, "variant_types", "values")},
                      {"variant_type_id", typeId},
                      {"status", "Active"},
                      {"is_deleted", false},
                      {"created_at", RecordStore::now()},
                      {"updated_at", RecordStore::now()}};
    entry["values"] = valuesOf(store, entry, call.body.value("options", Json::array()));
    list.push_back(entry);
    // The list was changed in place through a pointer, so touch names the changed collection to
    // the store. Handlers that edit a product directly call it after their last change and before
    // answering.
    store.touch("products");
    return ok(Json{{"variant_type", presentProductVariantType(store, *product, entry)}},
              "Variant type added successfully.", 201);
  });
  // Finds the product and its entry together as pointers into the store. The second is null when
  // either is missing, and a non-null entry means the product is set too, so callers test only the
  // entry.
  const auto entryOf = [&store](const Call& call) -> std::pair<Json*, Json*> {
    Json* product = productOf(store, call);
    if (!product || !(*product)["variant_types"].is_array()) return {product, nullptr};
    for (Json& entry : (*product)["variant_types"]) {
      if (textOf(entry.value("id", Json())) == call.param("id")) return {product, &entry};
    }
    return {product, nullptr};
  };
  server.route("PUT", base + QStringLiteral("/:id"), [&store, entryOf](Call& call) {
    auto [product, entry] = entryOf(call);
    // The sent options then replace the whole set: values not among them are removed, and a body
    // without "options" leaves the entry with none.
    if (!entry) return notFound("Variant type");
    (*entry)["values"] = valuesOf(store, *entry, call.body.value("options", Json::array()));
    (*entry)["updated_at"] = RecordStore::now();
    store.touch("products");
    return ok(Json{{"variant_type", presentProductVariantType(store, *product, *entry)}},
              "Variant type updated successfully.");
  });
  server.route("DELETE", base + QStringLiteral("/:id"), [&store, entryOf](Call& call) {
    auto [product, entry] = entryOf(call);
    if (!entry) return notFound("Variant type");
    Json& list = (*product)["variant_types"];
    // The elements of a JSON array lie next to each other, so the pointer difference is the
    // entry's index; the third entry gives 2. The list must not change between finding the entry
    // and this line.
    list.erase(list.begin() + (entry - &list[0]));
    store.touch("products");
    return ok(Json::object(), "Variant type removed successfully.");
  });
}

// ---- Specification (name and value pairs) --------------------------------------------------------

void serveSpecification(DemoServer& server) {
  RecordStore& store = server.store();
  const QString base = kProducts + QStringLiteral("/:product/specification");
  server.route("GET", base, [&store](Call& call) {
    Json* product = productOf(store, call);
    if (!product) return notFound("Product");
    // A product that never had a specification answers with an empty list instead of an error.
    return ok(Json{{"metadata", product->value("metadata", Json::array())}});
  });
  // Shared by adding and changing, so a change must send both the name and the value even if only
  // one differs. Once it passes, both fields are known to be non-blank strings and can be read
  // directly.
  const auto validEntry = [](const Call& call) -> std::optional<Reply> {
    if (trimmed(call.body.value("name", Json())).empty()) return fail(422, "The name field is required.");
    if (trimmed(call.body.value("value", Json())).empty()) return fail(422, "The value field is required.");
    return std::nullopt;
  };
  server.route("POST", base, [&store, validEntry](Call& call) {
    Json* product = productOf(store, call);
    if (!product) return notFound("Product");
    if (auto refusal = validEntry(call)) return *refusal;
    Json& list = (*product)["metadata"];
    if (!list.is_array()) list = Json::array();
    // Ids are numbered across all products' specifications, not separately for each product.
    Json entry = Json{{"id", nextNestedId(store, "metadata")},
                      {"product_id", (*product)["id"]},
                      {"name", trimmed(call.body["name"])},
                      {"value", trimmed(call.body["value"])}};
    list.push_back(entry);
    store.touch("products");
    return ok(Json{{"metadata", entry}}, "Specification added successfully.", 201);
  });
  // The same contract as the lookup for variant types: pointers into the store, with a null entry
  // when the product, its list or the id is missing.
  const auto entryOf = [&store](const Call& call) -> std::pair<Json*, Json*> {
    Json* product = productOf(store, call);
    if (!product || !(*product)["metadata"].is_array()) return {product, nullptr};
    for (Json& entry : (*product)["metadata"]) {
      if (textOf(entry.value("id", Json())) == call.param("id")) return {product, &entry};
    }
    return {product, nullptr};
  };
  server.route("PUT", base + QStringLiteral("/:id"), [&store, entryOf, validEntry](Call& call) {
    auto [product, entry] = entryOf(call);
    if (!entry) return notFound("Specification");
    if (auto refusal = validEntry(call)) return *refusal;
    (*entry)["name"] = trimmed(call.body["name"]);
    (*entry)["value"] = trimmed(call.body["value"]);
    store.touch("products");
    return ok(Json{{"metadata", *entry}}, "Specification updated successfully.");
  });
  server.route("DELETE", base + QStringLiteral("/:id"), [&store, entryOf](Call& call) {
    auto [product, entry] = entryOf(call);
    if (!entry) return notFound("Specification");
    Json& list = (*product)["metadata"];
    // The index again comes from the pointer difference, so this must precede any other change to
    // the list.
    list.erase(list.begin() + (entry - &list[0]));
    store.touch("products");
    return ok(Json::object(), "Specification removed successfully.");
  });
}

// The only body fields a product edit copies; others are ignored without an error. Status is
// absent because its own route checks the allowed values, and classification cannot be changed by
// an edit at all.
const std::vector<std::string>& editableProductFields() {
  static const std::vector<std::string> fields{"name", "description", "category_id", "brand_id", "tags",
                                               "default_stock_location_id", "is_made_to_order", "code",
                                               "show_in_counter"};
  return fields;
}

}  // namespace

// Registers the routes of the products screens and the supply creation on the server. Handlers
// check first and write last where they edit a product, and answer with the presented form instead
// of the raw record.
void registerProductRoutes(DemoServer& server) {
  RecordStore& store = server.store();

  // The product list: every product but the supplies, the body's filters on the product's fields.
  server.route("POST", kProducts + QStringLiteral("/search"), [&store](Call& call) {
    const Json storeId = storeIdJson(call.param("store"));
    // A copy, because "exclude_status" is taken out of the filters before the search gets them.
    Json request = call.body;
    // The mere presence of a classification filter lets supplies through to the search, which then
    // applies the filter itself. The contains checks come first because operator[] would add the
    // missing keys.
    const bool classified = request.contains("filters") && request["filters"].is_object() &&
                            request["filters"].contains("classification");
    // "exclude_status": the list without archived products unless a status is chosen.
    Json excluded;
    if (request.contains("filters") && request["filters"].is_object() && request["filters"].contains("exclude_status")) {
      excluded = request["filters"]["exclude_status"];
      // Already applied in the loop below, so the search must not receive it as a filter on a
      // product field.
      request["filters"].erase("exclude_status");
    }
    std::vector<Json> rows;
    for (const Json& product : store.records("products")) {
      if (product.value("is_deleted", false)) continue;
      // A product without a classification counts as "For Sale" and is listed.
      if (!classified && product.value("classification", "For Sale") == "Supply") continue;
      if (!excluded.is_null() && textOf(product.value("status", Json())) == textOf(excluded)) continue;
      // Presented before searching, because "brand.name" and "category.name" exist only in the
      // presented form.
      rows.push_back(presentAdminProduct(store, storeId, product));
    }
    std::vector<const Json*> candidates;
    for (const Json& row : rows) candidates.push_back(&row);
    return ok(searchPage(candidates, request,
                         {"name", "code", "brand.name", "category.name", "variants.name", "variants.sku", "variants.bar_code"}));
  });

  server.route("GET", kProducts + QStringLiteral("/:product"), [&store](Call& call) {
    Json* product = productOf(store, call);
    if (!product) return notFound("Product");
    return ok(productData(store, call, *product));
  });

  server.route("POST", kProducts, [&store](Call& call) {
    const std::string name = trimmed(call.body.value("name", Json()));
    // The name and both references are checked before the insert, so a refused request stores
    // nothing.
    if (auto refusal = nameTaken(store, name, nullptr)) return *refusal;
    if (auto refusal = badReference(store, call.body, "category_id", "categories")) return *refusal;
    if (auto refusal = badReference(store, call.body, "brand_id", "brands")) return *refusal;
    // The default covers a missing classification and the next line a blank one; both end as "For
    // Sale". The product starts as a draft with no variants.
    const std::string classification = trimmed(call.body.value("classification", Json("For Sale")));
    const Json created = newProduct(store, name, call.body, classification.empty() ? "For Sale" : classification, "Draft");
    return ok(productData(store, call, created), "Product created successfully.", 201);
  });

  server.route("PATCH", kProducts + QStringLiteral("/:product"), [&store](Call& call) {
    Json* product = productOf(store, call);
    if (!product) return notFound("Product");
    // Tested before the fields are looked at, since the edits below index the body by key.
    if (!call.body.is_object()) return fail(422, "The given data was invalid.");
    if (call.body.contains("name")) {
      // Passing the stored product itself keeps it from clashing with its own current name.
      if (auto refusal = nameTaken(store, trimmed(call.body["name"]), product)) return *refusal;
    }
    if (auto refusal = badReference(store, call.body, "category_id", "categories")) return *refusal;
    if (auto refusal = badReference(store, call.body, "brand_id", "brands")) return *refusal;
    for (const std::string& field : editableProductFields()) {
      // Fields that were not sent keep their value. Only the name is trimmed; the others are
      // stored as sent, so a null category clears it.
      if (call.body.contains(field)) (*product)[field] = field == "name" ? Json(trimmed(call.body[field])) : call.body[field];
    }
    (*product)["updated_at"] = RecordStore::now();
    store.touch("products");
    return ok(productData(store, call, *product), "Product updated successfully.");
  });

  server.route("PATCH", kProducts + QStringLiteral("/:product/status"), [&store](Call& call) {
    Json* product = productOf(store, call);
    if (!product) return notFound("Product");
    static const std::vector<std::string> statuses{"Draft", "Active", "Archived", "Discontinued", "Coming Soon"};
    const std::string status = trimmed(call.body.value("status", Json()));
    // The comparison is exact, so "active" is refused while " Active " passes after trimming.
    if (std::find(statuses.begin(), statuses.end(), status) == statuses.end()) {
      return fail(422, "The selected status is invalid.");
    }
    (*product)["status"] = status;
    (*product)["updated_at"] = RecordStore::now();
    store.touch("products");
    return ok(productData(store, call, *product), "Product status updated successfully.");
  });

  // A copy: " (Copy)" on the name (numbered when taken), new variants without barcodes or stock.
  server.route("POST", kProducts + QStringLiteral("/:product/duplicate"), [&store](Call& call) {
    Json* product = productOf(store, call);
    if (!product) return notFound("Product");
    // A copy, so the later reads do not depend on `product` staying valid while newProduct inserts
    // into the same collection.
    const Json original = *product;
    std::string name = original.value("name", "") + " (Copy)";
    // The loop ends at the first free name: "Mug" becomes "Mug (Copy)", then "Mug (Copy 2)", then
    // "Mug (Copy 3)". The suffix keeps the name from being blank, which would otherwise be refused
    // forever.
    for (int n = 2; nameTaken(store, name, nullptr); ++n) {
      name = original.value("name", "") + " (Copy " + std::to_string(n) + ")";
    }
    // The original serves as the create body, so category, brand and description carry over; other
    // fields, such as tags, do not. The copy is a draft whatever the original's status.
    Json created = newProduct(store, name, original, original.value("classification", "For Sale"), "Draft");
    Json variants = Json::array();
    // Read once and counted up locally, because none of the new variants is stored until the loop
    // is done.
    std::int64_t next = nextVariantId(store);
    for (Json variant : original.value("variants", Json::array())) {
      variant["id"] = next++;
      variant["product_id"] = created["id"];
      variant["bar_code"] = nullptr;
      // The new product's id sets the copy's SKU apart from the original and from earlier copies:
      // "TEE-S" copied into product 15 becomes "TEE-S-COPY-15".
      variant["sku"] = variant.value("sku", "") + "-COPY-" + textOf(created["id"]);
      variant["variant_units"] = Json::array();
      variants.push_back(std::move(variant));
    }
    // `created` is only a copy of the inserted record, so the stored one is looked up again to
    // receive the variants and the specification.
    Json* stored = store.findById("products", created["id"]);
    (*stored)["variants"] = std::move(variants);
    (*stored)["metadata"] = original.value("metadata", Json::array());
    store.touch("products");
    return ok(productData(store, call, *stored), "Product duplicated successfully.", 201);
  });

  // Products are the company's: every store already sees them, so a copy has nothing to add.
  server.route("POST", kProducts + QStringLiteral("/copy"), [&store](Call& call) {
    const Json destinations = call.body.value("destination_storage_ids", Json::array());
    if (!destinations.is_array() || destinations.empty()) return fail(422, "The destination storage ids field is required.");
    // Nothing is written; the answer just reports how many products were asked for. "is_all" takes
    // precedence over "product_ids", and a list of three ids gives 3 whether or not they exist.
    const std::size_t count = call.body.value("is_all", false) ? store.records("products").size()
                                                               : call.body.value("product_ids", Json::array()).size();
    return ok(Json{{"copied", count}}, "Products copied successfully.");
  });

  // Variants of a product.
  const QString variants = kProducts + QStringLiteral("/:product/variants");
  server.route("POST", variants + QStringLiteral("/search"), [&store](Call& call) {
    Json* product = productOf(store, call);
    if (!product) return notFound("Product");
    const Json storeId = storeIdJson(call.param("store"));
    std::vector<Json> rows;
    for (const Json& variant : product->value("variants", Json::array())) {
      if (!variant.value("is_deleted", false)) rows.push_back(presentInventoryVariant(store, storeId, *product, variant));
    }
    std::vector<const Json*> candidates;
    for (const Json& row : rows) candidates.push_back(&row);
    return ok(searchPage(candidates, call.body, {"name", "sku", "bar_code"}));
  });
  server.route("POST", variants, [&store](Call& call) {
    Json* product = productOf(store, call);
    if (!product) return notFound("Product");
    const Json entries = call.body.value("variants", Json());
    if (!entries.is_array() || entries.empty()) return fail(422, "The variants field is required.");
    const bool autoSku = call.body.value("auto_generate_sku", false);
    std::int64_t next = nextVariantId(store);
    Json created = Json::array();
    // The variants are collected first and stored only when every entry has passed, so one refused
    // entry leaves the product as it was. The ids run on from a single starting number for the
    // same reason: nothing is stored in between.
    for (const Json& entry : entries) {
      auto made = newVariant(store, *product, entry, next++, autoSku);
      if (auto* refusal = std::get_if<Reply>(&made)) return *refusal;
      created.push_back(std::get<Json>(made));
    }
    for (const Json& variant : created) (*product)["variants"].push_back(variant);
    // Without this flag the status is left alone, so a draft stays a draft after gaining variants.
    if (call.body.value("activate_product", false)) (*product)["status"] = "Active";
    store.touch("products");
    const Json storeId = storeIdJson(call.param("store"));
    Json shown = Json::array();
    for (const Json& variant : created) shown.push_back(presentInventoryVariant(store, storeId, *product, variant));
    return ok(Json{{"variants", shown}}, "Variants created successfully.", 201);
  });
  server.route("GET", variants + QStringLiteral("/:variant"), [&store](Call& call) {
    const auto at = variantOf(store, call);
    if (!at) return notFound("Variant");
    return ok(Json{{"variant", presentInventoryVariant(store, storeIdJson(call.param("store")), *at->product, *at->variant)}});
  });
  server.route("PATCH", variants + QStringLiteral("/:variant"), [&store](Call& call) {
    const auto at = variantOf(store, call);
    if (!at) return notFound("Variant");
    return patchVariantFields(store, storeIdJson(call.param("store")), *at, call.body, "variant");
  });
  server.route("PATCH", variants + QStringLiteral("/:variant/status"), [&store](Call& call) {
    const auto at = variantOf(store, call);
    if (!at) return notFound("Variant");
    const std::string status = trimmed(call.body.value("status", Json()));
    // This handler asks only for non-blank text, with no list of statuses as for products; the
    // rest is left to patchVariantFields, which gets a body holding just this one field.
    if (status.empty()) return fail(422, "The status field is required.");
    return patchVariantFields(store, storeIdJson(call.param("store")), *at, Json{{"status", status}}, "variant");
  });
  serveVariantUnits(server, variants + QStringLiteral("/:variant"));

  serveProductVariantTypes(server);
  serveSpecification(server);

  // Pictures and recipes are not part of the demo catalogue: empty lists, uploads refused.
  server.route("POST", kProducts + QStringLiteral("/:product/images/search"), [](Call& call) {
    // Searching an empty set keeps the reply in the same page form as the other searches.
    return ok(searchPage({}, call.body, {}));
  });
  server.route("POST", kProducts + QStringLiteral("/:product/images"), [](Call&) {
    return fail(422, "Image uploads are not available on the demo server.");
  });
  server.route("DELETE", kProducts + QStringLiteral("/:product/images/:id"), [](Call&) { return notFound("Image"); });
  server.route("POST", variants + QStringLiteral("/:variant/ingredients/search"),
               [](Call& call) { return ok(searchPage({}, call.body, {})); });
  server.route("POST", variants + QStringLiteral("/:variant/ingredients"), [](Call&) {
    return fail(422, "Ingredients are not available on the demo server.");
  });
  server.route("DELETE", variants + QStringLiteral("/:variant/ingredients/:id"),
               [](Call&) { return notFound("Ingredient"); });
  server.route("POST", kProducts + QStringLiteral("/ingredients/search"),
               [&store](Call& call) { return variantPage(store, call, "Supply"); });
  // The same unit routes as above on a path that names no product, so the variant id alone
  // identifies the ingredient.
  serveVariantUnits(server, kProducts + QStringLiteral("/ingredients/:variant"));

  // The marketplace listing: the demo store is not linked.
  server.route("GET", kProducts + QStringLiteral("/orvel-hobbies"),
               [](Call&) { return ok(Json{{"linked", false}, {"hobbies", Json::array()}}); });
  server.route("PATCH", kProducts + QStringLiteral("/:product/orvel-listing"), [](Call&) {
    return fail(422, "The store is not linked to the marketplace.");
  });

  // The store storage's own categories.
  for (const QString& area : {QStringLiteral("products"), QStringLiteral("supplies")}) {
    // Both areas get identical handlers over the same records, so a category linked from the
    // products screen also shows on the supplies screen.
    server.route("POST", QStringLiteral("/admin/:store/") + area + QStringLiteral("/storage-categories/search"),
                 [&store](Call& call) {
                   const Json* storeRec = storeRecord(store, call.param("store"));
                   if (!storeRec) return notFound("Store");
                   std::vector<Json> rows;
                   for (const Json& link : store.records("storage_categories")) {
                     // Links belong to the storage and not to the store, so stores with the same
                     // storage id see the same categories.
                     if (textOf(link.value("storage_id", Json())) != textOf(storeRec->value("storage_id", Json()))) continue;
                     Json row = link;
                     row["category"] = namedRecord(store, "categories", link.value("category_id", Json()));
                     rows.push_back(std::move(row));
                   }
                   std::vector<const Json*> candidates;
                   for (const Json& row : rows) candidates.push_back(&row);
                   return ok(searchPage(candidates, call.body, {"category.name"}));
                 });
    server.route("POST", QStringLiteral("/admin/:store/") + area + QStringLiteral("/storage-categories"),
                 [&store](Call& call) {
                   const Json* storeRec = storeRecord(store, call.param("store"));
                   if (!storeRec) return notFound("Store");
                   const Json categoryId = call.body.value("category_id", Json());
                   if (categoryId.is_null() || !store.findById("categories", categoryId)) {
                     return fail(422, "The selected category id is invalid.");
                   }
                   for (const Json& link : store.records("storage_categories")) {
                     // Linking is repeatable: a pair that already exists is returned as it is,
                     // without a second record, and only a new link answers 201.
                     if (textOf(link.value("storage_id", Json())) == textOf(storeRec->value("storage_id", Json())) &&
                         textOf(link.value("category_id", Json())) == textOf(categoryId)) {
                       return ok(Json{{"storage_category", link}}, "Category linked successfully.");
                     }
                   }
                   const Json created = store.insert(
                       "storage_categories", Json{{"storage_id", storeRec->value("storage_id", Json())}, {"category_id", categoryId}});
                   return ok(Json{{"storage_category", created}}, "Category linked successfully.", 201);
                 });
  }

  // A supply product: one variant in the chosen unit, active at once.
  server.route("POST", QStringLiteral("/admin/:store/supplies/products"), [&store](Call& call) {
    const std::string name = trimmed(call.body.value("name", Json()));
    if (auto refusal = nameTaken(store, name, nullptr)) return *refusal;
    if (auto refusal = badReference(store, call.body, "category_id", "categories")) return *refusal;
    if (auto refusal = badReference(store, call.body, "brand_id", "brands")) return *refusal;
    if (auto refusal = badReference(store, call.body, "unit_id", "units")) return *refusal;
    // "Supply" keeps the product out of the default product list and makes it one that the
    // classification filter can ask for.
    const Json created = newProduct(store, name, call.body, "Supply", "Active");
    // newProduct returned a copy, so the stored product is fetched to append the variant to it.
    Json* product = store.findById("products", created["id"]);
    Json entry = Json{{"name", name}, {"base_unit_id", call.body.value("unit_id", Json(1))}};
    // The entry has no SKU or barcode, so the SKU is generated: product 8 and variant 21 give
    // "SKU-008-21". The unit falls back to 1 when the body names none.
    auto made = newVariant(store, *product, entry, nextVariantId(store), true);
    if (auto* refusal = std::get_if<Reply>(&made)) return *refusal;
    (*product)["variants"].push_back(std::get<Json>(made));
    store.touch("products");
    return ok(productData(store, call, *product), "Supply created successfully.", 201);
  });
}

}  // namespace demo
