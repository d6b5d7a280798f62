// What a tapped notification or a notification's action button does: it opens the notification's
// details for the signed-in user, or runs the action against the server with the stored session.
#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

// Opens a tapped notification's details when somebody is signed in.
bool notificationTapHandler(qint64 notificationId);

// Starts the action of a notification response whose payload is the notification's integer id.
void notificationActionBackgroundHandler(const QString& actionId, const std::optional<QString>& payload);

class PushActionRunner {
 public:
  // Runs a notification action against the server with the stored session; true on a 2xx answer.
  static QCoro::Task<bool> run(QString actionId, qint64 notificationId);
};

}  // namespace tavoro
