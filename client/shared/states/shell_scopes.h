// What the shell offers the pages inside it. A scope is attached to a widget of the shell; a page
// or an app-bar button finds the nearest one among its ancestors, so a page pushed over the shell
// (outside its widget tree) finds none. A scope signals `changed` whenever a field differs from
// what it held before; dependants re-read it then.
#pragma once

#include "app/layout/app_layout.h"

#include <QObject>

#include <functional>

class QWidget;

namespace tavoro {

class PosShellScope : public QObject {
  Q_OBJECT
 public:
  using Action = std::function<void()>;

  // Fields in the shell's order. An empty action means the shell offers none.
  struct Fields {
    Action openDrawer;  // phones only
    bool zelkaPanelOpen = false;
    Action toggleZelkaPanel;
    Action openZelkaPanel;
    Action closeZelkaPanel;
    bool notificationsPanelOpen = false;
    Action toggleNotificationsPanel;
    Action closeNotificationsPanel;
    bool sidebarCollapsed = false;
    Action toggleSidebarCollapse;  // none on phones
    AppNavMode navMode = AppNavMode::desktop;
  };

  // Attaches a scope to `host` (the scope becomes its child).
  static PosShellScope* provide(QWidget* host);
  static PosShellScope* maybeOf(const QWidget* widget);

  static Action openDrawerOf(const QWidget* widget);
  static Action toggleZelkaPanelOf(const QWidget* widget);
  static Action closeZelkaPanelOf(const QWidget* widget);
  static Action toggleNotificationsPanelOf(const QWidget* widget);
  static Action closeNotificationsPanelOf(const QWidget* widget);

  const Fields& fields() const { return _fields; }
  // Replaces the fields; `changed` fires when a flag, the mode or an action's presence differs, or
  // when `actionsRenewed` says the shell made new actions.
  void setFields(Fields fields, bool actionsRenewed = false);

 signals:
  void changed();

 private:
  explicit PosShellScope(QWidget* host);
  Fields _fields;
};

class ShellBottomNavScope : public QObject {
  Q_OBJECT
 public:
  static ShellBottomNavScope* provide(QWidget* host);
  static ShellBottomNavScope* maybeOf(const QWidget* widget);
  // Whether the shell shows a bottom bar; false without a scope.
  static bool isVisibleOf(const QWidget* widget);

  bool isVisible() const { return _visible; }
  void setVisible(bool visible);

 signals:
  void changed(bool visible);

 private:
  explicit ShellBottomNavScope(QWidget* host);
  bool _visible = false;
};

}  // namespace tavoro
