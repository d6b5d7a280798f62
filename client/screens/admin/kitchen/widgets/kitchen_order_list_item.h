#pragma once
// The painted card of one queue order (`KitchenOrderListItem`): a bordered card; on the left the
// reference in the list-card title size (semi-bold), the customer under it and the time under
// that (only with a creation time), in the secondary colour; on the right, end-aligned, the
// status chip (its label semi-bold in its colour, on that colour at 12 %; in light mode the
// label takes the colour's nearest shade that reads there at 4.5:1) over the count of lines. The whole card is one tap target. `KitchenOrderListDelegate` paints it from
// `KitchenOrderListModel`'s roles, and the six cards of the loading skeleton.
#include <QRect>
#include <QSizeF>
#include <QStyledItemDelegate>

#include "screens/admin/kitchen/widgets/kitchen_order_list_model.h"

namespace tavoro {

class KitchenOrderListItem {
 public:
  static constexpr int marginX = 16;
  static constexpr int marginY = 6;
  static constexpr int radius = 14;
  static constexpr int paddingX = 14;
  static constexpr int bodyHeight = 84;
  static constexpr int rowHeight = bodyHeight + 2 * marginY;

  // The card inside a row (the tap target).
  static QRect surface(const QRect& row);
  // `windowSize` picks the title size (larger with desktop chrome).
  static void paint(QPainter& painter, const QRect& row, const KitchenCardData& card, QSizeF windowSize, bool hovered);
};

class KitchenOrderListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  static constexpr int skeletonCards = 6;
  // The skeleton's cards from `top` down, their texts as bones; `phase` places the shine.
  static void paintSkeleton(QPainter& painter, int width, int top, qreal phase, const QRectF& sweep);
};

}  // namespace tavoro
