#include "screens/admin/store_selection/store_selection_api.h"

#include "app/interceptor/api/api_request.h"

namespace tavoro {

Json StoreSelectionApi::storesBody() {
  Json body = Json::object();
  body["limit"] = 100;
  return body;
}

QCoro::Task<PaginationResponse<AuthStoreOption>> StoreSelectionApi::stores(QPointer<QObject> context,
                                                                           Json body) {
  using Page = PaginationResponse<AuthStoreOption>;
  ApiRequest<Page> request;
  request.post(QStringLiteral("/admin/store-selection/stores"));
  request.payload = std::move(body);
  request.onSuccess = [](const ApiResponse& response) {
    return Page::fromJson(response.data, [](const Json& item) { return AuthStoreOption::fromJson(item); });
  };
  const std::optional<Page> page = co_await request.execute(context);
  // Only a 401 comes back without a page: the session has ended and is being signed out.
  if (!page) throw ApiException(QStringLiteral("Session expired. Please log in again."));
  co_return *page;
}

}  // namespace tavoro
