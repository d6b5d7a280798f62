// One variant's stock details page in the real bundle, signed in to store 5 (inventory module,
// serialized inventory on). At 1366 × 768 an inventory row opens variant 15: one GET of the
// variant, one of the counter settings and stock page 1 {"page": 1, "limit": 20}; the SKU edited in
// place sends one PATCH {"sku"}; the serial banner's form posts the serials and the lists load
// again; a unit added from the Units tab brings the Prices tab while Units stays selected. At
// 390 × 844 a unit's price card opens the price sheet (one PATCH of its prices) and a movement
// card with a document opens the document. Screenshots of every tab on both forms, light and then
// dark.
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "e2e_variant_stock_replies.h"
#include "test_registry.h"

#include <QDirIterator>
#include <QSettings>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

const char* const kE2eStockTabNames[] = {"details", "prices", "stocks", "serials", "movements", "units"};

QString e2eStockShot(const char* form, int tab, const char* theme) {
  return E2eServers::shots() + QStringLiteral("/variant-stock-%1-%2-%3-%4.png")
                                   .arg(QString::fromLatin1(form))
                                   .arg(tab)
                                   .arg(QString::fromLatin1(kE2eStockTabNames[tab]), QString::fromLatin1(theme));
}

QString e2eStockPreferencesFile() {
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
  QDirIterator found(config, {QStringLiteral("preferences.ini")}, QDir::Files, QDirIterator::Subdirectories);
  return found.hasNext() ? found.next() : QString();
}

// Every tab of the page once (they are all present: the variant has a unit), shot for `form`.
bool e2eStockShootTabs(RunningApp& app, const char* form, const char* theme) {
  for (int tab = 0; tab < 6; ++tab) {
    const QByteArray name = "tab_" + QByteArray::number(tab);
    if (!app.wait(name.constData()) || !app.click(name.constData())) return false;
    QTest::qWait(700);
    app.grab(e2eStockShot(form, tab, theme));
  }
  return true;
}

}  // namespace

class TstE2eVariantStock : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products", "inventory"}));
    routeInventory(*_backend, 5);
    routeVariantStock(*_backend);
  }

  void fromAnInventoryRow() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("variant-stock"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("sidebar_item:/pos/inventory"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/inventory"));
    QVERIFY2(app.wait("inventory_desktop_view"), app.names().dump().c_str());
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    // The table paints its rows: the page of variants has come once it was asked for.
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("POST", "/admin/5/inventory/products/search").isEmpty(), 10000);
    QTest::qWait(800);
    const qsizetype settingsBefore = _backend->requestsTo("GET", kE2eStockSettingsPath).size();
    const qsizetype variantBefore = _backend->requestsTo("GET", kE2eStockVariantPath).size();

    // The row opens the page: its three reads, each once, then the units.
    QVERIFY(app.clickAt("datatable_body", 200, 24));
    QVERIFY2(app.wait("variant_stock_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eStockLotsPath).size(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("POST", "/admin/5/inventory/products/15/units/search").isEmpty(), 10000);
    QTest::qWait(800);
    QCOMPARE(_backend->requestsTo("GET", kE2eStockVariantPath).size(), variantBefore + 1);
    QCOMPARE(_backend->requestsTo("GET", kE2eStockSettingsPath).size(), settingsBefore + 1);
    QCOMPARE(_backend->requestsTo("POST", kE2eStockLotsPath).size(), 1);
    QCOMPARE(_backend->requestsTo("POST", kE2eStockLotsPath).first()["body"].dump(), std::string(R"({"page":1,"limit":20})"));
    QVERIFY2(app.wait("variant_info_value_sku"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("Cola")));
    app.grab(e2eStockShot("desktop", 0, "light"));

    // The SKU in place: one PATCH of that key.
    QVERIFY(app.click("variant_info_value_sku"));
    QVERIFY2(app.wait("edit_in_place_popover_input"), app.names().dump().c_str());
    QVERIFY(app.keys("Ctrl+A", "edit_in_place_popover_input").value("ok", false));
    QVERIFY(app.type("edit_in_place_popover_input", QStringLiteral("COLA-330")));
    QVERIFY(app.click("edit_in_place_popover_save"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eStockVariantPath).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", kE2eStockVariantPath).first()["body"].dump(), std::string(R"({"sku":"COLA-330"})"));
    QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Variant updated")), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(app.text("variant_info_value_sku").contains(QStringLiteral("COLA-330")), 5000);

    // Tabs: Details, Stocks, Serial Number, Movements, Units.
    QVERIFY(app.click("tab_2"));
    QVERIFY2(app.wait("serial_coverage_banner"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("8 units without a serial number")), 5000);
    const qsizetype serialReads = _backend->requestsTo("POST", kE2eStockSerialsPath).size();
    const qsizetype lotReads = _backend->requestsTo("POST", kE2eStockLotsPath).size();
    QVERIFY(app.click("add_serial_numbers_button"));
    QVERIFY2(app.wait("add_serial_numbers_dialog"), app.names().dump().c_str());
    QVERIFY(app.type("add_serials_text", QStringLiteral("SN-2001, SN-2002")));
    QTest::qWait(300);
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eStockSerialsAddPath).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eStockSerialsAddPath).first()["body"].dump(),
             std::string(R"({"serial_numbers":["SN-2001","SN-2002"]})"));
    QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("2 serial numbers added")), 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eStockSerialsPath).size(), serialReads + 1);
    QCOMPARE(_backend->requestsTo("POST", kE2eStockLotsPath).size(), lotReads + 1);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_serial_numbers_dialog"), 5000);

    // Units: a unit added, and "Prices" comes in while Units stays selected.
    QVERIFY(app.click("tab_4"));
    QVERIFY2(app.wait("variant_units_add_button"), app.names().dump().c_str());
    QVERIFY(app.click("variant_units_add_button"));
    QVERIFY2(app.wait("add_inventory_unit_conversion_dialog"), app.names().dump().c_str());
    QVERIFY2(app.wait("search_select_box"), app.names().dump().c_str());
    QVERIFY(app.click("search_select_box"));
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("POST", kE2eStockConversionsPath).isEmpty(), 5000);
    QVERIFY2(app.wait("search_select_list"), app.names().dump().c_str());
    QTest::qWait(400);
    QVERIFY2(app.clickItem("search_select_list", "search_select_row_0"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_select_list"), 5000);
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eStockUnitsPath).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eStockUnitsPath).first()["body"].dump(), std::string(R"({"unit_conversion_id":9})"));
    QVERIFY2(app.wait("tab_5"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("Prices")));
    QVERIFY(app.isVisible("variant_units_table"));
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/variant-stock-desktop-unit-added-light.png"));
    QVERIFY(e2eStockShootTabs(app, "desktop", "light"));

    // Phones: the price card's sheet, then a movement's document.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("variant_stock_phone_view"), app.names().dump().c_str());
    QVERIFY2(app.wait("variant_header"), app.names().dump().c_str());
    QVERIFY(app.click("tab_1"));
    QVERIFY2(app.wait("variant_prices_phone"), app.names().dump().c_str());
    QVERIFY2(app.clickItem("variant_prices_phone", "price_row_card_1"), app.lastError());
    QVERIFY2(app.wait("edit_unit_price_sheet"), app.names().dump().c_str());
    QVERIFY(app.type("unit_price_retail_field", QStringLiteral("1380")));
    QVERIFY(app.type("unit_price_installment_field", QStringLiteral("1450")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/variant-stock-phone-price-sheet-light.png"));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eStockUnitPricePath).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", kE2eStockUnitPricePath).first()["body"].dump(),
             std::string(R"({"price":1380.0,"wholesale_price":null,"installment_price":1450.0})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_unit_price_sheet"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Unit prices updated")), 5000);

    QVERIFY(app.click("tab_4"));
    QVERIFY2(app.wait("variant_movements_list"), app.names().dump().c_str());
    QVERIFY2(app.clickItem("variant_movements_list", "variant_movement_card_0"), app.lastError());
    QVERIFY2(app.wait("movement_reference_sheet"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eStockReferencePath).size(), 1, 5000);
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/variant-stock-phone-reference-light.png"));
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("movement_reference_sheet"), 5000);
    QVERIFY(e2eStockShootTabs(app, "phone", "light"));
    QCOMPARE(app.quit(), 0);
  }

  // The dark theme, as a user who chose it last time starts: every tab on both forms.
  void looksInTheDark() {
    const QString preferences = e2eStockPreferencesFile();
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), true);
    _backend->route("POST", "/admin/5/inventory/products/15/units/search", 200,
                    envelope(inventoryPage(Json::array({e2eStockUnit(Json{{"price", 1380}, {"installment_price", 1450}})}),
                                           100)));
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("variant-stock-dark"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.go("/pos/inventory/variants/15"), app.lastError());
    QVERIFY2(app.wait("variant_stock_desktop_view"), app.names().dump().c_str());
    QVERIFY2(app.wait("tab_5"), app.names().dump().c_str());
    QVERIFY(e2eStockShootTabs(app, "desktop", "dark"));
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("variant_stock_phone_view"), app.names().dump().c_str());
    QVERIFY(e2eStockShootTabs(app, "phone", "dark"));
    QCOMPARE(app.quit(), 0);
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eVariantStock)
#include "tst_e2e_variant_stock.moc"
