#pragma once
// The weekly calendar's geometry as pure functions: the hour span the windows need, where a
// window's block sits in its day column, the column width for a view width, and the gutter's
// hour labels. The painted calendar and its hit test both read these, so a click lands on what
// was drawn.
//
//   16 ┌──────────────────────────────────────────────┐ card, 16 px from left, top and right
//      │ gutter 56 │ Sun │ Mon │ …              │ Sat │ header row 36 px
//      │ 8 AM      ├─────┼─────┼─────────────────────┤
//      │           │     │ ▓▓▓ │                     │ 56 px per hour
//      └──────────────────────────────────────────────┘ then 100 px free below
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

#include "shared/models/booking_models.h"

namespace tavoro {

namespace AvailabilityCalendarMetrics {
inline constexpr qreal hourHeight = 56;
inline constexpr qreal gutterWidth = 56;
inline constexpr qreal headerHeight = 36;
inline constexpr qreal outerMargin = 16;
inline constexpr qreal bottomSpace = 100;
inline constexpr qreal minColumnWidth = 96;
inline constexpr qreal blockInset = 3;
inline constexpr qreal blockMinHeight = 20;
inline constexpr qreal secondLineFrom = 44;  // a full height above this gets the second line
inline constexpr int fallbackEarliest = 480;  // 08:00
inline constexpr int fallbackLatest = 1080;   // 18:00
}  // namespace AvailabilityCalendarMetrics

struct AvailabilityHourSpan {
  int firstHour = 0;
  int lastHour = 0;
  int hours() const { return lastHour - firstHour; }
  qreal gridHeight() const { return hours() * AvailabilityCalendarMetrics::hourHeight; }
};

// From the windows with both times (active or not, drawn or not): one hour before the earliest
// start to one hour after the latest end rounded up, kept within 0..24 and at least one hour;
// 08:00-18:00 when no window gives an earliest start before a latest end.
AvailabilityHourSpan availabilityHourSpan(const QList<BookingAvailability>& windows);

// A window's block in its day column, in the grid's coordinates (0 = the first hour's line).
struct AvailabilityBlockGeometry {
  qreal top = 0;
  qreal fullHeight = 0;  // the window's length in pixels
  qreal height = 0;      // as drawn: 4 px less, at least 20
  bool secondLine = false;
};
// None when a time has no minutes or the end is not after the start.
std::optional<AvailabilityBlockGeometry> availabilityBlockGeometry(const BookingAvailability& window, int firstHour);

// The larger of 96 and (view width − 32 − 56) / 7.
qreal availabilityColumnWidth(qreal viewWidth);
// "7 AM", "12 PM", "12 AM" for hour 0 (and 24).
QString availabilityHourLabel(int hour);
// The top of the i-th hour label in the grid: 2 for the first, i × 56 − 6 after.
qreal availabilityHourLabelTop(int index);

// The two lines of a block: the label or the time range; then, with room, the time range (with a
// label) or the capacity + " per slot", else "No cap".
QString availabilityBlockTitle(const BookingAvailability& window);
QString availabilityBlockDetail(const BookingAvailability& window);

// Everything the calendar draws for one view width, in content coordinates (the day area's x
// before any sideways scroll): the span, the column width and each drawn block with its window's
// index in the loaded list, in drawing order.
struct AvailabilityCalendarLayout {
  struct Block {
    int window = 0;
    int day = 0;
    QRectF rect;  // in the day area: x from the area's left edge, y from the grid's top
    bool secondLine = false;
    bool active = true;
  };
  AvailabilityHourSpan span;
  qreal columnWidth = 0;
  QList<Block> blocks;

  qreal dayAreaWidth() const { return 7 * columnWidth; }
  // The card's full height (header and grid) and the scrolled content's height.
  qreal cardHeight() const { return AvailabilityCalendarMetrics::headerHeight + span.gridHeight(); }
  qreal contentHeight() const {
    return AvailabilityCalendarMetrics::outerMargin + cardHeight() + AvailabilityCalendarMetrics::bottomSpace;
  }
  // The topmost block (the last drawn) under a point of the day area's grid; none elsewhere.
  std::optional<int> windowAt(QPointF gridPoint) const;
};

AvailabilityCalendarLayout availabilityCalendarLayout(const QList<BookingAvailability>& windows, qreal viewWidth);

}  // namespace tavoro
