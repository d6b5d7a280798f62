#pragma once
// The weekly calendar of the availability page: one painted scroll area, no widget per block.
// The whole card scrolls up and down; the seven day columns also scroll sideways when they are
// wider than the room beside the hour gutter, which stays in place. Blocks are drawn column by
// column in the loaded order (a later window over an earlier one); a click on a block reports its
// window, found with the same geometry the paint used. A screen reader reads the blocks as the
// calendar's children in drawing order ("Monday, Morning, 8:00 AM – 12:00 PM"); a block's press
// action does what a click on it does.
#include <QAbstractScrollArea>
#include <QList>
#include <QStaticText>
#include <QStringList>

#include <functional>
#include <optional>

#include "screens/admin/bookings/availability/availability_calendar_geometry.h"
#include "shared/models/booking_models.h"
#include "widgets/shared/accessible_parts.h"

class QPainter;

namespace tavoro {

class AvailabilityCalendarView : public QAbstractScrollArea, public kit::AccessibleParts {
  Q_OBJECT
 public:
  explicit AvailabilityCalendarView(QWidget* parent = nullptr);

  void setWindows(QList<BookingAvailability> windows);
  const QList<BookingAvailability>& windows() const { return _windows; }
  // The layout for the current width (laid out again when the width or the windows change).
  const AvailabilityCalendarLayout& calendarLayout() const;
  // Where the block of the loaded window `index` is drawn now, in viewport coordinates (scroll
  // applied); none when it has no block.
  std::optional<QRectF> blockRect(int index) const;
  // The loaded window whose block is under a viewport point.
  std::optional<int> windowAt(QPoint viewportPoint) const;

  QSize sizeHint() const override { return {800, 600}; }

  int accessiblePartCount(int parent) const override;
  kit::AccessiblePart accessiblePart(int parent, int index) const override;
  void pressAccessiblePart(int parent, int index) override;

 signals:
  void windowActivated(const BookingAvailability& window);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  struct PreparedBlock {
    QStaticText title;
    QStaticText detail;
  };
  void _relayout() const;
  void _paintBand(QPainter& painter, const QRectF& exposed) const;
  void _syncScrollBars();
  void _applyTheme();
  QPointF _dayAreaOrigin() const;

  QList<BookingAvailability> _windows;
  mutable AvailabilityCalendarLayout _layout;
  mutable QList<PreparedBlock> _prepared;
  mutable int _layoutWidth = -1;
  std::optional<int> _pressed;
  QFont _titleFont, _detailFont, _headerFont, _hourFont;
  QColor _primary, _surface, _border, _secondary;
};

}  // namespace tavoro
