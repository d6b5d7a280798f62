// The dashboard's cards and short lists as QTest-driven widgets: a stat card's tap and cursor, the
// overview rows at 700 and 800 px windows, the section content states under the skeleton, the
// wide pair, the payment method list, and an order row opening the order page through the router.
#include "screens/admin/dashboard/widgets/dashboard_cards.h"
#include "screens/admin/dashboard/widgets/dashboard_lists.h"
#include "screens/admin/dashboard/widgets/dashboard_overview.h"

#include "app/router/app_router.h"
#include "auth_test_env.h"
#include "test_registry.h"
#include "widgets/shared/cards/card_shadow_effect.h"
#include "widgets/shared/elided_label.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::dashboard;
using namespace tavoro::test;

namespace {

std::vector<DashboardStatCardFields> statCards(int count) {
  std::vector<DashboardStatCardFields> cards;
  for (int i = 0; i < count; ++i)
    cards.push_back({.label = QStringLiteral("Figure %1").arg(i), .value = QString::number(i * 100),
                     .subtitle = QStringLiteral("this month"), .icon = AppIcon::insights,
                     .accentColor = Qt::blue, .tileColor = QColor(0, 0, 255, 30)});
  return cards;
}

// A window of the given width holding `view` at its full width.
struct Window {
  std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
  Window(QWidget* view, int width) {
    auto* layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    layout->addStretch(1);
    host->resize(width, 900);
    host->show();
  }
};

QList<int> rowSizes(const DashboardStatOverview& overview) {
  QList<int> sizes;
  for (const auto& row : overview.rows()) sizes << int(row.size());
  return sizes;
}

DashboardPreOrder order(const QString& id, const QString& reference, std::optional<QString> customer) {
  DashboardPreOrder order;
  order.id = id;
  order.reference = reference;
  order.customerName = std::move(customer);
  order.itemsCount = 3;
  order.total = 1250;
  return order;
}

}  // namespace

class TstDashboardWidgets : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
  }
  void cleanup() { _env.reset(); }

  // A card with an action reacts to a click under a hand cursor; one without stays inert.
  void statCardTap() {
    int taps = 0;
    DashboardStatCardFields fields = statCards(1).front();
    fields.onTap = [&taps] { ++taps; };
    DashboardStatCard tappable(fields);
    tappable.resize(240, 70);
    tappable.show();
    QVERIFY(tappable.isTappable());
    QCOMPARE(tappable.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&tappable, Qt::LeftButton, {}, QPoint(120, 35));
    QCOMPARE(taps, 1);
    QCOMPARE(tappable.valueLabel()->text(), QStringLiteral("0"));
    QCOMPARE(tappable.titleLabel()->text(), QStringLiteral("Figure 0"));

    DashboardStatCard inert(statCards(1).front());
    inert.resize(240, 70);
    inert.show();
    QVERIFY(!inert.isTappable());
    QVERIFY(!inert.testAttribute(Qt::WA_SetCursor));
    QTest::mouseClick(&inert, Qt::LeftButton, {}, QPoint(120, 35));
    QCOMPARE(taps, 1);

    // The stand-by card: its fixed texts and no action.
    const DashboardStatCardFields placeholder = _placeholderStatCard();
    QCOMPARE(placeholder.label, QStringLiteral("Overview stat"));
    QCOMPARE(placeholder.value, QStringLiteral("0"));
    QCOMPARE(placeholder.subtitle, QStringLiteral("Loading data"));
    QVERIFY(!placeholder.onTap);
    QCOMPARE(_unpaidOrdersLabel(), QStringLiteral("Unpaid Orders"));
  }

  // Eight cards: two rows of four, 70 px high and equally wide, on an 800 px window; two
  // scrolling strips of four cards (700 − 10) / 2 wide, 10 apart, on a 700 px window. Loading
  // or not, the geometry is the same.
  void overviewRows_data() {
    QTest::addColumn<bool>("loading");
    QTest::newRow("loaded") << false;
    QTest::newRow("loading") << true;
  }
  void overviewRows() {
    QFETCH(bool, loading);
    auto* overview = new DashboardStatOverview(QStringLiteral("Sales"), statCards(8), loading);
    Window window(overview, 800);
    QVERIFY(QTest::qWaitForWindowExposed(window.host.get()));
    QVERIFY(overview->isWideLayout());
    QCOMPARE(rowSizes(*overview), (QList<int>{4, 4}));
    QVERIFY(overview->strips().isEmpty());
    QCOMPARE(overview->titleLabel()->text(), QStringLiteral("Sales"));
    for (const auto& row : overview->rows()) {
      for (DashboardStatCard* card : row) {
        QCOMPARE(card->height(), kOverviewRowHeight);
        QVERIFY(qAbs(card->width() - row.front()->width()) <= 1);
        auto* skeleton = qobject_cast<SkeletonPlaceholder*>(card->parentWidget());
        QCOMPARE(skeleton != nullptr, loading);
        if (skeleton) QCOMPARE(skeleton->bones().size(), 3);  // value, label and sub-line
      }
      QVERIFY(row.back()->mapTo(overview, QPoint(row.back()->width(), 0)).x() >= 799);
    }

    window.host->resize(700, 900);
    QTRY_VERIFY(!overview->isWideLayout());
    QCOMPARE(rowSizes(*overview), (QList<int>{4, 4}));
    QCOMPARE(overview->strips().size(), 2);
    QTRY_COMPARE(overview->rows().front().front()->width(), 345);
    for (int r = 0; r < 2; ++r) {
      QScrollArea* strip = overview->strips()[r];
      QCOMPARE(strip->height(), kOverviewRowHeight);
      const QList<DashboardStatCard*> row = overview->rows()[r];
      for (int i = 0; i < row.size(); ++i) {
        QTRY_COMPARE(row[i]->width(), 345);
        QTRY_COMPARE(row[i]->mapTo(strip->widget(), QPoint(0, 0)).x(), i * 355);
      }
      QVERIFY(strip->horizontalScrollBar()->maximum() > 0);  // the last two are reached by scrolling
    }
  }

  void overviewFewCards() {
    auto* wide = new DashboardStatOverview(QStringLiteral("Stock"), statCards(4), false);
    Window window(wide, 1000);
    QCOMPARE(rowSizes(*wide), QList<int>{4});
    auto* narrow = new DashboardStatOverview(QStringLiteral("Stock"), statCards(4), false);
    Window phone(narrow, 500);
    QCOMPARE(rowSizes(*narrow), (QList<int>{2, 2}));
    QTRY_COMPARE(narrow->rows().front().front()->width(), 245);
    auto* none = new DashboardStatOverview(QStringLiteral("Stock"), {}, false);
    Window empty(none, 800);
    QVERIFY(!none->isVisible());

    // The cashier's row: 92 px, the width shared equally.
    auto* cashier = new DashboardCashierOverview(statCards(3), true);
    Window till(cashier, 900);
    QVERIFY(QTest::qWaitForWindowExposed(till.host.get()));
    QCOMPARE(cashier->row()->height(), kCashierRowHeight);
    QCOMPARE(cashier->cards().size(), 3);
    for (DashboardStatCard* card : cashier->cards()) {
      QVERIFY(qAbs(card->width() - cashier->cards().front()->width()) <= 1);
      QVERIFY(qobject_cast<SkeletonPlaceholder*>(card->parentWidget()));
    }
  }

  // Loading without data: a blank block of the given height, drawn whole by the skeleton; data:
  // the content, built only then; otherwise the message in 120 px.
  void sectionContent_data() {
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("hasData");
    QTest::addColumn<int>("placeholder");
    QTest::addColumn<QString>("shown");
    QTest::newRow("loading, no data, chart") << true << false << kChartPlaceholderHeight << "blank";
    QTest::newRow("loading, no data, top products") << true << false << kTopProductsPlaceholderHeight << "blank";
    QTest::newRow("loading, no data, list") << true << false << kListPlaceholderHeight << "blank";
    QTest::newRow("loading over earlier data") << true << true << kChartPlaceholderHeight << "content";
    QTest::newRow("data") << false << true << kListPlaceholderHeight << "content";
    QTest::newRow("no data") << false << false << kChartPlaceholderHeight << "empty";
  }
  void sectionContent() {
    QFETCH(bool, loading);
    QFETCH(bool, hasData);
    QFETCH(int, placeholder);
    QFETCH(QString, shown);
    int built = 0;
    auto* content = _sectionContent([&built] { ++built; return new QLabel(QStringLiteral("rows")); },
                                    QStringLiteral("No pre-orders found."), hasData, loading, placeholder);
    auto* card = new DashboardSectionCard(QStringLiteral("Pre-orders"), content);
    Window window(withSkeleton(card, loading), 600);
    QVERIFY(QTest::qWaitForWindowExposed(window.host.get()));
    QCOMPARE(built, shown == QLatin1String("content") ? 1 : 0);
    if (shown == QLatin1String("blank")) {
      auto* block = qobject_cast<DashboardBlankBlock*>(content);
      QVERIFY(block);
      QCOMPARE(block->height(), placeholder);
      QVERIFY(block->width() >= card->width() - 2);  // the card's full inner width
      auto* skeleton = qobject_cast<SkeletonPlaceholder*>(card->parentWidget());
      QVERIFY(skeleton);
      const QRectF blockRect(block->mapTo(skeleton, QPoint(0, 0)), block->size());
      QVERIFY(skeleton->bones().contains(blockRect));
    } else if (shown == QLatin1String("empty")) {
      auto* empty = qobject_cast<DashboardEmptyState*>(content);
      QVERIFY(empty);
      QCOMPARE(empty->text(), QStringLiteral("No pre-orders found."));
      QCOMPARE(empty->height(), kEmptyStateHeight);
    } else {
      QCOMPARE(qobject_cast<QLabel*>(content)->text(), QStringLiteral("rows"));
    }
    // The section card: bold title, shadow through the card effect in the light theme.
    QCOMPARE(card->titleLabel()->text(), QStringLiteral("Pre-orders"));
    if (!loading) QVERIFY(qobject_cast<CardShadowEffect*>(card->graphicsEffect()));
  }

  // Side by side with equal widths and heights from 768 px; stacked below.
  void widePair() {
    auto* tall = new QWidget();
    tall->setFixedHeight(300);
    auto* first = new DashboardSectionCard(QStringLiteral("Sales"), tall);
    auto* second = new DashboardSectionCard(QStringLiteral("Top Products"), new DashboardEmptyState(QStringLiteral("None")));
    auto* pair = new DashboardWidePair(first, second);
    Window window(pair, 800);
    QVERIFY(QTest::qWaitForWindowExposed(window.host.get()));
    QVERIFY(pair->isSideBySide());
    QCOMPARE(first->y(), second->y());
    QVERIFY(qAbs(first->width() - second->width()) <= 1);
    QCOMPARE(second->height(), first->height());

    window.host->resize(700, 900);
    QTRY_VERIFY(!pair->isSideBySide());
    QTRY_VERIFY(second->y() >= first->y() + first->height());
    QCOMPARE(first->width(), second->width());
    QTRY_VERIFY(second->height() < first->height());
  }

  // Cash 0, Card 500, Wallet 250: Card then Wallet in the first two colours, no Cash; the bar of
  // 140 % full; the total line only above 0.
  void paymentMethodList() {
    std::vector<DashboardPaymentMethod> methods(3);
    methods[0].paymentMethod = QStringLiteral("Cash");
    methods[1].paymentMethod = QStringLiteral("Card");
    methods[1].total = 500;
    methods[1].percentage = 140;
    methods[2].paymentMethod = QStringLiteral("Wallet");
    methods[2].total = 250;
    methods[2].percentage = 33.33;
    DashboardPaymentMethodList list(methods, 750);
    QCOMPARE(list.rows().size(), 2);
    QCOMPARE(list.rows()[0]->name(), QStringLiteral("Card"));
    QCOMPARE(list.rows()[0]->bar()->color(), paymentMethodColor(0));
    QCOMPARE(list.rows()[0]->bar()->fill(), 1.0);
    QCOMPARE(list.rows()[0]->percentText(), QStringLiteral("140.0%"));
    QCOMPARE(list.rows()[0]->totalText(), QStringLiteral("₱ 500.00"));
    QCOMPARE(list.rows()[1]->name(), QStringLiteral("Wallet"));
    QCOMPARE(list.rows()[1]->bar()->color(), paymentMethodColor(1));
    QCOMPARE(list.rows()[1]->percentText(), QStringLiteral("33.3%"));
    QCOMPARE(list.totalText(), QStringLiteral("Total ₱ 750.00"));

    std::vector<CashierDashboardPaymentMethod> none(1);
    none[0].paymentMethod = QStringLiteral("Transfer");
    DashboardPaymentMethodList cashier(none, 0);
    QCOMPARE(cashier.rows().size(), 1);
    QCOMPARE(cashier.rows()[0]->name(), QStringLiteral("Cash"));
    QCOMPARE(cashier.rows()[0]->percentText(), QStringLiteral("0.0%"));
    QCOMPARE(cashier.totalText(), QString());
  }

  // A row with an id opens /pos/orders/<id>?reference=… over the page; the id is one encoded
  // path segment; a row without an id is drawn but inert.
  void orderRowsNavigate() {
    AppRouter router(_env->auth());
    router.go(QStringLiteral("/dashboard"));
    QCOMPARE(router.currentLocation(), QStringLiteral("/dashboard"));
    const std::vector<DashboardPreOrder> orders{order(QStringLiteral("42"), QStringLiteral("ORD-0042"), std::nullopt),
                                                order(QString(), QStringLiteral("ORD-0043"), QStringLiteral("Ana")),
                                                order(QStringLiteral("7"), QString(), QString())};
    auto* list = new DashboardPreOrdersList(orders, QStringLiteral("No unpaid orders found."));
    Window window(list, 600);
    QVERIFY(QTest::qWaitForWindowExposed(window.host.get()));
    QCOMPARE(list->rows().size(), 3);
    const auto text = [list](int row, const char* name) {
      return list->rows()[row]->findChild<ElidedLabel*>(QString::fromLatin1(name))->text();
    };
    QCOMPARE(text(0, "dashboard_order_customer"), QStringLiteral("Walk-in customer"));
    QCOMPARE(text(1, "dashboard_order_customer"), QStringLiteral("Ana"));
    QCOMPARE(text(2, "dashboard_order_customer"), QString());
    QCOMPARE(text(0, "dashboard_order_items"), QStringLiteral("3 items"));
    QCOMPARE(text(0, "dashboard_order_total"), QStringLiteral("₱ 1,250.00"));

    // Without an id: inert.
    QVERIFY(!list->rows()[1]->isTappable());
    QTest::mouseClick(list->rows()[1], Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(router.currentLocation(), QStringLiteral("/dashboard"));

    QVERIFY(list->rows()[0]->isTappable());
    QCOMPARE(list->rows()[0]->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(list->rows()[0], Qt::LeftButton);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/orders/42?reference=ORD-0042"));
    router.pop();
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/dashboard"));

    // An empty reference leaves the query out.
    QTest::mouseClick(list->rows()[2], Qt::LeftButton);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/orders/7"));
    router.pop();

    // An id that holds a separator stays one segment.
    QCOMPARE(orderLocation(order(QStringLiteral("a/b?c"), QStringLiteral("R 1"), std::nullopt)),
             QStringLiteral("/pos/orders/a%2Fb%3Fc?reference=R%201"));

    DashboardPreOrdersList empty({}, QStringLiteral("No pre-orders found."));
    QVERIFY(empty.rows().isEmpty());
    QCOMPARE(empty.findChild<DashboardEmptyState*>()->text(), QStringLiteral("No pre-orders found."));
  }

 private:
  std::unique_ptr<AuthTestEnv> _env;
};

TAVORO_TEST_MAIN(TstDashboardWidgets)
#include "tst_dashboard_widgets.moc"
