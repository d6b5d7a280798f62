/*
 * Works out the filled button's colours in stages. The wanted fill and label colours go as a pair
 * through one contrast helper, and its results then take the busy and disabled dimming. Both
 * getters read the same pair, so a fill is matched with the label chosen for it.
 */
#include "widgets/shared/buttons/primary_button.h"

#include "app/config/colors_config.h"

#include <QPainter>

namespace tavoro {

PrimaryButton::PrimaryButton(const QString& label, Action onPressed, QWidget* parent)
    : AppButtonBase(label, std::move(onPressed), parent) {
  setObjectName(QStringLiteral("primary_button"));
  ready();
}

void PrimaryButton::setColor(std::optional<QColor> color) {
  _color = color;
  update();
}

void PrimaryButton::setBorderWidth(std::optional<double> width) {
  _borderWidth = width;
  update();
}

void PrimaryButton::setBold(bool bold) {
  _bold = bold;
  refreshLook();
}

void PrimaryButton::setElevation(double elevation) {
  _elevation = elevation;
  update();
}

QColor PrimaryButton::backgroundColor() const {
  const QColor fill = readableColors().fill;
  if (_color) return fill;
  return isLoading() ? ColorsConfig::withAlpha(fill, 0.7) : fill;
}

QColor PrimaryButton::labelColor() const { return readableColors().label; }

kit::FilledText PrimaryButton::readableColors() const {
  return kit::readableFilledText(_color.value_or(ColorsConfig::dynamicPrimary()),
                                 _textColor.value_or(QColor(Qt::white)));
}

QColor PrimaryButton::fillColor() const {
  const QColor fill = backgroundColor();
  if (isEnabled()) return fill;
  // The factors multiply: an opaque theme primary that is both busy and disabled ends at 0.7 * 0.6
  // = 0.42.
  return ColorsConfig::withAlpha(fill, fill.alphaF() * 0.6);
}

QColor PrimaryButton::foregroundColor() const {
  const QColor foreground = labelColor();
  if (isEnabled()) return foreground;
  return ColorsConfig::withAlpha(foreground, foreground.alphaF() * 0.8);
}

std::optional<QColor> PrimaryButton::outlineColor() const { return _borderColor; }

double PrimaryButton::outlineWidth() const { return _borderWidth.value_or(2.0); }

int PrimaryButton::horizontalPadding() const {
  const bool iconOnly = label().isEmpty() && leadingIcon() != AppIcon::none;
  return iconOnly ? 0 : 15;
}

void PrimaryButton::paintFrame(QPainter& painter, const QRectF& rect) const {
  // Elevation shows as a soft edge under the fill, inside the drawn size.
  if (_elevation > 0 && isEnabled() && fillColor().alpha() == 255) {
    // The dark shape should show only below the shortened fill. A see-through fill would let it
    // darken the whole face, hence the test for full opacity.
    const double radius = std::min<double>(resolvedRadius(), rect.height() / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, std::min(60, int(24 + 24 * _elevation))));
    painter.drawRoundedRect(rect, radius, radius);
    // The bottom strip is 1 to 2 px high: elevation 0.5 gives 1 px at shadow alpha 36, elevation 3
    // gives 2 px at the capped alpha 60.
    AppButtonBase::paintFrame(painter, rect.adjusted(0, 0, 0, -std::min(2.0, std::max(1.0, _elevation))));
    return;
  }
  AppButtonBase::paintFrame(painter, rect);
}

}  // namespace tavoro
