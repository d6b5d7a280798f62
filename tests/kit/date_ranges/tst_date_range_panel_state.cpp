/*
 * Replays short event scripts against AppDateRangePanelState and compares the draft, preset, mode,
 * calendar selection and shown months that result. A row of events_data() gives an opening value
 * and a script; events() builds the state, hands the script to runPanelEvents() and turns the
 * outcome back into text for comparison. The remaining tests call the state directly for what a
 * script can't show: return values, month cells, arrows and partial calendar events. Today is
 * passed to the constructor, so no test here overrides a clock.
 */
#include "date_range_test_text.h"
#include "shared/date_range/app_date_range_panel_state.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::date_range_test;

namespace {

using PanelP = AppDateRangePreset;
using PanelM = AppDateRangeMode;

// The three-month preset is left out on purpose of the list only: scripts name presets by enum
// value, not by position here. So "preset 7" is All Time although this list has seven entries, 0
// to 6.
const QList<PanelP> kListPresets{PanelP::today, PanelP::last3Days, PanelP::thisWeek, PanelP::thisMonth, PanelP::last6Months, PanelP::year, PanelP::all};
const QList<PanelM> kAllModes{PanelM::range, PanelM::day, PanelM::month};

// Events, separated by ";": "click <day>", "mode range|day|month", "preset <index in the
// preset table>", "shift <n>", "year <n>", "pick <month>".
void runPanelEvents(AppDateRangePanelState& state, const QString& events) {
  // An empty script yields no parts, so the opening rows compare the state exactly as the
  // constructor left it.
  for (const QString& raw : events.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    // Scripts put a space after ";". Without trimming, " click 2024-03-14" would split into an
    // empty verb followed by "click", and the event would be reported as unknown.
    const QStringList parts = raw.trimmed().split(QLatin1Char(' '));
    const QString& verb = parts[0];
    // value() gives an empty string when the event has no argument, where indexing would be out of
    // range.
    const QString arg = parts.value(1);
    if (verb == QLatin1String("click")) {
      state.clickDay(day(arg));
    } else if (verb == QLatin1String("mode")) {
      // Words other than "day" and "month" select range mode.
      state.switchMode(arg == QLatin1String("day") ? PanelM::day : arg == QLatin1String("month") ? PanelM::month : PanelM::range);
    } else if (verb == QLatin1String("preset")) {
      state.applyPreset(PanelP(arg.toInt()));
    } else if (verb == QLatin1String("shift")) {
      state.shiftMonths(arg.toInt());
    } else if (verb == QLatin1String("year")) {
      // The number is a step from the year the grid shows, not a year: "year -1" on 2024 shows
      // 2023.
      state.stepGridYear(arg.toInt());
    } else if (verb == QLatin1String("pick")) {
      // The result is dropped here, so a refused pick shows up only as an unchanged draft. The
      // tests that need the return value call pickMonth() themselves.
      state.pickMonth(arg.toInt());
    } else {
      // QFAIL marks the test as failed and returns from this helper only: the rest of the script
      // is skipped, but the comparisons in events() still follow.
      QFAIL(qPrintable(QStringLiteral("unknown event ") + raw));
    }
  }
}

// A "single" must have a start, which is dereferenced unchecked; its end is not read. A range goes
// through text(), so a missing end leaves its side of the ".." blank.
QString selectionText(const AppDateRangeCalendarSelection& s) {
  switch (s.kind) {
    case AppDateRangeCalendarSelection::Kind::none: return QStringLiteral("none");
    case AppDateRangeCalendarSelection::Kind::single: return QStringLiteral("single ") + s.start->toString(Qt::ISODate);
    case AppDateRangeCalendarSelection::Kind::range: return QStringLiteral("range ") + text(AppDateRange(s.start, s.end));
  }
  // Reached only if kind holds none of the enum's three values.
  return {};
}

}  // namespace

// Qt Test runs the private slots as tests and calls a slot ending in "_data" first to fill the
// table for the slot it is named after.
class DateRangePanelStateTest : public QObject {
  Q_OBJECT

 private slots:
  // Company today is Sunday 10 March 2024 throughout.
  void events_data() {
    // The cells of each row below must follow the order and types of these columns, and QFETCH
    // looks them up by these names. A bare text literal is accepted for a QString column.
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("monthOnly");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("draft");
    QTest::addColumn<int>("preset");  // -1: none
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("leftMonth");

    // Opening
    QTest::newRow("open empty: All Time, range mode, this month and the next")
        << "" << false << "" << "" << int(PanelP::all) << int(PanelM::range) << "none" << "2024-03-01";
    // The start is dropped as well: the draft is empty and the calendars open on today's March,
    // not on January.
    QTest::newRow("open incomplete: treated as empty")
        << "2024-01-05.." << false << "" << "" << int(PanelP::all) << int(PanelM::range) << "none" << "2024-03-01";
    QTest::newRow("open a whole month: month mode")
        << "2024-01-01..2024-01-31" << false << "" << "2024-01-01..2024-01-31" << -1 << int(PanelM::month)
        << "range 2024-01-01..2024-01-31" << "2024-01-01";
    // The same day gives "single" in day mode but "range" with equal ends in range mode, as the
    // first-click rows show.
    QTest::newRow("open one day: day mode")
        << "2024-03-05..2024-03-05" << false << "" << "2024-03-05..2024-03-05" << -1 << int(PanelM::day)
        << "single 2024-03-05" << "2024-03-01";
    QTest::newRow("open today: the Today preset")
        << "2024-03-10..2024-03-10" << false << "" << "2024-03-10..2024-03-10" << int(PanelP::today) << int(PanelM::day)
        << "single 2024-03-10" << "2024-03-01";
    // This Month is recognised although this chooser is built with an empty preset list.
    QTest::newRow("month-only opened empty: current month drafted, nothing applied")
        << "" << true << "" << "2024-03-01..2024-03-31" << int(PanelP::thisMonth) << int(PanelM::month) << "range 2024-03-01..2024-03-31"
        << "2024-03-01";

    // Range clicks
    QTest::newRow("first click: a one-day range")
        << "" << false << "click 2024-03-08" << "2024-03-08..2024-03-08" << -1 << int(PanelM::range)
        << "range 2024-03-08..2024-03-08" << "2024-03-01";
    QTest::newRow("first click on today lights Today")
        << "" << false << "click 2024-03-10" << "2024-03-10..2024-03-10" << int(PanelP::today) << int(PanelM::range)
        << "range 2024-03-10..2024-03-10" << "2024-03-01";
    // The first click lights Today, as in the row before; the second makes the span 10 to 14
    // March, which matches no preset, so the highlight has to go out again.
    QTest::newRow("second click later: the span")
        << "" << false << "click 2024-03-10; click 2024-03-14" << "2024-03-10..2024-03-14" << -1 << int(PanelM::range)
        << "range 2024-03-10..2024-03-14" << "2024-03-01";
    // 8 to 10 March is also "Last 3 days": matching tries every preset, offered or not.
    QTest::newRow("second click earlier: the earlier day starts")
        << "" << false << "click 2024-03-10; click 2024-03-08" << "2024-03-08..2024-03-10" << int(PanelP::last3Days)
        << int(PanelM::range)
        << "range 2024-03-08..2024-03-10" << "2024-03-01";
    // The second day lies in April, shown on the right. Clicking there must not move the
    // calendars, so March stays on the left.
    QTest::newRow("second click in the right calendar")
        << "" << false << "click 2024-03-20; click 2024-04-12" << "2024-03-20..2024-04-12" << -1 << int(PanelM::range)
        << "range 2024-03-20..2024-04-12" << "2024-03-01";
    // The second click completes the span, so the next one is a first click again and drops both
    // old ends.
    QTest::newRow("third click starts over")
        << "" << false << "click 2024-03-10; click 2024-03-14; click 2024-03-20" << "2024-03-20..2024-03-20" << -1
        << int(PanelM::range) << "range 2024-03-20..2024-03-20" << "2024-03-01";
    // An opened span counts as complete, so one click replaces it. It does not stretch 5 to 9
    // February out to the 12th.
    QTest::newRow("a click on an opened span starts over")
        << "2024-02-05..2024-02-09" << false << "click 2024-02-12" << "2024-02-12..2024-02-12" << -1 << int(PanelM::range)
        << "range 2024-02-12..2024-02-12" << "2024-02-01";
    // The mode stays range here, although the same one-day value would open in day mode.
    QTest::newRow("same day twice stays one day")
        << "" << false << "click 2024-03-08; click 2024-03-08" << "2024-03-08..2024-03-08" << -1 << int(PanelM::range)
        << "range 2024-03-08..2024-03-08" << "2024-03-01";
    // The second click replaces the 7th; in range mode the same two clicks would give 7 to 12
    // March.
    QTest::newRow("day mode: each click one day")
        << "2024-03-05..2024-03-05" << false << "click 2024-03-07; click 2024-03-12" << "2024-03-12..2024-03-12"
        << -1 << int(PanelM::day) << "single 2024-03-12" << "2024-03-01";

    // Mode switches
    QTest::newRow("range to day keeps the start")
        << "2024-02-05..2024-02-09" << false << "mode day" << "2024-02-05..2024-02-05" << -1 << int(PanelM::day)
        << "single 2024-02-05" << "2024-02-01";
    QTest::newRow("range to month takes the whole month")
        << "2024-02-05..2024-02-09" << false << "mode month" << "2024-02-01..2024-02-29" << -1 << int(PanelM::month)
        << "range 2024-02-01..2024-02-29" << "2024-02-01";
    // Going through month mode widens the draft for good: the 5 to 9 February it started from does
    // not come back.
    QTest::newRow("month back to range keeps the month")
        << "2024-02-05..2024-02-09" << false << "mode month; mode range" << "2024-02-01..2024-02-29" << -1
        << int(PanelM::range) << "range 2024-02-01..2024-02-29" << "2024-02-01";
    QTest::newRow("empty to day anchors on today")
        << "" << false << "mode day" << "2024-03-10..2024-03-10" << int(PanelP::today) << int(PanelM::day)
        << "single 2024-03-10" << "2024-03-01";
    QTest::newRow("empty to month: this month")
        << "" << false << "mode month" << "2024-03-01..2024-03-31" << int(PanelP::thisMonth) << int(PanelM::month)
        << "range 2024-03-01..2024-03-31" << "2024-03-01";
    // The shift alone leaves July 2024 on the left. Switching to the mode already in use still
    // counts as a switch and returns to February.
    QTest::newRow("a mode switch brings the anchor's month back")
        << "2024-02-05..2024-02-09" << false << "shift 5; mode range" << "2024-02-05..2024-02-09" << -1
        << int(PanelM::range) << "range 2024-02-05..2024-02-09" << "2024-02-01";

    // Presets
    QTest::newRow("This Month turns to month mode")
        << "" << false << "preset 3" << "2024-03-01..2024-03-31" << int(PanelP::thisMonth) << int(PanelM::month)
        << "range 2024-03-01..2024-03-31" << "2024-03-01";
    QTest::newRow("Today turns to day mode")
        << "2024-01-02..2024-01-09" << false << "preset 0" << "2024-03-10..2024-03-10" << int(PanelP::today) << int(PanelM::day)
        << "single 2024-03-10" << "2024-03-01";
    // The six months include the current one, October to March, and the span ends today, not on 31
    // March. It is longer than the two calendars, so its start decides what is shown.
    QTest::newRow("Last 6 Months shows its first month")
        << "" << false << "preset 5" << "2023-10-01..2024-03-10" << int(PanelP::last6Months) << int(PanelM::range)
        << "range 2023-10-01..2024-03-10" << "2023-10-01";
    // The shift moves January to April. All Time leaves no date to show, so April stays instead of
    // jumping back to today's month.
    QTest::newRow("All Time clears and keeps the shown months")
        << "2024-01-02..2024-01-09" << false << "shift 3; preset 7" << "" << int(PanelP::all) << int(PanelM::range) << "none"
        << "2024-04-01";

    // Month shifts
    QTest::newRow("shifts roll over the year and keep the draft")
        << "2024-02-05..2024-02-09" << false << "shift -1; shift -1; shift -1" << "2024-02-05..2024-02-09" << -1
        << int(PanelM::range) << "range 2024-02-05..2024-02-09" << "2023-11-01";
    // 24 months after March 2024 is March 2026, beyond the last allowed day of 30 June 2025. The
    // bounds limit which months can be picked, not which can be shown.
    QTest::newRow("shifts pass the bounds")
        << "" << false << "shift 24" << "" << int(PanelP::all) << int(PanelM::range) << "none" << "2026-03-01";

    // Month grid
    QTest::newRow("picking a month of another year")
        << "" << false << "mode month; year -1; pick 11" << "2023-11-01..2023-11-30" << -1 << int(PanelM::month)
        << "range 2024-03-01..2024-03-31" << "2023-11-01";
    // The grid is on 2025, where 1 July falls after the last allowed day, 30 June 2025. The
    // refused pick leaves draft, preset and left month as they were.
    QTest::newRow("a disabled month ignores the pick")
        << "" << false << "mode month; year 1; pick 7" << "2024-03-01..2024-03-31" << int(PanelP::thisMonth)
        << int(PanelM::month) << "range 2024-03-01..2024-03-31" << "2024-03-01";
  }
  void events() {
    QFETCH(QString, value);
    QFETCH(bool, monthOnly);
    QFETCH(QString, events);
    QFETCH(QString, draft);
    QFETCH(int, preset);
    QFETCH(int, mode);
    QFETCH(QString, selection);
    QFETCH(QString, leftMonth);
    // Bounds 1 Jan 2014 to 30 Jun 2025; month-only is the market basket's chooser (no presets).
    AppDateRangePanelState state(range(value), monthOnly ? QList<PanelP>{} : kListPresets,
                                 monthOnly ? QList<PanelM>{PanelM::month} : kAllModes, day(QStringLiteral("2014-01-01")),
                                 day(QStringLiteral("2025-06-30")), day(QStringLiteral("2024-03-10")));
    // Must run between construction and the comparisons, which all read the final state; steps in
    // between are not checked.
    runPanelEvents(state, events);
    QCOMPARE(text(state.draft()), draft);
    // No preset becomes -1, which can't be mistaken for Today, whose value is 0.
    QCOMPARE(state.preset() ? int(*state.preset()) : -1, preset);
    QCOMPARE(int(state.mode()), mode);
    QCOMPARE(selectionText(state.calendarSelection()), selection);
    QCOMPARE(state.leftMonth(), day(leftMonth));
    // The right calendar follows the left by one month, also over a year's end: December 2023
    // pairs with January 2024.
    QCOMPARE(state.rightMonth(), day(leftMonth).addMonths(1));
  }

  // One day would call for day mode, which is not in the list, so the state takes the first mode
  // that is and widens 14 February to 1 to 29 February.
  void openingFallsBackToTheFirstAllowedMode() {
    // A one-day value on a month-only chooser opens on that day's whole month.
    AppDateRangePanelState state(range(QStringLiteral("2024-02-14..2024-02-14")), {}, {PanelM::month},
                                 day(QStringLiteral("2014-01-01")), day(QStringLiteral("2025-12-31")),
                                 day(QStringLiteral("2024-03-10")));
    QCOMPARE(state.mode(), PanelM::month);
    QCOMPARE(text(state.draft()), QStringLiteral("2024-02-01..2024-02-29"));
    QVERIFY(state.monthOnly());
    // With a single mode there is nothing to switch between.
    QVERIFY(!state.showsModeControl());
    QCOMPARE(state.gridYear(), 2024);
    // Picking a month in month-only use applies at once.
    QVERIFY(state.pickMonth(5));
    // The pick combines the month with the grid's year, 2024, and replaces the whole draft.
    QCOMPARE(text(state.draft()), QStringLiteral("2024-05-01..2024-05-31"));
  }

  // The bounds are 1 January 2015 and 15 June 2024, so both ends of the year arrows and a partly
  // allowed last month can be checked.
  void monthGridBoundsAndArrows() {
    AppDateRangePanelState state(range({}), kListPresets, kAllModes, day(QStringLiteral("2015-01-01")),
                                 day(QStringLiteral("2024-06-15")), day(QStringLiteral("2024-03-10")));
    // With an empty draft the switch settles on today's month, which is why March 2024 is selected
    // and current below.
    state.switchMode(PanelM::month);
    // monthOnly() tells which modes are allowed, not which one is active.
    QVERIFY(!state.monthOnly());
    QVERIFY(!state.canShowNextYear());
    QVERIFY(state.canShowPreviousYear());
    QVERIFY(state.monthCell(3).selected);
    QVERIFY(state.monthCell(3).current);
    QVERIFY(!state.monthCell(6).disabled);  // its 1st is within the bounds
    QVERIFY(state.monthCell(7).disabled);
    // A refused pick returns false and, as the next check shows, leaves the draft alone.
    QVERIFY(!state.pickMonth(7));
    QCOMPARE(text(state.draft()), QStringLiteral("2024-03-01..2024-03-31"));
    state.stepGridYear(1);  // arrow hidden: no change
    QCOMPARE(state.gridYear(), 2024);
    // Twenty steps back from 2024 would reach 2004, so the lower bound has to stop them on the
    // way.
    for (int i = 0; i < 20; ++i) state.stepGridYear(-1);
    QCOMPARE(state.gridYear(), 2015);  // stops at the year of minDate
    QVERIFY(!state.canShowPreviousYear());
    // 1 January 2015 is minDate itself: the bound is inclusive.
    QVERIFY(!state.monthCell(1).disabled);
    QVERIFY(!state.monthCell(3).selected);  // the draft's March is of 2024
    QVERIFY(!state.monthCell(3).current);
    // A minDate mid-month still leaves its month enabled; the month before it is not.
    AppDateRangePanelState midMonth(range({}), kListPresets, kAllModes, day(QStringLiteral("2024-02-10")),
                                    day(QStringLiteral("2025-12-31")), day(QStringLiteral("2024-03-10")));
    midMonth.switchMode(PanelM::month);
    // 1 February lies before minDate, 10 February, so testing only a month's 1st against both
    // bounds would wrongly disable it.
    QVERIFY(!midMonth.monthCell(2).disabled);
    QVERIFY(midMonth.monthCell(1).disabled);
  }

  // Sends partial selections straight to calendarChanged() and checks that isSyncing() reads false
  // before the first and after the last.
  void ownUpdatesAreIgnoredWhileSyncing() {
    AppDateRangePanelState state(range({}), kListPresets, kAllModes, day(QStringLiteral("2014-01-01")),
                                 day(QStringLiteral("2025-12-31")), day(QStringLiteral("2024-03-10")));
    QVERIFY(!state.isSyncing());
    // A range event without a start, or of no kind, changes nothing.
    state.calendarChanged(AppDateRangeCalendarSelection::span(std::nullopt, day(QStringLiteral("2024-03-02"))));
    state.calendarChanged({});
    // An empty draft reads as "", so a lone end or an empty selection has not created a range.
    QCOMPARE(text(state.draft()), QString());
    // A lone start from a calendar is completed to one day.
    state.calendarChanged(AppDateRangeCalendarSelection::span(day(QStringLiteral("2024-03-02")), std::nullopt));
    // The missing end is filled with the start, so the draft never holds the half-open span that
    // was sent.
    QCOMPARE(text(state.draft()), QStringLiteral("2024-03-02..2024-03-02"));
    QVERIFY(!state.isSyncing());
  }
};

// The .moc file included next holds the meta-object code for the Q_OBJECT class above. It is
// needed because the class is declared in a .cpp file, and it must come after the class.
TAVORO_TEST_MAIN(DateRangePanelStateTest)
#include "tst_date_range_panel_state.moc"
