// The supply variant page in the real bundle, signed in as an admin of store 5 (modules with
// "supplies") and reached at its address "/pos/supplies/variants/12" (the supplies list lives
// elsewhere): one GET of the variant; "Units" searches the attached conversions with the page's
// body; "Set as default" on Sack sends a bodyless PATCH, "Default unit updated", and the default
// moves (Sack's menu offers only "Delete", Box's "Set as default" again); "Set as Coming Soon"
// PATCHes {"status"}, reads the variant again and then says "Supply set as Coming Soon". Then
// both tabs at 1366 × 768 and 390 × 844, light and dark, as the admin and as a cashier.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "e2e_supply_variant_replies.h"
#include "test_registry.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// The middle of right-click menu entry `index` (34 px entries under 8 px of padding).
int e2eSupplyMenuEntryY(int index) { return 8 + index * 34 + 17; }
// The middle of table row `index` (47 px rows: the two-line "Default" cell sets the height).
int e2eSupplyRowY(int index) { return index * 47 + 23; }

QString e2eSupplyPreferencesFile() {
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
  QDirIterator found(config, {QStringLiteral("preferences.ini")}, QDir::Files, QDirIterator::Subdirectories);
  return found.hasNext() ? found.next() : QString();
}

// The stored session's user gets `role`, so the next start restores a user of that role.
bool e2eSupplyStoreRole(const QString& preferences, const QString& role) {
  QSettings settings(preferences, QSettings::IniFormat);
  QJsonObject user = QJsonDocument::fromJson(settings.value(QStringLiteral("user")).toString().toUtf8()).object();
  if (user.isEmpty()) return false;
  QJsonObject roleObject = user.value(QStringLiteral("role")).toObject();
  roleObject.insert(QStringLiteral("name"), role);
  user.insert(QStringLiteral("role"), roleObject);
  settings.setValue(QStringLiteral("user"), QString::fromUtf8(QJsonDocument(user).toJson(QJsonDocument::Compact)));
  return true;
}

}  // namespace

class TstE2eSupplyVariantDetails : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products", "supplies"}));
    routeSupplyVariant(*_backend);
  }

  void unitsDefaultAndStatus() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("supply-variant"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.go("/pos/supplies/variants/12"), app.lastError());
    QVERIFY2(app.wait("supply_variant_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eSupplyVariantPath).size(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Bread flour for the bakery")), 5000);
    QTest::qWait(500);
    QCOMPARE(_backend->requestsTo("GET", kE2eSupplyVariantPath).size(), 1);
    QCOMPARE(_backend->requestsTo("POST", kE2eSupplyUnitsSearchPath).size(), 0);

    // Units: the attached conversions, searched once with the page's body.
    QVERIFY(app.click("tab_1"));
    QVERIFY2(app.wait("supply_variant_units_table"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSupplyUnitsSearchPath).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eSupplyUnitsSearchPath).first()["body"].dump(),
             std::string(R"({"keyword":"","page":1,"limit":100,"sort_by":"id","order_by":"ASC","filters":{}})"));
    QVERIFY2(app.wait("supply_variant_add_unit_button"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/supply-variant-1-units.png"));

    // "Set as default" on Sack (row 1) from its right-click menu.
    QVERIFY(app.clickAt("datatable_body", 120, e2eSupplyRowY(1), true));
    QVERIFY2(app.wait("datatable_row_menu"), app.names().dump().c_str());
    QVERIFY(app.clickAt("datatable_row_menu", 98, e2eSupplyMenuEntryY(0)));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eSupplyDefaultSackPath).size(), 1, 5000);
    const Json sent = _backend->requestsTo("PATCH", kE2eSupplyDefaultSackPath).first();
    QVERIFY(!sent.contains("body") || sent["body"].is_null() || sent["body"] == Json(""));
    QVERIFY(app.waitForText(QStringLiteral("Default unit updated")));
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/supply-variant-2-default-moved.png"));
    // One default: Sack's menu now starts with "Delete" (the warning), Box's with "Set as default".
    QVERIFY(app.clickAt("datatable_body", 120, e2eSupplyRowY(1), true));
    QVERIFY2(app.wait("datatable_row_menu"), app.names().dump().c_str());
    QVERIFY(app.clickAt("datatable_row_menu", 98, e2eSupplyMenuEntryY(0)));
    QVERIFY2(app.wait("warning_dialog_message"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("This unit conversion will be removed from the variant.")));
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("warning_dialog_message"), 5000);
    QVERIFY(app.clickAt("datatable_body", 120, e2eSupplyRowY(0), true));
    QVERIFY2(app.wait("datatable_row_menu"), app.names().dump().c_str());
    QVERIFY(app.clickAt("datatable_row_menu", 98, e2eSupplyMenuEntryY(0)));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eSupplyDefaultBoxPath).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eSupplyUnitsSearchPath).size(), 1);

    // "Set as Coming Soon": the PATCH, the variant again, then the toast.
    QVERIFY2(app.clickWithin("supply_variant_status_menu", "action_dropdown_icon"), app.lastError());
    QVERIFY2(app.wait("action_menu_item_Coming Soon"), app.names().dump().c_str());
    _backend->route("GET", kE2eSupplyVariantPath, 200, envelope(supplyVariant("Coming Soon")));
    QVERIFY(app.click("action_menu_item_Coming Soon"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eSupplyVariantPath).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", kE2eSupplyVariantPath).first()["body"].dump(),
             std::string(R"({"status":"Coming Soon"})"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eSupplyVariantPath).size(), 2, 5000);
    QVERIFY(app.waitForText(QStringLiteral("Supply set as Coming Soon")));
    // The PATCH went before the second read.
    const Json all = _backend->requests();
    int patchAt = -1;
    int readAt = -1;
    for (int i = 0; i < int(all.size()); ++i) {
      if (all[i]["path"] != kE2eSupplyVariantPath) continue;
      if (all[i]["method"] == "PATCH") patchAt = i;
      if (all[i]["method"] == "GET") readAt = i;
    }
    QVERIFY(patchAt >= 0 && readAt > patchAt);
    QCOMPARE(app.quit(), 0);
  }

  // Both tabs at the desktop and phone sizes, light and dark, as the admin and as a cashier.
  void looks() {
    const QString preferences = e2eSupplyPreferencesFile();
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    for (const QString& role : {QStringLiteral("admin"), QStringLiteral("cashier")}) {
      for (const bool dark : {false, true}) {
        QVERIFY(e2eSupplyStoreRole(preferences, role));
        QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), dark);
        RunningApp app(_servers.bundle->program(), E2eServers::socketName("supply-variant-looks"));
        QVERIFY2(app.connectDriver(), qPrintable(app.output()));
        QVERIFY2(signInToShell(app), app.names().dump().c_str());
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
          const bool desktop = size.width() > 400;
          const QString form = desktop ? QStringLiteral("desktop") : QStringLiteral("phone");
          QVERIFY2(app.resize(size.width(), size.height()), app.lastError());
          QVERIFY2(app.go("/pos/supplies/variants/12"), app.lastError());
          QVERIFY2(app.wait(desktop ? "supply_variant_desktop_view" : "supply_variant_phone_view"),
                   app.names().dump().c_str());
          QVERIFY2(app.wait("tab_0"), app.names().dump().c_str());
          QVERIFY(app.click("tab_0"));
          QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Bread flour for the bakery")), 5000);
          QCOMPARE(app.isVisible("supply_variant_cost_card"), role == QStringLiteral("admin"));
          QCOMPARE(app.isVisible("supply_variant_status_menu"), role == QStringLiteral("admin"));
          QTest::qWait(500);
          app.grab(E2eServers::shots() +
                   QStringLiteral("/supply-variant-looks-%1-%2-details-%3.png").arg(role, form, theme));
          QVERIFY(app.click("tab_1"));
          QVERIFY2(app.wait(desktop ? "supply_variant_units_table" : "supply_variant_units_phone"),
                   app.names().dump().c_str());
          if (!desktop) {
            QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Sack")), 5000);
            QCOMPARE(app.isVisible("supply-variant-add-unit-fab"), role == QStringLiteral("admin"));
          }
          QTest::qWait(500);
          app.grab(E2eServers::shots() +
                   QStringLiteral("/supply-variant-looks-%1-%2-units-%3.png").arg(role, form, theme));
        }
        QCOMPARE(app.quit(), 0);
      }
    }
    QVERIFY(e2eSupplyStoreRole(preferences, QStringLiteral("admin")));
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eSupplyVariantDetails)
#include "tst_e2e_supply_variant_details.moc"
