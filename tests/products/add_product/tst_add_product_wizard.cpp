// The add-product wizard shell: resuming a draft (the landing step for its variant types and
// variants), closing when the draft is gone, a failed read that never creates a product, the footer and chips per step, the busy gate,
// Finish, the summary panel by width, and the summary's seeding and panel.
#include "add_product_wizard_test_env.h"
#include "test_registry.h"

#include "app/router/app_router.h"
#include "screens/admin/products/add_product/add_product_step_image.h"
#include "screens/admin/products/add_product/add_product_step_specs.h"
#include "screens/admin/products/add_product/add_product_step_variant.h"
#include "screens/admin/products/add_product/add_product_step_variant_type.h"
#include "screens/admin/products/add_product/add_product_summary_panel.h"
#include "screens/admin/products/product_page_result.h"
#include "widgets/shared/buttons/app_button_base.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/status_pill.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include "app/services/theme_service.h"
#include "widgets/shared/forms/form_tags_field.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kWizardDraftPath = "/admin/7/products/10";
const QSize kWizardDesktop{1366, 768};

void serveDraft(FakeRestServer& server, const Json& types, int variants) {
  server.on("GET", kWizardDraftPath)
      .reply(200, wizardProductReply(Json{{"id", 10}, {"name", "Draft Soap"}, {"status", "Draft"}}));
  server.on("POST", kWizardDraftPath + "/variant-types/search").reply(200, wizardListReply(types));
  Json variantRows = Json::array();
  for (int i = 0; i < variants; ++i) variantRows.push_back(Json{{"id", 100 + i}});
  server.on("POST", kWizardDraftPath + "/variants/search").reply(200, wizardListReply(variantRows));
}

AppButtonBase* footerButton(QWidget* root, const char* name) {
  return root->findChild<AppButtonBase*>(QString::fromLatin1(name));
}

// A press on a step chip.
void tapChip(AddProductScreen* screen, int step) {
  auto* chip = screen->findChild<QAbstractButton*>(QStringLiteral("wizard_step_%1").arg(step));
  QVERIFY(chip);
  QTest::mouseClick(chip, Qt::LeftButton);
  QCoreApplication::processEvents();
}

// A router showing a plain page, over which the wizard is pushed.
struct WizardRouted {
  AppRouter router;
  ProductsTestWindow window;
  TaskOutcome<QVariant> result;
  QCoro::Task<> runner;
  WizardRouted(WizardEnv& env, const QString& location) : router(env.base.auth->auth()), window(kWizardDesktop) {
    window.hold(router.rootNavigator());
    router.go(QStringLiteral("/pos/customers"));
    runner = captureTask(pushPos(window.window.get(), location), &result);
  }
  AddProductScreen* screen() const { return window.window->findChild<AddProductScreen*>(); }
};

}  // namespace

class TstAddProductWizard : public QObject {
  Q_OBJECT

  // The resumed draft's step, with the loading flag and the current product as the shell holds.
  static void waitLoaded(AddProductScreen* screen) {
    QTRY_VERIFY(screen->product().has_value());
    QTRY_VERIFY(!screen->isLoading());
  }

 private slots:
  // The landing step for the draft's variant types and variants; both searches carry the bodies
  // of a resume. Only types whose status is not "inactive" in any case count; a missing status
  // counts as Active.
  void resumeLandsByTypesAndVariants_data() {
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("variants");
    QTest::addColumn<int>("step");
    QTest::newRow("neither") << "[]" << 0 << int(AddProductScreen::image);
    QTest::newRow("a variant") << "[]" << 1 << int(AddProductScreen::variant);
    QTest::newRow("an active type") << R"([{"id":1,"status":"Active"}])" << 0 << int(AddProductScreen::variant);
    QTest::newRow("a type without status") << R"([{"id":1}])" << 0 << int(AddProductScreen::variant);
    QTest::newRow("only inactive types, any case")
        << R"([{"id":1,"status":"Inactive"},{"id":2,"status":"INACTIVE"},{"id":3,"status":"inactive"}])" << 0
        << int(AddProductScreen::image);
    QTest::newRow("inactive types and a variant") << R"([{"id":1,"status":"inactive"}])" << 1
                                                  << int(AddProductScreen::variant);
    QTest::newRow("an inactive and a draft type") << R"([{"id":1,"status":"inactive"},{"id":2,"status":"Draft"}])"
                                                  << 0 << int(AddProductScreen::variant);
  }
  void resumeLandsByTypesAndVariants() {
    QFETCH(QString, types);
    QFETCH(int, variants);
    QFETCH(int, step);
    WizardEnv env;
    serveDraft(env.server(), Json::parse(types.toStdString()), variants);
    ProductsTestWindow window(kWizardDesktop);
    auto* screen = window.hold(new AddProductScreen(QStringLiteral("10")));
    waitLoaded(screen);
    QCOMPARE(screen->currentStep(), step);
    QCOMPARE(screen->title(), QStringLiteral("Continue Product"));
    QCOMPARE(screen->subtitle(), QStringLiteral("Step %1 of 5 · %2").arg(step + 1).arg(AddProductScreen::stepLabel(step)));
    if (step == AddProductScreen::variant) {
      auto* variantStep = qobject_cast<AddProductStepVariant*>(screen->stepWidget());
      QVERIFY(variantStep);
      QTRY_VERIFY(!variantStep->isLoading());
    } else {
      QVERIFY(qobject_cast<AddProductStepImage*>(screen->stepWidget()));
    }
    QCOMPARE(screen->summaryModel()->details().name, QStringLiteral("Draft Soap"));

    const QList<RecordedRequest> typeSearch = env.sent("POST", kWizardDraftPath + "/variant-types/search");
    const QList<RecordedRequest> variantSearch = env.sent("POST", kWizardDraftPath + "/variants/search");
    // The shell's one search of each; the Variant step it lands on reads the types once more.
    QCOMPARE(typeSearch.size(), step == AddProductScreen::variant ? 2 : 1);
    QCOMPARE(variantSearch.size(), 1);
    QCOMPARE(QString::fromStdString(typeSearch[0].json().dump()),
             QStringLiteral(R"({"page":1,"limit":100,"sort_by":"id","order_by":"ASC","filters":{"status":"Active"}})"));
    QCOMPARE(QString::fromStdString(variantSearch[0].json().dump()),
             QStringLiteral(R"({"page":1,"limit":1,"sort_by":"id","order_by":"ASC"})"));
  }

  // The two searches go out together: the variants search is sent while the types search is
  // still unanswered.
  void resumeSearchesRunSideBySide() {
    WizardEnv env;
    serveDraft(env.server(), Json::array(), 0);
    env.server().on("POST", kWizardDraftPath + "/variant-types/search").reply(200, wizardListReply(Json::array()))
        .delay(std::chrono::milliseconds(600));
    ProductsTestWindow window(kWizardDesktop);
    auto* screen = window.hold(new AddProductScreen(QStringLiteral("10")));
    QTRY_COMPARE(env.server().hits("POST", kWizardDraftPath + "/variants/search"), 1);
    QVERIFY(screen->isLoading());
    QCOMPARE(screen->subtitle(), QString());
    QCOMPARE(screen->stepWidget()->objectName(), QStringLiteral("wizard_loading"));
    QVERIFY(!footerButton(screen, "wizard_continue")->isEnabled());
    waitLoaded(screen);
    QCOMPARE(screen->currentStep(), int(AddProductScreen::image));
  }

  // Only the query "id" is read, and it goes into the path percent-encoded. A draft that is not
  // found closes the page with "Failed to load product" and no product.
  void missingDraftClosesWithNone() {
    WizardEnv env;
    env.server().on("GET", "/admin/7/products/a%2Fb%20c").reply(200, Json{{"data", Json::object()}});
    WizardRouted routed(env, QStringLiteral("/pos/products/add?id=a%2Fb%20c&name=Soap"));
    QTRY_VERIFY(routed.result.finished);
    QCOMPARE(env.server().hits("GET", "/admin/7/products/a%2Fb%20c"), 1);
    QVERIFY(env.toasts().contains(QStringLiteral("Failed to load product")));
    QVERIFY(!productFromPageResult(routed.result.value.value_or(QVariant())));
    QCOMPARE(routed.router.currentLocation(), QStringLiteral("/pos/customers"));
  }

  // A failed read of the draft (its product, variant types or variants), or a draft not found
  // while the page stays, shows "Failed to load product" with a focused "Retry" instead of a step:
  // Continue (also clicked twice while the read runs) sends nothing. "Retry" by keyboard with the
  // server answering lands as a resumed draft, and Details then updates the same product.
  void failedDraftReadNeverCreates_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("reason");
    const QString down = QStringLiteral(R"({"message":"Server down"})");
    QTest::newRow("product") << QByteArray("GET") << kWizardDraftPath << 500 << down << "Server down";
    QTest::newRow("product not found") << QByteArray("GET") << kWizardDraftPath << 200
                                       << QStringLiteral(R"({"data":{}})") << QString();
    QTest::newRow("variant types") << QByteArray("POST") << kWizardDraftPath + "/variant-types/search" << 500 << down
                                   << "Server down";
    QTest::newRow("variants") << QByteArray("POST") << kWizardDraftPath + "/variants/search" << 500 << down
                              << "Server down";
  }
  void failedDraftReadNeverCreates() {
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QString, reply);
    QFETCH(QString, reason);
    WizardEnv env;
    env.serveLookups();
    const Json draft{{"id", 10},          {"name", "Draft Soap"}, {"status", "Draft"},
                     {"category_id", 3},  {"brand_id", 4},        {"category", Json{{"id", 3}, {"name", "Drinks"}}},
                     {"brand", Json{{"id", 4}, {"name", "Acme"}}}};
    const auto serveGoodDraft = [&] {
      serveDraft(env.server(), Json::array(), 0);
      env.server().on("GET", kWizardDraftPath).reply(200, wizardProductReply(draft)).delay(std::chrono::milliseconds(0));
    };
    serveGoodDraft();
    env.server().on("PATCH", kWizardDraftPath).reply(200, wizardProductReply(draft));
    env.server().on(method, path).reply(status, Json::parse(reply.toStdString()));
    env.server().on("GET", kWizardDraftPath).delay(std::chrono::milliseconds(300));
    ProductsTestWindow window(kWizardDesktop);
    auto* screen = window.hold(new AddProductScreen(QStringLiteral("10")));
    AppButtonBase* next = footerButton(screen, "wizard_continue");
    QTRY_COMPARE(env.server().hits("GET", kWizardDraftPath), 1);
    QVERIFY(screen->isLoading());
    QTest::mouseDClick(next, Qt::LeftButton);
    (void)awaitTask(screen->onContinue());

    QTRY_VERIFY(!screen->isLoading());
    QVERIFY(!screen->findChild<AddProductStepDetails*>());
    QCOMPARE(screen->stepWidget()->objectName(), QStringLiteral("wizard_load_error"));
    QVERIFY(!screen->product());
    QCOMPARE(screen->subtitle(), QString());
    QVERIFY(!screen->showsSummaryPanel());
    QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("wizard_load_error_title"))->text(),
             QStringLiteral("Failed to load product"));
    auto* shownReason = screen->findChild<QLabel*>(QStringLiteral("wizard_load_error_message"));
    QCOMPARE(shownReason ? shownReason->text() : QString(), reason);
    auto* retry = screen->findChild<AppButtonBase*>(QStringLiteral("wizard_load_retry"));
    QVERIFY(retry);
    QCOMPARE(retry->label(), QStringLiteral("Retry"));
    QCOMPARE(retry->accessibleName(), QStringLiteral("Retry loading the product"));
    QTRY_VERIFY(retry->hasFocus());

    // Continue is off, and does nothing when pressed or called; Cancel still leaves.
    QVERIFY(!next->isEnabled());
    QVERIFY(footerButton(screen, "wizard_back")->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    (void)awaitTask(screen->onContinue());
    QTest::qWait(100);
    QCOMPARE(screen->currentStep(), int(AddProductScreen::details));
    QVERIFY(env.sent("POST", kWizardProductsPath).isEmpty());
    QVERIFY(env.writes().isEmpty());

    // "Retry" from the keyboard, with the server answering, reads all three again.
    serveGoodDraft();
    QTest::keyClick(retry, Qt::Key_Space);
    waitLoaded(screen);
    QCOMPARE(env.server().hits("GET", kWizardDraftPath), 2);
    QCOMPARE(screen->currentStep(), int(AddProductScreen::image));
    QCOMPARE(screen->product()->id.toText(), QStringLiteral("10"));
    QCOMPARE(screen->subtitle(), QStringLiteral("Step 2 of 5 · Image"));
    QVERIFY(next->isEnabled());

    // Back on Details, Continue updates the draft itself.
    tapChip(screen, 0);
    auto* details = qobject_cast<AddProductStepDetails*>(screen->stepWidget());
    QVERIFY(details);
    QTRY_VERIFY(!details->isLoadingLookups());
    QTest::mouseClick(next, Qt::LeftButton);
    QTRY_COMPARE(screen->currentStep(), int(AddProductScreen::image));
    QCOMPARE(env.writes(), QStringList{QStringLiteral("PATCH /admin/7/products/10")});
  }

  // The footer and the app bar on each step: Cancel then Back, Skip only on Image and Specs,
  // Finish on Variant; Continue on Specs sends nothing; a pending chip does nothing, a done one
  // jumps without saving; every showing of a step makes its widget anew.
  void footerAndChipsPerStep() {
    WizardEnv env;
    serveDraft(env.server(), Json::array(), 0);
    ProductsTestWindow window(kWizardDesktop);
    auto* screen = window.hold(new AddProductScreen(QStringLiteral("10")));
    waitLoaded(screen);
    QCOMPARE(screen->currentStep(), int(AddProductScreen::image));
    const auto footer = [&] {
      QStringList shown;
      for (const char* name : {"wizard_back", "wizard_skip", "wizard_continue"}) {
        AppButtonBase* button = footerButton(screen, name);
        if (button && button->isVisibleTo(screen)) shown << button->label();
      }
      return shown;
    };
    QCOMPARE(footer(), (QStringList{"Back", "Skip", "Continue"}));
    // A screen reader speaks the label; automation finds the button by its object name.
    QCOMPARE(footerButton(screen, "wizard_continue")->accessibleName(), QStringLiteral("Continue"));

    // Skip on Image goes to Specs; Continue there moves on without a request.
    QTest::mouseClick(footerButton(screen, "wizard_skip"), Qt::LeftButton);
    QCOMPARE(screen->currentStep(), int(AddProductScreen::specs));
    QVERIFY(qobject_cast<AddProductStepSpecs*>(screen->stepWidget()));
    QCOMPARE(footer(), (QStringList{"Back", "Skip", "Continue"}));
    QTest::mouseClick(footerButton(screen, "wizard_continue"), Qt::LeftButton);
    QTRY_COMPARE(screen->currentStep(), int(AddProductScreen::type));
    QVERIFY(env.writes().isEmpty());
    QCOMPARE(footer(), (QStringList{"Back", "Continue"}));
    QCOMPARE(screen->subtitle(), QStringLiteral("Step 4 of 5 · Type"));

    // Pending chips do nothing; a done chip jumps back; the step is made anew.
    tapChip(screen, 4);
    QCOMPARE(screen->currentStep(), int(AddProductScreen::type));
    QPointer<QWidget> typeStep = screen->stepWidget();
    tapChip(screen, 1);
    QCOMPARE(screen->currentStep(), int(AddProductScreen::image));
    QTRY_VERIFY(!typeStep);
    QPointer<QWidget> imageStep = screen->stepWidget();
    QTest::mouseClick(footerButton(screen, "wizard_back"), Qt::LeftButton);
    QCOMPARE(screen->currentStep(), int(AddProductScreen::details));
    QCOMPARE(footer(), (QStringList{"Cancel", "Continue"}));
    tapChip(screen, 1);  // pending again
    QCOMPARE(screen->currentStep(), int(AddProductScreen::details));
    QVERIFY(env.writes().isEmpty());
    QTRY_VERIFY(!imageStep);
  }

  // While a save runs, Continue, Skip, Back and the done chips are inert (also when called
  // directly), and the buttons are disabled with Continue busy.
  void busyGatesEveryMove() {
    WizardEnv env;
    serveDraft(env.server(), Json::array(), 0);
    ProductsTestWindow window(kWizardDesktop);
    auto* screen = window.hold(new AddProductScreen(QStringLiteral("10")));
    waitLoaded(screen);
    screen->onSkip();
    QCOMPARE(screen->currentStep(), int(AddProductScreen::specs));
    screen->_saving = true;
    screen->_refreshChrome();
    QVERIFY(!footerButton(screen, "wizard_back")->isEnabled());
    QVERIFY(!footerButton(screen, "wizard_skip")->isEnabled());
    QVERIFY(footerButton(screen, "wizard_continue")->isLoading());
    tapChip(screen, 1);
    screen->onChipTapped(0);
    screen->onSkip();
    screen->onBack();
    (void)awaitTask(screen->onContinue());
    QCOMPARE(screen->currentStep(), int(AddProductScreen::specs));
    screen->_saving = false;
    screen->_refreshChrome();
    tapChip(screen, 1);
    QCOMPARE(screen->currentStep(), int(AddProductScreen::image));
  }

  // Finish hands the product on, and back to the opener, with status "Active"; leaving earlier
  // hands back the draft as it is.
  void finishHandsBackAnActiveProduct() {
    WizardEnv env;
    serveDraft(env.server(), Json::array(), 1);
    WizardRouted routed(env, QStringLiteral("/pos/products/add?id=10"));
    AddProductScreen* screen = nullptr;
    QTRY_VERIFY((screen = routed.screen()) != nullptr);
    waitLoaded(screen);
    QCOMPARE(screen->currentStep(), int(AddProductScreen::variant));
    QCOMPARE(footerButton(screen, "wizard_continue")->label(), QStringLiteral("Finish"));
    QVERIFY(!footerButton(screen, "wizard_skip")->isVisibleTo(screen));
    screen->_finish();
    QTRY_VERIFY(routed.result.finished);
    const std::optional<Product> product = productFromPageResult(routed.result.value.value_or(QVariant()));
    QVERIFY(product);
    QCOMPARE(product->id.toText(), QStringLiteral("10"));
    QCOMPARE(product->status, QStringLiteral("Active"));
  }

  // Cancel on Details of a new wizard closes with no product.
  void cancelOnDetailsClosesWithNone() {
    WizardEnv env;
    env.serveLookups();
    WizardRouted routed(env, QStringLiteral("/pos/products/add"));
    AddProductScreen* screen = nullptr;
    QTRY_VERIFY((screen = routed.screen()) != nullptr);
    QCOMPARE(footerButton(screen, "wizard_back")->label(), QStringLiteral("Cancel"));
    QTest::mouseClick(footerButton(screen, "wizard_back"), Qt::LeftButton);
    QTRY_VERIFY(routed.result.finished);
    QVERIFY(!productFromPageResult(routed.result.value.value_or(QVariant())));
    QVERIFY(env.writes().isEmpty());
  }

  // The app-bar back closes at any step with the product as loaded.
  void appBarBackHandsBackTheDraft() {
    WizardEnv env;
    serveDraft(env.server(), Json::array(), 0);
    WizardRouted routed(env, QStringLiteral("/pos/products/add?id=10"));
    AddProductScreen* screen = nullptr;
    QTRY_VERIFY((screen = routed.screen()) != nullptr);
    waitLoaded(screen);
    QTest::mouseClick(wizardButton(screen, "wizard_app_bar_back"), Qt::LeftButton);
    QTRY_VERIFY(routed.result.finished);
    const std::optional<Product> product = productFromPageResult(routed.result.value.value_or(QVariant()));
    QVERIFY(product);
    QCOMPARE(product->status, QStringLiteral("Draft"));
  }

  // The summary stands beside the step only in the full view with a step area of 980 px or more.
  void summaryPanelByWidth_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("crumbs");
    QTest::newRow("desktop") << QSize(1366, 768) << true << true;
    QTest::newRow("full view at 1000") << QSize(1000, 560) << true << true;
    QTest::newRow("full view at 960") << QSize(960, 560) << false << true;
    QTest::newRow("phone") << QSize(390, 844) << false << false;
  }
  void summaryPanelByWidth() {
    QFETCH(QSize, size);
    QFETCH(bool, shown);
    QFETCH(bool, crumbs);
    WizardEnv env;
    env.serveLookups();
    ProductsTestWindow window(size);
    auto* screen = window.hold(new AddProductScreen(std::nullopt));
    QCoreApplication::processEvents();
    QTRY_COMPARE(screen->showsSummaryPanel(), shown);
    if (shown) QCOMPARE(screen->summaryPanel()->width(), 420);
    QCOMPARE(screen->findChild<AppBreadcrumb*>(QStringLiteral("wizard_breadcrumb")) != nullptr, crumbs);
    QCOMPARE(screen->title(), QStringLiteral("Add Product"));
    QCOMPARE(screen->subtitle(), QStringLiteral("Step 1 of 5 · Details"));
  }

  // The Details step with the summary (desktop) and alone (phone), light and dark, written to
  // screenshots/ beside the test program for review.
  void screenshotsOfBothThemes() {
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    for (const bool dark : {false, true}) {
      ThemeService theme;
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
        WizardEnv env;
        env.serveLookups();
        ProductsTestWindow window(size);
        auto* screen = window.hold(new AddProductScreen(std::nullopt));
        QTRY_VERIFY(qobject_cast<AddProductStepDetails*>(screen->stepWidget()));
        auto* step = static_cast<AddProductStepDetails*>(screen->stepWidget());
        QTRY_VERIFY(!step->isLoadingLookups());
        wizardType(step->nameField(), QStringLiteral("Jasmine Rice 5kg"));
        step->chooseCategory(wizardCategory(3, "Drinks"));
        step->tagsField()->input()->setFocus();
        QTest::keyClicks(step->tagsField()->input(), QStringLiteral("rice, staple"));
        QTest::keyClick(step->tagsField()->input(), Qt::Key_Return);
        step->nameField()->editor()->setFocus();
        QTest::qWait(100);
        const QString name = QStringLiteral("add-product-details-%1-%2.png")
                                 .arg(size.width() > 900 ? QStringLiteral("desktop") : QStringLiteral("phone"),
                                      dark ? QStringLiteral("dark") : QStringLiteral("light"));
        QVERIFY(window.window->grab().save(shots.filePath(name)));
      }
    }
  }

  // Seeding fills only: blank values keep the model's, tags only when the product has some,
  // picked bytes beat the saved thumbnail, a blank status keeps the one shown.
  void seedingFillsOnly() {
    AddProductSummaryModel model;
    model.setDetails({QStringLiteral("Typed"), QStringLiteral("C-1"), QStringLiteral("Typed description"),
                      QStringLiteral("Drinks"), std::nullopt, std::nullopt, {QStringLiteral("hot")}});
    model.setImage({QByteArray("png-bytes"), std::nullopt});
    model.seedFromProduct(Product::fromJson(Json{{"id", 1}, {"name", "  Saved  "}, {"description", "  "},
                                                 {"thumbnail_url", "https://img.example/p.png"},
                                                 {"brand", Json{{"id", 4}, {"name", "Acme"}}}}));
    QCOMPARE(model.details().name, QStringLiteral("Saved"));
    QCOMPARE(model.details().code, QStringLiteral("C-1"));
    QCOMPARE(model.details().description, QStringLiteral("Typed description"));
    QCOMPARE(model.details().categoryLabel, std::optional<QString>(QStringLiteral("Drinks")));
    QCOMPARE(model.details().brandLabel, std::optional<QString>(QStringLiteral("Acme")));
    QCOMPARE(model.details().tags, QStringList{QStringLiteral("hot")});
    QCOMPARE(model.image().bytes, std::optional<QByteArray>(QByteArray("png-bytes")));
    QCOMPARE(model.status(), std::optional<QString>(QStringLiteral("Draft")));

    // Without picked bytes the saved thumbnail shows; tags and status come when present.
    model.setImage({});
    model.seedFromProduct(Product::fromJson(Json{{"id", 1}, {"tags", Json::array({"new"})}, {"status", "Active"},
                                                 {"thumbnail_url", "https://img.example/p.png"}}));
    QCOMPARE(model.image().url, std::optional<QString>(QStringLiteral("https://img.example/p.png")));
    QVERIFY(!model.image().bytes);
    QCOMPARE(model.details().tags, QStringList{QStringLiteral("new")});
    QCOMPARE(model.status(), std::optional<QString>(QStringLiteral("Active")));
    model.seedFromProduct(Product::fromJson(Json{{"id", 1}, {"status", "  "}}));
    QCOMPARE(model.status(), std::optional<QString>(QStringLiteral("Active")));
    QCOMPARE(model.details().name, QStringLiteral("Saved"));
  }

  // Changes notify once per burst, on the next turn, and never after release.
  void notificationsAreQueuedAndStopOnRelease() {
    AddProductSummaryModel model;
    int told = 0;
    connect(&model, &AddProductSummaryModel::changed, this, [&told] { ++told; });
    model.setSpecs({{QStringLiteral("Size"), QStringLiteral("L")}});
    model.setVariant({});
    QCOMPARE(told, 0);
    QTRY_COMPARE(told, 1);
    model.release();
    model.setSpecs({});
    QCoreApplication::processEvents();
    QTest::qWait(20);
    QCOMPARE(told, 1);
    QVERIFY(model.specs().isEmpty());
  }

  // The panel: "Untitled product", "Code auto-generated" and the "Draft" pill with nothing yet,
  // "—" for blanks and blank-only tags, the specifications card only with specifications.
  void panelShowsTheModel() {
    AddProductSummaryModel model;
    ProductsTestWindow window({420, 900});
    auto* panel = window.hold(new AddProductSummaryPanel(&model));
    const auto text = [panel](const char* name) {
      auto* label = panel->content()->findChild<QLabel*>(QString::fromLatin1(name));
      return label ? label->text() : QStringLiteral("<none>");
    };
    QCOMPARE(text("summary_name"), QStringLiteral("Untitled product"));
    QCOMPARE(text("summary_code"), QStringLiteral("Code auto-generated"));
    QCOMPARE(panel->content()->findChild<StatusPill*>(QStringLiteral("summary_status"))->label(), QStringLiteral("Draft"));
    QVERIFY(!panel->content()->findChild<QWidget*>(QStringLiteral("summary_specs_card")));
    QVERIFY(panel->content()->findChild<QWidget*>(QStringLiteral("summary_variant_card")));

    model.setDetails({QStringLiteral("Soap"), QString(), QString(), QStringLiteral("Drinks"), std::nullopt,
                      std::nullopt, {QStringLiteral(" "), QString()}});
    model.setSpecs({{QStringLiteral("Material"), QStringLiteral("Cotton")}});
    model.seedFromProduct(Product::fromJson(Json{{"id", 1}, {"status", "Active"}}));
    QTRY_COMPARE(text("summary_name"), QStringLiteral("Soap"));
    QCOMPARE(panel->content()->findChild<StatusPill*>(QStringLiteral("summary_status"))->label(), QStringLiteral("Active"));
    QWidget* details = panel->content()->findChild<QWidget*>(QStringLiteral("summary_details_card"));
    QStringList values;
    for (auto* value : details->findChildren<QuickViewValue*>()) values << value->shownText();
    QCOMPARE(values, (QStringList{"Drinks", "—", "—", "—", "—"}));  // category, brand, shelf, tags, description
    QWidget* specs = panel->content()->findChild<QWidget*>(QStringLiteral("summary_specs_card"));
    QVERIFY(specs);
    QCOMPARE(specs->findChild<QuickViewValue*>()->shownText(), QStringLiteral("Cotton"));

    model.setVariantType({QStringLiteral("Size"), {QStringLiteral("S"), QStringLiteral(" M ")}});
    QTRY_VERIFY(panel->content()->findChild<QWidget*>(QStringLiteral("summary_variant_type_card"))
                    ->findChild<QWidget*>(QStringLiteral("summary_tags")));
    QStringList chips;
    for (auto* chip : panel->content()->findChild<QWidget*>(QStringLiteral("summary_variant_type_card"))
                          ->findChildren<QLabel*>(QStringLiteral("summary_tag")))
      chips << chip->text();
    QCOMPARE(chips, (QStringList{"S", "M"}));
  }
};

TAVORO_TEST_MAIN(TstAddProductWizard)
#include "tst_add_product_wizard.moc"
