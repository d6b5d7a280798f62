#include "screens/login/forgot_password_api.h"

#include <cmath>
#include <limits>

#include "app/interceptor/api/api_request.h"

namespace tavoro {

namespace {

Json emailBody(const QString& email) {
  Json body = Json::object();
  body["email"] = email.toStdString();
  return body;
}

Json verifyBody(const QString& email, const QString& code) {
  Json body = Json::object();
  body["email"] = email.toStdString();
  body["code"] = code.toStdString();
  return body;
}

Json resetBody(const QString& token, const QString& password) {
  Json body = Json::object();
  body["reset_token"] = token.toStdString();
  body["password"] = password.toStdString();
  return body;
}

template <typename T>
void failWithMessage(ApiRequest<T>& request) {
  request.toastOptions = {false, false};
  request.onError = [](const ApiResponse& response) -> T { throw ApiException(response.message); };
}

}  // namespace

std::optional<int> ForgotPasswordApi::readRetryAfter(const Json& data) {
  if (!data.is_object() || !data.contains("retry_after")) return std::nullopt;
  const Json& value = data["retry_after"];
  if (value.is_number_unsigned()) {
    const auto v = value.get<unsigned long long>();
    if (v > unsigned(std::numeric_limits<int>::max())) return std::nullopt;
    return int(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<long long>();
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return std::nullopt;
    return int(v);
  }
  if (value.is_number_float()) {
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<int>::max()) return std::nullopt;
    return int(std::trunc(v));
  }
  QString text;
  if (value.is_string()) text = QString::fromStdString(value.get<std::string>());
  else if (value.is_boolean()) text = value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  else return std::nullopt;
  bool ok = false;
  const int parsed = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return parsed;
}

QCoro::Task<std::optional<int>> ForgotPasswordApi::requestCode(QPointer<QObject> context,
                                                               QString email) {
  ApiRequest<std::optional<int>> request;
  request.post(QStringLiteral("/auth/forgot-password"));
  request.payload = emailBody(email);
  failWithMessage(request);
  request.onSuccess = [](const ApiResponse& response) { return readRetryAfter(response.data); };
  const auto answer = co_await request.execute(context);
  co_return answer ? *answer : std::nullopt;
}

QCoro::Task<std::optional<QString>> ForgotPasswordApi::verifyCode(QPointer<QObject> context,
                                                                  QString code, QString email) {
  ApiRequest<std::optional<QString>> request;
  request.post(QStringLiteral("/auth/verify-reset-code"));
  request.payload = verifyBody(email, code);
  failWithMessage(request);
  request.onSuccess = [](const ApiResponse& response) -> std::optional<QString> {
    const Json& data = response.data;
    if (!data.is_object() || !data.contains("reset_token") || data["reset_token"].is_null())
      return std::nullopt;
    const Json& token = data["reset_token"];
    if (token.is_string()) return QString::fromStdString(token.get<std::string>());
    return QString::fromStdString(token.dump());
  };
  const auto answer = co_await request.execute(context);
  co_return answer ? *answer : std::nullopt;
}

QCoro::Task<bool> ForgotPasswordApi::resetPassword(QPointer<QObject> context, QString password,
                                                   QString resetToken) {
  ApiRequest<bool> request;
  request.post(QStringLiteral("/auth/reset-password"));
  request.payload = resetBody(resetToken, password);
  failWithMessage(request);
  request.onSuccess = [](const ApiResponse&) { return true; };
  const auto answer = co_await request.execute(context);
  co_return answer.value_or(false);
}

}  // namespace tavoro
