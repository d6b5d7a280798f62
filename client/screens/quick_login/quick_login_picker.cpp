#include "screens/quick_login/quick_login_picker.h"
#include "widgets/shared/kit_context.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/network_image_loader.h"
#include "app/services/theme_service.h"
#include "widgets/shared/progress_ring.h"
#include "shared/helpers/color_contrast.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"

namespace tavoro {

namespace {

QCoro::Task<void> tapAccount(QPointer<QuickLoginSource> c, QPointer<QWidget> screen, QuickLoginAccount account) {
  if (!c) co_return;
  co_await c->loginWithAccount(screen.data(), account);
}

QCoro::Task<void> confirmRemove(QPointer<QuickLoginSource> c, QPointer<QWidget> screen, QuickLoginAccount account) {
  const std::optional<bool> answer = co_await showWarningDialog(
      screen.data(), QStringLiteral("Remove Account?"),
      QStringLiteral("Remove ") + account.displayName + QStringLiteral(" from quick login on this device?"));
  if (answer != true || !screen || !c) co_return;
  co_await c->removeAccount(account);
}

}  // namespace

// ---- tile -----------------------------------------------------------------------------------

QuickLoginAccountTile::QuickLoginAccountTile(const QuickLoginAccount& account, QWidget* parent)
    : QAbstractButton(parent), _account(account) {
  setObjectName(QStringLiteral("quick_login_tile"));
  setAccessibleName(account.displayName);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAttribute(Qt::WA_Hover);
  // The tile sets its own cursor: the hand only while a one-tap may start.
  setProperty("tavoroOwnCursor", true);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (!_inert) emit tapped();
  });
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 8, 12);
  row->setSpacing(12);

  _avatar = new QLabel(this);
  _avatar->setObjectName(QStringLiteral("quick_login_avatar"));
  _avatar->setFixedSize(44, 44);
  _avatar->setAlignment(Qt::AlignCenter);
  row->addWidget(_avatar);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* name = makeLabel(QString(), LabelStyle(15, QFont::Bold), this, QStringLiteral("quick_login_name"));
  name->setText(name->fontMetrics().elidedText(account.displayName, Qt::ElideRight, 220));
  name->setToolTip(account.displayName);
  texts->addWidget(name);
  const QString company = account.companyName.value_or(QString()).trimmed();
  if (!company.isEmpty()) {
    auto* companyLabel = makeLabel(company, LabelStyle(13), this, QStringLiteral("quick_login_company"));
    companyLabel->setText(companyLabel->fontMetrics().elidedText(company, Qt::ElideRight, 220));
    texts->addWidget(companyLabel);
  }
  row->addLayout(texts, 1);

  _spinner = new ProgressRing(20, this);
  _spinner->setObjectName(QStringLiteral("quick_login_signing_in"));
  row->addWidget(_spinner);
  _remove = new QToolButton(this);
  _remove->setObjectName(QStringLiteral("quick_login_remove"));
  _remove->setToolTip(QStringLiteral("Remove"));
  _remove->setAccessibleName(QStringLiteral("Remove ") + account.displayName);
  _remove->setAutoRaise(true);
  _remove->setIcon(AppIcons::icon(AppIcon::cancel, QColor(0x9E, 0x9E, 0x9E)));
  _remove->setIconSize(QSize(20, 20));
  _remove->setCursor(Qt::PointingHandCursor);
  connect(_remove, &QToolButton::clicked, this, [this] {
    if (!_inert) emit removeRequested();
  });
  row->addWidget(_remove);
  _chevron = new QLabel(this);
  _chevron->setPixmap(AppIcons::pixmap(AppIcon::chevronRight, 16, QColor(0xBD, 0xBD, 0xBD), devicePixelRatioF()));
  row->addWidget(_chevron);

  // The avatar: the primary at 15 % behind the initial (pictures are drawn over it once loaded).
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor tint = ColorsConfig::withAlpha(primary, 0.15);
  // The initial in the primary colour, or its nearest shade that reads on the tint.
  _initialColor =
      ColorContrast::readableShade(primary, ColorContrast::composite(tint, ColorsConfig::dynamicSurface()));
  QPixmap avatar(88, 88);
  avatar.fill(Qt::transparent);
  {
    QPainter p(&avatar);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(QRectF(0, 0, 88, 88));
    QFont font = _avatar->font();
    font.setPixelSize(32);
    font.setBold(true);
    p.setFont(font);
    p.setPen(_initialColor);
    p.drawText(QRectF(0, 0, 88, 88), Qt::AlignCenter, avatarText());
  }
  avatar.setDevicePixelRatio(2.0);
  _avatar->setPixmap(avatar);
  const QString picture = account.picture.value_or(QString()).trimmed();
  if (!picture.isEmpty()) {
    // The picture replaces the initial once it has loaded; a failed load keeps the initial.
    NetworkImageLoader::instance()->load(QUrl(picture), _avatar, [this](const QImage& image) {
      if (image.isNull()) return;
      QPixmap round(88, 88);
      round.fill(Qt::transparent);
      QPainter p(&round);
      p.setRenderHint(QPainter::Antialiasing);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      QPainterPath clip;
      clip.addEllipse(QRectF(0, 0, 88, 88));
      p.setClipPath(clip);
      const QImage scaled = image.scaled(88, 88, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      p.drawImage(QPointF((88 - scaled.width()) / 2.0, (88 - scaled.height()) / 2.0), scaled);
      p.end();
      round.setDevicePixelRatio(2.0);
      _avatar->setPixmap(round);
      _showsPicture = true;
    });
  }
  setState(false, false);
}

QString QuickLoginAccountTile::initialOf(const QString& displayName) {
  if (displayName.isEmpty()) return QStringLiteral("?");
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, displayName);
  const qsizetype end = graphemes.toNextBoundary();
  return displayName.left(end > 0 ? end : 1).toUpper();
}

QString QuickLoginAccountTile::avatarText() const { return initialOf(_account.displayName); }

void QuickLoginAccountTile::setState(bool signingIn, bool inert) {
  _inert = inert;
  _spinner->setVisible(signingIn);
  _remove->setVisible(!signingIn);
  _chevron->setVisible(!signingIn);
  _remove->setEnabled(!inert);
  setCursor(inert ? Qt::ArrowCursor : Qt::PointingHandCursor);
  update();
}

QSize QuickLoginAccountTile::sizeHint() const { return layout()->sizeHint(); }

QSize QuickLoginAccountTile::minimumSizeHint() const { return layout()->minimumSize(); }

void QuickLoginAccountTile::paintEvent(QPaintEvent*) {
  // Hovered or focused: a faint wash of the primary behind the content.
  if (_inert || !(underMouse() || hasFocus())) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), isDown() ? 0.10 : 0.06));
  p.drawRoundedRect(QRectF(rect()), kit::radius, kit::radius);
}

// ---- picker ---------------------------------------------------------------------------------

QuickLoginPicker::QuickLoginPicker(QuickLoginSource& source, QWidget* screen, QWidget* parent)
    : QWidget(parent), _c(source), _screen(screen) {
  setObjectName(QStringLiteral("quick_login_picker"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* title = makeLabel(QStringLiteral("Welcome Back!"), LabelStyle(30, QFont::Bold).centred(), this,
                          QStringLiteral("quick_login_title"));
  layout->addWidget(title);
  layout->addSpacing(8);
  auto* subtitle = makeLabel(QStringLiteral("Select an account to continue"), LabelStyle(13).centred(), this,
                             QStringLiteral("quick_login_subtitle"));
  layout->addWidget(subtitle);
  layout->addSpacing(20);

  _alert = new BootstrapAlert(QString(), BootstrapAlertType::danger, this);
  _alert->setObjectName(QStringLiteral("quick_login_error"));
  layout->addWidget(_alert);
  layout->addSpacing(12);

  _loading = new ProgressRing(28, this);
  _loading->setObjectName(QStringLiteral("quick_login_loading"));
  layout->addWidget(_loading, 0, Qt::AlignHCenter);

  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("quick_login_accounts"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setMaximumHeight(320);
  _list = new QWidget();
  _listLayout = new QVBoxLayout(_list);
  _listLayout->setContentsMargins(0, 0, 0, 0);
  _listLayout->setSpacing(0);
  kit::setSeeThroughContent(_scroll, _list);
  layout->addWidget(_scroll);

  _empty = makeLabel(QStringLiteral("No saved accounts"), LabelStyle(13).centred(), this,
                     QStringLiteral("quick_login_empty"));
  layout->addWidget(_empty);
  layout->addSpacing(16);

  _useAnother = new OutlineButton(QStringLiteral("Use another account"), [this] { _c.useAnotherAccount(); }, this);
  _useAnother->setSemanticsIdentifier(QStringLiteral("quick_login_use_another"));
  _useAnother->setButtonWidth(AppButtonMetrics::fillWidth);
  _useAnother->setButtonHeight(40);
  layout->addWidget(_useAnother);

  connect(&_c, &QuickLoginSource::changed, this, &QuickLoginPicker::render);
  render();
}

void QuickLoginPicker::rebuildTiles() {
  QList<QString> ids;
  for (const auto& a : _c.accounts()) ids << a.userId + QLatin1Char('\n') + a.email + QLatin1Char('\n') + a.displayName;
  if (ids == _shownIds) return;
  _shownIds = ids;
  for (QuickLoginAccountTile* tile : _tiles) tile->deleteLater();
  _tiles.clear();
  while (QLayoutItem* item = _listLayout->takeAt(0)) {
    if (item->widget() && !qobject_cast<QuickLoginAccountTile*>(item->widget())) item->widget()->deleteLater();
    delete item;
  }
  bool first = true;
  for (const QuickLoginAccount& account : _c.accounts()) {
    if (!first) {
      auto* divider = new QFrame(_list);
      divider->setObjectName(QStringLiteral("quick_login_divider"));
      divider->setFixedHeight(1);
      divider->setStyleSheet(QStringLiteral("background: %1;").arg(ColorsConfig::dynamicBorder().name()));
      _listLayout->addWidget(divider);
    }
    first = false;
    auto* tile = new QuickLoginAccountTile(account, _list);
    connect(tile, &QuickLoginAccountTile::tapped, this, [this, account] {
      runDetached(tapAccount(&_c, _screen, account), QStringLiteral("quick sign-in"));
    });
    connect(tile, &QuickLoginAccountTile::removeRequested, this, [this, account] { onRemove(account); });
    _listLayout->addWidget(tile);
    _tiles << tile;
  }
}

void QuickLoginPicker::onRemove(QuickLoginAccount account) {
  runDetached(confirmRemove(&_c, _screen, account), QStringLiteral("removing a saved account"));
}

void QuickLoginPicker::render() {
  rebuildTiles();
  const bool hasAccounts = !_c.accounts().isEmpty();
  _loading->setVisible(_c.loadingAccounts() && !hasAccounts);
  _scroll->setVisible(hasAccounts);
  _empty->setVisible(!hasAccounts && !_c.loadingAccounts());
  const auto running = _c.quickLoginUserId();
  for (QuickLoginAccountTile* tile : _tiles)
    tile->setState(running && *running == tile->account().userId, running.has_value());
  _useAnother->setOnPressed(running ? AppButtonBase::Action{} : AppButtonBase::Action{[this] { _c.useAnotherAccount(); }});
  const auto error = _c.errorMessage();
  _alert->setVisible(error.has_value());
  if (error) _alert->setMessage(*error);
  // Fit the box to the tiles, up to 320 px.
  _list->adjustSize();
  _scroll->setFixedHeight(qMin(320, _list->sizeHint().height()));
}

}  // namespace tavoro
