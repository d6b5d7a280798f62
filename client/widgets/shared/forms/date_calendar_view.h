// The month calendar of the date fields and sheets, on QCalendarWidget: no built-in navigation
// bar (callers show their own header), weeks from Sunday, "EEE" weekday names, six week rows,
// no week numbers, a transparent background and painted day cells. The selection is the
// caller's: it may be none, and it never follows keyboard moves or clicks by itself; a click on a
// selectable day is reported through `dayPicked`. Days of the neighbouring months are shown
// (muted) or hidden; hidden ones ignore clicks, as do days outside the bounds.
//
// The range panel reuses it: `paintDayBackground` is the hook for a band between range ends.
#pragma once

#include <QCalendarWidget>
#include <QColor>
#include <QDate>

#include <optional>

class QTableView;

namespace tavoro {

class DateCalendarView : public QCalendarWidget {
  Q_OBJECT
 public:
  // What one day cell shows.
  struct DayLook {
    bool visible = true;
    bool inShownMonth = true;
    bool selectable = true;
    bool selected = false;
    bool today = false;
    bool bold = false;
    QColor text;
    // Filled circle behind the number; invalid for none.
    QColor fill;
  };

  explicit DateCalendarView(QWidget* parent = nullptr);

  void setSelectedDay(std::optional<QDate> day);
  std::optional<QDate> selectedDay() const { return _selected; }
  // Shows the month of `day`.
  void showMonthOf(QDate day);
  QDate shownMonth() const { return QDate(yearShown(), monthShown(), 1); }
  void setBounds(QDate first, QDate last);
  // The day marked as today (the machine's local date unless set).
  void setToday(QDate today);
  QDate today() const { return _today; }
  void setNeighbourDaysShown(bool shown);
  bool neighbourDaysShown() const { return _neighboursShown; }
  // Size of the weekday names (12 by default) and of the day numbers (13).
  void setWeekdayPixelSize(int px);

  virtual DayLook dayLook(QDate date) const;
  // The day under a point of the calendar's own coordinates, or none (header row, outside).
  std::optional<QDate> dayAt(QPoint pos) const;
  // Where a day's cell lies in the calendar's own coordinates (empty when not on the page).
  QRect dayRect(QDate date) const;

  QTableView* tableView() const { return _view; }

 signals:
  // A click (or Enter) on a selectable, visible day.
  void dayPicked(QDate day);

 protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
  // Drawn under the number of a visible day (nothing by default).
  virtual void paintDayBackground(QPainter* painter, const QRectF& rect, QDate date) const;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyLook();
  std::optional<QDate> dayAtViewport(QPoint viewportPos) const;

  QTableView* _view = nullptr;
  std::optional<QDate> _selected;
  QDate _today;
  bool _neighboursShown = false;
  int _weekdayPx = 12;
};

}  // namespace tavoro
