#include "shared/states/shell_scopes.h"

#include <QWidget>

namespace tavoro {

namespace {

template <typename Scope>
Scope* nearest(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* scope = w->findChild<Scope*>(QString(), Qt::FindDirectChildrenOnly)) return scope;
  }
  return nullptr;
}

bool sameShape(const PosShellScope::Fields& a, const PosShellScope::Fields& b) {
  auto has = [](const PosShellScope::Action& action) { return bool(action); };
  return has(a.openDrawer) == has(b.openDrawer) && a.zelkaPanelOpen == b.zelkaPanelOpen &&
         has(a.toggleZelkaPanel) == has(b.toggleZelkaPanel) && has(a.openZelkaPanel) == has(b.openZelkaPanel) &&
         has(a.closeZelkaPanel) == has(b.closeZelkaPanel) && a.notificationsPanelOpen == b.notificationsPanelOpen &&
         has(a.toggleNotificationsPanel) == has(b.toggleNotificationsPanel) &&
         has(a.closeNotificationsPanel) == has(b.closeNotificationsPanel) &&
         a.sidebarCollapsed == b.sidebarCollapsed && has(a.toggleSidebarCollapse) == has(b.toggleSidebarCollapse) &&
         a.navMode == b.navMode;
}

}  // namespace

PosShellScope::PosShellScope(QWidget* host) : QObject(host) {
  setObjectName(QStringLiteral("pos_shell_scope"));
}

PosShellScope* PosShellScope::provide(QWidget* host) {
  if (auto* existing = host->findChild<PosShellScope*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
  return new PosShellScope(host);
}

PosShellScope* PosShellScope::maybeOf(const QWidget* widget) {
  return nearest<PosShellScope>(widget);
}

PosShellScope::Action PosShellScope::openDrawerOf(const QWidget* widget) {
  auto* scope = maybeOf(widget);
  return scope ? scope->_fields.openDrawer : Action{};
}

PosShellScope::Action PosShellScope::toggleZelkaPanelOf(const QWidget* widget) {
  auto* scope = maybeOf(widget);
  return scope ? scope->_fields.toggleZelkaPanel : Action{};
}

PosShellScope::Action PosShellScope::closeZelkaPanelOf(const QWidget* widget) {
  auto* scope = maybeOf(widget);
  return scope ? scope->_fields.closeZelkaPanel : Action{};
}

PosShellScope::Action PosShellScope::toggleNotificationsPanelOf(const QWidget* widget) {
  auto* scope = maybeOf(widget);
  return scope ? scope->_fields.toggleNotificationsPanel : Action{};
}

PosShellScope::Action PosShellScope::closeNotificationsPanelOf(const QWidget* widget) {
  auto* scope = maybeOf(widget);
  return scope ? scope->_fields.closeNotificationsPanel : Action{};
}

void PosShellScope::setFields(Fields fields, bool actionsRenewed) {
  const bool differs = actionsRenewed || !sameShape(_fields, fields);
  _fields = std::move(fields);
  if (differs) emit changed();
}

ShellBottomNavScope::ShellBottomNavScope(QWidget* host) : QObject(host) {
  setObjectName(QStringLiteral("shell_bottom_nav_scope"));
}

ShellBottomNavScope* ShellBottomNavScope::provide(QWidget* host) {
  if (auto* existing = host->findChild<ShellBottomNavScope*>(QString(), Qt::FindDirectChildrenOnly)) {
    return existing;
  }
  return new ShellBottomNavScope(host);
}

ShellBottomNavScope* ShellBottomNavScope::maybeOf(const QWidget* widget) {
  return nearest<ShellBottomNavScope>(widget);
}

bool ShellBottomNavScope::isVisibleOf(const QWidget* widget) {
  auto* scope = maybeOf(widget);
  return scope && scope->_visible;
}

void ShellBottomNavScope::setVisible(bool visible) {
  if (_visible == visible) return;
  _visible = visible;
  emit changed(visible);
}

}  // namespace tavoro
