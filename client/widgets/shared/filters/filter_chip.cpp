/*
 * Draws two kinds of rounded chip button by hand: one filled with the accent colour while
 * selected, the other tinted in a colour that its creator supplies. Neither selects itself on a
 * click: the click only emits the signal of the button base, and the owner answers with
 * setSelected, which asks for a new layout and a repaint. sizeHint and paintEvent count with the
 * same paddings, gaps and caption font, so a change to one needs the matching change in the other.
 */
#include "widgets/shared/filters/filter_chip.h"

#include "app/config/colors_config.h"
#include "widgets/shared/overlay_colors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace tavoro {

namespace {
constexpr int kFilterChipHorizontalPadding = 14;
constexpr int kFilterChipIconSize = 14;
constexpr int kFilterChipIconGap = 4;
}  // namespace

FilterChoiceChip::FilterChoiceChip(const QString& text, AppIcon icon, Style style, QWidget* parent)
    : QAbstractButton(parent), _icon(icon), _style(style) {
  setText(text);
  setAccessibleName(text);
  setCursor(Qt::PointingHandCursor);
  // Tab focus only: a click does not take the keyboard focus, so it does not bring up the dotted
  // ring that paintEvent draws.
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FilterChoiceChip::setSelected(bool selected) {
  if (_selected == selected) return;
  _selected = selected;
  // The caption's weight depends on the selection, and its width with it; without a new size hint
  // the layout would keep the old width and could cut the text.
  updateGeometry();
  update();
}

QFont FilterChoiceChip::captionFont() const {
  QFont f = font();
  f.setPixelSize(13);
  f.setWeight(QFont::Weight(_selected ? 600 : _style.restingWeight));
  return f;
}

QSize FilterChoiceChip::sizeHint() const {
  const QFontMetrics fm(captionFont());
  // The trailing 2 is one pixel of border on each side. A 40 px caption without an icon gives 28 +
  // 40 + 2 = 70; an icon adds 14 + 4, for 88.
  int w = 2 * kFilterChipHorizontalPadding + fm.horizontalAdvance(text()) + 2;
  if (_icon != AppIcon::none) w += kFilterChipIconSize + kFilterChipIconGap;
  const int h = 2 * _style.verticalPadding + std::max(fm.height(), _icon != AppIcon::none ? kFilterChipIconSize : 0) + 2;
  return {w, h};
}

void FilterChoiceChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor accent = ColorsConfig::dynamicPrimary();
  // Half a pixel in on each side keeps the 1 px outline wholly inside the widget and lined up with
  // the pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(box, 14, 14);
  if (_selected) p.fillPath(path, accent);
  p.setPen(QPen(_selected ? accent : overlay::border(), 1));
  p.drawPath(path);
  const QColor fg = _selected ? QColor(Qt::white) : overlay::text();
  int x = 1 + kFilterChipHorizontalPadding;
  if (_icon != AppIcon::none) {
    const QPixmap pm = AppIcons::pixmap(_icon, kFilterChipIconSize, fg, devicePixelRatioF());
    p.drawPixmap(QPoint(x, (height() - kFilterChipIconSize) / 2), pm);
    x += kFilterChipIconSize + kFilterChipIconGap;
  }
  p.setFont(captionFont());
  p.setPen(fg);
  // In the 70 px chip of the sizeHint example the caption starts at 15 and gets 70 - 15 - 14 = 41
  // px for its 40.
  p.drawText(QRect(x, 0, width() - x - kFilterChipHorizontalPadding, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
  if (hasFocus()) {
    p.setPen(QPen(ColorsConfig::withAlpha(accent, 0.6), 1, Qt::DotLine));
    p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 12, 12);
  }
}

DotFilterChip::DotFilterChip(const QString& text, Colour colour, int selectedBorderWidth, QWidget* parent)
    : QAbstractButton(parent), _colour(std::move(colour)), _selectedBorderWidth(std::max(1, selectedBorderWidth)) {
  setText(text);
  setAccessibleName(text);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DotFilterChip::setSelected(bool selected) {
  if (_selected == selected) return;
  _selected = selected;
  updateGeometry();
  update();
}

namespace {
constexpr int kDotChipDot = 8;
constexpr int kDotChipDotGap = 6;
}  // namespace

QFont DotFilterChip::captionFont() const {
  QFont f = font();
  f.setPixelSize(13);
  f.setWeight(_selected ? QFont::DemiBold : QFont::Normal);
  return f;
}

QSize DotFilterChip::sizeHint() const {
  const QFontMetrics fm(captionFont());
  int w = 2 * kFilterChipHorizontalPadding + fm.horizontalAdvance(text()) + 2;
  if (_colour) w += kDotChipDot + kDotChipDotGap;
  return {w, 2 * 7 + fm.height() + 2};
}

void DotFilterChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Calling an empty std::function would throw, so it is tested first; the dot below is skipped on
  // the same test.
  const QColor accent = _colour ? _colour() : ColorsConfig::dynamicPrimary();
  const int border = _selected ? _selectedBorderWidth : 1;
  // Half the border width keeps the whole stroke inside: 1 for a border of 2, 0.5 for a border of
  // 1. The caption's start does not depend on it, so a thicker border does not shift the text.
  const qreal inset = border / 2.0;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  QPainterPath path;
  path.addRoundedRect(box, 14, 14);
  if (_selected) p.fillPath(path, ColorsConfig::withAlpha(accent, 0.14));
  p.setPen(QPen(_selected ? accent : overlay::border(), border));
  p.drawPath(path);
  int x = 1 + kFilterChipHorizontalPadding;
  if (_colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QRectF(x, (height() - kDotChipDot) / 2.0, kDotChipDot, kDotChipDot));
    x += kDotChipDot + kDotChipDotGap;
  }
  p.setFont(captionFont());
  p.setPen(_selected ? accent : overlay::text());
  p.drawText(QRect(x, 0, width() - x - kFilterChipHorizontalPadding, height()), Qt::AlignVCenter | Qt::AlignLeft,
             text());
  if (hasFocus()) {
    // The dot leaves its brush set on the painter; without this reset the ring would be filled and
    // cover the caption.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ColorsConfig::withAlpha(accent, 0.6), 1, Qt::DotLine));
    p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 12, 12);
  }
}

}  // namespace tavoro
