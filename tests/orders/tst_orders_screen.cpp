// The orders list page against the fake server, opened through the app's router: the desktop
// table's bodies under the tabs, the status filter, the sort, "Clear" and the date chip; its
// cells; its two search waits; a next page building only its rows; the add button by role; a row
// opening the order page. The phone list: day headings over a sorted list, the cards' texts, the
// chips, the store's word for an order, a short first page asking for the next, the skeleton and
// the pullable empty state.
#include "screens/admin/orders/orders_screen.h"

#include "orders_screen_test_env.h"
#include "screens/admin/orders/widgets/order_list_model.h"
#include "screens/admin/orders/widgets/order_list_view.h"
#include "screens/admin/orders/widgets/order_search_toggle.h"
#include "shared/helpers/format_helper.h"
#include "support/data_table_append_probe.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

Json ordersScreenRows() {
  Json withLines = ordersScreenOrder(41, "ORD-41", "2025-03-05T01:15:00Z", 1250.5);
  withLines["customer"] = Json{{"id", 2}, {"name", "  Ana Cruz "}};
  withLines["items"] = Json::array({Json{{"product_name", "Latte"}, {"quantity", 2}}, Json{{"product_name", "Mocha"}}});
  Json bare = ordersScreenOrder(42, nullptr, "2025-03-04T03:00:00Z", 80, "  ");
  bare["customer"] = Json{{"id", 3}, {"name", "  "}};
  bare["payment_method"] = " ";
  return Json::array({withLines, bare, ordersScreenOrder(43, "", nullptr, 20, "partially_paid")});
}

OrdersTableView* ordersTableOf(OrdersScreen* screen) {
  return screen ? qobject_cast<OrdersTableView*>(screen->host()->desktopView()) : nullptr;
}
OrdersPhoneView* ordersPhoneOf(OrdersScreen* screen) {
  return screen ? qobject_cast<OrdersPhoneView*>(screen->host()->phoneView()) : nullptr;
}

DatatableCell ordersCellAt(OrdersTableView* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

void clickOrdersHeader(OrdersTableView* view, int section) {
  QHeaderView* header = view->table()->header();
  const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

QStringList ordersChipLabels(const ActiveFiltersBar* bar) {
  QStringList labels;
  for (const ActiveFilter& chip : bar->filters()) labels << chip.label;
  return labels;
}

// The body of page 1 with these sort and filter parts.
QByteArray ordersBody(const char* sortBy, const char* orderBy, const char* filters, const char* keyword = "") {
  return ordersJsonText(QStringLiteral(R"({"keyword":"%1","page":1,"limit":20,"sort_by":"%2","order_by":"%3","filters":%4})")
                            .arg(QString::fromUtf8(keyword), QString::fromUtf8(sortBy), QString::fromUtf8(orderBy),
                                 QString::fromUtf8(filters))
                            .toUtf8()
                            .constData());
}

const char* kOrdersToday = R"({"start_date":"2025-03-05","end_date":"2025-03-05"})";

// The phone rows as "heading" or "card:<id>", in order.
QStringList ordersPhoneRows(const OrderListModel* model) {
  QStringList rows;
  for (int row = 0; row < model->rowCount(); ++row) {
    const QModelIndex index = model->index(row);
    rows << (index.data(OrderListModel::isHeadingRole).toBool() ? index.data(OrderListModel::headingRole).toString()
                                                                 : index.data(ListRoles::automationId).toString());
  }
  return rows;
}

}  // namespace

class TstOrdersScreen : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // Today's orders first; a status, then the "Paid" tab (the status chip goes), then "Voided" in
  // the filter (the tab goes back to "All"); Total sorts descending on its first click; "Clear"
  // with "Unpaid" chosen drops the filters, brings back today and keeps the tab and the sort;
  // the date chip's removal means all time.
  void desktopBodiesFollowTabsFiltersAndSort() {
    OrdersScreenEnv env;
    env.serve(ordersScreenRows());
    auto* screen = env.open<OrdersScreen>(OrdersScreen::basePath, kOrdersDesktopSize);
    OrdersTableView* view = ordersTableOf(screen);
    QVERIFY(view);
    ActiveFiltersBar* chips = view->table()->toolbar()->chipsBar();
    QTRY_COMPARE(ordersChipLabels(chips), QStringList{QStringLiteral("Date: Today")});
    auto pickTab = [&](int index) {
      const int before = env.searches();
      view->tabs()->controller()->setIndex(index);
      QTRY_COMPARE(env.searches(), before + 1);
    };

    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Pending")}});
    QTRY_COMPARE(env.searches(), 2);
    QTRY_COMPARE(ordersChipLabels(chips), (QStringList{QStringLiteral("Date: Today"), QStringLiteral("Status: Pending")}));
    pickTab(3);
    QTRY_COMPARE(ordersChipLabels(chips), QStringList{QStringLiteral("Date: Today")});
    QCOMPARE(screen->filterValues().value(QStringLiteral("status")), std::nullopt);
    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Voided")}});
    QTRY_COMPARE(env.searches(), 4);
    QTRY_COMPARE(view->tabs()->controller()->index(), 0);
    clickOrdersHeader(view, 3);
    QTRY_COMPARE(env.searches(), 5);
    pickTab(1);
    screen->_clearFilters();
    QTRY_COMPARE(env.searches(), 8);
    QTRY_COMPARE(ordersChipLabels(chips), QStringList{QStringLiteral("Date: Today")});
    chips->filters().first().onRemove();
    QTRY_COMPARE(env.searches(), 9);
    QTRY_VERIFY(ordersChipLabels(chips).isEmpty());

    const QList<QByteArray> bodies = env.searchBodies();
    QCOMPARE(bodies.size(), 9);
    QCOMPARE(bodies.at(0), ordersBody("created_at", "DESC", kOrdersToday));
    QCOMPARE(bodies.at(1), ordersBody("created_at", "DESC",
                                      R"({"start_date":"2025-03-05","end_date":"2025-03-05","status":"Pending"})"));
    QCOMPARE(bodies.at(2), ordersBody("created_at", "DESC",
                                      R"({"start_date":"2025-03-05","end_date":"2025-03-05","status":"Paid"})"));
    QCOMPARE(bodies.at(3), ordersBody("created_at", "DESC",
                                      R"({"start_date":"2025-03-05","end_date":"2025-03-05","status":"Voided"})"));
    QCOMPARE(bodies.at(4), ordersBody("total", "DESC",
                                      R"({"start_date":"2025-03-05","end_date":"2025-03-05","status":"Voided"})"));
    QCOMPARE(bodies.at(5), ordersBody("total", "DESC",
                                      R"({"start_date":"2025-03-05","end_date":"2025-03-05","status":"Unpaid"})"));
    // "Clear": the filters (the tab stays), then today again; the newer of the two is shown.
    QCOMPARE(bodies.at(7), ordersBody("total", "DESC",
                                      R"({"start_date":"2025-03-05","end_date":"2025-03-05","status":"Unpaid"})"));
    QCOMPARE(bodies.at(8), ordersBody("total", "DESC", R"({"status":"Unpaid"})"));
    QCOMPARE(view->tabs()->controller()->index(), 1);
  }

  // The cells and their stand-ins; the store's word in the button and the empty text.
  void desktopCellsAndTexts() {
    OrdersScreenEnv env(QStringLiteral("manager"), QStringLiteral("Sales"));
    env.serve(ordersScreenRows());
    OrdersTableView* view = ordersTableOf(env.open<OrdersScreen>(OrdersScreen::basePath, kOrdersDesktopSize));
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->tableModel()->dataRowCount(), 3);
    QCOMPARE(ordersCellAt(view, 0, 0).title, QStringLiteral("ORD-41"));
    QCOMPARE(ordersCellAt(view, 0, 0).subtitle, std::optional<QString>(QStringLiteral("Ana Cruz")));
    QCOMPARE(ordersCellAt(view, 1, 0).title, QStringLiteral("\u2014"));
    QCOMPARE(ordersCellAt(view, 1, 0).subtitle, std::optional<QString>(QStringLiteral("Walk-in")));
    QCOMPARE(ordersCellAt(view, 2, 0).title, QStringLiteral("\u2014"));
    QCOMPARE(ordersCellAt(view, 0, 1).items, (QStringList{QStringLiteral("2 x Latte"), QStringLiteral("1 x Mocha")}));
    QCOMPARE(ordersCellAt(view, 0, 2).title, QStringLiteral("Cash"));
    QCOMPARE(ordersCellAt(view, 1, 2).title, QStringLiteral("\u2014"));
    QCOMPARE(ordersCellAt(view, 0, 3).title, FormatHelper::currency(1250.5));
    QCOMPARE(ordersCellAt(view, 0, 4).title, QStringLiteral("Mar 5, 2025 9:15 AM"));
    QCOMPARE(ordersCellAt(view, 2, 4).title, QStringLiteral("N/A"));
    QCOMPARE(ordersCellAt(view, 1, 5).status, std::optional<QString>(QStringLiteral("Unknown")));
    QCOMPARE(view->addButton()->text(), QStringLiteral("Add Sale"));
    QVERIFY(view->addButton()->isVisibleTo(view));
    QCOMPARE(view->addButton()->size(), QSize(150, 40));
  }

  // The table's 400 ms and then the page's own 400 ms before the trimmed text is searched; Enter
  // searches at once and leaves nothing pending.
  void desktopSearchWaitsTwice() {
    OrdersScreenEnv env;
    env.serve(ordersScreenRows());
    OrdersTableView* view = ordersTableOf(env.open<OrdersScreen>(OrdersScreen::basePath, kOrdersDesktopSize));
    QVERIFY(view);
    QLineEdit* box = view->table()->searchInput();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClicks(box, QStringLiteral(" ORD-4 "));
    QTRY_COMPARE(env.searches(), 2);
    QVERIFY2(clock.elapsed() >= 750, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.searchBodies().last(), ordersBody("created_at", "DESC", kOrdersToday, "ORD-4"));
    QTest::qWait(600);
    QCOMPARE(env.searches(), 2);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("1"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 3);
    QCOMPARE(env.searchBodies().last(), ordersBody("created_at", "DESC", kOrdersToday, "ORD-41"));
    QTest::qWait(1000);
    QCOMPARE(env.searches(), 3);
  }

  // A next page (asked for by the infinite scroll of a table that does not fill its view)
  // inserts just its rows: the rows shown keep the cells they had.
  void desktopNextPageBuildsOnlyItsRows() {
    OrdersScreenEnv env;
    env.serve(ordersScreenRows(), 2);
    env.servePage(2, Json::array({ordersScreenOrder(44, "ORD-44", "2025-03-05T00:10:00Z"),
                                  ordersScreenOrder(45, "ORD-45", "2025-03-05T00:05:00Z")}),
                  2);
    env.server.on("POST", kOrdersScreenSearchPath, Json{{"page", 2}}).delay(std::chrono::milliseconds(400));
    OrdersTableView* view = ordersTableOf(env.open<OrdersScreen>(OrdersScreen::basePath, kOrdersDesktopSize));
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->tableModel()->dataRowCount(), 3);
    DataTableAppendProbe probe(*view->table());
    QTRY_COMPARE(view->table()->body()->tableModel()->dataRowCount(), 5);
    QCOMPARE(env.searches(), 2);
    QCOMPARE(probe.dataInsertions(), QStringList{QStringLiteral("3-4")});
    QCOMPARE(probe.resets(), 0);
    QCOMPARE(probe.changesOfShownRows(), 0);
    QVERIFY(probe.cellsKept());
    QCOMPARE(ordersCellAt(view, 4, 0).title, QStringLiteral("ORD-45"));
  }

  // A row, and its "View" action, open the order page with the reference; an order without a
  // reference opens it without the query. The list does not reload on the way back.
  void desktopRowOpensTheOrder() {
    OrdersScreenEnv env;
    env.serve(ordersScreenRows());
    OrdersScreen* screen = env.open<OrdersScreen>(OrdersScreen::basePath, kOrdersDesktopSize);
    OrdersTableView* view = ordersTableOf(screen);
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->tableModel()->dataRowCount(), 3);
    QTest::qWait(50);
    QTableView* body = view->table()->body();
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(0, 0)).center());
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/orders/41?reference=ORD-41"));
    env.router->pop();
    QTRY_COMPARE(env.router->currentLocation(), OrdersScreen::basePath);
    QTest::qWait(200);
    QCOMPARE(env.searches(), 1);

    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(1, 0)).center());
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/orders/42"));
  }

  void addButtonsByRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("offered");
    QTest::newRow("admin") << "admin" << true;
    QTest::newRow("manager") << "Manager" << true;
    QTest::newRow("cashier") << "cashier" << false;
    QTest::newRow("inventory clerk") << "inventory clerk" << false;
    QTest::newRow("production staff") << "production staff" << false;
  }
  // The table's "Add Order" and the phone's floating button, for admins and managers only.
  void addButtonsByRole() {
    QFETCH(QString, role);
    QFETCH(bool, offered);
    OrdersScreenEnv env(role);
    env.serve(ordersScreenRows());
    OrdersScreen* screen = env.open<OrdersScreen>(OrdersScreen::basePath, kOrdersDesktopSize);
    QVERIFY(ordersTableOf(screen));
    QCOMPARE(ordersTableOf(screen)->addButton()->isVisibleTo(screen), offered);
    QCOMPARE(ordersTableOf(screen)->addButton()->text(), QStringLiteral("Add Order"));
    env.window->resize(kOrdersPhoneSize);
    QTRY_VERIFY(ordersPhoneOf(screen) && ordersPhoneOf(screen)->isVisible());
    QCOMPARE(ordersPhoneOf(screen)->floatingButton() != nullptr, offered);
  }

  // A list sorted by total still shows each day once, in the order of its first row; the cards
  // show the reference ("—" only when missing), the customer, the time, the total, the pill and
  // the lines' count; a card opens the order page.
  void phoneCardsUnderDayHeadings() {
    OrdersScreenEnv env(QStringLiteral("admin"), QStringLiteral("Sales"));
    Json rows = ordersScreenRows();
    rows.push_back(ordersScreenOrder(44, "ORD-44", "2025-03-04T23:00:00Z", 10));
    env.serve(rows);
    OrdersScreen* screen = env.open<OrdersScreen>(OrdersScreen::basePath, kOrdersPhoneSize);
    OrdersPhoneView* phone = ordersPhoneOf(screen);
    QVERIFY(phone);
    const OrderListModel* model = phone->list()->listModel();
    QTRY_COMPARE(ordersPhoneRows(model),
                 (QStringList{QStringLiteral("Today"), QStringLiteral("order_card_41"), QStringLiteral("order_card_44"),
                              QStringLiteral("Yesterday"), QStringLiteral("order_card_42"), QStringLiteral("Unknown"),
                              QStringLiteral("order_card_43")}));
    QCOMPARE(model->index(1).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("ORD-41, Ana Cruz, 09:15 AM, ") + FormatHelper::currency(1250.5) +
                 QStringLiteral(", Paid, 2 items"));
    const auto bare = model->index(4).data(OrderListModel::cardRole).value<OrderCardData>();
    QCOMPARE(bare.reference, QStringLiteral("\u2014"));
    QCOMPARE(bare.customer, QStringLiteral("Walk-in"));
    QCOMPARE(bare.statusLabel, QStringLiteral("Unknown"));
    QCOMPARE(bare.lineCount, std::nullopt);
    const auto blank = model->index(6).data(OrderListModel::cardRole).value<OrderCardData>();
    QCOMPARE(blank.reference, QString());
    QCOMPARE(blank.time, QString());
    QCOMPARE(blank.statusLabel, QStringLiteral("Partially Paid"));
    QVERIFY(!(model->flags(model->index(0)) & Qt::ItemIsEnabled));
    QCOMPARE(phone->floatingButton()->text(), QStringLiteral("Add Sale"));

    QListView* list = phone->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(0)).center());
    QTest::qWait(100);
    QCOMPARE(env.router->currentLocation(), OrdersScreen::basePath);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(2)).center());
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/orders/44?reference=ORD-44"));
  }

  // The chips in their order (sort, date, filters); "Clear" keeps the sort and the tab; the
  // search page's keyword opens the field and searches, the clear mark searches for everything.
  void phoneChipsAndSearch() {
    OrdersScreenEnv env;
    env.serve(ordersScreenRows());
    OrdersScreen* screen = env.open<OrdersScreen>(OrdersScreen::basePath, kOrdersPhoneSize);
    OrdersPhoneView* phone = ordersPhoneOf(screen);
    QVERIFY(phone);
    QCOMPARE(ordersChipLabels(phone->chips()), QStringList{QStringLiteral("Date: Today")});
    runDetached(screen->controller()->applySort(QStringLiteral("total"), false), QStringLiteral("test"));
    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("payment_method"), QStringLiteral("GCash")},
                                                   {QStringLiteral("status"), QStringLiteral("Failed")}});
    QTRY_COMPARE(ordersChipLabels(phone->chips()),
                 (QStringList{QStringLiteral("Sorted: Total \u00b7 High to low"), QStringLiteral("Date: Today"),
                              QStringLiteral("Status: Failed"), QStringLiteral("Payment: GCash")}));
    phone->tabs()->controller()->setIndex(2);
    QTRY_COMPARE(ordersChipLabels(phone->chips()),
                 (QStringList{QStringLiteral("Sorted: Total \u00b7 High to low"), QStringLiteral("Date: Today"),
                              QStringLiteral("Payment: GCash")}));
    QTRY_COMPARE(env.searches(), 4);
    screen->_clearFilters();
    QTRY_COMPARE(ordersChipLabels(phone->chips()),
                 (QStringList{QStringLiteral("Sorted: Total \u00b7 High to low"), QStringLiteral("Date: Today")}));
    QTRY_COMPARE(env.searches(), 6);
    QCOMPARE(env.searchBodies().last(), ordersBody("total", "DESC",
                                                   R"({"start_date":"2025-03-05","end_date":"2025-03-05","status":"Partially Paid"})"));

    QTest::mouseClick(phone->search()->button(), Qt::LeftButton);
    KeywordSearchScreen* page = nullptr;
    QTRY_VERIFY((page = env.window->findChild<KeywordSearchScreen*>()) != nullptr);
    page->submit(QStringLiteral(" ORD-41 "));
    QTRY_COMPARE(env.searches(), 7);
    QCOMPARE(env.searchBodies().last(), ordersBody("total", "DESC",
                                                   R"({"start_date":"2025-03-05","end_date":"2025-03-05","status":"Partially Paid"})",
                                                   "ORD-41"));
    QVERIFY(phone->search()->isOpen());
    QCOMPARE(phone->search()->title()->field()->text(), QStringLiteral("ORD-41"));
    QCOMPARE(phone->search()->button()->iconKind(), AppIcon::close);
    QTest::mouseClick(phone->search()->button(), Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 8);
    QCOMPARE(QByteArray::fromStdString(env.server.lastRequest().json()["keyword"].dump()), QByteArray("\"\""));
    QVERIFY(!phone->search()->isOpen());
  }

  // A short first page in a tall window asks for the next one itself; the next page only inserts
  // rows, and an order of a day already shown goes in under that day.
  void phoneNextPageInsertsUnderItsDay() {
    OrdersScreenEnv env;
    env.serve(Json::array({ordersScreenOrder(41, "ORD-41", "2025-03-05T01:00:00Z", 900),
                           ordersScreenOrder(42, "ORD-42", "2025-03-04T01:00:00Z", 800)}),
              2);
    env.servePage(2, Json::array({ordersScreenOrder(43, "ORD-43", "2025-03-05T00:30:00Z", 700),
                                  ordersScreenOrder(44, "ORD-44", "2025-03-01T00:30:00Z", 600)}),
                  2);
    env.server.on("POST", kOrdersScreenSearchPath, Json{{"page", 2}}).delay(std::chrono::milliseconds(300));
    OrdersScreen* screen = env.open<OrdersScreen>(OrdersScreen::basePath, kOrdersPhoneSize);
    OrdersPhoneView* phone = ordersPhoneOf(screen);
    QVERIFY(phone);
    const OrderListModel* model = phone->list()->listModel();
    QTRY_COMPARE(model->rowCount(), 4);
    QStringList inserted;
    int resets = 0;
    QObject guard;
    connect(model, &QAbstractItemModel::rowsInserted, &guard,
            [&](const QModelIndex&, int first, int last) { inserted << QStringLiteral("%1-%2").arg(first).arg(last); });
    connect(model, &QAbstractItemModel::modelReset, &guard, [&] { ++resets; });
    QTRY_VERIFY(phone->list()->footerRect().isValid());
    QTRY_COMPARE(model->rowCount(), 7);
    QCOMPARE(ordersPhoneRows(model),
             (QStringList{QStringLiteral("Today"), QStringLiteral("order_card_41"), QStringLiteral("order_card_43"),
                          QStringLiteral("Yesterday"), QStringLiteral("order_card_42"), QStringLiteral("Mar 1, 2025"),
                          QStringLiteral("order_card_44")}));
    QCOMPARE(inserted, (QStringList{QStringLiteral("2-2"), QStringLiteral("5-6")}));
    QCOMPARE(resets, 0);
    QCOMPARE(env.searches(), 2);
    QTest::qWait(300);
    QCOMPARE(env.searches(), 2);
  }

  // The skeleton while the first page loads; then the empty state with the store's word, which
  // a pull refreshes.
  void phoneSkeletonThenPullableEmptyState() {
    OrdersScreenEnv env(QStringLiteral("admin"), QStringLiteral("Sales"));
    env.serve(Json::array());
    env.server.on("POST", kOrdersScreenSearchPath).delay(std::chrono::milliseconds(400));
    QVERIFY(openRouterWindow(env.window, env.router, env.auth->auth(), kOrdersPhoneSize, OrdersScreen::basePath));
    OrdersScreen* screen = nullptr;
    QTRY_VERIFY((screen = env.window->findChild<OrdersScreen*>()) != nullptr);
    QTRY_VERIFY(ordersPhoneOf(screen));
    OrderListView* list = ordersPhoneOf(screen)->list();
    QTRY_COMPARE(list->shown(), OrderListView::Shown::skeleton);
    QTRY_COMPARE(list->shown(), OrderListView::Shown::empty);
    QCOMPARE(list->emptyText(), QStringLiteral("No Sales found"));
    runDetached(list->pullToRefresh()->run(), QStringLiteral("test"));
    QTRY_COMPARE(env.searches(), 2);
    QTRY_COMPARE(list->shown(), OrderListView::Shown::empty);
  }

  // A 503 or an unreadable answer on the phone list shows the failure with "Retry" in place of
  // the empty text, still so after a while, until a load succeeds; "Retry" loads page 1 again.
  void phoneFailedLoadShowsTheErrorWithRetry_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");
    QTest::newRow("503") << 503 << R"({"message":"Service unavailable"})";
    QTest::newRow("unreadable") << 200 << R"({"data":{"data":"rows"}})";
  }
  void phoneFailedLoadShowsTheErrorWithRetry() {
    QFETCH(int, status);
    QFETCH(QString, reply);
    OrdersScreenEnv env;
    env.server.on("POST", kOrdersScreenSearchPath).reply(status, Json::parse(reply.toStdString()));
    QVERIFY(openRouterWindow(env.window, env.router, env.auth->auth(), kOrdersPhoneSize, OrdersScreen::basePath));
    OrdersScreen* screen = nullptr;
    QTRY_VERIFY((screen = env.window->findChild<OrdersScreen*>()) != nullptr);
    QTRY_VERIFY(ordersPhoneOf(screen));
    OrderListView* list = ordersPhoneOf(screen)->list();
    QTRY_COMPARE(list->shown(), OrderListView::Shown::error);
    QTest::qWait(300);
    QCOMPARE(list->shown(), OrderListView::Shown::error);
    QWidget* error = list->errorState();
    QVERIFY(error && error->isVisible());
    auto* retry = error->findChild<QPushButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);

    env.serve(Json::array({ordersScreenOrder(41, "ORD-41", "2025-03-05T01:15:00Z")}));
    const int before = env.searches();
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(env.searches(), before + 1);
    QTRY_COMPARE(list->shown(), OrderListView::Shown::rows);
    QVERIFY(!list->errorState());
  }

  void detailsPaths_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("path");
    QTest::newRow("reference") << R"({"id": 7, "reference": "ORD 7/8"})" << "/pos/orders/7?reference=ORD%207%2F8";
    QTest::newRow("empty reference") << R"({"id": 7, "reference": ""})" << "/pos/orders/7";
    QTest::newRow("no reference") << R"({"id": "a/b"})" << "/pos/orders/a%2Fb";
    QTest::newRow("no id") << R"({"reference": "ORD-1"})" << "";
  }
  void detailsPaths() {
    QFETCH(QString, json);
    QFETCH(QString, path);
    QCOMPARE(orderDetailsPath(Order::fromJson(Json::parse(json.toStdString()))), path);
  }
};

TAVORO_TEST_MAIN(TstOrdersScreen)
#include "tst_orders_screen.moc"
