// The navigation menu as data: which entries and groups the sidebar shows for a role, a store's
// module list and its labels, and which entry a location makes active. The drawer renders what
// `buildSidebarMenu` returns and nothing else, so the menu rules live (and are tested) here.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavoro {

// `pos`: the back-office menu; `kitchen`: the production menu.
enum class AppSidebarMode { pos, kitchen };

// "AppSidebarMode.pos" / "AppSidebarMode.kitchen".
QString sidebarModeName(AppSidebarMode mode);

// One entry of a group, of the settings group, or a single top-level entry.
struct SidebarNavChild {
  AppIcon icon = AppIcon::none;
  QString label;
  QString route;               // empty for the sign-out entry
  QStringList matchRoutes;     // paths that make it active; empty: its own route
  QStringList excludeRoutes;   // paths that never make it active
  bool isLogout = false;       // runs the sign-out instead of navigating
  std::optional<QColor> color; // text and icon colour of an action entry
};

// The drawer's expandable groups; each keeps its own expanded flag.
enum class SidebarGroupId { platformCatalog, membership, bookings, hubReservations, catalog, returns, finance, settings };

struct SidebarMenuItem {
  enum class Kind { entry, group, divider };
  Kind kind = Kind::entry;
  SidebarNavChild entry;            // kind entry
  SidebarGroupId group{};           // kind group
  AppIcon icon = AppIcon::none;     // kind group
  QString label;                    // kind group
  QList<SidebarNavChild> children;  // kind group
};

struct SidebarMenu {
  QList<SidebarMenuItem> items;
  // No settings group: a divider and a Logout entry sit below the scrolling list.
  bool standaloneLogout = false;
};

struct SidebarMenuInput {
  QString role;                    // the signed-in role name (null: none)
  QStringList modules;             // the selected store's module keys
  QMap<QString, QString> labels;   // the company's module labels
  AppSidebarMode mode = AppSidebarMode::pos;
  bool autoCompleteZeroStockOrder = false;
};

// Colour of the sign-out entry.
inline constexpr QRgb sidebarLogoutColor = 0xFFFF8A80;

// The menu for the role and store given; reads nothing else.
SidebarMenu buildSidebarMenu(const SidebarMenuInput& input);

// The sign-out entry as it appears in the settings group and below the list.
SidebarNavChild sidebarLogoutEntry();

// P matches R when P is R or lies under R + "/", and no exclude path X covers P the same way.
bool sidebarRouteMatches(const QString& path, const QString& route, const QStringList& excludeRoutes = {});
// Whether the child is active on the path; the sign-out entry never is.
bool sidebarChildMatchesPath(const QString& path, const SidebarNavChild& child);
// Whether a group is active: any child is.
bool sidebarGroupMatchesPath(const QString& path, const SidebarMenuItem& group);

}  // namespace tavoro
