// The plans list at "/pos/plans": the company's membership plans a page at a time, in the server's
// order unless the user sorts. One instance lives while the page is open, registered by type. The
// list base drops an answer that a newer request overtook.
#pragma once

#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/plans/plans_api.h"
#include "shared/filters/filter_definitions.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/booking_models.h"
#include "shared/models/json.h"

namespace tavoro {

class PlansController : public PaginatedListController<MembershipPlan> {
  Q_OBJECT

 public:
  using PaginatedListController<MembershipPlan>::PaginatedListController;

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override;

  // PATCHes the plan's status; the plan the server answers, none when it sent none (failures raise).
  static QCoro::Task<std::optional<MembershipPlan>> setPlanStatus(QPointer<QObject> context, QString planId,
                                                                  MembershipPlanStatus status);
  // Creates a plan; the plan the server answers, none when it sent none (failures raise).
  static QCoro::Task<std::optional<MembershipPlan>> createPlan(QPointer<QObject> context, NewPlanFields fields);

  // Keeps `filters` for the next load without loading (the phone list makes its own first load).
  void seedFilters(const Json& filters);

  // The search body, keys in order: "keyword", "page", "limit", then "sort_by" and "order_by"
  // ("ASC"/"DESC") only with a sort, then "filters" only when given and not empty.
  static Json searchBody(const QString& keyword, qint64 page, qint64 limit, const std::optional<QString>& sortBy,
                         bool sortAscending, const std::optional<Json>& filters);

  // What the list asks the server for: {"status": value} for a chosen status, else every plan but
  // the archived ones ({"exclude_status": "Archived"}).
  static Json _apiFiltersFromUi(const AppFilterValues& values);
};

}  // namespace tavoro
