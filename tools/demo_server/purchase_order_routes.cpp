// The store's purchase orders: the list search, one order, a new order and changes to a draft,
// deleting a draft, approving, marking as ordered and receiving goods against it (a restock's
// goods receipt); the order form's variant and supplier searches; the restock page's picker of
// orders to receive; and the assistant's restock suggestion, which drafts an order from the
// store's sales and stock.
//
// A stored order keeps ids ("supplier_id", "created_by_id", "approved_by_id") and its lines
// ("items": variant_id, ordered_quantity, received_quantity, cost_price, total); the supplier,
// the users, the storage, the lines' variants and the goods receipts are nested on the way out.
// Its money ("subtotal", "total", each line's "total") is worked out from the lines. Line ids are
// unique over all orders, so that a receipt names a line by its id alone.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

const QString kBase = QStringLiteral("/admin/:store/purchase-orders");
constexpr const char* kOrders = "purchase_orders";
constexpr const char* kSuggestions = "purchase_order_suggestions";

constexpr const char* kDraft = "Draft";
constexpr const char* kPending = "Pending";
constexpr const char* kApproved = "Approved";
constexpr const char* kOrdered = "Ordered";
constexpr const char* kPartiallyReceived = "Partially Received";
constexpr const char* kReceived = "Received";

// The assistant's rules: at or below the reorder point a variant needs reordering; the point is
// the stock that lasts a delivery's days, never below the low-stock line; an order brings the
// stock up to the point plus the days to cover, at least twice the low-stock line.
constexpr double kLowStock = 10;
constexpr double kDeliveryDays = 7;
constexpr std::int64_t kDefaultLookbackDays = 90;
constexpr std::int64_t kDefaultCoverageDays = 30;
constexpr const char* kAssistant = "Zelka";

std::string statusOf(const Json& order) { return textOf(order.value("status", Json())); }

bool isReceivable(const Json& order) {
  const std::string status = statusOf(order);
  return status == kOrdered || status == kPartiallyReceived;
}

std::string referenceOf(const Json& id) {
  return QStringLiteral("PO-%1").arg(integerOf(id, 0), 4, 10, QLatin1Char('0')).toStdString();
}

std::string trimmedText(const Json& value) {
  return value.is_null() ? std::string() : QString::fromStdString(textOf(value)).trimmed().toStdString();
}

// A whole number from a number or its text ("3", 3.0; not 2.5); none otherwise.
std::optional<std::int64_t> wholeOf(const Json& value) {
  const double number = numberOr(value, std::nan(""));
  if (!std::isfinite(number) || std::trunc(number) != number) return std::nullopt;
  return std::int64_t(number);
}

std::int64_t outstandingOf(const Json& line) {
  return std::max<std::int64_t>(0, integerOf(line.value("ordered_quantity", Json()), 0) -
                                       integerOf(line.value("received_quantity", Json()), 0));
}

// What a unit of the variant costs the store: its last cost when known, else its cost price.
double unitCostOf(const Json& variant) {
  const double last = numberOr(variant.value("last_cost_price", Json()));
  return last > 0 ? last : numberOr(variant.value("cost_price", Json()));
}

// "Wireless Earbuds (Black)": the product, and the variant when it names one apart.
std::string variantTitle(RecordStore& store, const Json& variantId) {
  const auto at = findVariant(store, variantId);
  if (!at) return "#" + textOf(variantId);
  const std::string product = at->product->value("name", ""), variant = at->variant->value("name", "");
  return variant.empty() || variant == product ? product : product + " (" + variant + ")";
}

void workOutTotals(Json& order) {
  double subtotal = 0;
  for (Json& line : order["items"]) {
    const double amount = cents(numberOr(line.value("cost_price", Json())) * numberOr(line.value("ordered_quantity", Json())));
    line["total"] = money(amount);
    subtotal += amount;
  }
  order["subtotal"] = money(subtotal);
  order["total"] = money(subtotal);
  order["item_count"] = order["items"].size();
}

std::int64_t nextLineId(RecordStore& store) {
  std::int64_t next = 1;
  for (const Json& order : store.records(kOrders)) {
    for (const Json& line : order.value("items", Json::array())) {
      next = std::max(next, integerOf(line.value("id", Json()), 0) + 1);
    }
  }
  return next;
}

Json supplierRef(const Json* supplier) {
  if (!supplier) return nullptr;
  return Json{{"id", (*supplier)["id"]},
              {"name", supplier->value("name", "")},
              {"email", supplier->value("email", Json())},
              {"phone", supplier->value("phone", Json())}};
}

// The store's supplier with that id, none for another store's or an archived one.
const Json* supplierOf(RecordStore& store, const std::string& storeId, const Json& supplierId) {
  const Json* supplier = supplierId.is_null() ? nullptr : store.findById("suppliers", supplierId);
  if (!supplier || textOf(supplier->value("store_id", Json())) != storeId || supplier->value("is_deleted", false)) {
    return nullptr;
  }
  return supplier;
}

// The order as the screens read it.
Json presentOrder(RecordStore& store, const Json& order) {
  Json out = order;
  const Json storeId = order.value("store_id", Json());
  out["supplier"] = supplierRef(order.value("supplier_id", Json()).is_null()
                                    ? nullptr
                                    : store.findById("suppliers", order["supplier_id"]));
  out["created_by"] = userRef(store, order.value("created_by_id", Json()));
  out["approved_by"] = userRef(store, order.value("approved_by_id", Json()));
  const Json* storeRec = store.findById("stores", storeId);
  out["storage"] = storeRec ? storageRef(store, *storeRec) : Json();
  std::int64_t outstanding = 0;
  for (Json& line : out["items"]) {
    const auto at = findVariant(store, line.value("variant_id", Json()));
    line["variant"] = at ? presentInventoryVariant(store, storeId, *at->product, *at->variant) : Json();
    outstanding += outstandingOf(line) > 0 ? 1 : 0;
  }
  out["outstanding_item_count"] = outstanding;
  Json receipts = Json::array();
  for (const Json& receipt : store.records("goods_receipts")) {
    if (textOf(receipt.value("purchase_order_id", Json())) != textOf(order["id"])) continue;
    receipts.push_back(Json{{"id", receipt["id"]},
                            {"reference", receipt.value("code", Json())},
                            {"status", "Completed"},
                            {"received_at", receipt.value("received_at", Json())},
                            {"received_by", userRef(store, receipt.value("received_by_id", Json()))}});
  }
  out["goods_receipts"] = std::move(receipts);
  return out;
}

Json* orderOf(RecordStore& store, const Call& call) {
  Json* order = store.findById(kOrders, Json(call.param("id")));
  return order && textOf((*order)["store_id"]) == call.param("store") ? order : nullptr;
}

Reply orderReply(RecordStore& store, const Json& order, const std::string& message, int status = 200) {
  return ok(Json{{"purchase_order", presentOrder(store, order)}}, message, status);
}

Reply orderNotFound() { return fail(404, "Purchase order not found."); }

// Seed orders are written short: "days_ago" (created that many days before today), "expected_in"
// (the delivery expected that many days after), lines of "variant_id", "ordered_quantity" and
// "received_quantity" (the cost is the catalogue's). At start each gets its reference, dates, line
// ids and money; an approved one was approved the day after, an ordered one ordered a day later.
void settleSeededOrders(RecordStore& store) {
  std::int64_t lineId = nextLineId(store);
  const QDate today = QDateTime::currentDateTimeUtc().date();
  for (Json& order : store.records(kOrders)) {
    const auto daysAgo = order.find("days_ago");
    if (daysAgo == order.end()) continue;
    const std::int64_t id = integerOf(order["id"], 0);
    const QDateTime created(today.addDays(-std::max<std::int64_t>(1, integerOf(*daysAgo, 1))),
                            QTime(8 + int(id % 6), int(id * 7 % 60)), QTimeZone::utc());
    const auto stamp = [](const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs).toStdString(); };
    const std::string status = statusOf(order);
    const bool approved = status == kApproved || status == kOrdered || status == kPartiallyReceived || status == kReceived;
    const bool ordered = approved && status != kApproved;
    order["reference"] = referenceOf(order["id"]);
    order["approved_by_id"] = approved ? Json(1) : Json();
    order["approved_at"] = approved ? Json(stamp(created.addDays(1))) : Json();
    order["ordered_at"] = ordered ? Json(stamp(created.addDays(2))) : Json();
    const Json expectedIn = order.value("expected_in", Json());
    order["expected_delivery_at"] =
        expectedIn.is_null() ? Json()
                             : Json(created.date().addDays(integerOf(expectedIn, 0)).toString(Qt::ISODate).toStdString());
    order.erase("expected_in");
    for (Json& line : order["items"]) {
      line["id"] = lineId++;
      if (!line.contains("received_quantity")) line["received_quantity"] = 0;
      if (!line.contains("cost_price")) {
        const auto at = findVariant(store, line["variant_id"]);
        line["cost_price"] = at ? unitCostOf(*at->variant) : 0.0;
      }
      if (!line.contains("notes")) line["notes"] = nullptr;
    }
    workOutTotals(order);
    order["created_at"] = stamp(created);
    order["updated_at"] = stamp(ordered ? created.addDays(2) : created);
    order.erase("days_ago");
    store.touch(kOrders);
  }
}

// ---- the order form -----------------------------------------------------------------------------

// The form's lines ("variant_id", "ordered_quantity", "cost_price" as a number or its text,
// "notes"), numbered from `nextId`; the refusal when one cannot be taken.
std::optional<std::string> readFormLines(RecordStore& store, const Json& items, std::int64_t nextId, Json& lines) {
  if (!items.is_array() || items.empty()) return "The items field is required.";
  for (const Json& item : items) {
    if (!item.is_object()) return "Each item must be an object.";
    const auto at = findVariant(store, item.value("variant_id", Json()));
    if (!at || at->variant->value("is_deleted", false)) return "The selected variant is invalid.";
    const auto quantity = wholeOf(item.value("ordered_quantity", Json()));
    if (!quantity || *quantity < 1) return "Each item's ordered quantity must be a whole number of at least 1.";
    const double cost = numberOr(item.value("cost_price", Json()), -1);
    if (cost < 0) return "Each item's cost price must be 0 or more.";
    const std::string notes = trimmedText(item.value("notes", Json()));
    lines.push_back(Json{{"id", nextId++},
                         {"variant_id", (*at->variant)["id"]},
                         {"ordered_quantity", *quantity},
                         {"received_quantity", 0},
                         {"cost_price", cost},
                         {"notes", notes.empty() ? Json() : Json(notes)}});
  }
  return std::nullopt;
}

// The form's fields over `order` (a new order or a draft): "supplier_id" (null for none yet),
// "expected_delivery_at" ("yyyy-MM-dd" or null), "notes" and "items"; a key left out keeps what
// the order has (a new order must have items). Nothing changes when a field is refused.
std::optional<std::string> applyForm(RecordStore& store, const Call& call, Json& order) {
  const Json& body = call.body;
  if (!body.is_object()) return "The given data was invalid.";
  Json changed = order;
  if (body.contains("supplier_id")) {
    const Json& id = body["supplier_id"];
    if (id.is_null() || trimmedText(id).empty()) {
      changed["supplier_id"] = nullptr;
    } else {
      const Json* supplier = supplierOf(store, call.param("store"), id);
      if (!supplier) return "The selected supplier is invalid.";
      changed["supplier_id"] = (*supplier)["id"];
    }
  }
  if (body.contains("expected_delivery_at")) {
    const std::string text = trimmedText(body["expected_delivery_at"]);
    const QDate date = QDate::fromString(QString::fromStdString(text).left(10), Qt::ISODate);
    if (!text.empty() && !date.isValid()) return "The expected delivery date is not a valid date.";
    changed["expected_delivery_at"] = text.empty() ? Json() : Json(date.toString(Qt::ISODate).toStdString());
  }
  if (body.contains("notes")) {
    const std::string notes = trimmedText(body["notes"]);
    changed["notes"] = notes.empty() ? Json() : Json(notes);
  }
  if (body.contains("items") || changed["items"].empty()) {
    Json lines = Json::array();
    if (auto refusal = readFormLines(store, body.value("items", Json()), nextLineId(store), lines)) return refusal;
    changed["items"] = std::move(lines);
  }
  workOutTotals(changed);
  order = std::move(changed);
  return std::nullopt;
}

Json newOrder(const Json& storeId, const Json& userId) {
  return Json{{"store_id", storeId},        {"reference", nullptr},        {"status", kDraft},
              {"supplier_id", nullptr},     {"created_by_id", userId},     {"approved_by_id", nullptr},
              {"approved_at", nullptr},     {"ordered_at", nullptr},       {"expected_delivery_at", nullptr},
              {"notes", nullptr},           {"items", Json::array()}};
}

// Stores a new order and gives it its reference.
Json& insertOrder(RecordStore& store, Json order) {
  Json& stored = store.insert(kOrders, std::move(order));
  stored["reference"] = referenceOf(stored["id"]);
  return stored;
}

Reply createOrder(RecordStore& store, Call& call) {
  Json order = newOrder(storeIdJson(call.param("store")), (*call.user)["id"]);
  if (auto refusal = applyForm(store, call, order)) return fail(422, *refusal);
  return orderReply(store, insertOrder(store, std::move(order)), "Purchase order created successfully.", 201);
}

Reply updateOrder(RecordStore& store, Call& call) {
  Json* order = orderOf(store, call);
  if (!order) return orderNotFound();
  if (statusOf(*order) != kDraft) return fail(422, "Only a draft purchase order can be changed.");
  if (auto refusal = applyForm(store, call, *order)) return fail(422, *refusal);
  (*order)["updated_at"] = RecordStore::now();
  store.touch(kOrders);
  return orderReply(store, *order, "Purchase order updated successfully.");
}

Reply deleteOrder(RecordStore& store, const Call& call) {
  const Json* order = orderOf(store, call);
  if (!order) return orderNotFound();
  if (statusOf(*order) != kDraft) return fail(422, "Only a draft purchase order can be deleted.");
  store.remove(kOrders, (*order)["id"]);
  return ok(Json::object(), "Purchase order deleted successfully.");
}

// ---- the lifecycle ------------------------------------------------------------------------------

Reply approveOrder(RecordStore& store, const Call& call) {
  Json* order = orderOf(store, call);
  if (!order) return orderNotFound();
  const std::string status = statusOf(*order);
  if (status != kDraft && status != kPending) return fail(422, "Only a draft or pending purchase order can be approved.");
  if (!supplierOf(store, call.param("store"), order->value("supplier_id", Json()))) {
    return fail(422, "Set a supplier before approving this purchase order.");
  }
  (*order)["status"] = kApproved;
  (*order)["approved_by_id"] = (*call.user)["id"];
  (*order)["approved_at"] = (*order)["updated_at"] = RecordStore::now();
  store.touch(kOrders);
  return orderReply(store, *order, "Purchase order approved successfully.");
}

Reply markOrdered(RecordStore& store, const Call& call) {
  Json* order = orderOf(store, call);
  if (!order) return orderNotFound();
  if (statusOf(*order) != kApproved) return fail(422, "Only an approved purchase order can be marked as ordered.");
  (*order)["status"] = kOrdered;
  (*order)["ordered_at"] = (*order)["updated_at"] = RecordStore::now();
  store.touch(kOrders);
  return orderReply(store, *order, "Purchase order marked as ordered.");
}

// Goods received against the order: "items" of "purchase_order_item_id", "quantity" (whole, up
// to what the line still awaits, entries of one line added up) and "cost_price". The goods go in
// as a restock (a goods receipt naming the order, its stock_in movements); the lines' received
// quantities grow and the order becomes "Partially Received" or "Received".
Reply receiveOrder(RecordStore& store, Call& call) {
  const Json* order = orderOf(store, call);
  if (!order) return orderNotFound();
  if (!isReceivable(*order)) return fail(422, "Only an ordered purchase order can be received.");
  const Json items = call.body.is_object() ? call.body.value("items", Json()) : Json();
  if (!items.is_array() || items.empty()) return fail(422, "The items field is required.");
  std::map<std::string, std::int64_t> taking;  // line id → quantity
  Json stockLines = Json::array();
  for (const Json& item : items) {
    const std::string lineId = item.is_object() ? textOf(item.value("purchase_order_item_id", Json())) : std::string();
    const auto line = std::find_if((*order)["items"].begin(), (*order)["items"].end(),
                                   [&](const Json& candidate) { return textOf(candidate["id"]) == lineId; });
    if (lineId.empty() || line == (*order)["items"].end()) return fail(422, "The selected purchase order item is invalid.");
    const auto quantity = wholeOf(item.value("quantity", Json()));
    if (!quantity || *quantity < 1) return fail(422, "Each item's quantity must be a whole number greater than 0.");
    taking[lineId] += *quantity;
    const Json cost = item.value("cost_price", Json());
    stockLines.push_back(Json{{"variant_id", (*line)["variant_id"]},
                              {"quantity", *quantity},
                              {"cost_price", cost.is_null() ? (*line)["cost_price"] : cost}});
  }
  for (const Json& line : (*order)["items"]) {
    const auto taken = taking.find(textOf(line["id"]));
    if (taken == taking.end() || taken->second <= outstandingOf(line)) continue;
    return fail(422, "The quantity received for " + variantTitle(store, line["variant_id"]) + " is more than the " +
                         std::to_string(outstandingOf(line)) + " still to receive.");
  }

  const std::string reference = textOf((*order)["reference"]);
  Call restock = call;
  restock.body = Json{{"supplier_id", order->value("supplier_id", Json())},
                      {"reference_code", reference},
                      {"notes", "Received against " + reference},
                      {"items", std::move(stockLines)}};
  Reply booked = receiveStock(store, restock);
  if (booked.status != 200) return booked;
  const Json receipt = booked.body["data"]["goods_receipt"];
  if (Json* stored = store.findById("goods_receipts", receipt["id"])) {
    (*stored)["purchase_order_id"] = (*order)["id"];
    store.touch("goods_receipts");
  }

  Json* changed = orderOf(store, call);
  bool complete = true;
  for (Json& line : (*changed)["items"]) {
    const auto taken = taking.find(textOf(line["id"]));
    if (taken != taking.end()) line["received_quantity"] = integerOf(line["received_quantity"], 0) + taken->second;
    complete = complete && outstandingOf(line) == 0;
  }
  (*changed)["status"] = complete ? kReceived : kPartiallyReceived;
  (*changed)["updated_at"] = RecordStore::now();
  store.touch(kOrders);
  return ok(Json{{"purchase_order", presentOrder(store, *changed)}, {"goods_receipt", receipt}},
            "Goods received successfully.");
}

// ---- the lists ----------------------------------------------------------------------------------

// A page of the store's orders: "keyword" in the reference and the supplier's name; "filters"
// "start_date"/"end_date" on the company day of "created_at" (422 for a malformed one), any other
// key a field's equality ("status"); newest first unless "sort_by"/"order_by".
Reply searchOrders(RecordStore& store, const Call& call) {
  auto read = readDatedListRequest(call.body);
  if (const Reply* refusal = std::get_if<Reply>(&read)) return *refusal;
  const DatedListRequest& dated = std::get<DatedListRequest>(read);
  const QTimeZone zone = companyZone(store, storeIdJson(call.param("store")));
  std::vector<Json> rows;
  for (const Json& order : store.records(kOrders)) {
    if (textOf(order["store_id"]) == call.param("store") && dated.covers(companyDateOf(order, zone))) {
      rows.push_back(presentOrder(store, order));
    }
  }
  std::vector<const Json*> candidates;
  for (const Json& row : rows) candidates.push_back(&row);
  return ok(searchPage(candidates, dated.request, {"reference", "supplier.name"}));
}

// The request of a picker: by `sortBy` ascending unless it asks for another order.
Json pickerRequest(const Json& body, const char* sortBy) {
  Json request = body.is_object() ? body : Json::object();
  if (textOf(request.value("sort_by", Json())).empty()) {
    request["sort_by"] = sortBy;
    request["order_by"] = "ASC";
  }
  return request;
}

// The order form's variant picker: a page of the catalogue's active variants, supplies among
// them, as the inventory lists them (product and brand, sku, cost and last cost, base unit, the
// store's quantity).
Reply searchOrderVariants(RecordStore& store, const Call& call) {
  const Json storeId = storeIdJson(call.param("store"));
  std::vector<Json> rows;
  for (const VariantAt& at : allVariants(store)) {
    if (at.variant->value("is_deleted", false) || at.variant->value("status", "Active") != "Active") continue;
    rows.push_back(presentInventoryVariant(store, storeId, *at.product, *at.variant));
  }
  std::vector<const Json*> candidates;
  for (const Json& row : rows) candidates.push_back(&row);
  return ok(searchPage(candidates, pickerRequest(call.body, "product_name"),
                       {"name", "sku", "bar_code", "product_name", "product.brand.name"}));
}

// The order form's supplier picker: a page of the store's suppliers by name.
Reply searchOrderSuppliers(RecordStore& store, const Call& call) {
  std::vector<Json> rows;
  for (const Json& supplier : store.records("suppliers")) {
    if (supplierOf(store, call.param("store"), supplier["id"])) rows.push_back(supplierRef(&supplier));
  }
  std::vector<const Json*> candidates;
  for (const Json& row : rows) candidates.push_back(&row);
  return ok(searchPage(candidates, pickerRequest(call.body, "name"), {"name", "email", "phone"}));
}

// The restock page's picker: the store's orders with goods still to come, newest first.
Reply searchReceivableOrders(RecordStore& store, const Call& call) {
  std::vector<Json> rows;
  for (const Json& order : store.records(kOrders)) {
    if (textOf(order["store_id"]) == call.param("store") && isReceivable(order)) rows.push_back(presentOrder(store, order));
  }
  std::vector<const Json*> candidates;
  for (const Json& row : rows) candidates.push_back(&row);
  const Json request{{"keyword", call.body.value("keyword", Json(""))}, {"sort_by", "created_at"},
                     {"order_by", "DESC"}, {"limit", 100}};
  return ok(Json{{"purchase_orders", searchPage(candidates, request, {"reference", "supplier.name"})["data"]}});
}

// ---- the assistant's suggestion -----------------------------------------------------------------

struct ReorderLine {
  Json line;
  double cover = 0;  // what the shelf and the orders hold, as a share of the reorder point
};

std::string figure(double value) { return QString::number(value, 'g', 6).toStdString(); }

// The variants of the store that need reordering, most urgent first, within the budget.
Json reorderLines(RecordStore& store, const Json& suggestion, std::int64_t& considered) {
  const std::string storeId = textOf(suggestion["store_id"]);
  const std::int64_t lookback = integerOf(suggestion["lookback_days"], kDefaultLookbackDays);
  const std::int64_t coverage = integerOf(suggestion["coverage_days"], kDefaultCoverageDays);
  const QTimeZone zone = companyZone(store, suggestion["store_id"]);
  const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(zone).date();

  std::map<std::string, double> sold, incoming;
  for (const Json& order : store.records("orders")) {
    const std::string status = textOf(order.value("status", Json()));
    if (textOf(order.value("store_id", Json())) != storeId || status == "Voided" || status == "Refunded") continue;
    const QDate day = companyDateOf(order, zone);
    if (!day.isValid() || day.daysTo(today) >= lookback || day > today) continue;
    for (const Json& item : order.value("items", Json::array())) {
      sold[textOf(item.value("variant_id", Json()))] += numberOr(item.value("quantity", Json()));
    }
  }
  // Who supplies each variant: the latest purchase order naming a supplier, else the latest
  // goods receipt that did.
  std::map<std::string, Json> supplierOfVariant;
  for (const Json& receipt : store.records("goods_receipts")) {
    if (textOf(receipt.value("store_id", Json())) != storeId || receipt.value("supplier_id", Json()).is_null()) continue;
    for (const Json& line : receipt.value("items", Json::array())) {
      supplierOfVariant[textOf(line.value("variant_id", Json()))] = receipt["supplier_id"];
    }
  }
  for (const Json& order : store.records(kOrders)) {
    if (textOf(order["store_id"]) != storeId) continue;
    const std::string status = statusOf(order);
    const bool onOrder = status == kApproved || status == kOrdered || status == kPartiallyReceived;
    for (const Json& line : order["items"]) {
      const std::string variant = textOf(line["variant_id"]);
      if (onOrder) incoming[variant] += double(outstandingOf(line));
      if (!order.value("supplier_id", Json()).is_null()) supplierOfVariant[variant] = order["supplier_id"];
    }
  }

  std::vector<ReorderLine> needs;
  considered = 0;
  for (const VariantAt& at : allVariants(store)) {
    const Json& variant = *at.variant;
    if (variant.value("is_deleted", false) || variant.value("status", "Active") != "Active") continue;
    ++considered;
    const std::string id = textOf(variant["id"]);
    const double onHand = stockIn(store, suggestion["store_id"], variant["id"]);
    const double velocity = sold[id] / double(lookback);
    const double reorderPoint = std::max(kLowStock, std::ceil(velocity * kDeliveryDays));
    const double held = onHand + incoming[id];
    if (held > reorderPoint) continue;
    const double target = std::max(2 * kLowStock, reorderPoint + std::ceil(velocity * double(coverage)));
    const auto quantity = std::int64_t(std::ceil(target - held));
    if (quantity < 1) continue;
    const Json product = presentInventoryVariant(store, suggestion["store_id"], *at.product, variant)["product"];
    const Json brand = product.value("brand", Json());
    const Json* supplier = supplierOf(store, storeId, supplierOfVariant.count(id) ? supplierOfVariant[id] : Json());
    const std::string reason = figure(onHand) + " on hand and " + figure(incoming[id]) +
                               " on order, at or below the reorder point of " + figure(reorderPoint) + "; sold " +
                               figure(sold[id]) + " in the last " + std::to_string(lookback) + " days.";
    needs.push_back({Json{{"variant_id", variant["id"]},
                          {"variant_name", variant.value("name", "")},
                          {"product_name", at.product->value("name", "")},
                          {"brand_name", brand.is_object() ? brand["name"] : Json()},
                          {"sku", variant.value("sku", Json())},
                          {"supplier_id", supplier ? (*supplier)["id"] : Json()},
                          {"supplier_name", supplier ? (*supplier)["name"] : Json()},
                          {"sold_quantity", quantityJson(sold[id])},
                          {"daily_velocity", std::round(velocity * 100) / 100},
                          {"on_hand", quantityJson(onHand)},
                          {"incoming", quantityJson(incoming[id])},
                          {"reorder_point", quantityJson(reorderPoint)},
                          {"suggested_quantity", quantity},
                          {"cost_price", unitCostOf(variant)},
                          {"reason", reason}},
                     held / reorderPoint});
  }
  std::stable_sort(needs.begin(), needs.end(), [](const ReorderLine& a, const ReorderLine& b) { return a.cover < b.cover; });

  const Json budgetValue = suggestion.value("max_budget", Json());
  double left = budgetValue.is_null() ? INFINITY : numberOr(budgetValue);
  Json lines = Json::array();
  for (ReorderLine& need : needs) {
    const double cost = numberOr(need.line["cost_price"]);
    std::int64_t quantity = integerOf(need.line["suggested_quantity"], 0);
    if (cost > 0 && quantity * cost > left + 1e-9) {
      quantity = std::int64_t(std::floor((left + 1e-9) / cost));
      if (quantity < 1) continue;
      need.line["suggested_quantity"] = quantity;
      need.line["reason"] = textOf(need.line["reason"]) + " Cut to fit the budget.";
    }
    left -= quantity * cost;
    lines.push_back(std::move(need.line));
  }
  return lines;
}

// Works out the suggestion's plan and, when something needs reordering, drafts the order (no
// supplier yet: the lines may come from several).
void completeSuggestion(RecordStore& store, Json& suggestion) {
  std::int64_t considered = 0;
  Json lines = reorderLines(store, suggestion, considered);
  const std::int64_t lookback = integerOf(suggestion["lookback_days"], kDefaultLookbackDays);
  const std::int64_t coverage = integerOf(suggestion["coverage_days"], kDefaultCoverageDays);
  if (!lines.empty()) {
    Json order = newOrder(suggestion["store_id"], suggestion["created_by_id"]);
    std::string notes = std::string("Drafted by ") + kAssistant + " from the last " + std::to_string(lookback) +
                        " days of sales, to cover " + std::to_string(coverage) + " days.";
    const std::string instructions = trimmedText(suggestion.value("instructions", Json()));
    if (!instructions.empty()) notes += " Asked: " + instructions;
    order["notes"] = notes;
    std::int64_t lineId = nextLineId(store);
    for (const Json& line : lines) {
      order["items"].push_back(Json{{"id", lineId++},
                                    {"variant_id", line["variant_id"]},
                                    {"ordered_quantity", line["suggested_quantity"]},
                                    {"received_quantity", 0},
                                    {"cost_price", line["cost_price"]},
                                    {"notes", nullptr}});
    }
    workOutTotals(order);
    suggestion["purchase_order_id"] = insertOrder(store, std::move(order))["id"];
  }
  suggestion["plan"] = Json{{"lines", std::move(lines)},
                            {"lookback_days", lookback},
                            {"coverage_days", coverage},
                            {"considered_count", considered},
                            {"analyzed_by", kAssistant}};
  suggestion["status"] = "Completed";
}

Json presentSuggestion(const Json& suggestion) {
  return Json{{"id", textOf(suggestion["id"])},
              {"status", suggestion["status"]},
              {"plan", suggestion.value("plan", Json())},
              {"purchase_order_id", suggestion.value("purchase_order_id", Json())},
              {"error", suggestion.value("error", Json())}};
}

// A day count of the request: absent or null for the default, else a whole number of 1 to 365.
std::optional<std::string> readDays(const Json& body, const char* key, std::int64_t fallback, Json& out) {
  const Json value = body.value(key, Json());
  if (value.is_null()) {
    out = fallback;
    return std::nullopt;
  }
  const auto days = wholeOf(value);
  if (!days || *days < 1 || *days > 365) {
    QString field = QString::fromLatin1(key);
    field.replace(u'_', u' ');
    return "The " + field.toStdString() + " must be a whole number from 1 to 365.";
  }
  out = *days;
  return std::nullopt;
}

// The assistant is asked: "max_budget", "coverage_days", "lookback_days", "instructions", each
// optional. The analysis runs on the second reading of the suggestion.
Reply askSuggestion(RecordStore& store, const Call& call) {
  const Json& body = call.body.is_object() ? call.body : Json::object();
  Json suggestion{{"store_id", storeIdJson(call.param("store"))}, {"status", "Processing"}, {"reads", 0}};
  const Json budget = body.value("max_budget", Json());
  if (!budget.is_null() && !(numberOr(budget, -1) > 0)) return fail(422, "The max budget must be greater than 0.");
  suggestion["max_budget"] = budget.is_null() ? Json() : Json(numberOr(budget));
  for (const auto& [key, fallback] : {std::pair{"coverage_days", kDefaultCoverageDays}, std::pair{"lookback_days", kDefaultLookbackDays}}) {
    if (auto refusal = readDays(body, key, fallback, suggestion[key])) return fail(422, *refusal);
  }
  const std::string instructions = trimmedText(body.value("instructions", Json()));
  suggestion["instructions"] = instructions.empty() ? Json() : Json(instructions);
  suggestion["created_by_id"] = (*call.user)["id"];
  suggestion["plan"] = nullptr;
  suggestion["purchase_order_id"] = nullptr;
  suggestion["error"] = nullptr;
  const Json& stored = store.insert(kSuggestions, std::move(suggestion));
  return ok(Json{{"suggestion", presentSuggestion(stored)}}, "Analysis started.", 202);
}

Reply readSuggestion(RecordStore& store, const Call& call) {
  Json* suggestion = store.findById(kSuggestions, Json(call.param("id")));
  if (!suggestion || textOf((*suggestion)["store_id"]) != call.param("store")) return fail(404, "Suggestion not found.");
  if (textOf((*suggestion)["status"]) == "Processing") {
    (*suggestion)["reads"] = integerOf((*suggestion)["reads"], 0) + 1;
    if (integerOf((*suggestion)["reads"], 0) >= 2) completeSuggestion(store, *suggestion);
    store.touch(kSuggestions);
  }
  return ok(Json{{"suggestion", presentSuggestion(*store.findById(kSuggestions, Json(call.param("id"))))}});
}

}  // namespace

void registerPurchaseOrderRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  settleSeededOrders(store);
  server.route("POST", kBase + "/search", [&store](Call& call) { return searchOrders(store, call); });
  server.route("GET", kBase + "/:id", [&store](Call& call) {
    const Json* order = orderOf(store, call);
    return order ? orderReply(store, *order, "Success") : orderNotFound();
  });
  server.route("POST", kBase, [&store](Call& call) { return createOrder(store, call); });
  server.route("PUT", kBase + "/:id", [&store](Call& call) { return updateOrder(store, call); });
  server.route("PATCH", kBase + "/:id", [&store](Call& call) { return updateOrder(store, call); });
  server.route("DELETE", kBase + "/:id", [&store](Call& call) { return deleteOrder(store, call); });
  server.route("PATCH", kBase + "/:id/approve", [&store](Call& call) { return approveOrder(store, call); });
  server.route("PATCH", kBase + "/:id/order", [&store](Call& call) { return markOrdered(store, call); });
  server.route("PATCH", kBase + "/:id/receive", [&store](Call& call) { return receiveOrder(store, call); });
  server.route("POST", kBase + "/variants/search", [&store](Call& call) { return searchOrderVariants(store, call); });
  server.route("POST", kBase + "/suppliers/search", [&store](Call& call) { return searchOrderSuppliers(store, call); });
  server.route("POST", kBase + "/suggestions", [&store](Call& call) { return askSuggestion(store, call); });
  server.route("GET", kBase + "/suggestions/:id", [&store](Call& call) { return readSuggestion(store, call); });

  // The restock page books goods in against an order through "/:id/receive" above.
  const QString restock = QStringLiteral("/admin/:store/inventory/restock-orders");
  server.route("POST", restock + "/search", [&store](Call& call) { return searchReceivableOrders(store, call); });
  server.route("GET", restock + "/:id", [&store](Call& call) {
    const Json* order = orderOf(store, call);
    return order ? orderReply(store, *order, "Success") : orderNotFound();
  });
}

}  // namespace demo
