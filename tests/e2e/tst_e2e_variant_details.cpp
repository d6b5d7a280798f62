// The variant page in the real bundle, signed in as an admin of store 5 (modules with "supplies")
// at 1366 × 768: variant 12 opened from product 9's Variants tab asks for the variant, the active
// variant types, the units and the counter settings; a price of 12.5 sends one PATCH {"price"} and
// then one forced reload; Units: the tab's search, "Add Unit Conversion" searches the company's
// conversions, the pick is POSTed and its row comes first without a reload; Ingredients: the
// supply search, the supply's units, the POST; "Set as Archived" PATCHes the status. At phone
// width the header, the floating buttons and the Units list. Screenshots of the tabs and the
// dialogs, desktop and phone, light and dark.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QDirIterator>
#include <QSettings>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// These paths serve twice: as keys for the replies set up in initTestCase and as keys for counting
// the recorded requests, so a reply and its check stay on the same address. The counter settings
// path is the exception, as it is only waited for here. The ids in the paths (product 9, variant
// 12, supply 21) must match the ids in the replies below.
constexpr const char* kE2eVariantPath = "/admin/5/products/9/variants/12";
constexpr const char* kE2eVariantTypesPath = "/admin/5/products/9/variant-types/search";
constexpr const char* kE2eUnitsLookupPath = "/admin/5/products/units/search";
constexpr const char* kE2eCounterSettingsPath = "/admin/5/counter/settings";
constexpr const char* kE2eVariantUnitsSearchPath = "/admin/5/products/9/variants/12/units/search";
constexpr const char* kE2eVariantUnitsPath = "/admin/5/products/9/variants/12/units";
constexpr const char* kE2eConversionsPath = "/admin/5/products/unit-conversions/search";
constexpr const char* kE2eIngredientsSearchPath = "/admin/5/products/9/variants/12/ingredients/search";
constexpr const char* kE2eIngredientsPath = "/admin/5/products/9/variants/12/ingredients";
constexpr const char* kE2eSuppliesPath = "/admin/5/products/ingredients/search";
// Supply 21 is Flour in the supplies reply, so a request to this path also shows which supply was
// picked; Salt has id 23.
constexpr const char* kE2eSupplyUnitsPath = "/admin/5/products/ingredients/21/units/search";
constexpr const char* kE2eStatusPath = "/admin/5/products/9/variants/12/status";

// Wraps rows as the only page of a search: the total is the row count, and both "has" flags are
// false, so there is no further page to ask for. The count is taken first because the rows are
// moved into "data" before "total" is filled. An empty array gives total 0 on page 1 of 1.
Json e2eVariantPage(Json rows) {
  const int count = int(rows.size());
  return envelope(Json{{"data", std::move(rows)}, {"total", count}, {"page", 1}, {"last_page", 1}, {"limit", 100},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

// The ids tie this variant to the other replies: base unit 3 is Kilogram in the units lookup, and
// option value 101 is "L" of the type Size. Only price and status vary, so a changed variant is
// the same one with a new price or status.
Json e2eVariant(double price, const char* status = "Active") {
  return Json{{"id", 12}, {"product_id", 9}, {"name", "Large Red"}, {"sku", "LR-1"}, {"status", status},
              {"price", price}, {"base_unit_id", 3}, {"product", Json{{"id", 9}, {"name", "Shirt"}}},
              {"options", Json::array({Json{{"product_variant_value_id", 101}}})}};
}

Json e2eUnitRef(int id, const char* name) { return Json{{"id", id}, {"name", name}}; }

// The conversion and its unit have separate ids: (9, "Dozen", 4, 12) is conversion 9 for unit 4,
// worth 12 of unit 1. Keeping them different lets a check on a posted id tell the two apart.
Json e2eConversion(int id, const char* unit, int unitId, double quantity) {
  return Json{{"id", id}, {"unit", e2eUnitRef(unitId, unit)}, {"conversion_unit", e2eUnitRef(1, "Piece")},
              {"conversion_quantity", quantity}};
}

// Here id is the ingredient row and supplyId the supply behind it, which is written both beside
// the row and inside the nested supply. The sku follows from the supply, so (41, 23, "Salt", 2) is
// row 41 with sku "SK-23".
Json e2eIngredient(int id, int supplyId, const char* name, double quantity) {
  return Json{{"id", id}, {"ingredient_variant_id", supplyId}, {"quantity", quantity},
              {"ingredient_variant", Json{{"id", supplyId}, {"name", name}, {"sku", "SK-" + std::to_string(supplyId)},
                                          {"base_unit", e2eUnitRef(1, "Gram")}}}};
}

// The app's preferences file in the run's private configuration folder (written by an earlier
// run), or empty.
QString e2eVariantPreferencesFile() {
  // The fallback applies only when the variable is not set. The search goes through subfolders, so
  // the folder the app picks for itself need not be known here.
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
  QDirIterator found(config, {QStringLiteral("preferences.ini")}, QDir::Files, QDirIterator::Subdirectories);
  // The first match wins and the iterator promises no order, so this counts on a single
  // preferences.ini below the folder.
  return found.hasNext() ? found.next() : QString();
}

}  // namespace

// Both tests share one set of servers and one backend, and Qt Test runs them in the order they are
// declared. Nothing here clears the recorded requests or puts replies back, so the first test can
// check absolute counts, while the second starts with the price already at 12.5. Each test starts
// its own app, and the second starts one for the light theme and another for the dark.
class TstE2eVariantDetails : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before the tests, and a failure here keeps them from running. The replies are in
  // place before an app starts, so its first reads are answered.
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    // A borrowed pointer: _servers keeps the ownership and, being a member, outlives both tests.
    _backend = _servers.backend.get();
    // "supplies" in the module list matters for the tab numbers: with it Ingredients is tab_1 and
    // Units is tab_2, and the tests click the tabs by those names.
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products", "supplies"}));
    // The product page and its Variants tab.
    _backend->route("GET", "/admin/5/products/9", 200,
                    envelope(Json{{"product", Json{{"id", 9}, {"name", "Shirt"}, {"status", "Active"}}}}));
    _backend->route("GET", "/admin/5/products/orvel-hobbies", 200,
                    envelope(Json{{"linked", false}, {"hobbies", Json::array()}}));
    // One row only, so the click on the first row of the table can open nothing but variant 12.
    _backend->route("POST", "/admin/5/products/9/variants/search", 200,
                    e2eVariantPage(Json::array({e2eVariant(10)})));
    // The variant page.
    _backend->route("GET", kE2eVariantPath, 200, envelope(Json{{"variant", e2eVariant(10)}}));
    // Value 101 is the one the variant's option refers to, so the option can be shown as Size "L".
    _backend->route("POST", kE2eVariantTypesPath, 200,
                    e2eVariantPage(Json::array({Json{{"id", 1}, {"status", "Active"},
                                                     {"variant_type", Json{{"id", 50}, {"name", "Size"}}},
                                                     {"values", Json::array({Json{{"id", 101}, {"value", "L"}}})}}})));
    _backend->route("POST", kE2eUnitsLookupPath, 200,
                    e2eVariantPage(Json::array({Json{{"id", 3}, {"name", "Kilogram"}, {"abbreviation", "kg"}}})));
    // The PATCH answers with the new price while the GET above still gives 10; the test replaces
    // the GET reply itself before it saves.
    _backend->route("PATCH", kE2eVariantPath, 200, envelope(Json{{"variant", e2eVariant(12.5)}}));
    // Box is attached from the start, as row 31 for conversion 7. The same conversion 7 is also in
    // the picker's reply below, which gives the picker something to leave out.
    _backend->route("POST", kE2eVariantUnitsSearchPath, 200,
                    e2eVariantPage(Json::array({Json{{"id", 31}, {"unit_conversion_id", 7},
                                                     {"unit_conversion", e2eConversion(7, "Box", 2, 2.5)}}})));
    _backend->route("POST", kE2eConversionsPath, 200,
                    e2eVariantPage(Json::array({e2eConversion(9, "Dozen", 4, 12), e2eConversion(7, "Box", 2, 2.5)})));
    // The reply carries the whole conversion, not just its id, so the new row can be shown without
    // reading the list again.
    _backend->route("POST", kE2eVariantUnitsPath, 200,
                    envelope(Json{{"unit", Json{{"id", 33}, {"unit_conversion_id", 9},
                                                {"unit_conversion", e2eConversion(9, "Dozen", 4, 12)}}}}));
    _backend->route("POST", kE2eIngredientsSearchPath, 200,
                    e2eVariantPage(Json::array({e2eIngredient(41, 23, "Salt", 2)})));
    // Salt is already an ingredient of the variant (supply 23), so of these two only Flour is left
    // to pick.
    _backend->route("POST", kE2eSuppliesPath, 200,
                    e2eVariantPage(Json::array({Json{{"id", 21}, {"name", "Flour"}, {"base_unit", e2eUnitRef(1, "Gram")}},
                                                Json{{"id", 23}, {"name", "Salt"}, {"base_unit", e2eUnitRef(1, "Gram")}}})));
    // With no further units for Flour, its base unit Gram (id 1) is the one left, and the test
    // expects that id in the POST.
    _backend->route("POST", kE2eSupplyUnitsPath, 200, e2eVariantPage(Json::array()));
    _backend->route("POST", kE2eIngredientsPath, 200,
                    envelope(Json{{"ingredient", e2eIngredient(42, 21, "Flour", 1.5)}}));
    // The status has its own path, apart from the price's PATCH. The price here is 12.5 because
    // the status is changed after the price.
    _backend->route("PATCH", kE2eStatusPath, 200, envelope(Json{{"variant", e2eVariant(12.5, "Archived")}}));
  }

  // One long run in which the steps build on each other: a failed check leaves the test at once,
  // and the exact counts hold because this is the first test to open the page. A new step that
  // visits the page again or reads a list again changes the counts that follow.
  void openEditAndAttach() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("variant-details"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    // The size is set before the page is opened, as the width decides between the desktop and the
    // phone view and so which names can be found.
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // Product 9's Variants tab, then its row of variant 12.
    QVERIFY2(app.go("/pos/products/9?tab=variants"), app.lastError());
    QVERIFY2(app.wait("variants_table"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/products/9/variants/search").size(), 1, 10000);
    QTest::qWait(500);
    // The rows are painted and have no names of their own, so the click goes by position: 24 px
    // below the top of the body lies in the first row. The pause above gives the row time to
    // appear, since the request being recorded does not mean its answer is drawn.
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("variant_details_desktop_view"), app.names().dump().c_str());

    // The four reads, each once.
    for (const auto& [method, path] : {std::pair{"GET", kE2eVariantPath}, std::pair{"POST", kE2eVariantTypesPath},
                                       std::pair{"POST", kE2eUnitsLookupPath}, std::pair{"GET", kE2eCounterSettingsPath}}) {
      QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo(method, path).isEmpty(), 10000);
    }
    // A repeated read would come a little later, so the exact count is checked only after this
    // pause.
    QTest::qWait(600);
    QCOMPARE(_backend->requestsTo("GET", kE2eVariantPath).size(), 1);
    // Comparing the dumped text also catches an extra filter, not only a wrong status.
    QCOMPARE(_backend->requestsTo("POST", kE2eVariantTypesPath).first()["body"]["filters"].dump(),
             std::string(R"({"status":"Active"})"));
    QVERIFY2(app.wait("variant_price_value"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Large Red")), 5000);
    app.grab(E2eServers::shots() + QStringLiteral("/variant-details-1-details.png"));

    // The price: one PATCH of the one key, then one forced reload.
    const qsizetype typeReads = _backend->requestsTo("POST", kE2eVariantTypesPath).size();
    QVERIFY(app.click("variant_price_value"));
    QVERIFY2(app.wait("edit_in_place_popover_input"), app.names().dump().c_str());
    // Selects the old price so that the typing replaces it; otherwise 12.5 would be joined to the
    // digits already in the field.
    QVERIFY(app.keys("Ctrl+A", "edit_in_place_popover_input").value("ok", false));
    QVERIFY(app.type("edit_in_place_popover_input", QStringLiteral("12.5")));
    // Must come before the click on save: the reload follows the PATCH, and with the old reply it
    // would bring back 10 and the check for 12.50 would fail. This reply stays in place for the
    // phone and dark runs.
    _backend->route("GET", kE2eVariantPath, 200, envelope(Json{{"variant", e2eVariant(12.5)}}));
    QVERIFY(app.click("edit_in_place_popover_save"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eVariantPath).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", kE2eVariantPath).first()["body"].dump(), std::string(R"({"price":12.5})"));
    // Two reads are the one on opening and the one after saving. The count is compared again after
    // a pause, which shows that no third read follows.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eVariantPath).size(), 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_popover_input"), 5000);
    QTest::qWait(500);
    QCOMPARE(_backend->requestsTo("GET", kE2eVariantPath).size(), 2);
    // Counted from the number taken before the edit, so it holds however often the types were read
    // on opening; the forced reload adds exactly one.
    QCOMPARE(_backend->requestsTo("POST", kE2eVariantTypesPath).size(), typeReads + 1);
    // The typed 12.5 is shown with two decimals. Only the number is looked for, which leaves the
    // rest of the price text open.
    QTRY_VERIFY_WITH_TIMEOUT(app.text("variant_price_value").contains(QStringLiteral("12.50")), 5000);

    // Units (the third tab with "supplies"): the list, the dialog's search, the attach.
    QVERIFY(app.click("tab_2"));
    QVERIFY2(app.wait("variant_units_table"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eVariantUnitsSearchPath).size(), 1, 5000);
    QVERIFY2(app.wait("variant_units_add_button"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/variant-details-2-units.png"));
    QVERIFY(app.click("variant_units_add_button"));
    QVERIFY2(app.wait("add_variant_unit_conversion_dialog"), app.names().dump().c_str());
    QVERIFY2(app.wait("search_select_box"), app.names().dump().c_str());
    QVERIFY(app.click("search_select_box"));
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("POST", kE2eConversionsPath).isEmpty(), 5000);
    QVERIFY2(app.wait("search_select_list"), app.names().dump().c_str());
    QTest::qWait(400);  // the list has opened fully
    app.grab(E2eServers::shots() + QStringLiteral("/variant-details-3-add-unit-dialog.png"));
    // The attached Box is left out: Dozen is the one row.
    QVERIFY2(app.clickItem("search_select_list", "search_select_row_0"), app.lastError());
    // The open list must be gone before the dialog's button is clicked.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_select_list"), 5000);
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eVariantUnitsPath).size(), 1, 5000);
    // The 9 is the id of the conversion, not Dozen's unit id 4 nor the new row's id 33.
    QCOMPARE(_backend->requestsTo("POST", kE2eVariantUnitsPath).first()["body"].dump(),
             std::string(R"({"unit_conversion_id":9})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_variant_unit_conversion_dialog"), 5000);
    // The table paints its rows, so the shot shows Dozen above Box; the list is not read again.
    QTest::qWait(400);
    // Still the one search from opening the tab, so the new row can only come from the answer to
    // the POST.
    QCOMPARE(_backend->requestsTo("POST", kE2eVariantUnitsSearchPath).size(), 1);
    app.grab(E2eServers::shots() + QStringLiteral("/variant-details-4-unit-attached.png"));

    // Ingredients: the supply search, its units, the POST.
    QVERIFY(app.click("tab_1"));
    QVERIFY2(app.wait("variant_ingredients_table"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eIngredientsSearchPath).size(), 1, 5000);
    QVERIFY2(app.wait("variant_ingredients_add_button"), app.names().dump().c_str());
    QVERIFY(app.click("variant_ingredients_add_button"));
    QVERIFY2(app.wait("add_ingredient_dialog"), app.names().dump().c_str());
    QVERIFY2(app.wait("ingredient_quantity"), app.names().dump().c_str());
    // The picker's box has the same name as the one in the unit dialog, so the click is limited to
    // the box inside the supply picker.
    QVERIFY2(app.clickWithin("ingredient_supply_picker", "search_select_box"), app.lastError());
    QVERIFY2(app.wait("search_select_list"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("POST", kE2eSuppliesPath).isEmpty(), 5000);
    // The listed Salt is left out: Flour is the one row.
    QVERIFY2(app.clickItem("search_select_list", "search_select_row_0"), app.lastError());
    // The path contains 21, so this request proves that Flour was picked and not Salt.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eSupplyUnitsPath).size(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_select_list"), 5000);
    QVERIFY(app.type("ingredient_quantity", QStringLiteral("1.5")));
    app.grab(E2eServers::shots() + QStringLiteral("/variant-details-5-add-ingredient-dialog.png"));
    QTest::qWait(300);
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eIngredientsPath).size(), 1, 5000);
    const Json ingredient = _backend->requestsTo("POST", kE2eIngredientsPath).first()["body"];
    // Keys are compared one by one, so other keys in the body do not matter here. A missing id is
    // read as null and fails the comparison as "null" against "21".
    QCOMPARE(ingredient.value("ingredient_variant_id", Json()).dump(), std::string("21"));
    QCOMPARE(ingredient.value("quantity", Json()).get<double>(), 1.5);
    // Nothing was chosen for the unit: the 1 is Flour's base unit, as its units search came back
    // empty.
    QCOMPARE(ingredient.value("unit_id", Json()).dump(), std::string("1"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_ingredient_dialog"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Ingredient added")), 5000);
    QTest::qWait(300);
    QCOMPARE(_backend->requestsTo("POST", kE2eIngredientsSearchPath).size(), 1);
    app.grab(E2eServers::shots() + QStringLiteral("/variant-details-6-ingredients.png"));

    // "Set as Archived" from the status menu.
    QVERIFY2(app.wait("variant_status_menu"), app.names().dump().c_str());
    QVERIFY(app.click("action_dropdown_icon"));
    QVERIFY2(app.wait("action_menu_item_Archived"), app.names().dump().c_str());
    QVERIFY(app.click("action_menu_item_Archived"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eStatusPath).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", kE2eStatusPath).first()["body"].dump(),
             std::string(R"({"status":"Archived"})"));
    QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Variant set as Archived")), 5000);
    // The exit code is part of the test: an app that ends with anything but 0 fails it.
    QCOMPARE(app.quit(), 0);
  }

  // At 390 × 844: the collapsing header with the variant's name and the tab bar, no floating
  // button on Details, "Add Ingredient" on Ingredients and "Add Unit" on Units, which opens the
  // attach dialog; the Units list as rows with their delete buttons. Then the looks in the dark
  // theme, on the desktop and the phone.
  void phoneHeaderButtonsAndUnits() {
    {
      // The inner block ends this app's life before the preferences are edited and the second app
      // is started.
      RunningApp app(_servers.bundle->program(), E2eServers::socketName("variant-details-phone"));
      QVERIFY2(app.connectDriver(), qPrintable(app.output()));
      QVERIFY2(signInToShell(app), app.names().dump().c_str());
      QVERIFY2(app.resize(390, 844), app.lastError());
      // Opens the variant by its address, without passing through the product page as the first
      // test does.
      QVERIFY2(app.go("/pos/products/9/variants/12"), app.lastError());
      QVERIFY2(app.wait("variant_details_phone_view"), app.names().dump().c_str());
      QVERIFY2(app.wait("variant_header"), app.names().dump().c_str());
      QVERIFY2(app.wait("variant_price_value"), app.names().dump().c_str());
      // The header can be there before the variant's answer, so the name is polled for instead of
      // compared once.
      QTRY_COMPARE_WITH_TIMEOUT(app.text("variant_title_text"), QStringLiteral("Large Red"), 5000);
      QVERIFY(!app.isVisible("variant_add_fab"));
      QVERIFY(!app.isVisible("variant_details_desktop_view"));
      QTest::qWait(300);
      app.grab(E2eServers::shots() + QStringLiteral("/variant-details-phone-1-details-light.png"));

      QVERIFY(app.click("tab_1"));
      QVERIFY2(app.wait("variant_ingredients_phone"), app.names().dump().c_str());
      QVERIFY2(app.wait("variant_add_fab"), app.names().dump().c_str());
      QCOMPARE(app.text("variant_add_fab"), QStringLiteral("Add Ingredient"));
      QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Salt")), 5000);
      app.grab(E2eServers::shots() + QStringLiteral("/variant-details-phone-2-ingredients-light.png"));
      QVERIFY(app.click("variant_add_fab"));
      QVERIFY2(app.wait("add_ingredient_dialog"), app.names().dump().c_str());
      QTest::qWait(400);
      app.grab(E2eServers::shots() + QStringLiteral("/variant-details-phone-3-add-ingredient-light.png"));
      QVERIFY(app.keys("Escape").value("ok", false));
      // The dialog has to be closed before the next tab is clicked. The same wait follows each
      // Escape in this test.
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_ingredient_dialog"), 5000);

      QVERIFY(app.click("tab_2"));
      QVERIFY2(app.wait("variant_units_phone"), app.names().dump().c_str());
      // The floating button has the same name on both tabs, so waiting for the name alone could be
      // met by the one from Ingredients. Polling the label shows that the tab has really changed.
      QTRY_COMPARE_WITH_TIMEOUT(app.text("variant_add_fab"), QStringLiteral("Add Unit"), 5000);
      QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Box")), 5000);
      QVERIFY2(app.wait("unit_conversion_delete_0"), app.names().dump().c_str());
      QVERIFY(!app.isVisible("variant_units_table"));
      app.grab(E2eServers::shots() + QStringLiteral("/variant-details-phone-4-units-light.png"));
      const qsizetype conversionSearches = _backend->requestsTo("POST", kE2eConversionsPath).size();
      QVERIFY(app.click("variant_add_fab"));
      QVERIFY2(app.wait("add_variant_unit_conversion_dialog"), app.names().dump().c_str());
      QTRY_VERIFY_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eConversionsPath).size() >= conversionSearches, 5000);
      QTest::qWait(400);
      app.grab(E2eServers::shots() + QStringLiteral("/variant-details-phone-5-add-unit-light.png"));
      QVERIFY(app.keys("Escape").value("ok", false));
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_variant_unit_conversion_dialog"), 5000);
      QCOMPARE(app.quit(), 0);
    }

    // The dark theme, as a user who chose it last time starts.
    const QString preferences = e2eVariantPreferencesFile();
    // The file is written by the app itself, so it is looked for only after a run has ended; an
    // empty path would leave no place to set the theme.
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    // The temporary settings object writes the file when it is destroyed at the end of this
    // statement, so the value is there before the next app starts and reads it.
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), true);
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("variant-details-dark"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    // One app goes through both sizes, so the second round also covers a change of width while the
    // page is open.
    for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
      // The 400 px limit only names the form for this test: 1366 gives "desktop" and 390 gives
      // "phone". The name goes into the screenshot files and selects the widget names below.
      const QString form = size.width() > 400 ? QStringLiteral("desktop") : QStringLiteral("phone");
      QVERIFY2(app.resize(size.width(), size.height()), app.lastError());
      QVERIFY2(app.go("/pos/products/9/variants/12"), app.lastError());
      // The page stays on the tab it was on when the width changes.
      QVERIFY2(app.wait("tab_0"), app.names().dump().c_str());
      QVERIFY(app.click("tab_0"));
      QVERIFY2(app.wait("variant_price_value"), app.names().dump().c_str());
      QTest::qWait(400);
      app.grab(E2eServers::shots() + QStringLiteral("/variant-details-%1-details-dark.png").arg(form));
      QVERIFY(app.click("tab_1"));
      // The desktop has an add button for each tab, while the phone has one floating button for
      // both, so the name to wait for depends on the form.
      QVERIFY2(app.wait(form == QLatin1String("desktop") ? "variant_ingredients_add_button" : "variant_add_fab"),
               app.names().dump().c_str());
      // The desktop table paints its rows; the phone's rows are labels.
      if (form == QLatin1String("phone")) QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Salt")), 5000);
      QTest::qWait(400);
      app.grab(E2eServers::shots() + QStringLiteral("/variant-details-%1-ingredients-dark.png").arg(form));
      QVERIFY(app.click(form == QLatin1String("desktop") ? "variant_ingredients_add_button" : "variant_add_fab"));
      QVERIFY2(app.wait("add_ingredient_dialog"), app.names().dump().c_str());
      QTest::qWait(400);
      app.grab(E2eServers::shots() + QStringLiteral("/variant-details-%1-add-ingredient-dark.png").arg(form));
      QVERIFY(app.keys("Escape").value("ok", false));
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_ingredient_dialog"), 5000);
      QVERIFY(app.click("tab_2"));
      QVERIFY2(app.wait(form == QLatin1String("desktop") ? "variant_units_add_button" : "variant_add_fab"),
               app.names().dump().c_str());
      if (form == QLatin1String("phone")) QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Box")), 5000);
      QTest::qWait(400);
      app.grab(E2eServers::shots() + QStringLiteral("/variant-details-%1-units-dark.png").arg(form));
      QVERIFY(app.click(form == QLatin1String("desktop") ? "variant_units_add_button" : "variant_add_fab"));
      QVERIFY2(app.wait("add_variant_unit_conversion_dialog"), app.names().dump().c_str());
      QTest::qWait(400);
      app.grab(E2eServers::shots() + QStringLiteral("/variant-details-%1-add-unit-dark.png").arg(form));
      QVERIFY(app.keys("Escape").value("ok", false));
      // Closing the last dialog matters for the next round too, which opens the page again and
      // clicks its tabs.
      QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_variant_unit_conversion_dialog"), 5000);
    }
    QCOMPARE(app.quit(), 0);
    // The theme lives in the file and not in the app, so light is put back by hand, and only after
    // the app has quit.
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

 private:
  E2eServers _servers;
  // Null until initTestCase has started the servers; the tests use it without checking.
  FakeBackend* _backend = nullptr;
};

// The class with Q_OBJECT is defined in a .cpp, so the file generated by moc has to be included
// after it; without that the class's meta-object is undefined when linking.
TAVORO_TEST_MAIN(TstE2eVariantDetails)
#include "tst_e2e_variant_details.moc"
