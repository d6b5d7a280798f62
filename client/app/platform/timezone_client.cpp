/*
 * Asks the plugin for the local time zone id. A missing messenger, a failed call and a blank reply
 * each end in a log line and an empty optional, so callers have one case to handle instead of
 * errors.
 */
#include "app/platform/timezone_client.h"

#include <QCborValue>
#include <QFuture>
#include <QPromise>

#include <memory>

#include <qcoro/qcorofuture.h>

#include "app/helpers/debug.h"
#include "app/platform/app_messenger.h"
#include "tavoro/engine/method_channel.h"

namespace tavoro {

namespace {

TimezoneClient* g_currentTimezoneClient = nullptr;

}  // namespace

TimezoneClient::~TimezoneClient() = default;

TimezoneClient& TimezoneClient::current() {
  if (g_currentTimezoneClient) return *g_currentTimezoneClient;
  static ChannelTimezoneClient channel;
  return channel;
}

void TimezoneClient::setCurrent(TimezoneClient* client) { g_currentTimezoneClient = client; }

QCoro::Task<std::optional<QString>> ChannelTimezoneClient::localTimezone() {
  engine::BinaryMessenger* messenger = AppMessenger::get();
  if (!messenger) {
    Debug::dLog(QStringLiteral("Time zone: no plugin messenger"));
    co_return std::nullopt;
  }
  // The channel object below lasts only for its statement, so the callback holds the promise
  // itself through this shared pointer.
  auto promise = std::make_shared<QPromise<engine::MethodResult>>();
  QFuture<engine::MethodResult> future = promise->future();
  promise->start();
  engine::MethodChannel(*messenger, QStringLiteral("tavoro/timezone"))
      .invokeMethod(QStringLiteral("getLocalTimezone"), {}, [promise](const engine::MethodResult& result) {
        // Result first, then `finish`: the coroutine waiting below reads the result as soon as it
        // resumes.
        promise->addResult(result);
        promise->finish();
      });
  const engine::MethodResult result = co_await future;
  if (!result.isSuccess()) {
    Debug::dLog(QStringLiteral("Time zone query failed: %1 %2").arg(result.errorCode(), result.errorMessage()));
    co_return std::nullopt;
  }
  // A reply that is not text turns into an empty string and is caught by the next check, as is one
  // of spaces only.
  const QString zone = result.value().toString().trimmed();
  if (zone.isEmpty()) {
    Debug::dLog(QStringLiteral("Time zone query gave no zone id"));
    co_return std::nullopt;
  }
  // The id is passed on as received, without checking that Qt knows such a zone.
  co_return zone;
}

}  // namespace tavoro
