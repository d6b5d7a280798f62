/*
 * Drives the sign-in card: the password form, one-tap sign-in with saved accounts, and the switch
 * to the reset flow and back. Both sign-ins send their request through LoginApi::login and finish
 * in _applyAuth, which hands the answer to AuthState and sets the company colour; a failure ends
 * up in the shared _errorMessage. The coroutines hold a QPointer to the controller and test it
 * after an await before using members again, since the card can close meanwhile. Views follow
 * through `changed`, and through `fieldsChanged` when texts are replaced here.
 */
#include "screens/login/login_controller.h"

#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "locator.h"
#include "screens/login/forgot_password_controller.h"
#include "app/helpers/error_text.h"
#include "screens/login/login_api.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

// A save that fails (no usable credential store, say) must not undo a sign-in the server
// accepted: it is reported and the sign-in goes on.
void reportSaveFailure(const std::exception_ptr& error) {
  Debug::dLog(QStringLiteral("Quick login: saving the account failed — ") + authFailureText(error));
  Toaster::error(QStringLiteral("This account could not be saved for quick login."));
}

// A user without a company passes none, the same value _applyAuth uses to take a colour back.
void applyCompanyColour(const User& user) {
  if (ThemeService* theme = ThemeService::to()) {
    theme->applyCompanyColor(user.company ? user.company->colorTheme : std::nullopt);
  }
}

}  // namespace

LoginController::LoginController(QObject* parent) : QuickLoginSource(parent) {}

void LoginController::onInit() {
  runDetached(refreshAccounts(true), QStringLiteral("reading the saved accounts"));
}

void LoginController::onClose() {
  _emailInput.clear();
  _passwordInput.clear();
}

// Only a blank text is refused: "   " gives the message, while "abc" passes and is left to the
// server.
std::optional<QString> LoginController::validateEmail(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Email is required");
  return std::nullopt;
}

std::optional<QString> LoginController::validatePassword(const QString& text) {
  // Not trimmed, unlike the e-mail: a single space counts as a password, and it is sent as typed.
  if (text.isEmpty()) return QStringLiteral("Password is required");
  return std::nullopt;
}

void LoginController::validateEmailField() {
  _emailError = validateEmail(_emailInput);
  emit changed();
}

void LoginController::validatePasswordField() {
  _passwordError = validatePassword(_passwordInput);
  emit changed();
}

// Both rules run before the result is formed, so an empty form shows both messages at once.
bool LoginController::_validateForm() {
  _emailError = validateEmail(_emailInput);
  _passwordError = validatePassword(_passwordInput);
  emit changed();
  return !_emailError && !_passwordError;
}

void LoginController::togglePasswordVisible() {
  _passwordVisible = !_passwordVisible;
  emit changed();
}

QCoro::Task<void> LoginController::onLogin(QPointer<QObject> context) {
  if (_isLoading || !_validateForm()) co_return;
  QPointer<LoginController> self{this};
  _errorMessage.reset();
  // Copies are taken before the first await because the setters can change the members while the
  // request runs.
  const QString email = _emailInput.trimmed();
  const QString password = _passwordInput;
  _isLoading = true;
  emit changed();
  try {
    const Auth auth = co_await LoginApi::login(context, LoginApi::loginBody(email, password));
    if (!self) co_return;
    if (context) {
      // Asked before the sign-in is applied, while the card is still there to show the question.
      // Save failures are caught inside, so they cannot stop the sign-in.
      co_await _maybeOfferQuickLoginSave(context, email, password, auth.user);
      if (!self) co_return;
      if (context) {
        // `false` because saving was already settled by the question above.
        co_await _applyAuth(context, auth, password, false);
        if (!self) co_return;
        // Reached only after success; a failure skips to the catch and leaves the typed texts for
        // another try.
        _emailInput.clear();
        _passwordInput.clear();
        emit fieldsChanged();
      }
    }
  } catch (...) {
    if (!self) co_return;
    _errorMessage = authFailureText(std::current_exception());
  }
  // Also reached when the screen went away and the answer was dropped, so the loading state ends
  // without a message.
  _isLoading = false;
  emit changed();
}

QCoro::Task<void> LoginController::_applyAuth(QPointer<QObject> context, Auth auth,
                                              QString password, bool saveQuickLogin) {
  QPointer<LoginController> self{this};
  AuthState& authState = Locator::instance().get<AuthState>();
  bool colourApplied = false;
  try {
    // Named before the await: GCC 12 can destroy a temporary made inside a co_await expression
    // twice.
    std::function<void(const User&)> afterLogin = [&colourApplied](const User& user) {
      applyCompanyColour(user);
      colourApplied = true;
    };
    co_await authState.applySignIn(context, auth, afterLogin);
  } catch (...) {
    // The state and the stored session are rolled back; so is the company's colour.
    if (colourApplied) {
      if (ThemeService* theme = ThemeService::to()) theme->applyCompanyColor(std::nullopt);
    }
    throw;
  }
  // The sign-in is applied; the account is saved again only while the card still lives.
  if (!saveQuickLogin || !self) co_return;
  try {
    co_await _quickLoginStorage.saveAccount(password, auth.user);
  } catch (...) {
    reportSaveFailure(std::current_exception());
  }
  if (!self) co_return;
  co_await _refreshAccountsQuietly(false);
}

QCoro::Task<void> LoginController::_maybeOfferQuickLoginSave(QPointer<QObject> context,
                                                             QString email, QString password,
                                                             User user) {
  QPointer<LoginController> self{this};
  try {
    const bool saved = co_await _quickLoginStorage.containsEmail(email);
    if (!self) co_return;
    // An account already saved is updated with the new password and user data without asking.
    if (saved) {
      co_await _quickLoginStorage.saveAccount(password, user);
      co_return;
    }
    if (!context || !_saveQuestion) co_return;
    const std::optional<bool> answer = co_await _saveQuestion();
    // "No" and a closed question (none) both compare unequal to true, so neither saves.
    if (!self || answer != true) co_return;
    co_await _quickLoginStorage.saveAccount(password, user);
  } catch (...) {
    reportSaveFailure(std::current_exception());
  }
}

QCoro::Task<void> LoginController::refreshAccounts(bool preferPicker) {
  QPointer<LoginController> self{this};
  _loadingAccounts = true;
  emit changed();
  try {
    QList<QuickLoginAccount> accounts = co_await _quickLoginStorage.load();
    if (!self) co_return;
    // Replaced only after a successful load; a failed one leaves the earlier list in place.
    _accounts = std::move(accounts);
    // An empty list closes the picker even when it is preferred. With accounts present and
    // `preferPicker` false, the current view stays as it is.
    if (_accounts.isEmpty()) {
      _showAccountPicker = false;
    } else if (preferPicker) {
      _showAccountPicker = true;
    }
  } catch (...) {
    if (self) {
      // The flag is lowered before the rethrow, or the card would go on showing the accounts as
      // loading.
      _loadingAccounts = false;
      emit changed();
    }
    throw;
  }
  _loadingAccounts = false;
  emit changed();
}

// Keeps a failed load from escaping: in _applyAuth it would make loginWithAccount show an error
// for a sign-in that went through.
QCoro::Task<void> LoginController::_refreshAccountsQuietly(bool preferPicker) {
  try {
    co_await refreshAccounts(preferPicker);
  } catch (...) {
    Debug::dLog(QStringLiteral("Quick login: reading the saved accounts failed — ") +
                authFailureText(std::current_exception()));
  }
}

QCoro::Task<bool> LoginController::loginWithAccount(QPointer<QObject> context,
                                                    QuickLoginAccount account) {
  // The id marks the account being signed in and also serves as the busy flag, so a second tap
  // returns false until it is cleared.
  if (_quickLoginUserId) co_return false;
  QPointer<LoginController> self{this};
  _errorMessage.reset();
  _quickLoginUserId = account.userId;
  emit changed();
  bool applied = false;
  try {
    const Auth auth = co_await LoginApi::login(
        context, LoginApi::loginBody(account.email, account.password));
    if (!self) co_return false;
    if (context) {
      co_await _applyAuth(context, auth, account.password, true);
      // Set only once _applyAuth has returned; a throw or a vanished screen leaves it false.
      applied = true;
    }
  } catch (...) {
    if (!self) co_return false;
    _errorMessage = authFailureText(std::current_exception());
  }
  // The result is still returned when the controller is gone, but no member is touched.
  if (!self) co_return applied;
  _quickLoginUserId.reset();
  emit changed();
  co_return applied;
}

QCoro::Task<void> LoginController::removeAccount(QuickLoginAccount account) {
  QPointer<LoginController> self{this};
  // A failed removal throws to the caller before the list or the picker has changed.
  QList<QuickLoginAccount> remaining = co_await _quickLoginStorage.remove(account.email);
  if (!self) co_return;
  _accounts = std::move(remaining);
  if (_accounts.isEmpty()) _showAccountPicker = false;
  emit changed();
}

void LoginController::useAnotherAccount() {
  // The message is shared by picker and form, so a failed one-tap sign-in would otherwise show up
  // over the form.
  _errorMessage.reset();
  _showAccountPicker = false;
  emit changed();
}

void LoginController::openAccountPicker() {
  _showAccountPicker = true;
  emit changed();
}

void LoginController::openForgotPassword(ForgotPasswordController& reset) {
  reset.reset();
  const QString email = _emailInput.trimmed();
  if (!email.isEmpty()) {
    reset.setEmailText(email);
    // Emitted on the other controller's behalf, so that its form copies the carried-over e-mail
    // into the input.
    emit reset.fieldsChanged();
  }
  _errorMessage.reset();
  _showForgotPassword = true;
  emit changed();
}

void LoginController::closeForgotPassword(ForgotPasswordController& reset) {
  const QString email = reset.email();
  // An empty e-mail in the reset flow does not overwrite the one typed in the sign-in form.
  if (!email.isEmpty()) {
    _emailInput = email;
    emit fieldsChanged();
  }
  _showForgotPassword = false;
  reset.reset();
  emit changed();
}

}  // namespace tavoro
