#include "screens/admin/services/service_details/widgets/service_images_delegate.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include "app/config/colors_config.h"
#include "app/services/network_image_loader.h"
#include "screens/admin/services/service_details/widgets/service_images_model.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/skeleton_placeholder.h"

namespace tavoro {

namespace {

bool serviceImagesDark() { return ColorsConfig::dynamicBackground().lightness() < 128; }

// The box behind a picture that is not shown (yet).
QColor serviceImagesGrey() { return ColorsConfig::withAlpha(ColorsConfig::dynamicTextSecondary(), 0.14); }

QFont serviceImagesFont(const QFont& base, int pixels, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}

}  // namespace

ServiceImagesDelegate::ServiceImagesDelegate(QListView* view) : QStyledItemDelegate(view), _view(view) {
  _spin = new QTimer(this);
  _spin->setInterval(50);
  // Each tick turns the marks; a tick after which no mark was painted stops the timer.
  connect(_spin, &QTimer::timeout, this, [this] {
    if (!_spinningPainted) {
      _spin->stop();
      return;
    }
    _spinningPainted = false;
    _angle = (_angle + 30) % 360;
    if (_view) _view->viewport()->update();
  });
}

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

ServiceImagesDelegate::Picture ServiceImagesDelegate::pictureState(const QString& url) const {
  if (url.isEmpty()) return Picture::none;
  if (_failed.contains(url)) return Picture::failed;
  if (!NetworkImageLoader::instance()->cached(QUrl(url)).isNull()) return Picture::shown;
  return Picture::loading;
}

QSize ServiceImagesDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return {_side, _side}; }

void ServiceImagesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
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
  const QRectF box = tile.adjusted(0.75, 0.75, -0.75, -0.75);
  painter.setPen(QPen(ColorsConfig::withAlpha(primary, 0.45), 1.5));
  painter.setBrush(ColorsConfig::withAlpha(primary, 0.04));
  painter.drawRoundedRect(box, radius, radius);
  if (uploading) {
    paintSpinning(painter, QRectF(tile.center() - QPointF(addIcon / 2.0, addIcon / 2.0), QSizeF(addIcon, addIcon)),
                  primary);
    return;
  }
  const QFont font = serviceImagesFont(painter.font(), 11, QFont::DemiBold);
  const QFontMetricsF metrics(font);
  const qreal gap = 4;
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
  QPainterPath clip;
  clip.addRoundedRect(tile, radius, radius);
  painter.setPen(Qt::NoPen);
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QPixmap cover = url.isEmpty() ? QPixmap() : coverFor(url, tile.size().toSize(), dpr);
  if (!cover.isNull()) {
    painter.save();
    painter.setClipPath(clip);
    painter.drawPixmap(tile.topLeft(), cover);
    painter.restore();
  } else {
    painter.fillPath(clip, serviceImagesGrey());
    const QColor mark = ColorsConfig::dynamicTextSecondary();
    const Picture state = pictureState(url);
    if (state == Picture::loading) {
      paintSpinning(painter,
                    QRectF(tile.center() - QPointF(loadingMark / 2.0, loadingMark / 2.0), QSizeF(loadingMark, loadingMark)),
                    mark);
    } else {
      const int icon = std::clamp(int(tile.width() / 4), 16, 32);
      const AppIcon glyph = state == Picture::failed ? AppIcon::brokenImage : AppIcon::image;
      painter.drawPixmap(QRectF(tile.center() - QPointF(icon / 2.0, icon / 2.0), QSizeF(icon, icon)),
                         AppIcons::pixmap(glyph, icon, mark, dpr), QRectF());
    }
  }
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
  _spinningPainted = true;
  keepSpinning();
}

void ServiceImagesDelegate::keepSpinning() const {
  if (!_spin->isActive()) _spin->start();
}

QPixmap ServiceImagesDelegate::coverFor(const QString& url, const QSize& side, qreal dpr) const {
  const QString key = url + QLatin1Char('|') + QString::number(side.width()) + QLatin1Char('|') + QString::number(dpr);
  if (QPixmap* hit = _covers.object(key)) return *hit;
  if (_failed.contains(url)) return {};
  NetworkImageLoader* loader = NetworkImageLoader::instance();
  const QUrl address(url);
  const QImage picture = loader->cached(address);
  if (picture.isNull()) {
    if (!_requested.contains(url)) {
      _requested.insert(url);
      QPointer<const ServiceImagesDelegate> self(this);
      loader->load(address, const_cast<ServiceImagesDelegate*>(this), [self, url](const QImage& image) {
        if (!self) return;
        auto* delegate = const_cast<ServiceImagesDelegate*>(self.data());
        delegate->_requested.remove(url);
        if (image.isNull()) delegate->_failed.insert(url);
        if (delegate->_view) delegate->_view->viewport()->update();
      });
    }
    return {};
  }
  // Cover: scale to fill the square, then crop the middle.
  const QSize pixels = side * dpr;
  const QImage scaled = picture.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  const QRect middle((scaled.width() - pixels.width()) / 2, (scaled.height() - pixels.height()) / 2, pixels.width(),
                     pixels.height());
  auto* cover = new QPixmap(QPixmap::fromImage(scaled.copy(middle)));
  cover->setDevicePixelRatio(dpr);
  const QPixmap result = *cover;
  _covers.insert(key, cover);
  return result;
}

}  // namespace tavoro
