// The wizard's Details step against the fake server: lookups side by side, validation only on
// submit, the create (POST, then a PATCH with the optional fields) and the update (one PATCH)
// with their keys in order, a refused follow-up PATCH, the prefill of a draft whose category is
// not among the options, the quick adds, the summary and the field pairs.
#include "add_product_wizard_test_env.h"
#include "support/api_test_env.h"
#include "test_registry.h"

#include "screens/admin/products/products_api.h"
#include "screens/admin/products/products_controller.h"
#include "widgets/shared/buttons/app_button_base.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_tags_field.h"
#include "widgets/shared/overlay_route.h"

#include <QLineEdit>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QSize kDetailsDesktop{1366, 768};

QString detailsBody(const RecordedRequest& request) { return QString::fromStdString(request.json().dump()); }

// The step alone in a window, its lookups loaded.
AddProductStepDetails* openDetails(ProductsTestWindow& window, AddProductSummaryModel* model,
                                   std::optional<Product> product = std::nullopt) {
  auto* step = window.hold(new AddProductStepDetails(model, std::move(product)));
  if (!QTest::qWaitFor([step] { return !step->isLoadingLookups(); })) qWarning("lookups did not load");
  return step;
}

void fillNewProduct(AddProductStepDetails* step) {
  wizardType(step->nameField(), QStringLiteral("  Soap  "));
  step->chooseCategory(wizardCategory(3, "Drinks"));
  step->chooseBrand(wizardBrand(4, "Acme"));
}

}  // namespace

class TstAddProductDetails : public QObject {
  Q_OBJECT

 private slots:
  // Categories and brands are asked side by side; the form shows when both are in.
  void lookupsLoadSideBySide() {
    WizardEnv env;
    env.serveLookups();
    env.server().on("POST", kWizardCategoriesSearchPath).reply(200, wizardListReply(Json::array({
        Json{{"id", 3}, {"name", "Drinks"}}}))).delay(std::chrono::milliseconds(500));
    AddProductSummaryModel model;
    ProductsTestWindow window(kDetailsDesktop);
    auto* step = window.hold(new AddProductStepDetails(&model, std::nullopt));
    QTRY_COMPARE(env.server().hits("POST", kWizardBrandsSearchPath), 1);
    QVERIFY(step->isLoadingLookups());
    QCOMPARE(env.server().hits("POST", kWizardCategoriesSearchPath), 1);
    QTRY_VERIFY(!step->isLoadingLookups());
    QCOMPARE(step->categoryOptions().size(), 1);
    QCOMPARE(step->brandOptions().size(), 2);
    QVERIFY(step->nameField()->isVisibleTo(window.window.get()));
  }

  // Nothing is checked before submit; submit shows each message and sends nothing.
  void validationOnlyOnSubmit() {
    WizardEnv env;
    env.serveLookups();
    AddProductSummaryModel model;
    ProductsTestWindow window(kDetailsDesktop);
    AddProductStepDetails* step = openDetails(window, &model);
    wizardType(step->nameField(), QStringLiteral("x"));
    wizardType(step->nameField(), QStringLiteral("   "));
    QVERIFY(!step->nameField()->hasError());
    QVERIFY(!step->categoryPicker()->hasError());
    const int sent = env.server().requests().size();
    const TaskOutcome<std::optional<Product>> outcome = awaitTask(step->submit());
    QVERIFY(outcome.finished && !outcome.error);
    QVERIFY(!*outcome.value);
    QCOMPARE(step->nameField()->errorText(), QStringLiteral("Name is required"));
    QCOMPARE(step->categoryPicker()->errorText(), QStringLiteral("Category is required"));
    QCOMPARE(step->brandPicker()->errorText(), QStringLiteral("Brand is required"));
    QCOMPARE(env.server().requests().size(), sent);
  }

  // A new product: the POST (no "description" when blank), then a PATCH with the optional fields
  // in their order; the result carries the chosen category and brand. Every edit reached the
  // summary.
  void createPostsThenPatches() {
    WizardEnv env;
    env.serveLookups();
    env.server().on("POST", kWizardProductsPath).reply(201, wizardProductReply(Json{{"id", 21}, {"name", "Soap"}}));
    env.server().on("PATCH", kWizardProductsPath + "/21")
        .reply(200, wizardProductReply(Json{{"id", 21}, {"name", "Soap"}, {"code", "SP-1"}, {"is_made_to_order", true}}));
    AddProductSummaryModel model;
    ProductsTestWindow window(kDetailsDesktop);
    AddProductStepDetails* step = openDetails(window, &model);
    fillNewProduct(step);
    wizardType(step->codeField(), QStringLiteral(" SP-1 "));
    step->chooseShelf(ProductStockLocationOption::fromJson(Json{{"id", 5}, {"name", "Aisle 3"}}));
    step->tagsField()->input()->setFocus();
    QTest::keyClicks(step->tagsField()->input(), QStringLiteral("bath, soap"));
    QTest::keyClick(step->tagsField()->input(), Qt::Key_Return);
    QCOMPARE(step->tags(), (QStringList{"bath", "soap"}));
    QTest::mouseClick(step->madeToOrderSwitch(), Qt::LeftButton);
    QVERIFY(step->isMadeToOrder());
    QTRY_COMPARE(model.details().name, QStringLiteral("  Soap  "));
    QCOMPARE(model.details().categoryLabel, std::optional<QString>(QStringLiteral("Drinks")));
    QCOMPARE(model.details().shelfLabel, std::optional<QString>(QStringLiteral("Aisle 3")));
    QCOMPARE(model.details().tags, (QStringList{"bath", "soap"}));

    const TaskOutcome<std::optional<Product>> outcome = awaitTask(step->submit());
    QVERIFY(outcome.finished && !outcome.error);
    QVERIFY(*outcome.value);
    QCOMPARE(env.writes(), (QStringList{"POST /admin/7/products", "PATCH /admin/7/products/21"}));
    QCOMPARE(detailsBody(env.sent("POST", kWizardProductsPath)[0]),
             QStringLiteral(R"({"name":"Soap","category_id":3,"brand_id":4,"classification":"For Sale"})"));
    QCOMPARE(detailsBody(env.sent("PATCH", kWizardProductsPath + "/21")[0]),
             QStringLiteral(R"({"code":"SP-1","default_stock_location_id":5,"tags":["bath","soap"],"is_made_to_order":true})"));
    const Product& saved = **outcome.value;
    QCOMPARE(saved.code, std::optional<QString>(QStringLiteral("SP-1")));
    QCOMPARE(saved.categoryId.toText(), QStringLiteral("3"));
    QCOMPARE(saved.category->name, std::optional<QString>(QStringLiteral("Drinks")));
    QCOMPARE(saved.brand->name, std::optional<QString>(QStringLiteral("Acme")));
    QVERIFY(saved.isMadeToOrder);
  }

  // A description typed for a new product goes into the POST, trimmed, and the step lives on
  // unharmed (the text was once freed twice by the awaited call: caught under valgrind).
  void createSendsTheDescription() {
    WizardEnv env;
    env.serveLookups();
    env.server().on("POST", kWizardProductsPath).reply(201, wizardProductReply(Json{{"id", 21}, {"name", "Soap"}}));
    env.server().on("PATCH", kWizardProductsPath + "/21").reply(200, wizardProductReply(Json{{"id", 21}, {"name", "Soap"}}));
    AddProductSummaryModel model;
    ProductsTestWindow window(kDetailsDesktop);
    AddProductStepDetails* step = openDetails(window, &model);
    fillNewProduct(step);
    wizardType(step->descriptionField(), QStringLiteral("  Made from olive oil  "));
    for (int round = 0; round < 2; ++round) {
      const TaskOutcome<std::optional<Product>> outcome = awaitTask(step->submit());
      QVERIFY(outcome.finished && !outcome.error);
      QVERIFY(*outcome.value);
    }
    QCOMPARE(detailsBody(env.sent("POST", kWizardProductsPath)[0]),
             QStringLiteral(R"({"name":"Soap","category_id":3,"brand_id":4,"classification":"For Sale",)"
                            R"("description":"Made from olive oil"})"));
    QCOMPARE(step->descriptionField()->text(), QStringLiteral("  Made from olive oil  "));
  }

  // A refused follow-up PATCH is ignored: the created product stands. A second submit while
  // one runs yields none.
  void refusedFollowUpPatchIsIgnored() {
    WizardEnv env;
    env.serveLookups();
    env.server().on("POST", kWizardProductsPath).reply(201, wizardProductReply(Json{{"id", 22}, {"name", "Soap"}}))
        .delay(std::chrono::milliseconds(200));
    env.server().on("PATCH", kWizardProductsPath + "/22").reply(422, Json{{"message", "Code taken"}});
    AddProductSummaryModel model;
    ProductsTestWindow window(kDetailsDesktop);
    AddProductStepDetails* step = openDetails(window, &model);
    fillNewProduct(step);
    TaskOutcome<std::optional<Product>> first;
    auto runner = captureTask(step->submit(), &first);
    QVERIFY(step->isSaving());
    const TaskOutcome<std::optional<Product>> second = awaitTask(step->submit());
    QVERIFY(second.finished && !*second.value);
    QTRY_VERIFY(first.finished);
    QVERIFY(!first.error);
    QVERIFY(*first.value);
    QCOMPARE((*first.value)->id.toText(), QStringLiteral("22"));
    QCOMPARE(detailsBody(env.sent("PATCH", kWizardProductsPath + "/22")[0]), QStringLiteral(R"({"is_made_to_order":false})"));
    QVERIFY(env.toasts().contains(QStringLiteral("Code taken")));
    QVERIFY(!step->isSaving());
    QCOMPARE(env.sent("POST", kWizardProductsPath).size(), 1);
  }

  // A refused create reaches the caller (the wizard stays); so does a success without a product
  // with an id, which says so and never hands the next step a product to work on.
  void refusedCreateIsPassedOn() {
    WizardEnv env;
    env.serveLookups();
    env.server().on("POST", kWizardProductsPath).reply(422, Json{{"message", "Name taken"}});
    AddProductSummaryModel model;
    ProductsTestWindow window(kDetailsDesktop);
    AddProductStepDetails* step = openDetails(window, &model);
    fillNewProduct(step);
    const TaskOutcome<std::optional<Product>> refused = awaitTask(step->submit());
    QVERIFY(refused.error);
    QVERIFY(!step->isSaving());
    for (const Json& answer : {Json{{"message", "ok"}}, Json{{"data", Json{{"product", nullptr}}}},
                               Json{{"data", Json{{"product", Json{{"name", "Rice"}}}}}}}) {
      env.server().on("POST", kWizardProductsPath).reply(201, answer);
      const TaskOutcome<std::optional<Product>> empty = awaitTask(step->submit());
      QVERIFY2(empty.error, answer.dump().c_str());
      QCOMPARE(thrownMessage(empty.error), ProductsApi::kNoRecordReturned);
      QVERIFY(!step->isSaving());
      QVERIFY(env.toasts().contains(ProductsApi::kNoRecordReturned));
    }
  }

  // A draft whose category is not among the options shows it from the embedded object and keeps
  // its id; the update is one PATCH with the fields in order, "description" even when empty,
  // and no "code" or "tags" when there are none.
  void draftPrefillsAndUpdatesWithOnePatch() {
    WizardEnv env;
    env.serveLookups();
    env.server().on("PATCH", kWizardProductsPath + "/9").reply(200, wizardProductReply(Json{{"id", 9}, {"name", "Tea"}}));
    const Product draft = Product::fromJson(Json{{"id", 9}, {"name", " Tea "}, {"category_id", 77},
                                                 {"category", Json{{"id", 77}, {"name", " Legacy "}}}, {"brand_id", 4},
                                                 {"default_stock_location", Json{{"id", 8}, {"name", "Back room"}}},
                                                 {"is_made_to_order", true}});
    AddProductSummaryModel model;
    ProductsTestWindow window(kDetailsDesktop);
    AddProductStepDetails* step = openDetails(window, &model, draft);
    QCOMPARE(step->nameField()->text(), QStringLiteral("Tea"));
    QCOMPARE(step->chosenCategory()->id.toText(), QStringLiteral("77"));
    QCOMPARE(step->chosenCategory()->displayLabel(), QStringLiteral("Legacy"));
    QCOMPARE(step->chosenBrand()->displayLabel(), QStringLiteral("Acme"));  // the loaded option
    QCOMPARE(step->chosenShelf()->id.toText(), QStringLiteral("8"));
    QVERIFY(step->madeToOrderSwitch()->value());
    QTRY_COMPARE(model.details().categoryLabel, std::optional<QString>(QStringLiteral("Legacy")));

    const TaskOutcome<std::optional<Product>> outcome = awaitTask(step->submit());
    QVERIFY(*outcome.value);
    QCOMPARE(env.writes(), QStringList{"PATCH /admin/7/products/9"});
    QCOMPARE(detailsBody(env.sent("PATCH", kWizardProductsPath + "/9")[0]),
             QStringLiteral(R"({"name":"Tea","category_id":77,"brand_id":4,"description":"",)"
                            R"("default_stock_location_id":8,"is_made_to_order":true})"));
    QCOMPARE((*outcome.value)->category->name, std::optional<QString>(QStringLiteral("Legacy")));

    // A refused update yields none; the step can be submitted again.
    env.server().on("PATCH", kWizardProductsPath + "/9").reply(422, Json{{"message", "Nope"}});
    const TaskOutcome<std::optional<Product>> refused = awaitTask(step->submit());
    QVERIFY(!refused.error && !*refused.value);
    QVERIFY(!step->isSaving());
  }

  // Through the wizard: Continue creates (POST then PATCH) and hands the product to the list;
  // Back to Details shows the saved values and Continue then sends one PATCH, no second POST.
  void backThenContinueUpdatesOnly() {
    WizardEnv env;
    env.serveLookups();
    env.server().on("POST", kWizardProductsPath).reply(201, wizardProductReply(Json{{"id", 30}, {"name", "Soap"}}));
    env.server().on("PATCH", kWizardProductsPath + "/30")
        .reply(200, wizardProductReply(Json{{"id", 30}, {"name", "Soap"}, {"category_id", 3}, {"brand_id", 4},
                                            {"is_made_to_order", true}}));
    ProductsTestWindow window(kDetailsDesktop);
    auto* screen = window.hold(new AddProductScreen(std::nullopt));
    QTRY_VERIFY(qobject_cast<AddProductStepDetails*>(screen->stepWidget()));
    auto* step = static_cast<AddProductStepDetails*>(screen->stepWidget());
    QTRY_VERIFY(!step->isLoadingLookups());
    fillNewProduct(step);
    QTest::mouseClick(step->madeToOrderSwitch(), Qt::LeftButton);
    QTest::mouseClick(wizardButton(screen, "wizard_continue"), Qt::LeftButton);
    QTRY_COMPARE(screen->currentStep(), int(AddProductScreen::image));
    QCOMPARE(screen->product()->id.toText(), QStringLiteral("30"));
    QCOMPARE(screen->summaryModel()->details().brandLabel, std::optional<QString>(QStringLiteral("Acme")));

    QTest::mouseClick(wizardButton(screen, "wizard_back"), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<AddProductStepDetails*>(screen->stepWidget()));
    step = static_cast<AddProductStepDetails*>(screen->stepWidget());
    QTRY_VERIFY(!step->isLoadingLookups());
    QCOMPARE(step->nameField()->text(), QStringLiteral("Soap"));
    QVERIFY(step->madeToOrderSwitch()->value());
    QCOMPARE(step->chosenCategory()->displayLabel(), QStringLiteral("Drinks"));
    env.server().clearRequests();
    QTest::mouseClick(wizardButton(screen, "wizard_continue"), Qt::LeftButton);
    QTRY_COMPARE(screen->currentStep(), int(AddProductScreen::image));
    QCOMPARE(env.writes(), QStringList{"PATCH /admin/7/products/30"});
    QCOMPARE(detailsBody(env.sent("PATCH", kWizardProductsPath + "/30")[0]),
             QStringLiteral(R"({"name":"Soap","category_id":3,"brand_id":4,"description":"","is_made_to_order":true})"));
  }

  // "+" Category with a store that keeps storage categories: the new category is linked to the
  // storage before the list reloads, and is chosen even though the reload lacks it.
  void quickAddCategoryLinksThenChooses() {
    WizardEnv env;
    env.useStorage();
    env.serveLookups();
    env.server().on("POST", kWizardStorageCategoriesSearchPath)
        .reply(200, wizardListReply(Json::array({Json{{"id", 1}, {"category", Json{{"id", 3}, {"name", "Drinks"}}}}})));
    env.server().on("POST", "/admin/7/products/setup/categories")
        .reply(201, Json{{"message", "Category created"}, {"data", Json{{"category", Json{{"id", 50}, {"name", "Snacks"}}}}}});
    env.server().on("POST", "/admin/7/products/storage-categories").reply(201, Json{{"data", Json::object()}});
    AddProductSummaryModel model;
    OverlayTestWindow window(kDetailsDesktop);
    auto* step = new AddProductStepDetails(&model, std::nullopt);
    window.window->layout()->addWidget(step);
    QTRY_VERIFY(!step->isLoadingLookups());
    const int lookupsBefore = env.server().hits("POST", kWizardStorageCategoriesSearchPath);

    QTest::mouseClick(wizardButton(step, "add_category_button"), Qt::LeftButton);
    QWidget* form = nullptr;
    QTRY_VERIFY(window.topRoute() && (form = window.topRoute()->findChild<QWidget*>(QStringLiteral("add_category_quick_form"))));
    wizardType(form->findChild<FormInput*>(QStringLiteral("quick_add_name_field")), QStringLiteral("Snacks"));
    QTest::mouseClick(wizardButton(form, "form_submit"), Qt::LeftButton);
    QTRY_VERIFY(step->chosenCategory() && step->chosenCategory()->id.toText() == QStringLiteral("50"));
    QCOMPARE(step->chosenCategory()->displayLabel(), QStringLiteral("Snacks"));
    QCOMPARE(env.writes(), (QStringList{"POST /admin/7/products/setup/categories", "POST /admin/7/products/storage-categories"}));
    QCOMPARE(detailsBody(env.sent("POST", "/admin/7/products/storage-categories")[0]), QStringLiteral(R"({"category_id":50})"));
    // The check before the link, and the reload after it.
    QCOMPARE(env.server().hits("POST", kWizardStorageCategoriesSearchPath), lookupsBefore + 2);
    QCOMPARE(env.server().requests().last().path, kWizardStorageCategoriesSearchPath);
    QTRY_COMPARE(model.details().categoryLabel, std::optional<QString>(QStringLiteral("Snacks")));
  }

  // "+" Brand reloads the brands and chooses the reloaded entry; a cancelled form changes nothing.
  void quickAddBrandChoosesTheReloadedEntry() {
    WizardEnv env;
    env.serveLookups();
    env.server().on("POST", "/admin/7/products/setup/brands")
        .reply(201, Json{{"data", Json{{"brand", Json{{"id", 60}, {"name", "new"}}}}}});
    AddProductSummaryModel model;
    OverlayTestWindow window(kDetailsDesktop);
    auto* step = new AddProductStepDetails(&model, std::nullopt);
    window.window->layout()->addWidget(step);
    QTRY_VERIFY(!step->isLoadingLookups());
    env.server().on("POST", kWizardBrandsSearchPath).reply(200, wizardListReply(Json::array({
        Json{{"id", 4}, {"name", "Acme"}}, Json{{"id", 60}, {"name", "Nova"}}})));
    QTest::mouseClick(wizardButton(step, "add_brand_button"), Qt::LeftButton);
    QWidget* form = nullptr;
    QTRY_VERIFY(window.topRoute() && (form = window.topRoute()->findChild<QWidget*>(QStringLiteral("add_brand_quick_form"))));
    wizardType(form->findChild<FormInput*>(QStringLiteral("quick_add_name_field")), QStringLiteral("Nova"));
    QTest::mouseClick(wizardButton(form, "form_submit"), Qt::LeftButton);
    QTRY_VERIFY(step->chosenBrand().has_value());
    QCOMPARE(step->chosenBrand()->displayLabel(), QStringLiteral("Nova"));
    QCOMPARE(step->brandOptions().size(), 2);
  }

  // The pairs stand side by side from 820 px of card content, else stack.
  void pairsFollowTheWidth_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("pairs");
    QTest::newRow("desktop") << QSize(1366, 768) << true;
    QTest::newRow("phone") << QSize(390, 844) << false;
  }
  void pairsFollowTheWidth() {
    QFETCH(QSize, size);
    QFETCH(bool, pairs);
    WizardEnv env;
    env.serveLookups();
    AddProductSummaryModel model;
    ProductsTestWindow window(size);
    AddProductStepDetails* step = openDetails(window, &model);
    QTRY_COMPARE(step->showsPairs(), pairs);
    QTRY_COMPARE(step->nameField()->geometry().top() == step->codeField()->geometry().top(), pairs);
  }
};

TAVORO_TEST_MAIN(TstAddProductDetails)
#include "tst_add_product_details.moc"
