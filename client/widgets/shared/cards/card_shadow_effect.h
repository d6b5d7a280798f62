// A soft drop shadow under a rounded-rectangle widget (the cards), drawn from one small blurred
// picture per look, stretched along the edges, with the widget painted straight over it.
// `QGraphicsDropShadowEffect` renders the whole widget into a picture and blurs it on every
// paint, which costs tens of milliseconds a frame for a tall card; the shape here is known, so
// the blur is done once.
#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QMargins>
#include <QPixmap>
#include <QPointF>

namespace tavoro {

struct CardShadowLook {
  QColor color;
  qreal blurRadius = 16;  // how far the shadow fades out beyond the shape, in pixels
  QPointF offset;
  qreal cornerRadius = 14;
  QMargins inset;  // the shape is the widget's rectangle less these
  bool operator==(const CardShadowLook&) const = default;
};

class CardShadowEffect : public QGraphicsEffect {
  Q_OBJECT
 public:
  explicit CardShadowEffect(CardShadowLook look, QObject* parent = nullptr);

  const CardShadowLook& look() const { return _look; }
  QRectF boundingRectFor(const QRectF& rect) const override;

  // The nine-slice picture of the look at that pixel ratio: the blurred shape with straight
  // edges long enough that the middle row and column stretch without a seam. Cached per look.
  static QPixmap shadowTile(const CardShadowLook& look, qreal devicePixelRatio);
  // The tile's slice margins (logical pixels): every side's blur plus the corner.
  static int sliceMargin(const CardShadowLook& look);

 protected:
  void draw(QPainter* painter) override;

 private:
  CardShadowLook _look;
};

}  // namespace tavoro
