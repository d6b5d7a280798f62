/*
 * Runs the password reset as a sequence of steps: email, code, new password, done. The view stores
 * its texts through the setters and calls one coroutine per step; each checks its input, awaits
 * ForgotPasswordApi and moves _step on success or sets _errorMessage on failure. _isLoading keeps
 * the requests from overlapping, and `changed` announces new state. The token from verifyCode
 * links the last two steps and is needed by submitNewPassword. `fieldsChanged` goes out where the
 * controller itself clears texts that the view may still show.
 */
#include "screens/login/forgot_password_controller.h"

#include "app/config/timings.h"
#include "app/helpers/error_text.h"
#include "screens/login/forgot_password_api.h"

namespace tavoro {

namespace {

// Counts A to Z in either case only, so a letter such as "é" does not satisfy the password rule.
bool hasAsciiLetter(const QString& text) {
  for (QChar c : text)
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
  return false;
}

bool hasAsciiDigit(const QString& text) {
  for (QChar c : text)
    if (c >= u'0' && c <= u'9') return true;
  return false;
}

// The configured wait is in milliseconds and the division drops the rest: 45500 gives 45 seconds.
int defaultWaitSeconds() {
  return int(timings().resendCodeDefaultWait.count() / 1000);
}

}  // namespace

ForgotPasswordController::ForgotPasswordController(QObject* parent) : QObject(parent) {
  connect(&_resendTimer, &QTimer::timeout, this, &ForgotPasswordController::_tick);
}

ForgotPasswordController::~ForgotPasswordController() { _resendTimer.stop(); }

std::optional<QString> ForgotPasswordController::validateEmail(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("Email is required");
  if (!trimmed.contains(u'@') || !trimmed.contains(u'.')) return QStringLiteral("Enter a valid email");
  return std::nullopt;
}

// Spaces around the code are allowed: " 123456 " passes, and verifyCode trims the text again
// before sending it.
std::optional<QString> ForgotPasswordController::validateCode(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("Enter the code we emailed you");
  if (trimmed.size() != 6) return QStringLiteral("The code is 6 digits");
  return std::nullopt;
}

// The text is not trimmed, so spaces count as characters, and the password is sent exactly as
// checked here. The first broken rule decides the message: "abc1" is told about the length,
// "abcdefgh" about the missing number.
std::optional<QString> ForgotPasswordController::validateNewPassword(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("Password is required");
  if (text.size() < 8) return QStringLiteral("Use at least 8 characters");
  if (!hasAsciiLetter(text)) return QStringLiteral("Include at least one letter");
  if (!hasAsciiDigit(text)) return QStringLiteral("Include at least one number");
  return std::nullopt;
}

// Two empty texts match and give no error here; the empty password is caught by
// validateNewPassword.
std::optional<QString> ForgotPasswordController::validateConfirmPassword(const QString& text,
                                                                         const QString& newPassword) {
  if (text != newPassword) return QStringLiteral("Passwords do not match");
  return std::nullopt;
}

// The setters emit nothing and leave the errors alone, so a message stays as it was until the next
// validation.
void ForgotPasswordController::setEmailText(const QString& text) { _emailInput = text; }
void ForgotPasswordController::setCodeText(const QString& text) { _codeInput = text; }
void ForgotPasswordController::setNewPasswordText(const QString& text) { _newPasswordInput = text; }
void ForgotPasswordController::setConfirmPasswordText(const QString& text) {
  _confirmPasswordInput = text;
}

void ForgotPasswordController::toggleShowPasswords() {
  _showPasswords = !_showPasswords;
  emit changed();
}

void ForgotPasswordController::validateEmailField() {
  _emailError = validateEmail(_emailInput);
  emit changed();
}
void ForgotPasswordController::validateCodeField() {
  _codeError = validateCode(_codeInput);
  emit changed();
}
void ForgotPasswordController::validateNewPasswordField() {
  _newPasswordError = validateNewPassword(_newPasswordInput);
  emit changed();
}
void ForgotPasswordController::validateConfirmPasswordField() {
  _confirmPasswordError = validateConfirmPassword(_confirmPasswordInput, _newPasswordInput);
  emit changed();
}

bool ForgotPasswordController::_validateEmailForm() {
  _emailError = validateEmail(_emailInput);
  emit changed();
  return !_emailError;
}

bool ForgotPasswordController::_validateCodeForm() {
  _codeError = validateCode(_codeInput);
  emit changed();
  return !_codeError;
}

// Both fields are checked before the result is formed, so both messages can appear after one
// press.
bool ForgotPasswordController::_validatePasswordForm() {
  _newPasswordError = validateNewPassword(_newPasswordInput);
  _confirmPasswordError = validateConfirmPassword(_confirmPasswordInput, _newPasswordInput);
  emit changed();
  return !_newPasswordError && !_confirmPasswordError;
}

// Starts the flow over but keeps the email text and clears the other inputs. The signals come
// last, so listeners see only the finished state.
void ForgotPasswordController::reset() {
  _resendTimer.stop();
  _resetToken.reset();
  _step = ForgotPasswordStep::email;
  _isLoading = false;
  _errorMessage.reset();
  _showPasswords = false;
  _resendSeconds = 0;
  _codeInput.clear();
  _newPasswordInput.clear();
  _confirmPasswordInput.clear();
  _emailError.reset();
  _codeError.reset();
  _newPasswordError.reset();
  _confirmPasswordError.reset();
  emit fieldsChanged();
  emit changed();
}

// Returns true when a step was undone, false when there is none to go back to and leaving is up to
// the caller. The error message is cleared in either case, and a running resend countdown goes on.
bool ForgotPasswordController::back() {
  _errorMessage.reset();
  switch (_step) {
    case ForgotPasswordStep::code:
      _step = ForgotPasswordStep::email;
      emit changed();
      return true;
    case ForgotPasswordStep::password:
      // Skips the code step, because the code was already used to get the token. Code and token
      // are dropped together, so a new password needs a newly verified code.
      _step = ForgotPasswordStep::email;
      _codeInput.clear();
      _codeError.reset();
      _resetToken.reset();
      emit fieldsChanged();
      emit changed();
      return true;
    case ForgotPasswordStep::email:
    case ForgotPasswordStep::done:
      emit changed();
      return false;
  }
  return false;
}

// Stops the timer first, so a new countdown starts with a full tick. With 0 or less the timer
// stays off and resendCode is allowed at once.
void ForgotPasswordController::_startResendCountdown(int seconds) {
  _resendTimer.stop();
  _resendSeconds = seconds;
  if (seconds > 0) {
    _resendTimer.setInterval(int(timings().resendCountdownTick.count()));
    _resendTimer.start();
  }
  emit changed();
}

void ForgotPasswordController::_tick() {
  // A countdown of 3 goes 3, 2, 1, 0 in three ticks, and the timer stops on the tick that reaches
  // 0.
  if (_resendSeconds > 1) {
    --_resendSeconds;
  } else {
    _resendSeconds = 0;
    _resendTimer.stop();
  }
  emit changed();
}

// Shared by the first request and the resend; only the first one moves to the code step. A failure
// leaves the step and the countdown as they were.
QCoro::Task<void> ForgotPasswordController::_requestCode(QPointer<QObject> context, bool moveToCode) {
  QPointer<ForgotPasswordController> self{this};
  _errorMessage.reset();
  _isLoading = true;
  emit changed();
  try {
    const std::optional<int> wait = co_await ForgotPasswordApi::requestCode(context, email());
    // The controller may have been deleted during the wait. `self` is tested before any member is
    // used, and in the catch block as well, because a failed call resumes there.
    if (!self) co_return;
    _startResendCountdown(wait.value_or(defaultWaitSeconds()));
    if (moveToCode) _step = ForgotPasswordStep::code;
  } catch (...) {
    if (!self) co_return;
    _errorMessage = _parseError(std::current_exception());
  }
  _isLoading = false;
  emit changed();
}

QCoro::Task<void> ForgotPasswordController::sendCode(QPointer<QObject> context) {
  // The loading test comes first, so a repeated press during a request neither validates again nor
  // emits.
  if (_isLoading || !_validateEmailForm()) co_return;
  co_await _requestCode(context, true);
}

QCoro::Task<void> ForgotPasswordController::resendCode(QPointer<QObject> context) {
  if (_resendSeconds >= 1 || _isLoading) co_return;
  co_await _requestCode(context, false);
}

QCoro::Task<void> ForgotPasswordController::verifyCode(QPointer<QObject> context) {
  if (_isLoading || !_validateCodeForm()) co_return;
  QPointer<ForgotPasswordController> self{this};
  _errorMessage.reset();
  _isLoading = true;
  emit changed();
  try {
    const std::optional<QString> token =
        co_await ForgotPasswordApi::verifyCode(context, _codeInput.trimmed(), email());
    if (!self) co_return;
    // A refusal by the server throws and shows its own text below; this covers an answer that
    // succeeded but brought no usable token.
    if (!token || token->isEmpty()) {
      _errorMessage = QStringLiteral("That code is invalid or has expired.");
    } else {
      _resetToken = *token;
      _step = ForgotPasswordStep::password;
    }
  } catch (...) {
    if (!self) co_return;
    _errorMessage = _parseError(std::current_exception());
  }
  _isLoading = false;
  emit changed();
}

QCoro::Task<void> ForgotPasswordController::submitNewPassword(QPointer<QObject> context) {
  if (_isLoading || !_validatePasswordForm()) co_return;
  // Without a token the request cannot be made, so the user is sent back to the email step with a
  // message.
  if (!_resetToken) {
    _errorMessage = QStringLiteral("This reset has expired. Start again.");
    _step = ForgotPasswordStep::email;
    emit changed();
    co_return;
  }
  QPointer<ForgotPasswordController> self{this};
  _errorMessage.reset();
  _isLoading = true;
  emit changed();
  try {
    const bool ok =
        co_await ForgotPasswordApi::resetPassword(context, _newPasswordInput, *_resetToken);
    if (!self) co_return;
    if (ok) {
      // The token is dropped only on success. After a failure it stays, so the user can submit
      // again without asking for another code.
      _resetToken.reset();
      _step = ForgotPasswordStep::done;
    } else {
      _errorMessage = QStringLiteral("Could not reset your password. Try again.");
    }
  } catch (...) {
    if (!self) co_return;
    _errorMessage = _parseError(std::current_exception());
  }
  _isLoading = false;
  emit changed();
}

// Clears all typed texts, including the email that reset keeps, and emits no signal.
void ForgotPasswordController::onClose() {
  _resendTimer.stop();
  _emailInput.clear();
  _codeInput.clear();
  _newPasswordInput.clear();
  _confirmPasswordInput.clear();
}

// Must be given the exception while it is being handled: std::current_exception returns null
// outside a catch block.
QString ForgotPasswordController::_parseError(const std::exception_ptr& error) {
  return authFailureText(error);
}

}  // namespace tavoro
