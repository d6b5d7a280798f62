#pragma once
// The REST plumbing both return clients share. A module is one collection under the selected
// store ("/admin/<store>/customer-returns", "/admin/<store>/supplier-returns"). Nothing goes out
// without a selected store: single-record reads answer none, every other call fails with
// kNoStoreSelected (toasted as its error). A reply whose page does not read fails with
// kUnreadableReply; a record key that is not an object gives none.
#include <QPointer>
#include <QString>

#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/readable_request.h"
#include "app/pagination/pagination.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/json_rules.h"

namespace tavoro {

// How a write ended when it did not fail: `accepted` once the server took it (a 2xx), `record` the
// reply's record when it carried one. Not accepted on a 401 (the session has ended).
template <typename T>
struct ReturnWrite {
  bool accepted = false;
  std::optional<T> record;
};

class ReturnsApiCore {
 public:
  ReturnsApiCore() = delete;

  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  static inline const QString kNoReturnSelected = QStringLiteral("No return selected");
  static inline const QString kUnreadableReply =
      QStringLiteral("The return answer could not be read. Please try again.");
  // A create the server took whose answer held no readable return.
  static inline const QString kCreatedUnreadable =
      QStringLiteral("The return was created, but the server's answer could not be read.");

  // Every call shows a failure's message; only the status change shows the server's on success.
  static constexpr ToastOptions kErrorToastOnly{true, false};
  static constexpr ToastOptions kBothToasts{true, true};

  // "/admin/<store>" + module + suffix; none without a selected store.
  static std::optional<QString> modulePath(const QString& module, const QString& suffix);
  // "/" + the id's text form as one path segment; none for a none or blank id.
  static std::optional<QString> idSegment(const Id& id);

  // The data object's record under `key` when both are objects, else none.
  template <typename T>
  static std::optional<T> readRecord(const ApiResponse& response, const char* key) {
    if (!response.data.is_object()) return std::nullopt;
    if (const Json* record = objectIfMapValue(response.data, key)) return T::fromJson(*record);
    return std::nullopt;
  }

  // POST `path` with the caller's body, read as a page of T. Fails without a store, on a reply
  // that is no page, and on a 401 (no page came).
  template <typename T>
  static QCoro::Task<PaginationResponse<T>> page(std::optional<QString> path, QPointer<QObject> context, Json body,
                                                 QString caller, QString refusal = kNoStoreSelected) {
    ApiRequest<PaginationResponse<T>> request;
    request.toastOptions = kErrorToastOnly;
    if (!path) refuseRequest(request, context, refusal);
    request.post(*path);
    request.payload = body.is_null() ? Json::object() : std::move(body);
    request.onSuccess = [](const ApiResponse& response) {
      if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The return page is not an object"));
      return PaginationResponse<T>::fromJson(response.data, [](const Json& item) { return T::fromJson(item); });
    };
    auto result = co_await executeReadable(std::move(request), context, caller, kUnreadableReply);
    if (!result) throw ApiException(api_messages::kSessionExpired);
    co_return std::move(*result);
  }

  // GET `path`, the record under `key`; none without a path (no store, no id), on a 401 and for
  // a reply without the record.
  template <typename T>
  static QCoro::Task<std::optional<T>> read(std::optional<QString> path, const char* key, QPointer<QObject> context,
                                            QString caller) {
    if (!path) co_return std::nullopt;
    ApiRequest<std::optional<T>> request;
    request.toastOptions = kErrorToastOnly;
    request.get(*path);
    request.onSuccess = [key](const ApiResponse& response) { return readRecord<T>(response, key); };
    auto result = co_await executeReadable(std::move(request), std::move(context), caller, kUnreadableReply);
    co_return result ? std::move(*result) : std::nullopt;
  }

  // POST (or PATCH) `path` with `body`, the record under `key`; none on a 401 and for a reply
  // without the record. Without a path the call fails with `refusal` before anything is sent.
  template <typename T>
  static QCoro::Task<std::optional<T>> write(std::optional<QString> path, bool patch, const char* key,
                                             QPointer<QObject> context, Json body, ToastOptions toasts,
                                             QString caller, QString refusal) {
    ReturnWrite<T> answer = co_await ReturnsApiCore::writeAccepted<T>(
        std::move(path), patch, key, std::move(context), std::move(body), toasts, std::move(caller), std::move(refusal));
    co_return std::move(answer.record);
  }

  // `write`, telling a 2xx without the record (accepted, no record) from a 401 (not accepted).
  template <typename T>
  static QCoro::Task<ReturnWrite<T>> writeAccepted(std::optional<QString> path, bool patch, const char* key,
                                                   QPointer<QObject> context, Json body, ToastOptions toasts,
                                                   QString caller, QString refusal) {
    ApiRequest<std::optional<T>> request;
    request.toastOptions = toasts;
    if (!path) refuseRequest(request, context, refusal);
    if (patch) request.patch(*path);
    else request.post(*path);
    request.payload = body.is_null() ? Json::object() : std::move(body);
    request.onSuccess = [key](const ApiResponse& response) { return readRecord<T>(response, key); };
    auto result = co_await executeReadable(std::move(request), std::move(context), caller, kUnreadableReply);
    if (!result) co_return ReturnWrite<T>{};
    co_return ReturnWrite<T>{true, std::move(*result)};
  }

  // POST `path` with a new return's `body`, at most once. Accepted with the record under `key`;
  // accepted without one when the answer held none or could not be read (kCreatedUnreadable is
  // toasted: it exists, so it must not be sent again); not accepted on a 401. A request that went
  // out without an answer back fails with OutcomeUnknown ("may have been recorded", toasted).
  template <typename T>
  static QCoro::Task<ReturnWrite<T>> create(std::optional<QString> path, const char* key, QPointer<QObject> context,
                                            Json body, QString caller) {
    ApiRequest<std::optional<T>> request;
    request.toastOptions = kErrorToastOnly;
    if (!path) refuseRequest(request, context, kNoStoreSelected);
    request.post(*path);
    request.payload = body.is_null() ? Json::object() : std::move(body);
    request.createsOrPays = true;
    request.recordUnreadable = kCreatedUnreadable;
    request.onSuccess = [key](const ApiResponse& response) {
      std::optional<T> record = readRecord<T>(response, key);
      if (!record) throw RecordMissing(kCreatedUnreadable);
      return record;
    };
    std::optional<std::optional<T>> result;
    try {
      result = co_await executeReadable(std::move(request), std::move(context), caller, kUnreadableReply);
    } catch (const RecordMissing&) {
      co_return ReturnWrite<T>{true, std::nullopt};
    }
    if (!result) co_return ReturnWrite<T>{};
    co_return ReturnWrite<T>{true, std::move(*result)};
  }
};

}  // namespace tavoro
