#include "app/interceptor/api/api_request.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_log.h"
#include "app/interceptor/api/api_messages.h"
#include "app/services/user_messages.h"

namespace tavoro {

namespace {

using api_messages::kSessionExpired;

// A page envelope: an object whose "data" is a list.
bool isPage(const Json& data) {
  return data.is_object() && data.contains("data") && data["data"].is_array();
}

}  // namespace

ApiRequestBase::ApiRequestBase() : _interceptor(&ApiInterceptor::instance()) {}

void ApiRequestBase::showError(const QString& message) const {
  if (toastOptions.showErrorToast) UserMessages::error(message);
}

// An answer without a message says nothing to the user: no empty toast.
void ApiRequestBase::showSuccess(const QString& message) const {
  if (toastOptions.showSuccessToast && !message.trimmed().isEmpty()) UserMessages::normal(message);
}

QCoro::Task<ApiResponse> ApiRequestBase::_send(ApiRequestBase request, QPointer<QObject> context) {
  if (!request._methodType || request._url.isEmpty()) {
    throw ApiException(QStringLiteral("The request has no method and path."));
  }
  if (!request._interceptor) throw ApiException(QStringLiteral("The REST client is gone."));
  ApiInterceptor& api = *request._interceptor;
  const QString& path = request._url;

  ApiResponse response;
  switch (*request._methodType) {
    case MethodType::get: response = co_await api.get(path, request.payload); break;
    case MethodType::post: response = co_await api.post(path, request.payload, request.timeout); break;
    case MethodType::put: response = co_await api.put(path, request.payload); break;
    case MethodType::patch: response = co_await api.patch(path, request.payload); break;
    case MethodType::del: response = co_await api.del(path); break;
    case MethodType::uploadBytes: {
      const FileData& file = request._fileData;
      if (!file.bytes || !file.fileName || !file.fieldName) {
        throw ApiException(
            QStringLiteral("File bytes, name and param name must be provided for upload."));
      }
      response = co_await api.uploadBytes(path, request.payload.value_or(Json::object()), *file.bytes,
                                          *file.fileName, *file.fieldName);
      break;
    }
    case MethodType::download:
      response = co_await api.postForFile(path, request.payload, request.timeout);
      break;
  }

  const bool mounted = !context.isNull();
  if (response.success) {
    // `_showSuccessOf`, once the answer has been read.
  } else if (response.statusCode == 401) {
    // A 401 that ended the session has had its message from the interceptor already, and the
    // latch keeps the rest of the burst quiet. Any other 401 (a sign-in path, or nobody signed
    // in) says the same once per latch, as its toast options allow; the latch is set even when
    // the toast is off.
    if (mounted && !ApiInterceptor::expiryToastShown()) {
      ApiInterceptor::setExpiryToastShown();
      request.showError(kSessionExpired);
    }
  } else if (mounted) {
    request.showError(request.createsOrPays && response.outcomeUnknown ? api_messages::kMayHaveBeenRecorded
                                                                       : response.message);
  }
  co_return response;
}

void ApiRequestBase::_showSuccessOf(const ApiResponse& response, const QPointer<QObject>& context) const {
  if (!context || !_methodType) return;
  const MethodType method = *_methodType;
  if (method != MethodType::get && method != MethodType::download && !isPage(response.data)) {
    showSuccess(response.message);
  }
}

RecordMissing ApiRequestBase::_recordMissing(const QString& readerText, const QPointer<QObject>& context) const {
  const QString text = !readerText.isEmpty()         ? readerText
                       : !recordUnreadable.isEmpty() ? recordUnreadable
                                                     : api_messages::kRecordedUnreadable;
  apiDebugLog(QStringLiteral("API %1: accepted, but its record could not be read").arg(_url));
  if (context) showError(text);
  return RecordMissing(text);
}

void ApiRequestBase::_logThrown(const std::exception_ptr& error) const {
  if (!apiDebugLogOn()) return;
  QString line = QStringLiteral("API request %1 failed: %2").arg(_url, errorText(error));
  if (!_url.startsWith(QLatin1String("/auth/")) && payload) {
    line += QStringLiteral(" payload: ") + QString::fromStdString(redactSecrets(*payload).dump());
  }
  apiDebugLog(line);
}

}  // namespace tavoro
