// The queue's route page against the fake server, opened through the app's router. Phone: the
// app bar, the cards' roles and texts on both tabs, a card opening the order's sheet at once, the
// skeleton and both empty states (pullable), a short first page asking for the next one itself,
// and the search page's keyword applied and cleared. Desktop: the six columns' cells on both tabs,
// the subtitle by tab, the table's and the page's waits before a typed search (the keyword put
// back trimmed), Enter at once, the clear mark, a next page built by the table's append path, and
// a row and its "View" opening the order's sidebar.
#include "kitchen_test_env.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/kitchen/widgets/kitchen_order_list_model.h"
#include "screens/admin/kitchen/widgets/kitchen_order_list_view.h"
#include "support/data_table_append_probe.h"
#include "screens/admin/kitchen/kitchen_order_detail_controller.h"
#include "screens/admin/kitchen/widgets/kitchen_order_detail_sheet.h"
#include "screens/admin/kitchen/widgets/kitchen_order_detail_sidebar.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

Json kitchenScreenLine(qint64 id, const char* product, bool completed, bool returned = false, const char* variant = nullptr) {
  Json line{{"id", id}, {"quantity", 1}, {"is_completed", completed}, {"is_returned", returned}};
  if (product) line["product_name"] = product;
  if (variant) line["variant"] = variant;
  return line;
}

// Pending: a full order, one without reference and time whose only line has no name, one with a
// blank reference. Completed: two done lines and a returned one.
Json kitchenScreenPending() {
  Json full = kitchenOrder(41, 0, 0, 0, "ORD-41", "2025-03-05T01:15:00Z", "  Ana Cruz ");
  full["items"] = Json::array({kitchenScreenLine(411, "Adobo", false, false, "Large"), kitchenScreenLine(412, "Rice", false),
                               kitchenScreenLine(413, "Soup", true), kitchenScreenLine(414, "Tea", false, true)});
  Json bare = kitchenOrder(42, 0, 0, 0, nullptr, nullptr);
  bare["items"] = Json::array({kitchenScreenLine(421, nullptr, false)});
  return Json::array({full, bare, kitchenOrder(43, 1, 0, 0, " ")});
}

Json kitchenScreenCompleted() {
  Json done = kitchenOrder(44, 0, 0, 0, "ORD-44", "2025-03-05T00:40:00Z");
  done["items"] = Json::array({kitchenScreenLine(441, "Pancit", true), kitchenScreenLine(442, "Lumpia", true),
                               kitchenScreenLine(443, "Halo-halo", false, true)});
  return Json::array({done});
}

KitchenScreenPhone* kitchenPhoneOf(KitchenScreen* screen) {
  return screen ? qobject_cast<KitchenScreenPhone*>(screen->host()->phoneView()) : nullptr;
}
KitchenScreenDesktop* kitchenDesktopOf(KitchenScreen* screen) {
  return screen ? qobject_cast<KitchenScreenDesktop*>(screen->host()->desktopView()) : nullptr;
}

DatatableCell kitchenCellAt(KitchenScreenDesktop* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

QStringList kitchenCardIds(const KitchenOrderListModel* model) {
  QStringList ids;
  for (int row = 0; row < model->rowCount(); ++row) ids << model->index(row).data(ListRoles::automationId).toString();
  return ids;
}

QByteArray kitchenKeyword(const FakeRestServer& server) {
  return QByteArray::fromStdString(server.lastRequest().json()["keyword"].dump());
}

}  // namespace

class TstKitchenScreen : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // The title is the store's word for the kitchen over the fixed subtitle; the cards read as
  // the tab counts them; a tap opens the order's sheet without waiting, read only on Completed.
  void phoneCardsOnBothTabs() {
    KitchenScreenEnv env;
    AuthStoreOption option;
    option.moduleLabels.insert(QStringLiteral("kitchen"), QStringLiteral("Cocina"));
    env.auth->auth().applyModulesFromStoreOption(option, false);
    env.serve(kitchenScreenPending(), kitchenScreenCompleted());
    KitchenScreen* screen = env.open(kKitchenPhoneSize);
    KitchenScreenPhone* phone = kitchenPhoneOf(screen);
    QVERIFY(phone);
    QCOMPARE(env.searches(), 2);
    auto* title = phone->findChild<AppBarTitle*>();
    QVERIFY(title);
    QCOMPARE(title->titleLabel()->text(), QStringLiteral("Cocina"));
    QCOMPARE(title->subtitleLabel()->text(), QStringLiteral("Pending kitchen orders"));
    QCOMPARE(phone->searchButton()->toolTip(), QStringLiteral("Search"));

    const KitchenOrderListModel* model = phone->list()->listModel();
    QTRY_COMPARE(kitchenCardIds(model), (QStringList{"kitchen_card_41", "kitchen_card_42", "kitchen_card_43"}));
    QCOMPARE(model->index(0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("ORD-41, Ana Cruz, 09:15 AM, Pending, 2 items"));
    const auto bare = model->index(1).data(KitchenOrderListModel::cardRole).value<KitchenCardData>();
    QCOMPARE(bare.reference, QStringLiteral("\u2014"));
    QCOMPARE(bare.customer, QStringLiteral("Walk-in"));
    QCOMPARE(bare.time, QString());
    QCOMPARE(bare.itemCount, QStringLiteral("1 item"));
    QCOMPARE(model->index(2).data(KitchenOrderListModel::cardRole).value<KitchenCardData>().reference, QStringLiteral(" "));
    QCOMPARE(model->index(2).data(KitchenOrderListModel::cardRole).value<KitchenCardData>().statusColor,
             KitchenOrderStatusInfo::fromCompleted(false).color);

    // A card opens its sheet at once, editable on Pending.
    QListView* list = phone->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(0)).center());
    KitchenOrderDetailSheet* sheet = nullptr;
    QTRY_VERIFY((sheet = env.window->findChild<KitchenOrderDetailSheet*>()) != nullptr);
    QVERIFY(!sheet->isReadOnly());
    QCOMPARE(sheet->controller()->order()->id.toText(), QStringLiteral("41"));
    QTest::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("kitchen_order_sheet_close")), Qt::LeftButton);
    QTRY_VERIFY(!env.window->findChild<KitchenOrderDetailSheet*>());

    // Completed counts the done lines but not the returned one.
    phone->tabController()->setIndex(1);
    QTRY_COMPARE(kitchenCardIds(model), QStringList{"kitchen_card_44"});
    QCOMPARE(env.searches(), 2);
    QCOMPARE(model->index(0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("ORD-44, Walk-in, 08:40 AM, Completed, 2 items"));
    // On Completed the sheet only shows.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(0)).center());
    QTRY_VERIFY((sheet = env.window->findChild<KitchenOrderDetailSheet*>()) != nullptr);
    QVERIFY(sheet->isReadOnly());
    QCOMPARE(sheet->controller()->order()->id.toText(), QStringLiteral("44"));
  }

  // The skeleton while both lists load; the flame's text on Pending; Completed, empty too, loads
  // both lists again and shows the seal's; a pull on the empty view refreshes both.
  void phoneSkeletonAndEmptyStates() {
    KitchenScreenEnv env;
    env.serve(Json::array(), Json::array());
    env.server.on("POST", kKitchenPendingPath).delay(400ms);
    KitchenScreen* screen = env.open(kKitchenPhoneSize, false);
    QTRY_VERIFY(kitchenPhoneOf(screen));
    KitchenOrderListView* list = kitchenPhoneOf(screen)->list();
    QTRY_COMPARE(list->shown(), KitchenOrderListView::Shown::skeleton);
    QTRY_COMPARE(list->shown(), KitchenOrderListView::Shown::empty);
    QCOMPARE(list->emptyText(), QStringLiteral("No pending orders today"));
    QCOMPARE(env.searches(), 2);
    kitchenPhoneOf(screen)->tabController()->setIndex(1);
    QTRY_COMPARE(env.searches(), 4);
    QTRY_COMPARE(list->shown(), KitchenOrderListView::Shown::empty);
    QCOMPARE(list->emptyText(), QStringLiteral("No completed orders today"));
    runDetached(list->pullToRefresh()->run(), QStringLiteral("test"));
    QTRY_COMPARE(env.searches(), 6);
    QTRY_COMPARE(list->shown(), KitchenOrderListView::Shown::empty);
  }

  // A 503 or an unreadable answer on the queue shows the failure with "Retry" in place of the
  // empty text, on the cards and in the table, and it stays until a load succeeds; "Retry" loads
  // both lists again.
  void failedLoadShowsTheErrorWithRetry_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");
    QTest::newRow("cards, 503") << kKitchenPhoneSize << 503 << R"({"message":"Service unavailable"})";
    QTest::newRow("cards, unreadable") << kKitchenPhoneSize << 200 << R"({"data":{"data":"rows"}})";
    QTest::newRow("table, 503") << kKitchenDesktopSize << 503 << R"({"message":"Service unavailable"})";
    QTest::newRow("table, unreadable") << kKitchenDesktopSize << 200 << R"({"data":{"data":"rows"}})";
  }
  void failedLoadShowsTheErrorWithRetry() {
    QFETCH(QSize, size);
    QFETCH(int, status);
    QFETCH(QString, reply);
    KitchenScreenEnv env;
    env.serve(Json::array(), Json::array());
    env.server.on("POST", kKitchenPendingPath).reply(status, Json::parse(reply.toStdString()));
    KitchenScreen* screen = env.open(size);
    QVERIFY(screen);
    QVERIFY(screen->controller()->errorMessage());
    QWidget* view = size == kKitchenPhoneSize ? static_cast<QWidget*>(kitchenPhoneOf(screen))
                                              : static_cast<QWidget*>(kitchenDesktopOf(screen));
    QVERIFY(view);
    // The cards' error block, or the table's.
    const QString block = size == kKitchenPhoneSize ? QStringLiteral("details_error_state")
                                                    : QStringLiteral("datatable_error_state");
    QWidget* error = nullptr;
    QTRY_VERIFY((error = view->findChild<QWidget*>(block)) && error->isVisibleTo(view));
    QTest::qWait(300);
    QVERIFY(error->isVisibleTo(view));
    if (size == kKitchenPhoneSize) QCOMPARE(kitchenPhoneOf(screen)->list()->shown(), KitchenOrderListView::Shown::error);

    env.serve(Json::array({kitchenOrder(41, 1)}), Json::array());
    const int before = env.searches();
    auto* retry = error->findChild<QPushButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(env.searches(), before + 2);
    QTRY_VERIFY(!screen->controller()->isLoading());
    QVERIFY(!screen->controller()->errorMessage());
    QTRY_COMPARE(screen->controller()->orders().size(), 1);
    QTRY_VERIFY(!view->findChild<QWidget*>(block) || !view->findChild<QWidget*>(block)->isVisibleTo(view));
  }

  // Two cards do not fill a phone: the view asks for page 2 itself, once, and only inserts its rows.
  void phoneShortFirstPageAsksForTheNext() {
    KitchenScreenEnv env;
    env.server.on("POST", kKitchenPendingPath).reply(200, kitchenPage(Json::array({kitchenOrder(1, 1), kitchenOrder(2, 1)}), 1, 2));
    env.server.on("POST", kKitchenPendingPath, Json{{"page", 2}})
        .reply(200, kitchenPage(Json::array({kitchenOrder(3, 1)}), 2, 2))
        .delay(300ms);
    env.server.on("POST", kKitchenCompletedPath).reply(200, kitchenPage(Json::array()));
    KitchenScreen* screen = env.open(kKitchenPhoneSize);
    KitchenScreenPhone* phone = kitchenPhoneOf(screen);
    QVERIFY(phone);
    const KitchenOrderListModel* model = phone->list()->listModel();
    QTRY_COMPARE(model->rowCount(), 2);
    QStringList inserted;
    int resets = 0;
    QObject guard;
    connect(model, &QAbstractItemModel::rowsInserted, &guard,
            [&](const QModelIndex&, int first, int last) { inserted << QStringLiteral("%1-%2").arg(first).arg(last); });
    connect(model, &QAbstractItemModel::modelReset, &guard, [&] { ++resets; });
    QTRY_VERIFY(phone->list()->footerRect().isValid());
    QTRY_COMPARE(model->rowCount(), 3);
    QCOMPARE(inserted, QStringList{QStringLiteral("2-2")});
    QCOMPARE(resets, 0);
    QCOMPARE(env.bodies(kKitchenPendingPath).last(), kitchenBodyText("", 2));
    QTest::qWait(300);
    QCOMPARE(env.searches(kKitchenPendingPath), 2);
    QCOMPARE(env.searches(kKitchenCompletedPath), 1);
  }

  // The search page's keyword (trimmed) searches both lists; the button then clears it, and the
  // next opening offers nothing.
  void phoneSearchAppliedAndCleared() {
    KitchenScreenEnv env;
    env.serve(kitchenScreenPending(), Json::array());
    KitchenScreen* screen = env.open(kKitchenPhoneSize);
    KitchenScreenPhone* phone = kitchenPhoneOf(screen);
    QVERIFY(phone);
    QTest::mouseClick(phone->searchButton(), Qt::LeftButton);
    KeywordSearchScreen* page = nullptr;
    QTRY_VERIFY((page = env.window->findChild<KeywordSearchScreen*>()) != nullptr);
    QCOMPARE(page->query(), QString());
    page->submit(QStringLiteral(" ORD-41 "));
    QTRY_COMPARE(env.searches(), 4);
    QCOMPARE(env.bodies(kKitchenPendingPath).last(), kitchenBodyText("ORD-41"));
    QCOMPARE(env.bodies(kKitchenCompletedPath).last(), kitchenBodyText("ORD-41"));
    QCOMPARE(phone->searchButton()->toolTip(), QStringLiteral("Clear search"));
    QCOMPARE(phone->searchButton()->iconKind(), AppIcon::close);
    QTest::mouseClick(phone->searchButton(), Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 6);
    QCOMPARE(kitchenKeyword(env.server), QByteArray("\"\""));
    QCOMPARE(phone->searchButton()->toolTip(), QStringLiteral("Search"));
  }

  // The six columns on Pending, then on Completed with its subtitle, count and status word.
  void desktopCellsOnBothTabs() {
    KitchenScreenEnv env;
    env.serve(kitchenScreenPending(), kitchenScreenCompleted());
    KitchenScreenDesktop* view = kitchenDesktopOf(env.open(kKitchenDesktopSize));
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->tableModel()->dataRowCount(), 3);
    QCOMPARE(view->titleBlock()->subtitleLabel()->text(), QStringLiteral("Pending kitchen orders"));
    QCOMPARE(kitchenCellAt(view, 0, 0).title, QStringLiteral("ORD-41"));
    QCOMPARE(kitchenCellAt(view, 0, 0).subtitle, std::optional<QString>(QStringLiteral("Ana Cruz")));
    QCOMPARE(kitchenCellAt(view, 0, 1).items, (QStringList{QStringLiteral("Adobo (Large)"), QStringLiteral("Rice")}));
    QCOMPARE(kitchenCellAt(view, 0, 2).title, QStringLiteral("2"));
    QCOMPARE(kitchenCellAt(view, 0, 3).title, QStringLiteral("09:15 AM"));
    QCOMPARE(kitchenCellAt(view, 0, 4).status, std::optional<QString>(QStringLiteral("Pending")));
    QCOMPARE(kitchenCellAt(view, 0, 5).kind, DatatableCellKind::rowActions);
    QCOMPARE(kitchenCellAt(view, 1, 0).title, QStringLiteral("\u2014"));
    QCOMPARE(kitchenCellAt(view, 1, 0).subtitle, std::optional<QString>(QStringLiteral("Walk-in")));
    QCOMPARE(kitchenCellAt(view, 1, 1).kind, DatatableCellKind::text);
    QCOMPARE(kitchenCellAt(view, 1, 1).title, QStringLiteral("\u2014"));
    QCOMPARE(kitchenCellAt(view, 1, 2).title, QStringLiteral("1"));
    QCOMPARE(kitchenCellAt(view, 1, 3).title, QStringLiteral("\u2014"));
    QCOMPARE(kitchenCellAt(view, 2, 0).title, QStringLiteral("\u2014"));

    view->tabController()->setIndex(1);
    QTRY_COMPARE(view->table()->body()->tableModel()->dataRowCount(), 1);
    QCOMPARE(env.searches(), 2);
    QCOMPARE(view->titleBlock()->subtitleLabel()->text(), QStringLiteral("Completed kitchen orders"));
    QCOMPARE(kitchenCellAt(view, 0, 1).items, (QStringList{QStringLiteral("Pancit"), QStringLiteral("Lumpia")}));
    QCOMPARE(kitchenCellAt(view, 0, 2).title, QStringLiteral("2"));
    QCOMPARE(kitchenCellAt(view, 0, 4).status, std::optional<QString>(QStringLiteral("Completed")));
  }

  // The table's 400 ms and then the page's own 400 ms before the trimmed text is searched, which
  // the box then shows with the cursor at its end; Enter at once; the clear mark searches for all.
  void desktopSearchWaitsTwice() {
    KitchenScreenEnv env;
    env.serve(kitchenScreenPending(), Json::array());
    KitchenScreenDesktop* view = kitchenDesktopOf(env.open(kKitchenDesktopSize));
    QVERIFY(view);
    QLineEdit* box = view->table()->searchInput();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClicks(box, QStringLiteral(" ORD-4 "));
    QTRY_COMPARE(env.searches(), 4);
    QVERIFY2(clock.elapsed() >= 750, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.bodies(kKitchenPendingPath).last(), kitchenBodyText("ORD-4"));
    QCOMPARE(env.bodies(kKitchenCompletedPath).last(), kitchenBodyText("ORD-4"));
    QCOMPARE(box->text(), QStringLiteral("ORD-4"));
    QCOMPARE(box->cursorPosition(), 5);
    QTest::qWait(600);
    QCOMPARE(env.searches(), 4);

    QTest::keyClicks(box, QStringLiteral("1"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 6);
    QCOMPARE(kitchenKeyword(env.server), QByteArray("\"ORD-41\""));
    QTest::qWait(1000);
    QCOMPARE(env.searches(), 6);

    QTRY_VERIFY(view->table()->toolbar()->showsClear());
    view->table()->toolbar()->clearAction()->trigger();
    QTRY_COMPARE(env.searches(), 8);
    QCOMPARE(kitchenKeyword(env.server), QByteArray("\"\""));
    QCOMPARE(box->text(), QString());
  }

  // A next page, asked for by the infinite scroll of a table that does not fill its view, inserts
  // just its rows: the rows shown keep their cells.
  void desktopNextPageBuildsOnlyItsRows() {
    KitchenScreenEnv env;
    env.server.on("POST", kKitchenPendingPath).reply(200, kitchenPage(kitchenScreenPending(), 1, 2));
    env.server.on("POST", kKitchenPendingPath, Json{{"page", 2}})
        .reply(200, kitchenPage(Json::array({kitchenOrder(45, 1), kitchenOrder(46, 2)}), 2, 2))
        .delay(400ms);
    env.server.on("POST", kKitchenCompletedPath).reply(200, kitchenPage(Json::array()));
    KitchenScreenDesktop* view = kitchenDesktopOf(env.open(kKitchenDesktopSize));
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->tableModel()->dataRowCount(), 3);
    DataTableAppendProbe probe(*view->table());
    QTRY_COMPARE(view->table()->body()->tableModel()->dataRowCount(), 5);
    QCOMPARE(env.searches(kKitchenPendingPath), 2);
    QCOMPARE(probe.dataInsertions(), QStringList{QStringLiteral("3-4")});
    QCOMPARE(probe.resets(), 0);
    QCOMPARE(probe.changesOfShownRows(), 0);
    QVERIFY(probe.cellsKept());
    QCOMPARE(kitchenCellAt(view, 4, 0).title, QStringLiteral("ORD-46"));
  }

  // A row, and its "View" in the right-click menu, open the order's sidebar.
  void desktopRowAndViewOpenTheSidebar() {
    KitchenScreenEnv env;
    env.serve(kitchenScreenPending(), Json::array());
    KitchenScreenDesktop* view = kitchenDesktopOf(env.open(kKitchenDesktopSize));
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->tableModel()->dataRowCount(), 3);
    QTest::qWait(50);
    QTableView* body = view->table()->body();
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(0, 0)).center());
    KitchenOrderDetailSidebarBody* panel = nullptr;
    QTRY_VERIFY((panel = env.window->findChild<KitchenOrderDetailSidebarBody*>()) != nullptr);
    QCOMPARE(panel->controller()->order()->id.toText(), QStringLiteral("41"));
    QVERIFY(!panel->isReadOnly());
    QTest::keyClick(panel, Qt::Key_Escape);
    QTRY_VERIFY(!env.window->findChild<KitchenOrderDetailSidebarBody*>());
    const QPoint at = body->visualRect(body->model()->index(1, 0)).center();
    QTest::mousePress(body->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(body->viewport(), Qt::RightButton, {}, at);
    DatatableRowActionsMenu* menu = view->table()->contextMenu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first().label, QStringLiteral("View"));
    menu->finish(0);
    QTRY_VERIFY(!view->table()->contextMenu());
    QTRY_VERIFY((panel = env.window->findChild<KitchenOrderDetailSidebarBody*>()) != nullptr);
    QCOMPARE(panel->controller()->order()->id.toText(), QStringLiteral("42"));
  }
};

TAVORO_TEST_MAIN(TstKitchenScreen)
#include "tst_kitchen_screen.moc"
