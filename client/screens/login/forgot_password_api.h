// The three password-reset calls (no toasts; failures carry the server's message).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/json.h"

namespace tavoro {

class ForgotPasswordApi {
 public:
  // POST "/auth/forgot-password" {"email"}: the server's wait in seconds before another code.
  static QCoro::Task<std::optional<int>> requestCode(QPointer<QObject> context, QString email);
  // POST "/auth/verify-reset-code" {"email", "code"}: the reset token.
  static QCoro::Task<std::optional<QString>> verifyCode(QPointer<QObject> context, QString code,
                                                        QString email);
  // POST "/auth/reset-password" {"reset_token", "password"}: true when the call succeeded.
  static QCoro::Task<bool> resetPassword(QPointer<QObject> context, QString password,
                                         QString resetToken);

  // "retry_after": a number gives its integer part, a text its integer value, else none.
  static std::optional<int> readRetryAfter(const Json& data);
};

}  // namespace tavoro
