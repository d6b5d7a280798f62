/*
 * Links the paginated list base to the plans API. For a page request it combines the arguments
 * with the sort held by the list, builds the search body and forwards it. Changing a status and
 * creating a plan are static calls that touch no list state, so the list on screen is not updated
 * by them.
 */
#include "screens/admin/plans/plans_controller.h"

#include <utility>

#include "screens/admin/plans/plans_api.h"
#include "shared/lists/list_search_body.h"

namespace tavoro {

Json PlansController::searchBody(const QString& keyword, qint64 page, qint64 limit,
                                 const std::optional<QString>& sortBy, bool sortAscending,
                                 const std::optional<Json>& filters) {
  return listSearchBody(keyword, page, limit, sortBy, sortAscending, filters);
}

Json PlansController::_apiFiltersFromUi(const AppFilterValues& values) {
  const FilterValue status = values.value(QStringLiteral("status"));
  // Choosing "Archived" sends that status and so lists archived plans; a missing or blank choice
  // falls through to the exclusion below.
  if (status && !status->trimmed().isEmpty()) return Json{{"status", status->toStdString()}};
  return Json{{"exclude_status", "Archived"}};
}

void PlansController::seedFilters(const Json& filters) {
  // An empty or non-object value clears the earlier filters, so what is stored is never an empty
  // object.
  if (filters.is_object() && !filters.empty()) _filters = filters;
  else _filters.reset();
}

QCoro::Task<PlansController::Page> PlansController::fetchPage(QPointer<QObject> context, std::optional<Json> filters,
                                                              QString keyword, qint64 limit, qint64 page) {
  // The sort is read here, when the body is built; changing it later does not affect a request
  // already sent.
  Json body = searchBody(keyword, page, limit, _sortBy, _sortAscending, filters);
  co_return co_await PlansApi::searchPlans(std::move(context), std::move(body));
}

QCoro::Task<std::optional<MembershipPlan>> PlansController::setPlanStatus(QPointer<QObject> context, QString planId,
                                                                          MembershipPlanStatus status) {
  const QString label = status.label();
  co_return co_await PlansApi::updatePlanStatus(std::move(context), std::move(planId), label);
}

QCoro::Task<std::optional<MembershipPlan>> PlansController::createPlan(QPointer<QObject> context, NewPlanFields fields) {
  co_return co_await PlansApi::createPlan(std::move(context), std::move(fields));
}

}  // namespace tavoro
