// A store's service bookings under /admin/:store/bookings: the list search (keyword over the
// customer's name, the reference and the service's name; "filters" "status" as its label in any
// case; sort; page), one booking, creation at a slot for a member or a guest, the status steps
// (approve, complete, cancel, mark as paid) with the refusals a real server makes, the delete of a
// cancelled booking, a day's slots from the store's availability windows, the member lookup, the
// bookable services and the public booking link.
//
// Statuses are stored as the server's words: "pending", "approved", "cancelled", "completed" and
// "no-show"; payments as "paid"/"unpaid". Seed bookings name their day as "day_offset" from the
// company's today and their start as "time" (company time); at start they become "starts_at" and
// "ends_at", so the list always has bookings ahead and behind. The services are the store's
// services (seed/services.json, service_routes.cpp: products with one price, "min_price").
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <optional>
#include <string>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

const QString kBookingsBase = QStringLiteral("/admin/:store/bookings");
const char* const kBookings = "bookings";
const char* const kServices = "services";

// The start of a seed booking whose "time" cannot be read.
constexpr int kSeedFallbackHour = 9;

QString bookingText(const Json& value) { return QString::fromStdString(textOf(value)).trimmed(); }

// The route's store id as the records hold it.
Json storeIdJsonOf(const Call& call) { return storeIdJson(call.param("store")); }

std::string bookingStamp(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs).toStdString(); }

// The label the list shows for a stored status word ("no-show" → "No-show").
QString statusLabel(const std::string& word) {
  QString label = QString::fromStdString(word);
  if (!label.isEmpty()) label[0] = label[0].toUpper();
  return label;
}

// Seed bookings carry "day_offset", "time" and "duration_minutes"; they become times once.
void dateSeedBookings(RecordStore& store) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (Json& booking : store.records(kBookings)) {
    if (!booking.contains("day_offset")) continue;
    const QTimeZone zone = companyZone(store, booking.value("store_id", Json()));
    const QDate day = now.toTimeZone(zone).date().addDays(integerOf(booking["day_offset"], 0));
    const QTime clock = QTime::fromString(bookingText(booking.value("time", Json())), u"HH:mm");
    const QDateTime starts(day, clock.isValid() ? clock : QTime(kSeedFallbackHour, 0), zone);
    const QDateTime ends = starts.addSecs(60 * integerOf(booking.value("duration_minutes", Json(60)), 60));
    booking["starts_at"] = bookingStamp(starts);
    booking["ends_at"] = bookingStamp(ends);
    booking["created_at"] = booking["updated_at"] = bookingStamp(std::min(starts.addDays(-3), now));
    booking.erase("day_offset");
    booking.erase("time");
    booking.erase("duration_minutes");
    store.touch(kBookings);
  }
}

bool ofStore(const Json& record, const Call& call) {
  return textOf(record.value("store_id", Json())) == call.param("store");
}

const Json* companyService(RecordStore& store, const Call& call, const Json& id) {
  const Json* service = store.findById(kServices, id);
  if (!service || textOf(service->value("company_id", Json())) != textOf((*call.user).value("company_id", Json())))
    return nullptr;
  return service;
}

Json* bookingOf(RecordStore& store, const Call& call) {
  Json* booking = store.findById(kBookings, Json(call.param("id")));
  return booking && ofStore(*booking, call) ? booking : nullptr;
}

// A booking as the client reads it: the service (id, name, description) and the member nested.
Json presentBooking(RecordStore& store, const Call& call, const Json& booking) {
  Json out = booking;
  const Json* service = companyService(store, call, booking.value("service_id", Json()));
  out["service"] = service ? Json{{"id", (*service)["id"]},
                                  {"name", service->value("name", Json())},
                                  {"description", service->value("description", Json())}}
                           : Json();
  const Json* customer = store.findById("customers", booking.value("customer_id", Json()));
  out["customer"] = customer ? presentMemberCustomer(store, *customer) : Json();
  return out;
}

Reply bookingReply(RecordStore& store, const Call& call, const Json& booking, const std::string& message = "Success",
                   int status = 200) {
  return ok(Json{{"booking", presentBooking(store, call, booking)}}, message, status);
}

Reply notFound() { return fail(404, "Booking not found."); }

Reply searchBookings(RecordStore& store, const Call& call) {
  Json request = call.body.is_object() ? call.body : Json::object();
  const Json filters = request.value("filters", Json::object());
  if (!filters.is_object()) return fail(422, "The filters must be an object.");
  const QString status = bookingText(filters.value("status", Json()));
  Json rest = filters;
  rest.erase("status");
  request["filters"] = rest;
  std::vector<Json> presented;
  for (const Json& booking : store.records(kBookings)) {
    if (!ofStore(booking, call)) continue;
    const QString own = statusLabel(textOf(booking.value("status", Json())));
    if (!status.isEmpty() && own.compare(status, Qt::CaseInsensitive) != 0) continue;
    presented.push_back(presentBooking(store, call, booking));
  }
  // Newest schedule first unless the body sorts.
  if (bookingText(request.value("sort_by", Json())).isEmpty()) {
    request["sort_by"] = "starts_at";
    request["order_by"] = "DESC";
  }
  std::vector<const Json*> candidates;
  for (const Json& booking : presented) candidates.push_back(&booking);
  return ok(searchPage(candidates, request, {"customer_name", "customer.name", "reference", "service.name"}));
}

// The bookings of the store that hold a place in the slot starting at `starts` (all but the
// cancelled ones).
int bookedAt(RecordStore& store, const Call& call, const QDateTime& starts) {
  int count = 0;
  for (const Json& booking : store.records(kBookings)) {
    if (!ofStore(booking, call) || textOf(booking.value("status", Json())) == "cancelled") continue;
    if (instantOf(booking.value("starts_at", Json())) == starts) ++count;
  }
  return count;
}

// The code's customer in the register (any case); null when none.
const Json* memberWithCode(RecordStore& store, const Call& call, const QString& code) {
  if (code.isEmpty()) return nullptr;
  for (const Json& customer : store.records("customers")) {
    if (bookingText(customer.value("code", Json())).compare(code, Qt::CaseInsensitive) == 0 &&
        inCustomerRegister(store, customer, call))
      return &customer;
  }
  return nullptr;
}

Json nullIfBlank(const Json& value) {
  const QString text = bookingText(value);
  return text.isEmpty() ? Json() : Json(text.toStdString());
}

Reply createBooking(RecordStore& store, const Call& call) {
  if (!call.body.is_object()) return fail(422, "The given data was invalid.");
  const Json& body = call.body;
  const Json* service = companyService(store, call, body.value("service_id", Json()));
  if (!service) return fail(422, "The selected service is invalid.");
  const QDateTime starts = instantOf(body.value("starts_at", Json()));
  const QDateTime ends = instantOf(body.value("ends_at", Json()));
  if (!starts.isValid()) return fail(422, "The starts at is not a valid date.");
  if (!ends.isValid()) return fail(422, "The ends at is not a valid date.");
  if (ends <= starts) return fail(422, "The end time must be after the start time.");
  // The places of the window's slot at that start (the default off the windows).
  const int capacity = slotCapacityAt(store, storeIdJsonOf(call), starts, companyZone(store, storeIdJsonOf(call)));
  if (bookedAt(store, call, starts) >= capacity) return fail(422, "This slot is fully booked.");

  Json booking{{"reference", nullptr}, {"store_id", storeIdJsonOf(call)}, {"service_id", (*service)["id"]}};
  const QString code = bookingText(body.value("member_code", Json()));
  if (!code.isEmpty()) {
    const Json* member = memberWithCode(store, call, code);
    if (!member) return fail(422, "The selected member code is invalid.");
    booking["customer_id"] = (*member)["id"];
    booking["member_code"] = member->value("code", Json());
    booking["customer_name"] = member->value("name", Json());
    booking["customer_email"] = member->value("email", Json());
    booking["customer_phone"] = member->value("phone", Json());
  } else {
    if (bookingText(body.value("customer_name", Json())).isEmpty())
      return fail(422, "The customer name field is required.");
    booking["customer_id"] = nullptr;
    booking["member_code"] = nullptr;
    booking["customer_name"] = nullIfBlank(body.value("customer_name", Json()));
    booking["customer_email"] = nullIfBlank(body.value("customer_email", Json()));
    booking["customer_phone"] = nullIfBlank(body.value("customer_phone", Json()));
  }
  double amount = numberOr(service->value("min_price", Json()), 0);
  if (body.contains("amount") && !body["amount"].is_null()) {
    if (!body["amount"].is_number() || body["amount"].get<double>() < 0)
      return fail(422, "The amount must be a number of at least 0.");
    amount = body["amount"].get<double>();
  }
  booking["starts_at"] = bookingStamp(starts);
  booking["ends_at"] = bookingStamp(ends);
  booking["status"] = "pending";
  booking["payment_status"] = "unpaid";
  booking["payment_method"] = nullptr;
  booking["amount"] = cents(amount);
  booking["notes"] = nullIfBlank(body.value("notes", Json()));
  booking["created_by_id"] = (*call.user)["id"];
  Json& created = store.insert(kBookings, std::move(booking));
  created["reference"] = QStringLiteral("BK-%1").arg(integerOf(created["id"], 0), 4, 10, QLatin1Char('0')).toStdString();
  store.touch(kBookings);
  return bookingReply(store, call, created, "Booking created", 201);
}

// A status step: allowed only from the statuses `from` names, else 422 with `refusal`.
Reply stepBooking(RecordStore& store, const Call& call, std::initializer_list<const char*> from, const char* to,
                  const std::string& refusal, const std::string& message) {
  Json* booking = bookingOf(store, call);
  if (!booking) return notFound();
  const std::string status = textOf(booking->value("status", Json()));
  if (std::none_of(from.begin(), from.end(), [&](const char* word) { return status == word; }))
    return fail(422, refusal);
  (*booking)["status"] = to;
  (*booking)["updated_at"] = RecordStore::now();
  store.touch(kBookings);
  return bookingReply(store, call, *booking, message);
}

Reply markPaid(RecordStore& store, const Call& call) {
  Json* booking = bookingOf(store, call);
  if (!booking) return notFound();
  const std::string status = textOf(booking->value("status", Json()));
  if (status != "pending" && status != "approved")
    return fail(422, "Only pending or approved bookings can be marked as paid.");
  if (QString::fromStdString(textOf(booking->value("payment_status", Json()))).compare(u"paid", Qt::CaseInsensitive) == 0)
    return fail(422, "This booking is already paid.");
  const QString method = bookingText(call.body.value("payment_method", Json()));
  if (method.isEmpty()) return fail(422, "The payment method field is required.");
  if (call.body.contains("amount") && !call.body["amount"].is_null()) {
    if (!call.body["amount"].is_number() || call.body["amount"].get<double>() < 0)
      return fail(422, "The amount must be a number of at least 0.");
    (*booking)["amount"] = cents(call.body["amount"].get<double>());
  }
  (*booking)["payment_status"] = "paid";
  (*booking)["payment_method"] = method.toStdString();
  (*booking)["paid_at"] = (*booking)["updated_at"] = RecordStore::now();
  store.touch(kBookings);
  return bookingReply(store, call, *booking, "Booking marked as paid");
}

Reply deleteBooking(RecordStore& store, const Call& call) {
  const Json* booking = bookingOf(store, call);
  if (!booking) return notFound();
  if (textOf(booking->value("status", Json())) != "cancelled")
    return fail(422, "Only cancelled bookings can be deleted.");
  store.remove(kBookings, (*booking)["id"]);
  store.touch(kBookings);
  return ok(Json(), "Booking deleted");
}

// The day's slots from the store's active windows of its weekday (company time) with what is left
// of each; a slot that has begun is not available.
Reply availableSlots(RecordStore& store, const Call& call) {
  const QString text = call.query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded).trimmed();
  const QDate day = QDate::fromString(text, u"yyyy-MM-dd");
  if (!day.isValid()) return fail(422, "The date is not a valid date.");
  const QTimeZone zone = companyZone(store, storeIdJsonOf(call));
  const QDateTime now = QDateTime::currentDateTimeUtc();
  Json offered = Json::array();
  for (const OfferedSlot& slot : windowSlots(store, storeIdJsonOf(call), day, zone)) {
    const int booked = bookedAt(store, call, slot.starts);
    const int remaining = std::max(0, slot.capacity - booked);
    offered.push_back(Json{{"starts_at", bookingStamp(slot.starts)},
                           {"ends_at", bookingStamp(slot.ends)},
                           {"capacity", slot.capacity},
                           {"booked", booked},
                           {"remaining", remaining},
                           {"is_available", remaining > 0 && slot.starts > now}});
  }
  return ok(Json{{"date", text.toStdString()}, {"slots", offered}});
}

Reply resolveMember(RecordStore& store, const Call& call) {
  const QString code = bookingText(call.body.value("member_code", Json()));
  if (code.isEmpty()) return fail(422, "The member code field is required.");
  const Json* member = memberWithCode(store, call, code);
  if (!member) return fail(404, "Member not found");
  return ok(Json{{"customer", presentMemberCustomer(store, *member)}});
}

Reply searchServices(RecordStore& store, const Call& call) {
  Json request = call.body.is_object() ? call.body : Json::object();
  const Json filters = request.value("filters", Json::object());
  if (!filters.is_object()) return fail(422, "The filters must be an object.");
  const QString status = bookingText(filters.value("status", Json()));
  Json rest = filters;
  rest.erase("status");
  request["filters"] = rest;
  std::vector<const Json*> candidates;
  // The store's own services, as its services list has them.
  for (const Json& service : store.records(kServices)) {
    if (!ofStore(service, call) || !companyService(store, call, service["id"])) continue;
    if (!status.isEmpty() && bookingText(service.value("status", Json())).compare(status, Qt::CaseInsensitive) != 0)
      continue;
    candidates.push_back(&service);
  }
  return ok(searchPage(candidates, request, {"name", "code"}));
}

// "/book/" + the store's name in lower case with dashes ("Demo Store" → "/book/demo-store").
Reply publicLink(RecordStore& store, const Call& call) {
  const Json* own = store.findById("stores", storeIdJsonOf(call));
  QString slug = bookingText(own ? own->value("name", Json()) : Json()).toLower();
  slug.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
  slug.remove(QRegularExpression(QStringLiteral("^-+|-+$")));
  if (slug.isEmpty()) slug = QString::fromStdString(call.param("store"));
  return ok(Json{{"booking_path", ("/book/" + slug).toStdString()}, {"api_key", "demo"}});
}

}  // namespace

void registerBookingRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  dateSeedBookings(store);
  server.route("POST", kBookingsBase + "/search", [&store](Call& call) { return searchBookings(store, call); });
  server.route("POST", kBookingsBase, [&store](Call& call) { return createBooking(store, call); });
  server.route("GET", kBookingsBase + "/available-slots", [&store](Call& call) { return availableSlots(store, call); });
  server.route("POST", kBookingsBase + "/resolve-member", [&store](Call& call) { return resolveMember(store, call); });
  server.route("POST", kBookingsBase + "/services/search", [&store](Call& call) { return searchServices(store, call); });
  server.route("GET", kBookingsBase + "/public-link", [&store](Call& call) { return publicLink(store, call); });
  server.route("GET", kBookingsBase + "/:id", [&store](Call& call) {
    const Json* booking = bookingOf(store, call);
    return booking ? bookingReply(store, call, *booking) : notFound();
  });
  server.route("PATCH", kBookingsBase + "/:id/approve", [&store](Call& call) {
    return stepBooking(store, call, {"pending"}, "approved", "Only pending bookings can be approved.",
                       "Booking approved");
  });
  server.route("PATCH", kBookingsBase + "/:id/complete", [&store](Call& call) {
    return stepBooking(store, call, {"approved"}, "completed", "Only approved bookings can be completed.",
                       "Booking completed");
  });
  server.route("PATCH", kBookingsBase + "/:id/cancel", [&store](Call& call) {
    return stepBooking(store, call, {"pending", "approved"}, "cancelled",
                       "Only pending or approved bookings can be cancelled.", "Booking cancelled");
  });
  server.route("PATCH", kBookingsBase + "/:id/mark-paid", [&store](Call& call) { return markPaid(store, call); });
  server.route("DELETE", kBookingsBase + "/:id", [&store](Call& call) { return deleteBooking(store, call); });
}

}  // namespace demo
