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
#include "app/interceptor/api/api_response.h"
#include "app/interceptor/api/method_type.h"
#include "app/interceptor/api/toast_options.h"
#include "shared/models/json.h"

namespace tavoro {

// The untyped part of a request.
class ApiRequestBase {
 public:
  ToastOptions toastOptions;
  std::optional<Json> payload;
  // Used by `post` and `download` only.
  std::optional<std::chrono::milliseconds> timeout;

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
  // Sends the call and shows its toast while `context` is alive. Throws only for an upload
  // without its file.
  static QCoro::Task<ApiResponse> _send(ApiRequestBase request, QPointer<QObject> context);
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
        if (request.onSuccess) co_return request.onSuccess(response);
        co_return std::nullopt;
      }
      if (request.onError) co_return request.onError(response);
      if (response.statusCode == 401) co_return std::nullopt;
      throw ApiException(response.message);
    } catch (...) {
      request._logThrown(std::current_exception());
      throw;
    }
  }
};

}  // namespace tavoro
