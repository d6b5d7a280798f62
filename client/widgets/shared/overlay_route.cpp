/*
 * Carries a modal overlay from opening to removal. `open` puts the route on the window's overlay
 * layer, and each motion step goes through `setProgress`, which runs the placement function and
 * repaints the barrier. Barrier presses, the default Escape and `closeRouteOf` lead to
 * `maybeClose`, where the guard may refuse, and then to `close`. `close` delivers the result first
 * and plays the exit motion afterwards, so callbacks run while the route is still on the layer.
 * The coroutine helpers wait on that same delivery.
 */
#include "widgets/shared/overlay_route.h"

#include "app/services/app_navigation.h"
#include "widgets/shared/accessible_parts.h"
#include "widgets/shared/overlay_host.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <coroutine>

namespace tavoro {

OverlayRoute* OverlayRoute::open(QWidget* context, QWidget* content, Placement placement, Options options) {
  OverlayHost* host = OverlayHost::of(context);
  auto* route = new OverlayRoute(host, content, std::move(placement), std::move(options));
  // Must come before `setEscapeHandler`: the layer stores the handler on the item's entry, and
  // without an entry it would be dropped.
  host->addItem(route);
  // Escape goes through the layer, so a popover opened over the route closes before it.
  host->setEscapeHandler(route, [r = QPointer<OverlayRoute>(route)] {
    if (r) r->escape();
  });
  route->setGeometry(host->rect());
  connect(host, &OverlayHost::resized, route, [route](QSize size) {
    route->setGeometry(QRect(QPoint(0, 0), size));
    route->relayout();
  });
  route->_content->show();
  route->setFocus(Qt::OtherFocusReason);
  if (route->_options.enterDuration.count() > 0) {
    route->setProgress(0);
    route->animateTo(1, route->_options.enterDuration, route->_options.enterCurve);
  } else {
    route->setProgress(1);
  }
  return route;
}

OverlayRoute* OverlayRoute::of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* route = qobject_cast<OverlayRoute*>(const_cast<QWidget*>(w))) return route;
  }
  return nullptr;
}

OverlayRoute::OverlayRoute(QWidget* host, QWidget* content, Placement placement, Options options)
    : QWidget(host), _content(content), _placement(std::move(placement)), _options(std::move(options)) {
  setObjectName(QStringLiteral("overlay_route"));
  // The route holds the keyboard while its content opens, so a screen reader may land on it: a
  // dialog named by the title its content marks (else by its content, else "Dialog").
  kit::exposeOverlay(this);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(_options.barrierCursor);
  // Read before `open` focuses the route; any later this would find the route itself, and
  // `restoreFocus` would have nothing to go back to.
  if (QWidget* focused = QApplication::focusWidget()) {
    _previousFocus = focused;
    focused->clearFocus();
  }
  content->setParent(this);
  content->installEventFilter(this);
}

OverlayRoute::~OverlayRoute() {
  // A route torn down with its window still answers its caller.
  if (!_finished) {
    // Both flags are set before anyone is told: a listener calling `close` returns at once, and
    // one calling `onFinished` is answered directly instead of growing the list being walked.
    // `_result` is still empty, so callbacks receive none.
    _finished = true;
    _closing = true;
    emit finished();
    for (auto& callback : _callbacks) callback(*_result);
  }
}

void OverlayRoute::onFinished(std::function<void(const std::any&)> callback) {
  if (_finished) {
    callback(*_result);
    return;
  }
  _callbacks.push_back(std::move(callback));
}

void OverlayRoute::relayout() {
  if (_content && _placement) _placement(_content, size(), _progress);
}

void OverlayRoute::setProgress(qreal value) {
  _progress = value;
  relayout();
  update();
}

void OverlayRoute::animateTo(qreal target, std::chrono::milliseconds duration, const QEasingCurve& curve) {
  if (!_animation) {
    _animation = new QVariantAnimation(this);
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setProgress(v.toReal()); });
  }
  _animation->stop();
  // Starts from where the motion stands, so a route closed at progress 0.6 while entering runs
  // from 0.6 to 0 without a jump, over the full exit duration.
  _animation->setStartValue(_progress);
  _animation->setEndValue(target);
  _animation->setDuration(int(duration.count()));
  _animation->setEasingCurve(curve);
  _animation->start();
}

void OverlayRoute::dismiss() {
  // Passes a copy, so the pending result survives a refusal by the guard and serves the next
  // attempt.
  maybeClose(_pending);
}

void OverlayRoute::escape() {
  if (_closing) return;
  if (_escape) {
    _escape();
  } else {
    dismiss();
  }
}

bool OverlayRoute::maybeClose(std::any value) {
  if (_closing) return false;
  if (_guard && !_guard()) return false;
  close(std::move(value));
  return true;
}

void OverlayRoute::close(std::any value) {
  if (_closing) return;
  // Set before `finish`, whose listeners may call `close` again; the second call must not deliver
  // another result.
  _closing = true;
  // The types must match exactly: with a result type of `int`, a `double` 2.0 is stored as none.
  if (_resultType && value.has_value() && std::type_index(value.type()) != *_resultType) value.reset();
  finish(std::move(value));
  // While it leaves, Escape belongs to what lies below.
  if (OverlayHost* host = OverlayHost::find(this)) host->setEscapeHandler(this, {});
  restoreFocus();
  // Keeps presses during the exit motion from reaching the content's controls or the barrier.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto removeNow = [self = QPointer<OverlayRoute>(this)] {
    if (!self) return;
    if (OverlayHost* host = OverlayHost::find(self)) {
      host->removeItem(self);
    } else {
      self->deleteLater();
    }
  };
  if (_options.exitDuration.count() > 0 && isVisible()) {
    animateTo(0, _options.exitDuration, _options.exitCurve);
    // Connected after `animateTo`, which creates `_animation` if there was no enter motion.
    connect(_animation, &QVariantAnimation::finished, this, removeNow);
  } else {
    // Deferred so that the handler that led here, such as `mouseReleaseEvent`, returns before the
    // route is taken off the layer.
    QTimer::singleShot(0, this, removeNow);
  }
}

void OverlayRoute::finish(std::any value) {
  *_result = std::move(value);
  _finished = true;
  emit finished();
  auto callbacks = std::move(_callbacks);
  _callbacks.clear();
  for (auto& callback : callbacks) callback(*_result);
}

void OverlayRoute::restoreFocus() {
  clearFocus();
  if (_content) {
    if (QWidget* focused = QApplication::focusWidget(); focused && _content->isAncestorOf(focused)) {
      focused->clearFocus();
    }
  }
  if (_previousFocus && _previousFocus->isVisible()) _previousFocus->setFocus(Qt::OtherFocusReason);
}

bool OverlayRoute::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _content && event->type() == QEvent::LayoutRequest) relayout();
  return QWidget::eventFilter(watched, event);
}

void OverlayRoute::paintEvent(QPaintEvent*) {
  if (_options.barrier.alpha() == 0) return;
  QColor color = _options.barrier;
  // At progress 0.5 a barrier of alpha 0.54 paints at about 0.27. The bound matters for easing
  // curves that overshoot 0 or 1.
  if (_options.fadeBarrier) color.setAlphaF(color.alphaF() * qBound<qreal>(0, _progress, 1));
  QPainter(this).fillRect(rect(), color);
}

void OverlayRoute::mousePressEvent(QMouseEvent* event) {
  event->accept();
  QWidget* inside = surface();
  // Without a surface or content every press counts as outside.
  const bool outside = !inside || !QRect(inside->mapTo(this, QPoint(0, 0)), inside->size()).contains(event->pos());
  _pressOutside = outside && _options.barrierDismissible;
}

void OverlayRoute::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (!_pressOutside) return;
  _pressOutside = false;
  QWidget* inside = surface();
  // Both press and release must fall outside, so dragging onto the surface before letting go
  // cancels the dismissal.
  if (inside && QRect(inside->mapTo(this, QPoint(0, 0)), inside->size()).contains(event->pos())) return;
  dismiss();
}

namespace {

// Resumes the awaiting coroutine on the next turn of the event loop once the route has closed,
// whether the route still exists then or not.
struct OverlayAwaiter {
  QPointer<OverlayRoute> route;
  std::shared_ptr<std::any> value = std::make_shared<std::any>();

  bool await_ready() const { return !route || route->isFinished(); }
  void await_suspend(std::coroutine_handle<> handle) {
    auto slot = value;
    route->onFinished([handle, slot](const std::any& result) {
      *slot = result;
      // The timer's context is the application, not the route, which may be gone by the next turn;
      // the result already lies in the shared slot.
      QTimer::singleShot(0, qApp, [handle] { handle.resume(); });
    });
  }
  std::any await_resume() {
    // When `await_ready` was true for a finished route, no callback filled the slot, so the result
    // comes from the route.
    if (!value->has_value() && route && route->isFinished()) return route->result();
    return *value;
  }
};

}  // namespace

QCoro::Task<std::any> awaitOverlay(QPointer<OverlayRoute> route) {
  // A named awaiter: GCC 12 destroys a temporary awaiter with a non-trivial destructor twice
  // when its co_await initialises a variable.
  OverlayAwaiter awaiter{route};
  std::any value = co_await awaiter;
  co_return value;
}

bool closeRouteOf(QWidget* widget, std::any value) {
  // A refusal by the guard returns false here and does not fall through to popping a page.
  if (OverlayRoute* route = OverlayRoute::of(widget)) return route->maybeClose(std::move(value));
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation && navigation->canPop()) {
    navigation->pop();
    return true;
  }
  return false;
}

}  // namespace tavoro
