#include "shared/services/notification_actions.h"

#include "app/config/app_config.h"
#include "app/config/timings.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/send_once.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "shared/states/auth_state.h"
#include "shared/storage/local_storage.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

#include <qcoro/qcoronetworkreply.h>

namespace tavoro {

namespace {

QNetworkRequest actionRequest(const QString& actionId, qint64 notificationId, const QString& token) {
  const QString url = ApiConfig::baseUrl() + QStringLiteral("/admin/zelka/notifications/") +
                      QString::number(notificationId) + QStringLiteral("/actions/") + pathSegment(actionId);
  QNetworkRequest request{QUrl(url)};
  request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
  request.setRawHeader("Content-Type", "application/json");
  request.setTransferTimeout(int(timings().pushActionTimeout.count()));
  // The session token must not follow a redirect to another host.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  return request;
}

QString describe(QNetworkReply* reply) {
  return reply->errorString();
}

}  // namespace

bool notificationTapHandler(qint64 notificationId) {
  auto* auth = Locator::instance().find<AuthState>();
  if (!auth || !auth->isAuthenticated()) return false;
  if (AppNavigation* navigation = AppNavigation::instance()) {
    navigation->push(QStringLiteral("/pos/notifications/details?id=") + QString::number(notificationId));
  }
  return true;
}

void notificationActionBackgroundHandler(const QString& actionId, const std::optional<QString>& payload) {
  if (actionId.isEmpty()) return;
  bool ok = false;
  const qint64 id = payload.value_or(QString()).toLongLong(&ok);
  if (!ok) return;
  runDetached(PushActionRunner::run(actionId, id), QStringLiteral("notification action"));
}

QCoro::Task<bool> PushActionRunner::run(QString actionId, qint64 notificationId) {
  try {
    const std::optional<QString> token = co_await LocalStorage::instance().getAccessToken();
    if (!token || token->isEmpty()) {
      Debug::dLog(QStringLiteral("PushActionRunner: no session, leaving the action to the app"));
      co_return false;
    }
    QNetworkAccessManager network;
    // An action may change data on the server: it is never sent twice (see send_once.h).
    std::unique_ptr<QNetworkReply> reply(
        sendOnce(network, actionRequest(actionId, notificationId, *token), "POST", QByteArray()));
    co_await qCoro(reply.get()).waitForFinished();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0) {
      Debug::dLog(QStringLiteral("PushActionRunner: failed — ") + describe(reply.get()));
      co_return false;
    }
    Debug::dLog(QStringLiteral("PushActionRunner: ") + QString::number(status) + QStringLiteral(" for ") + actionId);
    co_return status >= 200 && status <= 299;
  } catch (...) {
    Debug::dLog(QStringLiteral("PushActionRunner: failed — ") + errorText(std::current_exception()));
    co_return false;
  }
}

}  // namespace tavoro
