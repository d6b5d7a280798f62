// The report utilities as tables: the request and label date texts, the chart granularity by the
// number of days and for open ends, and the period phrases; then the controller's three date
// ranges. The clock stands at 28 February 2025 20:00 UTC: 1 March 04:00 for the company (+08:00)
// while the machine (TZ five hours behind UTC) is still on 28 February.
#include "screens/admin/reports/reports_controller.h"
#include "screens/admin/reports/reports_rules.h"

#include "app/helpers/app_clock.h"
#include "auth_test_env.h"
#include "test_registry.h"

#include <QLocale>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

Q_DECLARE_METATYPE(tavoro::AppDateRange)
Q_DECLARE_METATYPE(std::optional<QDate>)

namespace reports_rules_test {

using Day = std::optional<QDate>;

class TstReportsRules : public QObject {
  Q_OBJECT

 private slots:
  // The clock holds for the data functions too (they run outside init and cleanup).
  void initTestCase() {
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 2, 28), QTime(20, 0), Qt::UTC));
  }
  void cleanupTestCase() { _clock.reset(); }
  void init() { _env = std::make_unique<AuthTestEnv>(); }
  void cleanup() {
    QLocale::setDefault(QLocale::c());
    _env.reset();
  }

  // Digits and month names stay ASCII and English whatever the machine's locale.
  void dateTexts() {
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    QCOMPARE(formatReportsApiDate(QDate(2025, 3, 7)), QStringLiteral("2025-03-07"));
    QCOMPARE(formatReportsApiDate(QDate(987, 12, 31)), QStringLiteral("0987-12-31"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(formatReportsDateRange(QDate(2024, 12, 5), QDate(2025, 1, 31)),
             QStringLiteral("Dec 5, 2024 - Jan 31, 2025"));
  }

  void granularity_data() {
    QTest::addColumn<Day>("start");
    QTest::addColumn<Day>("end");
    QTest::addColumn<QString>("word");
    const QDate from(2024, 1, 1);  // a leap year: its 366 days are one year
    const auto span = [from](int days) { return Day(from.addDays(days - 1)); };
    QTest::newRow("end before start") << Day(from) << Day(from.addDays(-3)) << "hourly";
    QTest::newRow("1 day") << Day(from) << span(1) << "hourly";
    QTest::newRow("2 days") << Day(from) << span(2) << "daily";
    QTest::newRow("7 days") << Day(from) << span(7) << "daily";
    QTest::newRow("8 days") << Day(from) << span(8) << "weekly";
    QTest::newRow("31 days") << Day(from) << span(31) << "weekly";
    QTest::newRow("32 days") << Day(from) << span(32) << "monthly";
    QTest::newRow("366 days") << Day(from) << Day(QDate(2024, 12, 31)) << "monthly";
    QTest::newRow("367 days") << Day(from) << Day(QDate(2025, 1, 1)) << "yearly";
    QTest::newRow("no start") << Day() << Day(from) << "yearly";
    QTest::newRow("no end") << Day(from) << Day() << "yearly";
    QTest::newRow("all time") << Day() << Day() << "yearly";
  }
  // The rule on two dates and the period's word agree; an open end is yearly.
  void granularity() {
    QFETCH(Day, start);
    QFETCH(Day, end);
    QFETCH(QString, word);
    QCOMPARE(ReportsPeriodX::chartGranularity(AppDateRange(start, end)), word);
    if (start && end) QCOMPARE(reportsGranularityForRange(*start, *end), word);
  }

  void phrase_data() {
    QTest::addColumn<AppDateRange>("period");
    QTest::addColumn<QString>("phrase");
    const QStringList words{"today",         "last 3 days",   "this week", "this month",
                            "last 3 months", "last 6 months", "this year", "all time"};
    const QList<AppDateRangePreset> presets = AppDateRangePresetX::all();
    for (int i = 0; i < presets.size(); ++i)
      QTest::newRow(qPrintable(words[i])) << AppDateRangePresetX::resolve(presets[i]) << words[i];
    // The company's today-2..today is the preset; the machine's date is a day behind.
    QTest::newRow("company's last 3 days") << AppDateRange(QDate(2025, 2, 27), QDate(2025, 3, 1)) << "last 3 days";
    QTest::newRow("machine's last 3 days") << AppDateRange(QDate(2025, 2, 26), QDate(2025, 2, 28))
                                           << "from Feb 26 - Feb 28, 2025";
    QTest::newRow("machine's today") << AppDateRange(QDate(2025, 2, 28), QDate(2025, 2, 28)) << "on Feb 28, 2025";
    QTest::newRow("past day") << AppDateRange(QDate(2024, 3, 5), QDate(2024, 3, 5)) << "on Mar 5, 2024";
    QTest::newRow("past whole month") << AppDateRange(QDate(2024, 3, 1), QDate(2024, 3, 31)) << "in March 2024";
    QTest::newRow("last month") << AppDateRange(QDate(2025, 2, 1), QDate(2025, 2, 28)) << "in February 2025";
    QTest::newRow("month short of its end") << AppDateRange(QDate(2024, 3, 1), QDate(2024, 3, 30))
                                            << "from Mar 1 - Mar 30, 2024";
    QTest::newRow("across years") << AppDateRange(QDate(2023, 12, 28), QDate(2024, 1, 3))
                                  << "from Dec 28, 2023 - Jan 3, 2024";
  }
  void phrase() {
    QFETCH(AppDateRange, period);
    QFETCH(QString, phrase);
    QCOMPARE(ReportsPeriodX::phrase(period), phrase);
  }

  // The period starts on the company's month; the bounded and all-time ranges end on the
  // machine's date; a complete period is bounded as it is.
  void controllerRanges() {
    const AppDateRange march(QDate(2025, 3, 1), QDate(2025, 3, 31));
    const AppDateRange allTime(QDate(2000, 1, 1), QDate(2025, 2, 28));
    ReportsController controller;
    QCOMPARE(controller.period(), march);
    QCOMPARE(controller._resolvedRange(), march);
    QCOMPARE(controller._boundedRange(), march);
    QCOMPARE(controller.chartGranularity(), QStringLiteral("weekly"));
    QCOMPARE(ReportsController::_allTimeRange(), allTime);
    QCOMPARE(ReportsController::_boundedRangeFor(AppDateRange()), allTime);
    QCOMPARE(ReportsController::_boundedRangeFor(AppDateRange(QDate(2024, 5, 1), std::nullopt)), allTime);
    QCOMPARE(ReportsController::_boundedRangeFor(AppDateRange(std::nullopt, QDate(2024, 5, 1))), allTime);
    const AppDateRange custom(QDate(2024, 5, 1), QDate(2024, 5, 9));
    QCOMPARE(ReportsController::_boundedRangeFor(custom), custom);

    controller.setPeriod(AppDateRange());  // no context yet: the period changes, nothing loads
    QCOMPARE(controller._resolvedRange(), AppDateRange());
    QCOMPARE(controller._boundedRange(), allTime);
    QCOMPARE(controller.chartGranularity(), QStringLiteral("yearly"));

    // Read at each call: an hour later the machine is on 1 March too.
    ClockOverride later(QDateTime(QDate(2025, 3, 1), QTime(5, 0), Qt::UTC));
    QCOMPARE(ReportsController::_allTimeRange(), AppDateRange(QDate(2000, 1, 1), QDate(2025, 3, 1)));
  }

 private:
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
};

}  // namespace reports_rules_test

TAVORO_TEST_MAIN(reports_rules_test::TstReportsRules)
#include "tst_reports_rules.moc"
