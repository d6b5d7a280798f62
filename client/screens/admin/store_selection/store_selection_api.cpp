#include "screens/admin/store_selection/store_selection_api.h"

#include "app/interceptor/api/api_resource.h"

namespace tavoro {

Json StoreSelectionApi::storesBody() {
  Json body = Json::object();
  body["limit"] = 100;
  return body;
}

QCoro::Task<PaginationResponse<AuthStoreOption>> StoreSelectionApi::stores(QPointer<QObject> context,
                                                                           Json body) {
  // A page that does not decode fails with its reading error.
  static const ApiResource storeSelection(ApiScope::platform(), QStringLiteral("/store-selection"),
                                          {QStringLiteral("StoreSelectionApi")});
  // Only a 401 comes back without a page: the session has ended and is being signed out.
  co_return co_await storeSelection.post<PaginationResponse<AuthStoreOption>>(storeSelection.at(QStringLiteral("/stores")))
      .body(std::move(body))
      .reader(readPage<AuthStoreOption>)
      .require(std::move(context));
}

}  // namespace tavoro
