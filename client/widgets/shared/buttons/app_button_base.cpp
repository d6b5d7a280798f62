/*
 * Gives the app's buttons their shared behaviour: size, loading state, guarded action and
 * painting. Setters store a value, then call refreshLook() if it can change size or cursor, or
 * just update() if it changes only the drawing. refreshLook() does nothing until ready() has run,
 * so earlier setter calls only store their values. Clicks arrive at runAction(), and while loading
 * they are held back at the mouse, the keyboard and the action itself.
 */
#include "widgets/shared/buttons/app_button_base.h"

#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/kit_context.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tavoro {

namespace {
constexpr int kSpinnerSize = 10;
constexpr int kSpinnerGap = 10;
constexpr int kIconGap = 8;
constexpr int kDefaultFontSize = 14;
}  // namespace

AppButtonBase::AppButtonBase(const QString& label, Action onPressed, QWidget* parent)
    : QAbstractButton(parent), _label(label), _onPressed(std::move(onPressed)) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  setAccessibleName(label);
  setText(label);  // painted from _label; text() reads the same for tools and tests
  connect(this, &QAbstractButton::clicked, this, &AppButtonBase::runAction);
  new kit::WindowWatch(this, [this] { refreshLook(); });
  // Colours are asked for at each paint, so a theme change needs a repaint but no new geometry.
  kit::onThemeChange(this, [this] { update(); });
  // A button without an action is disabled. setOnPressed() applies the same rule, so giving it an
  // action also enables a button that a caller had disabled.
  setEnabled(bool(_onPressed));
}

void AppButtonBase::setLabel(const QString& label) {
  if (label == _label) return;
  _label = label;
  setAccessibleName(label);
  setText(label);
  refreshLook();
}

void AppButtonBase::setLeadingIcon(AppIcon icon) {
  _icon = icon;
  refreshLook();
}

void AppButtonBase::setOnPressed(Action action) {
  _onPressed = std::move(action);
  setEnabled(bool(_onPressed));
  refreshLook();
}

// Loading leaves isEnabled() as it is; isClickable() is the test that takes both into account.
void AppButtonBase::setLoading(bool loading) {
  if (loading == _loading) return;
  _loading = loading;
  updateSpinner();
  refreshLook();
}

// No value means the width follows the content, a finite one is rounded and fixed (120.6 becomes
// 121), and infinity makes the button fill the room its layout gives it.
void AppButtonBase::setButtonWidth(std::optional<double> width) {
  _width = width;
  refreshLook();
}

void AppButtonBase::setButtonHeight(std::optional<int> height) {
  _height = height;
  refreshLook();
}

void AppButtonBase::setBorderRadius(std::optional<int> radius) {
  _radius = radius;
  update();
}

void AppButtonBase::setFontSize(std::optional<int> pixelSize) {
  _fontSize = pixelSize;
  refreshLook();
}

void AppButtonBase::setTextColor(std::optional<QColor> color) {
  _textColor = color;
  update();
}

void AppButtonBase::setBorderColor(std::optional<QColor> color) {
  _borderColor = color;
  update();
}

void AppButtonBase::setSemanticsIdentifier(const QString& identifier) {
  setObjectName(identifier);
  setAccessibleDescription(identifier);
}

int AppButtonBase::resolvedHeight() const { return AppButtonMetrics::resolveHeight(this, _height); }
int AppButtonBase::resolvedRadius() const { return AppButtonMetrics::resolveRadius(this, _radius); }
int AppButtonBase::labelPixelSize() const { return _fontSize.value_or(kDefaultFontSize); }

bool AppButtonBase::isClickable() const { return isEnabled() && _onPressed && !_loading; }

QFont AppButtonBase::labelFont() const {
  QFont font = QApplication::font();
  font.setPixelSize(labelPixelSize());
  font.setWeight(labelIsBold() ? QFont::Bold : QFont::Normal);
  return font;
}

// Gaps count only next to a label. Loading with a 16 px icon and a 50 px label gives 10 + 10 + 16
// + 8 + 50 = 94, so a button sized by its content grows by 20 when loading starts. paintEvent()
// adds up the same parts and must stay in step.
int AppButtonBase::contentWidth() const {
  const bool hasLabel = !_label.isEmpty();
  const bool hasIcon = _icon != AppIcon::none;
  int width = 0;
  if (_loading) width += kSpinnerSize + (hasLabel ? kSpinnerGap : 0);
  if (hasIcon) width += iconPixelSize() + (hasLabel ? kIconGap : 0);
  if (hasLabel) width += kit::textWidth(labelFont(), _label);
  return width;
}

QSize AppButtonBase::sizeHint() const {
  int width = 0;
  if (_width && std::isfinite(*_width)) {
    width = int(std::lround(*_width));
  } else {
    width = std::max(minimumContentWidth(), contentWidth() + 2 * horizontalPadding());
  }
  return {width, resolvedHeight()};
}

QSize AppButtonBase::minimumSizeHint() const {
  // A filling button may shrink to its minimum content width, where the label is elided; other
  // buttons keep their full hint.
  if (_width && !std::isfinite(*_width)) return {minimumContentWidth(), resolvedHeight()};
  return sizeHint();
}

void AppButtonBase::ready() {
  _ready = true;
  refreshLook();
}

void AppButtonBase::refreshLook() {
  if (!_ready) return;
  const bool fill = _width && !std::isfinite(*_width);
  setSizePolicy(fill ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (_width && std::isfinite(*_width)) {
    setFixedWidth(int(std::lround(*_width)));
  } else {
    // setFixedWidth() sets both minimum and maximum, so both must be reset here or an earlier
    // fixed width would stay in force.
    setMinimumWidth(fill ? minimumContentWidth() : 0);
    setMaximumWidth(QWIDGETSIZE_MAX);
  }
  setFixedHeight(resolvedHeight());
  if (isClickable()) {
    setCursor(Qt::PointingHandCursor);
  } else {
    setCursor(Qt::ArrowCursor);
  }
  updateGeometry();
  update();
}

// While loading no point counts as a hit, so the mouse can't press the button although it is still
// enabled.
bool AppButtonBase::hitButton(const QPoint& pos) const {
  return !_loading && QAbstractButton::hitButton(pos);
}

void AppButtonBase::keyPressEvent(QKeyEvent* event) {
  if (_loading) {
    // An ignored key event goes on to the parent widget instead of being swallowed here.
    event->ignore();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void AppButtonBase::changeEvent(QEvent* event) {
  // The cursor depends on the enabled state, so it has to be worked out again when that changes.
  if (event->type() == QEvent::EnabledChange) refreshLook();
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) refreshLook();
  QAbstractButton::changeEvent(event);
}

void AppButtonBase::runAction() {
  if (!_onPressed || _loading) return;
  // Keep the action alive while it runs: it may replace itself or delete the button.
  const Action action = _onPressed;
  // An exception must not travel back through Qt's signal and event code, so it ends here as a log
  // line. Nothing after action() touches a member, because the button may be gone by then.
  try {
    action();
  } catch (const std::exception& error) {
    qCritical("Button action failed: %s", error.what());
  } catch (...) {
    qCritical("Button action failed");
  }
}

void AppButtonBase::updateSpinner() {
  // The animation is created on the first loading and then reused: one turn in 900 ms, repeated
  // without end until stop(). Each step asks for a repaint, so it must not run while the button
  // isn't loading.
  if (_loading && !_spin) {
    _spin = new QVariantAnimation(this);
    _spin->setStartValue(0);
    _spin->setEndValue(360);
    _spin->setDuration(900);
    _spin->setLoopCount(-1);
    connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      _spinAngle = value.toInt();
      update();
    });
  }
  if (!_spin) return;
  if (_loading) {
    _spin->start();
  } else {
    _spin->stop();
  }
}

void AppButtonBase::paintFrame(QPainter& painter, const QRectF& rect) const {
  // Caps the radius at half the height: a radius of 30 on a button 40 px high becomes 20, a pill
  // shape.
  const double radius = std::min<double>(resolvedRadius(), rect.height() / 2.0);
  const std::optional<QColor> outline = outlineColor();
  const double stroke = outline ? outlineWidth() : 0.0;
  // A pen is centred on its path, so the shape moves in by half the stroke to keep the outline
  // inside the widget.
  const QRectF shape = rect.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
  painter.setBrush(fillColor());
  if (outline) {
    painter.setPen(QPen(*outline, stroke));
  } else {
    painter.setPen(Qt::NoPen);
  }
  painter.drawRoundedRect(shape, radius, radius);
}

void AppButtonBase::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = rect();
  paintFrame(painter, bounds);

  const bool hasLabel = !_label.isEmpty();
  const bool hasIcon = _icon != AppIcon::none;
  const QColor foreground = foregroundColor();
  const int padding = horizontalPadding();
  const int available = std::max(0, width() - 2 * padding);
  const QFont font = labelFont();
  const QFontMetrics metrics(font);
  int fixed = 0;
  if (_loading) fixed += kSpinnerSize + (hasLabel ? kSpinnerGap : 0);
  if (hasIcon) fixed += iconPixelSize() + (hasLabel ? kIconGap : 0);
  const QString shown = hasLabel ? metrics.elidedText(_label, Qt::ElideRight, std::max(0, available - fixed)) : QString();
  const int total = fixed + (hasLabel ? metrics.horizontalAdvance(shown) : 0);
  // Centres spinner, icon and label as one group. At width 200, loading with a 60 px label and no
  // icon, total is 20 + 60 = 80, so the spinner starts at 60 and the label at 80.
  double x = (width() - total) / 2.0;
  const double midY = height() / 2.0;

  if (_loading) {
    const QRectF spinner(x + 0.5, midY - kSpinnerSize / 2.0 + 0.5, kSpinnerSize - 1, kSpinnerSize - 1);
    painter.setPen(QPen(foreground, 1.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise; the minus sign makes the
    // three-quarter ring turn clockwise as _spinAngle grows.
    painter.drawArc(spinner, -_spinAngle * 16, 270 * 16);
    x += kSpinnerSize + (hasLabel ? kSpinnerGap : 0);
  }
  if (hasIcon) {
    const int size = iconPixelSize();
    const QPixmap pixmap = AppIcons::pixmap(_icon, size, foreground, devicePixelRatioF());
    painter.drawPixmap(QPointF(x, midY - size / 2.0), pixmap);
    x += size + (hasLabel ? kIconGap : 0);
  }
  if (hasLabel) {
    painter.setFont(font);
    painter.setPen(foreground);
    // One extra pixel of width leaves slack for rounding, so the last glyph isn't clipped.
    const QRectF textRect(x, 0, metrics.horizontalAdvance(shown) + 1, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  }
  if (hasFocus()) {
    QColor ring = foreground;
    ring.setAlphaF(0.35);
    painter.setPen(QPen(ring, 1.0));
    painter.setBrush(Qt::NoBrush);
    // The focus ring lies inside the frame, so its radius is 2 smaller; for frame radii below 2
    // the result is negative and is raised to 0 when drawing.
    const double radius = std::min<double>(resolvedRadius(), height() / 2.0) - 2;
    painter.drawRoundedRect(bounds.adjusted(2.5, 2.5, -2.5, -2.5), std::max(0.0, radius), std::max(0.0, radius));
  }
}

}  // namespace tavoro
