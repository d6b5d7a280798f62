// The inventory page without desktop chrome, at 420 × 860 under the router, against the fake
// server: the tab strip by role, the chip bar's rules per tab, the search page and its history, the
// letter rail, the skeleton, the empty list's pull, what a card opens per tab, the price action
// by role and the next page asked once near the end.
#include "screens/admin/inventory/inventory_screen.h"
#include "screens/admin/inventory/widgets/inventory_edit_price_form.h"
#include "screens/admin/inventory/widgets/inventory_phone_list.h"
#include "screens/admin/inventory/widgets/inventory_phone_view.h"
#include "screens/admin/inventory/records/transfer_record_details.h"
#include "screens/admin/inventory/widgets/variance_resolve_form.h"

#include "app/router/app_router.h"
#include "app/storage/preferences.h"
#include "inventory_record_test_env.h"
#include "locator.h"
#include "screens/admin/shared/card_list_view.h"
#include "shared/storage/keyword_search_history_storage.h"
#include "test_registry.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/catalog/alphabet_rail.h"
#include "widgets/shared/catalog/variant_details_sheet.h"
#include "widgets/shared/date_range/app_date_range_panel.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/responsive_host.h"

#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QPushButton>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// hold() gives the window this size before it is shown, so the page is laid out narrow from its
// first paint.
const QSize kInvPhoneSize{420, 860};
// The 5 is the id of the store that open() selects. Routes and request counts are both built on
// this prefix, so a different store id would leave every route unmatched.
const QByteArray kInvPhonePrefix = "/admin/5/inventory/";

// Wraps rows in the server's paging envelope. A negative total means "as many as the rows"; an
// explicit one may differ, as in open(), where no rows with a total of 41 feed the count on "All
// Items". The next and previous flags follow from the page numbers: page 2 of 3 has both.
Json invPhonePage(const Json& rows, int page = 1, int lastPage = 1, int total = -1) {
  return Json{{"data", Json{{"data", rows},
                            {"total", total < 0 ? int(rows.size()) : total},
                            {"page", page},
                            {"last_page", lastPage},
                            {"limit", 20},
                            {"has_next_page", page < lastPage},
                            {"has_previous_page", page > 1}}}};
}

// Builds variants with consecutive ids. Two pages in one test need ranges that don't overlap: 20
// rows from 11 give 11 to 30, and 20 from 100 give 100 to 119. The default first id, 11, is the
// one the "all items" row of aCardOpensItsRecord expects in its location.
Json invPhoneVariants(int count, int firstId = 11) {
  Json rows = Json::array();
  for (int i = 0; i < count; ++i)
    rows.push_back(Json{{"id", firstId + i}, {"name", "Variant " + std::to_string(firstId + i)}, {"price", 10},
                        {"availability", "IN_STOCK"}, {"product", Json{{"id", 900 + i}, {"name", "Rice"}}}});
  return rows;
}

// Keeps the bar's own order, so a comparison with a list checks the sequence of the chips as well
// as their text.
QStringList invPhoneChipLabels(ActiveFiltersBar* bar) {
  QStringList labels;
  for (const ActiveFilter& chip : bar->filters()) labels << chip.label;
  return labels;
}

// A shown phone-sized window holding the router's navigator.
struct InvPhoneWindow {
  // The layout makes the held content a child of this window. Destroying the window first would
  // delete the navigator while its router still exists, which is why cleanup() resets the router
  // before the holder.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  void hold(QWidget* content) {
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    window->resize(kInvPhoneSize);
    window->show();
    // A window that isn't exposed in time only logs a warning; the test goes on and its own checks
    // decide.
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
  }
};

}  // namespace

// Each test sets the reply members or calls tab() first, then open(), which turns them into routes
// and starts the page. Changing _variantRows, _variantLastPage or _alphabet after open() has no
// effect, because the routes are already built.
class TstInventoryPhoneView : public InventoryRecordTest {
  Q_OBJECT

 private slots:
  // Qt Test runs all tests on one object, and runs this before each test and each data row, so
  // whatever a previous test left in the members has to be reset here.
  void init() {
    _variantRows = Json();
    _variantLastPage = 1;
    _alphabet = false;
    _served.clear();
    QVERIFY(startInventoryEnv());
    // Preferences outlive a single test, so a leftover history for store 5 would break the exact
    // comparison in searchPageKeepsTheStoreHistory.
    Preferences::remove(KeywordSearchHistoryStorage::storeKey(KeywordSearchHistoryStorage::scope, QStringLiteral("5")));
  }
  // Tears down from the user to the used: the router holds the environment's auth and must go
  // before stopInventoryEnv().
  void cleanup() {
    _router.reset();
    _holder.reset();
    // The locator is shared by the whole process, so a controller left registered would still be
    // there when the next test opens its page.
    Locator::instance().remove(typeid(InventoryController));
    stopInventoryEnv();
  }

  void tabStripFollowsTheRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("stores");
    QTest::addColumn<QStringList>("labels");  // empty: no strip
    // Two stores and still no strip: here the role decides, not the number of stores.
    QTest::newRow("cashier") << "cashier" << 2 << QStringList();
    // With one store the strip has no "Transfers", so "Stock Count" sits at position 4. The
    // numbers 41 and 5 are the totals of the limit 1 replies in open().
    QTest::newRow("manager, one store")
        << "manager" << 1
        << QStringList{"All Items (41)", "Fast Moving", "Variance (5)", "Movements", "Stock Count", "Restock Receipts"};
    // "Transfers" appears at position 4 and pushes "Stock Count" to 5.
    QTest::newRow("admin, two stores") << "admin" << 2
                                       << QStringList{"All Items (41)", "Fast Moving", "Variance (5)", "Movements",
                                                      "Transfers", "Stock Count", "Restock Receipts"};
  }
  void tabStripFollowsTheRole() {
    QFETCH(QString, role);
    QFETCH(int, stores);
    QFETCH(QStringList, labels);
    InventoryPhoneView* phone = open(role, stores);
    QVERIFY(phone);
    if (labels.isEmpty()) {
      QVERIFY(!phone->tabStrip()->isVisibleTo(phone));
      return;
    }
    QVERIFY(phone->tabStrip()->isVisibleTo(phone));
    QCOMPARE(phone->tabStrip()->height(), InventoryPhoneView::tabStripHeight);
    // Retried because open() waits for the stock list only; the counts in the labels come from
    // separate replies that may land later.
    QTRY_COMPARE(phone->tabBar()->shownLabels(), labels);
    // The position of "Stock Count" selects its controller tab, whatever the strip leaves out.
    const int before = _server->hits("POST", kInvPhonePrefix + "stock-count/search");
    // For the manager this selects position 4, yet the controller must end on the stock count tab,
    // number 5 in aCardOpensItsRecord_data. Passing the strip's position straight through would
    // load the transfers instead.
    phone->tabBar()->controller()->setIndex(int(labels.indexOf(QStringLiteral("Stock Count"))));
    QTRY_COMPARE(_screen->controller()->tabIndex(), int(InventoryController::stockCountTab));
    QTRY_COMPARE(_server->hits("POST", kInvPhonePrefix + "stock-count/search"), before + 1);
    // The strip must keep its own position after the controller's tab changes: 4 for the manager,
    // not 5.
    QCOMPARE(phone->tabBar()->controller()->index(), int(labels.indexOf(QStringLiteral("Stock Count"))));
  }

  // "All Items" shows the bar from the start with the status chip; removing it lists every
  // status. On Movements the bar shows the date and type chips before the stock chips, and its
  // "Clear" clears only the movement filters.
  void chipBarFollowsTheTab() {
    InventoryPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    InventoryController* ctrl = _screen->controller();
    QVERIFY(phone->chipBar()->isVisibleTo(phone));
    QCOMPARE(invPhoneChipLabels(phone->chipBar()), QStringList{"Status: Active"});
    QVERIFY(phone->filterButton()->isVisibleTo(phone) && phone->filterButton()->isActive());
    QVERIFY(!phone->dateRangeButton()->isVisibleTo(phone));

    // Taken before the chip is removed, so the retry below waits for the search this removal
    // causes and lastStockBody() then reads that very request.
    const int searches = stockSearches();
    phone->chipBar()->filters().first().onRemove();
    QTRY_COMPARE(stockSearches(), searches + 1);
    QVERIFY(!lastStockBody()["filters"].contains("status"));
    QVERIFY(!phone->chipBar()->isVisibleTo(phone));
    QVERIFY(!phone->filterButton()->isActive());
    // Clearing goes back to the default, which is the Active status, and not to an empty filter.
    // The chip therefore returns.
    ctrl->clearFilters();
    QTRY_COMPARE(invPhoneChipLabels(phone->chipBar()), QStringList{"Status: Active"});

    ctrl->selectTab(InventoryController::movementsTab);
    // The Active status is still selected here, but on Movements a stock filter alone doesn't
    // bring up the bar.
    QTRY_VERIFY(!phone->chipBar()->isVisibleTo(phone));
    QVERIFY(phone->dateRangeButton()->isVisibleTo(phone));
    QVERIFY(!phone->filterButton()->isVisibleTo(phone));
    const QDate day(2026, 3, 2);
    ctrl->applyMovementsDateRange(AppDateRange(day, day));
    // Calls the screen's handler directly with the value a filter choice would deliver, so no
    // filter sheet has to be opened.
    _screen->_onMovementFilterValuesChanged(AppFilterValues{{QStringLiteral("type"), QStringLiteral("Stock In")}});
    QTRY_VERIFY(phone->chipBar()->isVisibleTo(phone));
    const QStringList chips = invPhoneChipLabels(phone->chipBar());
    QCOMPARE(chips.size(), 3);
    // Only the prefix is compared, which leaves the wording of the date itself open.
    QVERIFY(chips.at(0).startsWith(QStringLiteral("Date: ")));
    QCOMPARE(chips.mid(1), (QStringList{"Type: Stock In", "Status: Active"}));

    QTest::mouseClick(phone->chipBar()->clearLink(), Qt::LeftButton);
    QTRY_VERIFY(!phone->chipBar()->isVisibleTo(phone));
    QVERIFY(!ctrl->movementType && !ctrl->movementDateRange.start());
    // The status survives the clearing even though the bar is now hidden: without movement filters
    // it has no reason to show on this tab.
    QCOMPARE(ctrl->selectedStatus.value_or(QString()), QStringLiteral("Active"));
  }

  // The Movements date button opens the period sheet; an applied period filters the movements.
  void dateRangeButtonFiltersTheMovements() {
    InventoryPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    _screen->controller()->selectTab(InventoryController::movementsTab);
    // The tab's own first load must be over before the requests are counted. Otherwise that load
    // could account for the extra one expected after apply().
    QTRY_VERIFY(!_screen->controller()->isLoading());
    QCOMPARE(phone->dateRangeButton()->toolTip(), QStringLiteral("Date range"));
    const int before = _server->hits("POST", kInvPhonePrefix + "movements/search");
    QTest::mouseClick(phone->dateRangeButton(), Qt::LeftButton);
    AppDateRangePanel* panel = nullptr;
    // Searched from the window, not from the phone view, because the sheet opens over the page.
    // The retry leaves time for it to be built.
    QTRY_VERIFY((panel = _holder->window->findChild<AppDateRangePanel*>()) != nullptr);
    panel->choosePreset(AppDateRangePreset::today);
    panel->apply();
    QTRY_COMPARE(_server->hits("POST", kInvPhonePrefix + "movements/search"), before + 1);
    Json filters;
    // Each match overwrites the previous one, so the filters of the latest movements request
    // remain.
    for (const RecordedRequest& request : _server->requests())
      if (request.path == kInvPhonePrefix + "movements/search") filters = request.json()["filters"];
    QVERIFY(filters.contains("start_date") && filters.contains("end_date"));
    QTRY_VERIFY(phone->dateRangeButton()->showsDot());
    QVERIFY(invPhoneChipLabels(phone->chipBar()).first().startsWith(QStringLiteral("Date: ")));
  }

  // A keyword from the search page turns search mode on and lands in the store's history; a lone
  // letter is searched but not kept.
  void searchPageKeepsTheStoreHistory() {
    InventoryPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    const QString key = KeywordSearchHistoryStorage::storeKey(KeywordSearchHistoryStorage::scope, QStringLiteral("5"));
    QCOMPARE(key, QStringLiteral("product_catalog_search_history_5"));
    // The search toggle and bar are named by what they do, not by their identifiers.
    QCOMPARE(phone->searchButton()->accessibleName(), QStringLiteral("Search inventory"));
    QCOMPARE(phone->searchField()->accessibleName(), QStringLiteral("Search inventory"));
    // The order matters: "bo" leaves the page in search mode, so the second round first goes
    // through the closing branch and then searches for "b".
    for (const QString& typed : {QStringLiteral("bo"), QStringLiteral("b")}) {
      if (_screen->isSearchMode()) {  // the second round: the close button leaves search mode first
        const int before = stockSearches();
        QTest::mouseClick(phone->searchButton(), Qt::LeftButton);
        QVERIFY(!_screen->isSearchMode());
        QVERIFY(!phone->searchField()->isVisibleTo(phone));
        // Leaving search mode reloads the list once, with an empty keyword, so the old results
        // don't stay on screen.
        QTRY_COMPARE(stockSearches(), before + 1);
        QCOMPARE(lastStockBody()["keyword"], Json(""));
      }
      QTest::mouseClick(phone->searchButton(), Qt::LeftButton);
      KeywordSearchScreen* search = nullptr;
      QTRY_VERIFY((search = _holder->window->findChild<KeywordSearchScreen*>()) != nullptr);
      const int searches = stockSearches();
      search->submit(typed);
      QTRY_VERIFY(_screen->isSearchMode());
      QTRY_COMPARE(stockSearches(), searches + 1);
      QCOMPARE(lastStockBody()["keyword"], Json(typed.toStdString()));
      QCOMPARE(phone->searchField()->text(), typed);
      QVERIFY(phone->searchField()->isVisibleTo(phone));
      // The closed page may be deleted or merely hidden, and both count. Without this wait the
      // next round could find the old search page and submit to it.
      QTRY_VERIFY(!_holder->window->findChild<KeywordSearchScreen*>() || !_holder->window->findChild<KeywordSearchScreen*>()->isVisible());
    }
    QCOMPARE(KeywordSearchHistoryStorage::load(QStringLiteral("5")), QStringList{"bo"});
    // Reads the raw preference as well, which ties the history that load() returned to the key of
    // this store.
    QVERIFY(!Preferences::text(key).value_or(QString()).isEmpty());
  }

  // A first tap on a letter filters by it and turns search mode on; a second tap on the same
  // letter removes the filter. Each tap costs one search.
  void letterRailPicksAndClears() {
    // Has to be set before open(), which copies it into the counter settings reply.
    _alphabet = true;
    InventoryPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    InventoryController* ctrl = _screen->controller();
    QTRY_VERIFY(phone->alphabetRail()->isVisibleTo(phone));
    // Clicks at the letter's painted position, so the rail's hit testing is exercised too.
    auto pick = [&](const QString& letter) {
      AlphabetRail* rail = phone->alphabetRail();
      QTest::mouseClick(rail->lettersWidget(), Qt::LeftButton, {}, rail->letterRect(letter).center());
    };
    int searches = stockSearches();
    pick(QStringLiteral("B"));
    QTRY_COMPARE(stockSearches(), searches + 1);
    QVERIFY(_screen->isSearchMode());
    QCOMPARE(ctrl->selectedLetter().value_or(QString()), QStringLiteral("B"));
    QCOMPARE(phone->searchField()->placeholderText(), QStringLiteral("Letter: B"));
    QCOMPARE(lastStockBody()["filters"]["name_starts_with"], Json("B"));
    QVERIFY(phone->alphabetRail()->isHighlighted(QStringLiteral("B")));
    searches = stockSearches();
    pick(QStringLiteral("B"));
    QTRY_COMPARE(stockSearches(), searches + 1);
    QVERIFY(!ctrl->selectedLetter());
    // The general hint comes back once no letter is selected; until then the field's placeholder
    // names the letter.
    QCOMPARE(phone->searchField()->placeholderText(), QStringLiteral("Search inventory..."));
    QVERIFY(!lastStockBody()["filters"].contains("name_starts_with"));
    // Only on "All Items".
    ctrl->selectTab(InventoryController::fastMoving);
    QTRY_VERIFY(!phone->alphabetRail()->isVisibleTo(phone));
  }

  // init() leaves _alphabet false, so the settings reply turns the rail off.
  void railNeedsTheCounterSetting() {
    InventoryPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    // The settings reply may arrive after open() returns. Checking at once could pass simply
    // because the rail had not been told anything yet.
    QTest::qWait(50);
    QVERIFY(!phone->alphabetRail()->isVisibleTo(phone));
  }

  // Six placeholder cards from the sample variant while a first page loads, on any tab.
  void skeletonWhileAFirstPageLoads() {
    // Registered through tab() before open(), so open() leaves this route alone. The 800 ms delay
    // is the time in which the skeleton can be seen.
    tab("fast-moving/search")
        .reply(200, invPhonePage(Json::array()))
        .delay(std::chrono::milliseconds(800));
    InventoryPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    // Three real cards are showing first, so the skeleton has to replace rows of another tab and
    // not just fill a blank list.
    QTRY_COMPARE(phone->model()->rowCount(), 3);
    _screen->controller()->selectTab(InventoryController::fastMoving);
    QTRY_COMPARE(phone->list()->shown(), CardListView::Shown::skeleton);
    QCOMPARE(phone->list()->skeletonRects().size(), 6);
    // The expected title comes from the same function that builds real cards, applied to the
    // sample variant, so a change of the title format doesn't break this check.
    const CatalogListItemCardData expected = inventoryVariantCardData(inventorySkeletonVariant(), false, false);
    for (const CatalogListItemCardData& card : phone->list()->skeletonCards()) QCOMPARE(card.title, expected.title);
    QVERIFY(expected.title.contains(QStringLiteral("Sample Product")));
    QTRY_COMPARE(phone->list()->shown(), CardListView::Shown::empty);
    QCOMPARE(phone->list()->shownMessage(), QStringLiteral("No fast moving items found"));
  }

  // A page of the tab left behind does not end the loading of the tab now shown.
  void aTabLeftWhileLoadingKeepsTheSkeleton() {
    tab("fast-moving/search").reply(200, invPhonePage(Json::array())).delay(std::chrono::milliseconds(900));
    InventoryPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    // Replaced only after open(), so the first load stays fast and just the refresh below is slow.
    _server->on("POST", kInvPhonePrefix + "products/search").reply(200, invPhonePage(invPhoneVariants(3)))
        .delay(std::chrono::milliseconds(200));
    const int searches = stockSearches();
    _screen->controller()->refresh();
    // Waits until the server has the stock request. Only then is a reply certain to be under way
    // when the tab changes.
    QTRY_COMPARE(stockSearches(), searches + 1);
    _screen->controller()->selectTab(InventoryController::fastMoving);
    // Counted from the switch, the stock reply is due within about 200 ms and the fast-moving one
    // at about 900 ms, so 450 ms falls between them.
    QTest::qWait(450);  // the stocks page has landed, the fast-moving one not yet
    QCOMPARE(_screen->controller()->variants().size(), 3);
    QVERIFY(_screen->controller()->isLoading());
    QCOMPARE(phone->list()->shown(), CardListView::Shown::skeleton);
    QTRY_COMPARE(phone->list()->shown(), CardListView::Shown::empty);
  }

  // A tab whose load failed shows the failure with "Retry", never its empty text; "Retry" loads it
  // again and a page that arrives replaces the error.
  void failedTabShowsItsErrorAndRetries() {
    // The message in this body is the text the list must show in its error state.
    tab("fast-moving/search").reply(500, Json{{"message", "Fast movers are down"}});
    InventoryPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    _screen->controller()->selectTab(InventoryController::fastMoving);
    CardListView* list = phone->list();
    QTRY_COMPARE(list->shown(), CardListView::Shown::error);
    QCOMPARE(list->shownMessage(), QStringLiteral("Fast movers are down"));
    QVERIFY(list->errorState() && list->errorState()->isVisible());
    auto* retry = list->errorState()->findChild<QPushButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    // The good reply has to be in place before the click, since "Retry" sends its request to the
    // same path.
    tab("fast-moving/search").reply(200, invPhonePage(Json::array()));
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(list->shown(), CardListView::Shown::empty);
    QCOMPARE(list->shownMessage(), QStringLiteral("No fast moving items found"));
    // The error widget exists only while there is an error; its removal may follow the change of
    // state, hence the retry.
    QTRY_VERIFY(!list->errorState());
  }

  // With no card to drag, pulling the empty list down must still reload it, exactly once.
  void emptyListStillRefreshes() {
    // An empty array means "no rows". A null value would make open() serve its three default
    // variants.
    _variantRows = Json::array();
    InventoryPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    CardListView* list = phone->list();
    QTRY_COMPARE(list->shown(), CardListView::Shown::empty);
    QCOMPARE(list->shownMessage(), QStringLiteral("No variants found"));
    const int before = stockSearches();
    QWidget* viewport = list->viewport();
    // Pulls from y 40 to y 220, 180 pixels in nine moves of 20 after the first, and releases
    // there.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(200, 40));
    for (int y = 60; y <= 220; y += 20) {
      // Built by hand to state that the left button is held during the move. Without it the move
      // would be a hover and not a drag.
      QMouseEvent move(QEvent::MouseMove, QPointF(200, y), viewport->mapToGlobal(QPointF(200, y)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(200, 220));
    QTRY_COMPARE(stockSearches(), before + 1);
  }

  // The tab index is the controller's number, not a position on the strip. An empty path means the
  // test relies on the default variants from open().
  void aCardOpensItsRecord_data() {
    QTest::addColumn<int>("tabIndex");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<Json>("row");
    QTest::addColumn<QString>("location");  // empty: an overlay opens instead
    QTest::newRow("all items") << 0 << QByteArray() << Json() << "/pos/inventory/variants/11";
    // The variant and product ids differ on purpose: the location must carry 21, the variant, and
    // not 7.
    QTest::newRow("fast moving") << 1 << QByteArray("fast-moving/search")
                                 << Json{{"variant_id", 21}, {"product_id", 7}, {"rank", 1}, {"product_name", "Tea"}}
                                 << "/pos/inventory/variants/21";
    QTest::newRow("variance") << 2 << QByteArray("stock-count/variance/search")
                              << Json{{"id", 41}, {"expected_quantity", 5}, {"counted_quantity", 3}, {"difference", -2}}
                              << "";
    QTest::newRow("movements") << 3 << QByteArray("movements/search")
                               << Json{{"id", 31}, {"movement_type", "stock_in"}, {"quantity", 4}}
                               << "/pos/inventory/movements/31";
    QTest::newRow("transfers") << 4 << QByteArray("transfers/search") << Json{{"id", 44}, {"reference", "TR-44"}}
                               << "";
    QTest::newRow("stock count") << 5 << QByteArray("stock-count/search") << Json{{"id", 51}, {"code", "SC-51"}}
                                 << "/pos/inventory/stock-counts/51";
    QTest::newRow("restock receipts") << 6 << QByteArray("goods-receipts/search") << Json{{"id", 61}, {"code", "GR-61"}}
                                      << "/pos/inventory/goods-receipts/61";
  }
  void aCardOpensItsRecord() {
    QFETCH(int, tabIndex);
    QFETCH(QByteArray, path);
    QFETCH(Json, row);
    QFETCH(QString, location);
    // The row has to be registered before open(), which would otherwise fill the tab with an empty
    // page.
    if (!path.isEmpty()) tab(path.constData()).reply(200, invPhonePage(Json::array({row})));
    // An admin with two stores has every tab on the strip, "Transfers" included.
    InventoryPhoneView* phone = open(QStringLiteral("admin"), 2);
    QVERIFY(phone);
    _screen->controller()->selectTab(tabIndex);
    QTRY_VERIFY(!_screen->controller()->isLoading() && phone->model()->rowCount() >= 1);
    CardListView* list = phone->list();
    const QRect card = list->visualRect(phone->model()->index(0));
    // Aims off the centre because parts of a card, such as the details icon and the price, have
    // click zones with actions of their own. A hit on one of them would not open the record.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(card.center().x() - 40, card.center().y() + 10));
    if (!location.isEmpty()) {
      QTRY_COMPARE(_router->currentLocation(), location);
    } else if (tabIndex == InventoryController::variance) {
      QTRY_VERIFY(_holder->window->findChild<VarianceResolveForm*>() != nullptr);
    } else {
      QTRY_VERIFY(_holder->window->findChild<TransferRecordDetailsScreen*>() != nullptr);
    }
  }

  // The price button is painted for roles that manage inventory only, and opens the price form.
  void priceActionOnlyForManagers_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("priced");
    QTest::newRow("cashier") << "cashier" << false;
    // The action goes by the particular role, not by how senior it sounds: "super admin" has none,
    // while "inventory clerk" does.
    QTest::newRow("super admin") << "super admin" << false;
    QTest::newRow("inventory clerk") << "inventory clerk" << true;
  }
  void priceActionOnlyForManagers() {
    QFETCH(QString, role);
    QFETCH(bool, priced);
    InventoryPhoneView* phone = open(role);
    QVERIFY(phone);
    QTRY_COMPARE(phone->model()->rowCount(), 3);
    QCOMPARE(bool(phone->model()->cardAt(0).trailingIcon), priced);
    CardListView* list = phone->list();
    const QRect card = list->visualRect(phone->model()->index(0));
    // The zones are relative to the card, so each is moved by the card's top left corner before a
    // click. A zone at (300, 20) in a card at (0, 100) is hit around (300, 120) in the viewport.
    const QVariantMap zones = phone->model()->index(0).data(ListRoles::clickZones).toMap();
    if (!priced) {
      // The details icon answers every role, and opens the variant's sheet in place.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, zones.value("title_info").toRect().translated(card.topLeft()).center());
      QTRY_VERIFY(_holder->window->findChild<VariantDetailsSheet*>() != nullptr);
      QCOMPARE(_router->currentLocation(), QStringLiteral("/pos/inventory"));
      return;
    }
    const QRect zone = zones.value("trailing").toRect();
    // An empty rectangle would still give a point to click, and the failure would then show up
    // only later as a missing form.
    QVERIFY(!zone.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, zone.translated(card.topLeft()).center());
    QTRY_VERIFY(_holder->window->findChild<QWidget*>(QStringLiteral("price_retail_field")) != nullptr);
    // The unchanged location shows that the form opened over the page and no route was pushed.
    QCOMPARE(_router->currentLocation(), QStringLiteral("/pos/inventory"));
    // The price text is the same action.
    QVERIFY(zones.contains("price"));
  }

  // Scrolling near the end asks for page 2 once while it loads.
  void nextPageAskedOnceNearTheEnd() {
    _variantRows = invPhoneVariants(20);
    _variantLastPage = 3;
    // The 300 ms delay keeps page 2 loading through the whole scroll loop below, which is when a
    // repeated request could slip out.
    _server->on("POST", kInvPhonePrefix + "products/search", Json{{"page", 2}, {"limit", 20}})
        .reply(200, invPhonePage(invPhoneVariants(20, 100), 2, 3, 60))
        .delay(std::chrono::milliseconds(300));
    InventoryPhoneView* phone = open(QStringLiteral("manager"));
    QVERIFY(phone);
    QTRY_COMPARE(phone->model()->rowCount(), 20);
    QScrollBar* bar = phone->list()->verticalScrollBar();
    // Over 400 pixels of travel, the halfway point is more than 200 from the end, clearly apart
    // from the last 150 that the loop covers.
    QVERIFY(bar->maximum() > 400);
    bar->setValue(bar->maximum() / 2);
    QTest::qWait(20);
    QCOMPARE(pageRequests(2), 0);
    // Stops at 150, 120, 90, 60 and 30 pixels before the end. Each stop could trigger a load, but
    // the one in flight must suppress the others.
    for (int i = 0; i < 5; ++i) {
      bar->setValue(bar->maximum() - 150 + i * 30);
      QCoreApplication::processEvents();
    }
    QTRY_COMPARE(phone->model()->rowCount(), 40);
    QCOMPARE(pageRequests(2), 1);
    // Page 2 of 3 has landed, so a footer is allowed; it would be wrong only with nothing left to
    // load.
    QVERIFY(!phone->list()->isFooterShown() || _screen->controller()->hasMore());
  }

 private:
  // Signs in, registers the replies, then shows the page and waits for its first stock list.
  // Login, store and routes must come before go(), because the screen starts asking as soon as it
  // is built. Returns null if the screen or its list doesn't arrive in time, so callers check the
  // result first.
  InventoryPhoneView* open(const QString& role, int stores = 1) {
    _env->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main"}}), false);
    _env->auth().setAccessibleStoreCount(stores);
    _server->on("POST", kInvPhonePrefix + "categories/search")
        .reply(200, Json{{"data", Json{{"categories", Json::array({Json{{"id", 3}, {"name", "Rice"}}})}}}});
    _server->on("POST", kInvPhonePrefix + "brands/search")
        .reply(200, Json{{"data", Json{{"brands", Json::array({Json{{"id", 4}, {"name", "Acme"}}})}}}});
    _server->on("GET", "/admin/5/counter/settings")
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"show_alphabet_filters", _alphabet}}}}}});
    _server->on("POST", kInvPhonePrefix + "products/search")
        .reply(200, invPhonePage(_variantRows.is_null() ? invPhoneVariants(3) : _variantRows, 1, _variantLastPage));
    // A request with limit 1 wants only the total, so it gets its own reply with no rows. Here
    // that total is 41, and for the variance route below it is 5.
    _server->on("POST", kInvPhonePrefix + "products/search", Json{{"limit", 1}})
        .reply(200, invPhonePage(Json::array(), 1, 1, 41));
    _server->on("POST", kInvPhonePrefix + "stock-count/variance/search", Json{{"limit", 1}})
        .reply(200, invPhonePage(Json::array(), 1, 1, 5));
    _server->on("POST", kInvPhonePrefix + "users/search").reply(200, Json{{"data", Json::array()}});
    // Tabs a test did not fill answer with no rows.
    for (const char* tail : {"fast-moving/search", "stock-count/variance/search", "movements/search",
                             "transfers/search", "stock-count/search", "goods-receipts/search"}) {
      // Skipping the tabs already served keeps this empty page from replacing a reply the test
      // registered earlier.
      if (!_served.contains(QByteArray(tail))) tab(tail).reply(200, invPhonePage(Json::array()));
    }
    _holder = std::make_unique<InvPhoneWindow>();
    _router = std::make_unique<AppRouter>(_env->auth());
    _holder->hold(_router->rootNavigator());
    _router->go(InventoryScreen::basePath);
    // The condition also stores the screen it finds, so _screen is set once the wait succeeds.
    if (!QTest::qWaitFor([&] { return (_screen = _holder->window->findChild<InventoryScreen*>()) != nullptr; }))
      return nullptr;
    // Waiting until the first search is sent and finished gives the tests a steady base: a count
    // taken after open() already includes it.
    if (!QTest::qWaitFor([&] { return stockSearches() >= 1 && !_screen->controller()->isLoading(); })) return nullptr;
    return qobject_cast<InventoryPhoneView*>(_screen->host()->phoneView());
  }

  // Counts list searches and leaves out those with limit 1, which only fetch a total. Tests
  // compare against an earlier count instead of a fixed number.
  int stockSearches() const {
    int count = 0;
    for (const RecordedRequest& request : _server->requests())
      if (request.path == kInvPhonePrefix + "products/search" && request.json()["limit"] != Json(1)) ++count;
    return count;
  }
  int pageRequests(int page) const {
    int count = 0;
    for (const RecordedRequest& request : _server->requests())
      if (request.path == kInvPhonePrefix + "products/search" && request.json()["page"] == Json(page) &&
          request.json()["limit"] != Json(1))
        ++count;
    return count;
  }
  // Walks back from the newest request to the first list search, again passing over limit 1. Gives
  // a null value if there was none.
  Json lastStockBody() const {
    for (qsizetype i = _server->requests().size() - 1; i >= 0; --i) {
      const RecordedRequest& request = _server->requests().at(i);
      if (request.path == kInvPhonePrefix + "products/search" && request.json()["limit"] != Json(1)) return request.json();
    }
    return Json();
  }

  // Registers a route and notes its tail, so that open() won't fill the tab with an empty page.
  // The route is returned for the caller to add the reply and delay.
  FakeRestServer::Route& tab(const char* tail) {
    _served << QByteArray(tail);
    return _server->on("POST", kInvPhonePrefix + tail);
  }

  std::unique_ptr<InvPhoneWindow> _holder;
  std::unique_ptr<AppRouter> _router;
  // Found in the window's widget tree and not owned here; usable from a successful open() until
  // cleanup() destroys the window.
  InventoryScreen* _screen = nullptr;
  // Null stands for the three default variants, an empty array for a list without rows.
  Json _variantRows;
  int _variantLastPage = 1;
  bool _alphabet = false;
  QSet<QByteArray> _served;
};

TAVORO_TEST_MAIN(TstInventoryPhoneView)

#include "tst_inventory_phone_view.moc"
