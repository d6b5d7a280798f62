#include "screens/login/login_screen.h"
#include "widgets/shared/kit_context.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/theme_service.h"
#include "screens/login/field_focus_loss.h"
#include "screens/login/forgot_password_form.h"
#include "screens/login/login_illustration.h"
#include "widgets/shared/sign_in_colors.h"
#include "screens/quick_login/quick_login_picker.h"
#include "screens/quick_login/quick_login_save_dialog.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/brand_block.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"

namespace tavoro {

namespace {

const PageRegistration kLoginPage(QStringLiteral("LoginScreen"),
                                  [](const PageRoute&, QWidget* parent) -> QWidget* {
                                    return new LoginScreen(parent);
                                  });

QCoro::Task<void> runLogin(QPointer<LoginController> controller, QPointer<QWidget> screen) {
  if (!controller) co_return;
  co_await controller->onLogin(screen.data());
}

}  // namespace

LoginScreen::LoginScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("login_screen"));
  Locator& locator = Locator::instance();
  bool foundController = false;
  if (LoginController* found = locator.find<LoginController>()) {
    _lc = found;
    foundController = true;
  } else {
    _lcLease = locator.lease(std::make_unique<LoginController>());
    _lc = _lcLease.get();
  }
  if (ForgotPasswordController* found = locator.find<ForgotPasswordController>()) {
    _fc = found;
  } else {
    _fcLease = locator.lease(std::make_unique<ForgotPasswordController>());
    _fc = _fcLease.get();
  }
  QPointer<QWidget> self{this};
  _lc->setSaveQuestion([self] { return showQuickLoginSaveDialog(self.data()); });

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  _left = new QWidget(this);
  _left->setObjectName(QStringLiteral("login_picture_half"));
  _left->setAutoFillBackground(true);
  auto* leftLayout = new QVBoxLayout(_left);
  _illustration = new LoginIllustration(_left);
  leftLayout->addWidget(_illustration, 0, Qt::AlignCenter);
  row->addWidget(_left, 1);

  _right = new QWidget(this);
  _right->setObjectName(QStringLiteral("login_brand_half"));
  _right->setAutoFillBackground(true);
  row->addWidget(_right, 1);
  auto* rightLayout = new QVBoxLayout(_right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(_right);
  scroll->setObjectName(QStringLiteral("login_scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setStyleSheet(QStringLiteral("QScrollArea#login_scroll { background: transparent; }"));
  rightLayout->addWidget(scroll);

  auto* holder = new QWidget();
  holder->setAutoFillBackground(false);
  auto* centring = new QHBoxLayout(holder);
  centring->setContentsMargins(0, 32, 0, 32);
  auto* column = new QWidget(holder);
  column->setObjectName(QStringLiteral("login_column"));
  column->setMaximumWidth(420);
  column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  centring->addWidget(column, 0, Qt::AlignVCenter);
  kit::setSeeThroughContent(scroll, holder);

  auto* stack = new QVBoxLayout(column);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  stack->addWidget(new BrandBlock(QStringLiteral("login"), column));
  stack->addSpacing(24);

  auto* cardMargins = new QHBoxLayout();
  cardMargins->setContentsMargins(24, 0, 24, 0);
  auto* card = new QFrame(column);
  card->setObjectName(QStringLiteral("login_card"));
  _card = card;
  // Styled before its content exists: a style sheet set on a built card restyles all of it.
  styleCard();
  auto* shadow = new QGraphicsDropShadowEffect(card);
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 6);
  shadow->setColor(QColor(0, 0, 0, 70));
  card->setGraphicsEffect(shadow);
  cardMargins->addWidget(card);
  stack->addLayout(cardMargins);

  auto* cardLayout = new QVBoxLayout(card);
  _cardLayout = cardLayout;
  cardLayout->setContentsMargins(24, 28, 24, 24);
  cardLayout->setSpacing(0);
  _form = new QWidget(card);
  _form->setObjectName(QStringLiteral("login_form"));
  buildForm(_form);
  cardLayout->addWidget(_form);
  _picker = new QuickLoginPicker(*_lc, this, card);
  cardLayout->addWidget(_picker);

  connect(_lc, &LoginController::changed, this, &LoginScreen::render);
  connect(_lc, &LoginController::fieldsChanged, this, &LoginScreen::syncFields);
  if (ThemeService* theme = ThemeService::to())
    connect(theme, &ThemeService::themeChanged, this, &LoginScreen::refreshColours);
  syncFields();
  refreshColours();
  render();
  if (foundController) _lc->onInit();
}

LoginScreen::~LoginScreen() {
  // A focused field loses the focus when it is deleted, after this screen's members are gone.
  qDeleteAll(_focusWatches);
  if (_lc) _lc->setSaveQuestion({});
}

void LoginScreen::buildForm(QWidget* form) {
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* title = makeLabel(QStringLiteral("Welcome Back!"), LabelStyle(30, QFont::Bold).centred().wrapped(),
                          form, QStringLiteral("login_title"));
  layout->addWidget(title);
  layout->addSpacing(8);
  auto* subtitle = makeLabel(QStringLiteral("Enter your credentials to access your account"),
                             LabelStyle(13).centred().wrapped(), form, QStringLiteral("login_subtitle"));
  layout->addWidget(subtitle);
  layout->addSpacing(24);

  _email = new FormInput(QStringLiteral("Email"), form);
  _email->setSemanticsIdentifier(QStringLiteral("login_email"));
  _email->setHint(QStringLiteral("Email"));
  _email->setKeyboardType(FormKeyboardType::email);
  // The page opens with the caret in Email, ready to type.
  _email->setAutofocus(true);
  // The field shows the controller's message, checked when the focus leaves it and on submit.
  _email->setValidator([this](const QString&) { return _lc->emailError(); });
  _email->setOnChanged([this](const QString& text) { _lc->setEmailText(text); });
  _focusWatches << onFocusLoss(_email, [this] { checkEmail(); });
  layout->addWidget(_email);
  layout->addSpacing(16);

  _password = new FormInput(QStringLiteral("Password"), form);
  _password->setSemanticsIdentifier(QStringLiteral("login_password"));
  _password->setHint(QStringLiteral("Password"));
  _password->setObscureText(true);
  _password->setValidator([this](const QString&) { return _lc->passwordError(); });
  _password->setOnChanged([this](const QString& text) { _lc->setPasswordText(text); });
  _focusWatches << onFocusLoss(_password, [this] { checkPassword(); });
  _password->setOnFieldSubmitted([this](const QString&) { submit(); });
  _eye = FormInput::iconButton(AppIcon::visibility, QStringLiteral("login_password_toggle"),
                               QStringLiteral("Show password"));
  connect(_eye, &QToolButton::clicked, this, [this] { _lc->togglePasswordVisible(); });
  _password->setSuffixIcon(_eye);
  layout->addWidget(_password);
  layout->addSpacing(4);

  _forgot = new QPushButton(QStringLiteral("Forgot password?"), form);
  _forgot->setObjectName(QStringLiteral("login_forgot_password"));
  _forgot->setFlat(true);
  _forgot->setCursor(Qt::PointingHandCursor);
  connect(_forgot, &QPushButton::clicked, this, [this] { _lc->openForgotPassword(*_fc); });
  layout->addWidget(_forgot, 0, Qt::AlignRight);
  layout->addSpacing(8);

  _alert = new BootstrapAlert(QString(), BootstrapAlertType::danger, form);
  _alert->setObjectName(QStringLiteral("login_error"));
  layout->addWidget(_alert);
  layout->addSpacing(16);

  _submit = new PrimaryButton(QStringLiteral("Log In"), [this] { submit(); }, form);
  _submit->setSemanticsIdentifier(QStringLiteral("login_submit"));
  _submit->setButtonWidth(AppButtonMetrics::fillWidth);
  _submit->setButtonHeight(40);
  layout->addWidget(_submit);

  _savedAccounts = new OutlineButton(QStringLiteral("Saved accounts"), [this] { _lc->openAccountPicker(); }, form);
  _savedAccounts->setSemanticsIdentifier(QStringLiteral("login_saved_accounts"));
  _savedAccounts->setButtonWidth(AppButtonMetrics::fillWidth);
  _savedAccounts->setButtonHeight(40);
  layout->addSpacing(12);
  layout->addWidget(_savedAccounts);
}

void LoginScreen::checkEmail() {
  if (_lc->isLoading() || !_form->isVisible()) return;
  _lc->validateEmailField();
  _email->validate();
}

void LoginScreen::checkPassword() {
  if (_lc->isLoading() || !_form->isVisible()) return;
  _lc->validatePasswordField();
  _password->validate();
}

void LoginScreen::submit() {
  if (_lc->isLoading()) return;
  // Every field shows its message; the sign-in checks the same rules again before sending.
  _lc->validateEmailField();
  _lc->validatePasswordField();
  _email->validate();
  _password->validate();
  runDetached(runLogin(_lc, this), QStringLiteral("sign-in"));
}

void LoginScreen::syncFields() {
  if (_email->text() != _lc->emailText()) _email->setText(_lc->emailText());
  if (_password->text() != _lc->passwordText()) _password->setText(_lc->passwordText());
  if (_lc->emailText().isEmpty()) _email->clearError();
  if (_lc->passwordText().isEmpty()) _password->clearError();
}

void LoginScreen::render() {
  const bool resetShown = _lc->showForgotPassword();
  const bool pickerShown = !resetShown && _lc->showAccountPicker();
  // The reset flow is made when it is first opened: most visits to this page never open it.
  if (resetShown && !_reset) {
    _reset = new ForgotPasswordForm(*_fc, [this] { _lc->closeForgotPassword(*_fc); }, _card);
    _cardLayout->addWidget(_reset);
  }
  if (_reset) _reset->setVisible(resetShown);
  _picker->setVisible(pickerShown);
  const bool formShown = !resetShown && !pickerShown;
  // The form comes back from the reset flow or the picker without the messages it had.
  if (formShown && _form->isHidden()) {
    _email->clearError();
    _password->clearError();
  }
  _form->setVisible(formShown);

  const bool busy = _lc->isLoading();
  _email->setEnabled(!busy);
  _password->setEnabled(!busy);
  _eye->setEnabled(!busy);
  _forgot->setEnabled(!busy);
  _savedAccounts->setEnabled(!busy);
  _submit->setLoading(busy);
  _password->setObscureText(!_lc->passwordVisible());
  const QColor grey(0x9E, 0x9E, 0x9E);
  _eye->setIcon(AppIcons::icon(_lc->passwordVisible() ? AppIcon::visibilityOff : AppIcon::visibility, grey));
  _eye->setIconSize(QSize(20, 20));
  _eye->setToolTip(_lc->passwordVisible() ? QStringLiteral("Hide password") : QStringLiteral("Show password"));

  const auto error = _lc->errorMessage();
  _alert->setVisible(error.has_value());
  if (error) _alert->setMessage(*error);
  _savedAccounts->setVisible(!_lc->accounts().isEmpty());
}

void LoginScreen::styleCard() {
  const QString sheet =
      QStringLiteral("QFrame#login_card { background: %1; border-radius: %2px; }"
                     "QFrame#login_card QLabel { color: %3; background: transparent; }"
                     "QPushButton#login_forgot_password { color: %4; border: none;"
                     " background: transparent; padding: 6px 4px; font-weight: 600; }"
                     "QPushButton#login_forgot_password:disabled { color: %5; }")
          .arg(SignInColors::card().name())
          .arg(kit::radius)
          .arg(ColorsConfig::dynamicTextPrimary().name(), SignInColors::accentText().name(),
               ColorsConfig::dynamicTextSecondary().name());
  // A new style sheet restyles all of the card's content: only when the colours changed.
  if (sheet != _cardSheet) {
    _cardSheet = sheet;
    _card->setStyleSheet(sheet);
  }
}

void LoginScreen::refreshColours() {
  const auto fill = [](QWidget* half, const QColor& color) {
    QPalette palette = half->palette();
    palette.setColor(QPalette::Window, color);
    half->setPalette(palette);
  };
  fill(_left, SignInColors::pictureHalf());
  fill(_right, SignInColors::brandFill());
  styleCard();
  for (FormInput* input : {_email, _password}) {
    if (input) input->setFillColor(SignInColors::fieldFill());
  }
  if (_submit) _submit->setColor(SignInColors::mainButtonFill());
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _left->setVisible(width() >= illustrationMinWidth);
}

}  // namespace tavoro
