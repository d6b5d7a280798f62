// Reference data: the company's brands, categories, variant types, units and unit conversions
// (the product set-up screens, and every picker and quick add that offers them), and the store's
// suppliers and stock locations.
#include <QString>

#include <cmath>
#include <optional>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

const Json kActive = Json{{"is_deleted", false}};

struct SetupKind {
  std::string kind;        // the records' kind
  std::string segment;     // its path segment: "variant-types"
  std::string recordKey;   // the reply's key for one record
  std::string label;       // "Variant type"
  std::vector<std::string> searchable;
  std::vector<std::string> unique;
};

const std::vector<SetupKind>& setupKinds() {
  static const std::vector<SetupKind> kinds{
      {"brands", "brands", "brand", "Brand", {"name", "tagline"}, {"name"}},
      {"categories", "categories", "category", "Category", {"name", "description"}, {"name"}},
      {"variant_types", "variant-types", "variant_type", "Variant type", {"name", "description"}, {"name"}},
      {"units", "units", "unit", "Unit", {"name", "abbreviation"}, {"name"}},
      {"unit_conversions", "unit-conversions", "unit_conversion", "Unit conversion",
       {"unit.name", "unit.abbreviation", "conversion_unit.name", "conversion_unit.abbreviation"}, {}},
  };
  return kinds;
}

const SetupKind& setupKind(const std::string& kind) {
  for (const SetupKind& entry : setupKinds()) {
    if (entry.kind == kind) return entry;
  }
  throw std::logic_error("no set-up kind " + kind);
}

// The records as sent: a unit conversion carries its two units.
std::function<Json(const Json&, const Call&)> setupPresenter(RecordStore& store, const std::string& kind) {
  if (kind != "unit_conversions") return {};
  return [&store](const Json& record, const Call&) { return presentUnitConversion(store, record); };
}

// Whether another live conversion joins the same two units by the same quantity.
bool sameConversion(RecordStore& store, const Json& candidate, const Json* self) {
  const auto quantity = [](const Json& record) {
    return QString::fromStdString(textOf(record.value("conversion_quantity", Json()))).toDouble();
  };
  for (const Json& other : store.records("unit_conversions")) {
    if (&other == self || other.value("is_deleted", false)) continue;
    if (textOf(other.value("unit_id", Json())) == textOf(candidate.value("unit_id", Json())) &&
        textOf(other.value("conversion_unit_id", Json())) == textOf(candidate.value("conversion_unit_id", Json())) &&
        std::abs(quantity(other) - quantity(candidate)) < 1e-9) {
      return true;
    }
  }
  return false;
}

// One registration of a set-up kind under `base`: the set-up screens' own (archived records
// included, archiving instead of deleting) or a store screen's quick add and lookup (live records
// only).
void serveSetupKind(DemoServer& server, const SetupKind& kind, const QString& base, bool liveOnly) {
  RecordKind served{.kind = kind.kind,
                    .base = base,
                    .searchable = kind.searchable,
                    .recordKey = kind.recordKey,
                    .label = kind.label,
                    .unique = kind.unique,
                    .present = setupPresenter(server.store(), kind.kind)};
  served.defaults = Json{{"company_id", 1}, {"is_deleted", false}};
  if (kind.kind == "units" || kind.kind == "variant_types") served.defaults["is_default"] = false;
  if (kind.kind == "variant_types") {
    // One variant type is the default for new products: a new default takes the place of the old.
    served.stored = [&store = server.store()](const Json& record) {
      if (!record.value("is_default", false)) return;
      for (Json& other : store.records("variant_types")) {
        if (&other != &record) other["is_default"] = false;
      }
      store.touch("variant_types");
    };
  }
  if (kind.kind == "unit_conversions") {
    served.defaults["applied_to_all"] = false;
    served.refuse = [&store = server.store()](const Json& candidate, const Json* self) -> std::optional<std::string> {
      return sameConversion(store, candidate, self) ? std::optional<std::string>("The unit conversion already exists.")
                                                    : std::nullopt;
    };
  }
  if (liveOnly) {
    served.where = kActive;
  } else {
    served.archives = true;
  }
  serveRecords(server, std::move(served));
}

// The kind's live records as {listKey: [...]}, by name (the pickers that read a named list).
Reply namedList(RecordStore& store, const std::string& kind, const std::string& listKey) {
  std::vector<const Json*> live;
  for (const Json& record : store.records(kind)) {
    if (!record.value("is_deleted", false)) live.push_back(&record);
  }
  const Json page = searchPage(live, Json{{"sort_by", "name"}, {"order_by", "ASC"}, {"limit", 1000}}, {});
  Json data = Json::object();
  data[listKey] = page["data"];
  return ok(std::move(data));
}

// A page of the kind's live records for a lookup body (keyword on the name).
Reply lookupPage(RecordStore& store, const std::string& kind, const Json& body) {
  std::vector<const Json*> live;
  for (const Json& record : store.records(kind)) {
    if (!record.value("is_deleted", false)) live.push_back(&record);
  }
  const std::function<Json(const Json&)> present = [&store, kind](const Json& record) {
    return kind == "unit_conversions" ? presentUnitConversion(store, record) : record;
  };
  return ok(searchPage(live, body, setupKind(kind).searchable, present));
}

// PATCH <setup>/:id/<action>: one flag of one record set (and, for `exclusive`, cleared on the
// others), the record sent back.
void serveFlagAction(DemoServer& server, const SetupKind& kind, const char* action, const char* flag, bool value,
                     bool exclusive, const std::string& done) {
  RecordStore& store = server.store();
  const QString path = QStringLiteral("/admin/settings/product-setup/") + QString::fromStdString(kind.segment) +
                       QStringLiteral("/:id/") + QLatin1String(action);
  server.route("PATCH", path, [&store, kind, flag, value, exclusive, done](Call& call) {
    Json* record = store.findById(kind.kind, call.param("id"));
    if (!record) return fail(404, kind.label + " not found.");
    if (exclusive) {
      for (Json& other : store.records(kind.kind)) other[flag] = false;
    }
    (*record)[flag] = value;
    (*record)["updated_at"] = RecordStore::now();
    store.touch(kind.kind);
    Json data = Json::object();
    data[kind.recordKey] = kind.kind == "unit_conversions" ? presentUnitConversion(store, *record) : *record;
    return ok(std::move(data), done);
  });
}

}  // namespace

Json unitRef(RecordStore& store, const Json& unitId) {
  const Json* unit = unitId.is_null() ? nullptr : store.findById("units", unitId);
  if (!unit) return nullptr;
  return Json{{"id", (*unit)["id"]},
              {"name", unit->value("name", "")},
              {"abbreviation", unit->value("abbreviation", "")},
              {"is_default", unit->value("is_default", false)}};
}

Json presentUnitConversion(RecordStore& store, const Json& record) {
  Json out = record;
  out["unit"] = unitRef(store, record.value("unit_id", Json()));
  out["conversion_unit"] = unitRef(store, record.value("conversion_unit_id", Json()));
  return out;
}

void registerReferenceRoutes(DemoServer& server) {
  RecordStore& store = server.store();

  // The set-up screens, company-wide.
  for (const SetupKind& kind : setupKinds()) {
    serveSetupKind(server, kind, QStringLiteral("/admin/settings/product-setup/") + QString::fromStdString(kind.segment),
                   false);
  }
  serveFlagAction(server, setupKind("variant_types"), "set-default", "is_default", true, true,
                  "Variant type set as default.");
  serveFlagAction(server, setupKind("unit_conversions"), "apply-to-all", "applied_to_all", true, false,
                  "Unit conversion applied to all products.");
  serveFlagAction(server, setupKind("unit_conversions"), "remove-from-all", "applied_to_all", false, false,
                  "Unit conversion removed from all products.");

  // Quick adds from the product, supply and inventory forms: live records, a duplicate name
  // refused as on the set-up screens.
  for (const char* kind : {"brands", "categories", "units", "variant_types"}) {
    const SetupKind& entry = setupKind(kind);
    serveSetupKind(server, entry, QStringLiteral("/admin/:store/products/setup/") + QString::fromStdString(entry.segment),
                   true);
  }
  for (const char* kind : {"brands", "categories", "units"}) {
    const SetupKind& entry = setupKind(kind);
    serveSetupKind(server, entry, QStringLiteral("/admin/:store/supplies/setup/") + QString::fromStdString(entry.segment),
                   true);
  }
  // The inventory's units: POST creates, POST …/search pages them.
  serveSetupKind(server, setupKind("units"), QStringLiteral("/admin/:store/inventory/units"), true);

  // Lookups: a page of live records for the pickers' bodies.
  for (const char* kind : {"brands", "categories", "units", "variant_types"}) {
    const std::string k = kind;
    const QString segment = QString::fromStdString(setupKind(kind).segment);
    server.route("POST", QStringLiteral("/admin/:store/products/") + segment + QStringLiteral("/search"),
                 [&store, k](Call& call) { return lookupPage(store, k, call.body); });
  }
  for (const QString& area : {QStringLiteral("products"), QStringLiteral("inventory"), QStringLiteral("supplies")}) {
    server.route("POST", QStringLiteral("/admin/:store/") + area + QStringLiteral("/unit-conversions/search"),
                 [&store](Call& call) { return lookupPage(store, "unit_conversions", call.body); });
  }
  server.route("POST", QStringLiteral("/admin/:store/supplies/units/search"),
               [&store](Call& call) { return lookupPage(store, "units", call.body); });
  server.route("POST", QStringLiteral("/admin/:store/supplies/brands/lookup"),
               [&store](Call& call) { return lookupPage(store, "brands", call.body); });
  server.route("POST", QStringLiteral("/admin/:store/supplies/categories/lookup"),
               [&store](Call& call) { return lookupPage(store, "categories", call.body); });

  // Named lists: {"categories": […]} and {"brands": […]}.
  server.route("GET", QStringLiteral("/admin/:store/products/categories"),
               [&store](Call&) { return namedList(store, "categories", "categories"); });
  server.route("POST", QStringLiteral("/admin/:store/products/brands/by-store"),
               [&store](Call&) { return namedList(store, "brands", "brands"); });
  for (const QString& area : {QStringLiteral("inventory"), QStringLiteral("supplies")}) {
    server.route("POST", QStringLiteral("/admin/:store/") + area + QStringLiteral("/categories/search"),
                 [&store](Call&) { return namedList(store, "categories", "categories"); });
    server.route("POST", QStringLiteral("/admin/:store/") + area + QStringLiteral("/brands/search"),
                 [&store](Call&) { return namedList(store, "brands", "brands"); });
  }

  // The store's suppliers, as the restock page's options.
  server.route("POST", QStringLiteral("/admin/:store/inventory/suppliers/options"), [&store](Call& call) {
    std::vector<const Json*> own;
    for (const Json& supplier : store.records("suppliers")) {
      if (textOf(supplier.value("store_id", Json())) == call.param("store") && !supplier.value("is_deleted", false)) {
        own.push_back(&supplier);
      }
    }
    const Json page = searchPage(own, Json{{"sort_by", "name"}, {"order_by", "ASC"}, {"limit", 1000}}, {});
    return ok(Json{{"suppliers", page["data"]}});
  });

  // The store's stock locations (shelves, back room): a product's default location.
  serveRecords(server, {.kind = "stock_locations",
                        .base = "/admin/:store/products/stock-locations",
                        .searchable = {"name", "notes"},
                        .recordKey = "stock_location",
                        .label = "Stock location",
                        .unique = {"name"},
                        .scope = {"store", "store_id"}});
}

}  // namespace demo
