// The product list's test set-up: a fake backend for store 5 with the two lookups and the list
// search, a signed-in state with that store, toasts recorded, and small readers of what was sent.
#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <memory>

#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "screens/admin/products/products_controller.h"
#include "widgets/shared/toaster.h"

namespace tavoro::test {

// Sets up a ProductsController test: the environment points the API at a fake server, selects
// store 5 and registers replies for the lookups and the list search. A test then calls init,
// triggers reloads, waits in settleLoads and compares searches() or productNames() with what it
// expects. The paths contain the store's id, so selecting another store leads to paths with no
// reply registered here.
inline const QByteArray kProductsSearchPath = "/admin/5/products/search";
inline const QByteArray kProductsCategoriesPath = "/admin/5/products/categories";
inline const QByteArray kProductsBrandsPath = "/admin/5/products/brands/by-store";

// A page envelope of products {"id", "name", "status"} (given as id and name).
inline Json productsPageReply(std::initializer_list<std::pair<Json, const char*>> rows, int page = 1,
                              int lastPage = 1, int total = -1) {
  // A negative total means the number of rows given: {9, "Nine"} and {8, "Eight"} make 2. Pass a
  // total to claim more rows than are sent.
  Json data = Json::array();
  for (const auto& [id, name] : rows) data.push_back(Json{{"id", id}, {"name", name}, {"status", "Active"}});
  return Json{{"data", Json{{"data", data},
                            {"total", total < 0 ? int(rows.size()) : total},
                            {"page", page},
                            {"last_page", lastPage},
                            {"limit", 20},
                            {"has_next_page", page < lastPage},
                            {"has_previous_page", page > 1}}}};
}

struct ProductsListEnv {
  std::unique_ptr<FakeRestServer> server = std::make_unique<FakeRestServer>();
  std::unique_ptr<AuthTestEnv> auth;
  // Handed to the controller's init as its context; destroyed before the signed-in state and the
  // server.
  std::unique_ptr<QObject> context = std::make_unique<QObject>();

  ProductsListEnv() {
    if (!useApiBase(server->apiUrl())) qFatal("API base not taken");
    auth = std::make_unique<AuthTestEnv>();
    selectStore(5);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    // One id is text and the other a number, so the code reading the lookups has to take both.
    server->on("GET", kProductsCategoriesPath)
        .reply(200, Json{{"data", Json{{"categories", Json::array({Json{{"id", "3"}, {"name", "Rice"}},
                                                                   Json{{"id", 4}, {"name", "Oil"}}})}}}});
    server->on("POST", kProductsBrandsPath)
        .reply(200, Json{{"data", Json{{"brands", Json::array({Json{{"id", "12"}, {"name", "Acme"}}})}}}});
    // The same two products answer any search, whatever its keyword or page; register another
    // reply to test paging.
    server->on("POST", kProductsSearchPath).reply(200, productsPageReply({{9, "Nine"}, {8, "Eight"}}));
  }
  ~ProductsListEnv() {
    // Drain a hand-off a test left behind, so the next test starts without one.
    ProductsController drain;
    drain.applyPendingListProduct();
    context.reset();
    auth.reset();
    server.reset();
  }

  void selectStore(int id) { auth->auth().setSelectedStore(Store::fromJson(Json{{"id", id}}), false); }

  // Compares only the end of the path, so searches sent for a store chosen later are counted as
  // well.
  QList<RecordedRequest> searches() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server->requests()) {
      if (r.method == "POST" && r.path.endsWith("/products/search")) found << r;
    }
    return found;
  }

  // Runs `init` to its end.
  bool init(ProductsController& controller) {
    return awaitTask(controller.init(context.get())).finished;
  }

  // Lets started reloads reach the server and come back.
  static void settleLoads(ProductsController& controller, int atLeastSearches, const ProductsListEnv& env) {
    // The count is awaited first because the loading flags are also false before a reload has
    // started. It covers all searches the server has recorded, the opening one included.
    QTRY_VERIFY_WITH_TIMEOUT(env.searches().size() >= atLeastSearches, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!controller.isLoading() && !controller.isLoadingMore(), 5000);
    QTest::qWait(20);
  }
};

// A product without a name gives an empty string, so positions match those of items().
inline QStringList productNames(const ProductsController& controller) {
  QStringList names;
  for (const Product& p : controller.items()) names << p.name.value_or(QString());
  return names;
}

}  // namespace tavoro::test

// Compares the dumped text, so 3 and "3" differ and a failure prints both sides. Each argument is
// evaluated once, and the do-while makes the macro a single statement.
#define PRODUCTS_COMPARE_JSON(actual, expected)                                                    \
  do {                                                                                             \
    const std::string productsActual_ = (actual).dump();                                           \
    const std::string productsExpected_ = (expected).dump();                                       \
    QVERIFY2(productsActual_ == productsExpected_, (productsActual_ + "\n != " + productsExpected_).c_str()); \
  } while (false)
