#include "screens/login/login_api.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_request.h"

namespace tavoro {

Json LoginApi::loginBody(const QString& email, const QString& password) {
  Json body = Json::object();
  body["email"] = email.trimmed().toStdString();
  body["password"] = password.toStdString();
  body["platform"] = "desktop";
  return body;
}

QCoro::Task<Auth> LoginApi::login(QPointer<QObject> context, Json body) {
  ApiRequest<Auth> request;
  request.post(QStringLiteral("/auth/login"));
  request.payload = std::move(body);
  request.toastOptions = {false, false};
  request.onSuccess = [](const ApiResponse& response) { return Auth::fromJson(response.data); };
  request.onError = [](const ApiResponse& response) -> Auth { throw ApiException(response.message); };
  const std::optional<Auth> auth = co_await request.execute(context);
  // The error callback throws, so a missing answer cannot happen; guard it all the same.
  if (!auth) throw ApiException(QStringLiteral("Something went wrong. Please try again."));
  co_return *auth;
}

}  // namespace tavoro
