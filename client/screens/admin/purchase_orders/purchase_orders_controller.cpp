/*
 * Holds the list's status, date range and sort order and merges them into the body of each page
 * request. The apply and clear methods change that state, announce it and reload, in that order,
 * so that a body built during the load already holds the new values.
 */
#include "screens/admin/purchase_orders/purchase_orders_controller.h"

#include <utility>

#include "screens/admin/purchase_orders/purchase_orders_api.h"

namespace tavoro {

namespace {

// The range holds calendar days already in company time: sent as they are, so no zone
// conversion can move a day.
std::string purchaseOrdersApiDay(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

}  // namespace

Json PurchaseOrdersController::searchBody(const std::optional<Json>& filters, const QString& keyword, qint64 limit,
                                          qint64 page) const {
  Json filterMap = Json::object();
  // Copied first, so the controller's own filters win on the same key: a passed status "Draft"
  // with _statusFilter "Pending" sends "Pending". Anything but an object is ignored.
  if (filters && filters->is_object())
    for (const auto& [key, value] : filters->items()) filterMap[key] = value;
  if (_statusFilter) filterMap["status"] = _statusFilter->toStdString();
  // A range with one end missing sends neither date; the check also guards the two dereferences
  // below.
  if (_dateRange.isComplete()) {
    filterMap["start_date"] = purchaseOrdersApiDay(*_dateRange.start());
    filterMap["end_date"] = purchaseOrdersApiDay(*_dateRange.end());
  }
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  body["sort_by"] = _sortBy.value_or(QStringLiteral("created_at")).toStdString();
  // Ascending counts only with a chosen column; without one the list is newest first, "created_at"
  // with "DESC", whatever _sortAscending says.
  body["order_by"] = _sortBy && _sortAscending ? "ASC" : "DESC";
  if (!filterMap.empty()) body["filters"] = std::move(filterMap);
  return body;
}

QCoro::Task<PurchaseOrdersController::Page> PurchaseOrdersController::fetchPage(QPointer<QObject> context,
                                                                                std::optional<Json> filters,
                                                                                QString keyword, qint64 limit,
                                                                                qint64 page) {
  // Not a coroutine: the body is built at once, so filter changes made while the request runs do
  // not alter it.
  return PurchaseOrdersApi::search(std::move(context), searchBody(filters, keyword, limit, page));
}

QCoro::Task<void> PurchaseOrdersController::applyStatus(QPointer<QObject> context, std::optional<QString> status) {
  // None, "" and blanks all clear the filter; " Draft " is kept as "Draft".
  const QString trimmed = status.value_or(QString()).trimmed();
  _statusFilter = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
  emit filtersChanged();
  co_await load(std::move(context), std::nullopt, true);
}

QCoro::Task<void> PurchaseOrdersController::applyDateRange(QPointer<QObject> context, AppDateRange range) {
  _dateRange = std::move(range);
  emit filtersChanged();
  co_await load(std::move(context), std::nullopt, true);
}

QCoro::Task<void> PurchaseOrdersController::clearFilters(QPointer<QObject> context) {
  _statusFilter.reset();
  _dateRange = AppDateRange();
  emit filtersChanged();
  co_await load(std::move(context), std::nullopt, true);
}

}  // namespace tavoro
