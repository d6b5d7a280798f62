// A variant's serial numbers: the grouping by restock lot and the panel's texts as tables, then
// the panel against the fake server (first page, search, paging by scroll with a lot spread over
// two pages, the empty texts, a failure with "Retry", older answers dropped).
#include "inventory/inventory_record_test_env.h"
#include "screens/admin/inventory/widgets/serial_restock_group_list.h"
#include "screens/admin/inventory/widgets/variant_serial_numbers_sidebar.h"
#include "screens/admin/inventory/serial_restock_group.h"
#include "shared/models/json.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Runs the lot grouping and the panel built on it, from plain functions up to the open panel. The
// helpers build JSON in the shape the server answers with. The first tests feed it straight to the
// grouping, the model and the text functions; the later ones register an answer on _server, call
// openPanel() and poll the body until its state changes. The order matters there: an answer has to
// be registered before the step that sends its request, and a later registration for the same path
// takes over from the earlier one. Request counts run on from the opening of the panel, so each
// wait names the total so far.
const QByteArray kSerialSearchPath = "/admin/5/inventory/products/41/serial-numbers";

// Pads the id to four digits, so id 7 reads "SN-0007". A null stock leaves the "stock" key out
// altogether, which gives an entry that belongs to no known lot.
Json serialEntry(int id, const Json& stock) {
  Json entry{{"id", id}, {"serial_number", QStringLiteral("SN-%1").arg(id, 4, 10, QLatin1Char('0')).toStdString()},
             {"status", "available"}};
  if (!stock.is_null()) entry["stock"] = stock;
  return entry;
}

// Wraps the items in "data" twice, the outer one being the envelope. The two flags follow from the
// page numbers: page 1 of 2 has a next page and no previous one. The total is passed on its own
// and may exceed the items given, as it does on a first page of 20 out of 25.
Json serialPage(const Json& items, int page, int lastPage, int total) {
  return Json{{"data", Json{{"data", items}, {"total", total}, {"page", page}, {"last_page", lastPage}, {"limit", 20},
                            {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}}}};
}

// Joins label and size, such as "LOT-A:2", so one list comparison checks the order of the groups,
// their names and their sizes together.
QStringList serialGroupLabels(const QList<SerialRestockGroup>& groups) {
  QStringList labels;
  for (const auto& group : groups) labels << group.label + QStringLiteral(":") + QString::number(group.entries.size());
  return labels;
}

}  // namespace

class TstSerialNumbersSidebar : public InventoryRecordTest {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and again before each data row, so every run gets
  // its own environment. When the check fails here, the test function itself is skipped.
  void init() {
    QVERIFY(startInventoryEnv());
    Toaster::receiveUserMessages();
  }
  void cleanup() { stopInventoryEnv(); }

  void grouping() {
    // The blanks around the code must not reach the label. This lot has an id, a date and a store;
    // lotB has a code alone, so the pair covers grouping with and without an id.
    const Json lotA{{"id", 1}, {"code", " LOT-A "}, {"created_at", "2026-03-02T08:00:00Z"},
                    {"storage", Json{{"store", Json{{"name", "Main"}}}}}};
    const Json lotB{{"code", "LOT-B"}};
    QList<StockSerialNumberEntry> entries;
    // Lots arrive as A, B, none, A, blank code, B. Entries 1 and 4 meet in the first group and 2
    // and 6 in the second, while 3 and 5 stay apart although their label is the same.
    for (const Json& json : {serialEntry(1, lotA), serialEntry(2, lotB), serialEntry(3, Json()), serialEntry(4, lotA),
                             serialEntry(5, Json{{"code", " "}}), serialEntry(6, lotB)})
      entries << StockSerialNumberEntry::fromJson(json);
    const QList<SerialRestockGroup> groups = SerialRestockGroup::from(entries);
    // Order of first appearance; entries without id or code each make their own "Unknown restock".
    QCOMPARE(serialGroupLabels(groups),
             (QStringList{"LOT-A:2", "LOT-B:2", "Unknown restock:1", "Unknown restock:1"}));
    // Inside a group the entries keep their incoming order, so entry 4 comes after entry 1.
    QCOMPARE(groups[0].entries[1].id.toText(), QStringLiteral("4"));
    QCOMPARE(groups[0].countText(), QStringLiteral("2 serials"));
    QCOMPARE(groups[2].countText(), QStringLiteral("1 serial"));
    // Only the end of the text is compared; whatever is built from the date in front of the store
    // name is left open.
    QVERIFY(groups[0].meta()->endsWith(QStringLiteral(" · Main")));
    // lotB has neither date nor store, so there is no meta text at all rather than an empty one.
    QVERIFY(!groups[1].meta());
  }

  // Pages added one by one group as all entries at once: a page touches only the groups it adds
  // to (reported changed) and appends its new ones; a list that does not extend the shown one resets.
  void pagesGroupOnlyWhatTheyAdd() {
    const Json lotA{{"id", 1}, {"code", "LOT-A"}};
    const Json lotB{{"id", 2}, {"code", "LOT-B"}};
    const Json lotC{{"id", 3}, {"code", "LOT-C"}};
    QList<StockSerialNumberEntry> all;
    // The lots run A, B, A, C, B, none, A. The cuts below after three and five entries make each
    // step both grow one known group and add one new group.
    for (const Json& json : {serialEntry(1, lotA), serialEntry(2, lotB), serialEntry(3, lotA), serialEntry(4, lotC),
                             serialEntry(5, lotB), serialEntry(6, Json()), serialEntry(7, lotA)})
      all << StockSerialNumberEntry::fromJson(json);
    SerialRestockGroupModel model;
    // The spies have to be attached before the first setEntries(), because the reset it causes is
    // counted too. Their counts add up over the whole test.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.setEntries(all.mid(0, 3));
    QCOMPARE(serialGroupLabels(model.groups()), (QStringList{"LOT-A:2", "LOT-B:1"}));
    QCOMPARE(resets.size(), 1);
    model.setEntries(all.mid(0, 5));  // LOT-C is new, LOT-B grows
    QCOMPARE(changed.size(), 1);
    // Only LOT-B, row 1, is reported. LOT-A got nothing from entries 4 and 5, so its row must stay
    // silent.
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(inserted.size(), 1);
    // Argument 1 of rowsInserted is the first new row (argument 0 is the parent), so LOT-C goes in
    // at row 2, behind the two known groups.
    QCOMPARE(inserted.first().at(1).toInt(), 2);
    QCOMPARE(model.data(model.index(1), SerialRestockGroupModel::CountTextRole).toString(), QStringLiteral("2 serials"));
    model.setEntries(all);  // LOT-A grows, an unknown lot is new
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
    QCOMPARE(inserted.size(), 2);
    // Growing step by step must end in the same groups as one pass over everything: LOT-A with 1,
    // 3 and 7, LOT-B with 2 and 5, LOT-C with 4, and entry 6 alone.
    QCOMPARE(serialGroupLabels(model.groups()), serialGroupLabels(SerialRestockGroup::from(all)));
    QCOMPARE(model.rowCount(), 4);
    // LOT-A has gone from two entries to three by now, so the height the model gives has to match
    // one worked out afresh from the grown group.
    QCOMPARE(model.cardHeightAt(0), SerialRestockGroupDelegate::cardHeight(model.groups()[0], false));
    QCOMPARE(resets.size(), 1);
    // A new first page (another search) starts over.
    model.setEntries(all.mid(3, 2));
    // Entries 4 and 5 do not begin with the entry 1 that was shown first, so the model cannot
    // extend its list and rebuilds it.
    QCOMPARE(resets.size(), 2);
    QCOMPARE(serialGroupLabels(model.groups()), (QStringList{"LOT-C:1", "LOT-B:1"}));
  }

  // The title takes the variant, then the product, then a fixed text. The subtitle takes the SKU,
  // then the product if it differs from the title, then a fixed text. A value of blanks counts as
  // missing, as the " " variant shows.
  void panelTexts_data() {
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("sku");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("all three") << "Shirt" << "Red" << " SH-1 " << "Red" << "SKU SH-1";
    QTest::newRow("no sku, names differ") << "Shirt" << "Red" << "" << "Red" << "Shirt";
    QTest::newRow("no sku, same names") << "Shirt" << "Shirt" << "" << "Shirt" << "Serial numbers";
    QTest::newRow("product only") << "Shirt" << " " << "" << "Shirt" << "Serial numbers";
    QTest::newRow("nothing") << "" << "" << "" << "Serial Numbers" << "Serial numbers";
  }
  void panelTexts() {
    QFETCH(QString, product);
    QFETCH(QString, variant);
    QFETCH(QString, sku);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QCOMPARE(serialNumbersPanelTitle(product, variant), title);
    QCOMPARE(serialNumbersPanelSubtitle(product, variant, sku), subtitle);
    // The summaries do not depend on the fetched row; they check that a count of one drops the
    // plural "s" in both words.
    QCOMPARE(serialNumbersSummary(1, 1), QStringLiteral("1 serial · 1 restock"));
    QCOMPARE(serialNumbersSummary(45, 3), QStringLiteral("45 serials · 3 restocks"));
  }

  // The first page, then the next when scrolled near the end: a lot on both pages is one card and
  // the summary counts by the server's total.
  void pagesAndGroups() {
    const Json lot{{"id", 9}, {"code", "LOT-9"}};
    Json first = Json::array();
    // Entries 1 to 12 fall in LOT-8 and 13 to 20 in LOT-9, so the second lot is cut by the page
    // border with eight of its serials on this side.
    for (int i = 1; i <= 20; ++i) first.push_back(serialEntry(i, i <= 12 ? Json{{"id", 8}, {"code", "LOT-8"}} : lot));
    _server->on("POST", kSerialSearchPath)
        .reply(200, serialPage(first, 1, 2, 25));
    VariantSerialNumbersSidebarBody* body = openPanel();
    QTRY_COMPARE(body->shownState(), QStringLiteral("list"));
    // Comparing the whole body also proves that no "keyword" key is sent while the search field is
    // blank.
    QCOMPARE(QString::fromStdString(_server->lastRequest().json().dump()),
             QString::fromStdString(Json{{"page", 1}, {"limit", 20}}.dump()));
    QCOMPARE(body->findChild<QLabel*>(QStringLiteral("serial_numbers_summary"))->text(),
             QStringLiteral("25 serials · 2 restocks"));

    Json second = Json::array();
    for (int i = 21; i <= 25; ++i) second.push_back(serialEntry(i, lot));
    // Registered before scrolling; otherwise the request for page 2 would be answered with page 1
    // again.
    _server->on("POST", kSerialSearchPath).reply(200, serialPage(second, 2, 2, 25));
    QScrollBar* bar = body->listView()->verticalScrollBar();
    // The bar has no range until the list is laid out. Setting the value to a maximum of 0 would
    // move nothing and ask for nothing.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QVERIFY(_server->waitForRequests(2));
    QCOMPARE(_server->lastRequest().json().at("page").get<int>(), 2);
    QTRY_COMPARE(body->entries().size(), qsizetype(25));
    QTRY_COMPARE(body->groupModel()->rowCount(), 2);
    SerialRestockGroupModel* model = body->groupModel();
    QCOMPARE(model->data(model->index(1), SerialRestockGroupModel::IdentifierRole).toString(),
             QStringLiteral("serial_group_card_1"));
    // Eight serials from the first page and five from the second make 13 on the one card.
    QCOMPARE(model->data(model->index(1), SerialRestockGroupModel::CountTextRole).toString(), QStringLiteral("13 serials"));
    QCOMPARE(body->findChild<QLabel*>(QStringLiteral("serial_numbers_summary"))->text(),
             QStringLiteral("25 serials · 2 restocks"));
    // The last page is in: no further request.
    bar->setValue(bar->maximum());
    // The request count is already 2, so comparing at once would pass even if a third request were
    // about to leave. The pause gives it time to show up.
    QTest::qWait(50);
    QCOMPARE(_server->requests().size(), 2);
  }

  // A typed keyword searches from page 1; nothing found reads the search text; clearing brings
  // the list back.
  void searchAndEmptyTexts() {
    _server->on("POST", kSerialSearchPath).reply(200, serialPage(Json::array({serialEntry(1, Json())}), 1, 1, 1));
    VariantSerialNumbersSidebarBody* body = openPanel();
    QTRY_COMPARE(body->shownState(), QStringLiteral("list"));
    _server->on("POST", kSerialSearchPath).reply(200, serialPage(Json::array(), 1, 1, 0));
    // The blanks around the keyword are cut before it is sent, as the body compared below shows.
    body->searchField()->setText(QStringLiteral(" zz "));
    QVERIFY(_server->waitForRequests(2));
    QCOMPARE(QString::fromStdString(_server->lastRequest().json().dump()),
             QString::fromStdString(Json{{"page", 1}, {"limit", 20}, {"keyword", "zz"}}.dump()));
    QTRY_COMPARE(body->shownState(), QStringLiteral("empty"));
    QCOMPARE(body->findChild<QLabel*>(QStringLiteral("serial_numbers_empty"))->text(),
             QStringLiteral("No serial numbers match your search."));
    auto* clear = body->findChild<QToolButton*>(QStringLiteral("serial_numbers_search_clear"));
    QVERIFY(clear && clear->isVisible());
    // Clearing sends a third request without a keyword. The server still has the empty page
    // registered, so the list stays empty and just the wording changes from the search text to the
    // general one.
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(_server->waitForRequests(3));
    QCOMPARE(QString::fromStdString(_server->lastRequest().json().dump()),
             QString::fromStdString(Json{{"page", 1}, {"limit", 20}}.dump()));
    QTRY_COMPARE(body->findChild<QLabel*>(QStringLiteral("serial_numbers_empty"))->text(),
                 QStringLiteral("No serial numbers found."));
  }

  // An answer of an older request never lands: a slow first keyword's page after the second's,
  // and a next page asked before a new search started.
  void olderAnswersAreDropped() {
    Json first = Json::array();
    for (int i = 1; i <= 20; ++i) first.push_back(serialEntry(i, Json{{"id", 8}, {"code", "LOT-8"}}));
    _server->on("POST", kSerialSearchPath).reply(200, serialPage(first, 1, 3, 60));
    VariantSerialNumbersSidebarBody* body = openPanel();
    QTRY_COMPARE(body->shownState(), QStringLiteral("list"));

    // Page 2 is slow; a search starts while it runs.
    Json stale = Json::array();
    for (int i = 21; i <= 40; ++i) stale.push_back(serialEntry(i, Json{{"code", "OLD"}}));
    // The extra Json ties this answer to requests whose body holds that value, so page 2 is slow
    // while other requests keep the quick general answer.
    _server->on("POST", kSerialSearchPath, Json{{"page", 2}}).reply(200, serialPage(stale, 2, 3, 60)).delay(
        std::chrono::milliseconds(300));
    QScrollBar* bar = body->listView()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QVERIFY(_server->waitForRequests(2));
    // Proves that page 2 is still under way when the search begins; without that the test would
    // not reach the case it is for.
    QVERIFY(body->isLoadingMore());

    // "ab" is slow, "abc" quick: the later keyword's rows stay.
    _server->on("POST", kSerialSearchPath, Json{{"keyword", "ab"}})
        .reply(200, serialPage(Json::array({serialEntry(90, Json{{"code", "AB"}})}), 1, 1, 1))
        .delay(std::chrono::milliseconds(400));
    _server->on("POST", kSerialSearchPath, Json{{"keyword", "abc"}})
        .reply(200, serialPage(Json::array({serialEntry(91, Json{{"code", "ABC"}})}), 1, 1, 1));
    body->searchField()->setText(QStringLiteral("ab"));
    // The "ab" request must have left before the next text is typed. Otherwise "abc" could replace
    // it in the field unsent, and there would be no late answer to drop.
    QVERIFY(_server->waitForRequests(3));
    body->searchField()->setText(QStringLiteral("abc"));
    QVERIFY(_server->waitForRequests(4));
    QTRY_COMPARE(body->keyword(), QStringLiteral("abc"));
    QTRY_COMPARE(body->entries().size(), qsizetype(1));
    QTest::qWait(500);  // both slow answers have arrived by now
    QCOMPARE(body->entries().size(), qsizetype(1));
    // Id 91 comes from the "abc" answer; 90 would mean that the slower "ab" had overwritten it.
    QCOMPARE(body->entries().first().id.toText(), QStringLiteral("91"));
    QCOMPARE(body->groupModel()->data(body->groupModel()->index(0), SerialRestockGroupModel::LabelRole).toString(),
             QStringLiteral("ABC"));
    // A dropped answer must not leave its flag set: page 2 had turned isLoadingMore() on, and its
    // rows never land.
    QVERIFY(!body->isLoading());
    QVERIFY(!body->isLoadingMore());
  }

  void failureOffersRetry() {
    _server->on("POST", kSerialSearchPath).reply(500, Json{{"message", "Server error"}});
    VariantSerialNumbersSidebarBody* body = openPanel();
    QTRY_COMPARE(body->shownState(), QStringLiteral("error"));
    auto* error = body->findChild<QuickViewSidebarError*>();
    // The panel shows its own sentence, not the "Server error" message from the response.
    QCOMPARE(error->messageLabel()->text(), QStringLiteral("Failed to load serial numbers"));
    // The good answer goes in before the click, so that the repeated request meets it.
    _server->on("POST", kSerialSearchPath).reply(200, serialPage(Json::array({serialEntry(1, Json())}), 1, 1, 1));
    QTest::mouseClick(error->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(body->shownState(), QStringLiteral("list"));
  }

 private:
  // Puts a new window in _window, letting go of the one before. The returned body lives in that
  // window's overlay, so the pointer is good only as long as _window stays as it is.
  VariantSerialNumbersSidebarBody* openPanel() {
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    VariantSerialNumbersSidebar::show(_window->window.get(), QStringLiteral("Shirt"), Id::ofInteger(41),
                                      QStringLiteral("Red"), QStringLiteral("SH-1"));
    return waitForOverlayChild<VariantSerialNumbersSidebarBody>(*_window, OverlayPump::Settle);
  }
};

TAVORO_TEST_MAIN(TstSerialNumbersSidebar)
#include "tst_serial_numbers_sidebar.moc"
