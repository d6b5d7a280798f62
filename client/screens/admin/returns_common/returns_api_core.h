#pragma once
// What both return clients share. A module is one collection under the selected store
// ("/admin/<store>/customer-returns", "/admin/<store>/supplier-returns"). Nothing goes out
// without a selected store: single-record reads answer none, every other call fails with
// kNoStoreSelected (toasted as its error). A reply that does not read fails with
// kUnreadableReply; a record key that is not an object gives none. Every call toasts only its
// error, but for the status change, which also shows the server's message.
#include <QPointer>
#include <QString>

#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "app/interceptor/api/api_resource.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"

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

  // The module under the selected store; `caller` names the client in the debug log.
  static ApiResource module(const QString& path, const QString& caller);

  // A body the caller left null goes out as the empty object.
  static Json objectBody(Json body) { return body.is_null() ? Json::object() : std::move(body); }

  // GET one record under `key`; none without a store or an id, on a 401 and for a reply without it.
  template <typename T>
  static QCoro::Task<std::optional<T>> read(const ApiResource& resource, ApiTarget target, const char* key,
                                            QPointer<QObject> context) {
    co_return co_await resource.get<std::optional<T>>(std::move(target))
        .reader([key](const ApiResponse& response) { return readUnder<T>(response, key); })
        .answer(std::move(context));
  }

  // POST a new return's `body` to the module, at most once. Accepted with the record under `key`;
  // accepted without one when the answer held none or could not be read (kCreatedUnreadable is
  // toasted: it exists, so it must not be sent again); not accepted on a 401. A request that went
  // out without an answer back fails with OutcomeUnknown ("may have been recorded", toasted).
  template <typename T>
  static QCoro::Task<ReturnWrite<T>> create(const ApiResource& resource, const char* key, QPointer<QObject> context,
                                            Json body) {
    auto call = resource.post<std::optional<T>>(resource.at(), kErrorToastOnly);
    call.body(objectBody(std::move(body)))
        .createsOrPays(kCreatedUnreadable)
        .reader([key](const ApiResponse& response) {
          std::optional<T> record = readUnder<T>(response, key);
          if (!record) throw RecordMissing(kCreatedUnreadable);
          return record;
        });
    std::optional<std::optional<T>> result;
    try {
      result = co_await call.run(std::move(context));
    } catch (const RecordMissing&) {
      co_return ReturnWrite<T>{true, std::nullopt};
    }
    if (!result) co_return ReturnWrite<T>{};
    co_return ReturnWrite<T>{true, std::move(*result)};
  }
};

}  // namespace tavoro
