// What the products page tests share: a signed-in user of a role with store 7 selected and a
// given number of accessible stores, the fake server answering the page's three opening requests,
// every toast collected, and a shown window of a given size.
#pragma once

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/toaster.h"

#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tavoro::test {

// Prepares a products page test: ProductsScreenEnv signs in a user with a role and selects store
// 7, serve() registers the page's replies, and ProductsTestWindow shows the page at a given size.
// Call serve() before the page is opened, since the constructor registers no replies. Afterwards
// searches(), lastSearchBody() and toasts() tell what was sent and said.
inline const QByteArray kProductsScreenSearchPath = "/admin/7/products/search";
inline const QByteArray kProductsScreenCategoriesPath = "/admin/7/products/categories";
inline const QByteArray kProductsScreenBrandsPath = "/admin/7/products/brands/by-store";

// Keys in extra are written last and win, so an extra "status" replaces the argument. It must be a
// JSON object, as its keys are read.
inline Json productsRowJson(Json id, const char* name, const char* status, Json extra = Json::object()) {
  Json row{{"id", id}, {"name", name}, {"status", status}};
  for (auto it = extra.begin(); it != extra.end(); ++it) row[it.key()] = it.value();
  return row;
}

// The page is fixed at 1; a lastPage of 2 or more only announces that others follow.
inline Json productsPageJson(const Json& rows, int lastPage = 1, int total = -1) {
  return Json{{"data", Json{{"data", rows}, {"total", total < 0 ? int(rows.size()) : total}, {"page", 1},
                            {"last_page", lastPage}, {"limit", 20}, {"has_next_page", lastPage > 1},
                            {"has_previous_page", false}}}};
}

// The server is declared first and so destroyed last, after the signed-in state.
struct ProductsScreenEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QStringList messages;

  ProductsScreenEnv(const QString& role, int stores = 1) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
    auth->auth().setAccessibleStoreCount(stores);
    Toaster::clearHistory();
    // The sink holds this object's address, so the destructor has to replace it before the list of
    // messages is gone.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  ~ProductsScreenEnv() { UserMessages::connectSink({}); }

  // The lookups and one page of `rows`.
  void serve(const Json& rows, const Json& categories = Json::array(), const Json& brands = Json::array(),
             int lastPage = 1) {
    server.on("GET", kProductsScreenCategoriesPath).reply(200, Json{{"data", Json{{"categories", categories}}}});
    server.on("POST", kProductsScreenBrandsPath).reply(200, Json{{"data", Json{{"brands", brands}}}});
    server.on("POST", kProductsScreenSearchPath).reply(200, productsPageJson(rows, lastPage));
  }

  int searches() const { return server.hits("POST", kProductsScreenSearchPath); }
  Json lastSearchBody() const {
    // Walks back from the newest request. The index is signed, so an empty list starts at -1,
    // skips the loop and gives a null Json.
    for (qsizetype i = server.requests().size() - 1; i >= 0; --i)
      if (server.requests().at(i).path == kProductsScreenSearchPath) return server.requests().at(i).json();
    return Json();
  }
  // Shown toasts come first and sink messages after them, so the order does not tell which came
  // earlier across the two.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// A shown top-level window of `size` holding `content`.
struct ProductsTestWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  explicit ProductsTestWindow(QSize size) {
    auto* layout = new QVBoxLayout(window.get());
    // Without margins the content gets the full size, so a width of 390 really is 390 for the
    // page.
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
  }
  // The layout makes the window the content's parent, so the window deletes it and the returned
  // pointer is good only while the window lives.
  template <typename T>
  T* hold(T* content) {
    window->layout()->addWidget(content);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    return content;
  }
};

}  // namespace tavoro::test
