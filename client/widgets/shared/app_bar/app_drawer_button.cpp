/*
 * Shows a menu button for as long as the enclosing shell offers a drawer opener. The button
 * follows one shell scope at a time: refresh() finds it, listens for its changes and sets the
 * visibility again.
 */
#include "widgets/shared/app_bar/app_drawer_button.h"

#include "shared/states/shell_scopes.h"

#include <QEvent>

namespace tavoro {

AppDrawerButton::AppDrawerButton(QColor iconColor, QWidget* parent) : ChromeSlot(parent) {
  _button = new CompactIconButton(AppIcon::menu, 24, 40, this);
  _button->setObjectName(QStringLiteral("nav_drawer_button"));
  _button->setToolTip(QStringLiteral("Menu"));
  _button->setAccessibleName(QStringLiteral("Menu"));
  _button->setIconColor(iconColor);
  connect(_button, &QToolButton::clicked, this, [this] {
    // The opener is looked up at press time, so a shell that has since changed it or withdrawn it
    // is respected.
    if (auto open = PosShellScope::openDrawerOf(this)) open();
  });
  setContent(_button);
  refresh();
}

std::optional<int> AppDrawerButton::leadingWidth(const QWidget* context) {
  if (!PosShellScope::openDrawerOf(context)) return 0;
  return std::nullopt;
}

int AppDrawerButton::titleSpacing(const QWidget* context) {
  return PosShellScope::openDrawerOf(context) ? 0 : 16;
}

void AppDrawerButton::refresh() {
  PosShellScope* scope = PosShellScope::maybeOf(this);
  if (scope != _scope) {
    // Moving under another shell drops the old connection first, so only the current scope
    // triggers refreshes.
    if (_scope) disconnect(_scope, nullptr, this, nullptr);
    _scope = scope;
    if (_scope) connect(_scope, &PosShellScope::changed, this, &AppDrawerButton::refresh);
  }
  setRenders(bool(PosShellScope::openDrawerOf(this)));
}

bool AppDrawerButton::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) refresh();
  return ChromeSlot::event(event);
}

}  // namespace tavoro
