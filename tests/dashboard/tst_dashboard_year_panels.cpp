// The year's panels against the fake server, in a shown window: overall sales, a month's profit
// and revenue against net profit, each as a side panel at 1366 × 768 and as a sheet at 390 × 844
// with its exact GET, title, subtitle and skeleton; a month row of either year panel opening that
// month's profit of the panel's year over it; the statement's lines, heading, rules and stock
// note; its empty message only without an answer; a failure with "Retry" and a pull on the
// statement; the year's loss in red; the month rows' bar tracks ending at one x.
#include "screens/admin/dashboard/dashboard_api.h"
#include "screens/admin/dashboard/widgets/dashboard_month_profit_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_overall_sales_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_revenue_profit_panel.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "auth_test_env.h"
#include "screens/admin/dashboard/widgets/dashboard_cards.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "dashboard_panel_fixture.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/toaster.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace dashboard_year_panels_test {

using OpenPanel = OpenDashboardPanel<>;
// These are function pointers, so a call through them must pass every argument; default arguments
// of the fixture's functions do not apply here.
constexpr auto* waitForState = &waitForPanelState;
constexpr auto* pullDown = &pullPanelDown;
constexpr auto* envelope = &panelEnvelope;

// The same constants register the fake server's replies and are compared with the recorded
// request, so a changed route is edited in one place.
const QByteArray kOverallPath = "/admin/dashboard/admin/overall-sales";
const QByteArray kProfitPath = "/admin/dashboard/admin/month-profit";
const QByteArray kRevenuePath = "/admin/dashboard/admin/revenue-profit-months";
// U+2212 and a space, not the ASCII hyphen. Amounts in the statement start with it, while a
// negative margin is expected with a plain hyphen, as in "-5.3% margin".
const QString kMinus = QString(QChar(0x2212)) + QLatin1Char(' ');


// January sold, February is empty, March has orders worth 0, April money without orders.
Json overallJson() {
  // The yearly totals do not all follow from the months: the amounts add up to 1500, but the
  // months hold 1 + 0 + 2 + 0 = 3 orders against a total_count of 1. The expected "1 transaction"
  // therefore proves that the summary shows the answer's own count, and it covers the singular
  // form too.
  return Json{{"year", 2024},
              {"total_count", 1},
              {"total_amount", 1500.0},
              {"months", Json::array({Json{{"month", 1}, {"month_name", "January"}, {"orders_count", 1}, {"total", 1000.0}},
                                      Json{{"month", 2}, {"month_name", "February"}, {"orders_count", 0}, {"total", 0}},
                                      Json{{"month", 3}, {"month_name", "March"}, {"orders_count", 2}, {"total", 0}},
                                      Json{{"month", 4}, {"month_name", "April"}, {"orders_count", 0}, {"total", 500.0}}})}};
}

// January in profit, February empty, March a loss, April revenue with a net profit of exactly 0.
Json revenueJson(double yearProfit) {
  // The yearly revenue is deliberately unequal to the months' sum (1000 + 0 + 400 + 300 = 1700),
  // so "₱ 98,765.40" in the summary can only come from this field. The caller picks the yearly net
  // profit to test its sign.
  return Json{{"year", 2024},
              {"revenue", 98765.4},
              {"net_profit", yearProfit},
              {"months", Json::array({Json{{"month", 1}, {"month_name", "January"}, {"revenue", 1000.0}, {"net_profit", 250.0}, {"net_margin", 25.0}},
                                      Json{{"month", 2}, {"month_name", "February"}, {"revenue", 0}, {"net_profit", 0}, {"net_margin", 0}},
                                      Json{{"month", 3}, {"month_name", "March"}, {"revenue", 400.0}, {"net_profit", -48.0}, {"net_margin", -12.0}},
                                      Json{{"month", 4}, {"month_name", "April"}, {"revenue", 300.0}, {"net_profit", 0}, {"net_margin", 0}}})}};
}

// The figures agree with each other: 1234.5 − 800 = 434.5 gross, 434.5 − 500 = −65.5 net, with
// margins of about 35.2 % and −5.31 %. expenses_total stays 500 whatever categories are passed.
// The year and month are those of the answer and need not match what a test requested.
Json profitJson(int month, Json expenses, double stock, int year = 2025) {
  return Json{{"year", year},          {"month", month},         {"revenue", 1234.5},    {"cost_of_goods", 800.0},
              {"gross_profit", 434.5}, {"expenses_total", 500.0}, {"net_profit", -65.5}, {"gross_margin", 35.2},
              {"net_margin", -5.31},   {"stock_purchased", stock}, {"expenses", std::move(expenses)}};
}



// The click goes to the viewport because visualRect() is in viewport coordinates. The row has to
// be scrolled into view, or its centre lies outside the visible area.
void clickRow(QListView* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
}

// Turns the drill role of every row into a word, so that a failed comparison prints readable lists
// instead of bare booleans.
QStringList drillRows(QListView* list) {
  QStringList out;
  for (int row = 0; row < list->model()->rowCount(); ++row)
    out << (list->model()->index(row, 0).data(dashboard::kPanelRowDrillRole).toBool() ? "drill" : "inert");
  return out;
}


// Looked up at each call and not kept in a namespace constant, which would be evaluated before
// main() has set up the application.
QColor lossRed() { return StatusPalette::foreground(StatusTone::danger); }

// Qt Test runs init() and cleanup() around every data row, so each row starts with its own server,
// session and empty toast history. The exact request counts in the tests depend on that: the first
// GET of a panel is always request number 1.
class TstDashboardYearPanels : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // In force before any overlay is created, and released last in cleanup(), after the window
    // that uses it is gone.
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    // The API base must point at this row's server before anything sends a request. The server
    // takes its place first because its URL is needed here.
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // The selected store is where the store_id=s1 of every expected query comes from.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", "s1"}, {"name", "Main Branch"}}), false);
    // Clearing the history after this leaves it empty, so a later check for no toasts sees only
    // what the test itself caused.
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
  }
  void cleanup() {
    // The order matters. The window goes first and settle() lets pending work finish while _open
    // still exists, because the captured task writes its outcome through a pointer into _open. The
    // session and then the server follow, once no panel is left to use them.
    _window.reset();
    settle();
    _open.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
    Toaster::clearHistory();
  }

  // Six rows, three panels in two layouts. The year panels are expected to send month=1 although
  // the test passes month 3 to openPanel(), which hands the month to the profit panel alone.
  void opensByLayout_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");  // the sheet's; empty: none
    QTest::addColumn<int>("icon");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<int>("skeletonRows");  // 0: the statement
    const QSize desktop(1366, 768), phone(390, 844);
    const QByteArray year = "year=2025&month=1&store_id=s1";
    for (const QSize& size : {desktop, phone}) {
      const char* layout = size == desktop ? "side panel" : "sheet";
      QTest::addRow("overall sales, %s", layout) << "overall" << size << "Overall Sales" << "Jan–Dec 2025"
                                                  << int(AppIcon::insights) << kOverallPath << year << 12;
      QTest::addRow("month profit, %s", layout) << "profit" << size << "Month's Profit" << "" << int(AppIcon::trendingUp)
                                                 << kProfitPath << QByteArray("year=2025&month=3&store_id=s1") << 0;
      QTest::addRow("revenue and profit, %s", layout) << "revenue" << size << "Revenue vs Net Profit" << "Jan–Dec 2025"
                                                       << int(AppIcon::barChart) << kRevenuePath << year << 12;
    }
  }
  // The exact GET; the side panel with its title and icon, or the sheet at 70 % with the title and
  // the year's subtitle; the skeleton first (the answer is held back), then the loaded panel.
  void opensByLayout() {
    QFETCH(QString, panel);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(int, icon);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, query);
    QFETCH(int, skeletonRows);
    // Long enough for the loading checks below to run before the answer arrives. Without the delay
    // the panel could already show its rows by the time the skeleton is examined.
    const auto delay = std::chrono::milliseconds(400);
    // All three routes answer in every row, so a panel that asks for the wrong one is caught by
    // the path comparison and not by a missing reply.
    _server->on("GET", kOverallPath).reply(200, envelope(overallJson())).delay(delay);
    _server->on("GET", kRevenuePath).reply(200, envelope(revenueJson(1200))).delay(delay);
    _server->on("GET", kProfitPath).reply(200, envelope(profitJson(3, Json::array(), 0))).delay(delay);
    OpenPanel& open = openPanel(panel, size, 2025, 3);
    QVERIFY(open.route);
    DashboardPanelBody* body = open.body();
    QVERIFY(body);

    // Waits for the request to be recorded, not answered, which is the moment the panel is
    // certainly still loading.
    QVERIFY(QTest::qWaitFor([&] { return _server->requests().size() == 1; }, 3000));
    QCOMPARE(_server->lastRequest().path, path);
    QCOMPARE(_server->lastRequest().query, query);
    QCOMPARE(body->state(), DashboardPanelBody::State::loading);
    // There is nothing to pull while loading; the same accessor must return an object once the
    // rows are shown.
    QCOMPARE(body->pullToRefresh(), nullptr);
    if (skeletonRows > 0) {
      QVERIFY(body->skeletonView()->isVisible());
      QCOMPARE(body->skeletonView()->model()->rowCount(), skeletonRows);
    } else {
      // The statement drawn from the sample under the skeleton's bones, not scrolling.
      auto* profit = static_cast<DashboardMonthProfitBody*>(body);
      QVERIFY(!body->skeletonView()->isVisible());
      QVERIFY(profit->skeletonStatement()->isVisible());
      // The cast yields null for any other parent type, so this proves that the sample statement
      // sits directly inside the placeholder that paints the bones.
      QVERIFY(qobject_cast<SkeletonPlaceholder*>(profit->skeletonStatement()->parentWidget()));
      // The sample has three made-up categories and no stock note, so its outline differs from
      // that of any loaded statement in these tests.
      QCOMPARE(profit->skeletonStatement()->outline(),
               QStringList({"heading", "line:Revenue", "line:Cost of goods", "rule", "line:Gross profit",
                            "line:Expenses", "line:Category", "line:Category", "line:Category", "rule",
                            "line:Net profit"}));
      QVERIFY(!profit->statement()->isVisible());
    }
    // Both kinds of empty message, "No sales in …" and "No figures for …", start with "No ", so
    // the prefix catches either one flashing up during loading. Hidden labels are skipped because
    // they may hold text that is not on screen.
    for (QLabel* label : open.route->findChildren<QLabel*>()) {
      if (label->isVisible()) QVERIFY2(!label->text().startsWith(QStringLiteral("No ")), qPrintable(label->text()));
    }

    // 1000 merely separates the two test widths, 1366 and 390; it does not state the width at
    // which the layout changes.
    if (size.width() > 1000) {
      QVERIFY(open.sidebar());
      QVERIFY(!open.sheet());
      // QCOMPARE needs the same type on both sides, hence the wrapped optional.
      QCOMPARE(open.sidebar()->options().title, std::optional<QString>(title));
      QCOMPARE(int(open.sidebar()->options().icon), icon);
      QCOMPARE(open.sidebar()->panelWidth(), 480.0);
    } else {
      AppDraggableSheet* sheet = open.sheet();
      QVERIFY(sheet);
      QVERIFY(!open.sidebar());
      // The size is a fraction of the available height: 0.7 × 844 gives a sheet of about 591
      // pixels. The next check pins the height to the whole window, so the fraction has a known
      // base.
      QCOMPARE(sheet->sheetSize(), 0.7);
      QCOMPARE(sheet->availableHeight(), 844.0);
      QCOMPARE(open.sheetContent()->titleLabel()->text(), title);
      if (subtitle.isEmpty()) {
        // Without a subtitle there must be no label at all, since an empty one could still take up
        // space.
        QCOMPARE(open.sheetContent()->subtitleLabel(), nullptr);
      } else {
        QVERIFY(open.sheetContent()->subtitleLabel());
        QCOMPARE(open.sheetContent()->subtitleLabel()->text(), subtitle);
      }
    }

    // The delayed answer arrives during this wait; everything below looks at the loaded panel.
    QVERIFY(waitForState(body, DashboardPanelBody::State::rows));
    QVERIFY(body->pullToRefresh());
    if (panel == "overall") {
      QCOMPARE(body->summaryCountText(), QStringLiteral("1 transaction"));
      QCOMPARE(body->summaryAmountText(), QStringLiteral("₱ 1,500.00"));
      // Four rows, as many as the answer has months, although the skeleton had twelve: the list
      // does not pad the year.
      QCOMPARE(body->listView()->model()->rowCount(), 4);
      // Ids count from 0, so row 3 is April.
      QCOMPARE(body->listView()->model()->index(3, 0).data(ListRoles::automationId).toString(),
               QStringLiteral("overall_sales_row_3"));
      // Spoken: the month, its transactions and its total, never the id.
      const QString spoken = body->listView()->model()->index(3, 0).data(Qt::AccessibleTextRole).toString();
      QVERIFY2(spoken.contains(QStringLiteral("₱")) && !spoken.contains(QStringLiteral("_row_")), qPrintable(spoken));
    } else if (panel == "revenue") {
      QCOMPARE(body->summaryCountText(), QStringLiteral("Revenue ₱ 98,765.40"));
      QCOMPARE(body->summaryAmountText(), QStringLiteral("₱ 1,200.00"));
      QCOMPARE(body->listView()->model()->rowCount(), 4);
      QCOMPARE(body->listView()->model()->index(3, 0).data(ListRoles::automationId).toString(),
               QStringLiteral("revenue_profit_row_3"));
    } else {
      auto* profit = static_cast<DashboardMonthProfitBody*>(body);
      QVERIFY(profit->statement()->isVisible());
      // The profit panel scrolls its statement in an area of its own, and scrollArea() must return
      // that one, because pulls and sheet drags are directed at it.
      QCOMPARE(body->scrollArea(), profit->findChild<QAbstractScrollArea*>(QStringLiteral("month_profit_area")));
      QCOMPARE(body->summaryCountText(), QString());
    }
    // A successful load must stay silent.
    QVERIFY(Toaster::history().isEmpty());

    // The task behind show() ends only when its route closes, so waiting for the outcome shows
    // that the coroutine neither hangs nor ends in an error.
    open.route->dismiss();
    QVERIFY(QTest::qWaitFor([&] { return open.outcome.finished; }, 3000));
    QVERIFY(!open.outcome.error);
  }

  // The row column counts from 0 while the query's month counts from 1: row 2 is March, month=3.
  // February, row 1, is the only inert row in both fixtures.
  void monthRowOpensItsProfit_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("drill");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QString>("heading");
    const QStringList overallDrill{"drill", "inert", "drill", "drill"};
    const QStringList revenueDrill{"drill", "inert", "drill", "drill"};
    // Orders worth 0 (row 2) and money without orders (row 3) still open their month.
    QTest::newRow("overall, orders worth 0, side panel")
        << "overall" << QSize(1366, 768) << overallDrill << 2 << QByteArray("year=2024&month=3&store_id=s1")
        << "March 2024";
    QTest::newRow("overall, money without orders, sheet")
        << "overall" << QSize(390, 844) << overallDrill << 3 << QByteArray("year=2024&month=4&store_id=s1")
        << "April 2024";
    // A loss month (row 2) and one with a net profit of exactly 0 (row 3) open theirs.
    QTest::newRow("revenue, loss month, side panel")
        << "revenue" << QSize(1366, 768) << revenueDrill << 2 << QByteArray("year=2024&month=3&store_id=s1")
        << "March 2024";
    QTest::newRow("revenue, zero profit, sheet")
        << "revenue" << QSize(390, 844) << revenueDrill << 3 << QByteArray("year=2024&month=4&store_id=s1")
        << "April 2024";
  }
  // An empty month takes no click; any other opens the profit of its month in the panel's year
  // (2024 here, not the dashboard's selection) over the year's panel, which stays open.
  void monthRowOpensItsProfit() {
    QFETCH(QString, panel);
    QFETCH(QSize, size);
    QFETCH(QStringList, drill);
    QFETCH(int, row);
    QFETCH(QByteArray, query);
    QFETCH(QString, heading);
    _server->on("GET", kOverallPath).reply(200, envelope(overallJson()));
    _server->on("GET", kRevenuePath).reply(200, envelope(revenueJson(1200)));
    // Holds because both fixtures list the months from January without a gap, so row 3 is month 4.
    const int month = row + 1;
    // The answer carries 2024 to match the year of the panel below; the heading check further down
    // reads this year.
    _server->on("GET", kProfitPath).reply(200, envelope(profitJson(month, Json::array(), 0, 2024)));
    // The month is 0 because the year panels never receive it.
    OpenPanel& open = openPanel(panel, size, 2024, 0);
    DashboardPanelBody* year = open.body();
    QVERIFY(waitForState(year, DashboardPanelBody::State::rows));
    QListView* list = year->listView();
    QCOMPARE(drillRows(list), drill);
    QCOMPARE(list->model()->index(1, 0).flags(), Qt::NoItemFlags);

    // The empty month is clicked first, while one route and one request are the known state.
    // settle() gives a wrongly opened panel time to appear before the counts are compared.
    clickRow(list, 1);
    settle();
    QCOMPARE(_window->routes().size(), 1);
    QCOMPARE(_server->requests().size(), 1);

    clickRow(list, row);
    // The route and its request are awaited separately, as the overlay may be on screen before its
    // GET reaches the server.
    QVERIFY(QTest::qWaitFor([&] { return _window->routes().size() == 2; }, 3000));
    QVERIFY(QTest::qWaitFor([&] { return _server->requests().size() == 2; }, 3000));
    QCOMPARE(_server->lastRequest().path, kProfitPath);
    QCOMPARE(_server->lastRequest().query, query);
    // The searches below start from the top route and not from the window, where the year's own
    // side panel or sheet could be found instead.
    OverlayRoute* profitRoute = _window->topRoute();
    if (size.width() > 1000) {
      auto* sidebar = profitRoute->findChild<AppRightSidebarPanel*>();
      QVERIFY(sidebar);
      QCOMPARE(sidebar->options().title, std::optional<QString>(QStringLiteral("Month's Profit")));
    } else {
      auto* sheet = profitRoute->findChild<DashboardPanelSheet*>();
      QVERIFY(sheet);
      QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Month's Profit"));
    }
    auto* profit = profitRoute->findChild<DashboardMonthProfitBody*>();
    QVERIFY(profit);
    // The controller must hold the panel's year and the clicked month itself; the heading alone
    // would not prove it, as that comes from the answer.
    QCOMPARE(profit->profitController()->year(), 2024);
    QCOMPARE(profit->profitController()->month(), month);
    QVERIFY(waitForState(profit, DashboardPanelBody::State::rows));
    // The heading is the answer's year and month.
    QVERIFY(profit->statement()->heading());
    QCOMPARE(profit->statement()->heading()->text(), heading);

    // Closing the profit panel uncovers the year's panel still loaded. The count stays at 2, the
    // year's GET and the profit's, so returning does not load the year again.
    profitRoute->dismiss();
    QVERIFY(QTest::qWaitFor([&] { return _window->routes().size() == 1; }, 3000));
    QCOMPARE(year->state(), DashboardPanelBody::State::rows);
    QCOMPARE(_server->requests().size(), 2);
  }

  // The expected outlines are put together from fixed parts: optional heading, top, optional
  // categories, bottom, optional stock note. The rows vary these options separately, so month 13
  // loses its heading but keeps its categories and the note.
  void statement_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("withExpenses");
    QTest::addColumn<double>("stock");
    QTest::addColumn<QStringList>("outline");
    const QStringList top{"line:Revenue", "line:Cost of goods", "rule", "line:Gross profit", "line:Expenses"};
    const QStringList bottom{"rule", "line:Net profit"};
    QTest::newRow("expenses and stock") << 3 << true << 2500.0
                                        << QStringList{"heading"} + top + QStringList{"line:Rent", "line:Uncategorized"} +
                                               bottom + QStringList{"stock"};
    // No categories: "Expenses" right above the second rule; no stock bought: no note.
    QTest::newRow("no expenses, no stock") << 12 << false << 0.0 << QStringList{"heading"} + top + bottom;
    QTest::newRow("stock below 0") << 1 << false << -40.0 << QStringList{"heading"} + top + bottom;
    // Outside 1 to 12: no heading.
    QTest::newRow("month 0") << 0 << false << 0.0 << top + bottom;
    QTest::newRow("month 13") << 13 << true << 10.0
                              << top + QStringList{"line:Rent", "line:Uncategorized"} + bottom + QStringList{"stock"};
  }
  // The statement of an answer: its lines in order, the "− " of costs, expenses and losses with the
  // absolute amount, the margins, loss red only on an emphasised line, the note above 0 stock.
  void statement() {
    QFETCH(int, month);
    QFETCH(bool, withExpenses);
    QFETCH(double, stock);
    QFETCH(QStringList, outline);
    // A blank category name must appear as "Uncategorized" and a negative total as a minus with
    // the absolute amount. The two add up to 200 while expenses_total is 500, so the "Expenses"
    // line is shown to use the answer's total and not a sum.
    const Json expenses = withExpenses ? Json::array({Json{{"category", "Rent"}, {"total", 350.0}},
                                                      Json{{"category", "  "}, {"total", -150.0}}})
                                       : Json::array();
    // Only revenue and cost are overwritten, so they no longer fit the gross profit of 434.5. The
    // statement must print each figure as answered, without working it out again.
    Json answer = profitJson(month, expenses, stock);
    answer["revenue"] = -200.0;
    answer["cost_of_goods"] = -800.0;
    _server->on("GET", kProfitPath).reply(200, envelope(answer));
    OpenPanel& open = openPanel("profit", {1366, 768}, 2025, month);
    auto* body = static_cast<DashboardMonthProfitBody*>(open.body());
    QVERIFY(waitForState(body, DashboardPanelBody::State::rows));
    DashboardMonthProfitStatement* statement = body->statement();
    QCOMPARE(statement->outline(), outline);
    if (month >= 1 && month <= 12) {
      QCOMPARE(statement->heading()->text(), dashboard::monthProfitHeading(2025, month).value());
      QCOMPARE(statement->heading()->color(), ColorsConfig::dynamicTextSecondary());
    } else {
      QCOMPARE(statement->heading(), nullptr);
    }

    // The side panel has the room for every label, amount and margin uncut.
    for (const DashboardMonthProfitStatement::Line& line : statement->lines()) {
      QVERIFY2(line.label->isVisible() && !line.label->isElided(), qPrintable(line.label->text()));
      QVERIFY2(line.amount->isVisible() && !line.amount->isElided(), qPrintable(line.amount->text()));
      // Lines without a percentage have no margin label, so the pointer is checked first.
      if (line.margin) QVERIFY2(!line.margin->isElided(), qPrintable(line.margin->text()));
    }
    const QColor primary = ColorsConfig::dynamicTextPrimary();
    const QColor secondary = ColorsConfig::dynamicTextSecondary();
    // A negative revenue: the minus, the normal colour.
    const auto* revenue = statement->line("Revenue");
    QCOMPARE(revenue->amount->text(), kMinus + "₱ 200.00");
    QCOMPARE(revenue->amount->color(), primary);
    QVERIFY(!revenue->margin);
    // A negative cost: still one minus.
    QCOMPARE(statement->line("Cost of goods")->amount->text(), kMinus + "₱ 800.00");
    const auto* gross = statement->line("Gross profit");
    QCOMPARE(gross->amount->text(), QStringLiteral("₱ 434.50"));
    // Emphasised, but positive, so it keeps the primary colour; only the net line below is a loss
    // here.
    QCOMPARE(gross->amount->color(), primary);
    QVERIFY(gross->amount->font().bold());
    QVERIFY(gross->label->font().bold());
    QCOMPARE(gross->margin->text(), QStringLiteral("35.2% margin"));
    QCOMPARE(gross->margin->color(), secondary);
    QCOMPARE(statement->line("Expenses")->amount->text(), kMinus + "₱ 500.00");
    // The net loss: the minus, the absolute amount, loss red.
    const auto* net = statement->line("Net profit");
    QCOMPARE(net->amount->text(), kMinus + "₱ 65.50");
    QCOMPARE(net->amount->color(), lossRed());
    // If the theme gave both colours the same value, the comparison with the loss red would prove
    // nothing.
    QVERIFY(net->amount->color() != primary);
    // Rounded to one decimal: −5.31 becomes -5.3.
    QCOMPARE(net->margin->text(), QStringLiteral("-5.3% margin"));
    if (withExpenses) {
      const auto* rent = statement->line("Rent");
      QVERIFY(rent->indented);
      QCOMPARE(rent->amount->text(), kMinus + "₱ 350.00");
      QCOMPARE(rent->label->color(), secondary);
      QCOMPARE(rent->amount->color(), secondary);
      QCOMPARE(statement->line("Uncategorized")->amount->text(), kMinus + "₱ 150.00");
    }
    if (stock > 0) {
      QWidget* note = statement->stockNote();
      QVERIFY(note && note->isVisible());
      QCOMPARE(note->findChild<DashboardText*>(QStringLiteral("month_profit_stock_title"))->text(),
               QStringLiteral("Stock purchased"));
      QCOMPARE(note->findChild<DashboardText*>(QStringLiteral("month_profit_stock_amount"))->text(),
               FormatHelper::currency(stock));
      QCOMPARE(note->findChild<QLabel*>(QStringLiteral("month_profit_stock_text"))->text(),
               QStringLiteral("Cash spent restocking. Counted in cost of goods as it sells, so it is not subtracted "
                              "twice."));
    } else {
      QCOMPARE(statement->stockNote(), nullptr);
    }
    // No line opens anything: a click on one changes nothing.
    QTest::mouseClick(revenue->label, Qt::LeftButton);
    // Lets any overlay or request caused by the click turn up before the counts are compared.
    settle();
    QCOMPARE(_window->routes().size(), 1);
    QCOMPARE(_server->requests().size(), 1);
  }

  // The zero answer also leaves out both margins and stock_purchased, so this row covers missing
  // fields as well: the margin still reads 0.0%.
  void statementOrEmpty_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("statement");
    // All zeros still show the whole statement.
    QTest::newRow("all zeros") << 200
                               << QByteArray(R"({"data":{"year":2025,"month":3,"revenue":0,"cost_of_goods":0,)"
                                             R"("gross_profit":0,"expenses_total":0,"net_profit":0,"expenses":[]}})")
                               << true;
    // Only without an answer (the session expired) the empty message.
    QTest::newRow("session expired") << 401 << QByteArray(R"({"message":"Unauthenticated."})") << false;
  }
  void statementOrEmpty() {
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(bool, statement);
    _server->on("GET", kProfitPath).replyRaw(status, reply, "application/json");
    OpenPanel& open = openPanel("profit", {390, 844}, 2025, 3);
    auto* body = static_cast<DashboardMonthProfitBody*>(open.body());
    // A 401 has to end in the empty state, unlike the 500 in statementRetriesAndRefreshes(), which
    // ends in the error state.
    QVERIFY(waitForState(body, statement ? DashboardPanelBody::State::rows : DashboardPanelBody::State::empty));
    if (statement) {
      // Revenue, cost of goods, gross profit, expenses and net profit; with no categories nothing
      // is added. The size_t matches the type of size() for QCOMPARE.
      QCOMPARE(body->statement()->lines().size(), size_t(5));
      // A cost keeps its minus even at zero, while a net profit of zero has none and stays in the
      // primary colour, because zero is not a loss.
      QCOMPARE(body->statement()->line("Cost of goods")->amount->text(), kMinus + "₱ 0.00");
      QCOMPARE(body->statement()->line("Net profit")->amount->text(), QStringLiteral("₱ 0.00"));
      QCOMPARE(body->statement()->line("Net profit")->amount->color(), ColorsConfig::dynamicTextPrimary());
      QCOMPARE(body->statement()->line("Net profit")->margin->text(), QStringLiteral("0.0% margin"));
      // The sheet drags and pulls on the statement's area, which always scrolls.
      QCOMPARE(open.sheet()->scrollBody(), body->scrollArea());
      // The content must be taller than the viewport even on this short statement, or there would
      // be no scroll range for the sheet and the pull to work with.
      QVERIFY(body->statement()->height() > body->scrollArea()->viewport()->height());
    } else {
      QCOMPARE(body->emptyText(), QStringLiteral("No figures for this month."));
      // The empty state can still be pulled, so the user has a way to ask again.
      QVERIFY(body->pullToRefresh());
    }
  }

  // A success without data is no statement of zeros: the unreadable text with "Retry".
  void noDataIsAFailure() {
    _server->on("GET", kProfitPath).replyRaw(200, QByteArray(R"({"success":true})"), "application/json");
    // Must be set up before the panel loads. It swallows the expected warning, and Qt Test fails
    // the test if no matching message is ever logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Dashboard panel load failed")));
    OpenPanel& open = openPanel("profit", {1366, 768}, 2025, 3);
    DashboardPanelBody* body = open.body();
    QVERIFY(waitForState(body, DashboardPanelBody::State::error));
    // The status is 200, so the text cannot come from the server; the panel has to show the API's
    // own message for an unreadable reply.
    QCOMPARE(body->scrollArea()->findChild<QLabel*>(QStringLiteral("details_message"))->text(),
             DashboardApi::kUnreadableReply);
    QVERIFY(body->scrollArea()->findChild<QPushButton*>(QStringLiteral("details_retry")));
  }

  // A failure shows its message and "Retry" (no empty text); "Retry" brings the statement, and a
  // pull on the statement asks again through the skeleton.
  void statementRetriesAndRefreshes() {
    _server->on("GET", kProfitPath).reply(500, Json{{"message", "Figures are being rebuilt"}});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Dashboard panel load failed")));
    OpenPanel& open = openPanel("profit", {1366, 768}, 2025, 3);
    auto* body = static_cast<DashboardMonthProfitBody*>(open.body());
    QVERIFY(waitForState(body, DashboardPanelBody::State::error));
    auto* label = body->scrollArea()->findChild<QLabel*>(QStringLiteral("details_message"));
    QVERIFY(label && label->isVisible());
    // The server's message is shown word for word.
    QCOMPARE(label->text(), QStringLiteral("Figures are being rebuilt"));
    auto* retry = body->scrollArea()->findChild<QPushButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry && retry->isVisible());

    // Registered again before the click, so that the retry meets the new reply instead of the 500.
    _server->on("GET", kProfitPath).reply(200, envelope(profitJson(3, Json::array(), 0)));
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(waitForState(body, DashboardPanelBody::State::rows));
    QCOMPARE(body->statement()->line("Revenue")->amount->text(), QStringLiteral("₱ 1,234.50"));

    // Only the revenue changes, from 1234.5 to 2000, so the last check can tell the refreshed
    // statement from the one already on screen.
    Json next = profitJson(3, Json::array(), 0);
    next["revenue"] = 2000.0;
    // The delay keeps the loading state alive long enough for the polling wait below to see it.
    _server->on("GET", kProfitPath).reply(200, envelope(next)).delay(std::chrono::milliseconds(300));
    pullDown(body->scrollArea());
    QVERIFY(QTest::qWaitFor([&] { return body->state() == DashboardPanelBody::State::loading; }, 2000));
    QVERIFY(body->skeletonStatement()->isVisible());
    QVERIFY(waitForState(body, DashboardPanelBody::State::rows));
    // The failed load, the retry and the pull: one request each.
    QCOMPARE(_server->hits("GET", kProfitPath), 3);
    QCOMPARE(body->statement()->line("Revenue")->amount->text(), QStringLiteral("₱ 2,000.00"));
  }

  void yearEmpty_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("text");
    QTest::newRow("overall sales") << "overall" << "No sales in 2023 yet.";
    QTest::newRow("revenue and profit") << "revenue" << "No figures for 2023 yet.";
  }
  // A year without months shows the panel's empty message with the year.
  void yearEmpty() {
    QFETCH(QString, panel);
    QFETCH(QString, text);
    // The two replies cover two forms of an empty year: an empty months array here, and no months
    // key at all in the next one.
    _server->on("GET", kOverallPath).reply(200, envelope(Json{{"year", 2023}, {"months", Json::array()}}));
    _server->on("GET", kRevenuePath).reply(200, envelope(Json{{"year", 2023}}));
    OpenPanel& open = openPanel(panel, {1366, 768}, 2023, 0);
    DashboardPanelBody* body = open.body();
    QVERIFY(waitForState(body, DashboardPanelBody::State::empty));
    QCOMPARE(body->emptyText(), text);
    // Takes the first label found in the scroll area, so this also fails if some other label comes
    // before the message.
    auto* label = body->scrollArea()->findChild<QLabel*>();
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), text);
  }

  void barsEndTogether_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QSize>("size");
    for (const QSize& size : {QSize(1366, 768), QSize(390, 844)}) {
      const char* layout = size.width() > 1000 ? "side panel" : "sheet";
      QTest::addRow("overall sales, %s", layout) << "overall" << size;
      QTest::addRow("revenue and profit, %s", layout) << "revenue" << size;
    }
  }
  // The money (and margin) of every month share one column whatever their widths (₱ 1,000.00
  // beside ₱ 0.00), so every row's bar track ends at the same x and the bars compare.
  void barsEndTogether() {
    QFETCH(QString, panel);
    QFETCH(QSize, size);
    _server->on("GET", kOverallPath).reply(200, envelope(overallJson()));
    _server->on("GET", kRevenuePath).reply(200, envelope(revenueJson(1200)));
    OpenPanel& open = openPanel(panel, size, 2024, 0);
    DashboardPanelBody* body = open.body();
    QVERIFY(waitForState(body, DashboardPanelBody::State::rows));
    QListView* list = body->listView();
    // The row rectangles below are used directly as pixel positions in this image, which relies on
    // a device pixel ratio of 1.
    const QImage image = list->viewport()->grab().toImage();
    const QRgb track = ColorsConfig::dynamicBorder().rgb();
    // Each row's rightmost pixel in the track's colour above its divider; a bar filled to its end
    // shows none.
    QList<int> ends;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      // Clipped to the image, because a partly visible row would otherwise lead to pixel reads
      // outside it.
      const QRect rect = list->visualRect(list->model()->index(row, 0)) & image.rect();
      int end = -1;
      // bottom() is the last line inside the rectangle, so "<" leaves out the line of the divider.
      // Each scan runs leftwards from the right edge and stops at the best x so far: once 300 is
      // found, later lines look only beyond 300, so end can only grow.
      for (int y = rect.top(); y < rect.bottom(); ++y)
        for (int x = rect.right(); x > end; --x)
          if (image.pixel(x, y) == track) end = x;
      // Still −1 when the row shows no track colour; such a row has no end to compare and is left
      // out.
      if (end >= 0) ends << end;
    }
    // At least three of the four rows must show a track. January has the largest amount in both
    // fixtures, so its bar may be full and drop out; with fewer than three, equal ends would say
    // little.
    QVERIFY2(ends.size() >= 3, qPrintable(QString::number(ends.size())));
    for (int end : ends) QCOMPARE(end, ends.first());
  }

  // Zero is tested apart from the profit because it is the boundary: only values below it turn
  // red.
  void yearNetProfitColour_data() {
    QTest::addColumn<double>("profit");
    QTest::addColumn<bool>("red");
    QTest::newRow("loss") << -350.0 << true;
    QTest::newRow("zero") << 0.0 << false;
    QTest::newRow("profit") << 1200.0 << false;
  }
  // The summary's yearly net profit is red below 0, in the primary text colour otherwise.
  void yearNetProfitColour() {
    QFETCH(double, profit);
    QFETCH(bool, red);
    _server->on("GET", kRevenuePath).reply(200, envelope(revenueJson(profit)));
    OpenPanel& open = openPanel("revenue", {390, 844}, 2024, 0);
    DashboardPanelBody* body = open.body();
    QVERIFY(waitForState(body, DashboardPanelBody::State::rows));
    auto* amount = body->findChild<DashboardText*>(QStringLiteral("dashboard_panel_summary_amount"));
    QVERIFY(amount);
    QCOMPARE(amount->color(), red ? lossRed() : ColorsConfig::dynamicTextPrimary());
    // The expected text is the formatter's output for the signed value, so the colour is added to
    // the amount and does not replace its sign.
    QCOMPARE(body->summaryAmountText(), FormatHelper::currency(profit));
  }

 private:
  // Opens the named panel in a new window and returns once its route is up. Any name other than
  // "overall" or "revenue" opens the month's profit, the only panel that uses the month. The
  // reference stays valid until cleanup() or the next call.
  OpenPanel& openPanel(const QString& panel, QSize size, int year, int month) {
    _window = std::make_unique<OverlayTestWindow>(size);
    _open = std::make_unique<OpenPanel>();
    QWidget* context = _window->window.get();
    QCoro::Task<void> task = panel == "overall"   ? DashboardOverallSalesPanel::show(context, year)
                             : panel == "revenue" ? DashboardRevenueProfitPanel::show(context, year)
                                                  : DashboardMonthProfitPanel::show(context, year, month);
    // The outcome is written through this pointer when the panel closes, so _open is allocated on
    // the heap and has to outlive the task.
    _open->runner = captureTask(std::move(task), &_open->outcome);
    // The wait's result is not used here: after a timeout topRoute() is still null and so is
    // route, which opensByLayout() checks first.
    QTest::qWaitFor([this] { return _window->topRoute() != nullptr; }, 3000);
    _open->route = _window->topRoute();
    settle();
    return *_open;
  }

  // The first three are created by init(), while _window and _open stay null until a test calls
  // openPanel(). cleanup() resets all five explicitly and does not leave it to the order of the
  // members.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<OverlayTestWindow> _window;
  std::unique_ptr<OpenPanel> _open;
};

}  // namespace dashboard_year_panels_test

// The class uses Q_OBJECT inside a .cpp file, so the generated .moc has to be included after its
// definition; without it the meta-object code, and with it the list of test slots, would be
// missing.
TAVORO_TEST_MAIN(dashboard_year_panels_test::TstDashboardYearPanels)
#include "tst_dashboard_year_panels.moc"
