// The dashboard's pure rules as tables: which payment methods a list draws, how the overview's
// cards split into rows at 700 and 800 px, the bar share, the order rows' texts, the payment rows'
// texts and colours, and when a phone sheet counts as expanded.
#include "screens/admin/dashboard/dashboard_rules.h"

#include "auth_test_env.h"
#include "test_registry.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tavoro;
using namespace tavoro::dashboard;
using namespace tavoro::test;

namespace {

// "Name:total" entries, e.g. "Cash:0,Card:500".
std::vector<DashboardPaymentMethod> methodsFrom(const QString& text) {
  std::vector<DashboardPaymentMethod> methods;
  // Splitting an empty text would still yield one empty entry, and that has no second part for the
  // total to be read from.
  if (text.isEmpty()) return methods;
  for (const QString& entry : text.split(QLatin1Char(','))) {
    const QStringList parts = entry.split(QLatin1Char(':'));
    DashboardPaymentMethod method;
    method.paymentMethod = parts[0];
    method.total = parts[1].toDouble();
    // The third part is optional: "Card:500:60" has 60 percent, while "Cash:0" gets 0.
    method.percentage = parts.size() > 2 ? parts[2].toDouble() : 0;
    methods.push_back(method);
  }
  return methods;
}

// A template because the dashboard's and the cashier's methods are separate types with the same
// three fields. It writes all three parts each time, so "Cash:0" read by methodsFrom() comes out
// as "Cash:0:0", and the expected texts are written that way.
template <typename Method>
QString describe(const std::vector<Method>& methods) {
  QStringList out;
  for (const Method& method : methods)
    out << method.paymentMethod + QLatin1Char(':') + QString::number(method.total) + QLatin1Char(':') +
               QString::number(method.percentage);
  return out.join(QLatin1Char(','));
}

}  // namespace

class TstDashboardRules : public QObject {
  Q_OBJECT

 private slots:
  void init() { _env = std::make_unique<AuthTestEnv>(); }
  void cleanup() { _env.reset(); }

  // A method with a total above zero is listed in its given order and the others drop out. When
  // none has sold, a single cash row takes their place.
  void visibleMethods_data() {
    QTest::addColumn<QString>("methods");
    QTest::addColumn<QString>("visible");
    QTest::newRow("sold ones in order, zero hidden") << "Cash:0,Card:500:60,Wallet:250:30" << "Card:500:60,Wallet:250:30";
    QTest::newRow("negative hidden beside a sale") << "Cash:-20:-5,Card:10:100" << "Card:10:100";
    // Cash is found regardless of upper or lower case, and the row keeps its name as received:
    // "cash", not "Cash".
    QTest::newRow("nothing sold: the cash row as received") << "Card:0,cash:0:0" << "cash:0:0";
    // With two candidates the first wins, and its figures aren't raised to zero.
    QTest::newRow("nothing sold: the first cash, own negative figures") << "CASH:-5:-2,Cash:0" << "CASH:-5:-2";
    QTest::newRow("nothing sold, no cash: a made-up Cash") << "Card:0,Transfer:0" << "Cash:0:0";
    QTest::newRow("no methods: a made-up Cash") << "" << "Cash:0:0";
    QTest::newRow("a name merely containing cash is not cash") << "Cashless:0" << "Cash:0:0";
  }
  void visibleMethods() {
    QFETCH(QString, methods);
    QFETCH(QString, visible);
    const auto input = methodsFrom(methods);
    QCOMPARE(describe(_visibleDashboardPaymentMethods(input)), visible);
    // The cashier's list follows the same rule.
    std::vector<CashierDashboardPaymentMethod> cashier;
    // Copied field by field, as the two types don't convert into each other. The same table then
    // checks both functions.
    for (const auto& method : input) {
      CashierDashboardPaymentMethod copy;
      copy.paymentMethod = method.paymentMethod;
      copy.total = method.total;
      copy.percentage = method.percentage;
      cashier.push_back(copy);
    }
    QCOMPARE(describe(_visibleCashierPaymentMethods(cashier)), visible);
  }

  // Rows at 800 px (wide) and 700 px (phone strips); 768 is the first wide width.
  void splitRows_data() {
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<QList<int>>("rows");
    // Entry n - 2 holds the rows for n cards. The two lists differ for two to four cards only:
    // four cards make one row at 800 px but two rows of two at 700 px. From five on they agree,
    // for example 3 + 2.
    const QList<QList<int>> wide{{2}, {3}, {4}, {3, 2}, {3, 3}, {4, 3}, {4, 4}};
    const QList<QList<int>> phone{{1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4}};
    for (int n = 2; n <= 8; ++n) {
      QTest::addRow("%d cards at 800", n) << n << 800 << wide[n - 2];
      QTest::addRow("%d cards at 700", n) << n << 700 << phone[n - 2];
    }
    QTest::newRow("4 cards at 768") << 4 << 768 << QList<int>{4};
    QTest::newRow("4 cards at 767") << 4 << 767 << QList<int>{2, 2};
    // A single card stays one row, and no cards give an empty list rather than a row of zero.
    QTest::newRow("one card on a phone") << 1 << 700 << QList<int>{1};
    QTest::newRow("no cards") << 0 << 800 << QList<int>{};
  }
  void splitRows() {
    QFETCH(int, cards);
    QFETCH(int, windowWidth);
    QFETCH(QList<int>, rows);
    QCOMPARE(_splitRows(cards, isWideWindow(windowWidth)), rows);
  }

  void stripCardWidths() {
    // The figures fit half of the width less 10: (700 - 10) / 2 = 345 and (500 - 10) / 2 = 245. At
    // 4 px that would be -3, so the result stops at 0.
    QCOMPARE(stripCardWidth(700), 345);
    QCOMPARE(stripCardWidth(500), 245);
    QCOMPARE(stripCardWidth(4), 0);  // never negative
  }

  void share_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("share");
    QTest::newRow("half") << 50.0 << 100.0 << 0.5;
    QTest::newRow("the largest") << 100.0 << 100.0 << 1.0;
    QTest::newRow("above the largest clamped") << 150.0 << 100.0 << 1.0;
    QTest::newRow("negative clamped") << -10.0 << 100.0 << 0.0;
    QTest::newRow("largest zero") << 0.0 << 0.0 << 0.0;
    // Plain division would give -5 / -1 = 5, clamped to a full bar. A largest value of zero or
    // less therefore has to give 0 whatever the amount.
    QTest::newRow("largest negative") << -5.0 << -1.0 << 0.0;
    // Comparisons with NaN are false, so limiting to the range 0 to 1 doesn't by itself catch it,
    // and the result must still be 0.
    QTest::newRow("not a number") << std::nan("") << 100.0 << 0.0;
    QTest::newRow("infinite largest") << 5.0 << std::numeric_limits<double>::infinity() << 0.0;
  }
  void share() {
    QFETCH(double, amount);
    QFETCH(double, largest);
    QFETCH(double, share);
    QCOMPARE(barShare(amount, largest), share);
  }

  // The order rows' count line in the singular and plural, and the customer line.
  void orderTexts() {
    QCOMPARE(orderItemsText(1), QStringLiteral("1 item"));
    QCOMPARE(orderItemsText(0), QStringLiteral("0 items"));
    QCOMPARE(orderItemsText(3), QStringLiteral("3 items"));
    // Only a missing name is replaced by the walk-in text.
    QCOMPARE(orderCustomerText(std::nullopt), QStringLiteral("Walk-in customer"));
    QCOMPARE(orderCustomerText(QString()), QString());  // an empty name stays an empty line
    QCOMPARE(orderCustomerText(QStringLiteral("Ana")), QStringLiteral("Ana"));
  }

  void paymentRowTexts() {
    // The text shows the percentage as it is, even above 100, while the bar's fill below is held
    // between 0 and 1: 140 reads "140.0%" but fills the bar to 1.0.
    QCOMPARE(paymentMethodPercentText(140), QStringLiteral("140.0%"));
    QCOMPARE(paymentMethodPercentText(33.333), QStringLiteral("33.3%"));
    QCOMPARE(paymentMethodPercentText(0), QStringLiteral("0.0%"));
    QCOMPARE(paymentMethodBarFill(140), 1.0);
    QCOMPARE(paymentMethodBarFill(25), 0.25);
    QCOMPARE(paymentMethodBarFill(-3), 0.0);
    QCOMPARE(paymentMethodBarFill(std::nan("")), 0.0);
    // paymentTotalText() returns an optional. value_or() turns a missing text into an empty one,
    // so the comparison fails cleanly instead of reading an empty optional.
    QCOMPARE(paymentTotalText(1234.5).value_or(QString()), QStringLiteral("Total ₱ 1,234.50"));
    // A total of zero or less has no text at all, not "Total ₱ 0.00".
    QVERIFY(!paymentTotalText(0));
    QVERIFY(!paymentTotalText(-10));
    QCOMPARE(paymentMethodColor(0), QColor(0x4C, 0xAF, 0x50));
    QCOMPARE(paymentMethodColor(1), QColor(0x21, 0x96, 0xF3));
    QCOMPARE(paymentMethodColor(5), QColor(0x00, 0xBC, 0xD4));
    QCOMPARE(paymentMethodColor(6), paymentMethodColor(0));  // the seventh takes the first again
  }

  // The limit belongs to the expanded side: 0.995 already counts, 0.994 doesn't.
  void expandedFlag_data() {
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("expanded");
    QTest::newRow("0.994") << 0.994 << false;
    QTest::newRow("0.995") << 0.995 << true;
    QTest::newRow("full") << 1.0 << true;
    QTest::newRow("initial") << 0.7 << false;
  }
  void expandedFlag() {
    QFETCH(double, size);
    QFETCH(bool, expanded);
    QCOMPARE(isSheetExpanded(size), expanded);
  }

 private:
  std::unique_ptr<AuthTestEnv> _env;
};

TAVORO_TEST_MAIN(TstDashboardRules)
#include "tst_dashboard_rules.moc"
