/*
 * Keeps the device token in one function-local static that starts empty, and asks the server to
 * drop the registration only when a token is present.
 */
#include "app/services/push_service.h"

#include "app/helpers/debug.h"
#include "app/interceptor/api/api_interceptor.h"

namespace tavoro {

namespace {

std::optional<QString>& rememberedToken() {
  static std::optional<QString> token;
  return token;
}

}  // namespace

QCoro::Task<void> PushService::initialize() {
  co_return;
}

QCoro::Task<void> PushService::registerDevice() {
  co_return;
}

QCoro::Task<void> PushService::unregister() {
  const std::optional<QString> token = rememberedToken();
  // The token is forgotten before the request is sent, so it stays forgotten even if the call
  // fails; a std::exception from the call is only logged.
  rememberedToken().reset();
  if (!token) co_return;
  try {
    co_await ApiInterceptor::instance().del(QStringLiteral("/notifications/devices"));
  } catch (const std::exception& error) {
    Debug::dLog(QStringLiteral("PushService: unregister failed — ") + QString::fromUtf8(error.what()));
  }
}

std::optional<QString> PushService::deviceToken() {
  return rememberedToken();
}

void firebaseMessagingBackgroundHandler(const QString& messageId) {
  Debug::dLog(QStringLiteral("PushService: background message ") + messageId);
}

}  // namespace tavoro
