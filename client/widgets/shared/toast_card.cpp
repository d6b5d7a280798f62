/*
 * Builds two kinds of toast, a full-width bar and a compact card with a close button, from the
 * same painted glyph and wrapped text widgets. The text is laid out by one function for both
 * measuring and painting, so the reserved height matches the lines drawn. The bar answers
 * height-for-width requests and adapts to the width it is given. The card instead fixes its text
 * size at construction and lets its layout fix the card's size. Glyphs and text are painted white,
 * so backgrounds have to be dark enough for them.
 */
#include "widgets/shared/toast_card.h"

#include "app/config/colors_config.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolButton>

#include <cmath>

namespace tavoro {

namespace {

QFont messageFont(double pixelSize) {
  // Three quarters of the pixel size, so 12.5 px becomes 9.375 pt.
  QFont font;
  // Logical pixels at 96 dpi; Qt scales for the screen.
  font.setPointSizeF(pixelSize * 72.0 / 96.0);
  font.setWeight(QFont::Medium);
  return font;
}

// Lays the text out at `width`; returns the total height and draws when a painter is given.
int layoutText(const QString& text, const QFont& font, double pixelSize, double lineHeight,
               int width, QPainter* painter) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  // Each line advances by this fixed step, whatever height the font reports. At 12.5 px and a
  // factor of 1.25 the step is 15.625, so three lines take 46.875, returned as 47.
  const double step = pixelSize * lineHeight;
  double y = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The floor of 1 keeps a zero or negative width usable; the text then breaks between
    // characters into a tall column.
    line.setLineWidth(std::max(1, width));
    // Centre the glyph line inside its line box.
    line.setPosition(QPointF(0, y + (step - line.height()) / 2));
    y += step;
  }
  layout.endLayout();
  // Lines can be drawn only once the layout has ended. Measuring passes a null painter and skips
  // this.
  if (painter) layout.draw(painter, QPointF(0, 0));
  return static_cast<int>(std::ceil(y));
}

void paintGlyph(QPainter& p, const QRectF& box, ToastGlyph glyph, const QColor& color) {
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const QRectF r = box.adjusted(1.5, 1.5, -1.5, -1.5);
  const QPointF c = r.center();
  // The shapes are designed on a 13-unit grid. A 16 px box loses 1.5 on each side, leaving 13, so
  // one unit is then one pixel; other box sizes scale the strokes' positions but not the pen
  // width.
  const double u = r.width() / 13.0;
  switch (glyph) {
    case ToastGlyph::checkCircle:
      p.drawEllipse(r);
      p.drawPolyline(QPolygonF({c + QPointF(-3.2 * u, 0), c + QPointF(-1 * u, 2.3 * u),
                                c + QPointF(3.3 * u, -2.4 * u)}));
      break;
    case ToastGlyph::exclamationCircle:
      p.drawEllipse(r);
      p.drawLine(c + QPointF(0, -3.3 * u), c + QPointF(0, 0.9 * u));
      // A point drawn with the round-capped 1.6 px pen appears as a dot.
      p.drawPoint(c + QPointF(0, 3.2 * u));
      break;
    case ToastGlyph::warningTriangle: {
      const QPolygonF tri({QPointF(c.x(), r.top()), r.bottomRight(), r.bottomLeft()});
      p.drawPolygon(tri);
      p.drawLine(c + QPointF(0, -1.6 * u), c + QPointF(0, 2 * u));
      p.drawPoint(c + QPointF(0, 4.2 * u));
      break;
    }
    case ToastGlyph::infoCircle:
      p.drawEllipse(r);
      p.drawLine(c + QPointF(0, -0.8 * u), c + QPointF(0, 3.3 * u));
      p.drawPoint(c + QPointF(0, -3.2 * u));
      break;
  }
}

void paintRounded(QWidget* w, const QColor& color, double radius) {
  QPainter p(w);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(w->rect()), radius, radius);
  p.fillPath(path, color);
}

}  // namespace

WrappedText::WrappedText(const QString& text, double pixelSize, double lineHeight, QWidget* parent)
    : QWidget(parent), _text(text), _pixelSize(pixelSize), _lineHeight(lineHeight) {
  setFont(messageFont(pixelSize));
  setObjectName(QStringLiteral("toastMessage"));
  setAccessibleName(text);  // painted, not a label: screen readers read the message from here
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Without this flag a parent layout would not call heightForWidth(), and wrapped lines could be
  // cut off.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int WrappedText::naturalWidth() const {
  // Rounding up and adding one pixel leaves slack so that a message meant for one line does not
  // wrap: an advance of 100.2 gives 102.
  return static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(_text))) + 1;
}

int WrappedText::heightForWidth(int width) const {
  return layoutText(_text, font(), _pixelSize, _lineHeight, width, nullptr);
}

QSize WrappedText::sizeHint() const {
  // Before the first sizing the width is 0, so the one-line width is used; later the hint follows
  // the width the widget has.
  const int w = width() > 0 ? width() : naturalWidth();
  return {w, heightForWidth(w)};
}

void WrappedText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(Qt::white);
  layoutText(_text, font(), _pixelSize, _lineHeight, width(), &p);
}

ToastGlyphWidget::ToastGlyphWidget(ToastGlyph glyph, QWidget* parent)
    : QWidget(parent), _glyph(glyph) {
  setObjectName(QStringLiteral("toastIcon"));
  setFixedSize(16, 16);
}

void ToastGlyphWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintGlyph(p, QRectF(rect()), _glyph, Qt::white);
}

QColor AppSnackBar::colorFor(SnackBarType type) {
  switch (type) {
    case SnackBarType::success: return ColorsConfig::dynamicPrimary();
    case SnackBarType::error: return QColor::fromRgba(0xFFF5564B);
    case SnackBarType::warning: return QColor::fromRgba(0xFFB45309);
    // Info leaves the switch and takes the colour after it, which also serves a value outside the
    // enumeration. glyphFor() works the same way.
    case SnackBarType::info: break;
  }
  return QColor::fromRgba(0xFF323232);
}

ToastGlyph AppSnackBar::glyphFor(SnackBarType type) {
  switch (type) {
    case SnackBarType::success: return ToastGlyph::checkCircle;
    case SnackBarType::error: return ToastGlyph::exclamationCircle;
    case SnackBarType::warning: return ToastGlyph::warningTriangle;
    case SnackBarType::info: break;
  }
  return ToastGlyph::infoCircle;
}

AppSnackBar* AppSnackBar::build(std::chrono::milliseconds duration, const QString& message,
                                SnackBarType type) {
  return new AppSnackBar(duration, message, type);
}

AppSnackBar::AppSnackBar(std::chrono::milliseconds duration, const QString& message,
                         SnackBarType type)
    : _duration(duration), _type(type), _background(colorFor(type)) {
  setObjectName(QStringLiteral("appSnackBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  row->addWidget(new ToastGlyphWidget(glyphFor(type)), 0, Qt::AlignVCenter);
  _text = new WrappedText(message, 12.5, 1.2);
  row->addWidget(_text, 1);
}

QString AppSnackBar::message() const { return _text->text(); }

int AppSnackBar::heightForWidth(int width) const {
  // Repeats the constructor's measures: side margins 12 and 12, glyph 16, spacing 8. A bar 300
  // wide leaves 252 for the text. Change them together, or the height is computed for the wrong
  // wrap width.
  const int textWidth = std::max(0, width - 12 - 12 - 16 - 8);
  // The text is at least as high as the glyph, plus 8 above and below. One line of 15 gives 16 +
  // 16 = 32; two lines give 30 + 16 = 46.
  return std::max(16, _text->heightForWidth(textWidth)) + 16;
}

void AppSnackBar::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), _background); }

ToastCard::ToastCard(const QString& message, const QColor& background, ToastGlyph glyph,
                     int messageWidthLimit, QWidget* parent)
    : QFrame(parent), _background(background), _glyph(glyph) {
  setObjectName(QStringLiteral("toastCard"));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(12);
  shadow->setOffset(0, 3);
  shadow->setColor(QColor(0, 0, 0, qRound(0.22 * 255)));
  setGraphicsEffect(shadow);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 10, 10);
  row->setSpacing(0);
  // The card is held at its layout's size hint, so it can't be stretched from outside; the text's
  // fixed size below therefore determines the card's.
  row->setSizeConstraint(QLayout::SetFixedSize);
  row->addWidget(new ToastGlyphWidget(glyph), 0, Qt::AlignTop);
  row->addSpacing(8);
  _text = new WrappedText(message, 12.5, 1.25);
  // Short messages shrink the card and long ones wrap at the limit: with a limit of 280, a natural
  // width of 150 stays 150 and one of 420 becomes 280. A negative limit counts as 0.
  const int width = std::min(std::max(0, messageWidthLimit), _text->naturalWidth());
  _text->setFixedWidth(width);
  // The height depends on the width just chosen, so it has to be fixed second.
  _text->setFixedHeight(_text->heightForWidth(width));
  row->addWidget(_text, 0, Qt::AlignTop);
  row->addSpacing(6);

  _close = new QToolButton;
  _close->setObjectName(QStringLiteral("toastClose"));
  _close->setAccessibleName(QStringLiteral("Close"));
  _close->setCursor(Qt::PointingHandCursor);
  _close->setProperty("tavoroOwnCursor", true);
  _close->setAutoRaise(true);
  _close->setFixedSize(18, 18);
  // The pixmap is allocated in device pixels, 28 by 28 at a ratio of 2. Setting its ratio before
  // painting lets the cross be drawn in the same 14-unit coordinates on any screen.
  QPixmap cross(QSize(14, 14) * devicePixelRatioF());
  cross.setDevicePixelRatio(devicePixelRatioF());
  cross.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has finished with the pixmap before the icon
    // is made from it.
    QPainter p(&cross);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, qRound(0.85 * 255)), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 3.5), QPointF(3.5, 10.5));
  }
  _close->setIcon(QIcon(cross));
  _close->setIconSize(QSize(14, 14));
  // The 14 px icon plus 2 px of padding on each side fills the 18 px button exactly.
  _close->setStyleSheet(QStringLiteral(
      "QToolButton { border: none; padding: 2px; border-radius: 4px; background: transparent; }"
      "QToolButton:hover { background: rgba(255, 255, 255, 40); }"));
  row->addWidget(_close, 0, Qt::AlignTop);
}

QString ToastCard::message() const { return _text->text(); }
int ToastCard::messageWidth() const { return _text->width(); }

void ToastCard::paintEvent(QPaintEvent*) { paintRounded(this, _background, 14); }

}  // namespace tavoro
