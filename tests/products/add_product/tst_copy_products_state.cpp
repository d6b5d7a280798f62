// The copy flow's state against the fake REST server: which storages are offered and when the
// choice is fixed, pruning and the single default, the selection keeping the catalogue
// consistent, the search and copy bodies in key order, and what counts as a copy.
#include "products/add_product/copy_products_test_env.h"
#include "screens/admin/products/copy_products/copy_products_controller.h"
#include "support/await_task.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Storages that are never offered to store 7 ("Main Branch", storage 70).
Json copyStateNeverOffered() {
  return Json::array({copyStorageJson(70, "Main storage", 8, "North"),       // the store's own storage
                      copyStorageJson(71, "Back room", 7, "Elsewhere"),      // a storage of store 7
                      copyStorageJson(72, " main BRANCH ", 9, "Depot"),      // named like the store
                      copyStorageJson(73, "Shelf", 10, "  Main Branch"),     // its store named so
                      copyStorageJson(74, "Loose", nullptr, nullptr)});      // no store at all
}

// Options are compared by id text alone and in list order, so an option in the wrong place fails a
// test just as a missing one does.
QStringList copyStateIds(const QList<ProductStorageOption>& options) {
  QStringList ids;
  for (const ProductStorageOption& option : options) ids << option.id.toText();
  return ids;
}

QStringList copyStateProductIds(const QList<Product>& products) {
  QStringList ids;
  for (const Product& product : products) ids << product.id.toText();
  return ids;
}

// The name is the same for each id on purpose of matching: a catalogue row named "Two" still
// leaves the catalogue when the product built here with id 2 is toggled, so the controller has to
// match products by id.
Product copyStateProduct(int id) { return Product::fromJson(copyProductJson(id, "Item")); }

}  // namespace

// Each test builds its environment before the controller, so the fake server already answers when
// init() runs. Locals are destroyed in reverse order, which means the context goes first, then the
// controller, and the environment with its server last. Keep that order of declarations when
// adding a test.
class TstCopyProductsState : public QObject {
  Q_OBJECT

  // Runs `init` to its end with a context that outlives the call.
  static void start(CopyProductsController& controller, QObject* context) {
    // QVERIFY returns from this helper only, so a load that never ends is recorded as a failure
    // while the calling test carries on. Only the end of the task is checked, not its error, which
    // lets the tests with failing replies use the same helper.
    QVERIFY(awaitTask(controller.init(QPointer<QObject>(context))).finished);
  }

 private slots:
  // Qt Test runs this slot to fill the table for destinationsAndLock(). Two separate rules fix the
  // choice: a single offered option, whatever the number of stores, or options that share one
  // store id when the user has exactly two stores. In the other cases nothing is chosen and the
  // title stays "Copy Products".
  void destinationsAndLock_data() {
    QTest::addColumn<int>("stores");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("title");
    const QByteArray oneStorage = R"([{"id": 81, "name": "A", "store": {"id": 8, "name": "North"}}])";
    // The third row gives its store as flat "store_id" and "store_name" fields, the others as a
    // nested object. Both forms must be read as store 8, or the two-store case would not see a
    // single store id.
    const QByteArray threeOfOneStore = R"([{"id": 81, "name": "A", "store": {"id": 8, "name": "North"}},
                                          {"id": 82, "name": "B", "store": {"id": 8, "name": "North"}},
                                          {"id": 83, "name": "C", "store_id": 8, "store_name": "North"}])";
    // Neither row has a store id, so there is no single id to fix the choice on, even for a user
    // of two stores.
    const QByteArray namesOnly = R"([{"id": 91, "name": "A", "store_name": "East"},
                                    {"id": 92, "name": "B", "store_name": "West"}])";
    const QByteArray oneIdOneName = R"([{"id": 81, "name": "A", "store": {"id": 8, "name": "North"}},
                                       {"id": 95, "name": "D", "store_name": "Depot"}])";
    const QByteArray twoStores = R"([{"id": 81, "name": "A", "store": {"id": 8, "name": "North"}},
                                    {"id": 96, "name": "E", "store": {"id": 9, "name": "South"}}])";
    const QStringList three{"81", "82", "83"};
    // These four cases must come out the same for one, two and three stores, so the loop shows
    // that the number of stores plays no part in them.
    for (int stores : {1, 2, 3}) {
      QTest::addRow("single option, %d stores", stores) << stores << oneStorage << QStringList{"81"} << true
                                                         << QStringList{"81"} << "North";
      QTest::addRow("none offered, %d stores", stores) << stores << QByteArray("[]") << QStringList{} << false
                                                        << QStringList{} << "Copy Products";
      QTest::addRow("names without ids, %d stores", stores) << stores << namesOnly << QStringList{"91", "92"} << false
                                                             << QStringList{} << "Copy Products";
      // Store ids 8 and 9 are two distinct ids, so the choice stays open even with two stores.
      QTest::addRow("two stores, %d stores", stores) << stores << twoStores << QStringList{"81", "96"} << false
                                                      << QStringList{} << "Copy Products";
    }
    // Three storages of the one other store: fixed to the first only for a user of two stores.
    QTest::addRow("one store's three storages, 1 store") << 1 << threeOfOneStore << three << false << QStringList{}
                                                         << "Copy Products";
    // The ids are 8, 8 and 8, one distinct id, and the user has two stores. The choice is fixed to
    // 81, while 82 and 83 are still listed as options.
    QTest::addRow("one store's three storages, 2 stores") << 2 << threeOfOneStore << three << true
                                                          << QStringList{"81"} << "North";
    QTest::addRow("one store's three storages, 3 stores") << 3 << threeOfOneStore << three << false << QStringList{}
                                                          << "Copy Products";
    // An option without a store id does not count against the one store id of the others.
    QTest::addRow("one id and a name only, 2 stores") << 2 << oneIdOneName << QStringList{"81", "95"} << true
                                                      << QStringList{"81"} << "North";
    // The single id 8 is not enough here, because the user has three stores and more than one
    // option is offered.
    QTest::addRow("one id and a name only, 3 stores") << 3 << oneIdOneName << QStringList{"81", "95"} << false
                                                      << QStringList{} << "Copy Products";
  }

  void destinationsAndLock() {
    QFETCH(int, stores);
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, offered);
    QFETCH(bool, locked);
    QFETCH(QStringList, chosen);
    QFETCH(QString, title);
    CopyProductsEnv env(stores);
    // The rows that must be filtered out come first. A locked choice therefore has to be the first
    // option offered, 81, and not the first row served, 70, and the "none offered" case still has
    // five rows to reject.
    Json storages = copyStateNeverOffered();
    for (const Json& row : Json::parse(rows.toStdString())) storages.push_back(row);
    env.serveStorages(storages);
    CopyProductsController controller;
    QObject context;
    start(controller, &context);
    QCOMPARE(copyStateIds(controller.destinationOptions()), offered);
    QCOMPARE(controller.isDestinationLocked(), locked);
    QCOMPARE(copyStateIds(controller.destinations()), chosen);
    QCOMPARE(controller.title(), title);
  }

  // A reload drops the destinations no longer offered; a locked choice is put back to the first
  // option only when it differs.
  void reloadPrunesAndKeepsTheSingleDefault() {
    // With three stores the shared-store rule cannot apply, so the only lock this test can reach
    // is the one for a single option.
    CopyProductsEnv env(3);
    const Json a = copyStorageJson(81, "A", 8, "North");
    const Json b = copyStorageJson(82, "B", 9, "South");
    env.serveStorages(Json::array({a, b}));
    CopyProductsController controller;
    QObject context;
    start(controller, &context);
    // The options are copied before the reload, and both are chosen, which gives the title its
    // count instead of a store name.
    const QList<ProductStorageOption> both = controller.destinationOptions();
    controller.setDestinations(both);
    QCOMPARE(controller.title(), QStringLiteral("2 destinations"));

    // Storage 82 is gone and 83 is new. The reload must drop 82 from the choice, keep 81 and not
    // pick 83 by itself, so one destination is left and the title becomes its store, "North".
    env.serveStorages(Json::array({copyStorageJson(81, "A", 8, "North"), copyStorageJson(83, "C", 10, "West")}));
    QVERIFY(awaitTask(controller.loadStorages(&context)).finished);
    QCOMPARE(copyStateIds(controller.destinations()), QStringList{"81"});
    QCOMPARE(controller.title(), QStringLiteral("North"));

    // Locked to the first option: a different choice is replaced, the same one stays as it is.
    env.serveStorages(Json::array({copyStorageJson(83, "C", 10, "West")}));
    // The chosen 81 is no longer offered and 83 is the only option, so the choice moves to 83
    // without a call to setDestinations().
    QVERIFY(awaitTask(controller.loadStorages(&context)).finished);
    QCOMPARE(copyStateIds(controller.destinations()), QStringList{"83"});
    QCOMPARE(controller.title(), QStringLiteral("West"));
    // Loading the same single option again must leave exactly one 83, neither cleared nor added
    // twice.
    QVERIFY(awaitTask(controller.loadStorages(&context)).finished);
    QCOMPARE(copyStateIds(controller.destinations()), QStringList{"83"});
  }

  // The first load's failure leaves nothing to copy to and the error text; the reads that failed
  // alone leave empty categories and no letter filter.
  void failedStorageListingIsLogged() {
    CopyProductsEnv env(3);
    // Both replies are set before start(), because init() makes these requests itself. The two
    // messages differ so that the toast can be traced to the storage listing.
    env.server.on("POST", kCopyStoragesPath).reply(500, Json{{"message", "Storages down"}});
    env.server.on("GET", kCopySettingsPath).reply(500, Json{{"message", "Settings down"}});
    CopyProductsController controller;
    QObject context;
    start(controller, &context);
    QVERIFY(controller.storages().isEmpty());
    // The page shows a fixed text here, while the message sent by the server is looked for in the
    // toasts below.
    QCOMPARE(controller.catalogState().errorText, std::optional<QString>(QStringLiteral("Failed to load products")));
    // The loading flags must be cleared on the failure path too, or the page would stay busy after
    // init() has ended.
    QVERIFY(!controller.catalogState().initialLoading);
    QVERIFY(!controller.catalogState().letterFilterEnabled);
    QVERIFY(!controller.isLoadingStorages());
    QVERIFY(env.toasts().contains(QStringLiteral("Storages down")));
  }

  // Selecting moves a product out of the catalogue; unselecting, removing and replacing put the
  // old one back at its front, and copy-all empties the selection.
  void selectionKeepsTheCatalogueConsistent() {
    CopyProductsEnv env(3);
    // No storage is offered, which shows that selecting products does not depend on having a
    // destination.
    env.serveStorages(Json::array());
    env.server.on("POST", kCopySearchPath)
        .reply(200, copyPageJson(Json::array({copyProductJson(1, "One"), copyProductJson(2, "Two"),
                                              copyProductJson(3, "Three")})));
    CopyProductsController controller;
    QObject context;
    start(controller, &context);
    QCOMPARE(copyStateProductIds(controller.catalogState().catalog), (QStringList{"1", "2", "3"}));

    // Each newly selected product goes to the front, so picking 2 and then 3 gives "3", "2".
    controller.toggleProduct(copyStateProduct(2));
    controller.toggleProduct(copyStateProduct(3));
    QCOMPARE(copyStateProductIds(controller.selectedProducts()), (QStringList{"3", "2"}));
    QCOMPARE(copyStateProductIds(controller.catalogState().catalog), QStringList{"1"});

    // Toggling a selected product takes it out again. It returns to the front of the catalogue,
    // before 1, and not to the place it had in the search reply.
    controller.toggleProduct(copyStateProduct(2));
    QCOMPARE(copyStateProductIds(controller.selectedProducts()), QStringList{"3"});
    QCOMPARE(copyStateProductIds(controller.catalogState().catalog), (QStringList{"2", "1"}));

    // Replacing: not with itself, not with a selected one, not for a product not selected.
    controller.toggleProduct(copyStateProduct(9));
    // Product 9 was never in the catalogue, and selecting it leaves the catalogue as it was. The
    // four calls from here on must change nothing: 9 is already selected, 3 would replace itself,
    // 5 is not selected, and the last replacement has no id.
    controller.replaceSelected(copyStateProduct(3), copyStateProduct(9));
    controller.replaceSelected(copyStateProduct(3), copyStateProduct(3));
    controller.replaceSelected(copyStateProduct(5), copyStateProduct(1));
    controller.replaceSelected(copyStateProduct(3), Product());
    QCOMPARE(copyStateProductIds(controller.selectedProducts()), (QStringList{"9", "3"}));
    // The replacement takes the place of the old product, so "9", "3" becomes "9", "1" and the
    // order is kept. Product 1 leaves the catalogue and 3 goes to its front, turning "2", "1" into
    // "3", "2".
    controller.replaceSelected(copyStateProduct(3), copyStateProduct(1));
    QCOMPARE(copyStateProductIds(controller.selectedProducts()), (QStringList{"9", "1"}));
    QCOMPARE(copyStateProductIds(controller.catalogState().catalog), (QStringList{"3", "2"}));

    // Product 9 is put into the catalogue on removal although the search never returned it.
    controller.removeSelected(copyStateProduct(9));
    QCOMPARE(copyStateProductIds(controller.selectedProducts()), QStringList{"1"});
    QCOMPARE(copyStateProductIds(controller.catalogState().catalog), (QStringList{"9", "3", "2"}));

    // A product without an id is never selected; copy-all empties the selection, a pick ends it.
    controller.toggleProduct(Product());
    QCOMPARE(controller.selectedProducts().size(), 1);
    controller.setCopyAll(true);
    QVERIFY(controller.selectedProducts().isEmpty());
    // The pick both switches copy-all off and starts a new selection. Product 1, selected before
    // copy-all, does not come back.
    controller.toggleProduct(copyStateProduct(4));
    QVERIFY(!controller.copyAll());
    QCOMPARE(copyStateProductIds(controller.selectedProducts()), QStringList{"4"});
  }

  // The catalogue asks 20 Active products by name; the pickers ask 50 for the trimmed query.
  void searchBodies() {
    CopyProductsEnv env(3);
    env.serveStorages(Json::array());
    CopyProductsController controller;
    QObject context;
    start(controller, &context);
    QList<RecordedRequest> searches = env.requestsTo(kCopySearchPath);
    // init() must run the catalogue search exactly once, so a second request here means a
    // duplicate load.
    QCOMPARE(searches.size(), 1);
    // The body is compared byte for byte, so a changed key order, an added key or a number sent as
    // text fails the test.
    QCOMPARE(searches.at(0).body, QByteArray(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC",)"
                                             R"("filters":{"status":"Active"}})"));
    // The spaces around the query must be gone from the request, so "  soap " is sent as "soap".
    const TaskOutcome<QList<Product>> found = awaitTask(controller.searchProducts(&context, QStringLiteral("  soap ")));
    QVERIFY(found.finished && !found.error);
    searches = env.requestsTo(kCopySearchPath);
    QCOMPARE(searches.last().body, QByteArray(R"({"keyword":"soap","page":1,"limit":50,"sort_by":"name",)"
                                              R"("order_by":"ASC","filters":{"status":"Active"}})"));
  }

  void copyBodies_data() {
    QTest::addColumn<bool>("copyAll");
    QTest::addColumn<bool>("excludePricing");
    QTest::addColumn<QByteArray>("body");
    // Product ids follow the selection order, newest first: 2 is picked before 3 and the body has
    // "3", "2". Ids are sent as text.
    QTest::newRow("chosen, with prices")
        << false << false
        << QByteArray(R"({"is_all":false,"destination_storage_ids":["81","82"],"product_ids":["3","2"],)"
                      R"("exclude_pricing":false})");
    QTest::newRow("chosen, without prices")
        << false << true
        << QByteArray(R"({"is_all":false,"destination_storage_ids":["81","82"],"product_ids":["3","2"],)"
                      R"("exclude_pricing":true})");
    // With copy-all the "product_ids" key is left out altogether and not sent as an empty list.
    QTest::newRow("copy all, without prices")
        << true << true << QByteArray(R"({"is_all":true,"destination_storage_ids":["81","82"],"exclude_pricing":true})");
    QTest::newRow("copy all, with prices")
        << true << false
        << QByteArray(R"({"is_all":true,"destination_storage_ids":["81","82"],"exclude_pricing":false})");
  }

  void copyBodies() {
    QFETCH(bool, copyAll);
    QFETCH(bool, excludePricing);
    QFETCH(QByteArray, body);
    CopyProductsEnv env(3);
    // One storage id is served as a number and the other as text. Both must reach the copy body as
    // text, "81" and "82".
    env.serveStorages(Json::array({copyStorageJson(81, "A", 8, "North"), copyStorageJson("82", "B", 9, "South")}));
    env.server.on("POST", kCopyPath).reply(200, Json{{"message", "Copied"}, {"data", Json{{"copied", 2}}}});
    CopyProductsController controller;
    QObject context;
    start(controller, &context);
    // Two options of different stores fix nothing, so the destinations have to be chosen here
    // before submit().
    controller.setDestinations(controller.destinationOptions());
    controller.toggleProduct(copyStateProduct(2));
    controller.toggleProduct(copyStateProduct(3));
    // This comes after the picks because a pick ends copy-all. Set earlier, the flag would be
    // false again by the time of submit(). Passing false keeps the selection, as the bodies with
    // "3" and "2" show.
    controller.setCopyAll(copyAll);
    controller.setExcludePricing(excludePricing);
    const TaskOutcome<bool> outcome = awaitTask(controller.submit());
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(outcome.value, std::optional<bool>(true));
    const QList<RecordedRequest> copies = env.requestsTo(kCopyPath);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.at(0).method, QByteArray("POST"));
    QCOMPARE(copies.at(0).body, body);
  }

  // What counts as a copy is a readable number under "copied", not the 200 status and not the size
  // of the number.
  void copiedCount_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("copied");
    QTest::newRow("a count") << QByteArray(R"({"data": {"copied": 5}})") << true;
    // Zero is still a count, so the answer is true. A test for a positive number would break this
    // row.
    QTest::newRow("zero copied") << QByteArray(R"({"data": {"copied": 0}})") << true;
    // The count is found one level deeper, under "result", and the text "0" is read as a number.
    QTest::newRow("a count as text, nested") << QByteArray(R"({"data": {"result": {"copied": "0"}}})") << true;
    QTest::newRow("no count") << QByteArray(R"({"data": {"message": "ok"}})") << false;
    QTest::newRow("a count that is no number") << QByteArray(R"({"data": {"copied": "many"}})") << false;
  }

  void copiedCount() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, copied);
    CopyProductsEnv env(2);
    // The only option is chosen by the lock, so this test can submit without calling
    // setDestinations().
    env.serveStorages(Json::array({copyStorageJson(81, "A", 8, "North")}));
    env.server.on("POST", kCopyPath).reply(200, Json::parse(reply.toStdString()));
    CopyProductsController controller;
    QObject context;
    start(controller, &context);
    controller.toggleProduct(copyStateProduct(2));
    const TaskOutcome<bool> outcome = awaitTask(controller.submit());
    QVERIFY(outcome.finished && !outcome.error);
    // A reply without a count ends the task without an error and with the value false, so a caller
    // has to look at the value as well as the error.
    QCOMPARE(outcome.value, std::optional<bool>(copied));
    QVERIFY(!controller.isSubmitting());
  }

  // A refused copy clears the busy flag, keeps the choices and reaches the caller.
  void failedCopyKeepsTheChoices() {
    CopyProductsEnv env(2);
    env.serveStorages(Json::array({copyStorageJson(81, "A", 8, "North")}));
    env.server.on("POST", kCopyPath).reply(422, Json{{"message", "Storage is full"}});
    CopyProductsController controller;
    QObject context;
    start(controller, &context);
    controller.toggleProduct(copyStateProduct(2));
    const TaskOutcome<bool> outcome = awaitTask(controller.submit());
    // The task must end with the error set, so that the awaiting caller can tell a refusal from a
    // copy that returned false.
    QVERIFY(outcome.finished && outcome.error);
    QVERIFY(!controller.isSubmitting());
    // With the busy flag cleared and the choices kept, the same copy can be submitted again at
    // once.
    QVERIFY(controller.canSubmit());
    QCOMPARE(copyStateProductIds(controller.selectedProducts()), QStringList{"2"});
    QVERIFY(env.toasts().contains(QStringLiteral("Storage is full")));
  }

  // A second submit while the first runs sends nothing and answers false; nothing is sent
  // before the page's context is known or without a destination.
  void submitRunsOnceAtATime() {
    CopyProductsEnv env(2);
    env.serveStorages(Json::array({copyStorageJson(81, "A", 8, "North")}));
    // The delay keeps the first copy open long enough for the second submit() to meet it. Without
    // it the first could be done before the busy flag is checked.
    env.server.on("POST", kCopyPath).reply(200, Json{{"data", Json{{"copied", 1}}}}).delay(std::chrono::milliseconds(200));
    CopyProductsController controller;
    // The product is picked before init() and not again before the copy that succeeds, so the
    // selection has to survive the first load.
    controller.toggleProduct(copyStateProduct(2));
    QCOMPARE(awaitTask(controller.submit()).value, std::optional<bool>(false));  // no context yet
    QObject context;
    start(controller, &context);
    TaskOutcome<bool> first;
    // The task is started without waiting for its end, and its result is written to `first`. The
    // outcome is declared before the task, so it outlives it.
    auto running = captureTask(controller.submit(), &first);
    QVERIFY(controller.isSubmitting());
    QVERIFY(!controller.canSubmit());
    QCOMPARE(awaitTask(controller.submit()).value, std::optional<bool>(false));
    QTRY_VERIFY(first.finished);
    QCOMPARE(first.value, std::optional<bool>(true));
    // Three submits have been made by now: one without a context, the real one, and one while it
    // ran. Only the real one may have reached the server.
    QCOMPARE(env.requestsTo(kCopyPath).size(), 1);
    controller.setDestinations({});
    QCOMPARE(awaitTask(controller.submit()).value, std::optional<bool>(false));
    // The count stays at 1, so the missing destination is noticed before a request goes out.
    QCOMPARE(env.requestsTo(kCopyPath).size(), 1);
  }

  // Scrolling near the end asks the next page (the letter filter on from the settings); a failed
  // later page steps the page back.
  void catalogueLoadsMore() {
    CopyProductsEnv env(3);
    env.serveStorages(Json::array());
    env.server.on("GET", kCopySettingsPath).reply(200, Json{{"data", Json{{"show_alphabet_filters", true}}}});
    // The last argument marks the page as having more after it, without which the scroll below
    // would have nothing to ask for.
    env.server.on("POST", kCopySearchPath).reply(200, copyPageJson(Json::array({copyProductJson(1, "One")}), true));
    CopyProductsController controller;
    QObject context;
    start(controller, &context);
    QVERIFY(controller.catalogState().letterFilterEnabled);
    QVERIFY(controller.catalogState().hasMore);
    controller.onItemsScroll(100, 1000);  // far from the end
    QCOMPARE(env.requestsTo(kCopySearchPath).size(), 1);
    // The failing reply is set only after page 1 has loaded, so it is met by the next page alone.
    env.server.on("POST", kCopySearchPath).reply(500, Json{{"message", "Down"}});
    // Position 850 of 1000 is near enough to the end to ask for more, while 100 was not.
    controller.onItemsScroll(850, 1000);
    QTRY_COMPARE(env.requestsTo(kCopySearchPath).size(), 2);
    QCOMPARE(env.requestsTo(kCopySearchPath).last().json()["page"].get<int>(), 2);
    // The request count rises before the reply is handled, so the test waits for the loading flag
    // to clear before it reads the page number.
    QTRY_VERIFY(!controller.catalogState().loadingMore);
    // Page 2 was asked for and failed, so the number goes back to 1 and stays in step with the
    // products held, which are still those of page 1.
    QCOMPARE(controller.catalogState().page, 1);
    QCOMPARE(copyStateProductIds(controller.catalogState().catalog), QStringList{"1"});
  }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// after it for its slots to be found.
TAVORO_TEST_MAIN(TstCopyProductsState)
#include "tst_copy_products_state.moc"
