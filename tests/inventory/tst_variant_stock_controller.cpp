// One variant's stock details controller against the fake server (variant 41 of store 5): the
// three start requests and their failures, ids that ask nothing, a late older load dropped, each
// tab's first load only once, the paged lists' states, the walk over every stock page, refresh,
// the display unit, and the writes' bodies, merges and toasts.
#include "inventory/inventory_record_test_env.h"
#include "inventory/variant_details_test_json.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "support/await_task.h"
#include "test_registry.h"

#include "inventory_test_json.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

using VscTab = ProductVariantDetailsTab;

// Ids run from first to first + count - 1, so vscLots(21, 20) gives lots 21 to 40 and two calls
// can fill neighbouring pages without a shared id. Each lot holds 2 pieces and has 1 serial
// recorded, which leaves exactly one serial missing per lot; the serial tab test counts on that.
Json vscLots(int first, int count) {
  Json lots = Json::array();
  for (int i = first; i < first + count; ++i)
    lots.push_back(Json{{"id", i}, {"code", "LOT-" + std::to_string(i)}, {"quantity", 2}, {"initial_quantity", 2},
                        {"serial_count", 1}});
  return lots;
}

// The rows sit two levels deep, under data.data, next to the paging fields. Here hasNext drives
// both has_next_page and last_page: page 2 with more to come says last_page 3, without more it
// says 2. The total stays at 100 unless given, whatever the number of rows, so a test that reads a
// total must pass its own.
Json vscPage(const Json& items, int page, bool hasNext, int total = 100) {
  return Json{{"data", Json{{"data", items}, {"total", total}, {"page", page}, {"last_page", hasNext ? page + 1 : page},
                            {"limit", 20}, {"has_next_page", hasNext}, {"has_previous_page", page > 1}}}};
}

// Two units over the same piece: 7 is a box of 12 and the default, 8 is a pack of 6 with its own
// price of 11. Three kinds of id are kept apart on purpose: the variant unit (7, 8), its
// conversion (70, 80) and the unit it names (2, 3). A mix-up of them then finds nothing instead of
// passing by luck.
Json vscBoxUnits() {
  const Json piece{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}};
  const Json box{{"id", 2}, {"name", "Box"}};
  return Json::array({Json{{"id", 7},
                           {"unit_conversion_id", 70},
                           {"is_default", true},
                           {"unit_conversion", Json{{"id", 70}, {"unit_id", 2}, {"conversion_unit_id", 1},
                                                    {"conversion_quantity", 12}, {"unit", box},
                                                    {"conversion_unit", piece}}}},
                      Json{{"id", 8}, {"unit_conversion_id", 80}, {"is_default", false},
                           {"unit_price", Json{{"price", 11}}},
                           {"unit_conversion", Json{{"id", 80}, {"unit_id", 3}, {"conversion_unit_id", 1},
                                                    {"conversion_quantity", 6},
                                                    {"unit", Json{{"id", 3}, {"name", "Pack"}}},
                                                    {"conversion_unit", piece}}}}});
}

}  // namespace

// Qt Test runs every private slot as a test of its own, apart from init and cleanup, which frame
// each run, and the slots ending in _data, which feed rows to the slot of the same name. Server,
// window and toasts are made anew for each run, so no test may count on requests or answers of
// another.
class TstVariantStockController : public InventoryRecordTest {
  Q_OBJECT

 private slots:
  // The order matters: the environment has to be up before a test gives the server its answers,
  // and the window has to exist before start() hands it to the controller. Tests set their answers
  // first and create the controller last, because its init sends requests at once.
  void init() {
    QVERIFY(startInventoryEnv());
    _window = std::make_unique<OverlayTestWindow>();
    collectToasts();
  }
  // The controller goes first, while the environment it talks to is still up. A task still waiting
  // for an answer would otherwise outlive the server behind it.
  void cleanup() {
    _ctrl.reset();
    stopInventoryEnv();
  }

  // The variant, the settings and stock page 1 go out together, then the units; the stocks page
  // counter is 2 whatever the server says, and no further page is asked when there is none.
  void startRequestsThreeAtOnceThenTheUnits() {
    answerVariant41(*_server, vscLots(1, 3));
    // The variant's answer is held back for 120 ms so that the list of requests taken below is
    // read before the units search goes out. Without the delay a fourth request could already be
    // in it.
    _server->on("GET", kVariant41Path).reply(200, Json{{"data", variant41Json()}}).delay(std::chrono::milliseconds(120));
    start();
    QVERIFY(_server->waitForRequests(3));
    QStringList first;
    for (const RecordedRequest& r : _server->requests()) first << r.method + " " + r.path;
    // The three requests leave together, so their order of arrival is not fixed. Sorting the texts
    // gives one order to compare with.
    first.sort();
    QCOMPARE(first, (QStringList{"GET /admin/5/counter/settings", "GET /admin/5/inventory/products/41",
                                 "POST /admin/5/inventory/products/41/stocks"}));
    QTRY_VERIFY(!_ctrl->isLoading());
    // The units search follows the main load and is not covered by isLoading, so it is waited for
    // on its own.
    QTRY_COMPARE(_server->hits("POST", kVariant41Path + "/units/search"), 1);
    INVENTORY_COMPARE_JSON(requestTo("POST", kVariant41Path + "/stocks").json(), (Json{{"page", 1}, {"limit", 20}}));
    INVENTORY_COMPARE_JSON(requestTo("POST", kVariant41Path + "/units/search").json(),
                           (Json{{"keyword", ""}, {"page", 1}, {"limit", 100}, {"sort_by", "id"}, {"order_by", "ASC"},
                                 {"filters", Json::object()}}));
    QCOMPARE(_ctrl->variant()->name, std::optional<QString>(QStringLiteral("Red")));
    QVERIFY(_ctrl->serializedInventory());
    QCOMPARE(_ctrl->stocks().size(), qsizetype(3));
    QCOMPARE(_ctrl->stocksPage(), 2);
    QVERIFY(!_ctrl->hasMoreStocks());
    QVERIFY(_ctrl->loadedTabs().contains(VscTab::stocks));
    // The call has to finish and still leave the hit count at 1. The page counter stands at 2, so
    // a controller that looked at the counter alone would ask for page 2 here.
    QVERIFY(awaitTask(_ctrl->loadMoreStocks()).finished);
    QCOMPARE(_server->hits("POST", kVariant41Path + "/stocks"), 1);
  }

  // The column "failing" holds method and path in one text, parted by a blank, which the test
  // splits again. Each row breaks one of the three start requests and leaves the other two
  // working, so the message can come from that one request.
  void startFailures_data() {
    QTest::addColumn<QByteArray>("failing");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Json>("reply");
    const Json failed{{"message", "Server error"}};
    // A 404 on the variant is the one case with a message of its own. The other rows share the
    // general message, and the server's own "Server error" does not become the error text.
    QTest::newRow("variant gone") << QByteArray("GET " + kVariant41Path) << 404 << "Variant not found" << failed;
    QTest::newRow("variant read fails") << QByteArray("GET " + kVariant41Path) << 500 << "Failed to load variant details"
                                        << failed;
    // A variant that does not decode is a failed read, not a missing variant.
    Json unreadable = variant41Json();
    unreadable["name"] = 42;
    QTest::newRow("variant unreadable") << QByteArray("GET " + kVariant41Path) << 200
                                        << "Failed to load variant details" << Json{{"data", unreadable}};
    QTest::newRow("settings") << QByteArray("GET /admin/5/counter/settings") << 500 << "Failed to load variant details"
                              << failed;
    QTest::newRow("stock page") << QByteArray("POST " + kVariant41Path + "/stocks") << 500
                                << "Failed to load variant details" << failed;
  }
  // A failure after a variant was shown keeps it, and its lots.
  void startFailures() {
    QFETCH(QByteArray, failing);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(Json, reply);
    // The first load has to succeed, as the test is about what a later failure leaves standing.
    // Two lots are loaded so that a cleared list would show at the end.
    answerVariant41(*_server, vscLots(1, 2));
    start();
    QTRY_VERIFY(_ctrl->variant().has_value());
    QTRY_VERIFY(!_ctrl->isLoading());
    const QList<QByteArray> parts = failing.split(' ');
    // Set after the first load is done, so this answer meets the refresh and not the start.
    _server->on(parts.at(0), parts.at(1)).reply(status, reply);
    // A failed refresh still finishes its task normally. The failure is read from errorMessage.
    QVERIFY(awaitTask(_ctrl->refresh()).finished);
    QCOMPARE(_ctrl->errorMessage(), std::optional<QString>(message));
    QCOMPARE(_ctrl->variant()->name, std::optional<QString>(QStringLiteral("Red")));
    QCOMPARE(_ctrl->stocks().size(), qsizetype(2));
  }

  // Route texts that are no positive whole number reach no path.
  void unusableIdsAskNothing_data() {
    QTest::addColumn<QString>("id");
    QTest::newRow("letters") << "abc";
    QTest::newRow("negative") << "-5";
    QTest::newRow("zero") << "0";
    QTest::newRow("path") << "4/../1";
    QTest::newRow("blank") << "";
  }
  void unusableIdsAskNothing() {
    QFETCH(QString, id);
    answerVariant41(*_server);
    // start() is fixed to variant 41, so the controller is built here with the id text of the row.
    _ctrl = std::make_unique<ProductVariantDetailsController>(Id::ofText(id));
    _ctrl->init(_window->window.get());
    QTRY_VERIFY(!_ctrl->isLoading());
    QCOMPARE(_ctrl->errorMessage(), std::optional<QString>(QStringLiteral("Variant not found")));
    _ctrl->loadTab(VscTab::movements);
    _ctrl->loadTab(VscTab::units);
    // These checks on a bool result always take the fallback that fails the test. Where false is
    // expected, an empty value reads as true; where true is expected, it reads as false. A task
    // that never finished therefore cannot pass as a refusal.
    QVERIFY(!awaitTask(_ctrl->patchField(Json{{"sku", "X"}})).value.value_or(true));
    QVERIFY(awaitTask(_ctrl->uploadImage("PNGBYTES", QStringLiteral("red.png"))).finished);
    QVERIFY(!_ctrl->isUploadingImage());
    // A request sent by mistake needs a moment to reach the server. Without the wait the count of
    // 0 could be read too early and prove nothing.
    QTest::qWait(50);
    QCOMPARE(_server->requests().size(), 0);
  }

  // Two loads overlap: the answer of the older one, arriving last, is dropped.
  void lateOlderMainLoadIsDropped() {
    answerVariant41(*_server);
    _server->on("GET", kVariant41Path)
        .reply(200, Json{{"data", variant41Json(Json{{"name", "Old"}})}})
        .delay(std::chrono::milliseconds(300));
    start();
    // The first load must have reached the server before its answer is swapped below. Otherwise
    // both loads could get "New", and there would be no late answer to drop.
    QVERIFY(_server->waitForRequests(3));
    _server->on("GET", kVariant41Path).reply(200, Json{{"data", variant41Json(Json{{"name", "New"}})}}).delay({});
    // A second init on the same controller starts the newer load while the first is still waiting
    // for its 300 ms answer.
    _ctrl->init(_window->window.get());
    QTRY_COMPARE(_ctrl->variant() ? _ctrl->variant()->name.value_or(QString()) : QString(), QStringLiteral("New"));
    // The wait of 400 ms is longer than the 300 ms delay, so "Old" has arrived by now and had its
    // chance to overwrite "New".
    QTest::qWait(400);
    QCOMPARE(_ctrl->variant()->name, std::optional<QString>(QStringLiteral("New")));
    // Two hits show that both loads really asked. The last check makes sure that a dropped answer
    // does not leave the loading flag set.
    QCOMPARE(_server->hits("GET", kVariant41Path), 2);
    QVERIFY(!_ctrl->isLoading());
  }

  // A tab's first request goes out on its first showing only; serial numbers only with the
  // setting, and then every stock page is walked.
  void tabsLoadOnFirstSelectionOnly() {
    // The last argument switches the serialized inventory setting off. With it off, showing the
    // serial tab must neither ask for serials nor start the walk over the stock pages.
    answerVariant41(*_server, vscLots(1, 20), false);
    _server->on("POST", kVariant41Path + "/stocks").reply(200, vscPage(vscLots(1, 20), 1, false));
    _server->on("POST", kVariant41Path + "/movements").reply(200, variantPageJson(Json::array({Json{{"id", 5}}})));
    startAndSettle();
    // The start's own requests are forgotten here, so the counts below belong to the tab calls
    // alone.
    _server->clearRequests();
    _ctrl->loadTab(VscTab::serialNumbers);  // without "serialized_inventory"
    _ctrl->loadTab(VscTab::details);
    _ctrl->loadTab(VscTab::units);  // loaded with the start
    _ctrl->loadTab(VscTab::stocks);           // loaded with the start
    QTest::qWait(50);
    QCOMPARE(_server->requests().size(), 0);
    _ctrl->loadTab(VscTab::movements);
    QTRY_COMPARE(_ctrl->movements().size(), qsizetype(1));
    INVENTORY_COMPARE_JSON(_server->lastRequest().json(), (Json{{"page", 1}, {"limit", 20}}));
    // The second showing of the same tab must add no request, so the hit count stays at 1 after
    // the wait.
    _ctrl->loadTab(VscTab::movements);
    QTest::qWait(50);
    QCOMPARE(_server->hits("POST", kVariant41Path + "/movements"), 1);
  }

  void serialTabWalksEveryStockPage() {
    answerVariant41(*_server);
    // The body given to on() picks the answer by the page asked for. Pages of 20, 20 and 5 lots
    // make 45 in all, while the envelopes claim a total of 100, so the end of the walk has to come
    // from the paging fields and not from that total.
    _server->on("POST", kVariant41Path + "/stocks", Json{{"page", 1}}).reply(200, vscPage(vscLots(1, 20), 1, true));
    _server->on("POST", kVariant41Path + "/stocks", Json{{"page", 2}}).reply(200, vscPage(vscLots(21, 20), 2, true));
    _server->on("POST", kVariant41Path + "/stocks", Json{{"page", 3}}).reply(200, vscPage(vscLots(41, 5), 3, false));
    // One row but a total of 45: the serial count on the page is taken from the total, not from
    // the number of rows loaded.
    _server->on("POST", kVariant41Path + "/serial-numbers")
        .reply(200, vscPage(Json::array({Json{{"id", 1}, {"serial_number", "SN-1"}}}), 1, false, 45));
    startAndSettle();
    // With pages still to load, the count of missing serials covers 20 lots only, so adding stays
    // closed until the walk is done.
    QVERIFY(!_ctrl->canAddSerialNumbers());  // pages remain
    _ctrl->loadTab(VscTab::serialNumbers);
    QTRY_COMPARE(_ctrl->stocks().size(), qsizetype(45));
    QVERIFY(!_ctrl->hasMoreStocks());
    QCOMPARE(_ctrl->serialNumbersTotal(), qint64(45));
    // Each of the 45 lots has 2 pieces and 1 serial, so 45 × (2 - 1) = 45 are missing. It is the
    // same number as the serial total above, but it comes from the lots.
    QCOMPARE(_ctrl->missingSerialNumberCount(), qint64(45));
    QVERIFY(_ctrl->canAddSerialNumbers());
    // Page 1 came with the start and is not asked again; the walk adds pages 2 and 3.
    QCOMPARE(_server->hits("POST", kVariant41Path + "/stocks"), 3);
  }

  // The walk stops at a page that adds nothing, and never passes the cap.
  void ensureAllStocksStopsAndIsCapped() {
    answerVariant41(*_server);
    _server->on("POST", kVariant41Path + "/stocks", Json{{"page", 1}}).reply(200, vscPage(vscLots(1, 20), 1, true));
    // The empty page still claims that more follow. A walk that trusted the flag alone would go on
    // asking.
    _server->on("POST", kVariant41Path + "/stocks").reply(200, vscPage(Json::array(), 2, true));
    startAndSettle();
    QVERIFY(awaitTask(_ctrl->ensureAllStocksLoaded()).finished);
    // One hit from the start and one from the walk, which gave up at the first page without lots.
    // The flag for more stays set, so it was the empty page that ended the walk.
    QCOMPARE(_server->hits("POST", kVariant41Path + "/stocks"), 2);
    QVERIFY(_ctrl->hasMoreStocks());

    // A server that always says there is more: 50 further pages, then the walk ends.
    _server->on("POST", kVariant41Path + "/stocks").respond([](const RecordedRequest& r) {
      // Ids of page * 100 give every page a lot that no other page has, 200 for page 2 and 300 for
      // page 3. The walk is thus never stopped by a page that adds nothing, and only the cap can
      // end it.
      const int page = r.json().value("page", 1);
      return std::pair{200, vscPage(vscLots(page * 100, 1), page, true)};
    });
    _server->clearRequests();
    // The pages are asked one after another, each needing the counter of the one before, so the
    // wait is allowed up to 30 seconds. The hits were cleared above, so they can be compared with
    // the cap itself.
    QVERIFY(awaitTask(_ctrl->ensureAllStocksLoaded(), std::chrono::seconds(30)).finished);
    QCOMPARE(_server->hits("POST", kVariant41Path + "/stocks"), ProductVariantDetailsController::maxFurtherStockPages);
  }

  // First page: cleared before the request, empty and unloaded after a failure; a further page:
  // appended, unchanged after a failure, nothing asked without more.
  void pagedListStates() {
    answerVariant41(*_server);
    // Lot rows serve as movements here, because the test looks at nothing but the number of rows
    // and the paging.
    _server->on("POST", kVariant41Path + "/movements", Json{{"page", 1}}).reply(200, vscPage(vscLots(1, 20), 1, true));
    _server->on("POST", kVariant41Path + "/movements", Json{{"page", 2}}).reply(500, Json{{"message", "Busy"}});
    startAndSettle();
    _ctrl->loadTab(VscTab::movements);
    QTRY_COMPARE(_ctrl->movements().size(), qsizetype(20));
    QCOMPARE(_ctrl->movementsPage(), 2);
    QVERIFY(_ctrl->hasMoreMovements());
    QVERIFY(awaitTask(_ctrl->loadMoreMovements()).finished);
    QCOMPARE(_ctrl->movements().size(), qsizetype(20));
    // The counter names the next page to ask. It stays at 2 after the failure, so the next call
    // asks for page 2 again instead of skipping it, and 20 + 3 rows make 23.
    QCOMPARE(_ctrl->movementsPage(), 2);
    QVERIFY(_toasts.contains(QStringLiteral("Busy")));
    _server->on("POST", kVariant41Path + "/movements", Json{{"page", 2}}).reply(200, vscPage(vscLots(21, 3), 2, false));
    QVERIFY(awaitTask(_ctrl->loadMoreMovements()).finished);
    QCOMPARE(_ctrl->movements().size(), qsizetype(23));
    QVERIFY(!_ctrl->hasMoreMovements());
    // Hits add up over the whole test, the failed page included, so the count is noted here and
    // must be the same after the call.
    const int asked = _server->hits("POST", kVariant41Path + "/movements");
    QVERIFY(awaitTask(_ctrl->loadMoreMovements()).finished);
    QCOMPARE(_server->hits("POST", kVariant41Path + "/movements"), asked);

    // A failed first page empties the list and leaves the tab to load again.
    _server->on("POST", kVariant41Path + "/movements", Json{{"page", 1}})
        .reply(500, Json{{"message", "Down"}})
        .delay(std::chrono::milliseconds(100));
    // The task is kept and not awaited yet, so that the state during the request can be looked at.
    // The delay of 100 ms keeps the request open for the two checks that follow.
    QCoro::Task<void> reload = _ctrl->reloadMovements();
    QTRY_VERIFY(_ctrl->isLoadingMovements());
    QVERIFY(_ctrl->movements().isEmpty());
    // A QCoro task can be moved but not copied, so it is handed over to the wait.
    QVERIFY(awaitTask(std::move(reload)).finished);
    QVERIFY(_ctrl->movements().isEmpty());
    // The tab must not count as loaded, or loadTab would skip it as already done and the list
    // would stay empty.
    QVERIFY(!_ctrl->loadedTabs().contains(VscTab::movements));
  }

  // Refresh reloads the variant, the start lists and each visited list's first page; the chosen
  // display unit stays.
  void refreshReloadsWhatWasOpen() {
    answerVariant41(*_server, Json::array(), true);
    _server->on("POST", kVariant41Path + "/units/search").reply(200, variantPageJson(vscBoxUnits()));
    _server->on("POST", kVariant41Path + "/movements").reply(200, variantPageJson(Json::array()));
    _server->on("POST", kVariant41Path + "/serial-numbers").reply(200, variantPageJson(Json::array()));
    startAndSettle();
    _ctrl->loadTab(VscTab::movements);
    _ctrl->loadTab(VscTab::serialNumbers);
    // Both lists must be loaded before the refresh, because it reloads the lists of the tabs
    // visited so far.
    QTRY_VERIFY(_ctrl->loadedTabs().contains(VscTab::movements) && _ctrl->loadedTabs().contains(VscTab::serialNumbers));
    QCOMPARE(_ctrl->effectiveStockDisplayUnit()->displayLabel(), QStringLiteral("Box"));
    // The base unit is picked against the default box. If the refresh forgot the choice, the label
    // at the end would fall back to "Box".
    _ctrl->setStockDisplayUnit(_ctrl->stockBaseUnit());
    _server->clearRequests();
    QVERIFY(awaitTask(_ctrl->refresh()).finished);
    QTRY_VERIFY(!_ctrl->isLoadingUnits());
    // The empty path stands for the variant itself, which is read with GET; the lists are all
    // asked with POST. The path doubles as the message, so a failure names the request that did
    // not go out.
    for (const char* path : {"", "/stocks", "/movements", "/serial-numbers", "/units/search"})
      QVERIFY2(_server->hits(path[0] ? "POST" : "GET", kVariant41Path + path) >= 1, path);
    // Exactly one request each: a visited list gets its first page once, not one load from the
    // refresh and another from its tab.
    QCOMPARE(_server->hits("POST", kVariant41Path + "/movements"), 1);
    QCOMPARE(_server->hits("POST", kVariant41Path + "/serial-numbers"), 1);
    QCOMPARE(_ctrl->effectiveStockDisplayUnit()->displayLabel(), QStringLiteral("Piece"));
  }

  // With a box of 12 as the default, stock starts in boxes (24 → 2); the piece shows 24; a new
  // default re-resolves the unit.
  void displayUnitAndItsPicker() {
    answerVariant41(*_server);
    _server->on("GET", kVariant41Path)
        .reply(200, Json{{"data", variant41Json(Json{{"base_unit_id", 1},
                                                     {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}}})}});
    _server->on("POST", kVariant41Path + "/units/search").reply(200, variantPageJson(vscBoxUnits()));
    // The answer carries nothing but the unit's id. The new flag, the old price and the cleared
    // flag of unit 7 must therefore come from the list already loaded.
    _server->on("PATCH", kVariant41Path + "/units/8/default").reply(200, Json{{"data", Json{{"unit", Json{{"id", 8}}}}}});
    startAndSettle();
    QTRY_VERIFY(_ctrl->loadedTabs().contains(VscTab::units));
    QCOMPARE(_ctrl->toStockDisplayQuantity(24), 2.0);
    // 30 pieces in boxes of 12 are 2.5. The unit's name is put in lower case behind the number.
    QCOMPARE(_ctrl->formatStockDisplayQuantity(30), QStringLiteral("2.5 box(s)"));
    QVERIFY(_ctrl->canChangeStockDisplayUnit());
    _ctrl->setStockDisplayUnit(_ctrl->stockBaseUnit());
    QCOMPARE(_ctrl->toStockDisplayQuantity(24), 24.0);
    QVERIFY(awaitTask(_ctrl->setDefaultUnitConversion(Id::ofInteger(8))).value.value_or(false));
    // The piece chosen above is given up once the default changes, and the new default, the pack,
    // is shown. A refresh, by contrast, keeps the chosen unit.
    QCOMPARE(_ctrl->effectiveStockDisplayUnit()->displayLabel(), QStringLiteral("Pack"));
    QCOMPARE(_ctrl->variantUnits().at(1).unitPrice->price, std::optional<double>(11));
    QVERIFY(!_ctrl->variantUnits().at(0).isDefault && _ctrl->variantUnits().at(1).isDefault);
    QVERIFY(_toasts.contains(QStringLiteral("Default unit updated")));
    // The path already names the unit, so the request has no body.
    QVERIFY(requestTo("PATCH", kVariant41Path + "/units/8/default").body.isEmpty());
  }

  // With no second unit to choose from, the picker's task ends by itself with a toast. Nothing has
  // to be clicked, so the task can simply be awaited.
  void displayUnitPickerWithoutChoices() {
    answerVariant41(*_server);
    startAndSettle();
    QVERIFY(!_ctrl->canChangeStockDisplayUnit());
    QVERIFY(awaitTask(_ctrl->pickStockDisplayUnit(_window->window.get())).finished);
    QVERIFY(_toasts.contains(QStringLiteral("No other units available")));
  }

  // A field edit: the PATCH body as given, prices as typed, the answer merged, "Variant
  // updated"; a refusal or an answer without a variant: "Failed to update variant".
  void patchFieldBodyMergeAndToasts() {
    answerVariant41(*_server);
    // The bar code and the product are there to be merged: the PATCH answer below has neither, yet
    // the first is cleared and the second kept.
    _server->on("GET", kVariant41Path)
        .reply(200, Json{{"data", variant41Json(Json{{"bar_code", "111"}, {"product", Json{{"id", 3}, {"name", "Shirt"}}}})}});
    _server->on("PATCH", kVariant41Path).reply(200, Json{{"data", Json{{"variant", Json{{"id", 41}, {"sku", "SH-9"}, {"price", 12.35}}}}}});
    startAndSettle();
    // The price goes out as 12.345, not rounded, and the null stays in the body, as it differs
    // from a key left out: it empties the price on purpose. The answer's 12.35 differs from what
    // was sent.
    QVERIFY(awaitTask(_ctrl->patchField(Json{{"price", 12.345}, {"installment_price", nullptr}})).value.value_or(false));
    INVENTORY_COMPARE_JSON(requestTo("PATCH", kVariant41Path).json(), (Json{{"price", 12.345}, {"installment_price", nullptr}}));
    QCOMPARE(_ctrl->variant()->sku, std::optional<QString>(QStringLiteral("SH-9")));
    QCOMPARE(_ctrl->variant()->barCode, std::nullopt);  // the answer had none: cleared
    QCOMPARE(_ctrl->variant()->name, std::optional<QString>(QStringLiteral("Red")));  // kept
    QCOMPARE(_ctrl->variant()->product->name, std::optional<QString>(QStringLiteral("Shirt")));
    QVERIFY(_toasts.contains(QStringLiteral("Variant updated")));
    QVERIFY(!_ctrl->isSavingVariant());

    // A refusal brings two toasts, the server's message and the general one, and leaves the
    // variant as it was after the last good edit.
    _server->on("PATCH", kVariant41Path).reply(422, Json{{"message", "SKU taken"}});
    QVERIFY(!awaitTask(_ctrl->patchField(Json{{"sku", "SH-1"}})).value.value_or(true));
    QVERIFY(_toasts.contains(QStringLiteral("SKU taken")));
    QVERIFY(_toasts.contains(QStringLiteral("Failed to update variant")));
    QCOMPARE(_ctrl->variant()->sku, std::optional<QString>(QStringLiteral("SH-9")));

    // A second edit while one runs is refused at once.
    _server->on("PATCH", kVariant41Path).reply(200, Json{{"data", Json{{"variant", Json{{"id", 41}}}}}}).delay(std::chrono::milliseconds(150));
    // The first edit is held open for 150 ms, so the second one meets it halfway and returns false
    // without waiting.
    QCoro::Task<bool> first = _ctrl->patchField(Json{{"name", "A"}});
    QVERIFY(!awaitTask(_ctrl->patchField(Json{{"name", "B"}})).value.value_or(true));
    QVERIFY(awaitTask(std::move(first)).value.value_or(false));
    // Three requests: the good edit, the refused SKU and edit "A". Edit "B" never reached the
    // server.
    QCOMPARE(_server->hits("PATCH", kVariant41Path), 3);
  }

  // The answer's price, 20.1, differs from the 20.104 sent, so the check on the list tells which
  // of the two was stored. The answer has no conversion either, and the pack must still hold 6
  // pieces afterwards.
  void unitPriceBodyMergeAndToasts() {
    answerVariant41(*_server);
    _server->on("POST", kVariant41Path + "/units/search").reply(200, variantPageJson(vscBoxUnits()));
    _server->on("PATCH", kVariant41Path + "/units/8/price")
        .reply(200, Json{{"data", Json{{"unit", Json{{"id", 8}, {"unit_price", Json{{"price", 20.1}}}}}}}});
    startAndSettle();
    QTRY_COMPARE(_ctrl->variantUnits().size(), qsizetype(2));
    QVERIFY(awaitTask(_ctrl->updateUnitPrice(Id::ofInteger(8), Json{{"price", 20.104}, {"wholesale_price", nullptr},
                                                                    {"installment_price", 21}}))
                .value.value_or(false));
    INVENTORY_COMPARE_JSON(requestTo("PATCH", kVariant41Path + "/units/8/price").json(),
                           (Json{{"price", 20.104}, {"wholesale_price", nullptr}, {"installment_price", 21}}));
    QCOMPARE(_ctrl->variantUnits().at(1).unitPrice->price, std::optional<double>(20.1));
    QCOMPARE(_ctrl->variantUnits().at(1).unitConversion->conversionQuantity, std::optional<double>(6));
    QVERIFY(_toasts.contains(QStringLiteral("Unit prices updated")));
    // A status of 200 is not enough. An answer without a unit has nothing to merge and counts as a
    // failure.
    _server->on("PATCH", kVariant41Path + "/units/8/price").reply(200, Json{{"data", Json::object()}});
    QVERIFY(!awaitTask(_ctrl->updateUnitPrice(Id::ofInteger(8), Json{{"price", 1}})).value.value_or(true));
    QVERIFY(_toasts.contains(QStringLiteral("Failed to update unit prices")));
  }

  // Units: a new one first; a delete removes it only on success; a second change while one runs
  // sends nothing.
  void unitAddAndDelete() {
    answerVariant41(*_server);
    _server->on("POST", kVariant41Path + "/units/search").reply(200, variantPageJson(vscBoxUnits()));
    _server->on("POST", kVariant41Path + "/units")
        .reply(201, Json{{"message", "Unit added"}, {"data", Json{{"unit", Json{{"id", 9}, {"unit_conversion_id", 90}}}}}})
        .delay(std::chrono::milliseconds(100));
    _server->on("DELETE", kVariant41Path + "/units/7").reply(500, Json{{"message", "In use"}});
    startAndSettle();
    QTRY_COMPARE(_ctrl->variantUnits().size(), qsizetype(2));
    QCoro::Task<bool> adding = _ctrl->addUnitConversion(Id::ofInteger(90));
    // A QCoro task starts running when it is called and goes on until its first wait. The flag is
    // therefore already set here, before any event has been handled, and it is what turns away the
    // two calls that follow.
    QVERIFY(_ctrl->isUpdatingUnits());
    QVERIFY(!awaitTask(_ctrl->addUnitConversion(Id::ofInteger(91))).value.value_or(true));
    QVERIFY(!awaitTask(_ctrl->deleteUnitConversion(Id::ofInteger(7))).value.value_or(true));
    QVERIFY(awaitTask(std::move(adding)).value.value_or(false));
    QCOMPARE(_server->hits("POST", kVariant41Path + "/units"), 1);
    // The refused delete sent nothing, so the answer of 500 set for it above is still unused and
    // serves the next delete.
    QCOMPARE(_server->hits("DELETE", kVariant41Path + "/units/7"), 0);
    INVENTORY_COMPARE_JSON(requestTo("POST", kVariant41Path + "/units").json(), (Json{{"unit_conversion_id", 90}}));
    QCOMPARE(_ctrl->variantUnits().first().id.toText(), QStringLiteral("9"));
    QVERIFY(_toasts.contains(QStringLiteral("Unit added")));

    QVERIFY(!awaitTask(_ctrl->deleteUnitConversion(Id::ofInteger(7))).value.value_or(true));
    // Two units plus the new one make 3. The list is shortened after the server's answer and not
    // before, so a failed delete has nothing to put back.
    QCOMPARE(_ctrl->variantUnits().size(), qsizetype(3));
    _server->on("DELETE", kVariant41Path + "/units/7").reply(200, Json{{"data", Json::object()}});
    QVERIFY(awaitTask(_ctrl->deleteUnitConversion(Id::ofInteger(7))).value.value_or(false));
    QCOMPARE(_ctrl->variantUnits().size(), qsizetype(2));
    QVERIFY(!_ctrl->isUpdatingUnits());
  }

  // Serials: the body, then the serials, the first stock page and the rest reload; the count's
  // toast; a second add while one runs sends nothing.
  void addSerialNumbersReloadsAndToasts() {
    answerVariant41(*_server, vscLots(1, 2));
    _server->on("POST", kVariant41Path + "/serial-numbers").reply(200, variantPageJson(Json::array()));
    // The count comes as the text "3" and must still be read as a number for the toast.
    _server->on("POST", kVariant41Path + "/serial-numbers/add")
        .reply(200, Json{{"data", Json{{"created", "3"}}}})
        .delay(std::chrono::milliseconds(100));
    startAndSettle();
    _server->clearRequests();
    QCoro::Task<bool> adding = _ctrl->addSerialNumbers({"A", "B", "C"}, Id::ofInteger(1));
    // Refused while the first add is held open. The stock id is left out, as a serial need not
    // belong to a lot.
    QVERIFY(!awaitTask(_ctrl->addSerialNumbers({"D"})).value.value_or(true));
    QVERIFY(awaitTask(std::move(adding)).value.value_or(false));
    INVENTORY_COMPARE_JSON(_server->requests().first().json(),
                           (Json{{"serial_numbers", Json::array({"A", "B", "C"})}, {"stock_id", 1}}));
    // The first request is the add itself, so the rest is what it set off. Here the order is part
    // of the check: the serials come first, then the stock page, and with no further page the walk
    // adds nothing.
    QStringList after;
    for (const RecordedRequest& r : _server->requests().mid(1)) after << r.path;
    QCOMPARE(after, (QStringList{kVariant41Path + "/serial-numbers", kVariant41Path + "/stocks"}));
    QVERIFY(_toasts.contains(QStringLiteral("3 serial numbers added")));
    QCOMPARE(_server->hits("POST", kVariant41Path + "/serial-numbers/add"), 1);
    // An empty list is turned down as well, although no other add is running.
    QVERIFY(!awaitTask(_ctrl->addSerialNumbers({})).value.value_or(true));
  }

 private:
  // Returns as soon as the requests are on their way. Tests that look at the state in between use
  // this one; the others use startAndSettle().
  void start() {
    _ctrl = std::make_unique<ProductVariantDetailsController>(Id::ofText(QStringLiteral("41")));
    _ctrl->init(_window->window.get());
  }
  // The units search goes out after the main load, so the two flags are waited for in this order.
  // The other way round, the units flag could be read before that search had begun.
  void startAndSettle() {
    start();
    QTRY_VERIFY(!_ctrl->isLoading());
    QTRY_VERIFY(!_ctrl->isLoadingUnits());
  }
  // Gives the first matching request since the last clearRequests(). A test that sends to the same
  // path twice has to look at the first body before or regardless of the second, or clear the list
  // in between.
  RecordedRequest requestTo(const QByteArray& method, const QByteArray& path) const {
    for (const RecordedRequest& r : _server->requests())
      if (r.method == method && r.path == path) return r;
    return {};
  }

  // Null until start() or the test itself makes one, and made anew for each run.
  std::unique_ptr<ProductVariantDetailsController> _ctrl;
};

TAVORO_TEST_MAIN(TstVariantStockController)
#include "tst_variant_stock_controller.moc"
