#pragma once
// Store module presence and the menu rules that combine role and modules. Every call reads the
// current sign-in state, so a change of user, store or module list shows at the next call.
#include <QString>

namespace tavoro {

class PackageModuleHelper {
public:
  static bool isSuperAdmin(const QString& role);

  // True for a super admin and for an empty module list; else whether the list holds the key
  // exactly (letter case counts).
  static bool hasStoreModule(const QString& key);

  static bool hasAiAnalystModule();
  static bool hasSuppliesModule();
  static bool hasProductsModule();
  static bool hasMemberAttendance();
  static bool hasSubscriptionsModule();
  static bool hasPosModule();
  static bool hasKitchenModule();
  static bool hasMembershipPlans();
  static bool hasServicesModule();
  static bool hasBillingsModule();
  static bool hasPurchaseOrdersModule();
  static bool hasWarrantiesModule();
  static bool hasAnalyticsModule();
  static bool hasReportsModule();
  static bool hasSuppliersModule();
  static bool hasInventoryModule();
  static bool hasOrdersModule();
  static bool hasSupplierReturnsModule();
  static bool hasCustomerReturnsModule();
  static bool hasExpensesModule();
  static bool hasHubEventsModule();
  static bool hasHubMeetsModule();
  static bool hasHubReservationsModule();
  static bool hasBookingsModule();  // the "reservations" module
  static bool hasCustomersModule();
  static bool hasProductSettingModule();
  static bool hasProductSetupModule();
  static bool hasMembershipFeatures();

  // Menu rules by role name. A core role is admin or manager, not a production role; a super
  // admin counts as neither.
  static bool canAccessCoreModules(const QString& role);
  static bool showCounter(const QString& role);
  static bool showOrders(const QString& role);
  static bool showCustomers(const QString& role);
  static bool showAttendance(const QString& role);
  static bool showInventory(const QString& role);
  static bool showSupplies(const QString& role);
  static bool showSuppliers(const QString& role);
  static bool showPurchaseOrders(const QString& role);
  static bool showProducts(const QString& role);
  static bool showServices(const QString& role);
  static bool showWarranties(const QString& role);
  static bool showSubscriptions(const QString& role);
  static bool showPlans(const QString& role);
  static bool showAnalytics(const QString& role);
  static bool showReports(const QString& role);
  static bool showSupplierReturns(const QString& role);
  static bool showCustomerReturns(const QString& role);
  static bool showExpenses(const QString& role);
  static bool showBookings(const QString& role);
  static bool showBillings(const QString& role);
  static bool showKitchen(const QString& role);
  // The marketplace modules show only when the module list names them.
  static bool showHubEvents(const QString& role);
  static bool showHubMeets(const QString& role);
  static bool showHubReservations(const QString& role);
  static bool showSettings(const QString& role);
  static bool showZelka(const QString& role);

private:
  // Whether the module list holds the key exactly; no super-admin or empty-list shortcut.
  static bool _namesStoreModule(const QString& key);
};

}  // namespace tavoro
