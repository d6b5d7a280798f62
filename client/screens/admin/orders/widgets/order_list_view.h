#pragma once
// The phone order list of the orders and kitchen screens: one `QListView` over `OrderListModel`,
// painted by `OrderListDelegate`.
//   - the loading skeleton (eight rows) while a first page loads and no row is loaded, or, with
//     `skeletonOnEveryFirstPage`, while any first page loads;
//   - the empty state (a document icon over the empty text) when nothing loads and no row is
//     loaded;
//   - otherwise the rows, and a centred spinner row under them while a next page loads.
// Every state is pullable to refresh (the kit's `PullToRefresh`). The next page is asked for
// whenever the end is within `loadMoreDistance` of the viewport's bottom: on scrolling, and after
// rows arrive or the view grows, so a short first page in a tall window asks for the next itself.
// A click (or Enter, Return, Space) on a card reports its order; headings do nothing.
#include <QListView>
#include <QPointer>

#include <functional>

#include <qcoro/qcorotask.h>

#include "shared/models/order_models.h"

class QVariantAnimation;

namespace tavoro {

class OrderListDelegate;
class OrderListModel;
class PullToRefresh;
class SkeletonShimmer;

struct OrderListViewOptions {
  QString emptyText;
  int emptyIconSide = 64;
  bool skeletonOnEveryFirstPage = false;
  // Free room under the last row (a floating button must not cover the last card).
  int bottomPadding = 8;
};

class OrderListView : public QListView {
  Q_OBJECT
 public:
  enum class Shown { skeleton, empty, rows };
  Q_ENUM(Shown)

  static constexpr int loadMoreDistance = 200;
  static constexpr int footerHeight = 56;
  static constexpr int footerSpinner = 24;

  OrderListView(OrderListModel* model, OrderListViewOptions options, QWidget* parent = nullptr);

  OrderListModel* listModel() const { return _model; }
  PullToRefresh* pullToRefresh() const { return _pull; }
  Shown shown() const;
  const QString& emptyText() const { return _options.emptyText; }
  void setEmptyText(const QString& text);
  void setBottomPadding(int pixels);
  // The spinner row under the last card while a next page loads, in the viewport's coordinates.
  QRect footerRect() const;

 signals:
  void orderTapped(const Order& order);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void updateGeometries() override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void _activate(const QModelIndex& index);
  void _stateChanged();
  void _syncAnimations();
  void _scheduleLoadCheck();
  void _checkLoadMore();
  int _contentHeight() const;

  OrderListModel* _model;
  OrderListViewOptions _options;
  OrderListDelegate* _delegate;
  SkeletonShimmer* _shimmer;
  QVariantAnimation* _spin;
  PullToRefresh* _pull = nullptr;
  qreal _spinAngle = 0;
  bool _loadCheckQueued = false;
  QPoint _pressAt;
  bool _dragged = false;
};

}  // namespace tavoro
