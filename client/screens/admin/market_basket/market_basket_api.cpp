#include "screens/admin/market_basket/market_basket_api.h"

#include "app/helpers/debug.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/readable_request.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

// Runs the request; an answer that does not decode fails the call with its own toast.
template <typename T>
QCoro::Task<std::optional<T>> runMarketBasketRequest(ApiRequest<T> request, QPointer<QObject> context) {
  return executeReadable(std::move(request), std::move(context), QStringLiteral("MarketBasketApi"),
                         MarketBasketApi::kUnreadableReply);
}

constexpr ToastOptions kMarketBasketToasts{true, false};

std::optional<MarketBasketAnalysis> marketBasketFromData(const Json& data) {
  const Json* value = &data;
  if (data.is_object()) {
    const auto member = data.find("analysis");
    if (member != data.end() && !member->is_null()) value = &*member;
  }
  if (!value->is_object()) return std::nullopt;
  return MarketBasketAnalysis::fromJson(*value);
}

}  // namespace

QCoro::Task<std::optional<MarketBasketAnalysis>> MarketBasketApi::analyze(Context context, int year, int month) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId) {
    // An empty store would make the path "/admin//analytics/…": nothing is sent.
    Debug::dLog(QStringLiteral("Market basket analysis not requested: no store selected"));
    co_return std::nullopt;
  }
  ApiRequest<std::optional<MarketBasketAnalysis>> request;
  request.post(QStringLiteral("/admin/") + pathSegment(*storeId) + QStringLiteral("/analytics/market-basket/analyze"));
  request.toastOptions = kMarketBasketToasts;
  Json body = Json::object();
  body["year"] = year;
  body["month"] = month;
  request.payload = std::move(body);
  request.onSuccess = [](const ApiResponse& response) { return marketBasketFromData(response.data); };
  std::optional<std::optional<MarketBasketAnalysis>> analysis = co_await runMarketBasketRequest(std::move(request), context);
  if (!analysis) co_return std::nullopt;
  co_return std::move(*analysis);
}

}  // namespace tavoro
