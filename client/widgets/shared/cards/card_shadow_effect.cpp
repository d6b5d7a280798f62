/*
 * Draws a blurred, rounded shadow and then the source over it. The costly blur is done on a small
 * square tile, cached by look and pixel ratio, and draw() spreads that tile over a shape of any
 * size in nine slices. The tile, the slices and the bounding rectangle all build on the same pad,
 * so a change to it in one place must hold in the others.
 */
#include "widgets/shared/cards/card_shadow_effect.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace tavoro {

namespace {

// How far the blur reaches beyond the shape, in whole logical pixels; a negative radius counts as
// 0.
int cardShadowPad(const CardShadowLook& look) { return int(std::ceil(std::max<qreal>(0, look.blurRadius))); }

// A Gaussian blur of an 8-bit alpha picture, in two passes; sigma is half the radius, so the
// shadow has faded out by the radius.
void cardShadowBlur(QImage& alpha, int radius) {
  if (radius <= 0) return;
  const double sigma = radius / 2.0;
  std::vector<double> kernel(size_t(2 * radius + 1));
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += kernel[size_t(i + radius)] = std::exp(-(i * i) / (2 * sigma * sigma));
  // Weights that add up to 1 keep a fully covered area at its value. Radius 2 has sigma 1 and raw
  // weights of about 0.14, 0.61, 1, 0.61 and 0.14, which add up to about 2.5.
  for (double& k : kernel) k /= sum;
  const int w = alpha.width();
  const int h = alpha.height();
  // Holds the horizontal pass apart from the picture that the vertical pass overwrites, and in
  // doubles, so rounding to 8 bits happens once.
  std::vector<double> pass(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    const uchar* line = alpha.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      double v = 0;
      for (int i = -radius; i <= radius; ++i) {
        const int sx = x + i;
        if (sx >= 0 && sx < w) v += kernel[size_t(i + radius)] * line[sx];
      }
      pass[size_t(y) * size_t(w) + size_t(x)] = v;
    }
  }
  for (int y = 0; y < h; ++y) {
    uchar* line = alpha.scanLine(y);
    for (int x = 0; x < w; ++x) {
      double v = 0;
      for (int i = -radius; i <= radius; ++i) {
        const int sy = y + i;
        if (sy >= 0 && sy < h) v += kernel[size_t(i + radius)] * pass[size_t(sy) * size_t(w) + size_t(x)];
      }
      line[x] = uchar(std::clamp(std::lround(v), 0L, 255L));
    }
  }
}

}  // namespace

CardShadowEffect::CardShadowEffect(CardShadowLook look, QObject* parent)
    : QGraphicsEffect(parent), _look(std::move(look)) {}

int CardShadowEffect::sliceMargin(const CardShadowLook& look) {
  // The blur softens the edge both outwards and inwards, hence two pads, and the corner comes on
  // top. Blur 12 and corner 8 give 2 * 12 + 8 = 32.
  return 2 * cardShadowPad(look) + int(std::ceil(std::max<qreal>(0, look.cornerRadius)));
}

QPixmap CardShadowEffect::shadowTile(const CardShadowLook& look, qreal devicePixelRatio) {
  static QHash<QString, QPixmap> cache;
  // The key must name everything that changes the tile's pixels. Offset and inset are left out
  // because they only move or shrink the target in draw().
  const QString key = QStringLiteral("%1/%2/%3/%4").arg(look.color.rgba()).arg(look.blurRadius).arg(look.cornerRadius).arg(devicePixelRatio);
  if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;

  const int pad = cardShadowPad(look);
  // The extra pixel is the middle that gets stretched. A margin of 32 gives a side of 65, and with
  // a pad of 12 the shape inside is 41 wide.
  const int side = 2 * sliceMargin(look) + 1;  // logical pixels
  const int pixels = int(std::ceil(side * devicePixelRatio));
  QImage alpha(pixels, pixels, QImage::Format_Alpha8);
  alpha.fill(0);
  {
    QPainter painter(&alpha);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(devicePixelRatio, devicePixelRatio);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(pad, pad, side - 2 * pad, side - 2 * pad), look.cornerRadius, look.cornerRadius);
    painter.fillPath(shape, Qt::black);
  }
  cardShadowBlur(alpha, int(std::lround(look.blurRadius * devicePixelRatio)));

  QImage tile(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  const QColor c = look.color;
  for (int y = 0; y < pixels; ++y) {
    const uchar* in = alpha.constScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(tile.scanLine(y));
    for (int x = 0; x < pixels; ++x) {
      // The format wants colours already multiplied by alpha: coverage 128 with colour alpha 100
      // gives a = 50, and a red of 200 is stored as 39.
      const int a = c.alpha() * in[x] / 255;
      out[x] = qRgba(c.red() * a / 255, c.green() * a / 255, c.blue() * a / 255, a);
    }
  }
  QPixmap pixmap = QPixmap::fromImage(std::move(tile));
  // draw() reads this ratio back to turn the slice margin into device pixels.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  cache.insert(key, pixmap);
  return pixmap;
}

// Has to cover all that draw() paints, so it takes the same inset, offset and pad; a smaller
// rectangle would cut the shadow off.
QRectF CardShadowEffect::boundingRectFor(const QRectF& rect) const {
  const qreal pad = cardShadowPad(_look);
  const QRectF shadow = rect.marginsRemoved(QMarginsF(_look.inset))
                            .translated(_look.offset)
                            .adjusted(-pad, -pad, pad, pad);
  return rect.united(shadow);
}

void CardShadowEffect::draw(QPainter* painter) {
  const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
  const QRectF shape = source.marginsRemoved(QMarginsF(_look.inset)).translated(_look.offset);
  if (shape.width() > 0 && shape.height() > 0 && _look.color.alpha() > 0) {
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const QPixmap tile = shadowTile(_look, dpr);
    const int pad = cardShadowPad(_look);
    const QRectF target = shape.adjusted(-pad, -pad, pad, pad);
    const qreal slice = sliceMargin(_look);
    // Narrow shapes take a share of the corners.
    const qreal mx = std::min(slice, target.width() / 2);
    const qreal my = std::min(slice, target.height() / 2);
    const qreal t = tile.width();  // square, device pixels
    // A slice of 32 at ratio 2 gives s = 64 in a tile of 130, so the cuts fall at 0, 64, 66 and
    // 130.
    const qreal s = slice * tile.devicePixelRatio();
    const qreal xs[] = {0, s, t - s, t};
    const qreal ys[] = {0, s, t - s, t};
    const qreal xt[] = {target.left(), target.left() + mx, target.right() - mx, target.right()};
    const qreal yt[] = {target.top(), target.top() + my, target.bottom() - my, target.bottom()};
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        const QRectF to(QPointF(xt[col], yt[row]), QPointF(xt[col + 1], yt[row + 1]));
        // When the target is no wider than two slices, mx is half its width and the middle column
        // has nothing to fill; the same goes for rows.
        if (to.width() <= 0 || to.height() <= 0) continue;
        // The middle slice of the picture is one pixel wide: it is the straight edge's profile.
        QRectF from(QPointF(xs[col], ys[row]), QPointF(xs[col + 1], ys[row + 1]));
        if (col == 1) from.setLeft(std::floor(t / 2)), from.setRight(std::floor(t / 2) + 1);
        if (row == 1) from.setTop(std::floor(t / 2)), from.setBottom(std::floor(t / 2) + 1);
        painter->drawPixmap(to, tile, from);
      }
    }
    painter->restore();
  }
  // Comes last to lie over the shadow, and outside the condition so that the source still shows
  // when there is no shadow to draw.
  drawSource(painter);
}

}  // namespace tavoro
