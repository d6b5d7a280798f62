#pragma once
// The phone queue: one `QListView` over `KitchenOrderListModel`, painted by
// `KitchenOrderListDelegate`.
//   - while a full load runs: the skeleton, six placeholder cards under a shimmer;
//   - without rows: a large flame (Pending) or check-mark seal (Completed) over "No pending orders
//     today" / "No completed orders today", filling the height;
//   - otherwise the cards, and a centred spinner row under them while a next page loads.
// Every state can be pulled down to refresh both lists (the kit's `PullToRefresh`). The next page
// is asked for whenever the end is within `loadMoreDistance` of the viewport's bottom: on
// scrolling, and after rows arrive or the view grows, so a short first page in a tall window asks
// for the next itself. A click (or Enter, Return, Space) on a card reports its order.
#include <QListView>
#include <QPoint>

#include "shared/models/order_models.h"

class QVariantAnimation;

namespace tavoro {

class KitchenController;
class KitchenOrderListDelegate;
class KitchenOrderListModel;
class PullToRefresh;
class SkeletonShimmer;

class KitchenOrderListView : public QListView {
  Q_OBJECT
 public:
  enum class Shown { skeleton, empty, rows };
  Q_ENUM(Shown)

  static constexpr int loadMoreDistance = 200;
  static constexpr int footerHeight = 56;
  static constexpr int footerSpinner = 24;
  static constexpr int emptyIconSide = 72;
  static constexpr int bottomPadding = 8;

  explicit KitchenOrderListView(KitchenOrderListModel* model, QWidget* parent = nullptr);

  KitchenOrderListModel* listModel() const { return _model; }
  PullToRefresh* pullToRefresh() const { return _pull; }
  Shown shown() const;
  // What the empty state says on the active tab.
  QString emptyText() const;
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
  KitchenController* _controller() const;
  void _activate(const QModelIndex& index);
  void _stateChanged();
  void _syncAnimations();
  void _scheduleLoadCheck();
  void _checkLoadMore();
  int _contentHeight() const;

  KitchenOrderListModel* _model;
  KitchenOrderListDelegate* _delegate;
  SkeletonShimmer* _shimmer;
  QVariantAnimation* _spin;
  PullToRefresh* _pull = nullptr;
  qreal _spinAngle = 0;
  bool _loadCheckQueued = false;
  QPoint _pressAt;
  bool _dragged = false;
};

}  // namespace tavoro
