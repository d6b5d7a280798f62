// Paints `CatalogListItemCard`s in a list view from the model's `cardRole` (a
// `CatalogListItemCardData`): no widget per row. Pictures come from the shared network image
// loader; a row repaints when its picture arrives.
//
// A row's card is read from the model, laid out and its texts shaped once, then kept (for the
// rows around the ones painted last) until the model says the row changed, the rows moved, or
// the width, fonts or theme changed: a frame only draws.
#pragma once

#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace tavoro {

class CatalogListItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // The role of a row's `CatalogListItemCardData`.
  static constexpr int cardRole = ListRoles::firstListRole;

  explicit CatalogListItemDelegate(QAbstractItemView* view);

  const CatalogListItemCardPainter& painter() const { return _painter; }
  // The window size or the theme changed.
  void refresh();

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Paints a card that is no row (the skeleton cards of a loading list).
  void paintCard(QPainter& painter, const QRectF& rect, const CatalogListItemCardData& data,
                 const CatalogListItemCardPainter::Frame& frame) const;

  // How many rows' prepared cards are kept at most.
  static constexpr int keptRows = 256;
  int keptRowCount() const { return int(_rows.size()); }

 private:
  CatalogListItemCardPainter::Frame _frameFor(const QUrl& url) const;
  const CatalogListItemPreparedCard& _prepared(const QModelIndex& index, QSizeF size) const;
  void _follow(const QAbstractItemModel* model) const;
  void _dropFrom(int row) const;
  void _dropRows(int first, int last) const;

  QPointer<QAbstractItemView> _view;
  CatalogListItemCardPainter _painter;
  mutable QSet<QString> _requested;
  mutable QSet<QString> _failed;
  // Prepared cards by row, of the model `_followed` whose changes drop them.
  mutable QHash<int, CatalogListItemPreparedCard> _rows;
  mutable QPointer<const QAbstractItemModel> _followed;
  mutable QList<QMetaObject::Connection> _followConnections;
};

}  // namespace tavoro
