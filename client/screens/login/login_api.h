// The sign-in call, and the failure text the sign-in, one-tap sign-in and reset cards show.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>

#include <qcoro/qcorotask.h>

#include "shared/models/auth_models.h"
#include "shared/models/json.h"

namespace tavoro {

class LoginApi {
 public:
  // {"email": trimmed, "password": as typed, "platform": "desktop"}.
  static Json loginBody(const QString& email, const QString& password);
  // POST "/auth/login" without toasts. Every reply that is not a success fails with its message
  // (a 401 too: no expiry handling on the sign-in path); the data is read as `Auth`.
  static QCoro::Task<Auth> login(QPointer<QObject> context, Json body);
};

}  // namespace tavoro
