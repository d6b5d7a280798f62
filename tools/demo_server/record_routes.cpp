/*
 * Turns a RecordKind into HTTP handlers over the record store, and filters, sorts and pages record
 * lists for them. The handlers serveRecords registers share one constant copy of the description.
 * A request narrows the kind's records by route scope and `where` fields, then goes through
 * searchPage or works on one stored record. Scopes, ids and equality filters compare textOf forms,
 * so a stored number 3 meets "3" from a route. Record pointers lead straight into the store's
 * arrays and must not be kept across an insert or removal. Writes check first, then store, then
 * call `stored`, then shape the reply.
 */
#include "record_routes.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// Lowering goes through QString because it covers Unicode: "É" matches "é", which lowering single
// UTF-8 bytes would miss.
QString lower(const std::string& text) { return QString::fromStdString(text).toLower(); }

// Cuts at each dot and keeps empty parts: "unit.name" gives "unit" and "name", and a path without
// a dot gives one part.
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '.') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// Collects pointers into `value`, valid only while the record stays unchanged. Arrays use up no
// path part and are tested before the end of the path, so lists open up both midway and at the
// end. For {"variants": [{"bar_code": "a"}, {"bar_code": null}]}, the path "variants.bar_code"
// yields just "a": nulls, missing keys and empty lists add nothing.
void walk(const Json& value, const std::vector<std::string>& parts, std::size_t at, std::vector<const Json*>& out) {
  if (value.is_array()) {
    for (const Json& element : value) walk(element, parts, at, out);
    return;
  }
  if (at == parts.size()) {
    if (!value.is_null()) out.push_back(&value);
    return;
  }
  if (!value.is_object()) return;
  const auto it = value.find(parts[at]);
  if (it != value.end()) walk(*it, parts, at + 1, out);
}

// `keyword` must already be in lower case, as searchPage passes it, since only the record's side
// is lowered here.
bool containsKeyword(const Json& record, const std::vector<std::string>& searchable, const QString& keyword) {
  std::vector<const Json*> values;
  for (const std::string& field : searchable) valuesAt(record, field, values);
  return std::any_of(values.begin(), values.end(),
                     [&](const Json* value) { return lower(textOf(*value)).contains(keyword); });
}

bool passesFilter(const Json& record, const std::string& field, const Json& wanted) {
  if (wanted.is_null() || (wanted.is_string() && wanted.get<std::string>().empty())) return true;
  static const std::string startsWith = "_starts_with";
  std::vector<const Json*> values;
  // The size test leaves a field named exactly "_starts_with" to the equality match below, as it
  // would have no field name in front of the suffix.
  if (field.size() > startsWith.size() && field.ends_with(startsWith)) {
    valuesAt(record, field.substr(0, field.size() - startsWith.size()), values);
    const QString prefix = lower(textOf(wanted));
    return std::any_of(values.begin(), values.end(),
                       [&](const Json* value) { return lower(textOf(*value)).startsWith(prefix); });
  }
  valuesAt(record, field, values);
  std::vector<std::string> accepted;
  if (wanted.is_array()) {
    // An empty list sets no condition, like null and ""; without this line it would accept no
    // record at all.
    if (wanted.empty()) return true;
    for (const Json& option : wanted) accepted.push_back(textOf(option));
  } else {
    accepted.push_back(textOf(wanted));
  }
  return std::any_of(values.begin(), values.end(), [&](const Json* value) {
    return std::find(accepted.begin(), accepted.end(), textOf(*value)) != accepted.end();
  });
}

// Text that reads as a number counts as one, so "10" sorts after "9" in compareAt.
std::optional<double> numberOf(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    bool parsed = false;
    const double number = QString::fromStdString(value.get<std::string>()).toDouble(&parsed);
    if (parsed) return number;
  }
  return std::nullopt;
}

// -1, 0, 1: missing values sort first.
int compareAt(const Json& a, const Json& b, const std::string& path) {
  std::vector<const Json*> left, right;
  valuesAt(a, path, left);
  valuesAt(b, path, right);
  // With one side missing the difference decides: only the right present gives 0 - 1 = -1, only
  // the left gives 1, and neither gives 0.
  if (left.empty() || right.empty()) return int(!left.empty()) - int(!right.empty());
  // A path through a list can yield several values; the first one stands for the record.
  const auto x = numberOf(*left.front()), y = numberOf(*right.front());
  if (x && y) return *x < *y ? -1 : (*x > *y ? 1 : 0);
  return lower(textOf(*left.front())).compare(lower(textOf(*right.front())));
}

Json recordReply(const RecordKind& kind, Json record) {
  if (kind.recordKey.empty()) return record;
  Json data = Json::object();
  data[kind.recordKey] = std::move(record);
  return data;
}

// The record belongs to the route's scope (its store, say), whether served here or not.
bool inRouteScope(const RecordKind& kind, const Json& record, const Call& call) {
  if (kind.scope.first.empty()) return true;
  const auto it = record.find(kind.scope.second);
  return it != record.end() && textOf(*it) == call.param(kind.scope.first);
}

// The record is served under this base: in the route's scope and with the `where` fields.
bool inScope(const RecordKind& kind, const Json& record, const Call& call) {
  for (const auto& [field, wanted] : kind.where.items()) {
    const auto it = record.find(field);
    if (it == record.end() || textOf(*it) != textOf(wanted)) return false;
  }
  return inRouteScope(kind, record, call);
}

// Gives the stored record itself, not a copy, so callers can change it in place but must then call
// touch. A record outside the scope or the `where` fields looks just like a missing one and ends
// as a 404.
Json* findInScope(RecordStore& store, const RecordKind& kind, const Call& call) {
  for (Json& record : store.records(kind.kind)) {
    const auto it = record.find(kind.key);
    if (it != record.end() && textOf(*it) == call.param("id") && inScope(kind, record, call)) return &record;
  }
  return nullptr;
}

// Gives the first `unique` field whose text another record in the route's scope already has,
// ignoring case and outer spaces, so " Nike " clashes with "nike". `self` is recognised by
// address: an update must pass the stored record, not its changed copy, or the record would clash
// with itself. Null or missing fields are not checked.
std::optional<std::string> duplicateField(RecordStore& store, const RecordKind& kind, const Json& candidate,
                                          const Call& call, const Json* self) {
  for (const std::string& field : kind.unique) {
    const auto value = candidate.find(field);
    if (value == candidate.end() || value->is_null()) continue;
    const QString wanted = lower(textOf(*value)).trimmed();
    for (const Json& other : store.records(kind.kind)) {
      // An archived record keeps its name taken, also where only live ones are served.
      if (&other == self || !inRouteScope(kind, other, call)) continue;
      const auto theirs = other.find(field);
      if (theirs != other.end() && lower(textOf(*theirs)).trimmed() == wanted) return field;
    }
  }
  return std::nullopt;
}

std::string humanField(const std::string& field) {
  std::string out = field;
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

}  // namespace

void valuesAt(const Json& record, const std::string& path, std::vector<const Json*>& out) {
  walk(record, splitPath(path), 0, out);
}

// Fractions are cut towards zero (2.9 gives 2), but text must be a whole number: "2.5" gives the
// fallback, as do flags and null.
std::int64_t integerOf(const Json& value, std::int64_t fallback) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number()) return std::int64_t(value.get<double>());
  if (value.is_string()) {
    bool parsed = false;
    const qint64 number = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&parsed);
    if (parsed) return number;
  }
  return fallback;
}

Json searchPage(const std::vector<const Json*>& candidates, const Json& request,
                const std::vector<std::string>& searchable, const std::function<Json(const Json&)>& present) {
  const Json& body = request.is_object() ? request : Json::object();
  const QString keyword = lower(textOf(body.value("keyword", Json()))).trimmed();
  const Json filters = body.value("filters", Json::object());

  std::vector<const Json*> kept;
  for (const Json* record : candidates) {
    if (!keyword.isEmpty() && !containsKeyword(*record, searchable, keyword)) continue;
    bool passes = true;
    if (filters.is_object()) {
      for (const auto& [field, wanted] : filters.items()) {
        if (!passesFilter(*record, field, wanted)) {
          passes = false;
          break;
        }
      }
    }
    if (passes) kept.push_back(record);
  }

  const std::string sortBy = textOf(body.value("sort_by", Json()));
  if (!sortBy.empty()) {
    const bool descending = lower(textOf(body.value("order_by", Json()))) == QLatin1String("desc");
    // The sort is stable and descending order flips the test rather than the result, so ties keep
    // the candidates' order either way. Records without the field come first ascending and last
    // descending.
    std::stable_sort(kept.begin(), kept.end(), [&](const Json* a, const Json* b) {
      const int order = compareAt(*a, *b, sortBy);
      return descending ? order > 0 : order < 0;
    });
  }

  std::int64_t limit = integerOf(body.value("limit", Json()), 20);
  if (limit < 1) limit = 20;
  std::int64_t page = std::max<std::int64_t>(1, integerOf(body.value("page", Json()), 1));
  const auto total = std::int64_t(kept.size());
  // Rounds up: 45 records at 20 a page give (45 + 19) / 20 = 3. An empty result still has one
  // page.
  const std::int64_t lastPage = std::max<std::int64_t>(1, (total + limit - 1) / limit);

  Json items = Json::array();
  // Page 3 of those 45 runs from 40 to 44. A page past the end gives empty data, not an error, and
  // is reported as asked for.
  for (std::int64_t i = (page - 1) * limit; i < std::min(total, page * limit); ++i) {
    items.push_back(present ? present(*kept[std::size_t(i)]) : *kept[std::size_t(i)]);
  }
  Json envelope = Json::object();
  envelope["data"] = std::move(items);
  envelope["total"] = total;
  envelope["page"] = page;
  envelope["last_page"] = lastPage;
  envelope["limit"] = limit;
  envelope["has_next_page"] = page < lastPage;
  envelope["has_previous_page"] = page > 1;
  return envelope;
}

Json requestFromQuery(const QUrlQuery& query) {
  Json request = Json::object();
  for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
    if (key == QLatin1String("filters")) {
      const std::string text = value.toStdString();
      // The last argument turns parse exceptions off; broken text comes back as a discarded value,
      // which the next line replaces with no filters. Other values stay text, which integerOf
      // reads for "page" and "limit".
      request["filters"] = Json::parse(text, nullptr, false);
      if (request["filters"].is_discarded()) request["filters"] = Json::object();
    } else {
      request[key.toStdString()] = value.toStdString();
    }
  }
  return request;
}

void serveRecords(DemoServer& server, RecordKind kindIn) {
  // The handlers outlive this call, so they share ownership of the description. The store is held
  // by reference and must outlive them.
  auto kind = std::make_shared<const RecordKind>(std::move(kindIn));
  RecordStore& store = server.store();

  // `request` is taken by value because the kind's own filters are removed from it below, and the
  // caller's body must stay as it was.
  auto list = [kind, &store](const Call& call, Json request) {
    std::vector<std::pair<const std::function<bool(const Json&, const Json&)>*, Json>> tests;
    if (request.is_object() && request.contains("filters") && request["filters"].is_object()) {
      Json& filters = request["filters"];
      for (const auto& [key, test] : kind->filters) {
        const auto wanted = filters.find(key);
        if (wanted == filters.end()) continue;
        // The wanted value is copied before the erase destroys it. The key goes even when null, so
        // that searchPage does not match it against a field.
        if (!wanted->is_null()) tests.emplace_back(&test, *wanted);
        filters.erase(wanted);
      }
    }
    std::vector<const Json*> candidates;
    for (const Json& record : store.records(kind->kind)) {
      if (!inScope(*kind, record, call)) continue;
      const bool passes = std::all_of(tests.begin(), tests.end(),
                                      [&](const auto& test) { return (*test.first)(record, test.second); });
      if (passes) candidates.push_back(&record);
    }
    std::function<Json(const Json&)> present;
    // `call` is captured by reference, which holds because searchPage uses `present` only before
    // this handler returns.
    if (kind->present) present = [kind, &call](const Json& record) { return kind->present(record, call); };
    return ok(searchPage(candidates, request, kind->searchable, present));
  };
  auto shaped = [kind](const Json& record, const Call& call) {
    return kind->present ? kind->present(record, call) : record;
  };

  server.route("POST", kind->base + QStringLiteral("/search"), [list](Call& call) { return list(call, call.body); });
  server.route("GET", kind->base, [list](Call& call) { return list(call, requestFromQuery(call.query)); });

  server.route("GET", kind->base + QStringLiteral("/:id"), [kind, &store, shaped](Call& call) {
    const Json* record = findInScope(store, *kind, call);
    if (!record) return fail(404, kind->label + " not found.");
    return ok(recordReply(*kind, shaped(*record, call)));
  });

  server.route("POST", kind->base, [kind, &store, shaped](Call& call) {
    if (!call.body.is_object()) return fail(422, "The given data was invalid.");
    Json candidate = call.body;
    // `where` overwrites what the body says, so the new record can be found under this base;
    // `defaults` then fill only fields that are missing or null.
    for (const auto& [field, value] : kind->where.items()) candidate[field] = value;
    for (const auto& [field, value] : kind->defaults.items()) {
      if (!candidate.contains(field) || candidate[field].is_null()) candidate[field] = value;
    }
    if (!kind->scope.first.empty()) {
      const std::string& scopeValue = call.param(kind->scope.first);
      Json scoped = scopeValue;
      bool numeric = false;
      const qint64 number = QString::fromStdString(scopeValue).toLongLong(&numeric);
      // A numeric parameter is stored as a number: "3" becomes 3, while "main" stays text.
      if (numeric) scoped = number;
      candidate[kind->scope.second] = scoped;
    }
    if (auto field = duplicateField(store, *kind, candidate, call, nullptr)) {
      return fail(422, "The " + humanField(*field) + " has already been taken.");
    }
    if (kind->refuse) {
      if (auto refusal = kind->refuse(candidate, nullptr)) return fail(422, *refusal);
    }
    const Json& created = store.insert(kind->kind, std::move(candidate));
    // Runs before the reply is shaped, so the reply shows what the hook changed. `created` refers
    // into the store's array, so the hook must not insert or remove records of this kind.
    if (kind->stored) kind->stored(created);
    return ok(recordReply(*kind, shaped(created, call)), kind->label + " created successfully.", 201);
  });

  const Handler update = [kind, &store, shaped](Call& call) {
    Json* record = findInScope(store, *kind, call);
    if (!record) return fail(404, kind->label + " not found.");
    if (!call.body.is_object()) return fail(422, "The given data was invalid.");
    // Works on a copy, so a refused update leaves the stored record untouched.
    Json changed = *record;
    for (const auto& [field, value] : call.body.items()) {
      // The id and the scope field are skipped without an error, so an update cannot renumber a
      // record or move it to another scope. Other fields are replaced whole, nested objects
      // included.
      if (field != "id" && field != kind->scope.second) changed[field] = value;
    }
    if (auto field = duplicateField(store, *kind, changed, call, record)) {
      return fail(422, "The " + humanField(*field) + " has already been taken.");
    }
    if (kind->refuse) {
      if (auto refusal = kind->refuse(changed, record)) return fail(422, *refusal);
    }
    changed["updated_at"] = RecordStore::now();
    *record = std::move(changed);
    store.touch(kind->kind);
    if (kind->stored) kind->stored(*record);
    return ok(recordReply(*kind, shaped(*record, call)), kind->label + " updated successfully.");
  };
  server.route("PATCH", kind->base + QStringLiteral("/:id"), update);
  server.route("PUT", kind->base + QStringLiteral("/:id"), update);

  // A kind that archives must not have "is_deleted": false in `where`, or findInScope would hide
  // archived records from restore.
  if (kind->archives) {
    const auto setArchived = [kind, &store, shaped](Call& call, bool archived, const std::string& done) {
      Json* record = findInScope(store, *kind, call);
      if (!record) return fail(404, kind->label + " not found.");
      (*record)["is_deleted"] = archived;
      (*record)["updated_at"] = RecordStore::now();
      store.touch(kind->kind);
      return ok(recordReply(*kind, shaped(*record, call)), kind->label + done);
    };
    server.route("DELETE", kind->base + QStringLiteral("/:id"),
                 [setArchived](Call& call) { return setArchived(call, true, " archived successfully."); });
    server.route("PATCH", kind->base + QStringLiteral("/:id/restore"),
                 [setArchived](Call& call) { return setArchived(call, false, " restored successfully."); });
  }
  // Archiving already takes DELETE on "/:id", so real removal then moves to "/:id/hard".
  server.route("DELETE", kind->base + QString::fromLatin1(kind->archives ? "/:id/hard" : "/:id"), [kind, &store](Call& call) {
    const Json* record = findInScope(store, *kind, call);
    if (!record) return fail(404, kind->label + " not found.");
    // The lookup went by `key`, but removal goes by "id", so records need one even when `key` is
    // another field. `record` dangles after this call.
    store.remove(kind->kind, (*record)["id"]);
    return ok(Json::object(), kind->label + " deleted successfully.");
  });
}

}  // namespace demo
