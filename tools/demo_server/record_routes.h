// The generic record handler: one call serves a kind of record under a route base.
//
//   serveRecords(server, {.kind = "expenses", .base = "/admin/:store/expenses",
//                         .searchable = {"name", "notes"}, .recordKey = "expense",
//                         .label = "Expense", .scope = {"store", "store_id"}});
//
// gives
//   POST   <base>/search  a page of the kind's records (body: keyword, page, limit, sort_by,
//                         order_by, filters — see searchPage)
//   GET    <base>         the same page, its request read from the query ("filters" as JSON text)
//   GET    <base>/:id     one record             data {recordKey: record} (or data = record)
//   POST   <base>         create                 201, the created record as above
//   PATCH  <base>/:id     update (PUT too)       the body's fields over the record's
//   DELETE <base>/:id     delete
// ":id" is matched against `key`. With a scope, only records whose scope field equals the
// route's parameter are seen, and a created record gets it. `unique` fields refuse a second
// record with the same text (any case) with 422 and "The <field> has already been taken.".
// `present` shapes each record on its way out (derived fields, nested records).
//
// Adding a kind: a seed file tools/demo_server/seed/<kind>.json (a JSON array of records, integer
// "id"s) and one serveRecords line in registerRoutes (demo_routes.cpp). A route the generic handler
// does not cover is a small function registered with DemoServer::route beside it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demo_server.h"

namespace demo {

struct RecordKind {
  std::string kind;                      // the records' kind, and so the seed file's name
  QString base;                          // the route base, ":name" segments allowed
  std::string key = "id";                // the field that ":id" names
  std::vector<std::string> searchable;   // where the keyword is looked for (dot paths)
  std::string recordKey;                 // data[recordKey] holds one record; empty: data is it
  std::string label = "Record";          // for the messages: "<label> created"
  std::vector<std::string> unique;       // fields no two records share
  std::pair<std::string, std::string> scope;  // {route parameter, record field}; empty for none
  std::function<Json(const Json& record, const Call& call)> present;  // the record as sent
  // Filters that a field's equality cannot express (a date range, a word as shown): each names a
  // key of the request's "filters"; only the records its test passes are kept, and the key is not
  // matched against a field.
  std::map<std::string, std::function<bool(const Json& record, const Json& wanted)>> filters;
  Json defaults = Json::object();  // fields a created record gets when the body has none
  Json where = Json::object();     // fields every record served here has ({"is_deleted": false})
  // Archived rather than deleted: DELETE sets "is_deleted", PATCH <base>/:id/restore clears it,
  // DELETE <base>/:id/hard removes the record.
  bool archives = false;
  // A rule that `unique` cannot state: the refusal (422 with this message) of a record about to
  // be created (`self` null) or changed, or none when it may be stored.
  std::function<std::optional<std::string>(const Json& candidate, const Json* self)> refuse;
  // Told of a record just created or changed, before it is sent: for a rule over the other
  // records (one default among them).
  std::function<void(const Json& record)> stored;
};

void serveRecords(DemoServer& server, RecordKind kind);

// One page of `candidates` for a list request as the client sends it:
//   "keyword"   kept when any `searchable` field contains it, any case (blank: all);
//   "filters"   an object; each entry keeps the records whose field has the entry's text form
//               (a list: any of them; null or "": no condition); "<field>_starts_with" keeps
//               those whose field starts with it, any case; a record without the field fails it;
//   "sort_by"   a field (dot path), numbers by value and texts by any case; "order_by" ASC/DESC;
//   "page", "limit"  1-based page of that size (20 by default), numbers or their text.
// The answer is the page envelope: data, total, page, last_page, limit, has_next_page,
// has_previous_page.
Json searchPage(const std::vector<const Json*>& candidates, const Json& request,
                const std::vector<std::string>& searchable,
                const std::function<Json(const Json&)>& present = {});

// The list request of a GET's query: each item as its value, "filters" parsed as JSON.
Json requestFromQuery(const QUrlQuery& query);

// The values at a dot path ("variants.bar_code"), through nested objects and every list element.
void valuesAt(const Json& record, const std::string& path, std::vector<const Json*>& out);

// An integer from a number or its text, else `fallback`.
std::int64_t integerOf(const Json& value, std::int64_t fallback);

}  // namespace demo
