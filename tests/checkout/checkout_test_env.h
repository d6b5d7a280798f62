// A signed-in process (store 4) whose REST client talks to a fake server, with a counter
// controller holding a view context and a checkout controller over it.
#pragma once

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "api_test_env.h"
#include "shared/services/locator_setup.h"
#include "app/storage/app_database.h"
#include "app/storage/preferences.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "memory_credentials.h"
#include "screens/counter/checkout/checkout_controller.h"
#include "screens/counter/counter_controller.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/toaster.h"

namespace tavoro::test {

// Sets up a whole signed-in checkout in its constructor and takes it down in its destructor, so a
// test need only create one CheckoutTestEnv. Preferences and the database are redirected into a
// temporary folder before the locator builds its services, and the user and store are set before
// either controller starts. Tests then act on the controllers and read back the requests and
// toasts they caused. The 4 in this base path is the id of the store selected there, so the two
// must change together.
inline const QByteArray kCheckoutBase = "/admin/4/counter";

struct CheckoutTestEnv {
  // Declared first and so destroyed last, after everything that may keep files in it.
  QTemporaryDir folder;
  FakeRestServer server;
  QObject view;
  std::unique_ptr<CounterController> counter;
  std::unique_ptr<CheckoutController> checkout;

  explicit CheckoutTestEnv(CounterSettings settings = {}) {
    Preferences::setPathForTesting(folder.filePath(QStringLiteral("prefs.ini")));
    useMemoryCredentials();
    AppDatabase::resetForTesting(folder.path());
    AppDatabase::ensureInitialized();
    Locator::instance().reset();
    setupLocator();
    // Stops the whole run, since going on would send requests somewhere other than the fake
    // server.
    if (!useApiBase(server.apiUrl())) qFatal("API_URL is fixed at build time");
    AuthState& auth = Locator::instance().get<AuthState>();
    const User user = User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"company_id", 3},
                                          {"role", Json{{"id", 1}, {"name", "cashier"}}}});
    auth.login("t", false, {"products"}, {}, user);
    auth.setSelectedStore(Store::fromJson(Json{{"id", 4}}), false);
    counter = std::make_unique<CounterController>();
    counter->setSettings(settings);
    counter->setViewContext(&view);
    counter->onInit();
    checkout = std::make_unique<CheckoutController>(counter.get());
    checkout->onInit();
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
  }
  ~CheckoutTestEnv() {
    // The checkout controller holds a raw pointer to the counter, so it is closed and destroyed
    // first.
    if (checkout) checkout->onClose();
    checkout.reset();
    if (counter) counter->onClose();
    counter.reset();
    Locator::instance().reset();
    Preferences::setPathForTesting({});
  }

  // Give the path without the base. The match is exact, and requests come back in the order the
  // server lists them.
  QList<RecordedRequest> requestsTo(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests()) {
      if (request.method == method && request.path == kCheckoutBase + path) found.append(request);
    }
    return found;
  }

  QStringList errorToasts() const {
    QStringList texts;
    for (const Toaster::Toast& toast : Toaster::history()) {
      if (toast.kind == Toaster::Kind::error) texts << toast.message;
    }
    return texts;
  }
};

inline Json checkoutCustomerJson(qint64 id, const QString& name) {
  return Json{{"id", id}, {"name", name.toStdString()}, {"email", "c@shop.ph"}};
}

// The list is nested twice, data within data, with the paging fields beside the inner one. It
// describes a single page, so nothing more is asked for.
inline Json checkoutCustomerPage(const Json& items) {
  return Json{{"data", Json{{"data", items}, {"total", items.size()}, {"page", 1}, {"last_page", 1},
                            {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

inline Product checkoutProduct() {
  Product product;
  product.id = Id::ofInteger(1);
  product.name = QStringLiteral("Rice");
  return product;
}

inline Variant checkoutVariant(qint64 id, double price) {
  Variant variant;
  variant.id = Id::ofInteger(id);
  variant.price = price;
  return variant;
}

}  // namespace tavoro::test
