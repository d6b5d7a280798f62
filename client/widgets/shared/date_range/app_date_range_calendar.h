// One month of the date range panel: a `DateCalendarView` with neighbouring days shown, the
// panel's selection (one day, or a range with a band between its ends) and no header of its own.
// Clicks on selectable days come out as `dayPicked`; the panel decides what they select.
#pragma once

#include "shared/date_range/app_date_range_panel_state.h"
#include "widgets/shared/forms/date_calendar_view.h"

namespace tavoro {

class AppDateRangeCalendar : public DateCalendarView {
  Q_OBJECT
 public:
  explicit AppDateRangeCalendar(QWidget* parent = nullptr);

  void setSelection(const AppDateRangeCalendarSelection& selection);
  const AppDateRangeCalendarSelection& selection() const { return _selection; }
  // Inside the span between the range's ends (ends included).
  bool inBand(QDate date) const;

  DayLook dayLook(QDate date) const override;

 protected:
  void paintDayBackground(QPainter* painter, const QRectF& rect, QDate date) const override;

 private:
  AppDateRangeCalendarSelection _selection;
};

}  // namespace tavoro
