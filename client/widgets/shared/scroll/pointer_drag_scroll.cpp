/*
 * Turns left-button drags on a strip's content into horizontal scrolling. An event filter on the
 * viewport and the widgets below it sees the mouse before the control under the pointer does. A
 * press only records where it began; a move past the drag distance cancels the pressed control and
 * takes over, and the release ends the drag. The same filter keeps the fixed height in step with
 * the content's layout.
 */
#include "widgets/shared/scroll/pointer_drag_scroll.h"

#include "app/config/colors_config.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace tavoro {

PointerDragScroll::PointerDragScroll(QWidget* child, bool showScrollbar, QWidget* parent)
    : QScrollArea(parent), _showScrollbar(showScrollbar) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
  if (child) {
    child->setAutoFillBackground(false);
    setWidget(child);
  }
  watch(viewport());
  setShowScrollbar(showScrollbar);
}

void PointerDragScroll::setShowScrollbar(bool show) {
  _showScrollbar = show;
  setHorizontalScrollBarPolicy(show ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  const QColor thumb = ColorsConfig::withAlpha(ColorsConfig::dynamicTextSecondary(), 0.5);
  horizontalScrollBar()->setStyleSheet(
      QStringLiteral("QScrollBar:horizontal{height:%1px;background:transparent;margin:0;border:none;}"
                     "QScrollBar::handle:horizontal{background:%2;border-radius:2px;min-width:24px;}"
                     "QScrollBar::add-line,QScrollBar::sub-line{width:0;height:0;border:none;}"
                     "QScrollBar::add-page,QScrollBar::sub-page{background:transparent;}")
          .arg(scrollbarThickness)
          .arg(thumb.name(QColor::HexArgb)));
  fitHeight();
}

QSize PointerDragScroll::sizeHint() const {
  QSize content(0, 0);
  // The hint is raised to the minimum size, then capped by the maximum, which wins if they clash:
  // a hint 30 high with a minimum of 36 gives 36, or 40 with the scrollbar. Without content the
  // height is 0 or 4.
  if (QWidget* w = widget()) content = w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
  return {content.width(), content.height() + (_showScrollbar ? scrollbarThickness : 0)};
}

QSize PointerDragScroll::minimumSizeHint() const {
  // Width 0 lets a layout make the strip narrower than its content, which is when there is
  // something to scroll.
  return {0, sizeHint().height()};
}

void PointerDragScroll::fitHeight() {
  setFixedHeight(sizeHint().height());
}

void PointerDragScroll::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
}

void PointerDragScroll::watch(QWidget* widget) {
  widget->installEventFilter(this);
  for (QObject* child : widget->children()) {
    if (child->isWidgetType()) watch(static_cast<QWidget*>(child));
  }
}

bool PointerDragScroll::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded: {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) watch(static_cast<QWidget*>(child));
      break;
    }
    case QEvent::LayoutRequest:
      if (watched == widget()) fitHeight();
      break;
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      _pressed = true;
      _dragging = false;
      // Global coordinates, because the content moves under the pointer during a drag and local
      // ones would shift with it.
      _pressGlobal = mouse->globalPosition().toPoint();
      _pressValue = horizontalScrollBar()->value();
      // An ignored press goes on to the parent and runs this again, so the target ends as the last
      // watched widget to see it.
      _pressTarget = qobject_cast<QWidget*>(watched);
      break;
    }
    case QEvent::MouseMove: {
      if (!_pressed) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The release was missed, so the press is dropped instead of scrolling with no button held.
      if (!(mouse->buttons() & Qt::LeftButton)) {
        _pressed = _dragging = false;
        break;
      }
      const int dx = mouse->globalPosition().toPoint().x() - _pressGlobal.x();
      if (!_dragging) {
        // A strip with nothing to scroll does not start a drag, so its controls keep their clicks.
        if (qAbs(dx) < QApplication::startDragDistance() || horizontalScrollBar()->maximum() == 0) break;
        _dragging = true;
        // Let the pressed control go without a click: a release outside it does not activate.
        if (_pressTarget && _pressTarget != viewport()) {
          QMouseEvent cancel(QEvent::MouseButtonRelease, QPointF(-10000, -10000), QPointF(-10000, -10000),
                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
          // A control ignores a release outside itself, so the event bubbles to its parents,
          // which this filter watches too: that release must not end the drag.
          _cancellingPress = true;
          QApplication::sendEvent(_pressTarget, &cancel);
          _cancellingPress = false;
        }
      }
      // The content follows the pointer: pressed at value 40 and moved 30 px left, dx is -30 and
      // the value becomes 70. The bar itself holds the value within its range.
      horizontalScrollBar()->setValue(_pressValue - dx);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (_cancellingPress) return false;
      if (mouse->button() != Qt::LeftButton || !_pressed) break;
      const bool wasDragging = _dragging;
      _pressed = _dragging = false;
      _pressTarget.clear();
      if (wasDragging) return true;
      break;
    }
    default:
      break;
  }
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace tavoro
