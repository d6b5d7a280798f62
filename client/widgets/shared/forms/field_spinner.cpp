/*
 * Draws a turning three-quarter ring, driven by an endless animation that runs from show to hide
 * and asks for a repaint at each step.
 */
#include "widgets/shared/forms/field_spinner.h"

#include "app/config/colors_config.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tavoro {

FieldSpinner::FieldSpinner(int diameter, QWidget* parent) : QWidget(parent) {
  setFixedSize(diameter, diameter);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  _spin = new QVariantAnimation(this);
  _spin->setStartValue(0.0);
  _spin->setEndValue(360.0);
  _spin->setDuration(900);
  _spin->setLoopCount(-1);
  connect(_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void FieldSpinner::showEvent(QShowEvent*) { _spin->start(); }
void FieldSpinner::hideEvent(QHideEvent*) { _spin->stop(); }

void FieldSpinner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(ColorsConfig::dynamicPrimary(), 2);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  // drawArc counts in sixteenths of a degree and a negative start turns clockwise: at 90 the arc
  // starts at -1440 and spans 4320.
  p.drawArc(r, int(-_spin->currentValue().toDouble() * 16), 270 * 16);
}

}  // namespace tavoro
