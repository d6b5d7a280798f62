/*
 * Shows a model's rows, or a skeleton, an error block or an empty text in their place, and asks
 * for the next page near the end. The state is not stored: shown() works it out from the hooks and
 * the row count at each call. stateChanged() then brings the scroll range, error block, animations
 * and painting in line with it. Model resets, insertions and removals trigger that by themselves;
 * a change in what the hooks answer does not.
 */
#include "widgets/shared/lists/paged_painted_list_view.h"

#include "app/config/colors_config.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

namespace tavoro {

PagedPaintedListView::PagedPaintedListView(QWidget* parent)
    : QListView(parent), _shimmer(new SkeletonShimmer(this)), _spin(new QVariantAnimation(this)) {
  verticalScrollBar()->setSingleStep(24);
  _spin->setStartValue(0.0);
  _spin->setEndValue(360.0);
  _spin->setDuration(900);
  // Loops without end, one turn in 900 ms, until _syncAnimations stops it.
  _spin->setLoopCount(-1);
  connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _spinAngle = value.toReal();
    const QRect footer = footerRect();
    // Repaints the footer alone, and only while some of it is in view.
    if (!footer.isEmpty() && footer.intersects(viewport()->rect())) viewport()->update(footer);
  });
  connect(_shimmer, &SkeletonShimmer::phaseChanged, this, [this] {
    if (shown() == Shown::skeleton) viewport()->update();
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PagedPaintedListView::_checkLoadMore);
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    // A pull (or any drag) is not a tap.
    if (!_dragged) _activate(index);
  });
  connect(this, &QAbstractItemView::entered, this, [this](const QModelIndex& index) {
    viewport()->setCursor(index.flags().testFlag(Qt::ItemIsEnabled) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  });
  kit::onThemeChange(this, [this] {
    // The error block's text colour is the theme's: it is made again.
    _errorText.clear();
    // The cleared text no longer matches the error's, which is what makes this call replace the
    // block.
    _syncErrorState();
    viewport()->update();
  });
}

void PagedPaintedListView::setUp(QAbstractItemModel* model, QAbstractItemDelegate* delegate, Hooks hooks,
                                 PullToRefresh::Refresh refresh, const QString& refreshing, Ring ring) {
  _hooks = std::move(hooks);
  setItemDelegate(delegate);
  setModel(model);
  kit::setUpPaintedList(this, {.tracksMouse = true,
                               .hover = true,
                               .keys = kit::PaintedListKeys{
                                   .activate = [this](const QModelIndex& index) { _activate(index); },
                                   .radius = ring.radius,
                                   .inset = ring.inset}});
  if (refresh) _pull = new PullToRefresh(this, std::move(refresh), refreshing);
  if (model) {
    // Connected after setModel, so the view's own slots have handled a change before stateChanged
    // measures the rows.
    connect(model, &QAbstractItemModel::modelReset, this, &PagedPaintedListView::stateChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &PagedPaintedListView::stateChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &PagedPaintedListView::stateChanged);
  }
  stateChanged();
}

PagedPaintedListView::Shown PagedPaintedListView::shown() const {
  // The order decides: the skeleton hides even existing rows, and rows win over an error. With 20
  // rows and a failed refresh the rows stay; with none the error shows.
  if (_hooks.showsSkeleton && _hooks.showsSkeleton()) return Shown::skeleton;
  if (model() && model()->rowCount() > 0) return Shown::rows;
  return _hooks.error && _hooks.error() ? Shown::error : Shown::empty;
}

// The error block is a live widget (its "Retry" takes the focus and clicks), made again when the
// text changes, centred over the viewport.
void PagedPaintedListView::_syncErrorState() {
  const std::optional<QString> text = shown() == Shown::error ? _hooks.error() : std::nullopt;
  // An unchanged text keeps the same widget, so a focused "Retry" does not lose the focus on every
  // state change.
  if (_errorState && (!text || *text != _errorText)) {
    _errorState->hide();
    // Deleted later because this call may come from the block's own "Retry" click, which is still
    // running inside it.
    _errorState->deleteLater();
    _errorState = nullptr;
  }
  if (!text) return;
  if (!_errorState) {
    QPointer<PagedPaintedListView> self{this};
    _errorState = detailsErrorState(*text, ColorsConfig::dynamicTextSecondary(), [self] {
      if (self && self->_hooks.retry) self->_hooks.retry();
    }, viewport());
    _errorText = *text;
    _errorState->show();
  }
  const QRect area = viewport()->rect();
  // A block 100 high in a viewport of 400 sits at 150; one taller than the viewport starts at 0,
  // so its top stays visible.
  _errorState->setGeometry(0, std::max(0, (area.height() - _errorState->height()) / 2), area.width(),
                           _errorState->height());
}

PagedPaintedListView::EmptyState PagedPaintedListView::emptyState() const {
  return _hooks.empty ? _hooks.empty() : EmptyState{};
}

void PagedPaintedListView::setBottomPadding(int pixels) {
  _bottomPadding = pixels;
  updateGeometries();
}

void PagedPaintedListView::_activate(const QModelIndex& index) {
  // Clicks and keys both end here. The model may hold rows while the skeleton covers them, and
  // those must not be activated.
  if (shown() != Shown::rows || !index.isValid() || !index.flags().testFlag(Qt::ItemIsEnabled)) return;
  if (_hooks.activate) _hooks.activate(index);
}

int PagedPaintedListView::_contentHeight() const {
  if (!model() || model()->rowCount() == 0) return 0;
  const QRect last = visualRect(model()->index(model()->rowCount() - 1, 0));
  // visualRect is in viewport coordinates and QRect::bottom() is the last pixel inside. A last row
  // ending at pixel 399 with the view scrolled by 500 gives 399 + 1 + 500 = 900.
  return last.bottom() + 1 + verticalOffset();
}

QRect PagedPaintedListView::footerRect() const {
  if (shown() != Shown::rows || !_hooks.isLoadingMore || !_hooks.isLoadingMore()) return {};
  return {0, _contentHeight() - verticalOffset(), viewport()->width(), footerHeight};
}

void PagedPaintedListView::updateGeometries() {
  // The base class sets a range for the rows alone; the one below replaces it and so must come
  // after.
  QListView::updateGeometries();
  // The spinner row and the free room under the last row are the view's, not the model's rows.
  if (shown() != Shown::rows) {
    verticalScrollBar()->setRange(0, 0);
  } else {
    const int extra = (footerRect().isEmpty() ? 0 : footerHeight) + _bottomPadding;
    // Content of 900 with the 56 px footer and 8 px of padding in a viewport of 600 scrolls up to
    // 364.
    verticalScrollBar()->setRange(0, std::max(0, _contentHeight() + extra - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
  }
  _scheduleLoadCheck();
}

void PagedPaintedListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  _syncErrorState();
  _scheduleLoadCheck();
}

void PagedPaintedListView::_scheduleLoadCheck() {
  // One queued check serves every request made before the event loop runs it. Queueing also keeps
  // a loadMore that changes the model at once from re-entering updateGeometries.
  if (_loadCheckQueued) return;
  _loadCheckQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the check, so a loadMore that changes the layout can queue the next one.
        _loadCheckQueued = false;
        _checkLoadMore();
      },
      Qt::QueuedConnection);
}

// The end within reach: the next page (the owner asks nothing while a page loads or when there is
// none).
void PagedPaintedListView::_checkLoadMore() {
  if (shown() != Shown::rows || !isVisible() || !_hooks.canLoadMore || !_hooks.canLoadMore()) return;
  const QScrollBar* bar = verticalScrollBar();
  // With a maximum of 1000 and the default distance of 200, asking starts at 800. A list too short
  // to scroll has a maximum of 0 and passes at once.
  if (bar->value() < bar->maximum() - _loadMoreAt) return;
  if (_hooks.loadMore) _hooks.loadMore();
}

void PagedPaintedListView::stateChanged() {
  // The range goes first: it can show or hide the scroll bar and so change the viewport in which
  // the error block is centred.
  updateGeometries();
  _syncErrorState();
  _syncAnimations();
  viewport()->update();
}

void PagedPaintedListView::_syncAnimations() {
  if (shown() == Shown::skeleton && isVisible()) _shimmer->start();
  else _shimmer->stop();
  // footerRect() is empty unless rows show and a page loads, so it serves as the spinner's switch
  // too.
  const bool spinning = isVisible() && !footerRect().isEmpty();
  if (spinning && _spin->state() != QAbstractAnimation::Running) _spin->start();
  else if (!spinning) _spin->stop();
}

void PagedPaintedListView::paintEvent(QPaintEvent* event) {
  const Shown now = shown();
  // The base class opens its own painter on the viewport, so it has to finish before the one below
  // is made.
  if (now == Shown::rows) QListView::paintEvent(event);
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  if (now == Shown::skeleton) {
    if (_hooks.paintSkeleton) _hooks.paintSkeleton(painter, viewport()->width(), _shimmer->phase(), QRectF(viewport()->rect()));
  } else if (now == Shown::empty) {
    const EmptyState empty = emptyState();
    QFont font = QApplication::font();
    font.setPixelSize(14);
    painter.setFont(font);
    const QColor muted = ColorsConfig::dynamicTextSecondary();
    painter.setPen(muted);
    const QRect area = viewport()->rect().adjusted(24, 0, -24, 0);
    const int side = empty.icon == AppIcon::none ? 0 : _emptyIconSide;
    const int gap = side > 0 ? 12 : 0;
    const int textHeight = painter.fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, empty.text).height();
    // Icon, gap and text are centred as one block: in a height of 600, 64 + 12 + 20 leaves 504, so
    // the icon starts at 252. Without an icon, side and gap are 0 and the text is centred alone.
    const int top = area.top() + (area.height() - side - gap - textHeight) / 2;
    if (side > 0)
      painter.drawPixmap(QRect(area.center().x() - side / 2, top, side, side),
                         AppIcons::pixmap(empty.icon, side, muted, devicePixelRatioF()));
    painter.drawText(QRect(area.left(), top + side + gap, area.width(), textHeight), Qt::AlignCenter | Qt::TextWordWrap,
                     empty.text);
  } else if (now == Shown::rows) {
    const QRect footer = footerRect();
    if (!footer.isEmpty()) {
      const QRectF ring(footer.center().x() - footerSpinner / 2.0, footer.center().y() - footerSpinner / 2.0,
                        footerSpinner, footerSpinner);
      paintSpinner(painter, ring, ColorsConfig::dynamicPrimary(), _spinAngle, 2.5);
    }
  }
}

void PagedPaintedListView::mousePressEvent(QMouseEvent* event) {
  _pressAt = event->position().toPoint();
  _dragged = false;
  QListView::mousePressEvent(event);
}

void PagedPaintedListView::mouseMoveEvent(QMouseEvent* event) {
  // Manhattan distance: 5 px across and 4 down make 9 and count as a drag. The flag holds until
  // the next press, so moving back to the start does not turn the drag into a tap.
  if ((event->buttons() & Qt::LeftButton) && (event->position().toPoint() - _pressAt).manhattanLength() > 8)
    _dragged = true;
  QListView::mouseMoveEvent(event);
}

bool PagedPaintedListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
    _syncAnimations();
    // Makes up for checks that _checkLoadMore turned down while the view was hidden.
    if (event->type() == QEvent::Show) _scheduleLoadCheck();
  }
  return QListView::viewportEvent(event);
}

}  // namespace tavoro
