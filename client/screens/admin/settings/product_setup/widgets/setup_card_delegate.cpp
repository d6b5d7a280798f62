/*
 * Draws the set-up cards straight into list rows and turns mouse events on them into clicks.
 * SetupCardLayout::of is the shared core: it measures the texts and places the rectangles, and
 * sizeHint, paint, editorEvent and helpEvent recompute it from the row's options, a width and the
 * font, so what is drawn and what is hit agree. Options come in from the model through cardRole,
 * and clicks leave through zoneClicked. The only state kept is the pressed index, zone and point,
 * from a press to its release. Rectangles are relative to the row's top left, so users of a layout
 * shift by option.rect.topLeft().
 */
#include "screens/admin/settings/product_setup/widgets/setup_card_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "screens/admin/settings/settings_models.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

const QColor kSetupCardDeleteColour(0xFFE53935);
constexpr int kSetupCardTextGap = 4;
constexpr int kSetupCardChipGap = 6;
constexpr int kSetupCardIconSize = 20;
constexpr int kSetupCardClockSize = 14;

// A pixel size ignores the screen's logical DPI, and setting it replaces a point size carried by
// the base font.
QFont setupCardPixelFont(const QFont& base, int pixels, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}

// A point size follows the logical DPI, so the pixel height of these texts varies and has to be
// measured with QFontMetrics.
QFont setupCardPointFont(const QFont& base, int points, QFont::Weight weight) {
  QFont font = base;
  font.setPointSize(points);
  font.setWeight(weight);
  return font;
}

// One set of fonts for both measuring in SetupCardLayout::of and drawing in paint. A font changed
// on one side only would wrap the text for one width and draw it at another.
struct SetupCardFonts {
  QFont title, subtitle, badge, stamp, status;
  explicit SetupCardFonts(const QFont& base)
      : title(setupCardPixelFont(base, 15, QFont::DemiBold)),
        subtitle(setupCardPixelFont(base, 13, QFont::Normal)),
        badge(setupCardPointFont(base, 8, QFont::Bold)),
        stamp(setupCardPointFont(base, 8, QFont::Normal)),
        status(StatusPill::labelFontFor(StatusPillSize::compact)) {}
};

// The text in at most `maxLines` lines of `width`, the last one cut with an ellipsis.
QStringList setupCardLines(const QString& text, const QFont& font, int width, int maxLines) {
  QStringList lines;
  const QFontMetrics metrics(font);
  // No lines for empty text or a width of zero or less; callers must cope with an empty list.
  if (width <= 0 || text.isEmpty()) return lines;
  QTextLayout layout(text, font);
  QTextOption option;
  // Breaks between words where it can and inside a word where it must, so a long code without
  // spaces still keeps to the width.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The last allowed line takes the whole remaining text, not just its own share, so the
    // ellipsis shows that something was cut; a rest that fits comes back unchanged. With maxLines
    // 2, line one is stored as wrapped and line two is elided. Line feeds become spaces because
    // this line is drawn as a single one. maxLines must be at least 1, or this test never matches
    // and nothing limits the lines.
    if (lines.size() == maxLines - 1) {
      const QString rest = text.mid(line.textStart()).replace(QLatin1Char('\n'), QLatin1Char(' '));
      lines << metrics.elidedText(rest, Qt::ElideRight, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// Adds 6 px on the left and right of the text and 2 px above and below: a 30 by 12 text gives a 42
// by 16 badge.
QSize setupCardBadgeSize(const QString& badge, const QFont& font) {
  const QFontMetrics metrics(font);
  return {metrics.horizontalAdvance(badge) + 12, metrics.height() + 4};
}

// Uses the same padding and font that paint hands to StatusPill::paintPill, so the reserved box
// fits the pill drawn in it.
QSize setupCardStatusSize(const QString& label, const QFont& font) {
  const QFontMetrics metrics(font);
  const QMargins pad = StatusPill::paddingFor(StatusPillSize::compact);
  return {metrics.horizontalAdvance(label) + pad.left() + pad.right(), metrics.height() + pad.top() + pad.bottom()};
}

void setupCardPaintIcon(QPainter& painter, AppIcon icon, const QRect& box, int side, const QColor& colour) {
  // The pixmap is requested at the device's pixel ratio so the icon stays sharp on high-density
  // screens, while the target rectangle stays in logical pixels.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QPixmap pixmap = AppIcons::pixmap(icon, side, colour, ratio);
  // QRect::center() rounds down for even sizes, and the + 1 makes up for it. A 40 px box from 0
  // has its centre at 19, so a 22 px icon starts at 19 - 11 + 1 = 9 and leaves 9 px on both sides.
  const QRect target(box.center().x() - side / 2 + 1, box.center().y() - side / 2 + 1, side, side);
  painter.drawPixmap(target, pixmap);
}

// The width the rows are laid out in: the view's viewport (a row spans it).
int setupCardRowWidth(const QStyleOptionViewItem& option) {
  // sizeHint measures with this width while paint and the event handlers use option.rect.width().
  // The two must be equal, since another width can wrap the texts into a different number of lines
  // and the height would no longer fit.
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) return view->viewport()->width();
  return option.rect.width();
}

}  // namespace

// Works from the top down: first the widths left over by the buttons, then the title row, the
// subtitle and the stamp, with y moving down past each part that exists. The card's height follows
// from y, so the buttons, which are centred on the card, come last.
SetupCardLayout SetupCardLayout::of(const SetupItemCardOptions& options, int width, const QFont& base) {
  const SetupCardFonts fonts(base);
  SetupCardLayout layout;
  const bool hasMenu = !setupCardMenuEntries(options).isEmpty();
  const bool hasRemove = static_cast<bool>(options.onDelete);
  const int buttons = (hasRemove ? buttonSide : 0) + (hasMenu ? buttonSide : 0);
  // With buttons the texts stop 8 short of them and the card ends 8 after; without, 14 inset.
  const int paddingRight = buttons > 0 ? 8 : paddingLeft;
  const int trailing = buttons > 0 ? buttons + 8 : 0;
  const int cardWidth = std::max(0, width - 2 * insetX);
  const int textLeft = paddingLeft + tileSide + 12;
  // With both buttons in a 360 px row: buttons 64, trailing 72, card 328, textLeft 66, so the text
  // gets 328 - 66 - 72 - 8 = 182. The lower bound of 1 keeps a very narrow row from giving a zero
  // or negative width, for which setupCardLines returns nothing.
  const int textWidth = std::max(1, cardWidth - textLeft - trailing - paddingRight);

  // The title row: the title, then the status and the badge at their own widths.
  const SettingsArchiveStatusInfo status = SettingsArchiveStatusInfo::fromArchived(options.isArchived);
  int chips = 0;
  QSize statusSize, badgeSize;
  if (options.showStatus) {
    statusSize = setupCardStatusSize(status.label, fonts.status);
    chips += kSetupCardChipGap + statusSize.width();
  }
  const bool hasBadge = options.badge && !options.badge->isEmpty();
  if (hasBadge) {
    badgeSize = setupCardBadgeSize(*options.badge, fonts.badge);
    chips += kSetupCardChipGap + badgeSize.width();
  }
  const QFontMetrics titleMetrics(fonts.title);
  // The title gives way to the chips only down to this minimum: its own width plus 2 when short,
  // otherwise 64. With 182 px of text and 112 of chips it gets 70; with 150 of chips a long title
  // stays at 64 instead of shrinking to 32.
  const int titleMinimum = std::min(titleMetrics.horizontalAdvance(options.title) + 2, 64);
  const int titleWidth = std::max(titleMinimum, textWidth - chips);
  layout.titleLines = setupCardLines(options.title, fonts.title, titleWidth, 2);
  // Counts at least one line, so an empty title still keeps its row height.
  const int titleHeight = titleMetrics.lineSpacing() * std::max<int>(1, int(layout.titleLines.size()));
  // The tallest part sets the row and the others are centred in it: beside a 36 px title, a 22 px
  // pill sits 7 px down.
  const int rowHeight = std::max({titleHeight, statusSize.height(), badgeSize.height()});

  const int top = insetTop + paddingY;
  int y = top;
  layout.title = QRect(insetX + textLeft, y + (rowHeight - titleHeight) / 2, titleWidth, titleHeight);
  // QRect::right() is the last pixel inside the rectangle, so + 1 gives the edge where the gap
  // begins.
  int x = layout.title.right() + 1;
  if (options.showStatus) {
    x += kSetupCardChipGap;
    layout.status = QRect(QPoint(x, y + (rowHeight - statusSize.height()) / 2), statusSize);
    x += statusSize.width();
  }
  if (hasBadge) {
    x += kSetupCardChipGap;
    layout.badge = QRect(QPoint(x, y + (rowHeight - badgeSize.height()) / 2), badgeSize);
  }
  y += rowHeight;

  const QString subtitle = options.subtitle.value_or(QString());
  if (!subtitle.isEmpty()) {
    layout.subtitleLines = setupCardLines(subtitle, fonts.subtitle, textWidth, 2);
    const int height = QFontMetrics(fonts.subtitle).lineSpacing() * int(layout.subtitleLines.size());
    y += kSetupCardTextGap;
    layout.subtitle = QRect(insetX + textLeft, y, textWidth, height);
    y += height;
  }
  if (const std::optional<QString> stamp = setupCardTimestampLabel(options.createdAt, options.updatedAt)) {
    layout.stampText = *stamp;
    const int height = std::max(kSetupCardClockSize, QFontMetrics(fonts.stamp).height());
    y += kSetupCardTextGap;
    layout.stamp = QRect(insetX + textLeft, y, textWidth, height);
    y += height;
  }

  // The body is never lower than the tile. Texts of 30 px still give 40, a card of 12 + 40 + 12 =
  // 64 and a row of 72; texts of 90 px give a card of 114 and a row of 122.
  const int bodyHeight = std::max(tileSide, y - top);
  layout.card = QRect(insetX, insetTop, cardWidth, paddingY + bodyHeight + paddingY);
  layout.tile = QRect(insetX + paddingLeft, top, tileSide, tileSide);
  // In the 360 px example the buttons start at 16 + 328 - 8 - 64 = 272, which is 8 past the end of
  // the text at 264. Remove takes the first slot and menu the next; a menu without remove moves
  // into the first.
  int buttonLeft = insetX + cardWidth - paddingRight - buttons;
  const int buttonTop = layout.card.center().y() - buttonSide / 2 + 1;
  if (hasRemove) {
    layout.remove = QRect(buttonLeft, buttonTop, buttonSide, buttonSide);
    buttonLeft += buttonSide;
  }
  if (hasMenu) layout.menu = QRect(buttonLeft, buttonTop, buttonSide, buttonSide);
  // A card width, without the side insets of the row.
  layout.minimumWidth = textLeft + titleMinimum + chips + trailing + paddingRight;
  layout.rowHeight = insetTop + layout.card.height();
  return layout;
}

std::optional<QString> SetupCardLayout::zoneAt(QPoint point) const {
  // The buttons lie inside the card, so they are tested first; otherwise the card would claim
  // their points. An empty string is a hit on the body and differs from nullopt, which is a miss.
  if (remove && remove->contains(point)) return QStringLiteral("remove");
  if (menu && menu->contains(point)) return QStringLiteral("menu");
  if (card.contains(point)) return QString();
  return std::nullopt;
}

QVariantMap SetupCardLayout::zones() const {
  QVariantMap map;
  if (remove) map.insert(QStringLiteral("remove"), *remove);
  if (menu) map.insert(QStringLiteral("menu"), *menu);
  return map;
}

SetupItemCardOptions SetupCardDelegate::optionsOf(const QModelIndex& index) {
  // QVariant::value gives default-constructed options when the role holds no such value, so a row
  // without data is laid out as an empty card rather than failing.
  return index.data(cardRole).value<SetupItemCardOptions>();
}

QSize SetupCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int width = setupCardRowWidth(option);
  const SetupCardLayout layout = SetupCardLayout::of(optionsOf(index), width, option.font);
  return {std::max(1, width), layout.rowHeight};
}

void SetupCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const SetupItemCardOptions options = optionsOf(index);
  const SetupCardLayout layout = SetupCardLayout::of(options, option.rect.width(), option.font);
  const SetupCardFonts fonts(option.font);
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  // Where the pointer is, in the row's coordinates (the hovered button gets its hover fill).
  std::optional<QString> hoveredZone;
  // Only the row the view marks as hovered looks up the cursor, which is global and has to be
  // mapped to the viewport and then to the row.
  if (option.state & QStyle::State_MouseOver) {
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
      const QPoint at = view->viewport()->mapFromGlobal(QCursor::pos()) - option.rect.topLeft();
      hoveredZone = layout.zoneAt(at);
    }
  }

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->translate(option.rect.topLeft());
  QPainterPath path;
  // Moving the path in by half a pixel centres the 1 px antialiased border on whole pixels, so it
  // is not smeared over two.
  path.addRoundedRect(QRectF(layout.card).adjusted(0.5, 0.5, -0.5, -0.5), SetupCardLayout::radius,
                      SetupCardLayout::radius);
  QColor fill = ColorsConfig::dynamicSurface();
  // A tappable card is tinted wherever the pointer is on it, the buttons included, and the tint
  // replaces the surface colour instead of being laid over it.
  if (options.onTap && hoveredZone) fill = ColorsConfig::withAlpha(primary, 0.04);
  painter->fillPath(path, fill);
  painter->setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter->drawPath(path);

  painter->setPen(Qt::NoPen);
  painter->setBrush(ColorsConfig::withAlpha(primary, 0.1));
  painter->drawRoundedRect(layout.tile, 10, 10);
  setupCardPaintIcon(*painter, options.icon, layout.tile, 22, primary);

  painter->setPen(ColorsConfig::dynamicTextPrimary());
  painter->setFont(fonts.title);
  const int titleLine = QFontMetrics(fonts.title).lineSpacing();
  // Each stored line is drawn in a slot of its own, so the painter does not wrap again and the
  // breaks stay those that were measured.
  for (int i = 0; i < layout.titleLines.size(); ++i) {
    painter->drawText(QRect(layout.title.left(), layout.title.top() + i * titleLine, layout.title.width(), titleLine),
                      Qt::AlignLeft | Qt::AlignVCenter, layout.titleLines.at(i));
  }
  if (layout.status) {
    const SettingsArchiveStatusInfo status = SettingsArchiveStatusInfo::fromArchived(options.isArchived);
    StatusPill::paintPill(*painter, *layout.status, status.label, StatusPalette::foreground(status.tone),
                          StatusPalette::background(status.tone), StatusPalette::border(status.tone), fonts.status,
                          StatusPill::paddingFor(StatusPillSize::compact));
  }
  if (layout.badge) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(ColorsConfig::withAlpha(primary, 0.1));
    painter->drawRoundedRect(*layout.badge, 6, 6);
    painter->setPen(primary);
    painter->setFont(fonts.badge);
    // The badge can be dereferenced here because layout.badge is set only when options.badge holds
    // text.
    painter->drawText(*layout.badge, Qt::AlignCenter, *options.badge);
  }
  if (layout.subtitle) {
    painter->setPen(muted);
    painter->setFont(fonts.subtitle);
    const int line = QFontMetrics(fonts.subtitle).lineSpacing();
    for (int i = 0; i < layout.subtitleLines.size(); ++i) {
      painter->drawText(QRect(layout.subtitle->left(), layout.subtitle->top() + i * line, layout.subtitle->width(), line),
                        Qt::AlignLeft | Qt::AlignVCenter, layout.subtitleLines.at(i));
    }
  }
  if (layout.stamp) {
    const QRect clock(layout.stamp->left(), layout.stamp->center().y() - kSetupCardClockSize / 2, kSetupCardClockSize,
                      kSetupCardClockSize);
    setupCardPaintIcon(*painter, AppIcon::schedule, clock, kSetupCardClockSize, muted);
    painter->setPen(muted);
    painter->setFont(fonts.stamp);
    // The text starts 18 px in, 14 for the clock and 4 of gap, and is elided to the width left.
    const QRect text = layout.stamp->adjusted(kSetupCardClockSize + 4, 0, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(fonts.stamp).elidedText(layout.stampText, Qt::ElideRight, text.width()));
  }
  const auto paintButton = [&](const std::optional<QRect>& box, const QString& zone, AppIcon icon, const QColor& colour) {
    if (!box) return;
    // The comparison is false when hoveredZone is empty, so a row without the pointer gets no
    // highlight. The highlight goes down before the icon, which would otherwise be covered.
    if (hoveredZone == zone) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(ColorsConfig::withAlpha(colour, 0.08));
      painter->drawRoundedRect(*box, 8, 8);
    }
    setupCardPaintIcon(*painter, icon, *box, kSetupCardIconSize, colour);
  };
  paintButton(layout.remove, QStringLiteral("remove"), AppIcon::deleteBin, kSetupCardDeleteColour);
  paintButton(layout.menu, QStringLiteral("menu"), AppIcon::moreVertical, primary);
  painter->restore();
}

// A press stores where it happened and a release compares against that. Other events and other
// buttons are refused before any layout is computed. A double click is handled like a press, so
// the release after it can count as a second click.
bool SetupCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick) {
    return false;
  }
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  const SetupCardLayout layout = SetupCardLayout::of(optionsOf(index), option.rect.width(), option.font);
  const QPoint at = mouse->position().toPoint();
  const std::optional<QString> zone = layout.zoneAt(at - option.rect.topLeft());
  if (type != QEvent::MouseButtonRelease) {
    // A press outside the card stores an invalid index, so its release cannot become a click.
    _pressed = zone ? QPersistentModelIndex(index) : QPersistentModelIndex();
    _pressedZone = zone.value_or(QString());
    _pressedAt = at;
    return zone.has_value();
  }
  // The persistent index follows its row when rows move and turns invalid when the row is removed,
  // so a release over another record is no click. With a drag distance of 10, moving by 3 and 2 px
  // counts as 5 and still clicks.
  const bool click = zone && _pressed.isValid() && QModelIndex(_pressed) == index && *zone == _pressedZone &&
                     (at - _pressedAt).manhattanLength() < QApplication::startDragDistance();
  // Cleared before the signal goes out, so one press gives at most one click, whatever the
  // receivers do.
  _pressed = QPersistentModelIndex();
  if (!click) return false;
  // Sent for the body even when the options have no onTap; the receiver decides what a click there
  // means.
  emit zoneClicked(index.row(), *zone);
  return true;
}

bool SetupCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip && view) {
    const SetupCardLayout layout = SetupCardLayout::of(optionsOf(index), option.rect.width(), option.font);
    // A miss or the card's body does not equal "remove", so those points go on to the base class,
    // which handles the model's own tool tip.
    if (layout.zoneAt(event->pos() - option.rect.topLeft()) == QStringLiteral("remove")) {
      QToolTip::showText(event->globalPos(), QStringLiteral("Remove"), view->viewport());
      return true;
    }
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace tavoro
