// The company's membership plans under /admin/membership-plans: company level, so no store id in
// the paths; the signed-in user's company owns the plans. The list search (keyword over name and
// code, "filters" "status" or "exclude_status" in any case, sort, page), one plan, the change of
// the sent keys, the status change, creation, the service products a plan may be linked to, and
// the picture upload, which the demo refuses.
//
// A plan goes out with its derived figures: "item_count" (its items) and "active_subscribers"
// (the "Active" subscriptions naming it). "product_id" names one of the service products
// (seed/plan_service_products.json); the plan carries that product as "product".
#include <algorithm>
#include <optional>
#include <string>

#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

const QString kPlansBase = QStringLiteral("/admin/membership-plans");
const char* const kPlans = "membership_plans";
const char* const kServices = "plan_service_products";

QString planText(const Json& value) { return QString::fromStdString(textOf(value)).trimmed(); }

bool ofUserCompany(const Json& record, const Call& call) {
  return textOf(record.value("company_id", Json())) == textOf((*call.user).value("company_id", Json()));
}

Json* planOf(RecordStore& store, const Call& call) {
  const auto id = call.params.find("id");
  if (id == call.params.end()) return nullptr;
  Json* plan = store.findById(kPlans, Json(id->second));
  return plan && ofUserCompany(*plan, call) ? plan : nullptr;
}

Json presentService(const Json& service) {
  return Json{{"id", textOf(service["id"])}, {"name", service.value("name", Json())},
              {"code", service.value("code", Json())}, {"variant_name", service.value("variant_name", Json())}};
}

Json presentPlan(RecordStore& store, const Json& plan) {
  Json out = plan;
  const Json items = plan.value("items", Json::array());
  out["item_count"] = items.is_array() ? items.size() : 0;
  const std::string id = textOf(plan["id"]);
  const Json& subscriptions = store.records("member_subscriptions");
  out["active_subscribers"] = std::count_if(subscriptions.begin(), subscriptions.end(), [&](const Json& s) {
    const Json planOfSubscription = s.value("plan", Json::object());
    return planOfSubscription.is_object() && textOf(planOfSubscription.value("id", Json())) == id &&
           textOf(s.value("status", Json())) == "Active";
  });
  return out;
}

Reply planReply(RecordStore& store, const Json& plan, const std::string& message = "Success", int status = 200) {
  return ok(Json{{"plan", presentPlan(store, plan)}}, message, status);
}

// The refusal of a plan's fields as they would be stored; none when they may be.
std::optional<std::string> refusePlan(const Json& plan) {
  if (planText(plan.value("name", Json())).isEmpty()) return "The name field is required.";
  const Json price = plan.value("price", Json());
  if (!price.is_number()) return "The price must be a number.";
  if (price.get<double>() < 0) return "The price must be at least 0.";
  const std::string status = textOf(plan.value("status", Json()));
  if (status != "Active" && status != "Inactive" && status != "Archived")
    return "The status must be Active, Inactive or Archived.";
  const Json sessions = plan.value("sessions", Json());
  if (!sessions.is_null() && (!sessions.is_number_integer() || sessions.get<std::int64_t>() < 0))
    return "The sessions must be a whole number of at least 0.";
  return std::nullopt;
}

// Sets "product" from "product_id": the named service product, none for an empty id; false when
// the id names no service product.
bool linkProduct(RecordStore& store, Json& plan) {
  const std::string id = textOf(plan.value("product_id", Json()));
  if (id.empty()) {
    plan["product_id"] = nullptr;
    plan["product"] = nullptr;
    return true;
  }
  const Json* service = store.findById(kServices, Json(id));
  if (!service) return false;
  plan["product_id"] = id;
  plan["product"] = presentService(*service);
  return true;
}

Reply searchPlans(RecordStore& store, const Call& call) {
  Json request = call.body.is_object() ? call.body : Json::object();
  const Json filters = request.value("filters", Json::object());
  if (!filters.is_object()) return fail(422, "The filters must be an object.");
  const QString status = planText(filters.value("status", Json()));
  const QString excluded = planText(filters.value("exclude_status", Json()));
  Json rest = filters;
  rest.erase("status");
  rest.erase("exclude_status");
  request["filters"] = rest;
  std::vector<Json> presented;
  for (const Json& plan : store.records(kPlans)) {
    if (!ofUserCompany(plan, call)) continue;
    const QString own = planText(plan.value("status", Json()));
    if (!status.isEmpty() && own.compare(status, Qt::CaseInsensitive) != 0) continue;
    if (!excluded.isEmpty() && own.compare(excluded, Qt::CaseInsensitive) == 0) continue;
    presented.push_back(presentPlan(store, plan));
  }
  std::vector<const Json*> candidates;
  for (const Json& plan : presented) candidates.push_back(&plan);
  return ok(searchPage(candidates, request, {"name", "code"}));
}

Reply onePlan(RecordStore& store, const Call& call) {
  const Json* plan = planOf(store, call);
  if (!plan) return fail(404, "Plan not found.");
  return planReply(store, *plan);
}

Reply updatePlan(RecordStore& store, const Call& call) {
  Json* plan = planOf(store, call);
  if (!plan) return fail(404, "Plan not found.");
  if (!call.body.is_object()) return fail(422, "The given data was invalid.");
  Json changed = *plan;
  for (const auto& [field, value] : call.body.items()) {
    // The derived figures and the owner are not the client's to set.
    if (field == "id" || field == "company_id" || field == "item_count" || field == "active_subscribers" ||
        field == "product")
      continue;
    changed[field] = value;
  }
  if (auto refusal = refusePlan(changed)) return fail(422, *refusal);
  if (call.body.contains("product_id") && !linkProduct(store, changed))
    return fail(422, "The selected product is invalid.");
  changed["updated_at"] = RecordStore::now();
  *plan = std::move(changed);
  store.touch(kPlans);
  return planReply(store, *plan, "Plan updated");
}

Reply setPlanStatus(RecordStore& store, const Call& call) {
  Json* plan = planOf(store, call);
  if (!plan) return fail(404, "Plan not found.");
  const Json status = call.body.value("status", Json());
  const std::string label = status.is_string() ? status.get<std::string>() : std::string();
  if (label != "Active" && label != "Inactive" && label != "Archived")
    return fail(422, "The status must be Active, Inactive or Archived.");
  (*plan)["status"] = label;
  (*plan)["updated_at"] = RecordStore::now();
  store.touch(kPlans);
  return planReply(store, *plan, "Plan status updated");
}

Reply createPlan(RecordStore& store, const Call& call) {
  if (!call.body.is_object()) return fail(422, "The given data was invalid.");
  Json plan = Json::object();
  for (const auto& [field, value] : call.body.items()) {
    if (field != "id" && field != "item_count" && field != "active_subscribers" && field != "product")
      plan[field] = value;
  }
  plan["company_id"] = (*call.user).value("company_id", Json());
  if (plan.contains("name")) plan["name"] = planText(plan["name"]).toStdString();
  const Json defaults{{"code", nullptr},       {"description", nullptr},      {"currency", "PHP"},
                      {"billing_interval", "monthly"}, {"duration_days", nullptr}, {"sessions", nullptr},
                      {"is_unlimited_sessions", false}, {"is_membership", false}, {"status", "Active"},
                      {"image", nullptr},      {"items", Json::array()}};
  for (const auto& [field, value] : defaults.items()) {
    if (!plan.contains(field)) plan[field] = value;
  }
  if (auto refusal = refusePlan(plan)) return fail(422, *refusal);
  if (!linkProduct(store, plan)) return fail(422, "The selected product is invalid.");
  const Json& created = store.insert(kPlans, std::move(plan));
  store.touch(kPlans);
  return planReply(store, created, "Plan created", 201);
}

Reply serviceProducts(RecordStore& store, const Call& call) {
  Json services = Json::array();
  for (const Json& service : store.records(kServices)) {
    if (ofUserCompany(service, call)) services.push_back(presentService(service));
  }
  return ok(Json{{"services", services}});
}

}  // namespace

void registerPlanRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  server.route("POST", kPlansBase + "/search", [&store](Call& call) { return searchPlans(store, call); });
  server.route("GET", kPlansBase + "/service-products", [&store](Call& call) { return serviceProducts(store, call); });
  server.route("GET", kPlansBase + "/:id", [&store](Call& call) { return onePlan(store, call); });
  server.route("PUT", kPlansBase + "/:id", [&store](Call& call) { return updatePlan(store, call); });
  server.route("PATCH", kPlansBase + "/:id/status", [&store](Call& call) { return setPlanStatus(store, call); });
  server.route("POST", kPlansBase, [&store](Call& call) { return createPlan(store, call); });
  // The demo takes no uploads; a known plan's picture is refused, an unknown plan is not found.
  server.route("POST", kPlansBase + "/:id/images", [&store](Call& call) {
    if (!planOf(store, call)) return fail(404, "Plan not found.");
    return fail(422, "Uploads are not available in the demo");
  });
}

}  // namespace demo
