// The phone and tablet picker of one date: a bottom sheet titled "Select Date" with a month
// calendar (1 January 2000 to 1 January 2100 unless bounds are given) and "Save". It gives back
// the chosen date, or none when it is closed (close button, a press outside, a drag down,
// Escape). "Save" stays disabled until a day other than the opening one is chosen.
#pragma once

#include "widgets/mobile/sheets/picker_sheet_frame.h"
#include "widgets/shared/overlay_route.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace tavoro {

class DatePickerCalendar;

class DateCalendarSheetContent : public PickerSheetFrame {
  Q_OBJECT
 public:
  DateCalendarSheetContent(std::optional<QDate> firstDate, std::optional<QDate> lastDate,
                           std::optional<QDateTime> initialDate, QWidget* parent = nullptr);

  DatePickerCalendar* calendar() const { return _calendar; }
  std::optional<QDate> selection() const { return _selection; }
  std::optional<QDate> openingDate() const { return _opening; }

 private:
  void select(QDate day);
  void updateSave();

  DatePickerCalendar* _calendar = nullptr;
  std::optional<QDate> _opening;
  std::optional<QDate> _selection;
};

OverlayRoute* openDateCalendarSheet(QWidget* context, std::optional<QDate> firstDate, std::optional<QDate> lastDate,
                                    std::optional<QDateTime> initialDate);

QCoro::Task<std::optional<QDate>> showDateCalendarSheet(QWidget* context, std::optional<QDate> firstDate,
                                                        std::optional<QDate> lastDate,
                                                        std::optional<QDateTime> initialDate);

}  // namespace tavoro
