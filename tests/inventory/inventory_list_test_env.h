// What the inventory list tests share: the replies an opened list asks for at store 5 (lookups,
// counter settings, the "All Items" page and the two tab counts), a page envelope, the tab-load
// bodies (not the limit-1 counts) sent to a path, and a wait for the started loads.
#pragma once

#include "screens/admin/inventory/inventory_controller.h"
#include "shared/models/json.h"
#include "support/fake_rest_server.h"

#include <QTest>

namespace tavoro::test {

inline const QByteArray kInventoryListPrefix = "/admin/5/inventory/";

inline Json inventoryListPage(const Json& rows, int page = 1, int lastPage = 1, int total = -1) {
  return Json{{"data", Json{{"data", rows},
                            {"total", total < 0 ? int(rows.size()) : total},
                            {"page", page},
                            {"last_page", lastPage},
                            {"limit", 20},
                            {"has_next_page", page < lastPage},
                            {"has_previous_page", page > 1}}}};
}

struct InventoryListStubs {
  Json categories = Json::array({Json{{"id", 3}, {"name", "Rice"}}});
  Json brands = Json::array({Json{{"id", 4}, {"name", "Acme"}}});
  Json counterSetting = Json::object();
  int itemsTotal = 2;
  int varianceTotal = 0;
};

// Registers the replies of `init`; a test sets the same route again to answer otherwise.
inline void stubInventoryListStart(FakeRestServer& server, const InventoryListStubs& stubs = {}) {
  server.on("POST", kInventoryListPrefix + "categories/search")
      .reply(200, Json{{"data", Json{{"categories", stubs.categories}}}});
  server.on("POST", kInventoryListPrefix + "brands/search").reply(200, Json{{"data", Json{{"brands", stubs.brands}}}});
  server.on("GET", "/admin/5/counter/settings")
      .reply(200, Json{{"data", Json{{"counter_setting", stubs.counterSetting}}}});
  server.on("POST", kInventoryListPrefix + "products/search")
      .reply(200, inventoryListPage(Json::array({Json{{"id", 1}, {"name", "V1"}, {"availability", "IN_STOCK"}},
                                                 Json{{"id", 2}, {"name", "V2"}, {"availability", "IN_STOCK"}}}),
                                    1, 1, stubs.itemsTotal));
  server.on("POST", kInventoryListPrefix + "products/search", Json{{"limit", 1}})
      .reply(200, inventoryListPage(Json::array(), 1, 1, stubs.itemsTotal));
  server.on("POST", kInventoryListPrefix + "stock-count/variance/search", Json{{"limit", 1}})
      .reply(200, inventoryListPage(Json::array(), 1, 1, stubs.varianceTotal));
}

// The bodies of the tab loads (not the limit-1 counts) sent to that inventory path.
inline QList<Json> inventoryTabLoads(const FakeRestServer& server, const QByteArray& path) {
  QList<Json> bodies;
  for (const RecordedRequest& r : server.requests()) {
    if (r.path == kInventoryListPrefix + path && r.json().value("limit", 0) != 1) bodies << r.json();
  }
  return bodies;
}

// Lets started loads come back.
inline bool settleInventoryList(InventoryController& controller) {
  QTest::qWait(30);
  if (!QTest::qWaitFor([&] { return !controller.isLoading() && !controller.isLoadingMore(); }, 5000)) return false;
  QTest::qWait(30);
  return true;
}

}  // namespace tavoro::test
