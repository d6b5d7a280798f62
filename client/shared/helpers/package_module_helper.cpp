#include "shared/helpers/package_module_helper.h"

#include "shared/helpers/auth_state_view.h"
#include "shared/helpers/role_helper.h"

namespace tavoro {

namespace {

bool has(const char* key) { return PackageModuleHelper::hasStoreModule(QLatin1String(key)); }

bool coreOrCashier(const QString& role) {
  return PackageModuleHelper::canAccessCoreModules(role) || RoleHelper::isCashier(role);
}

}  // namespace

bool PackageModuleHelper::isSuperAdmin(const QString& role) {
  return !role.isNull() && role.toLower() == QLatin1String("super admin");
}

bool PackageModuleHelper::hasStoreModule(const QString& key) {
  if (isSuperAdmin(AuthStateView::roleName())) return true;
  const QStringList modules = AuthStateView::packageModules();
  return modules.isEmpty() || modules.contains(key);
}

bool PackageModuleHelper::_namesStoreModule(const QString& key) {
  return AuthStateView::packageModules().contains(key);
}

bool PackageModuleHelper::hasAiAnalystModule() { return has("ai_analyst"); }
bool PackageModuleHelper::hasSuppliesModule() { return has("supplies"); }
bool PackageModuleHelper::hasProductsModule() { return has("products"); }
bool PackageModuleHelper::hasMemberAttendance() { return has("member_attendance"); }
bool PackageModuleHelper::hasSubscriptionsModule() { return has("subscriptions"); }
bool PackageModuleHelper::hasPosModule() { return has("pos"); }
bool PackageModuleHelper::hasKitchenModule() { return has("kitchen"); }
bool PackageModuleHelper::hasMembershipPlans() { return has("membership_plans"); }
bool PackageModuleHelper::hasServicesModule() { return has("services"); }
bool PackageModuleHelper::hasBillingsModule() { return has("billings"); }
bool PackageModuleHelper::hasPurchaseOrdersModule() { return has("purchase_orders"); }
bool PackageModuleHelper::hasWarrantiesModule() { return has("warranties"); }
bool PackageModuleHelper::hasAnalyticsModule() { return has("analytics"); }
bool PackageModuleHelper::hasReportsModule() { return has("reports"); }
bool PackageModuleHelper::hasSuppliersModule() { return has("suppliers"); }
bool PackageModuleHelper::hasInventoryModule() { return has("inventory"); }
bool PackageModuleHelper::hasOrdersModule() { return has("orders"); }
bool PackageModuleHelper::hasSupplierReturnsModule() { return has("supplier_returns"); }
bool PackageModuleHelper::hasCustomerReturnsModule() { return has("customer_returns"); }
bool PackageModuleHelper::hasExpensesModule() { return has("expenses"); }
bool PackageModuleHelper::hasHubEventsModule() { return has("hub_events"); }
bool PackageModuleHelper::hasHubMeetsModule() { return has("hub_meets"); }
bool PackageModuleHelper::hasHubReservationsModule() { return has("hub_reservations"); }
bool PackageModuleHelper::hasBookingsModule() { return has("reservations"); }
bool PackageModuleHelper::hasCustomersModule() { return has("customers"); }
bool PackageModuleHelper::hasProductSettingModule() { return has("product_setting") || has("products"); }
bool PackageModuleHelper::hasProductSetupModule() { return has("product_setup") || has("products"); }
bool PackageModuleHelper::hasMembershipFeatures() { return hasMembershipPlans() || hasSubscriptionsModule(); }

bool PackageModuleHelper::canAccessCoreModules(const QString& role) {
  return (RoleHelper::isAdmin(role) || RoleHelper::isManager(role)) && !RoleHelper::isProductionRole(role);
}

bool PackageModuleHelper::showCounter(const QString& role) { return coreOrCashier(role) && hasPosModule(); }
bool PackageModuleHelper::showOrders(const QString& role) { return coreOrCashier(role) && hasOrdersModule(); }
bool PackageModuleHelper::showCustomers(const QString& role) { return coreOrCashier(role) && hasCustomersModule(); }
bool PackageModuleHelper::showAttendance(const QString& role) { return coreOrCashier(role) && hasMemberAttendance(); }

bool PackageModuleHelper::showInventory(const QString& role) {
  return (coreOrCashier(role) || RoleHelper::isInventoryClerk(role)) && hasInventoryModule();
}

bool PackageModuleHelper::showSupplies(const QString& role) {
  return (coreOrCashier(role) || RoleHelper::isInventoryClerk(role)) && has("supplies");
}

bool PackageModuleHelper::showSuppliers(const QString& role) {
  return (canAccessCoreModules(role) || RoleHelper::isInventoryClerk(role)) && hasSuppliersModule();
}

bool PackageModuleHelper::showPurchaseOrders(const QString& role) {
  return (RoleHelper::isAdmin(role) || RoleHelper::isManager(role) || RoleHelper::isInventoryClerk(role)) &&
         hasPurchaseOrdersModule();
}

bool PackageModuleHelper::showProducts(const QString& role) { return canAccessCoreModules(role) && has("products"); }
bool PackageModuleHelper::showServices(const QString& role) { return canAccessCoreModules(role) && has("services"); }
bool PackageModuleHelper::showWarranties(const QString& role) { return canAccessCoreModules(role) && has("warranties"); }
bool PackageModuleHelper::showSubscriptions(const QString& role) {
  return canAccessCoreModules(role) && has("subscriptions");
}
bool PackageModuleHelper::showPlans(const QString& role) { return canAccessCoreModules(role) && has("membership_plans"); }
bool PackageModuleHelper::showAnalytics(const QString& role) { return canAccessCoreModules(role) && hasAnalyticsModule(); }
bool PackageModuleHelper::showReports(const QString& role) { return canAccessCoreModules(role) && hasReportsModule(); }
bool PackageModuleHelper::showSupplierReturns(const QString& role) {
  return canAccessCoreModules(role) && hasSupplierReturnsModule();
}
bool PackageModuleHelper::showCustomerReturns(const QString& role) {
  return canAccessCoreModules(role) && hasCustomerReturnsModule();
}
bool PackageModuleHelper::showExpenses(const QString& role) { return canAccessCoreModules(role) && hasExpensesModule(); }
bool PackageModuleHelper::showBookings(const QString& role) { return canAccessCoreModules(role) && hasBookingsModule(); }
bool PackageModuleHelper::showBillings(const QString& role) { return canAccessCoreModules(role) && hasBillingsModule(); }

bool PackageModuleHelper::showKitchen(const QString& role) {
  if (!has("kitchen")) return false;
  return coreOrCashier(role) || RoleHelper::isProductionHead(role) || RoleHelper::isProductionStaff(role);
}

bool PackageModuleHelper::showHubEvents(const QString& role) {
  return coreOrCashier(role) && has("hub_events") && _namesStoreModule(QStringLiteral("hub_events"));
}

bool PackageModuleHelper::showHubMeets(const QString& role) {
  return coreOrCashier(role) && has("hub_meets") && _namesStoreModule(QStringLiteral("hub_meets"));
}

bool PackageModuleHelper::showHubReservations(const QString& role) {
  return coreOrCashier(role) && has("hub_reservations") && _namesStoreModule(QStringLiteral("hub_reservations"));
}

bool PackageModuleHelper::showSettings(const QString& role) {
  return canAccessCoreModules(role) || isSuperAdmin(role) || RoleHelper::isCashier(role) ||
         RoleHelper::isInventoryClerk(role);
}

bool PackageModuleHelper::showZelka(const QString& role) { return RoleHelper::isAdmin(role) && hasAiAnalystModule(); }

}  // namespace tavoro
