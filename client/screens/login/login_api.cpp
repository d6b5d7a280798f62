#include "screens/login/login_api.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"

namespace tavoro {

Json LoginApi::loginBody(const QString& email, const QString& password) {
  Json body = Json::object();
  body["email"] = email.trimmed().toStdString();
  body["password"] = password.toStdString();
  body["platform"] = "desktop";
  return body;
}

QCoro::Task<Auth> LoginApi::login(QPointer<QObject> context, Json body) {
  static const ApiResource auth(ApiScope::root(), QStringLiteral("/auth"), {QStringLiteral("LoginApi"), QString()});
  // The page shows the server's message itself: no toasts.
  ApiCall<Auth> call = auth.post<Auth>(auth.at(QStringLiteral("/login")), kNoToasts).body(std::move(body));
  call.reader([](const ApiResponse& response) { return Auth::fromJson(response.data); });
  call.onError([](const ApiResponse& response) -> Auth { throw ApiException(response.message); });
  const std::optional<Auth> signedIn = co_await call.run(std::move(context));
  // The error callback throws, so a missing answer cannot happen; guard it all the same.
  if (!signedIn) throw ApiException(QStringLiteral("Something went wrong. Please try again."));
  co_return *signedIn;
}

}  // namespace tavoro
