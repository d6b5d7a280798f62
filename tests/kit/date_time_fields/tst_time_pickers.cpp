// The time wheels, the wheel sheet, the desktop time dialog and the form time field, driven with
// the mouse and keyboard on a real window.
#include "overlay_test_window.h"

#include "await_task.h"
#include "test_registry.h"
#include "widgets/desktop/time_picker_dialog.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/mobile/sheets/time_picker_sheet.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_time_picker_field.h"
#include "widgets/shared/forms/time_wheel_picker.h"
#include "widgets/shared/line_elided_label.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// init() installs these timings before each test. With a snap of zero length a turned wheel needs
// no waiting, so the tests can compare values right after settle(); settlingMotionTellsAtRest()
// lays a 120 ms snap over them.
Timings instantTimePickers() {
  Timings t = instantOverlays();
  t.timeWheelSnap = Milliseconds(0);
  return t;
}

// One notch of the mouse wheel over the wheel's middle; negative turns towards later entries.
void turnWheel(PickerWheel* wheel, int notches) {
  // The event carries the position twice, local to the wheel and global, so both are derived from
  // the same middle point.
  const QPointF pos(wheel->width() / 2.0, wheel->height() / 2.0);
  // Qt counts 120 angle units for one notch, and all notches go into a single event: notches = -2
  // sends one delta of -240. That is why a turn of several notches is expected to tell only once.
  QWheelEvent event(pos, wheel->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // sendEvent() delivers before it returns and does not take ownership, so the event may live on
  // the stack.
  QApplication::sendEvent(wheel, &event);
  settle();
}

// Drags the wheel's content up by `rows` rows (later entries come to the middle).
void dragWheelUp(PickerWheel* wheel, double rows) {
  // The press lands 60 px below the middle, which leaves room to move up. Mouse positions are
  // whole pixels, so the distance is rounded; the minus sign makes the content move up.
  drag(wheel, QPoint(wheel->width() / 2, wheel->height() / 2 + 60),
       QPoint(0, -int(std::lround(rows * PickerWheel::rowHeight))), 6);
}

// A field on the window whose parent holds the value and passes every change back, as a form
// does; it counts the changes.
struct TimeFieldForm {
  // The window owns the field as its Qt parent; this is only a pointer to it.
  FormTimePickerField* field = nullptr;
  QStringList reported;

  // The starting value goes in before the callback is installed, so it can never show up in
  // `reported`.
  TimeFieldForm(QWidget* window, const QString& value, QTime defaultTime = QTime(8, 0)) {
    field = new FormTimePickerField(QStringLiteral("Start Time"), defaultTime, window);
    field->setValue(value);
    // The callback captures `this`, so a form must not be copied or moved once it is built. It
    // records the value first and then hands it back, since a field shows a pick only after its
    // parent has set it.
    field->setOnChanged([this](const QString& v) {
      reported << v;
      field->setValue(v);
    });
    window->layout()->addWidget(field);
    settle();
  }
};

}  // namespace

// Each test builds its own window, drives one widget through real input events and compares what
// it shows and reports. The window size selects the route a field opens: 390 × 844 gives the wheel
// sheet, 1366 × 768 the desktop dialog.
class TimePickersTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs init() and cleanup() around each data row as well as each plain test. cleanup()
  // has to drop the override first: assigning over a live one would build the new override before
  // the old one is destroyed, and the two would overlap.
  void init() { _timings = std::make_unique<TimingsOverride>(instantTimePickers()); }
  void cleanup() { _timings.reset(); }

  // Each way of turning a wheel settles on whole entries and tells once per change; hour and
  // minute run round, AM/PM stops at its ends.
  void wheelsTurnAndSettle_data() {
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QString>("wheel");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QTime>("expected");
    // How many timeChanged signals the action may cause. 0 marks the rows where the wheel is
    // already at its end.
    QTest::addColumn<int>("tells");
    QTest::newRow("minute, wheel down one notch") << QTime(9, 15) << "minute" << "notches" << -1 << QTime(9, 16) << 1;
    QTest::newRow("minute, wheel up three notches") << QTime(9, 15) << "minute" << "notches" << 3 << QTime(9, 12) << 1;
    // Only the minute runs round: 9:59 becomes 9:00, with no carry into the hour.
    QTest::newRow("minute runs round past 59") << QTime(9, 59) << "minute" << "notches" << -1 << QTime(9, 0) << 1;
    // The wheels show 12 PM, and one entry later is 1 PM, hence 13:30 on the 24-hour clock.
    QTest::newRow("hour runs round 12 to 1") << QTime(12, 30) << "hour" << "notches" << -1 << QTime(13, 30) << 1;
    // The period wheel does not move with the hour: 11 AM becomes 12 AM, which is 00:00 and not
    // noon.
    QTest::newRow("hour 11 to 12 keeps the period") << QTime(11, 0) << "hour" << "notches" << -1 << QTime(0, 0) << 1;
    QTest::newRow("period to PM") << QTime(9, 15) << "period" << "notches" << -1 << QTime(21, 15) << 1;
    QTest::newRow("period stops at PM") << QTime(21, 15) << "period" << "notches" << -1 << QTime(21, 15) << 0;
    // Positive notches turn towards earlier entries, and AM has none before it.
    QTest::newRow("period stops at AM") << QTime(9, 15) << "period" << "notches" << 2 << QTime(9, 15) << 0;
    QTest::newRow("minute, drag two rows up") << QTime(9, 15) << "minute" << "drag" << 2 << QTime(9, 17) << 1;
    // The drag covers 1.35 rows (amount + 0.35). The nearest whole row is 1, so 9:15 ends at 9:16.
    QTest::newRow("minute, drag settles on nearest") << QTime(9, 15) << "minute" << "drag-and-a-third" << 1
                                                    << QTime(9, 16) << 1;
    QTest::newRow("minute, click on the row below") << QTime(9, 15) << "minute" << "click-below" << 1
                                                   << QTime(9, 16) << 1;
    QTest::newRow("hour, arrow key down") << QTime(9, 15) << "hour" << "key-down" << 1 << QTime(10, 15) << 1;
  }

  // Runs one table row: build the picker, act on one wheel in the way `how` names, then check the
  // time, the number of signals and the resting position.
  void wheelsTurnAndSettle() {
    QFETCH(QTime, start);
    QFETCH(QString, wheel);
    QFETCH(QString, how);
    QFETCH(int, amount);
    QFETCH(QTime, expected);
    QFETCH(int, tells);
    OverlayTestWindow w(QSize(390, 844));
    auto* picker = new TimeWheelPicker(start, w.window.get());
    picker->setFixedHeight(200);
    w.window->layout()->addWidget(picker);
    settle();
    QSignalSpy changed(picker, &TimeWheelPicker::timeChanged);
    // Any name other than "hour" and "minute" selects the period wheel.
    PickerWheel* target = wheel == "hour" ? picker->hourWheel()
                          : wheel == "minute" ? picker->minuteWheel()
                                              : picker->periodWheel();
    if (how == "notches") {
      turnWheel(target, amount);
    } else if (how == "drag") {
      dragWheelUp(target, amount);
    } else if (how == "drag-and-a-third") {
      dragWheelUp(target, amount + 0.35);
    } else if (how == "click-below") {
      // One row height below the middle is the centre of the next entry, so the click asks for the
      // following minute.
      QTest::mouseClick(target, Qt::LeftButton, {},
                        QPoint(target->width() / 2, target->height() / 2 + PickerWheel::rowHeight * amount));
      settle();
    } else {
      // The key is meant for this one wheel, so it takes the focus before the key is sent.
      target->setFocus();
      QTest::keyClick(target, Qt::Key_Down);
      settle();
    }
    QCOMPARE(picker->time(), expected);
    QCOMPARE(changed.count(), tells);
    // last() may not be called on an empty list, so the signal's argument is looked at only where
    // a signal is expected.
    if (tells) QCOMPARE(changed.last().at(0).value<QTime>(), expected);
    // The position is fractional between entries. Equality with the index shows that the wheel
    // rests on a whole entry and not merely near it.
    QCOMPARE(target->position(), double(target->currentIndex()));
  }

  // With the real settling motion the wheel tells only once it has come to rest.
  void settlingMotionTellsAtRest() {
    Timings t = instantTimePickers();
    t.timeWheelSnap = Milliseconds(120);
    // This override nests inside the one from init(). As a local it ends with the function, before
    // cleanup() resets the outer one.
    TimingsOverride slow(t);
    OverlayTestWindow w(QSize(390, 844));
    auto* picker = new TimeWheelPicker(QTime(9, 15), w.window.get());
    picker->setFixedHeight(200);
    w.window->layout()->addWidget(picker);
    settle();
    QSignalSpy changed(picker, &TimeWheelPicker::timeChanged);
    turnWheel(picker->minuteWheel(), -2);
    // turnWheel() has already run settle(), so a signal sent at the moment of input would be
    // counted here. The check depends on settle() returning before the 120 ms motion ends.
    QCOMPARE(changed.count(), 0);
    // Keeps the event loop running until the motion has ended. Two notches from 9:15 give 9:17
    // with one signal, with no extra one for passing 9:16.
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(picker->time(), QTime(9, 17));
  }

  // 09:15 opens at 9:15 AM with confirm disabled; another time enables it, the opening time
  // disables it again; confirm gives the time shown.
  void sheetConfirmsOnlyAChange() {
    OverlayTestWindow w(QSize(390, 844));
    TaskOutcome<std::optional<QString>> outcome;
    // captureTask() is given the address of `outcome`, so `outcome` is declared before `runner`
    // and outlives it.
    auto runner = captureTask(showTimePickerSheet(w.window.get(), QTime(8, 0), QStringLiteral("Start Time"),
                                                  QStringLiteral("09:15")),
                              &outcome);
    settle();
    auto* sheet = w.topRoute()->findChild<TimePickerSheetContent*>();
    QVERIFY(sheet);
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Start Time"));
    QCOMPARE(sheet->wheels()->time(), QTime(9, 15));
    QCOMPARE(sheet->wheels()->hourWheel()->currentText(), QStringLiteral("9"));
    QCOMPARE(sheet->wheels()->periodWheel()->currentText(), QStringLiteral("AM"));
    PrimaryButton* confirm = sheet->confirmButton();
    QCOMPARE(confirm->label(), QStringLiteral("Set Time"));
    QVERIFY(!confirm->isEnabled());
    // A click on the disabled button must leave the task unfinished, which is checked after
    // settle() has given a late finish time to appear.
    QTest::mouseClick(confirm, Qt::LeftButton);
    settle();
    QVERIFY(!outcome.finished);
    // 9:16 differs from the opening time and enables confirm; one notch back to 9:15 disables it.
    // The sheet therefore compares times and does not merely remember that a wheel was touched.
    turnWheel(sheet->wheels()->minuteWheel(), -1);
    QVERIFY(confirm->isEnabled());
    turnWheel(sheet->wheels()->minuteWheel(), 1);
    QVERIFY(!confirm->isEnabled());
    // The period alone counts as a change too: 9:15 AM becomes 9:15 PM, confirmed as "21:15".
    turnWheel(sheet->wheels()->periodWheel(), -1);
    QVERIFY(confirm->isEnabled());
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    // value_or() turns a result without a time into an empty text, so that a sheet that was merely
    // dismissed fails the comparison instead of reading an empty optional.
    QCOMPARE(outcome.value->value_or(QString()), QStringLiteral("21:15"));
  }

  // Without a readable value the sheet starts at the default time and confirms it at once.
  void sheetWithoutValueConfirmsTheDefault_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << "";
    // Seconds make the text unreadable as a time, so 8:30 must not be taken from it.
    QTest::newRow("unreadable") << "8:30:00";
  }

  // With no readable value there is nothing the time could be equal to, so confirm is enabled
  // without a turn of the wheels. The last argument also replaces the usual "Set Time" label.
  void sheetWithoutValueConfirmsTheDefault() {
    QFETCH(QString, value);
    OverlayTestWindow w(QSize(390, 844));
    TaskOutcome<std::optional<QString>> outcome;
    auto runner = captureTask(showTimePickerSheet(w.window.get(), QTime(17, 0), QStringLiteral("End Time"), value,
                                                  QStringLiteral("Save")),
                              &outcome);
    settle();
    auto* sheet = w.topRoute()->findChild<TimePickerSheetContent*>();
    QCOMPARE(sheet->wheels()->time(), QTime(17, 0));
    QCOMPARE(sheet->confirmButton()->label(), QStringLiteral("Save"));
    QVERIFY(sheet->confirmButton()->isEnabled());
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(outcome.value->value_or(QString()), QStringLiteral("17:00"));
  }

  // At 390 × 844 the empty field opens the sheet at its default; two notches later the user
  // confirms 9:15 AM, the field reports "09:15" once (a double click on confirm included) and,
  // given the value back, shows 9:15 AM.
  void phoneFieldShowsThePickFromItsSheet() {
    OverlayTestWindow w(QSize(390, 844));
    TimeFieldForm form(w.window.get(), QString(), QTime(9, 13));
    // The default time is only where the sheet starts; the field itself stays empty and shows its
    // hint.
    QCOMPARE(form.field->shownText(), QString());
    QCOMPARE(form.field->input()->effectiveHint(), QStringLiteral("hh:mm AM"));
    QTest::mouseClick(form.field->input()->editor(), Qt::LeftButton);
    settle();
    // topRoute() may be null if nothing opened. The guard lets the next check fail cleanly instead
    // of crashing.
    auto* sheet = w.topRoute() ? w.topRoute()->findChild<TimePickerSheetContent*>() : nullptr;
    QVERIFY(sheet);
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Start Time"));
    QCOMPARE(sheet->wheels()->time(), QTime(9, 13));
    turnWheel(sheet->wheels()->minuteWheel(), -2);
    // Two clicks in a row, as a double click sends them.
    QPointer<PrimaryButton> confirm = sheet->confirmButton();
    // The first click may already delete the button along with its sheet. The QPointer then turns
    // null and the second click is left out.
    QTest::mouseClick(confirm, Qt::LeftButton);
    if (confirm) QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_COMPARE(form.reported, QStringList{QStringLiteral("09:15")});
    // QTRY_COMPARE stops at the first match, so a second report could still be on its way.
    // Settling again and recounting catches it.
    settle();
    QCOMPARE(form.reported.size(), 1);
    QCOMPARE(form.field->shownText(), QStringLiteral("9:15 AM"));
    QVERIFY(w.routes().isEmpty());
  }

  // Every way out of the sheet reports nothing and leaves the field as it was.
  void leavingTheSheetReportsNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "close";
    QTest::newRow("press outside") << "outside";
    QTest::newRow("drag down") << "drag";
    QTest::newRow("escape") << "escape";
  }

  // The minute is turned to 9:16 before leaving, so there is a pending change that each way out
  // has to drop; without it the test could not tell a discarded pick from an unchanged one.
  void leavingTheSheetReportsNothing() {
    QFETCH(QString, how);
    OverlayTestWindow w(QSize(390, 844));
    TimeFieldForm form(w.window.get(), QStringLiteral("09:15"));
    // pick() opens the sheet directly, without a click on the input.
    form.field->pick();
    settle();
    // Closing may delete the route, so it is held by a QPointer that isClosed() can still be asked
    // about.
    QPointer<OverlayRoute> route = w.topRoute();
    auto* sheet = route->findChild<TimePickerSheetContent*>();
    turnWheel(sheet->wheels()->minuteWheel(), -1);
    if (how == "close") {
      QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    } else if (how == "outside") {
      pressOutside(route);
    } else if (how == "drag") {
      auto* frame = qobject_cast<FittedBottomSheet*>(route->content());
      // The drag starts 8 px below the sheet's top edge and covers two thirds of its height.
      drag(frame, QPoint(100, 8), QPoint(0, frame->height() * 2 / 3));
    } else {
      QTest::keyClick(route, Qt::Key_Escape);
    }
    QTRY_VERIFY(isClosed(route));
    settle();
    QVERIFY(form.reported.isEmpty());
    QCOMPARE(form.field->shownText(), QStringLiteral("9:15 AM"));
  }

  // With desktop chrome the field opens the 12-hour dialog at its value; OK reports the time
  // even when unchanged, a typed time reports the new one, Cancel and Escape report nothing.
  void desktopDialog_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("unchanged OK") << "09:15" << "ok" << QStringList{"09:15"};
    QTest::newRow("Enter in the editor") << "09:15" << "enter" << QStringList{"09:15"};
    QTest::newRow("hour stepped up") << "09:15" << "step" << QStringList{"10:15"};
    // The 8:00 comes from TimeFieldForm's default argument for defaultTime.
    QTest::newRow("no value starts at the default") << "" << "ok" << QStringList{"08:00"};
    QTest::newRow("cancel") << "09:15" << "cancel" << QStringList{};
    QTest::newRow("escape") << "09:15" << "escape" << QStringList{};
  }

  // Each way of ending the dialog goes through the same checks: the route closes, the reports
  // match the row exactly, and after a report the field shows the new label.
  void desktopDialog() {
    QFETCH(QString, value);
    QFETCH(QString, how);
    QFETCH(QStringList, reported);
    OverlayTestWindow w(QSize(1366, 768));
    TimeFieldForm form(w.window.get(), value);
    QTest::mouseClick(form.field->input()->editor(), Qt::LeftButton);
    settle();
    QPointer<OverlayRoute> route = w.topRoute();
    QVERIFY(route);
    auto* dialog = route->findChild<TimePickerDialogContent*>();
    QVERIFY(dialog);
    // Guards against the phone's sheet being opened in a desktop window.
    QVERIFY(!route->findChild<TimePickerSheetContent*>());
    QTimeEdit* editor = dialog->editor();
    QCOMPARE(editor->displayFormat(), QStringLiteral("h:mm AP"));
    QCOMPARE(editor->text(), value.isEmpty() ? QStringLiteral("8:00 AM") : QStringLiteral("9:15 AM"));
    if (how == "ok") {
      QTest::mouseClick(route->findChild<QAbstractButton*>(QStringLiteral("form_submit")), Qt::LeftButton);
    } else if (how == "enter") {
      QTest::keyClick(editor, Qt::Key_Return);
    } else if (how == "step") {
      editor->setFocus();
      // Up steps the section that is current, so the hour is selected explicitly: 9:15 becomes
      // 10:15. Return then confirms as OK would.
      editor->setCurrentSection(QDateTimeEdit::HourSection);
      QTest::keyClick(editor, Qt::Key_Up);
      QTest::keyClick(editor, Qt::Key_Return);
    } else if (how == "cancel") {
      QTest::mouseClick(route->findChild<QAbstractButton*>(QStringLiteral("dialog_secondary")), Qt::LeftButton);
    } else {
      QTest::keyClick(route, Qt::Key_Escape);
    }
    QTRY_VERIFY(isClosed(route));
    settle();
    QCOMPARE(form.reported, reported);
    // The callback has handed the value back by now, so the field must show its label, such as
    // "10:15 AM" for "10:15". Rows without a report have no first() to read.
    if (!reported.isEmpty()) QCOMPARE(form.field->shownText(), formatSheetTimeLabel(reported.first()));
  }

  // A disabled field opens nothing.
  void disabledFieldOpensNothing() {
    OverlayTestWindow w(QSize(390, 844));
    TimeFieldForm form(w.window.get(), QStringLiteral("09:15"));
    form.field->setEnabled(false);
    QTest::mouseClick(form.field->input()->editor(), Qt::LeftButton);
    // Qt withholds mouse input from a disabled widget but does not stop a direct call, so pick()
    // has to respect the disabled state itself.
    form.field->pick();
    settle();
    QVERIFY(w.routes().isEmpty());
  }

  // The field takes part in form validation through its input, checking the shown text.
  void validatesTheShownLabel() {
    // The first pass has an empty label and must fail with the validator's message. Setting
    // "08:00" makes the label non-empty, and the same form then passes.
    OverlayTestWindow w(QSize(390, 844));
    TimeFieldForm form(w.window.get(), QString());
    form.field->setRequired(true);
    // Returning no text means the input is valid; a returned text becomes the input's error.
    form.field->setValidator([](const QString& shown) -> std::optional<QString> {
      if (shown.isEmpty()) return QStringLiteral("Start Time is required");
      return std::nullopt;
    });
    QVERIFY(!validateForm(w.window.get()));
    QCOMPARE(form.field->input()->errorText(), QStringLiteral("Start Time is required"));
    form.field->setValue(QStringLiteral("08:00"));
    QVERIFY(validateForm(w.window.get()));
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

// The moc output is included at the end because the Q_OBJECT class is defined in this .cpp, and
// its generated code needs the full class definition before it.
TAVORO_TEST_MAIN(TimePickersTest)
#include "tst_time_pickers.moc"
