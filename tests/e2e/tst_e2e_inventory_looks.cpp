// The looks of the inventory page in the real bundle, light and dark (the theme set in the run's
// own preferences file before a start): signed in as an admin of two stores (store 5), every
// tab's table at 1366 × 768 with the filter popover, a row's menu and "Actions"; then, after the
// window went to 420 × 860, every tab's cards, the filter sheet (laid out at the phone size) and
// the floating action menu. Screenshots "inventory-looks-*.png", to be looked at.
#include "e2e_inventory_replies.h"
#include "e2e_inventory_tab_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QSettings>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

void e2eLooksShot(RunningApp& app, const QString& name, const char* theme) {
  app.grab(E2eServers::shots() + QStringLiteral("/inventory-looks-%1-%2.png").arg(name, QLatin1String(theme)));
}

}  // namespace

class TstE2eInventoryLooks : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeInventoryTwoStoreSignIn(*_backend);
    routeInventory(*_backend, 5);
    routeInventoryTabs(*_backend);
  }

  void looksInBothThemes_data() {
    QTest::addColumn<QString>("theme");
    QTest::newRow("light") << QStringLiteral("light");
    QTest::newRow("dark") << QStringLiteral("dark");
  }
  void looksInBothThemes() {
    QFETCH(QString, theme);
    const QByteArray themeName = theme.toLatin1();
    const char* t = themeName.constData();
    const bool dark = theme == QLatin1String("dark");
    if (dark) {
      const QString preferences = E2eServers::preferencesFile();
      QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
      QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), true);
    }
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("inventory-looks"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());

    // Desktop: every tab's table, the popover, a row's menu and the operations.
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/pos/inventory"));
    QVERIFY2(app.wait("inventory_desktop_view"), app.names().dump().c_str());
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Variance (2)")));
    for (int tab = 0; tab < 7; ++tab) {
      QVERIFY2(app.click(qPrintable(QStringLiteral("tab_%1").arg(tab))), app.names().dump().c_str());
      QTest::qWait(900);
      e2eLooksShot(app, QStringLiteral("desktop-tab%1").arg(tab), t);
      if (tab == 3) {
        QVERIFY(app.click("datatable_filter_button"));
        QTest::qWait(600);
        e2eLooksShot(app, QStringLiteral("desktop-tab3-popover"), t);
        QVERIFY(app.click("datatable_filter_button"));  // the button closes its popover
        QTest::qWait(400);
      }
    }
    QVERIFY(app.click("tab_0"));
    QTest::qWait(900);
    QVERIFY(app.click("datatable_filter_button"));
    QTest::qWait(600);
    e2eLooksShot(app, QStringLiteral("desktop-tab0-popover"), t);
    QVERIFY(app.click("datatable_filter_button"));
    QTest::qWait(400);
    QVERIFY(app.clickAt("datatable_body", 200, 24, true));
    QVERIFY2(app.wait("datatable_row_menu"), app.names().dump().c_str());
    QTest::qWait(300);
    e2eLooksShot(app, QStringLiteral("desktop-tab0-row-menu"), t);
    QVERIFY(app.keys("Escape").value("ok", false));
    QTest::qWait(400);
    QVERIFY2(app.clickWithin("inventory_actions_button", "action_dropdown_label"), app.lastError());
    QVERIFY2(app.wait("action_menu_item_Withdraw"), app.names().dump().c_str());
    QTest::qWait(300);
    e2eLooksShot(app, QStringLiteral("desktop-tab0-actions"), t);
    QVERIFY(app.keys("Escape").value("ok", false));
    QTest::qWait(400);

    // Phone, after the window shrank: every tab's cards, the sheet and the action menu.
    QVERIFY2(app.resize(420, 860), app.lastError());
    QVERIFY2(app.wait("inventory_card_list"), app.names().dump().c_str());
    for (int tab = 6; tab >= 0; --tab) {
      QVERIFY2(app.click(qPrintable(QStringLiteral("tab_%1").arg(tab))), app.names().dump().c_str());
      QTest::qWait(900);
      e2eLooksShot(app, QStringLiteral("phone-tab%1").arg(tab), t);
    }
    QVERIFY(app.click("inventory_filter_button"));
    QVERIFY2(app.wait("inventory_filter_sheet"), app.names().dump().c_str());
    QTest::qWait(700);
    e2eLooksShot(app, QStringLiteral("phone-sheet"), t);
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("inventory_filter_sheet"), 5000);
    QVERIFY2(app.wait("inventory_actions_fab"), app.names().dump().c_str());
    QVERIFY(app.click("inventory_actions_fab"));
    QVERIFY2(app.wait("inventory_action_stock_count"), app.names().dump().c_str());
    QTest::qWait(500);
    e2eLooksShot(app, QStringLiteral("phone-actions"), t);
    QVERIFY(app.click("inventory_actions_fab"));
    QTest::qWait(300);
    QCOMPARE(app.quit(), 0);
    if (dark) {
      QSettings(E2eServers::preferencesFile(), QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
    }
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eInventoryLooks)
#include "tst_e2e_inventory_looks.moc"
