/*
 * Builds the app's navigation sidebar as a docked side pane, which may shrink to an icon rail, or
 * as a modal drawer that is dismissed on a choice. Session and mode go into buildSidebarMenu, and
 * _rebuild turns the resulting menu into a header, a scrolling list of tiles and groups, and
 * optional bottom rows. Tiles and rail flyouts both report to _choose, which either navigates or
 * starts the sign-out. The current path is pulled, not pushed: refreshActive reads it from
 * AppNavigation and must run again after the path changes. Dismissing may destroy the drawer, so
 * code that continues afterwards holds a QPointer to it or a local copy of what it needs.
 */
#include "widgets/shared/drawers/app_sidebar_drawer.h"
#include "widgets/shared/kit_context.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/first_paint.h"
#include "app/services/app_navigation.h"
#include "shared/helpers/role_helper.h"
#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/delayed_tool_tip.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/drawers/sidebar_flyout.h"
#include "widgets/shared/drawers/sidebar_group_body.h"
#include "widgets/shared/drawers/sidebar_tile.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/pos_company_logo.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

namespace {

class Divider : public QWidget {
 public:
  explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ColorsConfig::sidebarDivider()); }
};

// The question before sign-out.
QCoro::Task<void> askLogout(QPointer<QWidget> context, std::function<void(bool)> done) {
  // Stays empty when the context widget is already gone; no dialog is shown then, but done still
  // runs.
  std::optional<bool> answer;
  if (context)
    answer = co_await showWarningDialog(context, QStringLiteral("Logout"),
                                        QStringLiteral("Are you sure you want to logout?"));
  // An empty optional does not equal true, so a missing answer counts as "no" and the caller still
  // gets its one callback.
  done(answer == true);
}

// Wraps the raw pointer in a QPointer before the coroutine starts, because the widget may be
// destroyed before the question has been answered.
void defaultLogoutConfirm(QWidget* context, std::function<void(bool)> done) {
  runDetached(askLogout(QPointer<QWidget>(context), std::move(done)), QStringLiteral("asking before the sign-out"));
}

// One slot shared by all drawers, created on first use with the dialog as its default. It is
// returned by reference so that setLogoutConfirm can assign to it.
AppSidebarDrawer::LogoutConfirm& confirmSlot() {
  static AppSidebarDrawer::LogoutConfirm confirm = defaultLogoutConfirm;
  return confirm;
}

}  // namespace

// An empty function restores the default dialog. The slot is therefore never empty, and
// _startLogout can call it without a check.
void AppSidebarDrawer::setLogoutConfirm(LogoutConfirm confirm) {
  confirmSlot() = confirm ? std::move(confirm) : LogoutConfirm(defaultLogoutConfirm);
}

AppSidebarDrawer::LogoutConfirm AppSidebarDrawer::logoutConfirm() { return confirmSlot(); }

// A modal drawer drops the collapse callback here, so it never gets a collapse button. The compact
// state starts from the collapsed flag alone, since the final width is not known yet; resizeEvent
// corrects it later.
AppSidebarDrawer::AppSidebarDrawer(SidebarSession session, AppSidebarMode mode, bool docked, bool collapsed,
                                   std::function<void()> onToggleCollapse, QWidget* parent)
    : QFrame(parent),
      _session(std::move(session)),
      _mode(mode),
      _docked(docked),
      _collapsed(collapsed),
      _compact(collapsed),
      _onToggleCollapse(docked ? std::move(onToggleCollapse) : std::function<void()>{}) {
  setObjectName(QStringLiteral("app_sidebar_drawer"));
  setAccessibleName(QStringLiteral("Navigation"));
  setAutoFillBackground(false);
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(0);
  _rebuild();
  // After the first frame (the signal is emitted once that paint has ended).
  QPointer<AppSidebarDrawer> self(this);
  onFirstPaint(this, [self] {
    QTimer::singleShot(0, self.data(), [self] {
      if (self) emit self->storeCountWanted();
    });
  });
}

AppSidebarDrawer::~AppSidebarDrawer() = default;

// Rebuilds as little as the change allows. A new role, module set, label or zero-stock setting can
// alter the menu and forces a full rebuild; anything else, such as another store name or store
// count, replaces just the header and leaves the tiles and the scroll position alone.
void AppSidebarDrawer::setSession(const SidebarSession& session) {
  if (session == _session) return;
  // Compared before the assignment below, which overwrites the old values.
  const bool menuChanged = session.role != _session.role || session.modules != _session.modules ||
                           session.moduleLabels != _session.moduleLabels ||
                           session.autoCompleteZeroStockOrder != _session.autoCompleteZeroStockOrder;
  _session = session;
  if (menuChanged) {
    _rebuild();
  } else {
    _rebuildHeader();
  }
}

void AppSidebarDrawer::setSignOut(SignOut signOut) { _signOut = std::move(signOut); }

void AppSidebarDrawer::setMode(AppSidebarMode mode) {
  if (_mode == mode) return;
  _mode = mode;
  _rebuild();
}

void AppSidebarDrawer::setDismissHandler(std::function<void()> dismiss) { _dismiss = std::move(dismiss); }

QString AppSidebarDrawer::_currentPath() const {
  AppNavigation* nav = AppNavigation::instance();
  return nav ? nav->currentPath() : QString();
}

void AppSidebarDrawer::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // Two causes make the layout compact: the collapsed flag, or a width below the limit. A rebuild
  // happens only when the result flips, so resizing on one side of the limit creates no new
  // widgets.
  const bool compact = _collapsed || width() < RailMetrics::compactBelow;
  if (compact != _compact) {
    _compact = compact;
    _rebuild();
  }
}

void AppSidebarDrawer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ColorsConfig::sidebarBgColor());
  if (_docked) {
    // The edge is optional and drawn in the last pixel column: at a width of 240 it fills x = 239.
    if (auto edge = ColorsConfig::sidebarEdge()) p.fillRect(QRect(width() - 1, 0, 1, height()), *edge);
  }
}

QWidget* AppSidebarDrawer::_divider(QWidget* parent) const {
  auto* holder = new QWidget(parent);
  auto* row = new QHBoxLayout(holder);
  const int inset = _compact ? 12 : 16;
  row->setContentsMargins(inset, 0, inset, 0);
  row->addWidget(new Divider(holder));
  return holder;
}

// Creates the whole content anew from the session, the mode and the compact flag. The expanded
// state of groups is kept outside the content and is not cleared, so open groups stay open across
// a rebuild, while the scroll area is new and starts at the top.
void AppSidebarDrawer::_rebuild() {
  SidebarMenuInput input;
  input.role = _session.role;
  input.modules = _session.modules;
  input.labels = _session.moduleLabels;
  input.autoCompleteZeroStockOrder = _session.autoCompleteZeroStockOrder;
  input.mode = _mode;
  _menu = buildSidebarMenu(input);
  // Both lists point into the content that is about to go, so they are emptied before the new
  // tiles register themselves.
  _tiles.clear();
  _groupHeaders.clear();

  if (_content) {
    _column->removeWidget(_content);
    _content->hide();
    // Deletion waits for the event loop because a rebuild can be set off by a click on one of
    // these widgets, whose handler is then still running. Hiding it first keeps the old content
    // from showing over the new one.
    _content->deleteLater();
  }
  _content = new QWidget(this);
  auto* column = new QVBoxLayout(_content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _column->addWidget(_content);

  _header = _buildHeader();
  column->addWidget(_header);
  column->addWidget(_divider(_content));

  _scroll = new QScrollArea(_content);
  _scroll->setObjectName(QStringLiteral("sidebar_scroll"));
  // Its tiles take the keyboard themselves: the pane is no Tab stop (a focused pane and its
  // viewport both said they had the focus).
  _scroll->setFocusPolicy(Qt::NoFocus);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
  _scroll->viewport()->setAutoFillBackground(false);
  auto* list = new QWidget(_scroll);
  list->setAutoFillBackground(false);
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(0, 8, 0, 8);
  listColumn->setSpacing(0);
  for (const SidebarMenuItem& item : _menu.items) {
    switch (item.kind) {
      case SidebarMenuItem::Kind::entry:
        listColumn->addWidget(_navTile(item.entry, false, list));
        break;
      case SidebarMenuItem::Kind::group:
        // A group without children yields null and leaves no empty header in the list.
        if (QWidget* group = _navGroup(item, list)) listColumn->addWidget(group);
        break;
      case SidebarMenuItem::Kind::divider: {
        auto* gap = new QWidget(list);
        auto* gapColumn = new QVBoxLayout(gap);
        gapColumn->setContentsMargins(0, 8, 0, 8);
        gapColumn->addWidget(_divider(gap));
        listColumn->addWidget(gap);
        break;
      }
    }
  }
  listColumn->addSpacing(16);
  // Takes the spare height, so a short menu stays at the top instead of spreading over the pane.
  listColumn->addStretch(1);
  _scroll->setWidget(list);
  list->setAutoFillBackground(false);  // setWidget turns it on: the sidebar colour must show through
  column->addWidget(_scroll, 1);

  // This sign-out tile sits below the scroll area, so it stays in view however long the menu is.
  if (_menu.standaloneLogout) {
    column->addWidget(_divider(_content));
    auto* holder = new QWidget(_content);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 4, 0, 4);
    holderColumn->addWidget(_navTile(sidebarLogoutEntry(), false, holder));
    column->addWidget(holder);
  }
  if (QWidget* collapse = _buildCollapseButton()) column->addWidget(collapse);
  // New tiles do not know the current path yet, so this comes after the last one has been
  // registered.
  refreshActive();
}

void AppSidebarDrawer::_rebuildHeader() {
  if (!_header || !_content) return;
  // The cast relies on _rebuild having given the content a QVBoxLayout; another layout type there
  // must be changed here too.
  auto* column = static_cast<QVBoxLayout*>(_content->layout());
  QWidget* fresh = _buildHeader();
  column->replaceWidget(_header, fresh);
  _header->hide();
  _header->deleteLater();
  _header = fresh;
}

// Both conditions are needed: an admin with one accessible store has nothing to switch to, and
// other roles may not switch even with several.
bool AppSidebarDrawer::_canSwitchStore() const {
  return RoleHelper::isAdmin(_session.role) && _session.accessibleStoreCount > 1;
}

QWidget* AppSidebarDrawer::_buildHeader() {
  // A press switches the store where the role and the store count allow it.
  auto* header = new PressArea(_content);
  header->setObjectName(QStringLiteral("sidebar_header"));
  const bool canSwitch = _canSwitchStore();
  header->setCursor(canSwitch ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Without the right to switch, the header is no Tab stop, so keyboard users do not land on
  // something that does nothing.
  header->setFocusPolicy(canSwitch ? Qt::TabFocus : Qt::NoFocus);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(_compact ? 12 : 16, 20, _compact ? 12 : 16, 16);
  row->setSpacing(12);

  // A blank name, including one of spaces only, falls back to the fixed text; otherwise the outer
  // spaces are cut.
  const QString company =
      _session.companyName.trimmed().isEmpty() ? QStringLiteral("TAVORO") : _session.companyName.trimmed();
  header->setAccessibleName(canSwitch ? QStringLiteral("Switch store") : company);
  auto* logo = new PosCompanyLogo(_session.companyLogo, _session.companyLogoVersion, 28, header);
  if (_compact) {
    row->addStretch(1);
    row->addWidget(logo);
    row->addStretch(1);
    if (canSwitch) {
      header->setToolTip(QStringLiteral("Switch store"));
      DelayedToolTip::install(header, &Timings::sidebarTooltipDelay);
    }
  } else {
    row->addWidget(logo);
    auto* names = new QVBoxLayout();
    names->setSpacing(2);
    auto* companyLabel = new QLabel(header);
    companyLabel->setObjectName(QStringLiteral("sidebar_company_name"));
    QFont cf = companyLabel->font();
    cf.setPixelSize(18);
    cf.setBold(!_docked);
    companyLabel->setFont(cf);
    // The name takes the primary colour in the minimal style or in the dark theme, and white in
    // the remaining cases.
    const bool accentName = ColorsConfig::sidebarStyle == AppSidebarStyle::minimal || kit::isDark();
    companyLabel->setStyleSheet(
        QStringLiteral("color:%1;").arg((accentName ? ColorsConfig::dynamicPrimary() : QColor(Qt::white)).name()));
    companyLabel->setText(company);
    companyLabel->setMinimumWidth(0);
    // The layout ignores the text's own width, so a long company name is cut off rather than
    // pushing the switch icon out of the row.
    companyLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addWidget(companyLabel);
    const QString storeName = _session.storeName.trimmed();
    if (!storeName.isEmpty()) {
      auto* storeLabel = new QLabel(_session.storeName, header);
      storeLabel->setObjectName(QStringLiteral("sidebar_store_name"));
      QFont sf = storeLabel->font();
      sf.setPixelSize(12);
      storeLabel->setFont(sf);
      // The HexArgb form keeps the colour's alpha, which the plain name() would drop.
      storeLabel->setStyleSheet(QStringLiteral("color:%1;").arg(ColorsConfig::sidebarForeground().name(QColor::HexArgb)));
      storeLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      names->addWidget(storeLabel);
    }
    row->addLayout(names, 1);
    if (canSwitch) {
      auto* swap = new AppIconView(AppIcon::swapHorizontal, 24, header);
      swap->setObjectName(QStringLiteral("sidebar_store_switch"));
      swap->setColor(ColorsConfig::sidebarMuted());
      // Presses on the icon fall through to the header, which handles the click.
      swap->setAttribute(Qt::WA_TransparentForMouseEvents);
      row->addWidget(swap);
    }
  }
  connect(header, &QAbstractButton::clicked, this, [this] {
    // The header stays clickable for everyone, and only its cursor and focus differ, so this check
    // is what stops a press where switching is not allowed.
    if (!_canSwitchStore()) return;
    _dismissOverlay();
    if (AppNavigation* nav = AppNavigation::instance()) nav->go(QStringLiteral("/store-selection"));
  });
  return header;
}

// Returns null for a modal drawer or when no callback was given, and the caller then adds no row.
// The button changes no state itself; it just passes the press to the owner's callback.
QWidget* AppSidebarDrawer::_buildCollapseButton() {
  if (!_docked || !_onToggleCollapse) return nullptr;
  auto* holder = new QWidget(_content);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(_divider(holder));
  auto* row = new QHBoxLayout();
  const int pad = _compact ? 10 : 12;
  row->setContentsMargins(pad, pad, pad, pad);
  auto* button = new QToolButton(holder);
  button->setObjectName(QStringLiteral("sidebar_collapse"));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setIconSize(QSize(20, 20));
  button->setIcon(AppIcons::icon(_compact ? AppIcon::sidebarExpand : AppIcon::sidebarCollapse, ColorsConfig::sidebarForeground()));
  // Icon and tip name what a press will do, not the present state: a compact rail offers "Expand
  // sidebar". The accessible name is read back from the tip, so it has to be set afterwards.
  button->setToolTip(_compact ? QStringLiteral("Expand sidebar") : QStringLiteral("Collapse sidebar"));
  button->setAccessibleName(button->toolTip());
  button->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:%1px;padding:4px;}"
                                       "QToolButton:hover{background:%2;}")
                            .arg(kit::radius)
                            .arg(ColorsConfig::sidebarHoverBg().name(QColor::HexArgb)));
  if (_compact) {
    row->addStretch(1);
    row->addWidget(button);
    row->addStretch(1);
  } else {
    row->addStretch(1);
    row->addWidget(button);
  }
  column->addLayout(row);
  connect(button, &QToolButton::clicked, this, [this] {
    if (_onToggleCollapse) _onToggleCollapse();
  });
  return holder;
}

// Makes one clickable entry, registers it for refreshActive and returns the padded holder around
// it, not the tile. Sizes depend on docked or modal; an indented child starts at 28 px in both,
// against 12 px docked and 16 px modal at the top level.
QWidget* AppSidebarDrawer::_navTile(const SidebarNavChild& child, bool indented, QWidget* parent) {
  SidebarTile::Look look;
  if (_docked) {
    look.iconOnly = _compact;
    look.leftPadding = indented ? 28 : 12;
  } else {
    look.height = RailMetrics::modalTileHeight;
    look.iconSize = indented ? 20 : 24;
    look.labelSize = 16;
    look.leftPadding = indented ? 28 : 16;
    look.rightPadding = 16;
    look.gap = indented ? 16 : 12;
  }
  auto* tile = new SidebarTile(child.icon, child.label, look, parent);
  tile->setObjectName(child.isLogout ? QStringLiteral("sidebar_logout") : QStringLiteral("sidebar_item:") + child.route);
  if (child.color) tile->setOwnColor(child.color);
  // An icon-only tile shows no label, so the label moves into a delayed tool tip.
  if (look.iconOnly) {
    tile->setToolTip(child.label);
    DelayedToolTip::install(tile, &Timings::sidebarTooltipDelay);
  }
  _tiles.append({tile, child});
  // The entry is captured by value, because the menu it came from is replaced on the next rebuild
  // and the sign-out entry is not part of that menu's items.
  connect(tile, &QAbstractButton::clicked, this, [this, child] { _choose(child); });
  auto* holder = new QWidget(parent);
  auto* row = new QHBoxLayout(holder);
  const int side = _docked ? (_compact ? 10 : 8) : 8;
  row->setContentsMargins(side, 1, side, 1);
  row->addWidget(tile);
  return holder;
}

// Shows a group in one of two ways. On the docked rail it is a single anchor whose children open
// in a flyout; elsewhere, including a narrow modal drawer, it is a header tile with a foldable
// body of indented tiles.
QWidget* AppSidebarDrawer::_navGroup(const SidebarMenuItem& group, QWidget* parent) {
  if (group.children.isEmpty()) return nullptr;
  if (_compact && _docked) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(10, 1, 10, 1);
    // The flyout's children never enter the tile list, so the anchor gets its own path matcher,
    // and its choices go through _choose like those of the tiles.
    auto* anchor = new CollapsedNavGroup(
        group.icon, group.label, group.children,
        [](const QString& path, const SidebarNavChild& c) { return sidebarChildMatchesPath(path, c); },
        [this](const SidebarNavChild& c) { _choose(c); }, _scroll, holder);
    anchor->setObjectName(QStringLiteral("sidebar_group:") + group.label);
    row->addWidget(anchor);
    return holder;
  }
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  SidebarTile::Look look;
  look.chevron = true;
  look.activeFillIsHover = true;
  if (!_docked) {
    look.height = RailMetrics::modalTileHeight;
    look.iconSize = 24;
    look.labelSize = 16;
    look.leftPadding = 16;
    look.rightPadding = 16;
  }
  auto* header = new SidebarTile(group.icon, group.label, look, box);
  header->setObjectName(QStringLiteral("sidebar_group:") + group.label);
  auto* headerRow = new QHBoxLayout();
  headerRow->setContentsMargins(8, 1, 8, 1);
  headerRow->addWidget(header);
  column->addLayout(headerRow);
  auto* body = new SidebarGroupBody(box);
  body->setObjectName(QStringLiteral("sidebar_group_body:") + group.label);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(0);
  for (const SidebarNavChild& c : group.children) bodyColumn->addWidget(_navTile(c, true, body));
  column->addWidget(body);
  const int key = int(group.group);
  // A group not yet toggled has no entry and starts folded. The child tiles are built even then,
  // so that unfolding needs no rebuild.
  const bool expanded = _expanded.value(key, false);
  body->setExpanded(expanded, false);
  header->setExpanded(expanded);
  _groupHeaders.append({header, group});
  connect(header, &QAbstractButton::clicked, this, [this, key, header, body] {
    const bool now = !_expanded.value(key, false);
    _expanded[key] = now;
    header->setExpanded(now, true);
    body->setExpanded(now, true);
    // Has to follow the header's change, since refreshActive reads its expanded state. With a
    // child on the current path, opening the group switches the header's active mark off and
    // leaves it to the child tile; folding switches it back on.
    refreshActive();
  });
  return box;
}

// Recomputes the active marks from the current path without creating widgets. With no navigation
// instance the path is an empty string, and matching runs on that.
void AppSidebarDrawer::refreshActive() {
  const QString path = _currentPath();
  for (auto& [tile, child] : _tiles) {
    if (tile) tile->setActive(sidebarChildMatchesPath(path, child));
  }
  for (auto& [header, group] : _groupHeaders) {
    if (!header) continue;
    // The header takes the active colour when a child is active; the fill only while folded.
    header->setActive(sidebarGroupMatchesPath(path, group) && !header->isExpanded());
  }
  if (_content) {
    // Rail anchors are in neither list, so they are looked up in the content and just asked to
    // repaint.
    for (auto* anchor : _content->findChildren<CollapsedNavGroup*>()) anchor->update();
  }
}

void AppSidebarDrawer::_choose(const SidebarNavChild& child) {
  if (child.isLogout) {
    _startLogout();
  } else {
    _navigate(child.route);
  }
}

void AppSidebarDrawer::_dismissOverlay() {
  if (_docked) return;
  if (_dismiss) _dismiss();
}

// The path is read and the QPointer taken before the overlay is dismissed, since that may end the
// drawer's life.
void AppSidebarDrawer::_navigate(const QString& path) {
  QPointer<AppSidebarDrawer> self(this);
  const QString current = _currentPath();
  _dismissOverlay();
  // Choosing the page already shown still closes a modal drawer, but it neither navigates nor
  // emits navigated.
  if (path == current) return;
  if (AppNavigation* nav = AppNavigation::instance()) nav->go(path);
  if (self) emit self->navigated(path);
}

void AppSidebarDrawer::_startLogout() {
  if (_loggingOut) return;
  // Set before the question is asked, so a second press while the dialog is open does nothing. A
  // "no" clears it below, a "yes" clears it at the end of _logout. A replacement confirm function
  // must therefore always call back, or this drawer cannot start another sign-out.
  _loggingOut = true;
  QPointer<AppSidebarDrawer> self(this);
  confirmSlot()(this, [self](bool confirmed) {
    // The answer can arrive after the drawer is gone; then nothing is signed out and no signal is
    // sent.
    if (!self) return;
    if (!confirmed) {
      self->_loggingOut = false;
      emit self->logoutFinished(false);
      return;
    }
    runDetached(self->_logout(), QStringLiteral("signing out from the sidebar"));
  });
}

QCoro::Task<void> AppSidebarDrawer::_logout() {
  QPointer<AppSidebarDrawer> self(this);
  // The modal drawer goes away with its overlay; the sign-out carries on without it.
  const SignOut signOut = _signOut;
  _dismissOverlay();
  // The callable is a local of this coroutine, so it outlives the wait even if the drawer and its
  // own copy are destroyed. Without a handler the step is skipped and the sign-out still reports
  // as finished.
  if (signOut) co_await signOut();
  // Checked after the wait: the flag and the signal belong to a drawer that may no longer exist.
  if (self) {
    self->_loggingOut = false;
    emit self->logoutFinished(true);
  }
}

}  // namespace tavoro
