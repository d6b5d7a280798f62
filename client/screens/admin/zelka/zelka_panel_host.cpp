/*
 * Places a page and the assistant panel side by side and publishes the panel's state and actions
 * through a shell scope. The open, toggle and close calls only change the open flag; _refresh then
 * derives the slot's width, the panel's position and the scope's fields from it. Resizes, shows
 * and sign-in changes run the same _refresh, so these never drift apart.
 */
#include "screens/admin/zelka/zelka_panel_host.h"

#include "app/layout/app_layout.h"
#include "locator.h"
#include "screens/admin/zelka/zelka_side_panel.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/states/auth_state.h"
#include "shared/states/shell_scopes.h"
#include "widgets/shared/kit_context.h"

#include <QEvent>
#include <QHBoxLayout>

namespace tavoro {

ZelkaPanelHost::ZelkaPanelHost(QWidget* page, QWidget* parent)
    : QWidget(parent), _auth(Locator::instance().find<AuthState>()), _page(page) {
  setObjectName(QStringLiteral("zelka_panel_host"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The host becomes the page's parent. Without a page, a stretch fills its place and keeps the
  // slot at the right edge.
  if (_page) {
    _page->setParent(this);
    row->addWidget(_page, 1);
  } else {
    row->addStretch(1);
  }
  _slot = new QWidget(this);
  _slot->setObjectName(QStringLiteral("zelka_panel_host_slot"));
  _slot->setFixedWidth(0);
  // The slot has no layout, so _refresh has to position the panel by hand.
  _panel = new ZelkaSidePanel(_slot);
  row->addWidget(_slot);
  _scope = PosShellScope::provide(this);
  if (_auth) connect(_auth, &AuthState::changed, this, &ZelkaPanelHost::_refresh);
  _refresh();
}

bool ZelkaPanelHost::canShowPanel() const {
  const QString role = _auth && _auth->user() && _auth->user()->role && _auth->user()->role->name
                           ? *_auth->user()->role->name
                           : QString();
  return AppLayout::useDesktopChrome(AppLayout::viewSize(this)) && PackageModuleHelper::showZelka(role);
}

void ZelkaPanelHost::openPanel() {
  if (!canShowPanel() || _open) return;
  _open = true;
  _refresh();
}

void ZelkaPanelHost::togglePanel() {
  if (!canShowPanel()) return;
  _open = !_open;
  _refresh();
}

void ZelkaPanelHost::closePanel() {
  if (!_open) return;
  _open = false;
  _refresh();
}

void ZelkaPanelHost::_refresh() {
  const bool can = canShowPanel();
  // Losing the right to show the panel also closes it: after narrowing the window and widening it
  // again, it stays closed until it is opened anew.
  if (!can) _open = false;
  _slot->setVisible(can);
  _slot->setFixedWidth(can && _open ? panelWidth : 0);
  // Uses maximumWidth because setFixedWidth changes it at once, while width() may lag behind the
  // layout. Open gives x = 380 - 380 = 0; closed gives 0 - 380 = -380, outside the slot, with the
  // panel's own width unchanged.
  _panel->setGeometry(_slot->maximumWidth() - panelWidth, 0, panelWidth, height());

  // The scope's actions can be copied and kept, so they hold a guarded pointer and do nothing once
  // the host has gone.
  QPointer<ZelkaPanelHost> self(this);
  auto act = [self](void (ZelkaPanelHost::*method)()) {
    return PosShellScope::Action([self, method] {
      if (self) (self.data()->*method)();
    });
  };
  PosShellScope::Fields fields;
  fields.zelkaPanelOpen = can && _open;
  if (can) {
    fields.toggleZelkaPanel = act(&ZelkaPanelHost::togglePanel);
    fields.openZelkaPanel = act(&ZelkaPanelHost::openPanel);
    fields.closeZelkaPanel = act(&ZelkaPanelHost::closePanel);
  }
  fields.navMode = AppLayout::navMode(AppLayout::viewSize(this));
  _scope->setFields(std::move(fields));
}

void ZelkaPanelHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _refresh();
}

void ZelkaPanelHost::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The host can be moved to another window between shows, so the resize watch is renewed only
  // when the window differs.
  if (window() != _watchedWindow) {
    _watchedWindow = window();
    kit::followWindowResizes(_windowResizes, this, this, [this] { _refresh(); });
  }
  _refresh();
}

}  // namespace tavoro
