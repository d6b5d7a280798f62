// A picked item's picture flying from the tapped card to the cart button: along an upward arc,
// shrinking to 24 px, making half a turn and fading out at the end. The cart reacts (the arrival
// action) shortly before the picture has gone. Each call is one independent flight on the window's
// overlay layer; it never takes a tap and removes itself when it ends.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace tavoro {

class OverlayHost;

// Where and how the picture is drawn at eased progress t (0 to 1) of a flight.
struct FlyToCartFrame {
  QPointF centre;      // the square's centre, in the coordinates of the source and target
  qreal edge = 0;      // the square's edge
  qreal opacity = 1;
  qreal rotation = 0;  // radians, clockwise
};

class FlyingItem : public QWidget {
  Q_OBJECT
 public:
  static constexpr qreal endEdge = 24;
  static constexpr qreal fadeFrom = 0.85;
  static constexpr qreal arrivalAt = 0.92;
  static constexpr qreal arcLift = 90;   // the control point above the higher end
  static constexpr qreal cornerRadius = 14;

  // `source` and `target` are global; the item takes `thumbnail` (it is drawn, never shown).
  FlyingItem(const QRectF& source, QPointF target, QWidget* thumbnail, std::function<void()> onArrived,
             QWidget* parent = nullptr);

  // The quadratic Bézier from `start` to `end` whose control point lies halfway across and
  // `arcLift` above the higher of the two.
  static QPointF _arc(QPointF start, QPointF end, qreal t);
  static FlyToCartFrame frameAt(const QRectF& source, QPointF target, qreal t);

  // Runs the flight once the item is on its layer (`flyToCart` does this).
  void start();

  qreal progress() const { return _t; }
  bool hasArrived() const { return _arrived; }
  QVariantAnimation* animation() const { return _controller; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onFrame(qreal t);
  void runArrival();

  QRectF _source;
  QPointF _target;
  QPointer<QWidget> _thumbnail;
  std::function<void()> _onArrived;
  QVariantAnimation* _controller = nullptr;
  qreal _t = 0;
  bool _arrived = false;
  bool _arrivalDue = false;  // set at the arrival frame, run once that frame has been drawn
};

// Starts a flight of `thumbnail` (a ProductThumbnail without a size, the overlay takes it) from
// `sourceRect` to `target`, both global, on `overlay`, and returns at once. `onArrived` runs once,
// after the frame at which the eased progress reaches 0.92; never once the overlay has gone.
FlyingItem* flyToCart(const QRect& sourceRect, QWidget* thumbnail, OverlayHost* overlay, QPoint target,
                      std::function<void()> onArrived = {});

}  // namespace tavoro
