#include "widgets/shared/kit_context.h"

#include "app/layout/app_layout.h"
#include "app/services/theme_service.h"

#include <QEvent>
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

WindowWatch::WindowWatch(QWidget* watched, std::function<void()> onChange)
    : QObject(watched), _watched(watched), _onChange(std::move(onChange)) {
  _watched->installEventFilter(this);
  attach();
}

void WindowWatch::attach() {
  QWidget* top = _watched->window();
  if (top == _window) return;
  if (_window && _window != _watched) _window->removeEventFilter(this);
  _window = top;
  if (_window && _window != _watched) _window->installEventFilter(this);
}

bool WindowWatch::eventFilter(QObject* object, QEvent* event) {
  const QEvent::Type type = event->type();
  if (object == _watched && (type == QEvent::ParentChange || type == QEvent::Show)) {
    attach();
    _onChange();
  } else if (object == _window && type == QEvent::Resize) {
    _onChange();
  }
  return false;
}

void setSeeThroughContent(QScrollArea* area, QWidget* content) {
  area->setWidget(content);
  area->setAutoFillBackground(false);
  area->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
}

}  // namespace tavoro::kit
