#include "screens/login/login_screen.h"
#include "widgets/shared/kit_context.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/app_assets.h"
#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/theme_service.h"
#include "screens/login/forgot_password_form.h"
#include "screens/login/login_illustration.h"
#include "screens/quick_login/quick_login_picker.h"
#include "screens/quick_login/quick_login_save_dialog.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/kit_metrics.h"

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

QLabel* cardText(const QString& text, int pixelSize, bool bold, QWidget* parent,
                 const QString& objectName) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(objectName);
  label->setAlignment(Qt::AlignHCenter);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

}  // namespace

QPixmap roundedLogo(int size) {
  const qreal ratio = 2.0;
  QPixmap rounded(int(size * ratio), int(size * ratio));
  rounded.fill(Qt::transparent);
  const QPixmap source = AppAssets::pixmap(QStringLiteral("images/logo.png"));
  if (!source.isNull()) {
    QPainter p(&rounded);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rounded.rect()), kit::radius * ratio, kit::radius * ratio);
    p.setClipPath(clip);
    p.drawPixmap(rounded.rect(), source);
  }
  rounded.setDevicePixelRatio(ratio);
  return rounded;
}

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
  {
    QPalette palette = _left->palette();
    palette.setColor(QPalette::Window, Qt::white);
    _left->setPalette(palette);
  }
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
  auto* logo = new QLabel(column);
  logo->setObjectName(QStringLiteral("login_logo"));
  logo->setFixedSize(88, 88);
  logo->setPixmap(roundedLogo());
  stack->addWidget(logo, 0, Qt::AlignHCenter);
  stack->addSpacing(14);
  auto* name = new QLabel(QStringLiteral("Tavoro"), column);
  name->setObjectName(QStringLiteral("login_brand_name"));
  QFont nameFont = name->font();
  nameFont.setPixelSize(22);
  nameFont.setBold(true);
  nameFont.setLetterSpacing(QFont::AbsoluteSpacing, 4);
  name->setFont(nameFont);
  name->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  stack->addWidget(name, 0, Qt::AlignHCenter);
  stack->addSpacing(24);

  auto* cardMargins = new QHBoxLayout();
  cardMargins->setContentsMargins(24, 0, 24, 0);
  auto* card = new QFrame(column);
  card->setObjectName(QStringLiteral("login_card"));
  _card = card;
  // Styled before its content exists: a style sheet set on a built card restyles all of it.
  refreshColours();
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
  render();
  if (foundController) _lc->onInit();
}

LoginScreen::~LoginScreen() {
  if (_lc) _lc->setSaveQuestion({});
}

void LoginScreen::buildForm(QWidget* form) {
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* title = cardText(QStringLiteral("Welcome Back!"), 30, true, form, QStringLiteral("login_title"));
  layout->addWidget(title);
  layout->addSpacing(8);
  auto* subtitle = cardText(QStringLiteral("Enter your credentials to access your account"), 13, false,
                            form, QStringLiteral("login_subtitle"));
  layout->addWidget(subtitle);
  layout->addSpacing(24);

  _email = new FormInput(QStringLiteral("Email"), form);
  _email->setSemanticsIdentifier(QStringLiteral("login_email"));
  _email->setHint(QStringLiteral("Email"));
  _email->setKeyboardType(FormKeyboardType::email);
  _email->setFillColor(Qt::white);
  _email->setValidator(&LoginController::validateEmail);
  _email->setOnChanged([this](const QString& text) { _lc->setEmailText(text); });
  layout->addWidget(_email);
  layout->addSpacing(16);

  _password = new FormInput(QStringLiteral("Password"), form);
  _password->setSemanticsIdentifier(QStringLiteral("login_password"));
  _password->setHint(QStringLiteral("Password"));
  _password->setFillColor(Qt::white);
  _password->setObscureText(true);
  _password->setValidator(&LoginController::validatePassword);
  _password->setOnChanged([this](const QString& text) { _lc->setPasswordText(text); });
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

void LoginScreen::submit() {
  if (_lc->isLoading()) return;
  // Every field shows its message; the controller checks the same rules before sending.
  validateForm(_form);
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
  _form->setVisible(!resetShown && !pickerShown);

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

void LoginScreen::refreshColours() {
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPalette palette = _right->palette();
  palette.setColor(QPalette::Window, primary);
  _right->setPalette(palette);
  _card->setStyleSheet(
      QStringLiteral("QFrame#login_card { background: %1; border-radius: %2px; }"
                     "QFrame#login_card QLabel { color: %3; background: transparent; }"
                     "QPushButton#login_forgot_password { color: %4; border: none;"
                     " background: transparent; padding: 6px 4px; font-weight: 600; }"
                     "QPushButton#login_forgot_password:disabled { color: %5; }")
          .arg(ColorsConfig::dynamicSurface().name())
          .arg(kit::radius)
          .arg(ColorsConfig::dynamicTextPrimary().name(), primary.name(),
               ColorsConfig::dynamicTextSecondary().name()));
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _left->setVisible(width() >= illustrationMinWidth);
}

}  // namespace tavoro
