/*
 * Draws a faint full circle with a stronger arc turning over it, once every 900 ms. The
 * animation's value is the arc's angle and each change asks for a repaint; it starts on show and
 * stops on hide.
 */
#include "widgets/shared/progress_ring.h"

#include <QPainter>
#include <QVariantAnimation>

#include "app/config/colors_config.h"

namespace tavoro {

ProgressRing::ProgressRing(int diameter, QWidget* parent)
    : QWidget(parent), _diameter(diameter), _spin(new QVariantAnimation(this)) {
  setFixedSize(diameter, diameter);
  setAttribute(Qt::WA_TranslucentBackground);
  _spin->setStartValue(0);
  _spin->setEndValue(360);
  _spin->setDuration(900);
  _spin->setLoopCount(-1);
  connect(_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ProgressRing::setColor(const QColor& color) {
  _color = color;
  update();
}

void ProgressRing::showEvent(QShowEvent*) { _spin->start(); }
void ProgressRing::hideEvent(QHideEvent*) { _spin->stop(); }

void ProgressRing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor color = _color.isValid() ? _color : ColorsConfig::dynamicPrimary();
  const qreal stroke = qMax<qreal>(2.0, _diameter / 10.0);
  // The pen straddles its path, so the box shrinks by half a stroke: a diameter of 20 gives a
  // stroke of 2 and an inset of 1.
  const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
  QColor track = color;
  track.setAlphaF(0.18f);
  p.setPen(QPen(track, stroke));
  p.drawEllipse(box);
  p.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
  const int angle = _spin->currentValue().toInt();
  // Qt counts sixteenths of a degree, anticlockwise from three o'clock. Angle 0 starts at twelve,
  // angle 90 at three, and the negative span runs 100 degrees clockwise.
  p.drawArc(box, (90 - angle) * 16, -100 * 16);
}

}  // namespace tavoro
