// A month calendar with its own header, for the date field's panel and sheet and the date
// calendar sheet: the month's title ("MMMM yyyy", 14 px bold, left) with the previous and next
// arrows (each hidden where it would leave the bounds). A click on the title lists the years of
// the bounds (this year in the primary colour); picking one shows that year's month again.
#pragma once

#include "widgets/shared/forms/date_calendar_view.h"

#include <QWidget>

#include <optional>

class QStackedWidget;
class QToolButton;
class QScrollArea;

namespace tavoro {

class DatePickerCalendar : public QWidget {
  Q_OBJECT
 public:
  explicit DatePickerCalendar(QWidget* parent = nullptr);

  DateCalendarView* calendar() const { return _calendar; }
  void setSelectedDay(std::optional<QDate> day) { _calendar->setSelectedDay(day); }
  void showMonthOf(QDate day);
  void setBounds(QDate first, QDate last);

  QString title() const;
  QToolButton* titleButton() const { return _title; }
  QToolButton* previousButton() const { return _previous; }
  QToolButton* nextButton() const { return _next; }
  bool isYearListShown() const;
  void showYearList(bool shown);

 signals:
  void dayPicked(QDate day);

 private:
  void refreshHeader();
  void rebuildYears();

  DateCalendarView* _calendar = nullptr;
  QToolButton* _title = nullptr;
  QToolButton* _previous = nullptr;
  QToolButton* _next = nullptr;
  QStackedWidget* _pages = nullptr;
  QScrollArea* _years = nullptr;
};

}  // namespace tavoro
