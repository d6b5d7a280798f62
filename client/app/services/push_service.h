// Push and local notifications. This desktop build has no push provider: registration does
// nothing, so no device token is ever held. The entry points the platform's notification services
// call are kept so that a build with a provider only has to register them.
#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class PushService {
 public:
  static QCoro::Task<void> initialize();
  static QCoro::Task<void> registerDevice();
  // Forgets the device token; with one, asks the server to drop it (never the case here).
  static QCoro::Task<void> unregister();
  static std::optional<QString> deviceToken();
};

// Opens a tapped notification's details when somebody is signed in.
bool notificationTapHandler(qint64 notificationId);

void firebaseMessagingBackgroundHandler(const QString& messageId);
// Starts the action of a notification response whose payload is the notification's integer id.
void notificationActionBackgroundHandler(const QString& actionId, const std::optional<QString>& payload);

class PushActionRunner {
 public:
  // Runs a notification action against the server with the stored session; true on a 2xx answer.
  static QCoro::Task<bool> run(QString actionId, qint64 notificationId);
};

}  // namespace tavoro
