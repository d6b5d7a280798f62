// The automation driver's commands, walked through once on the real bundle: a sign-in whose
// answer the fake backend picks by the request body and holds back, then the signed-in shell
// (going through the router, resizing) and the test-only demo page over it (keys, a double
// click, a file drop, a file dialog answered and one left unanswered, a click in a painted row).
#include "e2e_harness.h"
#include "e2e_replies.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr int kLoginDelayMs = 1500;

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class TstE2eDriver : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();

    // Only Ana's own password signs in, and its answer comes late.
    _backend->route("POST", "/auth/login", 422, Json{{"message", "These credentials do not match our records."}});
    const Json anasPassword{{"email", "ana@example.com"}, {"password", "secret-pass"}};
    _backend->routeWhen("POST", "/auth/login", anasPassword, 200,
                        envelope(Json{{"user", user()}, {"token", "tok-driver"}, {"permissions", Json::array()},
                                      {"package_modules", Json::array({"pos", "orders", "products"})}}),
                        kLoginDelayMs);
    _backend->route("POST", "/admin/store-selection/stores", 200,
                    envelope(Json{{"data", Json::array({store(1, "Main Branch")})}, {"total", 1}, {"page", 1},
                                  {"last_page", 1}, {"limit", 100}, {"has_next_page", false},
                                  {"has_previous_page", false}}));
    _backend->route("GET", "/admin/stores/1/modules", 200,
                    envelope(Json{{"package_modules", Json::array({"pos", "orders", "products"})}}));
    _backend->route("GET", "/admin/1/counter/settings", 200, envelope(Json::object()));
    _backend->route("POST", "/auth/logout", 200, envelope(Json::object()));
  }

  void commandsOnTheSignedInShell() {
    QTemporaryDir files;
    QVERIFY(files.isValid());
    const QString picture = files.filePath(QStringLiteral("shelf.png"));
    const QString notes = files.filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeFile(picture, QByteArray("\x89PNG\r\n\x1a\n", 8)));
    QVERIFY(writeFile(notes, "counted twice"));

    const QString socketName = E2eServers::socketName("driver");
    RunningApp app(_servers.bundle->program(), socketName);
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(app.wait("welcome_screen"), app.names().dump().c_str());
    QVERIFY(app.click("welcome_get_started"));
    QVERIFY2(app.wait("login_screen"), app.names().dump().c_str());

    // A body that matches no subset gets the route's plain answer.
    QVERIFY(app.type("login_email", QStringLiteral("ana@example.com")));
    QVERIFY(app.type("login_password", QStringLiteral("wrong-pass")));
    QVERIFY(app.click("login_submit"));
    QVERIFY(app.waitForText(QStringLiteral("These credentials do not match our records.")));

    // The matching body gets its own answer, held back: the request is in, the app still waits.
    QVERIFY2(app.keys("Ctrl+A", "login_password").value("ok", false), app.lastError());
    QVERIFY(app.type("login_password", QStringLiteral("secret-pass")));
    QVERIFY(app.click("login_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/auth/login").size(), 2, 5000);
    QVERIFY(app.isVisible("login_screen"));
    QVERIFY(!app.isVisible("store_selection_screen"));
    if (app.wait("quick_login_save_yes", kLoginDelayMs + 6000)) QVERIFY(app.click("quick_login_save_yes"));
    // The one store may be entered by itself; else its painted tile is clicked.
    for (int attempt = 0; attempt < 20 && !app.wait("pos_shell", 500); ++attempt) {
      if (app.wait("store_selection_list", 2000)) app.clickItem("store_selection_list", "store_tile_1");
    }
    QVERIFY2(app.wait("pos_shell"), app.names().dump().c_str());

    // go: through the router, to a page not built yet (the router's placeholder).
    QVERIFY2(app.go("/pos/products/price-increases"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(app.text("placeholder_page_type"), QStringLiteral("PriceIncreasesScreen"), 5000);

    // resize: answered once the layout has settled, so the phone layout is there at once.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY(!app.isVisible("pos_shell_sidebar_column"));
    app.grab(E2eServers::shots() + QStringLiteral("/driver-1-phone.png"));
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.isVisible("pos_shell_sidebar_column"));

    // openDemo: the demo page over the shell's pages.
    QVERIFY2(app.openDemo("driver_checks"), app.lastError());
    QVERIFY(app.wait("demo_page"));
    QVERIFY(!app.openDemo("no_such_page"));
    QVERIFY2(app.lastError().contains("driver_checks"), app.lastError());
    QVERIFY(app.isVisible("demo_status"));

    // keys: Shift+Tab moves the focus back; Ctrl+K reaches the focused widget's shortcut.
    const Json backTab = app.keys("Shift+Tab", "demo_second");
    QVERIFY2(backTab.value("ok", false), app.lastError());
    QCOMPARE(backTab.value("focus", ""), std::string("demo_first"));
    QVERIFY2(app.keys("Ctrl+K").value("ok", false), app.lastError());
    QCOMPARE(app.text("demo_status"), QStringLiteral("shortcut Ctrl+K"));

    QVERIFY2(app.doubleClick("demo_double_click"), app.lastError());
    QCOMPARE(app.text("demo_status"), QStringLiteral("double-clicked"));

    QVERIFY2(app.drop("demo_drop", {picture, notes}), app.lastError());
    QCOMPARE(app.text("demo_status"), QStringLiteral("dropped shelf.png, notes.txt"));

    // answerFileDialog: the app's file picker gets the path from its file dialog.
    QVERIFY2(app.answerFileDialog(picture), app.lastError());
    QVERIFY(app.click("demo_choose_picture"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("demo_status"), QStringLiteral("picked ") + picture, 5000);
    // A dialog with no answer waiting is cancelled instead of holding the run.
    QVERIFY(app.click("demo_choose_picture"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("demo_status"), QStringLiteral("picked nothing"), 8000);

    // clickItem: a painted row far down the list, in one of its zones.
    QVERIFY2(app.clickItem("demo_list", "demo_row_250", "remove"), app.lastError());
    QCOMPARE(app.text("demo_status"), QStringLiteral("clicked demo_row_250 in remove"));
    // Without a zone, the item's centre (which may lie in a zone or not).
    QVERIFY2(app.clickItem("demo_list", "demo_row_3"), app.lastError());
    const QString centre = app.text("demo_status");
    QVERIFY2(QRegularExpression(QStringLiteral("^clicked demo_row_3( in \\w+)?$")).match(centre).hasMatch(),
             qPrintable(centre));
    app.grab(E2eServers::shots() + QStringLiteral("/driver-2-demo.png"));

    // drag: press, move in steps, release on the list's viewport.
    QVERIFY2(app.drag("demo_list", 0, 120), app.lastError());
    QCOMPARE(app.text("demo_status"), QStringLiteral("dragged 0,120"));
    // tap: through the window, so the list's viewport under the list's centre gets it (a
    // click on the list itself would not reach its rows).
    QVERIFY2(app.tap("demo_list"), app.lastError());
    QVERIFY2(app.text("demo_status").startsWith(QStringLiteral("clicked demo_row_")), qPrintable(app.text("demo_status")));
    // scroll: the list's bar to its end.
    const Json scrolled = app.scrollToEnd("demo_list");
    QVERIFY2(scrolled.value("ok", false), app.lastError());
    QVERIFY(scrolled.value("maximum", 0) > 0);
    QCOMPARE(scrolled.value("value", 0), scrolled.value("maximum", 0));
    QVERIFY(!app.scrollToEnd("demo_status").value("ok", true));

    // The demo page goes when the router moves.
    QVERIFY2(app.go("/dashboard"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("demo_page"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(app.isVisible("dashboard_screen"), 5000);
    QCOMPARE(app.quit(), 0);
  }

 private:

  E2eServers _servers;
  FakeBackend* _backend = nullptr;  // the servers' own
};

TAVORO_TEST_MAIN(TstE2eDriver)
#include "tst_e2e_driver.moc"
