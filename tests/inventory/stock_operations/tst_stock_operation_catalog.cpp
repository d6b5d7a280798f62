// The skeleton the four stock operations share, against the fake server: the id rule and the
// variant key as tables, the catalogue query's body in key order, the refill loop over pages
// that hold only lines (fetch counts per operation), the start's loads and their failures, the
// look-up by variant id and the reload after a line leaves.
#include "screens/admin/inventory/restock/restock_api.h"
#include "screens/admin/inventory/restock/stock_operation_controller.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "inventory/stock_operations/stock_operations_test_env.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "test_registry.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tavoro;
using namespace tavoro::test;


namespace {

// An operation whose lines are plain variants: what the skeleton needs of an operation.
class CatalogTestOperation : public StockOperationController {
 public:
  explicit CatalogTestOperation(const StockOperationTraits& traits) : StockOperationController(traits) {}

  QList<Variant> lines;

  void addLine(const Variant& variant) {
    _removeFromCatalog(stockOperationVariantKey(variant.id));
    lines << variant;
  }
  QCoro::Task<void> removeLine(QString key) {
    lines.removeIf([&key](const Variant& v) { return stockOperationVariantKey(v.id) == key; });
    co_await _returnToCatalog();
  }
  std::optional<qint64> remaining() const { return _expectedRemainingItems(); }

 protected:
  void _forEachLine(const std::function<void(const QString&, const Variant*)>& visit) const override {
    for (const Variant& variant : lines) visit(stockOperationVariantKey(variant.id), &variant);
  }
};

Variant catalogTestVariant(int id, std::optional<Json> categoryId = std::nullopt) {
  Json json = stockOpVariantJson(id);
  if (categoryId) json["product"]["category"] = Json{{"id", *categoryId}, {"name", "Oils"}};
  return Variant::fromJson(json);
}

// Answers every catalogue page with one variant per page: the page number as its id while
// `idOf` gives none, else that id; a next page always, the page as asked unless `stuck`.
void catalogTestServePages(FakeRestServer& server, std::function<Json(int page)> rowsOf, bool stuck = false,
                           int total = 0) {
  server.on("POST", kStockOpCatalogPath).respond([rowsOf, stuck, total](const RecordedRequest& request) {
    const int page = request.json().value("page", 1);
    return std::pair<int, Json>(200, stockOpPage(rowsOf(page), stuck ? 1 : page, true, total));
  });
}

QStringList catalogTestKeys(const QList<Variant>& variants) {
  QStringList keys;
  for (const Variant& v : variants) keys << stockOperationVariantKey(v.id);
  return keys;
}

}  // namespace

class TstStockOperationCatalog : public QObject {
  Q_OBJECT

 private slots:
  void resolvesIds_data() {
    QTest::addColumn<Json>("value");
    QTest::addColumn<qint64>("resolved");  // 0: none
    QTest::addColumn<QString>("key");
    QTest::newRow("integer") << Json(7) << qint64(7) << "7";
    QTest::newRow("whole decimal") << Json(7.0) << qint64(7) << "7";
    QTest::newRow("fraction truncated") << Json(7.9) << qint64(7) << "7";
    QTest::newRow("text") << Json("7") << qint64(7) << "7";
    QTest::newRow("text with a point") << Json("7.0") << qint64(7) << "7";
    QTest::newRow("text with blanks") << Json(" 12 ") << qint64(12) << "12";
    QTest::newRow("zero") << Json(0) << qint64(0) << "0";
    QTest::newRow("negative") << Json(-3) << qint64(0) << "-3";
    QTest::newRow("negative fraction") << Json(-2.5) << qint64(0) << "-2";
    QTest::newRow("small fraction") << Json(0.5) << qint64(0) << "0";
    QTest::newRow("word") << Json("abc") << qint64(0) << "abc";
    QTest::newRow("word with a point") << Json("ab.cd") << qint64(0) << "ab";
    QTest::newRow("infinite text") << Json("Infinity") << qint64(0) << "Infinity";
    QTest::newRow("undefined text") << Json("NaN") << qint64(0) << "NaN";
    QTest::newRow("infinite number") << Json(std::numeric_limits<double>::infinity()) << qint64(0) << "";
    QTest::newRow("undefined number") << Json(std::nan("")) << qint64(0) << "";
    QTest::newRow("exponent text") << Json("1e3") << qint64(0) << "1e3";
    QTest::newRow("none") << Json() << qint64(0) << "";
  }
  void resolvesIds() {
    QFETCH(Json, value);
    QFETCH(qint64, resolved);
    QFETCH(QString, key);
    const std::optional<qint64> got = tryResolveStockOperationId(value);
    QCOMPARE(got.value_or(0), resolved);
    QCOMPARE(stockOperationVariantKey(Id::fromJson(value)), key);
  }

  // The remaining count: none below a total of 1, else clamped to 0..total.
  void expectedRemainingIsClamped() {
    QCOMPARE(StockOperationController::expectedRemaining(0, 0), std::optional<qint64>());
    QCOMPARE(StockOperationController::expectedRemaining(-4, 1), std::optional<qint64>());
    QCOMPARE(StockOperationController::expectedRemaining(10, 3), std::optional<qint64>(7));
    QCOMPARE(StockOperationController::expectedRemaining(2, 5), std::optional<qint64>(0));
    QCOMPARE(StockOperationController::expectedRemaining(3, -2), std::optional<qint64>(3));
  }

  void catalogueBodies_data() {
    QTest::addColumn<Json>("category");
    QTest::addColumn<QString>("letter");  // "-" for none
    QTest::addColumn<QString>("body");
    const QString head = QStringLiteral(R"({"keyword":"tee","page":3,"limit":20,"sort_by":"product_name","order_by":"ASC",)");
    QTest::newRow("plain") << Json() << "-" << head + R"("filters":{"status":"Active"}})";
    QTest::newRow("category number") << Json(12) << "-" << head + R"("filters":{"status":"Active","category_id":12}})";
    QTest::newRow("category text") << Json("12") << "-" << head + R"("filters":{"status":"Active","category_id":12}})";
    QTest::newRow("category 12.0 text") << Json("12.0") << "-"
                                        << head + R"("filters":{"status":"Active","category_id":12}})";
    QTest::newRow("category 0 not sent") << Json(0) << "-" << head + R"("filters":{"status":"Active"}})";
    QTest::newRow("negative category not sent") << Json(-4) << "-" << head + R"("filters":{"status":"Active"}})";
    QTest::newRow("letter trimmed") << Json() << " B " << head + R"("filters":{"status":"Active","name_starts_with":"B"}})";
    QTest::newRow("blank letter not sent") << Json() << "   " << head + R"("filters":{"status":"Active"}})";
    QTest::newRow("both") << Json(4) << "c"
                          << head + R"("filters":{"status":"Active","category_id":4,"name_starts_with":"c"}})";
  }
  void catalogueBodies() {
    QFETCH(Json, category);
    QFETCH(QString, letter);
    QFETCH(QString, body);
    StockOpEnv env;
    env.server.on("POST", kStockOpCatalogPath).reply(200, stockOpPage(Json::array()));
    QObject context;
    const auto outcome = awaitTask(RestockApi::fetchVariantPage(&context, QStringLiteral("  tee "), 3, Id::fromJson(category),
                                                               letter == QLatin1String("-") ? std::nullopt
                                                                                             : std::optional<QString>(letter)));
    QVERIFY(outcome.finished && !outcome.error);
    QCOMPARE(env.requestsTo(kStockOpCatalogPath).size(), 1);
    QCOMPARE(QString::fromUtf8(env.requestsTo(kStockOpCatalogPath).first().body), body);
  }

  // Without a selected store the catalogue is empty and nothing is asked.
  void noStoreAsksNothing() {
    StockOpEnv env(QStringLiteral("manager"), {}, false);
    QObject context;
    const auto outcome = awaitTask(RestockApi::fetchVariantPage(&context, QString(), 1));
    QVERIFY(outcome.finished && !outcome.error);
    QVERIFY(outcome.value->data.value_or(QList<Variant>()).isEmpty());
    QVERIFY(env.server.requests().isEmpty());
  }

  // Pages holding only lines lead to the next page: the restock keeps going for 100 fetches
  // after the first, the transfer and withdrawal stop after 5, or at once when the page does not
  // advance; a known total with every line in it asks no further page.
  void refillLoopOverPagesOfLines_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("stuck");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("requests");
    QTest::newRow("restock") << "restock" << false << 0 << 101;
    QTest::newRow("stock count") << "stockCount" << false << 0 << 101;
    QTest::newRow("transfer") << "transfer" << false << 0 << 6;
    QTest::newRow("withdrawal") << "withdrawal" << false << 0 << 6;
    QTest::newRow("transfer, page stuck") << "transfer" << true << 0 << 2;
    QTest::newRow("restock, page stuck") << "restock" << true << 0 << 101;
    QTest::newRow("restock, every line counted") << "restock" << false << 3 << 1;
    QTest::newRow("restock, total beyond the lines") << "restock" << false << 5 << 101;
  }
  void refillLoopOverPagesOfLines() {
    QFETCH(QString, operation);
    QFETCH(bool, stuck);
    QFETCH(int, total);
    QFETCH(int, requests);
    const StockOperationTraits& traits = operation == QLatin1String("restock")      ? StockOperationTraits::restock()
                                     : operation == QLatin1String("transfer")   ? StockOperationTraits::transfer()
                                     : operation == QLatin1String("withdrawal") ? StockOperationTraits::withdrawal()
                                                                                : StockOperationTraits::stockCount();
    StockOpEnv env;
    env.serveOpening();
    // Every page holds variant 1, 2 or 3, all lines.
    catalogTestServePages(env.server, [](int page) { return Json::array({stockOpVariantJson(1 + page % 3)}); }, stuck,
                          total);
    CatalogTestOperation op(traits);
    for (int id : {1, 2, 3}) op.addLine(catalogTestVariant(id));
    QObject page;
    QVERIFY(awaitTask(op.init(&page), std::chrono::seconds(30)).finished);
    QCOMPARE(env.requestsTo(kStockOpCatalogPath).size(), requests);
    QVERIFY(op.catalogItems().isEmpty());
    QVERIFY(!op.errorMessage());
    QVERIFY(!op.isLoading());
  }

  // The refill ends at the first page that leaves something in the catalogue.
  void refillEndsAtTheFirstNewVariant() {
    StockOpEnv env;
    env.serveOpening();
    catalogTestServePages(env.server, [](int page) {
      return page < 3 ? Json::array({stockOpVariantJson(page)}) : Json::array({stockOpVariantJson(1), stockOpVariantJson(40)});
    });
    CatalogTestOperation op(StockOperationTraits::restock());
    op.addLine(catalogTestVariant(1));
    op.addLine(catalogTestVariant(2));
    QObject page;
    QVERIFY(awaitTask(op.init(&page)).finished);
    QCOMPARE(env.requestsTo(kStockOpCatalogPath).size(), 3);
    QCOMPARE(catalogTestKeys(op.catalogItems()), QStringList{"40"});
    QCOMPARE(op.catalogPage(), 4);
    QVERIFY(op.catalogHasMore());
  }

  // With a category filter of 12 in any form, the lines in category 12 count against the total.
  void linesInTheCategoryCountAgainstTheTotal_data() {
    QTest::addColumn<Json>("filter");
    QTest::addColumn<qint64>("remaining");
    QTest::newRow("number") << Json(12) << qint64(1);
    QTest::newRow("text") << Json("12") << qint64(1);
    QTest::newRow("text 12.0") << Json("12.0") << qint64(1);
    QTest::newRow("no filter counts every line") << Json() << qint64(0);
    QTest::newRow("0 does not filter") << Json(0) << qint64(0);
  }
  void linesInTheCategoryCountAgainstTheTotal() {
    QFETCH(Json, filter);
    QFETCH(qint64, remaining);
    StockOpEnv env;
    env.serveOpening();
    env.server.on("POST", kStockOpCatalogPath).reply(200, stockOpPage(Json::array({stockOpVariantJson(1)}), 1, true, 3));
    CatalogTestOperation op(StockOperationTraits::restock());
    op.addLine(catalogTestVariant(1, Json(12)));
    op.addLine(catalogTestVariant(2, Json("12")));
    op.addLine(catalogTestVariant(3, Json(7)));
    op.setSelectedCategoryId(Id::fromJson(filter));
    QObject page;
    QVERIFY(awaitTask(op.init(&page)).finished);
    QCOMPARE(op.remaining(), std::optional<qint64>(remaining));
    // Remaining 0 asks nothing more; otherwise the refill runs on.
    QCOMPARE(env.requestsTo(kStockOpCatalogPath).size() > 1, remaining > 0);
  }

  // Restock and transfer start the settings, categories and own data together, then the
  // catalogue; the withdrawal asks them one after the other. The settings' flags are copied.
  void startLoadsThenTheCatalogue_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("together");
    QTest::newRow("restock") << "restock" << true;
    QTest::newRow("transfer") << "transfer" << true;
    QTest::newRow("withdrawal") << "withdrawal" << false;
  }
  void startLoadsThenTheCatalogue() {
    QFETCH(QString, operation);
    QFETCH(bool, together);
    const StockOperationTraits& traits = operation == QLatin1String("restock")    ? StockOperationTraits::restock()
                                     : operation == QLatin1String("transfer") ? StockOperationTraits::transfer()
                                                                              : StockOperationTraits::withdrawal();
    StockOpEnv env;
    env.serveOpening();
    env.server.on("GET", kStockOpSettingsPath)
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"show_alphabet_filters", true},
                                                                  {"show_wholesale_price", true},
                                                                  {"serialized_inventory", true}}}}}})
        .delay(std::chrono::milliseconds(400));
    CatalogTestOperation op(traits);
    op.setSelectedLetter(QStringLiteral("B"));
    QObject page;
    TaskOutcome<void> outcome;
    auto run = captureTask(op.init(&page), &outcome);
    QVERIFY(op.isLoading());
    // While the settings are held back, the categories are asked only when the loads run together.
    QTest::qWait(200);
    QCOMPARE(env.server.requests().size(), together ? 2 : 1);
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(env.paths(), (QList<QByteArray>{kStockOpSettingsPath, kStockOpCategoriesPath, kStockOpCatalogPath}));
    QVERIFY(op.showAlphabetFilters() && op.showWholesalePrice());
    QCOMPARE(op.serializedInventory(), operation == QLatin1String("restock"));  // read by the restock only
    QCOMPARE(op.selectedLetter(), std::optional<QString>(QStringLiteral("B")));
    QCOMPARE(env.requestsTo(kStockOpCatalogPath).first().json()["filters"]["name_starts_with"], Json("B"));
    QVERIFY(!op.isLoading());
  }

  // Failed settings switch the flags off and drop the letter; failed categories leave none;
  // neither is a start error. A failed first page is: "<controller>.init failed: ..." is logged.
  void startFailures() {
    StockOpEnv env;
    env.serveOpening();
    env.server.on("GET", kStockOpSettingsPath).reply(500, Json{{"message", "Settings down"}});
    env.server.on("POST", kStockOpCategoriesPath).reply(500, Json{{"message", "Categories down"}});
    CatalogTestOperation op(StockOperationTraits::restock());
    op.setSelectedLetter(QStringLiteral("A"));
    QObject page;
    QVERIFY(awaitTask(op.init(&page)).finished);
    QVERIFY(!op.errorMessage());
    QVERIFY(!op.showAlphabetFilters());
    QVERIFY(!op.selectedLetter());
    QVERIFY(op.categories().isEmpty());
    QVERIFY(env.toasts.contains(QStringLiteral("Settings down")));

    LogCapture log;
    env.server.on("POST", kStockOpCatalogPath).reply(500, Json{{"message", "Catalogue down"}});
    CatalogTestOperation failing(StockOperationTraits::withdrawal());
    QVERIFY(awaitTask(failing.init(&page)).finished);
    QCOMPARE(failing.errorMessage(), std::optional<QString>(QStringLiteral("Failed to load withdraw items")));
    QVERIFY(!failing.isLoading());
    QVERIFY(!failing.catalogHasMore());  // the withdrawal stops paging after a failed page
    bool logged = false;
    for (const auto& line : log.lines()) logged = logged || line.text.startsWith(QStringLiteral("WithdrawController.init failed: "));
    QVERIFY(logged);

    CatalogTestOperation restockFailing(StockOperationTraits::restock());
    QVERIFY(awaitTask(restockFailing.init(&page)).finished);
    QCOMPARE(restockFailing.errorMessage(), std::optional<QString>(QStringLiteral("Failed to load restock items")));
    QVERIFY(restockFailing.catalogHasMore());
  }

  // The stock count needs a store: without one it stops with "No store selected" and asks nothing.
  void stockCountNeedsAStore() {
    StockOpEnv env(QStringLiteral("manager"), {}, false);
    CatalogTestOperation op(StockOperationTraits::stockCount());
    QObject page;
    QVERIFY(awaitTask(op.init(&page)).finished);
    QCOMPARE(op.errorMessage(), std::optional<QString>(QStringLiteral("No store selected")));
    QVERIFY(env.server.requests().isEmpty());
  }

  // The transfer keeps only the variants the keyword matches locally (also sent to the server).
  void transferMatchesTheKeywordLocally() {
    StockOpEnv env;
    env.serveOpening();
    Json rows = Json::array({stockOpVariantJson(1, "Motor Oil"), stockOpVariantJson(2, "Brake Pads"),
                             stockOpVariantJson(3, "Gear", Json{{"sku", "OIL-3"}})});
    env.server.on("POST", kStockOpCatalogPath).reply(200, stockOpPage(rows));
    CatalogTestOperation op(StockOperationTraits::transfer());
    op.setCatalogSearch(QStringLiteral(" oil "));
    QObject page;
    QVERIFY(awaitTask(op.init(&page)).finished);
    QCOMPARE(catalogTestKeys(op.catalogItems()), (QStringList{"1", "3"}));
    QCOMPARE(env.requestsTo(kStockOpCatalogPath).first().json()["keyword"], Json("oil"));
    CatalogTestOperation restock(StockOperationTraits::restock());
    restock.setCatalogSearch(QStringLiteral(" oil "));
    QVERIFY(awaitTask(restock.init(&page)).finished);
    QCOMPARE(restock.catalogItems().size(), 3);
  }

  // Look-ups by id: the catalogue first, then the lines; 7.0 and "7" are one key. A variant
  // without an id never enters the catalogue. A line leaving reloads from page 1 and the
  // variant is offered again.
  void lookUpsAndReturnToCatalog() {
    StockOpEnv env;
    env.serveOpening();
    env.server.on("POST", kStockOpCatalogPath)
        .reply(200, stockOpPage(Json::array({stockOpVariantJson(7.0, "Seven"), stockOpVariantJson(Json(), "No id"),
                                             stockOpVariantJson(8, "Eight")})));
    CatalogTestOperation op(StockOperationTraits::restock());
    op.lines << catalogTestVariant(8);
    QObject page;
    QVERIFY(awaitTask(op.init(&page)).finished);
    QCOMPARE(catalogTestKeys(op.catalogItems()), QStringList{"7"});
    QCOMPARE(op.catalogVariantById(QStringLiteral("7"))->name, std::optional<QString>(QStringLiteral("Seven")));
    QVERIFY(op.catalogVariantById(QStringLiteral("8")));  // the line's variant
    QVERIFY(!op.catalogVariantById(QStringLiteral("9")));

    op.addLine(Variant::fromJson(stockOpVariantJson("7", "Seven")));
    QVERIFY(op.catalogItems().isEmpty());
    env.server.clearRequests();
    QVERIFY(awaitTask(op.removeLine(QStringLiteral("8"))).finished);
    QCOMPARE(env.requestsTo(kStockOpCatalogPath).size(), 1);
    QCOMPARE(env.requestsTo(kStockOpCatalogPath).first().json()["page"], Json(1));
    QCOMPARE(catalogTestKeys(op.catalogItems()), QStringList{"8"});
    QVERIFY(!op.isLoading());
  }

  // Scrolling near the end asks the next page once; nothing before `init`.
  void scrollAsksTheNextPage() {
    StockOpEnv env;
    env.serveOpening();
    catalogTestServePages(env.server, [](int page) { return Json::array({stockOpVariantJson(100 + page)}); });
    CatalogTestOperation op(StockOperationTraits::restock());
    op.onItemsScroll(1000, 1000);
    QTest::qWait(50);
    QVERIFY(env.server.requests().isEmpty());
    QObject page;
    QVERIFY(awaitTask(op.init(&page)).finished);
    env.server.clearRequests();
    op.onItemsScroll(100, 1000);
    op.onItemsScroll(850, 1000);
    op.onItemsScroll(900, 1000);  // one runs already
    QTRY_COMPARE(op.catalogItems().size(), 2);
    QCOMPARE(env.requestsTo(kStockOpCatalogPath).size(), 1);
    QCOMPARE(env.requestsTo(kStockOpCatalogPath).first().json()["page"], Json(2));
  }
};

TAVORO_TEST_MAIN(TstStockOperationCatalog)
#include "tst_stock_operation_catalog.moc"
