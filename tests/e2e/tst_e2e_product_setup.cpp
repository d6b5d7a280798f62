// The product setup page in the real bundle, signed in as an admin at 1366 × 768: opened from the
// sidebar's settings group it searches the brands only (the body in key order); the Categories tab
// searches its own kind; "Add Brand" posts the name with a null tagline and reloads the first page
// of brands; on Variant Types "Set as Default" sends a bodyless PATCH, toasts, and the old default
// row loses its mark without a reload (its menu offers "Set as Default" again). At phone width the
// tab's painted cards are clicked by their identifiers: a card opens its edit form, its remove
// button zone asks before archiving. Screenshots.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eSetupBase = "/admin/settings/product-setup";
const std::string kE2eSetupBrandsSearch = std::string(kE2eSetupBase) + "/brands/search";
const std::string kE2eSetupFirstActivePage =
    R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":{"is_deleted":false}})";

Json e2eSetupPage(const Json& rows) {
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

std::string e2eSetupPath(const char* tail) { return std::string(kE2eSetupBase) + tail; }

// Every request below the product setup path, as "METHOD path".
QStringList e2eSetupRequests(FakeBackend& backend) {
  QStringList found;
  for (const Json& r : backend.requests()) {
    const std::string path = r.value("path", std::string());
    if (path.rfind(kE2eSetupBase, 0) == 0)
      found << QString::fromStdString(r.value("method", std::string()) + " " + path);
  }
  return found;
}

// The centre of a row menu's entry `index` (34 px entries below 8 px).
int e2eSetupMenuEntryY(int index) { return 8 + index * 34 + 17; }

}  // namespace

class TstE2eProductSetup : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    _backend->route("POST", kE2eSetupBrandsSearch.c_str(), 200,
                    e2eSetupPage(Json::array({Json{{"id", 5}, {"name", "Orvel"}, {"tagline", "Fresh"}}})));
    _backend->route("POST", e2eSetupPath("/categories/search").c_str(), 200,
                    e2eSetupPage(Json::array({Json{{"id", 2}, {"name", "Grains"}}})));
    _backend->route("POST", e2eSetupPath("/brands").c_str(), 200,
                    envelope(Json{{"brand", Json{{"id", 9}, {"name", "Acme"}, {"tagline", nullptr}}}}));
    // Size first (not the default), Colour the default.
    _backend->route("POST", e2eSetupPath("/variant-types/search").c_str(), 200,
                    e2eSetupPage(Json::array({Json{{"id", 7}, {"name", "Size"}, {"is_default", false}},
                                              Json{{"id", 4}, {"name", "Colour"}, {"is_default", true}}})));
    _backend->route("PATCH", e2eSetupPath("/variant-types/7/set-default").c_str(), 200,
                    envelope(Json{{"variant_type", Json{{"id", 7}, {"name", "Size"}, {"is_default", true}}}}));
    _backend->route("PATCH", e2eSetupPath("/variant-types/4/set-default").c_str(), 200,
                    envelope(Json{{"variant_type", Json{{"id", 4}, {"name", "Colour"}, {"is_default", true}}}}));
    _backend->route("PUT", e2eSetupPath("/variant-types/7").c_str(), 200,
                    envelope(Json{{"variant_type", Json{{"id", 7}, {"name", "Size"}, {"is_default", false}}}}));
  }

  void productSetupPage() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("product-setup"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The settings group opens; its entry leads to the page, which searches the brands only.
    QVERIFY2(app.wait("sidebar_group:Settings"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_group:Settings"));
    QVERIFY2(app.wait("sidebar_item:/settings/product-setup"), app.names().dump().c_str());
    QTest::qWait(600);
    // The group sits at the sidebar's foot: bring its entries into view.
    QVERIFY(app.command(Json{{"cmd", "scroll"}, {"name", "sidebar_scroll"}, {"to", "end"}}).value("ok", false));
    QTest::qWait(200);
    QVERIFY(app.click("sidebar_item:/settings/product-setup"));
    QVERIFY2(app.wait("brands_tab_desktop"),
             qPrintable(app.text("placeholder_page_type") + QLatin1Char(' ') + app.text("placeholder_page_location")));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSetupBrandsSearch.c_str()).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eSetupBrandsSearch.c_str()).first()["body"].dump(),
             kE2eSetupFirstActivePage);
    QTest::qWait(800);
    QCOMPARE(e2eSetupRequests(*_backend), QStringList{"POST " + QString::fromStdString(kE2eSetupBrandsSearch)});
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/product-setup-1-brands.png"));

    // Categories: its own kind's first page.
    const std::string categoriesSearch = e2eSetupPath("/categories/search");
    QVERIFY(app.click("tab_1"));
    QVERIFY2(app.wait("categories_tab_desktop"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", categoriesSearch.c_str()).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", categoriesSearch.c_str()).first()["body"].dump(), kE2eSetupFirstActivePage);
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/product-setup-2-categories.png"));

    // Back on Brands (which reloads it), "Add Brand" with "Acme": the name and a null tagline go
    // out, then the first page of active brands comes again.
    QVERIFY(app.click("tab_0"));
    QVERIFY2(app.wait("brands_tab_desktop"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSetupBrandsSearch.c_str()).size(), 2, 10000);
    QTest::qWait(500);
    QVERIFY2(app.wait("setup_table_add_button"), app.names().dump().c_str());
    QCOMPARE(app.text("setup_table_add_button"), QStringLiteral("Add Brand"));
    QVERIFY(app.click("setup_table_add_button"));
    QVERIFY2(app.wait("setup_name_field"), app.names().dump().c_str());
    QVERIFY(app.type("setup_name_field", QStringLiteral("Acme")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/product-setup-3-brand-form.png"));
    QVERIFY(app.click("form_submit"));
    const std::string brandsPath = e2eSetupPath("/brands");
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", brandsPath.c_str()).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", brandsPath.c_str()).first()["body"].dump(),
             std::string(R"({"name":"Acme","tagline":null})"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSetupBrandsSearch.c_str()).size(), 3, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eSetupBrandsSearch.c_str()).last()["body"].dump(),
             kE2eSetupFirstActivePage);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("setup_name_field"), 5000);

    // Variant Types: "Set as Default" from the actions menu of Size (row 0, 48 px rows; entries
    // Edit, Set as Default, Delete).
    const std::string variantTypesSearch = e2eSetupPath("/variant-types/search");
    const std::string setSize = e2eSetupPath("/variant-types/7/set-default");
    const std::string setColour = e2eSetupPath("/variant-types/4/set-default");
    QVERIFY(app.click("tab_2"));
    QVERIFY2(app.wait("variant_types_tab_desktop"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", variantTypesSearch.c_str()).size(), 1, 10000);
    QTest::qWait(600);
    app.grab(E2eServers::shots() + QStringLiteral("/product-setup-4-variant-types.png"));
    QVERIFY(app.clickAt("datatable_body", 1028, 24));
    QVERIFY2(app.wait("datatable_row_menu"), app.names().dump().c_str());
    QVERIFY(app.clickAt("datatable_row_menu", 98, e2eSetupMenuEntryY(1)));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", setSize.c_str()).size(), 1, 5000);
    QVERIFY(!_backend->requestsTo("PATCH", setSize.c_str()).first().contains("body") ||
            _backend->requestsTo("PATCH", setSize.c_str()).first()["body"].is_null() ||
            _backend->requestsTo("PATCH", setSize.c_str()).first()["body"] == Json(""));
    QVERIFY(app.waitForText(QStringLiteral("Default variant type updated")));
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/product-setup-5-default-set.png"));

    // Colour (row 1) lost its mark without a reload: its menu offers "Set as Default" again.
    QCOMPARE(_backend->requestsTo("POST", variantTypesSearch.c_str()).size(), 1);
    QVERIFY(app.clickAt("datatable_body", 1028, 72));
    QVERIFY2(app.wait("datatable_row_menu"), app.names().dump().c_str());
    QVERIFY(app.clickAt("datatable_row_menu", 98, e2eSetupMenuEntryY(1)));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", setColour.c_str()).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", setSize.c_str()).size(), 1);
    QCOMPARE(_backend->requestsTo("POST", variantTypesSearch.c_str()).size(), 1);

    // At phone width the same rows are painted cards. Size's card opens its edit form, which
    // saves with the required default value; its remove button asks first, and Cancel archives
    // nothing.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("setup_phone_list"), app.names().dump().c_str());
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/product-setup-6-phone-cards.png"));
    QVERIFY2(app.clickItem("setup_phone_list", "variant_type_row_size"), app.lastError());
    QVERIFY2(app.wait("setup_name_field"), app.names().dump().c_str());
    QCOMPARE(app.text("setup_name_field"), QStringLiteral("Size"));
    QVERIFY(app.type("setup_secondary_field", QStringLiteral("M")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/product-setup-7-phone-edit.png"));
    QVERIFY2(app.click("form_submit"), app.lastError());
    const std::string sizePath = e2eSetupPath("/variant-types/7");
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PUT", sizePath.c_str()).size(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("setup_name_field"), 5000);
    QVERIFY2(app.clickItem("setup_phone_list", "variant_type_row_size", "remove"), app.lastError());
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/product-setup-8-phone-remove.png"));
    QVERIFY(app.waitForText(QStringLiteral("Are you sure you want to delete this variant type? This can be reversed.")));
    QVERIFY(app.click("dialog_secondary"));
    QTest::qWait(300);
    QCOMPARE(_backend->requestsTo("DELETE", sizePath.c_str()).size(), 0);
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eProductSetup)
#include "tst_e2e_product_setup.moc"
