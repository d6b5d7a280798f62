/*
 * Stacks the logo above the brand name in a centred column and prepares the logo's picture. The
 * constructor takes that picture from roundedLogo(), which is static and so can be used without a
 * BrandBlock.
 */
#include "widgets/shared/brand_block.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/helpers/app_assets.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"

namespace tavoro {

BrandBlock::BrandBlock(const QString& namePrefix, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(gap);
  _logo = new QLabel(this);
  _logo->setObjectName(namePrefix + QStringLiteral("_logo"));
  _logo->setFixedSize(logoSize, logoSize);
  _logo->setPixmap(roundedLogo());
  layout->addWidget(_logo, 0, Qt::AlignHCenter);
  _name = makeLabel(QStringLiteral("Tavoro"),
                    LabelStyle(22, QFont::Bold).spaced(4).coloured(Qt::white),
                    this, namePrefix + QStringLiteral("_brand_name"));
  layout->addWidget(_name, 0, Qt::AlignHCenter);
}

// For 88 it paints a 176 × 176 pixmap with corners of 14 * 2 = 28 and marks it as ratio 2, so it
// lays out at 88. If the image can't be loaded, the result is a transparent pixmap of the same
// size.
QPixmap BrandBlock::roundedLogo(int size) {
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
  // Set after painting: a painter opened on a ratio-2 pixmap would scale the raw-pixel coordinates
  // above by two again.
  rounded.setDevicePixelRatio(ratio);
  return rounded;
}

}  // namespace tavoro
