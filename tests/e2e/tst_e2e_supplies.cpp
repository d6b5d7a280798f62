// The supplies list in the real bundle, signed in as an admin of store 5 with the "supplies"
// module: from the sidebar at 1366 × 768 the first page in key order beside the category and brand
// searches; the rows; "Add Supply" with its lookups in order, a name and "Save Supply" posting the
// trimmed name with the three preselected ids, then page 1 again; a row opening the variant page.
// Then every view at 1366 × 768 and 390 × 844, light and dark, as `supplies-looks-*.png`.
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "e2e_supplies_replies.h"
#include "test_registry.h"

#include <QtTest>

#include <tuple>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eSupSearch = "/admin/5/supplies/products/search";
constexpr const char* kE2eSupCreate = "/admin/5/supplies/products";
constexpr const char* kE2eSupCategories = "/admin/5/supplies/categories/search";
constexpr const char* kE2eSupBrands = "/admin/5/supplies/brands/search";

// The supplies paths asked from request `from` on, without the store prefix.
QStringList e2eSupPathsFrom(FakeBackend& backend, qsizetype from) {
  QStringList paths;
  const Json all = backend.requests();
  for (qsizetype i = from; i < qsizetype(all.size()); ++i) {
    const QString path = QString::fromStdString(all[i]["path"].get<std::string>());
    if (path.startsWith(QStringLiteral("/admin/5/supplies/")))
      paths << QString::fromStdString(all[i]["method"].get<std::string>()) + u' ' + path.mid(18);
  }
  return paths;
}

bool e2eSupToggleTheme(RunningApp& app) {
  if (!app.resize(1366, 768) || !app.go("/counter") || !app.wait("counter_theme_toggle")) return false;
  const bool clicked = app.click("counter_theme_toggle");
  // The counter's own reads are not routed here: let their toasts (7 s) go before the next shots.
  QTest::qWait(7500);
  return clicked;
}

void e2eSupShot(RunningApp& app, const QString& name) {
  QTest::qWait(600);
  app.grab(E2eServers::shots() + QStringLiteral("/supplies-looks-") + name + QStringLiteral(".png"));
}

}  // namespace

class TstE2eSupplies : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, kE2eSuppliesModules);
    routeSupplies(*_backend);
  }

  void listAndAddSupply() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("supplies"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The sidebar entry: page 1 of the active supplies beside the two choice lists.
    // Supplies sit in the "Catalog" group beside products.
    QVERIFY2(app.wait("sidebar_group:Catalog"), app.names().dump().c_str());
    if (!app.isVisible("sidebar_item:/pos/supplies")) QVERIFY(app.click("sidebar_group:Catalog"));
    QVERIFY2(app.wait("sidebar_item:/pos/supplies"), app.names().dump().c_str());
    QTest::qWait(600);  // the group has opened
    QVERIFY(app.click("sidebar_item:/pos/supplies"));
    QVERIFY2(app.wait("supplies_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSupSearch).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eSupSearch).first()["body"].dump(),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"product_name","order_by":"ASC","filters":{"status":"Active"}})"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSupCategories).size(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSupBrands).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eSupCategories).first()["body"].dump(), std::string("{}"));
    QCOMPARE(_backend->requestsTo("POST", kE2eSupBrands).first()["body"].dump(), std::string("{}"));
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Status: Active")));
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/supplies-1-list.png"));

    // "Add Supply": the store's lists, then the units, in this order; nothing created (the store
    // has "Ingredients" and "No Brand").
    const qsizetype before = qsizetype(_backend->requests().size());
    QVERIFY(app.click("supplies_add_button"));
    QVERIFY2(app.wait("add_supply_dialog"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(e2eSupPathsFrom(*_backend, before).size(), 3, 5000);
    QCOMPARE(e2eSupPathsFrom(*_backend, before),
             (QStringList{"POST categories/search", "POST brands/search", "POST units/search"}));
    QTest::qWait(600);  // the defaults are chosen once the answers are in
    QVERIFY(app.type("supply_name_field", QStringLiteral("  Rye Flour  ")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/supplies-2-add-supply.png"));
    QCOMPARE(app.text("form_submit"), QStringLiteral("Save Supply"));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSupCreate).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eSupCreate).first()["body"].dump(),
             std::string(R"({"name":"Rye Flour","category_id":3,"brand_id":2,"unit_id":1})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_supply_dialog"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSupSearch).size(), 2, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eSupSearch).last()["body"]["page"], Json(1));
    QVERIFY(app.waitForText(QStringLiteral("Supply created")));

    // A row opens the supply variant page.
    QTest::qWait(400);
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("supply_variant_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", "/admin/5/supplies/products/1").size(), 1, 5000);
    QCOMPARE(app.quit(), 0);
  }

  void looksInBothThemes() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("supplies-looks"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    for (const char* theme : {"light", "dark"}) {
      if (QByteArray(theme) == "dark") QVERIFY2(e2eSupToggleTheme(app), app.names().dump().c_str());
      const QString t = QLatin1String(theme);
      // Desktop: the table, its filter popover, the add dialog, a quick add, the add page.
      QVERIFY2(app.resize(1366, 768), app.lastError());
      QVERIFY(app.go("/pos/supplies"));
      QVERIFY2(app.wait("supplies_desktop_view"), app.names().dump().c_str());
      QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
      e2eSupShot(app, QStringLiteral("desktop-list-") + t);
      QVERIFY(app.click("datatable_filter_button"));
      QVERIFY2(app.wait("datatable_filter_availability"), app.names().dump().c_str());
      e2eSupShot(app, QStringLiteral("desktop-filters-") + t);
      QVERIFY(app.click("datatable_filter_apply"));
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("datatable_filter_popover"), 5000);
      QVERIFY(app.click("supplies_add_button"));
      QVERIFY2(app.wait("add_supply_dialog"), app.names().dump().c_str());
      QTest::qWait(800);
      e2eSupShot(app, QStringLiteral("desktop-add-dialog-") + t);
      QVERIFY(app.click("add_unit_button"));
      QVERIFY2(app.wait("add_supply_unit_quick_form"), app.names().dump().c_str());
      e2eSupShot(app, QStringLiteral("desktop-quick-unit-") + t);
      QVERIFY(app.keys("Escape", "add_supply_unit_quick_form").value("ok", false));
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_supply_unit_quick_form"), 5000);
      QVERIFY(app.keys("Escape", "add_supply_dialog").value("ok", false));
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_supply_dialog"), 5000);
      QVERIFY(app.go("/pos/supplies/add"));
      QVERIFY2(app.wait("add_supply_screen"), app.names().dump().c_str());
      QTest::qWait(800);
      e2eSupShot(app, QStringLiteral("desktop-add-page-") + t);

      // Phone: the cards with the rail, the filter sheet, the search page, a details sheet, the
      // add form as a page and the add page.
      QVERIFY2(app.resize(390, 844), app.lastError());
      QVERIFY(app.go("/pos/supplies"));
      QVERIFY2(app.wait("supplies_phone_view"), app.names().dump().c_str());
      QVERIFY2(app.wait("supplies_card_list"), app.names().dump().c_str());
      e2eSupShot(app, QStringLiteral("phone-list-") + t);
      QVERIFY(app.click("supplies_filter_button"));
      QVERIFY2(app.wait("supplies_filter_sheet"), app.names().dump().c_str());
      e2eSupShot(app, QStringLiteral("phone-filters-") + t);
      QVERIFY(app.keys("Escape", "supplies_filter_sheet").value("ok", false));
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("supplies_filter_sheet"), 5000);
      QVERIFY(app.click("list_search_button"));
      QVERIFY2(app.wait("keyword_search_field"), app.names().dump().c_str());
      QVERIFY(app.type("keyword_search_field", QStringLiteral("br")));
      e2eSupShot(app, QStringLiteral("phone-search-") + t);
      QVERIFY(app.keys("Escape", "keyword_search_field").value("ok", false));
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("keyword_search_field"), 5000);
      QVERIFY2(app.clickItem("supplies_card_list", "supply_row_2", "title_info"), app.lastError());
      QTest::qWait(400);
      e2eSupShot(app, QStringLiteral("phone-details-") + t);
      QVERIFY(app.keys("Escape").value("ok", false));
      QTest::qWait(400);
      QVERIFY(app.click("add_supply_button"));
      QVERIFY2(app.wait("add_supply_dialog"), app.names().dump().c_str());
      QTest::qWait(800);
      e2eSupShot(app, QStringLiteral("phone-add-dialog-") + t);
      QVERIFY(app.keys("Escape", "add_supply_dialog").value("ok", false));
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_supply_dialog"), 5000);
      QVERIFY(app.go("/pos/supplies/add"));
      QVERIFY2(app.wait("add_supply_screen"), app.names().dump().c_str());
      QTest::qWait(800);
      e2eSupShot(app, QStringLiteral("phone-add-page-") + t);
    }
    QVERIFY2(e2eSupToggleTheme(app), app.names().dump().c_str());  // light again for later runs
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eSupplies)
#include "tst_e2e_supplies.moc"
