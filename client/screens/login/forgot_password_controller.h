// The password-reset flow inside the sign-in card: e-mail, emailed code, new password, done.
// Holds the four field texts, the step, the running request, the failure text, the resend
// countdown and the reset token. Views listen to `changed` (any state) and `fieldsChanged`
// (texts the controller changed itself).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

enum class ForgotPasswordStep { email, code, password, done };

class ForgotPasswordController : public QObject {
  Q_OBJECT

 public:
  explicit ForgotPasswordController(QObject* parent = nullptr);
  ~ForgotPasswordController() override;

  // Field rules: the message shown under the field, or none.
  static std::optional<QString> validateEmail(const QString& text);
  static std::optional<QString> validateCode(const QString& text);
  static std::optional<QString> validateNewPassword(const QString& text);
  static std::optional<QString> validateConfirmPassword(const QString& text,
                                                        const QString& newPassword);

  QString emailText() const { return _emailInput; }
  QString codeText() const { return _codeInput; }
  QString newPasswordText() const { return _newPasswordInput; }
  QString confirmPasswordText() const { return _confirmPasswordInput; }
  void setEmailText(const QString& text);
  void setCodeText(const QString& text);
  void setNewPasswordText(const QString& text);
  void setConfirmPasswordText(const QString& text);

  // The e-mail trimmed.
  QString email() const { return _emailInput.trimmed(); }
  ForgotPasswordStep step() const { return _step; }
  bool isLoading() const { return _isLoading; }
  std::optional<QString> errorMessage() const { return _errorMessage; }
  bool showPasswords() const { return _showPasswords; }
  void toggleShowPasswords();
  int resendSeconds() const { return _resendSeconds; }
  bool isCountingDown() const { return _resendTimer.isActive(); }
  std::optional<QString> resetToken() const { return _resetToken; }

  // Messages under the fields after the last validation (focus left a field or a submit).
  std::optional<QString> emailError() const { return _emailError; }
  std::optional<QString> codeError() const { return _codeError; }
  std::optional<QString> newPasswordError() const { return _newPasswordError; }
  std::optional<QString> confirmPasswordError() const { return _confirmPasswordError; }
  void validateEmailField();
  void validateCodeField();
  void validateNewPasswordField();
  void validateConfirmPasswordField();

  // Back to the e-mail step with everything but the e-mail cleared.
  void reset();
  // One step back; false when the flow should close instead.
  bool back();

  QCoro::Task<void> sendCode(QPointer<QObject> context);
  QCoro::Task<void> resendCode(QPointer<QObject> context);
  QCoro::Task<void> verifyCode(QPointer<QObject> context);
  QCoro::Task<void> submitNewPassword(QPointer<QObject> context);

  void onClose();

  static QString _parseError(const std::exception_ptr& error);

 signals:
  void changed();
  void fieldsChanged();

 private:
  void _startResendCountdown(int seconds);
  void _tick();
  QCoro::Task<void> _requestCode(QPointer<QObject> context, bool moveToCode);
  bool _validateEmailForm();
  bool _validateCodeForm();
  bool _validatePasswordForm();

  QString _emailInput;
  QString _codeInput;
  QString _newPasswordInput;
  QString _confirmPasswordInput;
  ForgotPasswordStep _step = ForgotPasswordStep::email;
  bool _isLoading = false;
  std::optional<QString> _errorMessage;
  bool _showPasswords = false;
  int _resendSeconds = 0;
  QTimer _resendTimer;
  std::optional<QString> _resetToken;
  std::optional<QString> _emailError;
  std::optional<QString> _codeError;
  std::optional<QString> _newPasswordError;
  std::optional<QString> _confirmPasswordError;
};

}  // namespace tavoro
