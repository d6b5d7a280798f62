/*
 * Adds a date range selection to the base month view. setSelection stores the selection and asks
 * for a repaint; dayLook then fills the end days, and paintDayBackground draws the pale band that
 * joins them.
 */
#include "widgets/shared/date_range/app_date_range_calendar.h"

#include "app/config/colors_config.h"
#include "widgets/shared/readable_fill.h"

#include <QPainter>
#include <QTableView>

namespace tavoro {

AppDateRangeCalendar::AppDateRangeCalendar(QWidget* parent) : DateCalendarView(parent) {
  setObjectName(QStringLiteral("date_range_calendar"));
  setNeighbourDaysShown(true);
  setWeekdayPixelSize(11);
}

void AppDateRangeCalendar::setSelection(const AppDateRangeCalendarSelection& selection) {
  _selection = selection;
  // The base view's own selected day is cleared, so the filled days come from _selection.
  setSelectedDay(std::nullopt);
  if (tableView()) tableView()->viewport()->update();
}

bool AppDateRangeCalendar::inBand(QDate date) const {
  return _selection.kind == AppDateRangeCalendarSelection::Kind::range && _selection.contains(date);
}

DateCalendarView::DayLook AppDateRangeCalendar::dayLook(QDate date) const {
  DayLook look = DateCalendarView::dayLook(date);
  if (!look.visible || _selection.kind == AppDateRangeCalendarSelection::Kind::none || !_selection.start) return look;
  // A selection without an end counts as a single day, with last equal to start.
  const QDate last = _selection.end.value_or(*_selection.start);
  if (date == *_selection.start || date == last) {
    look.selected = true;
    look.fill = kit::primaryFillUnder();
    look.text = Qt::white;
    look.bold = look.today;
  }
  return look;
}

void AppDateRangeCalendar::paintDayBackground(QPainter* painter, const QRectF& rect, QDate date) const {
  if (!inBand(date) || !_selection.start) return;
  const QDate last = _selection.end.value_or(*_selection.start);
  if (*_selection.start == last) return;
  // The band runs through the row; it starts and ends at the middle of the end days.
  const qreal h = std::min(rect.width(), rect.height()) - 4;
  // A cell 40 wide and 36 high gives h = 32, so 2 pixels stay free above and below. On the start
  // day the band then runs from x = 20 to 40, on the last day from 0 to 20.
  QRectF band(rect.left(), rect.center().y() - h / 2, rect.width(), h);
  if (date == *_selection.start) band.setLeft(rect.center().x());
  if (date == last) band.setRight(rect.center().x());
  painter->fillRect(band, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.15));
}

}  // namespace tavoro
