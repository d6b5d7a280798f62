// The product page in the real bundle, signed in as an admin of store 5 at 1366 × 768: product 9
// opened from the products table asks for the product and the Orvel hobbies only; a rename through
// "product_name" sends one PATCH with the one key "name" and then a quiet GET; Specification
// loads its rows and the grid's add row posts the name and value; Variants is one search and
// "Create Variant" loads four things at once, then posts one variant and reloads page 1; back
// hands the product to the list without a reload, and its row opens the page under the new name;
// Images uploads a PNG chosen in the file dialog (one multipart request) and the thumbnail changes
// before the product's reload answers; at phone width Specification has the floating "Add Spec"
// button and scrolling collapses the photo header, whose title fades in. A second run takes the
// screenshots of each tab and create form, desktop and phone, light and dark.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <tuple>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eDetailsProduct = "/admin/5/products/9";

Json e2eDetailsProduct(const char* name) {
  return Json{{"id", 9}, {"name", name}, {"status", "Active"}, {"code", "P-9"},
              {"category", Json{{"id", 2}, {"name", "Grains"}}}};
}

Json e2eDetailsPage(const Json& items) {
  return envelope(Json{{"data", items}, {"total", items.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

qsizetype e2eDetailsRequestsUnder(FakeBackend& backend, const std::string& prefix) {
  qsizetype count = 0;
  for (const Json& r : backend.requests()) count += r.value("path", std::string()).rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

// The theme switch sits in the counter's wide top bar; back to the product page afterwards.
bool e2eDetailsToggleTheme(RunningApp& app) {
  if (!app.resize(1366, 768) || !app.go("/counter") || !app.wait("counter_theme_toggle")) return false;
  const bool clicked = app.click("counter_theme_toggle");
  // The counter's own reads are not routed here: let their toasts go before the next shots.
  QTest::qWait(5000);
  return clicked;
}

void e2eDetailsShot(RunningApp& app, const QString& name) {
  app.grab(E2eServers::shots() + QStringLiteral("/product-details-looks-") + name + QStringLiteral(".png"));
}

// What opens a tab's create form: the phone's floating button on tabs 1-3, with desktop chrome the
// tabs' own buttons (the attribute grid has its add row instead).
const char* e2eDetailsCreateOpener(int tab, bool desktop) {
  if (!desktop) return tab >= 1 && tab <= 3 ? "product_details_create_fab" : nullptr;
  if (tab == 2) return "variants_create_button";
  if (tab == 3) return "create_variant_type_button";
  return nullptr;
}

// Cancels the open form: the dialog's Cancel, or the full-screen form's back button.
bool e2eDetailsCloseForm(RunningApp& app) {
  if (app.isVisible("dialog_secondary")) return app.click("dialog_secondary");
  return app.clickWithin("form_modal_app_bar", "app_back_button");
}

}  // namespace

class TstE2eProductDetails : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeStoreFiveSignIn(*_backend, Json::array({"pos", "orders", "products"}));
    _backend->route("GET", "/admin/5/products/categories", 200,
                    envelope(Json{{"categories", Json::array({Json{{"id", 2}, {"name", "Grains"}}})}}));
    _backend->route("POST", "/admin/5/products/brands/by-store", 200, envelope(Json{{"brands", Json::array()}}));
    _backend->route("POST", "/admin/5/products/search", 200,
                    envelope(Json{{"data", Json::array({e2eDetailsProduct("Jasmine Rice")})}, {"total", 1},
                                  {"page", 1}, {"last_page", 1}, {"limit", 20}, {"has_next_page", false},
                                  {"has_previous_page", false}}));
    _backend->route("GET", kE2eDetailsProduct, 200, envelope(Json{{"product", e2eDetailsProduct("Jasmine Rice")}}));
    _backend->route("GET", "/admin/5/products/orvel-hobbies", 200,
                    envelope(Json{{"linked", false}, {"hobbies", Json::array()}}));
    _backend->route("GET", "/admin/5/products/9/specification", 200, envelope(Json{{"metadata", Json::array()}}));
    _backend->route("POST", "/admin/5/products/9/specification", 201,
                    envelope(Json{{"metadata", Json{{"id", 1}, {"name", "Weight"}, {"value", "5 kg"}}}}));
    _backend->route("POST", "/admin/5/products/9/variants/search", 200,
                    e2eDetailsPage(Json::array({Json{{"id", 90}, {"name", "Small"}, {"sku", "JASM-SMAL"},
                                                     {"status", "Active"}, {"price", 10}}})));
    _backend->route("POST", "/admin/5/products/9/variant-types/search", 200,
                    e2eDetailsPage(Json::array({Json{{"id", 1}, {"status", "Active"},
                                                     {"variant_type", Json{{"id", 10}, {"name", "Size"}}},
                                                     {"values", Json::array({Json{{"id", 11}, {"value", "Large"}}})}}})));
    _backend->route("POST", "/admin/5/products/units/search", 200,
                    e2eDetailsPage(Json::array({Json{{"id", 3}, {"name", "Piece"}}})));
    _backend->route("POST", "/admin/5/products/9/variants", 201, envelope(Json{{"variants", Json::array({Json{{"id", 91}}})}}));
    _backend->route("POST", "/admin/5/products/9/images/search", 200, e2eDetailsPage(Json::array()));
    _backend->route("PATCH", kE2eDetailsProduct, 200, envelope(Json{{"product", e2eDetailsProduct("Jasmine Rice 5kg")}}));
  }

  void openAndRename() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("product-details"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("sidebar_item:/pos/products"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/products"));
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    QTest::qWait(500);

    // Opening product 9: the product and the hobbies, nothing else under its path.
    const qsizetype before = e2eDetailsRequestsUnder(*_backend, kE2eDetailsProduct);
    QVERIFY(app.clickAt("datatable_body", 350, 24));
    QVERIFY2(app.wait("product_details_desktop"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eDetailsProduct).size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", "/admin/5/products/orvel-hobbies").size(), 1, 10000);
    QTest::qWait(800);
    QCOMPARE(e2eDetailsRequestsUnder(*_backend, kE2eDetailsProduct), before + 1);
    QVERIFY2(app.wait("product_name"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/product-details-1-desktop.png"));

    // The rename: one PATCH of the one key, then a quiet reload.
    QVERIFY2(app.click("product_name_value"), app.names().dump().c_str());
    QVERIFY2(app.wait("edit_in_place_popover_input"), app.names().dump().c_str());
    QVERIFY(app.keys("Ctrl+A", "edit_in_place_popover_input").value("ok", false));
    QVERIFY(app.type("edit_in_place_popover_input", QStringLiteral("Jasmine Rice 5kg")));
    _backend->route("GET", kE2eDetailsProduct, 200, envelope(Json{{"product", e2eDetailsProduct("Jasmine Rice 5kg")}}));
    QVERIFY(app.click("edit_in_place_popover_save"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eDetailsProduct).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", kE2eDetailsProduct).first()["body"].dump(),
             std::string(R"({"name":"Jasmine Rice 5kg"})"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eDetailsProduct).size(), 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_popover_input"), 5000);
    app.grab(E2eServers::shots() + QStringLiteral("/product-details-2-renamed.png"));

    // Specification: its rows load on the first visit; the grid's add row posts the name and value.
    QVERIFY(app.click("tab_1"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", "/admin/5/products/9/specification").size(), 1, 10000);
    QVERIFY2(app.wait("editable_table_add_0"), app.names().dump().c_str());
    QVERIFY(app.type("editable_table_add_0", QStringLiteral("Weight")));
    QVERIFY(app.type("editable_table_add_1", QStringLiteral("5 kg")));
    QVERIFY(app.command(Json{{"cmd", "key"}, {"name", "editable_table_add_1"}, {"key", "Return"}}).value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/products/9/specification").size(), 1, 5000);
    {
      const Json body = _backend->requestsTo("POST", "/admin/5/products/9/specification").first()["body"];
      QCOMPARE(body.value("name", std::string()), std::string("Weight"));
      QCOMPARE(body.value("value", std::string()), std::string("5 kg"));
    }
    app.grab(E2eServers::shots() + QStringLiteral("/product-details-4-specification.png"));

    // Variants: the list is one search; "Create Variant" loads four things at once, then posts
    // one variant.
    QVERIFY(app.click("tab_2"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/products/9/variants/search").size(), 1, 10000);
    QVERIFY2(app.wait("variants_create_button"), app.names().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/product-details-5-variants.png"));
    const qsizetype productReads = _backend->requestsTo("GET", kE2eDetailsProduct).size();
    const qsizetype settingsReads = _backend->requestsTo("GET", "/admin/5/counter/settings").size();
    QVERIFY(app.click("variants_create_button"));
    QVERIFY2(app.wait("create_variant_name"), app.names().dump().c_str());
    QCOMPARE(_backend->requestsTo("GET", kE2eDetailsProduct).size(), productReads + 1);
    QCOMPARE(_backend->requestsTo("POST", "/admin/5/products/9/variant-types/search").size(), 1);
    QCOMPARE(_backend->requestsTo("POST", "/admin/5/products/units/search").size(), 1);
    QCOMPARE(_backend->requestsTo("GET", "/admin/5/counter/settings").size(), settingsReads + 1);
    QVERIFY(app.type("create_variant_name", QStringLiteral("Family Pack")));
    app.grab(E2eServers::shots() + QStringLiteral("/product-details-6-create-variant.png"));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/products/9/variants").size(), 1, 5000);
    {
      const Json variants = _backend->requestsTo("POST", "/admin/5/products/9/variants").first()["body"]["variants"];
      QCOMPARE(variants.size(), size_t(1));
      QCOMPARE(variants[0].value("name", std::string()), std::string("Family Pack"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("create_variant_name"), 5000);
    // After the create the list loads page 1 again.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/products/9/variants/search").size(), 2, 5000);

    // Images: a PNG chosen in the file dialog goes up as one multipart request; the product's
    // thumbnail changes at once, before its reload (held back here) answers.
    QVERIFY(app.click("tab_4"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/products/9/images/search").size(), 1, 10000);
    QVERIFY2(app.wait("image_add_tile"), app.names().dump().c_str());
    QTemporaryDir pictures;
    const QString png = pictures.filePath(QStringLiteral("jasmine.png"));
    {
      // One pixel, a whole PNG.
      QFile picture(png);
      QVERIFY(picture.open(QIODevice::WriteOnly));
      picture.write(QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=="));
    }
    const std::string pictureUrl = _backend->apiUrl().toStdString() + "/files/jasmine.png";
    const Json uploaded{{"id", 70}, {"url", pictureUrl}, {"is_thumbnail", true}};
    Json withPicture = e2eDetailsProduct("Jasmine Rice 5kg");
    withPicture["thumbnail_url"] = pictureUrl;
    _backend->route("POST", "/admin/5/products/9/images", 201, envelope(Json{{"image", uploaded}}));
    _backend->route("GET", kE2eDetailsProduct, 200, envelope(Json{{"product", withPicture}}), 3000);
    _backend->route("POST", "/admin/5/products/9/images/search", 200, e2eDetailsPage(Json::array({uploaded})));
    const qsizetype readsBeforeUpload = _backend->requestsTo("GET", kE2eDetailsProduct).size();
    QVERIFY(app.answerFileDialog(png));
    QVERIFY(app.click("image_add_tile"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/products/9/images").size(), 1, 10000);
    {
      const Json parts = _backend->requestsTo("POST", "/admin/5/products/9/images").first()["body"]["parts"];
      Json file, thumbnail;
      for (const Json& part : parts) {
        if (part.value("name", std::string()) == "image") file = part;
        if (part.value("name", std::string()) == "is_thumbnail") thumbnail = part;
      }
      QCOMPARE(file.value("fileName", std::string()), std::string("jasmine.png"));
      QCOMPARE(file.value("size", 0), qint64(QFileInfo(png).size()));
      QCOMPARE(thumbnail.value("value", std::string()), std::string("true"));
    }
    QVERIFY(app.click("tab_0"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("product_details_photo_hint"),
                              QStringLiteral("Tap image to view, or camera to change"), 2000);
    // Still before the reload's answer: the images are asked for only after it.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eDetailsProduct).size(), readsBeforeUpload + 1, 2000);
    QCOMPARE(_backend->requestsTo("POST", "/admin/5/products/9/images/search").size(), 1);
    app.grab(E2eServers::shots() + QStringLiteral("/product-details-8-uploading.png"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/5/products/9/images/search").size(), 2, 10000);
    QCOMPARE(app.text("product_details_photo_hint"), QStringLiteral("Tap image to view, or camera to change"));
    _backend->route("GET", kE2eDetailsProduct, 200, envelope(Json{{"product", withPicture}}));

    // Back: the list shows the product it was handed, without asking again.
    const qsizetype searches = _backend->requestsTo("POST", "/admin/5/products/search").size();
    QVERIFY(app.click("product_details_back"));
    // The variants tab has a table body too: wait for the page to go first.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("product_details_desktop"), 5000);
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    QTest::qWait(500);
    QCOMPARE(_backend->requestsTo("POST", "/admin/5/products/search").size(), searches);
    app.grab(E2eServers::shots() + QStringLiteral("/product-details-3-back-in-the-list.png"));
    // The row opens the page with the name it was handed: the title shows it while the product
    // (held back here) loads.
    _backend->route("GET", kE2eDetailsProduct, 200, envelope(Json{{"product", e2eDetailsProduct("Later Name")}}), 4000);
    QVERIFY(app.clickAt("datatable_body", 350, 24));
    QVERIFY2(app.wait("product_details_desktop"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("Jasmine Rice 5kg")), 3000);

    // Phone width: the Specification tab has the floating "Add Spec" button.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("product_details_phone"), app.names().dump().c_str());
    QVERIFY(app.click("tab_1"));
    QVERIFY2(app.wait("product_details_create_fab"), app.names().dump().c_str());
    QVERIFY(app.text("product_details_create_fab").contains(QStringLiteral("Add Spec")));
    app.grab(E2eServers::shots() + QStringLiteral("/product-details-7-phone-specification.png"));

    // The photo header collapses as the page scrolls: its title fades in once collapsed.
    QCOMPARE(app.opacity("heroTitle"), 0.0);
    {
      const Json scrolled = app.scrollToEnd("product_details_phone_scroll");
      QVERIFY2(scrolled.value("ok", false), scrolled.dump().c_str());
      QVERIFY(scrolled.value("maximum", 0) > 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(app.opacity("heroTitle"), 1.0, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(app.text("heroTitle"), QStringLiteral("Later Name"), 6000);
    QCOMPARE(app.opacity("heroTitle"), 1.0);
    app.grab(E2eServers::shots() + QStringLiteral("/product-details-9-phone-collapsed.png"));
    QCOMPARE(app.quit(), 0);
  }

  // How the page looks: each tab and each create form, at 1366 × 768 and 390 × 844, light and
  // dark (the theme switch is the counter's). Only screenshots, to be looked at.
  void looksInBothThemes() {
    Json product = e2eDetailsProduct("Jasmine Rice 5kg");
    product["description"] = "Long grain, fragrant rice from the northern terraces.";
    product["tags"] = Json::array({"rice", "grains"});
    _backend->route("GET", kE2eDetailsProduct, 200, envelope(Json{{"product", product}}));
    _backend->route("GET", "/admin/5/products/9/specification", 200,
                    envelope(Json{{"metadata", Json::array({Json{{"id", 1}, {"name", "Weight"}, {"value", "5 kg"}},
                                                            Json{{"id", 2}, {"name", "Origin"}, {"value", "Isabela"}}})}}));
    _backend->route("POST", "/admin/5/products/variant-types/search", 200,
                    e2eDetailsPage(Json::array({Json{{"id", 10}, {"name", "Size"}, {"status", "Active"}},
                                                Json{{"id", 12}, {"name", "Colour"}, {"status", "Active"}}})));
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("product-details-looks"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    for (const char* theme : {"light", "dark"}) {
      if (QByteArray(theme) == "dark") QVERIFY2(e2eDetailsToggleTheme(app), app.names().dump().c_str());
      for (const auto& [width, height, size] : {std::tuple{1366, 768, "desktop"}, std::tuple{390, 844, "phone"}}) {
        QVERIFY2(app.resize(width, height), app.lastError());
        QVERIFY(app.go("/pos/products/9?name=Jasmine%20Rice"));
        QVERIFY2(app.wait("product_details_screen"), app.names().dump().c_str());
        QVERIFY2(app.wait(QByteArray(size) == "desktop" ? "product_details_cards" : "product_details_phone"),
                 app.names().dump().c_str());
        QTest::qWait(600);
        for (int tab = 0; tab < 5; ++tab) {
          QVERIFY(app.click(qPrintable(QStringLiteral("tab_%1").arg(tab))));
          QTest::qWait(700);
          e2eDetailsShot(app, QStringLiteral("tab%1-%2-%3").arg(tab).arg(QLatin1String(size), QLatin1String(theme)));
          const char* opener = e2eDetailsCreateOpener(tab, QByteArray(size) == "desktop");
          if (!opener) continue;
          QVERIFY2(app.wait(opener), app.names().dump().c_str());
          QVERIFY(app.click(opener));
          QTest::qWait(900);
          e2eDetailsShot(app, QStringLiteral("tab%1-form-%2-%3").arg(tab).arg(QLatin1String(size), QLatin1String(theme)));
          QVERIFY2(e2eDetailsCloseForm(app), app.names().dump().c_str());
          QTest::qWait(400);
        }
      }
    }
    QVERIFY2(e2eDetailsToggleTheme(app), app.names().dump().c_str());  // light again for later runs
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eProductDetails)
#include "tst_e2e_product_details.moc"
