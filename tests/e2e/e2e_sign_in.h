// The shortest road into the signed-in shell for tests that start there: the backend's answers
// for Ana and her one store "Main Branch" (id 1) or "Rice Depot" (id 5), and the steps from the
// welcome page.
#pragma once

#include "e2e_harness.h"
#include "e2e_replies.h"

#include <functional>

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
  // The shell's bell asks the unread count: an empty inbox.
  backend.route("POST", "/notifications/search", 200,
                envelope(Json{{"data", Json::array()}, {"total", 0}, {"page", 1}, {"last_page", 1}, {"limit", 1},
                              {"has_next_page", false}, {"has_previous_page", false}}));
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

// Signs Ana in afresh as `role` of store 5 with `modules`, whatever an earlier start of the app
// left: that start's session is refused (its store's modules answer 401) until the sign-in page
// shows. `routeMore` lays a test's own answers over the sign-in's (the bell's empty inbox among
// them) before the sign-in. Empty, or what went wrong.
inline QByteArray signInAfreshToStoreFive(RunningApp& app, FakeBackend& backend, const char* role, const Json& modules,
                                          const std::function<void(FakeBackend&)>& routeMore = {}) {
  backend.route("GET", "/admin/stores/5/modules", 401, Json{{"message", "Unauthenticated."}});
  if (!app.connectDriver()) return "no driver: " + app.output().toUtf8();
  for (int attempt = 0; attempt < 80; ++attempt) {
    if (app.isVisible("welcome_screen") || app.isVisible("login_email")) break;
    QTest::qWait(250);
  }
  routeStoreFiveSignIn(backend, modules);
  if (routeMore) routeMore(backend);
  Json signedIn = user();
  signedIn["role"] = Json{{"id", 1}, {"name", role}};
  backend.route("POST", "/auth/login", 200,
                envelope(Json{{"user", signedIn}, {"token", "tok-store-5"}, {"permissions", Json::array()},
                              {"package_modules", modules}}));
  if (app.isVisible("welcome_screen") && !app.click("welcome_get_started")) return "no get started";
  if (!app.wait("login_email")) return "no sign-in form: " + QByteArray::fromStdString(app.names().dump());
  if (!app.type("login_email", QStringLiteral("ana@example.com")) ||
      !app.type("login_password", QStringLiteral("secret-pass")) || !app.click("login_submit"))
    return "the sign-in form did not take the account";
  if (app.wait("quick_login_save_no", 4000)) app.click("quick_login_save_no");
  for (int attempt = 0; attempt < 20 && !app.wait("pos_shell", 500); ++attempt) {
    if (app.wait("store_selection_list", 2000)) app.clickItem("store_selection_list", "store_tile_5");
  }
  if (!app.wait("pos_shell")) return "no shell: " + QByteArray::fromStdString(app.names().dump());
  // An earlier session's expiry notice goes before anything is looked at.
  if (app.isVisible("toastClose")) app.click("toastClose");
  for (int attempt = 0; attempt < 50 && app.hasText(QStringLiteral("Session expired. Please log in again.")); ++attempt)
    QTest::qWait(200);
  return {};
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
