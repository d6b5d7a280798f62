// The page of "/login": the illustration beside (900 px and wider) the brand-coloured half with
// the logo and the sign-in card. The card shows the password-reset form, else the saved-account
// picker, else the sign-in form. The page never navigates: the router reacts to the sign-in.
#pragma once

#include <QPointer>
#include <QWidget>

#include "locator.h"
#include "screens/login/forgot_password_controller.h"
#include "screens/login/login_controller.h"

class QFrame;
class QLabel;
class QToolButton;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavoro {

class BootstrapAlert;
class ForgotPasswordForm;
class FormInput;
class LoginIllustration;
class OutlineButton;
class PrimaryButton;
class QuickLoginPicker;

class LoginScreen : public QWidget {
  Q_OBJECT

 public:
  explicit LoginScreen(QWidget* parent = nullptr);
  ~LoginScreen() override;

  LoginController& controller() const { return *_lc; }
  ForgotPasswordController& resetController() const { return *_fc; }
  // The illustration shows from this page width on.
  static constexpr int illustrationMinWidth = 900;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildForm(QWidget* card);
  void render();
  void syncFields();
  void styleCard();
  void refreshColours();
  // The field's check when the focus leaves it: the controller's rule, its message shown.
  void checkEmail();
  void checkPassword();
  void submit();

  Locator::Lease<LoginController> _lcLease;
  Locator::Lease<ForgotPasswordController> _fcLease;
  LoginController* _lc = nullptr;
  ForgotPasswordController* _fc = nullptr;

  QWidget* _left = nullptr;
  LoginIllustration* _illustration = nullptr;
  QWidget* _right = nullptr;
  QFrame* _card = nullptr;
  QVBoxLayout* _cardLayout = nullptr;
  QWidget* _form = nullptr;
  QuickLoginPicker* _picker = nullptr;
  // Made when the reset flow is first opened.
  ForgotPasswordForm* _reset = nullptr;
  FormInput* _email = nullptr;
  FormInput* _password = nullptr;
  QToolButton* _eye = nullptr;
  QPushButton* _forgot = nullptr;
  BootstrapAlert* _alert = nullptr;
  PrimaryButton* _submit = nullptr;
  OutlineButton* _savedAccounts = nullptr;
  QString _cardSheet;
  QList<QObject*> _focusWatches;
};

}  // namespace tavoro
