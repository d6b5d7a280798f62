/*
 * Paints an on/off switch by hand and builds a settings row around it. Mouse or key input ends in
 * toggle(), which just calls the callback; the stored value changes when the owner answers with
 * setValue(). That call starts an animation whose ticks write _position, and painting derives both
 * the thumb place and the track colour from _position. The row keeps its own copy of the callback
 * for its look and input checks but sends taps through the switch's toggle(), so the two copies
 * have to be changed together.
 */
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/kit_context.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/services/theme_service.h"
#include "widgets/shared/selection/non_selectable.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tavoro {

namespace {

// Blends each channel linearly, alpha included, because the disabled on and off colours differ in
// alpha too. At t = 0 the result is a, at t = 1 it is b.
QColor mix(const QColor& a, const QColor& b, double t) {
  auto lerp = [t](double x, double y) { return x + (y - x) * t; };
  QColor c;
  c.setRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
            lerp(a.alphaF(), b.alphaF()));
  return c;
}

QEasingCurve easeOut() {
  // The standard ease-out: cubic Bézier (0, 0), (0.58, 1), (1, 1).
  QEasingCurve curve(QEasingCurve::BezierSpline);
  // Both control points have y within 0 to 1, so the eased value does not overshoot and stays
  // usable as a blend factor in mix().
  curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
  return curve;
}

bool isActivationKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

// The thumb starts at its end position, so the first value appears without animation. A zero or
// negative scale falls back to defaultScale, which keeps the track size above zero.
AppSwitch::AppSwitch(bool value, OnChanged onChanged, QColor activeColor, double scale, QWidget* parent)
    : QWidget(parent),
      _value(value),
      _onChanged(std::move(onChanged)),
      _activeColor(activeColor),
      _scale(scale > 0 ? scale : defaultScale),
      _position(value ? 1.0 : 0.0) {
  setObjectName(QStringLiteral("app_switch"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  _animation = new QVariantAnimation(this);
  _animation->setEasingCurve(easeOut());
  connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    _position = v.toDouble();
    update();
  });
  NonSelectable::apply(this, false);
  refreshInteraction();
}

void AppSwitch::setValue(bool value) {
  if (value == _value) return;
  _value = value;
  _animation->stop();
  _animation->setDuration(int(timings().switchToggle.count()));
  // Starting from the current position rather than the opposite end avoids a jump when the value
  // flips mid-slide: turned off at 0.4, the thumb runs from 0.4 back to 0.
  _animation->setStartValue(_position);
  _animation->setEndValue(value ? 1.0 : 0.0);
  _animation->start();
  setAccessibleDescription(value ? QStringLiteral("On") : QStringLiteral("Off"));
}

void AppSwitch::setOnChanged(OnChanged onChanged) {
  _onChanged = std::move(onChanged);
  refreshInteraction();
  update();
}

void AppSwitch::setActiveColor(const QColor& color) {
  _activeColor = color;
  update();
}

// Has to run whenever the callback is set or cleared, since the cursor and focus policy follow
// from its presence. It also gives the accessible description its first value, because setValue()
// returns early when nothing changes.
void AppSwitch::refreshInteraction() {
  const bool on = isInteractive();
  setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
  setAccessibleDescription(_value ? QStringLiteral("On") : QStringLiteral("Off"));
}

QColor AppSwitch::onColor() const {
  // An invalid _activeColor means "use the theme's primary colour", looked up on each call so that
  // a later repaint picks up a changed theme.
  QColor c = _activeColor.isValid() ? _activeColor : ColorsConfig::dynamicPrimary();
  if (!isInteractive()) c = ColorsConfig::withAlpha(c, 0.45);
  return c;
}

QColor AppSwitch::offColor() const {
  QColor c = kit::isDark() ? QColor(0x3A, 0x3A, 0x3C) : QColor(0xE9, 0xE9, 0xEB);
  if (!isInteractive()) c = ColorsConfig::withAlpha(c, 0.6);
  return c;
}

// Follows _value, so it switches at once in setValue(), while the painted colour is still blending
// towards it.
QColor AppSwitch::trackColor() const { return _value ? onColor() : offColor(); }

void AppSwitch::toggle() {
  if (_onChanged) _onChanged(!_value);
}

QSize AppSwitch::sizeHint() const {
  // Rounded up so the track is not cut: at scale 0.78 it is 39.78 wide, giving 40. The height is
  // the tap area, taller than the 24.18 track, which paintEvent() centres in it.
  return {int(std::ceil(trackSize().width())), tapHeight};
}

void AppSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QSizeF track = trackSize();
  const QRectF trackRect((width() - track.width()) / 2, (height() - track.height()) / 2, track.width(),
                         track.height());
  const double radius = 15.5 * _scale;
  p.setPen(Qt::NoPen);
  p.setBrush(mix(offColor(), onColor(), _position));
  p.drawRoundedRect(trackRect, radius, radius);

  const double inset = 2 * _scale;
  const double diameter = 27 * _scale;
  // The distance the thumb can slide: 51 - 4 - 27 = 20 units before scaling, or 15.6 px at 0.78.
  const double travel = track.width() - 2 * inset - diameter;
  const QRectF thumb(trackRect.left() + inset + travel * _position, trackRect.top() + inset, diameter, diameter);
  // One soft shadow: black at 0.18, 1 down, blur 2 (scaled).
  const double blur = 2 * _scale;
  // Two stacked ellipses imitate the blur, the wider one first. Each has alpha int(22.95) = 22, so
  // the shadow is darkest where they overlap.
  for (int i = 2; i >= 1; --i) {
    const double grow = blur * i / 2;
    p.setBrush(QColor(0, 0, 0, int(255 * 0.18 / 2)));
    p.drawEllipse(thumb.translated(0, 1 * _scale).adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2));
  }
  p.setBrush(Qt::white);
  p.drawEllipse(thumb);
  if (hasFocus()) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ColorsConfig::withAlpha(onColor(), 0.5), 1.5));
    // The radius grows by the same 2 px as the rectangle, which keeps the focus ring parallel to
    // the track's rounded ends.
    p.drawRoundedRect(trackRect.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
  }
}

void AppSwitch::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isInteractive()) {
    // Accepting the press keeps it from reaching a surrounding AppSwitchListTile, which would
    // otherwise handle the same tap as well.
    _pressed = true;
    event->accept();
    return;
  }
  // Disabled: a tap does nothing, and neither does the row around it.
  event->ignore();
}

void AppSwitch::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && _pressed) {
    _pressed = false;
    event->accept();
    // Releasing outside the switch cancels the tap. _pressed is already cleared, so the next press
    // starts fresh whatever the callback does.
    if (rect().contains(event->position().toPoint())) toggle();
    return;
  }
  event->ignore();
}

void AppSwitch::keyPressEvent(QKeyEvent* event) {
  if (isInteractive() && isActivationKey(event)) {
    toggle();
    return;
  }
  QWidget::keyPressEvent(event);
}

AppSwitchListTile::AppSwitchListTile(bool value, AppSwitch::OnChanged onChanged, const QString& title,
                                     const QString& subtitle, QMargins padding, QColor activeColor,
                                     double switchScale, QWidget* parent)
    : QWidget(parent), _onChanged(onChanged) {
  setObjectName(QStringLiteral("app_switch_list_tile"));
  // Without this attribute Qt sends no HoverEnter or HoverLeave, and event() would not repaint the
  // row's highlight.
  setAttribute(Qt::WA_Hover);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(padding);
  row->setSpacing(0);
  auto* texts = new QVBoxLayout();
  texts->setContentsMargins(4, 0, 0, 0);
  texts->setSpacing(0);
  _title = new QLabel(title, this);
  _title->setObjectName(QStringLiteral("app_switch_list_tile_title"));
  _title->setWordWrap(true);
  QFont titleFont = _title->font();
  titleFont.setPixelSize(14);
  _title->setFont(titleFont);
  texts->addWidget(_title);
  // Tests for null, not empty: a subtitle of "" still creates the label and its spacing.
  if (!subtitle.isNull()) {
    texts->addSpacing(2);
    _subtitle = new QLabel(subtitle, this);
    _subtitle->setObjectName(QStringLiteral("app_switch_list_tile_subtitle"));
    _subtitle->setWordWrap(true);
    QFont subFont = _subtitle->font();
    subFont.setPixelSize(12);
    _subtitle->setFont(subFont);
    texts->addWidget(_subtitle);
  }
  row->addLayout(texts, 1);
  row->addSpacing(12);
  _switch = new AppSwitch(value, onChanged, activeColor, switchScale, this);
  row->addWidget(_switch, 0, Qt::AlignVCenter);
  // Comes last because setOnChanged() touches the switch and both labels, which must exist by
  // then.
  setOnChanged(std::move(onChanged));
}

void AppSwitchListTile::setOnChanged(AppSwitch::OnChanged onChanged) {
  // Stored before applyColors() runs, as the title colour depends on whether a callback is set.
  _onChanged = onChanged;
  _switch->setOnChanged(std::move(onChanged));
  const bool on = bool(_onChanged);
  setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
  // Out of text selection; the cursor stays the row's.
  NonSelectable::apply(this, false);
  for (QLabel* label : {_title, _subtitle}) {
    if (label) label->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  applyColors();
}

void AppSwitchListTile::applyColors() {
  const bool dark = kit::isDark();
  const QColor body = palette().color(QPalette::WindowText);
  const QColor titleColor = _onChanged ? body : ColorsConfig::withAlpha(body, 0.5);
  // HexArgb keeps the alpha in the colour text; a plain name() would drop it and a disabled title
  // would look enabled.
  _title->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(titleColor.name(QColor::HexArgb)));
  if (_subtitle) {
    const QColor sub = dark ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x6B, 0x72, 0x80);
    _subtitle->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(sub.name()));
  }
}

void AppSwitchListTile::paintEvent(QPaintEvent*) {
  if (!_onChanged || !(underMouse() || hasFocus() || _pressed)) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QColor ink = palette().color(QPalette::WindowText);
  p.setBrush(ColorsConfig::withAlpha(ink, _pressed ? 0.08 : 0.04));
  p.drawRoundedRect(QRectF(rect()), 14, 14);
}

bool AppSwitchListTile::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      update();
      break;
    case QEvent::PaletteChange:
      // The title colour is written into a style sheet as a fixed value, so it has to be rebuilt
      // when the palette changes.
      applyColors();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void AppSwitchListTile::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_onChanged) return;
  _pressed = true;
  update();
}

void AppSwitchListTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_pressed) return;
  _pressed = false;
  update();
  // Goes through the switch so the negated value comes from its current state. If the callback was
  // cleared between press and release, toggle() does nothing.
  if (rect().contains(event->position().toPoint())) _switch->toggle();
}

void AppSwitchListTile::keyPressEvent(QKeyEvent* event) {
  if (_onChanged && isActivationKey(event)) {
    _switch->toggle();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace tavoro
