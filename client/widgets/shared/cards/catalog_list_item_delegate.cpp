/*
 * Paints catalog cards straight into a list view's rows: `paint` takes a prepared card from
 * `_prepared`, asks `_frameFor` for its picture and hands both to the shared painter. Texts and
 * layout are cached by row number, while picture, hover state and pixel ratio are looked up on
 * each paint. Preparing a row also makes the delegate follow that row's model, whose signals then
 * empty the affected cache entries. Painting is const in Qt, so the caches are mutable.
 */
#include "widgets/shared/cards/catalog_list_item_delegate.h"

#include "app/layout/app_layout.h"
#include "app/services/network_image_loader.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QUrl>

#include <cstdlib>
#include <limits>

namespace tavoro {

CatalogListItemDelegate::CatalogListItemDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), _view(view), _painter(AppLayout::viewSize(view)) {}

// `_prepared` would refuse the old cards by their generation anyway; clearing frees them at once.
// The sets of requested and failed picture addresses are kept.
void CatalogListItemDelegate::refresh() {
  _painter.refresh(_view ? AppLayout::viewSize(_view) : QSizeF());
  _rows.clear();
}

void CatalogListItemDelegate::_follow(const QAbstractItemModel* model) const {
  if (model == _followed) return;
  // The former model's connections go first, or its later signals would drop rows prepared from
  // the new one.
  for (const QMetaObject::Connection& connection : std::as_const(_followConnections)) disconnect(connection);
  _followConnections.clear();
  _rows.clear();
  _followed = model;
  if (!model) return;
  auto* self = const_cast<CatalogListItemDelegate*>(this);
  const auto dropAll = [self] { self->_rows.clear(); };
  _followConnections
      << connect(model, &QAbstractItemModel::dataChanged, self,
                 [self](const QModelIndex& from, const QModelIndex& to) { self->_dropRows(from.row(), to.row()); })
      // Inserted or removed rows shift every row after them.
      << connect(model, &QAbstractItemModel::rowsInserted, self,
                 [self](const QModelIndex&, int first, int) { self->_dropFrom(first); })
      << connect(model, &QAbstractItemModel::rowsRemoved, self,
                 [self](const QModelIndex&, int first, int) { self->_dropFrom(first); })
      << connect(model, &QAbstractItemModel::rowsMoved, self, dropAll)
      << connect(model, &QAbstractItemModel::modelReset, self, dropAll)
      << connect(model, &QAbstractItemModel::layoutChanged, self, dropAll)
      << connect(model, &QObject::destroyed, self, dropAll);
}

// An insertion at row 5 drops the cards of rows 5 and up and keeps 0 to 4, whose numbers still
// match their contents.
void CatalogListItemDelegate::_dropFrom(int row) const { _dropRows(row, std::numeric_limits<int>::max()); }

void CatalogListItemDelegate::_dropRows(int first, int last) const {
  if (first <= 0 && last == std::numeric_limits<int>::max()) {
    _rows.clear();
    return;
  }
  for (auto it = _rows.begin(); it != _rows.end();) {
    if (it.key() >= first && it.key() <= last) it = _rows.erase(it);
    else ++it;
  }
}

// The result refers into `_rows` and holds only until that hash next changes; `paint` can keep it
// across `_frameFor`, which leaves `_rows` alone.
const CatalogListItemPreparedCard& CatalogListItemDelegate::_prepared(const QModelIndex& index, QSizeF size) const {
  _follow(index.model());
  const int row = index.row();
  auto found = _rows.find(row);
  if (found != _rows.end() && found->size == size && found->generation == _painter.generation()) return *found;
  // Replacing a row's stale card does not grow the hash, so only an absent row starts the purge.
  // With rows 0 to 255 kept and row 300 painted, 0 to 171 go (more than 128 away) and 172 to 255
  // stay.
  if (found == _rows.end() && _rows.size() >= keptRows) {
    // Keep the rows around this one: a scroll paints its neighbours next.
    for (auto it = _rows.begin(); it != _rows.end();) {
      if (std::abs(it.key() - row) > keptRows / 2) it = _rows.erase(it);
      else ++it;
    }
  }
  return *_rows.insert(row, _painter.prepare(index.data(cardRole).value<CatalogListItemCardData>(), size));
}

QSize CatalogListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto data = index.data(cardRole).value<CatalogListItemCardData>();
  // The height is 108 for a one-line title (96 plus two margins of 6) and 124 when it may take
  // two; the actual text is not measured.
  return {std::max(1, option.rect.width()), CatalogListItemCardLayout::rowHeightFor(data.titleMaxLines)};
}

CatalogListItemCardPainter::Frame CatalogListItemDelegate::_frameFor(const QUrl& address) const {
  CatalogListItemCardPainter::Frame frame;
  frame.devicePixelRatio = _view ? _view->devicePixelRatioF() : 1.0;
  if (address.isEmpty()) return frame;
  const QString url = address.toString();
  // A failed address gives neither a picture nor the loading flag, and this delegate does not
  // request it again.
  if (_failed.contains(url)) return frame;
  NetworkImageLoader* loader = NetworkImageLoader::instance();
  frame.picture = loader->cached(address);
  if (!frame.picture.isNull()) return frame;
  frame.pictureLoading = true;
  if (!_requested.contains(url)) {
    // Recorded before `load` is called, so an answer given at once would still find the entry to
    // remove; repaints during the load send no second request.
    _requested.insert(url);
    QPointer<const CatalogListItemDelegate> self(this);
    loader->load(address, const_cast<CatalogListItemDelegate*>(this), [self, url](const QImage& image) {
      if (!self) return;
      auto* delegate = const_cast<CatalogListItemDelegate*>(self.data());
      delegate->_requested.remove(url);
      if (image.isNull()) delegate->_failed.insert(url);
      // Needed after a failure too: the next frame finds the address in `_failed` and leaves the
      // loading state.
      if (delegate->_view) delegate->_view->viewport()->update();
    });
  }
  return frame;
}

void CatalogListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const CatalogListItemPreparedCard& card = _prepared(index, QSizeF(option.rect.size()));
  CatalogListItemCardPainter::Frame frame = _frameFor(card.pictureUrl);
  frame.hovered = option.state & QStyle::State_MouseOver;
  _painter.paint(*painter, QRectF(option.rect), card, frame);
}

void CatalogListItemDelegate::paintCard(QPainter& painter, const QRectF& rect, const CatalogListItemCardData& data,
                                        const CatalogListItemCardPainter::Frame& frame) const {
  CatalogListItemCardPainter::Frame withPicture = frame;
  // A skeleton frame starts no download. For other cards the caller's picture fields are replaced
  // by the loader's, while hover and shimmer values pass through.
  if (!frame.skeleton) {
    const CatalogListItemCardPainter::Frame loaded = _frameFor(QUrl(data.imageUrl.value_or(QString()).trimmed()));
    withPicture.picture = loaded.picture;
    withPicture.pictureLoading = loaded.pictureLoading;
  }
  withPicture.devicePixelRatio = _view ? _view->devicePixelRatioF() : 1.0;
  _painter.paint(painter, rect, data, withPicture);
}

}  // namespace tavoro
