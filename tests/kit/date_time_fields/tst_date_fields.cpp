// The month calendar, the date calendar sheet and the form date picker field, driven with the
// mouse on a real window.
#include "overlay_test_window.h"

#include "app/config/colors_config.h"
#include "app/helpers/app_clock.h"
#include "await_task.h"
#include "date_field_test_helpers.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/date_calendar_sheet.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/date_picker_calendar.h"
#include "widgets/shared/forms/form_date_picker_field.h"
#include "widgets/shared/line_elided_label.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

Timings instantDateFields() {
  Timings t = instantOverlays();
  t.datePanelMotion = Milliseconds(0);
  t.dateFieldBoxFade = Milliseconds(0);
  return t;
}

// A field whose parent holds the value and passes every change back (unless told not to), and
// counts what the field reported.
struct DateFieldForm {
  FormDatePickerField* field = nullptr;
  QList<std::optional<QDate>> reported;
  bool passBack = true;

  DateFieldForm(QWidget* window, std::optional<QDateTime> value, bool clearable = true) {
    field = new FormDatePickerField(QStringLiteral("Date"), window);
    field->setHint(QStringLiteral("Select a date"));
    field->setRequired(true);
    field->setClearable(clearable);
    field->setValue(value);
    field->setOnChanged([this](std::optional<QDate> v) {
      reported << v;
      if (passBack) field->setValue(v);
    });
    window->layout()->addWidget(field);
    settle();
  }
};

// A click where the user would press: on whatever widget shows at that point of the window.
void clickWindowAt(QWidget* window, QPoint pos) {
  QWidget* target = window->childAt(pos);
  if (!target) target = window;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, pos));
  settle();
}

const QDateTime kMarchFifth(QDate(2024, 3, 5), QTime(14, 30));

}  // namespace

class DateFieldsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _timings = std::make_unique<TimingsOverride>(instantDateFields());
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 1, 15), QTime(12, 0), Qt::UTC));
  }
  void cleanup() {
    _clock.reset();
    _timings.reset();
  }

  // Below needs 326 under the box less the 12 kept to the edge; else above with the same room;
  // else the roomier side, above only when strictly roomier.
  void panelPlacement_data() {
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<bool>("below");
    QTest::newRow("238 below, 588 above") << QRect(100, 600, 240, 40) << 890 << false;
    QTest::newRow("388 below") << QRect(100, 200, 240, 40) << 640 << true;
    QTest::newRow("exactly 326 below") << QRect(100, 200, 240, 40) << 578 << true;
    QTest::newRow("325 below, 326 above") << QRect(100, 338, 240, 40) << 715 << false;
    QTest::newRow("188 below against 138 above") << QRect(100, 150, 240, 40) << 390 << true;
    QTest::newRow("138 below against 188 above") << QRect(100, 200, 240, 40) << 390 << false;
    QTest::newRow("equal room") << QRect(100, 175, 240, 40) << 390 << true;
  }

  void panelPlacement() {
    QFETCH(QRect, box);
    QFETCH(int, windowHeight);
    QFETCH(bool, below);
    QCOMPARE(FormDatePickerField::panelOpensBelow(box, QSize(1366, windowHeight)), below);
  }

  void placementWithoutMeasuresOpensBelow() {
    QVERIFY(FormDatePickerField::panelOpensBelow(std::nullopt, QSize(1366, 100)));
    QVERIFY(FormDatePickerField::panelOpensBelow(QRect(0, 700, 10, 40), std::nullopt));
  }

  // In the full view the box opens a 300 × 320 panel 6 under its bottom-left corner (or 6 over
  // its top-left near the window's bottom) at the value's month; a day reports its date-only
  // form once and closes the panel; a parent that does not pass it back keeps the old date.
  void panelPicksADay_data() {
    QTest::addColumn<bool>("nearBottom");
    QTest::newRow("opens below") << false;
    QTest::newRow("opens above") << true;
  }

  void panelPicksADay() {
    QFETCH(bool, nearBottom);
    OverlayTestWindow w(QSize(1366, 768));
    DateFieldForm form(w.window.get(), kMarchFifth);
    form.passBack = false;
    // The window's stretch sits under the page field: a field after it is at the bottom.
    if (!nearBottom) {
      auto* layout = static_cast<QVBoxLayout*>(w.window->layout());
      layout->removeWidget(form.field);
      layout->insertWidget(1, form.field);
    }
    settle();
    QCOMPARE(form.field->shownText(), QStringLiteral("Mar 5, 2024"));
    QTest::mouseClick(form.field->box(), Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    QVERIFY(form.field->isPanelOpen());
    QCOMPARE(form.field->borderColor(), ColorsConfig::dynamicPrimary());
    QWidget* panel = form.field->panel();
    QVERIFY(panel && panel->isVisible());
    DatePickerCalendar* calendar = form.field->openCalendar();
    QCOMPARE(calendar->title(), QStringLiteral("March 2024"));
    QCOMPARE(calendar->calendar()->selectedDay(), std::optional<QDate>(QDate(2024, 3, 5)));
    QWidget* surface = panel->findChild<QWidget*>(QStringLiteral("date_field_panel_clip"));
    QCOMPARE(surface->size(), QSize(300, 320));
    const QRect box(form.field->box()->mapTo(w.window.get(), QPoint(0, 0)), form.field->box()->size());
    const QRect shown(surface->mapTo(w.window.get(), QPoint(0, 0)), surface->size());
    QCOMPARE(shown.left(), box.left());
    if (nearBottom) {
      QCOMPARE(shown.top() + shown.height() + 6, box.top());
    } else {
      QCOMPARE(shown.top(), box.top() + box.height() + 6);
    }
    QVERIFY(clickCalendarDay(calendar->calendar(), QDate(2024, 3, 12)));
    settle();
    QCOMPARE(form.reported, (QList<std::optional<QDate>>{QDate(2024, 3, 12)}));
    QVERIFY(!form.field->isPanelOpen());
    QVERIFY(!form.field->panel());
    QCOMPARE(form.field->shownText(), QStringLiteral("Mar 5, 2024"));
  }

  // A press anywhere else closes the panel without a change, and the press does not reach the
  // control beneath; the box itself toggles the panel.
  void pressOutsideClosesThePanel() {
    OverlayTestWindow w(QSize(1366, 768));
    DateFieldForm form(w.window.get(), kMarchFifth);
    form.field->activate();
    settle();
    QVERIFY(form.field->isPanelOpen());
    w.pageField->clearFocus();
    clickWindowAt(w.window.get(), QPoint(1300, 300));
    QVERIFY(!form.field->isPanelOpen());
    form.field->activate();
    settle();
    clickWindowAt(w.window.get(), w.pageField->geometry().center());
    QVERIFY(!form.field->isPanelOpen());
    QVERIFY(!w.pageField->hasFocus());
    form.field->activate();
    form.field->activate();
    settle();
    QVERIFY(!form.field->isPanelOpen());
    QVERIFY(form.reported.isEmpty());
  }

  // A new value from the parent while the panel is open moves its calendar to that date; a value
  // taken away shows this month with nothing selected.
  void openCalendarFollowsTheValue() {
    OverlayTestWindow w(QSize(1366, 768));
    DateFieldForm form(w.window.get(), kMarchFifth);
    form.field->activate();
    settle();
    DatePickerCalendar* calendar = form.field->openCalendar();
    form.field->setValue(std::optional<QDate>(QDate(2024, 7, 9)));
    QCOMPARE(calendar->title(), QStringLiteral("July 2024"));
    QCOMPARE(calendar->calendar()->selectedDay(), std::optional<QDate>(QDate(2024, 7, 9)));
    form.field->setValue(std::optional<QDate>());
    QCOMPARE(calendar->title(), QStringLiteral("January 2025"));
    QCOMPARE(calendar->calendar()->selectedDay(), std::nullopt);
    QVERIFY(form.reported.isEmpty());
  }

  // A required field validates only when asked: empty shows "Date is required" under a red box;
  // the open panel's primary border wins over the error; a pick and a new validation clear it.
  void validationAndBorderPrecedence() {
    OverlayTestWindow w(QSize(1366, 768));
    DateFieldForm form(w.window.get(), std::nullopt);
    auto* message = form.field->findChild<QLabel*>(QStringLiteral("date_field_error"));
    QVERIFY(!message->isVisible());
    QCOMPARE(form.field->borderColor(), ColorsConfig::dynamicInputBorder());
    QCOMPARE(form.field->shownText(), QStringLiteral("Select a date"));
    QVERIFY(!validateForm(w.window.get()));
    QCOMPARE(form.field->errorText(), QStringLiteral("Date is required"));
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(), QStringLiteral("Date is required"));
    QCOMPARE(form.field->borderColor(), QColor(0xFFF44336));
    form.field->activate();
    settle();
    QCOMPARE(form.field->borderColor(), ColorsConfig::dynamicPrimary());
    QVERIFY(clickCalendarDay(form.field->openCalendar()->calendar(), QDate(2025, 1, 20)));
    settle();
    // Picking does not validate by itself.
    QVERIFY(form.field->hasError());
    QCOMPARE(form.field->borderColor(), QColor(0xFFF44336));
    QVERIFY(validateForm(w.window.get()));
    QVERIFY(!message->isVisible());
    QCOMPARE(form.field->borderColor(), ColorsConfig::dynamicInputBorder());
  }

  // A validator of its own replaces the required check (the mark stays).
  void ownValidatorReplacesTheRequiredCheck() {
    OverlayTestWindow w(QSize(1366, 768));
    DateFieldForm form(w.window.get(), std::nullopt);
    form.field->setValidator([](std::optional<QDate> v) -> std::optional<QString> {
      if (v && v->dayOfWeek() == Qt::Sunday) return QStringLiteral("Closed on Sundays");
      return std::nullopt;
    });
    QVERIFY(form.field->validate());
    form.field->setValue(std::optional<QDate>(QDate(2025, 1, 19)));
    QVERIFY(!form.field->validate());
    QCOMPARE(form.field->errorText(), QStringLiteral("Closed on Sundays"));
  }

  // The clear button shows only while a date is set; it reports none once and closes an open
  // panel. A disabled field shows its date on the disabled fill, opens nothing and cannot clear.
  void clearAndDisabled() {
    OverlayTestWindow w(QSize(1366, 768));
    DateFieldForm form(w.window.get(), kMarchFifth);
    QToolButton* clear = form.field->clearButton();
    QVERIFY(clear->isVisible());
    form.field->activate();
    settle();
    QVERIFY(form.field->isPanelOpen());
    form.field->clearValue();
    settle();
    QCOMPARE(form.reported, (QList<std::optional<QDate>>{std::nullopt}));
    QVERIFY(!form.field->isPanelOpen());
    QVERIFY(!clear->isVisible());
    QCOMPARE(form.field->shownText(), QStringLiteral("Select a date"));

    form.field->setValue(kMarchFifth);
    form.field->setEnabled(false);
    settle();
    QCOMPARE(form.field->fillColor(), QColor(0xFFF3F4F6));
    QCOMPARE(form.field->shownText(), QStringLiteral("Mar 5, 2024"));
    QTest::mouseClick(form.field->box(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(clear, Qt::LeftButton);
    form.field->clearValue();
    settle();
    QVERIFY(!form.field->isPanelOpen());
    QCOMPARE(form.reported.size(), 1);

    DateFieldForm plain(w.window.get(), kMarchFifth, false);
    QVERIFY(!plain.field->clearButton()->isVisible());
  }

  // Without bounds the calendar allows 1 January fifteen years back to 31 December of next year
  // (local clock); days outside ignore clicks.
  void defaultBounds() {
    OverlayTestWindow w(QSize(1366, 768));
    DateFieldForm form(w.window.get(), QDateTime(QDate(2010, 1, 3), QTime(9, 0)));
    QCOMPARE(form.field->effectiveFirstDate(), QDate(2010, 1, 1));
    QCOMPARE(form.field->effectiveLastDate(), QDate(2026, 12, 31));
    form.field->activate();
    settle();
    DateCalendarView* calendar = form.field->openCalendar()->calendar();
    QCOMPARE(calendar->minimumDate(), QDate(2010, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2026, 12, 31));
    QVERIFY(!form.field->openCalendar()->previousButton()->isVisible());
    // 31 December 2009 sits in the first row of January 2010 but is hidden and out of bounds.
    QVERIFY(!calendar->dayLook(QDate(2009, 12, 31)).visible);
    QVERIFY(!calendar->dayLook(QDate(2009, 12, 31)).selectable);
    QVERIFY(clickCalendarDay(calendar, QDate(2010, 1, 1)));
    settle();
    QCOMPARE(form.reported, (QList<std::optional<QDate>>{QDate(2010, 1, 1)}));
  }

  // On a phone the box opens a sheet titled with the label; a day reports it and closes the
  // sheet; its close button, a drag down and a press outside change nothing.
  void phoneSheet_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("pick") << "pick";
    QTest::newRow("close button") << "close";
    QTest::newRow("drag down") << "drag";
    QTest::newRow("press outside") << "outside";
  }

  void phoneSheet() {
    QFETCH(QString, how);
    OverlayTestWindow w(QSize(390, 844));
    DateFieldForm form(w.window.get(), kMarchFifth);
    QTest::mouseClick(form.field->box(), Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    QVERIFY(!form.field->isPanelOpen());
    QPointer<OverlayRoute> route = w.topRoute();
    QVERIFY(route);
    auto* sheet = route->findChild<PickerSheetFrame*>(QStringLiteral("date_field_sheet"));
    QVERIFY(sheet);
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Date"));
    QVERIFY(!sheet->confirmButton());
    QCOMPARE(form.field->openCalendar()->title(), QStringLiteral("March 2024"));
    if (how == "pick") {
      QVERIFY(clickCalendarDay(form.field->openCalendar()->calendar(), QDate(2024, 3, 9)));
    } else if (how == "close") {
      QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    } else if (how == "drag") {
      auto* frame = qobject_cast<FittedBottomSheet*>(route->content());
      drag(frame, QPoint(100, 8), QPoint(0, frame->height() * 2 / 3));
    } else {
      pressOutside(route);
    }
    QTRY_VERIFY(isClosed(route));
    settle();
    if (how == "pick") {
      QCOMPARE(form.reported, (QList<std::optional<QDate>>{QDate(2024, 3, 9)}));
      QCOMPARE(form.field->shownText(), QStringLiteral("Mar 9, 2024"));
    } else {
      QVERIFY(form.reported.isEmpty());
      QCOMPARE(form.field->shownText(), QStringLiteral("Mar 5, 2024"));
    }
  }

  // At the real 160 ms the panel grows in from its corner; closing keeps it whole for the first
  // third of the run, then shrinks it and takes it off the layer.
  void panelMotionAtTheRealDuration() {
    Timings t = instantDateFields();
    t.datePanelMotion = Milliseconds(160);
    TimingsOverride real(t);
    OverlayTestWindow w(QSize(1366, 768));
    DateFieldForm form(w.window.get(), kMarchFifth);
    auto* layout = static_cast<QVBoxLayout*>(w.window->layout());
    layout->removeWidget(form.field);
    layout->insertWidget(1, form.field);
    settle();
    form.field->activate();
    QPointer<QWidget> panel = form.field->panel();
    QWidget* clip = panel->findChild<QWidget*>(QStringLiteral("date_field_panel_clip"));
    QVERIFY(clip->width() < 300);
    QTRY_COMPARE(clip->size(), QSize(300, 320));
    QElapsedTimer clock;
    clock.start();
    form.field->closePanel();
    QVERIFY(form.field->isPanelClosing());
    QTest::qWait(20);
    if (clock.elapsed() < 45) QCOMPARE(clip->size(), QSize(300, 320));
    QTRY_VERIFY(!form.field->isPanelOpen());
    QVERIFY(clock.elapsed() >= 150);
    QTRY_VERIFY(!panel);
    QVERIFY(form.reported.isEmpty());
  }

  // Sunday first with "EEE" names; hidden neighbour days ignore clicks, shown ones are muted;
  // today is bold in the primary colour.
  void calendarDays() {
    OverlayTestWindow w(QSize(1366, 768));
    auto* calendar = new DateCalendarView(w.window.get());
    calendar->setBounds(QDate(2000, 1, 1), QDate(2100, 1, 1));
    calendar->showMonthOf(QDate(2025, 1, 15));
    calendar->setFixedSize(300, 280);
    w.window->layout()->addWidget(calendar);
    settle();
    QCOMPARE(calendar->firstDayOfWeek(), Qt::Sunday);
    QCOMPARE(calendar->tableView()->model()->index(0, 0).data().toString(), QStringLiteral("Sun"));
    QCOMPARE(calendar->tableView()->model()->index(0, 6).data().toString(), QStringLiteral("Sat"));
    QCOMPARE(calendar->tableView()->model()->rowCount(), 7);
    QSignalSpy picked(calendar, &DateCalendarView::dayPicked);
    QVERIFY(clickCalendarDay(calendar, QDate(2024, 12, 31)));
    QVERIFY(clickCalendarDay(calendar, QDate(2025, 2, 1)));
    QCOMPARE(picked.count(), 0);
    QCOMPARE(calendar->shownMonth(), QDate(2025, 1, 1));
    const DateCalendarView::DayLook today = calendar->dayLook(QDate(2025, 1, 15));
    QVERIFY(today.today && today.bold);
    QCOMPARE(today.text, ColorsConfig::dynamicPrimary());
    calendar->setNeighbourDaysShown(true);
    QVERIFY(calendar->dayLook(QDate(2025, 2, 1)).visible);
    QVERIFY(qAbs(calendar->dayLook(QDate(2025, 2, 1)).text.alphaF() - 0.45) < 0.01);
    QVERIFY(clickCalendarDay(calendar, QDate(2025, 2, 1)));
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().at(0).toDate(), QDate(2025, 2, 1));
    // The selection is the caller's: a click does not select by itself.
    QCOMPARE(calendar->selectedDay(), std::nullopt);
  }

  // The header's arrows step months and hide at the bounds; the title lists the bounds' years,
  // and a year shows that year's month again.
  void calendarHeader() {
    OverlayTestWindow w(QSize(390, 844));
    auto* calendar = new DatePickerCalendar(w.window.get());
    calendar->setBounds(QDate(2020, 2, 10), QDate(2025, 3, 31));
    calendar->showMonthOf(QDate(2025, 2, 1));
    w.window->layout()->addWidget(calendar);
    settle();
    QCOMPARE(calendar->title(), QStringLiteral("February 2025"));
    QTest::mouseClick(calendar->nextButton(), Qt::LeftButton);
    QCOMPARE(calendar->title(), QStringLiteral("March 2025"));
    QVERIFY(!calendar->nextButton()->isVisible());
    QTest::mouseClick(calendar->titleButton(), Qt::LeftButton);
    QVERIFY(calendar->isYearListShown());
    QVERIFY(!calendar->findChild<QToolButton*>(QStringLiteral("date_calendar_year_2019")));
    QVERIFY(!calendar->findChild<QToolButton*>(QStringLiteral("date_calendar_year_2026")));
    QToolButton* year = calendar->findChild<QToolButton*>(QStringLiteral("date_calendar_year_2020"));
    QVERIFY(year);
    year->click();
    QVERIFY(!calendar->isYearListShown());
    QCOMPARE(calendar->title(), QStringLiteral("March 2020"));
    QTest::mouseClick(calendar->previousButton(), Qt::LeftButton);
    QCOMPARE(calendar->title(), QStringLiteral("February 2020"));
    QVERIFY(!calendar->previousButton()->isVisible());
  }

  // Opened without a date: this month, nothing selected, "Save" disabled until a day is chosen.
  void calendarSheetWithoutADate() {
    OverlayTestWindow w(QSize(390, 844));
    TaskOutcome<std::optional<QDate>> outcome;
    auto runner = captureTask(showDateCalendarSheet(w.window.get(), std::nullopt, std::nullopt, std::nullopt), &outcome);
    settle();
    auto* sheet = w.topRoute()->findChild<DateCalendarSheetContent*>();
    QVERIFY(sheet);
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Select Date"));
    DateCalendarView* calendar = sheet->calendar()->calendar();
    QCOMPARE(calendar->shownMonth(), QDate(2025, 1, 1));
    QCOMPARE(calendar->selectedDay(), std::nullopt);
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
    QCOMPARE(sheet->confirmButton()->label(), QStringLiteral("Save"));
    QVERIFY(!sheet->confirmButton()->isEnabled());
    QVERIFY(clickCalendarDay(calendar, QDate(2025, 1, 22)));
    QVERIFY(sheet->confirmButton()->isEnabled());
    QCOMPARE(calendar->selectedDay(), std::optional<QDate>(QDate(2025, 1, 22)));
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value.value(), std::optional<QDate>(QDate(2025, 1, 22)));
  }

  // Opened at 14:30 on 5 May: that day is selected and "Save" disabled until another day is
  // chosen, and again when 5 May is chosen back; the bounds given apply.
  void calendarSheetWithADate() {
    OverlayTestWindow w(QSize(390, 844));
    TaskOutcome<std::optional<QDate>> outcome;
    auto runner = captureTask(showDateCalendarSheet(w.window.get(), QDate(2024, 5, 3), QDate(2024, 6, 30),
                                                    QDateTime(QDate(2024, 5, 5), QTime(14, 30))),
                              &outcome);
    settle();
    auto* sheet = w.topRoute()->findChild<DateCalendarSheetContent*>();
    DateCalendarView* calendar = sheet->calendar()->calendar();
    PrimaryButton* save = sheet->confirmButton();
    QCOMPARE(calendar->selectedDay(), std::optional<QDate>(QDate(2024, 5, 5)));
    QCOMPARE(sheet->calendar()->title(), QStringLiteral("May 2024"));
    QVERIFY(!save->isEnabled());
    QVERIFY(clickCalendarDay(calendar, QDate(2024, 5, 2)));
    QVERIFY(!save->isEnabled());
    QVERIFY(clickCalendarDay(calendar, QDate(2024, 5, 6)));
    QVERIFY(save->isEnabled());
    QVERIFY(clickCalendarDay(calendar, QDate(2024, 5, 5)));
    QVERIFY(!save->isEnabled());
    QVERIFY(clickCalendarDay(calendar, QDate(2024, 5, 6)));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    const std::optional<QDate> picked = outcome.value.value();
    QCOMPARE(picked, std::optional<QDate>(QDate(2024, 5, 6)));
  }

  void calendarSheetClosedGivesNone() {
    OverlayTestWindow w(QSize(390, 844));
    TaskOutcome<std::optional<QDate>> outcome;
    auto runner = captureTask(
        showDateCalendarSheet(w.window.get(), std::nullopt, std::nullopt, QDateTime(QDate(2024, 5, 5), QTime(9, 0))),
        &outcome);
    settle();
    auto* sheet = w.topRoute()->findChild<DateCalendarSheetContent*>();
    QVERIFY(clickCalendarDay(sheet->calendar()->calendar(), QDate(2024, 5, 9)));
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value.value(), std::nullopt);
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<ClockOverride> _clock;
};

TAVORO_TEST_MAIN(DateFieldsTest)
#include "tst_date_fields.moc"
