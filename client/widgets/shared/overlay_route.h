// One open overlay on the window's overlay layer (a right sidebar, a centred dialog, a bottom
// sheet or a full page): a layer over the whole window that holds the overlay's content, dims
// what lies below it, and delivers the overlay's result once, when it closes.
//
// The layer is modal: it takes every press. A press outside the surface, Escape and the
// content's own close controls ask the route to close; a close guard may refuse. The result is
// either the value the route was closed with or none. Enter and exit motions run from 0 to 1 and
// back; the placement function lays the content out for the window size and the motion's
// progress.
#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QPointer>
#include <QWidget>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>

#include <qcoro/qcorotask.h>

class QVariantAnimation;

namespace tavoro {

class OverlayRoute : public QWidget {
  Q_OBJECT
 public:
  // Lays out the content for the route's size and the motion's progress (0 closed, 1 open).
  using Placement = std::function<void(QWidget* content, QSize area, qreal progress)>;

  struct Options {
    QColor barrier = QColor(0, 0, 0, int(0.54 * 255));
    // Whether a press outside the surface closes the route (with the pending result).
    bool barrierDismissible = true;
    Qt::CursorShape barrierCursor = Qt::ArrowCursor;
    std::chrono::milliseconds enterDuration{0};
    std::chrono::milliseconds exitDuration{0};
    QEasingCurve enterCurve = QEasingCurve::OutCubic;
    QEasingCurve exitCurve = QEasingCurve::InCubic;
    // The barrier fades with the motion.
    bool fadeBarrier = true;
  };

  // Opens `content` (taken over) on the overlay layer of `context`'s window. Takes the keyboard
  // focus from whatever held it; the route takes it and gives it back when it closes.
  static OverlayRoute* open(QWidget* context, QWidget* content, Placement placement, Options options);
  // The route `widget` sits in, or null.
  static OverlayRoute* of(const QWidget* widget);

  ~OverlayRoute() override;

  QWidget* content() const { return _content; }
  // The part of the content that counts as inside for outside presses (the content by default).
  void setSurface(QWidget* surface) { _surface = surface; }
  QWidget* surface() const { return _surface ? _surface.data() : _content.data(); }

  // The value a close through the route itself (barrier, Escape, `dismiss`) returns.
  void setPendingResult(std::any value) { _pending = std::move(value); }
  const std::any& pendingResult() const { return _pending; }
  // The result type the route's caller awaits; a value of another type is stored as none.
  void setResultType(std::type_index type) { _resultType = type; }
  std::optional<std::type_index> resultType() const { return _resultType; }

  // Content that guards against leaving returns false to keep the route open.
  void setCloseGuard(std::function<bool()> guard) { _guard = std::move(guard); }
  // Replaces what Escape does (default: `dismiss`).
  void setEscapeHandler(std::function<void()> handler) { _escape = std::move(handler); }

  // Closes with the pending result if the guard lets it.
  void dismiss();
  // What Escape does: the escape handler, else `dismiss`.
  void escape();
  // Closes with `value` (empty: none) if the guard lets it; false when refused or already closing.
  bool maybeClose(std::any value);
  // Closes whatever the guard says.
  void close(std::any value);

  bool isClosing() const { return _closing; }
  bool isFinished() const { return _finished; }
  // The value the route closed with (empty: none); valid once finished.
  const std::any& result() const { return *_result; }
  // Runs once with the result when the route closes (at once when it already has).
  void onFinished(std::function<void(const std::any&)> callback);
  qreal progress() const { return _progress; }
  // Lays the content out again (the window size or the content's size hint changed).
  void relayout();

 signals:
  // Emitted once, when the route starts closing; the result is set.
  void finished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  OverlayRoute(QWidget* host, QWidget* content, Placement placement, Options options);
  void animateTo(qreal target, std::chrono::milliseconds duration, const QEasingCurve& curve);
  void setProgress(qreal value);
  void finish(std::any value);
  void restoreFocus();

  QPointer<QWidget> _content;
  QPointer<QWidget> _surface;
  QPointer<QWidget> _previousFocus;
  Placement _placement;
  Options _options;
  std::any _pending;
  std::optional<std::type_index> _resultType;
  std::function<bool()> _guard;
  std::function<void()> _escape;
  std::shared_ptr<std::any> _result = std::make_shared<std::any>();
  std::vector<std::function<void(const std::any&)>> _callbacks;
  QVariantAnimation* _animation = nullptr;
  qreal _progress = 0;
  bool _closing = false;
  bool _finished = false;
  bool _pressOutside = false;
};

// Waits for the route to close and gives its result (empty: none). A null route gives none.
QCoro::Task<std::any> awaitOverlay(QPointer<OverlayRoute> route);

// The value as the awaited type, or none when it is empty or of another type.
template <typename T>
std::optional<T> overlayValue(const std::any& value) {
  if (const T* typed = std::any_cast<T>(&value)) return *typed;
  return std::nullopt;
}

template <typename T>
QCoro::Task<std::optional<T>> awaitOverlayValue(QPointer<OverlayRoute> route) {
  const std::any value = co_await awaitOverlay(route);
  co_return overlayValue<T>(value);
}

// Closes the route `widget` sits in with `value`, if it may. Outside a route it pops the
// router's current page when it can (with no value). False when nothing closed.
bool closeRouteOf(QWidget* widget, std::any value = {});

}  // namespace tavoro
