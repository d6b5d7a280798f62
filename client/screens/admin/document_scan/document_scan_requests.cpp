/*
 * Builds and sends the three store-scoped POSTs of a document import, and decodes the reading that
 * arrives separately. The upload, the lookup and the commit follow one course: read the selected
 * store id, stop without sending when there is none, fill an ApiRequest and await it. They differ
 * in how failure reaches the caller: the upload and the lookup turn it into a plain result, while
 * the commit lets exceptions through. No state is kept between calls; the request id from the
 * upload is what ties it to its later reading.
 */
#include "screens/admin/document_scan/document_scan_requests.h"

#include "app/config/timings.h"
#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_request.h"
#include "app/services/user_messages.h"
#include "shared/models/json_rules.h"
#include "shared/models/model_json.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

// Only the store id goes through pathSegment. The module path and the suffix are joined as they
// are, so each must bring its own leading slash: "/products" and "/scan" end the path in
// "/products/scan".
QString documentScanPath(const QString& storeId, const QString& modulePath, const char* suffix) {
  return QStringLiteral("/admin/") + pathSegment(storeId) + modulePath + QLatin1String(suffix);
}

// A context destroyed before this call has left the QPointer null, and then no message is shown.
void documentScanNoStore(const QPointer<QObject>& context) {
  if (context) UserMessages::error(DocumentScanRequests::noStoreMessage);
}

}  // namespace

// A missing, empty or all-blank value leaves the body untouched, so the key is absent rather than
// null or empty; "  kg " is written as "kg".
void DocumentScanRequests::putText(Json& body, const char* key, const std::optional<QString>& value) {
  if (!value) return;
  const QString text = value->trimmed();
  if (!text.isEmpty()) body[key] = model_json::text(text);
}

Json DocumentScanRequests::scanBody(const QString& imageBase64, const QString& mimeType, const QString& prompt) {
  Json body = Json::object();
  body["image_base64"] = model_json::text(imageBase64);
  body["mime_type"] = model_json::text(mimeType);
  // The QString becomes a filled optional here, so a blank prompt is dropped by the emptiness test
  // after trimming, not by the missing-value test.
  putText(body, "prompt", prompt);
  return body;
}

Json DocumentScanRequests::lookupBody(const std::optional<QString>& barcode, const std::optional<double>& costPrice,
                                      const QString& name, const std::optional<QString>& sku,
                                      const std::optional<QString>& unit) {
  Json body = Json::object();
  body["name"] = model_json::text(name.trimmed());
  putText(body, "sku", sku);
  putText(body, "barcode", barcode);
  putText(body, "unit", unit);
  if (costPrice) body["cost_price"] = *costPrice;
  return body;
}

// The parameters are taken by value so that the coroutine frame owns them across the await;
// references to a caller's temporaries could dangle by then.
QCoro::Task<ScanRequestResult> DocumentScanRequests::requestScan(QString modulePath, QPointer<QObject> context,
                                                                 QString imageBase64, QString mimeType,
                                                                 QString prompt) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId) {
    documentScanNoStore(context);
    co_return ScanRequestResult{true, std::nullopt};
  }
  ApiRequest<ScanRequestResult> request;
  request.post(documentScanPath(*storeId, modulePath, "/scan"));
  request.payload = scanBody(imageBase64, mimeType, prompt);
  request.timeout = timings().scanUploadTimeout;
  request.toastOptions = ToastOptions{true, false};
  request.onSuccess = [](const ApiResponse& response) {
    ScanRequestResult result;
    if (response.data.is_object()) {
      // An answer that is no object, or whose id is missing or null, leaves requestId unset, and
      // the capture screen then stops instead of waiting on the socket.
      if (const Json* id = fieldValue(response.data, "request_id"); id && !id->is_null()) result.requestId = textForm(*id);
    }
    return result;
  };
  request.onError = [](const ApiResponse&) { return ScanRequestResult{true, std::nullopt}; };
  try {
    const std::optional<ScanRequestResult> result = co_await request.execute(context);
    // No value from execute is treated like the error handler's result: rejected, without an id.
    co_return result.value_or(ScanRequestResult{true, std::nullopt});
  } catch (...) {
    Debug::dLog(QStringLiteral("Document scan upload to ") + modulePath + QStringLiteral(" failed — ") +
                errorText(std::current_exception()));
    co_return ScanRequestResult{true, std::nullopt};
  }
}

std::optional<ScannedDocument> DocumentScanRequests::documentFrom(const Json& payload) {
  if (!payload.is_object()) return std::nullopt;
  const Json* result = fieldValue(payload, "result");
  if (!result || !result->is_object()) return std::nullopt;
  try {
    return ScannedDocument::fromJson(*result);
  } catch (const std::exception& error) {
    Debug::dLog(QStringLiteral("A document scan result could not be read — ") + QString::fromUtf8(error.what()));
    return std::nullopt;
  }
}

QCoro::Task<std::optional<ScannedItemSuggestion>> DocumentScanRequests::lookup(QString modulePath,
                                                                               QPointer<QObject> context, Json body) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return std::nullopt;
  using Answer = std::optional<ScannedItemSuggestion>;
  ApiRequest<Answer> request;
  request.post(documentScanPath(*storeId, modulePath, "/lookup"));
  request.payload = std::move(body);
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
    // Two optionals are nested here: the outer one says whether execute gave a result, the inner
    // one whether that result held a suggestion. Both empty cases fold into none.
    co_return answer ? *answer : std::nullopt;
  } catch (...) {
    Debug::dLog(QStringLiteral("Document scan lookup at ") + modulePath + QStringLiteral(" failed — ") +
                errorText(std::current_exception()));
    co_return std::nullopt;
  }
}

// There is no try block, unlike in the upload and the lookup: an exception from execute must reach
// the caller, which could not otherwise tell a commit of unknown outcome from one that was
// refused.
QCoro::Task<bool> DocumentScanRequests::commit(QString modulePath, QPointer<QObject> context, Json body) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId) {
    documentScanNoStore(context);
    co_return false;
  }
  ApiRequest<bool> request;
  request.post(documentScanPath(*storeId, modulePath, "/commit"));
  request.payload = std::move(body);
  request.createsOrPays = true;  // it records: no answer back means it may have gone through
  request.onSuccess = [](const ApiResponse&) { return true; };
  const std::optional<bool> accepted = co_await request.execute(context);
  co_return accepted.value_or(false);
}

}  // namespace tavoro
