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

// Puts `content` in the scroll area with the area, its viewport and the content all see-through,
// so whatever is behind the area shows. (QScrollArea::setWidget switches the content's own fill
// on, which paints the window colour over a coloured panel or card.)
void setSeeThroughContent(QScrollArea* area, QWidget* content);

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
  std::function<void()> _onChange;
};

}  // namespace tavoro::kit
