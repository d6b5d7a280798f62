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

void firebaseMessagingBackgroundHandler(const QString& messageId);

}  // namespace tavoro
