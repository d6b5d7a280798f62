// The products page in the real bundle, signed in as an admin of store 5: from the sidebar at
// 1366 × 768 its three opening requests, the search box waiting for both pauses (Enter at once),
// a status change and a duplicate from a row's menu;
// at 420 × 860 the cards, the filter sheet applying a status, a search kept in the store's
// history, and a draft card opening the wizard location. Screenshots of both widths.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eProductsSearch = "/admin/5/products/search";
constexpr const char* kE2eProductsCategories = "/admin/5/products/categories";
constexpr const char* kE2eProductsBrands = "/admin/5/products/brands/by-store";

Json e2eProduct(int id, const char* name, const char* status) {
  return Json{{"id", id}, {"name", name}, {"status", status}, {"code", "P-" + std::to_string(id)},
              {"brand", Json{{"id", 3}, {"name", "Acme"}}}, {"category", Json{{"id", 2}, {"name", "Grains"}}}};
}

Json e2eProductsPage(const Json& rows) {
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

// The centre of a row menu's entry `index` (34 px entries below 8 px).
int e2eMenuEntryY(int index) { return 8 + index * 34 + 17; }

int e2eSearchesWithKeyword(FakeBackend& backend, const char* keyword) {
  int count = 0;
  for (const Json& r : backend.requestsTo("POST", kE2eProductsSearch))
    count += r["body"].value("keyword", std::string()) == keyword ? 1 : 0;
  return count;
}

}  // namespace

class TstE2eProducts : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products"}));
    _backend->route("GET", kE2eProductsCategories, 200,
                    envelope(Json{{"categories", Json::array({Json{{"id", 2}, {"name", "Grains"}}})}}));
    _backend->route("POST", kE2eProductsBrands, 200,
                    envelope(Json{{"brands", Json::array({Json{{"id", 3}, {"name", "Acme"}}})}}));
    _backend->route("PATCH", "/admin/5/products/9/status", 200,
                    envelope(Json{{"product", e2eProduct(9, "Jasmine Rice", "Archived")}}));
    _backend->route("POST", "/admin/5/products/9/duplicate", 200,
                    envelope(Json{{"product", e2eProduct(90, "Jasmine Rice (Copy)", "Draft")}}));
    _backend->route("POST", kE2eProductsSearch, 200,
                    e2eProductsPage(Json::array({e2eProduct(9, "Jasmine Rice", "Active"),
                                                 e2eProduct(12, "Brown Rice", ""),
                                                 e2eProduct(14, "Rice Flour", "Coming Soon")})));
  }

  void productsPage() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("products"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("sidebar_item:/pos/products"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/products"));
    QVERIFY2(app.wait("products_desktop_view"), app.names().dump().c_str());

    // The opening requests: the lookups and the first page, its body in key order.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eProductsSearch).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("GET", kE2eProductsCategories).size(), 1);
    QCOMPARE(_backend->requestsTo("POST", kE2eProductsBrands).size(), 1);
    QCOMPARE(_backend->requestsTo("POST", kE2eProductsBrands).first()["body"].dump(), std::string("{}"));
    QCOMPARE(_backend->requestsTo("POST", kE2eProductsSearch).first()["body"].dump(),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC",)"
                         R"("filters":{"exclude_status":"Archived"}})"));
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/products-1-desktop-table.png"));

    // "rice" is searched once, about 800 ms after the last key.
    QVERIFY(app.type("datatable_search", QStringLiteral("rice")));
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(e2eSearchesWithKeyword(*_backend, "rice"), 1, 5000);
    QVERIFY2(clock.elapsed() >= 700, qPrintable(QString::number(clock.elapsed())));
    QTest::qWait(1200);
    QCOMPARE(e2eSearchesWithKeyword(*_backend, "rice"), 1);
    // Enter searches at once, and nothing follows it.
    QVERIFY(app.type("datatable_search", QStringLiteral(" bag")));
    QVERIFY(app.keys("Return", "datatable_search").value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(e2eSearchesWithKeyword(*_backend, "rice bag"), 1, 3000);
    QTest::qWait(1200);
    QCOMPARE(e2eSearchesWithKeyword(*_backend, "rice bag"), 1);

    // "Set as Archived" on product 9 from its right-click menu: the status goes out, the row stays
    // (no reload follows). Menu entries: View Details, Duplicate, then the five statuses.
    const qsizetype searchesBefore = _backend->requestsTo("POST", kE2eProductsSearch).size();
    QVERIFY(app.clickAt("datatable_body", 350, 24, true));
    QVERIFY2(app.wait("datatable_row_menu"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/products-2-desktop-row-menu.png"));
    QVERIFY(app.clickAt("datatable_row_menu", 98, e2eMenuEntryY(4)));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", "/admin/5/products/9/status").size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", "/admin/5/products/9/status").first()["body"].dump(),
             std::string(R"({"status":"Archived"})"));
    QVERIFY(app.waitForText(QStringLiteral("Product set as Archived")));
    QCOMPARE(_backend->requestsTo("POST", kE2eProductsSearch).size(), searchesBefore);

    // "Duplicate": the copy is the first row, so a tap on it continues the draft copy.
    QTest::qWait(300);
    QVERIFY(app.clickAt("datatable_body", 350, 24, true));
    QVERIFY2(app.wait("datatable_row_menu"), app.names().dump().c_str());
    QVERIFY(app.clickAt("datatable_row_menu", 98, e2eMenuEntryY(1)));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/products/9/duplicate").size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", "/admin/5/products/9/duplicate").first()["body"].dump(), std::string("{}"));
    QVERIFY(app.waitForText(QStringLiteral("Duplicated as Jasmine Rice (Copy)")));
    QTest::qWait(300);
    QVERIFY(app.clickAt("datatable_body", 350, 24));
    QVERIFY2(app.wait("add_product_screen"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", "/admin/5/products/90").size(), 1, 5000);
    QVERIFY(app.go("/pos/products"));
    QVERIFY2(app.wait("products_desktop_view"), app.names().dump().c_str());
    QTest::qWait(500);

    QVERIFY(app.click("datatable_filter_button"));
    QTest::qWait(600);
    app.grab(E2eServers::shots() + QStringLiteral("/products-3-desktop-popover.png"));
    QVERIFY(app.keys("Escape").value("ok", false));
    QTest::qWait(400);
    QVERIFY(app.click("products_add_button"));
    QVERIFY2(app.wait("product_entry_manual"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/products-4-desktop-entry-choice.png"));
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("product_entry_manual"), 5000);

    // The phone page: cards, the sheet applying a status.
    QVERIFY2(app.resize(420, 860), app.lastError());
    QVERIFY2(app.wait("products_card_list"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/products-5-phone-cards.png"));
    QVERIFY(app.click("products_filter_button"));
    QVERIFY2(app.wait("products_filter_sheet"), app.names().dump().c_str());
    QVERIFY(app.click("products_filter_status_1"));
    QTest::qWait(700);
    app.grab(E2eServers::shots() + QStringLiteral("/products-6-phone-sheet.png"));
    const qsizetype beforeSheet = _backend->requestsTo("POST", kE2eProductsSearch).size();
    QVERIFY(app.click("products_filter_apply"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eProductsSearch).size(), beforeSheet + 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eProductsSearch).last()["body"]["filters"].dump(),
             std::string(R"({"status":"Active"})"));

    // A phone search is kept in the store's history: the search page shows it when it opens again.
    QVERIFY(app.click("products_search_button"));
    QVERIFY2(app.wait("keyword_search_field"), app.names().dump().c_str());
    QVERIFY(app.type("keyword_search_field", QStringLiteral("jasmine")));
    QVERIFY(app.keys("Return", "keyword_search_field").value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(e2eSearchesWithKeyword(*_backend, "jasmine"), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("keyword_search_field"), 5000);
    QVERIFY2(app.wait("products_search_field"), app.names().dump().c_str());
    QVERIFY(app.click("products_search_field"));
    QVERIFY2(app.wait("keyword_history_0"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("jasmine")));
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("keyword_search_field"), 5000);

    // A draft card continues in the wizard, with its id and name.
    QVERIFY2(app.clickItem("products_card_list", "product_card_12"), app.lastError());
    QVERIFY2(app.wait("add_product_screen"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", "/admin/5/products/12").size(), 1, 5000);
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eProducts)
#include "tst_e2e_products.moc"
