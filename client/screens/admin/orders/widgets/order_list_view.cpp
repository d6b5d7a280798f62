#include "screens/admin/orders/widgets/order_list_view.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/orders/widgets/order_list_item.h"
#include "screens/admin/orders/widgets/order_list_model.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

namespace tavoro {

OrderListView::OrderListView(OrderListModel* model, OrderListViewOptions options, QWidget* parent)
    : QListView(parent),
      _model(model),
      _options(std::move(options)),
      _delegate(new OrderListDelegate(this)),
      _shimmer(new SkeletonShimmer(this)),
      _spin(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("orders_list"));
  setItemDelegate(_delegate);
  setModel(model);
  setUniformItemSizes(false);
  kit::setUpPaintedList(
      this, {.tracksMouse = true,
             .hover = true,
             .keys = kit::PaintedListKeys{
                 .activate = [this](const QModelIndex& index) { _activate(index); },
                 .radius = OrderListItem::radius,
                 .inset = QMargins(OrderListItem::marginX, OrderListItem::marginY, OrderListItem::marginX,
                                   OrderListItem::marginY)}});
  verticalScrollBar()->setSingleStep(24);
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (!_dragged) _activate(index);
  });
  connect(this, &QAbstractItemView::entered, this, [this](const QModelIndex& index) {
    viewport()->setCursor(_model && _model->orderAt(index.row()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  });

  _spin->setStartValue(0.0);
  _spin->setEndValue(360.0);
  _spin->setDuration(900);
  _spin->setLoopCount(-1);
  connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _spinAngle = value.toReal();
    const QRect footer = footerRect();
    if (!footer.isEmpty() && footer.intersects(viewport()->rect())) viewport()->update(footer);
  });
  connect(_shimmer, &SkeletonShimmer::phaseChanged, this, [this] {
    if (shown() == Shown::skeleton) viewport()->update();
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &OrderListView::_checkLoadMore);
  kit::onThemeChange(this, [this] { viewport()->update(); });

  if (OrdersController* controller = model ? model->controller() : nullptr) {
    _pull = new PullToRefresh(this, PullToRefresh::calling(controller, [](OrdersController* c) { return c->refresh(); }),
                              QStringLiteral("refreshing the orders"));
    connect(controller, &PaginatedListControllerBase::loadingChanged, this, &OrderListView::_stateChanged);
  }
  if (model) {
    connect(model, &QAbstractItemModel::modelReset, this, &OrderListView::_stateChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &OrderListView::_stateChanged);
  }
  _stateChanged();
}

void OrderListView::setEmptyText(const QString& text) {
  _options.emptyText = text;
  viewport()->update();
}

void OrderListView::setBottomPadding(int pixels) {
  _options.bottomPadding = pixels;
  updateGeometries();
}

OrderListView::Shown OrderListView::shown() const {
  const OrdersController* controller = _model ? _model->controller() : nullptr;
  const bool loadingFirst = controller && controller->isLoading();
  const bool hasRows = _model && _model->rowCount() > 0;
  if (loadingFirst && (!hasRows || _options.skeletonOnEveryFirstPage)) return Shown::skeleton;
  return hasRows ? Shown::rows : Shown::empty;
}

void OrderListView::_activate(const QModelIndex& index) {
  if (shown() != Shown::rows || !_model) return;
  if (const Order* order = _model->orderAt(index.row())) emit orderTapped(*order);
}

int OrderListView::_contentHeight() const {
  if (!_model || _model->rowCount() == 0) return 0;
  const QRect last = visualRect(_model->index(_model->rowCount() - 1, 0));
  return last.bottom() + 1 + verticalOffset();
}

QRect OrderListView::footerRect() const {
  const OrdersController* controller = _model ? _model->controller() : nullptr;
  if (shown() != Shown::rows || !controller || !controller->isLoadingMore()) return {};
  return {0, _contentHeight() - verticalOffset(), viewport()->width(), footerHeight};
}

void OrderListView::updateGeometries() {
  QListView::updateGeometries();
  // The spinner row and the free room under the last card are the view's, not the model's rows.
  if (shown() != Shown::rows) {
    verticalScrollBar()->setRange(0, 0);
  } else {
    const int extra = (footerRect().isEmpty() ? 0 : footerHeight) + _options.bottomPadding;
    verticalScrollBar()->setRange(0, std::max(0, _contentHeight() + extra - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
  }
  _scheduleLoadCheck();
}

void OrderListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  _scheduleLoadCheck();
}

void OrderListView::_scheduleLoadCheck() {
  if (_loadCheckQueued) return;
  _loadCheckQueued = true;
  QMetaObject::invokeMethod(this, [this] {
    _loadCheckQueued = false;
    _checkLoadMore();
  }, Qt::QueuedConnection);
}

// The end within reach: the next page (the controller asks nothing while a page loads or when
// there is none).
void OrderListView::_checkLoadMore() {
  OrdersController* controller = _model ? _model->controller() : nullptr;
  if (!controller || shown() != Shown::rows || !isVisible()) return;
  if (!controller->hasMore() || controller->isLoading() || controller->isLoadingMore()) return;
  const QScrollBar* bar = verticalScrollBar();
  if (bar->value() < bar->maximum() - loadMoreDistance) return;
  runDetached(controller->loadMore(), QStringLiteral("loading the next page of orders"));
}

void OrderListView::_stateChanged() {
  updateGeometries();
  _syncAnimations();
  viewport()->update();
}

void OrderListView::_syncAnimations() {
  if (shown() == Shown::skeleton && isVisible()) _shimmer->start();
  else _shimmer->stop();
  const bool spinning = isVisible() && !footerRect().isEmpty();
  if (spinning && _spin->state() != QAbstractAnimation::Running) _spin->start();
  else if (!spinning) _spin->stop();
}

void OrderListView::paintEvent(QPaintEvent* event) {
  const Shown now = shown();
  if (now == Shown::rows) QListView::paintEvent(event);
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  if (now == Shown::skeleton) {
    OrderListDelegate::paintSkeleton(painter, viewport()->width(), 0, _shimmer->phase(), QRectF(viewport()->rect()),
                                     _options.skeletonOnEveryFirstPage);
  } else if (now == Shown::empty) {
    QFont font = QApplication::font();
    font.setPixelSize(14);
    painter.setFont(font);
    const QColor muted = ColorsConfig::dynamicTextSecondary();
    painter.setPen(muted);
    const QRect area = viewport()->rect().adjusted(24, 0, -24, 0);
    const int side = _options.emptyIconSide;
    constexpr int gap = 12;
    const int textHeight =
        painter.fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, _options.emptyText).height();
    const int top = area.top() + (area.height() - side - gap - textHeight) / 2;
    painter.drawPixmap(QRect(area.center().x() - side / 2, top, side, side),
                       AppIcons::pixmap(AppIcon::receiptLong, side, muted, devicePixelRatioF()));
    painter.drawText(QRect(area.left(), top + side + gap, area.width(), textHeight), Qt::AlignCenter | Qt::TextWordWrap,
                     _options.emptyText);
  } else {
    const QRect footer = footerRect();
    if (!footer.isEmpty()) {
      const QRectF ring(footer.center().x() - footerSpinner / 2.0, footer.center().y() - footerSpinner / 2.0,
                        footerSpinner, footerSpinner);
      paintSpinner(painter, ring, ColorsConfig::dynamicPrimary(), _spinAngle, 2.5);
    }
  }
}

void OrderListView::mousePressEvent(QMouseEvent* event) {
  _pressAt = event->position().toPoint();
  _dragged = false;
  QListView::mousePressEvent(event);
}

void OrderListView::mouseMoveEvent(QMouseEvent* event) {
  // A pull (or any drag) is not a tap.
  if ((event->buttons() & Qt::LeftButton) && (event->position().toPoint() - _pressAt).manhattanLength() > 8)
    _dragged = true;
  QListView::mouseMoveEvent(event);
}

bool OrderListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
    _syncAnimations();
    if (event->type() == QEvent::Show) _scheduleLoadCheck();
  }
  return QListView::viewportEvent(event);
}

}  // namespace tavoro
