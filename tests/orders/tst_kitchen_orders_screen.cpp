// The kitchen's orders list against the fake server, opened through the router: today only at
// the start, "All" with no dates and back (two loads; the selected tab again loads nothing), a
// search on "All" keeping the tab; cards without totals at a desktop size too, with no line count
// for an order without lines; the skeleton over shown rows while a first page loads; the fixed
// empty text.
#include "screens/admin/orders/kitchen_orders_screen.h"

#include "orders_screen_test_env.h"
#include "screens/admin/orders/widgets/order_list_model.h"
#include "screens/admin/orders/widgets/order_list_view.h"
#include "screens/admin/orders/widgets/order_search_toggle.h"
#include "test_registry.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QString kKitchenOrdersPath = QStringLiteral("/kitchen/orders");

QByteArray kitchenBody(const char* filters, const char* keyword = "") {
  return ordersJsonText(QStringLiteral(R"({"keyword":"%1","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":%2})")
                            .arg(QString::fromUtf8(keyword), QString::fromUtf8(filters))
                            .toUtf8()
                            .constData());
}

Json kitchenRows() {
  Json lines = ordersScreenOrder(51, "KIT-51", "2025-03-05T01:00:00Z", 300, "Pending");
  lines["items"] = Json::array({Json{{"product_name", "Adobo"}, {"quantity", 1}}});
  return Json::array({lines, ordersScreenOrder(52, "KIT-52", "2025-03-05T00:40:00Z", 120, "Paid")});
}

}  // namespace

class TstKitchenOrdersScreen : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  void tabsSwitchTodayOnly() {
    OrdersScreenEnv env(QStringLiteral("production staff"));
    env.serve(kitchenRows());
    auto* screen = env.open<KitchenOrdersScreen>(kKitchenOrdersPath, kOrdersPhoneSize);
    QVERIFY(screen);
    QCOMPARE(screen->tabBar()->height(), 46);
    TabController* tabs = screen->tabController();
    tabs->setIndex(1);
    QTRY_COMPARE(env.searches(), 2);
    tabs->setIndex(0);
    QTRY_COMPARE(env.searches(), 3);
    tabs->setIndex(0);
    QTest::qWait(300);
    QCOMPARE(env.searches(), 3);
    tabs->setIndex(1);
    QTRY_COMPARE(env.searches(), 4);

    // A search on "All" keeps the tab; closing it searches without the keyword.
    QTest::mouseClick(screen->search()->button(), Qt::LeftButton);
    KeywordSearchScreen* page = nullptr;
    QTRY_VERIFY((page = env.window->findChild<KeywordSearchScreen*>()) != nullptr);
    page->submit(QStringLiteral("KIT-5"));
    QTRY_COMPARE(env.searches(), 5);
    QCOMPARE(tabs->index(), 1);
    screen->search()->close();
    QTRY_COMPARE(env.searches(), 6);

    const QList<QByteArray> expected{
        kitchenBody(R"({"today_only":true})"), kitchenBody("{}"), kitchenBody(R"({"today_only":true})"),
        kitchenBody("{}"), kitchenBody("{}", "KIT-5"), kitchenBody("{}"),
    };
    QCOMPARE(env.searchBodies(), expected);
  }

  // At a desktop size too: cards, no totals, a line count only with lines; the skeleton covers the
  // rows while a refresh's first page loads; then the fixed empty text.
  void cardsWithoutTotalsAndTheSkeleton() {
    OrdersScreenEnv env(QStringLiteral("production head"), QStringLiteral("Sales"));
    env.serve(kitchenRows());
    auto* screen = env.open<KitchenOrdersScreen>(kKitchenOrdersPath, kOrdersDesktopSize);
    QVERIFY(screen);
    const OrderListModel* model = screen->list()->listModel();
    QTRY_COMPARE(model->rowCount(), 3);
    const auto first = model->index(1).data(OrderListModel::cardRole).value<OrderCardData>();
    QCOMPARE(first.total, std::nullopt);
    QCOMPARE(first.lineCount, std::optional<QString>(QStringLiteral("1 item")));
    QCOMPARE(model->index(2).data(OrderListModel::cardRole).value<OrderCardData>().lineCount, std::nullopt);
    QCOMPARE(model->index(2).data(Qt::AccessibleTextRole).toString(), QStringLiteral("KIT-52, Walk-in, 08:40 AM, Paid"));

    env.serve(Json::array());
    env.server.on("POST", kOrdersScreenSearchPath).delay(std::chrono::milliseconds(400));
    runDetached(screen->list()->pullToRefresh()->run(), QStringLiteral("test"));
    QTRY_COMPARE(screen->list()->shown(), OrderListView::Shown::skeleton);
    QCOMPARE(model->rowCount(), 3);
    QTRY_COMPARE(screen->list()->shown(), OrderListView::Shown::empty);
    QCOMPARE(screen->list()->emptyText(), QStringLiteral("No orders found"));
  }
};

TAVORO_TEST_MAIN(TstKitchenOrdersScreen)
#include "tst_kitchen_orders_screen.moc"
