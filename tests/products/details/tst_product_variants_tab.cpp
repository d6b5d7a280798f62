// The product page's variants tab against a fake backend for store 5 and product 9: a row's shown
// texts, the desktop search and sort as the list requests carry them, a next page building only
// its rows, the status change and its toasts, the reload after a create, the variant page's path, and on phones the error that
// replaces the loaded cards, the spinner row and the next page near the end.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/data_table_append_probe.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include "screens/admin/products/product_details/product_details_controller.h"
#include "screens/admin/products/product_details/widgets/product_variants_tab.h"
#include "screens/admin/products/product_variants_tab_rules.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Runs the variants tab and its controller against a local fake server and checks what is sent and
// what is shown. Tests that need the tab build a VariantsTabEnv, which points the API at that
// server, picks the store, registers the replies and waits for the first load. They then act on a
// widget or the controller and poll with QTRY macros, since replies come in through the event
// loop. The tests of texts, action lists and paths work directly on a Variant parsed from JSON and
// need no server.
const QByteArray kVariantsSearch = "/admin/5/products/9/variants/search";

// Ids tell page and place apart: page 2 with three rows gives 201, 202 and 203. The total is count
// times lastPage, so it follows the count of this one reply and differs between pages of unequal
// size.
Json variantsPage(int page, int lastPage, int count = 3) {
  Json data = Json::array();
  for (int i = 1; i <= count; ++i) {
    const int id = page * 100 + i;
    data.push_back(Json{{"id", id}, {"name", "Variant " + std::to_string(id)}, {"sku", "SKU-" + std::to_string(id)},
                        {"status", "Active"}, {"price", 10}});
  }
  return Json{{"data", Json{{"data", data},
                            {"total", count * lastPage},
                            {"page", page},
                            {"last_page", lastPage},
                            {"limit", 20},
                            {"has_next_page", page < lastPage},
                            {"has_previous_page", page > 1}}}};
}

// The two pauses run one after the other, so a typed search leaves after about 120 ms. The typing
// test looks in at 70 ms, between them; changing either value means changing that wait too.
Timings quickVariantSearch() {
  Timings t = instantOverlays();
  t.datatableSearchDebounce = Milliseconds(60);
  t.productsDesktopSearchDebounce = Milliseconds(60);
  return t;
}

// The timing override is made by a member initializer, so the short pauses are in force before the
// constructor body builds any widget or controller.
struct VariantsTabEnv {
  std::unique_ptr<FakeRestServer> server = std::make_unique<FakeRestServer>();
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timing = std::make_unique<TimingsOverride>(quickVariantSearch());
  std::unique_ptr<OverlayTestWindow> window;
  std::unique_ptr<ProductDetailsController> controller;
  // A child of the window, yet deleted by hand in the destructor, because it must go before the
  // controller it points to.
  ProductVariantsTab* tab = nullptr;

  // Desktop: one page, so the table's infinite scroll (which asks while the rows do not fill the
  // view) stays quiet; phones: page 1 of 3.
  explicit VariantsTabEnv(QSize size = {1366, 768}, int lastPage = 1) {
    // Comes before anything that could send a request. Without the fake base none of the replies
    // below would be reached, so the run stops here.
    if (!useApiBase(server->apiUrl())) qFatal("API base not taken");
    auth = std::make_unique<AuthTestEnv>();
    // The store id must stay 5, the number written into the paths registered below.
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Toaster::receiveUserMessages();
    // The toast history is shared by all tests in the process. An old "Variant set as Archived"
    // would satisfy a later test at once.
    Toaster::clearHistory();
    server->on("GET", "/admin/5/products/9")
        .reply(200, Json{{"data", Json{{"product", Json{{"id", 9}, {"name", "T-Shirt"}}}}}});
    server->on("GET", "/admin/5/products/orvel-hobbies").reply(200, Json{{"data", Json{{"hobbies", Json::array()}}}});
    // Page 1 has twelve rows and later pages three, so a phone list with two pages loaded holds
    // 15. A body without "page" counts as page 1. lastPage is captured by value because the
    // handler runs long after the constructor has returned.
    server->on("POST", kVariantsSearch).respond([lastPage](const RecordedRequest& r) {
      const int page = int(r.json().value("page", 1));
      return std::pair<int, Json>(200, variantsPage(page, lastPage, page == 1 ? 12 : 3));
    });
    window = std::make_unique<OverlayTestWindow>(size);
    controller = std::make_unique<ProductDetailsController>(Id::ofInteger(9));
    controller->init(window->window.get());
    tab = new ProductVariantsTab(controller.get(), window->window.get());
    tab->setCanManage(true);
    // addWidget with a stretch belongs to QBoxLayout, not QLayout, hence the cast. It is unchecked
    // and relies on the test window being laid out by a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(window->window->layout());
    column->addWidget(tab, 10);
    // Tests read variants() right after construction, so the first page has to be in before the
    // constructor ends.
    QVERIFY(awaitTask(controller->loadTab(2)).finished);
    settle();
  }
  // The order matters. Left to the members' own destruction, the controller would go before the
  // window, and the tab inside the window would outlive the controller it was given. The server
  // goes last, after everything that may still talk to it.
  ~VariantsTabEnv() {
    delete tab;
    controller.reset();
    window.reset();
    auth.reset();
    timing.reset();
    server.reset();
  }

  // Oldest first, so last() is the newest search. Other requests, such as the product's GET, are
  // left out, and the list is built anew on each call, which lets QTRY macros poll it.
  QList<Json> searchBodies() const {
    QList<Json> bodies;
    for (const RecordedRequest& r : server->requests())
      if (r.method == "POST" && r.path == kVariantsSearch) bodies << r.json();
    return bodies;
  }
};

QStringList variantsToasts() {
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

Variant variantOf(const Json& json) { return Variant::fromJson(json); }

}  // namespace

// Qt Test pairs a slot with the `_data` slot of the same name, and QFETCH finds columns by name
// and type. Rename or retype both sides together.
class ProductVariantsTabTest : public QObject {
  Q_OBJECT

 private slots:
  // An empty ribbon column stands for no ribbon at all.
  void rowTexts_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("ribbon");
    // A name of spaces counts as missing, and the sku that takes its place is trimmed.
    QTest::newRow("blank name shows the sku") << QByteArray(R"({"name":" ","sku":" S-1 "})") << "S-1" << "0" << "";
    QTest::newRow("nothing to show") << QByteArray(R"({})") << "Unnamed variant" << "0" << "";
    // 3 in total less 5 reserved is -2, which is shown as 0; the unit's name follows the number.
    QTest::newRow("reserved above stock, with unit")
        << QByteArray(R"({"name":"A","total_quantity":3,"total_reserved_quantity":5,"base_unit":{"id":1,"name":"pcs"}})")
        << "A" << "0 pcs" << "";
    // The availability text wins over the quantity of 2.5 and is shown as received.
    QTest::newRow("availability in place of the number")
        << QByteArray(R"({"name":"A","total_quantity":2.5,"availability":"IN_STOCK"})") << "A" << "IN_STOCK" << "";
    QTest::newRow("two decimals") << QByteArray(R"({"name":"A","total_quantity":2.5})") << "A" << "2.50" << "";
    // The ribbon is found despite the hyphen and lower case, while the stock text keeps the
    // spelling received.
    QTest::newRow("low stock written loosely") << QByteArray(R"({"name":"A","availability":"low-stock"})") << "A"
                                               << "low-stock" << "LOW";
    // With no availability the status decides the ribbon, but the stock text stays the number and
    // does not take over the status.
    QTest::newRow("out of stock from the status")
        << QByteArray(R"({"name":"A","status":"out of stock"})") << "A" << "0" << "OUT";
    QTest::newRow("active status, no availability") << QByteArray(R"({"name":"A","status":"Active"})") << "A" << "0"
                                                    << "";
  }
  void rowTexts() {
    QFETCH(QByteArray, json);
    QFETCH(QString, title);
    QFETCH(QString, stock);
    QFETCH(QString, ribbon);
    const Variant v = variantOf(Json::parse(json.toStdString()));
    QCOMPARE(productVariantDisplayName(v), title);
    QCOMPARE(productVariantStockLabel(v), stock);
    const auto r = productVariantRibbon(v);
    // A missing ribbon becomes an empty string, so one column covers both cases.
    QCOMPARE(r ? r->label : QString(), ribbon);
    // The phone card's ribbon lies on the left corner.
    const auto card = ProductVariantsCardModel::cardFor(v, QColor(Qt::black));
    // The card builds its own ribbon, so it is checked against the same expected label as the rule
    // function.
    QCOMPARE(card.ribbon ? card.ribbon->label : QString(), ribbon);
    if (card.ribbon) QCOMPARE(card.ribbon->side, StatusRibbonSide::left);
  }

  void statusActionsDisableTheCurrentStatusOnly() {
    // "active" is no exact label: it counts as Draft.
    const auto specs = productVariantRowActionSpecs(variantOf(Json{{"id", 1}, {"status", "active"}}), true);
    QStringList enabled;
    // The suffix folds the enabled state into the label, so one comparison covers wording, order
    // and state.
    for (const auto& s : specs) enabled << s.label + (s.enabled ? "" : " (off)");
    // The order is relied on elsewhere: the status change tests take index 2 as "Set as Active"
    // and index 3 as "Set as Archived".
    QCOMPARE(enabled, QStringList({"View Details", "Set as Draft (off)", "Set as Active", "Set as Archived",
                                   "Set as Discontinued", "Set as Coming Soon"}));
    // Without the right to manage, just one action is left.
    QCOMPARE(productVariantRowActionSpecs(variantOf(Json{{"id", 1}}), false).size(), 1);
  }

  void variantPath_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("path");
    // The ampersand in the sku must become %26, or it would start a new query parameter and cut
    // the sku to "TS-R".
    QTest::newRow("name and sku") << QByteArray(R"({"id":12,"name":"Red L","sku":"TS-R&L"})")
                                  << "/pos/products/9/variants/12?name=Red%20L&sku=TS-R%26L";
    // An empty name and a null sku are both dropped, and the question mark goes with them.
    QTest::newRow("nothing to add") << QByteArray(R"({"id":12,"name":"","sku":null})") << "/pos/products/9/variants/12";
  }
  void variantPath() {
    QFETCH(QByteArray, json);
    QFETCH(QString, path);
    QCOMPARE(ProductVariantsTab::_variantPath(QStringLiteral("9"), variantOf(Json::parse(json.toStdString()))), path);
  }

  void typingSearchesOnceAfterBothPausesAndEnterAtOnce() {
    VariantsTabEnv env;
    QVERIFY(env.tab->table());
    QLineEdit* box = env.tab->table()->searchInput();
    // Drops the search made by the opening load, so the counts below start from zero.
    env.server->clearRequests();
    QTest::keyClicks(box, "red");
    QTest::qWait(70);  // the table's pause has passed, the tab's has not
    QCOMPARE(env.searchBodies().size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(env.searchBodies().size(), 1, 3000);
    // Longer than both pauses together, so a second search for the same typing would have arrived
    // by now.
    QTest::qWait(200);
    QCOMPARE(env.searchBodies().size(), 1);
    const Json body = env.searchBodies().first();
    QCOMPARE(body["keyword"], Json("red"));
    QCOMPARE(body["page"], Json(1));
    QCOMPARE(body["sort_by"], Json("id"));
    QCOMPARE(body["order_by"], Json("ASC"));
    // With no filter set the key is left out altogether, not sent empty.
    QVERIFY(!body.contains("filters"));

    env.server->clearRequests();
    // The box still holds "red", so this makes "reds". The key also starts the pauses that Enter
    // then has to overtake.
    QTest::keyClicks(box, "s");
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(env.searchBodies().size(), 1, 3000);
    QCOMPARE(env.searchBodies().first()["keyword"], Json("reds"));
    // Outlasts the pauses started by "s": they must not send "reds" again after Enter has sent it.
    QTest::qWait(250);
    QCOMPARE(env.searchBodies().size(), 1);
  }

  void aHeaderClickSortsThroughTheController() {
    VariantsTabEnv env;
    env.server->clearRequests();
    DatatableHeaderView* header = env.tab->table()->header();
    // "Price" is numeric: descending first.
    const int price = 1;
    // The middle of the section, in viewport coordinates. The click goes to the viewport because
    // that is the widget of a header view that receives the mouse.
    const QPoint at(header->sectionViewportPosition(price) + header->sectionSize(price) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE_WITH_TIMEOUT(env.searchBodies().size(), 1, 3000);
    QCOMPARE(env.searchBodies().first()["sort_by"], Json("price"));
    QCOMPARE(env.searchBodies().first()["order_by"], Json("DESC"));
  }

  void statusChangeReplacesTheRowAndToasts() {
    VariantsTabEnv env;
    // The reply also changes the name, which shows that the row is replaced by the server's
    // variant and not merely given the new status.
    env.server->on("PATCH", "/admin/5/products/9/variants/102/status")
        .reply(200, Json{{"data", Json{{"variant", Json{{"id", 102}, {"name", "Renamed"}, {"status", "Archived"}}}}}});
    // Index 1 is id 102, as page 1 runs from 101 to 112; the PATCH path above depends on it.
    const Variant row = env.controller->variants().at(1);
    const auto actions = env.tab->_rowActions(row);
    QCOMPARE(actions.at(2).label, QStringLiteral("Set as Active"));
    QVERIFY(!actions.at(2).enabled);
    QCOMPARE(actions.at(3).label, QStringLiteral("Set as Archived"));
    actions.at(3).onTap();
    QTRY_VERIFY_WITH_TIMEOUT(variantsToasts().contains(QStringLiteral("Variant set as Archived")), 5000);
    // The PATCH being the last request also shows that no reload had followed it by then. The body
    // carries the status and nothing else.
    QCOMPARE(env.server->lastRequest().json().dump(), Json({{"status", "Archived"}}).dump());
    QCOMPARE(env.controller->variants().at(1).status, std::optional<QString>("Archived"));
    QCOMPARE(env.controller->variants().at(1).name, std::optional<QString>("Renamed"));
    // Still twelve rows: the answer took the old row's place and was not added.
    QCOMPARE(env.controller->variants().size(), 12);
  }

  void failedStatusChangeKeepsTheRow() {
    VariantsTabEnv env;
    env.server->on("PATCH", "/admin/5/products/9/variants/101/status").reply(500, Json{{"message", "Nope"}});
    const Variant row = env.controller->variants().at(0);
    env.tab->_rowActions(row).at(3).onTap();
    // The toast has its own fixed text; the server's "Nope" is not what is awaited.
    QTRY_VERIFY_WITH_TIMEOUT(variantsToasts().contains(QStringLiteral("Failed to update variant status")), 5000);
    QCOMPARE(env.controller->variants().at(0).status, std::optional<QString>("Active"));
    QVERIFY(!variantsToasts().contains(QStringLiteral("Variant set as Archived")));
  }

  void afterACreateBothBoxesEmptyAndPageOneReloads() {
    VariantsTabEnv env;
    QLineEdit* box = env.tab->table()->searchInput();
    QTest::keyClicks(box, "red");
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(env.controller->variantsList().keyword, QStringLiteral("red"), 3000);
    env.controller->resetVariantsSearchBinding(QStringLiteral("red"));
    // The search for "red" has to be over before the requests are cleared and the create is
    // reported, or it could be mistaken for the reload.
    QTRY_VERIFY_WITH_TIMEOUT(!env.controller->isVariantsLoading(), 3000);
    env.server->clearRequests();

    env.tab->variantCreated();
    // Checked without waiting: variantCreated empties both texts before it returns, and only the
    // reload comes later.
    QCOMPARE(box->text(), QString());
    QCOMPARE(env.controller->variantsList().searchText, QString());
    QTRY_COMPARE_WITH_TIMEOUT(env.searchBodies().size(), 1, 3000);
    QCOMPARE(env.searchBodies().first()["keyword"], Json(""));
    QCOMPARE(env.searchBodies().first()["page"], Json(1));
    QTRY_VERIFY_WITH_TIMEOUT(!env.controller->isVariantsLoading(), 3000);
    QCOMPARE(env.controller->variantsList().keyword, QString());
  }

  // On desktop a next page (asked by the table's infinite scroll) inserts just its rows: the rows
  // shown keep the cells they had.
  void desktopNextPageBuildsOnlyItsRows() {
    VariantsTabEnv env;
    AppDataTable* table = env.tab->findChild<AppDataTable*>(QStringLiteral("variants_table"));
    QVERIFY(table);
    // From now on the list has two pages, the second answered late.
    env.server->on("POST", kVariantsSearch).respond([](const RecordedRequest&) {
      return std::pair<int, Json>(200, variantsPage(1, 2, 2));
    });
    // Matches searches whose body asks for page 2; others still get the handler above. The delay
    // leaves time to attach the probe while only the first page is shown.
    env.server->on("POST", kVariantsSearch, Json{{"page", 2}})
        .reply(200, variantsPage(2, 2, 2))
        .delay(std::chrono::milliseconds(600));
    // Two rows do not fill a window 768 pixels high, so the table then asks for page 2 by itself.
    QVERIFY(awaitTask(env.controller->loadVariants(true)).finished);
    AppDataTableModel* model = table->body()->tableModel();
    QTRY_COMPARE(model->dataRowCount(), 2);
    // Has to be made between the two row counts: earlier it would record the reload, later it
    // would miss the insertion.
    DataTableAppendProbe probe(*table);
    QTRY_COMPARE(model->dataRowCount(), 4);
    QCOMPARE(env.searchBodies().last()["page"], Json(2));
    // Rows 0 and 1 were there, so the new ones go in as 2 to 3 in a single insertion.
    QCOMPARE(probe.dataInsertions(), QStringList{QStringLiteral("2-3")});
    QCOMPARE(probe.resets(), 0);
    QCOMPARE(probe.changesOfShownRows(), 0);
    QVERIFY(probe.cellsKept());
  }

  void phoneListEndsWithASpinnerAndLoadsTheNextPageOnce() {
    VariantsTabEnv env(QSize(390, 844), 3);
    ProductVariantsCardView* cards = env.tab->cardView();
    QVERIFY(cards);
    QCOMPARE(env.tab->phoneShownPage(), cards);
    QCOMPARE(cards->cardModel()->variants().size(), 12);
    QVERIFY(!cards->spinnerRect().isEmpty());
    // Cards take rows 0 to 11, so the spinner is the row right after them.
    QCOMPARE(cards->cardModel()->kindOf(12), ProductVariantsCardModel::RowKind::spinner);

    env.server->clearRequests();
    QScrollBar* bar = cards->verticalScrollBar();
    // The bar has no range until the cards are laid out, and the positions below are measured from
    // its maximum.
    QTRY_VERIFY(bar->maximum() > 0);
    // Two moves near the end in a row, but only one request for page 2 may come of them.
    bar->setValue(bar->maximum() - 150);
    bar->setValue(bar->maximum() - 100);
    QTRY_COMPARE_WITH_TIMEOUT(env.controller->variantsList().page, qint64(2), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!env.controller->isVariantsLoadingMore(), 3000);
    QCOMPARE(env.searchBodies().size(), 1);
    QCOMPARE(env.searchBodies().first()["page"], Json(2));
    settle();
    // Twelve cards from page 1 and three from page 2.
    QCOMPARE(cards->cardModel()->variants().size(), 15);
  }

  // On phones a failed load shows only the error with "Retry", also when cards were loaded before;
  // "Retry" brings the cards back.
  void phoneFailedLoadReplacesTheLoadedCards_data() {
    QTest::addColumn<bool>("laterPage");
    QTest::newRow("pull to refresh") << false;
    QTest::newRow("later page") << true;
  }
  void phoneFailedLoadReplacesTheLoadedCards() {
    QFETCH(bool, laterPage);
    VariantsTabEnv env(QSize(390, 844), 3);
    ProductVariantsCardView* cards = env.tab->cardView();
    QVERIFY(cards);
    QCOMPARE(env.tab->phoneShownPage(), cards);
    QVERIFY(cards->isVisible());

    // The route is kept by reference so that its answer can be switched from failure to success
    // before "Retry".
    FakeRestServer::Route& search = env.server->on("POST", kVariantsSearch);
    search.respond([](const RecordedRequest&) { return std::pair<int, Json>(500, Json{{"message", "Boom"}}); });
    if (laterPage) {
      QVERIFY(awaitTask(env.controller->loadMoreVariants()).finished);
    } else {
      // Pull to refresh: a drag down from the top of the list.
      QWidget* viewport = cards->viewport();
      QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(150, 20));
      // Moves 20 pixels at a time with a short delay, 120 in all, so the list sees a drag and not
      // one jump.
      for (int y = 40; y <= 140; y += 20) QTest::mouseMove(viewport, QPoint(150, y), 16);
      QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(150, 140));
    }
    // The user sees the fixed text, not the server's "Boom".
    QTRY_COMPARE_WITH_TIMEOUT(env.controller->variantsError(),
                              std::optional<QString>(QStringLiteral("Failed to load variants")), 3000);
    settle();
    QWidget* shown = env.tab->phoneShownPage();
    QVERIFY(shown);
    QCOMPARE(shown->objectName(), QStringLiteral("variants_error"));
    QVERIFY(shown->isVisible());
    QVERIFY(!cards->isVisible());
    auto* message = shown->findChild<QLabel*>();
    QVERIFY(message);
    QCOMPARE(message->text(), QStringLiteral("Failed to load variants"));

    // Twelve rows whatever the page. Had "Retry" added a page to the old cards there would be 24,
    // so the final count of 12 shows a list built anew.
    search.respond([](const RecordedRequest& r) {
      return std::pair<int, Json>(200, variantsPage(int(r.json().value("page", 1)), 3, 12));
    });
    auto* retry = shown->findChild<QPushButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(env.tab->phoneShownPage(), cards, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!env.controller->isVariantsLoading(), 3000);
    settle();
    QVERIFY(cards->isVisible());
    QCOMPARE(cards->cardModel()->variants().size(), 12);
  }
};

// The class with Q_OBJECT lives in this source file, so its moc output is included below, after
// the class is complete.
TAVORO_TEST_MAIN(ProductVariantsTabTest)
#include "tst_product_variants_tab.moc"
