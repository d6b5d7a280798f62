#include "screens/counter/counter_api.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/readable_request.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

const QString kCounterUnreadableReply =
    QStringLiteral("The counter's answer could not be read. Please try again.");

constexpr ToastOptions kCounterErrorOnly{true, false};
constexpr ToastOptions kCounterSilent{false, false};

QString counterPath(const QString& storeId, const QString& endpoint) {
  return QStringLiteral("/admin/") + pathSegment(storeId) + QStringLiteral("/counter/") + endpoint;
}

// Runs the request; a reply that does not decode, or lacks its record, fails the call with an
// error (toasted when the request toasts errors and its screen still exists) instead of giving an
// empty result.
template <typename T>
QCoro::Task<std::optional<T>> runCounterRequest(ApiRequest<T> request, QPointer<QObject> context) {
  try {
    // A copy goes: the toast below reads this request's options.
    co_return co_await executeReadable(request, context, QStringLiteral("CounterApi"), kCounterUnreadableReply);
  } catch (const CounterRecordMissing& error) {
    if (context) request.showError(error.message());
    throw;
  }
}

// Only a 401 ends a call without a result: the session is over and being signed out.
template <typename T>
T counterResultOrExpired(std::optional<T> result) {
  if (!result) throw ApiException(api_messages::kSessionExpired);
  return std::move(*result);
}

template <typename T>
std::function<PaginationResponse<T>(const ApiResponse&)> counterPageReader() {
  return [](const ApiResponse& response) {
    return PaginationResponse<T>::fromJson(response.data, [](const Json& item) { return T::fromJson(item); });
  };
}

// data "cart" as a detail when it is an object.
std::optional<SavedCartDetail> counterCartOf(const ApiResponse& response) {
  return objectIfMap<SavedCartDetail>(response.data, "cart");
}

// data[key] when data is an object holding it, else data itself.
const Json& counterRecordOf(const Json& data, std::string_view key) {
  if (data.is_object()) {
    if (const Json* inner = fieldValue(data, key)) return *inner;
  }
  return data;
}

// The created record of a create's answer: an object with an id, else the call fails with
// `missing` ({"message": …} alone, "order": null and a record without its id alike).
const Json& counterCreatedRecordOf(const Json& data, std::string_view key, const QString& missing) {
  const Json& record = counterRecordOf(data, key);
  if (!record.is_object() || isAbsent(record, "id")) throw CounterRecordMissing(missing);
  return record;
}

template <typename T>
QList<T> counterStrictOptions(const Json& data, std::string_view key) {
  QList<T> options;
  if (auto elements = strictListElements(data, key)) {
    for (const Json* element : *elements) options.append(T::fromJson(*element));
  }
  return options;
}

}  // namespace

// ---- Chips and catalogue ----------------------------------------------------------------------

QCoro::Task<QList<CounterCategoryOption>> CounterApi::getCategories(QPointer<QObject> context) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<CounterCategoryOption>();
  ApiRequest<QList<CounterCategoryOption>> request;
  request.get(counterPath(*storeId, QStringLiteral("categories")));
  request.toastOptions = kCounterErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return counterStrictOptions<CounterCategoryOption>(response.data, "categories");
  };
  auto result = co_await runCounterRequest(std::move(request), context);
  co_return result.value_or(QList<CounterCategoryOption>());
}

QCoro::Task<QList<CounterBrandOption>> CounterApi::getBrands(QPointer<QObject> context) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<CounterBrandOption>();
  ApiRequest<QList<CounterBrandOption>> request;
  request.get(counterPath(*storeId, QStringLiteral("brands")));
  request.toastOptions = kCounterErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return counterStrictOptions<CounterBrandOption>(response.data, "brands");
  };
  auto result = co_await runCounterRequest(std::move(request), context);
  co_return result.value_or(QList<CounterBrandOption>());
}

QCoro::Task<PaginationResponse<Product>> CounterApi::searchProducts(QPointer<QObject> context, Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return emptyPage<Product>();
  ApiRequest<PaginationResponse<Product>> request;
  request.post(counterPath(*storeId, QStringLiteral("products/search")));
  request.payload = std::move(body);
  request.onSuccess = counterPageReader<Product>();
  co_return counterResultOrExpired(co_await runCounterRequest(std::move(request), context));
}

QCoro::Task<std::optional<CounterScanResult>> CounterApi::scanProduct(QPointer<QObject> context,
                                                                      QString code) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  using Result = std::optional<CounterScanResult>;
  ApiRequest<Result> request;
  request.post(counterPath(*storeId, QStringLiteral("products/scan")));
  request.payload = Json{{"code", code.toStdString()}};
  request.toastOptions = kCounterSilent;
  // Only an answer about the code is "not found": a server that did not answer or failed says
  // nothing about it.
  request.onError = [](const ApiResponse& response) -> Result {
    if (response.statusCode >= 500) {
      throw CounterScanUnavailable(response.message == api_messages::kTimedOut ? api_messages::kTimedOut
                                                                                : api_messages::kNotResponding);
    }
    return std::nullopt;
  };
  request.onSuccess = [](const ApiResponse& response) -> Result {
    const Json* productJson = objectIfMapValue(response.data, "product");
    if (!productJson) return std::nullopt;
    Product product = Product::fromJson(*productJson);
    const QString wanted = textOr(response.data, "variant_id", QString());
    for (const Variant& variant : product.variants) {
      if (!variant.id.isNone() && variant.id.toText() == wanted) return CounterScanResult{product, variant};
    }
    return std::nullopt;
  };
  // Any other failure, an answer that does not decode among them, is the caller's to show: it
  // says nothing about the code either.
  auto result = co_await runCounterRequest(std::move(request), context);
  if (result && *result) co_return **result;
  co_return std::nullopt;
}

QCoro::Task<PaginationResponse<MembershipPlan>> CounterApi::searchMembershipPlans(
    QPointer<QObject> context, Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return emptyPage<MembershipPlan>();
  ApiRequest<PaginationResponse<MembershipPlan>> request;
  request.post(counterPath(*storeId, QStringLiteral("membership-plans/search")));
  request.payload = std::move(body);
  request.toastOptions = kCounterErrorOnly;
  request.onSuccess = counterPageReader<MembershipPlan>();
  co_return counterResultOrExpired(co_await runCounterRequest(std::move(request), context));
}

std::optional<qint64> CounterApi::serialSearchVariantId(const Id& variantId) {
  if (variantId.isNone()) return std::nullopt;
  std::optional<qint64> id;
  if (variantId.isInteger()) {
    id = integerParse(variantId.toText());
  } else {
    const QString text = variantId.toText();
    const qsizetype point = text.indexOf(u'.');
    id = integerParse(point < 0 ? text : text.left(point));
  }
  if (!id || *id < 1) return std::nullopt;
  return id;
}

Json CounterApi::serialSearchBody(const Json& body, qint64 variantId) {
  Json out = body.is_object() ? body : Json::object();
  Json filters = Json::object();
  if (const Json* given = fieldValue(body, "filters"); given && given->is_object()) filters = *given;
  filters["variant_id"] = static_cast<std::int64_t>(variantId);
  out["filters"] = std::move(filters);
  return out;
}

QCoro::Task<PaginationResponse<StockSerialNumberEntry>> CounterApi::searchVariantSerialNumbers(
    QPointer<QObject> context, Id variantId, Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  const auto id = serialSearchVariantId(variantId);
  if (!storeId || !id) co_return emptyPage<StockSerialNumberEntry>();
  ApiRequest<PaginationResponse<StockSerialNumberEntry>> request;
  request.post(counterPath(*storeId, QStringLiteral("products/") + QString::number(*id) +
                                         QStringLiteral("/serial-numbers")));
  request.payload = serialSearchBody(body, *id);
  request.toastOptions = kCounterSilent;
  request.onSuccess = counterPageReader<StockSerialNumberEntry>();
  co_return counterResultOrExpired(co_await runCounterRequest(std::move(request), context));
}

// ---- Server carts -----------------------------------------------------------------------------

QCoro::Task<QList<SavedCartSummary>> CounterApi::listCarts(QPointer<QObject> context) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return QList<SavedCartSummary>();
  ApiRequest<QList<SavedCartSummary>> request;
  request.get(counterPath(*storeId, QStringLiteral("carts")));
  request.toastOptions = kCounterSilent;
  request.onSuccess = [](const ApiResponse& response) {
    requireListOrAbsent(response.data, "carts");
    QList<SavedCartSummary> carts;
    for (const Json* cart : listObjectElements(response.data, "carts")) carts.append(SavedCartSummary::fromJson(*cart));
    return carts;
  };
  auto result = co_await runCounterRequest(std::move(request), context);
  co_return result.value_or(QList<SavedCartSummary>());
}

QCoro::Task<std::optional<SavedCartDetail>> CounterApi::getCart(QPointer<QObject> context,
                                                                QString cartId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  using Result = std::optional<SavedCartDetail>;
  ApiRequest<Result> request;
  request.get(counterPath(*storeId, QStringLiteral("carts/") + pathSegment(cartId)));
  request.toastOptions = kCounterSilent;
  request.onSuccess = [](const ApiResponse& response) -> Result { return counterCartOf(response); };
  auto result = co_await runCounterRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

QCoro::Task<std::optional<SavedCartDetail>> CounterApi::upsertActiveCart(QPointer<QObject> context,
                                                                         Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  using Result = std::optional<SavedCartDetail>;
  ApiRequest<Result> request;
  request.put(counterPath(*storeId, QStringLiteral("carts/active")));
  request.payload = std::move(body);
  request.toastOptions = kCounterSilent;
  request.onSuccess = [](const ApiResponse& response) -> Result { return counterCartOf(response); };
  auto result = co_await runCounterRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

QCoro::Task<bool> CounterApi::clearActiveCart(QPointer<QObject> context) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return false;
  ApiRequest<bool> request;
  request.del(counterPath(*storeId, QStringLiteral("carts/active")));
  request.toastOptions = kCounterSilent;
  request.onSuccess = [](const ApiResponse&) { return true; };
  auto result = co_await request.execute(context);
  co_return result.value_or(false);
}

QCoro::Task<std::optional<CounterHoldResult>> CounterApi::holdCart(QPointer<QObject> context,
                                                                   QString cartId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  using Result = std::optional<CounterHoldResult>;
  ApiRequest<Result> request;
  request.post(counterPath(*storeId, QStringLiteral("carts/") + pathSegment(cartId) + QStringLiteral("/hold")));
  request.payload = Json::object();
  request.toastOptions = kCounterErrorOnly;
  // The held cart is what tells that the hold worked; the server may start no new active cart.
  request.onSuccess = [](const ApiResponse& response) -> Result {
    auto held = objectIfMap<SavedCartDetail>(response.data, "held");
    if (!held) return std::nullopt;
    return CounterHoldResult{std::move(*held), objectIfMap<SavedCartDetail>(response.data, "active")};
  };
  auto result = co_await runCounterRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

QCoro::Task<std::optional<SavedCartDetail>> CounterApi::resumeCart(QPointer<QObject> context,
                                                                   QString cartId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  using Result = std::optional<SavedCartDetail>;
  ApiRequest<Result> request;
  request.post(counterPath(*storeId, QStringLiteral("carts/") + pathSegment(cartId) + QStringLiteral("/resume")));
  request.toastOptions = kCounterErrorOnly;
  request.onSuccess = [](const ApiResponse& response) -> Result { return counterCartOf(response); };
  auto result = co_await runCounterRequest(std::move(request), context);
  co_return result ? *result : std::nullopt;
}

QCoro::Task<bool> CounterApi::deleteCart(QPointer<QObject> context, QString cartId) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return false;
  ApiRequest<bool> request;
  request.del(counterPath(*storeId, QStringLiteral("carts/") + pathSegment(cartId)));
  request.toastOptions = kCounterErrorOnly;
  request.onSuccess = [](const ApiResponse&) { return true; };
  auto result = co_await request.execute(context);
  co_return result.value_or(false);
}

// ---- Checkout ---------------------------------------------------------------------------------

QCoro::Task<PaginationResponse<Customer>> CounterApi::searchCustomers(QPointer<QObject> context, Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return emptyPage<Customer>();
  ApiRequest<PaginationResponse<Customer>> request;
  request.post(counterPath(*storeId, QStringLiteral("customers/search")));
  request.payload = std::move(body);
  request.onSuccess = counterPageReader<Customer>();
  co_return counterResultOrExpired(co_await runCounterRequest(std::move(request), context));
}

QCoro::Task<Customer> CounterApi::createCustomer(QPointer<QObject> context, Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) throw CounterCallNotSent(kNoStoreSelected);
  ApiRequest<Customer> request;
  request.post(counterPath(*storeId, QStringLiteral("customers")));
  request.payload = std::move(body);
  request.toastOptions = kCounterSilent;
  request.onSuccess = [](const ApiResponse& response) {
    return Customer::fromJson(counterCreatedRecordOf(response.data, "customer", kNoCustomerReturned));
  };
  co_return counterResultOrExpired(co_await runCounterRequest(std::move(request), context));
}

QCoro::Task<Order> CounterApi::createOrder(QPointer<QObject> context, Json body) {
  const auto storeId = StoreBootstrapApi::_storeId();
  if (!storeId) throw CounterCallNotSent(kNoStoreSelected);
  ApiRequest<Order> request;
  request.post(counterPath(*storeId, QStringLiteral("orders")));
  request.payload = std::move(body);
  request.toastOptions = kCounterErrorOnly;
  // The sale reaches the server at most once: an accepted answer without its order is a recorded
  // sale (RecordMissing, toasted as such), one that never came back may have been (OutcomeUnknown).
  request.createsOrPays = true;
  request.recordUnreadable = kSaleRecordedUnread;
  request.onSuccess = [](const ApiResponse& response) {
    const Json& record = counterRecordOf(response.data, "order");
    if (!record.is_object() || isAbsent(record, "id")) throw RecordMissing(kSaleRecordedUnread);
    return Order::fromJson(record);
  };
  co_return counterResultOrExpired(co_await runCounterRequest(std::move(request), context));
}

}  // namespace tavoro
