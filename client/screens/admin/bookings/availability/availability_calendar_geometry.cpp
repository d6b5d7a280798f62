/*
 * Turns availability windows into pixel rectangles and label texts without keeping any state. The
 * layout function first fixes the hour span over all windows, because the blocks' tops are
 * measured from its first hour, then the column width, then one rectangle for each window that can
 * be drawn. The hit test walks that list backwards. The texts for blocks and hour labels are
 * worked out separately from the layout.
 */
#include "screens/admin/bookings/availability/availability_calendar_geometry.h"

#include <algorithm>

#include "screens/admin/bookings/availability/availability_rules.h"

namespace tavoro {

namespace AvGeoM = AvailabilityCalendarMetrics;

AvailabilityHourSpan availabilityHourSpan(const QList<BookingAvailability>& windows) {
  int earliest = 1440;
  int latest = 0;
  for (const BookingAvailability& window : windows) {
    const std::optional<int> start = availabilityMinutesOf(window.startTime);
    const std::optional<int> end = availabilityMinutesOf(window.endTime);
    if (!start || !end) continue;
    earliest = std::min(earliest, *start);
    latest = std::max(latest, *end);
  }
  // With no window that has both times the values are still 1440 and 0, which lands here. The
  // fallback 08:00 to 18:00 is then widened below to the hours 7 to 19.
  if (earliest > latest) {
    earliest = AvGeoM::fallbackEarliest;
    latest = AvGeoM::fallbackLatest;
  }
  AvailabilityHourSpan span;
  // A start at 8:00 gives 480 / 60 - 1 = 7, and an end at 17:30 gives 1109 / 60 + 1 = 19.
  // firstHour + 1 is at most 24, so the bounds of the second clamp cannot cross.
  span.firstHour = std::clamp(earliest / 60 - 1, 0, 23);
  span.lastHour = std::clamp((latest + 59) / 60 + 1, span.firstHour + 1, 24);
  return span;
}

std::optional<AvailabilityBlockGeometry> availabilityBlockGeometry(const BookingAvailability& window, int firstHour) {
  const std::optional<int> start = availabilityMinutesOf(window.startTime);
  const std::optional<int> end = availabilityMinutesOf(window.endTime);
  if (!start || !end || *start >= *end) return std::nullopt;
  AvailabilityBlockGeometry block;
  // For 9:00 to 10:30 with first hour 7, top is 120 / 60 × 56 + 2 = 114, the full height 84 and
  // the drawn height 80. A 15-minute window is 14 px long but is drawn 20 px high.
  block.top = qreal(*start - firstHour * 60) / 60 * AvGeoM::hourHeight + 2;
  block.fullHeight = qreal(*end - *start) / 60 * AvGeoM::hourHeight;
  block.height = std::max(block.fullHeight - 4, AvGeoM::blockMinHeight);
  block.secondLine = block.fullHeight > AvGeoM::secondLineFrom;
  return block;
}

qreal availabilityColumnWidth(qreal viewWidth) {
  // Below a view width of 760 the columns stay at 96, and their 672 px exceed the room.
  return std::max(AvGeoM::minColumnWidth, (viewWidth - 2 * AvGeoM::outerMargin - AvGeoM::gutterWidth) / 7);
}

QString availabilityHourLabel(int hour) {
  const int h = ((hour % 24) + 24) % 24;
  const int twelve = h % 12 == 0 ? 12 : h % 12;
  return QString::number(twelve) + (h < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

qreal availabilityHourLabelTop(int index) { return index == 0 ? 2 : index * AvGeoM::hourHeight - 6; }

QString availabilityBlockTitle(const BookingAvailability& window) {
  if (const std::optional<QString> label = window.labelOrNull()) return label->trimmed();
  return window.timeRangeLabel();
}

QString availabilityBlockDetail(const BookingAvailability& window) {
  if (window.labelOrNull()) return window.timeRangeLabel();
  if (window.capacity) return QString::number(*window.capacity) + QStringLiteral(" per slot");
  return QStringLiteral("No cap");
}

std::optional<int> AvailabilityCalendarLayout::windowAt(QPointF gridPoint) const {
  for (auto it = blocks.crbegin(); it != blocks.crend(); ++it)
    if (it->rect.contains(gridPoint)) return it->window;
  return std::nullopt;
}

AvailabilityCalendarLayout availabilityCalendarLayout(const QList<BookingAvailability>& windows, qreal viewWidth) {
  AvailabilityCalendarLayout layout;
  layout.span = availabilityHourSpan(windows);
  layout.columnWidth = availabilityColumnWidth(viewWidth);
  // Column by column, each in the loaded order, as the columns are drawn.
  for (int day = 0; day < 7; ++day) {
    for (int i = 0; i < windows.size(); ++i) {
      const BookingAvailability& window = windows.at(i);
      // A day outside 0..6 matches no column, so such a window gets no block.
      if (window.dayOfWeek != day) continue;
      const std::optional<AvailabilityBlockGeometry> g = availabilityBlockGeometry(window, layout.span.firstHour);
      if (!g) continue;
      AvailabilityCalendarLayout::Block block;
      block.window = i;
      block.day = day;
      block.rect = QRectF(day * layout.columnWidth + AvGeoM::blockInset, g->top, layout.columnWidth - 2 * AvGeoM::blockInset,
                          g->height);
      block.secondLine = g->secondLine;
      block.active = window.isActive;
      layout.blocks << block;
    }
  }
  return layout;
}

}  // namespace tavoro
