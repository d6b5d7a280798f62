#pragma once
// Tests on role names. Each lower-cases the name and compares it with one role word; surrounding
// spaces are not removed, and an absent (null) name matches nothing.
#include <QList>
#include <QString>
#include <QStringList>

namespace tavoro {

class RoleHelper {
public:
  static bool isAdmin(const QString& role);
  static bool isManager(const QString& role);
  static bool isCashier(const QString& role);
  static bool isInventoryClerk(const QString& role);
  static bool isProductionHead(const QString& role);
  static bool isProductionStaff(const QString& role);
  static bool isProductionRole(const QString& role);

  static bool showDashboard(const QString& role);
  static bool canManageInventory(const QString& role);
  static bool canViewStockCost(const QString& role);
  // The two flags are the store's "allow_price_override" and "allow_special_price" settings.
  static bool canApplySpecialPrice(const QString& role, bool allowPriceOverride, bool allowSpecialPrice);

  // Inventory tabs; positions 0 to 6 of the full list are the inventory controller's tab indices.
  // hasMultipleStores: the user may open more than one store (else no "Transfers").
  static QStringList inventoryTabsForRole(const QString& role, bool hasMultipleStores);
  static QList<int> inventoryControllerIndices(const QString& role, bool hasMultipleStores);
  static int inventoryVisibleTabIndex(const QString& role, int controllerIndex, bool hasMultipleStores);
  static int inventoryControllerTabIndex(const QString& role, int visiblePosition, bool hasMultipleStores);
};

}  // namespace tavoro
