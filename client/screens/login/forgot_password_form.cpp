/*
 * Builds the views of the password-reset flow once and keeps them matched to the
 * ForgotPasswordController, which holds the state. Typed text goes to the controller through the
 * inputs' change callbacks; buttons and Enter go through run(), which shows field messages and
 * starts a detached request. The controller answers with two signals: `changed` leads to render(),
 * which picks the visible step and sets busy state and failure text, and `fieldsChanged` leads to
 * syncFields(), which copies texts back into the inputs. Colours are handled apart, in
 * refreshColours(). The steps must be built before these three run, because they use the widget
 * pointers directly.
 */
#include "screens/login/forgot_password_form.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "screens/login/field_focus_loss.h"
#include "screens/login/forgot_password_controller.h"
#include "widgets/shared/sign_in_colors.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"

namespace tavoro {

namespace {

// The enumerators share names with controller methods, but in this form's code a bare `sendCode`
// is the number given to run(). They travel as int because the header does not know this enum.
enum Action { sendCode, resendCode, verifyCode, submitPassword };

// The parameters are taken by value, so they live in the coroutine's frame and stay valid after
// run() has returned. Both are QPointers: if the form is deleted during a request, `context` reads
// as null instead of dangling.
QCoro::Task<void> runAction(QPointer<ForgotPasswordController> c, QPointer<QWidget> context, int action) {
  if (!c) co_return;
  switch (action) {
    case sendCode: co_await c->sendCode(context.data()); break;
    case resendCode: co_await c->resendCode(context.data()); break;
    case verifyCode: co_await c->verifyCode(context.data()); break;
    // submitPassword (3) lands here, and so would a new enumerator without its own case.
    default: co_await c->submitNewPassword(context.data()); break;
  }
}

// Sets no colours: refreshColours() styles the Back and resend buttons, so a further text button
// has to be added there too.
QPushButton* textButton(const QString& label, QWidget* parent, const QString& name) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(name);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setProperty("tavoroTextButton", true);
  return button;
}

PrimaryButton* mainButton(const QString& label, std::function<void()> action, QWidget* parent,
                          const QString& name) {
  auto* button = new PrimaryButton(label, std::move(action), parent);
  button->setSemanticsIdentifier(name);
  button->setButtonWidth(AppButtonMetrics::fillWidth);
  button->setButtonHeight(40);
  return button;
}

// The fill set here is only the starting colour; refreshColours() sets it again after a theme
// change.
FormInput* field(const QString& label, const QString& name, QWidget* parent) {
  auto* input = new FormInput(label, parent);
  input->setSemanticsIdentifier(name);
  input->setFillColor(SignInColors::fieldFill());
  return input;
}

}  // namespace

// The order matters: the build methods fill the widget pointers, then the watches attach to the
// inputs, and only then do syncFields(), refreshColours() and render() bring the widgets to the
// controller's present state, which need not be a fresh one.
ForgotPasswordForm::ForgotPasswordForm(ForgotPasswordController& controller,
                                       std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), _c(controller), _onClose(std::move(onClose)) {
  setObjectName(QStringLiteral("reset_form"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_emailStep = buildEmailStep());
  layout->addWidget(_codeStep = buildCodeStep());
  layout->addWidget(_passwordStep = buildPasswordStep());
  layout->addWidget(_doneStep = buildDoneStep());
  connect(&_c, &ForgotPasswordController::changed, this, &ForgotPasswordForm::render);
  connect(&_c, &ForgotPasswordController::fieldsChanged, this, &ForgotPasswordForm::syncFields);
  if (ThemeService* theme = ThemeService::to())
    connect(theme, &ThemeService::themeChanged, this, &ForgotPasswordForm::refreshColours);
  // Each field shows the controller's message, checked when the focus leaves it and on submit.
  const auto watch = [this](FormInput* input, std::function<std::optional<QString>()> message,
                            std::function<void()> check) {
    // The validator ignores the text it is given and returns the controller's stored message. So
    // the controller's check has to run before validate(), or the input would show the result of
    // the previous check.
    input->setValidator([message = std::move(message)](const QString&) { return message(); });
    _focusWatches << onFocusLoss(input, [this, input, check = std::move(check)] {
      // Disabling or hiding a focused widget also takes its focus away. render() does the first
      // when a request starts and the second when the step changes, and neither should count as
      // the user leaving the field.
      if (_c.isLoading() || !input->isVisible()) return;
      check();
      input->validate();
    });
  };
  watch(_email, [this] { return _c.emailError(); }, [this] { _c.validateEmailField(); });
  watch(_code, [this] { return _c.codeError(); }, [this] { _c.validateCodeField(); });
  watch(_newPassword, [this] { return _c.newPasswordError(); }, [this] { _c.validateNewPasswordField(); });
  watch(_confirmPassword, [this] { return _c.confirmPasswordError(); },
        [this] { _c.validateConfirmPasswordField(); });
  syncFields();
  refreshColours();
  render();
}

// The body runs before the QWidget base destructor deletes the child inputs, so the watches are
// gone by the time an input can lose its focus there.
ForgotPasswordForm::~ForgotPasswordForm() {
  // A focused field loses the focus when it is deleted, after the controller may be gone.
  qDeleteAll(_focusWatches);
}

// Shared top of the three steps that can be left backwards; the done step has none. Each call adds
// its Back button to _backButtons, which render() disables during a request. `subtitleOut` may be
// null and is passed only where the subtitle changes later.
QWidget* ForgotPasswordForm::header(const QString& title, const QString& subtitle,
                                    QLabel** subtitleOut, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* back = textButton(QStringLiteral("Back"), box, QStringLiteral("reset_back"));
  back->setIconSize(QSize(16, 16));
  connect(back, &QPushButton::clicked, this, &ForgotPasswordForm::goBack);
  _backButtons << back;
  layout->addWidget(back, 0, Qt::AlignLeft);
  layout->addSpacing(8);
  layout->addWidget(
      makeLabel(title, LabelStyle(26, QFont::Bold).centred().wrapped(), box, QStringLiteral("reset_title")));
  layout->addSpacing(8);
  QLabel* sub =
      makeLabel(subtitle, LabelStyle(13).centred().wrapped(), box, QStringLiteral("reset_subtitle"));
  layout->addWidget(sub);
  if (subtitleOut) *subtitleOut = sub;
  layout->addSpacing(24);
  return box;
}

// Created with an empty message and registered in _alerts; render() decides whether it shows and
// fills in the text.
BootstrapAlert* ForgotPasswordForm::alert(QWidget* parent, const QString& name) {
  auto* box = new BootstrapAlert(QString(), BootstrapAlertType::danger, parent);
  box->setObjectName(name);
  _alerts << box;
  return box;
}

QWidget* ForgotPasswordForm::buildEmailStep() {
  auto* step = new QWidget(this);
  step->setObjectName(QStringLiteral("reset_step_email"));
  auto* layout = new QVBoxLayout(step);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header(QStringLiteral("Forgot password?"),
                           QStringLiteral("Enter your email and we will send you a code to reset it."),
                           nullptr, step));
  _email = field(QStringLiteral("Email"), QStringLiteral("reset_email"), step);
  _email->setKeyboardType(FormKeyboardType::email);
  // The controller must have the text as it is typed, because run() and the focus watches check
  // the controller's copy and not the input's.
  _email->setOnChanged([this](const QString& t) { _c.setEmailText(t); });
  _email->setOnFieldSubmitted([this](const QString&) { run(sendCode); });
  layout->addWidget(_email);
  layout->addSpacing(16);
  layout->addWidget(alert(step, QStringLiteral("reset_email_error")));
  layout->addSpacing(16);
  auto* send = mainButton(QStringLiteral("Send Code"), [this] { run(sendCode); }, step,
                          QStringLiteral("reset_send_code"));
  _mainButtons << send;
  layout->addWidget(send);
  return step;
}

QWidget* ForgotPasswordForm::buildCodeStep() {
  auto* step = new QWidget(this);
  step->setObjectName(QStringLiteral("reset_step_code"));
  auto* layout = new QVBoxLayout(step);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The subtitle starts empty because it names the e-mail address; render() writes it through
  // _codeSubtitle.
  layout->addWidget(header(QStringLiteral("Check your email"), QString(), &_codeSubtitle, step));
  _code = field(QStringLiteral("Reset Code"), QStringLiteral("reset_code"), step);
  _code->setHint(QStringLiteral("000000"));
  _code->setKeyboardType(FormKeyboardType::number);
  _code->setOnChanged([this](const QString& t) { _c.setCodeText(t); });
  _code->setOnFieldSubmitted([this](const QString&) { run(verifyCode); });
  layout->addWidget(_code);
  layout->addSpacing(16);
  layout->addWidget(alert(step, QStringLiteral("reset_code_error")));
  layout->addSpacing(16);
  auto* verify = mainButton(QStringLiteral("Verify Code"), [this] { run(verifyCode); }, step,
                            QStringLiteral("reset_verify_code"));
  _mainButtons << verify;
  layout->addWidget(verify);
  layout->addSpacing(8);
  // Kept out of _mainButtons and _backButtons because it has a condition of its own: besides a
  // running request, the countdown disables it too.
  _resend = textButton(QStringLiteral("Resend code"), step, QStringLiteral("reset_resend_code"));
  connect(_resend, &QPushButton::clicked, this, [this] { run(resendCode); });
  layout->addWidget(_resend, 0, Qt::AlignHCenter);
  return step;
}

QWidget* ForgotPasswordForm::buildPasswordStep() {
  auto* step = new QWidget(this);
  step->setObjectName(QStringLiteral("reset_step_password"));
  auto* layout = new QVBoxLayout(step);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header(QStringLiteral("New password"),
                           QStringLiteral("Choose a new password. This signs you out on every device."),
                           nullptr, step));
  _newPassword = field(QStringLiteral("New Password"), QStringLiteral("reset_new_password"), step);
  _newPassword->setObscureText(true);
  _newPassword->setOnChanged([this](const QString& t) { _c.setNewPasswordText(t); });
  _eye = FormInput::iconButton(AppIcon::visibility, QStringLiteral("reset_password_toggle"),
                               QStringLiteral("Show passwords"));
  // One toggle serves both password inputs. The click only changes the controller; the masking and
  // the icon follow in render().
  connect(_eye, &QToolButton::clicked, this, [this] { _c.toggleShowPasswords(); });
  _newPassword->setSuffixIcon(_eye);
  layout->addWidget(_newPassword);
  layout->addSpacing(16);
  _confirmPassword = field(QStringLiteral("Confirm Password"), QStringLiteral("reset_confirm_password"), step);
  _confirmPassword->setObscureText(true);
  _confirmPassword->setOnChanged([this](const QString& t) { _c.setConfirmPasswordText(t); });
  // Enter submits from the confirmation only; the first password input has no submit handler.
  _confirmPassword->setOnFieldSubmitted([this](const QString&) { run(submitPassword); });
  layout->addWidget(_confirmPassword);
  layout->addSpacing(16);
  layout->addWidget(alert(step, QStringLiteral("reset_password_error")));
  layout->addSpacing(16);
  auto* submit = mainButton(QStringLiteral("Reset Password"), [this] { run(submitPassword); }, step,
                            QStringLiteral("reset_submit"));
  _mainButtons << submit;
  layout->addWidget(submit);
  return step;
}

QWidget* ForgotPasswordForm::buildDoneStep() {
  auto* step = new QWidget(this);
  step->setObjectName(QStringLiteral("reset_step_done"));
  auto* layout = new QVBoxLayout(step);
  layout->setContentsMargins(0, 8, 0, 0);
  layout->setSpacing(0);
  auto* check = new AppIconView(AppIcon::checkCircle, 48, step);
  // refreshColours() finds the icon by this name and uses the result at once, so both places must
  // change together.
  check->setObjectName(QStringLiteral("reset_done_icon"));
  layout->addWidget(check, 0, Qt::AlignHCenter);
  layout->addSpacing(16);
  layout->addWidget(makeLabel(QStringLiteral("Password changed"),
                              LabelStyle(26, QFont::Bold).centred().wrapped(), step,
                              QStringLiteral("reset_done_title")));
  layout->addSpacing(8);
  layout->addWidget(
      makeLabel(QStringLiteral("Sign in with your new password. You have been signed out on all "
                               "other devices."),
                LabelStyle(13).centred().wrapped(), step, QStringLiteral("reset_done_text")));
  layout->addSpacing(24);
  // Not added to _mainButtons, so it never shows the loading state. It closes the flow directly,
  // without asking the controller for a step back.
  _closeButton = mainButton(QStringLiteral("Back to Sign In"), [this] { if (_onClose) _onClose(); }, step,
                            QStringLiteral("reset_back_to_sign_in"));
  layout->addWidget(_closeButton);
  return step;
}

void ForgotPasswordForm::run(int action) {
  // Enter in an input reaches this point as well as the buttons do, so a second submit during a
  // request is dropped here.
  if (_c.isLoading()) return;
  // The step's fields show their messages; the step's action checks the same rules again.
  if (action == sendCode) {
    _c.validateEmailField();
    _email->validate();
  }
  if (action == verifyCode) {
    _c.validateCodeField();
    _code->validate();
  }
  // Both inputs are checked before either is redrawn, so one submit can show both messages.
  // Resending has no branch here, as it has no input of its own to mark.
  if (action == submitPassword) {
    _c.validateNewPasswordField();
    _c.validateConfirmPasswordField();
    _newPassword->validate();
    _confirmPassword->validate();
  }
  // Messages found above do not stop the call; refusing bad input is left to the controller's
  // action.
  runDetached(runAction(&_c, this, action), QStringLiteral("password reset"));
}

void ForgotPasswordForm::goBack() {
  if (!_c.back() && _onClose) _onClose();
}

// Runs when the controller changed texts itself, for example when an e-mail is carried over from
// the sign-in form. Inputs that already hold the value are not written again.
void ForgotPasswordForm::syncFields() {
  const auto sync = [](FormInput* input, const QString& value) {
    if (input->text() != value) input->setText(value);
    // An input emptied by the controller was not left empty by the user, so a message such as a
    // missing value should not remain under it.
    if (value.isEmpty()) input->clearError();
  };
  sync(_email, _c.emailText());
  sync(_code, _c.codeText());
  sync(_newPassword, _c.newPasswordText());
  sync(_confirmPassword, _c.confirmPasswordText());
}

// Sets everything from the controller's current state and remembers nothing between calls, so it
// can run after any change, in any step.
void ForgotPasswordForm::render() {
  const ForgotPasswordStep step = _c.step();
  // A step shown again starts without the messages it had.
  const auto show = [](QWidget* view, bool shown, std::initializer_list<FormInput*> fields) {
    // isHidden() reports whether the step itself was hidden. isVisible() would also be false while
    // a parent is hidden, and then each render of the current step would wipe its messages.
    if (shown && view->isHidden()) {
      for (FormInput* input : fields) input->clearError();
    }
    view->setVisible(shown);
  };
  show(_emailStep, step == ForgotPasswordStep::email, {_email});
  show(_codeStep, step == ForgotPasswordStep::code, {_code});
  show(_passwordStep, step == ForgotPasswordStep::password, {_newPassword, _confirmPassword});
  _doneStep->setVisible(step == ForgotPasswordStep::done);

  _codeSubtitle->setText(QStringLiteral("If ") + _c.email() +
                         QStringLiteral(" is registered, a 6-digit code is on its way. It expires in 10 minutes."));
  const int seconds = _c.resendSeconds();
  // With 30 seconds left the button reads "Resend code in 30s"; at 0 it reads "Resend code" and,
  // with no request running, can be clicked.
  _resend->setText(seconds < 1 ? QStringLiteral("Resend code")
                               : QStringLiteral("Resend code in %1s").arg(seconds));

  const bool busy = _c.isLoading();
  // The inputs are locked during a request so that their texts cannot drift from the values being
  // sent.
  for (FormInput* input : {_email, _code, _newPassword, _confirmPassword}) input->setEnabled(!busy);
  _eye->setEnabled(!busy);
  for (PrimaryButton* button : _mainButtons) button->setLoading(busy);
  for (QPushButton* button : _backButtons) button->setEnabled(!busy);
  _resend->setEnabled(!busy && seconds <= 0);

  _newPassword->setObscureText(!_c.showPasswords());
  _confirmPassword->setObscureText(!_c.showPasswords());
  // A fixed grey, independent of the theme, which is why refreshColours() leaves this icon alone.
  const QColor grey(0x9E, 0x9E, 0x9E);
  _eye->setIcon(AppIcons::icon(_c.showPasswords() ? AppIcon::visibilityOff : AppIcon::visibility, grey));
  _eye->setIconSize(QSize(20, 20));

  const auto error = _c.errorMessage();
  // All the alerts get the same message, but only the one inside the visible step is seen. Without
  // an error the old text stays in the hidden box.
  for (BootstrapAlert* box : _alerts) {
    box->setVisible(error.has_value());
    if (error) box->setMessage(*error);
  }
}

// Runs at construction and on each theme change. Colours are baked into the style sheets and
// icons, so they have to be produced anew; a widget left out would keep the old theme's colours.
void ForgotPasswordForm::refreshColours() {
  findChild<AppIconView*>(QStringLiteral("reset_done_icon"))->setColor(ColorsConfig::dynamicPrimary());
  const QColor accent = SignInColors::accentText();
  const QString textButtons =
      QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 6px 4px;"
                     " font-weight: 600; } QPushButton:disabled { color: %2; }")
          .arg(accent.name(), ColorsConfig::dynamicTextSecondary().name());
  _resend->setStyleSheet(textButtons);
  for (QPushButton* button : _backButtons) {
    button->setStyleSheet(textButtons);
    button->setIcon(AppIcons::icon(AppIcon::chevronLeft, accent));
  }
  const std::optional<QColor> fill = SignInColors::mainButtonFill();
  for (PrimaryButton* button : _mainButtons) button->setColor(fill);
  // Needs its own line because the close button is not in _mainButtons.
  _closeButton->setColor(fill);
  for (FormInput* input : {_email, _code, _newPassword, _confirmPassword})
    input->setFillColor(SignInColors::fieldFill());
}

}  // namespace tavoro
