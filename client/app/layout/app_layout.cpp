/*
 * Sorts a window size into a navigation mode and, separately, into desktop or phone-style
 * presentation. `navMode` and `useDesktopChrome` make the decisions; the view tests further down
 * are derived from them, so a changed limit moves them together.
 */
#include "app/layout/app_layout.h"

#include <QWidget>

#include <algorithm>

namespace tavoro {

namespace {
double shortestSide(QSizeF size) { return std::min(size.width(), size.height()); }
}  // namespace

QSizeF AppLayout::viewSize(const QWidget* widget) {
  if (!widget) return {};
  return QSizeF(widget->window()->size());
}

AppNavMode AppLayout::navMode(QSizeF size) {
  // Width decides: 599 x 900 is phone, 600 x 400 already tablet, 1100 x 400 desktop.
  if (size.width() < phoneLimit && shortestSide(size) < phoneLimit) return AppNavMode::phone;
  if (size.width() >= desktopNavigationWidth) return AppNavMode::desktop;
  return AppNavMode::tablet;
}

bool AppLayout::isPhoneNav(QSizeF size) { return navMode(size) == AppNavMode::phone; }

bool AppLayout::isTabletFormFactor(QSizeF size) {
  return shortestSide(size) >= tabletFormFactorSide && navMode(size) == AppNavMode::tablet;
}

bool AppLayout::isWide(QSizeF size) { return size.width() >= wideWidth; }

bool AppLayout::useDesktopChrome(QSizeF size) {
  // A tablet-sized window keeps the phone-style screens however wide it is within tablet
  // navigation: 1000 x 700 is refused here, while 1000 x 500, too short for a tablet, passes and
  // counts as wide.
  if (isPhoneNav(size) || isTabletFormFactor(size)) return false;
  return isWide(size);
}

AppViewMode AppLayout::viewMode(QSizeF size) {
  return useDesktopChrome(size) ? AppViewMode::full : AppViewMode::mobile;
}

bool AppLayout::isFullView(QSizeF size) { return viewMode(size) == AppViewMode::full; }
bool AppLayout::isMobileView(QSizeF size) { return viewMode(size) == AppViewMode::mobile; }
bool AppLayout::isMidView(QSizeF size) { return viewMode(size) == AppViewMode::mid; }
bool AppLayout::isFullOrMid(QSizeF size) { return viewMode(size) != AppViewMode::mobile; }
bool AppLayout::isPhoneCanvas(QSizeF size) { return !useDesktopChrome(size); }
bool AppLayout::hasRoomForDialog(QSizeF size) { return useDesktopChrome(size); }
bool AppLayout::useDataTable(QSizeF size) { return useDesktopChrome(size); }

}  // namespace tavoro
