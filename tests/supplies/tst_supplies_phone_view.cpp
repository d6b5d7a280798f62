// The supplies page without desktop chrome at 390 × 844 under the router, against the fake server
// at store 5: the app bar's search toggle and filter mark, the chips from the start and their
// removal, six skeleton cards, the "supply_row_" cards and their texts, the keyword search page
// with the store's history, the letter rail and its hint, the details sheet without prices,
// "Add Supply" by role, a card's tap, the next page near the end, and the empty state.
#include "screens/admin/supplies/widgets/supplies_phone_view.h"

#include "app/router/app_router.h"
#include "screens/admin/shared/card_list_view.h"
#include "screens/admin/supplies/supplies_screen.h"
#include "screens/admin/supplies/widgets/supplies_phone_list.h"
#include "shared/storage/keyword_search_history_storage.h"
#include "supplies_test_env.h"
#include "test_registry.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/catalog/alphabet_rail.h"
#include "widgets/shared/catalog/variant_details_sheet.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/responsive_host.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>

using namespace tavoro;
using namespace tavoro::supplies;
using namespace tavoro::test;

namespace {

// Labels keep the bar's order, so comparing the list also checks which chip comes first.
QStringList supPhoneChips(ActiveFiltersBar* bar) {
  QStringList labels;
  for (const ActiveFilter& chip : bar->filters()) labels << chip.label;
  return labels;
}

// Ids run upward from `firstId`: 20 rows from 1 give 1 to 20 and 20 rows from 100 give 100 to 119,
// so two pages built here need not share an id.
Json supPhoneRows(int count, int firstId = 1) {
  Json rows = Json::array();
  for (int i = 0; i < count; ++i) rows.push_back(suppliesTestRow(firstId + i, "Flour"));
  return rows;
}

// Every text shown under `root`.
QStringList supPhoneTexts(QWidget* root) {
  // Texts come out grouped by label class, not by place on screen, so callers test for membership
  // and not for order.
  QStringList texts;
  for (QLabel* label : root->findChildren<QLabel*>()) texts << label->text();
  for (LineElidedLabel* label : root->findChildren<LineElidedLabel*>()) texts << label->text();
  return texts;
}

}  // namespace

// A test first changes `_stubs` or `_pageOneLast` if it needs to, then calls open(), which builds
// the server's replies from them. The checks then count the list loads the fake server has logged:
// open() leaves one, so the first reload a test causes is number 2.
class TstSuppliesPhoneView : public SuppliesTest {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(startInventoryEnv());
    // The history is kept per store key, so it is emptied here; the keyword test expects exactly
    // one entry for store 5.
    KeywordSearchHistoryStorage::clear(QStringLiteral("5"));
    _stubs = SuppliesTestStubs();
    // By default page one is also the last page, so scrolling asks for nothing more; the paging
    // test raises this to 2.
    _pageOneLast = 1;
  }
  void cleanup() {
    // The router goes first: its navigator sits in the holder's layout, and it was built on the
    // environment's auth, which has to outlive it.
    _router.reset();
    _holder.reset();
    stopInventoryEnv();
  }

  void appBarAndChipsFromTheStart() {
    SuppliesPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    QCOMPARE(phone->searchButton()->objectName(), QStringLiteral("list_search_button"));
    QVERIFY(phone->filterButton()->isActive());
    QVERIFY(phone->chipBar()->isVisibleTo(phone));
    QCOMPARE(supPhoneChips(phone->chipBar()), QStringList{"Status: Active"});
    auto* title = phone->findChild<AppBarTitle*>(QStringLiteral("supplies_title"));
    QVERIFY(title && title->subtitleLabel());
    QCOMPARE(title->titleLabel()->text(), QStringLiteral("Supplies"));
    QCOMPARE(title->subtitleLabel()->text(), QStringLiteral("Consumable stock and movements"));
    // Removing the status lists every status but archived.
    phone->chipBar()->filters().first().onRemove();
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 2);
    // The whole filters object is compared as text, so a leftover status or an extra key fails as
    // well.
    QCOMPARE(suppliesListLoads(*_server).last()["filters"].dump(), std::string(R"({"exclude_status":"Archived"})"));
    // Leaving out archived rows is the resting state and not a chosen filter: no chip stands for
    // it and the filter mark goes off.
    QTRY_VERIFY(!phone->chipBar()->isVisibleTo(phone));
    QVERIFY(!phone->filterButton()->isActive());
    // A sort and a category: the sort chip first; "Clear" brings "Active" back and keeps the sort.
    SuppliesController* ctrl = _screen->controller();
    // The sort is only staged here and goes out with applySheetFilters(), so the two calls
    // together cost one load, from 2 to 3. `false` means descending, and the key "name" reads
    // "SKU" on the chip.
    ctrl->stageSort(false, QStringLiteral("name"));
    ctrl->applySheetFilters(QStringLiteral("SPECIAL"), Id(), Id::ofInteger(77), std::nullopt);
    QTRY_COMPARE(supPhoneChips(phone->chipBar()), (QStringList{"Sorted: SKU · Z to A", "Category: "}));
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 3);
    QCOMPARE(suppliesListLoads(*_server).last()["sort_by"], Json("name"));
    QTest::mouseClick(static_cast<QAbstractButton*>(phone->chipBar()->clearLink()), Qt::LeftButton);
    QTRY_COMPARE(supPhoneChips(phone->chipBar()), (QStringList{"Sorted: SKU · Z to A", "Status: Active"}));
  }

  void skeletonThenCards() {
    _server->on("POST", kSuppliesTestPrefix + "products/search").reply(200, suppliesTestPage(Json::array()));
    // The second row has no availability, brand or category, and its variant name is the generic
    // "Default". Its card therefore takes the ribbon from the status, shows the SKU as the detail
    // line and has no second subtitle.
    _stubs.rows = Json::array({suppliesTestRow(7, "Flour", 4, "LOW_STOCK"),
                               Json{{"id", 8}, {"name", "Default"}, {"sku", "SG-8"}, {"status", "OUT_OF_STOCK"},
                                    {"product", Json{{"name", "Sugar"}}}}});
    // The 600 ms delay keeps the reply pending, so open() returns while the list still loads.
    // Without it open() would wait for the rows and the skeleton would be gone.
    SuppliesPhoneView* phone = open(QStringLiteral("admin"), 600);
    QVERIFY(phone);
    // Checked at once and not retried, because the skeleton has to be there before the reply
    // lands.
    QCOMPARE(phone->list()->shown(), CardListView::Shown::skeleton);
    QCOMPARE(phone->list()->skeletonRects().size(), 6);
    for (const CatalogListItemCardData& card : phone->list()->skeletonCards()) QCOMPARE(card.title, QStringLiteral("Sample Product"));
    QTRY_COMPARE(phone->model()->rowCount(), 2);
    QCOMPARE(phone->list()->shown(), CardListView::Shown::rows);
    const QModelIndex first = phone->model()->index(0);
    QCOMPARE(first.data(ListRoles::automationId).toString(), QStringLiteral("supply_row_7"));
    const auto card = first.data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
    QCOMPARE(card.title, QStringLiteral("Flour"));
    QCOMPARE(card.subtitle.value_or(QString()), QStringLiteral("Acme"));
    QCOMPARE(card.secondSubtitle.value_or(QString()), QStringLiteral("Baking"));
    QCOMPARE(card.ribbon->label, QStringLiteral("LOW"));
    QCOMPARE(card.ribbon->side, StatusRibbonSide::left);
    QVERIFY(card.hasTitleTap);
    const auto second = phone->model()->index(1).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
    QCOMPARE(second.subtitle.value_or(QString()), QStringLiteral("SG-8"));
    QCOMPARE(second.ribbon->label, QStringLiteral("OUT"));
    QVERIFY(!second.secondSubtitle);
  }

  void keywordSearchKeepsTheStoreHistory() {
    SuppliesPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    QTest::mouseClick(phone->searchButton(), Qt::LeftButton);
    KeywordSearchScreen* search = nullptr;
    // The search page is looked up under the holder, since it opens as a page of its own and not
    // inside the phone view.
    QTRY_VERIFY((search = _holder->findChild<KeywordSearchScreen*>()) != nullptr);
    QVERIFY(!_screen->isSearchOpen());  // the bar opens only once a keyword comes back
    // The spaces around the keyword must be gone in all three places it reaches: the request, the
    // search field and the stored history.
    search->submit(QStringLiteral(" flour "));
    QTRY_VERIFY(_screen->isSearchOpen());
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 2);
    QCOMPARE(suppliesListLoads(*_server).last()["keyword"], Json("flour"));
    QCOMPARE(phone->searchField()->text(), QStringLiteral("flour"));
    QCOMPARE(KeywordSearchHistoryStorage::load(QStringLiteral("5")), QStringList{"flour"});
    // The toggle closes the bar and clears the search.
    QTest::mouseClick(phone->searchButton(), Qt::LeftButton);
    QVERIFY(!_screen->isSearchOpen());
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 3);
    // A cleared keyword is still sent, as an empty string; the key does not disappear from the
    // body.
    QCOMPARE(suppliesListLoads(*_server).last()["keyword"], Json(""));
  }

  void letterRailAndItsHint() {
    // Set before open(), which hands the stubs to the server ahead of the page's first requests.
    _stubs.counterSetting = Json{{"show_alphabet_filters", true}};
    SuppliesPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    // Retried, because open() waits for the list load only and not for the rail to appear.
    QTRY_VERIFY(phone->alphabetRail()->isVisibleTo(phone));
    AlphabetRail* rail = phone->alphabetRail();
    QTest::mouseClick(rail->lettersWidget(), Qt::LeftButton, {}, rail->letterRect(QStringLiteral("B")).center());
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 2);
    // Picking a letter opens the search bar too, but the letter shows as the field's placeholder
    // and not as typed text.
    QVERIFY(_screen->isSearchOpen());
    QCOMPARE(phone->searchField()->placeholderText(), QStringLiteral("Letter: B"));
    QCOMPARE(suppliesListLoads(*_server).last()["filters"]["name_starts_with"], Json("B"));
    QAction* clear = phone->searchField()->findChild<QAction*>(QStringLiteral("supplies_search_clear"));
    QVERIFY(clear && clear->isVisible());
    clear->trigger();
    // The bar closes within the trigger itself, while the reload it causes arrives later and has
    // to be waited for.
    QVERIFY(!_screen->isSearchOpen());
    QTRY_COMPARE(suppliesListLoads(*_server).size(), 3);
    // Unlike the keyword, a cleared letter is left out of the filters altogether.
    QVERIFY(!suppliesListLoads(*_server).last()["filters"].contains("name_starts_with"));
    QCOMPARE(phone->searchField()->placeholderText(), QStringLiteral("Search supplies..."));
  }

  // Both roles must see neither "Price" nor "Wholesale"; only the "Cost" line depends on the role.
  void detailsSheetShowsNoPrices_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("cost");
    QTest::newRow("admin") << "admin" << true;
    QTest::newRow("inventory clerk") << "inventory clerk" << false;
  }
  void detailsSheetShowsNoPrices() {
    QFETCH(QString, role);
    QFETCH(bool, cost);
    Json row = suppliesTestRow(7, "Flour");
    // The row carries both amounts, so a text missing from the sheet means it was held back and
    // not that there was no value to show.
    row["price"] = 99;
    row["cost_price"] = 40;  // read as the stock cost
    _stubs.rows = Json::array({row});
    SuppliesPhoneView* phone = open(role);
    QVERIFY(phone);
    QTRY_COMPARE(phone->model()->rowCount(), 1);
    // The title tap is made by calling the handler with row 0 and the zone name, so the test does
    // not depend on where the title is painted.
    phone->_openRowZone(0, QStringLiteral("title_info"));
    VariantDetailsSheet* sheet = nullptr;
    QTRY_VERIFY((sheet = _holder->findChild<VariantDetailsSheet*>()) != nullptr);
    // The texts are read just once, so the sheet gets time to fill. Read too early, an empty sheet
    // would pass the checks for missing texts.
    QTest::qWait(50);
    const QStringList texts = supPhoneTexts(sheet);
    QVERIFY2(!texts.contains(QStringLiteral("Price")), qPrintable(texts.join('|')));
    QVERIFY(!texts.contains(QStringLiteral("Wholesale")));
    QCOMPARE(texts.contains(QStringLiteral("Cost")), cost);
  }

  void addSupplyByRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("shown");
    QTest::newRow("admin") << "admin" << true;
    // The role is capitalised here but lower case in the details test, so the button must not
    // depend on the lower-case spelling.
    QTest::newRow("inventory clerk") << "Inventory Clerk" << true;
    QTest::newRow("cashier") << "cashier" << false;
  }
  void addSupplyByRole() {
    QFETCH(QString, role);
    QFETCH(bool, shown);
    SuppliesPhoneView* phone = open(role);
    QVERIFY(phone);
    // findChild() also returns hidden widgets, so for a cashier the button must not exist at all.
    // addButton() is used only once the button is known to be there.
    QCOMPARE(phone->findChild<PrimaryButton*>(QStringLiteral("add_supply_button")) != nullptr, shown);
    if (shown) QCOMPARE(phone->addButton()->label(), QStringLiteral("Add Supply"));
  }

  void aCardOpensTheVariantPage() {
    SuppliesPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    QTRY_COMPARE(phone->model()->rowCount(), 2);
    // Gives the new rows time to be laid out, so visualRect() below returns the place where the
    // card really is.
    QTest::qWait(50);
    CardListView* list = phone->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(phone->model()->index(1)).center());
    // Index 1 is the second card, whose id 2 ends the path.
    QTRY_COMPARE(_router->currentLocation(), QStringLiteral("/pos/supplies/variants/2"));
  }

  void nextPageNearTheEndAndTheEmptyText() {
    _stubs.rows = supPhoneRows(20);
    // Matches only bodies that ask for page 2 and must stay in force beside the general route
    // open() adds afterwards. The 200 ms delay keeps this page pending while the loop below goes
    // on scrolling.
    _server->on("POST", kSuppliesTestPrefix + "products/search", Json{{"page", 2}})
        .reply(200, suppliesTestPage(supPhoneRows(20, 100), 2, 2, 40))
        .delay(std::chrono::milliseconds(200));
    _pageOneLast = 2;
    SuppliesPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    QTRY_COMPARE(phone->model()->rowCount(), 20);
    QScrollBar* bar = phone->list()->verticalScrollBar();
    // With a range above 400, the halfway point is more than 200 pixels from the end, which must
    // be too far to ask for the next page.
    QVERIFY(bar->maximum() > 400);
    bar->setValue(bar->maximum() / 2);
    QTest::qWait(30);
    QCOMPARE(suppliesListLoads(*_server).size(), 1);
    // Steps from 150 to 30 pixels before the end while page two is pending. However many of the
    // five steps ask for more, only one request may go out, so the load count ends at 2.
    for (int i = 0; i < 5; ++i) {
      bar->setValue(bar->maximum() - 150 + i * 30);
      QCoreApplication::processEvents();
    }
    QTRY_COMPARE(phone->model()->rowCount(), 40);
    QCOMPARE(suppliesListLoads(*_server).size(), 2);

    // Registered after the first two pages are in, so the letter's load gets an empty page. The
    // letter is given as "q" and the message must show it as "Q".
    _server->on("POST", kSuppliesTestPrefix + "products/search").reply(200, suppliesTestPage(Json::array()));
    _screen->controller()->selectLetter(QStringLiteral("q"));
    QTRY_COMPARE(phone->list()->shown(), CardListView::Shown::empty);
    QCOMPARE(phone->list()->shownMessage(), QStringLiteral("No variants starting with Q"));
  }

 private:
  // Signs in, stubs the server and shows the supplies page at phone size. Role and replies must be
  // ready before the router goes to the page, because the page loads as it opens. Returns null
  // when the screen or its first load does not turn up in time, so callers check the result first.
  // With a delay it returns as soon as loading has begun, without waiting for rows.
  SuppliesPhoneView* open(const QString& role, int pageDelayMs = 0) {
    signInAs(role);
    stubSuppliesListStart(*_server, _stubs);
    auto& route = _server->on("POST", kSuppliesTestPrefix + "products/search")
                      .reply(200, suppliesTestPage(_stubs.rows, 1, _pageOneLast, -1));
    if (pageDelayMs > 0) route.delay(std::chrono::milliseconds(pageDelayMs));
    _holder = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(_holder.get());
    layout->setContentsMargins(0, 0, 0, 0);
    _router = std::make_unique<AppRouter>(_env->auth());
    layout->addWidget(_router->rootNavigator());
    // Sized before it is shown, so the page is narrow from its first layout.
    _holder->resize(390, 844);
    _holder->show();
    if (!QTest::qWaitForWindowExposed(_holder.get())) qWarning("window not exposed");
    _router->go(SuppliesScreen::basePath);
    // The predicate also stores the screen it finds in `_screen`, which the tests use afterwards.
    if (!QTest::qWaitFor([&] { return (_screen = _holder->findChild<SuppliesScreen*>()) != nullptr; })) return nullptr;
    auto* phone = qobject_cast<SuppliesPhoneView*>(_screen->host()->phoneView());
    if (pageDelayMs > 0) {
      QTest::qWaitFor([&] { return _screen->controller()->isLoading(); });
      return phone;
    }
    // Both conditions are needed: before the first request the controller is not loading either,
    // and a logged request alone may still be waiting for its reply.
    if (!QTest::qWaitFor([&] { return suppliesListLoads(*_server).size() >= 1 && !_screen->controller()->isLoading(); }))
      return nullptr;
    QTest::qWait(30);
    return phone;
  }

  SuppliesTestStubs _stubs;
  int _pageOneLast = 1;
  // Declared before the router, so that if cleanup() has not reset them the router is still
  // destroyed first.
  std::unique_ptr<QWidget> _holder;
  std::unique_ptr<AppRouter> _router;
  // Owned by the widget tree; the QPointer turns null when the page is destroyed and does not
  // dangle between tests.
  QPointer<SuppliesScreen> _screen;
};

TAVORO_TEST_MAIN(TstSuppliesPhoneView)
#include "tst_supplies_phone_view.moc"
