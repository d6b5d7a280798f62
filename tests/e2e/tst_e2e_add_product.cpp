// The add-product wizard and the copy page in the real bundle, signed in as an admin of store 5 at
// 1366 × 768: from the products list's add action, Details through its pickers → Continue (POST
// the product, then PATCH it) → Skip the image → a specification row (POST) → Continue → a type
// with one option (POST) → Continue → the variant's option and price → Finish (POST the variant):
// the list shows the product Active. Then a draft continued at its address (its GET, the two
// searches, landing on Variant), and the copy page: a destination, two products, "Copy",
// "Proceed" (POST ".../products/copy") and the list loaded again.
#include "e2e_add_product_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QSet>
#include <QSettings>
#include <QtTest>

#include <tuple>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// The list's page loads (not the copy page's catalogue pages and searches, which ask for Active
// products).
qsizetype e2eAddListLoads(FakeBackend& backend) {
  qsizetype count = 0;
  for (const Json& r : backend.requestsTo("POST", kAddProductSearch))
    count += r["body"]["filters"].contains("exclude_status") ? 1 : 0;
  return count;
}

int e2eAddSearchesWithKeyword(FakeBackend& backend, const char* keyword) {
  int count = 0;
  for (const Json& r : backend.requestsTo("POST", kAddProductSearch)) count += r["body"].value("keyword", std::string()) == keyword;
  return count;
}

// Opens the desktop search select of the picker field `field` and picks its row `row`.
bool e2eAddSelect(RunningApp& app, const char* field, int row) {
  if (!app.wait(field) || !app.clickWithin(field, "search_select_box") || !app.wait("search_select_list")) return false;
  QTest::qWait(300);
  if (!app.clickItem("search_select_list", qPrintable(QStringLiteral("search_select_row_%1").arg(row)))) return false;
  for (int i = 0; i < 50 && app.isVisible("search_select_list"); ++i) QTest::qWait(100);
  return !app.isVisible("search_select_list");
}

// On the copy page at desktop size: the first two destinations through the multi picker, then
// Jasmine Rice and Brown Rice through the grid's add row, each found by its name (the dropdown's
// rows are widgets the driver finds in no particular order). False at the first step that fails.
bool e2eAddFillCopyPage(RunningApp& app, FakeBackend& backend) {
  if (!app.wait("copy_products_destinations_value")) return false;
  QTest::qWait(400);
  if (!app.click("copy_products_destinations_value") || !app.wait("picker_list")) return false;
  QTest::qWait(300);
  if (!app.clickItem("picker_list", "picker_row_0") || !app.clickItem("picker_list", "picker_row_1") ||
      !app.click("picker_apply")) {
    return false;
  }
  for (int i = 0; i < 50 && app.isVisible("picker_list"); ++i) QTest::qWait(100);
  for (const char* keyword : {"Jasmine", "Brown"}) {
    if (!app.wait("copy_products_add_field")) return false;
    QTest::qWait(300);
    if (!app.clickWithin("copy_products_add_field", "copy_products_add_row") ||
        !app.wait("edit_in_place_dropdown_search") ||
        !app.type("edit_in_place_dropdown_search", QString::fromLatin1(keyword))) {
      return false;
    }
    const QString found = QString::fromLatin1(keyword) + QStringLiteral(" Rice");
    for (int i = 0; i < 50 && (e2eAddSearchesWithKeyword(backend, keyword) == 0 ||
                               app.text("edit_in_place_dropdown_row_0") != found);
         ++i) {
      QTest::qWait(100);
    }
    QTest::qWait(300);
    if (app.text("edit_in_place_dropdown_row_0") != found || !app.click("edit_in_place_dropdown_row_0")) return false;
    if (!app.waitForText(QString::fromLatin1(keyword[0] == 'J' ? "1 product" : "2 products"))) return false;
  }
  QTest::qWait(600);
  return true;
}

void e2eAddShot(RunningApp& app, const QString& name) {
  app.grab(E2eServers::shots() + QStringLiteral("/add-product-looks-") + name + QStringLiteral(".png"));
}

const char* const kE2eAddStepNames[] = {"add_product_step_details", "add_product_step_image", "add_product_step_specs",
                                        "add_product_step_variant_type", "add_product_step_variant"};

}  // namespace

class TstE2eAddProduct : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products"}));
    routeAddProductWizard(*_backend);
    routeAddProductDraft(*_backend);
    routeCopyProducts(*_backend);
  }

  void wizardDraftAndCopy() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("add-product"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("sidebar_item:/pos/products"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/products"));
    QVERIFY2(app.wait("products_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(e2eAddListLoads(*_backend), 1, 10000);

    // The add action: the entry choice, then the wizard's Details.
    QVERIFY2(app.wait("products_add_button"), app.names().dump().c_str());
    QTest::qWait(400);
    QVERIFY(app.click("products_add_button"));
    QVERIFY2(app.wait("product_entry_manual"), app.names().dump().c_str());
    QVERIFY(app.click("product_entry_manual"));
    QVERIFY2(app.wait("add_product_step_details"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/products/categories/search").size(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/products/brands/search").size(), 1, 5000);
    QVERIFY2(app.wait("product_name_field"), app.names().dump().c_str());
    QVERIFY(app.type("product_name_field", QStringLiteral("Arabica Beans")));
    QVERIFY(app.type("product_description_field", QStringLiteral("Whole beans, medium roast")));
    QVERIFY2(e2eAddSelect(app, "category_picker", 0), app.lastError());
    QVERIFY2(e2eAddSelect(app, "brand_picker", 0), app.lastError());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/add-product-1-details.png"));

    // Continue: the product is created, then its optional fields are PATCHed.
    QVERIFY(app.click("wizard_continue"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kAddProductCreate).size(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kAddProductNew).size(), 1, 5000);
    {
      const Json created = _backend->requestsTo("POST", kAddProductCreate).first()["body"];
      QCOMPARE(created.value("name", std::string()), std::string("Arabica Beans"));
      QCOMPARE(created["category_id"].dump(), std::string("3"));
      QCOMPARE(created["brand_id"].dump(), std::string("4"));
      QCOMPARE(_backend->requestsTo("PATCH", kAddProductNew).first()["body"]["is_made_to_order"].dump(),
               std::string("false"));
    }

    // Image: skipped; Specs: a row through the grid's add row.
    QVERIFY2(app.wait("add_product_step_image"), app.names().dump().c_str());
    QVERIFY(app.click("wizard_skip"));
    QVERIFY2(app.wait("add_product_step_specs"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kAddProductSpecs).size(), 1, 5000);
    QVERIFY2(app.wait("editable_table_add_0"), app.names().dump().c_str());
    QVERIFY(app.type("editable_table_add_0", QStringLiteral("Origin")));
    QVERIFY(app.type("editable_table_add_1", QStringLiteral("Benguet")));
    QVERIFY(app.command(Json{{"cmd", "key"}, {"name", "editable_table_add_1"}, {"key", "Return"}}).value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kAddProductSpecs).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kAddProductSpecs).first()["body"].dump(),
             std::string(R"({"name":"Origin","value":"Benguet"})"));
    QTest::qWait(400);
    const qsizetype writesBeforeSpecs = _backend->requests().size();
    QVERIFY(app.click("wizard_continue"));

    // Type: "Size" with the option "Large", attached by Continue.
    QVERIFY2(app.wait("add_product_step_variant_type"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kAddProductTypesSearch).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kAddProductSpecs).size(), 1);  // Specs' Continue sent nothing
    Q_UNUSED(writesBeforeSpecs);
    QVERIFY2(app.wait("variant_type_picker"), app.names().dump().c_str());
    QVERIFY2(e2eAddSelect(app, "variant_type_picker", 0), app.lastError());
    QVERIFY2(app.wait("variant_option_field_0"), app.names().dump().c_str());
    QVERIFY(app.type("variant_option_field_0", QStringLiteral(" Large ")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/add-product-2-type.png"));
    // From now on the product has the type (the Variant step reads it).
    _backend->route("POST", kAddProductTypesSearch, 200, addProductPage(Json::array({addProductAttachedSize()}), 100));
    QVERIFY(app.click("wizard_continue"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kAddProductTypes).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kAddProductTypes).first()["body"].dump(),
             std::string(R"({"variant_type_id":7,"options":["Large"]})"));

    // Variant: the option, a price, Finish.
    QVERIFY2(app.wait("add_product_step_variant"), app.names().dump().c_str());
    QVERIFY2(app.wait("variant_value_picker"), app.names().dump().c_str());
    QVERIFY2(e2eAddSelect(app, "variant_value_picker", 0), app.lastError());
    QVERIFY(app.type("variant_price_field", QStringLiteral("450")));
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/add-product-3-variant.png"));
    QVERIFY(app.click("wizard_continue"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kAddProductVariants).size(), 1, 5000);
    {
      const Json variant = _backend->requestsTo("POST", kAddProductVariants).first()["body"];
      QCOMPARE(variant["variants"][0]["options"].dump(), std::string(R"([{"product_variant_value_id":611}])"));
      QCOMPARE(variant["variants"][0].value("price", 0.0), 450.0);
      QCOMPARE(variant["variants"][0].value("name", std::string()), std::string("Large"));
    }

    // Back on the list: page 1 again, with the new product first and Active (the server's page
    // does not list it yet).
    QVERIFY2(app.wait("products_desktop_view"), app.names().dump().c_str());
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(e2eAddListLoads(*_backend), 2, 5000);
    QTest::qWait(600);
    const QStringList first = app.rowTexts("datatable_body", 0);
    QVERIFY2(first.join(QLatin1Char('|')).contains(QLatin1String("Arabica Beans")),
             qPrintable(first.join('|') + QLatin1Char(' ') + QString::fromLatin1(app.lastError())));
    QVERIFY2(first.contains(QStringLiteral("Active")), qPrintable(first.join('|')));
    app.grab(E2eServers::shots() + QStringLiteral("/add-product-4-list.png"));

    // A draft continued at its address: its GET, then both searches; it lands on Variant.
    QVERIFY(app.go("/pos/products/add?id=90&name=House%20Blend"));
    QVERIFY2(app.wait("add_product_screen"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kAddProductDraft).size(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/products/90/variants/search").size(), 1, 5000);
    QVERIFY2(app.wait("add_product_step_variant"), app.names().dump().c_str());
    {
      // The GET, then both searches side by side (the Variant step then reads the types itself).
      QStringList order;
      for (const Json& r : _backend->requests()) {
        const QString path = QString::fromStdString(r.value("path", std::string()));
        if (path.contains(QLatin1String("/products/90"))) order << path.section(QLatin1String("/products/90"), 1);
      }
      QVERIFY2(order.size() >= 3, qPrintable(order.join(',')));
      QCOMPARE(order.at(0), QString());
      QCOMPARE(QSet<QString>({order.at(1), order.at(2)}),
               QSet<QString>({QStringLiteral("/variant-types/search"), QStringLiteral("/variants/search")}));
    }
    QCOMPARE(_backend->requestsTo("POST", "/admin/5/products/90/variant-types/search").first()["body"].dump(),
             std::string(R"({"page":1,"limit":100,"sort_by":"id","order_by":"ASC","filters":{"status":"Active"}})"));
    QCOMPARE(_backend->requestsTo("POST", "/admin/5/products/90/variants/search").first()["body"].dump(),
             std::string(R"({"page":1,"limit":1,"sort_by":"id","order_by":"ASC"})"));
    QVERIFY(app.waitForText(QStringLiteral("Step 5 of 5 · Variant")));
    QVERIFY(app.waitForText(QStringLiteral("Continue Product")));
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/add-product-5-draft.png"));

    // Copy: two destinations, two products, "Copy", "Proceed"; the list loads again.
    QVERIFY(app.go("/pos/products"));
    QVERIFY2(app.wait("products_copy_button"), app.names().dump().c_str());
    QTest::qWait(500);
    const qsizetype loadsBeforeCopy = e2eAddListLoads(*_backend);
    QVERIFY(app.click("products_copy_button"));
    QVERIFY2(app.wait("copy_products_screen"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/products/storages/search").size(), 1, 5000);
    QVERIFY2(e2eAddFillCopyPage(app, *_backend), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("2 destinations")));
    app.grab(E2eServers::shots() + QStringLiteral("/add-product-6-copy.png"));
    QVERIFY(app.click("copy_products_action"));
    QVERIFY2(app.wait("warning_dialog_message"), app.names().dump().c_str());
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/add-product-7-copy-confirm.png"));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kAddProductCopy).size(), 1, 5000);
    {
      const Json body = _backend->requestsTo("POST", kAddProductCopy).first()["body"];
      QCOMPARE(body.value("is_all", true), false);
      QCOMPARE(body["destination_storage_ids"].dump(), std::string(R"(["60","70"])"));
      QCOMPARE(body["product_ids"].size(), std::size_t(2));
      QCOMPARE(body.value("exclude_pricing", true), false);
    }
    QVERIFY2(app.wait("products_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(e2eAddListLoads(*_backend), loadsBeforeCopy + 1, 5000);
    QCOMPARE(app.quit(), 0);
  }

  // Each step of a continued draft (with the summary panel at 1366 × 768, without it at
  // 390 × 844) and the copy page with two destinations and two products, light and dark (the
  // theme set in the run's preferences before a second start): "add-product-looks-*.png".
  void looksInBothThemes_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void looksInBothThemes() {
    QFETCH(bool, dark);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString preferences = E2eServers::preferencesFile();
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), dark);
    routeAddProductDraftSteps(*_backend);
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("add-product-looks"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToStore(app, "store_tile_5"), app.names().dump().c_str());
    for (const auto& [width, height, size] : {std::tuple{1366, 768, "desktop"}, std::tuple{390, 844, "phone"}}) {
      QVERIFY2(app.resize(width, height), app.lastError());
      QVERIFY(app.go("/pos/products"));  // the draft's page made anew
      QVERIFY2(app.wait("products_screen"), app.names().dump().c_str());
      QVERIFY(app.go("/pos/products/add?id=90&name=House%20Blend"));
      QVERIFY2(app.wait("add_product_step_variant"), app.names().dump().c_str());
      QTest::qWait(900);
      e2eAddShot(app, QStringLiteral("%1-step5-%2").arg(QLatin1String(size), theme));
      for (int step = 3; step >= 0; --step) {  // back from Variant: only the steps before are done
        QVERIFY2(app.click(qPrintable(QStringLiteral("wizard_step_%1").arg(step))), app.names().dump().c_str());
        QVERIFY2(app.wait(kE2eAddStepNames[step]), app.names().dump().c_str());
        QTest::qWait(900);
        e2eAddShot(app, QStringLiteral("%1-step%2-%3").arg(QLatin1String(size)).arg(step + 1).arg(theme));
      }
    }

    // The copy page from the list's copy action, with two destinations and two products, at
    // 1366 × 768 and then, kept, at 390 × 844.
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/pos/products"));
    QVERIFY2(app.wait("products_copy_button"), app.names().dump().c_str());
    QTest::qWait(500);
    QVERIFY(app.click("products_copy_button"));
    QVERIFY2(e2eAddFillCopyPage(app, *_backend), app.names().dump().c_str());
    QTest::qWait(600);
    e2eAddShot(app, QStringLiteral("desktop-copy-%1").arg(theme));
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("copy_products_rows"), app.names().dump().c_str());
    QTest::qWait(600);
    e2eAddShot(app, QStringLiteral("phone-copy-%1").arg(theme));
    QCOMPARE(app.quit(), 0);
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eAddProduct)
#include "tst_e2e_add_product.moc"
