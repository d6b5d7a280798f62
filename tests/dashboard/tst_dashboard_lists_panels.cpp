// The top products, unpaid orders and month customers panels against the fake server, in a shown
// window: each panel's exact GET as a side panel at 1366 × 768 and as a sheet at 390 × 844, the
// skeleton's first frame, the summaries (counts, "showing N", money or none) and their look, the
// unpaid orders' ages by the machine's clock, an unpaid row closing the panel and opening the
// order's page through the router, the products' bars and names, the customers' basis, and the
// empty texts. The machine is on +08:00, so times and dates are local, not UTC.
#include "screens/admin/dashboard/widgets/dashboard_customers_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_top_products_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_unpaid_orders_panel.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_cards.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "dashboard_panel_fixture.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/sidebar/app_right_sidebar_header.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QListView>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace dashboard_lists_panels_test {

using ListPanelOpen = OpenDashboardPanel<>;
// Function pointers to the fixture's helpers, so the tests below reach them through this namespace
// like the helpers defined here.
constexpr auto* waitForListState = &waitForPanelState;
constexpr auto* listsEnvelope = &panelEnvelope;

// Each path is used both to register the fake answer and to compare the request, so a panel that
// asked another address would get no figures from here.
const QByteArray kTopProductsPath = "/admin/dashboard/admin/top-products-list";
const QByteArray kUnpaidPath = "/admin/dashboard/admin/unpaid-orders-list";
const QByteArray kCustomersPath = "/admin/dashboard/admin/month-customers";


// 02:00 UTC on 14 March 2025: 10:00 on this machine.
const QDateTime kListsNow(QDate(2025, 3, 14), QTime(2, 0), Qt::UTC);

// The instant `minutes` before the clock, as the server writes it.
Json minutesBefore(qint64 minutes) {
  // The instant is in UTC, so the ISO text ends in Z: 30 minutes gives 01:30Z, which is 9:30 AM on
  // this machine. A negative count gives a time ahead of the clock; -90 gives 03:30Z, 11:30 AM.
  return kListsNow.addSecs(-minutes * 60).toString(Qt::ISODate).toStdString();
}

// The time is passed as Json so that a test can hand over either an ISO string or null for an
// order without a time. An empty id makes an order that has no page to open.
Json unpaidJson(const char* id, const char* reference, const char* customer, int items, double total, Json createdAt) {
  return Json{{"id", id},         {"reference", reference}, {"customer_name", customer},
              {"items_count", items}, {"total", total},     {"created_at", std::move(createdAt)}};
}

// Units are a double because the server may send part units; topProductsRows uses 2.6 to check the
// rounding.
Json productJson(int rank, const char* name, double units, double revenue) {
  return Json{{"rank", rank}, {"name", name}, {"units_sold", units}, {"revenue", revenue}};
}

// Phone, email and time are Json so that each can be null, which is a different input from a blank
// string.
Json customerJson(const char* id, const char* name, Json phone, Json email, int orders, double spent, Json createdAt) {
  return Json{{"id", id},       {"name", name},          {"phone", std::move(phone)},  {"email", std::move(email)},
              {"orders_count", orders}, {"total_spent", spent}, {"created_at", std::move(createdAt)}};
}



// Finds the label by its object name, so renaming it in the panel makes this return null, and the
// tests use the result without a check.
DashboardText* summaryLabel(DashboardPanelBody* body, bool right) {
  return body->findChild<DashboardText*>(right ? QStringLiteral("dashboard_panel_summary_amount")
                                               : QStringLiteral("dashboard_panel_summary_count"));
}

}  // namespace dashboard_lists_panels_test

namespace lp = dashboard_lists_panels_test;

// Every test builds its own server, session, clock and window. The test scripts the answers first
// and then calls openPanel, because opening a panel sends its request; later answers are scripted
// just before a reload.
class TstDashboardListsPanels : public QObject {
  Q_OBJECT

 private slots:
  // The pieces that a panel reads when it opens (timings, API address, session with its store,
  // clock) are all in place before any test body runs, and the toast history starts empty so that
  // a check on it sees this test's toasts alone.
  void init() {
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // The store's id is what comes back as store_id=s1 in the expected queries.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", "s1"}, {"name", "Main Branch"}}), false);
    _clock = std::make_unique<ClockOverride>(lp::kListsNow);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
  }
  // Runs after a failed test as well, where the panel may still be open, so it must cope with a
  // test that stopped half way.
  void cleanup() {
    // The window goes first, while the objects its panel may still use exist. The capture in _open
    // goes only after settle(), because the running task holds a pointer to the outcome inside it.
    _window.reset();
    settle();
    _open.reset();
    _clock.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
    Toaster::clearHistory();
  }

  // Three panels in two window sizes give six rows. The icon travels as an int, a type that test
  // columns take without a metatype declaration.
  void opensByLayout_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("rows");
    // Shared by the two panels that belong to a month. The unpaid orders ask without year and
    // month, since their list is not bound to one.
    const QByteArray period("year=2025&month=3&store_id=s1&limit=100");
    for (const auto& [name, size] : {std::pair{"side panel", QSize(1366, 768)}, std::pair{"sheet", QSize(390, 844)}}) {
      // 3 of 240 products: the month's revenue, not the rows' sum.
      QTest::addRow("top products %s", name) << "top" << size << "Top Products" << int(AppIcon::inventoryBox)
                                             << lp::kTopProductsPath << period << "240 products · showing 3"
                                             << "₱ 98,765.40" << 3;
      // 3 of 3 unpaid orders: the sum of their totals.
      QTest::addRow("unpaid orders %s", name) << "unpaid" << size << "Unpaid Orders" << int(AppIcon::receiptLong)
                                              << lp::kUnpaidPath << QByteArray("store_id=s1&limit=100")
                                              << "3 orders awaiting payment" << "₱ 450.50" << 3;
      // 2 of 150 customers, no basis: added this month, "showing 2" at the right.
      QTest::addRow("customers %s", name) << "customers" << size << "Customers" << int(AppIcon::groups)
                                          << lp::kCustomersPath << period << "150 customers added this month"
                                          << "showing 2" << 2;
    }
  }
  // The side panel with its title and icon, or the sheet at 70 % of the height; the first frame
  // is the skeleton's 8 sample rows (the answer is held back), then the summary over the rows.
  void opensByLayout() {
    QFETCH(QString, panel);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, query);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, rows);
    // Long enough for the loading checks below to run before the answer arrives; without the delay
    // the rows could replace the skeleton first.
    const auto delay = std::chrono::milliseconds(400);
    // All three paths are answered in every row, so a panel asking the wrong one still gets an
    // answer and fails at the path comparison. The revenues here add up to 770, far from
    // total_revenue, which shows which figure the summary takes.
    _server->on("GET", lp::kTopProductsPath)
        .reply(200, lp::listsEnvelope(Json{{"total_count", 240},
                                           {"total_revenue", 98765.4},
                                           {"items", Json::array({lp::productJson(1, "Rice", 10, 500),
                                                                  lp::productJson(2, "Oil", 5, 250),
                                                                  lp::productJson(3, "Salt", 1, 20)})}}))
        .delay(delay);
    // The list holds as many orders as total_count says, so the summary may add them up: 100 +
    // 150.50 + 200 = 450.50.
    _server->on("GET", lp::kUnpaidPath)
        .reply(200, lp::listsEnvelope(Json{{"total_count", 3},
                                           {"orders", Json::array({lp::unpaidJson("1", "ORD-1", "Ana", 1, 100, nullptr),
                                                                   lp::unpaidJson("2", "ORD-2", "", 2, 150.5, nullptr),
                                                                   lp::unpaidJson("3", "ORD-3", "Ben", 0, 200, nullptr)})}}))
        .delay(delay);
    // Only 2 of 150 customers are listed, so the right side tells how many are shown.
    _server->on("GET", lp::kCustomersPath)
        .reply(200, lp::listsEnvelope(Json{{"total_count", 150},
                                           {"customers", Json::array({lp::customerJson("1", "Ana", "0917", nullptr, 2, 900, nullptr),
                                                                      lp::customerJson("2", "Ben", nullptr, nullptr, 1, 50, nullptr)})}}))
        .delay(delay);
    lp::ListPanelOpen& open = openPanel(panel, size);
    // openPanel only warns when nothing opened, so the route has to be checked before anything is
    // read through it.
    QVERIFY(open.route);
    DashboardPanelBody* body = open.body();
    QVERIFY(body);

    // Waits for exactly one request, which also catches a panel that asks twice on opening.
    QVERIFY(QTest::qWaitFor([&] { return _server->requests().size() == 1; }, 3000));
    QCOMPARE(_server->lastRequest().path, path);
    QCOMPARE(_server->lastRequest().query, query);
    QCOMPARE(body->state(), DashboardPanelBody::State::loading);
    QVERIFY(body->skeletonView()->isVisible());
    QCOMPARE(body->skeletonView()->model()->rowCount(), 8);
    // The last of the eight rows is flagged as a sample too, so the whole skeleton is drawn as
    // placeholders.
    QVERIFY(body->skeletonView()->model()->index(7, 0).data(dashboard::kPanelRowSkeletonRole).toBool());
    // The empty text must not flash up while the answer is still on its way. Hidden labels are
    // passed over, since a label may hold the text without showing it.
    for (QLabel* label : open.route->findChildren<QLabel*>()) {
      if (label->isVisible()) QVERIFY2(label->text() != body->emptyText(), qPrintable(label->text()));
    }

    // Merely tells the two test sizes apart (1366 and 390 wide); it is not the width at which the
    // app changes its layout.
    if (size.width() > 1000) {
      QVERIFY(open.sidebar());
      QVERIFY(!open.sheet());
      QCOMPARE(open.sidebar()->options().title, std::optional<QString>(title));
      QCOMPARE(int(open.sidebar()->options().icon), icon);
      QCOMPARE(open.sidebar()->panelWidth(), 480.0);
    } else {
      QVERIFY(!open.sidebar());
      QVERIFY(open.sheet());
      QCOMPARE(open.sheet()->sheetSize(), 0.7);
      QCOMPARE(open.sheetContent()->titleLabel()->text(), title);
    }

    // From here on the delayed answer has arrived and the real list, not the skeleton, is read.
    QVERIFY(lp::waitForListState(body, DashboardPanelBody::State::rows));
    QCOMPARE(body->summaryCountText(), left);
    QCOMPARE(body->summaryAmountText(), right);
    QCOMPARE(body->listView()->model()->rowCount(), rows);
    const QString prefix = panel == "top" ? QStringLiteral("top_products") : panel == "unpaid" ? QStringLiteral("unpaid_orders") : QStringLiteral("month_customers");
    // Row ids count from 0, so three products end with top_products_row_2.
    QCOMPARE(body->listView()->model()->index(rows - 1, 0).data(ListRoles::automationId).toString(),
             prefix + QStringLiteral("_row_%1").arg(rows - 1));
    QVERIFY(Toaster::history().isEmpty());
    // Dismissing the route must also end the awaited show() call; a task left hanging would keep
    // its caller waiting for good.
    open.route->dismiss();
    QVERIFY(QTest::qWaitFor([&] { return open.outcome.finished; }, 3000));
    QVERIFY(!open.outcome.error);
  }

  void emptyAnswer_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("text");
    QTest::newRow("top products") << "top" << "Nothing sold this month.";
    QTest::newRow("unpaid orders") << "unpaid" << "Nothing is awaiting payment.";
    QTest::newRow("customers") << "customers" << "No customers this month.";
  }
  // An answer without its list (counted or not) ends with the panel's empty text.
  void emptyAnswer() {
    QFETCH(QString, panel);
    QFETCH(QString, text);
    // The count of 12 comes without any list. The panel has to go by the rows it received, so it
    // ends empty and leaves the summary blank instead of announcing 12 entries.
    for (const QByteArray& path : {lp::kTopProductsPath, lp::kUnpaidPath, lp::kCustomersPath}) {
      _server->on("GET", path).reply(200, lp::listsEnvelope(Json{{"total_count", 12}}));
    }
    lp::ListPanelOpen& open = openPanel(panel, {1366, 768});
    DashboardPanelBody* body = open.body();
    QVERIFY(lp::waitForListState(body, DashboardPanelBody::State::empty));
    QCOMPARE(body->emptyText(), text);
    QCOMPARE(body->summaryCountText(), QString());
    bool shown = false;
    // Looks for a label that is visible as well as right in its text, because emptyText() alone
    // would not prove that the user sees it.
    for (QLabel* label : body->findChildren<QLabel*>()) shown = shown || (label->isVisible() && label->text() == text);
    QVERIFY(shown);
  }

  // 130 unpaid orders, 6 listed: "showing 6" (medium, secondary) instead of money; the ages by
  // the machine's clock, red and semi-bold from 7 days; an order without a time has no age, one
  // without an id takes no click; the skeleton's sample shows the clock time. The summary follows
  // the theme.
  void unpaidRows() {
    // Each order brings one edge: a padded name, no id and no customer, one hour short of 7 days,
    // exactly 7 days, a time 90 minutes ahead, and neither reference nor time.
    _server->on("GET", lp::kUnpaidPath)
        .reply(200, lp::listsEnvelope(Json{
                        {"total_count", 130},
                        {"orders", Json::array({lp::unpaidJson("41", "ORD-0041", "  Ana ", 2, 100, lp::minutesBefore(30)),
                                                lp::unpaidJson("", "ORD-0043", "", 1, 50, lp::minutesBefore(27 * 60)),
                                                lp::unpaidJson("44", "ORD-0044", "Ben", 0, 10, lp::minutesBefore((6 * 24 + 23) * 60)),
                                                lp::unpaidJson("45", "ORD-0045", "Cy", 3, 10, lp::minutesBefore(7 * 24 * 60)),
                                                lp::unpaidJson("46", "ORD-0046", "Di", 3, 10, lp::minutesBefore(-90)),
                                                lp::unpaidJson("47", "", "Ed", 3, 10, nullptr)})}}));
    TempPreferences prefs;
    ThemeService theme;
    lp::ListPanelOpen& open = openPanel("unpaid", {1366, 768});
    // The cast is unchecked and holds only because "unpaid" makes openPanel show this panel; keep
    // the key and the type in step.
    auto* body = static_cast<DashboardUnpaidOrdersBody*>(open.body());
    // The sample rows: no id, a clock time of now.
    QVERIFY(body->sampleOrder().id.isEmpty());
    // The second argument picks the sample order over the loaded one, so the skeleton can be
    // checked whatever the load has done. The sample's time is the overridden clock, 02:00 UTC,
    // read locally.
    QCOMPARE(body->ageAt(0, true)->text, QStringLiteral("10:00 AM"));
    QVERIFY(lp::waitForListState(body, DashboardPanelBody::State::rows));

    QCOMPARE(body->summaryCountText(), QStringLiteral("130 orders awaiting payment"));
    QCOMPARE(body->summaryAmountText(), QStringLiteral("showing 6"));
    // Both pointers are kept through the theme changes and the reload below, so the body must
    // restyle these labels rather than build new ones.
    DashboardText* left = lp::summaryLabel(body, false);
    DashboardText* right = lp::summaryLabel(body, true);
    QCOMPARE(left->font().weight(), QFont::DemiBold);
    QCOMPARE(left->color(), ColorsConfig::dynamicTextPrimary());
    QCOMPARE(right->font().weight(), QFont::Medium);
    QCOMPARE(right->color(), ColorsConfig::dynamicTextSecondary());
    const QColor lightPrimary = ColorsConfig::dynamicTextPrimary();
    // The labels have to take the new colours with no reload and no reopening. The check after it
    // makes sure that the palette really changed, as the comparisons would otherwise pass without
    // proving anything.
    theme.toggleTheme();
    QVERIFY(ColorsConfig::dynamicTextPrimary() != lightPrimary);
    QCOMPARE(left->color(), ColorsConfig::dynamicTextPrimary());
    QCOMPARE(right->color(), ColorsConfig::dynamicTextSecondary());
    // Switches back, because the colours are read through static functions and the rest of the
    // test shares them.
    theme.toggleTheme();

    // Days are full spans of 24 hours, not calendar days: 27 hours give 1 day, and 6 days 23 hours
    // stay at 6 although the calendar is 7 dates further. Under a day, and for a time ahead of the
    // clock, the clock time is shown.
    const QStringList ages{QStringLiteral("9:30 AM"), QStringLiteral("1 day ago"), QStringLiteral("6 days ago"),
                           QStringLiteral("7 days ago"), QStringLiteral("11:30 AM")};
    for (int row = 0; row < ages.size(); ++row) {
      const auto age = body->ageAt(row, false);
      QVERIFY(age);
      QCOMPARE(age->text, ages.at(row));
      // Only row 3, at exactly 7 days, is overdue: the limit itself counts, one hour less does
      // not.
      QCOMPARE(age->overdue, row == 3);
    }
    QVERIFY(!body->ageAt(5, false));
    // The name was sent as "  Ana ", so the padding must be gone by the time the line is built.
    QCOMPARE(dashboard::unpaidOrderLine(body->orderAt(0, false).customerName, 2), QStringLiteral("Ana · 2 items"));
    // Without a reference the order is called by its id, "#47". In the location the # becomes %23,
    // since a bare one would start the fragment and cut the reference off.
    QCOMPARE(body->orderAt(5, false).reference, QStringLiteral("#47"));
    QCOMPARE(dashboard::unpaidOrderLocation(body->orderAt(5, false)), QStringLiteral("/pos/orders/47?reference=%2347"));
    // An id holding separators stays one path segment.
    DashboardUnpaidOrder odd = body->orderAt(0, false);
    // Unescaped, the slash would add a path segment and the question mark would start the query
    // early, leading to a different page.
    odd.id = QStringLiteral("a/b?c");
    QCOMPARE(dashboard::unpaidOrderLocation(odd), QStringLiteral("/pos/orders/a%2Fb%3Fc?reference=ORD-0041"));

    QListView* list = body->listView();
    // Row 1 is the order without an id. Its item is not enabled, and Qt's item views emit no click
    // for such an item; the other rows are enabled but not selectable.
    for (int row = 0; row < 6; ++row) {
      const bool drill = row != 1;
      QCOMPARE(list->model()->index(row, 0).data(dashboard::kPanelRowDrillRole).toBool(), drill);
      QCOMPARE(list->model()->index(row, 0).flags(), Qt::ItemFlags(drill ? Qt::ItemIsEnabled : Qt::NoItemFlags));
    }
    // The hand cursor marks a row that can be opened. The move is handled by the event loop, so
    // the shape is waited for.
    QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    QVERIFY(QTest::qWaitFor([&] { return list->viewport()->cursor().shape() == Qt::PointingHandCursor; }, 2000));
    // A 40-of-40 answer shows the sum of the totals instead.
    _server->on("GET", lp::kUnpaidPath)
        .reply(200, lp::listsEnvelope(Json{{"total_count", 2},
                                           {"orders", Json::array({lp::unpaidJson("1", "A", "", 1, 1000.25, nullptr),
                                                                   lp::unpaidJson("2", "B", "", 1, 0.5, nullptr)})}}));
    runDetachedLoad(body);
    // The state is already "rows" from the first answer, so waiting for the state alone could end
    // before the reload has even asked. The second hit shows that the new request is out.
    QVERIFY(QTest::qWaitFor([&] { return _server->hits("GET", lp::kUnpaidPath) == 2; }, 3000));
    QVERIFY(lp::waitForListState(body, DashboardPanelBody::State::rows));
    QCOMPARE(body->summaryCountText(), QStringLiteral("2 orders awaiting payment"));
    // Both orders are listed, so the right side turns from "showing 6" to money: 1,000.25 + 0.50.
    // With that the same label goes from medium and secondary to bold and primary.
    QCOMPARE(body->summaryAmountText(), QStringLiteral("₱ 1,000.75"));
    QCOMPARE(right->font().weight(), QFont::Bold);
    QCOMPARE(right->color(), ColorsConfig::dynamicTextPrimary());
  }

  void unpaidRowOpensTheOrder_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("side panel") << QSize(1366, 768);
    QTest::newRow("sheet") << QSize(390, 844);
  }
  // A row without an id takes no click; the row with id 42 closes the panel, then the router is
  // at the order's page with its reference.
  void unpaidRowOpensTheOrder() {
    QFETCH(QSize, size);
    // The router starts on the dashboard so that the test can tell a click that did nothing from
    // one that navigated, and has a page to go back to at the end.
    AppRouter router(_env->auth());
    router.go(QStringLiteral("/dashboard"));
    QCOMPARE(router.currentLocation(), QStringLiteral("/dashboard"));
    _server->on("GET", lp::kUnpaidPath)
        .reply(200, lp::listsEnvelope(Json{{"total_count", 2},
                                           {"orders", Json::array({lp::unpaidJson("", "ORD-0041", "Ana", 1, 10, nullptr),
                                                                   lp::unpaidJson("42", "ORD-0042", "Ben", 2, 20, nullptr)})}}));
    lp::ListPanelOpen& open = openPanel("unpaid", size);
    DashboardPanelBody* body = open.body();
    QVERIFY(lp::waitForListState(body, DashboardPanelBody::State::rows));
    QListView* list = body->listView();

    // Clicks go to the viewport, which is the widget that receives an item view's mouse events, in
    // the coordinates visualRect returns.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    // Nothing can be waited for when nothing should happen, so pending work gets its chance here
    // before the checks that the panel is still open and the location unchanged.
    settle();
    QVERIFY(!open.outcome.finished);
    QCOMPARE(_window->routes().size(), 1);
    QCOMPARE(router.currentLocation(), QStringLiteral("/dashboard"));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    // The show() call must finish and the route must be gone before the location is looked at: the
    // panel closes first and navigation follows.
    QVERIFY(QTest::qWaitFor([&] { return open.outcome.finished; }, 3000));
    QVERIFY(!open.outcome.error);
    QVERIFY(_window->routes().isEmpty());
    // Retries for a while, because the navigation may come a little after the panel's task has
    // ended.
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/orders/42?reference=ORD-0042"));
    // Going back must reach the dashboard, which proves that the order's page was put on top of it
    // and did not replace it.
    router.pop();
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/dashboard"));
  }

  // The month's revenue at the right; the best seller's bar full, half the units half a bar; a
  // product without catalogue names reads its name; long names take two lines, then an ellipsis;
  // rows are inert. With every item at 0 units, every bar is empty.
  void topProductsRows() {
    // Only the first product carries catalogue names, so one answer covers both the composed name
    // and the fallback to the plain one.
    Json first = lp::productJson(1, "Rice 5 kg", 10, 500);
    first["brand_name"] = "Golden";
    first["product_name"] = "Jasmine Rice";
    first["variant_name"] = "5 kg";
    _server->on("GET", lp::kTopProductsPath)
        .reply(200, lp::listsEnvelope(Json{{"total_count", 3},
                                           {"total_revenue", 1000},
                                           {"items", Json::array({first, lp::productJson(2, "Oil", 5, 250),
                                                                  lp::productJson(3, "Salt", 2.6, 20)})}}));
    lp::ListPanelOpen& open = openPanel("top", {390, 844});
    auto* body = static_cast<DashboardTopProductsBody*>(open.body());
    QCOMPARE(body->year(), 2025);
    QCOMPARE(body->month(), 3);
    QCOMPARE(body->itemAt(0, true).name, QStringLiteral("Product name"));
    // The sample has a busiest value of its own, independent of the answer.
    QCOMPARE(body->busiestUnits(true), 1.0);
    QVERIFY(lp::waitForListState(body, DashboardPanelBody::State::rows));
    QCOMPARE(body->summaryCountText(), QStringLiteral("3 products sold"));
    QCOMPARE(body->summaryAmountText(), QStringLiteral("₱ 1,000.00"));
    QCOMPARE(lp::summaryLabel(body, false)->font().weight(), QFont::Normal);
    QCOMPARE(lp::summaryLabel(body, true)->font().weight(), QFont::Bold);
    // The bars are scaled by the largest unit count in the list, here 10 out of 10, 5 and 2.6. The
    // second product therefore gets 5 / 10 = 0.5.
    QCOMPARE(body->busiestUnits(false), 10.0);
    QCOMPARE(dashboard::barShare(body->itemAt(0, false).unitsSold, body->busiestUnits(false)), 1.0);
    QCOMPARE(dashboard::barShare(body->itemAt(1, false).unitsSold, body->busiestUnits(false)), 0.5);
    // Part units are rounded for display, 2.6 to 3, while the bar keeps using the exact value.
    QCOMPARE(dashboard::topProductUnitsText(body->itemAt(2, false).unitsSold), QStringLiteral("3 sold"));
    QVERIFY(body->itemAt(0, false).displayName().contains(QStringLiteral("Jasmine Rice")));
    QCOMPARE(body->itemAt(1, false).displayName(), QStringLiteral("Oil"));
    for (int row = 0; row < 3; ++row) QCOMPARE(body->listView()->model()->index(row, 0).flags(), Qt::NoItemFlags);

    const QFont font = kitFont(14, QFont::DemiBold);
    const QString longName = QStringLiteral("Golden Harvest Jasmine Rice Premium Long Grain Extra Fancy 25 kg sack");
    // The width is measured in the same font instead of written as pixels, so the wrapping does
    // not depend on the fonts installed. The text after the first three words is far too long for
    // one more line, which forces the ellipsis.
    const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("Golden Harvest Jasmine"));
    const QStringList lines = dashboard::wrappedLines(longName, font, width, 2);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Golden Harvest")));
    QVERIFY(lines.at(1).endsWith(QChar(0x2026)));
    // A name that fits gives one line, with no empty second line and no ellipsis.
    QCOMPARE(dashboard::wrappedLines(QStringLiteral("Oil"), font, width, 2), QStringList{QStringLiteral("Oil")});

    // The best seller itself has 0 units, so the share would be 0 / 0. barShare has to give 0 here
    // and not an undefined number that would reach the painting code.
    _server->on("GET", lp::kTopProductsPath)
        .reply(200, lp::listsEnvelope(Json{{"total_count", 1},
                                           {"total_revenue", 0},
                                           {"items", Json::array({lp::productJson(1, "Rice", 0, 0)})}}));
    runDetachedLoad(body);
    QVERIFY(QTest::qWaitFor([&] { return _server->hits("GET", lp::kTopProductsPath) == 2; }, 3000));
    QVERIFY(lp::waitForListState(body, DashboardPanelBody::State::rows));
    QCOMPARE(body->summaryCountText(), QStringLiteral("1 product sold"));
    QCOMPARE(dashboard::barShare(body->itemAt(0, false).unitsSold, body->busiestUnits(false)), 0.0);
  }

  // The false row leaves the basis out of the answer altogether, so it checks the default as well
  // as the wording.
  void customersBasis_data() {
    QTest::addColumn<bool>("purchased");
    QTest::newRow("added (no basis)") << false;
    QTest::newRow("bought") << true;
  }
  // The basis of the answer: "added" rows show the day they were added (local), "bought" rows
  // none; the skeleton draws the bought basis. All of them listed: nothing at the right. An
  // unnamed customer reads "Customer"; no contact, no contact line.
  void customersBasis() {
    QFETCH(bool, purchased);
    // The first customer has a null phone, so the email serves as contact; the second has only a
    // blank phone, which counts as none. 20:00 UTC on 4 March is 04:00 on 5 March here, so a date
    // taken in UTC would read "Mar 4".
    Json answer{{"total_count", 2},
                {"customers", Json::array({lp::customerJson("1", "", nullptr, "ana@example.com", 1, 900,
                                                            "2025-03-04T20:00:00Z"),
                                           lp::customerJson("2", "Ben", "  ", nullptr, 0, 0, nullptr)})}};
    if (purchased) answer["basis"] = "purchased";
    _server->on("GET", lp::kCustomersPath).reply(200, lp::listsEnvelope(answer));
    lp::ListPanelOpen& open = openPanel("customers", {1366, 768});
    auto* body = static_cast<DashboardCustomersBody*>(open.body());
    // The sample rows use the bought basis in both data rows, before the answer has told which one
    // applies.
    QVERIFY(body->isPurchased(true));
    QCOMPARE(body->customerAt(0, true).contact(), std::optional<QString>(QStringLiteral("0900 000 0000")));
    QVERIFY(lp::waitForListState(body, DashboardPanelBody::State::rows));
    QCOMPARE(body->isPurchased(false), purchased);
    QCOMPARE(body->summaryCountText(), purchased ? QStringLiteral("2 customers bought this month")
                                                 : QStringLiteral("2 customers added this month"));
    // Two of two customers are listed and there is no amount to show, so the right side stays
    // blank instead of reading "showing 2".
    QCOMPARE(body->summaryAmountText(), QString());
    QCOMPARE(lp::summaryLabel(body, false)->font().weight(), QFont::DemiBold);
    QCOMPARE(lp::summaryLabel(body, false)->color(), ColorsConfig::dynamicTextPrimary());
    const DashboardMonthCustomer& first = body->customerAt(0, false);
    QCOMPARE(dashboard::customerNameText(first.name), QStringLiteral("Customer"));
    QCOMPARE(first.contact(), std::optional<QString>(QStringLiteral("ana@example.com")));
    // The day belongs to the added basis alone; bought rows give no text even though the customer
    // has a creation time.
    QCOMPARE(dashboard::customerDateText(first.createdAt, body->isPurchased(false)),
             purchased ? std::nullopt : std::optional<QString>(QStringLiteral("Mar 5")));
    QVERIFY(!body->customerAt(1, false).contact());
    // Zero takes the plural form and is still written out.
    QCOMPARE(dashboard::customerOrdersText(body->customerAt(1, false).ordersCount), QStringLiteral("0 orders this month"));
    QCOMPARE(body->listView()->model()->index(0, 0).flags(), Qt::NoItemFlags);
  }

 private:
  // Loads the body again, as a pull or "Retry" does.
  static void runDetachedLoad(DashboardPanelBody* body) { runDetached(body->_load(), QStringLiteral("reloading")); }

  // Opens a panel in a new window of the given size, which decides between side panel and sheet.
  // The returned reference points into _open, so it is valid until the next call or cleanup().
  lp::ListPanelOpen& openPanel(const QString& panel, QSize size) {
    _window = std::make_unique<OverlayTestWindow>(size);
    _open = std::make_unique<lp::ListPanelOpen>();
    QWidget* context = _window->window.get();
    // Any key other than "top" and "unpaid" opens the customers panel, so a misspelt key shows up
    // as wrong content and not as an error.
    QCoro::Task<void> task = panel == "top"      ? DashboardTopProductsPanel::show(context, 2025, 3)
                             : panel == "unpaid" ? DashboardUnpaidOrdersPanel::show(context)
                                                 : DashboardCustomersPanel::show(context, 2025, 3);
    // The runner is kept in _open beside the outcome it writes to, so that the task and its result
    // live equally long while the test goes on.
    _open->runner = captureTask(std::move(task), &_open->outcome);
    // Only a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns a reference. The route is then null, and the caller has to check it.
    if (!QTest::qWaitFor([this] { return _window->topRoute() != nullptr; }, 3000)) qWarning("no panel opened");
    _open->route = _window->topRoute();
    settle();
    return *_open;
  }

  // Held by pointer so that init() can build them afresh for each test and cleanup() can drop them
  // in its own order instead of the order of declaration.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<OverlayTestWindow> _window;
  std::unique_ptr<lp::ListPanelOpen> _open;
};

TAVORO_TEST_MAIN(TstDashboardListsPanels)
#include "tst_dashboard_lists_panels.moc"
