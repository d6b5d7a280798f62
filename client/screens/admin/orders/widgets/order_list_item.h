#pragma once
// The painted rows of the phone order lists.
//
// `OrderListItem`, the card of one order: on the left the reference in the list-card title size,
// the customer under it and the time under that (only with a creation time); on the right the
// total in bold primary over the status pill (the pill alone when the list hides totals); with
// the order's lines, a divider and their count. The whole card is one tap target.
// `OrderDateHeader`, the day heading: bold, in the secondary text colour.
// `OrderListDelegate` paints both from `OrderListModel`'s roles, and the loading skeleton's rows.
#include <QFont>
#include <QRect>
#include <QSizeF>
#include <QStyledItemDelegate>

#include "screens/admin/orders/widgets/order_list_model.h"

namespace tavoro {

class OrderListItem {
 public:
  static constexpr int marginX = 16;
  static constexpr int marginY = 6;
  static constexpr int radius = 14;
  static constexpr int paddingX = 14;
  static constexpr int bodyHeight = 88;
  static constexpr int linesHeight = 34;

  // The row's height: the card with its margins.
  static int rowHeight(const OrderCardData& card);
  // The card's surface inside a row (the tap target).
  static QRect surface(const QRect& row);

  // `windowSize` picks the title size (larger with desktop chrome).
  static void paint(QPainter& painter, const QRect& row, const OrderCardData& card, QSizeF windowSize, bool hovered);
};

class OrderDateHeader {
 public:
  static constexpr int rowHeight = 40;
  static constexpr int insetX = 20;

  static void paint(QPainter& painter, const QRect& row, const QString& heading);
};

class OrderListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The eight rows of the loading skeleton from `top` down: heading bones first and fifth, card
  // placeholders elsewhere (as plain boxes with `plainCards`). `phase` places the shine.
  static constexpr int skeletonRows = 8;
  static void paintSkeleton(QPainter& painter, int width, int top, qreal phase, const QRectF& sweep, bool plainCards);
  static int skeletonRowHeight(int row);
};

}  // namespace tavoro
