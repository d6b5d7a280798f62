/*
 * Checks the date range rules that need no panel: month arithmetic, preset periods, labels, modes,
 * preset matching, equality and filter chips. Most tests are tables whose ranges are written as
 * short texts, parsed by range() and, where a range is the result, printed by text(). Tests that
 * depend on today first set a ClockOverride from a UTC instant built by utc(), since the functions
 * under test take no date for today. The instant used most, 16:30 UTC on 28 February 2025, already
 * falls on 1 March in company time, so using the UTC date would fail.
 */
#include "app/helpers/app_clock.h"
#include "date_range_test_text.h"
#include "shared/date_range/app_date_range.h"
#include "shared/date_range/app_date_range_panel_state.h"
#include "test_registry.h"

#include <QtTest>

#include <unordered_set>

using namespace tavoro;
using namespace tavoro::date_range_test;

namespace {

using RuleP = AppDateRangePreset;
using RuleM = AppDateRangeMode;

// The company has no zone name, so company time is UTC+08:00.
QDateTime utc(const QString& iso) {
  // The text carries no offset, so it is parsed as local time. setTimeSpec() then relabels it as
  // UTC and keeps the digits, so 16:30 stays 16:30 on any machine; toUTC() would shift it by the
  // machine's offset.
  QDateTime t = QDateTime::fromString(iso, Qt::ISODate);
  t.setTimeSpec(Qt::UTC);
  return t;
}

}  // namespace

class DateRangeRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this once before the first test, so the German default is in force for all of
  // them. The English names expected below, such as "April 2024", would fail if labels used the
  // default locale.
  void initTestCase() {
    // Labels must not follow the machine's language.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }

  // Months and days outside their usual range are carried over, not rejected.
  void monthArithmeticRollsAcrossYears_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("dayOfMonth");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << 2025 << 3 << 5 << "2025-03-05";
    // One day before 1 March 2025, which gives a month's last day without knowing its length.
    QTest::newRow("day 0 is the last day of the month before") << 2025 << 3 << 0 << "2025-02-28";
    QTest::newRow("day 0 of March in a leap year") << 2024 << 3 << 0 << "2024-02-29";
    // Month 13 of 2024 is January 2025, and its day 0 is the day before 1 January.
    QTest::newRow("month 13, day 0 is 31 December") << 2024 << 13 << 0 << "2024-12-31";
    QTest::newRow("month 0 is December before") << 2025 << 0 << 1 << "2024-12-01";
    // Counting back from month 0, December 2024: -1 is November, -2 October, -3 September.
    QTest::newRow("month -3 is September before") << 2025 << -3 << 1 << "2024-09-01";
    QTest::newRow("month -12 is January before") << 2025 << -12 << 1 << "2023-12-01";
    // 25 is two full years and one month, so January two years on.
    QTest::newRow("month 25") << 2025 << 25 << 1 << "2027-01-01";
    // Unlike QDate::addMonths, day 31 of a 30-day month runs on into the next one.
    QTest::newRow("day past the month's end runs on") << 2025 << 4 << 31 << "2025-05-01";
  }
  void monthArithmeticRollsAcrossYears() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, dayOfMonth);
    QFETCH(QString, expected);
    QCOMPARE(appCalendarDate(year, month, dayOfMonth), day(expected));
  }

  void presetsResolveInCompanyTime_data() {
    QTest::addColumn<QString>("now");  // UTC instant
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("expected");
    // 16:30 UTC on Friday 28 February is already Saturday 1 March 2025 in the company.
    const QString lateFeb = QStringLiteral("2025-02-28T16:30:00");
    // 16:30 UTC plus 8 hours is 00:30 the next day.
    QTest::newRow("today is the company's date") << lateFeb << int(RuleP::today) << "2025-03-01..2025-03-01";
    QTest::newRow("last 3 days counts today, across February")
        << lateFeb << int(RuleP::last3Days) << "2025-02-27..2025-03-01";
    // Weeks run from Sunday to Saturday, so today is the last day here and the start lies in the
    // month before.
    QTest::newRow("this week on a Saturday: Sun 23 Feb - Sat 1 Mar")
        << lateFeb << int(RuleP::thisWeek) << "2025-02-23..2025-03-01";
    // This month, this week and this year cover the whole period, including days still to come;
    // the "last" presets stop at today.
    QTest::newRow("this month runs to its end") << lateFeb << int(RuleP::thisMonth) << "2025-03-01..2025-03-31";
    // The current month counts as one of the three: January, February and the one day of March so
    // far.
    QTest::newRow("last 3 months from January") << lateFeb << int(RuleP::last3Months) << "2025-01-01..2025-03-01";
    QTest::newRow("last 6 months back into last year")
        << lateFeb << int(RuleP::last6Months) << "2024-10-01..2025-03-01";
    QTest::newRow("this year") << lateFeb << int(RuleP::year) << "2025-01-01..2025-12-31";
    QTest::newRow("all time is empty") << lateFeb << int(RuleP::all) << "";
    // Wednesday 15 January 2025.
    const QString midJan = QStringLiteral("2025-01-15T04:00:00");
    QTest::newRow("mid-week: Sunday to Saturday") << midJan << int(RuleP::thisWeek) << "2025-01-12..2025-01-18";
    QTest::newRow("last 3 months over the year") << midJan << int(RuleP::last3Months) << "2024-11-01..2025-01-15";
    // Six months with January counted: August to December 2024 and January 2025, so the start must
    // go back a year.
    QTest::newRow("last 6 months over the year") << midJan << int(RuleP::last6Months) << "2024-08-01..2025-01-15";
    QTest::newRow("January ends on the 31st") << midJan << int(RuleP::thisMonth) << "2025-01-01..2025-01-31";
    // Sunday 12 January 2025 (company), the week starts that day.
    QTest::newRow("on a Sunday the week starts today")
        << "2025-01-12T01:00:00" << int(RuleP::thisWeek) << "2025-01-12..2025-01-18";
    QTest::newRow("leap February ends on the 29th")
        << "2024-02-10T01:00:00" << int(RuleP::thisMonth) << "2024-02-01..2024-02-29";
    // 15:59 UTC is still 23:59 the day before in the company.
    QTest::newRow("one minute before company midnight")
        << "2025-02-28T15:59:00" << int(RuleP::today) << "2025-02-28..2025-02-28";
    QTest::newRow("December's next month is January")
        << "2024-12-20T01:00:00" << int(RuleP::thisMonth) << "2024-12-01..2024-12-31";
  }
  void presetsResolveInCompanyTime() {
    QFETCH(QString, now);
    QFETCH(int, preset);
    QFETCH(QString, expected);
    // Has to be set before resolve() runs and kept as a named variable, so that it is still alive
    // during the call.
    ClockOverride clock(utc(now));
    QCOMPARE(text(AppDateRangePresetX::resolve(RuleP(preset))), expected);
  }

  void labels_data() {
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("label");
    // Company today: Saturday 1 March 2025.
    QTest::newRow("today") << "2025-03-01..2025-03-01" << "Today";
    // A matching preset wins over the month's name: this would otherwise read "March 2025".
    QTest::newRow("the current month") << "2025-03-01..2025-03-31" << "This Month";
    QTest::newRow("the week") << "2025-02-23..2025-03-01" << "This Week";
    QTest::newRow("a preset a chooser may not offer") << "2025-02-27..2025-03-01" << "Last 3 days";
    QTest::newRow("empty") << "" << "All Time";
    // A range with one end missing is labelled like the empty one, and the date it does have is
    // not shown.
    QTest::newRow("start only") << "2025-02-03.." << "All Time";
    QTest::newRow("end only") << "..2025-02-03" << "All Time";
    QTest::newRow("one other day") << "2024-03-05..2024-03-05" << "Mar 5, 2024";
    QTest::newRow("a whole other month") << "2024-04-01..2024-04-30" << "April 2024";
    QTest::newRow("leap February") << "2024-02-01..2024-02-29" << "February 2024";
    // One day short of the whole month, so it is written as a span, with the year given once at
    // the end.
    QTest::newRow("not the month's last day") << "2024-04-01..2024-04-29" << "Apr 1 - Apr 29, 2024";
    QTest::newRow("same year") << "2024-03-05..2024-03-09" << "Mar 5 - Mar 9, 2024";
    QTest::newRow("across years") << "2023-12-28..2024-01-03" << "Dec 28, 2023 - Jan 3, 2024";
    // The month name is for exactly one month; two whole ones are written as days.
    QTest::newRow("two whole months") << "2024-04-01..2024-05-31" << "Apr 1 - May 31, 2024";
  }
  void labels() {
    QFETCH(QString, range);
    QFETCH(QString, label);
    ClockOverride clock(utc(QStringLiteral("2025-02-28T16:30:00")));
    // The fetched variable is also called range and hides the helper function, hence the qualified
    // call.
    QCOMPARE(formatAppDateRangeLabel(date_range_test::range(range)), label);
  }

  // Both functions are checked on the same ranges: a full month gives month mode, a single day
  // gives day mode and the rest, incomplete ranges included, give range mode.
  void fullMonthsAndModes_data() {
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("fullMonth");
    QTest::addColumn<int>("mode");
    QTest::newRow("April") << "2024-04-01..2024-04-30" << true << int(RuleM::month);
    QTest::newRow("1 to 29 April") << "2024-04-01..2024-04-29" << false << int(RuleM::range);
    QTest::newRow("2 to 30 April") << "2024-04-02..2024-04-30" << false << int(RuleM::range);
    QTest::newRow("April into May") << "2024-04-01..2024-05-31" << false << int(RuleM::range);
    // Starts on a 1st and ends on the last day of an April, so comparing the month numbers without
    // the year would take it for one month.
    QTest::newRow("April to April next year") << "2024-04-01..2025-04-30" << false << int(RuleM::range);
    QTest::newRow("one day") << "2024-04-01..2024-04-01" << false << int(RuleM::day);
    QTest::newRow("start only") << "2024-04-01.." << false << int(RuleM::range);
    QTest::newRow("empty") << "" << false << int(RuleM::range);
  }
  void fullMonthsAndModes() {
    QFETCH(QString, range);
    QFETCH(bool, fullMonth);
    QFETCH(int, mode);
    QCOMPARE(isAppDateRangeFullMonth(date_range_test::range(range)), fullMonth);
    QCOMPARE(int(appDateRangeModeOf(date_range_test::range(range))), mode);
  }

  void matchingTriesEveryPresetInOrder() {
    // Every preset's own period is recognised as that preset; nearby periods are not.
    ClockOverride clock(utc(QStringLiteral("2025-02-28T16:30:00")));
    // On this day the eight periods all differ, so each can be traced back to its own preset. All
    // Time takes part too: it resolves to the empty range, which must match it again.
    for (RuleP preset : AppDateRangePresetX::all()) {
      QCOMPARE(matchAppDateRangePreset(AppDateRangePresetX::resolve(preset)), preset);
    }
    // Matching is stricter than labelling: this range is labelled "All Time" but is not that
    // preset.
    QCOMPARE(matchAppDateRangePreset(range(QStringLiteral("2025-02-03.."))), std::nullopt);
    QCOMPARE(matchAppDateRangePreset(range(QStringLiteral("2025-02-02..2025-03-01"))), std::nullopt);
  }

  // Only the days count in comparison and hash; the times given to fromDateTimes() are dropped.
  void equalAndHashedByDay() {
    const QDate mar5 = day(QStringLiteral("2024-03-05"));
    const QDate mar9 = day(QStringLiteral("2024-03-09"));
    const AppDateRange morning = AppDateRange::fromDateTimes(QDateTime(mar5, QTime(8, 0)), QDateTime(mar9, QTime(1, 0)));
    const AppDateRange evening = AppDateRange::fromDateTimes(QDateTime(mar5, QTime(23, 59)), QDateTime(mar9, QTime(0, 0)));
    QCOMPARE(morning, evening);
    // Equal ranges must have equal hashes, or the set below could keep both.
    QCOMPARE(qHash(morning), qHash(evening));
    QCOMPARE(text(morning), QStringLiteral("2024-03-05..2024-03-09"));
    QVERIFY(range({}) != range(QStringLiteral("2024-03-05..")));
    // The same date as start and as end makes two different ranges.
    QVERIFY(range(QStringLiteral("2024-03-05..")) != range(QStringLiteral("..2024-03-05")));
    QVERIFY(AppDateRange(QDate(), QDate()).isEmpty());  // invalid dates count as missing
    std::unordered_set<AppDateRange> set{morning, evening, range({}), range(QStringLiteral("2024-03-05.."))};
    // Four ranges go in, but morning and evening are equal, so three remain.
    QCOMPARE(set.size(), size_t(3));
  }

  void filterChips() {
    ClockOverride clock(utc(QStringLiteral("2025-02-28T16:30:00")));
    // A range with only an end yields no chip, just like the empty one.
    QVERIFY(appDateRangeFilterChips(range(QStringLiteral("..2024-03-09")), [] {}).isEmpty());
    QVERIFY(appDateRangeFilterChips(range({}), [] {}).isEmpty());
    int removed = 0;
    // The callback captures the counter by reference, so the counter must outlive the chips.
    const QList<ActiveFilter> chips = appDateRangeFilterChips(range(QStringLiteral("2024-03-05..2024-03-09")), [&] { ++removed; });
    QCOMPARE(chips.size(), 1);
    QCOMPARE(chips[0].label, QStringLiteral("Date: Mar 5 - Mar 9, 2024"));
    chips[0].onRemove();
    // Exactly 1 shows that building the chip did not run the callback and that onRemove() ran it
    // once.
    QCOMPARE(removed, 1);
    // The chip's text is "Date: " followed by the usual label, preset names included.
    QCOMPARE(appDateRangeFilterChips(range(QStringLiteral("2025-03-01..2025-03-31")), [] {})[0].label,
             QStringLiteral("Date: This Month"));
  }
};

// As the class is declared in this .cpp file, its .moc has to be included after it.
TAVORO_TEST_MAIN(DateRangeRulesTest)
#include "tst_date_range_rules.moc"
