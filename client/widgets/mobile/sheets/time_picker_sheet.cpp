/*
 * Turns a text or default time into a wheel selection, and the confirmed selection back into text.
 * The constructor picks the start time and sets the wheels; each wheel change then updates
 * `_selection` and re-evaluates the confirm button. Confirming closes the route with a `QString`,
 * which `showTimePickerSheet` awaits.
 */
#include "widgets/mobile/sheets/time_picker_sheet.h"

#include "shared/helpers/time_texts.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/time_wheel_picker.h"

namespace tavoro {

TimePickerSheetContent::TimePickerSheetContent(QTime defaultTime, const QString& title, const QString& value,
                                               const QString& confirmText, QWidget* parent)
    : PickerSheetFrame(title, new TimeWheelPicker(), 200, QMargins(), parent) {
  setObjectName(QStringLiteral("time_picker_sheet"));
  // The wheels were created in the base class call, which kept no typed pointer; they are found
  // here because the frame has already placed them among its descendants.
  _wheels = findChild<TimeWheelPicker*>();
  const std::optional<QTime> parsed = TimeTexts::parse(value);
  // A readable `value` wins, then a valid default, then 00:00.
  const QTime start = parsed.value_or(defaultTime.isValid() ? defaultTime : QTime(0, 0));
  _selection = QDateTime(QDate(2000, 1, 1), QTime(start.hour(), start.minute()));
  // Made by the same formatter as `selectionText`, so the two can be compared as strings.
  if (parsed) _openingLabel = formatSheetTime(_selection);
  _wheels->setTime(_selection.time());
  // Connected after `setTime`, so setting the start time cannot reach `updateConfirm` while the
  // confirm button is still null.
  connect(_wheels, &TimeWheelPicker::timeChanged, this, &TimePickerSheetContent::selectionChanged);
  addConfirmButton(confirmText, QMargins(16, 8, 16, 16), [this] { closeRouteOf(this, selectionText()); });
  updateConfirm();
}

QString TimePickerSheetContent::selectionText() const {
  return formatSheetTime(_selection);
}

void TimePickerSheetContent::selectionChanged(QTime time) {
  _selection = QDateTime(QDate(2000, 1, 1), QTime(time.hour(), time.minute()));
  updateConfirm();
}

void TimePickerSheetContent::updateConfirm() {
  // Opened at 09:30, the button is disabled; at 09:35 it is enabled, and turning back to 09:30
  // disables it again.
  confirmButton()->setEnabled(!_openingLabel || *_openingLabel != selectionText());
}

OverlayRoute* openTimePickerSheet(QWidget* context, QTime defaultTime, const QString& title, const QString& value,
                                  const QString& confirmText) {
  auto* content = new TimePickerSheetContent(defaultTime, title, value, confirmText);
  // The type named here must match the `QString` that the confirm button closes with and the
  // coroutine awaits.
  return FittedBottomSheet::open(context, content, std::type_index(typeid(QString)));
}

QCoro::Task<std::optional<QString>> showTimePickerSheet(QWidget* context, QTime defaultTime, QString title,
                                                        QString value, QString confirmText) {
  // The pointer turns null if the route is destroyed while the coroutine is suspended.
  QPointer<OverlayRoute> route = openTimePickerSheet(context, defaultTime, title, value, confirmText);
  std::optional<QString> picked = co_await awaitOverlayValue<QString>(route);
  co_return picked;
}

}  // namespace tavoro
