/*
 * Provides the round icon button of the app bars and the slot that lets such a button vanish
 * without leaving a gap. The button paints itself: a highlight disc, then either the spinner or
 * the icon. The slot hides its content and shrinks to nothing, yet is not hidden itself.
 */
#include "widgets/shared/app_bar/compact_icon_button.h"

#include "app/config/colors_config.h"
#include "widgets/shared/selection/non_selectable.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tavoro {

CompactIconButton* makePanelIconButton(AppIcon icon, const QString& name, const QString& tip, QWidget* parent) {
  auto* button = new CompactIconButton(icon, 22, 40, parent);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  return button;
}

void paintSpinner(QPainter& painter, const QRectF& box, const QColor& color, qreal angle, qreal stroke) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(color, stroke, Qt::SolidLine, Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const QRectF ring = box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
  // minus sign makes the ring turn clockwise: angle 90 gives -1440, which starts it at six
  // o'clock. The arc covers three quarters of the circle.
  painter.drawArc(ring, int(-angle * 16), 270 * 16);
  painter.restore();
}

CompactIconButton::CompactIconButton(AppIcon icon, int iconSize, int minSide, QWidget* parent)
    : QToolButton(parent), _icon(icon), _iconSize(iconSize), _minSide(minSide) {
  setAutoRaise(true);
  // Tab reaches the button but a click does not focus it, so no focus disc lingers after a mouse
  // press.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  NonSelectable::apply(this);
}

void CompactIconButton::setIconKind(AppIcon icon) {
  _icon = icon;
  update();
}

void CompactIconButton::setIconColor(const QColor& color) {
  _color = color;
  update();
}

QColor CompactIconButton::iconColor() const {
  return _color.isValid() ? _color : ColorsConfig::dynamicTextPrimary();
}

void CompactIconButton::setBusy(bool busy) {
  if (_busy == busy) return;
  _busy = busy;
  if (busy) {
    // The animation is created on first use and then reused; it loops until stopped, each step
    // asking for a repaint.
    if (!_spin) {
      _spin = new QVariantAnimation(this);
      _spin->setStartValue(0.0);
      _spin->setEndValue(360.0);
      _spin->setDuration(900);  // one turn of the ring
      _spin->setLoopCount(-1);
      connect(_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    _spin->start();
  } else if (_spin) {
    _spin->stop();
  }
  update();
}

QSize CompactIconButton::sizeHint() const {
  const int side = qMax(_minSide, _iconSize);
  return {side, side};
}

void CompactIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor color = iconColor();
  const QPointF centre = QRectF(rect()).center();
  if (isEnabled() && (isDown() || underMouse() || hasFocus())) {
    // A press wins over hover, and hover over keyboard focus, when several apply.
    const double alpha = isDown() ? 0.16 : (underMouse() ? 0.08 : 0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(ColorsConfig::withAlpha(color, alpha));
    p.drawEllipse(centre, splashRadius(), splashRadius());
  }
  if (_busy) {
    const QRectF box(centre.x() - 9, centre.y() - 9, 18, 18);
    paintSpinner(p, box, color, _spin ? _spin->currentValue().toDouble() : 0);
    return;
  }
  QColor glyph = color;
  // Scales the colour's own alpha, so a half-transparent icon colour of 0.5 becomes 0.19 when
  // disabled.
  if (!isEnabled()) glyph.setAlphaF(glyph.alphaF() * 0.38);
  const QPixmap pm = AppIcons::pixmap(_icon, _iconSize, glyph, devicePixelRatioF());
  const QPointF topLeft(centre.x() - _iconSize / 2.0, centre.y() - _iconSize / 2.0);
  p.drawPixmap(topLeft, pm);
}

ChromeSlot::ChromeSlot(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChromeSlot::setContent(QWidget* content) {
  _content = content;
  layout()->addWidget(content);
  // Applies the current state to the new content, so a setRenders(false) made before the content
  // existed still hides it.
  setRenders(_renders);
}

void ChromeSlot::setRenders(bool renders) {
  const bool changed = renders != _renders;
  _renders = renders;
  if (_content) _content->setVisible(renders);
  if (renders) {
    // setFixedSize() below sets both the minimum and the maximum, so both have to be released
    // before the slot can grow again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    setFixedSize(0, 0);
  }
  updateGeometry();
  // Sent last and only on a real change, so listeners find the new size limits already in place.
  if (changed) emit rendersChanged(renders);
}

}  // namespace tavoro
