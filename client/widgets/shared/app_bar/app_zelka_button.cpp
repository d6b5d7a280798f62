/*
 * Shows the button according to the current role and modules, and opens the panel or the chat page
 * on a press. Nothing here listens for sign-in changes, so visibility is only as fresh as the last
 * refresh().
 */
#include "widgets/shared/app_bar/app_zelka_button.h"

#include "app/services/app_navigation.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/states/shell_scopes.h"

namespace tavoro {

AppZelkaButton::AppZelkaButton(QColor iconColor, QWidget* parent) : ChromeSlot(parent) {
  setObjectName(QStringLiteral("app_zelka_button_slot"));
  _button = new CompactIconButton(AppIcon::autoAwesome, 22, 40, this);
  _button->setObjectName(QStringLiteral("app_zelka_button"));
  _button->setIconColor(iconColor);
  _button->setToolTip(QStringLiteral("ZELKA"));
  _button->setAccessibleName(QStringLiteral("ZELKA"));
  connect(_button, &QToolButton::clicked, this, &AppZelkaButton::onPressed);
  setContent(_button);
  refresh();
}

// Hides QWidget::isVisible() in this class; it tells whether the button is allowed, not whether it
// is on screen.
bool AppZelkaButton::isVisible() { return PackageModuleHelper::showZelka(AuthStateView::roleName()); }

void AppZelkaButton::refresh() { setRenders(isVisible()); }

void AppZelkaButton::onPressed() {
  // Asked on each press, so the shell's present offer decides between panel and page.
  if (auto toggle = PosShellScope::toggleZelkaPanelOf(this)) {
    toggle();
    return;
  }
  if (AppNavigation* navigation = AppNavigation::instance()) navigation->push(chatPath);
}

}  // namespace tavoro
