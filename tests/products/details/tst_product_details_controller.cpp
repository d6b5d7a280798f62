// The product page's controller against a fake backend for store 5 and product 9: what each tab
// asks for, loud and quiet product loads, the paged list bodies, stale answers, the photo upload,
// the marketplace listing steps and the writes that pass their failures on.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include "app/helpers/file_picker.h"
#include "screens/admin/products/product_details/product_details_controller.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 5 and 9 in this path must match the store selected in ProductDetailsEnv and the id its
// controller is built with, or the requests miss the fake routes.
const QByteArray kDetailsBase = "/admin/5/products/9";

// Ids are derived from the page so that rows from different pages never clash in these tests: page
// 1 with two names gives 101 and 102, page 2 with one name gives 201. The total is fixed at 50
// whatever the number of names, which lets a test see the controller change the total itself. The
// next and previous flags follow from page and lastPage.
Json detailsPageReply(const QStringList& names, int page = 1, int lastPage = 1, int limit = 20) {
  Json data = Json::array();
  int id = page * 100;
  for (const QString& name : names) data.push_back(Json{{"id", ++id}, {"name", name.toStdString()}});
  return Json{{"data", Json{{"data", data},
                            {"total", 50},
                            {"page", page},
                            {"last_page", lastPage},
                            {"limit", limit},
                            {"has_next_page", page < lastPage},
                            {"has_previous_page", page > 1}}}};
}

// The extra fields are written after the defaults, so an extra with the same key replaces the
// default. Without extras the product has no thumbnail and no hobby key, which the upload and
// listing tests rely on.
Json detailsProductReply(const char* name, Json extra = Json::object()) {
  Json product{{"id", 9}, {"name", name}, {"status", "Draft"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) product[it.key()] = it.value();
  return Json{{"data", Json{{"product", product}}}};
}

// Picks the one file it was given.
class DetailsFilePicker : public FilePicker {
 public:
  QString path;
  // The coroutine awaits nothing, so the choice is ready as soon as it is called and no real file
  // dialog holds up the test.
  QCoro::Task<std::optional<QString>> openImageFile() override {
    const QString chosen = path;
    co_return chosen;
  }
  QCoro::Task<std::optional<QString>> savePath(QString) override { co_return std::nullopt; }
};

// Holds what one test needs. The controller depends on the server address and the selected store,
// so both are set up before it and released after it.
struct ProductDetailsEnv {
  std::unique_ptr<FakeRestServer> server = std::make_unique<FakeRestServer>();
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> screen = std::make_unique<QWidget>();
  std::unique_ptr<ProductDetailsController> controller;

  ProductDetailsEnv() {
    // The base must point at the fake server before anything sends a request. A refusal ends the
    // whole run, since no later check would mean anything.
    if (!useApiBase(server->apiUrl())) qFatal("API base not taken");
    auth = std::make_unique<AuthTestEnv>();
    // The store id becomes the 5 in the /admin/5 paths.
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Toaster::receiveUserMessages();
    // The toast history is static and outlives a test, so it is emptied here to keep messages of
    // an earlier test out of exact comparisons.
    Toaster::clearHistory();
    // These are default answers. A test replaces one by registering the same method and path
    // again, before open() if the first load should already see it.
    server->on("GET", kDetailsBase).reply(200, detailsProductReply("Nine"));
    server->on("GET", "/admin/5/products/orvel-hobbies")
        .reply(200, Json{{"data", Json{{"linked", true}, {"hobbies", Json::array({Json{{"slug", "board-games"}}})}}}});
    server->on("GET", kDetailsBase + "/specification")
        .reply(200, Json{{"data", Json{{"metadata", Json::array({Json{{"id", 1}, {"name", "Weight"}}})}}}});
    server->on("POST", kDetailsBase + "/variants/search").reply(200, detailsPageReply({"Red", "Blue"}));
    server->on("POST", kDetailsBase + "/variant-types/search").reply(200, detailsPageReply({"Colour"}));
    server->on("POST", kDetailsBase + "/images/search").reply(200, detailsPageReply({"front.png"}));
    // Built last, once the store and the default routes are in place.
    controller = std::make_unique<ProductDetailsController>(Id::ofInteger(9));
  }
  ~ProductDetailsEnv() {
    // The current picker is static too, so it is reset to keep one test's picker from reaching the
    // next.
    FilePicker::setCurrent(nullptr);
    // The controller goes first because it was bound to the screen and talks to the server; the
    // explicit order does not depend on how the members are declared.
    controller.reset();
    screen.reset();
    auth.reset();
    server.reset();
  }

  // Binds the screen and waits for the product and the background hobby list.
  void open() {
    controller->init(screen.get());
    // Tab 0 is the product itself. It counts as loaded once an answer was handled, even one
    // without a product, so tests of the empty answer can use open() as well.
    QTRY_VERIFY_WITH_TIMEOUT(controller->loadedTabs().contains(0), 5000);
    // Waiting for the hobby list as well keeps its request from landing in the middle of a later
    // count. The hobbies answer must therefore say linked, or this wait times out.
    QTRY_VERIFY_WITH_TIMEOUT(controller->orvelLinked(), 5000);
  }

  // Gives the requests as "METHOD path" in the order the server recorded them, so one list
  // comparison checks number, order and target together.
  QStringList sent() const {
    QStringList lines;
    for (const RecordedRequest& r : server->requests()) lines << QString::fromLatin1(r.method + " " + r.path);
    return lines;
  }
  // Matches method and path exactly and ignores the body. The result can be empty, so callers take
  // first() or last() only where a request must have been sent.
  QList<RecordedRequest> sentTo(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server->requests())
      if (r.method == method && r.path == path) found << r;
    return found;
  }
};

// Oldest message first, so last() is the newest toast.
QStringList detailsToasts() {
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

// A variant without a name gives an empty string rather than being skipped, so positions still
// match the list.
QStringList detailsNames(const QList<Variant>& variants) {
  QStringList names;
  for (const Variant& v : variants) names << v.name.value_or(QString());
  return names;
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The class uses Q_OBJECT inside a .cpp file, which is why the .moc file is included
// at the end.
class ProductDetailsControllerTest : public QObject {
  Q_OBJECT

 private slots:
  // Only the difference between two numbers is checked, not their values, because the counter is
  // shared by the process. The tag joins product id and screen number, so product 9 on screen 3
  // gives product-details-9-3 and the same product on another screen gets another tag.
  void registrationTagsDifferPerScreen() {
    const int first = ProductDetailsController::nextScreenNumber();
    const int second = ProductDetailsController::nextScreenNumber();
    QVERIFY(first != second);
    QCOMPARE(ProductDetailsController::registrationTag(Id::ofInteger(9), 3), QStringLiteral("product-details-9-3"));
  }

  // Tab 0 has no row because opening the screen already loads it.
  void eachTabAsksOnceForItsOwnData_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("request");
    QTest::newRow("attribute rows") << 1 << "GET /admin/5/products/9/specification";
    QTest::newRow("variants") << 2 << "POST /admin/5/products/9/variants/search";
    QTest::newRow("variant types") << 3 << "POST /admin/5/products/9/variant-types/search";
    QTest::newRow("images") << 4 << "POST /admin/5/products/9/images/search";
  }
  void eachTabAsksOnceForItsOwnData() {
    QFETCH(int, tab);
    QFETCH(QString, request);
    ProductDetailsEnv env;
    env.open();
    QStringList opening = env.sent();
    // The product and the hobby list are fetched side by side and may be recorded in either order,
    // so the list is sorted before comparing.
    opening.sort();
    QCOMPARE(opening, QStringList({"GET /admin/5/products/9", "GET /admin/5/products/orvel-hobbies"}));
    // From here the record holds just what the tab under test sends.
    env.server->clearRequests();

    QVERIFY(awaitTask(env.controller->loadTab(tab)).finished);
    QVERIFY(env.controller->loadedTabs().contains(tab));
    QCOMPARE(env.sent(), QStringList({request}));
    // Shown again: nothing; refreshed: once more.
    QVERIFY(awaitTask(env.controller->loadTab(tab)).finished);
    QCOMPARE(env.sent().size(), 1);
    // loadTab skips a tab that is already loaded, while refreshTab asks again regardless, which
    // brings the count from 1 to 2.
    QVERIFY(awaitTask(env.controller->refreshTab(tab)).finished);
    QCOMPARE(env.sent(), QStringList({request, request}));
  }

  void imagesComeInOneRequestOf200() {
    ProductDetailsEnv env;
    env.open();
    QVERIFY(awaitTask(env.controller->loadTab(4)).finished);
    // Comparing the dumped text covers the whole body, so an additional field such as a keyword
    // would fail the test too.
    QCOMPARE(env.sentTo("POST", kDetailsBase + "/images/search").first().json().dump(),
             Json({{"page", 1}, {"limit", 200}, {"sort_by", "id"}, {"order_by", "ASC"}}).dump());
    QCOMPARE(env.controller->images().size(), 1);
  }

  void loudLoadsReportQuietLoadsKeepTheProduct() {
    ProductDetailsEnv env;
    // Registered before open() so that the very first load gets a successful answer with no
    // product in it. That counts as an error, although the status is 200.
    env.server->on("GET", kDetailsBase).reply(200, Json{{"data", Json::object()}});
    env.open();
    QVERIFY(!env.controller->product());
    QCOMPARE(env.controller->detailsError(), std::optional<QString>("Product not found"));

    env.server->on("GET", kDetailsBase).reply(200, detailsProductReply("Nine"));
    // A later good answer must both fill in the product and clear the error left by the first
    // load.
    QVERIFY(awaitTask(env.controller->refreshTab(0)).finished);
    QCOMPARE(env.controller->product()->name, std::optional<QString>("Nine"));
    QVERIFY(!env.controller->detailsError());

    // Quiet: an empty answer or a failure changes nothing and sets no flag.
    int loadingSeen = 0;
    connect(env.controller.get(), &ProductDetailsController::stateChanged, env.controller.get(),
            [&] { loadingSeen += env.controller->isDetailsLoading() ? 1 : 0; });
    env.server->on("GET", kDetailsBase).reply(200, Json{{"data", Json::object()}});
    QVERIFY(awaitTask(env.controller->loadDetails(true, true)).finished);
    env.server->on("GET", kDetailsBase).reply(500, Json{{"message", "Down"}});
    QVERIFY(awaitTask(env.controller->loadDetails(true, true)).finished);
    // Checked before the loud load below, which is allowed to raise the flag.
    QCOMPARE(loadingSeen, 0);
    QCOMPARE(env.controller->product()->name, std::optional<QString>("Nine"));
    QVERIFY(!env.controller->detailsError());

    // Loud failure: the error, the product stays.
    QVERIFY(awaitTask(env.controller->loadDetails()).finished);
    QCOMPARE(env.controller->detailsError(), std::optional<QString>("Failed to load product details"));
    QCOMPARE(env.controller->product()->name, std::optional<QString>("Nine"));
    QVERIFY(!env.controller->isDetailsLoading());
  }

  void listBodiesFollowSearchSortAndLimit() {
    ProductDetailsEnv env;
    env.open();
    const QByteArray path = kDetailsBase + "/variants/search";
    // Reads the record at the time of the call, so each use sees the newest variants request.
    auto lastBody = [&] { return env.sentTo("POST", path).last().json(); };

    // The variants tab was never opened here, so the search itself has to mark tab 2 as loaded;
    // otherwise showing the tab would fetch the list again.
    QVERIFY(awaitTask(env.controller->searchVariants("red")).finished);
    QCOMPARE(lastBody().dump(),
             Json({{"keyword", "red"}, {"page", 1}, {"limit", 20}, {"sort_by", "id"}, {"order_by", "ASC"}}).dump());
    QVERIFY(env.controller->loadedTabs().contains(2));

    // False means descending. The keyword of the earlier search must survive a change of sort.
    QVERIFY(awaitTask(env.controller->applyVariantsSort(QStringLiteral("name"), false)).finished);
    QCOMPARE(lastBody().dump(),
             Json({{"keyword", "red"}, {"page", 1}, {"limit", 20}, {"sort_by", "name"}, {"order_by", "DESC"}}).dump());

    // The same sort, a size of 0 or the current size: nothing sent.
    const int before = env.sentTo("POST", path).size();
    QVERIFY(awaitTask(env.controller->applyVariantsSort(QStringLiteral("name"), false)).finished);
    QVERIFY(awaitTask(env.controller->changeVariantsLimit(0)).finished);
    QVERIFY(awaitTask(env.controller->changeVariantsLimit(20)).finished);
    QCOMPARE(env.sentTo("POST", path).size(), before);

    // The size then follows the answer.
    env.server->on("POST", path).reply(200, detailsPageReply({"Red"}, 1, 1, 25));
    QVERIFY(awaitTask(env.controller->changeVariantsLimit(50)).finished);
    QCOMPARE(lastBody()["limit"], Json(50));
    QCOMPARE(env.controller->variantsList().limit, 25);

    // Variant types: their own state and path.
    QVERIFY(awaitTask(env.controller->searchVariantTypes("size")).finished);
    QCOMPARE(env.sentTo("POST", kDetailsBase + "/variant-types/search").last().json()["keyword"], Json("size"));
    // Searching the types for "size" must leave the variants keyword at "red", which shows the two
    // lists share no state.
    QCOMPARE(env.controller->variantsList().keyword, QStringLiteral("red"));
  }

  void aFailedLaterPageStepsBack() {
    ProductDetailsEnv env;
    const QByteArray path = kDetailsBase + "/variants/search";
    // The route without a body condition serves page 1, and the two with a page condition take
    // over for pages 2 and 3.
    env.server->on("POST", path).reply(200, detailsPageReply({"A"}, 1, 3));
    env.server->on("POST", path, Json{{"page", 2}}).reply(200, detailsPageReply({"B"}, 2, 3));
    env.server->on("POST", path, Json{{"page", 3}}).reply(500, Json{{"message", "Down"}});
    env.open();
    QVERIFY(awaitTask(env.controller->loadTab(2)).finished);
    QVERIFY(awaitTask(env.controller->loadMoreVariants()).finished);
    QCOMPARE(detailsNames(env.controller->variants()), QStringList({"A", "B"}));
    // This asks for page 3 and gets the 500. The page number must return to 2, the last page that
    // really arrived, and the rows A and B must stay.
    QVERIFY(awaitTask(env.controller->loadMoreVariants()).finished);
    QCOMPARE(env.controller->variantsList().page, 2);
    QCOMPARE(env.controller->variantsError(), std::optional<QString>("Failed to load variants"));
    QCOMPARE(detailsNames(env.controller->variants()), QStringList({"A", "B"}));
    QVERIFY(!env.controller->isVariantsLoadingMore());

    // On the last page nothing more is asked.
    env.server->on("POST", path).reply(200, detailsPageReply({"A"}, 1, 1));
    QVERIFY(awaitTask(env.controller->refreshTab(2)).finished);
    // Taken after the refresh, so the refresh's own request is not held against loadMoreVariants.
    const int before = env.sentTo("POST", path).size();
    QVERIFY(awaitTask(env.controller->loadMoreVariants()).finished);
    QCOMPARE(env.sentTo("POST", path).size(), before);
  }

  void anOlderAnswerIsDropped() {
    ProductDetailsEnv env;
    const QByteArray path = kDetailsBase + "/variants/search";
    env.open();
    // The delay makes the older search answer well after the newer one, which is the order this
    // test needs.
    env.server->on("POST", path, Json{{"keyword", "old"}})
        .reply(200, detailsPageReply({"Old"}))
        .delay(std::chrono::milliseconds(300));
    env.server->on("POST", path, Json{{"keyword", "new"}}).reply(200, detailsPageReply({"New"}));
    // A QCoro task starts running when it is called, so this search is under way although nothing
    // awaits it yet.
    auto older = env.controller->searchVariants("old");
    // Three requests are the product, the hobby list and the "old" search. Waiting for the third
    // makes sure the older search was really sent before the newer one starts.
    QVERIFY(env.server->waitForRequests(3));
    QVERIFY(awaitTask(env.controller->searchVariants("new")).finished);
    // The late answer must have been handled before the names are checked, or the test would pass
    // without ever seeing it.
    QVERIFY(awaitTask(std::move(older)).finished);
    QCOMPARE(detailsNames(env.controller->variants()), QStringList({"New"}));
    QVERIFY(!env.controller->isVariantsLoading());
  }

  void upsertReplacesOrPutsFirst() {
    ProductDetailsEnv env;
    env.open();
    QVERIFY(awaitTask(env.controller->loadTab(2)).finished);
    // A copy of Blue, whose id is 102. Because the id is already listed, the row is replaced where
    // it stands and the total stays 50.
    Variant listed = env.controller->variants().at(1);
    listed.name = QStringLiteral("Navy");
    env.controller->upsertVariant(listed);
    QCOMPARE(detailsNames(env.controller->variants()), QStringList({"Red", "Navy"}));
    QCOMPARE(env.controller->variantsList().total, 50);
    // No listed row has the id 900, so this one goes to the front and the total grows from 50 to
    // 51.
    Variant fresh = Variant::fromJson(Json{{"id", "900"}, {"name", "Green"}});
    env.controller->upsertVariant(fresh);
    QCOMPARE(detailsNames(env.controller->variants()), QStringList({"Green", "Red", "Navy"}));
    QCOMPARE(env.controller->variantsList().total, 51);
  }

  void uploadShowsThePhotoFirstThenReloads() {
    ProductDetailsEnv env;
    QTemporaryDir folder;
    DetailsFilePicker picker;
    picker.path = folder.filePath("front.png");
    QFile file(picker.path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PNGDATA");
    file.close();
    FilePicker::setCurrent(&picker);
    env.server->on("POST", kDetailsBase + "/images")
        .reply(200, Json{{"data", Json{{"image", Json{{"id", 77}, {"url", "https://cdn.test/front.png"},
                                                      {"is_thumbnail", true}}}}}});
    env.open();
    // Notes the thumbnail at each product change. The product reload answers without a thumbnail,
    // so the first entry can hold the address only if the upload's own answer was shown before the
    // reload.
    QStringList thumbnails;
    connect(env.controller.get(), &ProductDetailsController::productChanged, env.controller.get(), [&] {
      if (env.controller->product()) thumbnails << env.controller->product()->thumbnailUrl.value_or(QString());
    });
    // Drops the opening requests, so the upload becomes the first one recorded.
    env.server->clearRequests();

    // A second upload while one runs does nothing.
    auto second = env.controller->pickAndUploadProductImage(env.screen.get());
    QVERIFY(awaitTask(env.controller->pickAndUploadProductImage(env.screen.get())).finished);
    QVERIFY(awaitTask(std::move(second)).finished);

    const QList<RecordedRequest> uploads = env.sentTo("POST", kDetailsBase + "/images");
    QCOMPARE(uploads.size(), 1);
    const QList<RecordedRequest::Part> parts = uploads.first().multipartParts();
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0].name, QStringLiteral("is_thumbnail"));
    // The flag travels as the text "true" in its own form part, ahead of the file.
    QCOMPARE(parts[0].body, QByteArray("true"));
    QCOMPARE(parts[1].name, QStringLiteral("image"));
    QCOMPARE(parts[1].fileName, QStringLiteral("front.png"));
    QCOMPARE(parts[1].body, QByteArray("PNGDATA"));
    QVERIFY(!thumbnails.isEmpty());
    QCOMPARE(thumbnails.first(), QStringLiteral("https://cdn.test/front.png"));
    // Skips the upload itself and checks what follows it: first the product, then the images.
    QCOMPARE(env.sent().mid(1), QStringList({"GET /admin/5/products/9", "POST /admin/5/products/9/images/search"}));
    QVERIFY(detailsToasts().contains("Product image updated"));
    QVERIFY(!env.controller->isUploadingImage());

    // Too large: the client's text, then the controller's.
    Toaster::clearHistory();
    // The body is plain text sent as HTML, not JSON, and none of it may show up in the toasts.
    env.server->on("POST", kDetailsBase + "/images").replyRaw(413, "Too big", "text/html");
    QVERIFY(awaitTask(env.controller->pickAndUploadProductImage(env.screen.get())).finished);
    QCOMPARE(detailsToasts(), QStringList({"That file is too large to upload. Try a smaller or clearer photo.",
                                           "Failed to upload image"}));
    QVERIFY(!env.controller->isUploadingImage());
  }


  // An empty toast means that the row makes no check on toasts.
  void deletingAnImageAsksFirst_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("after");  // requests after the dialog
    QTest::addColumn<int>("imagesLeft");
    QTest::addColumn<QString>("toast");
    QTest::newRow("cancelled") << false << 200 << QStringList() << 1 << "";
    // After a successful delete the images are reloaded before the product. The one image left in
    // the other rows is the listed one, untouched because no reload took place.
    QTest::newRow("deleted") << true << 200
                             << QStringList({"DELETE /admin/5/products/9/images/101",
                                             "POST /admin/5/products/9/images/search", "GET /admin/5/products/9"})
                             << 0 << "";
    QTest::newRow("failed") << true << 500 << QStringList({"DELETE /admin/5/products/9/images/101"}) << 1
                            << "Failed to delete image";
  }
  void deletingAnImageAsksFirst() {
    QFETCH(bool, confirm);
    QFETCH(int, status);
    QFETCH(QStringList, after);
    QFETCH(int, imagesLeft);
    QFETCH(QString, toast);
    ProductDetailsEnv env;
    OverlayTestWindow window;
    // The confirmation appears as a route on a window, so this test binds its own overlay window
    // instead of calling open() with the plain screen.
    env.controller->init(window.window.get());
    QTRY_VERIFY_WITH_TIMEOUT(env.controller->loadedTabs().contains(0), 5000);
    QVERIFY(awaitTask(env.controller->loadTab(4)).finished);
    // Swapped after the tab was loaded: the controller still lists image 101, while the reload
    // after a delete finds none. Done earlier, there would be no image to delete.
    env.server->on("POST", kDetailsBase + "/images/search").reply(200, detailsPageReply({}));
    env.server->on("DELETE", kDetailsBase + "/images/101").reply(status, Json{{"message", "Deleted"}});
    env.server->clearRequests();
    Toaster::clearHistory();

    TaskOutcome<void> outcome;
    // The task stops at the dialog until a button is clicked, so it is captured and left running
    // instead of awaited. Awaiting it here would block the click it depends on.
    auto runner = captureTask(
        env.controller->deleteProductImage(window.window.get(), env.controller->images().first()), &outcome);
    WarningDialog* dialog = nullptr;
    // The assignment inside the condition is intended: each retry looks again at the top route,
    // and the pointer is set once the dialog is there.
    QTRY_VERIFY_WITH_TIMEOUT((dialog = window.topRoute() ? window.topRoute()->findChild<WarningDialog*>() : nullptr),
                             5000);
    // Nothing may reach the server before the user has answered.
    QVERIFY(env.sent().isEmpty());
    QTest::mouseClick(confirm ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton(),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(outcome.finished, 5000);
    QCOMPARE(env.sent(), after);
    QCOMPARE(env.controller->images().size(), imagesLeft);
    if (!toast.isEmpty()) QCOMPARE(detailsToasts().last(), toast);
    QVERIFY(!env.controller->isDeletingImage());
  }

  // Listing needs a photo first and then a hobby, and each missing one stops the request with a
  // toast. Hiding needs neither, so its row sends the PATCH for a bare product.
  void orvelListingSteps_data() {
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("productExtra");  // JSON of the product's own fields
    QTest::addColumn<bool>("hobbiesOffered");
    QTest::addColumn<QString>("body");  // empty: nothing sent
    QTest::addColumn<QStringList>("toasts");
    QTest::newRow("list without a photo")
        << true << "{}" << true << "" << QStringList({"Add a photo before listing in Orvel Shop."});
    QTest::newRow("list with photo and hobby")
        << true << R"({"thumbnail_url":"https://cdn.test/a.png","orvel_hobby_key":"board-games"})" << true
        << R"({"list_in_orvel":true})" << QStringList();
    // The product has no hobby and the offered list is empty, so there is nothing to pick from.
    // Both messages appear, in this order, and nothing is sent.
    QTest::newRow("list with photo, no hobbies to pick")
        << true << R"({"thumbnail_url":"https://cdn.test/a.png"})" << false << ""
        << QStringList({"Orvel hobbies could not be loaded. Try again later.",
                        "Pick a hobby so Orvel can show this product to the right participants."});
    QTest::newRow("hide") << false << "{}" << true << R"({"list_in_orvel":false})" << QStringList();
  }
  void orvelListingSteps() {
    QFETCH(bool, listed);
    QFETCH(QString, productExtra);
    QFETCH(bool, hobbiesOffered);
    QFETCH(QString, body);
    QFETCH(QStringList, toasts);
    ProductDetailsEnv env;
    // Has to come before open(), because the listing check uses the product loaded there.
    env.server->on("GET", kDetailsBase)
        .reply(200, detailsProductReply("Nine", Json::parse(productExtra.toStdString())));
    if (!hobbiesOffered) {
      // Still linked, just without hobbies, since open() waits for the linked flag.
      env.server->on("GET", "/admin/5/products/orvel-hobbies")
          .reply(200, Json{{"data", Json{{"linked", true}, {"hobbies", Json::array()}}}});
    }
    // Registered for the rows that expect no request as well; those check that the recorded count
    // is 0.
    env.server->on("PATCH", kDetailsBase + "/orvel-listing").reply(200, detailsProductReply("Nine"));
    env.open();
    Toaster::clearHistory();
    QVERIFY(awaitTask(env.controller->patchOrvelListing(listed)).finished);
    const QList<RecordedRequest> patches = env.sentTo("PATCH", kDetailsBase + "/orvel-listing");
    if (body.isEmpty()) {
      QCOMPARE(patches.size(), 0);
    } else {
      QCOMPARE(patches.size(), 1);
      QCOMPARE(patches.first().json().dump(), Json::parse(body.toStdString()).dump());
    }
    QCOMPARE(detailsToasts(), toasts);
    // The saving flag must be down on each path, including those that stop before sending.
    QVERIFY(!env.controller->isSavingField());
  }

  void fieldWritesPassFailuresOnAndRefuseOverlaps() {
    ProductDetailsEnv env;
    env.open();
    env.server->on("PATCH", kDetailsBase).reply(422, Json{{"message", "Name taken"}});
    // The failure comes out of the task to the caller, carrying the server's own message, so the
    // field being edited can show it.
    TaskOutcome<void> rejected = awaitTask(env.controller->patchField(Json{{"name", "Ten"}}));
    QVERIFY(rejected.error);
    QCOMPARE(errorText(rejected.error), QStringLiteral("Name taken"));
    QVERIFY(!env.controller->isSavingField());

    // The delay keeps the first write open long enough for a second one to overlap it.
    env.server->on("PATCH", kDetailsBase).reply(200, detailsProductReply("Ten")).delay(std::chrono::milliseconds(200));
    auto first = env.controller->patchField(Json{{"name", "Ten"}});
    // Waits for the PATCH to reach the server, so the next call meets a save that is really in
    // progress.
    QVERIFY(env.server->waitForRequests(env.server->requests().size() + 1));
    // A different write on purpose: the two methods share one guard, so any overlap between them
    // is refused and not queued.
    TaskOutcome<void> refused = awaitTask(env.controller->setOrvelCondition("Used"));
    QVERIFY(refused.error);
    QCOMPARE(errorText(refused.error), SaveInProgress::message());
    QVERIFY(awaitTask(std::move(first)).finished);
    QCOMPARE(env.controller->product()->name, std::optional<QString>("Nine"));  // the quiet reload's answer
    // The PATCH answers "Ten" but the product route still says "Nine", so the name checked above
    // can only come from this GET after the write.
    QCOMPARE(env.sent().last(), QStringLiteral("GET /admin/5/products/9"));
    QVERIFY(!env.controller->isSavingField());
  }

  void activeStatusAlsoReloadsVariants_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("variantSearches");
    // The status travels through the table as an int and is turned back into a ProductStatus in
    // the test.
    QTest::newRow("active") << int(ProductStatus::active) << 1;
    QTest::newRow("draft") << int(ProductStatus::draft) << 0;
  }
  void activeStatusAlsoReloadsVariants() {
    QFETCH(int, status);
    QFETCH(int, variantSearches);
    ProductDetailsEnv env;
    env.server->on("PATCH", kDetailsBase + "/status").reply(200, detailsProductReply("Nine"));
    env.open();
    const ProductStatus chosen(static_cast<ProductStatus::Value>(status));
    QVERIFY(awaitTask(env.controller->updateProductStatus(env.screen.get(), chosen)).finished);
    // The server is sent the status label as text, not the number used in the table.
    QCOMPARE(env.sentTo("PATCH", kDetailsBase + "/status").first().json()["status"],
             Json(chosen.label().toStdString()));
    // The variants tab is never opened in this test, so a recorded search can come only from the
    // status change.
    QCOMPARE(env.sentTo("POST", kDetailsBase + "/variants/search").size(), variantSearches);
    QVERIFY(detailsToasts().contains("Product set as " + chosen.label()));

    env.server->on("PATCH", kDetailsBase + "/status").reply(500, Json{{"message", "Down"}});
    QVERIFY(awaitTask(env.controller->updateProductStatus(env.screen.get(), chosen)).finished);
    QCOMPARE(detailsToasts().last(), QStringLiteral("Failed to update product status"));
    QVERIFY(!env.controller->isUpdatingStatus());
  }

  void duplicateReturnsTheCopyOrNone() {
    ProductDetailsEnv env;
    env.server->on("POST", kDetailsBase + "/duplicate")
        .reply(200, Json{{"data", Json{{"product", Json{{"id", 10}, {"name", "Nine (copy)"}}}}}});
    env.open();
    // Two levels of optional: the outer one says whether the task gave a result, the inner one
    // whether there is a copy.
    TaskOutcome<std::optional<Product>> copy = awaitTask(env.controller->duplicateProduct(env.screen.get()));
    QVERIFY(copy.value && *copy.value);
    QCOMPARE((*copy.value)->id.toText(), QStringLiteral("10"));
    QVERIFY(detailsToasts().contains("Duplicated as Nine (copy)"));

    env.server->on("POST", kDetailsBase + "/duplicate").reply(500, Json{{"message", "Down"}});
    copy = awaitTask(env.controller->duplicateProduct(env.screen.get()));
    // On failure the task still returns normally, with a result that holds no product; the user
    // learns of it from the toast.
    QVERIFY(copy.value && !*copy.value);
    QCOMPARE(detailsToasts().last(), QStringLiteral("Failed to duplicate product"));
    QVERIFY(!env.controller->isDuplicating());
  }

  void aHobbyListAfterCloseIsDropped() {
    ProductDetailsEnv env;
    // The delay leaves time to close the page between the product's answer and the hobby list's.
    env.server->on("GET", "/admin/5/products/orvel-hobbies")
        .reply(200, Json{{"data", Json{{"linked", true}, {"hobbies", Json::array({Json{{"slug", "x"}}})}}}})
        .delay(std::chrono::milliseconds(200));
    // Bound directly because open() would wait for the very hobby list that has to arrive late
    // here.
    env.controller->init(env.screen.get());
    QTRY_VERIFY_WITH_TIMEOUT(env.controller->loadedTabs().contains(0), 5000);
    env.controller->onClose();
    // Twice the 200 ms delay, with events still being handled, so the answer has time to arrive.
    // Without this wait the checks would pass just because nothing had come yet.
    QTest::qWait(400);
    QVERIFY(env.controller->orvelHobbies().isEmpty());
    QVERIFY(!env.controller->orvelLinked());
  }
};

TAVORO_TEST_MAIN(ProductDetailsControllerTest)
#include "tst_product_details_controller.moc"
