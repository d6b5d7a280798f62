// One REST resource of the app: where its calls go (a scope and the resource's own path), the
// texts it refuses and fails with, and the one way its calls run. A client is then a table of
// what differs about each call: verb, path, body, toasts, how the record is read, what a refusal
// answers.
//
//   const ApiResource suppliers(ApiScope::selectedStore(), "/suppliers",
//                               {"SuppliersApi", kUnreadable, kNoStoreSelected, kNoSupplierSelected});
//   co_return co_await suppliers.get<std::optional<SupplierDetail>>(suppliers.item(id))
//       .reader(readSupplier)
//       .run(context, ApiRefusal::quiet);
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include <qcoro/qcorotask.h>

#include "app/helpers/debug.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "app/pagination/pagination.h"
#include "shared/models/json_rules.h"

namespace tavoro {

// Where a resource lives: the selected store's "/admin/<store>", a given store's, the
// platform's "/admin", or the server's root (the sign-in calls, the user's own notifications).
class ApiScope {
 public:
  using StoreProvider = std::function<std::optional<QString>()>;

  // The signed-in user's selected store at the time of the call.
  static ApiScope selectedStore();
  // A store the page acts on that need not be the selected one.
  static ApiScope store(QString storeId);
  static ApiScope platform();
  // Paths outside "/admin" ("/auth/…", "/notifications"): always there.
  static ApiScope root();

  // "/admin/<store>" (the id percent-encoded), "/admin" or "" (the root); none while the store is
  // missing or blank.
  std::optional<QString> prefix() const;

  // The selected store's id, as the sign-in state answers it; installed by the sign-in state.
  static void setSelectedStoreProvider(StoreProvider provider);

 private:
  enum class Kind { selectedStore, store, platform, root };
  ApiScope(Kind kind, QString storeId) : _kind(kind), _storeId(std::move(storeId)) {}

  Kind _kind;
  QString _storeId;
};

// The path a call goes to, or the text it is refused with (no scope, a blank id).
struct ApiTarget {
  std::optional<QString> path;
  QString refusal;

  explicit operator bool() const { return path.has_value(); }
};

// What a call answers when it cannot go out.
enum class ApiRefusal {
  // None (or the type's empty value), silently.
  quiet,
  // Throws ApiException with the refusal, no toast.
  thrown,
  // Toasts the refusal as the call's error (when that toast is on) and throws it.
  toasted,
};

struct ApiResourceTexts {
  // The client's name in the debug log.
  QString caller;
  // A reply that does not decode; when empty, the decoding error (JsonTypeError) passes through.
  QString unreadable;
  // The scope is missing.
  QString noScope = QStringLiteral("No store selected");
  // An id segment is blank; the scope's text when empty.
  QString blankId;
};

// A call's toasts: by default reads show only their error, writes also the server's message.
inline constexpr ToastOptions kErrorToastOnly{true, false};
inline constexpr ToastOptions kAllToasts{true, true};
inline constexpr ToastOptions kNoToasts{false, false};

template <typename T>
class ApiCall;

class ApiResource {
 public:
  ApiResource(ApiScope scope, QString path, ApiResourceTexts texts);

  // The resource's path under its scope, and `suffix` ("/search", ...).
  ApiTarget at(const QString& suffix = QString()) const;
  // One record's path: "/<id>" (percent-encoded) and `suffix`; a blank id is refused.
  ApiTarget item(const QString& id, const QString& suffix = QString()) const;
  // A path under the scope that is not the resource's own (a neighbouring collection).
  ApiTarget scoped(const QString& path) const;
  // A collection below this one ("/orders" under "/customer-returns"), with the same scope and texts.
  ApiResource child(const QString& path) const { return ApiResource(_scope, _path + path, _texts); }

  const ApiResourceTexts& texts() const { return _texts; }

  template <typename T>
  ApiCall<T> get(ApiTarget target, ToastOptions toasts = kErrorToastOnly) const {
    return ApiCall<T>(*this, std::move(target), MethodType::get, toasts);
  }
  template <typename T>
  ApiCall<T> post(ApiTarget target, ToastOptions toasts = kAllToasts) const {
    return ApiCall<T>(*this, std::move(target), MethodType::post, toasts);
  }
  template <typename T>
  ApiCall<T> put(ApiTarget target, ToastOptions toasts = kAllToasts) const {
    return ApiCall<T>(*this, std::move(target), MethodType::put, toasts);
  }
  template <typename T>
  ApiCall<T> patch(ApiTarget target, ToastOptions toasts = kAllToasts) const {
    return ApiCall<T>(*this, std::move(target), MethodType::patch, toasts);
  }
  template <typename T>
  ApiCall<T> del(ApiTarget target, ToastOptions toasts = kAllToasts) const {
    return ApiCall<T>(*this, std::move(target), MethodType::del, toasts);
  }
  // POST a list body to `target`: the page of `T` it answers, only its error toasted. A 401 fails
  // it too (the list keeps what it shows); a refusal is thrown or toasted as asked.
  template <typename T>
  QCoro::Task<PaginationResponse<T>> page(ApiTarget target, Json body, QPointer<QObject> context,
                                          ApiRefusal refusal = ApiRefusal::toasted) const;
  // A multipart/form-data upload of `ApiCall::file`, the body's keys as its text fields.
  template <typename T>
  ApiCall<T> upload(ApiTarget target, ToastOptions toasts = kAllToasts) const {
    return ApiCall<T>(*this, std::move(target), MethodType::uploadBytes, toasts);
  }

 private:
  ApiScope _scope;
  QString _path;
  ApiResourceTexts _texts;
};

// The data of a reply as a record: the object under `key` when there is one, else the data
// itself; none for data that is not an object or an empty record.
const Json* recordOf(const Json& data, std::string_view key);

// Readers for `ApiCall::reader`.
// `T::fromJson` of the record under `key` (or bare); none when there is none.
template <typename T>
std::optional<T> readRecord(const ApiResponse& response, std::string_view key) {
  if (const Json* record = recordOf(response.data, key)) return T::fromJson(*record);
  return std::nullopt;
}
// `T::fromJson` of the object under `key`; none when there is none (no bare record).
template <typename T>
std::optional<T> readUnder(const ApiResponse& response, std::string_view key) {
  if (const Json* record = response.data.is_object() ? objectIfMapValue(response.data, key) : nullptr) {
    return T::fromJson(*record);
  }
  return std::nullopt;
}
// A page of `T` (the envelope is strict: anything off fails the reply).
template <typename T>
PaginationResponse<T> readPage(const ApiResponse& response) {
  return PaginationResponse<T>::fromJson(response.data, [](const Json& item) { return T::fromJson(item); });
}
// A created record under `key` that has an "id"; anything less fails with RecordMissing.
template <typename T>
T readCreated(const ApiResponse& response, std::string_view key) {
  const Json* record = response.data.is_object() ? fieldValue(response.data, key) : nullptr;
  if (!record || !record->is_object() || isAbsent(*record, "id")) throw RecordMissing(QString());
  return T::fromJson(*record);
}

template <typename T>
class ApiCall {
 public:
  using Reader = std::function<T(const ApiResponse&)>;

  ApiCall(const ApiResource& resource, ApiTarget target, MethodType method, ToastOptions toasts)
      : _texts(resource.texts()), _target(std::move(target)), _method(method) {
    _request.toastOptions = toasts;
  }

  ApiCall& body(Json payload) {
    _request.payload = std::move(payload);
    return *this;
  }
  ApiCall& reader(Reader read) {
    _request.onSuccess = std::move(read);
    return *this;
  }
  // What the call answers for a refused reply (4xx/5xx) instead of throwing.
  ApiCall& onError(Reader answer) {
    _request.onError = std::move(answer);
    return *this;
  }
  ApiCall& file(const QByteArray& bytes, const QString& fileName, const QString& fieldName) {
    _request.fileBytes(bytes, fileName, fieldName);
    return *this;
  }
  ApiCall& timeout(std::chrono::milliseconds limit) {
    _request.timeout = limit;
    return *this;
  }
  // A create or payment: sent at most once; an answer without its record fails with
  // RecordMissing (`unreadable`, else the request layer's text), no answer with OutcomeUnknown.
  ApiCall& createsOrPays(QString unreadable = QString()) {
    _request.createsOrPays = true;
    _request.recordUnreadable = std::move(unreadable);
    return *this;
  }

  // Sends the call: without a target it answers as `refusal` says; a reply that does not decode
  // fails with the resource's unreadable text (toasted as the call's error). None after a 401.
  QCoro::Task<std::optional<T>> run(QPointer<QObject> context, ApiRefusal refusal = ApiRefusal::toasted) const {
    return _run(*this, std::move(context), refusal);
  }
  // As `run` with a quiet refusal, `fallback` standing for no answer (nothing sent, or a 401).
  QCoro::Task<T> answer(QPointer<QObject> context, T fallback = T()) const {
    return _answer(*this, std::move(context), std::move(fallback));
  }
  // As `run`, for a call whose answer must be there (a page): a 401 fails it too, and a refusal
  // is never quiet.
  QCoro::Task<T> require(QPointer<QObject> context, ApiRefusal refusal = ApiRefusal::toasted) const {
    return _require(*this, std::move(context), refusal);
  }

 private:
  static QCoro::Task<std::optional<T>> _run(ApiCall call, QPointer<QObject> context, ApiRefusal refusal) {
    if (!call._target) {
      if (refusal == ApiRefusal::quiet) co_return std::nullopt;
      if (refusal == ApiRefusal::toasted && context) call._request.showError(call._target.refusal);
      throw ApiException(call._target.refusal);
    }
    ApiRequest<T> request = call._request;
    switch (call._method) {
      case MethodType::get: request.get(*call._target.path); break;
      case MethodType::post: request.post(*call._target.path); break;
      case MethodType::put: request.put(*call._target.path); break;
      case MethodType::patch: request.patch(*call._target.path); break;
      case MethodType::del: request.del(*call._target.path); break;
      case MethodType::uploadBytes: request.uploadWithBytes(*call._target.path); break;
      case MethodType::download: request.download(*call._target.path); break;
    }
    try {
      co_return co_await request.execute(context);
    } catch (const JsonTypeError& error) {
      if (call._texts.unreadable.isEmpty()) throw;
      Debug::dLog(call._texts.caller + QStringLiteral(": unreadable reply — ") + error.message());
      if (context) request.showError(call._texts.unreadable);
      throw ApiException(call._texts.unreadable);
    }
  }

  static QCoro::Task<T> _answer(ApiCall call, QPointer<QObject> context, T fallback) {
    std::optional<T> answer = co_await _run(std::move(call), std::move(context), ApiRefusal::quiet);
    co_return answer ? std::move(*answer) : std::move(fallback);
  }

  static QCoro::Task<T> _require(ApiCall call, QPointer<QObject> context, ApiRefusal refusal) {
    // A call that must answer cannot answer nothing quietly.
    if (refusal == ApiRefusal::quiet) refusal = ApiRefusal::thrown;
    std::optional<T> answer = co_await _run(std::move(call), std::move(context), refusal);
    if (!answer) throw ApiException(api_messages::kSessionExpired);
    co_return std::move(*answer);
  }

  ApiResourceTexts _texts;
  ApiTarget _target;
  MethodType _method;
  ApiRequest<T> _request;
};

// What a create or payment came to. Such a call is sent at most once (`ApiCall::createsOrPays`)
// and its reader throws RecordMissing for an accepted answer without its record (`readCreated`,
// or the client's own); the request layer toasts both of those outcomes. The caller awaits the
// call through `createOutcome` and acts on the outcome, never on an empty record:
//
//   const auto outcome = co_await createOutcome(PlansApi::createPlan(context, fields),
//                                               QStringLiteral("Creating a membership plan"));
//   if (outcome.accepted()) _recorded = true;                  // never offered again
//   if (outcome.readAgain()) co_await readListAgain();         // accepted or unknown
//   co_return outcome.answer;
template <typename T>
struct CreateOutcome {
  enum class Kind {
    // The call's own answer: the record, or its empty value when nothing came back (a 401, a
    // quiet refusal).
    answered,
    // A 2xx without its record (RecordMissing): the server did it. The same submit is never
    // offered again, no empty record is shown, the record or list is read again.
    accepted,
    // Sent, and no answer came back (OutcomeUnknown, "may have been recorded"): the entry stays,
    // and the record or list is read again before the same submit is offered.
    unknown,
    // Refused (the server's message, toasted by the REST client) or failed otherwise (told here):
    // the entry stays for another try.
    failed,
  };

  Kind kind = Kind::answered;
  // The call's answer when `answered`, else the type's empty value.
  T answer{};
  // The failure's text for every kind but `answered`.
  QString message;

  bool accepted() const { return kind == Kind::accepted; }
  bool unknown() const { return kind == Kind::unknown; }
  bool failed() const { return kind == Kind::failed; }
  // What the server holds is not in the answer: read the record or list again.
  bool readAgain() const { return kind == Kind::accepted || kind == Kind::unknown; }
};

namespace api_resource_detail {
void logOutcome(const QString& what, const QString& message);
// Logged, and told to the user unless it is a refused call the REST client has toasted.
QString reportFailure(const QString& what, const std::exception_ptr& error);
}  // namespace api_resource_detail

// Awaits a create or payment: its answer, or `accepted` and `unknown` in place of RecordMissing
// and OutcomeUnknown. Any other failure passes on as it is.
template <typename T>
QCoro::Task<CreateOutcome<T>> createOutcome(QCoro::Task<T> call) {
  using Outcome = CreateOutcome<T>;
  Outcome outcome;
  try {
    outcome.answer = co_await std::move(call);
  } catch (const RecordMissing& missing) {
    outcome.kind = Outcome::Kind::accepted;
    outcome.message = missing.message();
  } catch (const OutcomeUnknown& unknown) {
    outcome.kind = Outcome::Kind::unknown;
    outcome.message = unknown.message();
  }
  co_return outcome;
}

// As above for the create or payment `what` ("Creating a service"): `accepted` and `unknown`
// are logged, and any other failure answers `failed` (logged, and shown unless the REST client
// has toasted it).
template <typename T>
QCoro::Task<CreateOutcome<T>> createOutcome(QCoro::Task<T> call, QString what) {
  using Outcome = CreateOutcome<T>;
  Outcome outcome;
  try {
    outcome = co_await createOutcome(std::move(call));
  } catch (...) {
    outcome.kind = Outcome::Kind::failed;
    outcome.message = api_resource_detail::reportFailure(what, std::current_exception());
  }
  if (outcome.readAgain()) api_resource_detail::logOutcome(what, outcome.message);
  co_return outcome;
}

template <typename T>
QCoro::Task<PaginationResponse<T>> ApiResource::page(ApiTarget target, Json body, QPointer<QObject> context,
                                                     ApiRefusal refusal) const {
  return post<PaginationResponse<T>>(std::move(target), kErrorToastOnly)
      .body(std::move(body))
      .reader(readPage<T>)
      .require(std::move(context), refusal);
}

}  // namespace tavoro
