/*
 * Turns mouse and key events on a list into signals and draws what a dragged row uncovers. A press
 * records the row, moves decide whether it is a swipe and update the offset, and the release ends
 * in a row tap, a zone tap, an action request or nothing. A `_pressRow` of -1 means that no
 * gesture is being followed. The model is not changed here: whoever receives the signals does
 * that.
 */
#include "widgets/mobile/lists/swipe_remove_list_view.h"

#include "app/config/colors_config.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tavoro {

SwipeBackground SwipeBackground::removal() {
  return {kit::destructiveRed, AppIcon::deleteBin, QStringLiteral("Remove"), {}, 0};
}

SwipeRemoveListView::SwipeRemoveListView(QWidget* parent) : QListView(parent) {
  // Lets the view measure one row and reuse its size; a subclass with rows of different heights
  // has to turn this off.
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  viewport()->setCursor(Qt::PointingHandCursor);
  // Enter and Space tap the current row as a click does, or run its action (spring-back mode).
  kit::setUpPaintedListKeys(this, {.activate = [this](const QModelIndex& index) { activateRow(index); }, .radius = 8});
}

// The common gate for presses and keys; an invalid index, such as a press below the last row,
// fails it as well.
bool SwipeRemoveListView::rowActs(const QModelIndex& index) const {
  return _interactive && index.isValid() && (index.flags() & Qt::ItemIsEnabled);
}

void SwipeRemoveListView::activateRow(const QModelIndex& index) {
  if (!rowActs(index)) return;
  if (_release == Release::springBack) {
    requestAction(index.row());
    return;
  }
  emit rowTapped(index.row());
}

void SwipeRemoveListView::requestAction(int row) {
  // The row number may stem from an earlier press and the model may have shrunk since, so it is
  // checked again before it goes out.
  if (!model() || row < 0 || row >= model()->rowCount()) return;
  if (_release == Release::springBack) {
    emit swipeActionRequested(row);
  } else {
    emit removeRequested(row);
  }
}

void SwipeRemoveListView::setSwipeBackground(SwipeBackground background) {
  _background = std::move(background);
  viewport()->update();
}

void SwipeRemoveListView::setInteractive(bool interactive) {
  _interactive = interactive;
  viewport()->setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Drops a drag that is under way: the row is drawn in its place again and the coming release
  // asks for nothing.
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
  // A row at rest gets neither fill nor shift, so its delegate paints on an untouched painter.
  if (offset >= 0) return;
  const QRect rect = option.rect.marginsRemoved(_background.inset);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect), _background.radius, _background.radius);
  if (_background.radius > 0) {
    painter->fillPath(shape, _background.color);
  } else {
    painter->fillRect(rect, _background.color);
  }
  QFont bold = option.font;
  bold.setPixelSize(13);
  bold.setBold(true);
  const QString& label = _background.label;
  const int textWidth = QFontMetrics(bold).horizontalAdvance(label);
  // 26 is the 20 px icon plus a gap of 6, and 16 the margin at the end. With the right edge at 359
  // and a 50 px label, the icon starts at 267 and the label at 293.
  const int iconX = rect.right() - 16 - textWidth - 26;
  painter->drawPixmap(iconX, rect.center().y() - 10,
                      AppIcons::pixmap(_background.icon, 20, Qt::white, painter->device()->devicePixelRatioF()));
  painter->setPen(Qt::white);
  painter->setFont(bold);
  painter->drawText(QRect(iconX + 26, rect.top(), textWidth + 4, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, label);
  // The shift stays on the painter after this method returns, so the caller has to save it before
  // and restore it afterwards.
  painter->translate(offset, 0);
  if (_background.radius > 0) {
    painter->fillPath(shape, ColorsConfig::dynamicSurface());
  } else {
    painter->fillRect(rect, ColorsConfig::dynamicSurface());
  }
}

void SwipeRemoveListView::keyPressEvent(QKeyEvent* event) {
  // In this mode the key ends here even if the current row may not act; it is not passed on to
  // QListView.
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && _release == Release::remove) {
    if (rowActs(currentIndex())) emit removeRequested(currentIndex().row());
    return;
  }
  QListView::keyPressEvent(event);
}

void SwipeRemoveListView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QListView::mousePressEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  // With -1 for a row that may not act, the move handler ignores the drag and the release goes to
  // QListView.
  _pressRow = rowActs(index) ? index.row() : -1;
  _pressPos = event->position().toPoint();
  _swiping = false;
  event->accept();
}

void SwipeRemoveListView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || _pressRow < 0) return;
  const QPoint pos = event->position().toPoint();
  const int dx = pos.x() - _pressPos.x();
  // A swipe starts only when the drag is longer than 8 px and more sideways than vertical: 9 left
  // and 5 down starts one, 9 left and 12 down does not. Once started, it stays a swipe until the
  // release.
  if (!_swiping && dx < -swipeStart && std::abs(dx) > std::abs(pos.y() - _pressPos.y())) {
    _swiping = true;
    _swipeRow = _pressRow;
  }
  if (_swiping) {
    // The row follows the pointer back but stops at its place: a drag to -40 and then to +15 gives
    // 0, and the release still does not count as a tap.
    _swipeOffset = std::min(0, dx);
    viewport()->update();
  }
}

void SwipeRemoveListView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || _pressRow < 0) return QListView::mouseReleaseEvent(event);
  const int row = _pressRow;
  _pressRow = -1;
  if (!_swiping) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // A press that ends on another row, or on none, is no tap.
    if (!index.isValid() || index.row() != row) return;
    const QRect rowRect = visualRect(index);
    const QVariantMap zones = index.data(ListRoles::clickZones).toMap();
    for (auto zone = zones.cbegin(); zone != zones.cend(); ++zone) {
      // Zones are given relative to the row's top left corner. The map is sorted by key, so where
      // zones overlap the lowest key wins.
      if (zone.value().toRect().translated(rowRect.topLeft()).contains(at)) {
        emit zoneTapped(row, zone.key());
        return;
      }
    }
    emit rowTapped(row);
    return;
  }
  // Read before the offset is reset below. At a width of 360 the limit is 118.8, so a drag of 119
  // acts and one of 118 does not.
  const bool act = -_swipeOffset > viewport()->width() * removeShare;
  // Both modes put the row back at once: a removed row leaves through the caller's model, a kept
  // one is repainted from the caller's data.
  _swiping = false;
  _swipeRow = -1;
  _swipeOffset = 0;
  viewport()->update();
  // Comes last, with the gesture already cleared, because a slot may change the model or this list
  // straight away.
  if (act) requestAction(row);
}

}  // namespace tavoro
