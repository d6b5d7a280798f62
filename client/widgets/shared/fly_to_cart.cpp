/*
 * Animates a thumbnail along an arc and reports its arrival once. Each animation tick goes through
 * onFrame, which moves the widget and asks for a repaint; paintEvent then derives the same frame
 * again from the stored progress and draws it. At the arrival threshold a pending flag is set, and
 * whichever comes first of a painted frame, a hidden-window timer or the animation's end consumes
 * it.
 */
#include "widgets/shared/fly_to_cart.h"

#include "app/config/timings.h"
#include "widgets/shared/overlay_host.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavoro {

// From (100, 500) to (300, 100) the control point is (200, 10), so t = 0.5 gives (200, 155): the
// curve is pulled towards that point but doesn't reach it.
QPointF FlyingItem::_arc(QPointF start, QPointF end, qreal t) {
  const QPointF control((start.x() + end.x()) / 2, std::min(start.y(), end.y()) - arcLift);
  const qreal u = 1 - t;
  return u * u * start + 2 * u * t * control + t * t * end;
}

FlyToCartFrame FlyingItem::frameAt(const QRectF& source, QPointF target, qreal t) {
  FlyToCartFrame frame;
  frame.centre = _arc(source.center(), target, t);
  frame.edge = source.width() + (endEdge - source.width()) * t;
  // At t = 0.92 this is 1 - 0.07 / 0.15, about 0.53, so the picture is half faded on arrival.
  frame.opacity = t < fadeFrom ? 1.0 : std::clamp(1 - (t - fadeFrom) / (1 - fadeFrom), 0.0, 1.0);
  frame.rotation = t * std::numbers::pi;
  return frame;
}

FlyingItem::FlyingItem(const QRectF& source, QPointF target, QWidget* thumbnail,
                       std::function<void()> onArrived, QWidget* parent)
    : QWidget(parent), _source(source), _target(target), _thumbnail(thumbnail), _onArrived(std::move(onArrived)) {
  setObjectName(QStringLiteral("flyingItem"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  if (_thumbnail) {
    // As a child, the thumbnail is destroyed together with the item.
    _thumbnail->setParent(this);
    _thumbnail->hide();  // drawn into the square, never shown as itself
  }
  _controller = new QVariantAnimation(this);
  _controller->setStartValue(0.0);
  _controller->setEndValue(1.0);
  // The thresholds compare eased progress, not time: 0.92 is reached after about 73% of the
  // duration.
  _controller->setEasingCurve(QEasingCurve::InOutCubic);
  _controller->setDuration(int(timings().flyToCart.count()));
  connect(_controller, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { onFrame(v.toReal()); });
  connect(_controller, &QVariantAnimation::finished, this, [this] {
    // An arrival whose frame was never drawn (a window that does not paint) still comes before the end.
    if (_arrivalDue) runArrival();
    // The item frees itself here, so a pointer kept from flyToCart must not be used after the
    // flight.
    deleteLater();
  });
}

void FlyingItem::start() {
  if (_controller->state() != QAbstractAnimation::Stopped) return;
  onFrame(0);
  _controller->start();
}

void FlyingItem::onFrame(qreal t) {
  _t = t;
  const FlyToCartFrame frame = frameAt(_source, _target, t);
  // The rotated square's bounding box, with a pixel of room for smoothing.
  const qreal box = frame.edge * (std::abs(std::cos(frame.rotation)) + std::abs(std::sin(frame.rotation))) + 2;
  // Geometry is relative to the parent, while source and target are global.
  const QPointF centre = parentWidget() ? parentWidget()->mapFromGlobal(frame.centre) : frame.centre;
  setGeometry(QRectF(centre - QPointF(box / 2, box / 2), QSizeF(box, box)).toAlignedRect());
  update();
  if (!_arrived && t >= arrivalAt) {
    _arrived = true;
    _arrivalDue = true;
    const QWindow* handle = window()->windowHandle();
    // Nothing will be drawn in a hidden window: the arrival need not wait for a frame.
    if (!isVisible() || !handle || !handle->isExposed()) QTimer::singleShot(0, this, [this] { runArrival(); });
  }
}

void FlyingItem::runArrival() {
  if (!_arrivalDue) return;
  // Cleared before the call, so other queued timers or the finished handler find nothing left to
  // run.
  _arrivalDue = false;
  if (_onArrived) _onArrived();
}

void FlyingItem::paintEvent(QPaintEvent*) {
  const FlyToCartFrame frame = frameAt(_source, _target, _t);
  if (frame.opacity > 0 && frame.edge > 0) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(frame.opacity);
    painter.translate(rect().center() + QPointF(0.5, 0.5));
    painter.rotate(frame.rotation * 180 / std::numbers::pi);
    const QRectF square(-frame.edge / 2, -frame.edge / 2, frame.edge, frame.edge);
    QPainterPath clip;
    clip.addRoundedRect(square, cornerRadius, cornerRadius);
    painter.setClipPath(clip);
    if (_thumbnail) {
      const int side = std::max(1, int(std::ceil(frame.edge)));
      _thumbnail->resize(side, side);
      painter.drawPixmap(square, _thumbnail->grab(), QRectF(0, 0, side, side));
    }
  }
  // Kept outside the drawing branch, so a jump straight to t = 1, where opacity is 0, still
  // delivers the arrival.
  if (_arrivalDue) {
    // After this frame: the cart reacts while the picture fades into it.
    QTimer::singleShot(0, this, [this] { runArrival(); });
  }
}

// Without an overlay the thumbnail is deleted, onArrived is not called and the result is null.
FlyingItem* flyToCart(const QRect& sourceRect, QWidget* thumbnail, OverlayHost* overlay, QPoint target,
                      std::function<void()> onArrived) {
  if (!overlay) {
    delete thumbnail;
    return nullptr;
  }
  auto* item = new FlyingItem(QRectF(sourceRect), QPointF(target), thumbnail, std::move(onArrived));
  // Must precede start, whose first frame maps positions through the parent.
  overlay->addPassiveItem(item);
  item->start();
  return item;
}

}  // namespace tavoro
