#pragma once
// The reports' REST calls: GET "/admin/<store>/reports/<section>", the selected store as one
// percent-encoded path segment; without a store nothing is requested and the empty result comes
// back (an empty list, none, or the empty page of the requested page).
//
// Queries, in this order: "start_date", "end_date" (each only when given, "yyyy-MM-dd" from the
// date's own fields), then each call's extras ("granularity", "limit", "page" as the call says).
//
// Every call toasts its error and no success. A 401 gives the empty result after the one
// session-expired toast; any other failure throws ApiException with the server's message. An
// answer of the wrong shape, or with a figure that does not read ("NaN"), fails the call with
// kUnreadableReply (toasted). A keyed list or "data" entry that is missing is an empty list.
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "shared/models/report_models.h"

namespace tavoro {

class ReportsApi {
 public:
  using Context = QPointer<QObject>;
  using Day = std::optional<QDate>;

  static inline const QString kUnreadableReply = QStringLiteral("The report could not be read. Please try again.");

  // The endpoint for `subPath` ("/sales-summary/stats"), or "" without a store. `extras` in
  // order; an entry without a value is left out.
  static QString _path(const QString& subPath, Day start, Day end,
                       const std::vector<std::pair<QString, std::optional<QString>>>& extras = {});

  // Sales summary.
  static QCoro::Task<std::optional<SalesSummaryStats>> getSalesSummaryStats(Context context, Day start, Day end);
  static QCoro::Task<std::vector<SalesSummaryDailySale>> getSalesSummaryDailySales(Context context, Day start, Day end,
                                                                                   QString granularity);
  static QCoro::Task<std::vector<SalesPaymentMethodBreakdown>> getSalesPaymentMethodBreakdown(Context context,
                                                                                              Day start, Day end);
  static QCoro::Task<std::optional<SalesDiscountSummary>> getSalesDiscountSummary(Context context, Day start, Day end);
  // The top five ("limit" 5).
  static QCoro::Task<std::vector<SoldItem>> getItemsSold(Context context, Day start, Day end);
  static QCoro::Task<std::vector<SoldCategory>> getSoldByCategory(Context context, Day start, Day end);

  // Inventory.
  static QCoro::Task<std::optional<InventoryReportStats>> getInventoryStats(Context context, Day start, Day end);
  static QCoro::Task<std::vector<StockMovementPoint>> getStockInVsOut(Context context, Day start, Day end);
  static QCoro::Task<std::vector<FastMovingProduct>> getFastMovingProducts(Context context, Day start, Day end);
  static QCoro::Task<std::vector<CategoryInventory>> getInventoryByCategory(Context context, Day start, Day end);

  // Financial.
  static QCoro::Task<std::optional<FinancialReportStats>> getFinancialStats(Context context, Day start, Day end);
  static QCoro::Task<std::vector<RevenueVsExpensePoint>> getRevenueVsExpenses(Context context, Day start, Day end,
                                                                              QString granularity);
  static QCoro::Task<std::vector<ExpenseCategory>> getExpenseBreakdown(Context context, Day start, Day end);
  static QCoro::Task<std::vector<RevenueStream>> getRevenueStreams(Context context, Day start, Day end);

  // The drill-down pages: "page" then "limit"; "page" then "limit" 30; "limit" then "page" (a
  // bare list answered is a page of it, total = its size, one page).
  static QCoro::Task<SoldItemsPage> getItemsSoldPage(Context context, Day start, Day end, qint64 page, qint64 limit);
  static QCoro::Task<SoldCategoriesPage> getSoldByCategoryPage(Context context, Day start, Day end, qint64 page);
  static QCoro::Task<FastMovingProductsPage> getFastMovingProductsPage(Context context, Day start, Day end,
                                                                       qint64 limit, qint64 page);
};

}  // namespace tavoro
