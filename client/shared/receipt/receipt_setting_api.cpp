#include "shared/receipt/receipt_setting_api.h"

#include "app/interceptor/api/api_resource.h"
#include "locator.h"
#include "shared/models/json_rules.h"
#include "shared/states/auth_state.h"

namespace tavoro {

namespace {

// A reply that does not decode fails the call (toasted where errors are) rather than giving a
// partly read result. The store goes in the query or the body, not the path.
const ApiResource& receiptSetting() {
  static const ApiResource resource(
      ApiScope::platform(), QStringLiteral("/settings/receipt-setting"),
      {QStringLiteral("ReceiptSettingApi"), QStringLiteral("The receipt settings could not be read. Please try again.")});
  return resource;
}

Json receiptSettingData(const ApiResponse& response) { return response.data; }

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
  auto call = receiptSetting().get<Json>(receiptSetting().at()).reader(receiptSettingData);
  if (Json scope = _withStoreScope(); !scope.empty()) call.body(std::move(scope));
  // Only a 401 ends without a result.
  co_return co_await call.require(std::move(context));
}

QCoro::Task<Json> ReceiptSettingApi::patchSetting(QPointer<QObject> context, Json payload) {
  co_return co_await receiptSetting()
      .patch<Json>(receiptSetting().at())
      .body(_withStoreScope(payload))
      .reader(receiptSettingData)
      .require(std::move(context));
}

QCoro::Task<QList<ReceiptPaperSizeOption>> ReceiptSettingApi::getPaperSizes(QPointer<QObject> context) {
  using Sizes = QList<ReceiptPaperSizeOption>;
  co_return co_await receiptSetting()
      .get<Sizes>(receiptSetting().at(QStringLiteral("/paper-sizes")))
      .reader([](const ApiResponse& response) {
        Sizes sizes;
        for (const Json* element : listObjectElements(response.data, "paper_sizes")) {
          ReceiptPaperSizeOption size = ReceiptPaperSizeOption::fromJson(*element);
          if (!size.code.isEmpty()) sizes.append(std::move(size));
        }
        return sizes;
      })
      .answer(std::move(context));
}

}  // namespace tavoro
