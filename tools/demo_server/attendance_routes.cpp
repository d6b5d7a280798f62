// The member check-ins under /admin/member-attendance: company level, so no store id in the paths;
// the signed-in user's company is the register. The list search (keyword over the member's name
// and code, the company days "start_date"/"end_date", sort, page), the resolve of a member code
// into the member and the subscriptions it may use now, and the check-in itself, which adds a
// record that the list and the customer's attendance tab then show.
//
// A subscription may be used while it is "Active" and not past its "expires_at"; one with a
// session count ("sessions" of a plan without unlimited sessions) has as many check-ins as that.
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <optional>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

// Turns a member code into a customer of the caller's register, finds the subscriptions that
// customer can use, and records visits as "member_attendance" records. Resolve and check-in share
// the same helpers and run them in the same order: code, subscription, session count, with a
// refusal of its own at each step. Used sessions are not stored but recounted from the visits, so
// inserting a visit is what uses one up. The search reads those same visits and joins each to its
// customer before filtering and paging.
const QString kBase = QStringLiteral("/admin/member-attendance");

// Surrounding spaces do not count: " AB12 " is read as "AB12", and a value of spaces alone becomes
// empty, which the required-field checks then refuse.
QString trimmedText(const Json& value) { return QString::fromStdString(textOf(value)).trimmed(); }

// The register's customer with that member code (any case); null when none.
Json* memberByCode(RecordStore& store, const Call& call, const QString& code) {
  // Without this an empty code would match a customer whose stored code is blank.
  if (code.isEmpty()) return nullptr;
  for (Json& customer : store.records("customers")) {
    // The register is part of the match, so the same code on a customer of another register is
    // passed over and the loop goes on.
    if (trimmedText(customer.value("code", Json())).compare(code, Qt::CaseInsensitive) == 0 &&
        inCustomerRegister(store, customer, call))
      return &customer;
  }
  return nullptr;
}

// Both tests are needed, as a record can still say "Active" after its date has passed. An
// "expires_at" that gives no valid instant counts as no expiry. The comparison is strict: at the
// very instant of expiry the subscription is no longer usable.
bool usableNow(const Json& subscription) {
  if (textOf(subscription.value("status", Json())) != "Active") return false;
  const QDateTime expires = instantOf(subscription.value("expires_at", Json()));
  return !expires.isValid() || expires > QDateTime::currentDateTimeUtc();
}

// Counts the visits of all stores and days that name this subscription. Ids are compared as text,
// so their JSON type does not matter.
std::int64_t sessionsUsed(RecordStore& store, const Json& subscription) {
  const Json& visits = store.records("member_attendance");
  return std::count_if(visits.begin(), visits.end(), [&](const Json& visit) {
    return textOf(visit.value("subscription_id", Json())) == textOf(subscription["id"]);
  });
}

// The session count of the subscription's plan; none: unlimited.
std::optional<std::int64_t> sessionsLimit(const Json& subscription) {
  const Json plan = subscription.value("plan", Json::object());
  // The unlimited flag wins over a "sessions" number that the plan may carry as well.
  if (!plan.is_object() || plan.value("is_unlimited_sessions", false) == true) return std::nullopt;
  const Json sessions = plan.value("sessions", Json());
  if (sessions.is_null()) return std::nullopt;
  // A count that cannot be read becomes 0, which means no sessions at all, not unlimited.
  return integerOf(sessions, 0);
}

// limit and remaining are set together or not at all; empty means unlimited, which differs from a
// remaining of 0.
struct SessionCounts {
  std::int64_t used = 0;
  std::optional<std::int64_t> limit, remaining;
};

SessionCounts countsOf(RecordStore& store, const Json& subscription) {
  SessionCounts counts;
  counts.used = sessionsUsed(store, subscription);
  counts.limit = sessionsLimit(subscription);
  // With a limit of 8, 3 visits leave 5; 10 visits leave 0 rather than -2.
  if (counts.limit) counts.remaining = std::max<std::int64_t>(0, *counts.limit - counts.used);
  return counts;
}

Json countJson(const std::optional<std::int64_t>& value) { return value ? Json(*value) : Json(); }

// Session counts are not looked at here, so a used-up subscription is still returned. The pointers
// lead into the store's own list and hold only until a subscription is added or removed.
std::vector<Json*> usableSubscriptions(RecordStore& store, const Json& customer) {
  std::vector<Json*> out;
  for (Json& subscription : store.records("member_subscriptions")) {
    if (textOf(subscription.value("customer_id", Json())) == textOf(customer["id"]) && usableNow(subscription))
      out.push_back(&subscription);
  }
  return out;
}

Reply noMember(const QString& code) {
  return fail(404, "No member has the code " + code.toStdString() + ".");
}

// The code did match somebody, so the refusal carries the customer along for the caller to show.
Reply notAllowed(RecordStore& store, const Json& customer, const std::string& message) {
  Reply reply = fail(422, message);
  reply.body["data"] = Json{{"customer", presentMemberCustomer(store, customer)}};
  return reply;
}

Reply searchAttendance(RecordStore& store, const Call& call) {
  auto read = readDatedListRequest(call.body);
  // The result holds either a refusal or the request; std::get below would throw on a refusal.
  if (auto* refused = std::get_if<Reply>(&read)) return *refused;
  const DatedListRequest dated = std::get<DatedListRequest>(read);
  // The company's zone decides the day of a visit: one at 18:00 UTC belongs to the next day in a
  // zone eight hours ahead.
  const QTimeZone zone = companyZoneOf(store, (*call.user)["company_id"]);
  std::vector<Json> presented;
  for (const Json& visit : store.records("member_attendance")) {
    const Json* customer = store.findById("customers", visit.value("customer_id", Json()));
    if (!customer || !inCustomerRegister(store, *customer, call)) continue;
    const QDateTime at = instantOf(visit.value("attended_at", Json()));
    // A visit without a valid instant is left out once either bound is given, but listed when
    // there is none.
    if ((dated.start || dated.end) && (!at.isValid() || !dated.covers(at.toTimeZone(zone).date()))) continue;
    Json out = presentMemberVisit(store, visit);
    // Nested before the search, which looks up "customer.name" and "customer.code" by path.
    out["customer"] = Json{{"id", (*customer)["id"]}, {"code", customer->value("code", Json())},
                           {"name", customer->value("name", Json())}, {"email", customer->value("email", Json())},
                           {"phone", customer->value("phone", Json())}};
    presented.push_back(std::move(out));
  }
  std::vector<const Json*> candidates;
  // Pointers are taken only once the vector is complete, since a later push_back could move its
  // elements.
  for (const Json& record : presented) candidates.push_back(&record);
  return ok(searchPage(candidates, dated.request, {"customer.name", "member_code", "customer.code"}));
}

Reply resolveCheckIn(RecordStore& store, const Call& call) {
  const QString code = trimmedText(call.body.value("member_code", Json()));
  if (code.isEmpty()) return fail(422, "The member code field is required.");
  const Json* customer = memberByCode(store, call, code);
  if (!customer) return noMember(code);
  const std::vector<Json*> usable = usableSubscriptions(store, *customer);
  if (usable.empty()) return notAllowed(store, *customer, "This member has no active subscription.");
  Json options = Json::array();
  for (const Json* subscription : usable) {
    const SessionCounts counts = countsOf(store, *subscription);
    Json option = *subscription;
    option["sessions_limit"] = countJson(counts.limit);
    option["sessions_used"] = counts.used;
    option["sessions_remaining"] = countJson(counts.remaining);
    // A subscription with 8 of 8 sessions used stays in the list but cannot be selected.
    option["is_selectable"] = !counts.remaining || *counts.remaining > 0;
    options.push_back(std::move(option));
  }
  return ok(Json{{"customer", presentMemberCustomer(store, *customer)}, {"subscriptions", options}});
}

// Repeats the tests of resolveCheckIn, as things may have changed since. All refusals come before
// the insert, so a refused check-in leaves no visit.
Reply checkIn(RecordStore& store, const Call& call) {
  const QString code = trimmedText(call.body.value("member_code", Json()));
  if (code.isEmpty()) return fail(422, "The member code field is required.");
  Json* customer = memberByCode(store, call, code);
  if (!customer) return noMember(code);
  const std::string subscriptionId = trimmedText(call.body.value("member_subscription_id", Json())).toStdString();
  Json* subscription = nullptr;
  for (Json& candidate : store.records("member_subscriptions")) {
    // The owner is part of the match: another member's subscription is refused like an unknown
    // one.
    if (textOf(candidate["id"]) == subscriptionId &&
        textOf(candidate.value("customer_id", Json())) == textOf((*customer)["id"]))
      subscription = &candidate;
  }
  if (!subscription) return fail(422, "The selected subscription is invalid.");
  if (!usableNow(*subscription)) return notAllowed(store, *customer, "This subscription is not active.");
  if (const SessionCounts before = countsOf(store, *subscription); before.remaining && *before.remaining <= 0)
    return notAllowed(store, *customer, "No sessions are left on this subscription.");

  // The store the body names when the user may open it, else the user's own.
  Json storeId = (*call.user).value("store_id", Json());
  const std::string wanted = textOf(call.body.value("store_id", Json()));
  if (!wanted.empty()) {
    const auto stores = storesOf(store, *call.user);
    const auto found = std::find_if(stores.begin(), stores.end(),
                                    [&](const Json* own) { return textOf((*own)["id"]) == wanted; });
    // A named store outside the user's list is refused instead of quietly replaced by the user's
    // own.
    if (found == stores.end()) return fail(422, "The selected store is invalid.");
    storeId = (**found)["id"];
  }
  const std::string now = RecordStore::now();
  // The code is stored as the customer record spells it: "ab12" sent for "AB12" is kept as "AB12".
  Json visit{{"customer_id", (*customer)["id"]},
             {"subscription_id", (*subscription)["id"]},
             {"store_id", storeId},
             {"member_code", customer->value("code", Json())},
             {"attended_at", now},
             {"recorded_by_id", (*call.user)["id"]}};
  Json& stored = store.insert("member_attendance", std::move(visit));
  store.touch("member_attendance");
  // Counted again so that the reply includes this visit: 7 of 8 used before gives 8 used and 0
  // remaining.
  const SessionCounts after = countsOf(store, *subscription);
  const Json presentedCustomer = presentMemberCustomer(store, *customer);
  Json attendance = presentMemberVisit(store, stored);
  attendance["customer"] = presentedCustomer;
  return ok(Json{{"attendance", attendance},
                 {"customer", presentedCustomer},
                 {"subscription", *subscription},
                 {"sessions_used", after.used},
                 {"sessions_limit", countJson(after.limit)},
                 {"sessions_remaining", countJson(after.remaining)}},
            "Check-in recorded.", 201);
}

}  // namespace

// The handlers read *call.user without a test, so these routes must not be registered with
// Access::open.
void registerAttendanceRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  server.route("POST", kBase + "/search", [&store](Call& call) { return searchAttendance(store, call); });
  server.route("POST", kBase + "/resolve-check-in", [&store](Call& call) { return resolveCheckIn(store, call); });
  server.route("POST", kBase + "/check-in", [&store](Call& call) { return checkIn(store, call); });
}

}  // namespace demo
