#include "screens/admin/attendance/attendance_api.h"

#include "app/interceptor/api/api_resource.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

// "/admin/member-attendance". A reply that does not decode passes its decoding error on.
const ApiResource& attendance() {
  static const ApiResource resource(ApiScope::platform(), QStringLiteral("/member-attendance"),
                                    {QStringLiteral("AttendanceApi")});
  return resource;
}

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

void requireObjectData(const ApiResponse& response, const char* what) {
  if (!response.data.is_object())
    throw JsonTypeError(QStringLiteral("%1: the reply's data is not an object").arg(QLatin1String(what)));
}

// One check-in step: no toasts; a success read with `Result::fromJson` of the data (a reply that
// cannot be read is the only throw), every failing status an outcome. A step that records
// (`records`: the check-in) fails instead with RecordMissing (`unreadable`) when the accepted
// answer cannot be read, and with OutcomeUnknown when it went out and no answer came back.
template <typename Response, typename Result>
QCoro::Task<Response> runCheckInStep(QPointer<QObject> context, QString path, Json payload, QString otherFailure,
                                     const char* what, bool records = false, QString unreadable = QString()) {
  auto call = attendance().post<Response>(attendance().at(path), kNoToasts);
  call.body(std::move(payload));
  if (records) call.createsOrPays(unreadable);
  call.reader([what](const ApiResponse& response) {
    requireObjectData(response, what);
    Response out;
    out.outcome = MemberCheckInOutcome::success;
    out.message = response.message;
    out.result = Result::fromJson(response.data);
    return out;
  });
  call.onError([otherFailure, records](const ApiResponse& response) {
    if (records && response.outcomeUnknown) throw OutcomeUnknown(api_messages::kMayHaveBeenRecorded);
    return failedStep<Response>(response, otherFailure);
  });
  std::optional<Response> answer = co_await call.run(std::move(context));
  // Both handlers always answer; nothing here is a quiet empty result.
  if (!answer) throw ApiException(api_messages::kSomethingWentWrong);
  co_return std::move(*answer);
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
  // A 401 produced no page: the list must not show one.
  co_return co_await attendance().page<MemberAttendance>(attendance().at(QStringLiteral("/search")), std::move(body),
                                                         std::move(context));
}

QCoro::Task<MemberCheckInResolveResponse> AttendanceApi::resolveCheckIn(QPointer<QObject> context, QString memberCode) {
  Json payload = _memberCodePayload(memberCode);
  co_return co_await runCheckInStep<MemberCheckInResolveResponse, MemberCheckInResolveResult>(
      std::move(context), QStringLiteral("/resolve-check-in"), std::move(payload), kResolveFailedDefault,
      "resolve-check-in");
}

QCoro::Task<MemberCheckInResponse> AttendanceApi::checkIn(QPointer<QObject> context, QString memberCode,
                                                          Id subscriptionId) {
  Json payload = _memberCodePayload(memberCode);
  payload["member_subscription_id"] = subscriptionId.toText().toStdString();
  co_return co_await runCheckInStep<MemberCheckInResponse, MemberCheckInResult>(
      std::move(context), QStringLiteral("/check-in"), std::move(payload), kCheckInFailedDefault, "check-in", true,
      kCheckInUnreadable);
}

}  // namespace tavoro
