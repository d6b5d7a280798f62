/*
 * Paints the square tiles of a list view: grey placeholders, an add tile, and pictures with
 * rounded corners and an optional badge. A picture tile first asks coverFor for a ready-made
 * cover, which comes from a shared cache, is made from the loader's cached image, or is missing
 * while a load runs or after one failed. Without a cover the tile shows a grey box with a mark,
 * and the load's callback repaints the viewport so the next paint tries again. Loading and
 * uploading marks share one angle and one timer, which painting starts and which stops itself once
 * no mark is painted.
 */
#include "screens/admin/services/service_details/widgets/service_images_delegate.h"

#include <QHash>
#include <QListView>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "app/config/colors_config.h"
#include "app/services/network_image_loader.h"
#include "screens/admin/services/service_details/widgets/service_images_model.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/skeleton_placeholder.h"

namespace tavoro {

namespace {

// Judged from the background colour itself: a lightness under 128 of 255 counts as dark.
bool serviceImagesDark() { return ColorsConfig::dynamicBackground().lightness() < 128; }

// The box behind a picture that is not shown (yet).
QColor serviceImagesGrey() { return ColorsConfig::withAlpha(ColorsConfig::dynamicTextSecondary(), 0.14); }

QFont serviceImagesFont(const QFont& base, int pixels, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}

// Each 2 x 2 block of `area` averaged (an opaque picture at half the area's size).
QImage serviceImagesHalved(const QImage& in, const QRect& area) {
  const int w = std::max(1, area.width() / 2);
  const int h = std::max(1, area.height() / 2);
  QImage out(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    const int y0 = area.top() + std::min(2 * y, area.height() - 1);
    const int y1 = area.top() + std::min(2 * y + 1, area.height() - 1);
    const QRgb* a = reinterpret_cast<const QRgb*>(in.constScanLine(y0)) + area.left();
    const QRgb* b = reinterpret_cast<const QRgb*>(in.constScanLine(y1)) + area.left();
    QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, area.width() - 1);
      const int x1 = std::min(2 * x + 1, area.width() - 1);
      // Red and blue are summed in one integer: four 8-bit values need 10 bits, and the gap
      // between the two channels holds the carry. The added 2 per channel rounds to nearest, so 1,
      // 2, 2, 2 give (7 + 2) >> 2 = 2.
      const quint32 rb =
          ((a[x0] & 0xFF00FF) + (a[x1] & 0xFF00FF) + (b[x0] & 0xFF00FF) + (b[x1] & 0xFF00FF) + 0x020002) >> 2;
      const quint32 g = ((a[x0] & 0xFF00) + (a[x1] & 0xFF00) + (b[x0] & 0xFF00) + (b[x1] & 0xFF00) + 0x200) >> 2;
      o[x] = 0xFF000000 | (rb & 0xFF00FF) | (g & 0xFF00);
    }
  }
  return out;
}

// The middle square of `picture` at `pixels` px, opaque (see-through parts on the surface colour).
// Halved by averaging while twice as large or more, then one last step under 2x. Several times
// cheaper than one smooth scaling of the whole picture.
QImage serviceImagesSquare(const QImage& picture, int pixels) {
  const int crop = std::max(1, std::min(picture.width(), picture.height()));
  // The crop is centred on the longer side: 400 x 300 gives a 300 px square starting at x = 50.
  QRect area((picture.width() - crop) / 2, (picture.height() - crop) / 2, crop, crop);
  QImage square;
  if (picture.format() == QImage::Format_RGB32) {
    // No pixels are copied here; `area` stays in the picture's own coordinates and the first
    // halving reads straight from it.
    square = picture;
  } else if (!picture.hasAlphaChannel()) {
    square = picture.copy(area).convertToFormat(QImage::Format_RGB32);
    area = square.rect();
  } else {
    square = QImage(area.size(), QImage::Format_RGB32);
    square.fill(ColorsConfig::dynamicSurface().rgb());
    QPainter paint(&square);
    paint.drawImage(QPoint(0, 0), picture, area);
    paint.end();
    area = square.rect();
  }
  // Needs `pixels` of at least 1, or the loop would not end. It never goes below the target: for
  // 120 px, 1000 becomes 500, 250, then 125 and stops, as 125 is under 240.
  while (area.width() >= 2 * pixels) {
    square = serviceImagesHalved(square, area);
    area = square.rect();
  }
  // Only true when no halving ran and the picture was used uncopied, so the crop is still to be
  // cut out.
  if (area != square.rect()) square = square.copy(area);
  if (square.width() == pixels) return square;
  // Skipping pixels shows little under 1.5x; beyond it, and when enlarging, filter.
  const bool smooth = square.width() < pixels || square.width() * 2 > pixels * 3;
  return square.scaled(pixels, pixels, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
}

// A filled circle `2 * r` px across as coverage (the corner patch's mask), made once per size.
const QImage& serviceImagesCircle(int r) {
  static QHash<int, QImage> circles;
  auto found = circles.find(r);
  if (found != circles.end()) return *found;
  QImage circle(2 * r, 2 * r, QImage::Format_Alpha8);
  circle.fill(Qt::transparent);
  QPainter paint(&circle);
  paint.setRenderHint(QPainter::Antialiasing);
  paint.setPen(Qt::NoPen);
  paint.setBrush(Qt::black);
  paint.drawEllipse(QRectF(0, 0, 2 * r, 2 * r));
  paint.end();
  return *circles.insert(r, circle);
}

}  // namespace

ServiceImagesDelegate::ServiceImagesDelegate(QListView* view) : QStyledItemDelegate(view), _view(view) {
  _spin = new QTimer(this);
  // 30 degrees every 50 ms make a full turn in 12 ticks, or 600 ms.
  _spin->setInterval(50);
  // Each tick turns the marks; a tick after which no mark was painted stops the timer.
  connect(_spin, &QTimer::timeout, this, [this] {
    if (!_spinningPainted) {
      _spin->stop();
      return;
    }
    // Cleared before the repaint is requested, so that only a mark painted after this tick sets it
    // again. Marks that were scrolled away or replaced by pictures leave it false, and the next
    // tick stops the timer.
    _spinningPainted = false;
    _angle = (_angle + 30) % 360;
    if (_view) _view->viewport()->update();
  });
}

// Measured with the same pixel size and weight that paintBadge draws with; change both together or
// the label may no longer fit. The text gets 6 px on the left and right and 2 px above and below.
QRectF ServiceImagesDelegate::badgeRect(const QRectF& tile) {
  static const QFont font = [] {
    QFont f;
    f.setPixelSize(9);
    f.setWeight(QFont::Bold);
    return f;
  }();
  const QFontMetricsF metrics(font);
  const QSizeF size(metrics.horizontalAdvance(QStringLiteral("Thumbnail")) + 12, metrics.height() + 4);
  return {tile.topLeft() + QPointF(6, 6), size};
}

// Only reports and never starts a load: an address nobody has requested yet also counts as
// loading. paintImageTile therefore calls coverFor first, which makes the request.
ServiceImagesDelegate::Picture ServiceImagesDelegate::pictureState(const QString& url) const {
  if (url.isEmpty()) return Picture::none;
  if (_failed.contains(url)) return Picture::failed;
  if (!NetworkImageLoader::instance()->cached(QUrl(url)).isNull()) return Picture::shown;
  return Picture::loading;
}

QSize ServiceImagesDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return {_side, _side}; }

void ServiceImagesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  // The tile stays square at the top left of its cell even when the cell is smaller than `_side`
  // or not square.
  const int side = std::min({_side, option.rect.width(), option.rect.height()});
  const QRectF tile(option.rect.topLeft(), QSizeF(side, side));
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  switch (ServiceImagesModel::Kind(index.data(ServiceImagesModel::kindRole).toInt())) {
    case ServiceImagesModel::Kind::placeholder:
      painter->setPen(Qt::NoPen);
      painter->setBrush(skeleton::boneColor(serviceImagesDark()));
      painter->drawRoundedRect(tile, radius, radius);
      break;
    case ServiceImagesModel::Kind::add:
      paintAddTile(*painter, tile, index.data(ServiceImagesModel::uploadingRole).toBool());
      break;
    case ServiceImagesModel::Kind::image:
      paintImageTile(*painter, tile, index);
      break;
  }
  painter->restore();
}

void ServiceImagesDelegate::paintAddTile(QPainter& painter, const QRectF& tile, bool uploading) const {
  const QColor primary = ColorsConfig::dynamicPrimary();
  // Inset by half the 1.5 px pen, so the outline's outer edge stays inside the tile instead of
  // being clipped.
  const QRectF box = tile.adjusted(0.75, 0.75, -0.75, -0.75);
  painter.setPen(QPen(ColorsConfig::withAlpha(primary, 0.45), 1.5));
  painter.setBrush(ColorsConfig::withAlpha(primary, 0.04));
  painter.drawRoundedRect(box, radius, radius);
  // While uploading, the mark takes the place of both icon and label.
  if (uploading) {
    paintSpinning(painter, QRectF(tile.center() - QPointF(addIcon / 2.0, addIcon / 2.0), QSizeF(addIcon, addIcon)),
                  primary);
    return;
  }
  const QFont font = serviceImagesFont(painter.font(), 11, QFont::DemiBold);
  const QFontMetricsF metrics(font);
  const qreal gap = 4;
  // Icon, gap and label are centred as one block, so `top` depends on the font's height.
  const qreal height = addIcon + gap + metrics.height();
  const qreal top = tile.center().y() - height / 2;
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  painter.drawPixmap(QRectF(tile.center().x() - addIcon / 2.0, top, addIcon, addIcon),
                     AppIcons::pixmap(AppIcon::photoCamera, addIcon, primary, dpr), QRectF());
  painter.setFont(font);
  painter.setPen(primary);
  painter.drawText(QRectF(tile.left() + 4, top + addIcon + gap, tile.width() - 8, metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop,
                   metrics.elidedText(QStringLiteral("Add Image"), Qt::ElideRight, tile.width() - 8));
}

void ServiceImagesDelegate::paintImageTile(QPainter& painter, const QRectF& tile, const QModelIndex& index) const {
  const QString url = index.data(ServiceImagesModel::urlRole).toString();
  painter.setPen(Qt::NoPen);
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // Goes before pictureState, as it also requests the picture. The cover is empty for an empty
  // address, a failed one and one still loading; the grey box below serves all three.
  const Cover cover = url.isEmpty() ? Cover() : coverFor(url, tile.size().toSize(), dpr);
  if (!cover.opaque.isNull()) {
    paintCover(painter, tile, cover);
  } else {
    painter.setBrush(serviceImagesGrey());
    painter.drawRoundedRect(tile, radius, radius);
    const QColor mark = ColorsConfig::dynamicTextSecondary();
    const Picture state = pictureState(url);
    if (state == Picture::loading) {
      paintSpinning(painter,
                    QRectF(tile.center() - QPointF(loadingMark / 2.0, loadingMark / 2.0), QSizeF(loadingMark, loadingMark)),
                    mark);
    } else {
      // A quarter of the tile within 16 to 32 px: 120 gives 30, 40 gives 16 and 200 gives 32.
      const int icon = std::clamp(int(tile.width() / 4), 16, 32);
      const AppIcon glyph = state == Picture::failed ? AppIcon::brokenImage : AppIcon::image;
      painter.drawPixmap(QRectF(tile.center() - QPointF(icon / 2.0, icon / 2.0), QSizeF(icon, icon)),
                         AppIcons::pixmap(glyph, icon, mark, dpr), QRectF());
    }
  }
  // Painted last, so it lies over the picture as well as over the grey box.
  if (index.data(ServiceImagesModel::thumbnailRole).toBool()) paintBadge(painter, tile);
}

void ServiceImagesDelegate::paintBadge(QPainter& painter, const QRectF& tile) const {
  const QRectF badge = badgeRect(tile);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.9));
  painter.drawRoundedRect(badge, 5, 5);
  painter.setFont(serviceImagesFont(painter.font(), 9, QFont::Bold));
  painter.setPen(Qt::white);
  painter.drawText(badge, Qt::AlignCenter, QStringLiteral("Thumbnail"));
}

void ServiceImagesDelegate::paintSpinning(QPainter& painter, const QRectF& box, const QColor& color) const {
  paintSpinner(painter, box.adjusted(1, 1, -1, -1), color, _angle, 2);
  // Tells the timer's next tick that a mark is still visible; without it the turning would stop
  // after one step.
  _spinningPainted = true;
  keepSpinning();
}

void ServiceImagesDelegate::keepSpinning() const {
  // Starting a running QTimer restarts its interval, so frequent repaints could keep putting off
  // the tick.
  if (!_spin->isActive()) _spin->start();
}

QCache<QString, ServiceImagesDelegate::Cover>& ServiceImagesDelegate::coverCache() {
  // Shared by every Images tab: opening a service again, or its page after its quick view, finds
  // its tiles made (about 300 tiles of 120 px).
  static QCache<QString, Cover> covers(16 * 1024);
  return covers;
}

ServiceImagesDelegate::Cover ServiceImagesDelegate::coverFor(const QString& url, const QSize& side, qreal dpr) const {
  // Width alone stands for the size because tiles are square. The pixel ratio is part of the key,
  // so a move to another screen makes a new cover.
  const QString key = url + QLatin1Char('|') + QString::number(side.width()) + QLatin1Char('|') + QString::number(dpr);
  QCache<QString, Cover>& covers = coverCache();
  if (Cover* hit = covers.object(key)) return *hit;
  // A failed address is not requested again on each repaint; a cover made earlier is still found
  // above.
  if (_failed.contains(url)) return {};
  NetworkImageLoader* loader = NetworkImageLoader::instance();
  const QUrl address(url);
  const QImage picture = loader->cached(address);
  if (picture.isNull()) {
    // Every paint comes through here, and a turning mark repaints every 50 ms, so a request under
    // way must not be repeated.
    if (!_requested.contains(url)) {
      _requested.insert(url);
      QPointer<const ServiceImagesDelegate> self(this);
      loader->load(address, const_cast<ServiceImagesDelegate*>(this), [self, url](const QImage& image) {
        // The answer may come after the delegate is gone; the guarded pointer is then null and
        // nothing is touched.
        if (!self) return;
        auto* delegate = const_cast<ServiceImagesDelegate*>(self.data());
        delegate->_requested.remove(url);
        // A null image means failure, and the next paint shows the broken mark. On success nothing
        // is stored here: the repaint takes the picture from the loader's cache, or requests it
        // again if it is no longer there.
        if (image.isNull()) delegate->_failed.insert(url);
        if (delegate->_view) delegate->_view->viewport()->update();
      });
    }
    return {};
  }
  // Cropped to the middle square and scaled to the tile, once per size. Most of a tile is blitted
  // from this opaque copy (blending a whole picture with alpha costs several times more); the
  // corners come from a small patch of the four corners side by side, cut by one circle.
  const int pixels = std::max(1, int(std::lround(side.width() * dpr)));
  QImage square = serviceImagesSquare(picture, pixels);
  // At most half the side, so the four corners never overlap and `pixels - 2 * r` below cannot be
  // negative.
  const int r = std::min(pixels / 2, int(std::lround(radius * dpr)));
  QImage corners(2 * r, 2 * r, QImage::Format_ARGB32_Premultiplied);
  const QImage& circle = serviceImagesCircle(r);
  for (int y = 0; y < 2 * r; ++y) {
    // The upper half of the patch takes the first r rows, the lower half the last r. With 120
    // pixels and r = 10, patch row 9 reads row 9 and patch row 10 reads row 110; columns work the
    // same way.
    const QRgb* from = reinterpret_cast<const QRgb*>(square.constScanLine(y < r ? y : pixels - 2 * r + y));
    const uchar* alpha = circle.constScanLine(y);
    QRgb* to = reinterpret_cast<QRgb*>(corners.scanLine(y));
    for (int x = 0; x < 2 * r; ++x) {
      const QRgb pixel = from[x < r ? x : pixels - 2 * r + x];
      // The circle's coverage becomes the alpha, and the colour is multiplied by it because the
      // patch's format is premultiplied.
      to[x] = qPremultiply(qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), alpha[x]));
    }
  }
  auto* cover = new Cover{QPixmap::fromImage(std::move(square)), QPixmap::fromImage(std::move(corners)), r};
  // Copied before the insert: the cache takes ownership and deletes a cover at once if its cost
  // exceeds the whole limit.
  const Cover result = *cover;
  // Four bytes per pixel for both pixmaps; the patch is 2r by 2r, hence 16 * r * r. A 120 px cover
  // with r = 10 takes 59200 bytes and costs 57.
  const qint64 bytes = qint64(cover->opaque.width()) * cover->opaque.height() * 4 + 16 * qint64(r) * r;
  covers.insert(key, cover, std::max<qint64>(1, bytes / 1024));
  return result;
}

void ServiceImagesDelegate::paintCover(QPainter& painter, const QRectF& tile, const Cover& cover) const {
  // Taken from the pixmap's real width rather than the painter, so rounding in coverFor cannot
  // shift the source rectangles.
  const qreal dpr = cover.opaque.width() / std::max<qreal>(1, tile.width());
  const qreal w = tile.width();
  const qreal r = cover.corner / dpr;
  // Target and source are given in the tile's logical units; only the source is scaled to pixmap
  // pixels. A 240 px cover on a 120 px tile has a ratio of 2.
  const auto part = [&](const QPixmap& from, QRectF target, QPointF source) {
    painter.drawPixmap(target.translated(tile.topLeft()), from,
                       QRectF(source * dpr, target.size() * dpr));
  };
  // The cross between the corners, then each corner from its place in the patch.
  part(cover.opaque, QRectF(0, r, w, w - 2 * r), QPointF(0, r));
  part(cover.opaque, QRectF(r, 0, w - 2 * r, r), QPointF(r, 0));
  part(cover.opaque, QRectF(r, w - r, w - 2 * r, r), QPointF(r, w - r));
  // The opaque parts leave the corners out, so what lies behind the tile shows through their cut
  // edges. Each source offset of 0 or r picks one quarter of the patch.
  part(cover.corners, QRectF(0, 0, r, r), QPointF(0, 0));
  part(cover.corners, QRectF(w - r, 0, r, r), QPointF(r, 0));
  part(cover.corners, QRectF(0, w - r, r, r), QPointF(0, r));
  part(cover.corners, QRectF(w - r, w - r, r, r), QPointF(r, r));
}

}  // namespace tavoro
