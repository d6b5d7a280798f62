/*
 * Measures and paints history rows with static functions that keep no state of a row. layout()
 * turns a width and form into rectangles relative to the row's top left, and paint() and
 * paintPlaceholder() move them to the row's place, so drawing and hit testing can share one
 * result. Both painters expect a layout made for the width of the `rect` they get. Colours come in
 * as a snapshot, and only the tinted bin icons are kept between calls.
 */
#include "screens/admin/zelka/widgets/zelka_chat_tile.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QLinearGradient>
#include <QPixmap>

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "screens/admin/zelka/widgets/zelka_avatar.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"

namespace tavoro {

namespace {

struct ZhistMetrics {
  qreal padX;
  qreal padY;
  int avatar;
  qreal gap;
  int titlePx;
  int agePx;
  qreal lineGap;
  qreal binZone;
  int binIcon;
};

// The sizes for one form, listed in the struct's field order; moving a field means moving its
// value in both rows.
ZhistMetrics zhistMetrics(bool compact) {
  if (compact) return {12, 10, ZelkaChatTile::compactAvatarSize, 10, 14, 11, 2, 32, 18};
  return {16, 14, ZelkaChatTile::avatarSize, 12, 15, 12, 3, 36, 20};
}

// The bin in one colour, size and device ratio, made once: every row paints one.
const QPixmap& zhistBin(int size, const QColor& colour, qreal ratio) {
  static QHash<QString, QPixmap> kept;
  // The key holds the colour, so a theme change adds pixmaps instead of showing old ones. Use the
  // returned reference at once: a later insert may move the stored values.
  const QString key = QStringLiteral("%1/%2/%3").arg(size).arg(colour.rgba()).arg(qRound(ratio * 100));
  auto found = kept.find(key);
  if (found == kept.end()) found = kept.insert(key, AppIcons::pixmap(AppIcon::deleteBin, size, colour, ratio));
  return *found;
}

// Takes the row's absolute rect, so call it before the painter is translated.
void zhistDivider(QPainter& painter, const QRectF& rect, const ZhistMetrics& m, const QColor& colour) {
  painter.fillRect(QRectF(rect.left() + m.padX, rect.top(), rect.width() - 2 * m.padX, 1), colour);
}

}  // namespace

ZelkaChatTileColours ZelkaChatTileColours::current() {
  return {ColorsConfig::dynamicPrimary(),       ColorsConfig::dynamicTextPrimary(),
          ColorsConfig::dynamicTextSecondary(), ColorsConfig::dynamicBorder(),
          StatusPalette::foreground(StatusTone::danger), kit::isDark()};
}

// The avatar sets the height, not the texts: 2 * 14 + 40 = 68, or 2 * 10 + 34 = 54 when compact.
qreal ZelkaChatTile::height(bool compact) {
  const ZhistMetrics m = zhistMetrics(compact);
  return 2 * m.padY + m.avatar;
}

ZelkaChatTileLayout ZelkaChatTile::layout(qreal width, bool compact) {
  const ZhistMetrics m = zhistMetrics(compact);
  ZelkaChatTileLayout out;
  out.height = height(compact);
  out.titleFont = kitFont(m.titlePx, QFont::DemiBold);
  out.ageFont = kitFont(m.agePx);
  out.binIconSize = m.binIcon;
  out.avatar = QRectF(m.padX, m.padY, m.avatar, m.avatar);
  // The zone is wider than the icon and pushed right by half the difference, so the icon, centred
  // in it, ends at the right padding. At width 400 in the normal form the zone spans 356 to 392
  // and the 20 px icon 364 to 384, which is 400 - 16.
  out.binZone = QRectF(width - m.padX + (m.binZone - m.binIcon) / 2 - m.binZone, (out.height - m.binZone) / 2,
                       m.binZone, m.binZone);
  out.bin = QRectF(out.binZone.center() - QPointF(m.binIcon / 2.0, m.binIcon / 2.0), QSizeF(m.binIcon, m.binIcon));
  const qreal textLeft = out.avatar.right() + m.gap;
  const qreal textWidth = std::max<qreal>(0, out.binZone.left() - 4 - textLeft);
  const qreal titleHeight = QFontMetricsF(out.titleFont).height();
  const qreal ageHeight = QFontMetricsF(out.ageFont).height();
  // Title, gap and age are centred as one block: font heights of 20 and 16 in the normal form give
  // (68 - 20 - 3 - 16) / 2 = 14.5.
  const qreal top = (out.height - titleHeight - m.lineGap - ageHeight) / 2;
  out.title = QRectF(textLeft, top, textWidth, titleHeight);
  out.age = QRectF(textLeft, top + titleHeight + m.lineGap, textWidth, ageHeight);
  return out;
}

void ZelkaChatTile::paint(QPainter& painter, const QRectF& rect, const ZelkaChatTileLayout& layout,
                          const QString& title, const QString& age, const ZelkaChatTileColours& colours, State state) {
  // The layout carries no flag for its form, so the avatar's width tells it: 34 is compact, 40 is
  // not.
  const bool compact = layout.avatar.width() < avatarSize;
  const ZhistMetrics m = zhistMetrics(compact);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (state.divider) zhistDivider(painter, rect, m, colours.border);
  painter.translate(rect.topLeft());
  if (state.hovered) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.dark ? QColor(255, 255, 255, 14) : QColor(0, 0, 0, 8));
    painter.drawRoundedRect(QRectF(4, 2, rect.width() - 8, layout.height - 4), 10, 10);
  }
  paintZelkaAvatar(painter, layout.avatar, colours.primary);

  painter.setFont(layout.titleFont);
  painter.setPen(colours.text);
  const QFontMetricsF titleMetrics(layout.titleFont);
  painter.drawText(layout.title, Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(title, Qt::ElideRight, layout.title.width()));
  painter.setFont(layout.ageFont);
  painter.setPen(colours.secondary);
  painter.drawText(layout.age, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(layout.ageFont).elidedText(age, Qt::ElideRight, layout.age.width()));

  if (state.binHovered) {
    painter.setPen(Qt::NoPen);
    QColor wash = colours.danger;
    wash.setAlphaF(0.12);
    painter.setBrush(wash);
    painter.drawEllipse(layout.binZone);
  }
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // The source rect counts the pixmap's own pixels: 20 at ratio 2 is 40 by 40.
  painter.drawPixmap(layout.bin, zhistBin(layout.binIconSize, state.binHovered ? colours.danger : colours.secondary, ratio),
                     QRectF(QPointF(0, 0), QSizeF(layout.binIconSize * ratio, layout.binIconSize * ratio)));
  painter.restore();
}

void ZelkaChatTile::paintPlaceholder(QPainter& painter, const QRectF& rect, const ZelkaChatTileLayout& layout,
                                     const ZelkaChatTileColours& colours, bool divider, qreal phase,
                                     const QRectF& sweep) {
  const bool compact = layout.avatar.width() < avatarSize;
  const ZhistMetrics m = zhistMetrics(compact);
  painter.save();
  if (divider) zhistDivider(painter, rect, m, colours.border);
  const QPointF at = rect.topLeft();
  const qreal titleBar = QFontMetricsF(layout.titleFont).height() * 0.7;
  const qreal ageBar = QFontMetricsF(layout.ageFont).height() * 0.7;
  // No translate() here: the sweep is shared by the rows, so the bones are moved into its
  // coordinates instead. A title width of 284 gives a bar of 156.2; widths above about 582 stop at
  // 320.
  const QList<QRectF> bars{
      QRectF(layout.title.left(), layout.title.center().y() - titleBar / 2, std::min<qreal>(320, layout.title.width() * 0.55), titleBar)
          .translated(at),
      QRectF(layout.age.left(), layout.age.center().y() - ageBar / 2, std::min<qreal>(72, layout.age.width() * 0.3), ageBar)
          .translated(at),
      layout.bin.translated(at),
  };
  skeleton::paintBones(painter, bars, phase, sweep, colours.dark);
  // The avatar's bone is round, under the same travelling shine as the bars.
  const qreal band = std::max<qreal>(80, sweep.width() / 3);
  // The centre runs from one band before the sweep to one band after it, so the shine enters and
  // leaves out of sight. A 600 px sweep has a band of 200, and the centre goes from 200 before its
  // left edge to 800 after it.
  const qreal centre = sweep.left() - band + phase * (sweep.width() + 2 * band);
  QLinearGradient shine(centre - band / 2, 0, centre + band / 2, 0);
  shine.setColorAt(0, skeleton::boneColor(colours.dark));
  shine.setColorAt(0.5, skeleton::shineColor(colours.dark));
  shine.setColorAt(1, skeleton::boneColor(colours.dark));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(shine);
  painter.drawEllipse(layout.avatar.translated(at));
  painter.restore();
}

}  // namespace tavoro
