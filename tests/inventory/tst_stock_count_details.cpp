// A stock count's two views against the fake server: the panel starting from the row and then
// showing the fetched count (a failure keeps the row's data), and the phone page's loading,
// not-found and content states; the title, subtitle and counted texts as tables.
#include "app/helpers/detached_task.h"
#include "inventory/inventory_record_test_env.h"
#include "screens/admin/inventory/records/stock_count_details.h"
#include "shared/models/json.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/toaster.h"

#include <QLabel>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Checks a stock count's texts as plain functions first, then its side panel and its phone page
// with a live window. One JSON helper gives the list row and the other the fetched count, and they
// differ on purpose: what only one of them holds tells which source is on screen. Answers are
// often delayed so that the state before them can be seen, after which the tests poll for the
// state that follows. _server and _window are set up anew as each test needs them, and the views
// are read through their object names and model roles.
const QByteArray kStockCountPath = "/admin/5/inventory/stock-count/6";

// Carries totals and a creator but neither a name nor lines, so "Year end" or a tile on screen can
// only come from the fetched count.
Json stockCountRowJson() {
  return Json{{"id", 6}, {"code", "SC-6"}, {"status", "completed"}, {"total_items", 2}, {"total_variance", 1},
              {"created_by", Json{{"id", 3}, {"first_name", "Ana"}}}};
}

// Has no "total_items", so the total must be counted from the two lines. The second variant has no
// SKU and no product, and the lines differ by -3 and 0.
Json stockCountDetailJson() {
  return Json{{"stock_count",
               Json{{"id", 6},
                    {"code", "SC-6"},
                    {"name", "Year end"},
                    {"status", "completed"},
                    {"storage", Json{{"id", 2}, {"name", "Back room"}}},
                    {"items", Json::array({Json{{"id", 1},
                                                {"system_quantity", 10},
                                                {"counted_quantity", 7},
                                                {"variant", Json{{"id", 41}, {"name", "Red"}, {"sku", "SH-RED"},
                                                                 {"product", Json{{"id", 3}, {"name", "Shirt"}}}}}},
                                           Json{{"id", 2},
                                                {"system_quantity", 4},
                                                {"counted_quantity", 4},
                                                {"variant", Json{{"id", 42}, {"name", "Blue"}}}}})}}}};
}

}  // namespace

class TstStockCountDetails : public InventoryRecordTest {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(startInventoryEnv());
    Toaster::receiveUserMessages();
  }
  void cleanup() { stopInventoryEnv(); }

  // The title takes the count's trimmed code, then the row's code, then a fixed text. The subtitle
  // takes the name, then the status in words ("in_progress" becomes "In Progress"), then nothing.
  void headerTexts_data() {
    QTest::addColumn<Json>("detail");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");  // empty: none
    QTest::newRow("code and name") << Json{{"code", " SC-1 "}, {"name", "Year end"}} << "SC-1" << "Year end";
    QTest::newRow("status as subtitle") << Json{{"status", "in_progress"}} << "SC-ROW" << "In Progress";
    QTest::newRow("nothing") << Json::object() << "SC-ROW" << "";
  }
  void headerTexts() {
    QFETCH(Json, detail);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    const auto shown = StockCountDetail::fromJson(detail);
    const auto row = StockCountListItem::fromJson(Json{{"id", 1}, {"code", "SC-ROW"}});
    QCOMPARE(StockCountDetailsSidebarBody::_title(shown, row), title);
    // A missing subtitle becomes an empty string here, which lets the table write "none" as "".
    QCOMPARE(StockCountDetailsSidebarBody::_subtitle(shown).value_or(QString()), subtitle);
    // With a row that has no code either, a count without its own code falls through to the last
    // step of the chain.
    QCOMPARE(StockCountDetailsSidebarBody::_title(shown, StockCountListItem::fromJson(Json{{"id", 1}})),
             detail.contains("code") ? title : QStringLiteral("Stock Count"));
  }

  void countedText() {
    // Without "variance" and "difference" the line's variance is counted minus system.
    const auto line = StockCountLineItem::fromJson(Json{{"id", 1}, {"system_quantity", 10}, {"counted_quantity", 7}});
    QCOMPARE(StockCountDetailsSidebarBody::_countedText(line), QStringLiteral("Counted 7 (-3)"));
    // The variance is 4 - 4.4 = -0.4, which rounds to zero. The sign goes with the rounded number,
    // so it reads "+0" and not "-0".
    const auto same = StockCountLineItem::fromJson(Json{{"id", 2}, {"system_quantity", 4.4}, {"counted_quantity", 4}});
    QCOMPARE(StockCountDetailsSidebarBody::_countedText(same), QStringLiteral("Counted 4 (+0)"));
  }

  // The panel shows the row at once, then the fetched count with its lines.
  void sidebarShowsTheRowThenTheCount() {
    // The delay keeps the answer away while the row's state is checked; without it the "Items (0)"
    // check could come too late.
    _server->on("GET", kStockCountPath).reply(200, Json{{"data", stockCountDetailJson()}}).delay(
        std::chrono::milliseconds(150));
    StockCountDetailsSidebarBody* body = openSidebar();
    QVERIFY(body);
    // The row says two items, yet the heading counts the lines at hand, and there are none until
    // the count arrives.
    QCOMPARE(namedLabelTexts(body, "stock_count_items_title"), QStringList{"Items (0)"});
    QVERIFY(body->findChild<QLabel*>(QStringLiteral("stock_count_no_items")));
    QTRY_COMPARE(namedLabelTexts(body, "stock_count_items_title"), QStringList{"Items (2)"});
    // The painted tiles: one row per line, its texts and automation identifier as roles.
    LineTileListView* tiles = lineTileList(body, "stock_count_items_list");
    QVERIFY(tiles);
    QCOMPARE(lineTileTexts(body, "stock_count_items_list", "stock_count_item_counted"),
             (QStringList{"Counted 7 (-3)", "Counted 4 (+0)"}));
    QCOMPARE(lineTileTexts(body, "stock_count_items_list", "stock_count_item_system"), (QStringList{"System 10", "System 4"}));
    // One SKU for two tiles: a line without a SKU has no such text, rather than an empty one.
    QCOMPARE(lineTileTexts(body, "stock_count_items_list", "stock_count_item_sku"), QStringList{"SH-RED"});
    const QModelIndex second = tiles->model()->index(1, 0);
    QCOMPARE(second.data(ListRoles::automationId).toString(), QStringLiteral("stock_count_item_row_1"));
    // The list is as tall as all its rows, so it does not scroll by itself inside the panel.
    QCOMPARE(tiles->height(), tiles->rowsHeight());
    QCOMPARE(lineTileCutTexts(tiles), QStringList());
    // Tiles may touch but not overlap. QRect::bottom() is the last pixel row inside the rectangle,
    // so a tile starting right below passes.
    QVERIFY(tiles->visualRect(second).top() >= tiles->visualRect(tiles->model()->index(0, 0)).bottom());
    QCOMPARE(body->shown().name, std::optional<QString>(QStringLiteral("Year end")));
    // Opening the panel and showing the lines costs exactly one request.
    QCOMPARE(_server->requests().size(), 1);
  }

  void sidebarKeepsTheRowAfterAFailure() {
    _server->on("GET", kStockCountPath).reply(500, Json{{"message", "Server error"}});
    StockCountDetailsSidebarBody* body = openSidebar();
    QVERIFY(body);
    QVERIFY(_server->waitForRequests(1));
    // Waiting for the request alone is not enough, since the failure is handled after it; the flag
    // drops once the load has ended.
    QTRY_VERIFY(!body->isLoading());
    settle();
    QCOMPARE(body->shown().code, std::optional<QString>(QStringLiteral("SC-6")));
    // The total still comes from the row, although no lines were loaded and the list shows its
    // empty text.
    QCOMPARE(body->shown().totalItems, qint64(2));
    QVERIFY(body->findChild<QLabel*>(QStringLiteral("stock_count_no_items")));
  }

  void pageStates() {
    _server->on("GET", kStockCountPath).reply(200, Json{{"data", stockCountDetailJson()}}).delay(
        std::chrono::milliseconds(100));
    _window = std::make_unique<OverlayTestWindow>(QSize(390, 844));
    // The window is the parent and so owns the page; replacing _window removes the page with it.
    auto* page = new StockCountDetailsScreen(Id::ofText(QStringLiteral("6")), _window->window.get());
    page->resize(390, 800);
    page->show();
    // Loading has begun by the time show() returns, and the delayed answer leaves time to find the
    // skeleton.
    QVERIFY(page->isLoading());
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("stock_count_skeleton")));
    QTRY_VERIFY(!page->isLoading());
    QTRY_VERIFY(lineTileList(page, "stock_count_lines"));
    QCOMPARE(lineTileList(page, "stock_count_lines")->model()->rowCount(), 2);
    // The variances are 7 - 10 = -3 and 4 - 4 = 0, with a plus sign on the zero as in the panel.
    QCOMPARE(lineTileTexts(page, "stock_count_lines", "stock_count_line_variance"), (QStringList{"-3", "+0"}));
    QCOMPARE(lineTileTexts(page, "stock_count_lines", "stock_count_line_counts"),
             (QStringList{"System 10 · Counted 7", "System 4 · Counted 4"}));
    // At the phone's width every text, the short variances too, shows whole.
    QTRY_VERIFY(lineTileList(page, "stock_count_lines")->isVisible());
    QCOMPARE(lineTileCutTexts(lineTileList(page, "stock_count_lines")), QStringList());
    QStringList rows;
    // Gathers the values without their labels, so the checks below look for a value anywhere among
    // the detail rows.
    for (auto* row : page->findChildren<LabeledDetailRow*>()) rows << row->value();
    QVERIFY(rows.contains(QStringLiteral("Back room")));
    QVERIFY(rows.contains(QStringLiteral("2")));  // the number of lines as the total

    _server->on("GET", kStockCountPath).reply(404, Json{{"message", "Not found"}});
    // load() is started without being waited for. The 404 then has to replace content that is
    // already showing, not just a skeleton.
    runDetached(page->load(), QStringLiteral("reloading"));
    QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("stock_count_not_found")));
  }

  // An id of dots or blanks names no count: nothing is asked and the page says so.
  void pageOfAStrangeIdAsksNothing() {
    // Each round puts a new window in place of the last. As a path segment ".." would point at the
    // parent path and blanks at no count, so neither may reach the server.
    for (const QString& id : {QStringLiteral(".."), QStringLiteral("  ")}) {
      _window = std::make_unique<OverlayTestWindow>(QSize(390, 844));
      auto* page = new StockCountDetailsScreen(Id::ofText(id), _window->window.get());
      page->show();
      QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("stock_count_not_found")));
    }
    // Checked after both rounds, so one comparison covers the two ids.
    QVERIFY(_server->requests().isEmpty());
  }

 private:
  StockCountDetailsSidebarBody* openSidebar() {
    // The window is desktop wide here, unlike the 390 pixels of the page tests. The returned body
    // is tied to this window and must not be used after _window changes.
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    StockCountDetailsSidebar::showForStockCount(_window->window.get(), StockCountListItem::fromJson(stockCountRowJson()));
    return waitForOverlayChild<StockCountDetailsSidebarBody>(*_window);
  }
};

TAVORO_TEST_MAIN(TstStockCountDetails)
#include "tst_stock_count_details.moc"
