// What the supplies list and form tests share: the store-5 paths, a page envelope, supply variant
// rows, the replies an opened list asks for, the list-page bodies sent, a sign-in with a role, and
// a wait for the controller's loads.
#pragma once

#include "inventory/inventory_record_test_env.h"
#include "screens/admin/supplies/supplies_controller.h"
#include "shared/models/json.h"
#include "support/fake_rest_server.h"

#include <QTest>

namespace tavoro::test {

inline const QByteArray kSuppliesTestPrefix = "/admin/5/supplies/";

inline Json suppliesTestPage(const Json& rows, int page = 1, int lastPage = 1, int total = -1, int limit = 20) {
  return Json{{"data", Json{{"data", rows},
                            {"total", total < 0 ? int(rows.size()) : total},
                            {"page", page},
                            {"last_page", lastPage},
                            {"limit", limit},
                            {"has_next_page", page < lastPage},
                            {"has_previous_page", page > 1}}}};
}

inline Json suppliesTestRow(int id, const char* product, int brandId = 4, const char* availability = "IN_STOCK") {
  Json row{{"id", id},
           {"name", "1 kg"},
           {"sku", "SUP-" + std::to_string(id)},
           {"status", "Active"},
           {"availability", availability},
           {"total_quantity", 12},
           {"product", Json{{"id", 100 + id}, {"name", product}, {"category", Json{{"id", 3}, {"name", "Baking"}}}}}};
  if (brandId > 0) row["product"]["brand"] = Json{{"id", brandId}, {"name", brandId == 4 ? "Acme" : "Other"}};
  return row;
}

struct SuppliesTestStubs {
  Json categories = Json::array({Json{{"id", 3}, {"name", "Baking"}}});
  Json brands = Json::array({Json{{"id", 4}, {"name", "Acme"}}, Json{{"id", 6}, {"name", "Other"}}});
  Json counterSetting = Json::object();
  Json rows = Json::array({suppliesTestRow(1, "Flour"), suppliesTestRow(2, "Sugar")});
};

// Registers the replies of `init`; a test sets a route again to answer otherwise.
inline void stubSuppliesListStart(FakeRestServer& server, const SuppliesTestStubs& stubs = {}) {
  server.on("POST", kSuppliesTestPrefix + "categories/search")
      .reply(200, Json{{"data", Json{{"categories", stubs.categories}}}});
  server.on("POST", kSuppliesTestPrefix + "brands/search").reply(200, Json{{"data", Json{{"brands", stubs.brands}}}});
  server.on("GET", "/admin/5/counter/settings")
      .reply(200, Json{{"data", Json{{"counter_setting", stubs.counterSetting}}}});
  server.on("POST", kSuppliesTestPrefix + "products/search").reply(200, suppliesTestPage(stubs.rows));
}

// The bodies sent to "products/search", in order.
inline QList<Json> suppliesListLoads(const FakeRestServer& server) {
  QList<Json> bodies;
  for (const RecordedRequest& r : server.requests())
    if (r.path == kSuppliesTestPrefix + "products/search") bodies << r.json();
  return bodies;
}

// The supplies paths asked, without the prefix, in order ("POST products/search", …).
inline QStringList suppliesRequestLine(const FakeRestServer& server) {
  QStringList line;
  for (const RecordedRequest& r : server.requests()) {
    QByteArray path = r.path;
    if (path.startsWith(kSuppliesTestPrefix)) path = path.mid(kSuppliesTestPrefix.size());
    line << QString::fromLatin1(r.method + ' ' + path);
  }
  return line;
}

// Lets started loads come back.
inline bool settleSupplies(supplies::SuppliesController& controller) {
  QTest::qWait(30);
  if (!QTest::qWaitFor([&] { return !controller.isLoading() && !controller.isLoadingMore(); }, 5000)) return false;
  QTest::qWait(30);
  return true;
}

// A fixture base signed in at store 5 with a role.
class SuppliesTest : public InventoryRecordTest {
 protected:
  void signInAs(const QString& role) {
    _env->auth().login(QStringLiteral("token"), false, {QStringLiteral("supplies")}, {}, userWith(role));
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
  }
};

}  // namespace tavoro::test
