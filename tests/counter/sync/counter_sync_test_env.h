// A signed-in process (user 17, store 4) whose REST client talks to a fake server and whose
// socket reaches a python-socketio peer through that server's origin, with a counter controller
// that has a view context and its cart sync started.
#pragma once

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "api_test_env.h"
#include "shared/services/locator_setup.h"
#include "app/storage/app_database.h"
#include "app/storage/preferences.h"
#include "counter_fixtures.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "memory_credentials.h"
#include "screens/counter/counter_controller.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "socketio_peer.h"

namespace tavoro::test {

struct CounterSyncEnv {
  QTemporaryDir folder;
  FakeRestServer server;
  // Shared by the test class: starting the peer takes a while.
  tavoro::testing::SocketIoPeer& peer;
  int connectsBefore = 0;
  QObject view;
  std::unique_ptr<CounterController> counter;

  explicit CounterSyncEnv(tavoro::testing::SocketIoPeer& socketPeer, bool saveCarts = true)
      : peer(socketPeer) {
    Preferences::setPathForTesting(folder.filePath(QStringLiteral("prefs.ini")));
    useMemoryCredentials();
    AppDatabase::resetForTesting(folder.path());
    AppDatabase::ensureInitialized();
    Locator::instance().reset();
    setupLocator();
    if (!useApiBase(server.apiUrl())) qFatal("API_URL is fixed at build time");
    if (peer.port() == 0) qFatal("the Socket.IO peer did not start: %s", qPrintable(peer.errorText()));
    server.tunnel("/socket.io/", peer.port());
    connectsBefore = peer.connectionCount();
    AuthState& auth = Locator::instance().get<AuthState>();
    const User user = User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"company_id", 3},
                                          {"role", Json{{"id", 1}, {"name", "cashier"}}}});
    auth.login("t", false, {"products"}, {}, user);
    auth.setSelectedStore(Store::fromJson(Json{{"id", 4}}), false);
    counter = std::make_unique<CounterController>();
    CounterSettings settings;
    settings.saveCarts = saveCarts;
    counter->setSettings(settings);
    counter->setViewContext(&view);
    counter->onInit();
  }
  ~CounterSyncEnv() {
    if (counter) counter->onClose();
    counter.reset();
    Locator::instance().reset();
    Preferences::setPathForTesting({});
  }

  // Until this sign-in's connection is up.
  bool waitForSocket() {
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
      const Json connections = peer.connections();
      if (static_cast<int>(connections.size()) > connectsBefore &&
          connections.back().value("connected", false)) {
        return true;
      }
      QTest::qWait(50);
    }
    return false;
  }

  // The PUT "carts/active" bodies received so far.
  QList<Json> cartPuts() const {
    QList<Json> bodies;
    for (const RecordedRequest& request : server.requests()) {
      if (request.method == "PUT" && request.path == "/admin/4/counter/carts/active") bodies.append(request.json());
    }
    return bodies;
  }

  // The recorded requests as "METHOD path".
  QStringList requestLines() const {
    QStringList lines;
    for (const RecordedRequest& request : server.requests()) {
      if (!request.path.startsWith("/admin/")) continue;
      lines << QString::fromLatin1(request.method + ' ' + request.path);
    }
    return lines;
  }
};

inline Variant counterSyncVariant(qint64 id) {
  Variant variant;
  variant.id = Id::ofInteger(id);
  variant.price = 10.0;
  return variant;
}

inline Product counterSyncProduct() {
  Product product;
  product.id = Id::ofInteger(1);
  product.name = QStringLiteral("Rice");
  return product;
}

// The variant ids of a PUT body's items, in order, each with its quantity ("31x2").
inline QStringList counterSyncBodyLines(const Json& body) {
  QStringList lines;
  for (const Json& item : body["items"]) {
    const Json& id = item.contains("variant_id") ? item["variant_id"] : item["membership_plan_id"];
    lines << QString::fromStdString(id.dump()) + QLatin1Char('x') + QString::number(item["quantity"].get<qint64>());
  }
  return lines;
}

// The local lines as "key×quantity".
inline QStringList counterSyncLines(const CounterController& counter) {
  QStringList lines;
  for (const CartItem& line : counter.cartItems()) lines << QStringLiteral("%1x%2").arg(line.lineKey()).arg(line.quantity);
  return lines;
}

}  // namespace tavoro::test
