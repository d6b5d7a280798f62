#include "widgets/mobile/lists/swipe_remove_list_view.h"

#include "app/config/colors_config.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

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
  // Enter and Space tap the current row as a click does.
  kit::setUpPaintedListKeys(this, {.activate = [this](const QModelIndex& index) {
                                     if (_interactive) emit rowTapped(index.row());
                                   },
                                   .radius = 8});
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

void SwipeRemoveListView::paintSwipeBackground(QPainter* painter, const QStyleOptionViewItem& option, int row) const {
  const qreal offset = swipeOffset(row);
  if (offset >= 0) return;
  const QRect rect = option.rect;
  painter->fillRect(rect, kit::destructiveRed);
  QFont bold = option.font;
  bold.setPixelSize(13);
  bold.setBold(true);
  const QString label = QStringLiteral("Remove");
  const int textWidth = QFontMetrics(bold).horizontalAdvance(label);
  const int iconX = rect.right() - 16 - textWidth - 26;
  painter->drawPixmap(iconX, rect.center().y() - 10,
                      AppIcons::pixmap(AppIcon::deleteBin, 20, Qt::white, painter->device()->devicePixelRatioF()));
  painter->setPen(Qt::white);
  painter->setFont(bold);
  painter->drawText(QRect(iconX + 26, rect.top(), textWidth + 4, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, label);
  painter->translate(offset, 0);
  painter->fillRect(rect, ColorsConfig::dynamicSurface());
}

void SwipeRemoveListView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    if (_interactive && currentIndex().isValid()) emit removeRequested(currentIndex().row());
    return;
  }
  QListView::keyPressEvent(event);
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
