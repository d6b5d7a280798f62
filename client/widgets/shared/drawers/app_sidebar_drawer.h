// The app's main menu: header (company logo and name, store, store switch), the entries of the
// signed-in role and store, the settings group with sign-out and, when docked, the collapse
// button. Docked beside the pages on tablets and desktops, or the phone's slide-in drawer (modal).
// Collapsed, or given less than 148 px, it renders as an icon rail whose groups open as flyouts.
//
// It shows the session it is given (`setSession`) and asks its owner for the rest: the store count
// (`storeCountWanted`, once after its first frame) and the sign-out (`setSignOut`).
#pragma once

#include "widgets/shared/drawers/sidebar_menu.h"

#include <QFrame>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QScrollArea;
class QVBoxLayout;

namespace tavoro {

class SidebarTile;

// What the drawer shows of the signed-in session.
struct SidebarSession {
  // The menu is built from these four.
  QString role;  // null: no role
  QStringList modules;
  QMap<QString, QString> moduleLabels;
  bool autoCompleteZeroStockOrder = false;
  // The header.
  QString companyName;                        // blank: "TAVORO"
  std::optional<QString> companyLogo;         // the logo's address
  std::optional<QString> companyLogoVersion;  // the company's last update, ms since the epoch
  QString storeName;                          // blank: no store line
  int accessibleStoreCount = 0;

  bool operator==(const SidebarSession& other) const = default;
};

class AppSidebarDrawer : public QFrame {
  Q_OBJECT
 public:
  // Asks before signing out; answers once through `done` (true: go on).
  using LogoutConfirm = std::function<void(QWidget* context, std::function<void(bool)> done)>;
  // Signs out; it must not throw.
  using SignOut = std::function<QCoro::Task<void>()>;

  AppSidebarDrawer(SidebarSession session, AppSidebarMode mode, bool docked, bool collapsed,
                   std::function<void()> onToggleCollapse = {}, QWidget* parent = nullptr);
  ~AppSidebarDrawer() override;

  AppSidebarMode mode() const { return _mode; }
  bool isDocked() const { return _docked; }
  bool isCollapsed() const { return _collapsed; }
  bool isCompact() const { return _compact; }
  const SidebarMenu& menu() const { return _menu; }
  const SidebarSession& session() const { return _session; }

  // A changed role, module list, labels or zero-stock flag builds the entries again (the groups
  // keep their expanded flags); a change of the header's values redraws the header.
  void setSession(const SidebarSession& session);
  void setSignOut(SignOut signOut);
  // Closes the modal drawer; the one who shows it sets it. Docked drawers ignore it.
  void setDismissHandler(std::function<void()> dismiss);
  // Re-reads the current location and marks the active entries.
  void refreshActive();
  void setMode(AppSidebarMode mode);

  // The question asked before sign-out (the warning dialog "Logout" by default).
  static void setLogoutConfirm(LogoutConfirm confirm);
  static LogoutConfirm logoutConfirm();

 signals:
  // Once, after the drawer's first frame: the header's store switch needs the accessible store
  // count, which the owner fetches when it is not known yet.
  void storeCountWanted();
  // A navigation entry was chosen (after the modal drawer was asked to close).
  void navigated(const QString& path);
  // The sign-out has finished (or was given up after the question).
  void logoutFinished(bool signedOut);

 protected:
  void resizeEvent(QResizeEvent* event) override;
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
  bool _canSwitchStore() const;
  QString _currentPath() const;

  SidebarSession _session;
  AppSidebarMode _mode;
  bool _docked;
  bool _collapsed;
  bool _compact = false;
  std::function<void()> _onToggleCollapse;
  std::function<void()> _dismiss;
  SignOut _signOut;
  SidebarMenu _menu;
  QHash<int, bool> _expanded;  // by SidebarGroupId
  QVBoxLayout* _column = nullptr;
  QWidget* _content = nullptr;
  QWidget* _header = nullptr;
  QScrollArea* _scroll = nullptr;
  QList<std::pair<QPointer<SidebarTile>, SidebarNavChild>> _tiles;
  QList<std::pair<QPointer<SidebarTile>, SidebarMenuItem>> _groupHeaders;
  bool _loggingOut = false;
};

}  // namespace tavoro
