// The dashboard's cards and short lists in the real bundle, on the "dashboard_panels" demo page at
// 1366 × 768: a tap on the tappable stat card reports it and one on the inert card does nothing;
// the order row without an id stays put, the one with an id opens that order's page through the
// app's router (shown by the router's placeholder with its location).
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::e2e;

class TstE2eDashboardPanels : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    routeOneStoreSignIn(*_servers.backend);
  }

  void cardsReportTapsAndAnOrderRowOpensItsPage() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("dashboard_panels"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.openDemo("dashboard_panels"), app.lastError());
    QVERIFY2(app.wait("demo_order_with_id"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("Store Overview")));
    QVERIFY(app.hasText(QStringLiteral("Unpaid Orders")));
    QVERIFY(app.hasText(QStringLiteral("Payment Methods")));
    QVERIFY(app.hasText(QStringLiteral("Top Products")));
    app.grab(E2eServers::shots() + QStringLiteral("/dashboard-panels-1.png"));

    QCOMPARE(app.text("demo_status"), QStringLiteral("none"));
    QVERIFY(app.click("demo_stat_inert"));
    QTest::qWait(50);
    QCOMPARE(app.text("demo_status"), QStringLiteral("none"));
    QVERIFY(app.click("demo_stat_tappable"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("demo_status"), QStringLiteral("Today's Sales"), 5000);

    // Without an id the row is inert: the demo page stays over the shell (a move of the router
    // would close it) and no order page opens beneath it.
    const auto orderPageShown = [&app] {
      return app.isVisible("placeholder_page_location") &&
             app.text("placeholder_page_location").startsWith(QStringLiteral("/pos/orders"));
    };
    QVERIFY(app.click("demo_order_without_id"));
    QTest::qWait(300);
    QVERIFY(app.isVisible("dashboard_panels_demo"));
    QVERIFY(!orderPageShown());

    QVERIFY(app.click("demo_order_with_id"));
    QTRY_VERIFY_WITH_TIMEOUT(orderPageShown(), 10000);
    QCOMPARE(app.text("placeholder_page_location"), QStringLiteral("/pos/orders/1042?reference=ORD-1042"));
    QVERIFY(!app.isVisible("dashboard_panels_demo"));
    app.grab(E2eServers::shots() + QStringLiteral("/dashboard-panels-2-order.png"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
};

TAVORO_TEST_MAIN(TstE2eDashboardPanels)
#include "tst_e2e_dashboard_panels.moc"
