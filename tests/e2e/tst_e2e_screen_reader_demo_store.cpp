// The demo store as a screen reader reads it over the accessibility bus, at 1366 × 768 and at
// 390 × 844: the bus audit (every control a user acts on, and everything that takes the focus,
// has a human name; one node at a time says it has the focus) on the counter with a scanned line,
// its checkout and the sale's view, whose lines can be read; then on every page the sidebar
// opens. Each page is read before a run fails, so that one run lists all that is missing.
#include "demo_server_process.h"
#include "e2e_harness.h"
#include "e2e_screen_reader.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;
using tavoro::test::DemoServerProcess;

namespace {

constexpr const char* kReaderBarcode = "480000000001";  // the README's first: Sparkling Water

// Welcome, sign-in with the demo account (declining the quick-login offer), "Demo Store".
bool readerSignInToDemoStore(RunningApp& app) {
  for (int attempt = 0; attempt < 30 && !app.isVisible("welcome_screen") && !app.isVisible("login_screen"); ++attempt) {
    if (app.isVisible("pos_shell")) return true;
    QTest::qWait(500);
  }
  if (app.isVisible("welcome_screen") && !app.click("welcome_get_started")) return false;
  if (!app.wait("login_screen")) return false;
  if (!app.type("login_email", QStringLiteral("admin@demo.tavoro")) ||
      !app.type("login_password", QStringLiteral("demo1234")) || !app.click("login_submit")) {
    return false;
  }
  if (app.wait("quick_login_save_no", 4000)) app.click("quick_login_save_no");
  if (!app.wait("store_selection_list", 10000)) return false;
  for (int attempt = 0; attempt < 20 && !app.wait("pos_shell", 500); ++attempt) {
    if (app.wait("store_selection_list", 2000)) app.clickItem("store_selection_list", "store_tile_1");
  }
  return app.wait("pos_shell");
}

// The pages the sidebar opens for the demo store's admin: the tiles it shows ("sidebar_item:
// <location>") and the entries of its groups, which show only when a group is open; sorted. (The
// platform's own pages, for a super admin only, are not the store's.)
QStringList readerSidebarLocations(RunningApp& app) {
  QStringList locations{
      "/dashboard",           "/kitchen/orders",        "/pos/attendance",      "/pos/billings",
      "/pos/bookings",        "/pos/customer-returns",  "/pos/customers",       "/pos/expenses",
      "/pos/inventory",       "/pos/market-basket",     "/pos/orders",          "/pos/plans",
      "/pos/products",        "/pos/purchase-orders",   "/pos/reports",         "/pos/services",
      "/pos/subscriptions",   "/pos/supplier-returns",  "/pos/suppliers",       "/pos/supplies",
      "/pos/warranties",      "/settings/product-setup", "/settings/receipt-printer", "/settings/profile"};
  for (const Json& name : app.names()) {
    const QString text = name.is_string() ? QString::fromStdString(name.get<std::string>()) : QString();
    if (text.startsWith(QLatin1String("sidebar_item:"))) locations << text.mid(13);
  }
  locations.removeDuplicates();
  locations.sort();
  return locations;
}

void readerSizes() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::newRow("desktop") << 1366 << 768;
  QTest::newRow("phone") << 390 << 844;
}

}  // namespace

class TstE2eScreenReaderDemoStore : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_server.start(), qPrintable(_server.error()));
    _bundle = std::make_unique<BundleCopy>(_server.apiUrl());
    QVERIFY(_bundle->ok());
  }

  void aSaleOverTheBus_data() { readerSizes(); }
  void aSaleOverTheBus() {
    QFETCH(int, width);
    QFETCH(int, height);
    const bool desktop = width > 1000;
    RunningApp app(_bundle->program(), E2eServers::socketName("screen-reader-sale"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    BusTree bus(app.processId());
    QVERIFY2(bus.waitForApp(), qPrintable(bus.error()));
    QVERIFY2(readerSignInToDemoStore(app), app.names().dump().c_str());
    bool onBus = true;

    // The code is scanned on the desktop page (its search box takes the scanner's Enter); the
    // phone page shows the same cart.
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/counter"));
    QVERIFY2(app.wait("counter_search_input", 10000), app.names().dump().c_str());
    QTest::qWait(1000);  // the catalogue's first page
    QVERIFY(app.type("counter_search_input", QString::fromLatin1(kReaderBarcode)));
    app.keys("Return", "counter_search_input");
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("cart_line_list", 0).join(u' ').contains(QStringLiteral("Sparkling Water")), 10000);
    QVERIFY2(app.resize(width, height), app.lastError());
    if (!desktop) {
      QVERIFY2(app.wait("counter_cart_button"), app.names().dump().c_str());
      QTest::qWait(800);
      onBus = everyControlNamedBothWays(app, bus, "the phone counter") && onBus;
      QVERIFY(app.click("counter_cart_button"));
      QVERIFY2(app.wait("counter_cart_sheet"), app.names().dump().c_str());
      QVERIFY2(app.resize(width, height), app.lastError());  // the drawer's slide is over
    }
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("cart_line_list", 0).join(u' ').contains(QStringLiteral("Sparkling Water")), 10000);
    QTest::qWait(500);
    dumpBusTree(bus, "the cart");
    onBus = everyControlNamedBothWays(app, bus, desktop ? "the counter with a line" : "the phone cart") && onBus;
    QVERIFY2(bus.find([](const BusNode& n) {
      return n.role == QLatin1String("push button") && n.name.startsWith(QLatin1String("Increase quantity of ")) &&
             n.name.contains(QLatin1String("Sparkling Water"));
    }), "the cart line's controls are not on the bus");

    QVERIFY(app.click("cart_checkout_button"));
    QVERIFY2(app.wait("exact_amount_button", 10000), app.names().dump().c_str());
    QTest::qWait(800);
    onBus = everyControlNamedBothWays(app, bus, "the checkout") && onBus;
    QVERIFY(app.click("exact_amount_button"));
    QVERIFY(app.click("place_order_button"));
    // The desktop asks to confirm; the phone places the order at once.
    if (desktop) {
      QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
      QTest::qWait(300);
      onBus = everyControlNamedBothWays(app, bus, "the order's confirmation") && onBus;
      QVERIFY(app.click("form_submit"));
    }

    // The sale's view (the warranty view on the desktop, the receipt sheet on the phone): its
    // lines are read, not only painted.
    QVERIFY2(app.wait(desktop ? "warranty_order_line_0" : "pos_receipt_close_button", 15000), app.names().dump().c_str());
    QTest::qWait(800);
    dumpBusTree(bus, "the sale's view");
    QVERIFY2(bus.find([](const BusNode& n) {
      return n.name.contains(QLatin1String("Sparkling Water")) || n.text.contains(QLatin1String("Sparkling Water"));
    }), "the sale's line cannot be read over the bus");
    onBus = everyControlNamedBothWays(app, bus, "the sale's view") && onBus;
    QVERIFY2(onBus, "findings over the accessibility bus (listed above)");
    QCOMPARE(app.quit(), 0);
  }

  void everySidebarPageOverTheBus_data() { readerSizes(); }
  void everySidebarPageOverTheBus() {
    QFETCH(int, width);
    QFETCH(int, height);
    RunningApp app(_bundle->program(), E2eServers::socketName("screen-reader-pages"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    BusTree bus(app.processId());
    QVERIFY2(bus.waitForApp(), qPrintable(bus.error()));
    QVERIFY2(readerSignInToDemoStore(app), app.names().dump().c_str());
    // The sidebar's pages as the desktop lists them; the phone opens the same locations.
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("sidebar_item:/pos/orders", 10000), app.names().dump().c_str());
    const QStringList locations = readerSidebarLocations(app);
    QVERIFY2(locations.size() > 5, qPrintable(locations.join(u',')));
    QVERIFY2(app.resize(width, height), app.lastError());
    bool onBus = true;
    for (const QString& location : locations) {
      if (!app.go(location.toUtf8().constData())) {
        qWarning("%s: the router did not go there", qPrintable(location));
        onBus = false;
        continue;
      }
      QTest::qWait(1500);  // its first reads
      if (app.isVisible("toastClose")) app.click("toastClose");
      onBus = everyControlNamedBothWays(app, bus, qPrintable(location)) && onBus;
    }
    QVERIFY2(onBus, qPrintable(QStringLiteral("findings over the accessibility bus on the pages %1 (listed above)")
                                   .arg(locations.join(QStringLiteral(", ")))));
    QCOMPARE(app.quit(), 0);
  }

 private:
  DemoServerProcess _server;
  std::unique_ptr<BundleCopy> _bundle;
};

TAVORO_TEST_MAIN(TstE2eScreenReaderDemoStore)
#include "tst_e2e_screen_reader_demo_store.moc"
