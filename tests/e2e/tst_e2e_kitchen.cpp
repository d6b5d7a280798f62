// The kitchen queue in the real bundle, store 5, with the backend tunnelling the socket to the
// Socket.IO peer. Production staff sign in and land on "/kitchen" at 1366 × 768: one search of
// each list, both with the queue's body (today only, oldest first); the peer's "kitchen_order"
// brings exactly one more of each. At 390 × 844 the cards show the same lists without another
// search. Every control on both layouts has a human name. Completing lines: "View" reads an
// order, "Complete item" completes a line, the last one asks first and the order tops Completed;
// on a phone a drag completes a line in the sheet. Then the table and the cards on both tabs,
// light and dark ("kitchen-looks-*.png").
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QSettings>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eKitchenPending = "/admin/5/kitchen/orders/search/pending";
constexpr const char* kE2eKitchenCompleted = "/admin/5/kitchen/orders/search/completed";

// The server's UTC text of today at `hour`:`minute` company time (+08:00).
std::string e2eKitchenAt(int hour, int minute) {
  return QDateTime(e2eCompanyToday(), QTime(hour, minute), Qt::OffsetFromUTC, 8 * 3600)
      .toUTC()
      .toString(Qt::ISODate)
      .toStdString();
}

Json e2eKitchenLine(int id, const char* product, int quantity, bool completed, const char* variant = nullptr) {
  Json line{{"id", id}, {"product_name", product}, {"quantity", quantity}, {"is_completed", completed}, {"is_returned", false}};
  if (variant) line["variant"] = variant;
  return line;
}

Json e2eKitchenOrder(int id, const char* customer, Json lines, std::string createdAt) {
  Json order{{"id", id},          {"reference", "SO-" + std::to_string(id)}, {"total", 250}, {"status", "Paid"},
             {"items", std::move(lines)}, {"created_at", std::move(createdAt)}};
  if (customer) order["customer"] = Json{{"id", id - 2000}, {"name", customer}};
  return order;
}

Json e2eKitchenPage(const Json& rows) {
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

// Today's queue: three orders with lines to prepare (oldest first), two done.
void routeE2eKitchen(FakeBackend& backend) {
  backend.route("POST", kE2eKitchenPending, 200,
                e2eKitchenPage(Json::array(
                    {e2eKitchenOrder(2051, "Maria Santos",
                                     Json::array({e2eKitchenLine(1, "Chicken Adobo", 2, false, "Large"),
                                                  e2eKitchenLine(2, "Garlic Rice", 2, false),
                                                  e2eKitchenLine(3, "Iced Tea", 2, true)}),
                                     e2eKitchenAt(9, 12)),
                     e2eKitchenOrder(2052, nullptr, Json::array({e2eKitchenLine(4, "Pancit Canton", 1, false)}),
                                     e2eKitchenAt(9, 40)),
                     e2eKitchenOrder(2053, "Jose Ramos",
                                     Json::array({e2eKitchenLine(5, "Sinigang na Baboy", 1, false),
                                                  e2eKitchenLine(6, "Lumpia Shanghai", 3, false),
                                                  e2eKitchenLine(7, "Halo-halo", 1, false, "Special")}),
                                     e2eKitchenAt(10, 5))})));
  backend.route("POST", kE2eKitchenCompleted, 200,
                e2eKitchenPage(Json::array(
                    {e2eKitchenOrder(2048, "Liza Cruz", Json::array({e2eKitchenLine(8, "Tapsilog", 1, true)}),
                                     e2eKitchenAt(7, 30)),
                     e2eKitchenOrder(2049, nullptr,
                                     Json::array({e2eKitchenLine(9, "Ensaymada", 2, true), e2eKitchenLine(10, "Latte", 2, true)}),
                                     e2eKitchenAt(8, 15))})));
}

std::string e2eKitchenBody() {
  return Json{{"keyword", ""}, {"page", 1}, {"limit", 20}, {"sort_by", "created_at"}, {"order_by", "ASC"},
              {"filters", Json{{"today_only", true}}}}
      .dump();
}

}  // namespace

class TstE2eKitchen : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, kModules);
    routeE2eKitchen(*_backend);
  }

  void queueLoadsOnceAndFollowsLiveOrders() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("kitchen"));
    const QByteArray failed = enterAsProductionStaff(app);
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    // Production staff start on the queue.
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/kitchen"), 10000);
    QVERIFY2(app.wait("kitchen_table"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(pending().size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(completed().size(), 1, 10000);
    QCOMPARE(pending().first()["body"].dump(), e2eKitchenBody());
    QCOMPARE(completed().first()["body"].dump(), e2eKitchenBody());
    QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).value(0).section(QLatin1Char(' '), 0, 0),
                              QStringLiteral("SO-2051"), 10000);
    QTest::qWait(500);
    QCOMPARE(pending().size(), 1);
    QCOMPARE(completed().size(), 1);
    QVERIFY(app.everyControlNamed("the kitchen table"));

    // A live order: both lists once more, from page 1.
    QTRY_VERIFY_WITH_TIMEOUT(_servers.peer->connectedCount() >= 1, 10000);
    _servers.peer->emitPayload(QStringLiteral("kitchen_order"), Json{{"id", 2054}});
    QTRY_COMPARE_WITH_TIMEOUT(pending().size(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(completed().size(), 2, 10000);
    QCOMPARE(pending().last()["body"].dump(), e2eKitchenBody());
    QCOMPARE(completed().last()["body"].dump(), e2eKitchenBody());
    QTest::qWait(800);
    QCOMPARE(pending().size(), 2);
    QCOMPARE(completed().size(), 2);

    // The phone layout shows the same controller's lists: no search for it.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("kitchen_list"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("kitchen_list", 0), QStringList{QStringLiteral("SO-2051")}, 10000);
    QCOMPARE(app.rowTexts("kitchen_list", 2), QStringList{QStringLiteral("SO-2053")});
    QCOMPARE(pending().size(), 2);
    QVERIFY(app.everyControlNamed("the kitchen cards"));
    QCOMPARE(app.quit(), 0);
  }

  // At 1366 × 768 "View" reads order 77; "Complete item" completes its first line; the last line
  // asks first and, confirmed, 77 tops the Completed list. At 390 × 844 a card opens its sheet and
  // a drag completes its one line.
  void completingLines() {
    Json order77 = e2eKitchenOrder(77, "Carla Mendoza",
                                   Json::array({e2eKitchenLine(5, "Beef Tapa", 1, false), e2eKitchenLine(6, "Mango Shake", 1, false)}),
                                   e2eKitchenAt(10, 30));
    Json order78 = e2eKitchenOrder(78, nullptr, Json::array({e2eKitchenLine(11, "Turon", 2, false)}), e2eKitchenAt(10, 45));
    auto withDone = [](Json order, std::initializer_list<int> done) {
      for (Json& line : order["items"])
        for (int id : done)
          if (line["id"] == id) line["is_completed"] = true;
      return order;
    };
    _backend->route("POST", kE2eKitchenPending, 200, e2eKitchenPage(Json::array({order77, order78})));
    _backend->route("POST", kE2eKitchenCompleted, 200, e2eKitchenPage(Json::array()));
    _backend->route("GET", "/admin/5/kitchen/orders/77", 200, envelope(Json{{"order", order77}}));
    _backend->route("GET", "/admin/5/kitchen/orders/78", 200, envelope(Json{{"order", order78}}));
    _backend->route("POST", "/admin/5/kitchen/orders/77/items/5/complete", 200,
                    Json{{"message", "Item completed"}, {"data", Json{{"order", withDone(order77, {5})}}}});
    _backend->route("POST", "/admin/5/kitchen/orders/77/items/6/complete", 200,
                    Json{{"message", "Order completed"}, {"data", Json{{"order", withDone(order77, {5, 6})}}}});
    _backend->route("POST", "/admin/5/kitchen/orders/78/items/11/complete", 200,
                    Json{{"message", "Order completed"}, {"data", Json{{"order", withDone(order78, {11})}}}});

    RunningApp app(_servers.bundle->program(), E2eServers::socketName("kitchen-complete"));
    const QByteArray failed = enterAsProductionStaff(app);
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/kitchen"));
    QVERIFY2(app.wait("kitchen_table"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).value(0).section(QLatin1Char(' '), 0, 0),
                              QStringLiteral("SO-77"), 10000);
    QTest::qWait(300);
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("kitchen_order_sidebar"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", "/admin/5/kitchen/orders/77").size(), 1, 10000);
    QVERIFY2(app.wait("kitchen_order_items"), app.names().dump().c_str());
    QTest::qWait(300);
    QVERIFY2(app.clickItem("kitchen_order_items", "kitchen-item-5", "complete"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/kitchen/orders/77/items/5/complete").size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", "/admin/5/kitchen/orders/77/items/5/complete").first()["body"].dump(),
             std::string("{}"));
    QTest::qWait(400);
    QVERIFY(!app.isVisible("warning_dialog"));
    // The last line asks first.
    QVERIFY2(app.clickItem("kitchen_order_items", "kitchen-item-6", "complete"), app.lastError());
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QCOMPARE(_backend->requestsTo("POST", "/admin/5/kitchen/orders/77/items/6/complete").size(), 0);
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/kitchen/orders/77/items/6/complete").size(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("kitchen_order_sidebar"), 10000);
    // 77 has left Pending and tops Completed, without another search.
    const int searches = pending().size();
    QVERIFY(app.clickWithin("kitchen_desktop_tabs", "tab_1"));
    QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).value(0).section(QLatin1Char(' '), 0, 0),
                              QStringLiteral("SO-77"), 10000);
    QCOMPARE(pending().size(), searches);
    QVERIFY(app.clickWithin("kitchen_desktop_tabs", "tab_0"));

    // On a phone a card opens its sheet; a drag across its one line completes it (asked first).
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("kitchen_list"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("kitchen_list", 0), QStringList{QStringLiteral("SO-78")}, 10000);
    QVERIFY2(app.clickItem("kitchen_list", "kitchen_card_78"), app.lastError());
    QVERIFY2(app.wait("kitchen_order_sheet"), app.names().dump().c_str());
    QVERIFY2(app.wait("kitchen_order_items"), app.names().dump().c_str());
    QTest::qWait(600);
    app.grab(E2eServers::shots() + QStringLiteral("/kitchen-complete-sheet.png"));
    QVERIFY2(app.drag("kitchen_order_items", -240, 0), app.lastError());
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/kitchen/orders/78/items/11/complete").size(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("kitchen_order_sheet"), 10000);
    QCOMPARE(app.quit(), 0);
  }

  // The table and the cards on both tabs, light and dark (the theme in the run's preferences
  // before each start).
  void looksInBothThemes_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void looksInBothThemes() {
    QFETCH(bool, dark);
    routeE2eKitchen(*_backend);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString preferences = E2eServers::preferencesFile();
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), dark);
    const auto shot = [&theme](RunningApp& app, const char* what) {
      QTest::qWait(700);
      app.grab(E2eServers::shots() + QStringLiteral("/kitchen-looks-%1-%2.png").arg(QLatin1String(what), theme));
    };
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("kitchen-looks"));
    const QByteArray failed = enterAsProductionStaff(app);
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/kitchen"));
    QVERIFY2(app.wait("kitchen_table"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 2).isEmpty(), 10000);
    shot(app, "table-pending-desktop");
    QVERIFY(app.clickWithin("kitchen_desktop_tabs", "tab_1"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.rowTexts("datatable_body", 1).isEmpty() && app.rowTexts("datatable_body", 2).isEmpty(),
                             10000);
    shot(app, "table-completed-desktop");
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("kitchen_list"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("kitchen_list", 0), QStringList{QStringLiteral("SO-2048")}, 10000);
    shot(app, "cards-completed-phone");
    QVERIFY(app.clickWithin("kitchen_tabs", "tab_0"));
    QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("kitchen_list", 0), QStringList{QStringLiteral("SO-2051")}, 10000);
    shot(app, "cards-pending-phone");
    QCOMPARE(app.quit(), 0);
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

 private:
  QList<Json> pending() { return _backend->requestsTo("POST", kE2eKitchenPending); }
  QList<Json> completed() { return _backend->requestsTo("POST", kE2eKitchenCompleted); }

  // Signs Ana in afresh as production staff of store 5, whatever an earlier start left: that
  // start's session is refused (its store's modules answer 401) until the sign-in page shows.
  // Empty, or what went wrong.
  QByteArray enterAsProductionStaff(RunningApp& app) {
    _backend->route("GET", "/admin/stores/5/modules", 401, Json{{"message", "Unauthenticated."}});
    if (!app.connectDriver()) return "no driver: " + app.output().toUtf8();
    for (int attempt = 0; attempt < 80; ++attempt) {
      if (app.isVisible("welcome_screen") || app.isVisible("login_email")) break;
      QTest::qWait(250);
    }
    routeStoreFiveSignIn(*_backend, kModules);
    Json signedIn = user();
    signedIn["role"] = Json{{"id", 1}, {"name", "production staff"}};
    _backend->route("POST", "/auth/login", 200,
                    envelope(Json{{"user", signedIn}, {"token", "tok-kitchen"}, {"permissions", Json::array()},
                                  {"package_modules", kModules}}));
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

  inline static const Json kModules = Json::array({"pos", "orders", "products", "kitchen"});
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eKitchen)
#include "tst_e2e_kitchen.moc"
