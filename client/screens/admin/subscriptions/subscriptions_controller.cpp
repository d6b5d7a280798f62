#include "screens/admin/subscriptions/subscriptions_controller.h"

#include <utility>

#include "screens/admin/subscriptions/subscriptions_api.h"
#include "shared/lists/list_search_body.h"

namespace tavoro {

Json SubscriptionsController::searchBody(const QString& keyword, qint64 page, qint64 limit,
                                         const std::optional<QString>& sortBy, bool sortAscending,
                                         const std::optional<Json>& filters) {
  return listSearchBody(keyword, page, limit, sortBy, sortAscending, filters);
}

QCoro::Task<std::optional<MemberSubscription>> SubscriptionsController::getSubscription(QPointer<QObject> context,
                                                                                       QString id) {
  co_return co_await SubscriptionsApi::getSubscriptionById(std::move(context), std::move(id));
}

QCoro::Task<SubscriptionsController::Page> SubscriptionsController::fetchPage(QPointer<QObject> context,
                                                                              std::optional<Json> filters,
                                                                              QString keyword, qint64 limit,
                                                                              qint64 page) {
  Json body = searchBody(keyword, page, limit, _sortBy, _sortAscending, filters);
  co_return co_await SubscriptionsApi::searchSubscriptions(std::move(context), std::move(body));
}

}  // namespace tavoro
