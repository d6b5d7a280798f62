// Services in the real bundle, signed in as an admin of store 1 with the "services" module. At
// 1366 × 768 the sidebar entry reads the categories and then the first page without archived
// services; "Add Service" with a name and a price posts exactly those two, the new service landing
// on top; "Set as Active" from the row's menu patches its status with the toast; "View Details"
// reads it, the "Images" tab searches its images, and a picture chosen in the file dialog goes up
// as a multipart upload; back on the list the row shows the service as the page last read it.
// At 390 × 844 the phone list shows the cards. Screenshots.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eServiceCategories = "/admin/1/services/categories/search";
constexpr const char* kE2eServicesSearch = "/admin/1/services/all/search";
constexpr const char* kE2eServicesBase = "/admin/1/services";
constexpr const char* kE2eServicePath = "/admin/1/services/21";
constexpr const char* kE2eServiceStatus = "/admin/1/services/21/status";
constexpr const char* kE2eServiceImagesSearch = "/admin/1/services/21/images/search";
constexpr const char* kE2eServiceImages = "/admin/1/services/21/images";
const QString kE2eServicePicture = QStringLiteral(TAVORO_E2E_FIXTURES "/sale-receipt.png");

Json e2eService(int id, const char* name, const char* status, double price, const char* category) {
  return Json{{"id", id},
              {"code", id == 21 ? "SRV-021" : "SRV-003"},
              {"name", name},
              {"status", status},
              {"category", Json{{"id", 2}, {"name", category}}},
              {"category_id", 2},
              {"min_price", price},
              {"max_price", price},
              {"variant_id", id * 10},
              {"show_in_counter", true}};
}

Json e2eServicesPage(const Json& rows) {
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

Json e2eServiceImage(int id, bool thumbnail) {
  return Json{{"id", id}, {"name", "haircut.png"}, {"url", "/uploads/haircut.png"}, {"is_thumbnail", thumbnail}};
}

}  // namespace

class TstE2eServices : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    _backend->route("GET", "/admin/stores/1/modules", 200,
                    envelope(Json{{"package_modules", Json::array({"pos", "orders", "products", "services"})}}));
    _backend->route("POST", kE2eServiceCategories, 200,
                    e2eServicesPage(Json::array({Json{{"id", 2}, {"name", "Hair & Beauty"}}})));
    _backend->route("POST", kE2eServicesSearch, 200,
                    e2eServicesPage(Json::array({e2eService(3, "Massage", "Active", 500, "Wellness")})));
    _backend->route("POST", kE2eServicesBase, 201,
                    Json{{"message", "Service created"},
                         {"data", Json{{"product", e2eService(21, "Haircut", "Draft", 150, "Hair & Beauty")}}}});
    _backend->route("PATCH", kE2eServiceStatus, 200,
                    envelope(Json{{"product", e2eService(21, "Haircut", "Active", 150, "Hair & Beauty")}}));
    Json read = e2eService(21, "Haircut", "Active", 150, "Hair & Beauty");
    _backend->route("GET", kE2eServicePath, 200, envelope(Json{{"product", read}}));
    _backend->route("POST", kE2eServiceImagesSearch, 200, e2eServicesPage(Json::array({e2eServiceImage(5, true)})));
    _backend->route("POST", kE2eServiceImages, 201,
                    Json{{"message", "Image uploaded"}, {"data", Json{{"image", e2eServiceImage(6, true)}}}});
  }

  void servicesRoad() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("services"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The sidebar entry: the categories first, then the first page without archived services.
    QVERIFY2(app.wait("sidebar_group:Catalog"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_group:Catalog"));
    QVERIFY2(app.wait("sidebar_item:/pos/services"), app.names().dump().c_str());
    QTest::qWait(600);
    QVERIFY(app.click("sidebar_item:/pos/services"));
    QVERIFY2(app.wait("services_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eServicesSearch).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eServiceCategories).size(), 1);
    QCOMPARE(_backend->requestsTo("POST", kE2eServicesSearch).first()["body"].dump(),
             std::string(R"({"keyword":"","page":1,"limit":20,"filters":{"exclude_status":"Archived"}})"));
    QTRY_VERIFY_WITH_TIMEOUT(
        app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("Massage")), 10000);
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/services-1-list.png"));

    // "Add Service": a name and a price post just those; the new service is the top row.
    QVERIFY(app.click("add_service_button"));
    QVERIFY2(app.wait("add_service_dialog"), app.names().dump().c_str());
    QTest::qWait(300);
    QVERIFY(app.type("service_name_field", QStringLiteral("Haircut")));
    QVERIFY(app.type("service_price_field", QStringLiteral("150")));
    app.grab(E2eServers::shots() + QStringLiteral("/services-2-add.png"));
    QVERIFY2(app.clickWithin("add_service_dialog", "form_submit"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eServicesBase).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eServicesBase).first()["body"].dump(),
             std::string(R"({"name":"Haircut","price":150.0})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_service_dialog"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(
        app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("Haircut")), 5000);
    QVERIFY(app.waitForText(QStringLiteral("Service created")));

    // The row's menu: "Set as Active" (after Quick View, View Details and Set as Draft) patches
    // the status and toasts.
    QVERIFY(app.clickAt("datatable_body", 150, 24, true));
    QVERIFY2(app.wait("datatable_row_menu"), app.names().dump().c_str());
    QTest::qWait(300);
    QVERIFY(app.clickAt("datatable_row_menu", 60, 8 + 3 * 34 + 17));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eServiceStatus).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", kE2eServiceStatus).first()["body"].dump(),
             std::string(R"({"status":"Active"})"));
    QVERIFY(app.waitForText(QStringLiteral("Service set as Active")));

    // "View Details" reads the service; the "Images" tab searches its images.
    QVERIFY(app.clickAt("datatable_body", 150, 24, true));
    QVERIFY2(app.wait("datatable_row_menu"), app.names().dump().c_str());
    QTest::qWait(300);
    QVERIFY(app.clickAt("datatable_row_menu", 60, 8 + 1 * 34 + 17));
    QVERIFY2(app.wait("service_details_tabs"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eServicePath).size(), 1, 10000);
    QVERIFY2(app.wait("service_field_name"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/services-3-details.png"));
    QVERIFY(app.clickWithin("service_details_tabs", "tab_1"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eServiceImagesSearch).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eServiceImagesSearch).first()["body"].dump(),
             std::string(R"({"page":1,"limit":200,"sort_by":"id","order_by":"ASC"})"));
    QVERIFY2(app.wait("service_images_view"), app.names().dump().c_str());
    QTest::qWait(400);

    // The add tile: the picture from the file dialog goes up as the thumbnail; both tabs are read
    // again.
    QVERIFY2(app.answerFileDialog(kE2eServicePicture), app.lastError());
    QVERIFY2(app.clickItem("service_images_view", "Add Image"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eServiceImages).size(), 1, 10000);
    {
      const Json parts = _backend->requestsTo("POST", kE2eServiceImages).first()["body"]["parts"];
      QCOMPARE(parts.size(), size_t(2));
      QCOMPARE(parts.at(0).dump(), std::string(R"({"name":"is_thumbnail","size":4,"value":"true"})"));
      QCOMPARE(parts.at(1)["name"].get<std::string>(), std::string("image"));
      QCOMPARE(parts.at(1)["fileName"].get<std::string>(), std::string("sale-receipt.png"));
    }
    QVERIFY(app.waitForText(QStringLiteral("Service image updated")));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eServiceImagesSearch).size(), 2, 10000);
    QCOMPARE(_backend->requestsTo("GET", kE2eServicePath).size(), 2u);
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/services-4-images.png"));

    // Back: the list puts the service as last read in place of its row.
    QVERIFY(app.click("service_details_back"));
    QVERIFY2(app.wait("services_desktop_view"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(
        app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("Active")), 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eServicesSearch).size(), 1u);

    // A phone: the cards.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("services_phone_view"), app.names().dump().c_str());
    QTest::qWait(600);
    app.grab(E2eServers::shots() + QStringLiteral("/services-5-phone.png"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eServices)
#include "tst_e2e_services.moc"
