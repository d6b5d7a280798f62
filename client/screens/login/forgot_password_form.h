// The password-reset views inside the sign-in card: one per step, rebuilt from the controller
// whenever it changes. `onClose` returns to the sign-in form.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace tavoro {

class BootstrapAlert;
class ForgotPasswordController;
class FormInput;
class PrimaryButton;

// The step widgets live as long as the form; moving through the flow only shows one and hides the
// others.
class ForgotPasswordForm : public QWidget {
  Q_OBJECT

 public:
  ForgotPasswordForm(ForgotPasswordController& controller, std::function<void()> onClose,
                     QWidget* parent = nullptr);
  ~ForgotPasswordForm() override;

 private:
  QWidget* buildEmailStep();
  QWidget* buildCodeStep();
  QWidget* buildPasswordStep();
  QWidget* buildDoneStep();
  // Writes the subtitle label to `subtitleOut` unless that is null.
  QWidget* header(const QString& title, const QString& subtitle, QLabel** subtitleOut, QWidget* parent);
  BootstrapAlert* alert(QWidget* parent, const QString& name);
  void render();
  void refreshColours();
  void syncFields();
  void goBack();
  void run(int action);

  // Not owned. Rendering and input handling read it directly, so it must be alive while the form
  // is in use.
  ForgotPasswordController& _c;
  // May be empty; both callers test it first.
  std::function<void()> _onClose;
  QWidget* _emailStep = nullptr;
  QWidget* _codeStep = nullptr;
  QWidget* _passwordStep = nullptr;
  QWidget* _doneStep = nullptr;
  FormInput* _email = nullptr;
  FormInput* _code = nullptr;
  FormInput* _newPassword = nullptr;
  FormInput* _confirmPassword = nullptr;
  QToolButton* _eye = nullptr;
  QLabel* _codeSubtitle = nullptr;
  QPushButton* _resend = nullptr;
  QList<BootstrapAlert*> _alerts;
  // The buttons that show a running request; _closeButton is kept apart.
  QList<PrimaryButton*> _mainButtons;
  QList<QPushButton*> _backButtons;
  PrimaryButton* _closeButton = nullptr;
  // Owned through the destructor, which deletes them ahead of the inputs they watch.
  QList<QObject*> _focusWatches;
};

}  // namespace tavoro
