/*
 * Paints the week's blocks on one scrollable viewport and turns clicks and accessible presses into
 * windowActivated. Painting, hit testing, scroll ranges and accessible parts go through
 * calendarLayout(), which rebuilds the cached layout and the elided texts when the viewport's
 * width differs from the cached one; setting that width to -1 forces the rebuild. A block's
 * position in the layout and its window's position in _windows are different indexes: the
 * accessible parts take the first, blockRect and windowAt use the second. Painting runs in
 * horizontal bands, each drawing card, day columns, blocks and gutter under its own clip.
 */
#include "screens/admin/bookings/availability/availability_calendar_view.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTransform>

#include <cmath>
#include <utility>

#include "app/config/colors_config.h"
#include "screens/admin/bookings/availability/availability_rules.h"
#include "widgets/shared/kit_context.h"

namespace tavoro {

namespace {

namespace AvCalM = AvailabilityCalendarMetrics;

constexpr qreal kAvCalCardRadius = 12;
constexpr qreal kAvCalBlockRadius = 6;
constexpr qreal kAvCalTextInset = 6;
constexpr qreal kAvCalTitleTop = 3;
constexpr qreal kAvCalTitleLine = 15;
constexpr qreal kAvCalDetailLine = 13;
// At about three spans per row, 24 rows give about 72, under the 96 that paintEvent has to stay
// below.
constexpr int kAvCalBand = 24;

QFont avCalFont(int pixels, QFont::Weight weight) {
  QFont font = QApplication::font();
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}

}  // namespace

AvailabilityCalendarView::AvailabilityCalendarView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("availability_calendar"));
  setAccessibleName(QStringLiteral("Weekly availability"));
  kit::exposeAccessibleParts(this, QAccessible::Table, viewport());
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Without tracking, move events arrive only while a button is held, and the pointing hand would
  // not show on hover.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  horizontalScrollBar()->setSingleStep(24);
  verticalScrollBar()->setSingleStep(24);
  _titleFont = avCalFont(11, QFont::DemiBold);
  _detailFont = avCalFont(10, QFont::Normal);
  _headerFont = avCalFont(12, QFont::Bold);
  _hourFont = avCalFont(10, QFont::Normal);
  _applyTheme();
  // Only colours change, and the prepared texts carry none because the painter's pen colours them,
  // so a repaint is enough and the layout stays.
  kit::onThemeChange(this, [this] {
    _applyTheme();
    viewport()->update();
  });
}

void AvailabilityCalendarView::_applyTheme() {
  _primary = ColorsConfig::dynamicPrimary();
  _surface = ColorsConfig::dynamicSurface();
  _border = ColorsConfig::dynamicBorder();
  _secondary = ColorsConfig::dynamicTextSecondary();
}

void AvailabilityCalendarView::setWindows(QList<BookingAvailability> windows) {
  _windows = std::move(windows);
  // The width may be unchanged, so the cached layout is marked stale by hand. The pressed index is
  // dropped because it counts in the old list.
  _layoutWidth = -1;
  _pressed.reset();
  // Lays out the new windows at once through calendarLayout(), so the accessibility notice below
  // already finds the new blocks.
  _syncScrollBars();
  viewport()->update();
  kit::accessiblePartsChanged(this);
}

int AvailabilityCalendarView::accessiblePartCount(int parent) const {
  // A negative parent means the calendar itself; blocks have no parts of their own.
  return parent < 0 ? int(calendarLayout().blocks.size()) : 0;
}

kit::AccessiblePart AvailabilityCalendarView::accessiblePart(int parent, int index) const {
  const AvailabilityCalendarLayout& layout = calendarLayout();
  if (parent >= 0 || index < 0 || index >= layout.blocks.size()) return {};
  const AvailabilityCalendarLayout::Block& block = layout.blocks.at(index);
  const BookingAvailability& window = _windows.at(block.window);
  kit::AccessiblePart part;
  part.role = QAccessible::Button;
  // The block's texts whole, whether or not its height shows the second line.
  QStringList texts{availabilityDayName(window.dayOfWeek), availabilityBlockTitle(window),
                    availabilityBlockDetail(window)};
  if (!block.active) texts << QStringLiteral("inactive");
  part.name = texts.join(QStringLiteral(", "));
  // What the gutter and the card's edges cover is not in view.
  const QRectF room(AvCalM::outerMargin + AvCalM::gutterWidth, 0,
                    viewport()->width() - 2 * AvCalM::outerMargin - AvCalM::gutterWidth, viewport()->height());
  // A block scrolled fully out of this room ends with an empty rectangle, yet it is still listed
  // and pressable.
  part.rect = block.rect.translated(_dayAreaOrigin()).intersected(room).toAlignedRect();
  part.pressable = true;
  return part;
}

void AvailabilityCalendarView::pressAccessiblePart(int parent, int index) {
  const AvailabilityCalendarLayout& layout = calendarLayout();
  if (parent >= 0 || index < 0 || index >= layout.blocks.size()) return;
  // Copied, so the signal's argument stays valid if a slot calls setWindows and replaces the list.
  const BookingAvailability window = _windows.at(layout.blocks.at(index).window);
  emit windowActivated(window);
}

const AvailabilityCalendarLayout& AvailabilityCalendarView::calendarLayout() const {
  // Height plays no part: the layout depends on the width and the windows, so a change in height
  // alone rebuilds nothing here.
  if (_layoutWidth != viewport()->width()) _relayout();
  return _layout;
}

void AvailabilityCalendarView::_relayout() const {
  _layoutWidth = viewport()->width();
  _layout = availabilityCalendarLayout(_windows, _layoutWidth);
  // The texts are cut once per layout, so a frame only draws.
  const QFontMetricsF title(_titleFont);
  const QFontMetricsF detail(_detailFont);
  // One entry per block in the same order, because _paintBand reads both lists with one index.
  _prepared.clear();
  _prepared.reserve(_layout.blocks.size());
  for (const AvailabilityCalendarLayout::Block& block : _layout.blocks) {
    const BookingAvailability& window = _windows.at(block.window);
    // A 96 px column gives a 90 px block and 78 px for its text.
    const qreal room = std::max<qreal>(0, block.rect.width() - 2 * kAvCalTextInset);
    PreparedBlock prepared;
    prepared.title.setTextFormat(Qt::PlainText);
    prepared.title.setText(title.elidedText(availabilityBlockTitle(window), Qt::ElideRight, room));
    // Prepared with the same font and untransformed matrix as the drawing uses; another font or
    // transform would make QStaticText lay the text out again.
    prepared.title.prepare(QTransform(), _titleFont);
    if (block.secondLine) {
      prepared.detail.setTextFormat(Qt::PlainText);
      prepared.detail.setText(detail.elidedText(availabilityBlockDetail(window), Qt::ElideRight, room));
      prepared.detail.prepare(QTransform(), _detailFont);
    }
    _prepared << prepared;
  }
}

void AvailabilityCalendarView::_syncScrollBars() {
  const AvailabilityCalendarLayout& layout = calendarLayout();
  const qreal room = viewport()->width() - 2 * AvCalM::outerMargin - AvCalM::gutterWidth;
  horizontalScrollBar()->setPageStep(std::max(1, int(room)));
  // A 600 px viewport leaves 512 px of room for 672 px of columns, so the range ends at 160.
  // Rounding up lets the last part of a pixel be reached.
  horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(layout.dayAreaWidth() - room))));
  verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
  verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(layout.contentHeight() - viewport()->height()))));
}

void AvailabilityCalendarView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  _syncScrollBars();
}

// Repaints everything instead of moving pixels, because the gutter must stay put while the columns
// move sideways.
void AvailabilityCalendarView::scrollContentsBy(int, int) { viewport()->update(); }

// The top-left of the day area's grid (below the header), in viewport coordinates.
QPointF AvailabilityCalendarView::_dayAreaOrigin() const {
  // Unscrolled this is (72, 52). The header row moves with the vertical scroll, so its height is
  // simply part of the offset.
  return {AvCalM::outerMargin + AvCalM::gutterWidth - horizontalScrollBar()->value(),
          AvCalM::outerMargin + AvCalM::headerHeight - verticalScrollBar()->value()};
}

std::optional<QRectF> AvailabilityCalendarView::blockRect(int index) const {
  const AvailabilityCalendarLayout& layout = calendarLayout();
  // The index counts in the loaded list while the blocks are ordered by day, so the block has to
  // be searched for.
  for (const AvailabilityCalendarLayout::Block& block : layout.blocks)
    if (block.window == index) return block.rect.translated(_dayAreaOrigin());
  return std::nullopt;
}

std::optional<int> AvailabilityCalendarView::windowAt(QPoint viewportPoint) const {
  // Only the visible part of the day area takes clicks (the gutter covers what scrolled under it).
  const qreal left = AvCalM::outerMargin + AvCalM::gutterWidth;
  const qreal right = viewport()->width() - AvCalM::outerMargin;
  if (viewportPoint.x() < left || viewportPoint.x() >= right) return std::nullopt;
  return calendarLayout().windowAt(QPointF(viewportPoint) - _dayAreaOrigin());
}

// Painted in bands of a few rows: the raster engine hands a fill of more than about 96 spans (an
// antialiased shape gives about three per row) to its thread pool, and for a few hundred tall
// blocks waking those threads costs far more than the fills themselves.
void AvailabilityCalendarView::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRect exposed = event->rect();
  for (int top = exposed.top(); top <= exposed.bottom(); top += kAvCalBand) {
    // bottom() is the last row inside a QRect, hence the + 1: 50 exposed rows become bands of 24,
    // 24 and 2.
    const QRect band(exposed.left(), top, exposed.width(), std::min(kAvCalBand, exposed.bottom() + 1 - top));
    p.setClipRect(band);
    _paintBand(p, band);
  }
}

void AvailabilityCalendarView::_paintBand(QPainter& p, const QRectF& exposed) const {
  const AvailabilityCalendarLayout& layout = calendarLayout();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal scrollY = verticalScrollBar()->value();
  const qreal width = viewport()->width();
  const QRectF card(AvCalM::outerMargin, AvCalM::outerMargin - scrollY, width - 2 * AvCalM::outerMargin, layout.cardHeight());

  // The card.
  p.setPen(QPen(_border, 1));
  p.setBrush(_surface);
  // The half-pixel inset puts the 1 px outline on pixel centres, so it stays sharp and inside the
  // card.
  p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kAvCalCardRadius, kAvCalCardRadius);

  const int hours = layout.span.hours();
  const qreal gridTop = card.top() + AvCalM::headerHeight;
  const QColor hourLine = ColorsConfig::withAlpha(_border, 0.6);

  // The day area, clipped to the room right of the gutter and inside the card.
  const QRectF dayClip(card.left() + AvCalM::gutterWidth, card.top(), card.width() - AvCalM::gutterWidth, card.height());
  p.save();
  // Intersecting keeps the band's clip in force; the restore after the blocks brings that clip
  // back alone, so the gutter can be painted.
  p.setClipRect(dayClip, Qt::IntersectClip);
  const qreal areaLeft = dayClip.left() - horizontalScrollBar()->value();
  const qreal colW = layout.columnWidth;
  p.setRenderHint(QPainter::Antialiasing, false);
  const QStringList& days = availabilityDayShortLabels();
  p.setFont(_headerFont);
  for (int day = 0; day < 7; ++day) {
    const qreal x = areaLeft + day * colW;
    if (x > dayClip.right() || x + colW < dayClip.left()) continue;
    p.setPen(_primary);
    p.drawText(QRectF(x, card.top(), colW, AvCalM::headerHeight), Qt::AlignCenter, days.at(day));
    p.setPen(QPen(_border, 1));
    p.drawLine(QPointF(x + 0.5, gridTop), QPointF(x + 0.5, gridTop + layout.span.gridHeight()));
  }
  p.setPen(QPen(hourLine, 1));
  // Starts at 1 because the header's bottom border already marks the first hour's line.
  for (int i = 1; i < hours; ++i) {
    const qreal y = std::floor(gridTop + i * AvCalM::hourHeight) + 0.5;
    if (y < exposed.top() - 1 || y > exposed.bottom() + 1) continue;
    p.drawLine(QPointF(areaLeft, y), QPointF(areaLeft + layout.dayAreaWidth(), y));
  }

  // The blocks: only those in the exposed part.
  p.setRenderHint(QPainter::Antialiasing, true);
  const QPointF origin(areaLeft, gridTop);
  const QColor activeFill = ColorsConfig::withAlpha(_primary, 0.12);
  const QColor activeEdge = ColorsConfig::withAlpha(_primary, 0.40);
  const QColor idleFill = ColorsConfig::withAlpha(_border, 0.25);
  const QColor idleEdge = ColorsConfig::withAlpha(_secondary, 0.40);
  const QRectF visible = exposed.intersected(dayClip);
  // k also selects the prepared texts, so blocks skipped as not visible must still count.
  for (int k = 0; k < layout.blocks.size(); ++k) {
    const AvailabilityCalendarLayout::Block& block = layout.blocks.at(k);
    const QRectF rect = block.rect.translated(origin);
    if (!rect.intersects(visible)) continue;
    p.setPen(QPen(block.active ? activeEdge : idleEdge, 1));
    p.setBrush(block.active ? activeFill : idleFill);
    p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), kAvCalBlockRadius, kAvCalBlockRadius);
    const PreparedBlock& texts = _prepared.at(k);
    const QRectF textRect = rect.adjusted(kAvCalTextInset, kAvCalTitleTop, -kAvCalTextInset, 0);
    // The texts were shaped once per layout; a frame only places them.
    p.setFont(_titleFont);
    p.setPen(block.active ? _primary : _secondary);
    const QSizeF titleSize = texts.title.size();
    const QPointF titleAt(textRect.left(), textRect.top() + (kAvCalTitleLine - titleSize.height()) / 2);
    p.drawStaticText(titleAt, texts.title);
    if (!block.active) {
      // Strikes the title through at mid-height, as wide as the elided text; rounding plus 0.5
      // keeps the line on one pixel row.
      const qreal y = std::round(titleAt.y() + titleSize.height() / 2) + 0.5;
      p.drawLine(QPointF(titleAt.x(), y), QPointF(titleAt.x() + titleSize.width(), y));
    }
    // The detail line ends 3 + 15 + 13 = 31 px below the block's top; blocks with a second line
    // are drawn more than 40 px high, so it fits.
    if (block.secondLine) {
      p.setFont(_detailFont);
      p.setPen(_secondary);
      const QPointF detailAt(textRect.left(),
                             textRect.top() + kAvCalTitleLine + (kAvCalDetailLine - texts.detail.size().height()) / 2);
      p.drawStaticText(detailAt, texts.detail);
    }
  }
  p.restore();

  // The gutter: the empty header cell, then the hour labels; and the header's bottom border.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(_border, 1));
  const qreal headerBottom = std::floor(gridTop) - 0.5;
  p.drawLine(QPointF(card.left() + 1, headerBottom), QPointF(card.right() - 1, headerBottom));
  p.setFont(_hourFont);
  p.setPen(_secondary);
  const qreal labelRight = card.left() + AvCalM::gutterWidth - 8;
  for (int i = 0; i < hours; ++i) {
    const qreal top = gridTop + availabilityHourLabelTop(i);
    // Labels are 14 px high, so one that starts up to 14 px above the band still reaches into it
    // and is drawn.
    if (top > exposed.bottom() || top + 14 < exposed.top()) continue;
    p.drawText(QRectF(card.left(), top, labelRight - card.left(), 14), Qt::AlignRight | Qt::AlignTop,
               availabilityHourLabel(layout.span.firstHour + i));
  }
}

void AvailabilityCalendarView::mousePressEvent(QMouseEvent* event) {
  // A left press that hits no block stores none, which makes the release do nothing.
  if (event->button() == Qt::LeftButton) _pressed = windowAt(event->position().toPoint());
  QAbstractScrollArea::mousePressEvent(event);
}

void AvailabilityCalendarView::mouseReleaseEvent(QMouseEvent* event) {
  QAbstractScrollArea::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // Taken and cleared in one step, so a press counts for one release at most. Pressing one block
  // and releasing on another activates neither.
  const std::optional<int> pressed = std::exchange(_pressed, std::nullopt);
  const std::optional<int> released = windowAt(event->position().toPoint());
  if (!pressed || pressed != released || *released >= _windows.size()) return;
  emit windowActivated(_windows.at(*released));
}

void AvailabilityCalendarView::mouseMoveEvent(QMouseEvent* event) {
  viewport()->setCursor(windowAt(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QAbstractScrollArea::mouseMoveEvent(event);
}

bool AvailabilityCalendarView::viewportEvent(QEvent* event) {
  const bool handled = QAbstractScrollArea::viewportEvent(event);
  if (event->type() == QEvent::Resize) {
    // The viewport also changes size when a scroll bar appears or goes, so columns and scroll
    // ranges are worked out again after the base class has handled the resize.
    _layoutWidth = -1;
    _syncScrollBars();
  }
  return handled;
}

}  // namespace tavoro
