// A clean sign-in state for router tests: signed out and restored, or signed in with a role,
// an optional store and modules, set the way sign-in sets them.
#pragma once

#include <QWidget>

#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "app/router/page_stack.h"
#include "auth_test_env.h"
#include "await_task.h"
#include "shared/helpers/store_products_setup_gate.h"
#include "shared/storage/welcome_storage.h"

namespace tavoro::test {

struct RouterTestEnv : AuthTestEnv {
  RouterTestEnv() {
    WelcomeStorage::cachedSeen = false;
    StoreProductsSetupGate::deferUntilNextEntry(std::nullopt);
  }

  // Ends the start-up restore with nothing stored: signed out.
  AuthState& restoredSignedOut() {
    awaitTask(auth().restoreSession());
    return auth();
  }

  // Signed in as `role` (no notification, as sign-in does before it notifies once).
  AuthState& signedIn(const QString& role, std::optional<Json> store = std::nullopt,
                      QStringList modules = {QStringLiteral("products")}) {
    AuthState& state = restoredSignedOut();
    state.login(QStringLiteral("token"), false, modules, {}, userWith(role));
    if (store) state.setSelectedStore(Store::fromJson(*store), false);
    return state;
  }
};

inline Json storeJson(int id, bool productSetup = true) {
  return Json{{"id", id}, {"name", "Main"}, {"product_setup", productSetup}};
}

// The page types shown, bottom first ("A > B").
inline QString stackText(const AppRouter& router) {
  QStringList types;
  for (const PageRoute& route : router.pageRoutes()) types.append(route.pageType);
  return types.join(QStringLiteral(" > "));
}

}  // namespace tavoro::test
