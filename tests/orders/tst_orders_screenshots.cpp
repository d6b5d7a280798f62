// Screenshots of the orders page and the kitchen's orders for review, light and dark, at 1366 × 768
// and 390 × 844: a store's day of sales and the two days before, with customers, lines and every
// payment status; the orders page also with a status filter and a sort, and the kitchen on "All".
// An order's page (the document or its cards). And an order's payments tab (a partly paid order with three payments, an unpaid one with none)
// with one payment opened in its panel or page.
#include "screens/admin/orders/kitchen_orders_screen.h"
#include "screens/admin/orders/order_details/order_details_screen.h"
#include "screens/admin/orders/order_details/widgets/order_payment_details.h"
#include "screens/admin/orders/orders_screen.h"

#include "order_payments_test_env.h"
#include "orders_screen_test_env.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Eight orders, newest first, with ids counting down from 318 so that each id matches the end of
// its reference (318 for ORD-2025-0318, 311 for ORD-2025-0311). The order of the rows matters:
// orderPage() takes index 2, the partly paid ORD-2025-0316, as the base of its own order.
Json shotsOrders() {
  struct Row {
    const char* reference;
    const char* customer;
    const char* at;
    double total;
    const char* status;
    const char* method;
    std::vector<std::pair<const char*, int>> lines;
  };
  const std::vector<Row> rows{
      {"ORD-2025-0318", "Ana Cruz", "2025-03-05T01:42:00Z", 1250.5, "Paid", "Cash", {{"Jasmine Rice 5kg", 2}, {"Cooking Oil 1L", 1}}},
      {"ORD-2025-0317", nullptr, "2025-03-05T01:10:00Z", 86, "Paid", "GCash", {{"Sparkling Water 500ml", 4}}},
      {"ORD-2025-0316", "Juan dela Cruz Santos Enterprises", "2025-03-05T00:35:00Z", 4380.75, "Partially Paid", "Bank Transfer",
       {{"Dish Soap Lemon", 12}, {"Potato Chips Sour Cream", 6}, {"Chocolate Bar Milk", 10}}},
      {"ORD-2025-0315", "Maria Santos", "2025-03-04T09:20:00Z", 512, "Unpaid", "Cash", {{"Wireless Earbuds", 1}}},
      {"ORD-2025-0314", "Leo Reyes", "2025-03-04T06:05:00Z", 215.25, "Refunded", "Maya", {{"Instant Noodles", 5}}},
      {"ORD-2025-0313", nullptr, "2025-03-04T02:40:00Z", 60, "Voided", "Cash", {}},
      {"ORD-2025-0312", "Carla Mendoza", "2025-03-02T07:15:00Z", 9800, "Paid", "Credit Card", {{"Rice Cooker", 1}, {"Mixing Bowl", 2}}},
      {"ORD-2025-0311", "Ben Tan", "2025-03-02T03:00:00Z", 145, "Pending", "Cash", {{"Latte", 1}}},
  };
  Json out = Json::array();
  int id = 318;
  for (const Row& row : rows) {
    // The decrement happens while the order is built, so the first order gets 318 and the customer
    // built after it reads 317.
    Json order{{"id", id--}, {"reference", row.reference}, {"total", row.total}, {"status", row.status},
               {"payment_method", row.method}, {"created_at", row.at}};
    // A row without a customer has a null name here. The test keeps the null pointer out of the
    // Json string and leaves the "customer" key out altogether, which gives the pages an order
    // without a customer to show.
    if (row.customer) order["customer"] = Json{{"id", id}, {"name", row.customer}};
    Json lines = Json::array();
    for (const auto& [name, quantity] : row.lines) lines.push_back(Json{{"product_name", name}, {"quantity", quantity}});
    // The voided order has no lines and so gets no "items" key, rather than an empty array.
    if (!row.lines.empty()) order["items"] = lines;
    out.push_back(order);
  }
  return out;
}

// The three amounts, 1200 + 800 + 500, add up to the 2500 that paymentsTab() gives its order.
// Change one and the other has to follow, or the picture shows a paid amount that its payments
// don't explain.
Json shotsPayments() {
  Json cash = paymentsFull(901, 1200, "Cash", "", "2025-03-03T02:15:00Z");
  cash["notes"] = "Down payment at the counter";
  Json gcash = paymentsFull(902, 800, "GCash", "GC-88412097", "2025-03-04T06:40:00Z");
  gcash["created_by"] = Json{{"first_name", "Maria"}, {"last_name", "Santos"}};
  // One payment goes without the "notes" key while the other two have a short and a long note, so
  // the tab is drawn with and without one.
  gcash.erase("notes");
  Json bank = paymentsFull(903, 500, "Bank Transfer", "BDO-2025-03-05-000778120", "2025-03-05T01:05:00Z");
  bank["notes"] = "Transfer slip checked against the bank's app; the customer will settle the rest on delivery";
  return Json::array({cash, gcash, bank});
}

}  // namespace

// Each slot names its own set of pictures and builds a fresh theme and environment for every case,
// so nothing carries over from one size or theme to the next. The theme is declared before the
// environment and therefore outlives its window.
class TstOrdersScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void ordersPage() {
    const Screenshots shots{QStringLiteral("orders")};
    // The checks inside this lambda return from the lambda when they fail, not from the slot.
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      OrdersScreenEnv env;
      env.serve(shotsOrders());
      OrdersScreen* screen = env.open<OrdersScreen>(OrdersScreen::basePath, size);
      QVERIFY(screen);
      shots.grab(env.window.get(), QStringLiteral("list"), size, dark);
      // The sort is a coroutine that is started and not awaited here; its search is covered by the
      // count of 3 below.
      runDetached(screen->controller()->applySort(QStringLiteral("total"), false), QStringLiteral("shots"));
      screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Pending")},
                                                     {QStringLiteral("payment_method"), QStringLiteral("Cash")}});
      // The count says that the requests have been made, not that they have been answered, so the
      // wait for isLoading() has to follow before the picture is taken.
      QTRY_COMPARE(env.searches(), 3);
      QTRY_VERIFY(!screen->controller()->isLoading());
      shots.grab(env.window.get(), QStringLiteral("filtered"), size, dark);
      // The empty answer is set before the date filter is cleared, because clearing it starts the
      // fourth search, which should find no orders.
      env.serve(Json::array());
      screen->_clearDateFilter();
      QTRY_COMPARE(env.searches(), 4);
      QTRY_VERIFY(!screen->controller()->isLoading());
      shots.grab(env.window.get(), QStringLiteral("empty"), size, dark);
    });
  }

  void orderPage() {
    const Screenshots shots{QStringLiteral("order-details")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      OrdersScreenEnv env(QStringLiteral("admin"));
      // The order is a copy, changed below to suit a page: its id becomes 42 to match the two
      // routes and the opened path, and its short lines give way to full ones.
      Json order = shotsOrders().at(2);
      order["id"] = 42;
      order["sub_total"] = 4380.75;
      // Equal to the single payment of 2000 that the payments route answers with, so the order and
      // its payment agree.
      order["payment_received"] = 2000;
      order["cashier"] = Json{{"id", 3}, {"first_name", "Ria"}, {"last_name", "Lopez"}};
      // The three lines differ on purpose: one has a variant and a unit, one a long name and
      // neither of those, one is returned. Each total is quantity times price, as in 12 × 89.5 =
      // 1074.
      order["items"] = Json::array({Json{{"id", 1}, {"product_name", "Dish Soap"}, {"variant", "Lemon 500ml"}, {"quantity", 12},
                                         {"unit_name", "pieces"}, {"price", 89.5}, {"total", 1074}},
                                    Json{{"id", 2}, {"product_name", "Potato Chips Sour Cream Family Size Party Pack"},
                                         {"quantity", 6}, {"price", 120}, {"total", 720}},
                                    Json{{"id", 3}, {"product_name", "Chocolate Bar"}, {"variant", "Milk"}, {"quantity", 10},
                                         {"price", 55}, {"total", 550}, {"is_returned", true}}});
      // Both routes are set before the page opens, as it loads the order and its payments
      // separately.
      env.server.on("GET", "/admin/5/orders/42").reply(200, Json{{"data", order}});
      env.server.on("GET", "/admin/5/orders/42/payments")
          .reply(200, Json{{"data", Json::array({Json{{"id", 1}, {"amount", 2000}, {"payment_method", "Cash"},
                                                      {"paid_at", "2025-03-05T00:40:00Z"}}})}});
      env.serve(Json::array());
      auto* page = env.open<OrderDetailsScreen>(QStringLiteral("/pos/orders/42?reference=ORD-2025-0316"), size);
      QVERIFY(page);
      // Waiting for the order alone could catch the page with its payments still loading.
      QTRY_VERIFY(page->controller()->order() && !page->controller()->isLoadingPayments());
      QTest::qWait(450);  // the phone's page slide
      shots.grab(env.window.get(), QStringLiteral("details"), size, dark);
    });
  }

  void kitchenPage() {
    const Screenshots shots{QStringLiteral("kitchen-orders")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      OrdersScreenEnv env(QStringLiteral("production staff"));
      env.serve(shotsOrders());
      auto* screen = env.open<KitchenOrdersScreen>(QStringLiteral("/kitchen/orders"), size);
      QVERIFY(screen);
      shots.grab(env.window.get(), QStringLiteral("today"), size, dark);
      // Index 1 is the "All" tab. Switching to it searches again, which is why the count goes from
      // 1 to 2 before the second picture.
      screen->tabController()->setIndex(1);
      QTRY_COMPARE(env.searches(), 2);
      QTRY_VERIFY(!screen->controller()->isLoading());
      shots.grab(env.window.get(), QStringLiteral("all"), size, dark);
    });
  }

  void paymentsTab() {
    const Screenshots shots{QStringLiteral("order-payments")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        // The inner block ends this environment, with its window and server, before the unpaid one
        // below is built.
        PaymentsTabEnv t;
        t.serve(paymentsOrder(4380.75, 2500, "Partially Paid"), shotsPayments());
        OrderPaymentsTab* tab = t.open(size);
        QVERIFY(tab);
        shots.grab(t.env.window.get(), QStringLiteral("tab"), size, dark);
        // Started without awaiting it, as the payment has to stay open while the picture is taken.
        runDetached(openOrderPayment(tab, &t.controller, t.controller.payments().at(2)), QStringLiteral("shots"));
        // findChild() finds the delete action as soon as it exists, even before it is in place on
        // the screen, so the fixed wait after it gives the panel or page time to settle.
        QTRY_VERIFY(t.env.window->findChild<OrderPaymentDeleteAction*>());
        QTest::qWait(400);
        shots.grab(t.env.window.get(), QStringLiteral("payment"), size, dark);
      }
      // An order with nothing paid and an empty payments list, for the tab's empty state.
      PaymentsTabEnv unpaid;
      unpaid.serve(paymentsOrder(1250.5, 0, "Unpaid"), Json::array());
      QVERIFY(unpaid.open(size));
      shots.grab(unpaid.env.window.get(), QStringLiteral("empty"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstOrdersScreenshots)
#include "tst_orders_screenshots.moc"
