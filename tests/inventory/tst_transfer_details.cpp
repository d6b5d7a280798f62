// A transfer's two views. Tables: the header and subtitle chains and the requested-at fallback.
// Against the fake server: the panel from a row (no id: no request; the items spinner while it
// loads; a failure keeps the row's values after the toast; a success replaces them with the lines)
// and the pushed page (failure text with "Retry", the lines, the title opening the item sheet).
#include "inventory/inventory_record_test_env.h"
#include "screens/admin/inventory/records/transfer_record_details.h"
#include "shared/models/json.h"
#include "test_registry.h"
#include "widgets/shared/catalog/catalog_item_details_sheet.h"
#include "widgets/shared/detail/details_meta_sheet.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/quick_view_sidebar.h"

#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Tests how a transfer is shown in the side panel and on its own page, from the text fallbacks to
// clicks on painted tiles. The panel starts with values taken over from a list row and swaps them
// for the fetched transfer, while the page starts from an id and a reference only. The row and the
// fetched JSON have different totals, 3.5 against 4.5, so a check on the quantity also tells which
// source is shown. Failures are read in two places: the collected toasts hold the server's
// message, the views their own text.
const QByteArray kTransferPath = "/admin/5/inventory/transfers/8";

// "total_quantity" is a string here, so the number has to be parsed out of it.
Json transferRowJson() {
  return Json{{"id", 8},
              {"reference", "TR-8"},
              {"status", "in_transit"},
              {"total_items", 2},
              {"total_quantity", "3.5"},
              {"created_at", "2025-03-01T04:30:00Z"},
              {"from_storage", Json{{"id", 1}, {"name", "Main"}}},
              {"to_storage", Json{{"id", 2}, {"name", "Branch"}}},
              {"requested_by", Json{{"id", 3}, {"first_name", "Ana"}}}};
}

// Three lines of 1, 2.5 and 1 without "total_quantity"; the last has neither variant name nor SKU.
Json transferDetailJson() {
  // Starts from the row and removes both totals, which forces the views to work them out from the
  // lines: three items and 1 + 2.5 + 1 = 4.5.
  Json json = transferRowJson();
  json.erase("total_quantity");
  json.erase("total_items");
  json["notes"] = " Fragile ";
  // Each line lacks more than the one before: the second has a product name but no variant name or
  // SKU, and the third has a bare variant id.
  json["items"] = Json::array(
      {Json{{"id", 1}, {"requested_quantity", 1},
            {"variant", Json{{"id", 12}, {"name", "Red"}, {"sku", "SH-RED"}, {"product", Json{{"name", "Shirt"}}}}}},
       Json{{"id", 2}, {"requested_quantity", 2.5}, {"variant", Json{{"id", 13}, {"product", Json{{"name", "Rice"}}}}}},
       Json{{"id", 3}, {"requested_quantity", 1}, {"variant", Json{{"id", 14}}}}});
  return Json{{"transfer", json}};
}

}  // namespace

class TstTransferDetails : public InventoryRecordTest {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(startInventoryEnv());
    // From here on toasts land in _toasts, which the failure tests compare as a whole list; a
    // second toast would make them fail.
    collectToasts();
  }
  void cleanup() { stopInventoryEnv(); }

  // The title takes the transfer's trimmed reference, then the given one, then a fixed text. The
  // route joins both storages with an arrow, shows a single one without it, and falls back to
  // "Transfer". The page's subtitle follows the title's chain but ends in nothing.
  void headerChains_data() {
    QTest::addColumn<Json>("transfer");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("pageSubtitle");  // empty: none
    QTest::newRow("own reference, both storages")
        << Json{{"reference", " TR-1 "}, {"from_storage", Json{{"name", " Main "}}}, {"to_storage", Json{{"name", "Branch"}}}}
        << "TR-GIVEN" << "TR-1" << "Main → Branch" << "TR-1";
    QTest::newRow("given reference, only the destination")
        << Json{{"reference", " "}, {"to_storage", Json{{"name", "Branch"}}}} << " TR-GIVEN " << "TR-GIVEN" << "Branch"
        << "TR-GIVEN";
    QTest::newRow("nothing") << Json::object() << "" << "Transfer Details"
                                                  << "Transfer" << "";
  }
  void headerChains() {
    QFETCH(Json, transfer);
    QFETCH(QString, given);
    QFETCH(QString, title);
    QFETCH(QString, route);
    QFETCH(QString, pageSubtitle);
    const auto shown = TransferDetail::fromJson(transfer);
    QCOMPARE(TransferRecordDetailsSidebarBody::_title(shown, given), title);
    QCOMPARE(TransferRecordDetailsSidebarBody::_subtitle(shown), route);
    QCOMPARE(TransferRecordDetailsScreen::_subtitle(shown, given).value_or(QString()), pageSubtitle);
    // Before the page's transfer arrives only the given reference counts.
    QCOMPARE(TransferRecordDetailsScreen::_subtitle(std::nullopt, given).value_or(QString()), given.trimmed());
  }

  void standByDetailAndRequestedAt() {
    const auto row = TransferListItem::fromJson(transferRowJson());
    // Turns a list row into a detail the panel can show before, or without, an answer. Lines and
    // notes are not in the row and stay empty.
    const TransferDetail detail = TransferRecordDetailsSidebarBody::_detailFromListItem(row);
    QCOMPARE(detail.reference, row.reference);
    QCOMPARE(detail.totalQuantity, 3.5);
    QCOMPARE(detail.totalItems, qint64(2));
    QCOMPARE(detail.routeLabel(), QStringLiteral("Main → Branch"));
    QVERIFY(detail.items.empty() && !detail.notes);
    // No "requested_at": the created time; neither: none.
    QCOMPARE(TransferRecordDetailsSidebarBody::_requestedAt(detail), row.createdAt);
    // Both times are present and differ, so the comparison proves that the requested time wins
    // over the created one.
    const auto requested = TransferDetail::fromJson(
        Json{{"requested_at", "2025-02-01T00:00:00Z"}, {"created_at", "2025-03-01T00:00:00Z"}});
    QCOMPARE(TransferRecordDetailsSidebarBody::_requestedAt(requested), requested.requestedAt);
    // With neither time the result is empty, not some default date.
    QVERIFY(!TransferRecordDetailsSidebarBody::_requestedAt(TransferDetail::fromJson(Json::object())));
  }

  void panelWithoutIdAsksNothing() {
    Json row = transferRowJson();
    row.erase("id");
    TransferRecordDetailsSidebarBody* body = openTransferPanel(row);
    QVERIFY(body);
    // Checked right after opening: with no id there is nothing to load, so the panel goes straight
    // to its empty text.
    QVERIFY(!body->isLoading());
    QVERIFY(body->findChild<QLabel*>(QStringLiteral("transfer_no_items")));
    // Leaves time for a request that might start late; an immediate check would miss it.
    QTest::qWait(100);
    QVERIFY(_server->requests().isEmpty());
  }

  void panelKeepsTheRowAfterAFailure() {
    // The delay keeps the load running long enough for the items spinner to be found.
    _server->on("GET", kTransferPath).reply(500, Json{{"message", "Server error"}}).delay(std::chrono::milliseconds(100));
    TransferRecordDetailsSidebarBody* body = openTransferPanel(transferRowJson());
    QVERIFY(body);
    QVERIFY(body->findChild<QWidget*>(QStringLiteral("transfer_items_loading")));
    QTRY_VERIFY(!body->isLoading());
    QCOMPARE(_toasts, QStringList{"Server error"});
    // The toast carries the server's message, while error() holds the panel's fixed sentence.
    QCOMPARE(body->error(), std::optional<QString>(QStringLiteral("Failed to load transfer details")));
    // Polled, since the spinner may leave the widget tree a little after the flag changes.
    QTRY_VERIFY(!body->findChild<QWidget*>(QStringLiteral("transfer_items_loading")));
    const QStringList rows = quickViewRowTexts(body);
    // The row's 3.5 is written with two decimals. The created time 04:30 UTC reads 12:30 PM, so
    // these tests run on a clock eight hours ahead of UTC, and the text would differ under another
    // zone.
    for (const char* expected : {"Reference=TR-8", "Status=in_transit", "Total Qty=3.50", "Requested By=Ana",
                                 "Requested At=Mar 1, 2025 · 12:30 PM"}) {
      // The expected texts hold a "·", which takes more than one byte, so they are decoded as
      // UTF-8. On failure the message lists all rows found.
      QVERIFY2(rows.contains(QString::fromUtf8(expected)), qPrintable(rows.join(u'|')));
    }
    QVERIFY(body->findChild<QLabel*>(QStringLiteral("transfer_no_items")));
  }

  void panelShowsTheFetchedLines() {
    _server->on("GET", kTransferPath).reply(200, Json{{"data", transferDetailJson()}});
    TransferRecordDetailsSidebarBody* body = openTransferPanel(transferRowJson());
    QVERIFY(body);
    QTRY_COMPARE(namedLabelTexts(body, "transfer_items_title"), QStringList{"Items (3)"});
    // A whole quantity has no decimals and a broken one gets two, so 1 stays "1" and 2.5 becomes
    // "2.50".
    QCOMPARE(lineTileTexts(body, "transfer_item_list", "transfer_item_qty"), (QStringList{"Qty 1", "Qty 2.50", "Qty 1"}));
    // The product's name comes before the variant's: "Shirt", not "Red". With no product and no
    // variant name the tile falls back to "Product".
    QCOMPARE(lineTileTexts(body, "transfer_item_list", "transfer_item_name"), (QStringList{"Shirt", "Rice", "Product"}));
    QCOMPARE(lineTileTexts(body, "transfer_item_list", "transfer_item_sku"), QStringList{"SH-RED"});
    // The panel's tiles have no info icon.
    const QModelIndex first = lineTileList(body, "transfer_item_list")->model()->index(0, 0);
    QCOMPARE(first.data(ListRoles::automationId).toString(), QStringLiteral("transfer_item_row_0"));
    // Spoken: the tile's texts in reading order.
    QVERIFY2(first.data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("SH-RED")),
             qPrintable(first.data(Qt::AccessibleTextRole).toString()));
    // An empty zone map means that no part of the tile reacts to a click on its own, unlike on the
    // page.
    QVERIFY(first.data(LineTileModel::zonesRole).toMap().isEmpty());
    const QStringList rows = quickViewRowTexts(body);
    // The sum of the lines, 4.50, has replaced the 3.50 the row had brought.
    QVERIFY2(rows.contains(QStringLiteral("Total Qty=4.50")), qPrintable(rows.join(u'|')));
    QVERIFY(rows.contains(QStringLiteral("Total Items=3")));
    QVERIFY(rows.contains(QStringLiteral("Notes=Fragile")));
  }

  void pageRetriesThenOpensAnItem() {
    _server->on("GET", kTransferPath).reply(500, Json{{"message", "Server error"}});
    _window = std::make_unique<OverlayTestWindow>(QSize(420, 860));
    TransferRecordDetailsScreen::open(_window->window.get(), QStringLiteral("TR-8"), Id::ofInteger(8));
    TransferRecordDetailsScreen* page = nullptr;
    // The page is found by searching the window. QTRY_VERIFY repeats the assignment until it
    // yields a non-null pointer; the extra parentheses mark it as an intended assignment.
    QTRY_VERIFY((page = _window->window->findChild<TransferRecordDetailsScreen*>()));
    // The optional must hold a value before the next line dereferences it.
    QTRY_VERIFY(page->error());
    QCOMPARE(*page->error(), QStringLiteral("Failed to load transfer details"));
    QCOMPARE(_toasts, QStringList{"Server error"});
    auto* retry = page->findChild<QWidget*>(QStringLiteral("details_retry"));
    QVERIFY(retry);

    // Takes over from the failing answer before the click, so the retry succeeds.
    _server->on("GET", kTransferPath).reply(200, Json{{"data", transferDetailJson()}});
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY(page->transfer());
    QTRY_VERIFY(lineTileList(page, "transfer_item_list"));
    LineTileListView* tiles = lineTileList(page, "transfer_item_list");
    QCOMPARE(tiles->model()->rowCount(), 3);
    QStringList rows;
    // Label texts may contain markup, so the tags are stripped to leave a plain "label=value"
    // string.
    for (auto* row : page->findChildren<LabeledDetailRow*>()) rows << row->labelView()->text().remove(QRegularExpression(QStringLiteral("<[^>]*>"))) + u'=' + row->value();
    QVERIFY2(rows.contains(QStringLiteral("Route=Main → Branch")), qPrintable(rows.join(u'|')));
    QVERIFY(rows.contains(QStringLiteral("Total Qty=4.50")));

    // The first line's sheet lists its variant and SKU; the last line's none.
    // A click on a row's "info" zone opens its sheet; elsewhere on the row nothing opens.
    QTRY_VERIFY(tiles->isVisible() && tiles->height() == tiles->rowsHeight());
    QCOMPARE(lineTileCutTexts(tiles), QStringList());
    // The "info" rectangle is measured from the tile's own corner, so the tile's position is added
    // to get a point in the viewport. The other target lies four pixels in from the bottom right
    // corner, away from the icon.
    const auto clickRow = [tiles](int row, bool onInfo) {
      const QModelIndex index = tiles->model()->index(row, 0);
      tiles->scrollTo(index);
      const QRect rect = tiles->visualRect(index);
      const QRect info = index.data(LineTileModel::zonesRole).toMap().value(QStringLiteral("info")).toRect();
      // A failed check returns from the lambda only; the test is marked as failed but the caller
      // runs on.
      QVERIFY(!info.isEmpty());
      const QPoint at = onInfo ? rect.topLeft() + info.center() : QPoint(rect.right() - 4, rect.bottom() - 4);
      QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, at);
    };
    // The click beside the icon comes first, while no sheet exists that could be mistaken for its
    // result.
    clickRow(0, false);
    QTest::qWait(50);
    QVERIFY(!_window->window->findChild<CatalogItemDetailsSheet*>());
    clickRow(0, true);
    CatalogItemDetailsSheet* sheet = nullptr;
    QTRY_VERIFY((sheet = _window->window->findChild<CatalogItemDetailsSheet*>()));
    QStringList facts;
    for (auto* row : sheet->findChildren<DetailsMetaRow*>()) facts << row->valueLabel()->text();
    QCOMPARE(facts, (QStringList{"Red", "SH-RED"}));
    // The first sheet has to be gone before the next click, or findChild() could return it in
    // place of the new one.
    sheet->deleteLater();
    QTRY_VERIFY(!_window->window->findChild<CatalogItemDetailsSheet*>());
    clickRow(2, true);
    QTRY_VERIFY((sheet = _window->window->findChild<CatalogItemDetailsSheet*>()));
    // The third line's variant has only an id, so its sheet opens without a single fact row.
    QVERIFY(sheet->findChildren<DetailsMetaRow*>().isEmpty());
    // The failed load and its retry are the only requests; the sheets use the lines already
    // loaded.
    QCOMPARE(_server->requests().size(), 2);
  }

 private:
  // Takes JSON rather than a parsed row, so a test can drop a key such as "id" first. The result
  // may be checked for null and is valid while _window holds this window.
  TransferRecordDetailsSidebarBody* openTransferPanel(const Json& row) {
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    TransferRecordDetailsSidebar::showForTransfer(_window->window.get(), TransferListItem::fromJson(row));
    return waitForOverlayChild<TransferRecordDetailsSidebarBody>(*_window);
  }
};

TAVORO_TEST_MAIN(TstTransferDetails)
#include "tst_transfer_details.moc"
