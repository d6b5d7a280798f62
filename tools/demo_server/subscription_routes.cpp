// The company's member subscriptions under /admin/member-subscriptions: company level, so no store
// id in the paths; the signed-in user's company is the register. The list search (keyword over
// the customer's name and code and the plan's name and code, "filters" "status" in any case,
// sort, page) and one subscription, each with its customer nested.
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

const QString kSubscriptionsBase = QStringLiteral("/admin/member-subscriptions");

// The subscription with its customer, when the customer is one of the register's; null otherwise.
std::optional<Json> presentSubscription(RecordStore& store, const Json& subscription, const Call& call) {
  const Json* customer = store.findById("customers", subscription.value("customer_id", Json()));
  if (!customer || !inCustomerRegister(store, *customer, call)) return std::nullopt;
  Json out = subscription;
  out["customer"] = Json{{"id", (*customer)["id"]}, {"code", customer->value("code", Json())},
                         {"name", customer->value("name", Json())}, {"email", customer->value("email", Json())},
                         {"phone", customer->value("phone", Json())}};
  return out;
}

Reply searchSubscriptions(RecordStore& store, const Call& call) {
  Json request = call.body.is_object() ? call.body : Json::object();
  const Json filters = request.value("filters", Json::object());
  if (!filters.is_object()) return fail(422, "The filters must be an object.");
  // The status as the client words it ("cancelled") against the stored label ("Cancelled").
  const QString status = QString::fromStdString(textOf(filters.value("status", Json()))).trimmed();
  Json rest = filters;
  rest.erase("status");
  request["filters"] = rest;
  std::vector<Json> presented;
  for (const Json& subscription : store.records("member_subscriptions")) {
    if (!status.isEmpty() &&
        QString::fromStdString(textOf(subscription.value("status", Json()))).compare(status, Qt::CaseInsensitive) != 0)
      continue;
    if (std::optional<Json> out = presentSubscription(store, subscription, call)) presented.push_back(std::move(*out));
  }
  std::vector<const Json*> candidates;
  for (const Json& record : presented) candidates.push_back(&record);
  return ok(searchPage(candidates, request, {"customer.name", "customer.code", "plan.name", "plan.code"}));
}

Reply oneSubscription(RecordStore& store, const Call& call) {
  const auto id = call.params.find("id");
  const Json* subscription = id == call.params.end() ? nullptr : store.findById("member_subscriptions", Json(id->second));
  std::optional<Json> out = subscription ? presentSubscription(store, *subscription, call) : std::nullopt;
  if (!out) return fail(404, "Subscription not found.");
  return ok(Json{{"subscription", *out}});
}

}  // namespace

void registerSubscriptionRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  server.route("POST", kSubscriptionsBase + "/search", [&store](Call& call) { return searchSubscriptions(store, call); });
  server.route("GET", kSubscriptionsBase + "/:id", [&store](Call& call) { return oneSubscription(store, call); });
}

}  // namespace demo
