#include "screens/login/login_illustration.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "app/config/colors_config.h"
#include "app/helpers/app_assets.h"
#include "app/services/theme_service.h"

namespace tavoro {

LoginIllustration::LoginIllustration(QWidget* parent)
    : QWidget(parent), _renderer(new QSvgRenderer(this)) {
  setObjectName(QStringLiteral("login_illustration"));
  setFixedSize(520, 520);
  QFile file(AppAssets::path(QStringLiteral("images/login-image.svg")));
  if (file.open(QIODevice::ReadOnly)) _source = file.readAll();
  if (ThemeService* theme = ThemeService::to())
    connect(theme, &ThemeService::themeChanged, this, &LoginIllustration::reload);
  reload();
}

LoginIllustration::~LoginIllustration() = default;

QByteArray LoginIllustration::recoloured(const QByteArray& svg, const QColor& color) {
  QString text = QString::fromUtf8(svg);
  static const QRegularExpression brand(QStringLiteral("#1b4444(?![0-9a-f])"),
                                        QRegularExpression::CaseInsensitiveOption);
  text.replace(brand, color.name(QColor::HexRgb).toUpper());
  return text.toUtf8();
}

void LoginIllustration::reload() {
  _drawn = ColorsConfig::dynamicPrimary();
  if (!_source.isEmpty()) _renderer->load(recoloured(_source, _drawn));
  update();
}

void LoginIllustration::paintEvent(QPaintEvent*) {
  if (!_renderer->isValid()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  _renderer->render(&painter, QRectF(rect()));
}

}  // namespace tavoro
