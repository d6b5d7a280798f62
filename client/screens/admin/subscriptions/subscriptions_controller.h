#pragma once
// The member subscriptions list at "/pos/subscriptions": the company's subscriptions a page at a
// time in the server's order until the user sorts. One instance lives while the page is open,
// registered by type.
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/lists/paginated_list_controller.h"
#include "shared/models/booking_models.h"
#include "shared/models/json.h"

namespace tavoro {

class SubscriptionsController : public PaginatedListController<MemberSubscription> {
  Q_OBJECT

 public:
  using PaginatedListController<MemberSubscription>::PaginatedListController;

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override;

  // The search body, keys in order: "keyword", "page", "limit", then "sort_by" and "order_by"
  // ("ASC"/"DESC") only with a sort, then "filters" only when not empty.
  // One subscription read again by id (for the quick views); none when the reply holds none.
  static QCoro::Task<std::optional<MemberSubscription>> getSubscription(QPointer<QObject> context, QString id);

  static Json searchBody(const QString& keyword, qint64 page, qint64 limit, const std::optional<QString>& sortBy,
                         bool sortAscending, const std::optional<Json>& filters);
};

}  // namespace tavoro
