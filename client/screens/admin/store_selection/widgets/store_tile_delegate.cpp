#include "screens/admin/store_selection/widgets/store_tile_delegate.h"

#include <QApplication>
#include <QPainter>

#include "app/config/colors_config.h"
#include "screens/admin/store_selection/store_selection_list_model.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"

namespace tavoro {

namespace {

// The tile's box: a 1 px border, 16 px inside it, a 40 px avatar, 12 px between the parts.
constexpr int kBorder = 1;
constexpr int kPadding = 16;
constexpr int kAvatar = 40;
constexpr int kAvatarIcon = 22;
constexpr int kSpacing = 12;
constexpr int kTrailing = 20;
constexpr int kTextGap = 2;

enum IconKind { storeIcon = 0, chevronIcon = 1 };

QFont sized(QFont font, int pixelSize, QFont::Weight weight) {
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

}  // namespace

int StoreTileDelegate::tileHeight() { return 2 * (kBorder + kPadding) + kAvatar; }

int StoreTileDelegate::listHeight(int rows) { return rows <= 0 ? 0 : rows * tileHeight() + (rows - 1) * gap; }

StoreTileDelegate::StoreTileDelegate(QObject* parent)
    : QStyledItemDelegate(parent),
      _nameFont(sized(QApplication::font(), 15, QFont::DemiBold)),
      _subtitleFont(sized(QApplication::font(), 12, QFont::Normal)),
      _nameMetrics(_nameFont),
      _subtitleMetrics(_subtitleFont) {
  refreshColours();
}

void StoreTileDelegate::refreshColours() {
  const bool dark = kit::isDark();
  const QColor primary = ColorsConfig::dynamicPrimary();
  _colours = Palette{QColor::fromRgba(dark ? 0xFF1E1E1E : 0xFFFFFFFF),
                     QColor::fromRgba(dark ? 0xFF2D2D2D : 0xFFE2E8F0),
                     primary,
                     ColorsConfig::withAlpha(primary, 0.12),
                     ColorsConfig::dynamicTextPrimary(),
                     ColorsConfig::dynamicTextSecondary()};
  _icons.clear();
}

QRect StoreTileDelegate::tileRect(const QRect& rowRect, const QModelIndex& index) {
  const bool last = !index.model() || index.row() >= index.model()->rowCount(index.parent()) - 1;
  return last ? rowRect : rowRect.adjusted(0, 0, 0, -gap);
}

QSize StoreTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool last = !index.model() || index.row() >= index.model()->rowCount(index.parent()) - 1;
  return {option.rect.width() > 0 ? option.rect.width() : 1, tileHeight() + (last ? 0 : gap)};
}

const QPixmap& StoreTileDelegate::_icon(int which, qreal ratio) const {
  const quint64 key = (quint64(which) << 32) | quint64(qRound(ratio * 100));
  auto found = _icons.find(key);
  if (found != _icons.end()) return *found;
  QPixmap pixmap = which == storeIcon ? AppIcons::pixmap(AppIcon::store, kAvatarIcon, _colours.primary, ratio)
                                      : AppIcons::pixmap(AppIcon::chevronRight, kTrailing, _colours.subtitle, ratio);
  return *_icons.insert(key, pixmap);
}

void StoreTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QRect tile = tileRect(option.rect, index);
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  // The card (the kit's list keys draw the focus ring over it).
  painter->setPen(QPen(_colours.border, kBorder));
  painter->setBrush(_colours.surface);
  painter->drawRoundedRect(QRectF(tile).adjusted(0.5, 0.5, -0.5, -0.5), kit::radius, kit::radius);

  // The parts are laid out as a row of the avatar, the texts and the trailing mark, each centred
  // in the tile's inner height; the two texts share that height half and half.
  const QRect inner = tile.adjusted(kBorder + kPadding, kBorder + kPadding, -(kBorder + kPadding), -(kBorder + kPadding));

  // The avatar: the store glyph in the accent on a 12 % tint of it.
  const QRect avatar(inner.left(), inner.top() + (inner.height() - kAvatar) / 2, kAvatar, kAvatar);
  painter->setPen(Qt::NoPen);
  painter->setBrush(_colours.avatarFill);
  painter->drawEllipse(avatar);
  painter->drawPixmap(avatar.left() + (kAvatar - kAvatarIcon) / 2, avatar.top() + (kAvatar - kAvatarIcon) / 2,
                      _icon(storeIcon, ratio));

  // The trailing mark: the chevron, or the ring of the store being entered.
  const QRect trailing(inner.right() - kTrailing + 1, inner.top() + (inner.height() - kTrailing) / 2, kTrailing,
                       kTrailing);
  if (index.data(StoreSelectionListModel::enteringRole).toBool()) {
    const qreal stroke = 2.0;
    const QRectF box = QRectF(trailing).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QColor track = _colours.primary;
    track.setAlphaF(0.18f);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(track, stroke));
    painter->drawEllipse(box);
    painter->setPen(QPen(_colours.primary, stroke, Qt::SolidLine, Qt::RoundCap));
    painter->drawArc(box, (90 - _spinAngle) * 16, -100 * 16);
  } else {
    painter->drawPixmap(trailing.topLeft(), _icon(chevronIcon, ratio));
  }

  // The name over the address, each elided to the room between the avatar and the mark.
  const int textLeft = avatar.right() + 1 + kSpacing;
  const int textWidth = trailing.left() - kSpacing - textLeft;
  const int half = (inner.height() - kTextGap) / 2;
  const QRect nameBox(textLeft, inner.top(), textWidth, half);
  const QRect subtitleBox(textLeft, inner.bottom() + 1 - half, textWidth, half);
  painter->setFont(_nameFont);
  painter->setPen(_colours.name);
  painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                    _nameMetrics.elidedText(index.data(StoreSelectionListModel::nameRole).toString(),
                                            Qt::ElideRight, textWidth));
  painter->setFont(_subtitleFont);
  painter->setPen(_colours.subtitle);
  painter->drawText(subtitleBox, Qt::AlignLeft | Qt::AlignVCenter,
                    _subtitleMetrics.elidedText(index.data(StoreSelectionListModel::subtitleRole).toString(),
                                                Qt::ElideRight, textWidth));
  painter->restore();
}

}  // namespace tavoro
