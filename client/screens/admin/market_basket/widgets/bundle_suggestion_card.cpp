/*
 * Measures, paints and describes one bundle card through static functions that keep no state per
 * card. layout() turns a bundle, a rank and a row width into rectangles and finished texts;
 * paint() and paintPlaceholder() then draw from that result and the fixed labels, so the measured
 * height and the drawn parts agree. The placeholder goes the same way, with bones in place of
 * texts and marks. Fonts, icons and cut thumbnails live in function-local statics shared by all
 * cards, without locks, so the code belongs on the GUI thread.
 */
#include "screens/admin/market_basket/widgets/bundle_suggestion_card.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "app/config/colors_config.h"
#include "shared/helpers/text_helper.h"
#include "shared/models/product_models.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"

namespace tavoro {

namespace {

// Device-independent pixels. The screen's ratio enters only where pixmaps are made.
constexpr int kIconTile = 40;
constexpr int kNumberCircle = 22;
constexpr int kThumbnail = 36;
constexpr int kLineGap = 10;
constexpr int kSectionGap = 12;
constexpr int kBarHeight = 6;

// Made once; the application font does not change while cards are shown.
struct BundleCardFonts {
  QFont title = AppFonts::ui(15, QFont::Bold);
  QFont subtitle = AppFonts::ui(12, QFont::Normal);
  QFont badge = AppFonts::ui(12, QFont::Bold);
  QFont number = AppFonts::ui(11, QFont::DemiBold);
  QFont name = AppFonts::ui(14, QFont::DemiBold);
  QFont label = AppFonts::ui(12, QFont::Normal);
  QFont value = AppFonts::ui(15, QFont::Bold);
  // Members are initialised in the order they are declared, so the metrics must stay below the
  // fonts they are built from.
  QFontMetrics titleMetrics{title};
  QFontMetrics subtitleMetrics{subtitle};
  QFontMetrics badgeMetrics{badge};
  QFontMetrics nameMetrics{name};
  QFontMetrics labelMetrics{label};
  QFontMetrics valueMetrics{value};
};

// Built on the first call and not at program load, because QFont needs the running GUI
// application.
const BundleCardFonts& bundleCardFonts() {
  static const BundleCardFonts fonts;
  return fonts;
}

const QString& bundleCardTitle() {
  static const QString title = QStringLiteral("Suggested bundle");
  return title;
}
const QString& bundleRateLabel() {
  static const QString label = QStringLiteral("Buy-together rate");
  return label;
}
// layout() measures this label too: the revenue column is at least as wide as it, so paint() draws
// it without eliding.
const QString& bundleRevenueLabel() {
  static const QString label = QStringLiteral("Est. revenue");
  return label;
}

QString bundleSubtitle(const MarketBasketBundle& bundle) {
  return QString::number(bundle.products.size()) + QStringLiteral(" products customers buy together");
}

// The text and the bar both take the rate from here, so they cannot disagree: 130 counts as 100
// and -5 as 0.
qint64 bundleHeldRate(const MarketBasketBundle& bundle) { return std::clamp<qint64>(bundle.buyRate, 0, 100); }

QColor bundleTint(const QColor& color) { return ColorsConfig::withAlpha(color, kit::isDark() ? 0.22 : 0.12); }

// Icons per look and device ratio, made once.
const QPixmap& bundleIcon(AppIcon icon, int size, const QColor& color, qreal ratio) {
  static QHash<QString, QPixmap> made;
  // The colour is part of the key, so a change of theme makes a new icon and does not return the
  // old tint.
  const QString key = QStringLiteral("%1/%2/%3/%4").arg(int(icon)).arg(size).arg(color.rgba()).arg(ratio);
  auto found = made.find(key);
  if (found == made.end()) found = made.insert(key, AppIcons::pixmap(icon, size, color, ratio));
  // Use the reference at once: a later insert may move the values inside the hash.
  return *found;
}

qreal bundlePainterRatio(const QPainter& painter) {
  // A painter that is not active has no device; the ratio is then 1.
  return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// The picture cut to the thumbnail's rounded square (covering fit), kept per address and look.
QPixmap bundleThumbnailPicture(const QString& address, const QImage& image, int size, qreal ratio) {
  static QHash<QString, QPixmap> made;
  // The address stands for the picture: on a hit the earlier cut is returned and the given image
  // is not looked at.
  const QString key = address + QStringLiteral("@%1x%2").arg(size).arg(ratio);
  if (auto found = made.find(key); found != made.end()) return *found;
  // Rounded up so that a fractional ratio still covers the whole thumbnail: 36 at 1.1 gives 39.6,
  // so 40 pixels.
  const int pixels = int(std::ceil(size * ratio));
  QPixmap cut(pixels, pixels);
  cut.fill(Qt::transparent);
  {
    // The block ends the painter before the pixmap is changed and copied below.
    QPainter painter(&cut);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // The pixmap still has ratio 1 here, so the radius is scaled by hand. It matches the radius of
    // 8 on the plain tile in paint().
    clip.addRoundedRect(QRectF(0, 0, pixels, pixels), 8 * ratio, 8 * ratio);
    painter.setClipPath(clip);
    // The shorter side fills the square and the longer one is cut evenly: for 54 pixels a 200 ×
    // 100 picture becomes 108 × 54 and is drawn from x = -27, losing 27 pixels on each side.
    const QImage scaled = image.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawImage(QPoint((pixels - scaled.width()) / 2, (pixels - scaled.height()) / 2), scaled);
  }
  // Set after the drawing, which worked in raw pixels; from here on the pixmap measures `size`
  // when drawn.
  cut.setDevicePixelRatio(ratio);
  // Bounds the memory: with 513 cuts held, the next new one empties the whole table first. The
  // result is returned by value, so clearing does not touch it.
  if (made.size() > 512) made.clear();
  made.insert(key, cut);
  return cut;
}

void bundleDrawFrame(QPainter& painter, const BundleSuggestionCardLayout& at) {
  painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter.setBrush(ColorsConfig::dynamicSurface());
  // The half-pixel inset puts the one-pixel border on whole pixels inside the card; on the bare
  // edge it would blur across two.
  painter.drawRoundedRect(QRectF(at.card).adjusted(0.5, 0.5, -0.5, -0.5), BundleSuggestionCard::radius,
                          BundleSuggestionCard::radius);
  painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  for (const int y : {at.firstDivider, at.secondDivider})
    painter.drawLine(QPointF(at.card.left() + 1, y + 0.5), QPointF(at.card.right(), y + 0.5));
}

}  // namespace

// Works from top to bottom with y as the running edge: each part is placed at y and then moves it
// on by its height and gap. For a width of 360 at the origin the card starts at 16 and is 328
// wide, and its content runs from 32 to 328.
BundleSuggestionCardLayout BundleSuggestionCard::layout(const MarketBasketBundle& bundle, qint64 rank, int width,
                                                        QPoint topLeft) {
  const BundleCardFonts& fonts = bundleCardFonts();
  BundleSuggestionCardLayout at;
  const int cardLeft = topLeft.x() + marginX;
  // A row narrower than its margins gives an empty card, not a negative width.
  const int cardWidth = std::max(0, width - 2 * marginX);
  const int left = cardLeft + padding;
  const int right = cardLeft + cardWidth - padding;  // exclusive
  int y = topLeft.y() + marginY + padding;

  // Header.
  at.badgeText = QStringLiteral("#") + QString::number(rank);
  // Ten pixels of room on each side of the rank.
  const int badgeWidth = fonts.badgeMetrics.horizontalAdvance(at.badgeText) + 20;
  const int textLeft = left + kIconTile + 12;
  // The title's room is what the icon and badge leave: with content from 32 to 328 and a badge 40
  // wide, 328 - 40 - 12 - 84 = 192. The minimum of 1 keeps a width to wrap in on very narrow rows.
  const int textWidth = std::max(1, right - badgeWidth - 12 - textLeft);
  // The count line wraps onto a second line on narrow cards.
  at.subtitleText = bundleSubtitle(bundle);
  // The tall rectangle lets the text wrap freely for measuring; the result is then capped at two
  // lines.
  const int subtitleHeight = std::min(
      2 * fonts.subtitleMetrics.lineSpacing(),
      fonts.subtitleMetrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, at.subtitleText).height());
  const int textHeight = fonts.titleMetrics.height() + 2 + subtitleHeight;
  // The header is as high as the taller of icon and texts, and the icon, badge and text block are
  // each centred in it.
  const int headerHeight = std::max(kIconTile, textHeight);
  at.iconTile = QRect(left, y + (headerHeight - kIconTile) / 2, kIconTile, kIconTile);
  at.badge = QRect(right - badgeWidth, y + (headerHeight - 24) / 2, badgeWidth, 24);
  const int textTop = y + (headerHeight - textHeight) / 2;
  at.title = QRect(textLeft, textTop, textWidth, fonts.titleMetrics.height());
  // QRect::bottom() is the last row inside, so 1 leads to the first free row and 2 is the gap.
  at.subtitle = QRect(textLeft, at.title.bottom() + 1 + 2, textWidth, subtitleHeight);
  y += headerHeight + kSectionGap;
  at.firstDivider = y;
  y += 1 + kSectionGap;

  // Product lines.
  const int nameLeft = left + kNumberCircle + 10 + kThumbnail + 12;
  const int nameWidth = std::max(1, right - nameLeft);
  for (std::size_t i = 0; i < bundle.products.size(); ++i) {
    const MarketBasketProduct& product = bundle.products[i];
    BundleSuggestionCardLayout::ProductLine line;
    line.numberText = QString::number(i + 1);
    line.nameText = product.name;
    // A blank name still holds the height of one line.
    const int nameHeight =
        std::max(fonts.nameMetrics.height(),
                 fonts.nameMetrics.boundingRect(QRect(0, 0, nameWidth, 100000), Qt::TextWordWrap, product.name).height());
    // The circle, thumbnail and name share one centre line: beside a name 60 high the circle
    // starts 19 down and the thumbnail 12 down.
    const int lineHeight = std::max(kThumbnail, nameHeight);
    line.number = QRect(left, y + (lineHeight - kNumberCircle) / 2, kNumberCircle, kNumberCircle);
    line.thumbnail = QRect(left + kNumberCircle + 10, y + (lineHeight - kThumbnail) / 2, kThumbnail, kThumbnail);
    line.name = QRect(nameLeft, y + (lineHeight - nameHeight) / 2, nameWidth, nameHeight);
    // A missing or blank address leaves pictureAddress empty, which paint() takes as the sign to
    // draw the coloured tile.
    const bool hasPicture = product.thumbnailUrl && !product.thumbnailUrl->trimmed().isEmpty();
    if (hasPicture) line.pictureAddress = image_address::productAddress(product.thumbnailUrl);
    line.seedId = product.productId;
    at.lines.push_back(std::move(line));
    // The gap goes between lines and not after the last one, where the section gap follows. With
    // no products the loop adds nothing and the dividers lie 25 apart.
    y += lineHeight + (i + 1 < bundle.products.size() ? kLineGap : 0);
  }
  y += kSectionGap;
  at.secondDivider = y;
  y += 1 + kSectionGap;

  // Footer.
  const int labelHeight = fonts.labelMetrics.height();
  const int valueHeight = fonts.valueMetrics.height();
  at.revenueText = revenueText(bundle);
  // The right column takes the wider of its label and amount; the rate's label and bar get what
  // remains, less a gap of 16.
  const int revenueWidth = std::max(fonts.labelMetrics.horizontalAdvance(bundleRevenueLabel()),
                                    fonts.valueMetrics.horizontalAdvance(at.revenueText));
  at.revenueLabel = QRect(right - revenueWidth, y, revenueWidth, labelHeight);
  at.revenueValue = QRect(right - revenueWidth, y + labelHeight + 4, revenueWidth, valueHeight);
  at.rateText = rateText(bundle);
  at.rateLabel = QRect(left, y, std::max(0, at.revenueLabel.left() - 16 - left), labelHeight);
  at.rateValue = QRect(left, y + labelHeight + 4, fonts.valueMetrics.horizontalAdvance(at.rateText), valueHeight);
  const int trackLeft = at.rateValue.right() + 1 + 10;
  const int trackWidth = std::max(0, at.revenueLabel.left() - 16 - trackLeft);
  // QRect::center() rounds down for an even height and the added 1 makes up for it: for a value 20
  // high at 0 the centre is 9 and the bar covers rows 7 to 12, with 7 free above and below.
  at.barTrack = QRect(trackLeft, at.rateValue.center().y() - kBarHeight / 2 + 1, trackWidth, kBarHeight);
  // A track 150 wide at a rate of 42 is filled for 63.
  at.barFill = QRect(at.barTrack.topLeft(),
                     QSize(int(std::lround(trackWidth * double(bundleHeldRate(bundle)) / 100.0)), kBarHeight));
  y += labelHeight + 4 + valueHeight + padding;

  at.card = QRect(cardLeft, topLeft.y() + marginY, cardWidth, y - (topLeft.y() + marginY));
  // Counts both outer margins, so it is the card's height plus 12. The starting y is taken off
  // again, so the height is the same wherever the row lies.
  at.height = y + marginY - topLeft.y();
  return at;
}

// The rank is needed for the height as well: a longer badge leaves the subtitle less room, which
// can wrap it onto a second line.
int BundleSuggestionCard::rowHeight(const MarketBasketBundle& bundle, qint64 rank, int width) {
  return layout(bundle, rank, width).height;
}

QString BundleSuggestionCard::rateText(const MarketBasketBundle& bundle) {
  return QString::number(bundleHeldRate(bundle)) + QStringLiteral("%");
}

QString BundleSuggestionCard::revenueText(const MarketBasketBundle& bundle) {
  // std::round takes halves away from zero, so 1199.5 is shown as 1200.
  return TextHelper::moneyFormat(std::round(bundle.potentialRevenue));
}

QString BundleSuggestionCard::accessibleText(const MarketBasketBundle& bundle, qint64 rank) {
  QStringList texts{bundleCardTitle(), bundleSubtitle(bundle), QStringLiteral("#") + QString::number(rank)};
  for (std::size_t i = 0; i < bundle.products.size(); ++i) {
    const QString name = bundle.products[i].name.trimmed();
    // A blank name leaves just its number, so the count heard still matches the lines drawn.
    texts << (name.isEmpty() ? QString::number(i + 1) : QString::number(i + 1) + QStringLiteral(" ") + name);
  }
  texts << bundleRateLabel() + QStringLiteral(" ") + rateText(bundle)
        << bundleRevenueLabel() + QStringLiteral(" ") + revenueText(bundle);
  return texts.join(QStringLiteral(", "));
}

// Expects a layout made by layout() and takes positions and wrapping from it; only eliding is
// worked out here. The painter's state is saved and restored, so the caller's pen, brush and font
// survive.
void BundleSuggestionCard::paint(QPainter& painter, const BundleSuggestionCardLayout& at, const PictureOf& pictureOf) {
  const BundleCardFonts& fonts = bundleCardFonts();
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor text = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  const qreal ratio = bundlePainterRatio(painter);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  bundleDrawFrame(painter, at);

  painter.setPen(Qt::NoPen);
  painter.setBrush(bundleTint(primary));
  painter.drawRoundedRect(at.iconTile, 10, 10);
  // For the 40-pixel tile center() lies 19 in, so -10 + 1 starts the 20-pixel icon 10 in, with
  // equal room on both sides.
  painter.drawPixmap(at.iconTile.center() - QPoint(10, 10) + QPoint(1, 1), bundleIcon(AppIcon::autoAwesome, 20, primary, ratio));
  // Still drawn with the tile's tint and without a pen; set neither in between.
  painter.drawRoundedRect(at.badge, 12, 12);
  painter.setFont(fonts.badge);
  painter.setPen(primary);
  painter.drawText(at.badge, Qt::AlignCenter, at.badgeText);
  painter.setFont(fonts.title);
  painter.setPen(text);
  painter.drawText(at.title, Qt::AlignLeft | Qt::AlignVCenter,
                   fonts.titleMetrics.elidedText(bundleCardTitle(), Qt::ElideRight, at.title.width()));
  painter.setFont(fonts.subtitle);
  painter.setPen(secondary);
  painter.drawText(at.subtitle, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, at.subtitleText);

  for (const BundleSuggestionCardLayout::ProductLine& line : at.lines) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(bundleTint(primary));
    painter.drawEllipse(line.number);
    painter.setFont(fonts.number);
    painter.setPen(primary);
    painter.drawText(line.number, Qt::AlignCenter, line.numberText);
    // The lookup runs on each paint of a line with an address. An empty address, an empty function
    // or a null image all lead to the tile below.
    const QImage picture = line.pictureAddress.isEmpty() || !pictureOf ? QImage() : pictureOf(line.pictureAddress);
    if (!picture.isNull()) {
      painter.drawPixmap(line.thumbnail.topLeft(),
                         bundleThumbnailPicture(line.pictureAddress, picture, line.thumbnail.width(), ratio));
    } else {
      // An empty id is passed as an invalid QVariant, so that it does not serve as a seed of its
      // own.
      const QColor tile = ProductThumbnail::backgroundFor(line.seedId.isEmpty() ? QVariant() : QVariant(line.seedId),
                                                          line.nameText);
      painter.setPen(Qt::NoPen);
      painter.setBrush(tile);
      painter.drawRoundedRect(line.thumbnail, 8, 8);
      painter.drawPixmap(line.thumbnail.center() - QPoint(9, 9) + QPoint(1, 1),
                         bundleIcon(AppIcon::inventory2, 18, ProductThumbnail::_iconColorForBg(tile), ratio));
    }
    painter.setFont(fonts.name);
    painter.setPen(text);
    // The same wrapping as in layout(), so the name fits the height measured for it.
    painter.drawText(line.name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, line.nameText);
  }

  painter.setFont(fonts.label);
  painter.setPen(secondary);
  // This label has only the room left by the revenue column, so it may have to be shortened.
  painter.drawText(at.rateLabel, Qt::AlignLeft | Qt::AlignVCenter,
                   fonts.labelMetrics.elidedText(bundleRateLabel(), Qt::ElideRight, at.rateLabel.width()));
  painter.drawText(at.revenueLabel, Qt::AlignRight | Qt::AlignVCenter, bundleRevenueLabel());
  painter.setFont(fonts.value);
  painter.setPen(text);
  painter.drawText(at.rateValue, Qt::AlignLeft | Qt::AlignVCenter, at.rateText);
  painter.setPen(primary);
  painter.drawText(at.revenueValue, Qt::AlignRight | Qt::AlignVCenter, at.revenueText);
  // On a narrow card the track can shrink to nothing, and then no bar is drawn.
  if (at.barTrack.width() > 0) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorsConfig::withAlpha(primary, 0.15));
    painter.drawRoundedRect(at.barTrack, kBarHeight / 2.0, kBarHeight / 2.0);
    // A low rate can round to no fill at all: 1 percent of a track 40 wide is 0.4, which becomes
    // 0.
    if (at.barFill.width() > 0) {
      painter.setBrush(primary);
      painter.drawRoundedRect(at.barFill, kBarHeight / 2.0, kBarHeight / 2.0);
    }
  }
  painter.restore();
}

MarketBasketBundle BundleSuggestionCard::placeholderBundle() {
  MarketBasketBundle bundle;
  // Plain data without addresses, so it can be laid out like any bundle and asks for no pictures.
  bundle.products = {MarketBasketProduct{QString(), QStringLiteral("Sample product A"), std::nullopt},
                     MarketBasketProduct{QString(), QStringLiteral("Sample product B"), std::nullopt}};
  bundle.buyRate = 42;
  bundle.potentialRevenue = 1200;
  return bundle;
}

QList<QRectF> BundleSuggestionCard::placeholderBones(const BundleSuggestionCardLayout& at) {
  const BundleCardFonts& fonts = bundleCardFonts();
  // Floating-point metrics for the bones, in the same fonts that the layout was measured with.
  const QFontMetricsF title(fonts.title), subtitle(fonts.subtitle), name(fonts.name), label(fonts.label),
      value(fonts.value);
  const Qt::Alignment leftAligned = Qt::AlignLeft | Qt::AlignVCenter;
  const Qt::Alignment rightAligned = Qt::AlignRight | Qt::AlignVCenter;
  QList<QRectF> bones{QRectF(at.iconTile), skeleton::boneForLine(title, bundleCardTitle(), at.title, leftAligned),
                      skeleton::boneForLine(subtitle, at.subtitleText,
                                            QRectF(at.subtitle.left(), at.subtitle.top(), at.subtitle.width(),
                                                   subtitle.height()),
                                            leftAligned), QRectF(at.badge)};
  for (const BundleSuggestionCardLayout::ProductLine& line : at.lines) {
    bones << QRectF(line.number) << QRectF(line.thumbnail)
          << skeleton::boneForLine(name, line.nameText, QRectF(line.name.left(), line.name.center().y() - name.height() / 2,
                                                                line.name.width(), name.height()),
                                   leftAligned);
  }
  // The bar's whole track is one bone; its fill is left out.
  bones << skeleton::boneForLine(label, bundleRateLabel(), at.rateLabel, leftAligned)
        << skeleton::boneForLine(value, at.rateText, at.rateValue, leftAligned) << QRectF(at.barTrack)
        << skeleton::boneForLine(label, bundleRevenueLabel(), at.revenueLabel, rightAligned)
        << skeleton::boneForLine(value, at.revenueText, at.revenueValue, rightAligned);
  return bones;
}

void BundleSuggestionCard::paintPlaceholder(QPainter& painter, const BundleSuggestionCardLayout& at, qreal phase,
                                            const QRectF& sweep) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The frame comes first, because the bones lie on its surface.
  bundleDrawFrame(painter, at);
  skeleton::paintBones(painter, placeholderBones(at), phase, sweep, kit::isDark());
  painter.restore();
}

}  // namespace tavoro
