/*
 * Builds and sends the password-reset requests and turns the answers into plain values. Each call
 * goes through authStep, which sets the path, the body and the error handling; the call then adds
 * a reader for its own answer. A refusal reaches the awaiting caller as an ApiException, while an
 * answer without the expected field gives an empty optional.
 */
#include "screens/login/forgot_password_api.h"

#include <cmath>
#include <limits>

#include "app/interceptor/api/api_resource.h"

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

// A sign-in step: the page shows the server's message itself (no toasts), and a refusal fails
// with it.
template <typename T>
ApiCall<T> authStep(const QString& step, Json body) {
  // Being static in a template, the resource is built once for each answer type T, on first use,
  // and then shared by later calls.
  static const ApiResource auth(ApiScope::root(), QStringLiteral("/auth"),
                                {QStringLiteral("ForgotPasswordApi"), QString()});
  ApiCall<T> call = auth.post<T>(auth.at(step), kNoToasts).body(std::move(body));
  call.onError([](const ApiResponse& response) -> T { throw ApiException(response.message); });
  return call;
}

}  // namespace

// Accepts several JSON forms of the number and gives no value for whatever does not fit an int, so
// the caller can fall back to its default wait.
std::optional<int> ForgotPasswordApi::readRetryAfter(const Json& data) {
  if (!data.is_object() || !data.contains("retry_after")) return std::nullopt;
  const Json& value = data["retry_after"];
  // Must come before the signed test, because is_number_integer is also true for unsigned values.
  // Read as signed, a number above the long long range would wrap.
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
    // The range is checked before the cast, since converting a double that does not fit an int is
    // undefined. 59.9 gives 59; 3000000000.0 gives none.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<int>::max()) return std::nullopt;
    return int(std::trunc(v));
  }
  QString text;
  if (value.is_string()) text = QString::fromStdString(value.get<std::string>());
  else if (value.is_boolean()) text = value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  else return std::nullopt;
  bool ok = false;
  // The whole trimmed text must be an integer: " 30 " gives 30, while "30.5" and "30s" give none.
  const int parsed = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return parsed;
}

QCoro::Task<std::optional<int>> ForgotPasswordApi::requestCode(QPointer<QObject> context,
                                                               QString email) {
  return authStep<std::optional<int>>(QStringLiteral("/forgot-password"), emailBody(email))
      .reader([](const ApiResponse& response) { return readRetryAfter(response.data); })
      .answer(std::move(context));
}

QCoro::Task<std::optional<QString>> ForgotPasswordApi::verifyCode(QPointer<QObject> context,
                                                                  QString code, QString email) {
  // The body helper takes the email first, this method the code first. Both are QString, so the
  // compiler would not notice a swap.
  return authStep<std::optional<QString>>(QStringLiteral("/verify-reset-code"), verifyBody(email, code))
      .reader([](const ApiResponse& response) -> std::optional<QString> {
        const Json& data = response.data;
        if (!data.is_object() || !data.contains("reset_token") || data["reset_token"].is_null())
          return std::nullopt;
        const Json& token = data["reset_token"];
        if (token.is_string()) return QString::fromStdString(token.get<std::string>());
        // A token that is not a string is passed on as its JSON text: the number 12345 becomes
        // "12345".
        return QString::fromStdString(token.dump());
      })
      .answer(std::move(context));
}

QCoro::Task<bool> ForgotPasswordApi::resetPassword(QPointer<QObject> context, QString password,
                                                   QString resetToken) {
  // Here too the helper's order is reversed: token first, then password. The reader ignores the
  // answer's content, as getting there already means success.
  return authStep<bool>(QStringLiteral("/reset-password"), resetBody(resetToken, password))
      .reader([](const ApiResponse&) { return true; })
      .answer(std::move(context), false);
}

}  // namespace tavoro
