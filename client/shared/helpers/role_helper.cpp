/*
 * Decides what a user may see or do from the role name and a few flags, with each rule built from
 * exact word tests. Inventory tabs carry two numberings: the controller index, the same for every
 * role, and the visible position, which shifts when a tab is left out. inventoryControllerIndices
 * decides which tabs remain, and the labels and both index conversions derive from it, so they
 * agree as long as callers pass the same role and store flag.
 */
#include "shared/helpers/role_helper.h"

#include <algorithm>

#include "shared/helpers/package_module_helper.h"

namespace tavoro {

namespace {

bool roleIs(const QString& role, QLatin1String word) { return !role.isNull() && role.toLower() == word; }

const QStringList& allInventoryTabs() {
  static const QStringList tabs{QStringLiteral("All Items"), QStringLiteral("Fast Moving"),
                                QStringLiteral("Variance"),  QStringLiteral("Movements"),
                                QStringLiteral("Transfers"), QStringLiteral("Stock Count"),
                                QStringLiteral("Restock Receipts")};
  return tabs;
}

// Position of "Transfers" in the list above; the two must change together if the tabs are
// reordered.
constexpr int transfersTab = 4;

}  // namespace

bool RoleHelper::isAdmin(const QString& role) { return roleIs(role, QLatin1String("admin")); }
bool RoleHelper::isManager(const QString& role) { return roleIs(role, QLatin1String("manager")); }
bool RoleHelper::isCashier(const QString& role) { return roleIs(role, QLatin1String("cashier")); }
bool RoleHelper::isInventoryClerk(const QString& role) { return roleIs(role, QLatin1String("inventory clerk")); }
bool RoleHelper::isProductionHead(const QString& role) { return roleIs(role, QLatin1String("production head")); }
bool RoleHelper::isProductionStaff(const QString& role) { return roleIs(role, QLatin1String("production staff")); }

bool RoleHelper::isProductionRole(const QString& role) {
  return isProductionHead(role) || isProductionStaff(role);
}

bool RoleHelper::showDashboard(const QString& role) {
  return PackageModuleHelper::isSuperAdmin(role) || isAdmin(role) || isManager(role) || isCashier(role) ||
         isInventoryClerk(role);
}

bool RoleHelper::canManageInventory(const QString& role) {
  return isAdmin(role) || isManager(role) || isInventoryClerk(role);
}

bool RoleHelper::canViewStockCost(const QString& role) { return !isCashier(role); }

bool RoleHelper::canApplySpecialPrice(const QString& role, bool allowPriceOverride, bool allowSpecialPrice) {
  // With this setting off even an admin is refused. With it on, the override setting opens the
  // action to every role; otherwise an admin, manager or super admin is needed.
  if (!allowSpecialPrice) return false;
  if (allowPriceOverride) return true;
  return isAdmin(role) || isManager(role) || PackageModuleHelper::isSuperAdmin(role);
}

QStringList RoleHelper::inventoryTabsForRole(const QString& role, bool hasMultipleStores) {
  QStringList tabs;
  for (int index : inventoryControllerIndices(role, hasMultipleStores)) tabs.append(allInventoryTabs().at(index));
  return tabs;
}

QList<int> RoleHelper::inventoryControllerIndices(const QString& role, bool hasMultipleStores) {
  if (isCashier(role)) return {0};
  QList<int> indices;
  for (int i = 0; i < allInventoryTabs().size(); ++i)
    if (i != transfersTab || hasMultipleStores) indices.append(i);
  return indices;
}

// Without several stores a manager's indices are 0, 1, 2, 3, 5, 6, so controller index 5 sits at
// position 4, while the hidden index 4 falls back to position 0.
int RoleHelper::inventoryVisibleTabIndex(const QString& role, int controllerIndex, bool hasMultipleStores) {
  const qsizetype position = inventoryControllerIndices(role, hasMultipleStores).indexOf(controllerIndex);
  return position < 0 ? 0 : static_cast<int>(position);
}

int RoleHelper::inventoryControllerTabIndex(const QString& role, int visiblePosition, bool hasMultipleStores) {
  const QList<int> indices = inventoryControllerIndices(role, hasMultipleStores);
  // std::clamp needs its lower bound not above its upper one, which an empty list would break with
  // 0 and -1.
  if (indices.isEmpty()) return 0;
  const int clamped = std::clamp(visiblePosition, 0, static_cast<int>(indices.size()) - 1);
  return indices.at(clamped);
}

}  // namespace tavoro
