// The administrator's and the manager's dashboard bodies over a controller that loads from the
// fake server, in a shown desktop window: every card's texts and taps, the kitchen switch of card 7
// and the orders section, the manager's pending count falling back to its statistics, the empty
// and loading states, and the drill-down each card, link and chart opens with its exact GET.
#include "screens/admin/dashboard/widgets/dashboard_admin_body.h"

#include "app/config/status_palette.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "screens/admin/dashboard/dashboard_api.h"
#include "screens/admin/dashboard/dashboard_controller.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_cards.h"
#include "screens/admin/dashboard/widgets/dashboard_lists.h"
#include "screens/admin/dashboard/widgets/dashboard_overview.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "test_registry.h"
#include "screens/admin/charts/dashboard_charts.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace dashboard_admin_body_test {

// The routes and the expected request paths are both built from this prefix, so a test compares
// the whole path the server saw, not only its tail.
const QByteArray kBase = "/admin/dashboard";

// The body answers need this success flag with the payload under "data"; error replies in the
// tests are sent without it, as a bare message.
Json envelope(Json data) { return Json{{"success", true}, {"data", std::move(data)}}; }

// A loss month with an uneven change; counts past a thousand where separators tell number from
// plain; the answer's year (2024) differs from the selected one (2025).
Json adminStats() {
  return Json{{"today_sales", Json{{"total", 12345.5}, {"transactions", 1234}}},
              {"weekly_revenue", Json{{"total", 80000}, {"transactions", 5678}}},
              {"monthly_profit", Json{{"total", -65.5}, {"change_percentage", -3.46}}},
              {"overall_sales", Json{{"total", 1500000.25}, {"year", 2024}}},
              {"pending_orders", Json{{"count", 7}}},
              {"unpaid_orders", Json{{"count", 1200}}},
              {"customers", Json{{"count", 1500}}},
              {"low_stock_items", Json{{"count", 23}}},
              {"out_of_stock", Json{{"count", 12345}}}};
}

// The 4321 pending pre-orders here differ from the 2 in the pre-orders answer, so a label tells
// which of the two sources it was drawn from. The sub-line counts go past a thousand to show that
// they stay plain, as in "1200 for today".
Json managerStats() {
  return Json{{"today_sales", Json{{"total", 9120.5}, {"transactions", 3100}}},
              {"pending_pre_orders", Json{{"count", 4321}, {"for_today", 1200}}},
              {"staff_on_duty", Json{{"count", 1006}, {"cashiers", 2000}, {"staff", 4}}},
              {"low_stock_items", Json{{"count", 23}}}};
}

// A count of 3 gives ORD-500 to ORD-502. A count of 0 still gives an array and not a null, because
// the value starts as Json::array().
Json orderRows(int count) {
  Json orders = Json::array();
  for (int i = 0; i < count; ++i)
    orders.push_back(Json{{"id", 500 + i}, {"reference", "ORD-" + std::to_string(500 + i)}, {"items_count", 2},
                          {"total", 150.0}});
  return orders;
}

// Every answer of both loaders; `lists` false answers every list empty.
void routeBodies(FakeRestServer& server, bool lists = true) {
  // Tests call this again later to bring the good replies back over the ones they have replaced,
  // so each path used by either loader must be declared here.
  server.on("GET", kBase + "/admin/stats").reply(200, envelope(adminStats()));
  server.on("GET", kBase + "/manager/stats").reply(200, envelope(managerStats()));
  // Units above a thousand beside a price with decimals show both formats in one row: "1234 sold"
  // and "₱ 25,000.50".
  server.on("GET", kBase + "/admin/top-products")
      .reply(200, envelope(Json{{"products", lists ? Json::array({Json{{"name", "Jasmine Rice"}, {"units_sold", 1234},
                                                                        {"revenue", 25000.5}},
                                                                   Json{{"name", "Brown Sugar"}, {"units_sold", 8},
                                                                        {"revenue", 96}}})
                                                    : Json::array()}}));
  // The counts 2 and 3 stay as they are when the lists are empty. They differ from each other so
  // that "2 pending" and "3 unpaid" cannot be mixed up, and they show that the label reads the
  // answer's count and not the number of rows.
  server.on("GET", kBase + "/admin/pre-orders")
      .reply(200, envelope(Json{{"pending_count", 2}, {"orders", orderRows(lists ? 2 : 0)}}));
  server.on("GET", kBase + "/admin/unpaid-orders")
      .reply(200, envelope(Json{{"unpaid_count", 3}, {"orders", orderRows(lists ? 3 : 0)}}));
  server.on("GET", kBase + "/admin/sales-by-payment-method")
      .reply(200, envelope(lists ? Json{{"total", 1000},
                                        {"payment_methods",
                                         Json::array({Json{{"payment_method", "Cash"}, {"total", 600}, {"percentage", 60}},
                                                      Json{{"payment_method", "GCash"}, {"total", 400}, {"percentage", 40}}})}}
                                 : Json{{"total", 0}, {"payment_methods", Json::array()}}));
  // A gain, a loss and an exact zero are covered. The figures are all written as doubles, because
  // the braced list in the loop needs tuples of one single type; a plain 0 would not compile.
  Json months = Json::array();
  if (lists)
    for (const auto& [name, revenue, profit] : {std::tuple{"January", 1000.0, 250.0}, std::tuple{"February", 400.0, -48.0},
                                                std::tuple{"March", 300.0, 0.0}})
      months.push_back(Json{{"month_name", name}, {"revenue", revenue}, {"net_profit", profit}});
  server.on("GET", kBase + "/admin/revenue-profit-months").reply(200, envelope(Json{{"year", 2025}, {"months", months}}));
  // February is the highest of the three, and its 2500 is the amount adminSections looks for in
  // the bar chart's tooltip at rest.
  Json sales = Json::array();
  if (lists)
    for (const auto& [name, total] : {std::pair{"Jan", 1000.0}, std::pair{"Feb", 2500.0}, std::pair{"Mar", 400.0}})
      sales.push_back(Json{{"month_name", name}, {"total", total}});
  server.on("GET", kBase + "/admin/monthly-sales").reply(200, envelope(Json{{"monthly_sales", sales}}));
}

// The expected tables fill this by position, so the order of the fields (label, value, subtitle,
// tappable) must stay in step with them.
struct CardTexts {
  QString label, value, subtitle;
  bool tappable = false;
};

// The card must not be null; the callers check the lookup before they come here.
CardTexts textsOf(const DashboardStatCard* card) {
  return {card->titleLabel()->text(), card->valueLabel()->text(), card->subtitleLabel()->text(), card->isTappable()};
}

// The cards of the body's overview in order, by their object names.
QStringList cardNames(QWidget* body) {
  // Without an overview the list is empty, so a comparison fails with both lists printed instead
  // of crashing on a null pointer.
  QStringList names;
  auto* overview = body->findChild<DashboardStatOverview*>();
  if (!overview) return names;
  for (const auto& row : overview->rows())
    for (const DashboardStatCard* card : row) names << card->objectName();
  return names;
}

// All labels below the root are taken, hidden ones too, first the plain ones and then the elided
// ones. The result is not in reading order, so callers only ask whether it contains a text.
QStringList labelTexts(QWidget* root) {
  QStringList texts;
  for (const QLabel* label : root->findChildren<QLabel*>()) texts << label->text();
  for (const ElidedLabel* label : root->findChildren<ElidedLabel*>()) texts << label->text();
  return texts;
}

// The visible empty-state messages, top to bottom.
QStringList emptyMessages(QWidget* body) {
  QList<DashboardEmptyState*> states = body->findChildren<DashboardEmptyState*>();
  // findChildren follows the object tree and not the screen, so the positions are mapped into the
  // body and sorted by y, then by x. Of two sections side by side at the same height the left one
  // comes first.
  std::sort(states.begin(), states.end(), [body](QWidget* a, QWidget* b) {
    const QPoint pa = a->mapTo(body, QPoint()), pb = b->mapTo(body, QPoint());
    return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
  });
  QStringList texts;
  for (const DashboardEmptyState* state : states) texts << state->text();
  return texts;
}

// The key is the end of the object name: "orders" finds "dashboard_section_orders". A missing
// section gives a null string, which fails the caller's comparison without a crash.
QString sectionTitle(QWidget* body, const QString& key) {
  auto* section = body->findChild<DashboardSectionCard*>(QStringLiteral("dashboard_section_") + key);
  return section ? section->titleLabel()->text() : QString();
}

// The events go straight to the given widget, with no search for a child under the point. A point
// is in the widget's own coordinates; (0, 0) counts as null and so means the centre.
void clickCentre(QWidget* widget, QPoint at = {}) {
  const QPoint point = at.isNull() ? widget->rect().center() : at;
  QTest::mousePress(widget, Qt::LeftButton, {}, point);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
}

// Counts the contents a body builds (each rebuild adds one new child widget).
class AdminBodyRebuildCounter : public QObject {
 public:
  int contents = 0;

 protected:
  // Qt sends ChildAdded to the parent, so the filter has to be installed on the body itself.
  // Layouts and other plain objects are left out by isWidgetType, and returning false lets the
  // body still handle the event.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType()) ++contents;
    return false;
  }
};

// QtTest runs init and cleanup around every data row, so each row gets its own server, login,
// controller and window. A test calls loadAdmin or loadManager for a filled body, or showBody for
// one before any load, then changes routes and loads again through the same controller. The body
// pointer belongs to the window and is valid until cleanup.
class TstDashboardAdminBody : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The override is kept in a member, not in a local, so that it lasts through the test and
    // until the end of cleanup.
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    // The server must exist first, since its address becomes the API base. If this check fails,
    // QtTest skips the test function and goes on to cleanup.
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    Toaster::receiveUserMessages();
    // The toast history is reached through static functions and so outlives a single test.
    // failedReloadKeepsTheFigures compares the full list, which a message left from an earlier
    // test would break.
    Toaster::clearHistory();
    routeBodies(*_server);
  }
  void cleanup() {
    // The body was given a raw pointer to the controller, so the window goes first, and pending
    // events are handled while the controller still exists. The controller then goes before the
    // login state and the server its requests use. After a test without a body, resetting the
    // empty pointers does nothing.
    _window.reset();
    settle();
    _controller.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
    Toaster::clearHistory();
  }

  // Exactly 0 is level; a whole magnitude has no decimals, any other one decimal rounded half
  // away from zero, and a change that rounds to 0.0 keeps its arrow.
  void profitChangeLabel_data() {
    QTest::addColumn<double>("change");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0.0 << "Same as last month";
    QTest::newRow("12.0") << 12.0 << "▲ 12% vs last month";
    QTest::newRow("-3.46") << -3.46 << "▼ 3.5% vs last month";
    QTest::newRow("-0.04") << -0.04 << "▼ 0.0% vs last month";
    QTest::newRow("12.46") << 12.46 << "▲ 12.5% vs last month";
    QTest::newRow("-4") << -4.0 << "▼ 4% vs last month";
    // 0.25 is exact in binary and therefore a true tie: rounding half to even would give 0.2,
    // while the label must say 0.3.
    QTest::newRow("0.25 rounds up") << 0.25 << "▲ 0.3% vs last month";
    // The percentage has no thousands separator, unlike the money and the main counts on the
    // cards.
    QTest::newRow("1250") << 1250.0 << "▲ 1250% vs last month";
  }
  void profitChangeLabel() {
    QFETCH(double, change);
    QFETCH(QString, label);
    QCOMPARE(dashboard::dashboardProfitChangeLabel(change), label);
  }

  void adminCards_data() {
    QTest::addColumn<bool>("kitchen");
    QTest::newRow("unpaid orders") << false;
    QTest::newRow("kitchen pre-orders") << true;
  }
  // The eight cards in order: money with the currency, counts with separators, sub-line counts
  // plain; the loss in red; card 4's year from the answer; card 7 and the orders section by the
  // kitchen module (pre-orders inert, unpaid orders tappable under the company's label).
  void adminCards() {
    QFETCH(bool, kitchen);
    // The kitchen module does not decide alone. loadAdmin leaves the automatic completion of
    // zero-stock orders off here; with it on, the same modules show unpaid orders, as
    // pendingFallback starts out.
    QWidget* body = loadAdmin(kitchen ? QStringList{"pos", "kitchen"} : QStringList{"pos"});
    const QString card7 = kitchen ? "dashboard_card_pending_orders" : "dashboard_card_unpaid_orders";
    QCOMPARE(cardNames(body), QStringList({"dashboard_card_today_sales", "dashboard_card_week_sales",
                                           "dashboard_card_net_profit", "dashboard_card_overall_sales",
                                           "dashboard_card_out_of_stock", "dashboard_card_low_stock", card7,
                                           "dashboard_card_customers"}));
    // The values trace back to adminStats: 12345.5 becomes "₱ 12,345.50", its 1234 transactions
    // stay plain, and -3.46 becomes "▼ 3.5%". The 7 on the pending card comes from the statistics,
    // whereas the section further down counts 2 from the pre-orders answer.
    const QList<std::pair<QString, CardTexts>> expected{
        {"today_sales", {"Today's Sales", "₱ 12,345.50", "1234 transactions", true}},
        {"week_sales", {"Week's Sales", "₱ 80,000.00", "5678 transactions", true}},
        {"net_profit", {"Net Profit", "₱ -65.50", "▼ 3.5% vs last month", true}},
        {"overall_sales", {"Overall Sales", "₱ 1,500,000.25", "Jan–Dec 2024", true}},
        {"out_of_stock", {"Out of Stocks", "12,345", "unavailable items", true}},
        {"low_stock", {"Low Stock Items", "23", "needs attention", true}},
        kitchen ? std::pair<QString, CardTexts>{"pending_orders", {"Pending Orders", "7", "awaiting fulfillment", false}}
                : std::pair<QString, CardTexts>{"unpaid_orders", {"Unpaid Sales", "1,200", "awaiting payment", true}},
        {"customers", {"Customers", "1,500", "this month", true}},
    };
    for (const auto& [key, texts] : expected) {
      auto* card = body->findChild<DashboardStatCard*>("dashboard_card_" + key);
      // textsOf reads through the pointer, so a missing card has to end the test here, with its
      // key in the message.
      QVERIFY2(card, qPrintable(key));
      const CardTexts shown = textsOf(card);
      QCOMPARE(shown.label, texts.label);
      QCOMPARE(shown.value, texts.value);
      QCOMPARE(shown.subtitle, texts.subtitle);
      QCOMPARE(shown.tappable, texts.tappable);
      // Only the loss carries a colour of its own; the other seven cards must leave the field
      // unset.
      QCOMPARE(card->fields().valueColor.has_value(), key == "net_profit");
    }
    QCOMPARE(body->findChild<DashboardStatCard*>("dashboard_card_net_profit")->fields().valueColor,
             std::optional<QColor>(StatusPalette::foreground(StatusTone::danger)));

    // The orders section follows the same switch.
    QCOMPARE(sectionTitle(body, "orders"), kitchen ? "Pre-Orders" : "Unpaid Sales");
    // Both section counts are the ones sent by the order answers, and the row counts below match
    // them because routeBodies sends as many orders.
    QCOMPARE(body->findChild<QLabel*>("dashboard_orders_count")->text(), kitchen ? "2 pending" : "3 unpaid");
    auto* orders = body->findChild<DashboardSectionCard*>("dashboard_section_orders");
    QCOMPARE(orders->findChild<DashboardPreOrdersList*>()->rows().size(), kitchen ? 2 : 3);
  }

  // The sections of the administrator's board: two pairs and the orders; the bar chart of the
  // monthly sales with money in its tooltip, the pinned revenue chart against the net profit, the
  // payment rows with their total and the top products with plain units sold.
  void adminSections() {
    QWidget* body = loadAdmin({"pos"});
    const QList<DashboardWidePair*> pairs = body->findChildren<DashboardWidePair*>();
    QCOMPARE(pairs.size(), 2);
    // The pairs depend on the width they get; the 1366 px window from showBody is wide enough to
    // put both sections in one row.
    for (DashboardWidePair* pair : pairs) QVERIFY(pair->isSideBySide());
    QCOMPARE(sectionTitle(body, "monthly_sales"), "Monthly Sales");
    QCOMPARE(sectionTitle(body, "revenue_profit"), "Revenue vs Net Profit");
    QCOMPARE(sectionTitle(body, "payment_methods"), "Sales by Payment Method");
    QCOMPARE(sectionTitle(body, "top_products"), "Top Products");

    auto* bars = body->findChild<DashboardBarChart*>("dashboard_monthly_sales_chart");
    QVERIFY(bars);
    QCOMPARE(bars->height(), 220);
    QCOMPARE(bars->shownPoints().size(), 3);
    QCOMPARE(bars->shownPoints()[1].label, "Feb");
    // The tooltip is there without any hover or click, and it must show February's 2500 formatted
    // as money.
    QVERIFY(bars->shownTooltip());
    QVERIFY2(bars->shownTooltip()->text.contains("₱ 2,500.00"), qPrintable(bars->shownTooltip()->text));

    auto* area = body->findChild<DashboardAreaChart*>("dashboard_revenue_chart");
    QVERIFY(area);
    QVERIFY(area->hasComparison());
    QCOMPARE(area->legendTexts(), QStringList({"Revenue", "Net Profit"}));
    QCOMPARE(area->shownPoints().size(), 3);
    QVERIFY(area->shownTooltip());  // pinned at rest

    auto* payments = body->findChild<DashboardPaymentMethodList*>();
    QCOMPARE(payments->rows().size(), 2);
    QCOMPARE(payments->totalText(), "Total ₱ 1,000.00");
    auto* top = body->findChild<DashboardSectionCard*>("dashboard_section_top_products");
    QCOMPARE(top->findChild<DashboardTopProductsPreviewList*>()->rowCount(), 2);
    // The texts may sit in plain or in elided labels, so both kinds are searched. "View All" is
    // the section's link, not part of a product row.
    const QStringList texts = labelTexts(top);
    for (const char* text : {"Jasmine Rice", "₱ 25,000.50", "1234 sold", "8 sold", "View All"})
      QVERIFY2(texts.contains(text), text);
  }

  void adminTaps_data() {
    QTest::addColumn<QString>("target");  // an object name, or "bar" / "point" on a chart
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("query");
    // Queries are compared as whole byte strings, so the order of the parameters is checked along
    // with their values. The store s1 and the period March 2025 are set in showBody.
    const QByteArray store("store_id=s1");
    const QByteArray month("year=2025&month=3&store_id=s1");
    // The year panels ask for month=1 although March is selected; only the year follows the
    // selection.
    const QByteArray selectedYear("year=2025&month=1&store_id=s1");
    QTest::newRow("today's sales") << "dashboard_card_today_sales" << kBase + "/admin/today-orders" << store + "&limit=100";
    QTest::newRow("week's sales") << "dashboard_card_week_sales" << kBase + "/admin/week-sales" << store;
    QTest::newRow("net profit") << "dashboard_card_net_profit" << kBase + "/admin/month-profit" << month;
    // The year the server answered for, not the selected one.
    QTest::newRow("overall sales") << "dashboard_card_overall_sales" << kBase + "/admin/overall-sales"
                                   << QByteArray("year=2024&month=1&store_id=s1");
    QTest::newRow("out of stock") << "dashboard_card_out_of_stock" << kBase + "/admin/out-of-stock"
                                  << store + "&limit=100&page=1";
    QTest::newRow("low stock") << "dashboard_card_low_stock" << kBase + "/admin/low-stock" << store + "&limit=100&page=1";
    QTest::newRow("unpaid orders") << "dashboard_card_unpaid_orders" << kBase + "/admin/unpaid-orders-list"
                                   << store + "&limit=100";
    QTest::newRow("customers") << "dashboard_card_customers" << kBase + "/admin/month-customers" << month + "&limit=100";
    QTest::newRow("monthly sales details") << "dashboard_monthly_sales_details" << kBase + "/admin/overall-sales"
                                           << selectedYear;
    QTest::newRow("a monthly sales bar") << "bar" << kBase + "/admin/overall-sales" << selectedYear;
    QTest::newRow("revenue details") << "dashboard_revenue_details" << kBase + "/admin/revenue-profit-months"
                                     << selectedYear;
    QTest::newRow("a revenue point") << "point" << kBase + "/admin/revenue-profit-months" << selectedYear;
    QTest::newRow("top products view all") << "dashboard_top_products_view_all" << kBase + "/admin/top-products-list"
                                           << month + "&limit=100";
  }
  // Each tap opens its panel with the selected period (or the answer's year), one GET.
  void adminTaps() {
    QFETCH(QString, target);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, query);
    QWidget* body = loadAdmin({"pos"});
    // The load has already made its own GETs; without clearing them, the tap's request could not
    // be counted alone.
    _server->clearRequests();
    if (target == "bar") {
      auto* chart = body->findChild<DashboardBarChart*>("dashboard_monthly_sales_chart");
      // The bars move while the chart animates, so their rectangles are read only once it rests.
      QVERIFY(QTest::qWaitFor([&] { return !chart->animating(); }, 3000));
      // The third bar is March, yet the expected query keeps month=1: a tap on a bar opens the
      // year and does not pick the bar's month.
      clickCentre(chart, chart->barRects()[2].center().toPoint());
    } else if (target == "point") {
      auto* chart = body->findChild<DashboardAreaChart*>("dashboard_revenue_chart");
      QVERIFY(QTest::qWaitFor([&] { return !chart->animating(); }, 3000));
      // The second point is February; as with the bars, the tapped month does not reach the query.
      clickCentre(chart, chart->pointPositions()[1].toPoint());
    } else {
      auto* widget = body->findChild<QWidget*>(target);
      QVERIFY(widget);
      clickCentre(widget);
    }
    // Apart from revenue-profit-months, routeBodies declares none of the panel paths. What counts
    // here is the request, not what the panel shows for the reply.
    QVERIFY(_server->waitForRequests(1));
    QCOMPARE(_server->requests().size(), 1);
    QCOMPARE(_server->lastRequest().path, path);
    QCOMPARE(_server->lastRequest().query, query);
    QVERIFY(_window->topRoute());
    _window->topRoute()->dismiss();
    settle();
  }

  // Four cards of the day, two of them tapped through to their panels; the sections stacked, the
  // area chart plain and inert, no links at all.
  void managerBoard() {
    QWidget* body = loadManager({"pos"});
    QCOMPARE(cardNames(body), QStringList({"dashboard_card_today_sales", "dashboard_card_pending_pre_orders",
                                           "dashboard_card_staff_on_duty", "dashboard_card_low_stock"}));
    // The same rule as on the administrator's board: main counts get separators (4321 becomes
    // "4,321"), sub-line counts do not (1200 stays "1200").
    const QList<std::pair<QString, CardTexts>> expected{
        {"today_sales", {"Today's Sales", "₱ 9,120.50", "3100 transactions", true}},
        {"pending_pre_orders", {"Pending Pre-Orders", "4,321", "1200 for today", false}},
        {"staff_on_duty", {"Staff on Duty", "1,006", "2000 cashiers · 4 staff", false}},
        {"low_stock", {"Low Stock Items", "23", "needs attention", true}},
    };
    for (const auto& [key, texts] : expected) {
      auto* card = body->findChild<DashboardStatCard*>("dashboard_card_" + key);
      QVERIFY2(card, qPrintable(key));
      const CardTexts shown = textsOf(card);
      QCOMPARE(shown.label, texts.label);
      QCOMPARE(shown.value, texts.value);
      QCOMPARE(shown.subtitle, texts.subtitle);
      QCOMPARE(shown.tappable, texts.tappable);
    }
    QVERIFY(body->findChildren<DashboardWidePair*>().isEmpty());
    QVERIFY(body->findChildren<DashboardDetailsButton*>().isEmpty());
    QVERIFY(!body->findChild<DashboardBarChart*>());
    QCOMPARE(sectionTitle(body, "top_products"), "Top Products");
    QCOMPARE(sectionTitle(body, "orders"), "Unpaid Sales");
    QCOMPARE(body->findChild<QLabel*>("dashboard_orders_count")->text(), "3 unpaid");

    // The manager's chart has the object name of the administrator's bar chart but is an area
    // chart, so the type in the lookup matters as much as the name.
    auto* chart = body->findChild<DashboardAreaChart*>("dashboard_monthly_sales_chart");
    QVERIFY(chart);
    QVERIFY(!chart->hasComparison());
    QVERIFY(!chart->shownTooltip());  // not pinned
    QCOMPARE(chart->shownPoints().size(), 3);

    // The inert cards and the chart ask nothing; the two tappable cards open their panels.
    _server->clearRequests();
    QVERIFY(QTest::qWaitFor([&] { return !chart->animating(); }, 3000));
    clickCentre(chart, chart->pointPositions()[1].toPoint());
    clickCentre(body->findChild<DashboardStatCard*>("dashboard_card_pending_pre_orders"));
    clickCentre(body->findChild<DashboardStatCard*>("dashboard_card_staff_on_duty"));
    // An absent request cannot be waited for, so events get a short turn before the test checks
    // that none came and no panel opened.
    settle(10);
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(!_window->topRoute());
    for (const auto& [card, path] : {std::pair{"dashboard_card_today_sales", kBase + "/admin/today-orders"},
                                     std::pair{"dashboard_card_low_stock", kBase + "/admin/low-stock"}}) {
      _server->clearRequests();
      clickCentre(body->findChild<DashboardStatCard*>(card));
      QVERIFY(_server->waitForRequests(1));
      QCOMPARE(_server->lastRequest().path, path);
      // The first panel has to go before the second card is tapped, otherwise topRoute could still
      // return the earlier one.
      _window->topRoute()->dismiss();
      settle();
    }
  }

  void pendingFallback_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("whileLoading");
    // 4321 is the pending count in managerStats. The administrator's statistics have a pending
    // count too, 7, but the section does not borrow it and shows 0.
    QTest::newRow("manager: its statistics' count") << "manager" << "4321 pending";
    QTest::newRow("administrator: 0") << "admin" << "0 pending";
  }
  // A store that turns its counter's zero-stock completion off switches to pre-orders: until the
  // next answer brings them, the manager counts its statistics' pending pre-orders, the
  // administrator 0; then both count the answer's pending orders.
  void pendingFallback() {
    QFETCH(QString, role);
    QFETCH(QString, whileLoading);
    // With the completion on, the section shows unpaid orders despite the kitchen module, so no
    // pre-orders have been shown when the switch comes.
    QWidget* body = role == "manager" ? loadManager({"pos", "kitchen"}, true) : loadAdmin({"pos", "kitchen"}, true);
    QCOMPARE(sectionTitle(body, "orders"), "Unpaid Sales");

    _env->auth().setAutoCompleteZeroStockOrder(false);
    // Only the delay is set; the reply from routeBodies stays, as the final "2 pending" shows. The
    // 300 ms keep the load open long enough to check the label in between.
    _server->on("GET", kBase + "/admin/pre-orders").delay(std::chrono::milliseconds(300));
    // The task starts at once and runs up to its first wait, so the loading state can be checked
    // on the next line. It is kept in a variable to be awaited further down.
    auto running = _controller->load(body);
    QVERIFY(_controller->isLoading());
    QCOMPARE(sectionTitle(body, "orders"), "Pre-Orders");
    QCOMPARE(body->findChild<QLabel*>("dashboard_orders_count")->text(), whileLoading);
    QVERIFY(awaitTask(std::move(running)).finished);
    QCOMPARE(body->findChild<QLabel*>("dashboard_orders_count")->text(), "2 pending");
  }

  void emptyAndLoading_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("placeholders");
    QTest::addColumn<QStringList>("emptyTexts");
    // The number is the count of overview cards for the role. The messages are in screen order,
    // and their number is also the number of sections, which the blank blocks are checked against.
    QTest::newRow("administrator") << "admin" << 8
                                   << QStringList{"No sales data for this period.", "No revenue data for this period.",
                                                  "No payment data for this period.", "No product sales for this period.",
                                                  "No unpaid orders found."};
    QTest::newRow("manager") << "manager" << 4
                             << QStringList{"No sales data for this year.", "No payment data for this period.",
                                            "No product sales for this period.", "No unpaid orders found."};
  }
  // Before any figures: the one message. The first load: placeholder cards and a blank block per
  // section, all under the skeleton; its failure: the failure with "Retry", no empty message. A
  // load with empty lists: each section's own message (no made-up cash row for the payments).
  void emptyAndLoading() {
    QFETCH(QString, role);
    QFETCH(int, placeholders);
    QFETCH(QStringList, emptyTexts);
    // showBody is used instead of loadAdmin or loadManager, because the first check needs a
    // controller that has not loaded anything.
    QWidget* body = showBody(role, {"pos"});
    QCOMPARE(emptyMessages(body), QStringList{"No dashboard data available."});
    QVERIFY(!body->findChild<DashboardStatOverview*>());

    const QByteArray stats = kBase + (role == "manager" ? "/manager/stats" : "/admin/stats");
    // The delay holds the first load open so that the placeholders can be examined before the
    // failure arrives.
    _server->on("GET", stats).reply(500, Json{{"message", "Stats are down"}}).delay(std::chrono::milliseconds(300));
    auto failing = _controller->load(body);
    QVERIFY(_controller->isLoading());
    QStringList labels;
    for (const QString& name : cardNames(body)) labels << body->findChild<DashboardStatCard*>(name)->titleLabel()->text();
    // This list constructor repeats one text: 8 equal titles for the administrator, 4 for the
    // manager.
    QCOMPARE(labels, QStringList(placeholders, "Overview stat"));
    QCOMPARE(body->findChildren<DashboardBlankBlock*>().size(), emptyTexts.size());
    QVERIFY(emptyMessages(body).isEmpty());
    // The direct parent is checked, so a section placed beside the skeleton or deeper inside it
    // would fail.
    for (DashboardSectionCard* section : body->findChildren<DashboardSectionCard*>())
      QVERIFY(qobject_cast<SkeletonPlaceholder*>(section->parentWidget()));
    QVERIFY(awaitTask(std::move(failing)).finished);
    QVERIFY(emptyMessages(body).isEmpty());
    QVERIFY(body->findChild<DashboardLoadError*>("dashboard_load_error"));
    QCOMPARE(body->findChild<QLabel*>("dashboard_load_error_text")->text(), "Stats are down");

    // This also replaces the failing statistics with a good answer: the figures arrive and only
    // the lists are empty.
    routeBodies(*_server, false);
    QVERIFY(awaitTask(_controller->load(body)).finished);
    QCOMPARE(emptyMessages(body), emptyTexts);
    QVERIFY(body->findChildren<DashboardPaymentMethodList*>().isEmpty());
    QVERIFY(body->findChildren<SkeletonPlaceholder*>().isEmpty());
    // The list has no rows, but the answer still says 3, and the label follows the answer.
    QCOMPARE(body->findChild<QLabel*>("dashboard_orders_count")->text(), "3 unpaid");
  }

  // A reload that fails (a 503 for the statistics, an unreadable total for the payments) keeps
  // every figure of the earlier load, with the failure and "Retry" above them; the answers of the
  // failed reload that did come are shown. "Retry" reads again and, answered, the failure goes.
  void failedReloadKeepsTheFigures() {
    QWidget* body = loadAdmin({"pos"});
    QVERIFY(!body->findChild<DashboardLoadError*>());
    _server->on("GET", kBase + "/admin/stats").reply(503, Json{{"message", "Service Unavailable"}});
    // The total is a text where a number belongs, so the whole answer is refused. Its empty list
    // of methods must not be taken over either, or the section would show its empty message in
    // place of the earlier rows.
    _server->on("GET", kBase + "/admin/sales-by-payment-method")
        .reply(200, envelope(Json{{"total", "NaN"}, {"payment_methods", Json::array()}}));
    _server->on("GET", kBase + "/admin/top-products")
        .reply(200, envelope(Json{{"products", Json::array({Json{{"name", "Oolong Tea"}, {"units_sold", 3}, {"revenue", 90}}})}}));
    // The task finishes normally although two answers failed; the failures are seen in the body
    // and in the toasts.
    QVERIFY(awaitTask(_controller->load(body)).finished);

    auto* error = body->findChild<DashboardLoadError*>("dashboard_load_error");
    QVERIFY(error);
    // Two requests failed, but the line above the figures shows the message of the statistics; the
    // unreadable payments appear only among the toasts.
    QCOMPARE(error->findChild<QLabel*>("dashboard_load_error_text")->text(), "Service Unavailable");
    QCOMPARE(body->findChild<DashboardStatCard*>("dashboard_card_customers")->valueLabel()->text(), "1,500");
    QVERIFY(!emptyMessages(body).contains("No dashboard data available."));
    QVERIFY(!emptyMessages(body).contains("No payment data for this period."));
    QVERIFY(body->findChild<DashboardPaymentMethodList*>());  // the earlier methods stay
    QVERIFY(labelTexts(body).contains("Oolong Tea"));          // the answer that came is shown
    QStringList toasts;
    for (const Toaster::Toast& toast : Toaster::history()) toasts << toast.message;
    // The order in which the two failures arrive is not fixed, so the messages are sorted and the
    // expected list is written in sorted order.
    toasts.sort();
    QCOMPARE(toasts, (QStringList{"Service Unavailable", DashboardApi::kUnreadableReply}));

    // The good replies must be back before the click, since "Retry" sends its requests to the same
    // paths.
    routeBodies(*_server);
    QTest::mouseClick(error->findChild<QWidget*>("dashboard_retry"), Qt::LeftButton);
    // The reload rebuilds the contents, so the error widget is looked up anew each time and the
    // old pointer is not used after the click. It may vanish while the load still runs, hence the
    // second wait.
    QTRY_VERIFY(!body->findChild<DashboardLoadError*>());
    QTRY_VERIFY(!_controller->isLoading());
    // The three hits are the first load, the failed reload and the retry; the requests are not
    // cleared in this test.
    QCOMPARE(_server->hits("GET", kBase + "/admin/stats"), 3);
    QVERIFY(labelTexts(body).contains("Jasmine Rice"));
  }

  // A reload draws the skeleton over the earlier figures and, once answered, the new ones.
  void reloadRedraws() {
    QWidget* body = loadAdmin({"pos"});
    Json stats = adminStats();
    // Only this one figure changes, from 1500 to 7, so the card shows whether it was drawn from
    // the old or the new answer.
    stats["customers"]["count"] = 7;
    _server->on("GET", kBase + "/admin/stats").reply(200, envelope(stats)).delay(std::chrono::milliseconds(300));
    AdminBodyRebuildCounter rebuilds;
    // The filter is installed after the first load, so that load's own rebuilds are not counted.
    body->installEventFilter(&rebuilds);
    auto running = _controller->load(body);
    auto* customers = body->findChild<DashboardStatCard*>("dashboard_card_customers");
    QCOMPARE(customers->valueLabel()->text(), "1,500");
    QVERIFY(qobject_cast<SkeletonPlaceholder*>(customers->parentWidget()));
    QVERIFY(awaitTask(std::move(running)).finished);
    // The rebuild replaced the card, so it has to be found again; the earlier pointer must not be
    // read after the load.
    customers = body->findChild<DashboardStatCard*>("dashboard_card_customers");
    QCOMPARE(customers->valueLabel()->text(), "7");
    QVERIFY(!qobject_cast<SkeletonPlaceholder*>(customers->parentWidget()));
    // Eight and not sixteen: the contents from the skeleton phase are gone once the new ones are
    // in.
    QCOMPARE(body->findChildren<DashboardStatCard*>().size(), 8);
    // Built twice: the skeleton at the start, then the figures and the end together.
    QTest::qWait(50);
    // The short wait before this gives a late third rebuild time to show up in the count.
    QCOMPARE(rebuilds.contents, 2);
  }

  // The loss red is the theme's: a theme change redraws the card in the other mode's red.
  void lossRedFollowsTheme() {
    // Declared before the theme service, the preferences are destroyed after it and so cover its
    // whole life.
    TempPreferences prefs;
    ThemeService theme;
    QWidget* body = loadAdmin({"pos"});
    const QColor lightRed = StatusPalette::foreground(StatusTone::danger);
    theme.toggleTheme();
    const QColor darkRed = StatusPalette::foreground(StatusTone::danger);
    // If both modes had the same red, the comparison below would pass even without a redraw.
    QVERIFY(darkRed != lightRed);
    auto* profit = body->findChild<DashboardStatCard*>("dashboard_card_net_profit");
    QCOMPARE(profit->fields().valueColor, std::optional<QColor>(darkRed));
    QCOMPARE(profit->valueLabel()->text(), "₱ -65.50");
    // The palette is read through static functions, so the theme is switched back for the tests
    // that follow.
    theme.toggleTheme();
  }

 private:
  // A desktop window holding the role's body over a fresh controller for March 2025.
  QWidget* showBody(const QString& role, const QStringList& modules, bool autoComplete = false) {
    // Login, store, modules and the completion setting are all in place before the body is built,
    // so its first drawing already uses them.
    _env->auth().login(QStringLiteral("token"), false, modules, {}, userWith(role));
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", "s1"}, {"name", "Main Branch"}}), false);
    AuthStoreOption option;
    option.effectiveModules = modules;
    // The company's label for orders is where the "Sales" in "Unpaid Sales" comes from, on the
    // card as well as in the section title.
    option.moduleLabels = {{QStringLiteral("orders"), QStringLiteral("Sales")}};
    _env->auth().applyModulesFromStoreOption(option, false);
    _env->auth().setAutoCompleteZeroStockOrder(autoComplete);
    _controller = std::make_unique<DashboardController>();
    _controller->setSelectedYear(2025);
    _controller->setSelectedMonth(3);
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 1600));
    // The two bodies are different types, and both branches of the conditional need one common
    // type, hence the casts to QWidget.
    QWidget* body = role == "manager" ? static_cast<QWidget*>(new DashboardManagerBody(_controller.get()))
                                      : static_cast<QWidget*>(new DashboardAdminBody(_controller.get()));
    // Inserting the body into the layout makes the window its parent and owner. The cast is
    // unchecked and relies on the test window using a vertical box layout.
    static_cast<QVBoxLayout*>(_window->window->layout())->insertWidget(1, body);
    settle();
    return body;
  }
  QWidget* load(const QString& role, const QStringList& modules, bool autoComplete) {
    QWidget* body = showBody(role, modules, autoComplete);
    // QVERIFY leaves with a plain return, which does not compile in a function that returns a
    // pointer, so it runs inside a lambda. A failed load is recorded, but this function goes on
    // and still returns the body.
    [&] { QVERIFY(awaitTask(_controller->load(body)).finished); }();
    settle();
    return body;
  }
  QWidget* loadAdmin(const QStringList& modules, bool autoComplete = false) { return load("admin", modules, autoComplete); }
  QWidget* loadManager(const QStringList& modules, bool autoComplete = false) {
    return load("manager", modules, autoComplete);
  }

  // Members are destroyed in reverse order, which gives the same sequence as cleanup: window,
  // controller, login state, server, timings. Keep the declarations in this order.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<DashboardController> _controller;
  std::unique_ptr<OverlayTestWindow> _window;
};

}  // namespace dashboard_admin_body_test

// The test class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it, at the end.
TAVORO_TEST_MAIN(dashboard_admin_body_test::TstDashboardAdminBody)
#include "tst_dashboard_admin_body.moc"
