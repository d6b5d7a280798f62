// The shortest road into the signed-in shell for tests that start there: the backend's answers
// for Ana and her one store "Main Branch" (id 1) or "Rice Depot" (id 5), and the steps from the
// welcome page.
#pragma once

#include "e2e_harness.h"
#include "e2e_replies.h"

namespace tavoro::e2e {

inline void routeOneStoreSignIn(FakeBackend& backend) {
  backend.route("POST", "/auth/login", 200,
                envelope(Json{{"user", user()}, {"token", "tok-kit"}, {"permissions", Json::array()},
                              {"package_modules", Json::array({"pos", "orders", "products"})}}));
  backend.route("POST", "/admin/store-selection/stores", 200,
                envelope(Json{{"data", Json::array({store(1, "Main Branch")})}, {"total", 1}, {"page", 1},
                              {"last_page", 1}, {"limit", 100}, {"has_next_page", false},
                              {"has_previous_page", false}}));
  backend.route("GET", "/admin/stores/1/modules", 200,
                envelope(Json{{"package_modules", Json::array({"pos", "orders", "products"})}}));
  backend.route("GET", "/admin/1/counter/settings", 200, envelope(Json::object()));
  backend.route("POST", "/auth/logout", 200, envelope(Json::object()));
}

// The same road with the one store numbered 5 ("Rice Depot") and the modules given.
inline void routeStoreFiveSignIn(FakeBackend& backend, const Json& modules) {
  routeOneStoreSignIn(backend);
  backend.route("POST", "/admin/store-selection/stores", 200,
                envelope(Json{{"data", Json::array({store(5, "Rice Depot")})}, {"total", 1}, {"page", 1},
                              {"last_page", 1}, {"limit", 100}, {"has_next_page", false},
                              {"has_previous_page", false}}));
  backend.route("GET", "/admin/stores/5/modules", 200, envelope(Json{{"package_modules", modules}}));
  backend.route("GET", "/admin/5/counter/settings", 200, envelope(Json::object()));
}

// Welcome, sign-in (declining the quick-login offer), the store of tile `storeTile` from the
// offered list, the shell. A session an earlier run of the test left in the credential store
// opens the shell by itself.
inline bool signInToStore(RunningApp& app, const char* storeTile) {
  for (int attempt = 0; attempt < 30 && !app.isVisible("welcome_screen"); ++attempt) {
    if (app.isVisible("pos_shell")) return true;
    QTest::qWait(500);
  }
  if (!app.click("welcome_get_started") || !app.wait("login_screen")) return false;
  if (!app.type("login_email", QStringLiteral("ana@example.com")) ||
      !app.type("login_password", QStringLiteral("secret-pass")) || !app.click("login_submit")) {
    return false;
  }
  if (app.wait("quick_login_save_no", 4000)) app.click("quick_login_save_no");
  for (int attempt = 0; attempt < 20 && !app.wait("pos_shell", 500); ++attempt) {
    if (app.wait("store_selection_list", 2000)) app.clickItem("store_selection_list", storeTile);
  }
  return app.wait("pos_shell");
}

// Welcome, sign-in (declining the quick-login offer), store 1, the shell. A session an earlier
// run of the test left in the credential store opens the shell by itself.
inline bool signInToShell(RunningApp& app) {
  for (int attempt = 0; attempt < 30 && !app.isVisible("welcome_screen"); ++attempt) {
    if (app.isVisible("pos_shell")) return true;
    QTest::qWait(500);
  }
  if (!app.click("welcome_get_started") || !app.wait("login_screen")) return false;
  if (!app.type("login_email", QStringLiteral("ana@example.com")) ||
      !app.type("login_password", QStringLiteral("secret-pass")) || !app.click("login_submit")) {
    return false;
  }
  if (app.wait("quick_login_save_no", 4000)) app.click("quick_login_save_no");
  for (int attempt = 0; attempt < 20 && !app.wait("pos_shell", 500); ++attempt) {
    if (app.wait("store_selection_list", 2000)) app.clickItem("store_selection_list", "store_tile_1");
  }
  return app.wait("pos_shell");
}

}  // namespace tavoro::e2e
