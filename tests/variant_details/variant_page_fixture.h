// What the variant page tests share: each route's controller opened on a page (a product's
// variant 12 of product 9, inventory variant 41, supply 12, all in store 5), a one-page list
// answer, and the fake server and signed-in admin every test starts from.
#pragma once

#include <QWidget>
#include <memory>

#include "auth_test_env.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/products/variant_details/variant_details_controller.h"
#include "screens/admin/supplies/product_variant_details/product_variant_details_controller.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/toaster.h"

namespace tavoro::test {

inline VariantDetailsController* openProductVariant(QWidget* page) {
  auto* c = new VariantDetailsController(QStringLiteral("9"), QStringLiteral("12"), page);
  c->init(page);
  return c;
}

inline ProductVariantDetailsController* openInventoryVariant(QWidget* page) {
  auto* c = new ProductVariantDetailsController(Id::ofInteger(41), page);
  c->init(page);
  return c;
}

inline supplies::ProductVariantDetailsController* openSupplyVariant(QWidget* page) {
  auto* c = new supplies::ProductVariantDetailsController(QStringLiteral("12"), page);
  c->init(page);
  return c;
}

// `rows` as page 1 of 1, 100 a page.
inline Json variantRowsPage(Json rows) { return onePageReply(rows, 100); }

// A fresh server, an admin signed in to store 5 and an empty page for each test.
struct VariantPageFixture {
  std::unique_ptr<FakeRestServer> server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> page;

  void start() {
    server = std::make_unique<FakeRestServer>();
    if (!useApiBase(server->apiUrl())) qFatal("API base not taken");
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("t"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    page = std::make_unique<QWidget>();
  }
  void stop() {
    page.reset();
    auth.reset();
    server.reset();
  }
};

}  // namespace tavoro::test
