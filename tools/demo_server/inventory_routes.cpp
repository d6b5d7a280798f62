// The inventory screens: the store's variants with their stock, movements, transfers, stock
// counts, goods receipts, and the stock operations that change quantities (restock, withdrawal,
// transfer, stock count), each recording its movements. The supplies screens use the same
// variant routes on supply products.
#include <QDate>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <variant>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

// Reads a quantity or price that may arrive as a number or as text: 12.5 and " 12.5 " both give
// 12.5, and text that does not parse gives 0. Null, a bool, an object or an array gives NaN, so
// callers test with std::isfinite to tell a missing value from a real one.
double numberOf(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return QString::fromStdString(value.get<std::string>()).trimmed().toDouble();
  return std::nan("");
}

// Anything that is not a string counts as empty text, so a missing or null field and a blank one
// look the same to the required-field checks that call this.
std::string trimmed(const Json& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()).trimmed().toStdString() : std::string();
}

// Builds a document code from a record id, zero-padded to at least four digits: prefix "GR-" with
// id 7 gives "GR-0007", while id 12345 keeps all its digits as "GR-12345". Since the id is needed
// first, each operation inserts its record and adds the code afterwards.
std::string codeOf(const char* prefix, const Json& id) {
  return std::string(prefix) + QStringLiteral("%1").arg(integerOf(id, 0), 4, 10, QLatin1Char('0')).toStdString();
}

// Compares ids by their text, so an id sent as the string "5" matches a stored number 5. Comparing
// the Json values directly would treat them as different.
bool sameText(const Json& a, const Json& b) { return textOf(a) == textOf(b); }

// Records of a kind that belong to the route's store.
std::vector<const Json*> ofStore(RecordStore& store, const std::string& kind, const std::string& storeId) {
  // The pointers lead into the store's own array of that kind. Inserting a record of the same kind
  // may move the array, so the result is for reading straight away and must not be kept across an
  // insert.
  std::vector<const Json*> out;
  for (const Json& record : store.records(kind)) {
    if (textOf(record.value("store_id", Json())) == storeId) out.push_back(&record);
  }
  return out;
}

// Takes a filter out of the request, so that searchPage does not match it against a field.
Json takeFilter(Json& request, const char* key) {
  // Each step is tested before it is indexed, because indexing a mutable Json object with a
  // missing key would add that key to the request.
  if (!request.is_object() || !request.contains("filters") || !request["filters"].is_object()) return nullptr;
  Json& filters = request["filters"];
  const auto it = filters.find(key);
  if (it == filters.end()) return nullptr;
  // The value is copied before the erase, which destroys the original. The filter leaves the
  // request even when it is blank, so a start date of " " means no limit instead of a search for
  // blank text.
  Json value = *it;
  filters.erase(it);
  if (value.is_string() && trimmed(value).empty()) return nullptr;
  return value;
}

// "Stock In", "stock_in" and "STOCK-IN" name the same movement type.
QString typeWord(const std::string& text) {
  // Only case, outer blanks, spaces and dashes are evened out: " Stock-In " becomes "stock_in",
  // but "stockin" stays a different word. Both sides of a comparison have to go through this.
  QString word = QString::fromStdString(text).trimmed().toLower();
  word.replace(u' ', u'_');
  word.replace(u'-', u'_');
  return word;
}

// Keeps the records whose date field's day lies within the request's "start_date" and
// "end_date" filters (yyyy-MM-dd or an ISO date-time; either end may be missing).
std::vector<const Json*> withinDates(std::vector<const Json*> records, Json& request, const char* field) {
  // Both filters are taken out before the early return below, so neither stays behind in the
  // request. The caller must therefore pass its own copy of the request and hand that same copy on
  // to searchPage.
  const Json start = takeFilter(request, "start_date"), end = takeFilter(request, "end_date");
  // The first ten characters of an ISO date-time are its day, and days written yyyy-MM-dd sort as
  // text in calendar order, so plain string comparison is enough. With an end of "2024-03-31", a
  // record of "2024-03-31T22:10:00Z" is cut to the same day and kept: both ends are inclusive.
  const std::string from = start.is_null() ? std::string() : textOf(start).substr(0, 10);
  const std::string to = end.is_null() ? std::string() : textOf(end).substr(0, 10);
  if (from.empty() && to.empty()) return records;
  std::vector<const Json*> kept;
  for (const Json* record : records) {
    const std::string day = textOf(record->value(field, Json())).substr(0, 10);
    // A record without a date cannot be placed in a range, so it drops out once either end is
    // given. Without any limit the function has already returned and such records stay.
    if (day.empty()) continue;
    if (!from.empty() && day < from) continue;
    if (!to.empty() && day > to) continue;
    kept.push_back(record);
  }
  return kept;
}

Reply notFound(const std::string& what) { return fail(404, what + " not found."); }

}  // namespace

// ---- Variants ---------------------------------------------------------------------------------

namespace {

// The store's variants as flat rows: the fields the inventory table sorts and filters by.
std::vector<Json> inventoryRows(RecordStore& store, const std::string& storeId, const std::string& classification) {
  // The rows are built new for each call and owned by the caller. They are presented copies, so
  // changing one does not change the stored variant.
  std::vector<Json> rows;
  for (const VariantAt& at : allVariants(store)) {
    if (at.variant->value("is_deleted", false)) continue;
    // A product without a classification counts as "For Sale". An empty `classification` argument
    // asks for everything except supplies, and a given one asks for exactly that class, which is
    // how the inventory and supplies screens split the same variants between them.
    const std::string kind = at.product->value("classification", "For Sale");
    if (!classification.empty() && kind != classification) continue;
    if (classification.empty() && kind == "Supply") continue;
    rows.push_back(presentInventoryVariant(store, storeId, *at.product, *at.variant));
  }
  return rows;
}

}  // namespace

// Answers one page of variants for the inventory or the supplies screen. The rows from
// inventoryRows are narrowed by the first letters of the product name, and searchPage does the
// remaining filtering, searching and paging.
Reply variantPage(RecordStore& store, const Call& call, const std::string& classification) {
  // A copy, because takeFilter removes keys and the call is const. "name_starts_with" has to be
  // taken out before searchPage runs, as it is a rule of its own and not a field of the rows.
  Json request = call.body;
  const Json letter = takeFilter(request, "name_starts_with");
  std::vector<Json> rows = inventoryRows(store, call.param("store"), classification);
  std::vector<const Json*> candidates;
  const QString prefix = QString::fromStdString(textOf(letter)).toLower();
  // The candidates point into `rows`, so `rows` must be complete before this loop and stay alive
  // until searchPage has returned.
  for (const Json& row : rows) {
    if (!letter.is_null() && !QString::fromStdString(row.value("product_name", "")).toLower().startsWith(prefix)) continue;
    candidates.push_back(&row);
  }
  return ok(searchPage(candidates, request, {"name", "sku", "bar_code", "product_name", "product.brand.name",
                                             "product.category.name"}));
}

namespace {

// The whitelist of what a PATCH may write. A body key outside it is ignored without an error, so
// ids, stock figures and the variant's units cannot be overwritten through patchVariantFields. A
// new editable field needs an entry here.
const std::vector<std::string>& editableVariantFields() {
  static const std::vector<std::string> fields{"name", "sku", "bar_code", "qr_code", "upc_ean", "price",
                                               "wholesale_price", "installment_price", "cost_price", "description",
                                               "status", "base_unit_id", "stock_location_id", "reorder_point"};
  return fields;
}

}  // namespace

// Writes the whitelisted fields of `body` into the stored variant and answers with it presented
// anew. `wrap` names the key the variant is put under, so "variant" gives {"variant": {…}}, while
// a null `wrap` returns the variant itself as the data. `at` is copied, but its pointers lead to
// the stored records, so the edits reach the store.
Reply patchVariantFields(RecordStore& store, const Json& storeId, VariantAt at, const Json& body, const char* wrap) {
  if (!body.is_object()) return fail(422, "The given data was invalid.");
  const std::string sku = trimmed(body.value("sku", Json()));
  if (!sku.empty()) {
    // A sku must be unique across all products, whatever its case: "ab-1" is refused when another
    // variant has "AB-1". The pointer comparison leaves out the variant being edited, which would
    // otherwise clash with itself when its sku is sent back unchanged. A blank sku skips the
    // check, so several variants may have none.
    for (const VariantAt& other : allVariants(store)) {
      if (other.variant != at.variant && QString::fromStdString(other.variant->value("sku", "")).compare(
                                             QString::fromStdString(sku), Qt::CaseInsensitive) == 0) {
        return fail(422, "The sku has already been taken.");
      }
    }
  }
  for (const std::string& field : editableVariantFields()) {
    // The test is for presence and not for a value, so sending null clears a field while leaving
    // the key out keeps it.
    if (body.contains(field)) (*at.variant)[field] = body[field];
  }
  // The variant carries a copy of its unit next to the unit's id. Both have to change together, or
  // readers of "base_unit", such as fastMoving, would show the former unit.
  if (body.contains("base_unit_id")) (*at.variant)["base_unit"] = unitRef(store, body["base_unit_id"]);
  (*at.variant)["updated_at"] = RecordStore::now();
  // Edits made through a record pointer do not announce themselves to the store. This marks the
  // kind as changed, which the saving after a successful call goes by.
  store.touch("products");
  Json presented = presentInventoryVariant(store, storeId, *at.product, *at.variant);
  if (!wrap) return ok(std::move(presented), "Product updated successfully.");
  Json data = Json::object();
  data[wrap] = std::move(presented);
  return ok(std::move(data), "Product updated successfully.");
}

namespace {

// Gives the short {id, name} form of a store that the screens show beside a record, or null when
// the id is missing or matches no store.
Json storeRefOf(RecordStore& store, const Json& storeId) {
  const Json* record = store.findById("stores", storeId);
  if (!record) return nullptr;
  return Json{{"id", (*record)["id"]}, {"name", record->value("name", "")}};
}

// Adds to a copy of a stock record what the client shows but the store does not hold: a code made
// from the id, and the store, location and supplier looked up by their ids. The record must have
// an "id".
Json presentStock(RecordStore& store, const Json& stock) {
  Json out = stock;
  out["code"] = codeOf("STK-", stock["id"]);
  // Records without an "initial_quantity" show their present quantity there, and 0 when they have
  // neither.
  out["initial_quantity"] = stock.value("initial_quantity", stock.value("quantity", Json(0)));
  out["reserved_quantity"] = 0;
  const Json* storeRec = store.findById("stores", stock.value("store_id", Json()));
  // The key is set only when the store is found, whereas "store", "stock_location" and "supplier"
  // below are present in any case and null when nothing matches.
  if (storeRec) out["storage"] = storageRef(store, *storeRec);
  out["store"] = storeRefOf(store, stock.value("store_id", Json()));
  const Json* location = store.findById("stock_locations", stock.value("stock_location_id", Json()));
  out["stock_location"] = location ? Json{{"id", (*location)["id"]}, {"name", location->value("name", "")}} : Json();
  const Json* supplier = store.findById("suppliers", stock.value("supplier_id", Json()));
  out["supplier"] = supplier ? Json{{"id", (*supplier)["id"]}, {"name", supplier->value("name", "")}} : Json();
  return out;
}

// ---- Movements and records ------------------------------------------------------------------------

Json presentMovement(RecordStore& store, const Json& movement) {
  // The stored movement stays flat, with ids and "reference_…" fields. The nested objects are
  // added to this copy only.
  Json out = movement;
  out["variant"] = variantRef(store, movement.value("variant_id", Json()));
  out["created_by"] = userRef(store, movement.value("created_by_id", Json()));
  out["store"] = storeRefOf(store, movement.value("store_id", Json()));
  const Json* storeRec = store.findById("stores", movement.value("store_id", Json()));
  out["storage"] = storeRec ? storageRef(store, *storeRec) : Json();
  // Gathers the flat reference fields into one object under the key "reference", which until here
  // held the plain code text. The values are read from `movement` and not from `out`, since `out`
  // is what is being overwritten.
  out["reference"] = Json{{"type", movement.value("reference_type", Json())},
                          {"id", movement.value("reference_id", Json())},
                          {"reference", movement.value("reference", Json())},
                          {"status", "Completed"}};
  return out;
}

// Serves both the store-wide movement list and that of a single variant. An empty `variantId`
// means all variants of the store.
Reply movementPage(RecordStore& store, const Call& call, const std::string& variantId) {
  Json request = call.body;
  // The type is taken out of the request because it is compared by typeWord: a filter of "Stock
  // In" has to find a stored "stock_in", which a plain field match would miss.
  const Json type = takeFilter(request, "movement_type");
  std::vector<const Json*> candidates;
  for (const Json* movement : ofStore(store, "movements", call.param("store"))) {
    if (!variantId.empty() && textOf(movement->value("variant_id", Json())) != variantId) continue;
    if (!type.is_null() && typeWord(textOf(movement->value("movement_type", Json()))) != typeWord(textOf(type))) continue;
    candidates.push_back(movement);
  }
  candidates = withinDates(std::move(candidates), request, "created_at");
  // Without a sort of its own the list is ordered by time, newest first. A request that names
  // "sort_by" keeps its own order.
  if (!request.contains("sort_by")) {
    request["sort_by"] = "created_at";
    request["order_by"] = "DESC";
  }
  // Newest first among movements of the same moment: the later id.
  std::stable_sort(candidates.begin(), candidates.end(), [](const Json* a, const Json* b) {
    return integerOf(a->value("id", Json()), 0) > integerOf(b->value("id", Json()), 0);
  });
  return ok(searchPage(candidates, request, {"movement_type", "reference", "notes", "variant_name", "product_name"},
                       [&store](const Json& movement) { return presentMovement(store, movement); }));
}

// Takes the record by value, so the variant details are added to a copy and the stored lines keep
// only the variant's id. A record without an "items" array passes through unchanged.
Json withLines(RecordStore& store, Json record) {
  if (record.contains("items") && record["items"].is_array()) {
    for (Json& line : record["items"]) line["variant"] = variantRef(store, line.value("variant_id", Json()));
  }
  return record;
}

// With `detail` the lines are included, each with its variant. Without it they are dropped, which
// keeps the rows of a list small. presentStockCount and presentGoodsReceipt follow the same rule.
Json presentTransfer(RecordStore& store, const Json& transfer, bool detail) {
  Json out = detail ? withLines(store, transfer) : transfer;
  if (!detail) out.erase("items");
  for (const char* side : {"from", "to"}) {
    // Each side's key is built from its name: "from" gives "from_storage", which is filled from
    // the store that "from_storage_id" belongs to, or with null when there is none.
    const std::string key = std::string(side) + "_storage";
    const Json* storeRec = storeOfStorage(store, transfer.value(key + "_id", Json()));
    out[key] = storeRec ? storageRef(store, *storeRec) : Json();
  }
  out["requested_by"] = userRef(store, transfer.value("requested_by_id", Json()));
  // transferStock completes a transfer in a single call, so one user stands for all four steps and
  // only "requested_by_id" is stored.
  out["approved_by"] = out["requested_by"];
  out["shipped_by"] = out["requested_by"];
  out["received_by"] = out["requested_by"];
  return out;
}

// Takes a stored count and adds its author, store and storage, each null where the record has no
// matching id.
Json presentStockCount(RecordStore& store, const Json& count, bool detail) {
  Json out = detail ? withLines(store, count) : count;
  if (!detail) out.erase("items");
  out["created_by"] = userRef(store, count.value("created_by_id", Json()));
  const Json* storeRec = store.findById("stores", count.value("store_id", Json()));
  out["storage"] = storeRec ? storageRef(store, *storeRec) : Json();
  out["store"] = storeRefOf(store, count.value("store_id", Json()));
  return out;
}

// The supplier is optional on a receipt, so "supplier" may be null. The receiving user is looked
// up from "received_by_id".
Json presentGoodsReceipt(RecordStore& store, const Json& receipt, bool detail) {
  Json out = detail ? withLines(store, receipt) : receipt;
  if (!detail) out.erase("items");
  const Json* supplier = store.findById("suppliers", receipt.value("supplier_id", Json()));
  out["supplier"] = supplier ? Json{{"id", (*supplier)["id"]}, {"name", supplier->value("name", "")}} : Json();
  out["received_by"] = userRef(store, receipt.value("received_by_id", Json()));
  return out;
}

// A page of the store's records of a kind, newest first unless the request sorts otherwise.
Reply recordPage(RecordStore& store, const Call& call, const std::string& kind, std::vector<std::string> searchable,
                 const std::function<Json(const Json&)>& present, const std::function<bool(const Json&)>& mine = {}) {
  Json request = call.body;
  std::vector<const Json*> candidates;
  for (const Json& record : store.records(kind)) {
    // `mine` replaces the store test and is not added to it, so a caller that passes one must
    // check the store itself. Transfers need this because they belong to two stores.
    const bool belongs = mine ? mine(record) : textOf(record.value("store_id", Json())) == call.param("store");
    if (belongs) candidates.push_back(&record);
  }
  // Ids grow with each insert, so the higher id is the newer record. Sorting by id here gives the
  // order used when the request asks for no other.
  std::stable_sort(candidates.begin(), candidates.end(), [](const Json* a, const Json* b) {
    return integerOf(a->value("id", Json()), 0) > integerOf(b->value("id", Json()), 0);
  });
  return ok(searchPage(candidates, request, searchable, present));
}

// ---- Stock operations -------------------------------------------------------------------------

struct Line {
  // The id just as the request sent it, either a number or text. Comparisons therefore go through
  // textOf.
  Json variantId;
  double quantity = 0;       // in the unit chosen
  double baseQuantity = 0;   // in the variant's base unit
  // The whole request item, from which the operations read their optional keys later, such as
  // "notes", "cost_price" and "serial_numbers".
  Json raw;
};

// The body's "items", each with a variant that exists and a positive quantity; else the refusal.
std::variant<std::vector<Line>, Reply> readLines(RecordStore& store, const Json& body, const char* quantityKey,
                                                 const char* baseKey, bool zeroAllowed = false) {
  // The two key names differ between operations. For a restock of 2 boxes of 12, the item
  // {"quantity": 2, "stock_quantity": 24} gives quantity 2 and baseQuantity 24. Without
  // "stock_quantity" the quantity is taken to be in the base unit already.
  const Json items = body.is_object() ? body.value("items", Json()) : Json();
  if (!items.is_array() || items.empty()) return fail(422, "The items field is required.");
  std::vector<Line> lines;
  for (const Json& item : items) {
    // Since each line's variant is found here, the operations that follow may use the result of
    // findVariant without testing it. The first bad line refuses the whole request.
    if (!item.is_object() || !findVariant(store, item.value("variant_id", Json()))) {
      return fail(422, "The selected variant is invalid.");
    }
    Line line{item["variant_id"], numberOf(item.value(quantityKey, Json())), 0, item};
    line.baseQuantity = item.contains(baseKey) ? numberOf(item[baseKey]) : line.quantity;
    // The finite test also catches a missing quantity, which numberOf turns into NaN. Zero is
    // allowed only for stock counts, where it means that nothing was found on the shelf.
    const bool valid = std::isfinite(line.baseQuantity) && (zeroAllowed ? line.baseQuantity >= 0 : line.baseQuantity > 0);
    if (!valid) return fail(422, std::string("The ") + quantityKey + " must be greater than zero.");
    lines.push_back(std::move(line));
  }
  return lines;
}

// Refuses when the lines together take more of a variant than the store has.
std::optional<Reply> shortage(RecordStore& store, const std::string& storeId, const std::vector<Line>& lines) {
  std::map<std::string, double> taken;
  // Lines are summed per variant first. With 5 in stock, two lines of 3 and 4 would each pass
  // alone, but their total of 7 is refused.
  for (const Line& line : lines) taken[textOf(line.variantId)] += line.baseQuantity;
  for (const auto& [variantId, quantity] : taken) {
    // The small margin lets the whole stock be taken when fractional quantities add up a hair
    // above it: 0.1 + 0.2 comes out slightly more than 0.3 in floating point.
    if (quantity > stockIn(store, storeId, variantId) + 1e-9) {
      const auto at = findVariant(store, variantId);
      return fail(422, "Insufficient stock for " + at->product->value("name", "") + ".");
    }
  }
  return std::nullopt;
}

}  // namespace

// Route segments arrive as text. An id such as "12" is turned into the number 12 so that new
// records hold numeric ids, and one that is not a whole number stays text. The serial number route
// uses it for variant ids as well.
Json storeIdJson(const std::string& storeId) {
  bool numeric = false;
  const qint64 number = QString::fromStdString(storeId).toLongLong(&numeric);
  return numeric ? Json(number) : Json(storeId);
}

// Books goods into the store. All checks come first, then the receipt is inserted, each line moves
// its stock and adds its serial numbers, and at the end the receipt gets its code, lines and
// totals. A refusal from the checks thus leaves no half-written receipt.
Reply receiveStock(RecordStore& store, Call& call) {
  auto read = readLines(store, call.body, "quantity", "stock_quantity");
  if (auto* refusal = std::get_if<Reply>(&read)) return *refusal;
  const auto& lines = std::get<std::vector<Line>>(read);
  const Json supplierId = call.body.value("supplier_id", Json());
  if (!supplierId.is_null() && !store.findById("suppliers", supplierId)) {
    return fail(422, "The selected supplier is invalid.");
  }
  // All serial numbers of all lines are checked before anything is written, so one that is already
  // known refuses the whole restock.
  for (const Line& line : lines) {
    for (const Json& serial : line.raw.value("serial_numbers", Json::array())) {
      if (store.find("serial_numbers", "serial_number", serial)) {
        return fail(422, "Serial number " + textOf(serial) + " already exists.");
      }
    }
  }
  const Json storeId = storeIdJson(call.param("store"));
  Json receipt = Json{{"store_id", storeId},
                      {"supplier_id", supplierId},
                      {"reference_code", call.body.value("reference_code", Json())},
                      {"notes", call.body.value("notes", Json())},
                      {"received_at", RecordStore::now()},
                      {"received_by_id", (*call.user)["id"]},
                      {"has_expense", false}};
  // Inserted before the stock moves because every movement and serial number refers to the
  // receipt's id, which exists only from here on.
  const Json created = store.insert("goods_receipts", receipt);
  Json* stored = store.findById("goods_receipts", created["id"]);
  const std::string code = codeOf("GR-", created["id"]);
  Json items = Json::array();
  double subTotal = 0, totalQuantity = 0;
  for (const Line& line : lines) {
    const Json cost = line.raw.value("cost_price", Json());
    moveStock(store, storeId, line.variantId, line.baseQuantity,
              {"stock_in", "goods_receipt", created["id"], code, trimmed(call.body.value("notes", Json())), cost},
              call.user);
    // A line without a cost still adds stock, but it leaves the variant's last cost as it was and
    // adds nothing to the subtotal. The cost is per base unit: 24 pieces at 1.25 add 30.
    if (!cost.is_null()) {
      (*findVariant(store, line.variantId)->variant)["last_cost_price"] = cost;
      store.touch("products");
      subTotal += numberOf(cost) * line.baseQuantity;
    }
    // `items` has not received this line yet, so its size plus one is the line's id. The first
    // line of receipt 12 gives 12001 and the second 12002, matching the "id" that the line gets
    // below.
    for (const Json& serial : line.raw.value("serial_numbers", Json::array())) {
      // The receipt line it came in on, as the returns routes name it (receipt id × 1000 + line).
      store.insert("serial_numbers", Json{{"variant_id", line.variantId},
                                          {"store_id", storeId},
                                          {"serial_number", serial},
                                          {"status", "Available"},
                                          {"notes", nullptr},
                                          {"goods_receipt_id", created["id"]},
                                          {"goods_receipt_item_id", created["id"].get<std::int64_t>() * 1000 +
                                                                        std::int64_t(items.size()) + 1}});
    }
    totalQuantity += line.baseQuantity;
    items.push_back(Json{{"id", items.size() + 1},
                         {"variant_id", line.variantId},
                         {"quantity", quantityJson(line.baseQuantity)},
                         {"cost_price", cost},
                         {"notes", line.raw.value("notes", Json())}});
  }
  // Looked up again by id after the loop, so the writes below do not depend on a pointer taken
  // before the other records were inserted.
  stored = store.findById("goods_receipts", created["id"]);
  (*stored)["code"] = code;
  (*stored)["items"] = items;
  (*stored)["total_items"] = items.size();
  (*stored)["total_quantity"] = quantityJson(totalQuantity);
  (*stored)["sub_total"] = std::round(subTotal * 100) / 100;
  (*stored)["discount_amount"] = 0;
  (*stored)["total"] = std::round(subTotal * 100) / 100;
  store.touch("goods_receipts");
  return ok(Json{{"goods_receipt", presentGoodsReceipt(store, *stored, true)}}, "Stock added successfully.");
}

namespace {

// Takes stock out for a stated reason. Unlike a restock or a transfer it creates no document: the
// movements are the only record, and they are what the reply returns.
Reply withdrawStock(RecordStore& store, Call& call) {
  const std::string reason = trimmed(call.body.value("reason", Json()));
  if (reason.empty()) return fail(422, "The reason field is required.");
  // Both keys are "quantity", so a withdrawal is counted in base units and a "stock_quantity" in
  // the item is not looked at.
  auto read = readLines(store, call.body, "quantity", "quantity");
  if (auto* refusal = std::get_if<Reply>(&read)) return *refusal;
  const auto& lines = std::get<std::vector<Line>>(read);
  // Checked for all lines before the first move, so a request that is refused here has not
  // withdrawn anything.
  if (auto refusal = shortage(store, call.param("store"), lines)) return *refusal;
  const Json storeId = storeIdJson(call.param("store"));
  Json movements = Json::array();
  for (const Line& line : lines) {
    // A line's own note wins, and the note of the whole request fills in where a line has none.
    // The reason goes where the other operations pass their document's code, as there is no
    // document to name.
    std::string notes = trimmed(line.raw.value("notes", Json()));
    if (notes.empty()) notes = trimmed(call.body.value("notes", Json()));
    movements.push_back(moveStock(store, storeId, line.variantId, -line.baseQuantity,
                                  {"stock_out", "withdrawal", nullptr, reason, notes, nullptr}, call.user));
  }
  return ok(Json{{"movements", movements}}, "Stock withdrawn successfully.");
}

// Moves goods to another store of the company in one step: each line leaves here and arrives there
// within the same call, so the transfer is stored as "Completed" from the start.
Reply transferStock(RecordStore& store, Call& call) {
  const Json toStorage = call.body.value("to_storage_id", Json());
  // The client names the destination by its storage, while stock is kept by store, so the storage
  // is first resolved to the store it belongs to. The source comes from the route.
  Json* destination = storeOfStorage(store, toStorage);
  Json* source = storeRecord(store, call.param("store"));
  if (!destination || !source) return fail(422, "The selected destination is invalid.");
  // A transfer to the same store would write two movements that cancel each other out, so it is
  // refused.
  if (sameText((*destination)["id"], (*source)["id"])) {
    return fail(422, "The destination must be another store.");
  }
  auto read = readLines(store, call.body, "quantity", "stock_quantity");
  if (auto* refusal = std::get_if<Reply>(&read)) return *refusal;
  const auto& lines = std::get<std::vector<Line>>(read);
  if (auto refusal = shortage(store, call.param("store"), lines)) return *refusal;

  // Copied as values, so the moves further down do not rely on the pointers to the store records.
  const Json fromId = (*source)["id"], toId = (*destination)["id"];
  Json record = Json{{"store_id", fromId},
                     {"to_store_id", toId},
                     {"from_storage_id", source->value("storage_id", Json())},
                     {"to_storage_id", destination->value("storage_id", Json())},
                     {"status", "Completed"},
                     {"notes", call.body.value("notes", Json())},
                     {"requested_at", RecordStore::now()},
                     {"requested_by_id", (*call.user)["id"]}};
  const Json created = store.insert("transfers", record);
  const std::string code = codeOf("TR-", created["id"]);
  Json items = Json::array();
  double total = 0;
  for (const Line& line : lines) {
    const std::string notes = trimmed(line.raw.value("notes", Json()));
    // Two movements per line, equal and opposite, leave the company's total unchanged. The one out
    // comes first: should it fail, the destination has not gained anything for that line.
    moveStock(store, fromId, line.variantId, -line.baseQuantity,
              {"transfer_out", "transfer", created["id"], code, notes, nullptr}, call.user);
    moveStock(store, toId, line.variantId, line.baseQuantity,
              {"transfer_in", "transfer", created["id"], code, notes, nullptr}, call.user);
    total += line.baseQuantity;
    // Requested, shipped and received are the same figure, because nothing can be lost or held
    // back between the steps of a transfer done at once.
    items.push_back(Json{{"id", items.size() + 1},
                         {"variant_id", line.variantId},
                         {"requested_quantity", quantityJson(line.baseQuantity)},
                         {"shipped_quantity", quantityJson(line.baseQuantity)},
                         {"received_quantity", quantityJson(line.baseQuantity)},
                         {"notes", line.raw.value("notes", Json())}});
  }
  Json* stored = store.findById("transfers", created["id"]);
  (*stored)["reference"] = code;
  (*stored)["items"] = items;
  (*stored)["total_items"] = items.size();
  (*stored)["total_quantity"] = quantityJson(total);
  store.touch("transfers");
  return ok(Json{{"transfer", presentTransfer(store, *stored, true)}}, "Stock transferred successfully.");
}

// A stock count: each counted quantity becomes the store's quantity, the difference recorded as
// an adjustment (the company updates inventory on a stock count).
Reply countStock(RecordStore& store, Call& call) {
  const std::string name = trimmed(call.body.value("name", Json()));
  if (name.empty()) return fail(422, "The name field is required.");
  // The last argument allows a count of zero. There is no shortage check here, since a count
  // states what is there and does not take from it.
  auto read = readLines(store, call.body, "counted_quantity", "counted_quantity", true);
  if (auto* refusal = std::get_if<Reply>(&read)) return *refusal;
  const auto& lines = std::get<std::vector<Line>>(read);
  const Json storeId = storeIdJson(call.param("store"));
  const std::string now = RecordStore::now();
  // The start and end times are the same moment: the count reaches the server already finished.
  const Json created = store.insert("stock_counts", Json{{"store_id", storeId},
                                                         {"name", name},
                                                         {"status", "Completed"},
                                                         {"notes", call.body.value("notes", Json())},
                                                         {"started_at", now},
                                                         {"completed_at", now},
                                                         {"created_by_id", (*call.user)["id"]}});
  const std::string code = codeOf("SC-", created["id"]);
  Json items = Json::array();
  double totalVariance = 0;
  for (const Line& line : lines) {
    // The stock is read afresh for each line, just before it is adjusted. With 10 in the books and
    // 7 counted the variance is -3, and a movement of -3 brings the stock to 7.
    const double system = stockIn(store, storeId, line.variantId);
    const double variance = line.baseQuantity - system;
    // A difference this small is floating-point noise, so no movement is written. The line is
    // still listed in the count below.
    if (std::abs(variance) > 1e-9) {
      moveStock(store, storeId, line.variantId, variance,
                {"adjustment", "stock_count", created["id"], code, trimmed(line.raw.value("notes", Json())), nullptr},
                call.user);
    }
    totalVariance += variance;
    items.push_back(Json{{"id", items.size() + 1},
                         {"variant_id", line.variantId},
                         {"system_quantity", quantityJson(system)},
                         {"counted_quantity", quantityJson(line.baseQuantity)},
                         {"variance", quantityJson(variance)},
                         {"notes", line.raw.value("notes", Json())}});
  }
  Json* stored = store.findById("stock_counts", created["id"]);
  (*stored)["code"] = code;
  (*stored)["items"] = items;
  (*stored)["total_items"] = items.size();
  (*stored)["total_variance"] = quantityJson(totalVariance);
  store.touch("stock_counts");
  return ok(Json{{"stock_count", presentStockCount(store, *stored, true)}}, "Stock count saved successfully.");
}

// Fast-moving variants: what left the store (sales and withdrawals), most first.
Reply fastMoving(RecordStore& store, const Call& call) {
  // Adds up the store's movements per variant, drops the variants that sold or gave out nothing,
  // and ranks the rest by what went out.
  const std::string storeId = call.param("store");
  std::map<std::string, std::pair<double, double>> moved;  // variant → {in, out}
  for (const Json* movement : ofStore(store, "movements", storeId)) {
    const double quantity = numberOf(movement->value("quantity", Json(0)));
    const std::string type = textOf(movement->value("movement_type", Json()));
    auto& entry = moved[textOf(movement->value("variant_id", Json()))];
    // Every positive movement counts as stock in, including transfers and upward adjustments. For
    // stock out only sales and withdrawals count, so a transfer or a count correction does not
    // make a variant look fast-moving. The quantity is negative there, so subtracting -3 raises
    // the total by 3.
    if (quantity > 0) entry.first += quantity;
    if (quantity < 0 && (type == "sale" || type == "stock_out")) entry.second -= quantity;
  }
  std::vector<Json> rows;
  for (const auto& [variantId, totals] : moved) {
    if (totals.second <= 0) continue;
    const auto at = findVariant(store, variantId);
    // Movements outlive their variant. One that can no longer be found has no name to show and is
    // left out.
    if (!at) continue;
    const Json presented = presentInventoryVariant(store, storeIdJson(storeId), *at->product, *at->variant);
    const Json unit = at->variant->value("base_unit", Json());
    rows.push_back(Json{{"variant_id", (*at->variant)["id"]},
                        {"product_id", (*at->product)["id"]},
                        {"product_name", at->product->value("name", "")},
                        {"variant_name", at->variant->value("name", "")},
                        {"sku", at->variant->value("sku", "")},
                        {"brand_name", presented["product"]["brand"].is_object() ? presented["product"]["brand"]["name"] : Json()},
                        {"category", presented["product"]["category"].is_object() ? presented["product"]["category"]["name"] : Json()},
                        {"availability", presented["availability"]},
                        {"available_quantity", presented["total_quantity"]},
                        {"total_out", quantityJson(totals.second)},
                        {"unit_id", at->variant->value("base_unit_id", Json())},
                        {"unit_name", unit.is_object() ? unit.value("name", Json()) : Json()},
                        {"unit_abbreviation", unit.is_object() ? unit.value("abbreviation", Json()) : Json()},
                        {"stock_in", quantityJson(totals.first)},
                        {"stock_out", quantityJson(totals.second)}});
  }
  // The map is ordered by the id's text and the sort is stable, so variants with equal totals stay
  // in that order and the ranking does not change from one call to the next.
  std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) {
    return numberOf(a["total_out"]) > numberOf(b["total_out"]);
  });
  // Ranks start at 1 and are given before the search, so a variant found by keyword still shows
  // its place among all variants and not its place in the results.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i]["rank"] = i + 1;
  std::vector<const Json*> candidates;
  for (const Json& row : rows) candidates.push_back(&row);
  return ok(searchPage(candidates, call.body, {"product_name", "variant_name", "sku"}));
}

}  // namespace

// ---- Variant units (shared by the products, inventory and supplies routes) -------------------------

void serveVariantUnits(DemoServer& server, const QString& variantBase) {
  // This refers to the server's own store, not to a local object, so handlers that capture it by
  // reference stay valid after this function has returned. The local helper lambdas below end with
  // the function and are captured by value for that reason.
  RecordStore& store = server.store();
  const auto variantOf = [&store](const Call& call) { return findVariant(store, call.param("variant")); };
  // Takes the unit by value and adds the full conversion to the copy. The stored unit keeps only
  // the conversion's id, so later changes to the conversion show up in the replies.
  const auto presentUnit = [&store](Json unit) {
    if (unit.contains("unit_conversion_id")) {
      const Json* conversion = store.findById("unit_conversions", unit["unit_conversion_id"]);
      if (conversion) unit["unit_conversion"] = presentUnitConversion(store, *conversion);
    }
    return unit;
  };

  server.route("POST", variantBase + QStringLiteral("/units/search"), [variantOf, presentUnit](Call& call) {
    const auto at = variantOf(call);
    if (!at) return notFound("Product");
    std::vector<const Json*> units;
    const Json& list = (*at->variant)["variant_units"];
    if (list.is_array()) {
      for (const Json& unit : list) units.push_back(&unit);
    }
    // Only the page and the limit are passed on, so filters, keyword and sorting in the request
    // have no effect here. The limit is 100 when none is given.
    return ok(searchPage(units, Json{{"page", call.body.value("page", Json(1))}, {"limit", call.body.value("limit", Json(100))}},
                         {}, presentUnit));
  });

  server.route("POST", variantBase + QStringLiteral("/units"), [&store, variantOf, presentUnit](Call& call) {
    const auto at = variantOf(call);
    if (!at) return notFound("Product");
    const Json conversionId = call.body.value("unit_conversion_id", Json());
    const Json* conversion = conversionId.is_null() ? nullptr : store.findById("unit_conversions", conversionId);
    if (!conversion) return fail(422, "The selected unit conversion is invalid.");
    // A reference to the stored list, so the push_back at the end changes the variant itself. A
    // variant that has no list yet gets an empty one first.
    Json& list = (*at->variant)["variant_units"];
    if (!list.is_array()) list = Json::array();
    for (const Json& unit : list) {
      // Each conversion may be added to a variant once only. The ids are compared as text, so 3
      // and "3" count as the same conversion.
      if (sameText(unit.value("unit_conversion_id", Json()), conversionId)) {
        return fail(422, "The unit is already added to this product.");
      }
    }
    // The new id is one above the highest unit id of all variants, not just of this one: with 3
    // and 8 in use anywhere it becomes 9, and the very first unit gets 1.
    std::int64_t next = 1;
    for (const VariantAt& other : allVariants(store)) {
      for (const Json& unit : other.variant->value("variant_units", Json::array())) {
        next = std::max(next, integerOf(unit.value("id", Json()), 0) + 1);
      }
    }
    // The unit's first price follows from the base price. A variant at 2.50 with a conversion of
    // 12 starts at 30.00, rounded to two decimals. It can be changed later through the price
    // route, and a later change of the base price does not alter it.
    const double factor = numberOf(conversion->value("conversion_quantity", Json(1)));
    const double price = numberOf(at->variant->value("price", Json(0)));
    Json unit = Json{{"id", next},
                     {"product_variant_id", (*at->variant)["id"]},
                     {"unit_conversion_id", (*conversion)["id"]},
                     {"is_default", false},
                     {"created_at", RecordStore::now()},
                     {"updated_at", RecordStore::now()},
                     {"unit_price", Json{{"id", next}, {"product_variant_unit_id", next},
                                         {"price", std::round(price * factor * 100) / 100}}}};
    list.push_back(unit);
    store.touch("products");
    return ok(Json{{"unit", presentUnit(unit)}}, "Unit added successfully.", 201);
  });

  // Finds a unit within one variant only, so a unit id that belongs to another variant gives null.
  // The pointer leads into the variant's list and holds until that list gains or loses an entry.
  const auto unitIn = [](const VariantAt& at, const std::string& unitId) -> Json* {
    Json& list = (*at.variant)["variant_units"];
    if (!list.is_array()) return nullptr;
    for (Json& unit : list) {
      if (textOf(unit.value("id", Json())) == unitId) return &unit;
    }
    return nullptr;
  };

  server.route("PATCH", variantBase + QStringLiteral("/units/:unit/price"),
               [&store, variantOf, unitIn, presentUnit](Call& call) {
                 const auto at = variantOf(call);
                 // A missing variant and a missing unit end in the same 404, and unitIn is not
                 // called without a variant.
                 Json* unit = at ? unitIn(*at, call.param("unit")) : nullptr;
                 if (!unit) return notFound("Unit");
                 Json& price = (*unit)["unit_price"];
                 // A unit without a price object gets one here, with the unit's id as its own,
                 // just as the route that adds units does.
                 if (!price.is_object()) price = Json{{"id", (*unit)["id"]}, {"product_variant_unit_id", (*unit)["id"]}};
                 // Only the prices present in the body are changed, and other keys are ignored.
                 for (const char* key : {"price", "wholesale_price", "installment_price"}) {
                   if (call.body.contains(key)) price[key] = call.body[key];
                 }
                 store.touch("products");
                 return ok(Json{{"unit", presentUnit(*unit)}}, "Unit price updated successfully.");
               });

  server.route("PATCH", variantBase + QStringLiteral("/units/:unit/default"),
               [&store, variantOf, unitIn, presentUnit](Call& call) {
                 const auto at = variantOf(call);
                 Json* unit = at ? unitIn(*at, call.param("unit")) : nullptr;
                 if (!unit) return notFound("Unit");
                 // Every unit is cleared before the chosen one is set, so exactly one default
                 // remains, also when the chosen unit was the default before. Clearing changes
                 // values in place, so `unit` still points to its entry.
                 for (Json& other : (*at->variant)["variant_units"]) other["is_default"] = false;
                 (*unit)["is_default"] = true;
                 store.touch("products");
                 return ok(Json{{"unit", presentUnit(*unit)}}, "Default unit updated successfully.");
               });

  server.route("DELETE", variantBase + QStringLiteral("/units/:unit"), [&store, variantOf](Call& call) {
    const auto at = variantOf(call);
    if (!at) return notFound("Unit");
    Json& list = (*at->variant)["variant_units"];
    if (!list.is_array()) return notFound("Unit");
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (textOf(it->value("id", Json())) == call.param("unit")) {
        // Erasing ends the use of the iterator, so the handler returns from inside the loop
        // instead of going on to the next entry.
        list.erase(it);
        store.touch("products");
        return ok(Json::object(), "Unit removed successfully.");
      }
    }
    return notFound("Unit");
  });
}

// The variant routes the inventory and supplies screens share under `base` ("/admin/:store/inventory").
void serveStockVariants(DemoServer& server, const QString& base, const std::string& classification) {
  // Called once for each base path. `classification` is captured by value, so each set of routes
  // keeps its own, and it narrows only the product search.
  RecordStore& store = server.store();
  server.route("POST", base + QStringLiteral("/products/search"),
               [&store, classification](Call& call) { return variantPage(store, call, classification); });

  server.route("GET", base + QStringLiteral("/products/:variant"), [&store](Call& call) {
    const auto at = findVariant(store, call.param("variant"));
    if (!at) return notFound("Product");
    return ok(presentInventoryVariant(store, storeIdJson(call.param("store")), *at->product, *at->variant));
  });

  server.route("PATCH", base + QStringLiteral("/products/:variant"), [&store](Call& call) {
    const auto at = findVariant(store, call.param("variant"));
    if (!at) return notFound("Product");
    return patchVariantFields(store, storeIdJson(call.param("store")), *at, call.body, "variant");
  });

  server.route("POST", base + QStringLiteral("/products/:variant/stocks"), [&store](Call& call) {
    if (!findVariant(store, call.param("variant"))) return notFound("Product");
    // Collects the variant's stock records as pointers into the store, and presentStock adds the
    // names when the page is built.
    std::vector<const Json*> stocks;
    for (const Json& stock : store.records("stocks")) {
      if (textOf(stock.value("variant_id", Json())) == call.param("variant")) stocks.push_back(&stock);
    }
    Json request = call.body;
    // No searchable fields are passed to searchPage here, so a keyword is dropped from the request
    // beforehand.
    request.erase("keyword");
    return ok(searchPage(stocks, request, {}, [&store](const Json& stock) { return presentStock(store, stock); }));
  });

  server.route("POST", base + QStringLiteral("/products/:variant/movements"),
               [&store](Call& call) { return movementPage(store, call, call.param("variant")); });

  server.route("POST", base + QStringLiteral("/products/:variant/serial-numbers"), [&store](Call& call) {
    std::vector<const Json*> serials;
    for (const Json* serial : ofStore(store, "serial_numbers", call.param("store"))) {
      if (textOf(serial->value("variant_id", Json())) == call.param("variant")) serials.push_back(serial);
    }
    return ok(searchPage(serials, call.body, {"serial_number", "status"}));
  });

  server.route("POST", base + QStringLiteral("/products/:variant/serial-numbers/add"), [&store](Call& call) {
    if (!findVariant(store, call.param("variant"))) return notFound("Product");
    // The numbers are handled in two passes, first checking all and then inserting all. If the
    // third of five is already known, none of them is added.
    const Json serials = call.body.value("serial_numbers", Json::array());
    if (!serials.is_array() || serials.empty()) return fail(422, "The serial numbers field is required.");
    for (const Json& serial : serials) {
      if (store.find("serial_numbers", "serial_number", serial)) {
        return fail(422, "Serial number " + textOf(serial) + " already exists.");
      }
    }
    for (const Json& serial : serials) {
      // The variant id comes from the route as text and goes through storeIdJson as well, so it is
      // stored as a number like the ids of the other records. A "stock_id" is optional and null
      // when absent.
      store.insert("serial_numbers", Json{{"variant_id", storeIdJson(call.param("variant"))},
                                          {"store_id", storeIdJson(call.param("store"))},
                                          {"stock_id", call.body.value("stock_id", Json())},
                                          {"serial_number", serial},
                                          {"status", "Available"},
                                          {"notes", nullptr}});
    }
    return ok(Json{{"created", serials.size()}}, "Serial numbers added successfully.", 201);
  });

  server.route("POST", base + QStringLiteral("/products/:variant/images"), [](Call&) {
    return fail(422, "Image uploads are not available on the demo server.");
  });

  serveVariantUnits(server, base + QStringLiteral("/products/:variant"));
}

// Registers the inventory routes. The same variant routes are set up twice, once for goods (an
// empty classification, meaning everything but supplies) and once for supplies, while movements,
// counts, transfers and receipts exist under the inventory path only.
void registerInventoryRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  const QString base = QStringLiteral("/admin/:store/inventory");
  serveStockVariants(server, base, std::string());
  serveStockVariants(server, QStringLiteral("/admin/:store/supplies"), "Supply");

  // Stock operations.
  const auto guarded = [&store](Reply (*operation)(RecordStore&, Call&)) {
    // Wraps a stock operation into a handler that first makes sure the store exists. A StockShort
    // thrown while the stock is being moved becomes a 422 with its own message. `operation` is a
    // plain function pointer and is captured by value, as the argument is gone by the time a
    // request arrives.
    return [&store, operation](Call& call) {
      if (!storeRecord(store, call.param("store"))) return notFound("Store");
      try {
        return operation(store, call);
      } catch (const StockShort& shortOf) {
        return fail(422, shortOf.what());
      }
    };
  };
  server.route("POST", base + QStringLiteral("/products/stock-in"), guarded(receiveStock));
  server.route("POST", base + QStringLiteral("/products/stock-out"), guarded(withdrawStock));
  server.route("POST", base + QStringLiteral("/products/transfer"), guarded(transferStock));
  server.route("POST", base + QStringLiteral("/stock-count"), guarded(countStock));

  // Movements.
  server.route("POST", base + QStringLiteral("/movements/search"),
               [&store](Call& call) { return movementPage(store, call, std::string()); });
  server.route("GET", base + QStringLiteral("/movements/:id"), [&store](Call& call) {
    const Json* movement = store.findById("movements", call.param("id"));
    // A movement of another store is answered as if it did not exist. The stock count and goods
    // receipt lookups below do the same.
    if (!movement || textOf(movement->value("store_id", Json())) != call.param("store")) return notFound("Movement");
    return ok(Json{{"movement", presentMovement(store, *movement)}});
  });
  server.route("GET", base + QStringLiteral("/movements/:id/reference"), [](Call&) { return ok(Json::object()); });
  server.route("POST", base + QStringLiteral("/fast-moving/search"), [&store](Call& call) { return fastMoving(store, call); });

  // Transfers, from or to the store.
  server.route("POST", base + QStringLiteral("/transfers/search"), [&store](Call& call) {
    const std::string storeId = call.param("store");
    // A transfer is stored once, with its source in "store_id" and its destination in
    // "to_store_id". Testing both makes it appear in the lists of both stores.
    return recordPage(
        store, call, "transfers", {"reference", "notes", "status"},
        [&store](const Json& record) { return presentTransfer(store, record, false); },
        [storeId](const Json& record) {
          return textOf(record.value("store_id", Json())) == storeId || textOf(record.value("to_store_id", Json())) == storeId;
        });
  });
  server.route("GET", base + QStringLiteral("/transfers/:id"), [&store](Call& call) {
    const Json* record = store.findById("transfers", call.param("id"));
    if (!record) return notFound("Transfer");
    return ok(Json{{"transfer", presentTransfer(store, *record, true)}});
  });

  // Stock counts and their variances.
  server.route("POST", base + QStringLiteral("/stock-count/search"), [&store](Call& call) {
    return recordPage(store, call, "stock_counts", {"code", "name", "notes"},
                      [&store](const Json& record) { return presentStockCount(store, record, false); });
  });
  server.route("GET", base + QStringLiteral("/stock-count/:id"), [&store](Call& call) {
    const Json* record = store.findById("stock_counts", call.param("id"));
    if (!record || textOf(record->value("store_id", Json())) != call.param("store")) return notFound("Stock count");
    return ok(Json{{"stock_count", presentStockCount(store, *record, true)}});
  });
  server.route("POST", base + QStringLiteral("/stock-count/variance/search"), [&store](Call& call) {
    // Lists only the variances still open; one drops out of the list once the resolve route has
    // marked it.
    return recordPage(
        store, call, "stock_count_variances", {"stock_count_reference", "stock_count_name"},
        [&store](const Json& record) {
          Json out = record;
          out["variant"] = variantRef(store, record.value("variant_id", Json()));
          return out;
        },
        [&call](const Json& record) {
          return textOf(record.value("store_id", Json())) == call.param("store") && !record.value("resolved", false);
        });
  });
  server.route("POST", base + QStringLiteral("/stock-count/variance/:id/resolve"), [&store](Call& call) {
    Json* variance = store.findById("stock_count_variances", call.param("id"));
    // A resolved variance is treated as missing, so sending the same request twice cannot adjust
    // the stock a second time.
    if (!variance || variance->value("resolved", false)) return notFound("Variance");
    const double counted = numberOf(call.body.value("counted_quantity", Json()));
    if (!std::isfinite(counted) || counted < 0) return fail(422, "The counted quantity must be zero or more.");
    const Json storeId = storeIdJson(call.param("store"));
    const Json variantId = variance->value("variant_id", Json());
    // The adjustment is worked out against the stock of this moment, not the figure at the time of
    // the count, since goods may have moved since. With 7 in stock now and 5 counted, the movement
    // is -2.
    const double now = stockIn(store, storeId, variantId);
    if (std::abs(counted - now) > 1e-9) {
      moveStock(store, storeId, variantId, counted - now,
                {"adjustment", "stock_count", variance->value("stock_count_id", Json()),
                 textOf(variance->value("stock_count_reference", Json())), trimmed(call.body.value("notes", Json())),
                 nullptr},
                call.user);
    }
    // Fetched again after the stock has moved, so that the marks are written to the record where
    // it now is.
    variance = store.findById("stock_count_variances", call.param("id"));
    (*variance)["resolved"] = true;
    (*variance)["reason"] = call.body.value("reason", Json());
    store.touch("stock_count_variances");
    return ok(Json::object(), "Variance resolved successfully.");
  });

  // Goods receipts: what each restock received.
  server.route("POST", base + QStringLiteral("/goods-receipts/search"), [&store](Call& call) {
    // One supplier's receipts: "supplier_id" beside the paging keys, as the supplier's page asks.
    if (call.body.is_object() && call.body.contains("supplier_id") && !call.body["supplier_id"].is_null()) {
      // The supplier is moved from the top level into the filters, where searchPage compares it
      // with the receipt's own field. Filters already in the request are kept. The body is changed
      // in place because recordPage takes its copy from there.
      if (!call.body.contains("filters") || !call.body["filters"].is_object()) call.body["filters"] = Json::object();
      call.body["filters"]["supplier_id"] = call.body["supplier_id"];
      call.body.erase("supplier_id");
    }
    return recordPage(store, call, "goods_receipts", {"code", "reference_code", "notes"},
                      [&store](const Json& record) { return presentGoodsReceipt(store, record, false); });
  });
  server.route("GET", base + QStringLiteral("/goods-receipts/:id"), [&store](Call& call) {
    const Json* record = store.findById("goods_receipts", call.param("id"));
    if (!record || textOf(record->value("store_id", Json())) != call.param("store")) return notFound("Goods receipt");
    return ok(Json{{"goods_receipt", presentGoodsReceipt(store, *record, true)}});
  });
  server.route("POST", base + QStringLiteral("/goods-receipts/:id/expense"), [&store](Call& call) {
    Json* receipt = store.findById("goods_receipts", call.param("id"));
    if (!receipt || textOf(receipt->value("store_id", Json())) != call.param("store")) return notFound("Goods receipt");
    // A receipt can be booked as an expense once only. The flag set below keeps a second call from
    // recording the same cost twice.
    if (receipt->value("has_expense", false)) return fail(422, "An expense was already recorded for this receipt.");
    // The code and the total are copied out first, so the new expense is built from values and not
    // through the receipt's pointer.
    const std::string code = receipt->value("code", "");
    const Json total = receipt->value("total", Json(0));
    (*receipt)["has_expense"] = true;
    store.touch("goods_receipts");
    // The amount is the receipt's total at this moment, or 0 when it has none. It is a copy, so
    // the expense does not follow later changes to the receipt.
    const Json expense = store.insert("expenses", Json{{"store_id", storeIdJson(call.param("store"))},
                                                       {"title", "Goods receipt " + code},
                                                       {"category", "Supplies"},
                                                       {"amount", total},
                                                       {"expense_date", QDate::currentDate().toString(Qt::ISODate).toStdString()},
                                                       {"payment_method", "Cash"},
                                                       {"status", "Paid"},
                                                       {"notes", nullptr},
                                                       {"is_recurring", false},
                                                       {"created_by_id", (*call.user)["id"]}});
    return ok(Json{{"expense", expense}}, "Expense recorded successfully.", 201);
  });

  // Who performed movements and counts: the company's users.
  server.route("POST", base + QStringLiteral("/users/search"), [&store](Call& call) {
    std::vector<Json> users;
    // Deleted users are left out of this choice, and only the short form from userRef goes out,
    // not the whole user record.
    for (const Json& user : store.records("users")) {
      if (!user.value("is_deleted", false)) users.push_back(userRef(store, user["id"]));
    }
    // The pointers are gathered in a second loop, once `users` is complete: a vector may move its
    // elements while it grows, which would leave earlier pointers dangling.
    std::vector<const Json*> candidates;
    for (const Json& user : users) candidates.push_back(&user);
    Json request = call.body;
    request.erase("filters");
    return ok(searchPage(candidates, request, {"first_name", "last_name"}));
  });

  // The company's storages (one per store): transfer destinations and copy targets.
  const auto storages = [&store](Call& call) {
    // One row per store, the store of the route included. transferStock refuses that one if it is
    // chosen as the destination.
    std::vector<Json> rows;
    for (const Json& record : store.records("stores")) rows.push_back(storageRef(store, record));
    std::vector<const Json*> candidates;
    for (const Json& row : rows) candidates.push_back(&row);
    Json request = call.body;
    // Filters and the sort field are dropped from the request, so the list can be searched by name
    // and paged but stays in the order of the store records.
    request.erase("filters");
    request.erase("sort_by");
    return ok(searchPage(candidates, request, {"name"}));
  };
  server.route("POST", base + QStringLiteral("/storages/search"), storages);
  // The same lambda serves a second path, and each route holds its own copy of it.
  server.route("POST", QStringLiteral("/admin/:store/products/storages/search"), storages);
  // The purchase orders a restock books in against, and their receipt, are served with the
  // purchase orders (purchase_order_routes.cpp).
}

}  // namespace demo
