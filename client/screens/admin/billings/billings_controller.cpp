/*
 * Turns the filters, sort and keyword into the body of each invoice page request, and swaps single
 * rows in place. The two filters are read when a request is built, so a change takes effect with
 * the next load.
 */
#include "screens/admin/billings/billings_controller.h"

#include <utility>

#include "screens/admin/billings/billings_api.h"

namespace tavoro {

void BillingsController::setStatusFilter(std::optional<QString> value) {
  if (value == _statusFilter) return;
  _statusFilter = std::move(value);
  emit filtersChanged();
}

Json BillingsController::searchBody(const std::optional<Json>& filters, const QString& keyword, qint64 limit,
                                    qint64 page) const {
  Json filterMap = Json::object();
  // Copied first, so the controller's own filters win: a given "status" of "Paid" is overwritten
  // when _statusFilter is "Draft".
  if (filters && filters->is_object())
    for (const auto& [key, value] : filters->items()) filterMap[key] = value;
  if (_statusFilter) filterMap["status"] = _statusFilter->toStdString();
  if (_paymentStatusFilter) filterMap["payment_status"] = _paymentStatusFilter->toStdString();
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  body["sort_by"] = _sortBy.value_or(QStringLiteral("invoice_date")).toStdString();
  // _sortAscending counts only together with a sort key; without one the order stays newest first.
  body["order_by"] = _sortBy && _sortAscending ? "ASC" : "DESC";
  body["filters"] = std::move(filterMap);
  return body;
}

QCoro::Task<BillingsController::Page> BillingsController::fetchPage(QPointer<QObject> context,
                                                                    std::optional<Json> filters, QString keyword,
                                                                    qint64 limit, qint64 page) {
  return BillingsApi::search(std::move(context), searchBody(filters, keyword, limit, page));
}

bool BillingsController::syncBilling(const Billing& billing) {
  // Two empty ids compare equal, so an invoice without an id would replace rows that have none.
  if (!billing.id) return false;
  return updateItem([&billing](const Billing& row) { return row.id == billing.id; },
                    [&billing](const Billing&) { return billing; });
}

QCoro::Task<void> BillingsController::clearFilters(QPointer<QObject> context) {
  _statusFilter.reset();
  _paymentStatusFilter.reset();
  emit filtersChanged();
  co_await load(std::move(context), std::nullopt, true);
}

QCoro::Task<void> BillingsController::applyPaymentStatus(QPointer<QObject> context, std::optional<QString> value) {
  // Has no equality check, unlike setStatusFilter: the screen stages a status first and relies on
  // this reload even when the payment status is unchanged.
  _paymentStatusFilter = std::move(value);
  emit filtersChanged();
  co_await load(std::move(context), std::nullopt, true);
}

}  // namespace tavoro
