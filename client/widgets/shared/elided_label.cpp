/*
 * Draws one line of text that is shortened at paint time: `_text` keeps the full string, and the
 * cut version is worked out afresh from the current font and width, so a resize leaves nothing
 * stale. Setters that alter the measured size call updateGeometry() so that the parent layout asks
 * for the hints again.
 */
#include "widgets/shared/elided_label.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

#include "widgets/shared/accessible_parts.h"

namespace tavoro {

QFont kitFont(int pixelSize, QFont::Weight weight) {
  QFont font;
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QWidget(parent), _text(text) {
  // A label of its text to a screen reader, not a filler; exposed before the name below makes an
  // active screen reader ask for the interface.
  kit::exposeStaticText(this);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleName(text);
}

void ElidedLabel::setText(const QString& text) {
  if (text == _text) return;
  _text = text;
  setAccessibleName(text);
  updateGeometry();
  update();
}

void ElidedLabel::setColor(const QColor& color) {
  _color = color;
  update();
}

void ElidedLabel::setLineHeight(double factor) {
  _lineHeight = factor;
  updateGeometry();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment) {
  _alignment = alignment;
  update();
}

int ElidedLabel::lineHeight() const {
  const QFontMetrics fm(font());
  if (_lineHeight <= 0) return fm.height();
  const int px = font().pixelSize() > 0 ? font().pixelSize() : fm.height();
  // Rounded up so that a fraction never trims the line: 13 px at a factor of 1.3 is 16.9, which
  // gives 17.
  return qMax(1, int(std::ceil(px * _lineHeight)));
}

QString ElidedLabel::displayedText() const {
  return QFontMetrics(font()).elidedText(_text, Qt::ElideRight, width());
}

QSize ElidedLabel::sizeHint() const {
  // The spare pixel keeps rounding of the advance from eliding a label that gets exactly its hint.
  return {QFontMetrics(font()).horizontalAdvance(_text) + 1, lineHeight()};
}

QSize ElidedLabel::minimumSizeHint() const {
  return {QFontMetrics(font()).horizontalAdvance(QStringLiteral("…")) + 1, lineHeight()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  p.setPen(_color.isValid() ? _color : palette().color(QPalette::WindowText));
  p.drawText(rect(), int(_alignment) | Qt::TextSingleLine, displayedText());
}

void ElidedLabel::changeEvent(QEvent* event) {
  // A new font changes both hints, which read font() at each call.
  if (event->type() == QEvent::FontChange) updateGeometry();
  QWidget::changeEvent(event);
}

}  // namespace tavoro
