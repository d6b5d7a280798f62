#pragma once
// The dashboard's REST calls: GET "/admin/dashboard/<role>/<figure>", the selected store sent as
// the query value "store_id" (left out without a store), never in the path.
//
// Queries, in this order: the period filter "year", "month", then "store_id"; the store filter
// "store_id" alone; the cashier's day "date" (company time, "yyyy-MM-dd"), then "store_id"; then
// each call's own entries. The operator, manager and inventory-clerk statistics send no query.
//
// Every call toasts its error and no success. A 401 gives the prepared result (none, or an empty
// list) after the one session-expired toast; any other failure throws ApiException with the
// server's message. An answer that cannot be read — of the wrong shape, a figure that is there but
// does not read ("NaN", "1e309"), or no data at all ({"message": "OK"}) — toasts and throws
// ApiException(kUnreadableReply): never a dashboard of zeros.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/admin/dashboard/dashboard_models.h"
#include "shared/models/json.h"

namespace tavoro {

class DashboardApi {
 public:
  using Context = QPointer<QObject>;

  static inline const QString kUnreadableReply =
      QStringLiteral("The dashboard figures could not be read. Please try again.");

  // Query builders (fresh objects for every call).
  static Json _adminFilters(int year, int month);
  static Json _adminStoreFilter();
  static Json _cashierTodayFilters();

  // Role statistics.
  static QCoro::Task<std::optional<SuperAdminStats>> getSuperAdminStats(Context context);
  static QCoro::Task<std::optional<CashierDashboardStats>> getCashierStats(Context context);
  static QCoro::Task<std::optional<CashierDashboardPaymentMethods>> getCashierPaymentMethods(Context context);
  static QCoro::Task<std::optional<InventoryClerkStats>> getInventoryClerkStats(Context context);
  static QCoro::Task<std::optional<ManagerStats>> getManagerStats(Context context);
  static QCoro::Task<std::optional<DashboardStats>> getAdminStats(Context context, int year, int month);

  // The admin and manager dashboards' lists.
  static QCoro::Task<std::vector<DashboardTopProduct>> getAdminTopProducts(Context context, int year, int month);
  static QCoro::Task<std::optional<DashboardPreOrdersResponse>> getAdminPreOrders(Context context, int year,
                                                                                  int month);
  static QCoro::Task<std::optional<DashboardUnpaidOrdersResponse>> getAdminUnpaidOrders(Context context, int year,
                                                                                        int month);
  static QCoro::Task<std::optional<DashboardPaymentMethodsResponse>> getAdminPaymentMethods(Context context,
                                                                                            int year, int month);
  // The whole year: always month 1.
  static QCoro::Task<std::optional<DashboardRevenueProfitMonths>> getAdminRevenueProfitMonths(Context context,
                                                                                              int year);
  static QCoro::Task<std::vector<DashboardMonthlySalesPoint>> getAdminMonthlySales(Context context, int year,
                                                                                    int month);

  // The drill-down panels' answers.
  // `date` ("yyyy-MM-dd") goes after the limit when given.
  static QCoro::Task<std::optional<DashboardTodayOrdersResponse>> getAdminTodayOrders(
      Context context, std::optional<QString> date = std::nullopt);
  static QCoro::Task<std::optional<DashboardWeekSalesResponse>> getAdminWeekSales(Context context);
  // The whole year: always month 1.
  static QCoro::Task<std::optional<DashboardOverallSales>> getAdminOverallSales(Context context, int year);
  static QCoro::Task<std::optional<DashboardMonthProfit>> getAdminMonthProfit(Context context, int year, int month);
  static QCoro::Task<std::optional<DashboardTopProductsList>> getAdminTopProductsList(Context context, int year,
                                                                                      int month);
  static QCoro::Task<std::optional<DashboardUnpaidOrdersList>> getAdminUnpaidOrdersList(Context context);
  static QCoro::Task<std::optional<DashboardMonthCustomers>> getAdminMonthCustomers(Context context, int year,
                                                                                    int month);
  // Pages of at most 100 items; the first page is 1.
  static QCoro::Task<std::optional<DashboardOutOfStockResponse>> getAdminLowStock(Context context, int page);
  static QCoro::Task<std::optional<DashboardOutOfStockResponse>> getAdminOutOfStock(Context context, int page);
};

}  // namespace tavoro
