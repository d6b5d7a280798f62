// The range panel, the range button with its popover and sheet, and the app-bar icon button,
// driven with the mouse on a real window. The company is at +08:00; today there is Saturday
// 1 March 2025.
#include "kit/date_time_fields/date_field_test_helpers.h"
#include "overlay_test_window.h"

#include "app/helpers/app_clock.h"
#include "date_range_test_text.h"
#include "test_registry.h"
#include "widgets/shared/date_range/app_date_range_calendar.h"
#include "widgets/shared/date_range/app_date_range_panel.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/buttons/app_segmented_control.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;
using namespace tavoro::date_range_test;

namespace {

// Zeroes the three date range durations on top of the instant overlay timings, so opening and
// closing need no real waiting. closingRunsItsMotion starts from this set and puts back the one
// duration it measures.
Timings instantDateRanges() {
  Timings t = instantOverlays();
  t.dateRangePopoverMotion = Milliseconds(0);
  t.dateRangeButtonFade = Milliseconds(0);
  t.dateRangeChipReveal = Milliseconds(0);
  return t;
}

// Runs the event loop three times because handling one event can post another, such as a layout
// request after a show. It does not wait for time to pass, so closings are checked with the QTRY
// macros instead.
void settleRanges() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A range button on the window's page, at its left or right edge, whose screen keeps the value
// and counts the reports.
struct RangeButtonPage {
  AppDateRangePicker* picker = nullptr;
  QList<AppDateRange> reported;

  // The picker gets the window as its parent, so the struct keeps only a plain pointer. Build the
  // window first and keep it for as long as the page is used.
  RangeButtonPage(QWidget* window, bool atRight, QList<AppDateRangePreset> presets = AppDateRangePicker::listPresets(),
                  QList<AppDateRangeMode> modes = AppDateRangePicker::allModes(), QString label = QStringLiteral("Date")) {
    picker = new AppDateRangePicker(label, {}, std::move(presets), std::move(modes), window);
    // The callback holds this struct's address, so a page must not be copied or moved once built.
    picker->setOnChanged([this](const AppDateRange& r) {
      reported << r;
      // The button shows the value its owner sets, so the report is passed back here. Without it
      // the check for "Date: This Month" after Apply would have nothing to show.
      picker->setValue(r);
    });
    // The stretch goes on the side opposite the wanted edge and pushes the button there. Index 1
    // puts the row straight after the layout's first item, and the cast relies on the window
    // having a vertical box layout.
    auto* row = new QHBoxLayout();
    if (atRight) row->addStretch(1);
    row->addWidget(picker);
    if (!atRight) row->addStretch(1);
    static_cast<QVBoxLayout*>(window->layout())->insertLayout(1, row);
    settleRanges();
  }

  // Maps the button into window coordinates, the same space the tests map the popover into, so the
  // two rectangles can be compared directly.
  QRect buttonInWindow(QWidget* window) const { return QRect(picker->mapTo(window, QPoint(0, 0)), picker->size()); }
};

}  // namespace

// Qt Test calls init before and cleanup after each test function, and again for each data row, so
// no test inherits another's clock or timings. Functions ending in _data only fill the table for
// the test of the same name.
class DateRangeWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _timings = std::make_unique<TimingsOverride>(instantDateRanges());
    // 16:30 UTC on 28 February plus eight hours is 00:30 on 1 March. The UTC date and the company
    // date differ here, so code that took today from UTC would land in February and fail the "This
    // Month" checks.
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 2, 28), QTime(16, 30), Qt::UTC));
  }
  // Overrides are taken down in the reverse of the order init installed them.
  void cleanup() {
    _clock.reset();
    _timings.reset();
  }

  void popoverPlacement_data() {
    QTest::addColumn<int>("buttonLeft");
    QTest::addColumn<int>("panelWidth");
    QTest::addColumn<bool>("leftwards");
    // Window 1366 wide: leftwards once left + width > 1354.
    QTest::newRow("near the left edge") << 20 << 760 << false;
    // 594 + 760 is exactly 1354, which is 12 short of the window's width and still fits; 595 gives
    // 1355 and flips. The month-only rows meet the same limit with 994 + 360.
    QTest::newRow("exactly at the limit") << 594 << 760 << false;
    QTest::newRow("one past the limit") << 595 << 760 << true;
    QTest::newRow("month-only uses 360") << 994 << 360 << false;
    QTest::newRow("month-only past its limit") << 995 << 360 << true;
  }
  void popoverPlacement() {
    QFETCH(int, buttonLeft);
    QFETCH(int, panelWidth);
    QFETCH(bool, leftwards);
    QCOMPARE(AppDateRangePicker::opensLeftwards(buttonLeft, 1366, panelWidth), leftwards);
    const QRect button(buttonLeft, 100, 180, 40);
    const QRect popover = AppDateRangePicker::popoverRect(button, QSize(panelWidth, 460), leftwards);
    // The button spans 100 to 140 vertically, so 144 leaves a gap of 4 beneath it.
    QCOMPARE(popover.top(), 144);
    // QRect::right() is left + width - 1 for both rectangles, so equal values mean flush edges.
    // For the button at 595 that is 774, which puts a 760-wide popover's left at 15.
    if (leftwards) QCOMPARE(popover.right(), button.right()); else QCOMPARE(popover.left(), button.left());
  }

  // If either the button's position or the window's width is unknown there is nothing to compare,
  // so even 1300, far past the limit, opens rightwards.
  void placementWithoutMeasuresOpensRightwards() {
    QVERIFY(!AppDateRangePicker::opensLeftwards(std::nullopt, 1366, 760));
    QVERIFY(!AppDateRangePicker::opensLeftwards(1300, std::nullopt, 760));
  }

  void buttonText_data() {
    QTest::addColumn<bool>("monthOnly");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("active");
    QTest::newRow("list, empty") << false << "" << "Date: All Time" << false;
    QTest::newRow("list, this month") << false << "2025-03-01..2025-03-31" << "Date: This Month" << true;
    QTest::newRow("list, a span") << false << "2025-01-05..2025-02-03" << "Date: Jan 5 - Feb 3, 2025" << true;
    // A range without an end does not count as a period: the text stays "All Time" and the button
    // inactive.
    QTest::newRow("list, start only") << false << "2025-01-05.." << "Date: All Time" << false;
    // The same March range reads "This Month" when the presets are offered, but is named by month
    // and year when they are not.
    QTest::newRow("month-only, current month by name") << true << "2025-03-01..2025-03-31" << "Month: March 2025"
                                                       << true;
    QTest::newRow("month-only, empty") << true << "" << "Month: All Time" << false;
  }
  void buttonText() {
    QFETCH(bool, monthOnly);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(bool, active);
    AppDateRangePicker picker(monthOnly ? QStringLiteral("Month") : QStringLiteral("Date"), range(value),
                              monthOnly ? QList<AppDateRangePreset>{} : AppDateRangePicker::listPresets(),
                              monthOnly ? QList<AppDateRangeMode>{AppDateRangeMode::month} : AppDateRangePicker::allModes());
    QCOMPARE(picker.text(), text);
    QCOMPARE(picker.isActive(), active);
  }

  // A click opens the 760-wide popover 44 under the button's top, the button turns active even
  // with no period; a click outside closes it, reports nothing and does not reach the page.
  // Apply reports once and closes.
  void popoverOutsideClickAndApply() {
    OverlayTestWindow w(QSize(1366, 768));
    RangeButtonPage page(w.window.get(), false);
    QVERIFY(!page.picker->isActive());
    QTest::mouseClick(page.picker, Qt::LeftButton, {}, QPoint(10, 10));
    settleRanges();
    QVERIFY(page.picker->isOpen());
    QVERIFY(page.picker->isActive());
    QWidget* popover = page.picker->popover();
    QVERIFY(popover);
    const QRect button = page.buttonInWindow(w.window.get());
    const QRect shown(popover->mapTo(w.window.get(), QPoint(0, 0)), popover->size());
    QCOMPARE(shown.top(), button.top() + 44);
    QCOMPARE(shown.left(), button.left());
    QCOMPARE(shown.width(), 760);

    // Outside: the page field lies under the layer and must not take the click.
    w.pageField->clearFocus();
    const QPoint onField = w.pageField->mapTo(w.window.get(), QPoint(5, 5));
    QVERIFY(!shown.contains(onField));
    // QTest delivers a click straight to the widget it is given. Aiming at pageField would bypass
    // the layer above it, so the topmost widget at that point is looked up and clicked, as a real
    // press would do.
    QWidget* under = w.window->childAt(onField);
    QVERIFY(under);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(w.window.get(), onField));
    settleRanges();
    QTRY_VERIFY(!page.picker->isOpen());
    QVERIFY(!page.picker->popover());
    QVERIFY(page.reported.isEmpty());
    QVERIFY(!w.pageField->hasFocus());

    // Apply after "This Month" hands the month back once.
    QTest::mouseClick(page.picker, Qt::LeftButton, {}, QPoint(10, 10));
    settleRanges();
    AppDateRangePanel* panel = page.picker->panel();
    QVERIFY(panel);
    QTest::mouseClick(panel->presetButton(AppDateRangePreset::thisMonth), Qt::LeftButton);
    // Choosing the preset only changes the panel's draft and view; the count checked after Apply
    // shows that it reported nothing by itself.
    QVERIFY(panel->showsMonthGrid());
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton, {}, QPoint(10, 10));
    settleRanges();
    QTRY_VERIFY(!page.picker->isOpen());
    // A count of one also shows that setValue, called from inside the callback, does not report
    // again.
    QCOMPARE(page.reported.size(), 1);
    QCOMPARE(text(page.reported[0]), QStringLiteral("2025-03-01..2025-03-31"));
    QCOMPARE(page.picker->text(), QStringLiteral("Date: This Month"));
  }

  void popoverNearTheRightEdgeOpensLeftwards() {
    OverlayTestWindow w(QSize(1366, 768));
    RangeButtonPage page(w.window.get(), true);
    QTest::mouseClick(page.picker, Qt::LeftButton, {}, QPoint(10, 10));
    settleRanges();
    QWidget* popover = page.picker->popover();
    QVERIFY(popover);
    const QRect button = page.buttonInWindow(w.window.get());
    const QRect shown(popover->mapTo(w.window.get(), QPoint(0, 0)), popover->size());
    QCOMPARE(shown.right(), button.right());
    // Cancel closes without a report.
    QTest::mouseClick(page.picker->panel()->cancelButton(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY(!page.picker->isOpen());
    QVERIFY(page.reported.isEmpty());
  }

  // At the real 300 ms, closing keeps the popover on the layer until the motion ends; a click on
  // the button meanwhile opens nothing new.
  void closingRunsItsMotion() {
    Timings t = instantDateRanges();
    t.dateRangePopoverMotion = Milliseconds(300);
    // This override lies over the one from init and ends with the function, before cleanup removes
    // the outer one.
    TimingsOverride real(t);
    OverlayTestWindow w(QSize(1366, 768));
    RangeButtonPage page(w.window.get(), false);
    page.picker->activate();
    // The opening motion takes 300 ms too, so it is waited out before the close is measured.
    QTest::qWait(350);
    page.picker->closePopover();
    QVERIFY(page.picker->isClosing());
    // 60 ms is well inside the 300 ms run, so the popover must still be there and visible. isOpen
    // also stays true until the motion ends, which is why the end is awaited below.
    QTest::qWait(60);
    QVERIFY(page.picker->popover());
    QVERIFY(page.picker->popover()->isVisible());
    page.picker->activate();  // open: a click closes, and it is already closing
    QTRY_VERIFY_WITH_TIMEOUT(!page.picker->isOpen(), 1000);
    QVERIFY(!page.picker->popover());
    QVERIFY(!page.picker->isClosing());
  }

  // On a phone window the click opens the compact panel in a sheet; its close button reports
  // nothing; Apply reports after the sheet has gone.
  void sheetOnANarrowWindow() {
    OverlayTestWindow w(QSize(390, 844));
    RangeButtonPage page(w.window.get(), false);
    QTest::mouseClick(page.picker, Qt::LeftButton, {}, QPoint(10, 10));
    settleRanges();
    // popover() is null in sheet form while isOpen() and panel() serve both forms, so code that
    // needs the panel should not go through the popover.
    QVERIFY(!page.picker->popover());
    QVERIFY(page.picker->isOpen());
    AppDateRangePanel* panel = page.picker->panel();
    QVERIFY(panel && panel->isCompact());
    // The compact panel has one calendar, and asking for the second gives null.
    QVERIFY(panel->calendar(0) && !panel->calendar(1));
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!w.topRoute());
    QTRY_VERIFY(!page.picker->isOpen());
    QVERIFY(page.reported.isEmpty());

    bool sheetGoneAtReport = false;
    // Replaces the page's own callback to record, at the moment of the report, whether the sheet
    // was already gone. Checking after the event loop had run could not tell which came first.
    page.picker->setOnChanged([&](const AppDateRange& r) {
      page.reported << r;
      sheetGoneAtReport = !w.topRoute() && !page.picker->isOpen();
    });
    QTest::mouseClick(page.picker, Qt::LeftButton, {}, QPoint(10, 10));
    settleRanges();
    panel = page.picker->panel();
    QVERIFY(panel);
    QVERIFY(clickCalendarDay(panel->calendar(0), QDate(2025, 3, 10)));
    // With a single calendar the second day lies on another page, so this also checks that the
    // chosen start survives a change of month.
    QTest::mouseClick(panel->nextMonthButton(), Qt::LeftButton);
    QVERIFY(clickCalendarDay(panel->calendar(0), QDate(2025, 4, 2)));
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_COMPARE(page.reported.size(), 1);
    QCOMPARE(text(page.reported[0]), QStringLiteral("2025-03-10..2025-04-02"));
    QVERIFY(sheetGoneAtReport);
  }

  // The wide panel: the second click may land in the right calendar; the band and ends are
  // painted on both; the month grid hides its arrows at the bounds and disables later months.
  void widePanelClicksAndGrid() {
    OverlayTestWindow w(QSize(1366, 768));
    AppDateRange applied;
    int applies = 0;
    // The window is the panel's parent and deletes it. The last date, 30 June 2025, sets the
    // bounds tested below.
    auto* panel = new AppDateRangePanel({}, AppDateRangePicker::listPresets(), AppDateRangePicker::allModes(),
                                        QDate(2015, 1, 1), QDate(2025, 6, 30), false, w.window.get());
    panel->setOnApply([&](const AppDateRange& r) {
      applied = r;
      ++applies;
    });
    panel->move(10, 60);
    panel->show();
    settleRanges();
    QVERIFY(panel->presetButton(AppDateRangePreset::all)->isChecked());
    QCOMPARE(panel->width(), 760);
    QVERIFY(clickCalendarDay(panel->calendar(0), QDate(2025, 3, 20)));
    QVERIFY(clickCalendarDay(panel->calendar(1), QDate(2025, 4, 4)));
    QCOMPARE(text(panel->state().draft()), QStringLiteral("2025-03-20..2025-04-04"));
    // Both calendars are asked about both ends, whichever month they show, since each has to know
    // the whole range. 31 March lies between the ends, so it is in the band but not selected.
    for (int i = 0; i < 2; ++i) {
      QVERIFY(panel->calendar(i)->dayLook(QDate(2025, 3, 20)).selected);
      QVERIFY(panel->calendar(i)->dayLook(QDate(2025, 4, 4)).selected);
      QVERIFY(panel->calendar(i)->inBand(QDate(2025, 3, 31)));
      QVERIFY(!panel->calendar(i)->dayLook(QDate(2025, 3, 31)).selected);
    }
    // Days past maxDate take no click.
    QTest::mouseClick(panel->nextMonthButton(), Qt::LeftButton);
    QTest::mouseClick(panel->nextMonthButton(), Qt::LeftButton);
    QTest::mouseClick(panel->nextMonthButton(), Qt::LeftButton);
    QCOMPARE(panel->state().leftMonth(), QDate(2025, 6, 1));
    // The click's result is ignored on purpose: what matters is that the draft stays as it was.
    clickCalendarDay(panel->calendar(1), QDate(2025, 7, 3));
    QCOMPARE(text(panel->state().draft()), QStringLiteral("2025-03-20..2025-04-04"));

    QTest::mouseClick(panel->modeControl()->segment(2), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(panel->showsMonthGrid());
    // Switching to months turns the span of 20 March to 4 April into the whole of March, which is
    // also why the "This Month" preset becomes checked.
    QCOMPARE(text(panel->state().draft()), QStringLiteral("2025-03-01..2025-03-31"));
    QVERIFY(panel->presetButton(AppDateRangePreset::thisMonth)->isChecked());
    // The grid starts on 2025, the year of the last date, so there is no later year to go to.
    QVERIFY(panel->nextYearButton()->isHidden());
    // Month buttons are numbered from 1. June is still within the last date and stays enabled;
    // July begins after it.
    QVERIFY(!panel->monthButton(6)->isHidden() && panel->monthButton(6)->isEnabled());
    QVERIFY(!panel->monthButton(7)->isEnabled());
    QTest::mouseClick(panel->previousYearButton(), Qt::LeftButton);
    QCOMPARE(panel->gridYearLabel()->text(), QStringLiteral("2024"));
    // November is past the bound in 2025 but not in 2024, so its button takes the click once the
    // grid shows 2024.
    QTest::mouseClick(panel->monthButton(11), Qt::LeftButton);
    QCOMPARE(text(panel->state().draft()), QStringLiteral("2024-11-01..2024-11-30"));
    QCOMPARE(applies, 0);  // nothing handed back before Apply
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(applies, 1);
    QCOMPARE(text(applied), QStringLiteral("2024-11-01..2024-11-30"));
  }

  // Month-only: no presets, no mode control, no Apply; a month applies at once.
  void monthOnlyPanelAppliesAMonthAtOnce() {
    OverlayTestWindow w(QSize(1366, 768));
    int applies = 0;
    AppDateRange applied;
    auto* panel = new AppDateRangePanel({}, {}, {AppDateRangeMode::month}, QDate(2015, 1, 1), QDate(2025, 3, 31),
                                        false, w.window.get());
    panel->setOnApply([&](const AppDateRange& r) {
      applied = r;
      ++applies;
    });
    panel->show();
    settleRanges();
    QCOMPARE(panel->width(), 360);
    QVERIFY(!panel->modeControl());
    // There is no Apply button here, so the click on a month has to hand the range back itself.
    QVERIFY(!panel->applyButton());
    QVERIFY(panel->showsMonthGrid());
    QCOMPARE(applies, 0);
    // April starts after 31 March, so the click must not report. The February click that follows
    // shows that the same grid does report an allowed month.
    QTest::mouseClick(panel->monthButton(4), Qt::LeftButton);  // after maxDate
    QCOMPARE(applies, 0);
    QTest::mouseClick(panel->monthButton(2), Qt::LeftButton);
    QCOMPARE(applies, 1);
    QCOMPARE(text(applied), QStringLiteral("2025-02-01..2025-02-28"));
  }

  void iconButtonDot_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("dot");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("start only") << "2025-03-01.." << false;
    // A single day, with start and end equal, is a full period and shows the dot; a start alone
    // does not.
    QTest::newRow("today") << "2025-03-01..2025-03-01" << true;
  }
  void iconButtonDot() {
    QFETCH(QString, value);
    QFETCH(bool, dot);
    int presses = 0;
    AppDateRangeIconButton button(range(value), [&] { ++presses; }, Qt::black);
    button.resize(40, 40);
    QCOMPARE(button.showsDot(), dot);
    // The dot's place is checked in each row, also when it is not shown. In the 40 by 40 button it
    // leaves 40 - 24 - 8 = 8 at the right and 10 at the top.
    QCOMPARE(button.dotRect(), QRect(24, 10, 8, 8));
    QCOMPARE(button.toolTip(), QStringLiteral("Date range"));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(presses, 1);
  }

 private:
  // Held by pointer so that init can create and cleanup destroy them around each test, rather than
  // once for the life of the test object.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<ClockOverride> _clock;
};

// The test class is declared in a .cpp file, so moc's output for its Q_OBJECT is included after
// it.
TAVORO_TEST_MAIN(DateRangeWidgetsTest)
#include "tst_date_range_widgets.moc"
