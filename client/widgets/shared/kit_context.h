// What a kit control reads from where it is shown: the theme's brightness and the size class of
// its window. Controls re-read both when the theme changes or their window is resized, so a
// control built once follows the window across the phone / desktop boundary.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace tavoro::kit {

// Dark mode of the registered theme service; light when none is registered.
bool isDark();

// Whether the window `widget` is shown in uses desktop chrome (AppLayout::useDesktopChrome).
bool hasDesktopChrome(const QWidget* widget);

// Runs `apply` after every theme change while `owner` lives (nothing when no theme service is
// registered yet).
void onThemeChange(QObject* owner, std::function<void()> apply);

// Fills `page` with the theme's page background, now and after every theme change.
void followPageBackground(QWidget* page);

// Puts `content` in the scroll area with the area, its viewport and the content all see-through,
// so whatever is behind the area shows. (QScrollArea::setWidget switches the content's own fill
// on, which paints the window colour over a coloured panel or card.)
void setSeeThroughContent(QScrollArea* area, QWidget* content);

// Says that a top-level window was resized. One per window (a child of it, made on first use),
// holding the one event filter on the window that every resize follower of the kit shares. A
// filter installed on a window while the window dispatches an event makes Qt compact the
// window's list of filters, and the filters after the current one then miss that event when
// earlier ones had gone: a view built for the new size (a phone layout, its buttons watching the
// window) would hide that resize from the followers installed before it — the overlay layer kept
// the old window size. Followers connect to `resized` instead, which nothing can skip.
class WindowResizeSignal : public QObject {
  Q_OBJECT
 public:
  // The signal of `widget`'s top-level window; null for null.
  static WindowResizeSignal* of(QWidget* widget);

 signals:
  void resized(QSize size);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  explicit WindowResizeSignal(QWidget* window);
};

// Calls `onResize` on `receiver` whenever `widget`'s top-level window is resized (replacing
// the connection in `connection`, which may hold the one to an earlier window). Nothing for a
// widget that is its own window: it sees its resizes itself.
void followWindowResizes(QMetaObject::Connection& connection, QWidget* widget, QObject* receiver,
                         std::function<void()> onResize);

// Calls back whenever the top-level window of the watched widget is resized, and when the widget
// moves to another window. Owned by the watched widget.
class WindowWatch : public QObject {
 public:
  WindowWatch(QWidget* watched, std::function<void()> onChange);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  void attach();

  QWidget* _watched;
  QPointer<QWidget> _window;
  QMetaObject::Connection _resizes;
  std::function<void()> _onChange;
};

}  // namespace tavoro::kit
