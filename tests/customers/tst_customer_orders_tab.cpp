// A customer's Orders tab on the details page, opened through the router against the fake server:
// the Items cell's grouping as a table, the first click's sort direction by column, a row opening
// the wide side panel (desktop) or the page (phone) without a reload, a row without an id doing
// nothing, no orders on both layouts, a failed later page replacing the phone's cards by the error
// with "Retry", and pictures of both layouts in both themes (build/tests/customers/screenshots).
#include "screens/admin/customers/customer_details/customer_orders_tab.h"

#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "customers/customer_list_tab_test_env.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_screen.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QLabel>
#include <QPushButton>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

int ordersTabSearches(const CustomerTabsEnv& env) { return env.server.hits("POST", kTabsOrdersPath); }

int orderReads(const CustomerTabsEnv& env) {
  int reads = 0;
  for (const RecordedRequest& request : env.server.requests())
    if (request.method == "GET" && request.path.startsWith("/admin/customers/7/orders/")) ++reads;
  return reads;
}

// The cell of the column labelled `label` for `order`.
DatatableCell ordersTabCell(const QString& label, const Order& order) {
  for (const AppDataTableColumn<Order>& column : CustomerOrdersTab::columns())
    if (column.label == label) return column.cellBuilder(order);
  return {};
}

// Clicks row `row` of whichever presentation the tab shows, once `count` orders are in.
bool ordersTabClickRow(CustomerOrdersTab* tab, int row, int count) {
  if (tab->table() && tab->table()->isVisible()) {
    if (!QTest::qWaitFor([&] { return tab->table()->body()->model()->rowCount() == count; })) return false;
    tabsClickRow(tab->table()->body(), tab->table()->body()->model()->index(row, 0));
    return true;
  }
  if (!QTest::qWaitFor([&] { return tab->list() && tab->rows()->rowCount() == count; })) return false;
  tabsClickRow(tab->list(), tab->rows()->index(row));
  return true;
}

}  // namespace

class TstCustomerOrdersTab : public QObject {
  Q_OBJECT

 private slots:
  // Lines grouped by their full name in first-appearance order, quantities added (none counts 1),
  // blank names left out; "—" without lines.
  void itemsCellGroupsTheLines_data() {
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("soap twice") << QByteArray(R"([{"name":"Soap","quantity":2},{"name":"Rice","quantity":1},
                                                   {"name":"Soap","quantity":1}])")
                                << QStringList{"3 x Soap", "1 x Rice"};
    QTest::newRow("no quantity counts 1") << QByteArray(R"([{"name":"Rice"},{"name":"Rice","quantity":4}])")
                                          << QStringList{"5 x Rice"};
    QTest::newRow("blank name left out") << QByteArray(R"([{"name":"   ","quantity":3},{"name":"Soap"}])")
                                         << QStringList{"1 x Soap"};
    QTest::newRow("no lines") << QByteArray("[]") << QStringList{};
  }
  void itemsCellGroupsTheLines() {
    QFETCH(QByteArray, items);
    QFETCH(QStringList, labels);
    const Order order = Order::fromJson(Json{{"id", 1}, {"items", Json::parse(items.toStdString())}});
    const DatatableCell cell = ordersTabCell(QStringLiteral("Items"), order);
    QCOMPARE(cell.kind, DatatableCellKind::truncatedList);
    QCOMPARE(cell.items, labels);
    QCOMPARE(cell.maxItems, 2);
    QCOMPARE(cell.emptyText, QStringLiteral("—"));
  }

  // Each click of a header asks for page 1 again: "Date" newest first, then oldest first; "Total"
  // largest first; "Reference" A to Z.
  void headerClicksSortFromPageOne_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("sortBy");
    QTest::addColumn<QStringList>("orderBys");  // one per click
    QTest::newRow("date twice") << "Date" << "created_at" << QStringList{"DESC", "ASC"};
    QTest::newRow("total") << "Total" << "total" << QStringList{"DESC"};
    QTest::newRow("reference") << "Reference" << "reference" << QStringList{"ASC"};
  }
  void headerClicksSortFromPageOne() {
    QFETCH(QString, column);
    QFETCH(QString, sortBy);
    QFETCH(QStringList, orderBys);
    CustomerTabsEnv env;
    auto* tab = env.openTab<CustomerOrdersTab>(kTabsDesktop, CustomerDetailsTab::orders);
    QVERIFY(tab);
    QTRY_VERIFY(tab->table() && tab->table()->body()->model()->rowCount() == 3);
    const Json first = env.bodies(kTabsOrdersPath).last();
    QCOMPARE(first["sort_by"], Json("id"));
    QCOMPARE(first["order_by"], Json("DESC"));
    for (int click = 0; click < orderBys.size(); ++click) {
      QTRY_VERIFY(!tab->controller()->isLoadingOrders());
      QVERIFY(tabsClickHeader(tab->table()->header(), column));
      QTRY_COMPARE(ordersTabSearches(env), 2 + click);
      const Json body = env.bodies(kTabsOrdersPath).last();
      QCOMPARE(body["page"], Json(1));
      QCOMPARE(body["sort_by"], Json(sortBy.toStdString()));
      QCOMPARE(body["order_by"], Json(orderBys.at(click).toStdString()));
    }
  }

  // A row opens its order: with desktop chrome in the side panel without its header, 780 wide
  // (420 at least, 0.62 of the window at most); without it as a page. The order is read; the list
  // is not asked again.
  void rowOpensTheOrder_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("desktop") << kTabsDesktop;
    QTest::newRow("phone") << kTabsPhone;
  }
  void rowOpensTheOrder() {
    QFETCH(QSize, size);
    CustomerTabsEnv env;
    env.server.on("GET", "/admin/customers/7/orders/2")
        .reply(200, Json{{"data", Json{{"order", tabsOrders(2, 1).at(0)}}}});
    env.server.on("GET", "/admin/customers/7/orders/2/payments").reply(200, Json{{"data", Json::array()}});
    auto* tab = env.openTab<CustomerOrdersTab>(size, CustomerDetailsTab::orders);
    QVERIFY(tab);
    QVERIFY(ordersTabClickRow(tab, 1, 3));
    const bool desktop = size == kTabsDesktop;
    CustomerOrderDetailView* view = nullptr;
    QTRY_VERIFY((view = env.window->findChild<CustomerOrderDetailView*>()) != nullptr);
    QCOMPARE(qobject_cast<CustomerOrderDetailSidebarBody*>(view) != nullptr, desktop);
    QCOMPARE(qobject_cast<CustomerOrderDetailScreen*>(view) != nullptr, !desktop);
    QCOMPARE(view->controller()->orderId(), Id::ofInteger(2));
    QCOMPARE(view->controller()->customerId(), QStringLiteral("7"));
    QTRY_COMPARE(env.server.hits("GET", "/admin/customers/7/orders/2"), 1);
    auto* panel = env.window->findChild<AppRightSidebarPanel*>();
    QCOMPARE(panel != nullptr, desktop);
    if (desktop) {
      QCOMPARE(panel->panelWidth(), 780.0);
      QVERIFY(!panel->options().includeHeader);
      QCOMPARE(panel->options().minWidth, 420.0);
      QCOMPARE(panel->options().maxWidthFraction, 0.62);
    } else {
      QVERIFY(view->findChild<QuickViewDetailsScreen*>() || qobject_cast<QuickViewDetailsScreen*>(view->parentWidget()));
    }
    QTest::qWait(100);
    QCOMPARE(ordersTabSearches(env), 1);
  }

  // A row whose order has no id opens nothing and reads nothing.
  void rowWithoutAnIdDoesNothing_data() { rowOpensTheOrder_data(); }
  void rowWithoutAnIdDoesNothing() {
    QFETCH(QSize, size);
    CustomerTabsEnv env;
    Json rows = tabsOrders(1, 2);
    rows[0].erase("id");
    env.server.on("POST", kTabsOrdersPath).reply(200, tabsPage(rows, 1, 1, 2));
    auto* tab = env.openTab<CustomerOrdersTab>(size, CustomerDetailsTab::orders);
    QVERIFY(tab);
    QVERIFY(ordersTabClickRow(tab, 0, 2));
    QTest::qWait(300);
    QVERIFY(!env.window->findChild<CustomerOrderDetailView*>());
    QVERIFY(!env.window->findChild<AppRightSidebarPanel*>());
    QCOMPARE(orderReads(env), 0);
  }

  // A customer without orders: "No orders found" in the phone's 200 px row, "No orders found." in
  // the table.
  void noOrders_data() { rowOpensTheOrder_data(); }
  void noOrders() {
    QFETCH(QSize, size);
    CustomerTabsEnv env;
    env.server.on("POST", kTabsOrdersPath).reply(200, tabsPage(Json::array(), 1, 1, 0));
    auto* tab = env.openTab<CustomerOrdersTab>(size, CustomerDetailsTab::orders);
    QVERIFY(tab);
    QTRY_COMPARE(ordersTabSearches(env), 1);
    QTRY_VERIFY(!tab->controller()->isLoadingOrders());
    if (size == kTabsDesktop) {
      QLabel* state = nullptr;
      QTRY_VERIFY((state = tab->table()->findChild<QLabel*>(QStringLiteral("datatable_state_text"))) &&
                  state->isVisible());
      // The same label says "Loading…" first, until the table takes the empty answer.
      QTRY_COMPARE(state->text(), QStringLiteral("No orders found."));
    } else {
      QTRY_VERIFY(tab->rows() && tab->rows()->rowCount() == 1);
      QCOMPARE(tab->rows()->kindAt(0), CustomerDetailsListRows::Kind::empty);
      QCOMPARE(tab->rows()->index(0).data().toString(), QStringLiteral("No orders found"));
      QCOMPARE(tab->list()->visualRect(tab->rows()->index(0)).height(), CustomerDetailsListRowsDelegate::emptyHeight);
    }
  }

  // Phone: a failed second page replaces the loaded cards by the error with "Retry", which asks for
  // page 1 again and brings the cards back.
  void phoneFailedPageReplacesTheCards() {
    CustomerTabsEnv env;
    env.server.on("POST", kTabsOrdersPath).reply(200, tabsPage(tabsOrders(1, 20), 1, 2, 25));
    env.server.on("POST", kTabsOrdersPath, Json{{"page", 2}}).reply(500, Json{{"message", "Server error"}});
    auto* tab = env.openTab<CustomerOrdersTab>(kTabsPhone, CustomerDetailsTab::orders);
    QVERIFY(tab);
    QTRY_VERIFY(tab->rows() && tab->rows()->rowCount() == 20);
    tab->list()->verticalScrollBar()->setValue(tab->list()->verticalScrollBar()->maximum());
    QTRY_COMPARE(ordersTabSearches(env), 2);
    QCOMPARE(env.bodies(kTabsOrdersPath).last()["page"], Json(2));
    QTRY_COMPARE(tab->phoneState(), CustomerDetailsListTabBase::PhoneState::error);
    QVERIFY(!tab->list()->isVisible());
    QWidget* error = tab->findChild<QWidget*>(QStringLiteral("customer_orders_error"));
    QVERIFY(error && error->isVisible());
    QCOMPARE(error->findChild<QLabel*>()->text(), QStringLiteral("Failed to load orders"));
    auto* retry = tab->findChild<QPushButton*>(QStringLiteral("customer_orders_retry"));
    QVERIFY(retry && retry->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(ordersTabSearches(env), 3);
    QCOMPARE(env.bodies(kTabsOrdersPath).last()["page"], Json(1));
    QTRY_COMPARE(tab->phoneState(), CustomerDetailsListTabBase::PhoneState::rows);
    QTRY_COMPARE(tab->rows()->rowCount(), 20);
  }

  // The tab at both sizes in both themes: while the first page loads, and loaded.
  void screenshots() {
    Screenshots shots{QStringLiteral("customer-orders")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      CustomerTabsEnv env;
      Json rows = tabsOrders(1, 8);
      rows[2]["items"].push_back(Json{{"id", 3}, {"name", "Coffee Beans 1kg"}, {"quantity", 3}});
      rows[3].erase("items");
      rows[3].erase("payment_method");
      env.server.on("POST", kTabsOrdersPath).reply(200, tabsPage(rows, 1, 2, 30)).delay(1500ms);
      auto* tab = env.openTab<CustomerOrdersTab>(size, CustomerDetailsTab::orders);
      QVERIFY(tab);
      QTRY_VERIFY(tab->controller()->isLoadingOrders());
      shots.grab(env.window.get(), QStringLiteral("loading"), size, dark);
      QTRY_VERIFY(!tab->controller()->isLoadingOrders() && tab->controller()->orders().size() == 8);
      shots.grab(env.window.get(), QStringLiteral("tab"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstCustomerOrdersTab)
#include "tst_customer_orders_tab.moc"
