#include "screens/admin/products/scan_document/product_scan_api.h"

#include "app/config/timings.h"
#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_request.h"
#include "app/services/user_messages.h"
#include "locator.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/model_json.h"
#include "shared/states/auth_state.h"

namespace tavoro {

namespace {

// The selected store's id; none without a store or with a blank id.
std::optional<QString> productScanStoreId() {
  AuthState* auth = Locator::instance().find<AuthState>();
  if (!auth || !auth->selectedStore()) return std::nullopt;
  const QString id = auth->selectedStore()->id.toText();
  if (id.trimmed().isEmpty()) return std::nullopt;
  return id;
}

QString productScanPath(const QString& storeId, const char* suffix) {
  return QStringLiteral("/admin/") + pathSegment(storeId) + QStringLiteral("/products/documents") +
         QLatin1String(suffix);
}

void productScanPutText(Json& body, const char* key, const std::optional<QString>& value) {
  if (!value) return;
  const QString text = value->trimmed();
  if (!text.isEmpty()) body[key] = model_json::text(text);
}

void productScanNoStore(const QPointer<QObject>& context) {
  if (context) UserMessages::error(ProductScanApi::noStoreMessage);
}

}  // namespace

Json ProductScanApi::scanBody(const QString& imageBase64, const QString& mimeType, const QString& prompt) {
  Json body = Json::object();
  body["image_base64"] = model_json::text(imageBase64);
  body["mime_type"] = model_json::text(mimeType);
  productScanPutText(body, "prompt", prompt);
  return body;
}

Json ProductScanApi::lookupBody(const std::optional<QString>& barcode, const std::optional<double>& costPrice,
                                const QString& name, const std::optional<QString>& sku,
                                const std::optional<QString>& unit) {
  Json body = Json::object();
  body["name"] = model_json::text(name.trimmed());
  productScanPutText(body, "sku", sku);
  productScanPutText(body, "barcode", barcode);
  productScanPutText(body, "unit", unit);
  if (costPrice) body["cost_price"] = *costPrice;
  return body;
}

Json ProductScanApi::commitBody(const ScannedProductGroups& groups, const QString& notes,
                                const QString& referenceCode) {
  Json products = Json::array();
  for (const ScannedProductGroup& group : groups) products.push_back(group.toCommitJson());
  Json body = Json::object();
  body["products"] = std::move(products);
  productScanPutText(body, "reference_code", referenceCode);
  productScanPutText(body, "notes", notes);
  return body;
}

QCoro::Task<ScanRequestResult> ProductScanApi::requestScan(QPointer<QObject> context, QString imageBase64,
                                                           QString mimeType, QString prompt) {
  const std::optional<QString> storeId = productScanStoreId();
  if (!storeId) {
    productScanNoStore(context);
    co_return ScanRequestResult{true, std::nullopt};
  }
  ApiRequest<ScanRequestResult> request;
  request.post(productScanPath(*storeId, "/scan"));
  request.payload = scanBody(imageBase64, mimeType, prompt);
  request.timeout = timings().scanUploadTimeout;
  request.toastOptions = ToastOptions{true, false};
  request.onSuccess = [](const ApiResponse& response) {
    ScanRequestResult result;
    if (response.data.is_object()) {
      if (const Json* id = fieldValue(response.data, "request_id"); id && !id->is_null()) result.requestId = textForm(*id);
    }
    return result;
  };
  request.onError = [](const ApiResponse&) { return ScanRequestResult{true, std::nullopt}; };
  try {
    const std::optional<ScanRequestResult> result = co_await request.execute(context);
    co_return result.value_or(ScanRequestResult{true, std::nullopt});
  } catch (...) {
    Debug::dLog(QStringLiteral("ProductScanApi.requestScan failed — ") + errorText(std::current_exception()));
    co_return ScanRequestResult{true, std::nullopt};
  }
}

std::optional<ScannedDocument> ProductScanApi::documentFrom(const Json& payload) {
  if (!payload.is_object()) return std::nullopt;
  const Json* result = fieldValue(payload, "result");
  if (!result || !result->is_object()) return std::nullopt;
  try {
    return ScannedDocument::fromJson(*result);
  } catch (const std::exception& error) {
    Debug::dLog(QStringLiteral("ProductScanApi.documentFrom: unreadable result — ") + QString::fromUtf8(error.what()));
    return std::nullopt;
  }
}

QCoro::Task<std::optional<ScannedItemSuggestion>> ProductScanApi::lookup(QPointer<QObject> context,
                                                                         std::optional<QString> barcode,
                                                                         std::optional<double> costPrice,
                                                                         QString name, std::optional<QString> sku,
                                                                         std::optional<QString> unit) {
  const std::optional<QString> storeId = productScanStoreId();
  if (!storeId) co_return std::nullopt;
  using Answer = std::optional<ScannedItemSuggestion>;
  ApiRequest<Answer> request;
  request.post(productScanPath(*storeId, "/lookup"));
  request.payload = lookupBody(barcode, costPrice, name, sku, unit);
  request.toastOptions = ToastOptions{false, false};
  request.onSuccess = [](const ApiResponse& response) -> Answer {
    if (!response.data.is_object()) return std::nullopt;
    const Json* suggestion = fieldValue(response.data, "suggestion");
    if (!suggestion || !suggestion->is_object()) return std::nullopt;
    return ScannedItemSuggestion::fromJson(*suggestion);
  };
  request.onError = [](const ApiResponse&) -> Answer { return std::nullopt; };
  try {
    const std::optional<Answer> answer = co_await request.execute(context);
    co_return answer ? *answer : std::nullopt;
  } catch (...) {
    Debug::dLog(QStringLiteral("ProductScanApi.lookup failed — ") + errorText(std::current_exception()));
    co_return std::nullopt;
  }
}

QCoro::Task<bool> ProductScanApi::commit(QPointer<QObject> context, ScannedProductGroups groups, QString notes,
                                         QString referenceCode) {
  const std::optional<QString> storeId = productScanStoreId();
  if (!storeId) {
    productScanNoStore(context);
    co_return false;
  }
  ApiRequest<bool> request;
  request.post(productScanPath(*storeId, "/commit"));
  request.payload = commitBody(groups, notes, referenceCode);
  request.onSuccess = [](const ApiResponse&) { return true; };
  const std::optional<bool> accepted = co_await request.execute(context);
  co_return accepted.value_or(false);
}

}  // namespace tavoro
