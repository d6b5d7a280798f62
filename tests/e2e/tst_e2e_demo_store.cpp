// The demo store as `scripts/run` starts it: the demo server with its seed, on a free port, and
// the bundle pointed at the address it prints (the app's own settings name no server). The
// README's account signs in, picks "Demo Store", opens the counter, scans a README barcode, pays
// cash, and the sale's view shows the line; the sale took the stock, the inventory lists the
// seeded records, and the orders list shows the sale, which opens on its page with its payment.
// Nothing on the road shows an error (the app's socket joins the server's live channel).
// The warranties views over the seeded store, at 1366 × 768 and 390 × 844, light and dark: the
// three tabs, the order picker, the registration from a seeded order, the manual form, a warranty
// item's page and (on the desktop) its quick view ("demo-warranties-*.png"). The market basket of
// the seeded month's sales, as a table and as cards, light and dark ("demo-market-basket-*.png").
// Every report the reports page asks, for this month and for all time, answered from the seeded
// records with figures that agree with each other.
// The notifications centre over the seeded notices: the side panel, the inbox page and a notice's
// page at both sizes, light and dark ("demo-notifications-*.png"); the three tabs' pages, paging,
// the count falling with a read mark, marking all read, a delete, and the refusals of bad bodies.
// The assistant over the seeded chats: a question the demo server answers in the side panel, the
// panel's history, a seeded chat with its notice cards, the history page and that chat's page at
// both sizes, light and dark ("demo-zelka-*.png").
#include "demo_server_process.h"
#include "e2e_harness.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QSettings>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <set>

using namespace tavoro;
using namespace tavoro::e2e;
using tavoro::test::DemoServerProcess;

namespace {

using DemoJson = DemoServerProcess::Json;

constexpr const char* kDemoBarcode = "480000000001";  // the README's first
const QString kDemoItem = QStringLiteral("Sparkling Water (500 ml)");

// The sum of `key` over the rows.
double demoReportSum(const DemoJson& rows, const char* key) {
  double sum = 0;
  for (const DemoJson& row : rows) sum += DemoServerProcess::number(row.at(key));
  return sum;
}

// Money sums of rounded figures agree to a few cents.
bool demoReportSame(double a, double b) { return std::abs(a - b) < 0.05; }

// The inbox search body as the client builds it.
DemoJson demoNoticesBody(qint64 page, DemoJson filters, qint64 limit = 20) {
  return DemoJson{{"page", page}, {"limit", limit}, {"sort_by", "created_at"}, {"order_by", "DESC"}, {"filters", std::move(filters)}};
}

// The page envelope as the client's strict page reader takes it; the failure, or empty.
std::string demoNoticesPageFault(const DemoJson& page) {
  if (!page.is_object() || !page["data"].is_array()) return "no data list: " + page.dump();
  for (const char* key : {"total", "page", "last_page", "limit"}) {
    if (!page[key].is_number_integer()) return std::string(key) + " is no integer";
  }
  for (const char* key : {"has_next_page", "has_previous_page"}) {
    if (!page[key].is_boolean()) return std::string(key) + " is no flag";
  }
  for (const DemoJson& row : page["data"]) {
    if (!row.is_object() || !row["id"].is_number_integer() || !row["is_read"].is_boolean() ||
        !row["title"].is_string() || !QDateTime::fromString(QString::fromStdString(row["created_at"].get<std::string>()), Qt::ISODateWithMs).isValid()) {
      return "a notice not as the client reads it: " + row.dump();
    }
  }
  return {};
}

}  // namespace

class TstE2eDemoStore : public QObject {
  Q_OBJECT

  // Welcome, sign-in with the demo account (declining the quick-login offer), "Demo Store".
  bool signInToDemoStore(RunningApp& app) {
    // The welcome page shows only until it has been passed once.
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
      // Store 1 of the seed, "Demo Store".
      if (app.wait("store_selection_list", 2000)) app.clickItem("store_selection_list", "store_tile_1");
    }
    return app.wait("pos_shell");
  }

  // The run's preferences with the theme set, for a test that photographs one: when no earlier
  // test has started the app (a test run alone), one start up to the shell writes the file first.
  // Empty when the app still wrote none.
  QString themedPreferences(bool dark) {
    QString preferences = E2eServers::preferencesFile();
    if (preferences.isEmpty()) {
      RunningApp app(_bundle->program(), E2eServers::socketName("demo-preferences"));
      if (app.connectDriver() && signInToDemoStore(app)) app.quit();
      preferences = E2eServers::preferencesFile();
    }
    if (!preferences.isEmpty()) QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), dark);
    return preferences;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(_server.start(), qPrintable(_server.error()));
    QCOMPARE(_server.signIn("admin@demo.tavoro").status, 200);
    _bundle = std::make_unique<BundleCopy>(_server.apiUrl());
    QVERIFY(_bundle->ok());
    QDir().mkpath(E2eServers::shots());
  }

  void aWrongPasswordIsRefused() {
    RunningApp app(_bundle->program(), E2eServers::socketName("demo-refused"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(app.wait("welcome_screen"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.click("welcome_get_started"));
    QVERIFY2(app.wait("login_screen"), app.names().dump().c_str());
    QVERIFY(app.type("login_email", QStringLiteral("admin@demo.tavoro")));
    QVERIFY(app.type("login_password", QStringLiteral("not-the-password")));
    QVERIFY(app.click("login_submit"));
    QVERIFY2(app.waitForText(QStringLiteral("Invalid credentials")), app.names().dump().c_str());
    QVERIFY(app.isVisible("login_screen"));
    QCOMPARE(app.quit(), 0);
  }

  void aSaleInTheDemoStore() {
    const double before = _server.stockOf(kDemoBarcode);
    QVERIFY(before >= 1);

    RunningApp app(_bundle->program(), E2eServers::socketName("demo-sale"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToDemoStore(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    QVERIFY2(app.wait("dashboard_go_to_pos", 10000), app.names().dump().c_str());
    QTest::qWait(1500);  // the dashboard's figures, from the seeded sales
    app.grab(E2eServers::shots() + QStringLiteral("/demo-store-0-dashboard.png"));
    QVERIFY(app.click("dashboard_go_to_pos"));
    QVERIFY2(app.wait("counter_screen_desktop"), app.names().dump().c_str());
    QVERIFY2(app.wait("counter_search_input"), app.names().dump().c_str());
    QTest::qWait(1000);  // the catalogue's first page
    app.grab(E2eServers::shots() + QStringLiteral("/demo-store-1-counter.png"));
    QVERIFY(app.type("counter_search_input", QString::fromLatin1(kDemoBarcode)));
    app.keys("Return", "counter_search_input");
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("cart_line_list", 0).join(u' ').contains(kDemoItem), 10000);
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/demo-store-2-cart.png"));

    QVERIFY(app.click("cart_checkout_button"));
    QVERIFY2(app.wait("exact_amount_button"), app.names().dump().c_str());
    QVERIFY(app.click("exact_amount_button"));
    QVERIFY(app.click("place_order_button"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.click("form_submit"));

    // The store has warranties: the sale ends on its warranty view, which lists the order's line
    // and puts no warranty on a bottle of water; registering gives it none.
    const auto registered = [this] {
      return _server.call("POST", QStringLiteral("/admin/1/warranties/registrations/search"), DemoJson{{"page", 1}, {"limit", 1}})
          .data()["total"];
    };
    const DemoJson registeredBefore = registered();
    QVERIFY2(app.wait("orderWarrantyScreen", 15000), app.names().dump().c_str());
    QVERIFY2(app.wait("warranty_order_line_0"), app.names().dump().c_str());
    QVERIFY2(app.wait("warranty_item_rows", 10000), app.names().dump().c_str());
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/demo-store-3-sale.png"));
    QVERIFY2(app.waitForText(QStringLiteral("Order placed successfully")), app.names().dump().c_str());
    QVERIFY2(app.waitForText(QStringLiteral("Sparkling Water")), app.names().dump().c_str());
    QVERIFY2(app.waitForText(QStringLiteral("₱ 30.00")), app.names().dump().c_str());  // a bottle's price in pesos
    QTRY_COMPARE_WITH_TIMEOUT(_server.stockOf(kDemoBarcode), before - 1, 5000);
    QVERIFY(!app.isVisible("toastCard"));  // no error on the road, nor from the live channel
    QVERIFY(app.click("warranty_register"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("orderWarrantyScreen"), 5000);
    QCOMPARE(registered(), registeredBefore);

    // The inventory lists the seeded stock.
    QVERIFY(app.go("/pos/inventory"));
    QVERIFY2(app.wait("inventory_desktop_view"), app.names().dump().c_str());
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 0).isEmpty(), 15000);
    QTest::qWait(800);
    app.grab(E2eServers::shots() + QStringLiteral("/demo-store-4-inventory.png"));

    // Today's orders list the sale, newest first; it opens on its page with its payment.
    QVERIFY(app.go("/pos/orders"));
    QVERIFY2(app.wait("orders_table"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).contains(QStringLiteral("Paid")), 15000);
    QVERIFY2(app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("Sparkling Water")),
             qPrintable(app.rowTexts("datatable_body", 0).join(QLatin1Char('|'))));
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/demo-store-5-orders.png"));
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("order_details_document", 15000), app.names().dump().c_str());
    QVERIFY(!app.isVisible("order_details_not_found"));
    QVERIFY(app.clickWithin("order_details_tabs", "tab_1"));
    QVERIFY2(app.wait("order_payments_table", 10000), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 0).isEmpty(), 10000);
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/demo-store-6-order.png"));
    QVERIFY(!app.isVisible("toastCard"));
    QCOMPARE(app.quit(), 0);
  }

  void warrantiesLooks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void warrantiesLooks() {
    QFETCH(bool, dark);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString preferences = themedPreferences(dark);
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    RunningApp app(_bundle->program(), E2eServers::socketName("demo-warranties"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToDemoStore(app), app.names().dump().c_str());
    const auto shot = [&](const char* size, const char* view) {
      QTest::qWait(700);
      app.grab(E2eServers::shots() +
               QStringLiteral("/demo-warranties-%1-%2-%3.png").arg(QLatin1String(size), QLatin1String(view), theme));
    };
    for (const auto& [width, height, size] : {std::tuple{1366, 768, "desktop"}, std::tuple{390, 844, "phone"}}) {
      const bool desktop = width > 1000;
      QVERIFY2(app.resize(width, height), app.lastError());
      QVERIFY(app.go("/pos/warranties"));
      QVERIFY2(app.wait(desktop ? "warranties_desktop_view" : "warranties_phone_view", 10000), app.names().dump().c_str());
      const char* list = desktop ? "datatable_body" : "card_list";  // the tab's table or cards
      QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts(list, 0).isEmpty(), 10000);
      shot(size, "items");
      for (int tab : {1, 2}) {
        QVERIFY(app.clickWithin("warranties_tab_bar", qPrintable(QStringLiteral("tab_%1").arg(tab))));
        QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts(list, 0).isEmpty(), 10000);
        shot(size, tab == 1 ? "claims" : "policies");
      }
      QVERIFY(app.clickWithin("warranties_tab_bar", "tab_0"));
      QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts(list, 0).isEmpty(), 10000);
      if (desktop) {
        QVERIFY(app.clickAt("datatable_body", 150, 24));
        QVERIFY2(app.wait("registration_details_cards", 10000), app.names().dump().c_str());
        shot(size, "quick-view");
        QVERIFY(app.keys("Escape").value("ok", false));
        QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("registration_details_sidebar"), 5000);
      }
      QVERIFY(app.click(desktop ? "warranties_create_button" : "warranties_create_fab"));
      QVERIFY2(app.wait("select_warranty_order_list", 10000), app.names().dump().c_str());
      QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("select_warranty_order_list", 0).isEmpty(), 10000);
      shot(size, "order-picker");
      QVERIFY(app.keys("Escape").value("ok", false));
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("select_warranty_order"), 5000);

      QVERIFY(app.go("/pos/warranties/registrations/new?orderId=15"));
      QVERIFY2(app.wait("registration_lines", 10000), app.names().dump().c_str());
      shot(size, "from-order");
      QVERIFY(app.go("/pos/warranties/registrations/create"));
      QVERIFY2(app.wait("create_registration_fields", 10000), app.names().dump().c_str());
      shot(size, "manual");
      QVERIFY(app.go("/pos/warranties/registrations/1?name=Wireless%20Earbuds"));
      QVERIFY2(app.wait("registration_details_cards", 10000), app.names().dump().c_str());
      shot(size, "item");
      QVERIFY(app.go("/pos/warranties"));  // the pages above made anew at the next size
      QVERIFY2(app.wait(desktop ? "warranties_desktop_view" : "warranties_phone_view", 10000), app.names().dump().c_str());
    }
    QVERIFY(!app.isVisible("toastCard"));
    QCOMPARE(app.quit(), 0);
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

  void marketBasketLooks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void marketBasketLooks() {
    QFETCH(bool, dark);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString preferences = themedPreferences(dark);
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    RunningApp app(_bundle->program(), E2eServers::socketName("demo-market-basket"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToDemoStore(app), app.names().dump().c_str());
    for (const auto& [width, height, size] : {std::tuple{1366, 768, "desktop"}, std::tuple{390, 844, "phone"}}) {
      QVERIFY2(app.resize(width, height), app.lastError());
      QVERIFY(app.go(width > 1000 ? "/pos/market-basket" : "/pos/market-basket?phone=1"));
      if (width > 1000) {
        QVERIFY2(app.wait("market_basket_table", 10000), app.names().dump().c_str());
        QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 0).isEmpty(), 10000);
      } else {
        QVERIFY2(app.wait("market_basket_list", 10000), app.names().dump().c_str());
        QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("market_basket_list", 2).isEmpty(), 10000);
      }
      QTest::qWait(700);
      app.grab(E2eServers::shots() + QStringLiteral("/demo-market-basket-%1-%2.png").arg(QLatin1String(size), theme));
    }
    QVERIFY(!app.isVisible("toastCard"));
    QCOMPARE(app.quit(), 0);
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

  void reportsLooks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  // The reports page of Demo Store, its three tabs at both sizes, without an error toast.
  void reportsLooks() {
    QFETCH(bool, dark);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString preferences = themedPreferences(dark);
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    RunningApp app(_bundle->program(), E2eServers::socketName("demo-reports"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToDemoStore(app), app.names().dump().c_str());
    for (const auto& [width, height, size] : {std::tuple{1366, 768, "desktop"}, std::tuple{390, 844, "phone"}}) {
      QVERIFY2(app.resize(width, height), app.lastError());
      QVERIFY(app.go("/pos/reports"));
      const char* const overviews[] = {"reports_sales_overview", "reports_inventory_overview",
                                       "reports_financial_overview"};
      for (int tab = 0; tab < 3; ++tab) {
        // The page stays at the second size: its first tab is chosen again.
        QVERIFY2(app.wait("reports_tab_bar"), app.names().dump().c_str());
        QVERIFY(app.clickWithin("reports_tab_bar", QStringLiteral("tab_%1").arg(tab).toUtf8().constData()));
        QVERIFY2(app.wait(overviews[tab], 10000), app.names().dump().c_str());
        QTest::qWait(700);
        app.grab(E2eServers::shots() +
                 QStringLiteral("/demo-reports-%1-%2-%3.png").arg(tab).arg(QLatin1String(size), theme));
      }
    }
    QVERIFY(!app.isVisible("toastCard"));
    QCOMPARE(app.quit(), 0);
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

  void notificationsLooks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  // The notifications centre over the seeded notices: the side panel and a notice in it, the inbox
  // page and a notice's page at 1366 × 768, the page and a notice's page at 390 × 844, without an
  // error toast. (Opening the newest notice marks it read on the server, as a user's would.)
  void notificationsLooks() {
    QFETCH(bool, dark);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString preferences = themedPreferences(dark);
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    RunningApp app(_bundle->program(), E2eServers::socketName("demo-notifications"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToDemoStore(app), app.names().dump().c_str());
    const auto shot = [&](const char* view) {
      QTest::qWait(700);
      app.grab(E2eServers::shots() + QStringLiteral("/demo-notifications-%1-%2.png").arg(QLatin1String(view), theme));
    };
    // The seed's newest notice: critical stock with figures and flagged products.
    const auto newestShown = [&] { return app.rowTexts("notifications_list", 1).value(0).contains(QStringLiteral("Out of stock: 2 products")); };
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("app_notification_button", 10000), app.names().dump().c_str());
    QVERIFY(app.click("app_notification_button"));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_notifications_slot"), 380, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(newestShown(), 10000);
    shot("panel-desktop");
    QVERIFY2(app.clickItem("notifications_list", "notification-1"), app.lastError());
    QVERIFY2(app.wait("notification_detail_body"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Ask Zelka about this")));
    shot("panel-details-desktop");
    QVERIFY(app.click("notifications_panel_back"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("notification_detail_body"), 5000);
    QVERIFY(app.click("notifications_panel_close"));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_notifications_slot"), 0, 5000);
    for (const auto& [width, height, size] : {std::tuple{1366, 768, "desktop"}, std::tuple{390, 844, "phone"}}) {
      QVERIFY2(app.resize(width, height), app.lastError());
      QVERIFY(app.go("/pos/notifications"));
      QVERIFY2(app.wait("notifications_screen", 10000), app.names().dump().c_str());
      QTRY_VERIFY_WITH_TIMEOUT(newestShown(), 10000);
      shot(qPrintable(QStringLiteral("page-") + QLatin1String(size)));
      QVERIFY(app.go("/pos/notifications/details?id=1"));
      QVERIFY2(app.wait("notification_details_screen", 10000), app.names().dump().c_str());
      QVERIFY(app.waitForText(QStringLiteral("Ask Zelka about this")));
      shot(qPrintable(QStringLiteral("details-") + QLatin1String(size)));
    }
    QVERIFY(!app.isVisible("toastCard"));
    QCOMPARE(app.quit(), 0);
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

  void zelkaLooks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  // The assistant over the seeded chats: a question answered by the demo server in the side panel,
  // the panel's history and a seeded chat with its notice cards at 1366 × 768, the history page and
  // that chat's page at both sizes, without an error toast. (The question stays on the server as a
  // chat of Demo Store.)
  void zelkaLooks() {
    QFETCH(bool, dark);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString preferences = themedPreferences(dark);
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    RunningApp app(_bundle->program(), E2eServers::socketName("demo-zelka"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToDemoStore(app), app.names().dump().c_str());
    const auto shot = [&](const char* view) {
      QTest::qWait(700);
      app.grab(E2eServers::shots() + QStringLiteral("/demo-zelka-%1-%2.png").arg(QLatin1String(view), theme));
    };
    const auto bubble = [&](int row) { return app.rowTexts("zelka_conversation_list", row).value(0); };
    // The seed's newest chat of Demo Store, started from its out-of-stock notice.
    const auto seededListed = [&] {
      for (int row = 0; row < 8; ++row) {
        if (app.rowTexts("zelka_history_list", row).value(0).startsWith(QStringLiteral("Out of stock: 2 products"))) return true;
      }
      return false;
    };
    const auto seededOpen = [&] { return bubble(0).startsWith(QStringLiteral("Why did these two run out")); };

    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("app_zelka_button", 10000), app.names().dump().c_str());
    QVERIFY(app.click("app_zelka_button"));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_zelka_slot"), 380, 5000);
    QVERIFY(app.type("zelka_input", QStringLiteral("How are sales today?")));
    QVERIFY2(app.keys("Return", "zelka_input").value("ok", false), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(bubble(1), QStringLiteral("How are sales today?"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!bubble(2).isEmpty(), 15000);  // the typing row has no text
    QVERIFY2(!bubble(2).startsWith(QStringLiteral("Sorry")), qPrintable(bubble(2)));
    shot("panel-desktop");
    QVERIFY(app.click("zelka_panel_history"));
    QVERIFY2(app.wait("zelka_history_list"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(seededListed(), 10000);
    QVERIFY2(app.rowTexts("zelka_history_list", 0).value(0).startsWith(QStringLiteral("How are sales today")),
             qPrintable(app.rowTexts("zelka_history_list", 0).value(0)));
    shot("panel-history-desktop");
    QVERIFY2(app.clickItem("zelka_history_list", "zelka_chat_1"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(seededOpen(), 10000);
    shot("panel-stored-desktop");
    QVERIFY(app.click("zelka_panel_close"));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_zelka_slot"), 0, 5000);
    for (const auto& [width, height, size] : {std::tuple{1366, 768, "desktop"}, std::tuple{390, 844, "phone"}}) {
      QVERIFY2(app.resize(width, height), app.lastError());
      QVERIFY(app.go("/pos/zelka/history"));
      QVERIFY2(app.wait("zelka_history_screen", 10000), app.names().dump().c_str());
      QTRY_VERIFY_WITH_TIMEOUT(seededListed(), 10000);
      shot(qPrintable(QStringLiteral("history-") + QLatin1String(size)));
      QVERIFY2(app.clickItem("zelka_history_list", "zelka_chat_1"), app.lastError());
      QVERIFY2(app.wait("zelka_chat_screen", 10000), app.names().dump().c_str());
      QTRY_VERIFY_WITH_TIMEOUT(seededOpen(), 10000);
      shot(qPrintable(QStringLiteral("page-") + QLatin1String(size)));
    }
    QVERIFY(!app.isVisible("toastCard"));
    QCOMPARE(app.quit(), 0);
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

  // The fourteen report sections of Demo Store as the client asks them: the period's dates (none
  // for all time), the granularity the client picks for it, the sections' "limit" 5 and the
  // sheets' pages. Each answer has the shape the client reads, the main figures are not zero, and
  // the sections agree: the sales total is the sum of the payment methods, of the chart's points
  // and, with the discounts, of the items and categories sold; the financial figures add up.
  void reportsAnswerFromTheSeed_data() {
    QTest::addColumn<QString>("dates");
    QTest::addColumn<QString>("granularity");
    const QDate today = QDateTime::currentDateTimeUtc().date();  // the demo company keeps UTC
    QTest::newRow("this month") << QStringLiteral("start_date=%1&end_date=%2&")
                                       .arg(QDate(today.year(), today.month(), 1).toString(Qt::ISODate),
                                            today.toString(Qt::ISODate))
                                << (today.day() == 1 ? "hourly" : today.day() <= 7 ? "daily" : "weekly");
    QTest::newRow("all time") << QString() << "yearly";
  }
  void reportsAnswerFromTheSeed() {
    QFETCH(QString, dates);
    QFETCH(QString, granularity);
    const auto get = [&](const char* section, const QString& extras = {}) {
      const auto answer = _server.call("GET", QStringLiteral("/admin/1/reports/") + QLatin1String(section) + u'?' + dates + extras);
      if (answer.status != 200) qWarning() << section << answer.status << answer.body.dump().c_str();
      return answer.status == 200 ? answer.data() : DemoJson();
    };
    const auto figure = [](const DemoJson& value) { return DemoServerProcess::number(value); };

    // Sales summary.
    const DemoJson stats = get("sales-summary/stats");
    const double sales = figure(stats["total_sales"]["total"]);
    const double orders = figure(stats["total_orders"]["count"]);
    QVERIFY2(sales > 0 && orders > 0, stats.dump().c_str());
    QVERIFY(demoReportSame(figure(stats["avg_order_value"]["total"]), sales / orders));
    QVERIFY(stats["unpaid"]["count"].is_number_integer() && stats["total_sales"]["change_percentage"].is_number());
    const DemoJson trend = get("sales-summary/daily-sales", QStringLiteral("granularity=") + granularity)["sales"];
    QVERIFY2(!trend.empty() && trend[0]["label"].is_string(), trend.dump().c_str());
    QVERIFY2(demoReportSame(demoReportSum(trend, "total"), sales), trend.dump().c_str());
    QCOMPARE(demoReportSum(trend, "orders"), orders);
    const DemoJson methods = get("sales-summary/payment-method-breakdown")["payment_methods"];
    QVERIFY2(demoReportSame(demoReportSum(methods, "total_amount"), sales), methods.dump().c_str());
    QCOMPARE(demoReportSum(methods, "orders"), orders);
    QVERIFY(std::abs(demoReportSum(methods, "percentage") - 100) < 0.1);
    const DemoJson discounts = get("sales-summary/discount-summary");
    const double discounted = figure(discounts["total_discount"]);
    QVERIFY2(discounted > 0 && discounts["total_applied"].get<int>() >= 1, discounts.dump().c_str());
    QVERIFY(demoReportSame(demoReportSum(discounts["items"], "total_discount"), discounted));
    QVERIFY(discounts["items"][0]["label"].is_string());

    // The ranked lists: five rows for a section, a page with its total for a sheet; the whole list
    // sold what the sales took before their discounts.
    for (const auto& [section, key] : {std::pair{"sales-summary/top-products", "products"},
                                       std::pair{"sales-summary/sold-by-category", "categories"}}) {
      const DemoJson top = get(section, QStringLiteral("limit=5"))[key];
      QVERIFY2(!top.empty() && top.size() <= 5 && top[0]["rank"] == 1, top.dump().c_str());
      const DemoJson page = get(section, QStringLiteral("page=1&limit=30"));
      QVERIFY2(page["total"].get<qint64>() >= qint64(page["data"].size()) && page["data"].size() <= 30 &&
                   page["total_pages"].get<qint64>() >= 1,
               page.dump().c_str());
      QVERIFY(page["data"][0] == top[0]);
      const DemoJson all = get(section, QStringLiteral("page=1&limit=1000"))["data"];
      QVERIFY(demoReportSame(demoReportSum(all, "revenue"), sales + discounted));
      for (std::size_t i = 1; i < all.size(); ++i) QVERIFY(figure(all[i - 1]["revenue"]) >= figure(all[i]["revenue"]));
    }

    // Inventory: the stock as it stands, and the period's movements (the sales among them).
    const DemoJson stock = get("inventory-report/stats");
    QVERIFY2(stock["total_items"].get<qint64>() > 0 && figure(stock["total_value"]) > 0, stock.dump().c_str());
    const DemoJson movement = get("inventory-report/stock-in-vs-out")["data"];
    const double out = demoReportSum(movement, "stock_out");
    QVERIFY2(out > 0 && movement[0]["date"].is_string(), movement.dump().c_str());
    if (dates.isEmpty()) QVERIFY(demoReportSum(movement, "stock_in") > 0);
    const DemoJson movers = get("inventory-report/top-fast-moving", QStringLiteral("limit=5&page=1"));
    QVERIFY2(!movers["data"].empty() && movers["data"].size() <= 5 && movers["total"].get<qint64>() >= 5,
             movers.dump().c_str());
    const DemoJson allMovers = get("inventory-report/top-fast-moving", QStringLiteral("limit=1000&page=1"))["data"];
    QVERIFY(demoReportSame(demoReportSum(allMovers, "stock_out"), out));
    QVERIFY(allMovers[0] == movers["data"][0]);
    const DemoJson byCategory = get("inventory-report/inventory-by-category", QStringLiteral("limit=5"))["data"];
    QVERIFY2(!byCategory.empty() && byCategory.size() <= 5 && byCategory[0]["category_name"].is_string(),
             byCategory.dump().c_str());
    QVERIFY(demoReportSum(byCategory, "total_items") <= double(stock["total_items"].get<qint64>()));

    // Financial.
    const DemoJson finance = get("financial-report/stats");
    const double expenses = figure(finance["total_expenses"]);
    QVERIFY2(demoReportSame(figure(finance["total_revenue"]), sales) && expenses > 0 && figure(finance["cogs"]) > 0,
             finance.dump().c_str());
    QVERIFY(demoReportSame(figure(finance["net_profit"]), sales - figure(finance["cogs"]) - expenses));
    const DemoJson versus = get("financial-report/revenue-vs-expenses", QStringLiteral("granularity=") + granularity)["data"];
    QVERIFY2(demoReportSame(demoReportSum(versus, "revenue"), sales), versus.dump().c_str());
    QVERIFY(demoReportSame(demoReportSum(versus, "expenses"), expenses));
    const DemoJson spent = get("financial-report/expense-breakdown")["data"];
    QVERIFY2(demoReportSame(demoReportSum(spent, "amount"), expenses) && spent[0]["category"].is_string(),
             spent.dump().c_str());
    const DemoJson streams = get("financial-report/revenue-streams")["data"];
    QVERIFY2(demoReportSame(demoReportSum(streams, "amount"), sales) && streams[0]["change"].is_number(),
             streams.dump().c_str());
  }

  // Malformed report queries are refused with the reason, as the other demo routes refuse them.
  void reportsRefuseBadQueries() {
    for (const auto& [query, message] :
         {std::pair{"sales-summary/stats?start_date=2026-02-30", "The start date is not a valid date."},
          std::pair{"financial-report/stats?start_date=2026-03-02&end_date=2026-03-01",
                    "The end date must not be before the start date."},
          std::pair{"sales-summary/daily-sales?granularity=fortnightly",
                    "The granularity must be hourly, daily, weekly, monthly or yearly."},
          std::pair{"sales-summary/top-products?page=0&limit=30", "The page and the limit must be whole numbers from 1."},
          std::pair{"inventory-report/top-fast-moving?limit=five", "The page and the limit must be whole numbers from 1."}}) {
      const auto answer = _server.call("GET", QStringLiteral("/admin/1/reports/") + QLatin1String(query));
      QCOMPARE(answer.status, 422);
      QCOMPARE(answer.body["message"].get<std::string>(), std::string(message));
    }
  }

  // The seeded notices of Demo Store as the inbox asks them (the tabs' filters, pages of 20, the
  // count as a search with "limit" 1), and the changes: a read mark lowers the count once, a
  // deleted notice is gone (404 after), marking all read leaves none unread in either store.
  // This case changes the seeded notices, so it runs after the app's runs above.
  void notificationsAnswerFromTheSeed() {
    const auto search = [&](const DemoJson& body) {
      const auto answer = _server.call("POST", QStringLiteral("/notifications/search"), body);
      if (answer.status != 200) qWarning() << answer.status << answer.body.dump().c_str();
      return answer.status == 200 ? answer.data() : DemoJson();
    };
    const auto unread = [&](const char* storeId) {
      const DemoJson count = search(demoNoticesBody(1, DemoJson{{"store_id", storeId}, {"is_read", false}}, 1));
      return count["data"].size() <= 1 ? count["total"].get<qint64>() : -1;
    };

    // "All": two pages, newest first across both, every notice Demo Store's and none twice.
    const DemoJson first = search(demoNoticesBody(1, DemoJson{{"store_id", "1"}}));
    QVERIFY2(demoNoticesPageFault(first).empty(), demoNoticesPageFault(first).c_str());
    QVERIFY2(first["data"].size() == 20 && first["has_next_page"] == true && first["last_page"] == 2, first.dump().c_str());
    const DemoJson second = search(demoNoticesBody(2, DemoJson{{"store_id", "1"}}));
    QVERIFY2(demoNoticesPageFault(second).empty(), demoNoticesPageFault(second).c_str());
    QVERIFY(second["has_next_page"] == false && second["has_previous_page"] == true);
    DemoJson all = first["data"];
    for (const DemoJson& row : second["data"]) all.push_back(row);
    QCOMPARE(qint64(all.size()), first["total"].get<qint64>());
    std::set<qint64> ids;
    std::set<qint64> daysBack;  // company days (the demo company keeps UTC)
    const QDate today = QDateTime::currentDateTimeUtc().date();
    for (std::size_t i = 0; i < all.size(); ++i) {
      QCOMPARE(all[i]["store_id"], DemoJson(1));
      QVERIFY2(ids.insert(all[i]["id"].get<qint64>()).second, all[i].dump().c_str());
      if (i > 0) QVERIFY(all[i - 1]["created_at"].get<std::string>() >= all[i]["created_at"].get<std::string>());
      const QDateTime created = QDateTime::fromString(QString::fromStdString(all[i]["created_at"].get<std::string>()), Qt::ISODateWithMs);
      QVERIFY(created <= QDateTime::currentDateTimeUtc());
      daysBack.insert(created.toUTC().date().daysTo(today));
    }
    // The day groups: today, yesterday, this week, this month and older.
    for (qint64 days : {0, 1}) QVERIFY2(daysBack.contains(days), qPrintable(QString::number(days)));
    const auto within = [&](qint64 from, qint64 to) {
      return std::any_of(daysBack.begin(), daysBack.end(), [&](qint64 days) { return days >= from && days <= to; });
    };
    QVERIFY(within(2, 6) && within(7, 29) && within(30, 100000));
    // Each kind the screens draw: flagged products with figures, a booking with its id, an order.
    const auto has = [&](const std::function<bool(const DemoJson&)>& test) { return std::any_of(all.begin(), all.end(), test); };
    QVERIFY(has([](const DemoJson& row) {
      return row["reference_type"] == "Critical Stock" && row["data"]["tier"].is_string() && !row["data"]["items"].empty() &&
             row["data"]["items"][0]["metrics"].is_object() && row["data"]["display"][0]["type"] == "metrics";
    }));
    QVERIFY(has([](const DemoJson& row) { return row["reference_type"] == "Booking" && row["data"].contains("booking_id"); }));
    QVERIFY(has([](const DemoJson& row) { return row["reference_type"] == "Order"; }));
    QVERIFY(has([](const DemoJson& row) { return row.value("data", DemoJson::object()).value("display", DemoJson::array()).dump().find("\"items\"") != std::string::npos; }));

    // "Unread": only unread ones, as many as the count; "Attention": that category, read or not.
    const qint64 unreadBefore = unread("1");
    QVERIFY2(unreadBefore >= 3, qPrintable(QString::number(unreadBefore)));
    const DemoJson unreadPage = search(demoNoticesBody(1, DemoJson{{"store_id", "1"}, {"is_read", false}}));
    QCOMPARE(unreadPage["total"].get<qint64>(), unreadBefore);
    for (const DemoJson& row : unreadPage["data"]) QCOMPARE(row["is_read"], DemoJson(false));
    const DemoJson attention = search(demoNoticesBody(1, DemoJson{{"store_id", "1"}, {"category", "attention"}}))["data"];
    QVERIFY(!attention.empty());
    std::set<bool> readFlags;
    for (const DemoJson& row : attention) {
      QCOMPARE(row["category"], DemoJson("attention"));
      readFlags.insert(row["is_read"].get<bool>());
    }
    QCOMPARE(readFlags.size(), std::size_t(2));
    // Without a store the admin sees both stores' notices.
    QVERIFY(search(demoNoticesBody(1, DemoJson::object()))["total"].get<qint64>() > first["total"].get<qint64>());
    const qint64 riverside = unread("2");
    QVERIFY(riverside >= 1);

    // A read mark lowers the count once; the notice reads as read.
    const qint64 opened = unreadPage["data"][0]["id"].get<qint64>();
    const QString path = QStringLiteral("/notifications/%1").arg(opened);
    QCOMPARE(_server.call("GET", path).data()["notification"]["is_read"], DemoJson(false));
    QCOMPARE(_server.call("PATCH", path + QStringLiteral("/read")).status, 200);
    QCOMPARE(_server.call("GET", path).data()["notification"]["is_read"], DemoJson(true));
    QCOMPARE(unread("1"), unreadBefore - 1);
    QCOMPARE(_server.call("PATCH", path + QStringLiteral("/read")).status, 200);
    QCOMPARE(unread("1"), unreadBefore - 1);

    // A deleted unread notice leaves the list and the count; it is not found after.
    const qint64 removed = unreadPage["data"][1]["id"].get<qint64>();
    const QString removedPath = QStringLiteral("/notifications/%1").arg(removed);
    QCOMPARE(_server.call("DELETE", removedPath).status, 200);
    for (const char* method : {"GET", "DELETE"}) QCOMPARE(_server.call(method, removedPath).status, 404);
    QCOMPARE(_server.call("PATCH", removedPath + QStringLiteral("/read")).status, 404);
    QCOMPARE(unread("1"), unreadBefore - 2);
    QCOMPARE(search(demoNoticesBody(1, DemoJson{{"store_id", "1"}}))["total"].get<qint64>(), first["total"].get<qint64>() - 1);

    // The cashier sees Demo Store only: Riverside's notices are refused or not found.
    QCOMPARE(_server.signIn("cashier@demo.tavoro").status, 200);
    QCOMPARE(_server.call("POST", QStringLiteral("/notifications/search"), demoNoticesBody(1, DemoJson{{"store_id", "2"}})).status, 403);
    const DemoJson cashiers = search(demoNoticesBody(1, DemoJson::object()));
    for (const DemoJson& row : cashiers["data"]) QCOMPARE(row["store_id"], DemoJson(1));
    QCOMPARE(_server.signIn("admin@demo.tavoro").status, 200);
    const DemoJson riversideAll = search(demoNoticesBody(1, DemoJson{{"store_id", "2"}}))["data"];
    QVERIFY(!riversideAll.empty());
    QCOMPARE(_server.signIn("cashier@demo.tavoro").status, 200);
    QCOMPARE(_server.call("GET", QStringLiteral("/notifications/%1").arg(riversideAll[0]["id"].get<qint64>())).status, 404);
    QCOMPARE(_server.signIn("admin@demo.tavoro").status, 200);

    // Marking all read (the client's "{}") marks the admin's unread ones of both stores.
    const auto marked = _server.call("POST", QStringLiteral("/notifications/mark-all-read"), DemoJson::object());
    QCOMPARE(marked.status, 200);
    QCOMPARE(marked.data()["marked_count"].get<qint64>(), unreadBefore - 2 + riverside);
    QCOMPARE(unread("1"), qint64(0));
    QCOMPARE(unread("2"), qint64(0));
    QCOMPARE(_server.call("POST", QStringLiteral("/notifications/mark-all-read"), DemoJson::object()).data()["marked_count"],
             DemoJson(0));
  }

  // Bad inbox bodies are refused with the reason; unknown notices are not found; no token, 401.
  void notificationsRefuseBadBodies() {
    const DemoJson unreadOfDemo{{"store_id", "1"}, {"is_read", false}};
    for (const auto& [body, message] : {
             std::pair{DemoJson::array({1}), "The request body must be an object."},
             std::pair{DemoJson{{"page", 0}}, "The page and the limit must be whole numbers from 1."},
             std::pair{DemoJson{{"page", 1.5}}, "The page and the limit must be whole numbers from 1."},
             std::pair{DemoJson{{"limit", "twenty"}}, "The page and the limit must be whole numbers from 1."},
             std::pair{DemoJson{{"limit", 500}}, "The limit may not be greater than 100."},
             std::pair{DemoJson{{"sort_by", "title"}}, "The notices sort by created_at or id."},
             std::pair{DemoJson{{"order_by", "newest"}}, "The order must be ASC or DESC."},
             std::pair{DemoJson{{"filters", DemoJson::array()}}, "The filters must be an object."},
             std::pair{DemoJson{{"filters", DemoJson{{"is_read", "false"}}}}, "The is read filter must be true or false."},
             std::pair{DemoJson{{"filters", DemoJson{{"category", DemoJson::array({"attention"})}}}},
                       "The category filter must be a text."},
             std::pair{DemoJson{{"filters", DemoJson{{"read", false}}}}, "The filter read is not known."}}) {
      const auto answer = _server.call("POST", QStringLiteral("/notifications/search"), body);
      QVERIFY2(answer.status == 422, body.dump().c_str());
      QCOMPARE(answer.body["message"].get<std::string>(), std::string(message));
    }
    const auto markAll = _server.call("POST", QStringLiteral("/notifications/mark-all-read"), DemoJson::array());
    QCOMPARE(markAll.status, 422);
    QCOMPARE(_server.call("POST", QStringLiteral("/notifications/search"), demoNoticesBody(1, DemoJson{{"store_id", "99"}})).status, 403);
    for (const auto& [method, path] : {std::pair{"GET", "/notifications/9999"}, std::pair{"DELETE", "/notifications/9999"},
                                       std::pair{"PATCH", "/notifications/9999/read"}, std::pair{"GET", "/notifications/abc"}}) {
      const auto answer = _server.call(method, QLatin1String(path));
      QCOMPARE(answer.status, 404);
      QCOMPARE(answer.body["message"].get<std::string>(), std::string("Notification not found."));
    }
    QCOMPARE(_server.call("POST", QStringLiteral("/notifications/search"), demoNoticesBody(1, unreadOfDemo), QString()).status, 401);
  }

 private:
  DemoServerProcess _server;
  std::unique_ptr<BundleCopy> _bundle;
};

TAVORO_TEST_MAIN(TstE2eDemoStore)
#include "tst_e2e_demo_store.moc"
