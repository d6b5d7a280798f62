#include "screens/admin/kitchen/widgets/kitchen_order_list_view.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/kitchen/kitchen_controller.h"
#include "screens/admin/kitchen/widgets/kitchen_order_list_item.h"
#include "screens/admin/kitchen/widgets/kitchen_order_list_model.h"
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

KitchenOrderListView::KitchenOrderListView(KitchenOrderListModel* model, QWidget* parent)
    : QListView(parent),
      _model(model),
      _delegate(new KitchenOrderListDelegate(this)),
      _shimmer(new SkeletonShimmer(this)),
      _spin(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("kitchen_list"));
  setAccessibleName(QStringLiteral("Kitchen orders"));
  setItemDelegate(_delegate);
  setModel(model);
  // Every card has the card's height: the layout need not ask each row.
  setUniformItemSizes(true);
  kit::setUpPaintedList(
      this, {.tracksMouse = true,
             .hover = true,
             .keys = kit::PaintedListKeys{
                 .activate = [this](const QModelIndex& index) { _activate(index); },
                 .radius = KitchenOrderListItem::radius,
                 .inset = QMargins(KitchenOrderListItem::marginX, KitchenOrderListItem::marginY,
                                   KitchenOrderListItem::marginX, KitchenOrderListItem::marginY)}});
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
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &KitchenOrderListView::_checkLoadMore);
  kit::onThemeChange(this, [this] { viewport()->update(); });

  if (KitchenController* controller = _controller()) {
    _pull = new PullToRefresh(this, PullToRefresh::calling(controller, [](KitchenController* c) { return c->refresh(); }),
                              QStringLiteral("refreshing the kitchen queue"));
    connect(controller, &KitchenController::loadingChanged, this, &KitchenOrderListView::_stateChanged);
    connect(controller, &KitchenController::activeTabChanged, this, &KitchenOrderListView::_stateChanged);
  }
  if (model) {
    connect(model, &QAbstractItemModel::modelReset, this, &KitchenOrderListView::_stateChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &KitchenOrderListView::_stateChanged);
  }
  _stateChanged();
}

KitchenController* KitchenOrderListView::_controller() const { return _model ? _model->controller() : nullptr; }

KitchenOrderListView::Shown KitchenOrderListView::shown() const {
  const KitchenController* controller = _controller();
  if (controller && controller->isLoading()) return Shown::skeleton;
  return _model && _model->rowCount() > 0 ? Shown::rows : Shown::empty;
}

QString KitchenOrderListView::emptyText() const {
  const KitchenController* controller = _controller();
  return controller && controller->completedTabActive() ? QStringLiteral("No completed orders today")
                                                        : QStringLiteral("No pending orders today");
}

void KitchenOrderListView::_activate(const QModelIndex& index) {
  if (shown() != Shown::rows || !_model) return;
  if (const Order* order = _model->orderAt(index.row())) emit orderTapped(*order);
}

int KitchenOrderListView::_contentHeight() const {
  return _model ? _model->rowCount() * KitchenOrderListItem::rowHeight : 0;
}

QRect KitchenOrderListView::footerRect() const {
  const KitchenController* controller = _controller();
  if (shown() != Shown::rows || !controller || !controller->isLoadingMore()) return {};
  return {0, _contentHeight() - verticalOffset(), viewport()->width(), footerHeight};
}

void KitchenOrderListView::updateGeometries() {
  QListView::updateGeometries();
  // The spinner row and the free room under the last card are the view's, not the model's rows.
  if (shown() != Shown::rows) {
    verticalScrollBar()->setRange(0, 0);
  } else {
    const int extra = (footerRect().isEmpty() ? 0 : footerHeight) + bottomPadding;
    verticalScrollBar()->setRange(0, std::max(0, _contentHeight() + extra - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
  }
  _scheduleLoadCheck();
}

void KitchenOrderListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  _scheduleLoadCheck();
}

void KitchenOrderListView::_scheduleLoadCheck() {
  if (_loadCheckQueued) return;
  _loadCheckQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        _loadCheckQueued = false;
        _checkLoadMore();
      },
      Qt::QueuedConnection);
}

// The end within reach: the next page of the active list (the controller asks nothing while a
// load runs or when the server reported no more pages).
void KitchenOrderListView::_checkLoadMore() {
  KitchenController* controller = _controller();
  if (!controller || shown() != Shown::rows || !isVisible()) return;
  if (!controller->hasMore() || controller->isLoading() || controller->isLoadingMore()) return;
  const QScrollBar* bar = verticalScrollBar();
  if (bar->value() < bar->maximum() - loadMoreDistance) return;
  runDetached(controller->loadMore(), QStringLiteral("loading the next page of the kitchen queue"));
}

void KitchenOrderListView::_stateChanged() {
  updateGeometries();
  _syncAnimations();
  viewport()->update();
}

void KitchenOrderListView::_syncAnimations() {
  if (shown() == Shown::skeleton && isVisible()) _shimmer->start();
  else _shimmer->stop();
  const bool spinning = isVisible() && !footerRect().isEmpty();
  if (spinning && _spin->state() != QAbstractAnimation::Running) _spin->start();
  else if (!spinning) _spin->stop();
}

void KitchenOrderListView::paintEvent(QPaintEvent* event) {
  const Shown now = shown();
  if (now == Shown::rows) QListView::paintEvent(event);
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  if (now == Shown::skeleton) {
    KitchenOrderListDelegate::paintSkeleton(painter, viewport()->width(), 0, _shimmer->phase(),
                                            QRectF(viewport()->rect()));
  } else if (now == Shown::empty) {
    QFont font = QApplication::font();
    font.setPixelSize(14);
    painter.setFont(font);
    const QColor muted = ColorsConfig::dynamicTextSecondary();
    painter.setPen(muted);
    const QString text = emptyText();
    const QRect area = viewport()->rect().adjusted(24, 0, -24, 0);
    constexpr int gap = 12;
    const int textHeight = painter.fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text).height();
    const int top = area.top() + (area.height() - emptyIconSide - gap - textHeight) / 2;
    const KitchenController* controller = _controller();
    const AppIcon icon = controller && controller->completedTabActive() ? AppIcon::checkSeal : AppIcon::flame;
    painter.drawPixmap(QRect(area.center().x() - emptyIconSide / 2, top, emptyIconSide, emptyIconSide),
                       AppIcons::pixmap(icon, emptyIconSide, muted, devicePixelRatioF()));
    painter.drawText(QRect(area.left(), top + emptyIconSide + gap, area.width(), textHeight),
                     Qt::AlignCenter | Qt::TextWordWrap, text);
  } else {
    const QRect footer = footerRect();
    if (!footer.isEmpty()) {
      const QRectF ring(footer.center().x() - footerSpinner / 2.0, footer.center().y() - footerSpinner / 2.0,
                        footerSpinner, footerSpinner);
      paintSpinner(painter, ring, ColorsConfig::dynamicPrimary(), _spinAngle, 2.5);
    }
  }
}

void KitchenOrderListView::mousePressEvent(QMouseEvent* event) {
  _pressAt = event->position().toPoint();
  _dragged = false;
  QListView::mousePressEvent(event);
}

void KitchenOrderListView::mouseMoveEvent(QMouseEvent* event) {
  // A pull (or any drag) is not a tap.
  if ((event->buttons() & Qt::LeftButton) && (event->position().toPoint() - _pressAt).manhattanLength() > 8)
    _dragged = true;
  QListView::mouseMoveEvent(event);
}

bool KitchenOrderListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
    _syncAnimations();
    if (event->type() == QEvent::Show) _scheduleLoadCheck();
  }
  return QListView::viewportEvent(event);
}

}  // namespace tavoro
