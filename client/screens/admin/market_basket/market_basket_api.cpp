/*
 * Requests one month's market basket analysis and reads the reply into an optional. `analyze`
 * resolves the store's target before it builds the body, so that without a store it ends early,
 * and it passes the reply to `marketBasketFromData` for decoding.
 */
#include "screens/admin/market_basket/market_basket_api.h"

#include "app/helpers/debug.h"
#include "app/interceptor/api/api_resource.h"

namespace tavoro {

namespace {

// "/admin/<store>/analytics/market-basket"; an answer that does not decode fails the call with its
// own toast.
const ApiResource& marketBasket() {
  // Built on the first call and shared by the later ones.
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/analytics/market-basket"),
                                    {QStringLiteral("MarketBasketApi"), MarketBasketApi::kUnreadableReply});
  return resource;
}

std::optional<MarketBasketAnalysis> marketBasketFromData(const Json& data) {
  const Json* value = &data;
  if (data.is_object()) {
    const auto member = data.find("analysis");
    // `value` moves off the whole data only for a non-null member: {"analysis": null} is itself
    // handed to `fromJson`, while {"analysis": 5} gives none.
    if (member != data.end() && !member->is_null()) value = &*member;
  }
  if (!value->is_object()) return std::nullopt;
  return MarketBasketAnalysis::fromJson(*value);
}

}  // namespace

QCoro::Task<std::optional<MarketBasketAnalysis>> MarketBasketApi::analyze(Context context, int year, int month) {
  ApiTarget target = marketBasket().at(QStringLiteral("/analyze"));
  if (!target) {
    Debug::dLog(QStringLiteral("Market basket analysis not requested: no store selected"));
    co_return std::nullopt;
  }
  Json body = Json::object();
  body["year"] = year;
  body["month"] = month;
  co_return co_await marketBasket()
      .post<std::optional<MarketBasketAnalysis>>(std::move(target), kErrorToastOnly)
      .body(std::move(body))
      .reader([](const ApiResponse& response) { return marketBasketFromData(response.data); })
      .answer(context);
}

}  // namespace tavoro
