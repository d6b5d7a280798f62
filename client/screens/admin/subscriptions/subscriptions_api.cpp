#include "screens/admin/subscriptions/subscriptions_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/readable_request.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// Runs the request; an answer that does not decode fails the call with its own toast.
template <typename T>
QCoro::Task<std::optional<T>> runSubscriptionsRequest(ApiRequest<T> request, QPointer<QObject> context) {
  return executeReadable(std::move(request), std::move(context), QStringLiteral("SubscriptionsApi"),
                         SubscriptionsApi::kUnreadableReply);
}

constexpr ToastOptions kSubscriptionsErrorOnly{true, false};

}  // namespace

QCoro::Task<PaginationResponse<MemberSubscription>> SubscriptionsApi::searchSubscriptions(QPointer<QObject> context,
                                                                                         Json body) {
  ApiRequest<PaginationResponse<MemberSubscription>> request;
  request.post(kBase + QStringLiteral("/search"));
  request.payload = std::move(body);
  request.toastOptions = kSubscriptionsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return PaginationResponse<MemberSubscription>::fromJson(
        response.data, [](const Json& item) { return MemberSubscription::fromJson(item); });
  };
  auto page = co_await runSubscriptionsRequest(std::move(request), std::move(context));
  // A 401 produced no page: the list must not show one.
  if (!page) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*page);
}

QCoro::Task<std::optional<MemberSubscription>> SubscriptionsApi::getSubscriptionById(QPointer<QObject> context,
                                                                                     QString subscriptionId) {
  ApiRequest<std::optional<MemberSubscription>> request;
  request.get(kBase + QStringLiteral("/") + pathSegment(subscriptionId));
  request.toastOptions = kSubscriptionsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return objectIfMap<MemberSubscription>(response.data, "subscription");
  };
  const std::optional<std::optional<MemberSubscription>> result = co_await runSubscriptionsRequest(std::move(request), std::move(context));
  co_return result ? *result : std::nullopt;
}

}  // namespace tavoro
