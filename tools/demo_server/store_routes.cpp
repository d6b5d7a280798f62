// Stores: the store selection, a store's modules, the counter and receipt settings.
#include <QString>

#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

Json* recordOfStore(RecordStore& store, const std::string& kind, const std::string& storeId) {
  return store.find(kind, "store_id", storeId);
}

// "code" is the value that a receipt setting holds in "paper_size", so changing one here cuts its
// link to saved settings. The rolls have no "height_mm"; a reader must not count on that key.
const Json kPaperSizes = Json::array({
    Json{{"code", "58mm"}, {"label", "58 mm roll"}, {"is_thermal", true}, {"width_mm", 58}, {"sort_order", 1}},
    Json{{"code", "80mm"}, {"label", "80 mm roll"}, {"is_thermal", true}, {"width_mm", 80}, {"sort_order", 2}},
    Json{{"code", "a4"}, {"label", "A4"}, {"is_thermal", false}, {"width_mm", 210}, {"height_mm", 297},
         {"sort_order", 3}},
});

// The receipt settings' store: the "store_id" of the query or body, else the user's own store.
std::string receiptStoreId(const Call& call) {
  // The query goes before the body, and the body before the user. A "store_id" that is present but
  // empty in the query still wins and gives an empty id. The last step reads call.user, so the
  // routes that use this need a signed-in user.
  if (call.query.hasQueryItem(QStringLiteral("store_id")))
    return call.query.queryItemValue(QStringLiteral("store_id")).toStdString();
  if (call.body.contains("store_id")) return textOf(call.body["store_id"]);
  return textOf(call.user->value("store_id", Json()));
}

Json receiptReply(const Json& setting) {
  Json data = Json{{"receipt_setting", setting}};
  for (const Json& size : kPaperSizes) {
    // The specification is added only if the paper size is one of the list; for an unset or
    // unknown size the key is absent, not null.
    if (textOf(size["code"]) == textOf(setting.value("paper_size", Json()))) data["paper_size_spec"] = size;
  }
  return data;
}

}  // namespace

const Json* allowedStore(RecordStore& store, const Call& call) {
  // Without a user no store is allowed, and the check must come first because the next line
  // dereferences the pointer. A store that does not exist and one the user may not enter both give
  // nullptr, so callers answer both with storeRefused().
  if (!call.user) return nullptr;
  for (const Json* candidate : storesOf(store, *call.user)) {
    if (textOf((*candidate)["id"]) == call.param("store")) return candidate;
  }
  return nullptr;
}

Reply storeRefused() { return fail(403, "You do not have access to this store."); }

void registerStoreRoutes(DemoServer& server) {
  RecordStore& store = server.store();

  server.route("POST", "/admin/store-selection/stores", [&store](Call& call) {
    // The candidates are already limited to the user's stores, so whatever the body asks for can
    // only narrow that list.
    const std::vector<const Json*> stores = storesOf(store, *call.user);
    return ok(searchPage(stores, call.body, {"name", "address"}, presentStoreOption));
  });

  server.route("GET", "/admin/stores/:store/modules", [&store](Call& call) {
    const Json* own = allowedStore(store, call);
    if (!own) return storeRefused();
    Json data = Json::object();
    data["store_id"] = (*own)["id"];
    // Both lists are filled from the store's "effective_modules", and "modules" goes out empty.
    // Missing values become an empty list or object, so the keys are present in each successful
    // reply.
    data["package_modules"] = own->value("effective_modules", Json::array());
    data["effective_modules"] = own->value("effective_modules", Json::array());
    data["modules"] = Json::array();
    data["module_labels"] = own->value("module_labels", Json::object());
    return ok(std::move(data));
  });

  server.route("GET", "/admin/:store/counter/settings", [&store](Call& call) {
    if (!allowedStore(store, call)) return storeRefused();
    // A store without saved counter settings gets an empty object and not an error, unlike the
    // receipt settings below, which answer 404.
    Json setting = Json::object();
    if (const Json* saved = recordOfStore(store, "counter_settings", call.param("store"))) setting = *saved;
    Json methods = Json::array();
    for (const Json& method : store.records("payment_methods")) {
      if (textOf(method["store_id"]) == call.param("store")) methods.push_back(method);
    }
    return ok(Json{{"counter_setting", setting}, {"payment_methods", methods}});
  });

  server.route("GET", "/admin/settings/receipt-setting", [&store](Call& call) {
    const Json* setting = recordOfStore(store, "receipt_settings", receiptStoreId(call));
    if (!setting) return fail(404, "Receipt settings not found.");
    return ok(receiptReply(*setting));
  });
  server.route("PATCH", "/admin/settings/receipt-setting", [&store](Call& call) {
    const std::string storeId = receiptStoreId(call);
    Json* setting = recordOfStore(store, "receipt_settings", storeId);
    if (!setting) {
      // The first change creates the missing record. An id made of digits is stored as a number,
      // so "12" becomes 12, while one such as "main" stays a text.
      bool numeric = false;
      const qint64 id = QString::fromStdString(storeId).toLongLong(&numeric);
      setting = &store.insert("receipt_settings", Json{{"store_id", numeric ? Json(id) : Json(storeId)}});
    }
    for (const auto& [field, value] : call.body.items()) {
      // "store_id" in the body only selects the store. Storing it, or "id", would let a change of
      // settings rewrite the record's identity. The other fields are stored as they come, null
      // included.
      if (field != "id" && field != "store_id") (*setting)[field] = value;
    }
    (*setting)["updated_at"] = RecordStore::now();
    store.touch("receipt_settings");
    return ok(receiptReply(*setting), "Receipt settings updated.");
  });
  // The paper sizes are the same for every store, so this handler needs neither the records nor a
  // store id.
  server.route("GET", "/admin/settings/receipt-setting/paper-sizes", [](Call&) {
    return ok(Json{{"paper_sizes", kPaperSizes}});
  });
}

}  // namespace demo
