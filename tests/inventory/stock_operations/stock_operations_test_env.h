// What the stock-operation tests share: a signed-in user of a role in store 5 against the fake
// server (overlays without motion, the toasts' texts collected), the store's opening answers
// (counter settings, categories, suppliers, an empty catalogue), and JSON makers for variants,
// pages, units and purchase orders.
#pragma once

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"

#include <QMetaType>
#include <QStringList>

#include <memory>

Q_DECLARE_METATYPE(tavoro::Json)

namespace tavoro::test {

inline const QByteArray kStockOpSettingsPath = "/admin/5/counter/settings";
inline const QByteArray kStockOpCategoriesPath = "/admin/5/inventory/categories/search";
inline const QByteArray kStockOpSuppliersPath = "/admin/5/inventory/suppliers/options";
inline const QByteArray kStockOpCatalogPath = "/admin/5/inventory/products/search";
inline const QByteArray kStockOpStockInPath = "/admin/5/inventory/products/stock-in";
inline const QByteArray kStockOpOrdersSearchPath = "/admin/5/inventory/restock-orders/search";
inline const QByteArray kStockOpUnitsPath = "/admin/5/inventory/units/search";

// {"data": {"data": rows, "total", "page", "has_next_page", ...}}.
inline Json stockOpPage(const Json& rows, int page = 1, bool hasNext = false, int total = -1) {
  return Json{{"data", Json{{"data", rows},
                            {"total", total < 0 ? int(rows.size()) : total},
                            {"page", page},
                            {"last_page", hasNext ? page + 1 : page},
                            {"limit", 20},
                            {"has_next_page", hasNext},
                            {"has_previous_page", page > 1}}}};
}

// An Active variant of a product; `extra` keys are merged in.
inline Json stockOpVariantJson(const Json& id, const char* name = "Item", Json extra = Json::object()) {
  Json variant{{"id", id},
               {"name", name},
               {"sku", std::string("SKU-") + textForm(id).toStdString()},
               {"status", "Active"},
               {"product", Json{{"id", 900}, {"name", name}}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) variant[it.key()] = it.value();
  return variant;
}

struct StockOpEnv {
  TimingsOverride timings{instantOverlays()};
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QStringList toasts;

  explicit StockOpEnv(const QString& role = QStringLiteral("manager"), QStringList modules = {}, bool store = true) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, modules, {}, userWith(role));
    if (store) auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main"}}), false);
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { toasts << text; });
  }
  ~StockOpEnv() { UserMessages::connectSink({}); }

  // The store's counter settings with these flags on.
  void serveSettings(const Json& flags = Json::object()) {
    server.on("GET", kStockOpSettingsPath).reply(200, Json{{"data", Json{{"counter_setting", flags}}}});
  }
  // Settings, categories, suppliers and an empty catalogue.
  void serveOpening(const Json& flags = Json::object(), const Json& suppliers = Json::array()) {
    serveSettings(flags);
    server.on("POST", kStockOpCategoriesPath).reply(200, Json{{"data", Json{{"categories", Json::array()}}}});
    server.on("POST", kStockOpSuppliersPath).reply(200, Json{{"data", Json{{"suppliers", suppliers}}}});
    server.on("POST", kStockOpCatalogPath).reply(200, stockOpPage(Json::array()));
  }

  QList<RecordedRequest> requestsTo(const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.path == path) found << request;
    return found;
  }
  // The paths asked, in order.
  QList<QByteArray> paths() const {
    QList<QByteArray> list;
    for (const RecordedRequest& request : server.requests()) list << request.path;
    return list;
  }
};

}  // namespace tavoro::test
