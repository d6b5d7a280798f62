// The orders screens: the list search, one order, its payments and the actions on it (discount,
// void, refund, mark as paid, change of customer, invoice), under /admin/:store/orders; and the
// kitchen queue over the same orders under /admin/:store/kitchen/orders. The orders
// are those the counter's sale writes; seed orders, dated relative to the server's start, and the
// year of sales made at start (sale_history.h) join them in the same shape, numbered by time.
//
// An order's "status" is the word the screens show and decide by: "Paid", "Partially Paid" or
// "Unpaid" from its payments, or "Voided" / "Refunded" once closed ("payment_status" keeps the
// payment word). Its payments are "order_payments" records; "payment_received" is their sum.
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <variant>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"
#include "sale_history.h"

namespace demo {

QTimeZone companyZoneOf(RecordStore& store, const Json& companyId) {
  const Json* company = store.findById("companies", companyId);
  const QTimeZone zone(QByteArray::fromStdString(company ? textOf(company->value("timezone", Json())) : ""));
  return zone.isValid() ? zone : QTimeZone::utc();
}

QTimeZone companyZone(RecordStore& store, const Json& storeId) {
  const Json* storeRec = store.findById("stores", storeId);
  return companyZoneOf(store, storeRec ? storeRec->value("company_id", Json()) : Json());
}

QDateTime instantOf(const Json& value) {
  QDateTime time = QDateTime::fromString(QString::fromStdString(textOf(value)), Qt::ISODateWithMs);
  if (time.isValid() && time.timeSpec() == Qt::LocalTime) time.setTimeZone(QTimeZone::utc());
  return time;
}

QDate companyDateOf(const Json& record, const QTimeZone& zone) {
  const QDateTime created = instantOf(record.value("created_at", Json()));
  return created.isValid() ? created.toTimeZone(zone).date() : QDate();
}

namespace {

// A "yyyy-MM-dd" filter date (a longer time text is cut to its date); invalid when malformed.
std::optional<QDate> filterDate(const Json& filters, const char* key, std::string& error) {
  const auto it = filters.find(key);
  if (it == filters.end() || it->is_null() || textOf(*it).empty()) return std::nullopt;
  const QDate date = QDate::fromString(QString::fromStdString(textOf(*it)).left(10), Qt::ISODate);
  if (!date.isValid()) error = std::string("The ") + (key[0] == 's' ? "start" : "end") + " date is not a valid date.";
  return date;
}

}  // namespace

std::variant<DatedListRequest, Reply> readDatedListRequest(const Json& body) {
  DatedListRequest dated;
  dated.request = body.is_object() ? body : Json::object();
  Json filters = dated.request.value("filters", Json::object());
  if (filters.is_null()) filters = Json::object();
  if (!filters.is_object()) return fail(422, "The filters must be an object.");
  std::string error;
  dated.start = filterDate(filters, "start_date", error);
  dated.end = filterDate(filters, "end_date", error);
  if (!error.empty()) return fail(422, error);
  filters.erase("start_date");
  filters.erase("end_date");
  dated.request["filters"] = std::move(filters);
  if (textOf(dated.request.value("sort_by", Json())).empty()) {
    dated.request["sort_by"] = "created_at";
    dated.request["order_by"] = "DESC";
  }
  return dated;
}

namespace {

const QString kBase = QStringLiteral("/admin/:store/orders");

QString lowerText(const Json& value) { return QString::fromStdString(textOf(value)).trimmed().toLower(); }

// ---- company dates ----------------------------------------------------------------------------

QDate companyToday(const QTimeZone& zone) { return QDateTime::currentDateTimeUtc().toTimeZone(zone).date(); }

std::string utcStamp(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs).toStdString(); }

// ---- order state ------------------------------------------------------------------------------

// Voided, refunded or cancelled: no payment, discount, customer or invoice any more.
bool isClosed(const Json& order) {
  const QString status = lowerText(order.value("status", Json()));
  return status == u"voided" || status == u"refunded" || status == u"cancelled";
}

// The closing word ("voided"), for the refusals of an action on a closed order.
std::string closedWord(const Json& order) { return lowerText(order.value("status", Json())).toStdString(); }

std::string paymentWord(double received, double total) {
  if (received + 0.005 >= total) return "Paid";
  return received <= 0.005 ? "Unpaid" : "Partially Paid";
}

std::vector<Json*> paymentsOf(RecordStore& store, const Json& order) {
  std::vector<Json*> out;
  for (Json& payment : store.records("order_payments")) {
    if (textOf(payment["order_id"]) == textOf(order["id"])) out.push_back(&payment);
  }
  return out;
}

double receivedOf(RecordStore& store, const Json& order) {
  double sum = 0;
  for (const Json* payment : paymentsOf(store, order)) sum += numberOr((*payment)["amount"]);
  return cents(sum);
}

double balanceOf(RecordStore& store, const Json& order) {
  return std::max(0.0, cents(numberOr(order["total"]) - receivedOf(store, order)));
}

// The amounts and words that follow from the order's payments.
void settle(RecordStore& store, Json& order) {
  const double received = receivedOf(store, order);
  const double total = numberOr(order["total"]);
  order["payment_received"] = money(received);
  order["change_amount"] = money(std::max(0.0, received - total));
  const std::string word = paymentWord(received, total);
  order["payment_status"] = word;
  if (!isClosed(order)) order["status"] = word;
  order["updated_at"] = RecordStore::now();
  store.touch("orders");
}

Json* orderInStore(RecordStore& store, const Call& call) {
  for (Json& order : store.records("orders")) {
    if (textOf(order["id"]) == call.param("id") && textOf(order["store_id"]) == call.param("store")) return &order;
  }
  return nullptr;
}

Reply orderReply(const Json& order, const std::string& message, int status = 200) {
  return ok(Json{{"order", order}}, message, status);
}

// Puts back what the order's sale took from the store (seed orders took nothing) and frees its
// serial numbers.
void returnStock(RecordStore& store, const Json& order, const std::string& why, const Json& user) {
  const std::string reference = textOf(order.value("reference", Json()));
  std::vector<std::pair<Json, double>> taken;
  for (const Json& movement : store.records("movements")) {
    if (textOf(movement.value("reference_type", Json())) == "order" &&
        textOf(movement.value("reference", Json())) == reference &&
        textOf(movement.value("movement_type", Json())) == "sale") {
      taken.emplace_back(movement["variant_id"], -numberOr(movement["quantity"]));
    }
  }
  for (const auto& [variantId, quantity] : taken) {
    if (quantity > 0) moveStock(store, order["store_id"], variantId, quantity, {"stock_in", "order", order["id"], reference, why, nullptr}, &user);
  }
  for (const Json& item : order.value("items", Json::array())) {
    if (!item.contains("serial_number_id")) continue;
    if (Json* serial = store.findById("serial_numbers", item["serial_number_id"])) {
      (*serial)["status"] = "Available";
      store.touch("serial_numbers");
    }
  }
}

// ---- the list ---------------------------------------------------------------------------------

// The filter's words: one text or a list of them, lower-cased; empty for no condition.
std::vector<QString> wordsOf(const Json& wanted) {
  std::vector<QString> words;
  for (const Json& value : wanted.is_array() ? wanted : Json::array({wanted})) {
    if (!value.is_null() && !lowerText(value).isEmpty()) words.push_back(lowerText(value));
  }
  return words;
}

bool anyWord(const std::vector<QString>& words, const QString& value) {
  return std::find(words.begin(), words.end(), value) != words.end();
}

}  // namespace

Reply searchOrderPage(RecordStore& store, const Call& call, const std::function<bool(const Json&)>& inScope,
                      const QTimeZone& zone) {
  auto read = readDatedListRequest(call.body);
  if (const Reply* refusal = std::get_if<Reply>(&read)) return *refusal;
  const DatedListRequest& dated = std::get<DatedListRequest>(read);
  Json request = dated.request;
  Json& filters = request["filters"];
  const bool todayOnly = filters.value("today_only", false) == true;
  // "status" is the word the screens show (the payment tabs send theirs there too).
  const auto statuses = wordsOf(filters.value("status", Json()));
  const auto paymentStatuses = wordsOf(filters.value("payment_status", Json()));
  const auto methods = wordsOf(filters.value("payment_method", Json()));
  for (const char* key : {"today_only", "status", "payment_status", "payment_method"}) filters.erase(key);
  // Any other key of "filters": the field's equality.

  const QDate today = companyToday(zone);
  std::vector<const Json*> candidates;
  for (const Json& order : store.records("orders")) {
    if (!inScope(order)) continue;
    const QDate day = companyDateOf(order, zone);
    if (todayOnly && day != today) continue;
    if (!dated.covers(day)) continue;
    if (!statuses.empty() && !anyWord(statuses, lowerText(order.value("status", Json())))) continue;
    if (!paymentStatuses.empty() && !anyWord(paymentStatuses, lowerText(order.value("payment_status", Json())))) continue;
    if (!methods.empty() && !anyWord(methods, lowerText(order.value("payment_method", Json())))) continue;
    candidates.push_back(&order);
  }
  return ok(searchPage(candidates, request, {"reference", "customer.name"}));
}

namespace {

// ---- payments ---------------------------------------------------------------------------------

Json presentPayment(RecordStore& store, const Json& payment) {
  Json out = payment;
  out["created_by"] = userRef(store, payment.value("created_by_id", Json()));
  out.erase("created_by_id");
  return out;
}

void recordPayment(RecordStore& store, const Json& order, double amount, const std::string& method,
                   const Json& reference, const Json& notes, const Json& user) {
  Json payment = Json::object();
  payment["order_id"] = order["id"];
  payment["amount"] = money(amount);
  payment["payment_method"] = method;
  payment["reference_number"] = reference;
  payment["notes"] = notes;
  payment["paid_at"] = RecordStore::now();
  payment["created_by_id"] = user.value("id", Json());
  store.insert("order_payments", std::move(payment));
}

Reply addPayment(RecordStore& store, Call& call, Json* order) {
  if (isClosed(*order)) return fail(422, "This order is " + closedWord(*order) + " and takes no more payments.");
  const Json& body = call.body;
  const double amount = cents(numberOr(body.value("amount", Json()), 0));
  if (!(amount > 0)) return fail(422, "The amount must be greater than 0.");
  const std::string method = QString::fromStdString(textOf(body.value("payment_method", Json()))).trimmed().toStdString();
  if (method.empty()) return fail(422, "The payment method field is required.");
  const double balance = balanceOf(store, *order);
  if (balance <= 0) return fail(422, "This order is already fully paid.");
  if (amount > balance + 0.005) return fail(422, "The amount is more than the balance due of " + money(balance) + ".");
  recordPayment(store, *order, amount, method, body.value("reference_number", Json()), body.value("notes", Json()),
                *call.user);
  settle(store, *order);
  return orderReply(*order, "Payment added successfully.", 201);
}

// ---- discount ---------------------------------------------------------------------------------

Reply applyDiscount(RecordStore& store, Call& call) {
  Json* order = orderInStore(store, call);
  if (!order) return fail(404, "Order not found.");
  if (lowerText(order->value("status", Json())) != u"unpaid") {
    return fail(422, "A discount can be applied only to an unpaid order.");
  }
  const QString type = lowerText(call.body.value("discount_type", Json()));
  if (type != u"percentage" && type != u"fixed") return fail(422, "The discount type must be Percentage or Fixed.");
  const Json valueJson = call.body.value("value", Json());
  if (!valueJson.is_number() && !valueJson.is_string()) return fail(422, "The value field is required.");
  const double value = numberOr(valueJson, -1);
  if (value < 0) return fail(422, "The discount cannot be negative.");
  const double subTotal = numberOr((*order)["sub_total"]);
  double discount = 0;
  if (type == u"percentage") {
    if (value > 100) return fail(422, "A percentage discount cannot be more than 100.");
    discount = cents(subTotal * value / 100);
    (*order)["discount_rate"] = money(value);
  } else {
    if (value > subTotal + 0.005) return fail(422, "The discount cannot be more than the subtotal of " + money(subTotal) + ".");
    discount = cents(value);
    (*order)["discount_rate"] = nullptr;
  }
  (*order)["discount_type"] = type == u"percentage" ? "Percentage" : "Fixed";
  (*order)["discount"] = money(discount);
  (*order)["discount_source"] = call.body.value("discount_source", Json());
  (*order)["total"] = money(subTotal - discount + numberOr((*order)["tax"]) + numberOr((*order)["shipping_fee"]));
  settle(store, *order);
  return orderReply(*order, value > 0 ? "Discount applied successfully." : "Discount removed.");
}

// ---- void and refund --------------------------------------------------------------------------

Reply voidOrder(RecordStore& store, Call& call, Json* order) {
  const QString status = lowerText(order->value("status", Json()));
  if (status == u"voided") return fail(422, "This order has already been voided.");
  if (status == u"refunded") return fail(422, "A refunded order cannot be voided.");
  if (status == u"cancelled") return fail(422, "A cancelled order cannot be voided.");
  const QTimeZone zone = companyZone(store, (*order)["store_id"]);
  if (companyDateOf(*order, zone) != companyToday(zone)) {
    return fail(422, "Only today's orders can be voided; refund this order instead.");
  }
  returnStock(store, *order, "Order voided", *call.user);
  (*order)["status"] = "Voided";
  (*order)["updated_at"] = RecordStore::now();
  store.touch("orders");
  return orderReply(*order, "Order voided successfully.");
}

Reply refundOrder(RecordStore& store, Call& call, Json* order) {
  const QString status = lowerText(order->value("status", Json()));
  if (status == u"voided") return fail(422, "A voided order cannot be refunded.");
  if (status == u"refunded") return fail(422, "This order has already been refunded.");
  if (status == u"cancelled") return fail(422, "A cancelled order cannot be refunded.");
  const QTimeZone zone = companyZone(store, (*order)["store_id"]);
  if (companyDateOf(*order, zone).daysTo(companyToday(zone)) > 7) {
    return fail(422, "Orders older than 7 days cannot be refunded.");
  }
  returnStock(store, *order, "Order refunded", *call.user);
  (*order)["status"] = "Refunded";
  (*order)["payment_status"] = "Refunded";
  (*order)["updated_at"] = RecordStore::now();
  store.touch("orders");
  return orderReply(*order, "Order refunded successfully.");
}

// ---- invoice ----------------------------------------------------------------------------------

Reply createBilling(RecordStore& store, Call& call) {
  Json* order = orderInStore(store, call);
  if (!order) return fail(404, "Order not found.");
  if (isClosed(*order)) return fail(422, "This order is " + closedWord(*order) + " and cannot be invoiced.");
  if (!order->contains("customer") || (*order)["customer"].is_null()) {
    return fail(422, "Add a customer to the order before creating its invoice.");
  }
  if (const Json* issued = store.find("billings", "order_id", (*order)["id"])) {
    return ok(Json{{"billing", *issued}},
              "The invoice " + textOf((*issued)["invoice_number"]) + " was already issued.");
  }
  const Json& created = invoiceOrder(store, *order, receivedOf(store, *order));
  return ok(Json{{"billing", created}}, "Invoice created successfully.", 201);
}

// ---- the kitchen queue ------------------------------------------------------------------------

// A line is still to prepare while neither completed nor returned ("is_completed" as the client
// reads it: true, 1, "1" or "true").
bool lineIsPrepared(const Json& item) {
  const Json& done = item.value("is_completed", Json());
  return done == true || done == 1 || done == "1" || done == "true";
}
bool lineIsPending(const Json& item) { return !lineIsPrepared(item) && item.value("is_returned", false) != true; }

bool orderIsPendingInKitchen(const Json& order) {
  const Json& items = order.value("items", Json::array());
  return std::any_of(items.begin(), items.end(), [](const Json& item) { return lineIsPending(item); });
}

// The store's orders the kitchen sees (voided and refunded ones are not prepared), today's only
// with "today_only", pending or done; the list body as the orders search reads it ("keyword" in
// the reference and the customer's name, oldest first by default).
Reply searchKitchenOrders(RecordStore& store, const Call& call, bool pending) {
  Json request = call.body.is_object() ? call.body : Json::object();
  Json filters = request.value("filters", Json::object());
  if (filters.is_null()) filters = Json::object();
  if (!filters.is_object()) return fail(422, "The filters must be an object.");
  const bool todayOnly = filters.value("today_only", false) == true;
  filters.erase("today_only");
  request["filters"] = filters;
  if (textOf(request.value("sort_by", Json())).empty()) {
    request["sort_by"] = "created_at";
    request["order_by"] = "ASC";
  }
  const QTimeZone zone = companyZone(store, storeIdJson(call.param("store")));
  const QDate today = companyToday(zone);
  std::vector<const Json*> candidates;
  for (const Json& order : store.records("orders")) {
    if (textOf(order["store_id"]) != call.param("store") || isClosed(order)) continue;
    if (todayOnly && companyDateOf(order, zone) != today) continue;
    if (orderIsPendingInKitchen(order) != pending) continue;
    candidates.push_back(&order);
  }
  return ok(searchPage(candidates, request, {"reference", "customer.name"}));
}

// The order of a kitchen call that may still be prepared; a refusal otherwise.
std::variant<Json*, Reply> kitchenOrderFor(RecordStore& store, const Call& call) {
  Json* order = orderInStore(store, call);
  if (!order) return fail(404, "Order not found.");
  if (isClosed(*order)) return fail(422, "This order is " + closedWord(*order) + " and is not prepared.");
  return order;
}

void registerKitchenRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  const QString base = QStringLiteral("/admin/:store/kitchen/orders");
  server.route("POST", base + "/search/pending", [&store](Call& call) { return searchKitchenOrders(store, call, true); });
  server.route("POST", base + "/search/completed", [&store](Call& call) { return searchKitchenOrders(store, call, false); });
  server.route("GET", base + "/:id", [&store](Call& call) {
    const Json* order = orderInStore(store, call);
    if (!order) return fail(404, "Order not found.");
    return orderReply(*order, "Success");
  });
  server.route("POST", base + "/:id/items/:item/complete", [&store](Call& call) {
    auto found = kitchenOrderFor(store, call);
    if (auto* refused = std::get_if<Reply>(&found)) return *refused;
    Json& order = *std::get<Json*>(found);
    for (Json& item : order["items"]) {
      if (textOf(item["id"]) != call.param("item")) continue;
      if (item.value("is_returned", false) == true) return fail(422, "This item was returned.");
      if (lineIsPrepared(item)) return fail(422, "This item is already completed.");
      item["is_completed"] = true;
      order["updated_at"] = RecordStore::now();
      store.touch("orders");
      return orderReply(order, orderIsPendingInKitchen(order) ? "Item completed." : "Item completed. The order is complete.");
    }
    return fail(404, "Item not found.");
  });
  server.route("POST", base + "/:id/complete", [&store](Call& call) {
    auto found = kitchenOrderFor(store, call);
    if (auto* refused = std::get_if<Reply>(&found)) return *refused;
    Json& order = *std::get<Json*>(found);
    for (Json& item : order["items"])
      if (item.value("is_returned", false) != true) item["is_completed"] = true;
    order["updated_at"] = RecordStore::now();
    store.touch("orders");
    return orderReply(order, "Order completed.");
  });
}

// ---- seed orders ------------------------------------------------------------------------------

// What the seed orders are shaped with: the catalogue by variant id, the cashiers as an order
// names them and the next payment's id (the payments of a year's sales go in at once).
struct SeedShaping {
  RecordStore& store;
  std::unordered_map<std::string, VariantAt> variants;
  std::unordered_map<std::string, Json> brands, customers, cashiers, currencies;
  std::int64_t nextPaymentId = 1;
  QDateTime now;
};

// An object with room for `keys` members, so that adding them copies none of the earlier ones.
Json objectOf(std::size_t keys) {
  Json object = Json::object();
  object.get_ref<Json::object_t&>().reserve(keys);
  return object;
}

SeedShaping shapingOf(RecordStore& store, const QDateTime& now) {
  SeedShaping shaping{store, {}, {}, {}, {}, {}, 1, now};
  for (const VariantAt& at : allVariants(store)) shaping.variants[textOf((*at.variant)["id"])] = at;
  for (const Json& brand : store.records("brands")) shaping.brands[textOf(brand["id"])] = brand.value("name", Json());
  for (const Json& customer : store.records("customers")) shaping.customers[textOf(customer["id"])] = customer;
  // The cashier as an order names them: who they are, not their store and company.
  for (const Json& user : store.records("users")) {
    Json cashier = objectOf(8);
    for (const char* key : {"id", "username", "email", "first_name", "last_name", "role_id", "role", "store_id"})
      cashier[key] = user.value(key, Json());
    shaping.cashiers[textOf(user["id"])] = std::move(cashier);
  }
  for (const Json& shop : store.records("stores")) {
    const Json* company = store.findById("companies", shop.value("company_id", Json()));
    shaping.currencies[textOf(shop["id"])] = company ? company->value("currency", Json("PHP")) : Json("PHP");
  }
  for (const Json& payment : store.records("order_payments"))
    shaping.nextPaymentId = std::max(shaping.nextPaymentId, integerOf(payment.value("id", Json()), 0) + 1);
  return shaping;
}

// A seed order's instant: "days_ago" before the company's today at its clock "time"; today's
// clock times are spread over the part of the day gone by, in their order, so that none lies
// ahead of the server's start.
QDateTime seedOrderTime(const Json& order, const QTimeZone& zone, const QDateTime& now) {
  const QDate today = now.toTimeZone(zone).date();
  const QDate day = today.addDays(-integerOf(order["days_ago"], 0));
  const QTime clock = QTime::fromString(QString::fromStdString(textOf(order.value("time", Json("12:00")))), u"HH:mm");
  const QTime at = clock.isValid() ? clock : QTime(12, 0);
  if (day != today) return QDateTime(day, at, zone);
  const QDateTime midnight(day, QTime(0, 0), zone);
  const double share = at.msecsSinceStartOfDay() / double(24 * 3600 * 1000);
  return midnight.addMSecs(qint64(double(midnight.msecsTo(now)) * share));
}

// A seed order ({"id", "store_id", "cashier_id", "customer_id", "payment_method", "lines" of
// "variant_id" and "quantity" priced from the catalogue, "payments" of "amount" and
// "payment_method", "days_after" the sale, a fixed "discount" with its "discount_source", a
// "transaction_type" ("Wholesale" prices at the wholesale price) and a closing "status" when
// voided or refunded) as the counter's order, made at `created`, with its payments recorded.
// Seed history took no stock.
Json shapeSeedOrder(SeedShaping& shaping, const Json& order, const QDateTime& created) {
  RecordStore& store = shaping.store;
  const Json storeId = order["store_id"];
  const std::string transactionType = textOf(order.value("transaction_type", Json("Retail")));
  const bool wholesale = transactionType == "Wholesale";
  double subTotal = 0;
  Json items = Json::array();
  std::int64_t line = 0;
  for (const Json& wanted : order.value("lines", Json::array())) {
    const auto at = shaping.variants.find(textOf(wanted["variant_id"]));
    if (at == shaping.variants.end())
      throw std::runtime_error("seed order " + textOf(order["id"]) + ": no variant " + textOf(wanted["variant_id"]));
    const Json& product = *at->second.product;
    const Json& variant = *at->second.variant;
    const std::int64_t quantity = integerOf(wanted.value("quantity", Json(1)), 1);
    // A wholesale sale takes the variant's wholesale price where it has one.
    const Json wholesalePrice = wholesale ? variant.value("wholesale_price", Json()) : Json();
    const double price = numberOr(wholesalePrice.is_null() ? variant.value("price", Json()) : wholesalePrice);
    const double total = cents(price * double(quantity));
    subTotal += total;
    Json item = objectOf(17);
    item["id"] = order["id"].get<std::int64_t>() * 1000 + ++line;
    item["order_id"] = order["id"];
    item["product_id"] = product["id"];
    item["variant_id"] = variant["id"];
    item["sku"] = variant.value("sku", Json());
    item["name"] = textOf(product["name"]) + " " + textOf(variant["name"]);
    item["product_name"] = product["name"];
    item["variant"] = variant["name"];
    const auto brand = shaping.brands.find(textOf(product.value("brand_id", Json())));
    item["brand"] = brand != shaping.brands.end() ? brand->second : Json();
    item["unit_name"] = textOf(variant.value("base_unit", Json::object()).value("abbreviation", Json()));
    item["price"] = money(price);
    item["quantity"] = quantity;
    item["total"] = money(total);
    // A seed line is prepared unless it says otherwise (today's queue has some left to prepare).
    item["is_completed"] = wanted.value("prepared", true) != false;
    item["created_at"] = utcStamp(created);
    items.push_back(std::move(item));
  }

  const double discount = cents(numberOr(order.value("discount", Json()), 0));
  const double total = cents(subTotal - discount);
  const std::string method = textOf(order.value("payment_method", Json("Cash")));
  const auto cashier = shaping.cashiers.find(textOf(order.value("cashier_id", Json(1))));
  double recorded = 0;
  for (const Json& paid : order.value("payments", Json::array())) {
    // A payment without an amount settles what is left.
    const double amount = paid.value("amount", Json()).is_null() ? total - recorded : numberOr(paid["amount"]);
    recorded = cents(recorded + amount);
    const std::string paidAt =
        utcStamp(std::min(shaping.now, created.addDays(integerOf(paid.value("days_after", Json(0)), 0))));
    Json payment = objectOf(11);
    payment["id"] = shaping.nextPaymentId++;
    payment["order_id"] = order["id"];
    payment["amount"] = money(amount);
    payment["payment_method"] = textOf(paid.value("payment_method", Json(method)));
    payment["reference_number"] = paid.value("reference_number", Json());
    payment["notes"] = nullptr;
    payment["paid_at"] = paidAt;
    payment["created_by_id"] = cashier != shaping.cashiers.end() ? cashier->second["id"] : Json();
    payment["created_at"] = paidAt;
    payment["updated_at"] = paidAt;
    store.records("order_payments").push_back(std::move(payment));
  }

  Json out = objectOf(32);
  out["id"] = order["id"];
  out["reference"] = "";  // numbered once every order is in
  out["store_id"] = storeId;
  out["cashier_id"] = cashier != shaping.cashiers.end() ? Json(textOf(cashier->second["id"])) : Json();
  if (const auto customer = shaping.customers.find(textOf(order.value("customer_id", Json())));
      customer != shaping.customers.end()) {
    out["customer_id"] = customer->first;
    out["customer"] = customer->second;
  }
  out["amount"] = money(subTotal);
  out["sub_total"] = money(subTotal);
  out["discount"] = money(discount);
  if (discount > 0) {
    out["discount_type"] = "Fixed";
    out["discount_source"] = order.value("discount_source", Json());
  }
  out["tax"] = money(0);
  out["shipping_fee"] = money(0);
  out["total"] = money(total);
  out["transaction_type"] = transactionType;
  out["payment_method"] = method;
  const auto currency = shaping.currencies.find(textOf(storeId));
  out["currency"] = currency != shaping.currencies.end() ? currency->second : Json("PHP");
  out["is_deleted"] = false;
  out["cashier"] = cashier != shaping.cashiers.end() ? cashier->second : Json();
  out["items"] = std::move(items);
  out["created_at"] = utcStamp(created);
  out["updated_at"] = utcStamp(created);
  // The amounts and words that follow from its payments, as `settle` works them out.
  out["payment_received"] = money(recorded);
  out["change_amount"] = money(std::max(0.0, recorded - total));
  const std::string word = paymentWord(recorded, total);
  out["payment_status"] = word;
  out["status"] = word;
  if (order.contains("status")) {
    out["status"] = order["status"];
    if (textOf(order["status"]) == "Refunded") out["payment_status"] = "Refunded";
  }
  return out;
}

// Orders numbered "ORD-000001" on in the order they were made, so that the next sale's number
// (its id, one past the last) follows the last.
void numberOrders(RecordStore& store) {
  std::vector<std::pair<qint64, Json*>> orders;
  for (Json& order : store.records("orders")) orders.push_back({instantOf(order["created_at"]).toMSecsSinceEpoch(), &order});
  std::stable_sort(orders.begin(), orders.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::int64_t number = 0;
  for (const auto& [at, order] : orders) {
    char reference[32];
    std::snprintf(reference, sizeof reference, "ORD-%06lld", static_cast<long long>(++number));
    (*order)["reference"] = reference;
  }
}

// At a fresh start (the seed's short orders): the hand-written orders, dated from today, and the
// year of generated sales after them (ids from the last hand-written one on), numbered by time;
// then the deliveries that kept their stock. With --data the expanded orders are kept as saved.
void dateSeedOrders(RecordStore& store) {
  Json& orders = store.records("orders");
  if (std::none_of(orders.begin(), orders.end(), [](const Json& order) { return order.contains("days_ago"); })) return;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  SeedShaping shaping = shapingOf(store, now);
  std::int64_t nextId = 1;
  for (Json& order : orders) {
    nextId = std::max(nextId, integerOf(order.value("id", Json()), 0) + 1);
    if (!order.contains("days_ago")) continue;
    order = shapeSeedOrder(shaping, order, seedOrderTime(order, companyZone(store, order["store_id"]), now));
  }
  for (HistorySale& sale : historySales(store, now)) {
    sale.seed["id"] = nextId++;
    orders.push_back(shapeSeedOrder(shaping, sale.seed, sale.at));
  }
  numberOrders(store);
  store.touch("orders");
  store.touch("order_payments");
  writeHistoryRestocks(store, now);
}

}  // namespace

void recordSalePayment(RecordStore& store, Json& order, double amount, const std::string& method, const Json& user) {
  if (amount > 0) recordPayment(store, order, amount, method, order.value("payment_reference", Json()), nullptr, user);
  const std::string word = paymentWord(amount, numberOr(order["total"]));
  order["status"] = word;
  order["payment_status"] = word;
}

void serveOrderActions(DemoServer& server, const QString& base, OrderFinder find) {
  RecordStore& store = server.store();
  // Each route finds its order first; none is 404 "Order not found.".
  const auto withOrder = [&store, find](Reply (*action)(RecordStore&, Call&, Json*)) {
    return [&store, find, action](Call& call) {
      Json* order = find(store, call);
      return order ? action(store, call, order) : fail(404, "Order not found.");
    };
  };
  server.route("GET", base + "/:id", withOrder([](RecordStore&, Call&, Json* order) {
    return orderReply(*order, "Success");
  }));
  server.route("GET", base + "/:id/payments", withOrder([](RecordStore& store, Call&, Json* order) {
    Json payments = Json::array();
    for (const Json* payment : paymentsOf(store, *order)) payments.push_back(presentPayment(store, *payment));
    return ok(Json{{"payments", payments}});
  }));
  server.route("POST", base + "/:id/payments", withOrder(&addPayment));
  server.route("DELETE", base + "/:id/payments/:payment", withOrder([](RecordStore& store, Call& call, Json* order) {
    const Json* payment = nullptr;
    for (const Json* candidate : paymentsOf(store, *order)) {
      if (textOf((*candidate)["id"]) == call.param("payment")) payment = candidate;
    }
    if (!payment) return fail(404, "Payment not found.");
    if (isClosed(*order)) return fail(422, "This order is " + closedWord(*order) + "; its payments cannot be removed.");
    store.remove("order_payments", Json((*payment)["id"]));
    settle(store, *order);
    return orderReply(*order, "Payment deleted successfully.");
  }));
  server.route("POST", base + "/:id/void", withOrder(&voidOrder));
  server.route("POST", base + "/:id/refund", withOrder(&refundOrder));
  server.route("POST", base + "/:id/mark-as-paid", withOrder([](RecordStore& store, Call& call, Json* order) {
    if (isClosed(*order)) return fail(422, "This order is " + closedWord(*order) + " and cannot be marked as paid.");
    const double balance = balanceOf(store, *order);
    if (balance <= 0) return fail(422, "This order is already paid.");
    // The balance is recorded as one more payment, by the order's own method.
    recordPayment(store, *order, balance, textOf(order->value("payment_method", Json("Cash"))), nullptr,
                  "Marked as paid", *call.user);
    settle(store, *order);
    return orderReply(*order, "Order marked as paid.");
  }));
}

void registerOrderRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  dateSeedOrders(store);

  // The store guard (registerRoutes) has let only stores the user may open through.
  server.route("POST", kBase + "/search", [&store](Call& call) {
    const std::string storeId = call.param("store");
    return searchOrderPage(store, call, [&](const Json& order) { return textOf(order["store_id"]) == storeId; },
                           companyZone(store, storeIdJson(storeId)));
  });
  serveOrderActions(server, kBase, &orderInStore);
  server.route("POST", kBase + "/:id/discount", [&store](Call& call) { return applyDiscount(store, call); });

  server.route("PATCH", kBase + "/:id/customer", [&store](Call& call) {
    Json* order = orderInStore(store, call);
    if (!order) return fail(404, "Order not found.");
    if (isClosed(*order)) return fail(422, "This order is " + closedWord(*order) + "; its customer cannot be changed.");
    const Json customerId = call.body.value("customer_id", Json());
    if (customerId.is_null() || textOf(customerId).empty()) return fail(422, "The customer field is required.");
    const Json* customer = store.findById("customers", customerId);
    if (!customer || textOf((*customer)["store_id"]) != call.param("store")) {
      return fail(422, "The selected customer is invalid.");
    }
    (*order)["customer_id"] = textOf((*customer)["id"]);
    (*order)["customer"] = *customer;
    (*order)["updated_at"] = RecordStore::now();
    store.touch("orders");
    return orderReply(*order, "Customer updated successfully.");
  });
  server.route("POST", kBase + "/customers/search", [&store](Call& call) {
    std::vector<const Json*> candidates;
    for (const Json& customer : store.records("customers")) {
      if (textOf(customer["store_id"]) == call.param("store") && customer.value("is_deleted", false) != true) {
        candidates.push_back(&customer);
      }
    }
    return ok(searchPage(candidates, call.body, {"name", "email", "phone", "code"}));
  });

  server.route("POST", kBase + "/:id/billing", [&store](Call& call) { return createBilling(store, call); });

  registerKitchenRoutes(server);
}

}  // namespace demo
