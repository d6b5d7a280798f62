/*
 * Connects the kitchen queue to the generic paged list by filling in its hooks. The base list asks
 * the hooks what to show and when to load; the answers are read from the controller at that
 * moment, so the view keeps no copy of the loading, error or tab state. Controller signals go to
 * `stateChanged`, and a tapped card leaves as `orderTapped`.
 */
#include "screens/admin/kitchen/widgets/kitchen_order_list_view.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/kitchen/kitchen_controller.h"
#include "screens/admin/kitchen/widgets/kitchen_order_list_item.h"
#include "screens/admin/kitchen/widgets/kitchen_order_list_model.h"

namespace tavoro {

KitchenOrderListView::KitchenOrderListView(KitchenOrderListModel* model, QWidget* parent)
    : PagedPaintedListView(parent), _model(model) {
  setObjectName(QStringLiteral("kitchen_list"));
  setAccessibleName(QStringLiteral("Kitchen orders"));
  // Every card has the card's height: the layout need not ask each row.
  setUniformItemSizes(true);
  setEmptyIconSide(emptyIconSide);
  // The hooks capture this guarded pointer by value, so after the controller is destroyed they
  // answer false or none, or do nothing, instead of reading freed memory.
  QPointer<KitchenController> controller = _controller();
  Hooks hooks;
  hooks.showsSkeleton = [controller] { return controller && controller->isLoading(); };
  hooks.isLoadingMore = [controller] { return controller && controller->isLoadingMore(); };
  hooks.canLoadMore = [controller] {
    // Both flags are checked so that scrolling near the end can't ask for a page while a full load
    // or another page is under way.
    return controller && controller->hasMore() && !controller->isLoading() && !controller->isLoadingMore();
  };
  hooks.loadMore = [controller] {
    if (controller) runDetached(controller->loadMore(), QStringLiteral("loading the next page of the kitchen queue"));
  };
  hooks.paintSkeleton = [](QPainter& painter, int width, qreal phase, const QRectF& sweep) {
    KitchenOrderListDelegate::paintSkeleton(painter, width, 0, phase, sweep);
  };
  hooks.empty = [this] {
    // The tab is looked up when the hook runs, so icon and text follow a tab switch without being
    // set again.
    const KitchenController* ctrl = _controller();
    return EmptyState{ctrl && ctrl->completedTabActive() ? AppIcon::checkSeal : AppIcon::flame, emptyText()};
  };
  // A failed load shows its failure with "Retry" (a refresh), never the empty text.
  hooks.error = [controller]() -> std::optional<QString> {
    return controller ? controller->errorMessage() : std::nullopt;
  };
  hooks.retry = [controller] {
    if (controller) runDetached(controller->refresh(), QStringLiteral("loading the kitchen queue again"));
  };
  hooks.activate = [this](const QModelIndex& index) {
    // A row that has gone by the time of the tap emits nothing. The signal carries a reference
    // into the controller's list, so a receiver that keeps the order needs its own copy.
    if (const Order* order = _model ? _model->orderAt(index.row()) : nullptr) emit orderTapped(*order);
  };
  // Without a controller the refresh is left empty. The ring repeats the card's radius and
  // margins, so it follows the card and not the whole row: a row of 96 less 6 above and below
  // gives the card's 84.
  setUp(model, new KitchenOrderListDelegate(this), std::move(hooks),
        controller ? PullToRefresh::calling(controller.data(), [](KitchenController* c) { return c->refresh(); })
                   : PullToRefresh::Refresh{},
        QStringLiteral("refreshing the kitchen queue"),
        Ring{KitchenOrderListItem::radius, QMargins(KitchenOrderListItem::marginX, KitchenOrderListItem::marginY,
                                                    KitchenOrderListItem::marginX, KitchenOrderListItem::marginY)});
  // The hooks are only polled, so these signals are what tells the base list that their answers
  // may have changed.
  if (controller) {
    connect(controller, &KitchenController::loadingChanged, this, &PagedPaintedListView::stateChanged);
    connect(controller, &KitchenController::activeTabChanged, this, &PagedPaintedListView::stateChanged);
    connect(controller, &KitchenController::ordersChanged, this, &PagedPaintedListView::stateChanged);
  }
}

KitchenController* KitchenOrderListView::_controller() const { return _model ? _model->controller() : nullptr; }

// Without a model or controller this falls back to the pending text, as the icon falls back to the
// flame.
QString KitchenOrderListView::emptyText() const {
  const KitchenController* controller = _controller();
  return controller && controller->completedTabActive() ? QStringLiteral("No completed orders today")
                                                        : QStringLiteral("No pending orders today");
}

}  // namespace tavoro
