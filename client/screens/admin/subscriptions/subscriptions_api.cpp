#include "screens/admin/subscriptions/subscriptions_api.h"

#include "app/interceptor/api/api_resource.h"

namespace tavoro {

namespace {

// "/admin/member-subscriptions"; an answer that does not decode fails the call with its own toast.
const ApiResource& memberSubscriptions() {
  static const ApiResource resource(ApiScope::platform(), QStringLiteral("/member-subscriptions"),
                                    {QStringLiteral("SubscriptionsApi"), SubscriptionsApi::kUnreadableReply});
  return resource;
}

}  // namespace

QCoro::Task<PaginationResponse<MemberSubscription>> SubscriptionsApi::searchSubscriptions(QPointer<QObject> context,
                                                                                          Json body) {
  // A 401 produced no page: the list must not show one.
  co_return co_await memberSubscriptions().page<MemberSubscription>(memberSubscriptions().at(QStringLiteral("/search")),
                                                                    std::move(body), std::move(context));
}

QCoro::Task<std::optional<MemberSubscription>> SubscriptionsApi::getSubscriptionById(QPointer<QObject> context,
                                                                                     QString subscriptionId) {
  co_return co_await memberSubscriptions()
      .get<std::optional<MemberSubscription>>(memberSubscriptions().item(subscriptionId))
      .reader([](const ApiResponse& response) { return readUnder<MemberSubscription>(response, "subscription"); })
      .answer(std::move(context));
}

}  // namespace tavoro
