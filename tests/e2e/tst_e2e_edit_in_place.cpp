// The edit-in-place dialog field in the real bundle, on its demo page: at 1366 × 768 the notes
// popover saves with one PATCH and closes, and stays open with the typed text when the server
// answers 500; at 390 × 844 the same field opens the compact edit dialog.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kEditDemoPath = "/admin/1/kit-demo/5";

}  // namespace

class TstE2eEditInPlace : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    _backend->route("PATCH", kEditDemoPath, 200, envelope(Json::object()));
  }

  void notesSaveFailureAndCompactDialog() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("edit"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.openDemo("kit_edit"), app.lastError());
    QVERIFY2(app.wait("edit_in_place_value_text"), app.names().dump().c_str());
    // The label is rich text (line height and link look around the value).
    QVERIFY(app.text("edit_in_place_value_text").contains(QStringLiteral(">Add notes<")));

    // "New" goes out as the one key and the popover closes; the field shows the saved text.
    QVERIFY(app.click("edit_in_place_value_text"));
    QVERIFY2(app.wait("edit_in_place_popover_input"), app.names().dump().c_str());
    QVERIFY(app.type("edit_in_place_popover_input", QStringLiteral("New")));
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("edit_in_place_popover_save"), 5000);
    app.grab(E2eServers::shots() + QStringLiteral("/edit-in-place-1-desktop-popover.png"));
    QVERIFY(app.click("edit_in_place_popover_save"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kEditDemoPath).size(), 1, 5000);
    const Json body = _backend->requestsTo("PATCH", kEditDemoPath).first()["body"];
    QVERIFY2(body == (Json{{"notes", "New"}}), body.dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_popover_input"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(app.text("edit_in_place_value_text").contains(QStringLiteral(">New<")), 5000);

    // A 500: the popover stays with the typed text and its buttons back.
    _backend->route("PATCH", kEditDemoPath, 500, Json{{"message", "Server is down"}});
    QVERIFY(app.click("edit_in_place_value_text"));
    QVERIFY2(app.wait("edit_in_place_popover_input"), app.names().dump().c_str());
    QVERIFY(app.type("edit_in_place_popover_input", QStringLiteral(" again")));
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("edit_in_place_popover_save"), 5000);
    QVERIFY(app.click("edit_in_place_popover_save"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kEditDemoPath).size(), 2, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", kEditDemoPath).last()["body"], (Json{{"notes", "New again"}}));
    QVERIFY(app.waitForText(QStringLiteral("Server is down")));
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("edit_in_place_popover_save"), 5000);
    QVERIFY(app.isVisible("edit_in_place_popover_input"));
    QCOMPARE(app.text("edit_in_place_popover_input"), QStringLiteral("New again"));
    app.grab(E2eServers::shots() + QStringLiteral("/edit-in-place-2-desktop-failed.png"));
    QVERIFY(app.click("edit_in_place_popover_cancel"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_popover_input"), 5000);

    // On a phone the click opens the compact dialog on the field's value.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("kit_edit_notes"), app.names().dump().c_str());
    QVERIFY(app.click("kit_edit_notes"));
    QVERIFY2(app.wait("edit_in_place_input"), app.names().dump().c_str());
    QCOMPARE(app.text("edit_in_place_input"), QStringLiteral("New"));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/edit-in-place-3-compact-dialog.png"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;  // the servers' own
};

TAVORO_TEST_MAIN(TstE2eEditInPlace)
#include "tst_e2e_edit_in_place.moc"
