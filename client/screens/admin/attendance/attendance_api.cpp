#include "screens/admin/attendance/attendance_api.h"

#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

constexpr ToastOptions kErrorToastOnly{true, false};
constexpr ToastOptions kNoToasts{false, false};

// The outcome of a failing check-in step, with the step's own default for other failures.
template <typename Response>
Response failedStep(const ApiResponse& response, const QString& otherDefault) {
  Response out;
  // A message counts when it has a character; it is not trimmed.
  auto messageOr = [&response](const QString& fallback) {
    return response.message.isEmpty() ? fallback : response.message;
  };
  if (response.statusCode == 404) {
    out.outcome = MemberCheckInOutcome::notFound;
    out.message = messageOr(AttendanceApi::kNotFoundDefault);
  } else if (response.statusCode == 422) {
    out.outcome = MemberCheckInOutcome::blocked;
    out.message = messageOr(AttendanceApi::kBlockedDefault);
    if (response.data.is_object()) out.customer = objectIfMap<Customer>(response.data, "customer");
  } else {
    out.outcome = MemberCheckInOutcome::error;
    out.message = messageOr(otherDefault);
  }
  return out;
}

// Every failing status is an outcome; the reader's failure is the only throw.
template <typename Response>
QCoro::Task<Response> runCheckInStep(ApiRequest<Response> request, QPointer<QObject> context) {
  request.toastOptions = kNoToasts;
  std::optional<Response> answer = co_await request.execute(std::move(context));
  // Both handlers always answer; nothing here is a quiet empty result.
  if (!answer) throw ApiException(api_messages::kSomethingWentWrong);
  co_return std::move(*answer);
}

void requireObjectData(const ApiResponse& response, const char* what) {
  if (!response.data.is_object())
    throw JsonTypeError(QStringLiteral("%1: the reply's data is not an object").arg(QLatin1String(what)));
}

}  // namespace

QString attendanceMemberName(const std::optional<QString>& name) {
  const QString trimmed = name ? name->trimmed() : QString();
  return trimmed.isEmpty() ? QStringLiteral("Unknown member") : trimmed;
}

QString AttendanceApi::_storeId() { return StoreBootstrapApi::_storeId().value_or(QString()); }

Json AttendanceApi::_memberCodePayload(const QString& code) {
  Json payload = Json::object();
  payload["member_code"] = code.trimmed().toStdString();
  const QString storeId = _storeId();
  if (!storeId.isEmpty()) payload["store_id"] = storeId.toStdString();
  return payload;
}

QCoro::Task<PaginationResponse<MemberAttendance>> AttendanceApi::searchAttendance(QPointer<QObject> context,
                                                                                  Json body) {
  ApiRequest<PaginationResponse<MemberAttendance>> request;
  request.post(kBase + QStringLiteral("/search"));
  request.payload = std::move(body);
  request.toastOptions = kErrorToastOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return PaginationResponse<MemberAttendance>::fromJson(
        response.data, [](const Json& item) { return MemberAttendance::fromJson(item); });
  };
  auto page = co_await request.execute(std::move(context));
  // A 401 produced no page: the list must not show one.
  if (!page) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*page);
}

QCoro::Task<MemberCheckInResolveResponse> AttendanceApi::resolveCheckIn(QPointer<QObject> context,
                                                                        QString memberCode) {
  ApiRequest<MemberCheckInResolveResponse> request;
  request.post(kBase + QStringLiteral("/resolve-check-in"));
  request.payload = _memberCodePayload(memberCode);
  request.onSuccess = [](const ApiResponse& response) {
    requireObjectData(response, "resolve-check-in");
    MemberCheckInResolveResponse out;
    out.outcome = MemberCheckInOutcome::success;
    out.message = response.message;
    out.result = MemberCheckInResolveResult::fromJson(response.data);
    return out;
  };
  request.onError = [](const ApiResponse& response) {
    return failedStep<MemberCheckInResolveResponse>(response, kResolveFailedDefault);
  };
  co_return co_await runCheckInStep(std::move(request), std::move(context));
}

QCoro::Task<MemberCheckInResponse> AttendanceApi::checkIn(QPointer<QObject> context, QString memberCode,
                                                          Id subscriptionId) {
  Json payload = _memberCodePayload(memberCode);
  payload["member_subscription_id"] = subscriptionId.toText().toStdString();
  ApiRequest<MemberCheckInResponse> request;
  request.post(kBase + QStringLiteral("/check-in"));
  request.payload = std::move(payload);
  request.onSuccess = [](const ApiResponse& response) {
    requireObjectData(response, "check-in");
    MemberCheckInResponse out;
    out.outcome = MemberCheckInOutcome::success;
    out.message = response.message;
    out.result = MemberCheckInResult::fromJson(response.data);
    return out;
  };
  request.onError = [](const ApiResponse& response) {
    return failedStep<MemberCheckInResponse>(response, kCheckInFailedDefault);
  };
  co_return co_await runCheckInStep(std::move(request), std::move(context));
}

}  // namespace tavoro
