/*
 * Paints a text itself in a limited number of lines and cuts the last one with an ellipsis.
 * layoutLines does the breaking and runs afresh for painting, for the height of a multi-line label
 * and for the elision queries, so these agree at a given width and no cache can go stale. Setters
 * that can change the height also call updateGeometry.
 */
#include "widgets/shared/line_elided_label.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

#include "widgets/shared/accessible_parts.h"

namespace tavoro {

// A screen reader reads the whole text, not the cut one.
LineElidedLabel::LineElidedLabel(const QString& text, QWidget* parent) : QWidget(parent), _text(text) {
  kit::exposeStaticText(this);
  kit::setStaticText(this, text);
  // Ignored lets a layout make the label narrower than its text, which is when eliding starts.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void LineElidedLabel::setText(const QString& text) {
  if (_text == text) return;
  _text = text;
  kit::setStaticText(this, text);
  updateGeometry();
  update();
}

void LineElidedLabel::setMaxLines(int lines) {
  _maxLines = qMax(1, lines);
  QSizePolicy policy = sizePolicy();
  // Keeps the policy's flag in step with hasHeightForWidth().
  policy.setHeightForWidth(_maxLines != 1);
  setSizePolicy(policy);
  updateGeometry();
  update();
}

void LineElidedLabel::setAlignment(Qt::Alignment alignment) {
  _alignment = alignment;
  update();
}

void LineElidedLabel::setColor(const QColor& color) {
  _color = color;
  update();
}

QColor LineElidedLabel::color() const { return _color.isValid() ? _color : palette().color(QPalette::WindowText); }

void LineElidedLabel::setPixelSize(int px, int weight) {
  QFont f = font();
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(weight));
  setFont(f);
  updateGeometry();
}

void LineElidedLabel::setLineHeight(qreal factor) {
  _lineHeight = factor;
  updateGeometry();
}

int LineElidedLabel::lineSpacing() const {
  const QFontMetrics fm(font());
  // The factor applies to the pixel size, or to the font's height when the font is sized in points
  // and pixelSize() is -1. At 14 px a factor of 1.5 gives 21.
  if (_lineHeight > 0) return int(std::ceil(font().pixelSize() > 0 ? font().pixelSize() * _lineHeight : fm.height() * _lineHeight));
  return fm.lineSpacing();
}

QStringList LineElidedLabel::layoutLines(int width, bool* elided) const {
  QStringList lines;
  if (elided) *elided = false;
  const QFontMetrics fm(font());
  if (width <= 0) return lines;
  if (_maxLines == 1) {
    const QString single = QString(_text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString shown = fm.elidedText(single, Qt::ElideRight, width);
    if (elided) *elided = shown != single;
    lines << shown;
    return lines;
  }
  QTextLayout layout(_text, font());
  QTextOption option;
  // A word wider than the label is broken inside instead of running past the edge.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int start = 0;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The last allowed line takes all the remaining text, not only what the layout put on it, so
    // elidedText can tell whether anything is left over. With three lines allowed, this happens
    // once two are in the list.
    if (lines.size() == _maxLines - 1) {
      const QString rest = _text.mid(line.textStart()).replace(QLatin1Char('\n'), QLatin1Char(' '));
      const QString shown = fm.elidedText(rest, Qt::ElideRight, width);
      if (elided) *elided = shown != rest;
      lines << shown;
      start = -1;
      break;
    }
    lines << _text.mid(line.textStart(), line.textLength()).trimmed();
    start = line.textStart() + line.textLength();
  }
  layout.endLayout();
  Q_UNUSED(start);
  return lines;
}

bool LineElidedLabel::isElided() const {
  bool elided = false;
  layoutLines(width(), &elided);
  return elided;
}

QStringList LineElidedLabel::shownLines() const {
  return layoutLines(width(), nullptr);
}

QSize LineElidedLabel::sizeHint() const {
  const QFontMetrics fm(font());
  // The advance is rounded to whole pixels; the spare one covers a fraction that rounding may have
  // dropped.
  const int w = fm.horizontalAdvance(_text) + 1;
  return {w, heightForWidth(w)};
}

QSize LineElidedLabel::minimumSizeHint() const {
  return {0, lineSpacing()};
}

int LineElidedLabel::heightForWidth(int width) const {
  // A width of zero or less lays out no lines but still takes the height of one.
  const int lines = _maxLines == 1 ? 1 : qMax(1, int(layoutLines(width, nullptr).size()));
  return lines * lineSpacing();
}

void LineElidedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  p.setPen(_color.isValid() ? _color : palette().color(QPalette::WindowText));
  const QStringList lines = layoutLines(width(), nullptr);
  const int spacing = lineSpacing();
  const int total = int(lines.size()) * spacing;
  int y = 0;
  // With neither flag the lines start at the top. Text taller than the label gets a negative y:
  // two lines of 21 in a height of 30 start at -6 and are clipped at both ends.
  if (_alignment & Qt::AlignVCenter) y = (height() - total) / 2;
  if (_alignment & Qt::AlignBottom) y = height() - total;
  Qt::Alignment horizontal = _alignment & Qt::AlignHorizontal_Mask;
  for (const QString& line : lines) {
    // Centred in its own strip, so added line height is split above and below the text.
    p.drawText(QRect(0, y, width(), spacing), int(horizontal | Qt::AlignVCenter), line);
    y += spacing;
  }
}

}  // namespace tavoro
