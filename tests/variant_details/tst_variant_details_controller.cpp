// The variant details controller against the fake REST server: the four details reads and when
// the tab counts as loaded, the list loads and refresh, field and option PATCHes (with the refusal
// while a save runs), status, picture upload and the unit-conversion and ingredient writes.
#include <QtTest>
#include <QWidget>

#include <memory>

#include <QAbstractButton>
#include <QLabel>

#include "overlay_test_window.h"
#include "auth_test_env.h"
#include "screens/admin/products/variant_details/variant_details_controller.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Runs the variant details controller against a fake REST server and checks both its state and the
// requests it sent. A fresh environment per test supplies good replies for every read; a test
// replaces single replies, opens the page and awaits the controller's tasks. Request counts carry
// much of the proof: one variant GET comes from opening, and each further one is a reload. Replies
// must be replaced before the request they are meant for. Store 5, product 9 and variant 12 in
// these paths match the selected store and the controller's arguments.
const QByteArray kVdVariantPath = "/admin/5/products/9/variants/12";
const QByteArray kVdTypesPath = "/admin/5/products/9/variant-types/search";
const QByteArray kVdUnitsLookupPath = "/admin/5/products/units/search";
const QByteArray kVdSettingsPath = "/admin/5/counter/settings";
const QByteArray kVdUnitsPath = "/admin/5/products/9/variants/12/units/search";
const QByteArray kVdIngredientsPath = "/admin/5/products/9/variants/12/ingredients/search";

// The count is read before the rows are moved into the body, as they are gone from the local by
// the time "total" is filled in.
Json vdPage(Json rows) {
  const int count = int(rows.size());
  return Json{{"data", Json{{"data", std::move(rows)},
                            {"total", count},
                            {"page", 1},
                            {"last_page", 1},
                            {"limit", 100},
                            {"has_next_page", false},
                            {"has_previous_page", false}}}};
}

// Base unit 3 is Kilogram in the environment's unit lookup. The options are a parameter so that
// tests can give the variant current values.
Json vdVariant(Json options = Json::array()) {
  return Json{{"data", Json{{"variant", Json{{"id", 12}, {"product_id", 9}, {"name", "Large Red"},
                                             {"base_unit_id", 3}, {"options", std::move(options)}}}}}};
}

// Size (S 101, M 102) and Colour (Red 201, deleted Blue 202).
Json vdTypes() {
  return vdPage(Json::array(
      {Json{{"id", 1}, {"status", "Active"},
            {"values", Json::array({Json{{"id", 101}, {"value", "S"}}, Json{{"id", 102}, {"value", "M"}}})}},
       Json{{"id", 2}, {"status", "Active"},
            {"values", Json::array({Json{{"id", 201}, {"value", "Red"}},
                                    Json{{"id", 202}, {"value", "Blue"}, {"is_deleted", true}}})}}}));
}

// Holds what one test needs. The controller is built by its member initializer, before the
// constructor body sets the API base; this works because it sends nothing until init() binds a
// page.
struct VariantDetailsEnv {
  std::unique_ptr<FakeRestServer> server = std::make_unique<FakeRestServer>();
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
  std::unique_ptr<VariantDetailsController> controller =
      std::make_unique<VariantDetailsController>(QStringLiteral("9"), QStringLiteral("12"));

  VariantDetailsEnv() {
    // Ends the program on failure, since a test check in a constructor could not stop the test
    // that is building the environment.
    if (!useApiBase(server->apiUrl())) qFatal("API base not taken");
    // Made after the API base is set, which is why it has no initializer above.
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Toaster::receiveUserMessages();
    // The toast history is shared by the whole program; without clearing it, a toast from an
    // earlier test could satisfy a later check.
    Toaster::clearHistory();
    server->on("GET", kVdVariantPath).reply(200, vdVariant());
    server->on("POST", kVdTypesPath).reply(200, vdTypes());
    // The spaces around Box are deliberate: the label check in unitsFromTheLookup() expects them
    // trimmed.
    server->on("POST", kVdUnitsLookupPath)
        .reply(200, vdPage(Json::array({Json{{"id", 3}, {"name", "Kilogram"}, {"abbreviation", "kg"}},
                                        Json{{"id", 4}, {"name", " Box "}, {"abbreviation", "bx"}}})));
    server->on("GET", kVdSettingsPath)
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"show_wholesale_price", true}}}}}});
    // The two rows name their conversion in different ways, one by a plain id and one by a nested
    // object with the id as 8.0. The excluded keys must come out as "7" and "8" for both.
    server->on("POST", kVdUnitsPath)
        .reply(200, vdPage(Json::array({Json{{"id", 70}, {"unit_conversion_id", 7}},
                                        Json{{"id", 71}, {"unit_conversion", Json{{"id", 8.0}}}}})));
    server->on("POST", kVdIngredientsPath)
        .reply(200, vdPage(Json::array({Json{{"id", 80}, {"ingredient_variant_id", 30}, {"quantity", 2}}})));
  }
  // Destroys the controller first, while the page, the session and the server it works with still
  // exist.
  ~VariantDetailsEnv() {
    controller.reset();
    page.reset();
    auth.reset();
    server.reset();
  }

  // Binds the page and waits for the details load to end.
  void open() {
    // Waits for the variant request before looking at the loading flag, because a flag that is not
    // yet raised would look like a finished load.
    controller->init(page.get());
    QTRY_VERIFY_WITH_TIMEOUT(server->hits("GET", kVdVariantPath) >= 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isLoading(), 5000);
  }
  // True means that the task ended, not that it succeeded. Tests that care about an exception or a
  // bool result use awaitTask() directly.
  bool run(QCoro::Task<void> task) { return awaitTask(std::move(task)).finished; }
  bool run(QCoro::Task<bool> task) { return awaitTask(std::move(task)).finished; }
  int hits(const QByteArray& method, const QByteArray& path) const { return server->hits(method, path); }
  // Keeps the order of arrival, so value(0) is the first matching request. With no match, value(0)
  // gives a default request rather than an out-of-range access.
  QList<RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server->requests()) {
      if (r.method == method && r.path == path) found << r;
    }
    return found;
  }
  QStringList toasts() const {
    QStringList texts;
    for (const Toaster::Toast& t : Toaster::history()) texts << t.message;
    return texts;
  }
};

// Lists the ids of the rows themselves, not of the conversions they refer to: row 70 appears as
// "70" although its conversion is 7.
QStringList vdIds(const QList<VariantUnit>& units) {
  QStringList ids;
  for (const VariantUnit& u : units) ids << u.id.toText();
  return ids;
}

}  // namespace

// Has no init() or cleanup(): each test builds its own environment, so replies, counts and
// controller state start afresh.
class TstVariantDetailsController : public QObject {
  Q_OBJECT

 private slots:
  // Opening sends the four reads (types filtered to Active) and nothing for the lists; the tab
  // counts as loaded, so a second visit sends nothing.
  void openingLoadsTheDetailsOnce() {
    VariantDetailsEnv env;
    env.open();
    auto& c = *env.controller;
    QVERIFY(c.variant());
    QCOMPARE(c.variant()->name.value_or(QString()), QStringLiteral("Large Red"));
    QCOMPARE(c.variantTypes().size(), 2);
    QCOMPARE(c.unitOptions().size(), 2);
    QVERIFY(c.showWholesalePrice());
    QVERIFY(!c.errorMessage());
    QVERIFY(c.loadedTabs().contains(VariantDetailsTab::details));
    // The first type request must carry the status filter and nothing else in "filters".
    const Json types = env.sent("POST", kVdTypesPath).value(0).json();
    QCOMPARE(QString::fromStdString(types["filters"].dump()), QStringLiteral(R"({"status":"Active"})"));
    QCOMPARE(types["limit"].get<int>(), 100);
    QCOMPARE(env.hits("GET", kVdSettingsPath), 1);
    // Opening must leave both lists alone; they are loaded by their own tabs.
    QCOMPARE(env.hits("POST", kVdUnitsPath), 0);
    QCOMPARE(env.hits("POST", kVdIngredientsPath), 0);

    // The details tab is already loaded, so the count of variant requests stays at 1.
    QVERIFY(env.run(c.loadTab(VariantDetailsTab::details)));
    QCOMPARE(env.hits("GET", kVdVariantPath), 1);
    QVERIFY(env.run(c.loadTab(VariantDetailsTab::units)));
    QCOMPARE(vdIds(c.variantUnits()), (QStringList{"70", "71"}));
    // The same holds for a list: the second visit to the units tab adds no request.
    QVERIFY(env.run(c.loadTab(VariantDetailsTab::units)));
    QCOMPARE(env.hits("POST", kVdUnitsPath), 1);
  }

  // Each of the first three reads failing leaves the tab not loaded with the failure text (a
  // loaded variant stays); the settings failing alone is ignored; a reply without a variant is
  // "Variant not found" and still loaded.
  void detailsFailures_data() {
    // Each row breaks one read by its method and path. "loaded" and "hasVariant" are separate
    // because a failed type or unit read still leaves the variant in place while the tab counts as
    // not loaded.
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("hasVariant");
    QTest::newRow("variant fails") << QByteArray("GET") << kVdVariantPath << 500 << false
                                   << VariantDetailsController::kDetailsFailed << false;
    QTest::newRow("types fail") << QByteArray("POST") << kVdTypesPath << 500 << false
                                << VariantDetailsController::kDetailsFailed << true;
    QTest::newRow("units fail") << QByteArray("POST") << kVdUnitsLookupPath << 500 << false
                                << VariantDetailsController::kDetailsFailed << true;
    QTest::newRow("settings fail") << QByteArray("GET") << kVdSettingsPath << 500 << true << QString() << true;
    // A successful reply with an empty data object: the tab is loaded, yet there is an error text
    // and no variant.
    QTest::newRow("no variant") << QByteArray("GET") << kVdVariantPath << 200 << true
                                << VariantDetailsController::kVariantNotFound << false;
  }
  void detailsFailures() {
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(bool, loaded);
    QFETCH(QString, error);
    QFETCH(bool, hasVariant);
    VariantDetailsEnv env;
    // Replaces one of the environment's good replies, which must happen before open() sends the
    // reads.
    env.server->on(method, path).reply(status, status == 200 ? Json{{"data", Json::object()}}
                                                             : Json{{"message", "Boom"}});
    env.open();
    auto& c = *env.controller;
    QCOMPARE(c.loadedTabs().contains(VariantDetailsTab::details), loaded);
    QCOMPARE(c.errorMessage().value_or(QString()), error);
    QCOMPARE(c.variant().has_value(), hasVariant);
    // The setting is served as true, so it is false only in the row where its own read fails. The
    // other failures must not keep it from being applied.
    QCOMPARE(c.showWholesalePrice(), path != kVdSettingsPath);
    // The next visit tries again only when the tab did not load.
    QVERIFY(env.run(c.loadTab(VariantDetailsTab::details)));
    // A loaded tab keeps the one request from opening; otherwise the second visit makes it 2. The
    // row without a variant counts as loaded, so it stays at 1.
    QCOMPARE(env.hits(method, path), loaded ? 1 : 2);
  }

  // A failed reload keeps the variant loaded before.
  void failedReloadKeepsTheVariant() {
    VariantDetailsEnv env;
    env.open();
    // Set after the first load succeeded, so the failure hits a controller that already has a
    // variant.
    env.server->on("GET", kVdVariantPath).reply(500, Json{{"message", "Down"}});
    QVERIFY(env.run(env.controller->readVariant()));
    QVERIFY(env.controller->variant());
    QCOMPARE(env.controller->errorMessage().value_or(QString()), VariantDetailsController::kDetailsFailed);
  }

  // Refresh reloads the lists that were loaded or have rows; a never-loaded list waits for its tab.
  void refreshReloadsOnlyLoadedLists() {
    VariantDetailsEnv env;
    env.open();
    auto& c = *env.controller;
    QVERIFY(env.run(c.loadTab(VariantDetailsTab::units)));
    QVERIFY(env.run(c.refresh()));
    // One request from opening and one from the refresh.
    QCOMPARE(env.hits("GET", kVdVariantPath), 2);
    QCOMPARE(env.hits("POST", kVdUnitsPath), 2);
    // The ingredients tab has not been visited yet, so the refresh leaves its list out.
    QCOMPARE(env.hits("POST", kVdIngredientsPath), 0);
    QVERIFY(env.run(c.loadTab(VariantDetailsTab::ingredients)));
    QCOMPARE(env.hits("POST", kVdIngredientsPath), 1);
    QCOMPARE(c.ingredients().size(), 1);

    // A failed list load keeps its rows and its text; the refresh after it still reloads it.
    env.server->on("POST", kVdIngredientsPath).reply(500, Json{{"message", "Down"}});
    QVERIFY(env.run(c.refresh()));
    QCOMPARE(env.hits("POST", kVdIngredientsPath), 2);
    QCOMPARE(c.ingredients().size(), 1);
    QCOMPARE(c.ingredientsError().value_or(QString()), VariantDetailsController::kIngredientsFailed);
    // The failure takes the tab out of the loaded set although its row is still shown.
    QVERIFY(!c.loadedTabs().contains(VariantDetailsTab::ingredients));
  }

  // A forced reload over a slower running one: the older answer is dropped.
  void olderListAnswerIsDropped() {
    VariantDetailsEnv env;
    env.open();
    auto& c = *env.controller;
    // The first answer takes 400 ms and holds row 1; the second, registered below, comes at once
    // with row 2.
    env.server->on("POST", kVdUnitsPath)
        .reply(200, vdPage(Json::array({Json{{"id", 1}, {"unit_conversion_id", 1}}})))
        .delay(std::chrono::milliseconds(400));
    // The task is kept and not awaited, so that the second load can start while this one is under
    // way.
    auto slow = c.loadUnitConversions(true);
    // The slow request must have reached the server before the reply is replaced, or it would get
    // the fast answer too.
    QTRY_VERIFY_WITH_TIMEOUT(env.hits("POST", kVdUnitsPath) == 1, 5000);
    env.server->on("POST", kVdUnitsPath).reply(200, vdPage(Json::array({Json{{"id", 2}, {"unit_conversion_id", 2}}})));
    QVERIFY(env.run(c.loadUnitConversions(true)));
    // Waiting for the slow load makes sure its answer has arrived before the rows are compared.
    QVERIFY(awaitTask(std::move(slow)).finished);
    QCOMPARE(vdIds(c.variantUnits()), QStringList{"2"});
    // The flag must be down once both loads are over, whichever ended last.
    QVERIFY(!c.isLoadingUnits());
  }

  // A saved field PATCHes the body (a price as typed, never taken to cents) and forces one
  // reload; a failure clears the flag and rethrows; a second save while one runs is refused and
  // sends nothing.
  void patchField() {
    VariantDetailsEnv env;
    env.open();
    auto& c = *env.controller;
    env.server->on("PATCH", kVdVariantPath).reply(200, vdVariant());
    // The three decimals show that the price is passed on unrounded: 12.499 stays 12.499 in the
    // body.
    QVERIFY(env.run(c.patchField(Json{{"price", 12.499}, {"name", "Big"}})));
    QCOMPARE(QString::fromStdString(env.sent("PATCH", kVdVariantPath).value(0).json().dump()),
             QStringLiteral(R"({"price":12.499,"name":"Big"})"));
    // The opening load and one reload after the save.
    QCOMPARE(env.hits("GET", kVdVariantPath), 2);
    QVERIFY(!c.isSavingField());

    env.server->on("PATCH", kVdVariantPath).reply(422, Json{{"message", "SKU taken"}});
    auto failed = awaitTask(c.patchField(Json{{"sku", "X"}}));
    QVERIFY(failed.finished);
    QVERIFY(failed.error);
    QVERIFY(!c.isSavingField());
    // The refused save must not reload, so the count is still 2.
    QCOMPARE(env.hits("GET", kVdVariantPath), 2);

    // The delay keeps the first save running while the second is tried.
    env.server->on("PATCH", kVdVariantPath).reply(200, vdVariant()).delay(std::chrono::milliseconds(300));
    auto first = c.patchField(Json{{"name", "One"}});
    // The flag is up as soon as the call returns, before the event loop runs, so a second save
    // cannot slip in between.
    QVERIFY(c.isSavingField());
    auto second = awaitTask(c.patchField(Json{{"name", "Two"}}));
    QVERIFY(second.finished);
    bool refused = false;
    // The error is held as an exception pointer, and rethrowing it is the way to check its type.
    // With no error, "refused" stays false and the check below fails.
    try {
      if (second.error) std::rethrow_exception(second.error);
    } catch (const SaveInProgress&) {
      refused = true;
    }
    QVERIFY(refused);
    QVERIFY(awaitTask(std::move(first)).finished);
    const auto patches = env.sent("PATCH", kVdVariantPath);
    // The price, the refused SKU and "One" make 3 requests; "Two" was not sent.
    QCOMPARE(patches.size(), 3);
    QCOMPARE(QString::fromStdString(patches.last().json().dump()), QStringLiteral(R"({"name":"One"})"));
  }

  // The options body names one value per active type in type order: the picked one, and the
  // variant's current value of the others when it is live.
  void patchOptionValue_data() {
    // The variant's options are given as raw JSON and parsed into the served variant. The expected
    // body is compared as text, so the order of its values counts.
    QTest::addColumn<QString>("variantOptions");
    QTest::addColumn<int>("editedType");
    QTest::addColumn<int>("pickedValue");
    QTest::addColumn<QString>("body");
    // Size changes from 101 to 102, and Colour keeps the variant's 201.
    QTest::newRow("size to M keeps Red")
        << R"([{"id":1,"product_variant_value_id":101},{"id":2,"product_variant_value_id":201}])" << 1 << 102
        << R"({"options":[{"product_variant_value_id":102},{"product_variant_value_id":201}]})";
    // Value 202 is marked deleted in vdTypes(), so Colour gets no entry.
    QTest::newRow("deleted Blue is left out")
        << R"([{"id":1,"product_variant_value_id":101},{"id":2,"product_variant_value_id":202}])" << 1 << 102
        << R"({"options":[{"product_variant_value_id":102}]})";
    // The edited type is the second one, yet Size's 101 comes first: the body follows the order of
    // the types, not of the edit.
    QTest::newRow("colour edited, size kept") << R"([{"id":1,"product_variant_value_id":101}])" << 2 << 201
                                              << R"({"options":[{"product_variant_value_id":101},{"product_variant_value_id":201}]})";
    // 999 belongs to neither type, so the body holds just the picked 201.
    QTest::newRow("value of no active type dropped") << R"([{"id":1,"product_variant_value_id":999}])" << 2 << 201
                                                     << R"({"options":[{"product_variant_value_id":201}]})";
  }
  void patchOptionValue() {
    QFETCH(QString, variantOptions);
    QFETCH(int, editedType);
    QFETCH(int, pickedValue);
    QFETCH(QString, body);
    VariantDetailsEnv env;
    // The variant must be served with these options before open(), because the body is built from
    // the loaded variant.
    env.server->on("GET", kVdVariantPath).reply(200, vdVariant(Json::parse(variantOptions.toStdString())));
    env.server->on("PATCH", kVdVariantPath).reply(200, vdVariant());
    env.open();
    // Type and value carry nothing but their ids, so the body has to come from those ids and the
    // loaded data.
    ProductVariantType type;
    type.id = Id::ofInteger(editedType);
    ProductVariantValue value;
    value.id = Id::ofInteger(pickedValue);
    QVERIFY(env.run(env.controller->patchOptionValue(type, value)));
    QCOMPARE(QString::fromStdString(env.sent("PATCH", kVdVariantPath).value(0).json().dump()), body);
  }

  // Base unit and the local unit search.
  void unitsFromTheLookup() {
    VariantDetailsEnv env;
    env.open();
    auto& c = *env.controller;
    // The variant's base unit id 3 leads to Kilogram in the lookup.
    QCOMPARE(c.baseUnitLabel(*c.variant()), QStringLiteral("Kilogram"));
    // A text id "4" must match the lookup's integer 4, and the label comes out without the spaces
    // it was served with.
    Variant boxed;
    boxed.unitId = Id::ofText(QStringLiteral("4"));
    QCOMPARE(c.baseUnitLabel(boxed), QStringLiteral("Box"));
    // A variant without a unit gives an empty label.
    QCOMPARE(c.baseUnitLabel(Variant{}), QString());
    // Matches the abbreviation "kg" after trimming and ignoring case; "Kilogram" itself does not
    // contain "kg". An empty search keeps both units.
    QCOMPARE(c.filterUnits(QStringLiteral(" KG ")).size(), 1);
    QCOMPARE(c.filterUnits(QString()).size(), 2);
    QCOMPARE(c.filterUnits(QStringLiteral("liter")).size(), 0);
  }

  // Status: PATCH with the label, a forced reload, the toast; a failure has its own toast.
  void statusChange() {
    VariantDetailsEnv env;
    env.open();
    auto& c = *env.controller;
    // Status has its own path below the variant, so these requests do not mix with the field
    // saves.
    const QByteArray statusPath = kVdVariantPath + "/status";
    env.server->on("PATCH", statusPath).reply(200, vdVariant());
    QVERIFY(env.run(c.updateVariantStatus(env.page.get(), ProductStatus(ProductStatus::archived))));
    QCOMPARE(QString::fromStdString(env.sent("PATCH", statusPath).value(0).json().dump()),
             QStringLiteral(R"({"status":"Archived"})"));
    // A second variant request shows the forced reload after the change.
    QCOMPARE(env.hits("GET", kVdVariantPath), 2);
    QVERIFY(env.toasts().contains(QStringLiteral("Variant set as Archived")));
    QVERIFY(!c.isUpdatingStatus());

    env.server->on("PATCH", statusPath).reply(500, Json{{"message", "Down"}});
    // The task ends normally although the server failed: the user learns of it from the toast, and
    // the flag is lowered as after a success.
    QVERIFY(env.run(c.updateVariantStatus(env.page.get(), ProductStatus(ProductStatus::active))));
    QVERIFY(env.toasts().contains(QStringLiteral("Failed to update variant status")));
    QVERIFY(!c.isUpdatingStatus());
  }

  // Upload: multipart with "variant_id", a reload and the toast; a second upload while one runs
  // sends nothing; a failed one toasts.
  void imageUpload() {
    VariantDetailsEnv env;
    env.open();
    auto& c = *env.controller;
    // Images are posted to the product's path; the "variant_id" part is what ties the picture to
    // variant 12.
    const QByteArray imagesPath = "/admin/5/products/9/images";
    // The 200 ms delay keeps the first upload running while the second is tried.
    env.server->on("POST", imagesPath)
        .reply(200, Json{{"data", Json{{"image", Json{{"id", 55}, {"url", "a.png"}}}}}})
        .delay(std::chrono::milliseconds(200));
    auto first = c.uploadVariantImage(env.page.get(), QByteArray("png"), QStringLiteral("a.png"));
    QVERIFY(c.isUploadingImage());
    // The second upload ends quietly without a request, unlike a second field save, which is
    // refused with an exception.
    QVERIFY(env.run(c.uploadVariantImage(env.page.get(), QByteArray("png"), QStringLiteral("b.png"))));
    QVERIFY(awaitTask(std::move(first)).finished);
    QCOMPARE(env.hits("POST", imagesPath), 1);
    bool hasVariantId = false;
    for (const auto& part : env.sent("POST", imagesPath).value(0).multipartParts()) {
      // Checks the part's content as well as its presence; if the part is absent, the flag stays
      // false.
      if (part.name == QStringLiteral("variant_id")) hasVariantId = part.body == "12";
    }
    QVERIFY(hasVariantId);
    // One reload after the finished upload; the ignored one adds none.
    QCOMPARE(env.hits("GET", kVdVariantPath), 2);
    QVERIFY(env.toasts().contains(QStringLiteral("Variant image updated")));
    QVERIFY(!c.isUploadingImage());

    env.server->on("POST", imagesPath).reply(500, Json{{"message", "Too big"}});
    QVERIFY(env.run(c.uploadVariantImage(env.page.get(), QByteArray("png"), QStringLiteral("c.png"))));
    QVERIFY(env.toasts().contains(QStringLiteral("Failed to upload image")));
  }

  // Deleting the variant's own image asks first; only a confirmation sends the DELETE, then the
  // variant is reloaded and the toast shows.
  void imageDelete_data() {
    // The button is found by its object name, and the number of deletes doubles as the number of
    // extra reloads.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("deletes");
    QTest::newRow("confirmed") << "form_submit" << 1;
    QTest::newRow("cancelled") << "dialog_secondary" << 0;
  }
  void imageDelete() {
    QFETCH(QString, button);
    QFETCH(int, deletes);
    VariantDetailsEnv env;
    // The confirmation opens as a route on top of a window, so this test binds a real overlay
    // window instead of the environment's plain page.
    OverlayTestWindow w(QSize(1366, 768));
    Json reply = vdVariant();
    // Two images are served and only 55 is the thumbnail. The DELETE must name 55, so choosing the
    // first image would miss the expected path.
    reply["data"]["variant"]["images"] =
        Json::array({Json{{"id", 54}, {"url", "p.png"}}, Json{{"id", 55}, {"url", "v.png"}, {"is_thumbnail", true}}});
    env.server->on("GET", kVdVariantPath).reply(200, reply);
    const QByteArray deletePath = "/admin/5/products/9/images/55";
    env.server->on("DELETE", deletePath).reply(200, Json{{"message", "Deleted"}});
    env.controller->init(w.window.get());
    // The delete works on the loaded variant's images, so the load has to be over first.
    QTRY_VERIFY_WITH_TIMEOUT(env.controller->loadedTabs().contains(VariantDetailsTab::details), 5000);
    // Not awaited here: the task waits for an answer in the dialog, which the click below gives.
    auto running = env.controller->deleteVariantImage(w.window.get());
    QTRY_VERIFY_WITH_TIMEOUT(w.topRoute() && qobject_cast<WarningDialog*>(w.topRoute()->content()), 5000);
    auto* dialog = qobject_cast<WarningDialog*>(w.topRoute()->content());
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text(),
             QStringLiteral("The variant falls back to the product image. This cannot be undone."));
    dialog->findChild<QAbstractButton*>(button)->click();
    QVERIFY(awaitTask(std::move(running)).finished);
    QCOMPARE(env.hits("DELETE", deletePath), deletes);
    // 2 requests when confirmed, 1 when cancelled.
    QCOMPARE(env.hits("GET", kVdVariantPath), 1 + deletes);
    QCOMPARE(env.toasts().contains(QStringLiteral("Variant image removed")), deletes == 1);
    QVERIFY(!env.controller->isDeletingImage());
  }

  // Unit conversions: the picker gets the attached keys; the new row comes first without a list
  // reload; a delete removes the row only when the server confirms.
  void unitConversionWrites() {
    VariantDetailsEnv env;
    env.open();
    auto& c = *env.controller;
    QVERIFY(env.run(c.loadTab(VariantDetailsTab::units)));
    // These are conversion ids, not row ids, and the served 8.0 must appear as "8".
    QCOMPARE(c.excludedUnitConversionKeys(), (QSet<QString>{"7", "8"}));
    const QByteArray createPath = "/admin/5/products/9/variants/12/units";
    env.server->on("POST", createPath).reply(200, Json{{"data", Json{{"unit", Json{{"id", 90}, {"unit_conversion_id", 9}}}}}});
    // A thrown error leaves no value, so it fails this check just as a false answer does.
    QVERIFY(awaitTask(c.addUnitConversion(Id::ofInteger(9))).value.value_or(false));
    QCOMPARE(QString::fromStdString(env.sent("POST", createPath).value(0).json().dump()),
             QStringLiteral(R"({"unit_conversion_id":9})"));
    // Row 90 from the reply is put in front of the rows already there.
    QCOMPARE(vdIds(c.variantUnits()), (QStringList{"90", "70", "71"}));
    // Still the single request from opening the tab, so the new row came from the create reply.
    QCOMPARE(env.hits("POST", kVdUnitsPath), 1);

    // The path ends in the row id 70, not in its conversion id 7.
    env.server->on("DELETE", createPath + "/70").reply(500, Json{{"message", "In use"}});
    auto failed = awaitTask(c.deleteUnitConversion(Id::ofInteger(70)));
    // The failure reaches the caller as an error, with the flag lowered and the 3 rows untouched.
    QVERIFY(failed.error);
    QVERIFY(!c.isUpdatingUnits());
    QCOMPARE(c.variantUnits().size(), 3);
    // The same delete now succeeds, and just row 70 goes.
    env.server->on("DELETE", createPath + "/70").reply(200, Json{{"message", "Deleted"}});
    QVERIFY(awaitTask(c.deleteUnitConversion(Id::ofInteger(70))).value.value_or(false));
    QCOMPARE(vdIds(c.variantUnits()), (QStringList{"90", "71"}));
  }

  // Ingredients: the add toasts and puts the row first; the body carries the chosen unit.
  void ingredientWrites() {
    VariantDetailsEnv env;
    env.open();
    auto& c = *env.controller;
    QVERIFY(env.run(c.loadTab(VariantDetailsTab::ingredients)));
    // The key is the ingredient's variant id 30, not the row id 80.
    QCOMPARE(c.excludedIngredientKeys(), QSet<QString>{"30"});
    const QByteArray createPath = "/admin/5/products/9/variants/12/ingredients";
    env.server->on("POST", createPath)
        .reply(200, Json{{"data", Json{{"ingredient", Json{{"id", 81}, {"ingredient_variant_id", 31}, {"quantity", 1.5}}}}}});
    // The arguments are the ingredient's variant, the unit and the quantity, in that order.
    QVERIFY(awaitTask(c.addIngredient(Id::ofInteger(31), Id::ofInteger(4), 1.5)).value.value_or(false));
    const Json body = env.sent("POST", createPath).value(0).json();
    QCOMPARE(body["ingredient_variant_id"].get<int>(), 31);
    QCOMPARE(body["unit_id"].get<int>(), 4);
    // The new row 81 stands ahead of the loaded row 80.
    QCOMPARE(c.ingredients().first().id.toText(), QStringLiteral("81"));
    QVERIFY(!c.isSavingIngredient());

    // Deleting goes by row id, so 80 is removed and 81 remains.
    env.server->on("DELETE", createPath + "/80").reply(200, Json{{"message", "Removed"}});
    QVERIFY(awaitTask(c.deleteIngredient(Id::ofInteger(80))).value.value_or(false));
    QCOMPARE(c.ingredients().size(), 1);
  }

  // Without a bound page nothing is sent and the list writes answer false.
  void nothingWithoutAPage() {
    // open() is left out on purpose, so no page is bound.
    VariantDetailsEnv env;
    auto& c = *env.controller;
    // Both tasks still end normally rather than hang.
    QVERIFY(env.run(c.readVariant()));
    QVERIFY(env.run(c.patchField(Json{{"name", "x"}})));
    // The fallback is true, so a missing value fails the check too: the answer has to be an
    // explicit false.
    QVERIFY(!awaitTask(c.addUnitConversion(Id::ofInteger(1))).value.value_or(true));
    QCOMPARE(env.server->requests().size(), 0);
  }
};

// The registered name comes from this file's path, so the test is started as
// tst_variant_details_controller.
TAVORO_TEST_MAIN(TstVariantDetailsController)
#include "tst_variant_details_controller.moc"
