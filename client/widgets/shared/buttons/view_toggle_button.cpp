/*
 * Paints a small icon switch in layers, first the tint, then a hover or press veil, then the icon,
 * and passes clicks to the callback. A click does not change the selection; the caller does that
 * through setSelected(), and both colours follow from it at paint time.
 */
#include "widgets/shared/buttons/view_toggle_button.h"

#include "app/config/colors_config.h"
#include "widgets/shared/kit_metrics.h"

#include <QPainter>

namespace tavoro {

ViewToggleButton::ViewToggleButton(AppIcon icon, bool selected, const QColor& selectedColor, const QColor& color,
                                   std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), _glyph(icon), _selected(selected), _selectedColor(selectedColor), _color(color),
      _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("view_toggle_") + AppIcons::glyph(icon));
  setFixedSize(32, 32);
  setCursor(Qt::PointingHandCursor);
  // Makes Qt repaint when the pointer enters or leaves, which the underMouse() veil needs.
  setAttribute(Qt::WA_Hover);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (_onTap) _onTap();
  });
}

void ViewToggleButton::setSelected(bool selected) {
  _selected = selected;
  update();
}

QColor ViewToggleButton::fillColor() const {
  return _selected ? ColorsConfig::withAlpha(_selectedColor, 0.12) : QColor(Qt::transparent);
}

QColor ViewToggleButton::iconColor() const { return _selected ? _selectedColor : _color; }

void ViewToggleButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fillColor());
  painter.drawRoundedRect(QRectF(rect()), kit::radius, kit::radius);
  if (isDown() || underMouse()) {
    // Pressed wins over hovered, with twice the strength.
    painter.setBrush(ColorsConfig::withAlpha(iconColor(), isDown() ? 0.16 : 0.08));
    painter.drawRoundedRect(QRectF(rect()), kit::radius, kit::radius);
  }
  // (32 - 18) / 2 = 7 centres the icon.
  painter.drawPixmap(QPointF(7, 7), AppIcons::pixmap(_glyph, 18, iconColor(), devicePixelRatioF()));
}

}  // namespace tavoro
