// The company's customer register under /admin/customers: company level, so no store id in the
// path; the signed-in user's company is the register. The search (keyword, the membership filter,
// sort, page), create, read and change of a customer; its orders (in the stores the user may
// open), its membership subscriptions and attendance, its yearly or monthly report and the member
// QR e-mail; and the actions on one of its orders, the same as the orders screens'.
//
// A customer goes out with its figures: "total_orders" and "total_spent" over its orders that
// were neither voided nor refunded, and "active_subscriptions" from "member_subscriptions". A
// member is "is_member" or one with an active subscription.
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

const QString kBase = QStringLiteral("/admin/customers");
const QString kOne = kBase + QStringLiteral("/:customer");

std::string trimmed(const Json& value) { return QString::fromStdString(textOf(value)).trimmed().toStdString(); }

QString lowerText(const Json& value) { return QString::fromStdString(textOf(value)).trimmed().toLower(); }

// ---- whose records ----------------------------------------------------------------------------

// The customer's company: its own, else its store's (customers added at a store's counter).
std::string companyOfCustomer(RecordStore& store, const Json& customer) {
  const Json companyId = customer.value("company_id", Json());
  if (!companyId.is_null()) return textOf(companyId);
  const Json* home = store.findById("stores", customer.value("store_id", Json()));
  return home ? textOf(home->value("company_id", Json())) : std::string();
}

std::string companyOfUser(const Call& call) { return textOf(call.user->value("company_id", Json())); }

bool inRegister(RecordStore& store, const Json& customer, const Call& call) {
  return customer.value("is_deleted", false) != true && companyOfCustomer(store, customer) == companyOfUser(call);
}

Json* customerOf(RecordStore& store, const Call& call) {
  for (Json& customer : store.records("customers")) {
    if (textOf(customer["id"]) == call.param("customer") && inRegister(store, customer, call)) return &customer;
  }
  return nullptr;
}

// The customer's orders in the stores the signed-in user may open.
bool isCustomersOrder(RecordStore& store, const Json& order, const Call& call) {
  if (textOf(order.value("customer_id", Json())) != call.param("customer")) return false;
  const auto stores = storesOf(store, *call.user);
  return std::any_of(stores.begin(), stores.end(),
                     [&](const Json* own) { return textOf((*own)["id"]) == textOf(order["store_id"]); });
}

// The order path's order: the customer's own (the customer in the user's register).
Json* customerOrder(RecordStore& store, const Call& call) {
  if (!customerOf(store, call)) return nullptr;
  for (Json& order : store.records("orders")) {
    if (textOf(order["id"]) == call.param("id") && isCustomersOrder(store, order, call)) return &order;
  }
  return nullptr;
}

bool isCancelled(const Json& order) {
  const QString status = lowerText(order.value("status", Json()));
  return status == u"voided" || status == u"refunded" || status == u"cancelled";
}

// ---- the customer as sent ---------------------------------------------------------------------

Json present(RecordStore& store, const Json& customer) {
  Json out = customer;
  std::int64_t orders = 0;
  double spent = 0;
  const std::string id = textOf(customer["id"]);
  for (const Json& order : store.records("orders")) {
    const auto customerId = order.find("customer_id");
    if (customerId == order.end() || customerId->is_null() || textOf(*customerId) != id || isCancelled(order)) continue;
    ++orders;
    spent += numberOr(order["total"]);
  }
  std::int64_t active = 0;
  for (const Json& subscription : store.records("member_subscriptions")) {
    active += textOf(subscription["customer_id"]) == textOf(customer["id"]) &&
              textOf(subscription["status"]) == "Active";
  }
  out["total_orders"] = orders;
  out["total_spent"] = cents(spent);
  out["active_subscriptions"] = active;
  return out;
}

bool isMember(const Json& presented) {
  return presented.value("is_member", false) == true || presented.value("active_subscriptions", 0) > 0;
}

Reply customerReply(RecordStore& store, const Json& customer, const std::string& message, int status = 200) {
  return ok(Json{{"customer", present(store, customer)}}, message, status);
}

// ---- create and change ------------------------------------------------------------------------

const std::vector<std::string> kEditable = {"name", "email", "phone", "address", "note"};

// The refusal of an e-mail: not one, or another customer's of the company.
std::optional<std::string> emailRefusal(RecordStore& store, const Call& call, const std::string& email,
                                        const Json* self) {
  if (email.empty()) return std::nullopt;
  static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^\\s@]+$"));
  if (!pattern.match(QString::fromStdString(email)).hasMatch()) return "The email must be a valid email address.";
  for (const Json& other : store.records("customers")) {
    if (&other != self && inRegister(store, other, call) && lowerText(other.value("email", Json())) ==
                                                                 QString::fromStdString(email).toLower()) {
      return "The email has already been taken.";
    }
  }
  return std::nullopt;
}

// The body's editable fields over the customer, trimmed (a blank one becomes null); the name
// stays required. Another key is refused rather than passed over.
std::optional<std::string> applyFields(RecordStore& store, const Call& call, Json& customer, const Json* self) {
  if (!call.body.is_object()) return "The body must be an object.";
  for (const auto& [key, value] : call.body.items()) {
    if (std::find(kEditable.begin(), kEditable.end(), key) == kEditable.end()) return "The " + key + " field cannot be changed.";
    if (!value.is_null() && !value.is_string()) return "The " + key + " must be a text.";
    const std::string text = trimmed(value);
    if (key == "name" && text.empty()) return std::string("The name field is required.");
    if (key == "email") {
      if (auto refusal = emailRefusal(store, call, text, self)) return refusal;
    }
    customer[key] = text.empty() ? Json() : Json(text);
  }
  return std::nullopt;
}

Reply createCustomer(RecordStore& store, Call& call) {
  Json customer = Json{{"code", nullptr},     {"store_id", nullptr}, {"company_id", (*call.user)["company_id"]},
                       {"name", nullptr},     {"email", nullptr},    {"phone", nullptr},
                       {"address", nullptr},  {"note", nullptr},     {"is_member", false},
                       {"member_qr_email_sent", false},              {"is_deleted", false}};
  if (!call.body.is_object() || trimmed(call.body.value("name", Json())).empty()) {
    return fail(422, "The name field is required.");
  }
  if (auto refusal = applyFields(store, call, customer, nullptr)) return fail(422, *refusal);
  Json& stored = store.insert("customers", std::move(customer));
  char code[16];
  std::snprintf(code, sizeof code, "C%08lld", static_cast<long long>(integerOf(stored["id"], 0)));
  stored["code"] = code;
  return customerReply(store, stored, "Customer created successfully.", 201);
}

Reply updateCustomer(RecordStore& store, Call& call) {
  Json* customer = customerOf(store, call);
  if (!customer) return fail(404, "Customer not found.");
  Json changed = *customer;
  if (auto refusal = applyFields(store, call, changed, customer)) return fail(422, *refusal);
  changed["updated_at"] = RecordStore::now();
  *customer = std::move(changed);
  store.touch("customers");
  return customerReply(store, *customer, "Customer updated successfully.");
}

// ---- the search -------------------------------------------------------------------------------

Reply searchCustomers(RecordStore& store, const Call& call) {
  Json request = call.body.is_object() ? call.body : Json::object();
  Json filters = request.value("filters", Json::object());
  if (filters.is_null()) filters = Json::object();
  if (!filters.is_object()) return fail(422, "The filters must be an object.");
  // "membership" is a figure, not a field: "member" or "non_member" (null or "": all).
  const std::string membership = textOf(filters.value("membership", Json()));
  if (!membership.empty() && membership != "member" && membership != "non_member") {
    return fail(422, "The membership filter must be member or non_member.");
  }
  filters.erase("membership");
  request["filters"] = filters;

  std::vector<Json> presented;
  for (const Json& customer : store.records("customers")) {
    if (!inRegister(store, customer, call)) continue;
    Json out = present(store, customer);
    if (!membership.empty() && isMember(out) != (membership == "member")) continue;
    presented.push_back(std::move(out));
  }
  std::vector<const Json*> candidates;
  for (const Json& customer : presented) candidates.push_back(&customer);
  return ok(searchPage(candidates, request, {"name", "code", "email", "phone"}));
}

// ---- membership -------------------------------------------------------------------------------

QDateTime daysBack(const Json& days, const Json& clock = Json("09:00")) {
  const QTime time = QTime::fromString(QString::fromStdString(textOf(clock)), u"HH:mm");
  const QDate day = QDateTime::currentDateTimeUtc().date().addDays(-integerOf(days, 0));
  return QDateTime(day, time.isValid() ? time : QTime(9, 0), QTimeZone::utc());
}

std::string stamp(const QDateTime& time) { return time.toString(Qt::ISODateWithMs).toStdString(); }

// A seed check-in's instant: "days_ago" before the company's today (its store's company) at its
// "time" of company time. Today's clock times are spread over the part of the day gone by, in
// their order, so that the attendance list's default day has check-ins and none lies ahead.
QDateTime visitTime(RecordStore& store, const Json& visit) {
  const QTimeZone zone = companyZone(store, visit.value("store_id", Json()));
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QDate today = now.toTimeZone(zone).date();
  const QDate day = today.addDays(-integerOf(visit["days_ago"], 0));
  const QTime clock = QTime::fromString(QString::fromStdString(textOf(visit.value("time", Json()))), u"HH:mm");
  const QTime at = clock.isValid() ? clock : QTime(9, 0);
  if (day != today) return QDateTime(day, at, zone).toUTC();
  const QDateTime midnight(day, QTime(0, 0), zone);
  const double share = at.msecsSinceStartOfDay() / double(24 * 3600 * 1000);
  return midnight.addMSecs(qint64(double(midnight.msecsTo(now)) * share)).toUTC();
}

// Seed subscriptions and check-ins name their days back from today ("started_days_ago",
// "cancelled_days_ago", "days_ago" with a "time"); at start they become times, so the membership
// tabs read as current on any day. With --data the dated records are saved and keep their dates.
void dateSeedMembership(RecordStore& store) {
  for (Json& subscription : store.records("member_subscriptions")) {
    const auto started = subscription.find("started_days_ago");
    if (started == subscription.end()) continue;
    const QDateTime start = daysBack(*started);
    subscription["started_at"] = stamp(start);
    subscription["expires_at"] = stamp(start.addDays(integerOf(subscription["plan"].value("duration_days", Json(30)), 30)));
    subscription["cancelled_at"] =
        subscription.contains("cancelled_days_ago") ? Json(stamp(daysBack(subscription["cancelled_days_ago"]))) : Json();
    subscription["created_at"] = subscription["updated_at"] = stamp(start);
    subscription.erase("started_days_ago");
    subscription.erase("cancelled_days_ago");
    store.touch("member_subscriptions");
  }
  for (Json& visit : store.records("member_attendance")) {
    if (!visit.contains("days_ago")) continue;
    visit["attended_at"] = visit["created_at"] = stamp(visitTime(store, visit));
    visit.erase("days_ago");
    visit.erase("time");
    store.touch("member_attendance");
  }
}

// A check-in as the attendance tab reads it: its store, subscription (with the plan) and who
// recorded it nested.
Json presentVisit(RecordStore& store, const Json& visit) {
  Json out = visit;
  const Json* where = store.findById("stores", visit.value("store_id", Json()));
  out["store"] = where ? Json{{"id", (*where)["id"]}, {"name", (*where)["name"]}} : Json();
  const Json* subscription = store.findById("member_subscriptions", visit.value("subscription_id", Json()));
  out["subscription"] = subscription ? Json{{"id", (*subscription)["id"]},
                                            {"status", (*subscription)["status"]},
                                            {"plan", (*subscription)["plan"]}}
                                     : Json();
  out["has_active_subscription"] = subscription && textOf((*subscription)["status"]) == "Active";
  out["recorded_by"] = userRef(store, visit.value("recorded_by_id", Json()));
  out.erase("recorded_by_id");
  return out;
}

// A page of the customer's records of `kind`, each as `shape` sends it (keyword and sort apply
// to what is sent).
Reply customerPage(RecordStore& store, const Call& call, const std::string& kind,
                   const std::vector<std::string>& searchable, Json (*shape)(RecordStore&, const Json&)) {
  if (!customerOf(store, call)) return fail(404, "Customer not found.");
  std::vector<Json> presented;
  for (const Json& record : store.records(kind)) {
    if (textOf(record["customer_id"]) == call.param("customer")) presented.push_back(shape ? shape(store, record) : record);
  }
  std::vector<const Json*> candidates;
  for (const Json& record : presented) candidates.push_back(&record);
  return ok(searchPage(candidates, call.body, searchable));
}

// ---- the report -------------------------------------------------------------------------------

// An integer query value within [low, high]; none when absent; the refusal when malformed.
std::optional<int> queryNumber(const Call& call, const char* key, int low, int high, std::string& error) {
  const QString name = QString::fromLatin1(key);
  if (!call.query.hasQueryItem(name)) return std::nullopt;
  bool parsed = false;
  const int value = call.query.queryItemValue(name).toInt(&parsed);
  if (!parsed || value < low || value > high) {
    error = "The " + std::string(key) + " must be a whole number from " + std::to_string(low) + " to " +
            std::to_string(high) + ".";
  }
  return value;
}

// The customer's figures over a year, or one month of it: the orders placed then (company
// dates), how many were paid in full or cancelled, the revenue and unpaid balance of those not
// cancelled, the spending by month and the products bought most.
Json customerReport(RecordStore& store, const Call& call, int year, std::optional<int> month) {
  const QTimeZone zone = companyZoneOf(store, (*call.user)["company_id"]);
  std::int64_t orders = 0, completed = 0, cancelled = 0;
  double revenue = 0, unpaid = 0;
  std::map<int, double> byMonth;
  for (int m = month.value_or(1); m <= month.value_or(12); ++m) byMonth[m] = 0;
  struct Bought {
    Json brand;
    double quantity = 0, amount = 0;
  };
  std::map<std::string, Bought> products;
  for (const Json& order : store.records("orders")) {
    if (!isCustomersOrder(store, order, call)) continue;
    const QDateTime created = QDateTime::fromString(QString::fromStdString(textOf(order["created_at"])), Qt::ISODateWithMs);
    const QDate day = created.toTimeZone(zone).date();
    if (day.year() != year || (month && day.month() != *month)) continue;
    ++orders;
    if (isCancelled(order)) {
      ++cancelled;
      continue;
    }
    completed += textOf(order.value("status", Json())) == "Paid";
    const double total = numberOr(order["total"]);
    revenue += total;
    unpaid += std::max(0.0, total - numberOr(order.value("payment_received", Json())));
    byMonth[day.month()] += total;
    for (const Json& item : order.value("items", Json::array())) {
      Bought& bought = products[textOf(item["name"])];
      bought.brand = item.value("brand", Json());
      bought.quantity += numberOr(item["quantity"]);
      bought.amount += numberOr(item["total"]);
    }
  }
  const std::int64_t kept = orders - cancelled;
  const double average = kept > 0 ? cents(revenue / double(kept)) : 0.0;
  const double rate = orders > 0 ? std::round(1000.0 * double(completed) / double(orders)) / 10 : 0.0;

  Json monthly = Json::array();
  for (const auto& [m, amount] : byMonth) monthly.push_back(Json{{"month", m}, {"amount", cents(amount)}});
  std::vector<std::pair<std::string, Bought>> ranked(products.begin(), products.end());
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second.amount > b.second.amount; });
  Json top = Json::array();
  for (std::size_t i = 0; i < std::min<std::size_t>(ranked.size(), 5); ++i) {
    const auto& [name, bought] = ranked[i];
    top.push_back(Json{{"name", name}, {"brand", bought.brand}, {"quantity", bought.quantity}, {"amount", cents(bought.amount)}});
  }
  Json period = Json{{"year", year}, {"month", month ? Json(*month) : Json()}};
  return Json{{"period", period},
              {"summary", Json{{"total_spent", cents(revenue)},
                               {"total_orders", orders},
                               {"avg_order_value", average},
                               {"completed_orders", completed},
                               {"total_unpaid", cents(unpaid)}}},
              {"order_statistics", Json{{"total_revenue", cents(revenue)},
                                        {"number_of_orders", orders},
                                        {"avg_order_value", average},
                                        {"completed_orders", completed},
                                        {"cancelled_orders", cancelled},
                                        {"completion_rate", rate},
                                        {"total_unpaid", cents(unpaid)}}},
              {"monthly_spending", monthly},
              {"top_products", top}};
}

}  // namespace

Json presentMemberCustomer(RecordStore& store, const Json& customer) { return present(store, customer); }

Json presentMemberVisit(RecordStore& store, const Json& visit) { return presentVisit(store, visit); }

bool inCustomerRegister(RecordStore& store, const Json& customer, const Call& call) {
  return inRegister(store, customer, call);
}

void registerCustomerRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  dateSeedMembership(store);

  server.route("POST", kBase + "/search", [&store](Call& call) { return searchCustomers(store, call); });
  server.route("POST", kBase, [&store](Call& call) { return createCustomer(store, call); });
  server.route("GET", kOne, [&store](Call& call) {
    const Json* customer = customerOf(store, call);
    return customer ? customerReply(store, *customer, "Success") : fail(404, "Customer not found.");
  });
  server.route("PATCH", kOne, [&store](Call& call) { return updateCustomer(store, call); });
  server.route("PUT", kOne, [&store](Call& call) { return updateCustomer(store, call); });

  server.route("POST", kOne + "/orders/search", [&store](Call& call) {
    if (!customerOf(store, call)) return fail(404, "Customer not found.");
    return searchOrderPage(store, call, [&](const Json& order) { return isCustomersOrder(store, order, call); },
                           companyZoneOf(store, (*call.user)["company_id"]));
  });
  serveOrderActions(server, kOne + "/orders", &customerOrder);

  server.route("POST", kOne + "/subscriptions/search", [&store](Call& call) {
    return customerPage(store, call, "member_subscriptions", {"plan.name", "status", "payment_reference"}, nullptr);
  });
  server.route("POST", kOne + "/attendance/search", [&store](Call& call) {
    return customerPage(store, call, "member_attendance", {"member_code", "store.name"}, &presentVisit);
  });

  server.route("GET", kOne + "/report", [&store](Call& call) {
    if (!customerOf(store, call)) return fail(404, "Customer not found.");
    std::string error;
    const auto year = queryNumber(call, "year", 2000, 2100, error);
    const auto month = queryNumber(call, "month", 1, 12, error);
    if (!error.empty()) return fail(422, error);
    if (!year) return fail(422, "The year field is required.");
    return ok(Json{{"report", customerReport(store, call, *year, month)}});
  });

  // The demo sends no mail: the customer's QR e-mail is marked as sent.
  server.route("POST", kOne + "/resend-qr", [&store](Call& call) {
    Json* customer = customerOf(store, call);
    if (!customer) return fail(404, "Customer not found.");
    const std::string email = trimmed(customer->value("email", Json()));
    if (email.empty()) return fail(422, "The customer has no email address.");
    if (!isMember(present(store, *customer))) return fail(422, "The customer is not a member.");
    (*customer)["member_qr_email_sent"] = true;
    (*customer)["member_qr_email_sent_at"] = RecordStore::now();
    store.touch("customers");
    return customerReply(store, *customer, "The member QR code was sent to " + email + ".");
  });
}

}  // namespace demo
