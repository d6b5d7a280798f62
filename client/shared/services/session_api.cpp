#include "shared/services/session_api.h"

#include "shared/helpers/product_naming_helper.h"

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "locator.h"
#include "shared/models/json.h"
#include "shared/states/auth_state.h"

namespace tavoro {

namespace {

struct StoreChangedSlot {
  CounterSession::Handler handler;
  const void* owner = nullptr;
};

StoreChangedSlot& storeChangedSlot() {
  static StoreChangedSlot slot;
  return slot;
}

// The object keys made text keys (a map with other keys read as an object anyway).
Json objectOf(const Json& data) {
  if (!data.is_object()) return Json();
  return data;
}

}  // namespace

QCoro::Task<void> SessionApi::logout(QPointer<QObject> context) {
  ApiRequest<bool> request;
  request.post(QStringLiteral("/auth/logout"));
  request.toastOptions = {false, false};
  request.onSuccess = [](const ApiResponse&) { return true; };
  request.onError = [](const ApiResponse& response) -> bool {
    const QString message = response.message.toLower();
    if (message.contains(QLatin1String("invalid")) || message.contains(QLatin1String("expired"))) {
      return false;
    }
    throw ApiException(response.message);
  };
  co_await request.execute(context);
}

QCoro::Task<std::optional<StoreModulesContext>> StoreModulesApi::fetch(QPointer<QObject> context,
                                                                       QString storeId) {
  using Modules = std::optional<StoreModulesContext>;
  static const ApiResource stores(ApiScope::platform(), QStringLiteral("/stores"), {QStringLiteral("StoreModulesApi")});
  // A blank store id sends nothing; a refusal, a 401 or any other failure is no modules.
  try {
    auto result = co_await stores.get<Modules>(stores.item(storeId, QStringLiteral("/modules")), kNoToasts)
                      .reader([](const ApiResponse& response) -> Modules {
                        if (!response.data.is_object()) return std::nullopt;
                        return StoreModulesContext::fromJson(response.data);
                      })
                      .onError([](const ApiResponse&) -> Modules { return std::nullopt; })
                      .run(std::move(context), ApiRefusal::quiet);
    if (result && *result) co_return **result;
  } catch (...) {
    Debug::dLog(QStringLiteral("StoreModulesApi: fetch failed — ") + errorText(std::current_exception()));
  }
  co_return std::nullopt;
}

std::optional<QString> StoreBootstrapApi::_storeId() {
  AuthState* auth = Locator::instance().find<AuthState>();
  if (!auth || !auth->selectedStore()) return std::nullopt;
  const QString id = auth->selectedStore()->id.toText();
  if (id.trimmed().isEmpty()) return std::nullopt;
  return id;
}

namespace {

// The selected store's counter settings, which also list its payment methods.
const ApiResource& counterSettings() {
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/counter/settings"),
                                    {QStringLiteral("StoreBootstrapApi")});
  return resource;
}

CounterSettings readCounterSettings(const ApiResponse& response) {
  CounterSettings settings;
  const Json data = objectOf(response.data);
  if (!data.is_object()) return settings;
  const Json* source = nullptr;
  if (auto it = data.find("counter_setting"); it != data.end() && it->is_object()) {
    source = &*it;
  } else if (auto eff = data.find("effective_counter_setting"); eff != data.end() && eff->is_object()) {
    source = &*eff;
  } else if (data.contains("show_zero_stocks_in_counter") || data.contains("show_alphabet_filters") ||
             data.contains("top_app_bar")) {
    source = &data;
  }
  if (source) settings = CounterSettings::fromJson(*source);
  return settings;
}

QList<StorePaymentMethod> readPaymentMethods(const ApiResponse& response) {
  QList<StorePaymentMethod> methods;
  const Json data = objectOf(response.data);
  if (!data.is_object()) return methods;
  const auto list = data.find("payment_methods");
  if (list == data.end() || !list->is_array()) return methods;
  for (const Json& element : *list) {
    if (!element.is_object()) continue;
    StorePaymentMethod method = StorePaymentMethod::fromJson(Json(element));
    if (!method.code.isEmpty()) methods.append(method);
  }
  return methods;
}

}  // namespace

QCoro::Task<CounterSettings> StoreBootstrapApi::getCounterSettings(QPointer<QObject> context) {
  // Without a store: the defaults, the naming rule left as it is.
  const ApiTarget target = counterSettings().at();
  if (!target) co_return CounterSettings{};
  const CounterSettings result =
      co_await counterSettings().get<CounterSettings>(target).reader(readCounterSettings).answer(std::move(context));
  setShowBrandInItemName(result.showBrandInItemName);
  co_return result;
}

QList<StorePaymentMethod> StoreBootstrapApi::builtInPaymentMethods() {
  StorePaymentMethod cash;
  cash.code = QStringLiteral("Cash");
  cash.label = QStringLiteral("Cash");
  cash.requiresReference = false;
  cash.isEnabled = true;
  cash.isDefault = true;
  return {cash};
}

QCoro::Task<QList<StorePaymentMethod>> StoreBootstrapApi::getStorePaymentMethods(
    QPointer<QObject> context) {
  // Without a store, after a 401 or when the store lists none: the built-in methods.
  const QList<StorePaymentMethod> methods = co_await counterSettings()
                                                .get<QList<StorePaymentMethod>>(counterSettings().at())
                                                .reader(readPaymentMethods)
                                                .answer(std::move(context));
  co_return methods.isEmpty() ? builtInPaymentMethods() : methods;
}

void CounterSession::setStoreChangedHandler(Handler handler, const void* owner) {
  storeChangedSlot() = {std::move(handler), owner};
}

void CounterSession::clearStoreChangedHandler(const void* owner) {
  if (storeChangedSlot().owner == owner) storeChangedSlot() = {};
}

bool CounterSession::hasStoreChangedHandler() { return bool(storeChangedSlot().handler); }

QCoro::Task<void> CounterSession::notifyStoreChanged() {
  // A copy: the handler may empty the slot while it runs.
  const Handler handler = storeChangedSlot().handler;
  if (handler) co_await handler();
}

QCoro::Task<void> CounterSession::notifySignedOut() {
  // The counter leaves the same way as on a store change: its controller is removed.
  co_await notifyStoreChanged();
}

}  // namespace tavoro
