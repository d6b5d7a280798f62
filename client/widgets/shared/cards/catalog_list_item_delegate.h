// Paints `CatalogListItemCard`s in a list view from the model's `cardRole` (a
// `CatalogListItemCardData`): no widget per row. Pictures come from the shared network image
// loader; a row repaints when its picture arrives.
#pragma once

#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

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

 private:
  CatalogListItemCardPainter::Frame _frameFor(const CatalogListItemCardData& data) const;

  QPointer<QAbstractItemView> _view;
  CatalogListItemCardPainter _painter;
  mutable QSet<QString> _requested;
  mutable QSet<QString> _failed;
};

}  // namespace tavoro
