/*
 * Two compact icon buttons for leaving a page, alike except for icon, name and texts. A click runs
 * the action given at construction, or else pops the current page through the navigation service.
 */
#include "widgets/shared/app_bar/app_back_button.h"

#include "app/services/app_navigation.h"

namespace tavoro {

namespace {
// Does nothing when there is no navigation instance or no page to go back to, so a click on the
// first page is harmless.
void popIfPossible() {
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation && navigation->canPop()) navigation->pop();
}
}  // namespace

AppBackButton::AppBackButton(std::function<void()> onPressed, QColor iconColor, QWidget* parent)
    : CompactIconButton(AppIcon::chevronLeft, 24, 40, parent), _onPressed(std::move(onPressed)) {
  setObjectName(QStringLiteral("app_back_button"));
  setToolTip(QStringLiteral("Back"));
  setAccessibleName(QStringLiteral("Back"));
  setIconColor(iconColor);
  connect(this, &QToolButton::clicked, this, [this] {
    // A given action replaces the pop entirely; it has to leave the page itself if that is wanted.
    if (_onPressed) {
      _onPressed();
      return;
    }
    popIfPossible();
  });
}

AppCloseButton::AppCloseButton(std::function<void()> onPressed, QColor iconColor, QWidget* parent)
    : CompactIconButton(AppIcon::close, 24, 40, parent), _onPressed(std::move(onPressed)) {
  setObjectName(QStringLiteral("app_close_button"));
  setToolTip(QStringLiteral("Close"));
  setAccessibleName(QStringLiteral("Close"));
  setIconColor(iconColor);
  connect(this, &QToolButton::clicked, this, [this] {
    if (_onPressed) {
      _onPressed();
      return;
    }
    popIfPossible();
  });
}

}  // namespace tavoro
