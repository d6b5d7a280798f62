// The frame around every back-office page: the navigation sidebar (the phone's drawer, or docked
// beside the pages on tablets and desktops, collapsible and on desktops resizable by its edge),
// the set-up banner as the phone's bottom bar, and with desktop chrome the assistant and
// notifications panels at the right. It offers its actions to the pages through `PosShellScope`
// and `ShellBottomNavScope`. What it keeps fresh for the store and gives the sidebar comes from
// its `PosShellController`; the shell itself only shows.
#pragma once

#include "app/layout/app_layout.h"
#include "widgets/shared/drawers/sidebar_menu.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace tavoro {

class AppRouter;
class AppSidebarDrawer;
class AuthState;
class PosShellController;
class PosShellScope;
class ShellBottomNavScope;

class PosShell : public QWidget {
  Q_OBJECT
 public:
  static constexpr double initialSidebarWidth = 280;
  static constexpr double minSidebarWidth = 200;
  static constexpr double maxSidebarWidth = 360;
  static constexpr int collapsedSidebarWidth = 72;
  static constexpr int sidePanelWidth = 380;
  static constexpr int handleWidth = 12;

  // `shellNavigator`: the router's stack of shell pages, shown as the page content.
  explicit PosShell(QWidget* shellNavigator, QWidget* parent = nullptr);
  ~PosShell() override;

  // The shell factory that frames the router's shell pages with a PosShell (for initAppRouter).
  static std::function<QWidget*(QWidget* shellNavigator)> factory();

  // The layout mode of the window the shell is in.
  AppNavMode navMode() const;
  // The docked sidebar shows icons only (desktop: the stored flag; tablet: not expanded).
  bool isSidebarCollapsed() const;
  double sidebarWidth() const { return _sidebarWidth; }
  bool isDragging() const { return _dragging; }
  // The width the docked column is heading to (72 when collapsed).
  int dockedTargetWidth() const;
  QWidget* sidebarColumn() const { return _sidebarColumn; }
  AppSidebarDrawer* sidebar() const { return _sidebar; }
  QWidget* resizeHandle() const { return _handle; }  // a PanelResizeHandle, desktops only
  QString sidebarKey() const;
  AppSidebarMode sidebarMode() const;

  bool canShowZelkaPanel() const;
  bool canShowNotificationsPanel() const;
  bool isZelkaPanelOpen() const { return _zelkaOpen; }
  bool isNotificationsPanelOpen() const { return _notificationsOpen; }
  QWidget* zelkaPanel() const { return _zelkaPanel; }
  QWidget* notificationsPanel() const { return _notificationsPanel; }
  QWidget* bottomBar() const { return _bottomBar; }

  // The phone drawer.
  void openDrawer();
  void closeDrawer();
  AppSidebarDrawer* modalDrawer() const { return _modalDrawer; }

  // Sidebar gestures: the handle's drag-update (horizontal movement), drag-end (end velocity in
  // px/s, when known) and double-tap; the last is also the collapse control and the scope's action.
  void toggleSidebarCollapse();
  void dragSidebarEdge(double dx);
  void endSidebarDrag(std::optional<double> velocity);

  void openZelkaPanel();
  void toggleZelkaPanel();
  void closeZelkaPanel();
  void toggleNotificationsPanel();
  void closeNotificationsPanel();

  // The router's location changed: the sidebar's mode and active entry follow it.
  void locationChanged();

  PosShellController* controller() const { return _controller; }

 signals:
  void sidebarPrefsRestored();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _rebuild();
  void _onWindowResized();
  void _rebuildSidebar();
  void _applyColumnWidth();
  void _placeHandle();
  void _updateScopes();
  void _updatePanels();
  void _updateBottomBar();
  void _onAuthChanged();
  void _persistSidebarPrefs();
  void _restoreSidebarPrefs();
  QString _role() const;
  std::optional<double> _takeDragVelocity();

  QPointer<AuthState> _auth;
  PosShellController* _controller = nullptr;
  QPointer<QWidget> _content;
  QWidget* _sidebarColumn = nullptr;
  QPointer<AppSidebarDrawer> _sidebar;
  QString _sidebarBuiltKey;
  QWidget* _pageArea = nullptr;
  QWidget* _bottomBar = nullptr;
  QWidget* _zelkaSlot = nullptr;
  QWidget* _zelkaPanel = nullptr;
  QWidget* _notificationsSlot = nullptr;
  QWidget* _notificationsPanel = nullptr;
  QWidget* _handle = nullptr;
  QVariantAnimation* _widthAnimation = nullptr;
  PosShellScope* _scope = nullptr;
  ShellBottomNavScope* _bottomScope = nullptr;
  QPointer<QWidget> _modalPanel;
  QPointer<AppSidebarDrawer> _modalDrawer;
  QPointer<QWidget> _watchedWindow;
  QMetaObject::Connection _windowResizes;
  std::optional<AppNavMode> _builtMode;
  bool _builtChrome = false;

  double _sidebarWidth = initialSidebarWidth;
  bool _collapsed = false;
  bool _dragging = false;
  bool _zelkaOpen = false;
  bool _notificationsOpen = false;
  bool _tabletExpanded = false;
  QElapsedTimer _dragClock;
  QList<std::pair<qint64, double>> _dragSamples;  // (ms since the drag began, dx)
};

}  // namespace tavoro
