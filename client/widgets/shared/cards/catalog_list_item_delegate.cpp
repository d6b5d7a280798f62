#include "widgets/shared/cards/catalog_list_item_delegate.h"

#include "app/layout/app_layout.h"
#include "app/services/network_image_loader.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QUrl>

namespace tavoro {

CatalogListItemDelegate::CatalogListItemDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), _view(view), _painter(AppLayout::viewSize(view)) {}

void CatalogListItemDelegate::refresh() { _painter.refresh(_view ? AppLayout::viewSize(_view) : QSizeF()); }

QSize CatalogListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto data = index.data(cardRole).value<CatalogListItemCardData>();
  return {std::max(1, option.rect.width()), CatalogListItemCardLayout::rowHeightFor(data.titleMaxLines)};
}

CatalogListItemCardPainter::Frame CatalogListItemDelegate::_frameFor(const CatalogListItemCardData& data) const {
  CatalogListItemCardPainter::Frame frame;
  frame.devicePixelRatio = _view ? _view->devicePixelRatioF() : 1.0;
  const QString url = data.imageUrl.value_or(QString()).trimmed();
  if (url.isEmpty() || _failed.contains(url)) return frame;
  NetworkImageLoader* loader = NetworkImageLoader::instance();
  frame.picture = loader->cached(QUrl(url));
  if (!frame.picture.isNull()) return frame;
  frame.pictureLoading = true;
  if (!_requested.contains(url)) {
    _requested.insert(url);
    QPointer<const CatalogListItemDelegate> self(this);
    loader->load(QUrl(url), const_cast<CatalogListItemDelegate*>(this), [self, url](const QImage& image) {
      if (!self) return;
      auto* delegate = const_cast<CatalogListItemDelegate*>(self.data());
      delegate->_requested.remove(url);
      if (image.isNull()) delegate->_failed.insert(url);
      if (delegate->_view) delegate->_view->viewport()->update();
    });
  }
  return frame;
}

void CatalogListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const auto data = index.data(cardRole).value<CatalogListItemCardData>();
  CatalogListItemCardPainter::Frame frame = _frameFor(data);
  frame.hovered = option.state & QStyle::State_MouseOver;
  _painter.paint(*painter, QRectF(option.rect), data, frame);
}

void CatalogListItemDelegate::paintCard(QPainter& painter, const QRectF& rect, const CatalogListItemCardData& data,
                                        const CatalogListItemCardPainter::Frame& frame) const {
  CatalogListItemCardPainter::Frame withPicture = frame;
  if (!frame.skeleton) {
    const CatalogListItemCardPainter::Frame loaded = _frameFor(data);
    withPicture.picture = loaded.picture;
    withPicture.pictureLoading = loaded.pictureLoading;
  }
  withPicture.devicePixelRatio = _view ? _view->devicePixelRatioF() : 1.0;
  _painter.paint(painter, rect, data, withPicture);
}

}  // namespace tavoro
