// The app's main menu: header (company, store, store switch), the entries of the signed-in role
// and store, the settings group with sign-out and, when docked, the collapse button. Docked beside
// the pages on tablets and desktops, or the phone's slide-in drawer (modal). Collapsed, or given
// less than 148 px, it renders as an icon rail whose groups open as flyouts.
#pragma once

#include "widgets/shared/drawers/sidebar_menu.h"

#include <QFrame>
#include <QHash>
#include <QPointer>

#include <functional>

#include <qcoro/qcorotask.h>

class QScrollArea;
class QVBoxLayout;

namespace tavoro {

class AuthState;
class SidebarTile;

class AppSidebarDrawer : public QFrame {
  Q_OBJECT
 public:
  // Asks before signing out; answers once through `done` (true: go on).
  using LogoutConfirm = std::function<void(QWidget* context, std::function<void(bool)> done)>;

  AppSidebarDrawer(AppSidebarMode mode, bool docked, bool collapsed, std::function<void()> onToggleCollapse = {},
                   QWidget* parent = nullptr);
  ~AppSidebarDrawer() override;

  AppSidebarMode mode() const { return _mode; }
  bool isDocked() const { return _docked; }
  bool isCollapsed() const { return _collapsed; }
  bool isCompact() const { return _compact; }
  const SidebarMenu& menu() const { return _menu; }

  // Closes the modal drawer; the one who shows it sets it. Docked drawers ignore it.
  void setDismissHandler(std::function<void()> dismiss);
  // Re-reads the current location and marks the active entries.
  void refreshActive();
  // Builds the entries again from the sign-in state; the groups keep their expanded flags.
  void refreshMenu();
  void setMode(AppSidebarMode mode);

  // The question asked before sign-out (the warning dialog "Logout" by default).
  static void setLogoutConfirm(LogoutConfirm confirm);
  static LogoutConfirm logoutConfirm();

 signals:
  // A navigation entry was chosen (after the modal drawer was asked to close).
  void navigated(const QString& path);
  // The sign-out has finished (or was given up after the question).
  void logoutFinished(bool signedOut);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void _rebuild();
  void _rebuildHeader();
  QWidget* _buildHeader();
  QWidget* _buildCollapseButton();
  QWidget* _divider(QWidget* parent) const;
  QWidget* _navTile(const SidebarNavChild& child, bool indented, QWidget* parent);
  QWidget* _navGroup(const SidebarMenuItem& group, QWidget* parent);
  void _choose(const SidebarNavChild& child);
  void _navigate(const QString& path);
  void _dismissOverlay();
  void _startLogout();
  QCoro::Task<void> _logout();
  QCoro::Task<void> _ensureStoreCount();
  bool _canSwitchStore() const;
  QString _currentPath() const;

  AppSidebarMode _mode;
  bool _docked;
  bool _collapsed;
  bool _compact = false;
  bool _firstShown = false;
  std::function<void()> _onToggleCollapse;
  std::function<void()> _dismiss;
  SidebarMenu _menu;
  QHash<int, bool> _expanded;  // by SidebarGroupId
  QPointer<AuthState> _auth;
  QVBoxLayout* _column = nullptr;
  QWidget* _content = nullptr;
  QWidget* _header = nullptr;
  QScrollArea* _scroll = nullptr;
  QList<std::pair<QPointer<SidebarTile>, SidebarNavChild>> _tiles;
  QList<std::pair<QPointer<SidebarTile>, SidebarMenuItem>> _groupHeaders;
  bool _loggingOut = false;
};

}  // namespace tavoro
