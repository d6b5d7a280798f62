/*
 * Builds the request for one page of the supplier list from the current sort, the filters and the
 * keyword, and sends it through SuppliersApi.
 */
#include "screens/admin/suppliers/suppliers/suppliers_controller.h"

#include <utility>

#include "screens/admin/suppliers/suppliers_api.h"

namespace tavoro {

Json SuppliersController::searchBody(const std::optional<Json>& filters, const QString& keyword, qint64 limit,
                                     qint64 page) const {
  Json filterMap = Json::object();
  filterMap["is_deleted"] = false;
  // Given filters are written after the default, so a caller passing "is_deleted" replaces the
  // false set above. Anything but an object is ignored.
  if (filters && filters->is_object())
    for (const auto& [key, value] : filters->items()) filterMap[key] = value;
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  body["sort_by"] = _sortBy.value_or(QStringLiteral("name")).toStdString();
  // Without a sort key the order is "ASC" whatever _sortAscending holds; with key "email" and
  // _sortAscending false it is "DESC".
  body["order_by"] = !_sortBy || _sortAscending ? "ASC" : "DESC";
  body["filters"] = std::move(filterMap);
  return body;
}

QCoro::Task<SuppliersController::Page> SuppliersController::fetchPage(QPointer<QObject> context,
                                                                      std::optional<Json> filters, QString keyword,
                                                                      qint64 limit, qint64 page) {
  return SuppliersApi::search(std::move(context), searchBody(filters, keyword, limit, page));
}

}  // namespace tavoro
