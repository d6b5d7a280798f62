#include "screens/pos_hub/pos_hub_screen.h"

#include "app/config/colors_config.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/services/notifications_badge_source.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_notification_button.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/kit_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const PageRegistration kHubPage(QStringLiteral("PosHubScreen"),
                                [](const PageRoute&, QWidget* parent) -> QWidget* {
                                  return new PosHubScreen(parent);
                                });

QString roleOf(const AuthState* auth) { return auth ? auth->roleName().value_or(QString()) : QString(); }

}  // namespace

HubActionCard::HubActionCard(AppIcon icon, const QString& title, const QString& subtitle, const QColor& accent,
                             QWidget* parent)
    : PressArea(parent), _accent(accent) {
  setCursor(Qt::PointingHandCursor);
  setText(title);
  setAccessibleName(title);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kit::space16, kit::space16, kit::space16, kit::space16);
  row->setSpacing(kit::space16);
  auto* tile = new QLabel(this);
  tile->setFixedSize(48, 48);
  tile->setAlignment(Qt::AlignCenter);
  tile->setPixmap(AppIcons::pixmap(icon, 26, accent, devicePixelRatioF()));
  tile->setStyleSheet(QStringLiteral("background:%1;border-radius:%2px;")
                          .arg(ColorsConfig::withAlpha(accent, 0.12).name(QColor::HexArgb))
                          .arg(kit::radius - 2));
  tile->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(tile);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* titleLabel = new QLabel(title, this);
  QFont tf = titleLabel->font();
  tf.setPixelSize(16);
  tf.setWeight(QFont::DemiBold);
  titleLabel->setFont(tf);
  auto* subtitleLabel = new QLabel(subtitle, this);
  subtitleLabel->setStyleSheet(QStringLiteral("color:%1;").arg(ColorsConfig::dynamicTextSecondary().name()));
  texts->addWidget(titleLabel);
  texts->addWidget(subtitleLabel);
  row->addLayout(texts, 1);
  auto* chevron = new AppIconView(AppIcon::chevronRight, 24, this);
  chevron->setColor(accent);
  row->addWidget(chevron);
  for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HubActionCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kit::radius, kit::radius);
  p.fillPath(path, isDown() ? ColorsConfig::withAlpha(_accent, 0.08) : ColorsConfig::dynamicSurface());
  p.setPen(QPen(underMouse() ? _accent : ColorsConfig::dynamicBorder(), 1));
  p.drawPath(path);
}

QString PosHubScreen::greeting(const std::optional<QString>& firstName) {
  const QString name = firstName ? firstName->trimmed() : QString();
  return QStringLiteral("Welcome, ") + (name.isEmpty() ? QStringLiteral("there") : name);
}

QString PosHubScreen::hint(const QString& role) {
  return RoleHelper::isCashier(role) ? QStringLiteral("Use the counter to process sales.")
                                     : QStringLiteral("Open the menu to manage products, orders, inventory, and more.");
}

PosHubScreen::PosHubScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pos_hub_screen"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  setPalette(pal);
  AuthState* auth = Locator::instance().find<AuthState>();
  const QString role = roleOf(auth);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, auth);
  auto* bar = new AppBar(new AppBarTitle(QStringLiteral("TAVORO")), {new AppNotificationButton(primary), zelka},
                         primary, this);
  bar->setObjectName(QStringLiteral("pos_hub_app_bar"));
  column->addWidget(bar);

  auto* body = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(kit::space24, kit::space24, kit::space24, kit::space24);
  bodyColumn->setSpacing(kit::space8);
  const User* user = auth && auth->user() ? &*auth->user() : nullptr;
  auto* hello = new QLabel(greeting(user ? user->firstName : std::nullopt), body);
  hello->setObjectName(QStringLiteral("pos_hub_greeting"));
  QFont hf = hello->font();
  hf.setPixelSize(26);
  hf.setBold(true);
  hello->setFont(hf);
  bodyColumn->addWidget(hello);
  const auto& store = auth ? auth->selectedStore() : std::nullopt;
  const QString storeName = store && store->name ? store->name->trimmed() : QString();
  auto* storeLabel = new QLabel(storeName.isEmpty() ? QStringLiteral("Select a module from the menu") : storeName, body);
  storeLabel->setObjectName(QStringLiteral("pos_hub_store"));
  storeLabel->setStyleSheet(QStringLiteral("color:%1;").arg(ColorsConfig::dynamicTextSecondary().name()));
  bodyColumn->addWidget(storeLabel);
  bodyColumn->addSpacing(kit::space16);
  if (PackageModuleHelper::showCounter(role)) {
    auto* card = new HubActionCard(AppIcon::shoppingCart, QStringLiteral("Open Counter"),
                                   QStringLiteral("Ring up sales and take orders"), ColorsConfig::dynamicPrimary(), body);
    card->setObjectName(QStringLiteral("pos_hub_open_counter"));
    connect(card, &QAbstractButton::clicked, this, &PosHubScreen::_openCounter);
    bodyColumn->addWidget(card);
    bodyColumn->addSpacing(kit::space16);
  }
  auto* hintLabel = new QLabel(hint(role), body);
  hintLabel->setObjectName(QStringLiteral("pos_hub_hint"));
  hintLabel->setWordWrap(true);
  hintLabel->setStyleSheet(QStringLiteral("color:%1;").arg(ColorsConfig::dynamicTextSecondary().name()));
  bodyColumn->addWidget(hintLabel);
  bodyColumn->addStretch(1);
  column->addWidget(body, 1);
}

void PosHubScreen::_openCounter() {
  AuthState* auth = Locator::instance().find<AuthState>();
  if (!PackageModuleHelper::showCounter(roleOf(auth))) return;
  if (AppNavigation* nav = AppNavigation::instance()) nav->push(QStringLiteral("/counter"));
}

}  // namespace tavoro
