// The cashier's, the inventory clerk's and the platform operator's dashboard bodies, loaded by the
// controller from the fake server while signed in as each role: every card's label, value and
// sub-line, the operator's change label and singular texts as tables, the plan shares, the
// sections' empty texts, and what each body shows while its first load runs and after it failed.
#include "screens/admin/dashboard/widgets/dashboard_staff_bodies.h"
#include "screens/admin/dashboard/widgets/dashboard_super_admin_body.h"

#include "screens/admin/dashboard/dashboard_controller.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_lists.h"
#include "screens/admin/dashboard/widgets/dashboard_overview.h"

#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "screens/admin/charts/dashboard_charts.h"
#include "widgets/shared/toaster.h"

#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using namespace tavoro;
using namespace tavoro::test;

// Named rather than anonymous: the test program is a unity build.
namespace dashboard_staff_bodies_test {

// Joined with a role's path wherever a route is registered, overridden or counted. Those places
// must spell the same path, since a changed reply or a hit count applies to one method and path.
const QByteArray kBase = "/admin/dashboard";

// Puts a payload under the "data" member, where the dashboard answers carry it. The failing
// replies in this suite are sent without it, as a bare "message" object.
Json envelope(const Json& data) { return Json{{"data", data}}; }

// A cashier's day of 1234 sales: the counts arrive as texts, as this server sends them.
Json cashierStats() {
  // The unpaid count stays a number while the other two counts are texts, so both forms pass
  // through the same parsing. The text "1234" ends up as "1,234" in a card's value but as "1234
  // transactions" in the sales sub-line.
  return Json{{"today_sales", Json{{"total", 6240.5}, {"transactions", "1234"}}},
              {"pending_orders", Json{{"count", "1234"}}},
              {"unpaid_orders", Json{{"count", 7}}}};
}

// The total is fixed at 6240.5 whatever methods are passed. With an empty array the answer still
// claims sales, so the empty text that follows can come from the missing methods alone.
Json cashierPayments(Json methods) { return Json{{"total", 6240.5}, {"payment_methods", std::move(methods)}}; }

// 1234 is repeated on purpose in values and sub-lines, because a number below 1000 would not show
// whether the separator is applied. Two members can meet in one card: low_stock_items gives the
// value "23" and out_of_stock its sub-line "1,234 out of stock".
Json clerkStats() {
  return Json{{"total_products", Json{{"count", 1234}, {"new_this_month", 1234}}},
              {"low_stock_items", Json{{"count", 23}}},
              {"out_of_stock", Json{{"count", 1234}}},
              {"stock_value", Json{{"total", 452380.25}}},
              {"today_stock_in", Json{{"quantity", 1234}, {"transactions", 1234}}},
              {"today_stock_out", Json{{"quantity", 131}, {"transactions", 52}}},
              {"pending_transfers", Json{{"count", 2}}},
              {"categories", Json{{"count", 27}}}};
}

// Builds the points of a chart. The caller names the value's key because the two trends differ in
// it: collected money uses "total", new companies use "count".
Json trend(const char* valueKey, std::initializer_list<double> values) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
  Json points = Json::array();
  int i = 0;
  // The month index wraps after six, so a longer list starts again at "Jan" instead of reading
  // past the array. Three values give Jan, Feb and Mar.
  for (double value : values) points.push_back(Json{{"label", months[i++ % 6]}, {valueKey, value}});
  return points;
}

// One invoice outstanding and one trial; a plan above the total MRR.
Json operatorSaas() {
  // The numbers are chosen for the plan shares: Starter's 250 of 1000 is 25%, Business's 1500 of
  // 1000 is 150%. The bare 5 between them is an element that is not an object and must not cost
  // the plan after it its row.
  return Json{{"mrr", 1000},
              {"arr", 12000},
              {"collected_this_month", Json{{"total", 198500.5}, {"change_percentage", 12.46}}},
              {"lifetime_collected", 5120000},
              {"outstanding", Json{{"total", 46500}, {"count", 1}}},
              {"active_subscriptions", Json{{"count", 1234}, {"trials", 1}}},
              {"arpu", 2500},
              {"expiring_soon", Json{{"count", 7}}},
              {"churned_this_month", Json{{"count", 2}}},
              {"revenue_by_package", Json::array({Json{{"name", "Starter"}, {"companies", 1}, {"mrr", 250}}, 5,
                                                  Json{{"name", "Business"}, {"companies", 45}, {"mrr", 1500}}})},
              {"collected_trend", trend("total", {150000, 165000, 180000})},
              {"company_growth", trend("count", {4, 8.4, 6})}};
}

// What a card shows, copied out as plain strings, so that expected cards can be written as
// literals and compared field by field.
struct CardTexts {
  QString key;
  QString label;
  QString value;
  QString subtitle;
};

QString keyOf(const DashboardStatCard* card) {
  // Cuts the prefix off by its length without checking that it is there, so it suits cards named
  // "dashboard_card_<key>". "dashboard_card_mrr" gives "mrr".
  return card->objectName().mid(QStringLiteral("dashboard_card_").size());
}

QList<CardTexts> textsOf(const QList<DashboardStatCard*>& cards) {
  QList<CardTexts> texts;
  // The texts are copied at the moment of the call. After a reload or a change of layout the cards
  // have to be read again; an older list does not follow them.
  for (const DashboardStatCard* card : cards)
    texts.append({keyOf(card), card->titleLabel()->text(), card->valueLabel()->text(), card->subtitleLabel()->text()});
  return texts;
}

// Flattens the rows in reading order, so one expected list holds for a row of four as well as for
// four and three. How the cards are split is checked separately through rows().
QList<DashboardStatCard*> cardsOf(const DashboardStatOverview* overview) {
  QList<DashboardStatCard*> cards;
  for (const auto& row : overview->rows()) cards += row;
  return cards;
}

void compareCards(const QList<CardTexts>& actual, const QList<CardTexts>& expected) {
  // The sizes are compared first because the loop indexes both lists by the expected size. A
  // failed QCOMPARE leaves this helper alone: the test is marked as failed, but its caller goes on
  // with the next line.
  QCOMPARE(actual.size(), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i) {
    QCOMPARE(actual[i].key, expected[i].key);
    QCOMPARE(actual[i].label, expected[i].label);
    QCOMPARE(actual[i].value, expected[i].value);
    QCOMPARE(actual[i].subtitle, expected[i].subtitle);
  }
}

// A window of the given width holding the body in a scroll area, as the page does.
struct Window {
  // Owns the whole widget tree: the scroll area is a child of the host, and setWidget hands the
  // body to the scroll area. A body created with new is therefore deleted together with the
  // Window.
  std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
  Window(QWidget* body, int width) {
    auto* layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(host.get());
    // Lets the body take the viewport's width, so resizing the host is enough to move the body
    // between its wide and its phone layout. Without it the body would keep its own size.
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    layout->addWidget(scroll);
    host->resize(width, 900);
    host->show();
  }
};

// Looks at the direct parent and no further, so a card nested deeper inside a skeleton reads as
// not covered. The card must not be null; a card without a parent gives false.
bool underSkeleton(const QWidget* card) { return qobject_cast<SkeletonPlaceholder*>(card->parentWidget()) != nullptr; }

// Searches the whole tree below the body and keeps the order found there, which lets a test
// compare several sections' texts as one ordered list. No empty state gives an empty list.
QStringList emptyTexts(const QWidget* body) {
  QStringList texts;
  for (const DashboardEmptyState* empty : body->findChildren<DashboardEmptyState*>()) texts << empty->text();
  return texts;
}

// Most slots follow the same path: sign in, build the controller and the body on it, await a load,
// then read the texts back from the widgets. The body is found by type or object name, so renaming
// a card or section breaks these tests.
class TstDashboardStaffBodies : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and each data row, so a reply overridden in one of them does not reach
  // the next. If a check in here fails, Qt Test skips the test function itself.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    // The server has to exist before this line, as its address becomes the API base. The base is
    // set before the auth environment is built.
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    _context = std::make_unique<QObject>();
    _server->on("GET", kBase + "/cashier/stats").reply(200, envelope(cashierStats()));
    // Cash sold nothing and should be left out of the list. Card sends its sum as "total_amount"
    // instead of "total" and should still be listed, so the rows expected are GCash and Card.
    _server->on("GET", kBase + "/cashier/sales-by-payment-method")
        .reply(200, envelope(cashierPayments(Json::array(
                        {Json{{"payment_method", "Cash"}, {"total", 0}, {"percentage", 0}},
                         Json{{"payment_method", "GCash"}, {"total", 4000.5}, {"percentage", 64.1}},
                         Json{{"payment_method", "Card"}, {"total_amount", 2240}, {"percentage", 35.9}}}))));
    _server->on("GET", kBase + "/inventory-clerk/stats").reply(200, envelope(clerkStats()));
    // The operator's figures sit one level deeper than the other roles', in a "saas" member inside
    // "data".
    _server->on("GET", kBase + "/super-admin/stats").reply(200, envelope(Json{{"saas", operatorSaas()}}));
  }
  void cleanup() {
    // Goes in the reverse order of init. The context handed to the loads ends first, while the
    // auth environment and the server those loads use still exist.
    _context.reset();
    _env.reset();
    _server.reset();
    Toaster::clearHistory();
  }

  // Called before the controller and body are created, so they start out with the role and the
  // store in place. The store's id 5 is also the one in the modules path that a later test
  // answers.
  void signIn(const QString& role, const QStringList& modules = {}, const QMap<QString, QString>& labels = {}) {
    _env->auth().login(QStringLiteral("token"), false, modules, {}, userWith(role));
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    // Labels are not part of the login call and reach the auth state through a store option. The
    // option carries the modules as well, so that applying the labels keeps the modules the login
    // was given.
    if (!labels.isEmpty()) {
      AuthStoreOption option;
      option.effectiveModules = modules;
      option.moduleLabels = labels;
      _env->auth().applyModulesFromStoreOption(option, false);
    }
  }

  // The word follows the sign of the unrounded change, the number its size to one decimal. -3.46
  // reads "down 3.5%", and -0.04 still reads "down" although it rounds to 0.0. NaN is neither
  // above nor below zero and reads as level.
  void changeLabel_data() {
    QTest::addColumn<double>("change");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0.0 << "level with last month";
    QTest::newRow("12.0") << 12.0 << "up 12.0% vs last month";
    QTest::newRow("-3.46") << -3.46 << "down 3.5% vs last month";
    QTest::newRow("-0.04 keeps its direction, no minus") << -0.04 << "down 0.0% vs last month";
    QTest::newRow("12.46") << 12.46 << "up 12.5% vs last month";
    QTest::newRow("-4") << -4.0 << "down 4.0% vs last month";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "level with last month";
  }
  void changeLabel() {
    QFETCH(double, change);
    QFETCH(QString, label);
    QCOMPARE(dashboard::_changeLabel(change), label);
  }

  // The operator's singular texts at 1, the plural at 0 and above; the plan line's share rounded
  // to a whole per cent, never "-0".
  void operatorTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    using namespace dashboard;
    // The texts are already built here, while the data rows are set up; the test function only
    // compares two strings. A count in these lines has no separator: 1234 stays "1234", unlike in
    // a card's value.
    QTest::newRow("one invoice") << unpaidInvoicesText(1) << "1 unpaid invoice";
    QTest::newRow("no invoices") << unpaidInvoicesText(0) << "0 unpaid invoices";
    QTest::newRow("1234 invoices") << unpaidInvoicesText(1234) << "1234 unpaid invoices";
    QTest::newRow("one trial") << trialsInProgressText(1) << "1 trial in progress";
    QTest::newRow("no trials") << trialsInProgressText(0) << "0 trials in progress";
    QTest::newRow("one company") << packageShareText(1, 0.254) << "1 company · 25% of MRR";
    QTest::newRow("no companies") << packageShareText(0, 0) << "0 companies · 0% of MRR";
    QTest::newRow("above the total") << packageShareText(45, 1.5) << "45 companies · 150% of MRR";
    // -0.004 is -0.4%, which rounds to a negative zero. The row checks that the minus sign does
    // not reach the text.
    QTest::newRow("tiny negative share") << packageShareText(2, -0.004) << "2 companies · 0% of MRR";
  }
  void operatorTexts() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
  }

  // Today's sales with a plain count, then pending orders (kitchen) or the company's unpaid label;
  // inert cards in one 92 px row; the payment methods that sold. A reload without methods shows
  // the section's empty text.
  void cashierBody_data() {
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<bool>("kitchen");
    // The "kitchen" module decides which second card the cashier gets. Both rows sign in with
    // orders labelled "Sales", but the pending card keeps "Pending Orders"; the label shows in the
    // unpaid card's name.
    QTest::newRow("kitchen store") << QStringList{"pos", "kitchen"} << true;
    QTest::newRow("sales label, no kitchen") << QStringList{"pos"} << false;
  }
  void cashierBody() {
    QFETCH(QStringList, modules);
    QFETCH(bool, kitchen);
    signIn(QStringLiteral("cashier"), modules, {{QStringLiteral("orders"), QStringLiteral("Sales")}});
    DashboardController controller;
    // Created without a parent, then taken over by the Window on the next line. The window is
    // declared after the controller and so is destroyed before it, which means the body does not
    // outlive the controller it points to.
    auto* body = new DashboardCashierBody(&controller);
    Window window(body, 1366);
    QVERIFY(awaitTask(controller.load(_context.get())).finished);

    auto* overview = body->findChild<DashboardCashierOverview*>();
    QVERIFY(overview);
    const CardTexts orders = kitchen ? CardTexts{"pending_orders", "Pending Orders", "1,234", "awaiting fulfillment"}
                                     : CardTexts{"unpaid_orders", "Unpaid Sales", "7", "awaiting payment"};
    compareCards(textsOf(overview->cards()),
                 {{"today_sales", "Today's Sales", "₱ 6,240.50", "1234 transactions"}, orders});
    // The figures are in, so no card may still sit under the skeleton. The cashier's cards also
    // lead nowhere, hence the check that none can be tapped.
    for (DashboardStatCard* card : overview->cards()) {
      QVERIFY(!card->isTappable());
      QVERIFY(!underSkeleton(card));
    }
    QCOMPARE(overview->row()->height(), dashboard::kCashierRowHeight);

    auto* section = body->findChild<DashboardSectionCard*>(QStringLiteral("dashboard_section_payment_methods"));
    QVERIFY(section);
    QCOMPARE(section->titleLabel()->text(), QStringLiteral("Sales by Payment Method"));
    auto* list = section->findChild<DashboardPaymentMethodList*>();
    QVERIFY(list);
    QStringList names;
    for (DashboardPaymentMethodRow* row : list->rows()) names << row->name();
    QCOMPARE(names, (QStringList{"GCash", "Card"}));
    QCOMPARE(list->totalText(), QStringLiteral("Total ₱ 6,240.50"));

    // Registering the path again replaces its reply for the next load. The stats route keeps the
    // answer from init, so the payment methods are what changes between the two loads.
    _server->on("GET", kBase + "/cashier/sales-by-payment-method").reply(200, envelope(cashierPayments(Json::array())));
    QVERIFY(awaitTask(controller.load(_context.get())).finished);
    // Searched from the body again. The list pointer taken above belongs to the first load and
    // must not be used after the reload, which is expected to remove that list.
    QVERIFY(!body->findChild<DashboardPaymentMethodList*>());
    QCOMPARE(emptyTexts(body), QStringList{QStringLiteral("No payment data for today.")});
  }

  // The store's labels arrive after the figures (the shell reads the modules once it is up): the
  // cashier's unpaid card follows the label at once, without a reload.
  void unpaidCardFollowsLabelsThatArriveLater() {
    signIn(QStringLiteral("cashier"), {QStringLiteral("pos")});
    DashboardController controller;
    auto* body = new DashboardCashierBody(&controller);
    Window window(body, 1366);
    QVERIFY(awaitTask(controller.load(_context.get())).finished);
    // Looks the card up on each call, so it does not matter whether the label change updates the
    // card or builds a new one. Without a card it returns an empty string and the comparison fails
    // with a readable message.
    const auto unpaidLabel = [body] {
      auto* card = body->findChild<DashboardStatCard*>(QStringLiteral("dashboard_card_unpaid_orders"));
      return card ? card->titleLabel()->text() : QString();
    };
    QCOMPARE(unpaidLabel(), QStringLiteral("Unpaid Orders"));

    // The path holds the id of the store chosen in signIn. The answer repeats the module "pos" and
    // adds the label, so the card stays the unpaid one and only its name changes.
    _server->on("GET", "/admin/stores/5/modules")
        .reply(200, Json{{"data", Json{{"effective_modules", Json::array({"pos"})},
                                       {"module_labels", Json{{"orders", "Sales"}}}}}});
    // The task's value is optional, so a task that did not finish in time counts as false here,
    // just like one that reports failure.
    QVERIFY(awaitTask(_env->auth().applyStoreModules(_context.get())).value.value_or(false));
    QCOMPARE(unpaidLabel(), QStringLiteral("Unpaid Sales"));
    // One hit is the load at the start. A second one would mean that the label had arrived by way
    // of a reload.
    QCOMPARE(_server->hits("GET", kBase + "/cashier/stats"), 1);
  }

  // Seven inert cards, counts with separators (also in the sub-lines), in rows of four and three;
  // on a phone window two strips of four and three that keep the cards' names.
  void inventoryClerkBody() {
    signIn(QStringLiteral("inventory clerk"));
    DashboardController controller;
    auto* body = new DashboardInventoryClerkBody(&controller);
    Window window(body, 1366);
    QVERIFY(awaitTask(controller.load(_context.get())).finished);

    auto* overview = body->findChild<DashboardStatOverview*>();
    QVERIFY(overview);
    QCOMPARE(overview->titleLabel()->text(), QStringLiteral("Overview"));
    // Kept in a variable because the same seven cards are compared again after the window has
    // become narrow. The order is the reading order, first the row of four, then the row of three.
    const QList<CardTexts> expected{
        {"total_products", "Total Products", "1,234", "1,234 new this month"},
        {"stock_value", "Stock Value", "₱ 452,380.25", "Current inventory value"},
        {"low_stock", "Low Stock", "23", "1,234 out of stock"},
        {"stock_in_today", "Stock In Today", "1,234", "1,234 transactions"},
        {"stock_out_today", "Stock Out Today", "131", "52 transactions"},
        {"pending_transfers", "Pending Transfers", "2", "Awaiting action"},
        {"categories", "Categories", "27", "Active categories"},
    };
    compareCards(textsOf(cardsOf(overview)), expected);
    QCOMPARE(overview->rows().size(), 2);
    QCOMPARE(overview->rows().front().size(), 4);
    for (DashboardStatCard* card : cardsOf(overview)) QVERIFY(!card->isTappable());
    QVERIFY(!body->findChild<DashboardSectionCard*>());

    window.host->resize(390, 844);
    // The new layout follows the resize through events, so it is polled for instead of being
    // checked at once.
    QTRY_VERIFY(!overview->isWideLayout());
    QCOMPARE(overview->strips().size(), 2);
    // rows() still groups the cards as four and three in the phone layout, which is why the same
    // reading helper works for the strips.
    QCOMPARE(overview->rows().back().size(), 3);
    QTRY_VERIFY(body->findChild<DashboardStatCard*>(QStringLiteral("dashboard_card_categories")));
    compareCards(textsOf(cardsOf(overview)), expected);
  }

  // Earnings and subscriptions with money, separators, the change label and the singular
  // invoice and trial; the chart pair at 200 px without a money formatter; the plans in the order
  // received (the element that is not an object skipped) with their shares of the MRR. A reload
  // keeps the figures under the skeleton until it ends.
  void operatorBody() {
    signIn(QStringLiteral("super admin"));
    DashboardController controller;
    auto* body = new DashboardSuperAdminBody(&controller);
    Window window(body, 1366);
    QVERIFY(awaitTask(controller.load(_context.get())).finished);

    // Both overviews have the same type, so a search by type alone would return the first one for
    // either. The object name tells them apart.
    auto* earnings = body->findChild<DashboardStatOverview*>(QStringLiteral("dashboard_overview_earnings"));
    auto* subscriptions = body->findChild<DashboardStatOverview*>(QStringLiteral("dashboard_overview_subscriptions"));
    QVERIFY(earnings && subscriptions);
    QCOMPARE(earnings->titleLabel()->text(), QStringLiteral("Earnings"));
    QCOMPARE(subscriptions->titleLabel()->text(), QStringLiteral("Subscriptions"));
    // Some sub-lines come from a different member than the value: the MRR card shows arr as the
    // yearly figure, and the collected card turns its change of 12.46 into "up 12.5%".
    compareCards(textsOf(cardsOf(earnings)),
                 {{"mrr", "MRR", "₱ 1,000.00", "₱ 12,000.00 / year at this rate"},
                  {"collected_this_month", "Collected This Month", "₱ 198,500.50", "up 12.5% vs last month"},
                  {"outstanding", "Outstanding", "₱ 46,500.00", "1 unpaid invoice"},
                  {"lifetime_collected", "Lifetime Collected", "₱ 5,120,000.00", "since launch"}});
    compareCards(textsOf(cardsOf(subscriptions)),
                 {{"paying_companies", "Paying Companies", "1,234", "1 trial in progress"},
                  {"arpu", "ARPU", "₱ 2,500.00", "per paying company"},
                  {"expiring_soon", "Expiring Soon", "7", "renewals within 30 days"},
                  {"churned", "Churned", "2", "cancelled or lapsed this month"}});
    QCOMPARE(earnings->rows().size(), 1);  // four cards stay in one row on a wide window

    auto* area = body->findChild<DashboardAreaChart*>(QStringLiteral("dashboard_chart_collected_revenue"));
    auto* bars = body->findChild<DashboardBarChart*>(QStringLiteral("dashboard_chart_new_companies"));
    QVERIFY(area && bars);
    // Finds the chart again through its section and compares the pointers. This shows that the
    // chart sits inside the section meant for it and not just somewhere in the body.
    QCOMPARE(body->findChild<DashboardSectionCard*>(QStringLiteral("dashboard_section_collected_revenue"))
                 ->findChild<DashboardAreaChart*>(),
             area);
    QCOMPARE(body->findChild<DashboardSectionCard*>(QStringLiteral("dashboard_section_new_companies"))
                 ->findChild<DashboardBarChart*>(),
             bars);
    QCOMPARE(area->categoryTexts(), (QStringList{"Jan", "Feb", "Mar"}));
    QCOMPARE(area->sizeHint().height(), 200);
    QVERIFY(!area->hasComparison());
    QVERIFY(area->bubbles().isEmpty());  // no pinned tooltip
    QCOMPARE(bars->categoryTexts(), (QStringList{"Jan", "Feb", "Mar"}));
    QCOMPARE(bars->sizeHint().height(), 200);
    // The peak's pinned bubble reads the value rounded, not as money.
    QTRY_VERIFY(!bars->bubbles().isEmpty());
    // The received counts are 4, 8.4 and 6, so the peak is the second point, index 1. Its bubble
    // should hold an 8 and no peso sign.
    QCOMPARE(bars->bubbles().front().index, 1);
    QVERIFY2(bars->bubbles().front().text.contains(QStringLiteral("8")) &&
                 !bars->bubbles().front().text.contains(QStringLiteral("₱")),
             qPrintable(bars->bubbles().front().text));
    // At 1366 px the two charts stand next to each other.
    auto* pair = body->findChild<DashboardWidePair*>();
    QVERIFY(pair && pair->isSideBySide());

    auto* plans = body->findChild<DashboardSectionCard*>(QStringLiteral("dashboard_section_plan_revenue"));
    QVERIFY(plans);
    QCOMPARE(plans->titleLabel()->text(), QStringLiteral("Recurring Revenue by Plan"));
    auto* list = plans->findChild<DashboardPackageRevenueList*>();
    QVERIFY(list);
    // Three elements were sent; the one that is not an object gets no row.
    QCOMPARE(list->rows().size(), 2);
    QCOMPARE(list->rows()[0].name->text(), QStringLiteral("Starter"));
    QCOMPARE(list->rows()[0].mrr->text(), QStringLiteral("₱ 250.00"));
    QCOMPARE(list->rows()[0].bar->fill(), 0.25);
    QCOMPARE(list->rows()[0].share->text(), QStringLiteral("1 company · 25% of MRR"));
    QCOMPARE(list->rows()[1].name->text(), QStringLiteral("Business"));
    // 1500 of 1000 is 1.5, but the bar stops at full width. The text below keeps the real share of
    // 150%, so the cap belongs to the bar alone.
    QCOMPARE(list->rows()[1].bar->fill(), 1.0);
    QCOMPARE(list->rows()[1].share->text(), QStringLiteral("45 companies · 150% of MRR"));

    // Sets nothing but the delay; the route keeps the reply registered in init. The 400 ms leave
    // time to look at the body while the reload is running.
    _server->on("GET", kBase + "/super-admin/stats").delay(std::chrono::milliseconds(400));
    // Held in a variable and awaited further down, so the checks in between see the unfinished
    // load. isLoading() has to be true as soon as load() returns.
    auto reload = controller.load(_context.get());
    QVERIFY(controller.isLoading());
    auto* mrr = body->findChild<DashboardStatCard*>(QStringLiteral("dashboard_card_mrr"));
    QVERIFY(mrr);
    // During a reload the known figures stay readable beneath the skeleton. The stand-by cards
    // belong to a first load, when there is nothing to keep.
    QVERIFY(underSkeleton(mrr));
    QCOMPARE(mrr->valueLabel()->text(), QStringLiteral("₱ 1,000.00"));
    QVERIFY(body->findChild<DashboardPackageRevenueList*>());
    QVERIFY(awaitTask(std::move(reload)).finished);
    // The card is looked up afresh, since the one found during the reload may have been replaced
    // when it ended.
    QVERIFY(!underSkeleton(body->findChild<DashboardStatCard*>(QStringLiteral("dashboard_card_mrr"))));
  }

  // A total MRR of 0 gives every plan an empty bar and 0 %.
  void plansWithoutTotal() {
    signIn(QStringLiteral("super admin"));
    const std::vector<PackageRevenue> plans{{QStringLiteral("Starter"), 3, 250}, {QStringLiteral("Free"), 1, 0}};
    // Built directly from plans, without a load. With a total of 0 the shares would be 250 / 0 and
    // 0 / 0, an infinity and a NaN, so the list has to give 0 for both instead of dividing.
    DashboardPackageRevenueList list(plans, 0);
    QCOMPARE(list.rows().size(), 2);
    for (const auto& row : list.rows()) QCOMPARE(row.bar->fill(), 0.0);
    QCOMPARE(list.rows()[0].share->text(), QStringLiteral("3 companies · 0% of MRR"));
    QCOMPARE(list.rows()[1].share->text(), QStringLiteral("1 company · 0% of MRR"));
  }

  // Figures without plans (a plans member that is not a list reads as none) and with empty
  // trends: no plans section, the charts' empty texts.
  void operatorWithoutPlansOrTrends() {
    signIn(QStringLiteral("super admin"));
    // The two trends are missing in different ways: collected_trend is an empty list and
    // company_growth is not sent at all. Both should end in their section's empty text.
    _server->on("GET", kBase + "/super-admin/stats")
        .reply(200, envelope(Json{{"saas", Json{{"mrr", 1000},
                                                {"revenue_by_package", Json{{"name", "Starter"}}},
                                                {"collected_trend", Json::array()}}}}));
    DashboardController controller;
    auto* body = new DashboardSuperAdminBody(&controller);
    Window window(body, 1366);
    QVERIFY(awaitTask(controller.load(_context.get())).finished);
    // Most of the earnings figures are absent from this answer, yet the four cards are still
    // built.
    QCOMPARE(cardsOf(body->findChild<DashboardStatOverview*>(QStringLiteral("dashboard_overview_earnings"))).size(), 4);
    QVERIFY(!body->findChild<QWidget*>(QStringLiteral("dashboard_section_plan_revenue")));
    QVERIFY(!body->findChild<ChartView*>());
    QCOMPARE(emptyTexts(body),
             (QStringList{QStringLiteral("No payments recorded yet."), QStringLiteral("No signups in this period.")}));
  }

  // While the first load runs: stand-by cards under the skeleton and blank blocks for the
  // sections (no plans section); when it fails, the failure with "Retry" and no empty text (a
  // failure is no empty dashboard); "Retry" loads again and the figures replace it.
  void firstLoadRunningThenFailing_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("blocks");
    // The two counts are the stand-by cards and the blank blocks. The cashier has one block for
    // the payment methods, the clerk none, the operator two for the charts and 4 + 4 cards. The
    // plans section gets no block, as it is not known yet whether there are plans.
    QTest::newRow("cashier") << "cashier" << QByteArray("/cashier/stats") << 2 << 1;
    QTest::newRow("inventory clerk") << "inventory clerk" << QByteArray("/inventory-clerk/stats") << 7 << 0;
    QTest::newRow("super admin") << "super admin" << QByteArray("/super-admin/stats") << 8 << 2;
  }
  void firstLoadRunningThenFailing() {
    QFETCH(QString, role);
    QFETCH(QByteArray, path);
    QFETCH(int, cards);
    QFETCH(int, blocks);
    signIn(role);
    // Only the figures fail. For the cashier the payment methods still answer with 200, and the
    // body is nevertheless expected to show the failure alone, without a payment section beside
    // it.
    _server->on("GET", kBase + path).reply(500, Json{{"message", "Figures are down"}}).delay(std::chrono::milliseconds(400));
    DashboardController controller;
    // Owned here because no Window is used in this test. Declared after the controller, so the
    // body is destroyed first.
    std::unique_ptr<QWidget> body;
    if (role == QLatin1String("cashier")) body = std::make_unique<DashboardCashierBody>(&controller);
    else if (role == QLatin1String("inventory clerk")) body = std::make_unique<DashboardInventoryClerkBody>(&controller);
    else body = std::make_unique<DashboardSuperAdminBody>(&controller);
    body->resize(1366, 900);
    body->show();

    // Started but not awaited. The checks up to the await run while the server still holds its
    // answer back.
    auto running = controller.load(_context.get());
    QVERIFY(controller.isLoading());
    const auto standBy = body->findChildren<DashboardStatCard*>();
    QCOMPARE(standBy.size(), cards);
    for (qsizetype i = 0; i < standBy.size(); ++i) {
      QCOMPARE(standBy[i]->titleLabel()->text(), QStringLiteral("Overview stat"));
      QCOMPARE(standBy[i]->subtitleLabel()->text(), QStringLiteral("Loading data"));
      QVERIFY(underSkeleton(standBy[i]));
    }
    QVERIFY(body->findChild<DashboardStatCard*>(QStringLiteral("dashboard_card_placeholder_0")));
    QCOMPARE(body->findChildren<DashboardBlankBlock*>().size(), blocks);
    QVERIFY(emptyTexts(body.get()).isEmpty());
    QVERIFY(!body->findChild<QWidget*>(QStringLiteral("dashboard_section_plan_revenue")));

    // finished says that the task came to its end, not that the load went well: it is true here
    // although the server answered 500. The outcome is read from what the body shows.
    QVERIFY(awaitTask(std::move(running)).finished);
    QVERIFY(!controller.isLoading());
    QVERIFY(body->findChildren<DashboardStatCard*>().isEmpty());
    QVERIFY(body->findChildren<DashboardSectionCard*>().isEmpty());
    QVERIFY(emptyTexts(body.get()).isEmpty());
    auto* error = body->findChild<DashboardLoadError*>(QStringLiteral("dashboard_load_error"));
    QVERIFY(error);
    QCOMPARE(error->findChild<QLabel*>(QStringLiteral("dashboard_load_error_text"))->text(),
             QStringLiteral("Figures are down"));

    // Has to be in place before the click. The delay is set back to 0 explicitly, because the
    // route would otherwise keep the 400 ms from above.
    _server->on("GET", kBase + path).reply(200, envelope(role == QLatin1String("cashier") ? cashierStats()
                                                          : role == QLatin1String("inventory clerk")
                                                              ? clerkStats()
                                                              : Json{{"saas", operatorSaas()}}))
        .delay(std::chrono::milliseconds(0));
    auto* retry = error->findChild<QWidget*>(QStringLiteral("dashboard_retry"));
    QVERIFY(retry && retry->isEnabled());
    QTest::mouseClick(retry, Qt::LeftButton);
    // The click starts a load whose task the test does not hold, so its end is polled for: first
    // the failure disappears, then the controller stops loading.
    QTRY_VERIFY(!body->findChild<DashboardLoadError*>());
    QTRY_VERIFY(!controller.isLoading());
    QVERIFY(!body->findChildren<DashboardStatCard*>().isEmpty());
    // The failed load and the one from "Retry". A third hit would mean that something asked again
    // by itself.
    QCOMPARE(_server->hits("GET", kBase + path), 2);
  }

 private:
  // Declared in the order in which init creates them. Should cleanup not have run, they are still
  // destroyed in reverse: context, auth environment, server.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
};

}  // namespace dashboard_staff_bodies_test

// The .moc include that follows is needed because the class with Q_OBJECT is declared in this
// source file and not in a header. Without it the meta-object code would be missing at link time.
TAVORO_TEST_MAIN(dashboard_staff_bodies_test::TstDashboardStaffBodies)
#include "tst_dashboard_staff_bodies.moc"
