// The sign-in road of the real bundle: first start, welcome, sign-in, store selection, the shell;
// a restart restored from the credential store; a session that expires.
#include "e2e_harness.h"
#include "e2e_replies.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

Json storePage() {
  return envelope(Json{{"data", Json::array({store(1, "Main Branch"), store(2, "North Branch")})},
                       {"total", 2}, {"page", 1}, {"last_page", 1}, {"limit", 100},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

}  // namespace

class TstE2eSignin : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();

    _backend->route("POST", "/auth/login", 200,
                    envelope(Json{{"user", user()}, {"token", "tok-e2e"}, {"permissions", Json::array()},
                                  {"package_modules", Json::array({"pos", "orders", "products"})}}));
    // No store options in the sign-in answer: the store page asks the server for the list.
    _backend->route("POST", "/admin/store-selection/stores", 200, storePage());
    // Either store may be the one entered.
    for (const char* id : {"1", "2"}) {
      _backend->route("GET", modulesPath(id).c_str(), 200,
                      envelope(Json{{"package_modules", Json::array({"pos", "orders", "products"})}}));
      _backend->route("GET", counterPath(id).c_str(), 200, envelope(Json::object()));
    }
    _backend->route("POST", "/auth/logout", 200, envelope(Json::object()));
  }

  // First start: welcome, "Get Started", sign-in, store selection, the shell.
  void firstStartSignsInAndEntersAStore() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("signin"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(app.wait("welcome_screen"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/1-welcome.png"));
    QVERIFY(app.click("welcome_get_started"));

    QVERIFY2(app.wait("login_screen"), app.names().dump().c_str());
    QVERIFY(app.type("login_email", QStringLiteral("ana@example.com")));
    QVERIFY(app.type("login_password", QStringLiteral("secret-pass")));
    app.grab(E2eServers::shots() + QStringLiteral("/2-sign-in.png"));
    QVERIFY(app.click("login_submit"));

    // The account is saved for quick login when offered.
    if (app.wait("quick_login_save_yes", 8000)) QVERIFY(app.click("quick_login_save_yes"));

    QVERIFY2(app.wait("store_selection_screen"), app.names().dump().c_str());
    // The tiles are painted rows of one list view, clicked by their automation id.
    QVERIFY(app.wait("store_selection_list"));
    app.grab(E2eServers::shots() + QStringLiteral("/3-store-selection.png"));
    for (int attempt = 0; attempt < 20 && !app.wait("pos_shell", 500); ++attempt) {
      if (app.wait("store_selection_list", 2000)) app.clickItem("store_selection_list", "store_tile_2");
    }

    QVERIFY2(app.wait("pos_shell"), app.names().dump().c_str());
    QVERIFY2(app.wait("dashboard_screen"), app.names().dump().c_str());

    const QList<Json> logins = _backend->requestsTo("POST", "/auth/login");
    QCOMPARE(logins.size(), 1);
    QCOMPARE(logins[0]["body"].dump(),
             Json({{"email", "ana@example.com"}, {"password", "secret-pass"}, {"platform", "desktop"}}).dump());
    bool listed = false;
    for (const Json& r : _backend->requestsTo("POST", "/admin/store-selection/stores")) {
      if (r["body"] == Json{{"limit", 100}}) listed = true;
    }
    QVERIFY(listed);
    QTRY_VERIFY_WITH_TIMEOUT(!enteredStore().empty(), 10000);
    const std::string entered = enteredStore();
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("GET", counterPath(entered.c_str()).c_str()).isEmpty(), 10000);
    for (const Json& r : _backend->requestsTo("GET", modulesPath(entered.c_str()).c_str())) {
      QCOMPARE(r["authorization"].get<std::string>(), std::string("Bearer tok-e2e"));
    }

    // The socket is connected with the user's query and the token.
    QTRY_VERIFY_WITH_TIMEOUT(_servers.peer->connectedCount() > 0, 10000);
    const Json last = _servers.peer->connections().back();
    QCOMPARE(last["query"]["user_id"].get<std::string>(), std::string("17"));
    QCOMPARE(last["authorization"].get<std::string>(), std::string("Bearer tok-e2e"));
    app.grab(E2eServers::shots() + QStringLiteral("/4-shell.png"));
    QCOMPARE(app.quit(), 0);
  }

  // A restart lands in the same store without signing in.
  void restartRestoresTheSession() {
    const qsizetype loginsBefore = _backend->requestsTo("POST", "/auth/login").size();
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("signin"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(app.wait("pos_shell"), app.names().dump().c_str());
    QVERIFY2(app.wait("dashboard_screen"), app.names().dump().c_str());
    QCOMPARE(_backend->requestsTo("POST", "/auth/login").size(), loginsBefore);
    app.grab(E2eServers::shots() + QStringLiteral("/5-restored.png"));
    QCOMPARE(app.quit(), 0);
  }

  // A 401 sends the user back to sign-in, with the saved account offered.
  void expiredSessionReturnsToSignIn() {
    // The token is refused by a call that shows nothing of its own (the store modules fetch):
    // the expiry says so all the same.
    for (const char* id : {"1", "2"})
      _backend->route("GET", modulesPath(id).c_str(), 401, Json{{"message", "Unauthenticated."}});
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("signin"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(app.wait("login_screen", 20000), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Session expired. Please log in again.")));
    QVERIFY2(app.wait("quick_login_tile"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/6-session-expired.png"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  static std::string modulesPath(const char* id) { return std::string("/admin/stores/") + id + "/modules"; }
  static std::string counterPath(const char* id) { return std::string("/admin/") + id + "/counter/settings"; }
  // The id of the store whose modules the shell fetched, or empty.
  std::string enteredStore() {
    for (const char* id : {"1", "2"}) {
      if (!_backend->requestsTo("GET", modulesPath(id).c_str()).isEmpty()) return id;
    }
    return {};
  }

  E2eServers _servers;
  FakeBackend* _backend = nullptr;  // the servers' own
};

TAVORO_TEST_MAIN(TstE2eSignin)
#include "tst_e2e_signin.moc"
