#pragma once
// The dashboard's state: the year and month shown, the loading flag and the figures of the
// signed-in role. The page leases it by type (Locator::lease) while it is open; the role bodies
// and the filter read it and never call the dashboard requests themselves.
//
// `load` picks the role's loader (super admin, cashier, inventory clerk, manager, else the
// administrator's: production roles and no role too), starts the role's requests together, waits
// for all of them and stores, in one turn, every answer that arrived, then emits `figuresChanged`
// once. A failed request leaves its own figures as they were (the request has toasted its error;
// the controller logs it) and its message becomes `loadError`, which stays until a load succeeds,
// so a failure never reads as an empty dashboard. When loads overlap, only the newest stores its
// results, sets `loadError` and clears `isLoading`: an older answer arriving last is dropped.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QList>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/admin/dashboard/dashboard_models.h"

namespace tavoro {

class DashboardController : public QObject {
  Q_OBJECT

 public:
  explicit DashboardController(QObject* parent = nullptr);

  bool isLoading() const { return _isLoading; }
  // The message of the newest finished load's failure; none once a load succeeded.
  const std::optional<QString>& loadError() const { return _loadError; }
  int selectedYear() const { return _selectedYear; }
  int selectedMonth() const { return _selectedMonth; }
  // Written by the filter before it calls `load`; a month outside 1 to 12 is brought into range.
  void setSelectedYear(int year);
  void setSelectedMonth(int month);

  const std::optional<DashboardStats>& adminStats() const { return _adminStats; }
  const std::optional<ManagerStats>& managerStats() const { return _managerStats; }
  const std::optional<InventoryClerkStats>& inventoryClerkStats() const { return _inventoryClerkStats; }
  const std::optional<CashierDashboardStats>& cashierStats() const { return _cashierStats; }
  const std::optional<CashierDashboardPaymentMethods>& cashierPaymentMethods() const {
    return _cashierPaymentMethods;
  }
  const std::optional<SuperAdminStats>& superAdminStats() const { return _superAdminStats; }
  const std::vector<DashboardTopProduct>& topProducts() const { return _topProducts; }
  const std::optional<DashboardPreOrdersResponse>& preOrders() const { return _preOrders; }
  const std::optional<DashboardUnpaidOrdersResponse>& unpaidOrders() const { return _unpaidOrders; }
  const std::optional<DashboardPaymentMethodsResponse>& paymentMethods() const { return _paymentMethods; }
  const std::optional<DashboardRevenueProfitMonths>& revenueProfitMonths() const { return _revenueProfitMonths; }
  const std::vector<DashboardMonthlySalesPoint>& monthlySales() const { return _monthlySales; }

  // Read from the sign-in state on every call.
  std::optional<QString> role() const;
  bool isSuperAdmin() const;
  bool isAdmin() const;
  bool isManager() const;
  bool isCashier() const;
  bool isInventoryClerk() const;
  bool showMonthFilter() const;
  // Pre-orders instead of unpaid orders: the store has the kitchen module and its counter does not
  // complete zero-stock orders by itself.
  bool showKitchenOrders() const;

  // `context` is the page: the requests toast only while it lives. Never throws.
  QCoro::Task<void> load(QPointer<QObject> context);

 signals:
  void isLoadingChanged();
  void loadErrorChanged();
  void selectedYearChanged();
  void selectedMonthChanged();
  void adminStatsChanged();
  void managerStatsChanged();
  void inventoryClerkStatsChanged();
  void cashierStatsChanged();
  void cashierPaymentMethodsChanged();
  void superAdminStatsChanged();
  void topProductsChanged();
  void preOrdersChanged();
  void unpaidOrdersChanged();
  void paymentMethodsChanged();
  void revenueProfitMonthsChanged();
  void monthlySalesChanged();
  // Once after a load stored its results (after the single values' own signals).
  void figuresChanged();

 private:
  // Each loader stores the answers of its set that arrived and then throws the first failure;
  // it stores nothing when `generation` is no longer the newest load.
  QCoro::Task<void> _loadSuperAdmin(QPointer<QObject> context, quint64 generation);
  QCoro::Task<void> _loadCashier(QPointer<QObject> context, quint64 generation);
  QCoro::Task<void> _loadInventoryClerk(QPointer<QObject> context, quint64 generation);
  QCoro::Task<void> _loadManager(QPointer<QObject> context, quint64 generation);
  QCoro::Task<void> _loadAdmin(QPointer<QObject> context, quint64 generation);
  void _setLoading(bool loading);
  void _setLoadError(const std::optional<QString>& error);
  // Whether `generation` is the newest load; an older one's answers are dropped (and logged).
  bool _isNewest(quint64 generation) const;
  // Emits the signals of the values a loader stored, in its order, then `figuresChanged`.
  void _announce(const QList<void (DashboardController::*)()>& changed);

  bool _isLoading = false;
  std::optional<QString> _loadError;
  int _selectedYear = 0;
  int _selectedMonth = 1;
  std::optional<DashboardStats> _adminStats;
  std::optional<ManagerStats> _managerStats;
  std::optional<InventoryClerkStats> _inventoryClerkStats;
  std::optional<CashierDashboardStats> _cashierStats;
  std::optional<CashierDashboardPaymentMethods> _cashierPaymentMethods;
  std::optional<SuperAdminStats> _superAdminStats;
  std::vector<DashboardTopProduct> _topProducts;
  std::optional<DashboardPreOrdersResponse> _preOrders;
  std::optional<DashboardUnpaidOrdersResponse> _unpaidOrders;
  std::optional<DashboardPaymentMethodsResponse> _paymentMethods;
  std::optional<DashboardRevenueProfitMonths> _revenueProfitMonths;
  std::vector<DashboardMonthlySalesPoint> _monthlySales;
  quint64 _loadGeneration = 0;
};

// The years the filter offers, ascending: from the company's creation year (else the current
// year minus 4; a later year is lowered to the current) to the current year in company time.
QList<int> dashboardYearOptions();
// The English month name ("January" for 1); empty outside 1 to 12.
QString dashboardMonthLabel(int month);

}  // namespace tavoro
