/*
 * Fills the picker frame with a month calendar and a confirm button, and passes the chosen day out
 * as the value of the route. A pick in the calendar goes through select(), which stores it, marks
 * it and re-evaluates the button; confirming closes the route with the stored day. The coroutine
 * opens the same sheet and waits for that value.
 */
#include "widgets/mobile/sheets/date_calendar_sheet.h"

#include "app/helpers/app_clock.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/date_picker_calendar.h"

namespace tavoro {

DateCalendarSheetContent::DateCalendarSheetContent(std::optional<QDate> firstDate, std::optional<QDate> lastDate,
                                                   std::optional<QDateTime> initialDate, QWidget* parent)
    : PickerSheetFrame(QStringLiteral("Select Date"), new DatePickerCalendar(), 340, QMargins(8, 0, 8, 8), parent) {
  setObjectName(QStringLiteral("date_calendar_sheet"));
  // The calendar is created inside the base constructor call, where no member can be assigned yet,
  // so the pointer is looked up among the children afterwards.
  _calendar = findChild<DatePickerCalendar*>();
  // A missing or invalid initial date leaves both the opening day and the selection empty; the
  // calendar then shows the current local month.
  if (initialDate && initialDate->isValid()) _opening = initialDate->date();
  _selection = _opening;
  _calendar->setBounds(firstDate.value_or(QDate(2000, 1, 1)), lastDate.value_or(QDate(2100, 1, 1)));
  _calendar->setSelectedDay(_selection);
  _calendar->showMonthOf(_opening.value_or(AppClock::now().toLocalTime().date()));
  connect(_calendar, &DatePickerCalendar::dayPicked, this, &DateCalendarSheetContent::select);
  addConfirmButton(QStringLiteral("Save"), QMargins(16, 0, 16, 16), [this] {
    if (_selection) closeRouteOf(this, *_selection);
  });
  updateSave();
}

void DateCalendarSheetContent::select(QDate day) {
  if (!day.isValid()) return;
  _selection = day;
  _calendar->setSelectedDay(day);
  updateSave();
}

void DateCalendarSheetContent::updateSave() {
  // Compares optionals: opened on 5 March, picking the 6th enables the button and going back to
  // the 5th disables it. Without an opening day, whatever valid day is picked differs from none
  // and enables it.
  confirmButton()->setEnabled(_selection && _selection != _opening);
}

OverlayRoute* openDateCalendarSheet(QWidget* context, std::optional<QDate> firstDate, std::optional<QDate> lastDate,
                                    std::optional<QDateTime> initialDate) {
  auto* content = new DateCalendarSheetContent(firstDate, lastDate, initialDate);
  // The type named here has to match the QDate that the confirm action passes to closeRouteOf.
  return FittedBottomSheet::open(context, content, std::type_index(typeid(QDate)));
}

QCoro::Task<std::optional<QDate>> showDateCalendarSheet(QWidget* context, std::optional<QDate> firstDate,
                                                        std::optional<QDate> lastDate,
                                                        std::optional<QDateTime> initialDate) {
  QPointer<OverlayRoute> route = openDateCalendarSheet(context, firstDate, lastDate, initialDate);
  std::optional<QDate> picked = co_await awaitOverlayValue<QDate>(route);
  co_return picked;
}

}  // namespace tavoro
