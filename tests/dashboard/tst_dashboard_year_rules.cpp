// The year's panels' rules as tables: how a line of the month's statement reads (its "− " prefix,
// absolute amount, boldness and colours), the margins with one decimal, the statement's heading,
// the empty and loss months of the year, the two bars of a revenue month, and the texts of the
// summaries, subtitles and empty messages.
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_panel.h"

#include "auth_test_env.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::dashboard;
using namespace tavoro::test;

// Checks the year panels' rules against tables of inputs and expected results. Each _data slot
// names its columns and adds rows; Qt Test then runs the slot of the same name once per row, which
// fetches the values by column name, calls the rule and compares. The texts that need no table are
// compared straight in one last slot. StatementTone travels through the tables as a QVariant, so
// it is declared a metatype here, at global scope.
Q_DECLARE_METATYPE(tavoro::dashboard::StatementTone)

namespace dashboard_year_rules_test {

// U+2212, the true minus sign, then a space. The ASCII hyphen is a different character, and
// statementLine() checks that no amount contains it.
const QString kMinus = QString(QChar(0x2212)) + QLatin1Char(' ');

class TstDashboardYearRules : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init() and cleanup() around every row, not once per slot, so each row gets an
  // environment of its own.
  void init() { _env = std::make_unique<AuthTestEnv>(); }
  void cleanup() { _env.reset(); }

  // Values are streamed in the order of the columns, with matching types, so a new column means a
  // new value in every row. The column "negative" marks a line that is subtracted, not an amount
  // below zero.
  void statementLine_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("emphasised");
    QTest::addColumn<bool>("indented");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("text");
    QTest::addColumn<StatementTone>("labelTone");
    QTest::addColumn<StatementTone>("amountTone");
    using T = StatementTone;
    QTest::newRow("revenue") << 1234.5 << false << false << false << "₱ 1,234.50" << T::primary << T::primary;
    // A negative revenue takes the minus but keeps the normal colour: only an emphasised line is red.
    QTest::newRow("negative revenue") << -200.0 << false << false << false << kMinus + "₱ 200.00" << T::primary
                                      << T::primary;
    QTest::newRow("cost of goods") << 800.0 << false << false << true << kMinus + "₱ 800.00" << T::primary
                                   << T::primary;
    // One minus, never two, for a cost the server already sent negative.
    QTest::newRow("negative cost") << -800.0 << false << false << true << kMinus + "₱ 800.00" << T::primary
                                   << T::primary;
    // The minus comes from the flag, not from the value, so a cost of 0 keeps it while a revenue
    // of 0 has none.
    QTest::newRow("zero cost") << 0.0 << false << false << true << kMinus + "₱ 0.00" << T::primary << T::primary;
    QTest::newRow("zero revenue") << 0.0 << false << false << false << "₱ 0.00" << T::primary << T::primary;
    // A negative zero, or less than half a cent below 0, reads as a plain zero.
    QTest::newRow("negative zero") << -0.0 << true << false << false << "₱ 0.00" << T::primary << T::primary;
    QTest::newRow("below half a cent") << -0.004 << true << false << false << "₱ 0.00" << T::primary << T::primary;
    QTest::newRow("gross profit") << 434.5 << true << false << false << "₱ 434.50" << T::primary << T::primary;
    // Emphasised and below zero: the amount takes the loss tone, while the label stays primary.
    QTest::newRow("gross loss") << -65.5 << true << false << false << kMinus + "₱ 65.50" << T::primary << T::loss;
    QTest::newRow("net loss of a cent") << -0.01 << true << false << false << kMinus + "₱ 0.01" << T::primary
                                        << T::loss;
    QTest::newRow("expense category") << 120.0 << false << true << true << kMinus + "₱ 120.00" << T::secondary
                                      << T::secondary;
    QTest::newRow("negative category") << -1500.25 << false << true << true << kMinus + "₱ 1,500.25"
                                       << T::secondary << T::secondary;
  }
  void statementLine() {
    QFETCH(double, amount);
    QFETCH(bool, emphasised);
    QFETCH(bool, indented);
    QFETCH(bool, negative);
    QFETCH(QString, text);
    QFETCH(StatementTone, labelTone);
    QFETCH(StatementTone, amountTone);
    // The namespace has to be written out: inside the class, the slot's own name hides the
    // function of the same name.
    const StatementLineLook look = dashboard::statementLine(amount, emphasised, indented, negative);
    QCOMPARE(look.amount, text);
    QCOMPARE(look.bold, emphasised);
    QCOMPARE(look.labelTone, labelTone);
    QCOMPARE(look.amountTone, amountTone);
    // Catches a formatter that is given the signed value: -800 would then bring its own hyphen
    // into the text.
    QVERIFY(!look.amount.contains(QLatin1Char('-')));
  }

  void margins_data() {
    QTest::addColumn<double>("margin");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("month");
    QTest::newRow("one decimal") << 32.46 << "32.5% margin" << "32.5%";
    QTest::newRow("whole") << 18.0 << "18.0% margin" << "18.0%";
    QTest::newRow("loss") << -12.0 << "-12.0% margin" << "-12.0%";
    QTest::newRow("zero") << 0.0 << "0.0% margin" << "0.0%";
    // -0.04 rounds to zero at one decimal, and the sign has to go with it, so the text is not
    // "-0.0%".
    QTest::newRow("tiny negative") << -0.04 << "0.0% margin" << "0.0%";
    // 140.25 is exact in binary, so this is a true tie: it pins rounding half away from zero,
    // where half-to-even would give 140.2.
    QTest::newRow("above 100") << 140.25 << "140.3% margin" << "140.3%";
  }
  void margins() {
    QFETCH(double, margin);
    QFETCH(QString, statement);
    QFETCH(QString, month);
    QCOMPARE(statementMarginText(margin), statement);
    QCOMPARE(netMarginText(margin), month);
  }

  void heading_data() {
    QTest::addColumn<qint64>("year");
    QTest::addColumn<qint64>("month");
    QTest::addColumn<QString>("heading");  // empty: none
    QTest::newRow("March") << qint64(2025) << qint64(3) << "March 2025";
    QTest::newRow("January") << qint64(2024) << qint64(1) << "January 2024";
    QTest::newRow("December") << qint64(2025) << qint64(12) << "December 2025";
    QTest::newRow("the sample") << qint64(0) << qint64(1) << "January 0";
    QTest::newRow("month 0") << qint64(2025) << qint64(0) << "";
    QTest::newRow("month 13") << qint64(2025) << qint64(13) << "";
    QTest::newRow("negative month") << qint64(2025) << qint64(-1) << "";
  }
  void heading() {
    QFETCH(qint64, year);
    QFETCH(qint64, month);
    QFETCH(QString, heading);
    // A month outside 1 to 12 gives no value, which value_or() turns into an empty string that the
    // table can hold.
    QCOMPARE(monthProfitHeading(year, month).value_or(QString()), heading);
  }

  void emptySalesMonth_data() {
    QTest::addColumn<qint64>("orders");
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("empty");
    QTest::newRow("no orders, no money") << qint64(0) << 0.0 << true;
    QTest::newRow("orders, total 0") << qint64(3) << 0.0 << false;
    QTest::newRow("no orders, money") << qint64(0) << 150.0 << false;
    QTest::newRow("no orders, a cent below 0") << qint64(0) << -0.01 << false;
    // The total is compared unrounded: 0.001 would print as 0.00, yet the month does not count as
    // empty.
    QTest::newRow("no orders, a tiny total") << qint64(0) << 0.001 << false;
  }
  void emptySalesMonth() {
    QFETCH(qint64, orders);
    QFETCH(double, total);
    QFETCH(bool, empty);
    QCOMPARE(isEmptySalesMonth({1, QStringLiteral("January"), orders, total}), empty);
  }

  void revenueMonth_data() {
    QTest::addColumn<double>("revenue");
    QTest::addColumn<double>("profit");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("loss");
    QTest::addColumn<double>("revenueBar");
    QTest::addColumn<double>("profitBar");
    // Against a best revenue of 1000.
    QTest::newRow("empty") << 0.0 << 0.0 << true << false << 0.0 << 0.0;
    QTest::newRow("revenue, profit exactly 0") << 500.0 << 0.0 << false << false << 0.5 << 0.0;
    QTest::newRow("profit") << 1000.0 << 250.0 << false << false << 1.0 << 0.25;
    // 400 of 1000 fills 0.4 of the revenue bar; a loss leaves the profit bar at 0 instead of a
    // negative length.
    QTest::newRow("loss") << 400.0 << -120.0 << false << true << 0.4 << 0.0;
    QTest::newRow("loss without revenue") << 0.0 << -50.0 << false << true << 0.0 << 0.0;
    // 1500 / 1000 would be 1.5, so the profit bar is capped at 1.
    QTest::newRow("profit above the best revenue") << 800.0 << 1500.0 << false << false << 0.8 << 1.0;
  }
  void revenueMonth() {
    QFETCH(double, revenue);
    QFETCH(double, profit);
    QFETCH(bool, empty);
    QFETCH(bool, loss);
    QFETCH(double, revenueBar);
    QFETCH(double, profitBar);
    // The last field stays 10 even in the row expected to be empty: it has no say in whether a
    // month is empty.
    const DashboardRevenueProfitMonth month{1, QStringLiteral("January"), revenue, profit, 10};
    QCOMPARE(isEmptyProfitMonth(month), empty);
    QCOMPARE(isLossMonth(month), loss);
    const RevenueProfitBars bars = revenueProfitBars(month, 1000);
    // QCOMPARE on doubles allows a tiny relative difference, which absorbs the division's
    // rounding, but an expected 0.0 has to be met exactly.
    QCOMPARE(bars.revenue, revenueBar);
    QCOMPARE(bars.profit, profitBar);
    // No best revenue: both bars empty.
    QCOMPARE(revenueProfitBars(month, 0).revenue, 0.0);
    // With a best revenue of 0 there is nothing to divide by, so the share is 0, not infinity or
    // NaN.
    QCOMPARE(revenueProfitBars(month, 0).profit, 0.0);
  }

  // The summaries' counts (singular for 1 only), the subtitles, the empty messages and the money
  // of a signed amount.
  void texts() {
    QCOMPARE(transactionsText(1), QStringLiteral("1 transaction"));
    QCOMPARE(transactionsText(0), QStringLiteral("0 transactions"));
    QCOMPARE(transactionsText(1250), QStringLiteral("1250 transactions"));
    QCOMPARE(revenueText(98765.4), QStringLiteral("Revenue ₱ 98,765.40"));
    QCOMPARE(revenueText(0), QStringLiteral("Revenue ₱ 0.00"));
    QCOMPARE(yearRangeSubtitle(2025), QStringLiteral("Jan–Dec 2025"));
    QCOMPARE(noSalesInYearText(2025), QStringLiteral("No sales in 2025 yet."));
    QCOMPARE(noFiguresForYearText(2024), QStringLiteral("No figures for 2024 yet."));
    // Here the sign stays inside the text as a hyphen after the peso sign, unlike the statement's
    // leading minus.
    QCOMPARE(signedMoneyText(-1200), QStringLiteral("₱ -1,200.00"));
    QCOMPARE(signedMoneyText(-0.001), QStringLiteral("₱ 0.00"));
    QCOMPARE(signedMoneyText(-0.0), QStringLiteral("₱ 0.00"));
    QVERIFY(isLossAmount(-0.01));
    // A loss starts where the amount rounds to at least a cent: -0.01 is one, while -0.004 prints
    // as 0.00 and is not.
    QVERIFY(!isLossAmount(-0.004));
    QVERIFY(!isLossAmount(0));
  }

 private:
  std::unique_ptr<AuthTestEnv> _env;
};

}  // namespace dashboard_year_rules_test

TAVORO_TEST_MAIN(dashboard_year_rules_test::TstDashboardYearRules)
#include "tst_dashboard_year_rules.moc"
