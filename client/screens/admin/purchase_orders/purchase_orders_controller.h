// The purchase order list at "/pos/purchase-orders": the selected store's orders a page at a
// time, newest first unless the user sorts, with a status filter and a date range. One instance
// lives while the page is open, registered by type. An answer overtaken by a newer request is
// dropped by the base controller.
#pragma once

#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/purchase_order_models.h"
#include "shared/date_range/app_date_range.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"

namespace tavoro {

class PurchaseOrdersController : public PaginatedListController<PurchaseOrder> {
  Q_OBJECT

 public:
  using PaginatedListController<PurchaseOrder>::PaginatedListController;

  // One of the seven status words; none: every status.
  const std::optional<QString>& statusFilter() const { return _statusFilter; }
  // Empty: all time. Only a range with both ends filters.
  const AppDateRange& dateRange() const { return _dateRange; }

  // {"keyword", "page", "limit", "sort_by" (the sort key, "created_at" without one), "order_by"
  // ("DESC" without a sort key), "filters"} in that order; "filters" (the given filters, then
  // "status", then "start_date" and "end_date" as "yyyy-MM-dd") only when not empty.
  Json searchBody(const std::optional<Json>& filters, const QString& keyword, qint64 limit, qint64 page) const;
  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override;

  // The trimmed status (blank or none: every status); reloads page 1.
  QCoro::Task<void> applyStatus(QPointer<QObject> context, std::optional<QString> status);
  // Reloads page 1 with the range.
  QCoro::Task<void> applyDateRange(QPointer<QObject> context, AppDateRange range);
  // No status and all time; keyword and sort stay. Reloads page 1.
  QCoro::Task<void> clearFilters(QPointer<QObject> context);

 signals:
  void filtersChanged();

 private:
  std::optional<QString> _statusFilter;
  AppDateRange _dateRange;
};

}  // namespace tavoro
