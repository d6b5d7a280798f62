// The sign-in card's state: the form's texts and messages, the running sign-in, the failure
// text, the saved accounts and which of the card's three views shows. One instance while the
// sign-in screen lives (registered in the registry by the screen).
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/auth_models.h"
#include "screens/quick_login/quick_login_source.h"
#include "shared/storage/quick_login_storage.h"

namespace tavoro {

class ForgotPasswordController;

class LoginController : public QuickLoginSource {
  Q_OBJECT

 public:
  // Asks whether to save the account for one-tap sign-in: true "Yes", false "No", none closed.
  using SaveQuestion = std::function<QCoro::Task<std::optional<bool>>()>;

  explicit LoginController(QObject* parent = nullptr);

  // Loads the saved accounts, opening on the picker when there are any.
  void onInit();
  void onClose();

  static std::optional<QString> validateEmail(const QString& text);
  static std::optional<QString> validatePassword(const QString& text);

  QString emailText() const { return _emailInput; }
  QString passwordText() const { return _passwordInput; }
  void setEmailText(const QString& text) { _emailInput = text; }
  void setPasswordText(const QString& text) { _passwordInput = text; }
  std::optional<QString> emailError() const { return _emailError; }
  std::optional<QString> passwordError() const { return _passwordError; }
  void validateEmailField();
  void validatePasswordField();

  bool passwordVisible() const { return _passwordVisible; }
  void togglePasswordVisible();
  bool isLoading() const { return _isLoading; }
  std::optional<QString> errorMessage() const override { return _errorMessage; }
  const QList<QuickLoginAccount>& accounts() const override { return _accounts; }
  bool loadingAccounts() const override { return _loadingAccounts; }
  bool showAccountPicker() const { return _showAccountPicker; }
  bool showForgotPassword() const { return _showForgotPassword; }
  std::optional<QString> quickLoginUserId() const override { return _quickLoginUserId; }

  void setSaveQuestion(SaveQuestion question) { _saveQuestion = std::move(question); }

  // The password sign-in of the form. `context` is the screen: when it goes away during the
  // request, the answer is dropped.
  QCoro::Task<void> onLogin(QPointer<QObject> context);

  QCoro::Task<void> refreshAccounts(bool preferPicker = false);
  // One-tap sign-in; true when the sign-in was applied.
  QCoro::Task<bool> loginWithAccount(QPointer<QObject> context, QuickLoginAccount account) override;
  QCoro::Task<void> removeAccount(QuickLoginAccount account) override;
  void useAnotherAccount() override;
  // The form's "Saved accounts".
  void openAccountPicker();

  // "Forgot password?" and the way back from the reset flow.
  void openForgotPassword(ForgotPasswordController& reset);
  void closeForgotPassword(ForgotPasswordController& reset);

 signals:
  // (`changed`, at every change of state, is the source's.) The controller changed a field's
  // text itself (emptied after a sign-in, e-mail handed back).
  void fieldsChanged();

 private:
  QCoro::Task<void> _applyAuth(QPointer<QObject> context, Auth auth, QString password,
                               bool saveQuickLogin);
  QCoro::Task<void> _maybeOfferQuickLoginSave(QPointer<QObject> context, QString email,
                                              QString password, User user);
  QCoro::Task<void> _refreshAccountsQuietly(bool preferPicker);
  bool _validateForm();

  QString _emailInput;
  QString _passwordInput;
  std::optional<QString> _emailError;
  std::optional<QString> _passwordError;
  bool _passwordVisible = false;
  bool _isLoading = false;
  std::optional<QString> _errorMessage;
  QList<QuickLoginAccount> _accounts;
  bool _loadingAccounts = false;
  bool _showAccountPicker = false;
  bool _showForgotPassword = false;
  std::optional<QString> _quickLoginUserId;
  QuickLoginStorage _quickLoginStorage;
  SaveQuestion _saveQuestion;
};

}  // namespace tavoro
