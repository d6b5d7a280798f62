/*
 * Carries permission queries over the plugin channel. Each query packs its arguments in a CBOR
 * map, awaits one reply through `callPermissionChannel` and throws a StateError when the reply is
 * no success. Opening the settings page does not touch the channel.
 */
#include "app/platform/permission_client.h"

#include <QCborArray>
#include <QCborMap>
#include <QFuture>
#include <QPromise>

#include <memory>

#include <qcoro/qcorofuture.h>

#include "app/helpers/debug.h"
#include "app/helpers/state_error.h"
#include "app/platform/app_messenger.h"
#include "tavoro/engine/method_channel.h"

namespace tavoro {

namespace {

PermissionClient* g_currentPermissionClient = nullptr;

// Turns the channel's reply callback into a result a coroutine can await. The parameters are taken
// by value so that they live in the coroutine frame. A missing messenger comes back as an error
// result, not an exception, so callers have one failure path.
QCoro::Task<engine::MethodResult> callPermissionChannel(QString method, QCborValue args) {
  engine::BinaryMessenger* messenger = AppMessenger::get();
  if (!messenger) co_return engine::MethodResult::error(QStringLiteral("unavailable"),
                                                        QStringLiteral("Permissions are not available"));
  // QPromise can only be moved; the shared pointer lets the callback be copied and keeps the
  // promise alive until the reply.
  auto promise = std::make_shared<QPromise<engine::MethodResult>>();
  QFuture<engine::MethodResult> future = promise->future();
  promise->start();
  engine::MethodChannel(*messenger, QStringLiteral("tavoro/permissions"))
      .invokeMethod(method, args, [promise](const engine::MethodResult& result) {
        // The result must be added before `finish`, since a finished promise ignores further
        // results.
        promise->addResult(result);
        promise->finish();
      });
  co_return co_await future;
}

[[noreturn]] void throwPermissionFailure(const QString& method, const engine::MethodResult& result) {
  if (result.kind() == engine::MethodResult::Kind::NotImplemented)
    throw StateError(QStringLiteral("Permissions are not available on this platform build"));
  Debug::dLog(QStringLiteral("Permissions %1 failed: %2 %3").arg(method, result.errorCode(), result.errorMessage()));
  // An error without a message falls back to its code, so the exception still says something.
  throw StateError(result.errorMessage().isEmpty() ? result.errorCode() : result.errorMessage());
}

}  // namespace

PermissionClient::~PermissionClient() = default;

// The match is exact and case-sensitive; an empty status is not allowed.
bool PermissionClient::isAllowed(const QString& status) {
  return status == QLatin1String("granted") || status == QLatin1String("limited");
}

PermissionClient& PermissionClient::current() {
  if (g_currentPermissionClient) return *g_currentPermissionClient;
  // Built at the first use without a replacement and then kept, so restoring the default gives the
  // same object again.
  static ChannelPermissionClient channel;
  return channel;
}

void PermissionClient::setCurrent(PermissionClient* client) { g_currentPermissionClient = client; }

QCoro::Task<QString> ChannelPermissionClient::checkPermissionStatus(QString permission) {
  QCborMap args;
  args.insert(QStringLiteral("permission"), permission);
  const engine::MethodResult result = co_await callPermissionChannel(QStringLiteral("checkPermissionStatus"), args);
  if (!result.isSuccess()) throwPermissionFailure(QStringLiteral("checkPermissionStatus"), result);
  // A reply that is not text becomes an empty string, which `isAllowed` refuses.
  co_return result.value().toString();
}

QCoro::Task<QMap<QString, QString>> ChannelPermissionClient::requestPermissions(QStringList permissions) {
  QCborArray list;
  for (const QString& permission : permissions) list.append(permission);
  QCborMap args;
  args.insert(QStringLiteral("permissions"), list);
  const engine::MethodResult result = co_await callPermissionChannel(QStringLiteral("requestPermissions"), args);
  if (!result.isSuccess()) throwPermissionFailure(QStringLiteral("requestPermissions"), result);
  QMap<QString, QString> statuses;
  const QCborMap map = result.value().toMap();
  // Only what the plugin reports ends up here: a permission it leaves out has no entry, and a
  // reply that is not a map gives an empty result.
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) statuses.insert(it.key().toString(), it.value().toString());
  co_return statuses;
}

QCoro::Task<bool> ChannelPermissionClient::openAppSettings() {
  Debug::dLog(QStringLiteral("Open settings: this platform has no settings page for one application"));
  co_return false;
}

}  // namespace tavoro
