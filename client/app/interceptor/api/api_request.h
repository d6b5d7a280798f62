// One REST call being built and run: verb and path, payload, optional file, time-out, toast
// options and callbacks. `execute` sends it through the `ApiInterceptor`, shows the toasts and
// gives the callback's result, or throws.
//
//   ApiRequest<Store> request;  // identifiers go into paths through pathSegment()
//   request.patch("/admin/" + pathSegment(storeId) + "/stores/" + pathSegment(branchId));
//   request.payload = Json{{"name", name}};
//   request.onSuccess = [](const ApiResponse& r) { return Store::fromJson(r.data); };
//   std::optional<Store> store = co_await request.execute(this);
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_response.h"
#include "app/interceptor/api/method_type.h"
#include "app/interceptor/api/toast_options.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

// The untyped part of a request.
class ApiRequestBase {
 public:
  ToastOptions toastOptions;
  std::optional<Json> payload;
  // Used by `post` and `download` only.
  std::optional<std::chrono::milliseconds> timeout;
  // A create or payment. Sent without an answer back, it fails with `OutcomeUnknown` (toasted as
  // such); accepted with an answer whose record cannot be read (`onSuccess` throws a
  // JsonTypeError), it fails with `RecordMissing` carrying `recordUnreadable`. A reader that
  // throws `RecordMissing` itself fails any call that way, with its own text when it gives one.
  bool createsOrPays = false;
  QString recordUnreadable;

  // Shown only when the matching toast option is on.
  void showError(const QString& message) const;
  void showSuccess(const QString& message) const;

 protected:
  struct FileData {
    std::optional<QByteArray> bytes;
    std::optional<QString> fileName;
    std::optional<QString> fieldName;
  };

  ApiRequestBase();

  void _route(const QString& path, MethodType method) {
    _url = path;
    _methodType = method;
  }
  // Sends the call and shows its error toast while `context` is alive. Throws only for an upload
  // without its file.
  static QCoro::Task<ApiResponse> _send(ApiRequestBase request, QPointer<QObject> context);
  // The success toast of an answer that was read, while `context` is alive.
  void _showSuccessOf(const ApiResponse& response, const QPointer<QObject>& context) const;
  // What an accepted create or payment whose record could not be read fails with (toasted).
  RecordMissing _recordMissing(const QString& readerText, const QPointer<QObject>& context) const;
  // The debug line of a failure that `execute` throws on.
  void _logThrown(const std::exception_ptr& error) const;

  QPointer<ApiInterceptor> _interceptor;
  QString _url;
  std::optional<MethodType> _methodType;
  FileData _fileData;
};

template <typename T>
class ApiRequest : public ApiRequestBase {
 public:
  using Callback = std::function<T(const ApiResponse&)>;

  Callback onSuccess;
  Callback onError;

  ApiRequest& get(const QString& path) { return _set(path, MethodType::get); }
  ApiRequest& post(const QString& path) { return _set(path, MethodType::post); }
  ApiRequest& put(const QString& path) { return _set(path, MethodType::put); }
  ApiRequest& patch(const QString& path) { return _set(path, MethodType::patch); }
  ApiRequest& del(const QString& path) { return _set(path, MethodType::del); }
  ApiRequest& uploadWithBytes(const QString& path) { return _set(path, MethodType::uploadBytes); }
  ApiRequest& download(const QString& path) { return _set(path, MethodType::download); }
  ApiRequest& fileBytes(const QByteArray& bytes, const QString& fileName, const QString& fieldName) {
    _fileData = {bytes, fileName, fieldName};
    return *this;
  }

  // `context` is the screen (or controller) the call belongs to: toasts appear only while it
  // exists; the callbacks run either way. The request is copied, so it may go out of scope.
  QCoro::Task<std::optional<T>> execute(QPointer<QObject> context) const {
    return _run(*this, std::move(context));
  }

 private:
  ApiRequest& _set(const QString& path, MethodType method) {
    _route(path, method);
    return *this;
  }

  static QCoro::Task<std::optional<T>> _run(ApiRequest request, QPointer<QObject> context) {
    try {
      const ApiResponse response = co_await _send(request, context);
      if (response.success) {
        std::optional<T> result;
        // The success toast follows the reading: an answer whose record is missing says so alone.
        if (request.onSuccess) result = _read(request, response, context);
        request._showSuccessOf(response, context);
        co_return result;
      }
      if (request.onError) co_return request.onError(response);
      if (response.statusCode == 401) co_return std::nullopt;
      if (request.createsOrPays && response.outcomeUnknown) throw OutcomeUnknown(api_messages::kMayHaveBeenRecorded);
      throw ApiException(response.message);
    } catch (...) {
      request._logThrown(std::current_exception());
      throw;
    }
  }

  static T _read(const ApiRequest& request, const ApiResponse& response, const QPointer<QObject>& context) {
    try {
      return request.onSuccess(response);
    } catch (const RecordMissing& missing) {
      throw request._recordMissing(missing.message(), context);
    } catch (const JsonTypeError&) {
      if (!request.createsOrPays) throw;
      throw request._recordMissing(QString(), context);
    }
  }
};

}  // namespace tavoro
