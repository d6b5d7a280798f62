// The counter: filter chips, catalogue search and scan, serial numbers, the server carts, orders
// (a sale takes the stock from the store's locations and records its movement) and
// warranty registrations. All under /admin/:store/counter/.
#include <QString>

#include <cmath>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

// Registers the point-of-sale routes of one store on the demo server and works on the JSON records
// of a shared RecordStore. A request runs through a route lambda, which finds its records by
// comparing ids as text, changes them in place and answers with an enriched copy. Catalogue and
// cart answers pass through presentProduct, which adds the store's stock and the price range at
// reading time. A cart is found by store, user and status, so holding and resuming are changes of
// status and owner. createSale turns body lines into stock movements, an order and its first
// payment, and empties the cashier's active cart when the sale comes from the counter.
const QString kBase = QStringLiteral("/admin/:store/counter");

// Both pointers lead into the store's own product records, not to copies, and are either both set
// or both null, so testing variant is enough.
struct VariantRef {
  Json* product = nullptr;
  Json* variant = nullptr;
};

// Walks the products in order and returns the first variant whose field, read as text, equals the
// value. An empty value finds nothing, so that a blank code cannot match a variant whose own code
// is blank.
VariantRef findVariant(RecordStore& store, const std::string& field, const std::string& value) {
  if (value.empty()) return {};
  for (Json& product : store.records("products")) {
    if (!product.contains("variants")) continue;
    for (Json& variant : product["variants"]) {
      if (variant.contains(field) && textOf(variant[field]) == value) return {&product, &variant};
    }
  }
  return {};
}

}  // namespace

// Sums every stock record of the variant in the store, as one variant may lie in several
// locations: 4 in one and 6 in another give 10. No record gives 0. The records are read through
// const indexing, so each must carry store_id, variant_id and quantity.
double stockIn(RecordStore& store, const Json& storeId, const Json& variantId) {
  double total = 0;
  for (const Json& stock : store.records("stocks")) {
    if (textOf(stock["store_id"]) == textOf(storeId) && textOf(stock["variant_id"]) == textOf(variantId)) {
      total += numberOr(stock["quantity"]);
    }
  }
  return total;
}

// {"id", "name"} of a record, null when there is none.
static Json named(RecordStore& store, const std::string& kind, const Json& id) {
  const Json* record = store.findById(kind, id);
  if (!record) return nullptr;
  return Json{{"id", (*record)["id"]}, {"name", (*record)["name"]}};
}

// A product as the counter reads it in one store: its category and brand, and each variant's
// stock there.
Json presentProduct(RecordStore& store, const Json& product, const Json& storeId) {
  // The work is done on a copy, so the computed fields never reach the stored product.
  Json out = product;
  // A route's ":store" arrives as text; the records hold integer ids.
  out["store_id"] = storeId.is_string() ? Json(integerOf(storeId, 0)) : storeId;
  out["category"] = named(store, "categories", product.value("category_id", Json()));
  out["brand"] = named(store, "brands", product.value("brand_id", Json()));
  // The flag makes the first variant set both ends of the range. Prices 120, 80 and 150 give 80
  // and 150, whereas comparing with the initial 0 would leave the minimum at 0. A product without
  // variants keeps 0 for both and a count of 0.
  double low = 0, high = 0;
  bool first = true;
  for (Json& variant : out["variants"]) {
    variant["total_quantity"] = money(stockIn(store, storeId, variant["id"]));
    const double price = numberOr(variant.value("price", Json()));
    low = first ? price : std::min(low, price);
    high = first ? price : std::max(high, price);
    first = false;
  }
  out["min_price"] = money(low);
  out["max_price"] = money(high);
  out["variants_count"] = out["variants"].size();
  return out;
}

namespace {

// ---- carts ------------------------------------------------------------------------------------

Json cartDetail(RecordStore& store, const Json& cart) {
  // Products are joined in at each reading, on a copy, so a saved cart shows current stock and
  // catalogue prices next to its own lines. A line whose variant no longer exists stays in the
  // list, just without "product" and "variant".
  Json out = cart;
  Json items = Json::array();
  for (const Json& item : cart.value("items", Json::array())) {
    Json line = item;
    const VariantRef ref = findVariant(store, "id", textOf(item.value("variant_id", Json())));
    if (ref.variant) {
      const Json product = presentProduct(store, *ref.product, cart["store_id"]);
      line["product"] = product;
      // The variant is taken from the presented product rather than from ref.variant, because only
      // the presented one carries total_quantity for this store.
      for (const Json& variant : product["variants"]) {
        if (textOf(variant["id"]) == textOf(item["variant_id"])) line["variant"] = variant;
      }
    }
    items.push_back(std::move(line));
  }
  out["items"] = std::move(items);
  return out;
}

// The short form for the cart list, without lines or products. A field the cart lacks goes out as
// null, and cashier_name is left out when the user is not found.
Json cartSummary(RecordStore& store, const Json& cart) {
  Json out = Json::object();
  for (const char* key : {"id", "user_id", "status", "name", "updated_at"}) out[key] = cart.value(key, Json());
  std::int64_t count = 0;
  // Counts pieces, not lines: two lines with quantities 2 and 3 give 5.
  for (const Json& item : cart.value("items", Json::array())) count += integerOf(item.value("quantity", Json()), 0);
  out["item_count"] = count;
  if (const Json* user = store.findById("users", cart.value("user_id", Json()))) {
    out["cashier_name"] = textOf((*user)["first_name"]) + " " + textOf((*user)["last_name"]);
  }
  return out;
}

// Returns the signed-in user's first cart with status "Active" in the route's store, or null. The
// routes keep to one such cart by reusing it on save and by setting it aside before another is
// resumed. call.user is dereferenced, so a signed-in user is required.
Json* activeCartOf(RecordStore& store, const Call& call) {
  for (Json& cart : store.records("carts")) {
    if (textOf(cart["store_id"]) == call.param("store") && textOf(cart["user_id"]) == textOf((*call.user)["id"]) &&
        textOf(cart["status"]) == "Active") {
      return &cart;
    }
  }
  return nullptr;
}

// A cart of another store gives null just as an unknown id does, so the callers answer both with
// the same 404.
Json* cartInStore(RecordStore& store, const Call& call) {
  Json* cart = store.findById("carts", call.param("id"));
  return cart && textOf((*cart)["store_id"]) == call.param("store") ? cart : nullptr;
}

// ---- orders -----------------------------------------------------------------------------------

struct SaleLine {
  // Points into the store's products, so the product records must stay in place until the order's
  // items are built.
  VariantRef ref;
  Json serial;  // the serial number's record, or null
  // Counted in the selling unit, as is the price. Stock is counted in base units, so quantity has
  // to be multiplied by perUnit before the two are compared.
  std::int64_t quantity = 0;
  double perUnit = 1;  // base units in one selling unit
  double price = 0;
  std::string unitName;
};

// Takes `quantity` base units of a variant from the store's locations (first location first)
// and records the sale's movement, as every stock change does.
void takeStock(RecordStore& store, const Json& storeId, const Json& variantId, double quantity,
               const std::string& reference, const Json& user) {
  // Callers pass a positive quantity; the minus sign here makes the movement an outgoing one.
  moveStock(store, storeId, variantId, -quantity, {"sale", "order", nullptr, reference, "", nullptr}, &user);
}

}  // namespace

// Works in passes: the first loop resolves and checks each line, the second compares the summed
// demand with the stock, and neither changes a record. The third loop takes the stock, marks
// serial numbers as sold and builds the items. Keep new line checks in the first two loops,
// because a refusal after the third has begun would leave stock already taken.
Reply createSale(RecordStore& store, Call& call, SaleSource source) {
  // The result of allowedStore is dereferenced without a check, so this relies on the store guard
  // having passed the request first.
  const Json storeId = (*allowedStore(store, call))["id"];
  const Json& body = call.body;
  const Json items = body.value("items", Json::array());
  if (!items.is_array() || items.empty()) return fail(422, "The items field is required.");
  const bool wholesale = body.value("use_wholesale", false) == true;

  std::vector<SaleLine> lines;
  std::map<std::string, double> wanted;  // base units per variant id
  for (const Json& item : items) {
    SaleLine line;
    line.ref = findVariant(store, "id", textOf(item.value("variant_id", Json())));
    if (!line.ref.variant) return fail(422, "The selected variant is invalid.");
    // A part of a piece is refused rather than cut to the whole pieces.
    const double quantity = numberOr(item.value("quantity", Json()), 0);
    // 2.5 differs from its floor of 2 and is refused here. A missing quantity reads as 0, passes
    // this test and is refused by the minimum below.
    if (quantity != std::floor(quantity)) return fail(422, "The quantity must be a whole number.");
    line.quantity = static_cast<std::int64_t>(quantity);
    if (line.quantity < 1) return fail(422, "The quantity must be at least 1.");
    const Json& variant = *line.ref.variant;
    // A wholesale sale of a variant without a wholesale price falls back to its ordinary price.
    double price = numberOr(variant.value(wholesale ? "wholesale_price" : "price", Json()),
                            numberOr(variant.value("price", Json())));
    line.unitName = textOf(variant.value("base_unit", Json::object()).value("abbreviation", Json()));
    const std::string unitId = textOf(item.value("unit_id", Json()));
    // Without a unit, or with the variant's base unit, perUnit stays 1 and the base price stands.
    // Any other unit must be among the variant's own units, or the sale is refused.
    if (!unitId.empty() && unitId != textOf(variant.value("base_unit_id", Json()))) {
      bool found = false;
      for (const Json& unit : variant.value("variant_units", Json::array())) {
        const Json& conversion = unit["unit_conversion"];
        if (textOf(conversion["unit_id"]) != unitId) continue;
        line.perUnit = numberOr(conversion["conversion_quantity"], 1);
        const Json& unitPrice = unit["unit_price"];
        // The unit's own price comes first, then its ordinary price when the wholesale one is
        // missing, and last the base price times the conversion. With a base price of 10 and 12
        // pieces to a box, a box without a price of its own costs 120.
        price = numberOr(unitPrice.value(wholesale ? "wholesale_price" : "price", Json()),
                         numberOr(unitPrice.value("price", Json()), price * line.perUnit));
        line.unitName = textOf(conversion["unit"].value("abbreviation", Json()));
        found = true;
      }
      if (!found) return fail(422, "The selected unit is invalid.");
    }
    // A price sent with the line replaces the one worked out above. It too is for one selling
    // unit, as the line total multiplies it by quantity and not by base units.
    line.price = item.contains("price") ? numberOr(item["price"], price) : price;
    if (item.contains("serial_number_id")) {
      const Json* serial = store.findById("serial_numbers", item["serial_number_id"]);
      // The serial number must belong to the variant being sold and still be "Available"; one
      // already sold by an earlier order is refused.
      if (!serial || textOf((*serial)["variant_id"]) != textOf(variant["id"]) ||
          textOf((*serial)["status"]) != "Available") {
        return fail(422, "The selected serial number is not available.");
      }
      line.serial = *serial;
    }
    // Adds up demand per variant in base units, across lines and units: 3 single pieces and 1 box
    // of 12 come to 15.
    wanted[textOf(variant["id"])] += double(line.quantity) * line.perUnit;
    lines.push_back(std::move(line));
  }
  // Runs after all lines are summed, because lines of one variant can each fit and still exceed
  // the stock together: with 10 held, lines of 6 and 5 want 11 and are refused.
  for (const SaleLine& line : lines) {
    const Json& variant = *line.ref.variant;
    const double held = stockIn(store, storeId, variant["id"]);
    if (wanted[textOf(variant["id"])] > held) {
      // QString::number prints a whole amount as "4", where std::to_string would give "4.000000".
      return fail(422, "Insufficient stock for " + textOf((*line.ref.product)["name"]) + " (" +
                           textOf(variant["name"]) + "): " + QString::number(held).toStdString() + " left.");
    }
  }

  // One above the highest order id, or 1 when there are no orders: a highest id of 41 gives
  // "ORD-000042". The padding is a minimum width, so longer numbers are printed in full. The
  // reference is needed before the order is stored, since each stock movement carries it.
  std::int64_t sequence = 1;
  for (const Json& order : store.records("orders")) sequence = std::max(sequence, integerOf(order["id"], 0) + 1);
  char referenceText[32];
  std::snprintf(referenceText, sizeof referenceText, "ORD-%06lld", static_cast<long long>(sequence));
  const std::string reference = referenceText;

  double subTotal = 0;
  Json orderItems = Json::array();
  for (const SaleLine& line : lines) {
    const Json& product = *line.ref.product;
    const Json& variant = *line.ref.variant;
    takeStock(store, storeId, variant["id"], double(line.quantity) * line.perUnit, reference, *call.user);
    if (!line.serial.is_null()) {
      // line.serial is a copy made during checking, so the stored record is looked up again to
      // change its status.
      if (Json* serial = store.findById("serial_numbers", line.serial["id"])) {
        (*serial)["status"] = "Sold";
        store.touch("serial_numbers");
      }
    }
    // Each line total goes through cents before it is added, so the subtotal is the sum of the
    // totals shown on the lines.
    const double total = cents(line.price * double(line.quantity));
    subTotal += total;
    Json item = Json::object();
    item["product_id"] = product["id"];
    item["variant_id"] = variant["id"];
    item["sku"] = variant.value("sku", Json());
    item["name"] = textOf(product["name"]) + " " + textOf(variant["name"]);
    item["product_name"] = product["name"];
    item["variant"] = variant["name"];
    item["brand"] = named(store, "brands", product.value("brand_id", Json())).value("name", Json());
    item["unit_name"] = line.unitName;
    item["price"] = money(line.price);
    item["quantity"] = line.quantity;
    item["total"] = money(total);
    if (!line.serial.is_null()) {
      item["serial_number_id"] = line.serial["id"];
      item["serial_number"] = line.serial["serial_number"];
    }
    item["is_completed"] = true;
    orderItems.push_back(std::move(item));
  }
  // The discount is capped at the subtotal, so it cannot push the total below zero: 150 off a
  // subtotal of 100 counts as 100 and leaves 0.
  const double discount = std::min(subTotal, numberOr(body.value("discount", Json()), 0));
  const double total = cents(subTotal - discount);
  const double paid = numberOr(body.value("amount_paid", Json()), 0);

  Json order = Json::object();
  order["reference"] = reference;
  order["store_id"] = storeId;
  order["cashier_id"] = textOf((*call.user)["id"]);
  if (body.contains("customer_id") && !body["customer_id"].is_null()) {
    const Json* customer = store.findById("customers", body["customer_id"]);
    if (!customer) return fail(422, "The selected customer is invalid.");
    order["customer_id"] = textOf((*customer)["id"]);
    // The whole customer is copied into the order, so a later change to the customer record does
    // not alter this copy.
    order["customer"] = *customer;
  }
  order["amount"] = money(subTotal);
  order["sub_total"] = money(subTotal);
  order["discount"] = money(discount);
  // The type and rate are only recorded with the order; the total above rests on the "discount"
  // amount alone.
  if (body.contains("discount_type")) order["discount_type"] = body["discount_type"];
  if (body.contains("discount_rate")) order["discount_rate"] = money(numberOr(body["discount_rate"]));
  order["tax"] = money(0);
  order["shipping_fee"] = money(0);
  order["total"] = money(total);
  order["payment_received"] = money(paid);
  // With a total of 80, 100 paid gives 20 change and a first payment of 80; 50 paid gives no
  // change and a payment of 50.
  order["change_amount"] = money(std::max(0.0, paid - total));
  order["transaction_type"] = wholesale ? "Wholesale" : "Retail";
  order["payment_method"] = textOf(body.value("payment_method", Json("Cash")));
  if (body.contains("payment_reference")) order["payment_reference"] = textOf(body["payment_reference"]);
  // The currency comes from the store's company; PHP stands in when there is no company or it
  // names no currency.
  const Json* company = store.findById("companies", (*allowedStore(store, call)).value("company_id", Json()));
  order["currency"] = company ? company->value("currency", Json("PHP")) : Json("PHP");
  order["is_deleted"] = false;
  order["cashier"] = presentUser(store, *call.user);
  order["items"] = std::move(orderItems);
  // The order is moved into the store here, so from this point on only the returned reference may
  // be used. It also has the id that the item ids need.
  Json& stored = store.insert("orders", std::move(order));
  // What was handed over, up to the total, is the order's first payment; its status follows.
  recordSalePayment(store, stored, std::min(paid, total), textOf(stored["payment_method"]), *call.user);
  std::int64_t itemId = 0;
  for (Json& item : stored["items"]) {
    // Item ids are built from the order id: order 42 gets 42001, 42002 and so on. They stay
    // distinct between orders as long as an order has no more than 1000 lines.
    item["id"] = stored["id"].get<std::int64_t>() * 1000 + ++itemId;
    item["order_id"] = stored["id"];
  }
  // A sale at the counter empties the cashier's active cart.
  if (source == SaleSource::counter) {
    // The cart keeps its record and its "Active" status and loses only its lines, so the next save
    // reuses it. A sale made without a saved cart skips this step.
    if (Json* cart = activeCartOf(store, call)) {
      (*cart)["items"] = Json::array();
      store.touch("carts");
    }
  }
  // The answer copies the stored order last, after the payment and the item ids have been written
  // to it.
  return ok(Json{{"order", stored}}, "Order created successfully.", 201);
}

namespace {

}  // namespace

// The handlers capture the store by reference and run long after this function returns, so the
// server's store must outlive the registered routes.
void registerCounterRoutes(DemoServer& server) {
  RecordStore& store = server.store();

  // The store guard (registerRoutes) has let only stores the user may open through.
  server.route("GET", kBase + "/categories", [&store](Call&) {
    Json list = Json::array();
    // Passing each record through named cuts it down to id and name, so the other category fields
    // are not sent.
    for (const Json& category : store.records("categories")) list.push_back(named(store, "categories", category["id"]));
    return ok(Json{{"categories", list}});
  });
  server.route("GET", kBase + "/brands", [&store](Call&) {
    Json list = Json::array();
    for (const Json& brand : store.records("brands")) list.push_back(named(store, "brands", brand["id"]));
    return ok(Json{{"brands", list}});
  });

  server.route("POST", kBase + "/products/search", [&store](Call& call) {
    std::vector<const Json*> candidates;
    for (const Json& product : store.records("products")) {
      // Supplies are used by the store, not sold.
      if (textOf(product.value("status", Json())) != "Active" || product.value("classification", "") == "Supply") continue;
      candidates.push_back(&product);
    }
    const Json storeId = (*allowedStore(store, call))["id"];
    return ok(searchPage(candidates, call.body,
                         {"name", "code", "variants.name", "variants.sku", "variants.bar_code"},
                         [&store, &storeId](const Json& product) { return presentProduct(store, product, storeId); }));
  });

  server.route("POST", kBase + "/products/scan", [&store](Call& call) {
    // Trimming removes spaces or a line end around the code, since the lookups compare whole
    // texts.
    const std::string code = QString::fromStdString(textOf(call.body.value("code", Json()))).trimmed().toStdString();
    if (code.empty()) return fail(422, "The code field is required.");
    VariantRef ref;
    // The order of the fields is their priority: a bar code match wins over an SKU match on
    // another product. Once a variant is found, the remaining fields are skipped.
    for (const char* field : {"bar_code", "qr_code", "upc_ean", "sku"}) {
      if (!ref.variant) ref = findVariant(store, field, code);
    }
    if (!ref.variant) {
      // Tried only when no variant code matched. The serial number's status is not looked at, so
      // the number of a sold piece still finds its product.
      if (const Json* serial = store.find("serial_numbers", "serial_number", code)) {
        ref = findVariant(store, "id", textOf((*serial)["variant_id"]));
      }
    }
    if (!ref.variant) return fail(404, "Product not found.");
    const Json storeId = (*allowedStore(store, call))["id"];
    // The whole product is sent with all its variants, and variant_id tells which of them the code
    // belongs to.
    return ok(Json{{"product", presentProduct(store, *ref.product, storeId)}, {"variant_id", (*ref.variant)["id"]}});
  });

  server.route("POST", kBase + "/products/:variant/serial-numbers", [&store](Call& call) {
    std::vector<const Json*> candidates;
    for (const Json& serial : store.records("serial_numbers")) {
      // Uses the same "Available" status that createSale demands, so numbers sold by earlier
      // orders are not offered.
      if (textOf(serial["store_id"]) == call.param("store") && textOf(serial["variant_id"]) == call.param("variant") &&
          textOf(serial["status"]) == "Available") {
        candidates.push_back(&serial);
      }
    }
    return ok(searchPage(candidates, call.body, {"serial_number"}));
  });

  // ---- carts ----
  server.route("GET", kBase + "/carts", [&store](Call& call) {
    Json carts = Json::array();
    for (const Json& cart : store.records("carts")) {
      if (textOf(cart["store_id"]) == call.param("store")) carts.push_back(cartSummary(store, cart));
    }
    return ok(Json{{"carts", carts}});
  });
  server.route("GET", kBase + "/carts/:id", [&store](Call& call) {
    const Json* cart = cartInStore(store, call);
    if (!cart) return fail(404, "Cart not found.");
    return ok(Json{{"cart", cartDetail(store, *cart)}});
  });
  // Saves the cart as a whole: the sent list replaces the stored lines, and a body without "items"
  // empties the cart. The cart is created on the first save.
  server.route("PUT", kBase + "/carts/active", [&store](Call& call) {
    Json items = call.body.value("items", Json::array());
    if (!items.is_array()) return fail(422, "The items must be a list.");
    Json* cart = activeCartOf(store, call);
    if (!cart) {
      // Inserting comes before the lines are numbered, because their ids are built from the cart's
      // id.
      cart = &store.insert("carts", Json{{"store_id", (*allowedStore(store, call))["id"]},
                                        {"user_id", textOf((*call.user)["id"])},
                                        {"status", "Active"},
                                        {"name", nullptr}});
    }
    std::int64_t lineId = 0;
    // Lines are numbered afresh on each save, replacing any id that was sent: cart 7 gets "7-1",
    // "7-2". A line's id therefore changes when the lines before it do.
    for (Json& item : items) item["id"] = textOf((*cart)["id"]) + "-" + std::to_string(++lineId);
    (*cart)["items"] = std::move(items);
    (*cart)["use_wholesale"] = call.body.value("use_wholesale", false) == true;
    (*cart)["updated_at"] = RecordStore::now();
    store.touch("carts");
    return ok(Json{{"cart", cartDetail(store, *cart)}}, "Cart saved.");
  });
  server.route("DELETE", kBase + "/carts/active", [&store](Call& call) {
    // Removes the record itself, unlike a sale, which only empties it. Having no active cart also
    // counts as success.
    if (Json* cart = activeCartOf(store, call)) store.remove("carts", (*cart)["id"]);
    return ok(Json::object(), "Cart cleared.");
  });
  // A held cart no longer matches activeCartOf, so the cashier's next save starts a new one; the
  // answer reports "active" as null for that reason.
  server.route("POST", kBase + "/carts/:id/hold", [&store](Call& call) {
    Json* cart = cartInStore(store, call);
    if (!cart) return fail(404, "Cart not found.");
    if (cart->value("items", Json::array()).empty()) return fail(422, "An empty cart cannot be held.");
    // Numbers the cart one above the count of pending carts, taken before its own status changes:
    // with two pending it becomes "Held cart 3". A cart that already has a name keeps it.
    std::int64_t held = 1;
    for (const Json& other : store.records("carts")) held += textOf(other["status"]) == "Pending" ? 1 : 0;
    (*cart)["status"] = "Pending";
    if (textOf(cart->value("name", Json())).empty()) (*cart)["name"] = "Held cart " + std::to_string(held);
    (*cart)["updated_at"] = RecordStore::now();
    store.touch("carts");
    return ok(Json{{"held", cartDetail(store, *cart)}, {"active", nullptr}}, "Cart held.");
  });
  server.route("POST", kBase + "/carts/:id/resume", [&store](Call& call) {
    Json* cart = cartInStore(store, call);
    if (!cart) return fail(404, "Cart not found.");
    // The id is copied because the active cart may be removed below, after which the cart pointer
    // may no longer be valid. The comparison with this id also keeps a cart that is already active
    // from being held or dropped by its own resume.
    const Json resumedId = (*cart)["id"];
    // The cashier's current cart is put on hold when it has lines, else dropped.
    if (Json* active = activeCartOf(store, call); active && textOf((*active)["id"]) != textOf(resumedId)) {
      if (active->value("items", Json::array()).empty()) {
        store.remove("carts", (*active)["id"]);
      } else {
        (*active)["status"] = "Pending";
      }
    }
    // Looked up again after the possible removal. The cart then passes to the signed-in user, so
    // one held by another cashier becomes this user's active cart.
    cart = store.findById("carts", resumedId);
    (*cart)["status"] = "Active";
    (*cart)["user_id"] = textOf((*call.user)["id"]);
    (*cart)["updated_at"] = RecordStore::now();
    store.touch("carts");
    return ok(Json{{"cart", cartDetail(store, *cart)}}, "Cart resumed.");
  });
  server.route("DELETE", kBase + "/carts/:id", [&store](Call& call) {
    const Json* cart = cartInStore(store, call);
    if (!cart) return fail(404, "Cart not found.");
    store.remove("carts", (*cart)["id"]);
    return ok(Json::object(), "Cart deleted.");
  });

  // SaleSource::counter is what makes createSale empty the cashier's active cart.
  server.route("POST", kBase + "/orders", [&store](Call& call) { return createSale(store, call, SaleSource::counter); });

  // Membership plans are offered at the counter only with the plans module; the demo sells none
  // (a kind of its own without a seed, apart from the company's plans of plan_routes.cpp).
  serveRecords(server, {.kind = "counter_membership_plans",
                        .base = kBase + "/membership-plans",
                        .searchable = {"name"},
                        .recordKey = "plan",
                        .label = "Membership plan",
                        .unique = {"name"}});

  // ---- warranties: the policies are a generic kind; registrations come in a batch ----
  serveRecords(server, {.kind = "warranty_policies",
                        .base = kBase + "/warranties/policies",
                        .searchable = {"name", "coverage_type"},
                        .recordKey = "policy",
                        .label = "Warranty policy",
                        .unique = {"name"}});
  server.route("POST", kBase + "/warranties/registrations", [&store](Call& call) {
    const Json registrations = call.body.value("registrations", Json());
    if (!registrations.is_array() || registrations.empty()) return fail(422, "The registrations field is required.");
    Json created = Json::array();
    for (const Json& registration : registrations) {
      // Checked before the record is indexed by key, which throws on a JSON value such as a number
      // or a text.
      if (!registration.is_object()) return fail(422, "Each registration must be an object.");
      Json record = registration;
      // Set after the copy, so the route's store replaces any store_id sent in the registration.
      record["store_id"] = (*allowedStore(store, call))["id"];
      // The answer takes the record as insert returns it, not the one sent in the body.
      created.push_back(store.insert("warranty_registrations", std::move(record)));
    }
    return ok(Json{{"registrations", created}}, "Warranties registered.", 201);
  });
}

}  // namespace demo
