// The dashboard answers read from raw JSON texts: each reading kind over the same values (a
// number, its decimal and exponent forms, numeric texts, a boolean, null, an object, a list), the
// object, list and filtered-list rules, the payment total, timestamps on a +08:00 machine, and the
// derived names, subtitles, contacts and largest values.
#include "screens/admin/dashboard/dashboard_models.h"

#include "shared/helpers/product_naming_helper.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "test_registry.h"

#include <QTest>

#include <functional>
#include <optional>

using namespace tavoro;

namespace {

// The value text placed under `key` of an object, as the server would send it.
Json dashboardRecord(const char* key, const char* valueText) {
  // The value text is spliced in unescaped, so a JSON string has to bring its own quotes: key
  // "count" with the text "3" in quotes gives {"count":"3"}, and without them {"count":3}.
  return Json::parse(std::string("{\"") + key + "\":" + valueText + "}");
}

// What a read gave: its number, or "fails".
QString dashboardReadText(const std::function<double()>& read) {
  // Only JsonTypeError counts as a refused value. Any other exception leaves the helper, so a
  // broken test input or a different kind of error is not mistaken for "fails".
  try {
    // QString::number writes a double with up to six significant digits and no trailing zeros, so
    // 3.0 becomes "3" and 7.9 stays "7.9". Expected texts in the tables must be written in that
    // form, and longer figures would be rounded.
    return QString::number(read());
  } catch (const JsonTypeError&) {
    return QStringLiteral("fails");
  }
}

// Tells only whether a decode went through; the decoded object is dropped by the callback. Like
// dashboardReadText, it lets exceptions other than JsonTypeError pass.
bool dashboardDecodes(const std::function<void()>& decode) {
  try {
    decode();
    return true;
  } catch (const JsonTypeError&) {
    return false;
  }
}

}  // namespace

// Each slot feeds small JSON texts to the models' fromJson and compares members or derived texts.
// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row.
class TstDashboardModels : public QObject {
  Q_OBJECT

 private slots:
  // Every number reading of the models over one value: the cashier's count (lenient integer), a
  // plan's MRR (lenient number), the admin's pending count (strict integer), the stock value
  // (strict number), and the plan name (text, not trimmed, "" when missing).
  void readingKinds_data() {
    // The expected columns are texts rather than numbers so that "fails" can stand beside a
    // figure. Every row must give its values in the order of these columns.
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("lenientInt");
    QTest::addColumn<QString>("lenientNumber");
    QTest::addColumn<QString>("strictInt");
    QTest::addColumn<QString>("strictNumber");
    QTest::addColumn<QString>("text");
    QTest::newRow("3") << "3" << "3" << "3" << "3" << "3" << "3";
    // A decimal point makes the number a floating one, so the strict integer reading refuses 3.0
    // although its value is whole.
    QTest::newRow("3.0") << "3.0" << "3" << "3" << "fails" << "3" << "3.0";
    // The text reading writes the parsed number out again, so 3e0 comes back as "3.0" and not as
    // it was spelled.
    QTest::newRow("3e0") << "3e0" << "3" << "3" << "fails" << "3" << "3.0";
    // The lenient integer drops the fraction and does not round: 7.9 gives 7.
    QTest::newRow("7.9") << "7.9" << "7" << "7.9" << "fails" << "7.9" << "7.9";
    QTest::newRow("text 3") << "\"3\"" << "3" << "3" << "fails" << "fails" << "3";
    // Spaces around a numeric text do not stop the lenient number readings, while the name keeps
    // them.
    QTest::newRow("text spaced 3") << "\" 3 \"" << "3" << "3" << "fails" << "fails" << " 3 ";
    // A figure that is there but does not read fails under the lenient kinds too, never 0.
    QTest::newRow("text 2.5") << "\"2.5\"" << "fails" << "2.5" << "fails" << "fails" << "2.5";
    QTest::newRow("text abc") << "\"abc\"" << "fails" << "fails" << "fails" << "fails" << "abc";
    QTest::newRow("text NaN") << "\"NaN\"" << "fails" << "fails" << "fails" << "fails" << "NaN";
    // 1e309 is beyond the largest double, about 1.8e308. The overflow has to fail and not turn
    // into infinity.
    QTest::newRow("text 1e309") << "\"1e309\"" << "fails" << "fails" << "fails" << "fails" << "1e309";
    // A boolean is not taken as 1 or 0 by any number reading, though the name still reads it as
    // text.
    QTest::newRow("true") << "true" << "fails" << "fails" << "fails" << "fails" << "true";
    // Null counts as missing for the strict readings too: strict refuses a wrong type, not an
    // absent value.
    QTest::newRow("null") << "null" << "0" << "0" << "0" << "0" << "";
    QTest::newRow("object") << "{}" << "fails" << "fails" << "fails" << "fails" << "{}";
    QTest::newRow("list") << "[]" << "fails" << "fails" << "fails" << "fails" << "[]";
  }
  void readingKinds() {
    QFETCH(QString, raw);
    QFETCH(QString, lenientInt);
    QFETCH(QString, lenientNumber);
    QFETCH(QString, strictInt);
    QFETCH(QString, strictNumber);
    QFETCH(QString, text);
    // Kept in a local so that the pointers from c_str() stay valid through all the reads below.
    const std::string value = raw.toStdString();
    // The whole fromJson call sits inside the callback because the decode itself throws. Counts
    // are cast to double so that all four number readings are written by the same formatter.
    QCOMPARE(dashboardReadText(
                 [&] { return double(CashierPendingOrders::fromJson(dashboardRecord("count", value.c_str())).count); }),
             lenientInt);
    QCOMPARE(dashboardReadText([&] { return PackageRevenue::fromJson(dashboardRecord("mrr", value.c_str())).mrr; }),
             lenientNumber);
    QCOMPARE(dashboardReadText(
                 [&] { return double(PendingOrders::fromJson(dashboardRecord("count", value.c_str())).count); }),
             strictInt);
    QCOMPARE(dashboardReadText([&] { return StockValue::fromJson(dashboardRecord("total", value.c_str())).total; }),
             strictNumber);
    // Read without the helper: the text reading must accept every row, the object and the list
    // included, and an exception here would not be caught.
    QCOMPARE(PackageRevenue::fromJson(dashboardRecord("name", value.c_str())).name, text);
  }

  // Optional trimmed texts: trimmed, none when blank or missing; plain optional texts keep what
  // was sent, an empty text included.
  void optionalTexts() {
    const auto code = [](const char* raw) { return DashboardMonthCustomer::fromJson(dashboardRecord("code", raw)).code; };
    QCOMPARE(code("\"  C-7 \""), std::optional<QString>(QStringLiteral("C-7")));
    // A JSON number is accepted as a code and becomes its text.
    QCOMPARE(code("42"), std::optional<QString>(QStringLiteral("42")));
    QCOMPARE(code("\"   \""), std::nullopt);
    QCOMPARE(code("null"), std::nullopt);
    const auto brand = [](const char* raw) {
      return DashboardTopProduct::fromJson(dashboardRecord("brand_name", raw)).brandName;
    };
    // An empty text is still a value here, so the optional is set and holds "". Only null, in the
    // last of these three checks, gives none.
    QCOMPARE(brand("\"\""), std::optional<QString>(QString()));
    QCOMPARE(brand("\" Acme \""), std::optional<QString>(QStringLiteral(" Acme ")));
    QCOMPARE(brand("null"), std::nullopt);
  }

  // On this +08:00 machine: a zoned time is converted to local time, a zoneless one is local as
  // written, anything unparsable is none. A week day's plain date is local midnight.
  void localTimestamps_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QDateTime>("expected");
    // All valid rows name this one instant: 02:30 UTC plus 8 hours is 10:30, and 04:30 at +02:00
    // is the same 02:30 UTC. The rows hold only where the local zone is +08:00.
    const QDateTime tenThirty(QDate(2025, 3, 14), QTime(10, 30), Qt::LocalTime);
    QTest::newRow("utc") << "\"2025-03-14T02:30:00Z\"" << tenThirty;
    QTest::newRow("offset") << "\"2025-03-14T04:30:00+02:00\"" << tenThirty;
    QTest::newRow("zoneless") << "\"2025-03-14T10:30:00\"" << tenThirty;
    QTest::newRow("fraction") << "\"2025-03-14T02:30:00.000Z\"" << tenThirty;
    // An invalid QDateTime in the expected column marks a row whose reading must be none.
    QTest::newRow("words") << "\"yesterday\"" << QDateTime();
    QTest::newRow("number") << "42" << QDateTime();
    QTest::newRow("null") << "null" << QDateTime();
  }
  void localTimestamps() {
    QFETCH(QString, raw);
    QFETCH(QDateTime, expected);
    // The temporary string lives until the end of this statement, by which time the record has
    // been parsed from it.
    const Json record = dashboardRecord("created_at", raw.toStdString().c_str());
    // The three models read the same key, so one record serves them all; the members it lacks must
    // not make a decode fail.
    for (const std::optional<QDateTime>& read :
         {DashboardTodayOrder::fromJson(record).createdAt, DashboardUnpaidOrder::fromJson(record).createdAt,
          DashboardMonthCustomer::fromJson(record).createdAt}) {
      if (!expected.isValid()) {
        QCOMPARE(read, std::nullopt);
        continue;
      }
      QVERIFY(read.has_value());
      // QDateTime compares instants, so 02:30 UTC would equal the expected 10:30 local time. The
      // time spec and the clock time are therefore checked on their own as well.
      QCOMPARE(read->timeSpec(), Qt::LocalTime);
      QCOMPARE(*read, expected);
      QCOMPARE(read->time(), QTime(10, 30));
    }
  }
  void weekDayIsLocalMidnight() {
    const auto day = DashboardWeekSalesDay::fromJson(Json{{"date", "2025-03-14"}}).day();
    QVERIFY(day.has_value());
    QCOMPARE(*day, QDateTime(QDate(2025, 3, 14), QTime(0, 0), Qt::LocalTime));
    // A date that does not parse, or is missing, leaves the decode intact and shows only as an
    // empty day().
    QCOMPARE(DashboardWeekSalesDay::fromJson(Json{{"date", "Fri"}}).day(), std::nullopt);
    QCOMPARE(DashboardWeekSalesDay::fromJson(Json::object()).day(), std::nullopt);
  }

  // Empty answers decode to zeros; the admin's counters are strict where the cashier's are
  // lenient.
  void roleStatisticsStrictness() {
    const DashboardStats empty = DashboardStats::fromJson(Json::object());
    QCOMPARE(empty.todaySales.total, 0.0);
    QCOMPARE(empty.pendingOrders.count, 0);
    QCOMPARE(empty.overallSales.year, 0);
    QCOMPARE(ManagerStats::fromJson(Json::object()).staffOnDuty.cashiers, 0);
    QCOMPARE(InventoryClerkStats::fromJson(Json::object()).todayStockOut.quantity, 0);
    QCOMPARE(CashierDashboardStats::fromJson(Json::object()).todaySales.transactions, 0);
    QCOMPARE(SuperAdminStats::fromJson(Json::object()).saas.mrr, 0.0);

    // True when the admin answer decodes, false when a member has a type its reading refuses.
    const auto admin = [](const char* text) { return dashboardDecodes([&] { DashboardStats::fromJson(Json::parse(text)); }); };
    QVERIFY(!admin(R"({"pending_orders":{"count":"7"}})"));
    QVERIFY(!admin(R"({"today_sales":{"transactions":3.0}})"));
    // A nested figure has to be an object; a bare number in its place fails the whole answer.
    QVERIFY(!admin(R"({"today_sales":5})"));
    // Checked though not kept.
    QVERIFY(!admin(R"({"customers":{"change_percentage":"4%"}})"));
    QVERIFY(!admin(R"({"active_stores":{"closed_today":1.5}})"));
    QVERIFY(!admin(R"({"total_products":[]})"));
    // Null for a nested object passes as if it were missing, and the year is read leniently even
    // in the admin's answer, so the text "2025" is accepted.
    QVERIFY(admin(R"({"active_stores":null,"overall_sales":{"year":"2025"}})"));
    QCOMPARE(DashboardStats::fromJson(Json::parse(R"({"overall_sales":{"total":9.5,"year":"2025"}})")).overallSales.year,
             2025);
    QVERIFY(!dashboardDecodes([] { SuperAdminStats::fromJson(Json::parse(R"({"system_uptime":{"percentage":"99"}})")); }));
    QVERIFY(!dashboardDecodes([] { ManagerStats::fromJson(Json::parse(R"({"staff_on_duty":{"staff":"2"}})")); }));
    QVERIFY(!dashboardDecodes(
        [] { InventoryClerkStats::fromJson(Json::parse(R"({"today_stock_in":{"quantity":2.0}})")); }));

    // One answer covers three lenient cases: the text "7" reads as 7, 7.9 is cut to 7 and 3.0
    // passes as 3.
    const CashierDashboardStats cashier = CashierDashboardStats::fromJson(
        Json::parse(R"({"pending_orders":{"count":"7"},"unpaid_orders":{"count":7.9},
                        "today_sales":{"total":120.5,"transactions":3.0}})"));
    QCOMPARE(cashier.pendingOrders.count, 7);
    QCOMPARE(cashier.unpaidOrders.count, 7);
    QCOMPARE(cashier.todaySales.transactions, 3);
    QCOMPARE(cashier.todaySales.total, 120.5);
    // Leniency stops at the counts: the cashier's sales total is a strict number, so the text
    // "120" fails.
    QVERIFY(!dashboardDecodes([] { CashierDashboardStats::fromJson(Json::parse(R"({"today_sales":{"total":"120"}})")); }));
  }

  // The operator's figures: lenient members, nested objects under the object rule, lists that
  // skip what is not an object.
  void operatorFigures() {
    // Of the three entries in revenue_by_package only the first is an object. The number 4 and the
    // text "Basic" are dropped without failing the answer, which leaves a size of 1.
    const SaasStats saas = SuperAdminStats::fromJson(Json::parse(R"({"saas":{
        "mrr":"1500.5","outstanding":{"total":"99","count":"3"},"active_subscriptions":{"count":4.8},
        "revenue_by_package":[{"name":"Pro","companies":"3","mrr":"1500.5"},4,"Basic"],
        "collected_trend":[{"label":"Jan"},{"label":"Feb","total":"12.5"}],
        "company_growth":[{"label":"Jan","count":4}]}})")).saas;
    QCOMPARE(saas.mrr, 1500.5);
    QCOMPARE(saas.outstandingTotal, 99.0);
    QCOMPARE(saas.outstandingCount, 3);
    QCOMPARE(saas.activeSubscriptions, 4);
    QCOMPARE(saas.revenueByPackage.size(), size_t(1));
    QCOMPARE(saas.revenueByPackage[0].companies, 3);
    QCOMPARE(saas.revenueByPackage[0].mrr, 1500.5);
    QCOMPARE(saas.collectedTrend.size(), size_t(2));
    // A trend point without a total stays in the list with the value 0, so the labels keep their
    // places.
    QCOMPARE(saas.collectedTrend[0].value, 0.0);
    QCOMPARE(saas.collectedTrend[1].value, 12.5);
    // Growth points take their value from "count", while the collected trend takes it from
    // "total"; both end up in the same member.
    QCOMPARE(saas.companyGrowth[0].value, 4.0);
    // An object or a text where a list is expected gives an empty list here, unlike the lists in
    // listRule, which fail.
    const SaasStats odd = SaasStats::fromJson(Json::parse(R"({"revenue_by_package":{"name":"Pro"},"company_growth":"x"})"));
    QVERIFY(odd.revenueByPackage.empty());
    QVERIFY(odd.companyGrowth.empty());
    // The object rule still holds inside these lenient figures: a text in place of "outstanding"
    // is an error.
    QVERIFY(!dashboardDecodes([] { SaasStats::fromJson(Json::parse(R"({"outstanding":"none"})")); }));
  }

  // Lists must be lists of objects; missing gives empty.
  void listRule() {
    QVERIFY(DashboardPreOrdersResponse::fromJson(Json::object()).orders.empty());
    QVERIFY(DashboardPreOrdersResponse::fromJson(Json{{"orders", nullptr}}).orders.empty());
    QCOMPARE(DashboardUnpaidOrdersResponse::fromJson(Json::parse(R"({"orders":[{"id":1,"total":5}]})")).orders.size(),
             size_t(1));
    QVERIFY(!dashboardDecodes([] { DashboardPreOrdersResponse::fromJson(Json::parse(R"({"orders":{}})")); }));
    // One element that is not an object fails the whole list, even beside a valid one.
    QVERIFY(!dashboardDecodes([] { DashboardPreOrdersResponse::fromJson(Json::parse(R"({"orders":[{},3]})")); }));
    QVERIFY(!dashboardDecodes([] { DashboardMonthProfit::fromJson(Json::parse(R"({"expenses":"rent"})")); }));
    // A pre-order's total is strict even inside a lenient answer.
    QVERIFY(!dashboardDecodes([] { DashboardPreOrdersResponse::fromJson(Json::parse(R"({"orders":[{"total":"5"}]})")); }));
  }

  // "total", else "total_amount", both strict; "Unknown" without a name.
  void paymentTotalRule() {
    const auto method = [](const char* text) { return DashboardPaymentMethod::fromJson(Json::parse(text)); };
    QCOMPARE(method(R"({"total_amount":150})").total, 150.0);
    // A null total counts as missing, so the fallback is used.
    QCOMPARE(method(R"({"total":null,"total_amount":20.5})").total, 20.5);
    // A total of 0 is a real value and must win over the 20 in "total_amount"; the fallback
    // depends on absence, not on zero.
    QCOMPARE(method(R"({"total":0,"total_amount":20})").total, 0.0);
    QCOMPARE(method(R"({})").total, 0.0);
    QCOMPARE(method(R"({})").paymentMethod, QStringLiteral("Unknown"));
    // A total of the wrong type fails at once and is not treated as missing.
    QVERIFY(!dashboardDecodes([&] { method(R"({"total":"150"})"); }));
    QVERIFY(!dashboardDecodes([&] { method(R"({"total_amount":"150"})"); }));
    QCOMPARE(CashierDashboardPaymentMethod::fromJson(Json::parse(R"({"total_amount":7})")).total, 7.0);
    QVERIFY(!dashboardDecodes([] { CashierDashboardPaymentMethods::fromJson(Json::parse(R"({"total":"9"})")); }));
  }

  void derivedValues() {
    // displayName() depends on this shared setting, so it has to be on before the first name is
    // checked, or the brand could be left out.
    setShowBrandInItemName(true);
    DashboardTopProduct top = DashboardTopProduct::fromJson(
        Json::parse(R"({"name":"Rice 5 kg","brand_name":"Acme","product_name":"Rice","variant_name":"5 kg"})"));
    QCOMPARE(top.displayName(), QStringLiteral("Acme Rice (5 kg)"));
    // Without a product name there is nothing to compose, so the sent name is shown. The next
    // check does the same with a blank product name and also trims the result.
    QCOMPARE(DashboardTopProduct::fromJson(Json{{"name", "Loose item"}}).displayName(), QStringLiteral("Loose item"));
    QCOMPARE(DashboardTopProductItem::fromJson(Json::parse(R"({"name":" Soap ","product_name":"  "})")).displayName(),
             QStringLiteral("Soap"));

    // A blank variant name counts as missing and the id stands in for it; the id may arrive as
    // text.
    QCOMPARE(DashboardOutOfStockItem::fromJson(Json::parse(R"({"variant_id":"17","variant_name":"  "})")).displayName(),
             QStringLiteral("#17"));
    const auto stock = DashboardOutOfStockItem::fromJson(Json::parse(R"({"variant_id":17,"variant_name":"Blue"})"));
    QCOMPARE(stock.variantId, 17);
    QCOMPARE(stock.displayName(), QStringLiteral("Blue"));

    const auto order = DashboardTodayOrder::fromJson(
        Json::parse(R"({"id":42,"reference":"  ","customer_name":" Ana ","items_count":"1","payment_method":"Cash"})"));
    QCOMPARE(order.id, QStringLiteral("42"));
    // The blank reference is replaced by "#" and the id. The subtitle then trims the customer name
    // and uses the singular, as the text "1" reads as one item.
    QCOMPARE(order.reference, QStringLiteral("#42"));
    QCOMPARE(order.subtitle(), QStringLiteral("Ana · 1 item · Cash"));
    // Blank or missing parts are left out together with their separator, but the item count stays
    // even at 0.
    QCOMPARE(DashboardTodayOrder::fromJson(Json::parse(R"({"reference":" R-9 ","payment_method":" "})")).subtitle(),
             QStringLiteral("0 items"));
    QCOMPARE(DashboardTodayOrder::fromJson(Json::parse(R"({"reference":" R-9 "})")).reference, QStringLiteral("R-9"));
    QCOMPARE(DashboardUnpaidOrder::fromJson(Json::parse(R"({"id":"u1"})")).reference, QStringLiteral("#u1"));

    // The empty phone is skipped, so the trimmed code and the email are joined by a single
    // separator.
    QCOMPARE(DashboardMonthCustomer::fromJson(Json::parse(R"({"code":" C1 ","phone":"","email":"a@b.c"})")).contact(),
             std::optional<QString>(QStringLiteral("C1 · a@b.c")));
    QCOMPARE(DashboardMonthCustomer::fromJson(Json::parse(R"({"phone":"  "})")).contact(), std::nullopt);

    QVERIFY(!DashboardMonthCustomers::fromJson(Json::object()).isPurchased());
    QCOMPARE(DashboardMonthCustomers::fromJson(Json::object()).basis, QStringLiteral("created"));
    QVERIFY(DashboardMonthCustomers::fromJson(Json{{"basis", "purchased"}}).isPurchased());
    // The basis is matched with its exact case, so "Purchased" does not count as purchased.
    QVERIFY(!DashboardMonthCustomers::fromJson(Json{{"basis", "Purchased"}}).isPurchased());

    QCOMPARE(DashboardMonthProfitExpense::fromJson(Json{{"category", "  "}}).category, QStringLiteral("Uncategorized"));
    QCOMPARE(DashboardMonthProfitExpense::fromJson(Json::object()).category, QStringLiteral("Uncategorized"));
  }

  // The largest value starts from 0: empty or all-negative lists give 0.
  void largestValues() {
    QCOMPARE(DashboardTopProductsList::fromJson(Json::object()).busiestUnits(), 0.0);
    QCOMPARE(DashboardTopProductsList::fromJson(Json::parse(R"({"items":[{"units_sold":2.5},{"units_sold":"4"}]})"))
                 .busiestUnits(),
             4.0);
    QCOMPARE(DashboardOverallSales::fromJson(Json::parse(R"({"months":[{"total":-5},{"total":-1}]})")).busiestTotal(),
             0.0);
    // The largest total is in the middle, so taking the first or the last day would not pass.
    QCOMPARE(DashboardWeekSalesResponse::fromJson(Json::parse(R"({"days":[{"total":3},{"total":9},{"total":4}]})"))
                 .busiestTotal(),
             9.0);
    // The values are compared as numbers: as texts, "7" would sort above "12.5".
    QCOMPARE(DashboardRevenueProfitMonths::fromJson(Json::parse(R"({"months":[{"revenue":"12.5"},{"revenue":7}]})"))
                 .busiestRevenue(),
             12.5);
  }
};

TAVORO_TEST_GUILESS_MAIN(TstDashboardModels)
#include "tst_dashboard_models.moc"
