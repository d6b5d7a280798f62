/*
 * Turns a left-button drag over the pages into a page change by filtering the application's mouse
 * events. A press makes the drag pending, movement settles it as sideways or other, and the
 * release either commits or drops it. `_offset` carries the drag to `_place()`, which arranges the
 * pages from that offset and the controller's index. The index itself lives in the controller, so
 * outside changes and finished swipes reach the pages through the same signal.
 */
#include "widgets/shared/navigation/swipe_tab_pages.h"

#include "widgets/shared/navigation/tab_controller.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

namespace tavoro {

SwipeTabPages::SwipeTabPages(TabController* controller, QWidget* parent) : QWidget(parent), _controller(controller) {
  if (controller) connect(controller, &TabController::indexChanged, this, [this] { _place(); });
}

SwipeTabPages::~SwipeTabPages() {
  if (_filtering) qApp->removeEventFilter(this);
}

void SwipeTabPages::addPage(QWidget* page) {
  page->setParent(this);
  _pages << page;
  _place();
}

QWidget* SwipeTabPages::page(int index) const { return index >= 0 && index < count() ? _pages[index] : nullptr; }

// 400 px wide gives 100, 600 px gives 120.
int SwipeTabPages::changeDistance() const { return std::min(width() / 4, 120); }

int SwipeTabPages::_index() const { return _controller ? _controller->index() : 0; }

void SwipeTabPages::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _place();
}

// Mouse events go to the deepest widget under the pointer, so the pages' events are watched at
// the application while the pages show.
void SwipeTabPages::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!_filtering) qApp->installEventFilter(this);
  _filtering = true;
}

void SwipeTabPages::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (_filtering) qApp->removeEventFilter(this);
  _filtering = false;
  // A drag cut short by hiding is dropped without a page change, so the next show starts with the
  // page in place.
  _drag = Drag::none;
  _offset = 0;
  _place();
}

void SwipeTabPages::_place() {
  const int current = _index();
  // A negative offset uncovers the next page, a positive one the previous; -1 matches no page. At
  // width 400, index 1 and offset -50, page 1 sits at x = -50 and page 2 at x = 350.
  const int neighbour = _offset < 0 ? current + 1 : _offset > 0 ? current - 1 : -1;
  for (int i = 0; i < count(); ++i) {
    QWidget* page = _pages[i];
    const bool shown = i == current || i == neighbour;
    if (shown) page->setGeometry((i - current) * width() + _offset, 0, width(), height());
    page->setVisible(shown);
  }
}

bool SwipeTabPages::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // The release sent below to the pressed widget passes through this filter too; without the flag
  // it would be swallowed here and end the drag that sent it.
  if (!widget || _cancelling) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->globalPosition().toPoint();

  if (type == QEvent::MouseButtonPress) {
    // A press bubbling up to a parent is the same press.
    if (_drag == Drag::none && mouse->button() == Qt::LeftButton && isAncestorOf(widget) && isVisible()) {
      _drag = Drag::pending;
      _start = at;
      _pressed = widget;
    }
    return _drag == Drag::sideways;
  }
  if (_drag == Drag::none) return false;

  if (type == QEvent::MouseMove) {
    if (!(mouse->buttons() & Qt::LeftButton)) {  // the release went elsewhere
      _release();
      return false;
    }
    const QPoint moved = at - _start;
    if (_drag == Drag::pending) {
      // A move of (20, 5) turns sideways, (20, 25) turns to `other`, and (10, 10) stays pending.
      // `other` lasts until the release, so a vertical drag that later bends sideways doesn't
      // swipe.
      if (std::abs(moved.x()) > dragThreshold && std::abs(moved.x()) > std::abs(moved.y())) {
        _drag = Drag::sideways;
        // The pressed widget lets go without acting: a release far outside it (no click, no pull).
        if (_pressed) {
          const QPoint away(-100000, -100000);
          QMouseEvent cancel(QEvent::MouseButtonRelease, QPointF(away), QPointF(away), Qt::LeftButton, Qt::NoButton,
                             Qt::NoModifier);
          _cancelling = true;
          QApplication::sendEvent(_pressed, &cancel);
          _cancelling = false;
        }
      } else if (std::abs(moved.y()) > dragThreshold) {
        _drag = Drag::other;
      }
    }
    if (_drag != Drag::sideways) return false;
    const int current = _index();
    // The pages and the controller's tabs are counted separately, so a next page needs both.
    const bool hasNext = current + 1 < std::min(count(), _controller ? _controller->count() : count());
    _offset = std::clamp(moved.x(), hasNext ? -width() : 0, current > 0 ? width() : 0);
    _place();
    return true;
  }

  // The release.
  if (mouse->button() != Qt::LeftButton) return _drag == Drag::sideways;
  // Read before `_release()` resets the state.
  const bool took = _drag == Drag::sideways;
  _release();
  return took;
}

void SwipeTabPages::_release() {
  const bool sideways = _drag == Drag::sideways;
  const int offset = _offset;
  // Cleared before the controller is told, because its signal runs `_place()` at once and must
  // find an offset of 0.
  _drag = Drag::none;
  _pressed = nullptr;
  _offset = 0;
  if (sideways && _controller && std::abs(offset) > changeDistance()) {
    _controller->setIndex(_index() + (offset < 0 ? 1 : -1));  // places the pages through its signal
  }
  // Without an index change no signal comes, and this call is what springs the page back.
  _place();
}

}  // namespace tavoro
