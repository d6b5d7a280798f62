/*
 * Paints a filled circle with a centred sparkle through one free function, so list delegates and
 * the widget draw the same mark. The sparkle's pixmap is kept per size and device ratio for the
 * life of the program, while the circle's colour is applied at each paint.
 */
#include "screens/admin/zelka/widgets/zelka_avatar.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QtMath>

#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

namespace {

// The white sparkle at one pixel size and device ratio, shaped once: the delegates paint an
// avatar on every row.
const QPixmap& sparkle(int size, qreal ratio) {
  static QHash<quint64, QPixmap> kept;
  // The size sits above the low 16 bits and the ratio in hundredths below: 19 px at 1.5 gives 19
  // << 16 | 150.
  const quint64 key = (quint64(size) << 16) | quint64(qRound(ratio * 100));
  auto found = kept.find(key);
  if (found == kept.end()) {
    found = kept.insert(key, AppIcons::pixmap(AppIcon::autoAwesome, size, Qt::white, ratio));
  }
  return *found;
}

}  // namespace

void paintZelkaAvatar(QPainter& painter, const QRectF& circle, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(circle);
  // A 40 px circle gives 40 * 0.48 = 19.2, so 19; the floor of 1 keeps a tiny circle from asking
  // for an empty pixmap.
  const int size = qMax(1, qRound(circle.width() * ZelkaAvatar::iconFactor));
  const QPixmap& icon = sparkle(size, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
  const QPointF topLeft = circle.center() - QPointF(size / 2.0, size / 2.0);
  painter.drawPixmap(QRectF(topLeft, QSizeF(size, size)), icon, QRectF(icon.rect()));
  painter.restore();
}

ZelkaAvatar::ZelkaAvatar(int diameter, QColor colour, QWidget* parent)
    : QWidget(parent), _diameter(diameter), _colour(colour) {
  setFixedSize(diameter, diameter);
  setAttribute(Qt::WA_TranslucentBackground);
}

void ZelkaAvatar::setColour(QColor colour) {
  if (colour == _colour) return;
  _colour = colour;
  update();
}

void ZelkaAvatar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintZelkaAvatar(painter, QRectF(0, 0, _diameter, _diameter), _colour);
}

}  // namespace tavoro
