/*
 * Binds the shared paged list to an order model and its controller by handing `setUp` a set of
 * closures. The base list asks them what to show (skeleton, spinner, failure or empty text) and
 * calls them to load, retry or open a row, so no loading state is kept here. The controller's
 * loading and error signals come back in through `stateChanged`.
 */
#include "screens/admin/orders/widgets/order_list_view.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/orders/widgets/order_list_item.h"
#include "screens/admin/orders/widgets/order_list_model.h"

namespace tavoro {

OrderListView::OrderListView(OrderListModel* model, OrderListViewOptions options, QWidget* parent)
    : PagedPaintedListView(parent), _model(model), _options(std::move(options)) {
  setObjectName(QStringLiteral("orders_list"));
  setUniformItemSizes(false);
  setEmptyIconSide(_options.emptyIconSide);
  setBottomPadding(_options.bottomPadding);
  // The hooks capture this guarded pointer by value. It turns null when the controller is
  // destroyed, and a late call then reads as not loading, nothing more to load and no error.
  QPointer<OrdersController> controller = model ? model->controller() : nullptr;
  Hooks hooks;
  hooks.showsSkeleton = [this, controller] {
    const bool hasRows = _model && _model->rowCount() > 0;
    // With 20 rows loaded, a first-page reload leaves them on screen unless
    // `skeletonOnEveryFirstPage` is set; with 0 rows the skeleton shows either way.
    return controller && controller->isLoading() && (!hasRows || _options.skeletonOnEveryFirstPage);
  };
  hooks.isLoadingMore = [controller] { return controller && controller->isLoadingMore(); };
  hooks.canLoadMore = [controller] {
    return controller && controller->hasMore() && !controller->isLoading() && !controller->isLoadingMore();
  };
  hooks.loadMore = [controller] {
    if (controller) runDetached(controller->loadMore(), QStringLiteral("loading the next page of orders"));
  };
  hooks.paintSkeleton = [this](QPainter& painter, int width, qreal phase, const QRectF& sweep) {
    OrderListDelegate::paintSkeleton(painter, width, 0, phase, sweep, _options.skeletonOnEveryFirstPage);
  };
  hooks.empty = [this] { return EmptyState{AppIcon::receiptLong, _options.emptyText}; };
  // A failed first page shows its failure with "Retry" (a refresh), never the empty text.
  hooks.error = [controller]() -> std::optional<QString> {
    // An older message is held back while a load runs, so a retry shows as loading and not as the
    // failure.
    return controller && !controller->isLoading() ? controller->errorMessage() : std::nullopt;
  };
  hooks.retry = [controller] {
    if (controller) runDetached(controller->refresh(), QStringLiteral("loading the orders again"));
  };
  hooks.activate = [this](const QModelIndex& index) {
    // `orderAt` gives null for a heading row, so activating one emits nothing.
    if (const Order* order = _model ? _model->orderAt(index.row()) : nullptr) emit orderTapped(*order);
  };
  setUp(model, new OrderListDelegate(this), std::move(hooks),
        controller ? PullToRefresh::calling(controller.data(), [](OrdersController* c) { return c->refresh(); })
                   : PullToRefresh::Refresh{},
        QStringLiteral("refreshing the orders"),
        Ring{OrderListItem::radius,
             QMargins(OrderListItem::marginX, OrderListItem::marginY, OrderListItem::marginX, OrderListItem::marginY)});
  if (controller) {
    connect(controller, &PaginatedListControllerBase::loadingChanged, this, &PagedPaintedListView::stateChanged);
    connect(controller, &PaginatedListControllerBase::errorChanged, this, &PagedPaintedListView::stateChanged);
  }
}

void OrderListView::setEmptyText(const QString& text) {
  _options.emptyText = text;
  // The empty hook reads `_options` afresh on each call, so no hook has to be set again.
  viewport()->update();
}

}  // namespace tavoro
