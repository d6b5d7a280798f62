/*
 * Paints a pressable tile or row whose look comes from three values, highlighted, framed and
 * radius, and each setter asks for the repaint that shows its change. The tile reports the pointer
 * entering it but does not highlight itself; that is left to its owner, through setHighlighted. A
 * separate helper builds flat icon buttons.
 */
#include "screens/counter/widgets/counter_picker_parts.h"

#include <QPainter>
#include <QPainterPath>

#include "app/config/colors_config.h"

namespace tavoro {

CounterPickerTile::CounterPickerTile(QWidget* parent) : PressArea(parent) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
}

void CounterPickerTile::setHighlighted(bool highlighted) {
  if (highlighted == _highlighted) return;
  _highlighted = highlighted;
  update();
}

void CounterPickerTile::setFramed(bool framed) {
  _framed = framed;
  update();
}

void CounterPickerTile::setRadius(qreal radius) {
  _radius = radius;
  update();
}

void CounterPickerTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor primary = ColorsConfig::dynamicPrimary();
  // A stroke is centred on its path, so the box is inset by half the pen: 0.75 px for the 1.5 px
  // border, which keeps the outer half from being clipped. Unframed, pen and radius are 0 and the
  // tint fills the whole rectangle.
  const qreal pen = _framed ? (_highlighted ? 1.5 : 1.0) : 0;
  const QRectF box = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
  QPainterPath path;
  path.addRoundedRect(box, _framed ? _radius : 0, _framed ? _radius : 0);
  if (_highlighted) {
    QColor tint = primary;
    tint.setAlphaF(0.08);
    painter.fillPath(path, tint);
  }
  if (_framed) {
    painter.setPen(QPen(_highlighted ? primary : ColorsConfig::dynamicBorder(), pen));
    painter.drawPath(path);
  }
}

void CounterPickerTile::enterEvent(QEnterEvent* event) {
  PressArea::enterEvent(event);
  emit hovered();
}

QToolButton* makeCounterIconButton(AppIcon icon, const QColor& color, const QString& toolTip,
                                   const QString& objectName, std::function<void()> onClick,
                                   QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(objectName);
  // Named by what it does; the identifier is the object name only.
  button->setAccessibleName(toolTip);
  button->setIcon(AppIcons::icon(icon, color));
  button->setIconSize(QSize(20, 20));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  if (!toolTip.isEmpty()) button->setToolTip(toolTip);
  // The button is the connection's context, so the callback goes with it; an empty onClick makes a
  // click do nothing.
  QObject::connect(button, &QToolButton::clicked, button, [onClick = std::move(onClick)] {
    if (onClick) onClick();
  });
  return button;
}

}  // namespace tavoro
