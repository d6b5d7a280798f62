/*
 * Ties kit controls to the theme service and to the window they are shown in. Theme callbacks run
 * with an owner object as their context, so they end with it. Resize callbacks all pass through
 * one WindowResizeSignal child per window, found again by its object name. WindowWatch builds on
 * followWindowResizes and moves its connection when the watched widget lands in another window.
 */
#include "widgets/shared/kit_context.h"

#include "app/config/colors_config.h"

#include "app/layout/app_layout.h"
#include "app/services/theme_service.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollArea>

namespace tavoro::kit {

bool isDark() {
  const ThemeService* theme = ThemeService::to();
  return theme && theme->isDarkMode();
}

bool hasDesktopChrome(const QWidget* widget) {
  return AppLayout::useDesktopChrome(AppLayout::viewSize(widget));
}

void onThemeChange(QObject* owner, std::function<void()> apply) {
  ThemeService* theme = ThemeService::to();
  if (!theme || !owner) return;
  QObject::connect(theme, &ThemeService::themeChanged, owner, [apply = std::move(apply)] { apply(); });
}

void followPageBackground(QWidget* page) {
  auto apply = [page] {
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
    page->setPalette(palette);
  };
  page->setAutoFillBackground(true);
  apply();
  // The lambda holds a bare page pointer; with the page as owner too, the connection ends before
  // that pointer can dangle.
  onThemeChange(page, apply);
}

WindowResizeSignal::WindowResizeSignal(QWidget* window) : QObject(window) {
  setObjectName(QStringLiteral("kit_window_resize_signal"));
  window->installEventFilter(this);
}

WindowResizeSignal* WindowResizeSignal::of(QWidget* widget) {
  if (!widget) return nullptr;
  QWidget* window = widget->window();
  // Direct children only: a dialog nested under this window is a window itself and has a signal of
  // its own.
  if (auto* found = window->findChild<WindowResizeSignal*>(QStringLiteral("kit_window_resize_signal"),
                                                           Qt::FindDirectChildrenOnly)) {
    return found;
  }
  return new WindowResizeSignal(window);
}

bool WindowResizeSignal::eventFilter(QObject* object, QEvent* event) {
  if (object == parent() && event->type() == QEvent::Resize) {
    emit resized(static_cast<QResizeEvent*>(event)->size());
  }
  return false;
}

void followWindowResizes(QMetaObject::Connection& connection, QWidget* widget, QObject* receiver,
                         std::function<void()> onResize) {
  // The old connection goes even when nothing replaces it, so a widget that has become a window
  // stops hearing its former one.
  QObject::disconnect(connection);
  connection = {};
  if (!widget || widget->isWindow()) return;
  connection = QObject::connect(WindowResizeSignal::of(widget), &WindowResizeSignal::resized, receiver,
                                [onResize = std::move(onResize)] { onResize(); });
}

WindowWatch::WindowWatch(QWidget* watched, std::function<void()> onChange)
    : QObject(watched), _watched(watched), _onChange(std::move(onChange)) {
  _watched->installEventFilter(this);
  attach();
}

void WindowWatch::attach() {
  QWidget* top = _watched->window();
  // Most calls find the window unchanged and keep the connection. As a QPointer, _window turns
  // null when its window is destroyed, so a new one at the same address still counts as a change.
  if (top == _window) return;
  _window = top;
  followWindowResizes(_resizes, _watched, this, [this] { _onChange(); });
}

bool WindowWatch::eventFilter(QObject* object, QEvent* event) {
  const QEvent::Type type = event->type();
  // An ancestor that changes windows sends this widget no ParentChange; the next Show catches the
  // move. The callback therefore also runs on a plain Show and must bear repeated calls.
  if (object == _watched && (type == QEvent::ParentChange || type == QEvent::Show)) {
    attach();
    _onChange();
  }
  return false;
}

void setSeeThroughContent(QScrollArea* area, QWidget* content) {
  // Has to come first, or it would switch the content's fill back on.
  area->setWidget(content);
  area->setAutoFillBackground(false);
  area->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
}

}  // namespace tavoro::kit
