// Clicking days of the month calendars the way a user does.
#pragma once

#include "widgets/shared/forms/date_calendar_view.h"

#include <QTableView>
#include <QtTest>

namespace tavoro::test {

// Clicks the cell of `day` on the calendar's page; false when the day has no cell there.
inline bool clickCalendarDay(DateCalendarView* calendar, QDate day) {
  const QRect cell = calendar->dayRect(day);
  if (cell.isEmpty()) return false;
  QWidget* viewport = calendar->tableView()->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(calendar, cell.center()));
  QCoreApplication::processEvents();
  return true;
}

}  // namespace tavoro::test
