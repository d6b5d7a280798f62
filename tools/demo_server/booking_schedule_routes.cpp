// A store's weekly bookable hours and its booking rules under /admin/:store/bookings: the
// availability windows (list, create, replace, delete) and the booking policy (read, change), with
// the refusals a real server makes; and the slots a day's active windows offer, which the
// available-slots route serves and a new booking is counted against.
//
// Windows are "booking_availabilities" records of a store: "label" (null when blank),
// "day_of_week" 0 (Sunday) to 6, "start_time"/"end_time" "HH:mm" of company time with the end
// after the start, "slot_duration_minutes" and "capacity" (null, or a whole number above 0) and
// "is_active". The policy is one "booking_policies" record a store; a store without one reads the
// defaults, and its first change makes it.
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

const QString kScheduleBase = QStringLiteral("/admin/:store/bookings");
const char* const kWindows = "booking_availabilities";
const char* const kPolicies = "booking_policies";

constexpr int kDefaultSlotMinutes = 60;

bool inStore(const Json& record, const Call& call) {
  return textOf(record.value("store_id", Json())) == call.param("store");
}

// A whole number sent as a number (60 or 60.0) or as its text ("60"); none otherwise.
std::optional<std::int64_t> wholeNumber(const Json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) < 1e15)
      return static_cast<std::int64_t>(number);
    return std::nullopt;
  }
  if (value.is_string()) {
    bool parsed = false;
    const qint64 number = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&parsed);
    if (parsed) return number;
  }
  return std::nullopt;
}

// Minutes after midnight of a "HH:mm" time (00:00 to 23:59); none for any other text.
std::optional<int> minutesOf(const Json& value) {
  static const QRegularExpression form(QStringLiteral("^([01][0-9]|2[0-3]):([0-5][0-9])$"));
  if (!value.is_string()) return std::nullopt;
  const QRegularExpressionMatch match = form.match(QString::fromStdString(value.get<std::string>()));
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1).toInt() * 60 + match.captured(2).toInt();
}

// "day_of_week" → "day of week", as the refusals name a key.
std::string spoken(const char* key) { return QString::fromLatin1(key).replace(u'_', u' ').toStdString(); }

// ---- Windows ------------------------------------------------------------------------------------

// The window fields of a create or replace body, checked; the refusal's message otherwise.
std::variant<Json, std::string> readWindow(const Json& body) {
  if (!body.is_object()) return std::string("The given data was invalid.");
  Json fields = Json::object();

  const Json label = body.value("label", Json());
  if (!label.is_null() && !label.is_string()) return std::string("The label must be a string.");
  const QString labelText = label.is_string() ? QString::fromStdString(label.get<std::string>()).trimmed() : QString();
  if (labelText.size() > 255) return std::string("The label may not be greater than 255 characters.");
  fields["label"] = labelText.isEmpty() ? Json() : Json(labelText.toStdString());

  const Json day = body.value("day_of_week", Json());
  if (day.is_null()) return std::string("The day of week field is required.");
  const std::optional<std::int64_t> dayNumber = wholeNumber(day);
  if (!dayNumber) return std::string("The day of week must be an integer.");
  if (*dayNumber < 0 || *dayNumber > 6) return std::string("The day of week must be between 0 and 6.");
  fields["day_of_week"] = *dayNumber;

  std::optional<int> bounds[2];
  const char* const timeKeys[2] = {"start_time", "end_time"};
  for (int i = 0; i < 2; ++i) {
    const Json time = body.value(timeKeys[i], Json());
    if (time.is_null() || (time.is_string() && QString::fromStdString(time.get<std::string>()).trimmed().isEmpty()))
      return "The " + spoken(timeKeys[i]) + " field is required.";
    bounds[i] = minutesOf(time);
    if (!bounds[i]) return "The " + spoken(timeKeys[i]) + " must be a time in the form HH:mm.";
    fields[timeKeys[i]] = time;
  }
  if (*bounds[1] <= *bounds[0]) return std::string("The end time must be after the start time.");

  for (const char* key : {"slot_duration_minutes", "capacity"}) {
    const Json value = body.value(key, Json());
    if (value.is_null()) {
      fields[key] = nullptr;
      continue;
    }
    const std::optional<std::int64_t> number = wholeNumber(value);
    if (!number || *number < 1) return "The " + spoken(key) + " must be a whole number above 0.";
    fields[key] = *number;
  }

  const Json active = body.value("is_active", Json());
  if (!active.is_null() && !active.is_boolean()) return std::string("The is active field must be true or false.");
  fields["is_active"] = active.is_null() ? true : active.get<bool>();
  return fields;
}

Json* windowOf(RecordStore& store, const Call& call) {
  Json* window = store.findById(kWindows, Json(call.param("id")));
  return window && inStore(*window, call) ? window : nullptr;
}

Reply windowNotFound() { return fail(404, "Availability not found."); }

// The store's windows by day, then start, then id.
std::vector<const Json*> storeWindows(RecordStore& store, const std::string& storeId) {
  std::vector<const Json*> windows;
  for (const Json& window : store.records(kWindows)) {
    if (textOf(window.value("store_id", Json())) == storeId) windows.push_back(&window);
  }
  std::stable_sort(windows.begin(), windows.end(), [](const Json* a, const Json* b) {
    const auto dayA = integerOf(a->value("day_of_week", Json()), 0), dayB = integerOf(b->value("day_of_week", Json()), 0);
    if (dayA != dayB) return dayA < dayB;
    const int startA = minutesOf(a->value("start_time", Json())).value_or(0);
    const int startB = minutesOf(b->value("start_time", Json())).value_or(0);
    if (startA != startB) return startA < startB;
    return integerOf(a->value("id", Json()), 0) < integerOf(b->value("id", Json()), 0);
  });
  return windows;
}

Reply listWindows(RecordStore& store, const Call& call) {
  Json list = Json::array();
  for (const Json* window : storeWindows(store, call.param("store"))) list.push_back(*window);
  return ok(Json{{"availabilities", list}});
}

Reply createWindow(RecordStore& store, const Call& call) {
  auto read = readWindow(call.body);
  if (auto* refusal = std::get_if<std::string>(&read)) return fail(422, *refusal);
  Json record{{"store_id", storeIdJson(call.param("store"))}};
  for (auto& [key, value] : std::get<Json>(read).items()) record[key] = value;
  Json& created = store.insert(kWindows, std::move(record));
  return ok(Json{{"availability", created}}, "Availability created", 201);
}

// The whole window replaced by the body: a key left out is cleared.
Reply replaceWindow(RecordStore& store, const Call& call) {
  Json* window = windowOf(store, call);
  if (!window) return windowNotFound();
  auto read = readWindow(call.body);
  if (auto* refusal = std::get_if<std::string>(&read)) return fail(422, *refusal);
  for (auto& [key, value] : std::get<Json>(read).items()) (*window)[key] = value;
  (*window)["updated_at"] = RecordStore::now();
  store.touch(kWindows);
  return ok(Json{{"availability", *window}}, "Availability updated");
}

Reply deleteWindow(RecordStore& store, const Call& call) {
  const Json* window = windowOf(store, call);
  if (!window) return windowNotFound();
  store.remove(kWindows, (*window)["id"]);
  return ok(Json(), "Availability deleted");
}

// ---- Policy -------------------------------------------------------------------------------------

enum class PolicyValue { flag, whole, text };

struct PolicyKey {
  const char* key;
  PolicyValue kind;
  Json fallback;
  std::int64_t min = 0, max = 0;  // whole numbers: the allowed range; text: its longest length
  bool nullable = false;
};

// The record's keys in the order they are sent, with their defaults and what a change may set.
const std::vector<PolicyKey>& policyKeys() {
  static const std::vector<PolicyKey> keys{
      {"auto_approve_online", PolicyValue::flag, false},
      {"auto_cancel_unapproved", PolicyValue::flag, true},
      {"auto_cancel_before_minutes", PolicyValue::whole, 0, 0, 10080},
      {"min_notice_minutes", PolicyValue::whole, 0, 0, 43200},
      {"max_advance_days", PolicyValue::whole, nullptr, 1, 730, true},
      {"max_active_per_customer", PolicyValue::whole, nullptr, 1, 100, true},
      {"allow_customer_cancel", PolicyValue::flag, false},
      {"customer_cancel_cutoff_hours", PolicyValue::whole, 24, 0, 720},
      {"mark_no_show", PolicyValue::flag, false},
      {"no_show_grace_minutes", PolicyValue::whole, 15, 0, 1440},
      {"auto_cancel_unpaid", PolicyValue::flag, false},
      {"unpaid_cancel_after_hours", PolicyValue::whole, 24, 1, 720},
      {"policy_text", PolicyValue::text, nullptr, 0, 5000, true},
      {"require_email", PolicyValue::flag, false},
      {"require_phone", PolicyValue::flag, false},
      {"require_notes", PolicyValue::flag, false},
  };
  return keys;
}

Json* storePolicy(RecordStore& store, const Call& call) {
  for (Json& policy : store.records(kPolicies)) {
    if (inStore(policy, call)) return &policy;
  }
  return nullptr;
}

// The sixteen keys in order; a key the record lacks reads its default.
Json presentPolicy(const Json* record) {
  Json out = Json::object();
  for (const PolicyKey& key : policyKeys())
    out[key.key] = record && record->contains(key.key) ? (*record)[key.key] : key.fallback;
  return out;
}

// A sent value as it is stored; the refusal's message when the key may not take it.
std::variant<Json, std::string> readPolicyValue(const PolicyKey& key, const Json& value) {
  const std::string name = spoken(key.key);
  if (value.is_null()) {
    if (key.nullable) return Json();
    return key.kind == PolicyValue::flag ? "The " + name + " field must be true or false."
                                         : "The " + name + " field is required.";
  }
  switch (key.kind) {
    case PolicyValue::flag:
      if (!value.is_boolean()) return "The " + name + " field must be true or false.";
      return value;
    case PolicyValue::whole: {
      const std::optional<std::int64_t> number = wholeNumber(value);
      if (!number) return "The " + name + " must be a whole number.";
      if (*number < key.min || *number > key.max)
        return "The " + name + " must be between " + std::to_string(key.min) + " and " + std::to_string(key.max) + ".";
      return Json(*number);
    }
    case PolicyValue::text: {
      if (!value.is_string()) return "The " + name + " must be a string.";
      const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
      if (text.isEmpty()) return Json();
      // Characters, not bytes or UTF-16 units.
      if (text.toUcs4().size() > key.max)
        return "The " + name + " may not be greater than " + std::to_string(key.max) + " characters.";
      return Json(text.toStdString());
    }
  }
  return Json();
}

// The sent keys over the stored policy, all checked before any is stored; other keys are ignored.
Reply changePolicy(RecordStore& store, const Call& call) {
  if (!call.body.is_object()) return fail(422, "The given data was invalid.");
  Json changes = Json::object();
  for (const PolicyKey& key : policyKeys()) {
    if (!call.body.contains(key.key)) continue;
    auto read = readPolicyValue(key, call.body[key.key]);
    if (auto* refusal = std::get_if<std::string>(&read)) return fail(422, *refusal);
    changes[key.key] = std::get<Json>(read);
  }
  Json* policy = storePolicy(store, call);
  if (!policy) {
    Json record = presentPolicy(nullptr);
    record["store_id"] = storeIdJson(call.param("store"));
    policy = &store.insert(kPolicies, std::move(record));
  }
  for (auto& [key, value] : changes.items()) (*policy)[key] = value;
  (*policy)["updated_at"] = RecordStore::now();
  store.touch(kPolicies);
  return ok(Json{{"booking_policy", presentPolicy(policy)}}, "Booking policy updated");
}

}  // namespace

std::vector<OfferedSlot> windowSlots(RecordStore& store, const Json& storeId, const QDate& day, const QTimeZone& zone) {
  const std::int64_t weekday = day.dayOfWeek() % 7;  // Qt's 7 (Sunday) is the windows' 0
  std::vector<OfferedSlot> offered;
  std::set<int> taken;
  for (const Json* window : storeWindows(store, textOf(storeId))) {
    if (integerOf(window->value("day_of_week", Json()), -1) != weekday) continue;
    if (window->value("is_active", Json(true)) != Json(true)) continue;
    const std::optional<int> start = minutesOf(window->value("start_time", Json()));
    const std::optional<int> end = minutesOf(window->value("end_time", Json()));
    if (!start || !end) continue;
    const std::int64_t length = integerOf(window->value("slot_duration_minutes", Json()), kDefaultSlotMinutes);
    const std::int64_t capacity = integerOf(window->value("capacity", Json()), kDefaultSlotCapacity);
    if (length < 1 || capacity < 1) continue;
    for (std::int64_t minute = *start; minute + length <= *end; minute += length) {
      // Overlapping windows offer a start once: the earlier window's.
      if (!taken.insert(int(minute)).second) continue;
      const QDateTime starts(day, QTime(int(minute / 60), int(minute % 60)), zone);
      offered.push_back({starts, starts.addSecs(60 * length), int(capacity)});
    }
  }
  std::sort(offered.begin(), offered.end(), [](const OfferedSlot& a, const OfferedSlot& b) { return a.starts < b.starts; });
  return offered;
}

int slotCapacityAt(RecordStore& store, const Json& storeId, const QDateTime& starts, const QTimeZone& zone) {
  for (const OfferedSlot& slot : windowSlots(store, storeId, starts.toTimeZone(zone).date(), zone)) {
    if (slot.starts == starts) return slot.capacity;
  }
  return kDefaultSlotCapacity;
}

void registerBookingScheduleRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  const QString windows = kScheduleBase + "/availabilities";
  server.route("GET", windows, [&store](Call& call) { return listWindows(store, call); });
  server.route("POST", windows, [&store](Call& call) { return createWindow(store, call); });
  server.route("PATCH", windows + "/:id", [&store](Call& call) { return replaceWindow(store, call); });
  server.route("DELETE", windows + "/:id", [&store](Call& call) { return deleteWindow(store, call); });
  const QString policies = kScheduleBase + "/policies";
  server.route("GET", policies, [&store](Call& call) {
    return ok(Json{{"booking_policy", presentPolicy(storePolicy(store, call))}});
  });
  server.route("PATCH", policies, [&store](Call& call) { return changePolicy(store, call); });
}

}  // namespace demo
