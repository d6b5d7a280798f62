// The customer register in the real bundle, signed in as an admin with the customers and
// membership modules at 1366 × 768: the sidebar entry searches page 1 by name; "Member" in the
// filter popover sends the membership filter; "Create Customer" posts the form's body and loads
// page 1 again; a row opens the customer's page with the name. At 390 × 844 a card opens the
// customer and the floating button the add page. Screenshots.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eCustomersSearch = "/admin/customers/search";
constexpr const char* kE2eCustomersCreate = "/admin/customers";

Json e2eCustomersPage() {
  const Json rows = Json::array({
      Json{{"id", 7}, {"code", "C00000007"}, {"name", "Ana Cruz"}, {"email", "ana@example.com"}, {"phone", "0917 555 0101"},
           {"total_orders", 12}, {"total_spent", 15250.5}, {"is_member", true}},
      Json{{"id", 8}, {"code", "C00000008"}, {"name", "Ben Reyes"}, {"phone", "0918 222 0202"}, {"total_orders", 1},
           {"total_spent", 320}},
  });
  return envelope(Json{{"data", rows}, {"total", 2}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

std::string e2eCustomersBody(const char* filters = nullptr) {
  Json body{{"keyword", ""}, {"page", 1}, {"limit", 20}, {"sort_by", "name"}, {"order_by", "ASC"}};
  if (filters) body["filters"] = Json::parse(filters);
  return body.dump();
}

}  // namespace

class TstE2eCustomers : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    _backend->route("GET", "/admin/stores/1/modules", 200,
                    envelope(Json{{"package_modules", Json::array({"pos", "orders", "customers", "membership_plans"})}}));
    _backend->route("POST", kE2eCustomersSearch, 200, e2eCustomersPage());
    _backend->route("POST", kE2eCustomersCreate, 201,
                    Json{{"message", "Customer created"},
                         {"data", Json{{"customer", Json{{"id", 30}, {"code", "C00000030"}, {"name", "Lea Santos"}}}}}});
  }

  void listFilterCreateAndOpen() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("customers"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The sidebar entry: page 1 by name, A to Z.
    QVERIFY2(app.wait("sidebar_item:/pos/customers"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/customers"));
    QVERIFY2(app.wait("customers_table"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCustomersSearch).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eCustomersSearch).first()["body"].dump(), e2eCustomersBody());
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/customers-1-table.png"));

    // "Member" in the popover: the membership filter goes out.
    QVERIFY(app.click("datatable_filter_button"));
    QVERIFY2(app.wait("datatable_filter_membership"), app.names().dump().c_str());
    QTest::qWait(400);  // the popover's growth
    QVERIFY(app.click("datatable_filter_membership"));
    QVERIFY2(app.wait("datatable_select_list"), app.names().dump().c_str());
    QVERIFY2(app.clickItem("datatable_select_list", "datatable_select_option_Member"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("datatable_select_list"), 5000);
    QVERIFY(app.click("datatable_filter_apply"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCustomersSearch).size(), 2, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eCustomersSearch).last()["body"].dump(),
             e2eCustomersBody(R"({"membership":"member"})"));
    QVERIFY(app.waitForText(QStringLiteral("Membership: Member")));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("datatable_filter_popover"), 5000);

    // "Create Customer": the form's body, then page 1 again with the filter kept.
    QVERIFY(app.click("customers_create_button"));
    QVERIFY2(app.wait("add_customer_dialog"), app.names().dump().c_str());
    QVERIFY(app.type("add_customer_name", QStringLiteral("Lea Santos")));
    QVERIFY(app.type("add_customer_email", QStringLiteral("lea@example.com")));
    QVERIFY(app.type("add_customer_phone", QStringLiteral("0919 333 0303")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/customers-2-add-dialog.png"));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCustomersCreate).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eCustomersCreate).first()["body"].dump(),
             std::string(R"({"name":"Lea Santos","email":"lea@example.com","phone":"0919 333 0303"})"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCustomersSearch).size(), 3, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eCustomersSearch).last()["body"].dump(),
             e2eCustomersBody(R"({"membership":"member"})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_customer_dialog"), 5000);

    // A row opens the customer's page, named in the location.
    QTest::qWait(400);
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("customer_details_screen"), app.names().dump().c_str());
    QCOMPARE(app.location(), QStringLiteral("/pos/customers/7?name=Ana%20Cruz"));
    QCOMPARE(app.textWithin("customer_details_title", "app_bar_title_text"), QStringLiteral("Ana Cruz"));
    QVERIFY(app.go("/pos/customers"));
    QVERIFY2(app.wait("customers_table"), app.names().dump().c_str());

    // On a phone: the cards; a card opens the customer, the floating button the add page.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("catalog_list"), app.names().dump().c_str());
    QTest::qWait(600);
    app.grab(E2eServers::shots() + QStringLiteral("/customers-3-cards.png"));
    QVERIFY2(app.clickItem("catalog_list", "list_row_1"), app.lastError());
    QVERIFY2(app.wait("customer_details_screen"), app.names().dump().c_str());
    QCOMPARE(app.location(), QStringLiteral("/pos/customers/8?name=Ben%20Reyes"));
    QVERIFY(app.go("/pos/customers"));
    QVERIFY2(app.wait("customers_add_fab"), app.names().dump().c_str());
    QVERIFY(app.click("customers_add_fab"));
    QVERIFY2(app.wait("add_customer_screen"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/customers-4-add-page.png"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eCustomers)
#include "tst_e2e_customers.moc"
