#include "widgets/mobile/lists/swipe_remove_list_view.h"

#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

namespace tavoro {

SwipeRemoveListView::SwipeRemoveListView(QWidget* parent) : QListView(parent) {
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  viewport()->setCursor(Qt::PointingHandCursor);
}

void SwipeRemoveListView::setInteractive(bool interactive) {
  _interactive = interactive;
  viewport()->setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (!interactive) {
    _pressRow = -1;
    _swiping = false;
    _swipeRow = -1;
    _swipeOffset = 0;
    viewport()->update();
  }
}

void SwipeRemoveListView::fitRows(int rowHeight) {
  setFixedHeight(std::max(0, (model() ? model()->rowCount() : 0) * rowHeight));
}

void SwipeRemoveListView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QListView::mousePressEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  _pressRow = _interactive && index.isValid() ? index.row() : -1;
  _pressPos = event->position().toPoint();
  _swiping = false;
  event->accept();
}

void SwipeRemoveListView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || _pressRow < 0) return;
  const QPoint pos = event->position().toPoint();
  const int dx = pos.x() - _pressPos.x();
  if (!_swiping && dx < -swipeStart && std::abs(dx) > std::abs(pos.y() - _pressPos.y())) {
    _swiping = true;
    _swipeRow = _pressRow;
  }
  if (_swiping) {
    _swipeOffset = std::min(0, dx);
    viewport()->update();
  }
}

void SwipeRemoveListView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || _pressRow < 0) return QListView::mouseReleaseEvent(event);
  const int row = _pressRow;
  _pressRow = -1;
  if (!_swiping) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.row() == row) emit rowTapped(row);
    return;
  }
  const bool remove = -_swipeOffset > viewport()->width() * removeShare;
  _swiping = false;
  _swipeRow = -1;
  _swipeOffset = 0;
  viewport()->update();
  if (remove && model() && row < model()->rowCount()) emit removeRequested(row);
}

}  // namespace tavoro
