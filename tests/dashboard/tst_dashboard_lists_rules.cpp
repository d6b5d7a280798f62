// The list panels' pure texts as tables: the unpaid orders' ages by the machine's clock (30 min,
// 1 d 3 h, 6 d 23 h, 7 d, a time to come), the summaries' singular and plural forms and when
// "showing N" replaces them, the units sold, the order and customer lines and the customers'
// dates. The machine is on +08:00, so the clock times and dates are local, not UTC.
#include "screens/admin/dashboard/dashboard_rules.h"

#include "app/helpers/app_clock.h"
#include "test_registry.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tavoro;
using namespace tavoro::dashboard;

namespace dashboard_lists_rules_test {
// 02:00 UTC on 14 March 2025: 10:00 on this machine.
const QDateTime kListsNow(QDate(2025, 3, 14), QTime(2, 0), Qt::UTC);
}  // namespace dashboard_lists_rules_test

class TstDashboardListsRules : public QObject {
  Q_OBJECT

 private slots:
  void unpaidAge_data() {
    QTest::addColumn<qint64>("minutesAgo");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("overdue");
    QTest::newRow("30 min") << qint64(30) << qint64(0) << "9:30 AM" << false;
    QTest::newRow("23 h 59 min") << qint64(23 * 60 + 59) << qint64(0) << "10:01 AM" << false;
    QTest::newRow("exactly 1 d") << qint64(24 * 60) << qint64(1) << "1 day ago" << false;
    QTest::newRow("1 d 3 h") << qint64(27 * 60) << qint64(1) << "1 day ago" << false;
    QTest::newRow("2 d") << qint64(48 * 60) << qint64(2) << "2 days ago" << false;
    QTest::newRow("6 d 23 h") << qint64((6 * 24 + 23) * 60) << qint64(6) << "6 days ago" << false;
    QTest::newRow("7 d") << qint64(7 * 24 * 60) << qint64(7) << "7 days ago" << true;
    QTest::newRow("30 d") << qint64(30 * 24 * 60) << qint64(30) << "30 days ago" << true;
    QTest::newRow("now") << qint64(0) << qint64(0) << "10:00 AM" << false;
    QTest::newRow("3 h to come") << qint64(-180) << qint64(0) << "1:00 PM" << false;
    QTest::newRow("8 d to come") << qint64(-8 * 24 * 60) << qint64(0) << "10:00 AM" << false;
  }
  // Whole days by the machine's clock (AppClock), truncated; under a day, or ahead of the clock,
  // the local creation time; red from 7 days on.
  void unpaidAge() {
    QFETCH(qint64, minutesAgo);
    QFETCH(qint64, days);
    QFETCH(QString, text);
    QFETCH(bool, overdue);
    ClockOverride clock(dashboard_lists_rules_test::kListsNow);
    const QDateTime createdAt = AppClock::now().addSecs(-minutesAgo * 60).toLocalTime();
    const UnpaidOrderAge age = unpaidOrderAge(createdAt, AppClock::now());
    QCOMPARE(age.days, days);
    QCOMPARE(age.text, text);
    QCOMPARE(age.overdue, overdue);
  }

  void showing_data() {
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("arrived");
    QTest::addColumn<QString>("showing");  // empty: none
    QTest::newRow("130 of 100") << qint64(130) << qint64(100) << "showing 100";
    QTest::newRow("40 of 40") << qint64(40) << qint64(40) << "";
    QTest::newRow("more arrived than counted") << qint64(0) << qint64(3) << "";
    QTest::newRow("101 of 100") << qint64(101) << qint64(100) << "showing 100";
  }
  void showing() {
    QFETCH(qint64, total);
    QFETCH(qint64, arrived);
    QFETCH(QString, showing);
    QCOMPARE(showingText(total, arrived).value_or(QString()), showing);
  }

  void topProductsSummary_data() {
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("arrived");
    QTest::addColumn<QString>("text");
    QTest::newRow("240 of 100") << qint64(240) << qint64(100) << "240 products · showing 100";
    QTest::newRow("one") << qint64(1) << qint64(1) << "1 product sold";
    QTest::newRow("100 of 100") << qint64(100) << qint64(100) << "100 products sold";
    QTest::newRow("none counted") << qint64(0) << qint64(2) << "0 products sold";
  }
  void topProductsSummary() {
    QFETCH(qint64, total);
    QFETCH(qint64, arrived);
    QFETCH(QString, text);
    QCOMPARE(topProductsSummaryText(total, arrived), text);
  }

  void unitsSold_data() {
    QTest::addColumn<double>("units");
    QTest::addColumn<QString>("text");
    QTest::newRow("2.6") << 2.6 << "3 sold";
    QTest::newRow("2.4") << 2.4 << "2 sold";
    QTest::newRow("2.5") << 2.5 << "3 sold";
    QTest::newRow("0") << 0.0 << "0 sold";
    QTest::newRow("1500") << 1500.0 << "1500 sold";
    QTest::newRow("not a number") << std::nan("") << "0 sold";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "0 sold";
  }
  void unitsSold() {
    QFETCH(double, units);
    QFETCH(QString, text);
    QCOMPARE(topProductUnitsText(units), text);
  }

  // The unpaid summary and the order line in the singular and plural; a blank name leaves only
  // the items.
  void unpaidTexts() {
    QCOMPARE(unpaidOrdersSummaryText(1), QStringLiteral("1 order awaiting payment"));
    QCOMPARE(unpaidOrdersSummaryText(130), QStringLiteral("130 orders awaiting payment"));
    QCOMPARE(unpaidOrdersSummaryText(0), QStringLiteral("0 orders awaiting payment"));
    QCOMPARE(unpaidOrderLine(QStringLiteral("  Ana Cruz "), 2), QStringLiteral("Ana Cruz · 2 items"));
    QCOMPARE(unpaidOrderLine(QStringLiteral("Ana"), 1), QStringLiteral("Ana · 1 item"));
    QCOMPARE(unpaidOrderLine(QStringLiteral("   "), 2), QStringLiteral("2 items"));
    QCOMPARE(unpaidOrderLine(std::nullopt, 0), QStringLiteral("0 items"));
  }

  void customersSummary_data() {
    QTest::addColumn<qint64>("total");
    QTest::addColumn<bool>("purchased");
    QTest::addColumn<QString>("text");
    QTest::newRow("one added") << qint64(1) << false << "1 customer added this month";
    QTest::newRow("12 added") << qint64(12) << false << "12 customers added this month";
    QTest::newRow("one bought") << qint64(1) << true << "1 customer bought this month";
    QTest::newRow("none bought") << qint64(0) << true << "0 customers bought this month";
  }
  void customersSummary() {
    QFETCH(qint64, total);
    QFETCH(bool, purchased);
    QFETCH(QString, text);
    QCOMPARE(customersSummaryText(total, purchased), text);
  }

  // The customer row's name, orders and date: the date only on the added basis, in local time.
  void customerTexts() {
    QCOMPARE(customerNameText(QString()), QStringLiteral("Customer"));
    QCOMPARE(customerNameText(QStringLiteral("  ")), QStringLiteral("Customer"));
    QCOMPARE(customerNameText(QStringLiteral("Ana")), QStringLiteral("Ana"));
    QCOMPARE(customerOrdersText(1), QStringLiteral("1 order this month"));
    QCOMPARE(customerOrdersText(0), QStringLiteral("0 orders this month"));
    QCOMPARE(customerOrdersText(7), QStringLiteral("7 orders this month"));
    // 20:00 UTC on 4 March is already 5 March on this machine.
    const std::optional<QDateTime> createdAt = QDateTime(QDate(2025, 3, 4), QTime(20, 0), Qt::UTC).toLocalTime();
    QCOMPARE(customerDateText(createdAt, false).value_or(QString()), QStringLiteral("Mar 5"));
    QVERIFY(!customerDateText(createdAt, true));
    QVERIFY(!customerDateText(std::nullopt, false));
  }
};

TAVORO_TEST_MAIN(TstDashboardListsRules)
#include "tst_dashboard_lists_rules.moc"
