// The edit-in-place date field: which side its popover opens on, what a pick saves, the bounds,
// closing without a pick, and the compact sheet below the desktop threshold.
#include "eip_popover_test_helpers.h"

#include "kit/date_time_fields/date_field_test_helpers.h"
#include "app/helpers/app_clock.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/date_calendar_sheet.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/edit_in_place/edit_in_place_date_picker_field.h"
#include "widgets/shared/edit_in_place/edit_in_place_value_display.h"
#include "widgets/shared/forms/date_picker_calendar.h"
#include "widgets/shared/icons/app_icons.h"

#include <QLabel>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A date field at a given height of its window, wired to a save gate.
struct DateLineForm {
  // Created with the window as parent, so the window deletes it and this struct does not.
  EditInPlaceDatePickerField* field = nullptr;
  EipSaveGate gate;

  // The top decides how much room is left above and below the line, which the placement rows vary.
  DateLineForm(QWidget* window, std::optional<QDateTime> value, int top = 40) {
    field = new EditInPlaceDatePickerField(window);
    field->setPlaceholder(QStringLiteral("Add date"));
    field->setValue(value);
    // The callback captures this form, so the form must stay in place while the field can still
    // save. The day is recorded as a QDate, without a time.
    field->setOnSave([this](QDate day) { return gate.save(QVariant(day)); });
    // The 24 px height is part of the sums in the placement rows.
    field->setGeometry(40, top, 200, 24);
    field->show();
    settle();
  }

  // Presses the line itself, so a second call while the popover is open closes it again.
  void click() {
    QWidget* area = field->display()->tapArea();
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(4, area->height() / 2));
    settle();
  }
};

}  // namespace

// Each slot builds its own window and form, clicks the line and follows the pick through the
// popover's or sheet's calendar to the gate. The recorded calls show what was saved, and the
// pending flag shows whether that save is still waiting. Qt Test runs init and cleanup around
// every slot and every data row, so overrides do not carry over.
class EditInPlaceDateTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _timings = std::make_unique<TimingsOverride>(eipInstantPopovers());
    // A fixed day makes "this month" January 2025 for the field without a value.
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 1, 15), QTime(12, 0), Qt::LocalTime));
  }
  void cleanup() {
    _clock.reset();
    _timings.reset();
  }

  // Below needs 326 free under the line less 12; else above when that fits or is roomier.
  void placement_data() {
    // The needed 326 px are the 320 px card plus the 6 px gap.
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("below");
    QTest::newRow("near the top") << 60 << true;
    // 900 - 724 = 176 px under the line are too few, while the 700 above are plenty.
    QTest::newRow("200 above the bottom") << 900 - 200 << false;
    // 900 high window, 24 high line: 338 below the line exactly fits (338 - 12 = 326).
    QTest::newRow("just fits below") << 900 - 24 - 338 << true;
    // In a 420 px window 420 - 124 - 12 = 284 px remain below, still more than the 100 above.
    QTest::newRow("neither fits, below roomier") << 100 << true;
  }
  void placement() {
    QFETCH(int, top);
    QFETCH(bool, below);
    // A top of 100 doubles as the mark for the low window, so another row with that top would get
    // 420 px as well.
    OverlayTestWindow w(QSize(1366, top == 100 ? 420 : 900));
    DateLineForm form(w.window.get(), std::nullopt, top);
    form.click();
    QVERIFY(form.field->isOpen());
    QCOMPARE(form.field->popoverOpensBelow(), below);
    QWidget* host = w.host();
    QWidget* lineWidget = form.field->display();
    // Line and card sit under different parents, so both go through global coordinates into the
    // host's before they are compared.
    const QRect line(host->mapFromGlobal(lineWidget->mapToGlobal(QPoint(0, 0))), lineWidget->size());
    QWidget* panel = form.field->popover();
    const QRect card(host->mapFromGlobal(panel->mapToGlobal(QPoint(0, 0))), panel->size());
    QCOMPARE(card.size(), QSize(300, 320));
    QCOMPARE(card.left(), line.left());
    if (below) {
      // QRect::bottom() is the last pixel inside, so + 1 reaches the line's lower edge and 6 is
      // the gap.
      QCOMPARE(card.top(), line.bottom() + 1 + 6);
    } else {
      QCOMPARE(card.bottom() + 1, line.top() - 6);
    }
  }

  void emptyValueOpensOnThisMonth() {
    OverlayTestWindow w;
    DateLineForm form(w.window.get(), std::nullopt);
    QCOMPARE(form.field->display()->params().text, QStringLiteral("Add date"));
    form.click();
    DatePickerCalendar* calendar = form.field->popoverCalendar();
    QVERIFY(calendar);
    // The calendar reports its month as the first day of it.
    QCOMPARE(calendar->calendar()->shownMonth(), QDate(2025, 1, 1));
    QCOMPARE(calendar->calendar()->selectedDay(), std::nullopt);
  }

  // The time of day is neither shown nor saved; the save is not waited for.
  void pickSavesTheDayAndCloses() {
    OverlayTestWindow w;
    DateLineForm form(w.window.get(), QDateTime(QDate(2025, 3, 5), QTime(23, 30)));
    QCOMPARE(form.field->display()->params().text, QStringLiteral("2025-03-05"));
    form.click();
    DatePickerCalendar* calendar = form.field->popoverCalendar();
    QCOMPARE(calendar->calendar()->selectedDay(), std::optional<QDate>(QDate(2025, 3, 5)));
    QVERIFY(clickCalendarDay(calendar->calendar(), QDate(2025, 3, 7)));
    settle();
    QCOMPARE(form.gate.calls, QVariantList{QVariant(QDate(2025, 3, 7))});
    // The field is already closed while the gate still waits, which shows that closing does not
    // depend on the save's result.
    QVERIFY(form.gate.pending);
    QVERIFY(!form.field->isOpen());
    QVERIFY(!form.field->popover());
    // The line shows what the screen passes, not the pick.
    QCOMPARE(form.field->display()->params().text, QStringLiteral("2025-03-05"));
    form.gate.finish(false);  // a failing save is the screen's to report
    settle();
    QVERIFY(!form.field->isOpen());

    // A new format applies at once to the value already held.
    form.field->setFormat(QStringLiteral("MMM d, yyyy"));
    QCOMPARE(form.field->display()->params().text, QStringLiteral("Mar 5, 2025"));
  }

  void closingWithoutAPickSavesNothing() {
    OverlayTestWindow w;
    DateLineForm form(w.window.get(), QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
    form.click();
    QVERIFY(form.field->isOpen());
    form.click();  // the second click closes
    QVERIFY(!form.field->isOpen());
    form.click();
    // Far to the right of the 300 px card and below it, so the press lands outside the popover.
    eipClickWindowAt(w.window.get(), QPoint(1200, 700));
    QVERIFY(!form.field->isOpen());
    QVERIFY(form.gate.calls.isEmpty());
  }

  void boundsLimitThePick() {
    OverlayTestWindow w;
    DateLineForm form(w.window.get(), QDateTime(QDate(2025, 3, 15), QTime(9, 0)));
    // The bounds in force while none are set.
    QCOMPARE(form.field->effectiveFirstDate(), QDate(2000, 1, 1));
    QCOMPARE(form.field->effectiveLastDate(), QDate(2100, 1, 1));
    form.field->setFirstDate(QDate(2025, 3, 10));
    form.field->setLastDate(QDate(2025, 3, 20));
    form.click();
    DateCalendarView* view = form.field->popoverCalendar()->calendar();
    // Both bounds are inclusive: the 9th and 21st are refused, while the 20th is picked below.
    QVERIFY(!view->dayLook(QDate(2025, 3, 9)).selectable);
    QVERIFY(!view->dayLook(QDate(2025, 3, 21)).selectable);
    // The helper returns true for the press itself even on a refused day; the open popover and
    // empty call list show that nothing was picked.
    QVERIFY(clickCalendarDay(view, QDate(2025, 3, 21)));
    QVERIFY(form.field->isOpen());
    QVERIFY(form.gate.calls.isEmpty());
    QVERIFY(clickCalendarDay(view, QDate(2025, 3, 20)));
    QCOMPARE(form.gate.calls, QVariantList{QVariant(QDate(2025, 3, 20))});
  }

  void newValueMovesTheNextCalendar() {
    OverlayTestWindow w;
    DateLineForm form(w.window.get(), QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
    // Set while closed, so the calendar opened next has to start from November 2024 and not from
    // the first value.
    form.field->setValue(std::optional<QDate>(QDate(2024, 11, 2)));
    form.click();
    QCOMPARE(form.field->popoverCalendar()->calendar()->shownMonth(), QDate(2024, 11, 1));
    QCOMPARE(form.field->popoverCalendar()->calendar()->selectedDay(), std::optional<QDate>(QDate(2024, 11, 2)));
  }

  void readOnlyIgnoresClicks() {
    OverlayTestWindow w;
    DateLineForm form(w.window.get(), QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
    form.field->setEditable(false);
    QVERIFY(!form.field->display()->showsIcon());
    form.click();
    QVERIFY(!form.field->isOpen());
  }

  // Without desktop chrome the click opens the sheet; its "Save" saves, closing it saves nothing.
  // The layout is asked at each click.
  void compactSheet() {
    OverlayTestWindow w(QSize(390, 844));
    DateLineForm form(w.window.get(), QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
    // Saves finish at once here, so the slot never has to release the gate.
    form.gate.immediate = true;
    form.click();
    QVERIFY(form.field->isOpen());
    QVERIFY(!form.field->popover());
    auto* sheet = w.topRoute()->findChild<DateCalendarSheetContent*>();
    QVERIFY(sheet);
    // The press is sent straight to the line's widget, so the sheet on top does not intercept it.
    form.click();  // already open: nothing more
    QVERIFY(clickCalendarDay(sheet->calendar()->calendar(), QDate(2025, 3, 9)));
    QTest::mouseClick(sheet->findChild<PrimaryButton*>(), Qt::LeftButton);
    // Polls, since the sheet may need several turns of the event loop to close.
    QTRY_VERIFY(!form.field->isOpen());
    QCOMPARE(form.gate.calls, QVariantList{QVariant(QDate(2025, 3, 9))});

    form.click();
    // Looked up again because the earlier pointer belongs to the sheet that has closed.
    sheet = w.topRoute()->findChild<DateCalendarSheetContent*>();
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!form.field->isOpen());
    QCOMPARE(form.gate.calls.size(), 1);

    w.resize(QSize(1366, 768));
    settle();
    // The same field, not rebuilt, now opens the popover.
    form.click();
    QVERIFY(form.field->popover());
  }

 private:
  // Held by pointer so that init can create the override and cleanup can end it around each run.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<ClockOverride> _clock;
};

TAVORO_TEST_MAIN(EditInPlaceDateTest)
#include "tst_edit_in_place_date.moc"
