#include "shared/receipt/receipt_setting_api.h"

#include "app/helpers/debug.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "locator.h"
#include "shared/models/json_rules.h"
#include "shared/states/auth_state.h"

namespace tavoro {

namespace {

const QString kReceiptSettingUnreadableReply =
    QStringLiteral("The receipt settings could not be read. Please try again.");

constexpr ToastOptions kReceiptSettingErrorOnly{true, false};

// Runs the request; a reply that does not decode fails the call (toasted where errors are)
// rather than giving a partly read result. Only a 401 ends without a result.
template <typename T>
QCoro::Task<std::optional<T>> runReceiptSettingRequest(ApiRequest<T> request, QPointer<QObject> context) {
  try {
    co_return co_await request.execute(context);
  } catch (const JsonTypeError& error) {
    Debug::dLog(QStringLiteral("ReceiptSettingApi: unreadable reply — ") + error.message());
    if (context) request.showError(kReceiptSettingUnreadableReply);
    throw ApiException(kReceiptSettingUnreadableReply);
  }
}

}  // namespace

Json ReceiptSettingApi::_withStoreScope(const std::optional<Json>& payload) {
  Json scoped = payload && payload->is_object() ? *payload : Json::object();
  if (AuthState* auth = Locator::instance().find<AuthState>(); auth && auth->selectedStore()) {
    const QString id = auth->selectedStore()->id.toText();
    if (!id.isEmpty()) scoped["store_id"] = id.toStdString();
  }
  return scoped;
}

QCoro::Task<Json> ReceiptSettingApi::getSetting(QPointer<QObject> context) {
  ApiRequest<Json> request;
  request.get(kSettingPath);
  const Json scope = _withStoreScope();
  if (!scope.empty()) request.payload = scope;
  request.toastOptions = kReceiptSettingErrorOnly;
  request.onSuccess = [](const ApiResponse& response) { return response.data; };
  auto result = co_await runReceiptSettingRequest(std::move(request), context);
  if (!result) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*result);
}

QCoro::Task<Json> ReceiptSettingApi::patchSetting(QPointer<QObject> context, Json payload) {
  ApiRequest<Json> request;
  request.patch(kSettingPath);
  request.payload = _withStoreScope(payload);
  request.onSuccess = [](const ApiResponse& response) { return response.data; };
  auto result = co_await runReceiptSettingRequest(std::move(request), context);
  if (!result) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*result);
}

QCoro::Task<QList<ReceiptPaperSizeOption>> ReceiptSettingApi::getPaperSizes(QPointer<QObject> context) {
  using Sizes = QList<ReceiptPaperSizeOption>;
  ApiRequest<Sizes> request;
  request.get(kPaperSizesPath);
  request.toastOptions = kReceiptSettingErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    Sizes sizes;
    for (const Json* element : listObjectElements(response.data, "paper_sizes")) {
      ReceiptPaperSizeOption size = ReceiptPaperSizeOption::fromJson(*element);
      if (!size.code.isEmpty()) sizes.append(std::move(size));
    }
    return sizes;
  };
  auto result = co_await runReceiptSettingRequest(std::move(request), context);
  co_return result.value_or(Sizes());
}

}  // namespace tavoro
