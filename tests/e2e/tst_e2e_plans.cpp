// Membership plans and member subscriptions in the real bundle, signed in as an admin of store 1
// with both modules. At 1366 × 768 the sidebar entry searches the plans that are not archived;
// "Add Plan" reads the service products, and a name and a price post the default body, the new
// plan landing on top without another search; a row opens the quick view, which reads the plan,
// and a new price sends one PUT {"price"}. At 390 × 844 the drawer's "Subscriptions" searches
// the subscriptions and a card opens the subscription's page, which reads it. Screenshots.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2ePlansSearch = "/admin/membership-plans/search";
constexpr const char* kE2ePlansCreate = "/admin/membership-plans";
constexpr const char* kE2ePlansServices = "/admin/membership-plans/service-products";
constexpr const char* kE2ePlanPath = "/admin/membership-plans/p1";
constexpr const char* kE2eSubscriptionsSearch = "/admin/member-subscriptions/search";
constexpr const char* kE2eSubscriptionPath = "/admin/member-subscriptions/41";

Json e2ePlan(const char* id, const char* name, double price) {
  return Json{{"id", id},          {"name", name},    {"code", "GOLD"}, {"price", price},
              {"currency", "PHP"}, {"billing_interval", "monthly"},      {"duration_days", 30},
              {"status", "Active"}, {"is_unlimited_sessions", true},     {"is_membership", true},
              {"item_count", 2},   {"active_subscribers", 5}};
}

Json e2eSubscription() {
  return Json{{"id", 41},
              {"status", "active"},
              {"auto_renew", true},
              {"started_at", "2026-12-01T00:00:00Z"},
              {"expires_at", "2026-12-31T00:00:00Z"},
              {"customer", Json{{"id", 5}, {"name", "Ana Cruz"}, {"code", "M-7"}}},
              {"plan", e2ePlan("p1", "Gold Monthly", 1500)}};
}

Json e2ePage(const Json& rows) {
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

}  // namespace

class TstE2ePlans : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    _backend->route("GET", "/admin/stores/1/modules", 200,
                    envelope(Json{{"package_modules",
                                   Json::array({"pos", "orders", "products", "membership_plans", "subscriptions"})}}));
    _backend->route("POST", kE2ePlansSearch, 200, e2ePage(Json::array({e2ePlan("p1", "Gold Monthly", 1500)})));
    _backend->route("GET", kE2ePlansServices, 200, envelope(Json{{"services", Json::array()}}));
    _backend->route("POST", kE2ePlansCreate, 201,
                    Json{{"message", "Plan created"}, {"data", Json{{"plan", e2ePlan("p2", "Silver", 800)}}}});
    _backend->route("GET", kE2ePlanPath, 200, envelope(Json{{"plan", e2ePlan("p1", "Gold Monthly", 1500)}}));
    _backend->route("PUT", kE2ePlanPath, 200, envelope(Json{{"plan", e2ePlan("p1", "Gold Monthly", 1750)}}));
    _backend->route("POST", kE2eSubscriptionsSearch, 200, e2ePage(Json::array({e2eSubscription()})));
    _backend->route("GET", kE2eSubscriptionPath, 200, envelope(Json{{"subscription", e2eSubscription()}}));
  }

  void plansThenSubscriptions() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("plans"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The sidebar entry (in the catalogue group with the products): one search of the plans that
    // are not archived.
    QVERIFY2(app.wait("sidebar_group:Catalog"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_group:Catalog"));
    QVERIFY2(app.wait("sidebar_item:/pos/plans"), app.names().dump().c_str());
    QTest::qWait(600);
    QVERIFY(app.click("sidebar_item:/pos/plans"));
    QVERIFY2(app.wait("plans_table"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePlansSearch).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2ePlansSearch).first()["body"].dump(),
             std::string(R"({"keyword":"","page":1,"limit":20,"filters":{"exclude_status":"Archived"}})"));
    QTRY_VERIFY_WITH_TIMEOUT(
        app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("Gold Monthly")), 10000);
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/plans-1-list.png"));

    // "Add Plan": the service products, then a name and a price post the default body; the new
    // plan is on top without another search.
    QVERIFY(app.click("plans_add_button"));
    QVERIFY2(app.wait("plan_name_field"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2ePlansServices).size(), 1, 5000);
    QTest::qWait(300);
    QVERIFY(app.type("plan_name_field", QStringLiteral("Silver")));
    QVERIFY(app.type("plan_price_field", QStringLiteral("800")));
    app.grab(E2eServers::shots() + QStringLiteral("/plans-2-add.png"));
    QVERIFY2(app.clickWithin("add_plan_dialog", "form_submit"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2ePlansCreate).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2ePlansCreate).first()["body"].dump(),
             std::string(R"({"name":"Silver","price":800.0,"billing_interval":"monthly","duration_days":30,)"
                         R"("is_membership":true,"is_unlimited_sessions":true,"sessions":null})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_plan_dialog"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("Silver")),
                             5000);
    QTest::qWait(600);
    QCOMPARE(_backend->requestsTo("POST", kE2ePlansSearch).size(), 1);

    // A row opens the quick view, which reads the plan; a new price sends one PUT {"price"}.
    QVERIFY(app.clickAt("datatable_body", 150, 72));
    QVERIFY2(app.wait("plan_details_sidebar"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2ePlanPath).size(), 1, 10000);
    QVERIFY2(app.wait("plan_details_price"), app.names().dump().c_str());
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/plans-3-quick-view.png"));
    QVERIFY2(app.clickWithin("plan_details_price", "edit_in_place_value_tap"), app.lastError());
    QVERIFY2(app.wait("edit_in_place_popover_input"), app.names().dump().c_str());
    QVERIFY(app.keys("Ctrl+A", "edit_in_place_popover_input").value("ok", false));
    QVERIFY(app.type("edit_in_place_popover_input", QStringLiteral("1750")));
    QVERIFY(app.click("edit_in_place_popover_save"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PUT", kE2ePlanPath).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PUT", kE2ePlanPath).first()["body"].dump(), std::string(R"({"price":1750.0})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_popover_input"), 5000);
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/plans-4-price.png"));
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("plan_details_sidebar"), 5000);

    // A phone: the drawer's "Subscriptions" searches them; a card opens the subscription's page,
    // which reads it again.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("nav_drawer_button"), app.names().dump().c_str());
    QTest::qWait(400);
    QVERIFY(app.click("nav_drawer_button"));
    QVERIFY2(app.wait("sidebar_item:/pos/subscriptions"), app.names().dump().c_str());
    QTest::qWait(400);
    QVERIFY(app.click("sidebar_item:/pos/subscriptions"));
    QVERIFY2(app.wait("subscriptions_phone_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSubscriptionsSearch).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eSubscriptionsSearch).first()["body"].dump(),
             std::string(R"({"keyword":"","page":1,"limit":20})"));
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/plans-5-subscriptions-phone.png"));
    QVERIFY2(app.clickItem("catalog_list", "list_row_0"), app.lastError());
    QVERIFY2(app.wait("subscription_details_content"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eSubscriptionPath).size(), 1, 10000);
    QVERIFY(app.waitForText(QStringLiteral("Ana Cruz")));
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/plans-6-subscription-page.png"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2ePlans)
#include "tst_e2e_plans.moc"
