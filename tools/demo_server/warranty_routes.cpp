// A store's warranties under /admin/:store/warranties: the policies (a generic kind shared with
// the counter's warranty step), the warranty items ("registrations": search, one, create, a
// batch, change, delete), the claims (search, one, create against an item's code, change, the
// status moves the claim state machine allows, each written to the claim's history, delete), a
// claim's history with its notes, and the lookups the warranty forms need: the store's sales
// orders and customers.
//
// Seed items name their purchase day back from today ("purchased_days_ago"); their start is that
// day and their expiry follows from the policy's length; all three are calendar days
// ("2026-03-03"), as the registration forms send them. Seed claims and history entries carry
// "days_ago" and become times at start.
#include <QDate>
#include <QString>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

// The ":store" segment is what inStore reads back through call.param("store"), so renaming it here
// without changing that call would break the store check on each record lookup.
const QString kWarrantiesBase = QStringLiteral("/admin/:store/warranties");
const char* const kPolicies = "warranty_policies";
const char* const kRegistrations = "warranty_registrations";
const char* const kClaims = "warranty_claims";
const char* const kHistories = "warranty_claim_histories";

// Words match exactly, so "month" is refused. expiryAfter spells out only "Year" and "Month" and
// counts any other unit in days, so a unit added here, say "Week", also needs its own branch
// there.
const std::vector<std::string> kDurationUnits{"Day", "Month", "Year"};
const std::vector<std::string> kCoverageTypes{"Manufacturer", "Store", "Extended"};
const std::vector<std::string> kPolicyStatuses{"Active", "Inactive"};
const std::vector<std::string> kRegistrationStatuses{"Active", "Expired", "Voided"};

// Where a claim may move from each status; the final ones move nowhere.
const std::vector<std::pair<std::string, std::vector<std::string>>> kClaimMoves{
    {"Open", {"InReview", "Cancelled"}},
    {"InReview", {"Approved", "Rejected", "Cancelled"}},
    {"Approved", {"Resolved"}},
    {"Rejected", {}},
    {"Resolved", {}},
    {"Cancelled", {}},
};

// Trimming makes a text of only spaces count as blank, which is how the required-field and default
// tests below use it.
QString warrantyText(const Json& value) { return QString::fromStdString(textOf(value)).trimmed(); }

// The comparison is exact and case-sensitive: "active" is not among words that hold "Active".
bool oneOf(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Ids are compared as text because the path gives the store as text while a record may hold it as
// a number.
bool inStore(const Json& record, const Call& call) {
  return textOf(record.value("store_id", Json())) == call.param("store");
}

// The id is looked up among the records of all stores and the store is checked afterwards, so a
// record of another store gives the same null, and the same 404, as an unknown id. The pointer
// leads into the store's own array: writing through it changes the stored record, and it must not
// be kept across an insert or removal of the same kind.
Json* recordInStore(RecordStore& store, const char* kind, const Call& call, const std::string& param = "id") {
  Json* record = store.findById(kind, Json(call.param(param)));
  return record && inStore(*record, call) ? record : nullptr;
}

// A whole number of at least 1, as a number or its text; none otherwise.
std::optional<std::int64_t> positiveWhole(const Json& value) {
  // JSON integers are taken directly: 12 gives 12, while 0 and -3 give none. A fraction such as
  // 1.5, a boolean or null fails this test and the string test below, so it gives none too.
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    return number >= 1 ? std::optional(number) : std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  bool whole = false;
  // Qt clears `whole` for an empty text, for stray characters and for a number too large for the
  // type, so " 12 " gives 12 while "12 months" and "1.5" give none.
  const qlonglong number = warrantyText(value).toLongLong(&whole);
  return whole && number >= 1 ? std::optional<std::int64_t>(number) : std::nullopt;
}

// Gives the form "2026-03-03"; an invalid date would give an empty text, so callers pass only days
// they have checked or worked out.
std::string isoDay(const QDate& day) { return day.toString(Qt::ISODate).toStdString(); }

// The day a policy's length after `start`; `start` itself for a policy without one.
QDate expiryAfter(const Json* policy, const QDate& start) {
  if (!policy) return start;
  // A length that can't be read counts as 0, so such a policy ends on the start day itself.
  const std::int64_t count = positiveWhole(policy->value("duration_value", Json())).value_or(0);
  const std::string unit = textOf(policy->value("duration_unit", Json()));
  // Qt keeps the result a real day by falling back to the month's last one: 2026-01-31 plus 1
  // Month is 2026-02-28, and 2024-02-29 plus 1 Year is 2025-02-28.
  if (unit == "Year") return start.addYears(int(count));
  if (unit == "Month") return start.addMonths(int(count));
  return start.addDays(count);
}

// A page of the store's records of `kind` as `present` shapes them, newest first unless the body
// sorts; 422 for "filters" that are no object.
Reply searchStorePage(RecordStore& store, const Call& call, const char* kind,
                      Json (*present)(RecordStore&, const Json&), const std::vector<std::string>& searchable) {
  // The call is const, so defaults are written to a copy. Replacing a body that is no object with
  // an empty one also matters because nlohmann's value() throws on anything but an object.
  Json request = call.body.is_object() ? call.body : Json::object();
  // Leaving "filters" out is fine, as the fallback is an empty object, but an explicit null is
  // found by value() and refused.
  if (!request.value("filters", Json::object()).is_object()) return fail(422, "The filters must be an object.");
  // Both keys are set together, so an "order_by" sent without a "sort_by" is replaced by "DESC" as
  // well.
  if (warrantyText(request.value("sort_by", Json())).isEmpty()) {
    request["sort_by"] = "id";
    request["order_by"] = "DESC";
  }
  // Records are shaped before they are searched, not after, so that a keyword can match nested
  // names such as "customer.name", which the stored record doesn't hold.
  std::vector<Json> presented;
  for (const Json& record : store.records(kind)) {
    if (inStore(record, call)) presented.push_back(present(store, record));
  }
  // Pointers are taken only once `presented` has stopped growing; a later push_back could move its
  // elements and leave these dangling.
  std::vector<const Json*> candidates;
  for (const Json& record : presented) candidates.push_back(&record);
  return ok(searchPage(candidates, request, searchable));
}

// ---- policies -----------------------------------------------------------------------------------

std::optional<std::string> refusePolicy(const Json& candidate, const Json*) {
  // The rules run in order and the first one broken gives the message, so a candidate with several
  // faults reports one at a time. Reaching the end with no text means the policy is accepted.
  if (warrantyText(candidate.value("name", Json())).isEmpty()) return std::string("The name field is required.");
  if (!positiveWhole(candidate.value("duration_value", Json())))
    return std::string("The duration value must be a whole number of at least 1.");
  if (!oneOf(kDurationUnits, textOf(candidate.value("duration_unit", Json()))))
    return std::string("The selected duration unit is invalid.");
  if (!oneOf(kCoverageTypes, textOf(candidate.value("coverage_type", Json()))))
    return std::string("The selected coverage type is invalid.");
  if (!oneOf(kPolicyStatuses, textOf(candidate.value("status", Json()))))
    return std::string("The selected status is invalid.");
  // Only a JSON boolean passes; "true", 1 and null are refused. The `stored` hook in
  // registerWarrantyRoutes reads this field as a bool, and nlohmann throws when the value is of
  // another type.
  const Json isDefault = candidate.value("is_default", Json(false));
  if (!isDefault.is_boolean()) return std::string("The is default field must be true or false.");
  return std::nullopt;
}

// ---- warranty items -----------------------------------------------------------------------------

// An item names no customer (a walk-in sale) or one of its store's.
bool knownCustomer(RecordStore& store, const Json& item) {
  const Json id = item.value("customer_id", Json());
  if (warrantyText(id).isEmpty()) return true;
  const Json* customer = store.findById("customers", id);
  // The customer is held against the item's own store_id, not the one in the path, so
  // newRegistration has to set store_id before it calls this.
  return customer && textOf(customer->value("store_id", Json())) == textOf(item.value("store_id", Json()));
}

// An item as the client reads it: its policy, customer, order, product and variant nested.
Json presentRegistration(RecordStore& store, const Json& item) {
  // Nesting is done on a copy at each read and the stored item keeps only the ids, so a renamed
  // policy or customer shows its new name at once. A record that can't be found becomes null, and
  // the key is still there for the client.
  Json out = item;
  const Json* policy = store.findById(kPolicies, item.value("warranty_policy_id", Json()));
  out["policy"] = policy ? Json{{"id", (*policy)["id"]},
                                {"name", policy->value("name", Json())},
                                {"duration_value", policy->value("duration_value", Json())},
                                {"duration_unit", policy->value("duration_unit", Json())},
                                {"coverage_type", policy->value("coverage_type", Json())}}
                         : Json();
  const Json* customer = store.findById("customers", item.value("customer_id", Json()));
  out["customer"] = customer ? Json{{"id", (*customer)["id"]},
                                    {"code", customer->value("code", Json())},
                                    {"name", customer->value("name", Json())},
                                    {"email", customer->value("email", Json())},
                                    {"phone", customer->value("phone", Json())}}
                             : Json();
  const Json* order = store.findById("orders", item.value("order_id", Json()));
  out["order"] = order ? Json{{"id", (*order)["id"]}, {"reference", order->value("reference", Json())}} : Json();
  // Both keys start as null so that they exist even when the item has no variant or no product
  // carries it.
  out["variant"] = Json();
  out["product"] = Json();
  const std::string variantId = textOf(item.value("variant_id", Json()));
  // Without this test, an item with no variant could match a variant that has no id.
  if (!variantId.empty()) {
    // Variants live inside their products, so finding one means walking them all, and the match
    // gives the product along with it. The loop doesn't stop at a match: were an id used twice,
    // the last one would win.
    for (const Json& product : store.records("products")) {
      for (const Json& variant : product.value("variants", Json::array())) {
        if (textOf(variant.value("id", Json())) != variantId) continue;
        out["variant"] = Json{{"id", variant["id"]}, {"sku", variant.value("sku", Json())}};
        out["product"] = Json{{"id", product["id"]}, {"name", product.value("name", Json())}};
      }
    }
  }
  return out;
}

// One shape for reading, creating and changing an item: the presented record under "registration".
// Creation passes its own message and 201.
Reply registrationReply(RecordStore& store, const Json& item, const std::string& message = "Success", int status = 200) {
  return ok(Json{{"registration", presentRegistration(store, item)}}, message, status);
}

// The item a create body makes: its policy known, its status and coverage ones the client
// offers, its start the purchase day and its expiry from the policy unless the body names them.
std::variant<Json, Reply> newRegistration(RecordStore& store, const Call& call, const Json& body) {
  // Nothing is stored here: the result is either a finished item or the refusal to send back. The
  // bulk route depends on that, since it makes all its items before it inserts the first.
  if (!body.is_object()) return fail(422, "Each warranty item must be an object.");
  const Json* policy = store.findById(kPolicies, body.value("warranty_policy_id", Json()));
  if (!policy) return fail(422, "The selected warranty policy is invalid.");
  // The whole body is the starting point, so keys this function doesn't know, such as a serial
  // number, stay on the item. The id is dropped so that a client can't choose it.
  Json item = body;
  item.erase("id");
  // Taken from the store's record, so it replaces any store_id in the body.
  item["store_id"] = (*allowedStore(store, call))["id"];
  if (warrantyText(item.value("status", Json())).isEmpty()) item["status"] = "Active";
  if (!oneOf(kRegistrationStatuses, textOf(item["status"]))) return fail(422, "The selected status is invalid.");
  // Defaults are filled in before the check below, so a coverage type copied from the policy has
  // to pass the same test as one the client sent.
  if (warrantyText(item.value("coverage_type", Json())).isEmpty()) item["coverage_type"] = policy->value("coverage_type", Json());
  if (!oneOf(kCoverageTypes, textOf(item["coverage_type"]))) return fail(422, "The selected coverage type is invalid.");
  if (!knownCustomer(store, item)) return fail(422, "The selected customer is invalid.");
  // Only the first ten characters are read, so a full time such as "2026-03-03T08:00:00Z" gives
  // the day 2026-03-03. When the date is missing or can't be read, the machine's current day is
  // used instead.
  const QDate purchased = QDate::fromString(warrantyText(item.value("purchase_date", Json())).left(10), Qt::ISODate);
  const QDate day = purchased.isValid() ? purchased : QDate::currentDate();
  item["purchase_date"] = isoDay(day);
  if (warrantyText(item.value("starts_at", Json())).isEmpty()) item["starts_at"] = isoDay(day);
  // The length is counted from the purchase day even when the body names another start: bought on
  // 2026-03-03 under a 1 Year policy and starting 2026-04-01, the item expires on 2027-03-03.
  if (warrantyText(item.value("expires_at", Json())).isEmpty()) item["expires_at"] = isoDay(expiryAfter(policy, day));
  return item;
}

// Stores a made item and gives it its code.
Json& insertRegistration(RecordStore& store, Json item) {
  Json& stored = store.insert(kRegistrations, std::move(item));
  // The id is known only after the insert, so the code is made from it here: id 7 gives "WR-0007".
  // Four digits is a minimum width, so id 12345 gives "WR-12345". A code already in the body is
  // kept.
  if (warrantyText(stored.value("code", Json())).isEmpty()) {
    stored["code"] = QStringLiteral("WR-%1").arg(stored["id"].get<std::int64_t>(), 4, 10, QLatin1Char('0')).toStdString();
  }
  return stored;
}

// Dotted names reach into the objects that presentRegistration nests, so a field renamed there has
// to be renamed in this list.
Reply searchRegistrations(RecordStore& store, const Call& call) {
  return searchStorePage(store, call, kRegistrations, presentRegistration,
                         {"code", "serial_number", "product_name", "product.name", "variant.sku", "customer.name",
                          "order.reference"});
}

Reply updateRegistration(RecordStore& store, const Call& call) {
  Json* item = recordInStore(store, kRegistrations, call);
  if (!item) return fail(404, "Warranty item not found.");
  if (!call.body.is_object()) return fail(422, "The body must be an object.");
  // Changes are gathered in a copy and put in place only after the last check, so a refused
  // request leaves the stored item as it was.
  Json changed = *item;
  for (const auto& [key, value] : call.body.items()) {
    // Merely naming one of these keys is refused, even with its present value, so a client can't
    // send back a whole item it has read.
    if (key == "id" || key == "store_id" || key == "code") return fail(422, "The " + key + " field cannot be changed.");
    changed[key] = value;
  }
  // The checks look at the merged item, not just the keys sent. An item whose policy no longer
  // exists therefore can't have even its notes changed until the request names a known policy.
  if (!store.findById(kPolicies, changed.value("warranty_policy_id", Json())))
    return fail(422, "The selected warranty policy is invalid.");
  if (!oneOf(kRegistrationStatuses, textOf(changed.value("status", Json()))))
    return fail(422, "The selected status is invalid.");
  if (!oneOf(kCoverageTypes, textOf(changed.value("coverage_type", Json()))))
    return fail(422, "The selected coverage type is invalid.");
  if (!knownCustomer(store, changed)) return fail(422, "The selected customer is invalid.");
  // Set after the body's keys are merged, so an "updated_at" sent by the client doesn't survive.
  changed["updated_at"] = RecordStore::now();
  *item = std::move(changed);
  // The item was replaced through its pointer and not by a call to the store, so the kind is
  // touched here; the claim handlers do the same after their own direct writes.
  store.touch(kRegistrations);
  return registrationReply(store, *item, "Warranty item updated");
}

// ---- claims -------------------------------------------------------------------------------------

// A claim as the client reads it: its warranty item's id and code nested.
Json presentClaim(RecordStore& store, const Json& claim) {
  Json out = claim;
  // The nested object is null when the item can't be found, but the claim still shows
  // "warranty_registration_code", which createClaim copied onto it.
  const Json* item = store.findById(kRegistrations, claim.value("warranty_registration_id", Json()));
  out["registration"] = item ? Json{{"id", (*item)["id"]}, {"code", item->value("code", Json())}} : Json();
  return out;
}

Reply claimReply(RecordStore& store, const Json& claim, const std::string& message = "Success", int status = 200) {
  return ok(Json{{"claim", presentClaim(store, claim)}}, message, status);
}

// "First Last" of the signed-in user, as the history shows who did what.
std::string userName(const Call& call) {
  // A call without a user gives an empty name. The final trim covers a user with only one of the
  // two names, who would otherwise carry a stray space.
  if (!call.user) return {};
  return QStringLiteral("%1 %2")
      .arg(warrantyText(call.user->value("first_name", Json())), warrantyText(call.user->value("last_name", Json())))
      .trimmed()
      .toStdString();
}

// Entries carry no store of their own: they belong to a claim by its id, so callers first make
// sure that the claim is in the path's store. A note passes null for both statuses, the "Created"
// entry only for the first.
Json& addHistory(RecordStore& store, const Call& call, const Json& claimId, const std::string& event, Json from, Json to,
                 Json notes) {
  return store.insert(kHistories, Json{{"warranty_claim_id", claimId},
                                       {"event_type", event},
                                       {"status_from", std::move(from)},
                                       {"status_to", std::move(to)},
                                       {"notes", std::move(notes)},
                                       {"created_by", userName(call)}});
}

// These fields lie on the claim itself, because createClaim copies the item's code, product name
// and serial number there, so no nested path is needed.
Reply searchClaims(RecordStore& store, const Call& call) {
  return searchStorePage(store, call, kClaims, presentClaim,
                         {"claim_number", "warranty_registration_code", "product_name", "serial_number",
                          "issue_description"});
}

// A claim against an active item of the store named by its code (any case); it opens as "Open"
// with its number, and its history starts.
Reply createClaim(RecordStore& store, const Call& call) {
  const QString code = warrantyText(call.body.value("warranty_registration_code", Json()));
  const QString issue = warrantyText(call.body.value("issue_description", Json()));
  if (code.isEmpty()) return fail(422, "The warranty registration code field is required.");
  if (issue.isEmpty()) return fail(422, "The issue description field is required.");
  const Json* item = nullptr;
  // The scan covers only this store's items and runs to the end, so if two items shared a code the
  // later one would be claimed. "wr-0007" finds "WR-0007".
  for (const Json& candidate : store.records(kRegistrations)) {
    if (inStore(candidate, call) && warrantyText(candidate.value("code", Json())).compare(code, Qt::CaseInsensitive) == 0)
      item = &candidate;
  }
  if (!item) return fail(422, "The selected warranty registration code is invalid.");
  // Tested apart from the lookup so that the client can tell an unknown code from an item that is
  // expired or voided.
  if (textOf(item->value("status", Json())) != "Active") return fail(422, "Only an active warranty item can be claimed.");
  // Code, serial number and product name are copied, not looked up later, so the claim keeps them
  // as they were when it was opened, whatever changes on the item.
  Json& claim = store.insert(kClaims, Json{{"store_id", (*item)["store_id"]},
                                           {"warranty_registration_id", (*item)["id"]},
                                           {"warranty_registration_code", item->value("code", Json())},
                                           {"status", "Open"},
                                           {"issue_description", issue.toStdString()},
                                           {"resolution_notes", nullptr},
                                           {"serial_number", item->value("serial_number", Json())},
                                           {"product_name", item->value("product_name", Json())}});
  // As with item codes, the number needs the id the insert gave: id 12 becomes "CLM-0012".
  claim["claim_number"] =
      QStringLiteral("CLM-%1").arg(claim["id"].get<std::int64_t>(), 4, 10, QLatin1Char('0')).toStdString();
  // This insert goes to the histories, a different kind, so the `claim` reference stays usable for
  // the reply.
  addHistory(store, call, claim["id"], "Created", Json(), "Open", Json());
  return claimReply(store, claim, "Warranty claim created", 201);
}

// The issue and the resolution notes may change; the status only by its own route.
Reply updateClaim(RecordStore& store, const Call& call) {
  Json* claim = recordInStore(store, kClaims, call);
  if (!claim) return fail(404, "Warranty claim not found.");
  if (!call.body.is_object()) return fail(422, "The body must be an object.");
  // One key that isn't allowed refuses the whole request, and because the loop writes to a copy,
  // keys accepted before it leave no trace.
  Json changed = *claim;
  for (const auto& [key, value] : call.body.items()) {
    if (key == "issue_description") {
      if (warrantyText(value).isEmpty()) return fail(422, "The issue description field is required.");
      changed[key] = warrantyText(value).toStdString();
    } else if (key == "resolution_notes") {
      // Null is allowed so that notes can be cleared. Unlike the issue description, which is
      // trimmed, the notes are stored just as sent.
      if (!value.is_null() && !value.is_string()) return fail(422, "The resolution notes must be a text.");
      changed[key] = value;
    } else {
      return fail(422, "The " + key + " field cannot be changed here.");
    }
  }
  changed["updated_at"] = RecordStore::now();
  *claim = std::move(changed);
  store.touch(kClaims);
  return claimReply(store, *claim, "Warranty claim updated");
}

// One move of the state machine, written to the history.
Reply moveClaim(RecordStore& store, const Call& call) {
  Json* claim = recordInStore(store, kClaims, call);
  if (!claim) return fail(404, "Warranty claim not found.");
  const std::string wanted = textOf(call.body.value("status", Json()));
  // The first words of kClaimMoves double as the list of valid statuses. A new status therefore
  // needs a row of its own, even an empty one; named only as a target, it would be refused as
  // invalid.
  const auto known = [](const std::string& word) {
    return std::any_of(kClaimMoves.begin(), kClaimMoves.end(), [&word](const auto& move) { return move.first == word; });
  };
  if (!known(wanted)) return fail(422, "The selected status is invalid.");
  // Copied before the status is overwritten, since the history entry still needs the old value.
  const std::string current = textOf(claim->value("status", Json()));
  const auto from = std::find_if(kClaimMoves.begin(), kClaimMoves.end(),
                                 [&current](const auto& move) { return move.first == current; });
  // An "Open" claim asked to become "Approved" is refused, as it has to pass through "InReview"
  // first. No row lists its own status, so repeating the present one is refused too.
  if (from == kClaimMoves.end() || !oneOf(from->second, wanted)) {
    return fail(422, "A claim in status " + current + " cannot move to " + wanted + ".");
  }
  (*claim)["status"] = wanted;
  (*claim)["updated_at"] = RecordStore::now();
  store.touch(kClaims);
  addHistory(store, call, (*claim)["id"], "StatusChanged", current, wanted, Json());
  return claimReply(store, *claim, "Claim status updated");
}

Reply deleteClaim(RecordStore& store, const Call& call) {
  Json* claim = recordInStore(store, kClaims, call);
  if (!claim) return fail(404, "Warranty claim not found.");
  // The history goes first and the claim last, so the claim can still be read for its id up to its
  // own removal.
  const std::string id = textOf((*claim)["id"]);
  Json& histories = store.records(kHistories);
  Json kept = Json::array();
  for (Json& entry : histories) {
    // Entries of other claims are moved out, which leaves empty values behind in the old array;
    // that is harmless only because the whole array is replaced right after the loop.
    if (textOf(entry.value("warranty_claim_id", Json())) != id) kept.push_back(std::move(entry));
  }
  histories = std::move(kept);
  store.touch(kHistories);
  store.remove(kClaims, (*claim)["id"]);
  return ok(Json::object(), "Warranty claim deleted");
}

// The claim's history, oldest first.
Reply claimHistory(RecordStore& store, const Call& call) {
  const Json* claim = recordInStore(store, kClaims, call);
  if (!claim) return fail(404, "Warranty claim not found.");
  Json histories = Json::array();
  // Nothing is sorted here: entries come in the order the store holds them, so changing how they
  // are kept would change what the client sees.
  for (const Json& entry : store.records(kHistories)) {
    if (textOf(entry.value("warranty_claim_id", Json())) == textOf((*claim)["id"])) histories.push_back(entry);
  }
  return ok(Json{{"histories", histories}});
}

// Only notes are added by hand; the other events are the server's own.
Reply addNote(RecordStore& store, const Call& call) {
  const Json* claim = recordInStore(store, kClaims, call);
  if (!claim) return fail(404, "Warranty claim not found.");
  // The word must be sent and match exactly, which keeps a client from writing "Created" or
  // "StatusChanged" entries of its own.
  if (textOf(call.body.value("event_type", Json())) != "Note") return fail(422, "Only notes can be added to a claim's history.");
  const QString notes = warrantyText(call.body.value("notes", Json()));
  if (notes.isEmpty()) return fail(422, "The notes field is required.");
  const Json& entry = addHistory(store, call, (*claim)["id"], "Note", Json(), Json(), notes.toStdString());
  return ok(Json{{"history", entry}}, "Note added", 201);
}

// ---- lookups ------------------------------------------------------------------------------------

Reply searchCustomers(RecordStore& store, const Call& call) {
  Json request = call.body.is_object() ? call.body : Json::object();
  // Filters sent by the client are dropped and not refused, unlike in searchStorePage; only the
  // keyword, sort and page of the body remain.
  request["filters"] = Json::object();
  std::vector<Json> presented;
  for (const Json& customer : store.records("customers")) {
    // Customers marked as deleted are left out of this lookup, though an item that already names
    // one still shows it through presentRegistration.
    if (!inStore(customer, call) || customer.value("is_deleted", false)) continue;
    presented.push_back(Json{{"id", customer["id"]},
                             {"code", customer.value("code", Json())},
                             {"name", customer.value("name", Json())},
                             {"email", customer.value("email", Json())},
                             {"phone", customer.value("phone", Json())}});
  }
  std::vector<const Json*> candidates;
  for (const Json& customer : presented) candidates.push_back(&customer);
  return ok(searchPage(candidates, request, {"name", "code", "email", "phone"}));
}

// ---- seeds --------------------------------------------------------------------------------------

QDateTime daysBack(const Json& daysAgo) {
  return QDateTime::currentDateTimeUtc().addDays(-integerOf(daysAgo, 0));
}

void settleSeededWarranties(RecordStore& store) {
  for (Json& item : store.records(kRegistrations)) {
    const auto daysAgo = item.find("purchased_days_ago");
    // The key marks an item not yet dated and is erased once used, so running this again leaves
    // dated items alone.
    if (daysAgo == item.end()) continue;
    // "Today" is the company's calendar day, not the UTC one: at 17:00 UTC a company at UTC+8 is
    // already in the next day.
    const QTimeZone zone = companyZone(store, item.value("store_id", Json()));
    const QDate day = QDateTime::currentDateTimeUtc().toTimeZone(zone).date().addDays(-integerOf(*daysAgo, 0));
    // The number of days was read just above; erasing the key ends the iterator, so these two
    // steps can't be swapped.
    item.erase(daysAgo);
    const Json* policy = store.findById(kPolicies, item.value("warranty_policy_id", Json()));
    item["purchase_date"] = isoDay(day);
    item["starts_at"] = isoDay(day);
    item["expires_at"] = isoDay(expiryAfter(policy, day));
    // Noon in the company's zone is turned into UTC: for UTC+8, 2026-03-03 becomes
    // 2026-03-03T04:00:00.000Z, which is still the purchase day.
    const std::string stamp = QDateTime(day, QTime(12, 0), zone).toUTC().toString(Qt::ISODateWithMs).toStdString();
    item["created_at"] = stamp;
    item["updated_at"] = stamp;
  }
  for (const char* kind : {kClaims, kHistories}) {
    // Counting starts again for each kind. The first dated record lands 3599 seconds before its
    // day's mark, the second 3598, so later ones are newer, and even with "days_ago" 0 the first
    // 3599 stay in the past.
    std::int64_t order = 0;
    for (Json& record : store.records(kind)) {
      const auto daysAgo = record.find("days_ago");
      if (daysAgo == record.end()) continue;
      // Seconds apart in seed order, so that a day's events keep it.
      const std::string stamp =
          daysBack(*daysAgo).addSecs(-3600 + ++order).toString(Qt::ISODateWithMs).toStdString();
      record.erase(daysAgo);
      record["created_at"] = stamp;
      record["updated_at"] = stamp;
    }
  }
}

}  // namespace

void registerWarrantyRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  // Seeds are dated before any route is added, so no request can see the "days ago" keys.
  settleSeededWarranties(store);

  // The policies: one default among them, set by the last one saved as the default.
  serveRecords(server, {.kind = kPolicies,
                        .base = kWarrantiesBase + "/policies",
                        .searchable = {"name", "coverage_type", "duration_unit"},
                        .recordKey = "policy",
                        .label = "Warranty policy",
                        .unique = {"name"},
                        .defaults = Json{{"status", "Active"}, {"is_default", false}, {"notes", nullptr}},
                        .refuse = refusePolicy,
                        .stored = [&store](const Json& record) {
                          // Saving a policy that isn't the default changes no other, so a store of
                          // policies may have no default at all.
                          if (record.value("is_default", false) != true) return;
                          for (Json& other : store.records(kPolicies)) {
                            // The policy just saved is skipped by its id; without that it would
                            // lose the mark it was given.
                            if (textOf(other["id"]) != textOf(record["id"])) other["is_default"] = false;
                          }
                          store.touch(kPolicies);
                        }});

  const QString items = kWarrantiesBase + "/registrations";
  server.route("POST", items + "/search", [&store](Call& call) { return searchRegistrations(store, call); });
  server.route("GET", items + "/:id", [&store](Call& call) {
    const Json* item = recordInStore(store, kRegistrations, call);
    return item ? registrationReply(store, *item) : fail(404, "Warranty item not found.");
  });
  server.route("POST", items, [&store](Call& call) {
    auto made = newRegistration(store, call, call.body);
    // The variant holds either a refusal, sent back as it is, or the finished item, which is moved
    // into the store.
    if (auto* refused = std::get_if<Reply>(&made)) return *refused;
    return registrationReply(store, insertRegistration(store, std::get<Json>(std::move(made))), "Warranty item created",
                             201);
  });
  // All of an order's items at once: none is stored unless every one may be.
  server.route("POST", items + "/bulk", [&store](Call& call) {
    const Json bodies = call.body.value("registrations", Json());
    if (!bodies.is_array() || bodies.empty()) return fail(422, "The registrations field is required.");
    // Items wait here until the last body has passed. The first refusal returns from the loop
    // before any insert has happened.
    std::vector<Json> made;
    for (const Json& body : bodies) {
      auto item = newRegistration(store, call, body);
      if (auto* refused = std::get_if<Reply>(&item)) return *refused;
      made.push_back(std::get<Json>(std::move(item)));
    }
    Json created = Json::array();
    // Each item is presented straight after its insert, while the returned reference is fresh; the
    // next insert may move the stored records.
    for (Json& item : made) created.push_back(presentRegistration(store, insertRegistration(store, std::move(item))));
    return ok(Json{{"registrations", created}}, "Warranty items created", 201);
  });
  server.route("PATCH", items + "/:id", [&store](Call& call) { return updateRegistration(store, call); });
  server.route("DELETE", items + "/:id", [&store](Call& call) {
    const Json* item = recordInStore(store, kRegistrations, call);
    if (!item) return fail(404, "Warranty item not found.");
    // Claims in any status count, even resolved or cancelled ones, because each still points to
    // its item by id.
    for (const Json& claim : store.records(kClaims)) {
      if (textOf(claim.value("warranty_registration_id", Json())) == textOf((*item)["id"]))
        return fail(422, "This warranty item has claims and cannot be deleted.");
    }
    store.remove(kRegistrations, (*item)["id"]);
    return ok(Json::object(), "Warranty item deleted");
  });

  const QString claims = kWarrantiesBase + "/claims";
  server.route("POST", claims + "/search", [&store](Call& call) { return searchClaims(store, call); });
  server.route("GET", claims + "/:id", [&store](Call& call) {
    const Json* claim = recordInStore(store, kClaims, call);
    return claim ? claimReply(store, *claim) : fail(404, "Warranty claim not found.");
  });
  server.route("POST", claims, [&store](Call& call) { return createClaim(store, call); });
  server.route("PATCH", claims + "/:id", [&store](Call& call) { return updateClaim(store, call); });
  // Status has a route of its own so that each move passes the table and is written to the
  // history; updateClaim refuses the key.
  server.route("PATCH", claims + "/:id/status", [&store](Call& call) { return moveClaim(store, call); });
  server.route("DELETE", claims + "/:id", [&store](Call& call) { return deleteClaim(store, call); });
  server.route("GET", claims + "/:id/history", [&store](Call& call) { return claimHistory(store, call); });
  server.route("POST", claims + "/:id/history", [&store](Call& call) { return addNote(store, call); });

  server.route("POST", kWarrantiesBase + "/orders/search", [&store](Call& call) {
    // The store id is copied into the filter, so the filter doesn't depend on the call's own data.
    const std::string storeId = call.param("store");
    const QTimeZone zone = companyZone(store, (*allowedStore(store, call))["id"]);
    return searchOrderPage(store, call, [storeId](const Json& order) { return textOf(order["store_id"]) == storeId; },
                           zone);
  });
  server.route("GET", kWarrantiesBase + "/orders/:id", [&store](Call& call) {
    const Json* order = recordInStore(store, "orders", call);
    return order ? ok(Json{{"order", *order}}) : fail(404, "Order not found.");
  });
  server.route("POST", kWarrantiesBase + "/customers/search", [&store](Call& call) { return searchCustomers(store, call); });
}

}  // namespace demo
