// The sales summary tab against the fake server: its cards from the report answers (labels,
// values, change texts and tones, the empty texts), the skeleton while loading, the error view
// only without earlier figures and "Retry", a failed reload keeping the figures, no store, the
// ranked cards side by side or stacked by window size, "View all" on an empty card, the pull, and
// screenshots in both themes at both sizes.
#include "screens/admin/reports/tabs/sales_summary_tab.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "chart_label_checks.h"
#include "e2e/e2e_reports_replies.h"
#include "screens/admin/reports/reports_api.h"
#include "screens/admin/reports/reports_controller.h"
#include "screens/admin/reports/reports_rules.h"
#include "screens/admin/reports/sheets/report_sheets.h"
#include "screens/admin/reports/widgets/sales_breakdown_lists.h"
#include "screens/admin/reports/widgets/sold_rows_mini_list.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "screens/admin/charts/report_charts.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace sales_summary_tab_test {

// The 5 in this path is the store that `init` signs in to and that the tests pass to
// `routeReports`. All three must agree: `salesAsked` drops requests under another base, so a
// mismatch shows as an empty list.
const QByteArray kSalesBase = "/admin/5/reports";
const QString kSalesMarch = QStringLiteral("start_date=2025-03-01&end_date=2025-03-31");
// The six loads behind the tab, used to slow each of them down in one loop. A load added to the
// tab belongs here and in `salesMarchLoads`.
const char* const kSalesPaths[] = {"/sales-summary/stats", "/sales-summary/daily-sales",
                                   "/sales-summary/payment-method-breakdown", "/sales-summary/discount-summary",
                                   "/sales-summary/top-products", "/sales-summary/sold-by-category"};

// The end-to-end backend's route call, served by this test's server.
struct SalesBackend {
  // Held by reference, so a backend is good only as long as its server. `screenshots` replaces the
  // server and therefore builds a new backend each time.
  FakeRestServer& server;
  void route(const char* method, const char* path, int status, const Json& body) {
    // A later reply for the same method and path takes the place of this one. Tests use that to
    // route the full set first and then change single answers.
    server.on(method, path).reply(status, body);
  }
};

// A period with no sales: every list empty, the stats zero, no discounts.
void salesServeEmpty(FakeRestServer& server) {
  // Adds the store's base to the path and wraps the payload in the "data" envelope, so the lines
  // below give only what differs.
  const auto reply = [&server](const char* path, const Json& data) {
    server.on("GET", kSalesBase + path).reply(200, Json{{"data", data}});
  };
  // An empty object still reads as statistics, with zeros for figures. `viewAllOnAnEmptyCard`
  // waits for `salesStats()` to be set, so this answer has to succeed rather than be left out.
  reply("/sales-summary/stats", Json::object());
  reply("/sales-summary/daily-sales", Json{{"sales", Json::array()}});
  reply("/sales-summary/payment-method-breakdown", Json{{"payment_methods", Json::array()}});
  reply("/sales-summary/discount-summary", Json{{"items", Json::array()}, {"total_discount", 0}});
  reply("/sales-summary/top-products", Json{{"products", Json::array()}});
  reply("/sales-summary/sold-by-category", Json{{"categories", Json::array()}});
}

// Only one of the six loads fails here, which is enough to put the whole tab's load in error. The
// other five keep the answers they had.
void salesFailStats(FakeRestServer& server) {
  server.on("GET", kSalesBase + "/sales-summary/stats").reply(500, Json{{"message", "Reports are down"}});
}

// The report requests since the last clear, path below the store's base + "?" + query, sorted.
QStringList salesAsked(const FakeRestServer& server) {
  QStringList asked;
  for (const RecordedRequest& request : server.requests()) {
    // Requests outside the reports are skipped, so other traffic to the fake server cannot upset
    // the exact comparisons.
    if (!request.path.startsWith(kSalesBase)) continue;
    QString line = QString::fromLatin1(request.path.mid(kSalesBase.size()));
    if (!request.query.isEmpty()) line += QLatin1Char('?') + QString::fromLatin1(request.query);
    asked << line;
  }
  // Sorting makes the comparison independent of the order in which the loads arrive. Duplicates
  // stay in the list, so a load sent twice still fails a test.
  std::sort(asked.begin(), asked.end());
  return asked;
}

// The six loads of March, sorted as `salesAsked` gives them.
QStringList salesMarchLoads() {
  // The daily sales carry a granularity and the two ranked lists a limit of 5; the other three
  // have the period alone. The order of the query parts matters, because whole lines are compared
  // as text.
  QStringList loads{"/sales-summary/stats?" + kSalesMarch,
                    "/sales-summary/daily-sales?" + kSalesMarch + "&granularity=weekly",
                    "/sales-summary/payment-method-breakdown?" + kSalesMarch,
                    "/sales-summary/discount-summary?" + kSalesMarch,
                    "/sales-summary/top-products?" + kSalesMarch + "&limit=5",
                    "/sales-summary/sold-by-category?" + kSalesMarch + "&limit=5"};
  std::sort(loads.begin(), loads.end());
  return loads;
}

// The change line of overview tile `index` and whether it is drawn in the positive tone.
std::pair<QString, bool> salesTileChange(QWidget* grid, int index) {
  // The index becomes part of the object name, so 0 looks for "reports_stat_tile_0". A missing
  // tile or label gives an empty text and false, which fails the caller's comparison instead of
  // dereferencing null.
  auto* tile = grid->findChild<QWidget*>(QStringLiteral("reports_stat_tile_%1").arg(index));
  if (!tile) return {};
  auto* change = tile->findChild<QLabel*>(QStringLiteral("reports_stat_change"));
  if (!change) return {};
  // The tone is read from the style sheet by looking for the positive colour written as #AARRGGBB.
  // A false result says only that this colour is absent, not which other colour is used.
  const QString green = reportsChangeColor(true).name(QColor::HexArgb);
  return {change->text(), change->styleSheet().contains(green)};
}

// The titles of the tab's cards top to bottom (then left to right).
QStringList salesCardOrder(QWidget* tab) {
  // Hidden cards are left out, so the result is what a user could see, not every card that exists
  // in the tab.
  QList<ReportsSectionCard*> cards;
  for (auto* card : tab->findChildren<ReportsSectionCard*>())
    if (card->isVisible()) cards << card;
  // Positions are mapped to the tab first, because cards may sit in different parents. Two cards
  // with the same top are ordered by their left edge, which puts "Items Sold" before "Sold by
  // Category" when they stand side by side.
  std::sort(cards.begin(), cards.end(), [tab](QWidget* a, QWidget* b) {
    const QPoint pa = a->mapTo(tab, QPoint()), pb = b->mapTo(tab, QPoint());
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  QStringList titles;
  for (auto* card : cards) titles << card->titleLabel()->text();
  return titles;
}

// Finds the button by its text and takes it only when visible, so a hidden error view does not
// count. Returns null when there is none; callers check that before clicking.
QPushButton* salesRetry(QWidget* tab) {
  for (auto* button : tab->findChildren<QPushButton*>())
    if (button->text() == QLatin1String("Retry") && button->isVisible()) return button;
  return nullptr;
}

}  // namespace sales_summary_tab_test

namespace st = sales_summary_tab_test;

// Qt Test runs `init` before and `cleanup` after each test function, and for each data row too.
// Every test therefore starts with a new server, sign-in and clock, and calls `open` itself once
// its answers are routed.
class TstSalesSummaryTab : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // Set before any widget exists, so the overlays opened during a test already use the instant
    // timings.
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    // The API base has to point at this server before a controller starts loading. A failure here
    // ends `init`, and Qt then skips the test function.
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // The tests expect the period 1 to 31 March although this instant is still 28 February in UTC.
    // A default month taken from the UTC date would ask for February and fail every comparison
    // with `salesMarchLoads`.
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 2, 28), QTime(20, 0), Qt::UTC));
    signInStoreAdmin(*_env, 5);
    Toaster::receiveUserMessages();
    // The toast history is reached through static calls and outlives a single test, so it is
    // emptied here and again in `cleanup`.
    Toaster::clearHistory();
  }
  void cleanup() {
    // The window goes first because the tab inside it was given a raw pointer to the controller.
    // The controller follows, while the clock, sign-in and server it worked with still exist.
    _window.reset();
    _controller.reset();
    _clock.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
    Toaster::clearHistory();
  }

  // The answers of a month: the four figures, the trend of 31 days with its peak in currency, five
  // items and categories, the payment methods and the discounts, in the cards' order.
  void cardsFromTheAnswers() {
    st::SalesBackend backend{*_server};
    e2e::routeReports(backend, "5");
    SalesSummaryTab* tab = open({1366, 768});
    // Counting the requests as well keeps the wait from ending before all six have been sent,
    // which `isLoading` alone would not rule out.
    QTRY_VERIFY(_server->requests().size() >= 6 && !_controller->isLoading());
    // Equality of the whole lists proves two things: each load went out with its exact query, and
    // none went out twice.
    QCOMPARE(st::salesAsked(*_server), st::salesMarchLoads());
    QCOMPARE(tab->state(), ReportsTabFrame::State::content);
    QCOMPARE(st::salesCardOrder(tab), (QStringList{"Overview", "Sales Trend", "Items Sold", "Sold by Category",
                                                   "Payment Methods", "Discounts"}));

    auto* grid = tab->findChild<ReportsStatsGrid*>(QStringLiteral("reports_sales_overview_grid"));
    QVERIFY(grid);
    QStringList labels, values;
    // The comma joins two appends in one statement, so labels and values stay in step, one entry
    // per tile.
    for (const ReportsOverviewItem& item : grid->items()) labels << item.label, values << item.value;
    QCOMPARE(labels, (QStringList{"Total Sales", "Total Orders", "Avg. Value", "Unpaid"}));
    QCOMPARE(values, (QStringList{FormatHelper::compactMoney(412350.75), "1386", FormatHelper::compactMoney(297.51),
                                  "12"}));
    // The icon's background is the primary colour at 14 percent opacity, taken from the theme in
    // force when the test runs.
    QCOMPARE(grid->items()[0].iconBackground, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.14));
    QCOMPARE(st::salesTileChange(grid, 0), std::pair(QStringLiteral("\u2191 8.4%"), true));
    // The down arrow does not replace the minus sign; both are shown. The tone follows the sign
    // alone, so fewer unpaid orders still lose the positive colour.
    QCOMPARE(st::salesTileChange(grid, 3), std::pair(QStringLiteral("\u2193 -14.3%"), false));

    ReportsTrendChart* chart = tab->trendChart();
    QCOMPARE(chart->pointPositions().size(), 31);
    // The peak is worked out from the same answer the server gave, so the test keeps holding when
    // the sample figures change.
    const Json sales = e2e::reportsDailySales()["sales"];
    double peak = 0;
    for (const Json& sale : sales) peak = std::max(peak, sale["total"].get<double>());
    // No mouse event was sent, so this tooltip is the one the chart shows by itself, and its text
    // must contain the highest day's total.
    QVERIFY(chart->shownTooltip());
    QVERIFY2(chart->shownTooltip()->text.contains(FormatHelper::currency(peak)),
             qPrintable(chart->shownTooltip()->text));

    auto* items = tab->findChild<SoldItemsMiniList*>(QStringLiteral("reports_items_sold_list"));
    auto* categories = tab->findChild<SoldCategoriesMiniList*>(QStringLiteral("reports_sold_by_category_list"));
    QVERIFY(items && categories);
    QCOMPARE(items->rowCount(), 5);
    QCOMPARE(items->row(0).accentColor, ColorsConfig::dynamicPrimary());
    QVERIFY(!items->row(0).carded);
    QCOMPARE(categories->rowCount(), 5);
    // With rows present the empty text must not exist at all, hidden or not. That is stricter than
    // checking its visibility.
    QVERIFY(!tab->findChild<QLabel*>(QStringLiteral("reports_items_sold_empty")));
    auto* methods = tab->paymentMethodsCard()->findChild<SalesPaymentMethodsList*>();
    QVERIFY(methods);
    QCOMPARE(methods->methods().size(), size_t(5));
    auto* discounts = tab->discountsCard()->findChild<SalesDiscountSummaryCard*>();
    QVERIFY(discounts);
    // QCOMPARE compares doubles with a small relative tolerance, so the decimal fraction is no
    // obstacle here.
    QCOMPARE(discounts->summary().totalDiscount, 13700.4);
  }

  void trendLabelsKeepApart_data() {
    // Each row is one window size; the test body runs once per row, with a fresh `init` and
    // `cleanup` around it.
    QTest::addColumn<QSize>("size");
    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("phone") << QSize(390, 844);
  }
  // The month's 31 daily labels ("Mar 1" … "Mar 31") never run into each other; a phone shows
  // fewer of them.
  void trendLabelsKeepApart() {
    QFETCH(QSize, size);
    st::SalesBackend backend{*_server};
    e2e::routeReports(backend, "5");
    SalesSummaryTab* tab = open(size);
    QTRY_VERIFY(_server->requests().size() >= 6 && !_controller->isLoading());
    ReportsTrendChart* chart = tab->trendChart();
    // The chart keeps all 31 category texts at both sizes. Which of them are drawn is a separate
    // matter, checked below through `chartLabelsShown`.
    QTRY_COMPARE(chart->categoryTexts().size(), 31);
    settle();
    // The helper returns a description of the first thing wrong with the labels, or an empty text,
    // so a failure prints its own reason.
    const QString fault = chartLabelFault(*chart);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The lower bound matters: a chart that dropped nearly all its labels would pass the overlap
    // check without being readable.
    QVERIFY(chartLabelsShown(*chart) >= 4);
  }

  // A theme change while shown repaints the figures' icons in the new theme's colours.
  void overviewFollowsTheTheme() {
    // Declared before the theme service so that it is destroyed after it. The temporary
    // preferences are thus in place for the service's whole life.
    TempPreferences prefs;
    ThemeService theme;
    useScreenshotTheme(theme, false);
    st::SalesBackend backend{*_server};
    e2e::routeReports(backend, "5");
    SalesSummaryTab* tab = open({1366, 768});
    QTRY_VERIFY(!_controller->isLoading() && tab->overviewCard()->isVisible());
    const QColor light = ColorsConfig::dynamicPrimary();
    useScreenshotTheme(theme, true);
    // Guards the checks below. If both themes shared one primary colour, the icon comparison would
    // pass without any repaint.
    QVERIFY(ColorsConfig::dynamicPrimary() != light);
    auto* grid = tab->findChild<ReportsStatsGrid*>(QStringLiteral("reports_sales_overview_grid"));
    QVERIFY(grid);
    // The two tiles take their colours from different sources, the primary colour and the danger
    // status tone, so both have to follow the change.
    QCOMPARE(grid->items()[0].iconColor, ColorsConfig::dynamicPrimary());
    QCOMPARE(grid->items()[3].iconColor, StatusPalette::foreground(StatusTone::danger));
    // The theme's colours are read through static calls, so the light theme is put back for the
    // tests that run after this one.
    useScreenshotTheme(theme, false);
  }

  // One decimal and "%", the minus kept, the tone by the sign.
  void changeTextsAndTones() {
    st::SalesBackend backend{*_server};
    e2e::routeReports(backend, "5");
    // Registered after `routeReports`, so that this answer wins over the standard statistics. The
    // other five loads keep their normal replies.
    _server->on("GET", st::kSalesBase + "/sales-summary/stats")
        .reply(200, Json{{"data", Json{{"total_sales", Json{{"total", 10}, {"change_percentage", 12.345}}},
                                       {"total_orders", Json{{"count", 3}, {"change_percentage", -4}}},
                                       {"avg_order_value", Json{{"total", 5}, {"change_percentage", 0}}},
                                       {"unpaid", Json{{"count", 0}, {"change_percentage", 100}}}}}});
    SalesSummaryTab* tab = open({1366, 768});
    // The grid may not exist until the figures have arrived, so the wait is on finding it and the
    // pointer is fetched afterwards.
    QTRY_VERIFY(tab->findChild<ReportsStatsGrid*>(QStringLiteral("reports_sales_overview_grid")));
    auto* grid = tab->findChild<ReportsStatsGrid*>(QStringLiteral("reports_sales_overview_grid"));
    // 12.345 is cut to one decimal, giving "12.3%". Whole numbers gain one: -4 becomes "-4.0%".
    QCOMPARE(st::salesTileChange(grid, 0), std::pair(QStringLiteral("\u2191 12.3%"), true));
    QCOMPARE(st::salesTileChange(grid, 1), std::pair(QStringLiteral("\u2193 -4.0%"), false));
    // Zero counts as positive: it gets the up arrow and the positive tone. The boundary between
    // the tones therefore lies just below zero.
    QCOMPARE(st::salesTileChange(grid, 2), std::pair(QStringLiteral("\u2191 0.0%"), true));
    QCOMPARE(st::salesTileChange(grid, 3), std::pair(QStringLiteral("\u2191 100.0%"), true));
  }

  // The skeleton while the load runs; the error view only without earlier figures, "Retry" asking
  // the six again; a failed reload then keeps the figures on screen.
  void loadingErrorAndRetry() {
    st::SalesBackend backend{*_server};
    e2e::routeReports(backend, "5");
    // The delay keeps the loads under way long enough for the skeleton to be seen right after
    // `open` returns. With immediate answers the tab could already be past it.
    for (const char* path : st::kSalesPaths) _server->on("GET", st::kSalesBase + path).delay(300ms);
    st::salesFailStats(*_server);
    SalesSummaryTab* tab = open({1366, 768});
    // Checked without waiting on purpose, since the skeleton has to be there from the start of the
    // load.
    QCOMPARE(tab->state(), ReportsTabFrame::State::skeleton);
    QVERIFY(tab->findChild<ReportsTabSkeleton*>()->isVisible());
    QTRY_COMPARE(tab->state(), ReportsTabFrame::State::error);
    QCOMPARE(tab->errorText(), QStringLiteral("Failed to load sales summary"));

    // Forgets the first load's requests, so the comparison below sees only what "Retry" sent.
    _server->clearRequests();
    _server->on("GET", st::kSalesBase + "/sales-summary/stats")
        .reply(200, Json{{"data", e2e::reportsSalesSummaryStats()}});
    QPushButton* retry = st::salesRetry(tab);
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(tab->state(), ReportsTabFrame::State::content);
    // Retrying asks for all six again, including the five that had succeeded.
    QCOMPARE(st::salesAsked(*_server), st::salesMarchLoads());
    QVERIFY(tab->overviewCard()->isVisible());

    st::salesFailStats(*_server);
    // The pointer is kept to show that a failed reload leaves the same list widget in place,
    // rather than building an equal one.
    auto* itemsBefore = tab->findChild<SoldItemsMiniList*>(QStringLiteral("reports_items_sold_list"));
    // The state ends as it began, at content, so the state alone cannot show that the reload ran.
    // The recorded signal can.
    QSignalSpy states(tab, &ReportsTabFrame::stateChanged);
    runDetached(_controller->loadSalesSummary(), QStringLiteral("reloading in a test"));
    QTRY_VERIFY(!states.isEmpty() && !_controller->isLoading());
    // The controller does report the error; it is the tab that goes on showing content because it
    // has earlier figures.
    QCOMPARE(_controller->error(), std::optional<QString>(ReportsController::kSalesFailed));
    QCOMPARE(tab->state(), ReportsTabFrame::State::content);
    QVERIFY(tab->overviewCard()->isVisible());
    QCOMPARE(tab->findChild<SoldItemsMiniList*>(QStringLiteral("reports_items_sold_list")), itemsBefore);
    QCOMPARE(itemsBefore->rowCount(), 5);
  }

  // A figure that does not read ("NaN") fails the tab's load as a failed request does: the
  // reports' own text is toasted (never the decoding error's words), and the tab shows its error
  // with "Retry".
  void unreadableFigureShowsTheErrorWithRetry() {
    st::SalesBackend backend{*_server};
    e2e::routeReports(backend, "5");
    Json stats = e2e::reportsSalesSummaryStats();
    // The request itself succeeds with status 200. Only this one figure is spoiled, so the failure
    // has to come from reading the answer.
    stats["total_sales"] = "NaN";
    _server->on("GET", st::kSalesBase + "/sales-summary/stats").reply(200, Json{{"data", stats}});
    SalesSummaryTab* tab = open({1366, 768});
    QTRY_COMPARE(tab->state(), ReportsTabFrame::State::error);
    QCOMPARE(tab->errorText(), ReportsController::kSalesFailed);
    QVERIFY(st::salesRetry(tab));
    QStringList toasts;
    for (const Toaster::Toast& toast : Toaster::history()) toasts << toast.message;
    // One unreadable answer gives exactly one toast; the tab adds none of its own on top of its
    // error view.
    QCOMPARE(toasts, QStringList{ReportsApi::kUnreadableReply});
  }

  // Without a store nothing is asked: no overview, an empty trend, both empty texts, the payment
  // methods' own empty text and "No discounts applied".
  void noStore() {
    // The old environment is destroyed before the new one is built. Assigning directly would
    // construct the second while the first was still alive.
    _env.reset();
    _env = std::make_unique<AuthTestEnv>();
    // Signed in as an admin but with no store given, which separates "no store" from "not signed
    // in".
    _env->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    SalesSummaryTab* tab = open({1366, 768});
    QTRY_VERIFY(!_controller->isLoading());
    // The absence of a request cannot be waited for, so a short pause gives a late one the chance
    // to appear before the list is checked.
    QTest::qWait(30);
    QVERIFY(st::salesAsked(*_server).isEmpty());
    QCOMPARE(tab->state(), ReportsTabFrame::State::content);
    QVERIFY(!tab->overviewCard()->isVisible());
    // The empty trend still has one category, "N/A", instead of an empty axis.
    QCOMPARE(tab->trendChart()->categoryTexts(), QStringList{"N/A"});
    // Gives an empty text when the label is missing or hidden, so each comparison below covers
    // existence, visibility and wording together.
    const auto text = [tab](const char* name) {
      auto* label = tab->findChild<QLabel*>(QLatin1String(name));
      return label && label->isVisible() ? label->text() : QString();
    };
    QCOMPARE(text("reports_items_sold_empty"), QStringLiteral("Nothing sold in this period"));
    QCOMPARE(text("reports_sold_by_category_empty"), QStringLiteral("No category data"));
    QCOMPARE(text("reports_payment_empty"), QStringLiteral("No payment data"));
    QCOMPARE(text("reports_discount_empty"), QStringLiteral("No discounts applied"));
    auto* discountText = tab->findChild<QLabel*>(QStringLiteral("reports_discount_empty"));
    QVERIFY(discountText->styleSheet().contains(ColorsConfig::dynamicTextSecondary().name(QColor::HexArgb)));
  }

  // Side by side at equal height with desktop chrome (the items card the taller by content), one
  // above the other on a phone; a resize across the boundary rearranges them.
  void rankedCardsBySize() {
    st::SalesBackend backend{*_server};
    e2e::routeReports(backend, "5");
    // Emptying the categories makes that card shorter than the items card by content. Equal
    // heights side by side then prove stretching, and the unequal heights when stacked prove that
    // it ends.
    _server->on("GET", st::kSalesBase + "/sales-summary/sold-by-category")
        .reply(200, Json{{"data", Json{{"categories", Json::array()}}}});
    SalesSummaryTab* tab = open({1366, 768});
    QTRY_VERIFY(tab->findChild<SoldItemsMiniList*>(QStringLiteral("reports_items_sold_list")));
    settle();
    const auto check = [tab](bool sideBySide) {
      // Both rectangles are expressed in the tab's coordinates, so they can be compared whatever
      // parents the cards have.
      const QRect items(tab->itemsSoldCard()->mapTo(tab, QPoint()), tab->itemsSoldCard()->size());
      const QRect categories(tab->soldByCategoryCard()->mapTo(tab, QPoint()), tab->soldByCategoryCard()->size());
      QCOMPARE(tab->isSideBySide(), sideBySide);
      if (sideBySide) {
        QCOMPARE(categories.top(), items.top());
        // `QRect::right()` is left + width - 1, the last column inside the card. Being greater
        // than it means no overlap; it does not demand a gap.
        QVERIFY(categories.left() > items.right());
        QCOMPARE(categories.height(), items.height());
        QCOMPARE(categories.width(), items.width());
      } else {
        QCOMPARE(categories.left(), items.left());
        QVERIFY(categories.top() > items.bottom());
        QVERIFY(categories.height() < items.height());
      }
    };
    check(true);
    _window->resize(390, 844);
    settle();
    QTest::qWait(30);
    check(false);
    // Going back to the wide size shows that the rearrangement works in both directions and that
    // the cards regain their equal height.
    _window->resize(1366, 768);
    settle();
    QTest::qWait(30);
    check(true);
  }

  // With nothing sold both links still open their sheet: its first page of the period chosen
  // since the tab was built.
  void viewAllOnAnEmptyCard_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("first");
    // Differs from the March period the tab opens with. A link that kept the period from when the
    // tab was built would ask for March and fail.
    const QString period = QStringLiteral("start_date=2025-02-01&end_date=2025-02-14");
    QTest::newRow("items sold") << "reports_items_sold_view_all"
                                << "/sales-summary/top-products?" + period + "&page=1&limit=30";
    QTest::newRow("sold by category") << "reports_sold_by_category_view_all"
                                      << "/sales-summary/sold-by-category?" + period + "&page=1&limit=30";
  }
  void viewAllOnAnEmptyCard() {
    QFETCH(QString, link);
    QFETCH(QString, first);
    st::salesServeEmpty(*_server);
    SalesSummaryTab* tab = open({1366, 768});
    // Waiting for the statistics as well makes sure the first load has really delivered before the
    // period is changed.
    QTRY_VERIFY(!_controller->isLoading() && _controller->salesStats());
    _controller->setPeriod(AppDateRange(QDate(2025, 2, 1), QDate(2025, 2, 14)));
    QTRY_VERIFY(!_controller->isLoading());
    QVERIFY(tab->findChild<QLabel*>(QStringLiteral("reports_items_sold_empty"))->isVisible());
    QVERIFY(tab->findChild<QLabel*>(QStringLiteral("reports_sold_by_category_empty"))->isVisible());
    // Clears both earlier rounds of loads, so only requests caused by the click remain.
    _server->clearRequests();
    auto* viewAll = tab->findChild<ReportsViewAllLink*>(link);
    QVERIFY(viewAll && viewAll->isVisible());
    QTest::mouseClick(viewAll, Qt::LeftButton);
    // The list must hold this one entry: the sheet asks for its first page, 30 rows, and the click
    // reloads nothing else.
    QTRY_COMPARE(st::salesAsked(*_server), QStringList{first});
    QTRY_VERIFY(_window->findChild<ReportSheetView*>());
  }

  // A pull at the top of the cards asks the six loads once.
  void pullReloads() {
    st::SalesBackend backend{*_server};
    e2e::routeReports(backend, "5");
    SalesSummaryTab* tab = open({1366, 768});
    QTRY_VERIFY(!_controller->isLoading() && tab->overviewCard()->isVisible());
    _server->clearRequests();
    // The pull goes 40 pixels beyond the threshold, so it does not depend on hitting the limit
    // exactly. It starts near the top of the scroll area, which has not been scrolled.
    drag(tab->scrollArea()->viewport(), QPoint(400, 60), QPoint(0, PullToRefresh::threshold + 40), 6);
    // A pull that was not recognised would pass this wait too; the request comparison below then
    // catches it, because the list would be empty.
    QTRY_VERIFY(!tab->pullToRefresh()->isRefreshing());
    QCOMPARE(st::salesAsked(*_server), st::salesMarchLoads());
    QCOMPARE(tab->state(), ReportsTabFrame::State::content);
  }

  void screenshots() {
    TempPreferences prefs;
    ThemeService theme;
    const Screenshots shots{QStringLiteral("sales_summary_tab")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      useScreenshotTheme(theme, dark);
      // Each case ends with two routes changed to empty answers, so the next begins with a new
      // server. Its address is new as well, hence the second `useApiBase`.
      _server = std::make_unique<FakeRestServer>();
      QVERIFY(useApiBase(_server->apiUrl()));
      st::SalesBackend backend{*_server};
      e2e::routeReports(backend, "5");
      SalesSummaryTab* tab = open(size);
      QTRY_VERIFY(!_controller->isLoading() && tab->overviewCard()->isVisible());
      shots.grab(_window.get(), QStringLiteral("content"), size, dark);
      _server->on("GET", st::kSalesBase + "/sales-summary/top-products")
          .reply(200, Json{{"data", Json{{"products", Json::array()}}}});
      // Here the envelope's data is null, another way for the server to say there are no
      // discounts. `salesServeEmpty` covers the empty object form.
      _server->on("GET", st::kSalesBase + "/sales-summary/discount-summary").reply(200, Json{{"data", nullptr}});
      runDetached(_controller->loadSalesSummary(), QStringLiteral("reloading in a test"));
      // The reload is finished only when the empty text exists; the earlier rows would otherwise
      // end up in the picture.
      QTRY_VERIFY(!_controller->isLoading() && tab->findChild<QLabel*>(QStringLiteral("reports_items_sold_empty")));
      settle();
      // Scrolled to the end, because the cards that are now empty lie below the overview and the
      // trend.
      tab->scrollArea()->verticalScrollBar()->setValue(tab->scrollArea()->verticalScrollBar()->maximum());
      shots.grab(_window.get(), QStringLiteral("empty_lists"), size, dark);
    });
  }

 private:
  // The tab filling a shown window of `size`, its controller started on it.
  SalesSummaryTab* open(QSize size) {
    // The previous window is removed before its controller is replaced on the next line, since its
    // tab still points at that controller.
    _window.reset();
    _controller = std::make_unique<ReportsController>();
    _window = std::make_unique<QWidget>();
    _window->setObjectName(QStringLiteral("salesTestWindow"));
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The window owns the tab as its parent. The returned pointer is therefore valid only until
    // the next `open` or `cleanup`.
    auto* tab = new SalesSummaryTab(_controller.get(), _window.get());
    layout->addWidget(tab);
    _window->resize(size);
    _window->show();
    if (!QTest::qWaitForWindowExposed(_window.get())) qWarning("test window not exposed");
    // Loading starts only after the tab is in place and the window shown, so the tab sees the load
    // from its beginning. Answers must be routed before `open` is called.
    _controller->init(_window.get());
    return tab;
  }

  // Members are destroyed in reverse order of declaration, so the window would go first and the
  // timings last even without `cleanup`. Keep that order when adding one.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<ReportsController> _controller;
  std::unique_ptr<QWidget> _window;
};

// The test class is declared in this source file, so the moc output has to be included below for
// its meta-object code to be built.
TAVORO_TEST_MAIN(TstSalesSummaryTab)
#include "tst_sales_summary_tab.moc"
