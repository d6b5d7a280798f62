/*
 * Builds the app's main frame: a docked sidebar or a slide-in drawer, the page area with its
 * bottom bar, and two side panels. The members hold the state (sidebar width, collapse flags, open
 * panels); `_rebuild` turns it and the window's size into widgets, publishes it through the scopes
 * and then tells the controller. Resizes, sign-in changes and toggles lead back to `_rebuild` or
 * to the lighter `_updatePanels`. New state has to be read on those paths, or the screen keeps
 * what was built before.
 */
#include "app/navigator/pos_shell.h"

#include "app/config/timings.h"
#include "app/helpers/first_paint.h"
#include "app/navigator/pos_shell_controller.h"
#include "app/router/app_router.h"
#include "app/services/app_navigation.h"
#include "app/storage/preferences.h"
#include "locator.h"
#include "screens/admin/notifications/notifications_side_panel.h"
#include "screens/admin/zelka/zelka_chat_controller.h"
#include "screens/admin/zelka/zelka_side_panel.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/helpers/store_products_setup_gate.h"
#include "shared/services/notifications_badge_source.h"
#include "shared/services/session_api.h"
#include "shared/states/auth_state.h"
#include "shared/states/shell_scopes.h"
#include "widgets/shared/app_bar/app_notification_button.h"
#include "widgets/shared/drawers/app_sidebar_drawer.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/sidebar/panel_resize_handle.h"
#include "widgets/shared/store_products_setup_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <utility>

namespace tavoro {

namespace {

// Names under which the sidebar's state is stored between runs; renaming one loses what users have
// saved under it.
const QString kWidthKey = QStringLiteral("pos_sidebar_width");
const QString kCollapsedKey = QStringLiteral("pos_sidebar_collapsed");
const QString kTabletExpandedKey = QStringLiteral("pos_sidebar_tablet_expanded");

constexpr int modalDrawerWidth = 304;

double clampWidth(double width) { return std::clamp(width, PosShell::minSidebarWidth, PosShell::maxSidebarWidth); }

// Movements older than this at the end of a drag do not count towards its velocity.
constexpr qint64 velocityWindowMs = 100;

}  // namespace

// The row takes its children in order: sidebar column, page area, then the two panel slots. Only
// the page area stretches, so opening a panel or widening the sidebar narrows the page instead of
// covering it.
PosShell::PosShell(QWidget* shellNavigator, QWidget* parent)
    : QWidget(parent), _auth(Locator::instance().find<AuthState>()), _content(shellNavigator) {
  setObjectName(QStringLiteral("pos_shell"));
  _controller = new PosShellController(_auth, this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  _sidebarColumn = new QWidget(this);
  _sidebarColumn->setObjectName(QStringLiteral("pos_shell_sidebar_column"));
  auto* columnLayout = new QVBoxLayout(_sidebarColumn);
  columnLayout->setContentsMargins(0, 0, 0, 0);
  columnLayout->setSpacing(0);
  row->addWidget(_sidebarColumn);

  _pageArea = new QWidget(this);
  _pageArea->setObjectName(QStringLiteral("pos_shell_page"));
  auto* pageColumn = new QVBoxLayout(_pageArea);
  pageColumn->setContentsMargins(0, 0, 0, 0);
  pageColumn->setSpacing(0);
  if (_content) {
    _content->setParent(_pageArea);
    pageColumn->addWidget(_content, 1);
  } else {
    // Without a navigator the stretch still pushes the bottom bar to the bottom.
    pageColumn->addStretch(1);
  }
  _bottomBar = new QWidget(_pageArea);
  _bottomBar->setObjectName(QStringLiteral("pos_shell_bottom_bar"));
  auto* barLayout = new QVBoxLayout(_bottomBar);
  barLayout->setContentsMargins(0, 0, 0, 0);
  _bottomBar->hide();
  pageColumn->addWidget(_bottomBar);
  row->addWidget(_pageArea, 1);

  // The side panels stay built while closed (they keep their state); a closed panel's slot is
  // 0 wide and clips it.
  auto makeSlot = [this, row](const QString& name, QWidget* panel) {
    auto* slot = new QWidget(this);
    slot->setObjectName(name);
    slot->setFixedWidth(0);
    // The slot gets no layout, so the panel keeps its full width while the slot is 0 wide;
    // `_updatePanels` positions it by hand.
    panel->setParent(slot);
    panel->setFixedWidth(sidePanelWidth);
    row->addWidget(slot);
    return slot;
  };
  _zelkaPanel = new ZelkaSidePanel();
  _zelkaSlot = makeSlot(QStringLiteral("pos_shell_zelka_slot"), _zelkaPanel);
  _notificationsPanel = new NotificationsSidePanel();
  _notificationsSlot = makeSlot(QStringLiteral("pos_shell_notifications_slot"), _notificationsPanel);

  _widthAnimation = new QVariantAnimation(this);
  _widthAnimation->setEasingCurve(QEasingCurve::OutCubic);
  // Each step fixes the column's width, so the layout gives the page the rest, and moves the
  // handle, which is in no layout and would otherwise stay behind.
  connect(_widthAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _sidebarColumn->setFixedWidth(value.toInt());
    _placeHandle();
  });

  auto* handle = new PanelResizeHandle(this);
  handle->setObjectName(QStringLiteral("pos_shell_resize_handle"));
  handle->setHandleWidth(handleWidth);
  connect(handle, &PanelResizeHandle::dragUpdate, this, [this](qreal dx) {
    // The first movement of a drag is recorded at 0 ms and starts the clock; later ones carry the
    // time since then. `_takeDragVelocity` reads these samples and resets both.
    _dragSamples.append({_dragClock.isValid() ? _dragClock.elapsed() : 0, dx});
    if (!_dragClock.isValid()) _dragClock.start();
    dragSidebarEdge(dx);
  });
  connect(handle, &PanelResizeHandle::dragEnd, this, [this] { endSidebarDrag(_takeDragVelocity()); });
  connect(handle, &PanelResizeHandle::doubleTap, this, &PosShell::toggleSidebarCollapse);
  _handle = handle;

  _scope = PosShellScope::provide(this);
  _bottomScope = ShellBottomNavScope::provide(this);

  if (_auth) connect(_auth, &AuthState::changed, this, &PosShell::_onAuthChanged);

  // The layout is built when the shell is first shown, at the size of the window it is shown
  // in (it is made before it has one), and after the stored sidebar state is read: so the
  // sidebar is built once instead of again for the real window or the stored state.
  _restoreSidebarPrefs();
  // The store's requests wait for the shell's first frame, so that frame is not held up by them.
  onFirstPaint(this, [this] { _controller->shellPainted(); });
  // Emitted from the event loop rather than here, so that whoever creates the shell can connect to
  // the signal first.
  QTimer::singleShot(0, this, [this] { emit sidebarPrefsRestored(); });
}

PosShell::~PosShell() {
  // The open drawer sits in the overlay host, not among the shell's children, so it has to be
  // taken down explicitly.
  closeDrawer();
  Locator::instance().remove<ZelkaChatController>(ZelkaChatController::shellPanelTag());
}

// ---- reading the state ----

AppNavMode PosShell::navMode() const { return AppLayout::navMode(AppLayout::viewSize(this)); }

// Desktop and tablet have a flag each, with opposite senses, so collapsing the sidebar in one mode
// leaves the choice made in the other alone. The phone drawer is always shown in full.
bool PosShell::isSidebarCollapsed() const {
  switch (navMode()) {
    case AppNavMode::desktop:
      return _collapsed;
    case AppNavMode::tablet:
      return !_tabletExpanded;
    case AppNavMode::phone:
      return false;
  }
  return false;
}

// `_sidebarWidth` is left untouched while collapsed, which is how expanding returns to the last
// dragged width.
int PosShell::dockedTargetWidth() const {
  return isSidebarCollapsed() ? collapsedSidebarWidth : int(std::lround(_sidebarWidth));
}

QString PosShell::_role() const { return _auth ? _auth->roleName().value_or(QString()) : QString(); }

// Identifies what the docked sidebar was built for; a different key makes `_rebuildSidebar` build
// a new one. Store 12 with the zero-stock flag on and modules b and a, docked and expanded, gives
// "12|1|a,b|1|0". The sidebar's mode is left out because it can be set on the existing widget.
QString PosShell::sidebarKey() const {
  QStringList modules = _auth ? _auth->packageModules() : QStringList();
  // Sorted so that the same modules in another order do not cause a rebuild.
  modules.sort();
  const bool docked = navMode() != AppNavMode::phone;
  return QStringLiteral("%1|%2|%3|%4|%5")
      .arg(StoreBootstrapApi::_storeId().value_or(QString()))
      .arg(_auth && _auth->autoCompleteZeroStockOrder() ? 1 : 0)
      .arg(modules.join(QLatin1Char(',')))
      .arg(docked ? 1 : 0)
      .arg(isSidebarCollapsed() ? 1 : 0);
}

// Kitchen mode needs both a kitchen path and a production role; another role on the same path
// keeps the normal sidebar, as does a missing navigation service, whose path counts as empty.
AppSidebarMode PosShell::sidebarMode() const {
  AppNavigation* nav = AppNavigation::instance();
  const QString path = nav ? nav->currentPath() : QString();
  return path.startsWith(QLatin1String("/kitchen")) && RoleHelper::isProductionRole(_role()) ? AppSidebarMode::kitchen
                                                                                              : AppSidebarMode::pos;
}

bool PosShell::canShowZelkaPanel() const {
  return AppLayout::useDesktopChrome(AppLayout::viewSize(this)) && PackageModuleHelper::showZelka(_role());
}

bool PosShell::canShowNotificationsPanel() const {
  return AppLayout::useDesktopChrome(AppLayout::viewSize(this)) && AppNotificationButton::isVisible();
}

// ---- layout ----

void PosShell::_rebuild() {
  const AppNavMode mode = navMode();
  // Compared before `_builtMode` is overwritten; the result decides below whether the width jumps
  // or slides.
  const bool modeChanged = _builtMode != mode;
  _builtMode = mode;
  _builtChrome = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  if (mode == AppNavMode::phone) {
    _sidebarColumn->hide();
    // The docked sidebar is dropped rather than hidden, and its key cleared with it, so the next
    // docked mode starts from a fresh one.
    if (_sidebar) {
      _sidebar->deleteLater();
      _sidebar = nullptr;
      _sidebarBuiltKey.clear();
    }
  } else {
    // A drawer opened in phone mode would otherwise stay over the page beside the docked sidebar.
    closeDrawer();
    _sidebarColumn->show();
    _rebuildSidebar();
    // A change of navigation mode sets the new width at once. Within the same mode, as after a
    // collapse, `_applyColumnWidth` animates towards it.
    if (modeChanged) {
      _widthAnimation->stop();
      _sidebarColumn->setFixedWidth(dockedTargetWidth());
    } else {
      _applyColumnWidth();
    }
  }
  _updateBottomBar();
  _updatePanels();
  _updateScopes();
  _placeHandle();
  // Last, so the controller is told only when widgets and scopes agree with the new state.
  _controller->shellRebuilt();
}

void PosShell::_rebuildSidebar() {
  const QString key = sidebarKey();
  // Same key: the existing sidebar stays and takes the new mode and session in place.
  if (_sidebar && key == _sidebarBuiltKey) {
    _sidebar->setMode(sidebarMode());
    _sidebar->setSession(_controller->sidebarSession());
    return;
  }
  if (_sidebar) {
    // Hidden first, so it takes no room in the column beside its successor. Deletion is deferred
    // because the old sidebar's own collapse callback can lead here, and it must survive until
    // that call returns.
    _sidebar->hide();
    _sidebar->deleteLater();
  }
  QPointer<PosShell> self(this);
  _sidebar = new AppSidebarDrawer(_controller->sidebarSession(), sidebarMode(), true, isSidebarCollapsed(), [self] {
    if (self) self->toggleSidebarCollapse();
  }, _sidebarColumn);
  _controller->attachDrawer(_sidebar);
  _sidebarBuiltKey = key;
  _sidebarColumn->layout()->addWidget(_sidebar);
  _sidebar->show();
  if (_handle) _handle->raise();
}

// Brings the column to its target width: at once during a drag, so the edge keeps up with the
// pointer, and otherwise by animation from the present width.
void PosShell::_applyColumnWidth() {
  if (navMode() == AppNavMode::phone) return;
  const int target = dockedTargetWidth();
  if (_dragging) {
    _widthAnimation->stop();
    _sidebarColumn->setFixedWidth(target);
    _placeHandle();
    return;
  }
  // `maximumWidth` is the width last fixed on the column, which holds even before the layout has
  // run. A column not on screen starts at its target, so nothing is animated unseen.
  const int current = _sidebarColumn->width() > 0 && _sidebarColumn->isVisible() ? _sidebarColumn->maximumWidth() : target;
  if (current == target) {
    // An animation still heading elsewhere would move the column off the target again at its next
    // step.
    if (_widthAnimation->state() == QAbstractAnimation::Running &&
        _widthAnimation->endValue().toInt() != target) {
      _widthAnimation->stop();
    }
    _sidebarColumn->setFixedWidth(target);
    _placeHandle();
    return;
  }
  // Already on its way there: a restart would begin the full duration again at each rebuild that
  // arrives meanwhile.
  if (_widthAnimation->state() == QAbstractAnimation::Running && _widthAnimation->endValue().toInt() == target) return;
  _widthAnimation->stop();
  _widthAnimation->setDuration(int(timings().sidebarWidthAnimation.count()));
  _widthAnimation->setStartValue(current);
  _widthAnimation->setEndValue(target);
  _widthAnimation->start();
}

void PosShell::_placeHandle() {
  if (!_handle) return;
  const bool show = navMode() == AppNavMode::desktop;
  _handle->setVisible(show);
  if (!show) return;
  // Taken from the fixed width, not the laid-out one, so the handle is right before the layout
  // catches up. It is centred on that edge, half over the sidebar and half over the page.
  const int edge = _sidebarColumn->geometry().x() + _sidebarColumn->maximumWidth();
  _handle->setGeometry(edge - handleWidth / 2, 0, handleWidth, height());
  _handle->raise();
}

void PosShell::_updatePanels() {
  const bool zelka = canShowZelkaPanel();
  const bool notifications = canShowNotificationsPanel();
  // A panel that loses its room or permission is closed for good, not just hidden: it does not
  // reopen by itself when the window grows again.
  if (!zelka) _zelkaOpen = false;
  if (!notifications) _notificationsOpen = false;
  _zelkaSlot->setVisible(zelka);
  _notificationsSlot->setVisible(notifications);
  _zelkaSlot->setFixedWidth(zelka && _zelkaOpen ? sidePanelWidth : 0);
  _notificationsSlot->setFixedWidth(notifications && _notificationsOpen ? sidePanelWidth : 0);
  // Right-aligned in its slot: the panel's right edge follows the slot's.
  _zelkaPanel->setGeometry(_zelkaSlot->maximumWidth() - sidePanelWidth, 0, sidePanelWidth, height());
  _notificationsPanel->setGeometry(_notificationsSlot->maximumWidth() - sidePanelWidth, 0, sidePanelWidth, height());
}

void PosShell::_updateBottomBar() {
  // The set-up banner belongs to the phone layout only, and needs a sign-in state to ask.
  const bool show = navMode() == AppNavMode::phone && _auth && StoreProductsSetupGate::shouldShowSetup(*_auth);
  auto* layout = _bottomBar->layout();
  // An existing banner is kept across rebuilds; the count test prevents a second one.
  if (show && layout->count() == 0) {
    // The bar is there exactly while the set-up is pending.
    auto* banner = new StoreProductsSetupBanner(_bottomBar);
    banner->setSetupPending(true);
    layout->addWidget(banner);
  } else if (!show) {
    // `takeAt` hands the layout item to the caller, and deleting the item does not delete its
    // widget, so both are released here.
    while (QLayoutItem* item = layout->takeAt(0)) {
      if (item->widget()) item->widget()->deleteLater();
      delete item;
    }
  }
  _bottomBar->setVisible(show);
  _bottomScope->setVisible(show);
}

// Publishes the shell's state and actions to the widgets below it. An action is filled in only
// where it applies: `openDrawer` on phones, the collapse toggle when docked, a panel's actions
// while that panel can be shown.
void PosShell::_updateScopes() {
  const AppNavMode mode = navMode();
  const bool zelka = canShowZelkaPanel();
  const bool notifications = canShowNotificationsPanel();
  QPointer<PosShell> self(this);
  auto act = [self](void (PosShell::*method)()) {
    // The action may be kept by a widget longer than the shell lives; the guarded pointer then
    // makes it do nothing.
    return PosShellScope::Action([self, method] {
      if (self) (self.data()->*method)();
    });
  };
  PosShellScope::Fields fields;
  if (mode == AppNavMode::phone) fields.openDrawer = act(&PosShell::openDrawer);
  fields.zelkaPanelOpen = zelka && _zelkaOpen;
  if (zelka) {
    fields.toggleZelkaPanel = act(&PosShell::toggleZelkaPanel);
    fields.openZelkaPanel = act(&PosShell::openZelkaPanel);
    fields.closeZelkaPanel = act(&PosShell::closeZelkaPanel);
  }
  fields.notificationsPanelOpen = notifications && _notificationsOpen;
  if (notifications) {
    fields.toggleNotificationsPanel = act(&PosShell::toggleNotificationsPanel);
    fields.closeNotificationsPanel = act(&PosShell::closeNotificationsPanel);
  }
  fields.sidebarCollapsed = isSidebarCollapsed();
  if (mode != AppNavMode::phone) fields.toggleSidebarCollapse = act(&PosShell::toggleSidebarCollapse);
  fields.navMode = mode;
  _scope->setFields(std::move(fields));
}

void PosShell::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _onWindowResized();
}

void PosShell::_onWindowResized() {
  const bool chrome = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  // Chrome can change while the navigation mode does not: from 800 x 500 to 950 x 500 both are
  // tablet navigation, but only the second is wide enough for desktop chrome. When neither
  // changed, placing panels and handle for the new height is enough.
  if (navMode() != _builtMode || chrome != _builtChrome) {
    _rebuild();
  } else {
    _updatePanels();
    _placeHandle();
  }
}

void PosShell::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The layout depends on the top-level window's size, not the shell's own, so that window is
  // watched too, and again if the shell turns up in another one.
  if (window() != _watchedWindow) {
    _watchedWindow = window();
    kit::followWindowResizes(_windowResizes, this, this, [this] { _onWindowResized(); });
  }
  if (navMode() != _builtMode) _rebuild();
  // What was built for this show (the sidebar, the column's width) is laid out by posted layout
  // requests, and the window's first paint can come before them: that frame would show the
  // page at the window's full width and the sidebar's list with a scroll bar. They are handled
  // now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void PosShell::_onAuthChanged() { _rebuild(); }

// The path is not part of `sidebarKey`, so a navigation updates the sidebar in place. An open
// drawer keeps the mode it was opened with and only moves its highlight.
void PosShell::locationChanged() {
  if (_sidebar) {
    _sidebar->setMode(sidebarMode());
    _sidebar->refreshActive();
  }
  if (_modalDrawer) _modalDrawer->refreshActive();
}

// ---- phone drawer ----

void PosShell::openDrawer() {
  // A second call while the drawer is open does nothing, so there is one at most.
  if (navMode() != AppNavMode::phone || _modalPanel) return;
  OverlayHost* host = OverlayHost::of(this);
  auto* panel = new QWidget();
  panel->setObjectName(QStringLiteral("pos_shell_drawer"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  auto* drawer = new AppSidebarDrawer(_controller->sidebarSession(), sidebarMode(), false, false, {}, panel);
  _controller->attachDrawer(drawer);
  column->addWidget(drawer);
  QPointer<PosShell> self(this);
  drawer->setDismissHandler([self] {
    if (self) self->closeDrawer();
  });
  _modalPanel = panel;
  _modalDrawer = drawer;
  host->addItem(panel, OverlayHost::OutsideClick::swallow, [self] {
    if (self) self->closeDrawer();
  }, QColor(0, 0, 0, 138));
  // At least 56 px of the page stay uncovered beside the drawer where the host has them: a 360 px
  // host gives 304, a 320 px one 264. The inner maximum keeps a very narrow host from producing a
  // negative width.
  const int width = std::min(modalDrawerWidth, std::max(0, host->width() - 56));
  panel->setGeometry(-width, 0, width, host->height());
  panel->show();
  panel->raise();
  // Owned by the panel, so closing the drawer in mid-slide ends the animation with it.
  auto* slide = new QPropertyAnimation(panel, "pos", panel);
  slide->setDuration(int(timings().sidebarWidthAnimation.count()));
  slide->setEasingCurve(QEasingCurve::OutCubic);
  slide->setStartValue(QPoint(-width, 0));
  slide->setEndValue(QPoint(0, 0));
  slide->start(QAbstractAnimation::DeleteWhenStopped);
  _controller->drawerOpened();
}

void PosShell::closeDrawer() {
  QPointer<QWidget> panel = _modalPanel;
  // Cleared before the panel is removed, so a nested call returns early instead of removing it
  // twice.
  _modalPanel = nullptr;
  _modalDrawer = nullptr;
  if (!panel) return;
  if (OverlayHost* host = OverlayHost::find(panel)) {
    host->removeItem(panel);
  } else {
    panel->deleteLater();
  }
}

// ---- sidebar gestures ----

std::optional<double> PosShell::_takeDragVelocity() {
  const QList<std::pair<qint64, double>> samples = std::exchange(_dragSamples, {});
  const qint64 end = _dragClock.isValid() ? _dragClock.elapsed() : 0;
  _dragClock.invalidate();
  if (samples.size() < 2) return std::nullopt;
  // The movement of the last stretch of the drag, over its duration: a pointer that stopped
  // before the release ends at 0 px/s.
  double distance = 0;
  qint64 first = end;
  for (const auto& [at, dx] : samples) {
    if (end - at > velocityWindowMs) continue;
    distance += dx;
    first = std::min(first, at);
  }
  // The floor of 8 ms avoids dividing by zero and keeps a movement right at the release from
  // giving a huge speed.
  const qint64 span = std::max<qint64>(end - first, 8);
  return distance * 1000.0 / double(span);
}

std::function<QWidget*(QWidget* shellNavigator)> PosShell::factory() {
  return [](QWidget* shellNavigator) -> QWidget* {
    auto* shell = new PosShell(shellNavigator);
    // The router asks for its shell while it is being built, so it is found through instance().
    if (AppRouter* router = AppRouter::instance()) {
      QObject::connect(router, &AppRouter::locationChanged, shell, &PosShell::locationChanged);
    }
    return shell;
  };
}

// Stored first, then rebuilt: the collapse state is part of the sidebar's key, so the drawer is
// replaced at once while the column slides to its new width.
void PosShell::toggleSidebarCollapse() {
  if (navMode() == AppNavMode::tablet) {
    _tabletExpanded = !_tabletExpanded;
  } else {
    _collapsed = !_collapsed;
  }
  _persistSidebarPrefs();
  _rebuild();
}

void PosShell::dragSidebarEdge(double dx) {
  if (navMode() != AppNavMode::desktop) return;
  if (_collapsed) {
    // A collapsed sidebar opens on one movement of more than 4 px to the right; smaller ones are
    // not added up. It opens at the minimum width whatever the movement's size, and needs
    // `_rebuild` because the expanded sidebar is a different widget.
    if (dx <= 4) return;
    _collapsed = false;
    _dragging = true;
    _sidebarWidth = minSidebarWidth;
    _rebuild();
    return;
  }
  _dragging = true;
  // Clamped at each movement, so the stored width never leaves its range during a drag.
  _sidebarWidth = clampWidth(_sidebarWidth + dx);
  _applyColumnWidth();
}

void PosShell::endSidebarDrag(std::optional<double> velocity) {
  if (navMode() != AppNavMode::desktop) return;
  // Cleared before the rebuild, so the column may animate to its final width again.
  _dragging = false;
  // Only a quick leftward release near the narrow end collapses: at width 200, a velocity of -300
  // does, while -150, or none, leaves it open.
  if (!_collapsed && _sidebarWidth <= 204 && velocity && *velocity < -200) _collapsed = true;
  _persistSidebarPrefs();
  _rebuild();
}

void PosShell::_persistSidebarPrefs() {
  QSettings& settings = Preferences::settings();
  settings.setValue(kWidthKey, _sidebarWidth);
  Preferences::setFlag(kCollapsedKey, _collapsed);
  Preferences::setFlag(kTabletExpandedKey, _tabletExpanded);
}

void PosShell::_restoreSidebarPrefs() {
  // A missing key leaves the member's initial value in place. The width must parse as a number and
  // is clamped again, since the stored value may lie outside the present limits.
  QSettings& settings = Preferences::settings();
  if (settings.contains(kWidthKey)) {
    bool ok = false;
    const double width = settings.value(kWidthKey).toDouble(&ok);
    if (ok) _sidebarWidth = clampWidth(width);
  }
  if (Preferences::contains(kCollapsedKey)) _collapsed = Preferences::flag(kCollapsedKey);
  if (Preferences::contains(kTabletExpandedKey)) _tabletExpanded = Preferences::flag(kTabletExpandedKey);
}

// ---- side panels ----

void PosShell::openZelkaPanel() {
  if (!canShowZelkaPanel() || _zelkaOpen) return;
  _zelkaOpen = true;
  // The two panels exclude each other: opening one closes the other, here and in both toggles.
  _notificationsOpen = false;
  // Runs before `_updateScopes` because it may still clear the open flags that are published
  // there.
  _updatePanels();
  _updateScopes();
  _controller->shellRebuilt();
}

void PosShell::toggleZelkaPanel() {
  if (!canShowZelkaPanel()) return;
  _zelkaOpen = !_zelkaOpen;
  if (_zelkaOpen) _notificationsOpen = false;
  _updatePanels();
  _updateScopes();
  _controller->shellRebuilt();
}

void PosShell::closeZelkaPanel() {
  // Permission is not asked here: closing must work even after the panel may no longer be shown.
  if (!_zelkaOpen) return;
  _zelkaOpen = false;
  _updatePanels();
  _updateScopes();
  _controller->shellRebuilt();
}

void PosShell::toggleNotificationsPanel() {
  if (!canShowNotificationsPanel()) return;
  _notificationsOpen = !_notificationsOpen;
  if (_notificationsOpen) _zelkaOpen = false;
  _updatePanels();
  _updateScopes();
  _controller->shellRebuilt();
}

void PosShell::closeNotificationsPanel() {
  if (!_notificationsOpen) return;
  _notificationsOpen = false;
  _updatePanels();
  _updateScopes();
  _controller->shellRebuilt();
}

}  // namespace tavoro
