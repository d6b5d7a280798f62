// A past sale recorded from a photographed receipt on the orders page, under /admin/:store/orders:
// the receipt's upload (answered with a request id; the reading follows on the live channel as
// "restock_scan:status" events and one "restock_scan:result"), the catalogue and the new customer
// of the review, and the order itself, recorded as the counter records a sale.
//
// The demo reads no image: every receipt reads as the same short one, two lines of the seeded
// catalogue matched and a third left for the user to match, from a customer the store does not
// have yet.
#include <QDateTime>
#include <QUuid>

#include <chrono>

#include "back_office.h"
#include "demo_routes.h"
#include "live_channel.h"
#include "record_routes.h"

namespace demo {

namespace {

using namespace std::chrono_literals;

const QString kSaleBase = QStringLiteral("/admin/:store/orders");

std::string saleTrimmed(const Json& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()).trimmed().toStdString() : std::string();
}

// A line the reader matched to the catalogue variant with that SKU; none when the catalogue has
// no such variant.
std::optional<Json> matchedLine(RecordStore& store, const char* sku, const char* printed, int quantity,
                                const char* matchedBy) {
  for (const VariantAt& at : allVariants(store)) {
    if (textOf(at.variant->value("sku", Json())) != sku) continue;
    Json line = Json::object();
    line["name"] = printed;
    line["quantity"] = quantity;
    line["selling_price"] = numberOr(at.variant->value("price", Json()));
    line["variant_id"] = (*at.variant)["id"];
    line["product_name"] = at.product->value("name", Json());
    line["variant_name"] = at.variant->value("name", Json());
    line["variant_sku"] = at.variant->value("sku", Json());
    line["matched_by"] = matchedBy;
    return line;
  }
  return std::nullopt;
}

// The reading of every receipt: Cola 1.5 L and salted Potato Chips matched, a dark chocolate bar
// read but not matched.
Json saleReading(RecordStore& store) {
  Json items = Json::array();
  if (auto cola = matchedLine(store, "SKU-005-2", "COLA 1.5L", 2, "name")) items.push_back(*cola);
  if (auto chips = matchedLine(store, "SKU-009-1", "POTATO CHIPS SALTED", 3, "sku")) items.push_back(*chips);
  items.push_back(Json{{"name", "DARK CHOC BAR"}, {"quantity", 1}, {"selling_price", 1.62}});
  return Json{{"reference_code", "RCPT-1042"},
              {"document_date", QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate).toStdString()},
              {"customer", Json{{"name", "Maria Santos"}, {"phone", "+1 555 0190"}}},
              {"items", std::move(items)}};
}

Reply scanReceipt(DemoServer& server, Call& call) {
  const Json& body = call.body;
  if (saleTrimmed(body.value("image_base64", Json())).empty()) return fail(422, "The image base64 field is required.");
  const std::string mime = textOf(body.value("mime_type", Json()));
  if (mime != "image/jpeg" && mime != "image/png") return fail(422, "The mime type must be image/jpeg or image/png.");
  const std::string requestId = "sale-scan-" + QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
  const std::string userId = textOf((*call.user)["id"]);
  const Json reading = saleReading(server.store());
  LiveChannel& live = server.live();
  live.emitLater(400ms, userId, "restock_scan:status", Json{{"request_id", requestId}, {"message", "Reading the receipt…"}});
  live.emitLater(1000ms, userId, "restock_scan:status",
                 Json{{"request_id", requestId},
                      {"message", "Matching " + std::to_string(reading["items"].size()) + " lines to your inventory…"}});
  live.emitLater(1800ms, userId, "restock_scan:result", Json{{"request_id", requestId}, {"result", reading}});
  return ok(Json{{"request_id", requestId}}, "The receipt is being read.", 202);
}

Reply createCustomer(RecordStore& store, Call& call) {
  const std::string name = saleTrimmed(call.body.value("name", Json()));
  if (name.empty()) return fail(422, "The name field is required.");
  Json customer = Json::object();
  customer["store_id"] = storeIdJson(call.param("store"));
  customer["name"] = name;
  for (const char* key : {"phone", "email"}) {
    const std::string value = saleTrimmed(call.body.value(key, Json()));
    customer[key] = value.empty() ? Json() : Json(value);
  }
  customer["is_deleted"] = false;
  Json& stored = store.insert("customers", std::move(customer));
  return ok(Json{{"customer", stored}}, "Customer created successfully.", 201);
}

}  // namespace

void registerSaleScanRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  // The store guard (registerRoutes) has let only stores the user may open through.
  server.route("POST", kSaleBase + "/sale-documents/scan", [&server](Call& call) { return scanReceipt(server, call); });
  // The review's catalogue: the store's variants (no supplies) as the inventory lists them.
  server.route("POST", kSaleBase + "/products/search",
               [&store](Call& call) { return variantPage(store, call, ""); });
  server.route("POST", kSaleBase + "/customers", [&store](Call& call) { return createCustomer(store, call); });
  server.route("POST", kSaleBase, [&store](Call& call) { return createSale(store, call, SaleSource::ordersPage); });
}

}  // namespace demo
