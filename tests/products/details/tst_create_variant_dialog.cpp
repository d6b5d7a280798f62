// The create-variant dialog against a fake backend for store 5 and product 9 (a T-Shirt with the
// types Color, added first, and Size): its four loads at once, the types it offers and their
// order, the generated fields as the user picks and types, the posted body, a refused price and a
// failed create that keeps the dialog open.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include "screens/admin/products/product_details/widgets/create_variant_dialog.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The product's own path. The variant type search and the variants post are built by appending to
// it.
const QByteArray kDialogProduct = "/admin/5/products/9";

// Wraps the items the way the fake backend answers a search: an outer "data" that holds the page,
// whose own "data" holds the list. The page says that it is the last one and that nothing follows,
// so the items given are the whole result.
Json dialogPage(const Json& items) {
  return Json{{"data", Json{{"data", items},
                            {"total", items.size()},
                            {"page", 1},
                            {"last_page", 1},
                            {"limit", 100},
                            {"has_next_page", false},
                            {"has_previous_page", false}}}};
}

// Color comes first with the lower id, which lets the tests see the dialog turn the order round.
// The ids mix numbers with the text "v-12", so a test can check that each is posted back in its
// own form. "Small" is marked deleted. Note the argument order: the status of Size comes before
// that of Color.
Json dialogTypes(const char* sizeStatus = "Active", const char* colorStatus = "Active") {
  return dialogPage(Json::array(
      {Json{{"id", 1},
            {"status", colorStatus},
            {"variant_type", Json{{"id", 10}, {"name", "Color"}}},
            {"values", Json::array({Json{{"id", 11}, {"value", "Red"}}, Json{{"id", "v-12"}, {"value", "Blue"}}})}},
       Json{{"id", 2},
            {"status", sizeStatus},
            {"variant_type", Json{{"id", 20}, {"name", "Size"}}},
            {"values", Json::array({Json{{"id", 21}, {"value", "Large"}},
                                    Json{{"id", 22}, {"value", "Small"}, {"is_deleted", true}}})}}}));
}

// Holds what one dialog needs to run: the fake server, the signed-in session, the instant overlay
// timings, the window and the running dialog task. Building it sets up answers for a dialog that
// loads well. A test then changes single answers, calls open() and works on the dialog it returns.
// The destructor takes things down in reverse order.
struct CreateVariantEnv {
  std::unique_ptr<FakeRestServer> server = std::make_unique<FakeRestServer>();
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timing;
  std::unique_ptr<OverlayTestWindow> window;
  // The task behind the open dialog. It is empty until open() starts it and becomes ready when the
  // dialog has given its answer, so isReady() tells whether the dialog is still waiting for the
  // user.
  std::optional<QCoro::Task<bool>> shown;

  explicit CreateVariantEnv(bool wholesale = true, const char* sizeStatus = "Active", const char* colorStatus = "Active") {
    // The API base has to point at the fake server before the session is built and the dialog
    // sends anything. qFatal() ends the whole program, because no test here could mean anything
    // without it.
    if (!useApiBase(server->apiUrl())) qFatal("API base not taken");
    auth = std::make_unique<AuthTestEnv>();
    // The id 5 is the store number in the paths registered below, so requests for another store
    // would not match them.
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    timing = std::make_unique<TimingsOverride>(instantOverlays());
    Toaster::receiveUserMessages();
    // The toast history is shared by the whole program. Without this, the "Failed to create
    // variant" toast of one data row would satisfy the wait in the next row at once.
    Toaster::clearHistory();
    // These answers are defaults. A test that registers the same method and path again gets its
    // own answer instead, as long as it does so before the request goes out.
    server->on("GET", kDialogProduct).reply(200, Json{{"data", Json{{"product", Json{{"id", 9}, {"name", "T-Shirt"}}}}}});
    server->on("POST", kDialogProduct + "/variant-types/search").reply(200, dialogTypes(sizeStatus, colorStatus));
    server->on("POST", "/admin/5/products/units/search")
        .reply(200, dialogPage(Json::array({Json{{"id", 3}, {"name", "Piece"}}, Json{{"id", 4}, {"name", "Box"}}})));
    // This flag decides whether the dialog has a wholesale price field: with false,
    // wholesalePriceField() is null.
    server->on("GET", "/admin/5/counter/settings")
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"show_wholesale_price", wholesale}}}}}});
    window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
  }
  ~CreateVariantEnv() {
    // The dialog's task ends before its window goes.
    if (shown && !shown->isReady()) {
      // A test that fails or ends early leaves the dialog open, and its task would then wait for
      // an answer for ever. Closing the route lets the task finish.
      if (auto* dialog = window->window->findChild<CreateVariantDialog*>()) closeRouteOf(dialog);
      // The wait keeps the event loop running, which the task needs in order to end, and gives up
      // after two seconds so that a stuck dialog cannot hang the run.
      QTest::qWaitFor([this] { return shown->isReady(); }, 2000);
    }
    // The order matters: the task goes first, then the window it used, and the server last, after
    // everything that could still send to it.
    shown.reset();
    window.reset();
    timing.reset();
    auth.reset();
    server.reset();
  }

  // Starts the dialog and returns it once its loading is over, whether that went well or not. The
  // result is null if no dialog appeared within five seconds, so each test checks it before use.
  CreateVariantDialog* open(std::optional<QString> givenName = std::nullopt) {
    shown.emplace(CreateVariantDialog::show(window->window.get(), Id::ofInteger(9), givenName));
    CreateVariantDialog* dialog = nullptr;
    // QTRY_VERIFY leaves its function with a plain return when it fails, which a function that
    // returns a pointer cannot contain. The lambda gives it a void function to leave. The failure
    // is still recorded, and this function goes on with a null dialog.
    [&] { QTRY_VERIFY_WITH_TIMEOUT((dialog = window->window->findChild<CreateVariantDialog*>()) != nullptr, 5000); }();
    if (dialog) [&] { QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), 5000); }();
    return dialog;
  }

  // Lists the recorded requests with exactly this method and path, in the order they are stored.
  // An empty list is how a test shows that nothing was posted.
  QList<RecordedRequest> sentTo(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server->requests())
      if (r.method == method && r.path == path) found << r;
    return found;
  }
};

// The button sits in the dialog's footer when there is one and otherwise in the dialog itself, so
// the tests need not know which layout is in use. It is asked for anew each time instead of being
// kept.
QAbstractButton* createButtonOf(CreateVariantDialog* dialog) {
  return dialog->dialogFooter() ? dialog->dialogFooter()->primaryButton() : dialog->submitButton();
}

QStringList dialogToasts() {
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

// Looks a value up by its exact text. An unknown text gives a default-built value and no failure,
// so a misspelt name shows up only in the checks that follow.
ProductVariantValue valueOf(const ProductVariantType& type, const QString& text) {
  for (const ProductVariantValue& v : type.values)
    if (v.value == text) return v;
  return {};
}

}  // namespace

class CreateVariantDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void loadsFourThingsAtOnceAndOffersTheActiveTypesNewestFirst() {
    CreateVariantEnv env;
    // The product answers last: the other three are already out by then.
    env.server->on("GET", kDialogProduct)
        .reply(200, Json{{"data", Json{{"product", Json{{"id", 9}, {"name", "T-Shirt"}}}}}})
        .delay(std::chrono::milliseconds(300));
    CreateVariantDialog* dialog = env.open();
    QVERIFY(dialog);
    // The four are the product, its variant types, the units and the counter settings, with
    // nothing sent twice.
    QCOMPARE(env.server->requests().size(), 4);
    QCOMPARE(env.sentTo("POST", kDialogProduct + "/variant-types/search").first().json().dump(),
             Json({{"page", 1},
                   {"limit", 100},
                   {"sort_by", "id"},
                   {"order_by", "ASC"},
                   {"filters", Json{{"status", "Active"}}}})
                 .dump());
    QCOMPARE(env.sentTo("POST", "/admin/5/products/units/search").first().json()["keyword"], Json(""));
    QCOMPARE(env.sentTo("GET", "/admin/5/counter/settings").size(), 1);

    const auto pickers = dialog->optionPickers();
    QCOMPARE(pickers.size(), 2);
    // The backend lists Color and then Size, and the pickers show them the other way round.
    QCOMPARE(pickers.at(0)->label(), QStringLiteral("Size"));
    QCOMPARE(pickers.at(1)->label(), QStringLiteral("Color"));
    // Loading wrote the SKU from the product alone; the first unit is selected.
    QCOMPARE(dialog->skuField()->text(), QStringLiteral("TSHI"));
    QCOMPARE(dialog->nameField()->text(), QString());
    // The units answer lists Piece before Box.
    QCOMPARE(dialog->selectedUnit()->name, std::optional<QString>("Piece"));
    QVERIFY(dialog->wholesalePriceField());
    // The SKU is already filled in, but the empty name still holds the button back.
    QVERIFY(!createButtonOf(dialog)->isEnabled());
  }

  // A failed read is no product without types: the failure shows with "Retry", which reads again.
  void failedReadShowsTheErrorAndRetries() {
    CreateVariantEnv env;
    // Replaces the good answer set up by the constructor, and must come before open(), which loads
    // at once.
    env.server->on("POST", kDialogProduct + "/variant-types/search").reply(500, Json{{"message", "Types are down"}});
    CreateVariantDialog* dialog = env.open();
    QVERIFY(dialog);
    QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("create_variant_empty")));
    QWidget* failed = dialog->findChild<QWidget*>(QStringLiteral("create_variant_error"));
    QVERIFY(failed);
    bool saysWhy = false;
    // The server's own message may be in any of the labels inside the error view, so each one is
    // looked at.
    for (QLabel* label : failed->findChildren<QLabel*>()) saysWhy = saysWhy || label->text() == QStringLiteral("Types are down");
    QVERIFY(saysWhy);
    QVERIFY(!createButtonOf(dialog)->isEnabled());

    env.server->on("POST", kDialogProduct + "/variant-types/search").reply(200, dialogTypes());
    // Clears the requests of the failed load, so the count of four below belongs to the retry
    // alone. It shows that "Retry" repeats all four loads, including the three that had worked.
    env.server->clearRequests();
    auto* retry = failed->findChild<QAbstractButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY(dialog->findChild<QWidget*>(QStringLiteral("create_variant_form")));
    QVERIFY(dialog->nameField());
    QCOMPARE(env.server->requests().size(), 4);
  }

  void onlyInactiveTypesShowTheEmptyState() {
    // The two spellings show that the status is compared without regard to case.
    CreateVariantEnv env(false, "inactive", "INACTIVE");
    CreateVariantDialog* dialog = env.open();
    QVERIFY(dialog);
    QVERIFY(dialog->findChild<QWidget*>(QStringLiteral("create_variant_empty")));
    // The form is not built in this state, so its fields do not exist and the accessor returns
    // null.
    QVERIFY(!dialog->nameField());
    QVERIFY(!createButtonOf(dialog)->isEnabled());
  }

  void picksAndTypingRewriteTheGeneratedFields() {
    CreateVariantEnv env;
    CreateVariantDialog* dialog = env.open();
    QVERIFY(dialog);
    // Display order puts Size at 0 and Color at 1, the reverse of the server's list.
    const ProductVariantType size = dialog->displayTypes().at(0);
    const ProductVariantType color = dialog->displayTypes().at(1);
    // Color is picked first on purpose here: the name and SKU below still put Size in front, as
    // they follow the display order.
    dialog->pickOption(color, valueOf(color, "Red"));
    dialog->pickOption(size, valueOf(size, "Large"));
    QCOMPARE(dialog->nameField()->text(), QStringLiteral("Large / Red"));
    // Each part is cut to four characters: T-Shirt gives TSHI, Large gives LARG and Red stays RED.
    QCOMPARE(dialog->skuField()->text(), QStringLiteral("TSHI-LARG-RED"));
    QVERIFY(createButtonOf(dialog)->isEnabled());

    // Typing in Name: the SKU follows the typed name, the name stays as typed.
    dialog->nameField()->lineEdit()->clear();
    QTest::keyClicks(dialog->nameField()->lineEdit(), "Large Red Cotton");
    // The typed name is abbreviated as one text, so "Large Red Cotton" becomes LARG. The two picks
    // still stand but no longer add parts of their own.
    QCOMPARE(dialog->skuField()->text(), QStringLiteral("TSHI-LARG"));
    QCOMPARE(dialog->nameField()->text(), QStringLiteral("Large Red Cotton"));

    // A clear keeps the name and shortens the SKU to what is still picked.
    dialog->pickOption(size, std::nullopt);
    // Color is still picked, so a name can be generated from it, and that replaces the typed text.
    QCOMPARE(dialog->nameField()->text(), QStringLiteral("Red"));
    QCOMPARE(dialog->skuField()->text(), QStringLiteral("TSHI-RED"));
    // With the last pick gone there is nothing to generate a name from, so "Red" stays in the
    // field while the SKU falls back to the product's part.
    dialog->pickOption(color, std::nullopt);
    QCOMPARE(dialog->nameField()->text(), QStringLiteral("Red"));
    QCOMPARE(dialog->skuField()->text(), QStringLiteral("TSHI"));
  }

  void aPriceThatIsNoNumberIsRefusedUnderItsField() {
    CreateVariantEnv env(false);
    CreateVariantDialog* dialog = env.open();
    QVERIFY(dialog);
    QVERIFY(!dialog->wholesalePriceField());
    // A typed name is enough to open the button without any option picked, since the SKU is
    // generated from it.
    QTest::keyClicks(dialog->nameField()->lineEdit(), "Blue");
    QCOMPARE(dialog->skuField()->text(), QStringLiteral("TSHI-BLUE"));
    QTest::keyClicks(dialog->sellingPriceField()->lineEdit(), "abc");
    // A bad price does not disable the button. It is checked on the click, before anything is
    // sent.
    QTest::mouseClick(createButtonOf(dialog), Qt::LeftButton);
    // Gives a wrongly sent request time to reach the server, so that the empty list below means
    // something.
    QTest::qWait(100);
    QCOMPARE(dialog->sellingPriceField()->errorText(), QStringLiteral("Enter a valid price"));
    QVERIFY(env.sentTo("POST", kDialogProduct + "/variants").isEmpty());
    QVERIFY(!dialog->isSubmitting());
  }

  void aFailedCreateKeepsTheDialogOpen_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The two rows fail in different ways: an error status, and a success status whose list of
    // variants is empty. Both must count as a failed create.
    QTest::newRow("server error") << 500 << QByteArray(R"({"message":"Duplicate SKU"})");
    QTest::newRow("no variant back") << 201 << QByteArray(R"({"data":{"variants":[]}})");
  }
  void aFailedCreateKeepsTheDialogOpen() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    CreateVariantEnv env(false);
    env.server->on("POST", kDialogProduct + "/variants").reply(status, Json::parse(body.toStdString()));
    CreateVariantDialog* dialog = env.open();
    QVERIFY(dialog);
    // Turns null if the dialog is deleted, so this is checked before the raw pointer is used again
    // after the toast.
    QPointer<CreateVariantDialog> guard(dialog);
    QTest::keyClicks(dialog->nameField()->lineEdit(), "Blue");
    QTest::mouseClick(createButtonOf(dialog), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialogToasts().contains(QStringLiteral("Failed to create variant")), 5000);
    QVERIFY(guard);
    // The submitting state has to end here, or the button would stay disabled and the user could
    // not try again with the text still in the form.
    QVERIFY(!dialog->isSubmitting());
    QCOMPARE(dialog->nameField()->text(), QStringLiteral("Blue"));
    QVERIFY(createButtonOf(dialog)->isEnabled());
    QVERIFY(!env.shown->isReady());
  }

  void createPostsOneVariantAndAnswersTrue() {
    CreateVariantEnv env;
    env.server->on("POST", kDialogProduct + "/variants")
        .reply(201, Json{{"data", Json{{"variants", Json::array({Json{{"id", 77}}})}}}});
    CreateVariantDialog* dialog = env.open();
    QVERIFY(dialog);
    const ProductVariantType size = dialog->displayTypes().at(0);
    const ProductVariantType color = dialog->displayTypes().at(1);
    // Color first: the options go in first-pick order, the text id "v-12" as text.
    dialog->pickOption(color, valueOf(color, "Blue"));
    dialog->pickOption(size, valueOf(size, "Large"));
    QTest::keyClicks(dialog->descriptionField()->editor(), "Cotton");
    // The three decimals go out as typed, without rounding to two.
    QTest::keyClicks(dialog->sellingPriceField()->lineEdit(), "12.499");
    QTest::keyClicks(dialog->wholesalePriceField()->lineEdit(), "10");
    QTest::mouseClick(createButtonOf(dialog), Qt::LeftButton);

    // A successful create ends the task with no further click from the user.
    QTRY_VERIFY_WITH_TIMEOUT(env.shown->isReady(), 5000);
    const QList<RecordedRequest> posts = env.sentTo("POST", kDialogProduct + "/variants");
    QCOMPARE(posts.size(), 1);
    // The two orders differ on purpose. Name and SKU follow the display order, Size before Color,
    // while the options follow the picks, Color's "v-12" before Size's 21. Unit 3 is the
    // preselected Piece, and "10" is posted as the decimal 10.0.
    QCOMPARE(QString::fromStdString(posts.first().json().dump()),
             QString::fromStdString(
                 Json{{"variants", Json::array({Json{{"sku", "TSHI-LARG-BLUE"},
                                                     {"name", "Large / Blue"},
                                                     {"status", "Active"},
                                                     {"description", "Cotton"},
                                                     {"price", 12.499},
                                                     {"wholesale_price", 10.0},
                                                     {"base_unit_id", 3},
                                                     {"options", Json::array({Json{{"product_variant_value_id", "v-12"}},
                                                                              Json{{"product_variant_value_id", 21}}})}}})}}
                     .dump()));
  }
};

TAVORO_TEST_MAIN(CreateVariantDialogTest)
#include "tst_create_variant_dialog.moc"
