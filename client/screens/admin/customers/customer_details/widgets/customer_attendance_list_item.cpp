/*
 * Turns an attendance record into a card in steps: fromAttendance makes the texts, layout places
 * and elides them, and paintContent or placeholderBones draws the result or outlines it for the
 * skeleton. The later steps rely on the layout made for the same card and the same window size,
 * since the fonts are looked up by that size each time. The card has a fixed height, so its
 * content never changes the row height. The tinted block at its left is drawn once and then taken
 * from the pixmap cache.
 */
#include "screens/admin/customers/customer_details/widgets/customer_attendance_list_item.h"

#include "app/config/colors_config.h"
#include "app/helpers/app_clock.h"
#include "screens/admin/customers/customer_details/customer_membership_rules.h"
#include "shared/constants/list_card_text.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace tavoro {

namespace {

// Only the date's font follows the window size; the other two are fixed. Measuring with one size
// and painting with another would put text elided for one font on screen in a different one.
struct AttendanceCardFonts {
  QFont date;
  QFont secondary;
  QFont time;

  explicit AttendanceCardFonts(QSizeF windowSize)
      : date(customer_card::font(ListCardText::title(windowSize), ListCardText::titleWeight(windowSize))),
        secondary(customer_card::font(12, QFont::Normal)),
        time(customer_card::font(13, QFont::Bold)) {}
};

// The block's tint inside the card's border, rounded on the left only, with its icon; drawn once per
// colour, size and pixel ratio.
QPixmap attendanceBlock(QSize size, const QColor& color, AppIcon icon, qreal ratio) {
  // Whatever changes the pixels must be part of the key, or one card would get another's block. A
  // 10 x 20 block in opaque blue with icon 3 at ratio 2 ends in "10x20:ff0000ff:3:2". Tint, radius
  // and icon size are constants and can stay out.
  const QString key = QStringLiteral("customer_attendance_block:%1x%2:%3:%4:%5")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(color.rgba(), 0, 16)
                          .arg(int(icon))
                          .arg(ratio);
  QPixmap block;
  if (QPixmapCache::find(key, &block)) return block;
  // The pixmap is allocated in device pixels, and its ratio lets the drawing below use logical
  // ones. A new pixmap holds undefined content, so it is cleared first; the rounded corners stay
  // transparent.
  block = QPixmap(size * ratio);
  block.setDevicePixelRatio(ratio);
  block.fill(Qt::transparent);
  {
    // The enclosing braces end this painter before the pixmap is copied into the cache and
    // returned.
    QPainter p(&block);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel is left free at the left, top and bottom for the card's border, while the right
    // side runs to the full width. The radius is one less for the same reason, so the tint follows
    // the inside of the border.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, 0, -1);
    const qreal radius = customer_card::radius - 1;
    QPainterPath path;
    path.moveTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left() + radius, r.bottom());
    // Angles count counter-clockwise from three o'clock, so 270 with a sweep of -90 goes from the
    // bottom to the left side; the second arc goes on from the left to the top.
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * radius, 2 * radius, 2 * radius), 270, -90);
    path.lineTo(r.left(), r.top() + radius);
    path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ColorsConfig::withAlpha(color, CustomerAttendanceListItem::tint));
    p.drawPath(path);
    constexpr int side = CustomerAttendanceListItem::iconSize;
    p.drawPixmap(QPoint((size.width() - side) / 2, (size.height() - side) / 2),
                 AppIcons::pixmap(icon, side, color, ratio));
  }
  // The cache may drop an entry at any time, so the block is returned from the local copy, not
  // read back.
  QPixmapCache::insert(key, block);
  return block;
}

}  // namespace

// Dates are formatted here once, so painting works with finished strings.
CustomerAttendanceCardData CustomerAttendanceCardData::fromAttendance(const MemberAttendance& attendance) {
  CustomerAttendanceCardData card;
  card.date = FormatHelper::date(attendance.attendedAt);
  card.secondary = memberAttendanceSecondaryLine(attendance);
  card.time = FormatHelper::time(attendance.attendedAt);
  card.activeSubscription = attendance.hasActiveSubscription;
  return card;
}

CustomerAttendanceCardData CustomerAttendanceCardData::placeholderCard() {
  // The sample goes through the same conversion as real records, so the skeleton keeps the shape
  // of a loaded card.
  return customer_card::placeholderOf(&fromAttendance, CustomerAttendanceListItem::placeholderAttendance());
}

// On the painted card the icon and the block's colour tell the subscription state, so it is put
// into words here, and only when the subscription is missing.
QString CustomerAttendanceCardData::accessibleText() const {
  return customer_card::joinTexts(
      {date, secondary, time, activeSubscription ? QString() : QStringLiteral("No active subscription")});
}

MemberAttendance CustomerAttendanceListItem::placeholderAttendance() {
  MemberAttendance attendance;
  attendance.memberCode = QStringLiteral("LOADING");
  // The sample takes the active look, and the current time gives its date and time lines text of a
  // realistic width.
  attendance.hasActiveSubscription = true;
  attendance.attendedAt = AppClock::now();
  return attendance;
}

CustomerAttendanceCardLayout CustomerAttendanceListItem::layout(const CustomerAttendanceCardData& card,
                                                                const QRect& row, QSizeF windowSize) {
  const AttendanceCardFonts& fonts = customer_card::fontsFor<AttendanceCardFonts>(windowSize);
  CustomerAttendanceCardLayout out;
  out.card = customer_card::surface(row);
  out.card.setHeight(cardHeight);
  out.block = QRect(out.card.left(), out.card.top(), blockWidth, cardHeight);
  // attendanceBlock draws the icon centred in the block by itself, and paintContent does not read
  // this rect; the skeleton does, so the two positions must stay in step.
  out.icon = QRect(out.block.center().x() + 1 - iconSize / 2, out.block.center().y() + 1 - iconSize / 2, iconSize,
                   iconSize);

  // QRect's right() is the last pixel inside, so + 1 gives the edge: a block from 0 to 83 ends at
  // 84. A card too narrow for text gets width 0, not a negative one.
  const QRect text(out.block.right() + 1 + textInset, out.card.top() + textInset,
                   std::max(0, out.card.right() + 1 - paddingRight - (out.block.right() + 1 + textInset)),
                   cardHeight - 2 * textInset);
  const QFontMetrics dateMetrics(fonts.date);
  out.date = QRect(text.left(), text.top(), text.width(), dateMetrics.height());
  out.dateText = dateMetrics.elidedText(card.date, Qt::ElideRight, text.width());
  // Without a second line its rect stays empty, which is what painting and the skeleton test
  // before they use it.
  if (!card.secondary.isEmpty()) {
    const QFontMetrics metrics(fonts.secondary);
    out.secondary = QRect(text.left(), out.date.bottom() + 1 + lineGap, text.width(), metrics.height());
    out.secondaryText = metrics.elidedText(card.secondary, Qt::ElideRight, text.width());
  }
  const int timeHeight = QFontMetrics(fonts.time).height();
  // The time hangs from the bottom of the text area, so a missing second line leaves a gap and
  // moves nothing.
  out.time = QRect(text.left(), text.bottom() + 1 - timeHeight, text.width(), timeHeight);
  return out;
}

int CustomerAttendanceListItem::rowHeight(const CustomerAttendanceCardData&, QSizeF) {
  // Neither the card nor the window size counts, because layout forces the same card height.
  return cardHeight + 2 * customer_card::marginY;
}

customer_card::Frame CustomerAttendanceListItem::frame(const CustomerAttendanceCardColors& colors) {
  return {.border = colors.border, .ink = colors.text, .shadow = true};
}

void CustomerAttendanceListItem::paintContent(QPainter& painter, const CustomerAttendanceCardData& card,
                                              const CustomerAttendanceCardLayout& at,
                                              const CustomerAttendanceCardColors& colors, QSizeF windowSize) {
  const AttendanceCardFonts& fonts = customer_card::fontsFor<AttendanceCardFonts>(windowSize);
  const QColor block = memberAttendanceBlockColor(card.activeSubscription, colors.primary);
  // The time keeps the colour of an active subscription even when the block beside it shows the
  // other one.
  const QColor primary = memberAttendanceBlockColor(true, colors.primary);
  const AppIcon icon = card.activeSubscription ? AppIcon::checkCircle : AppIcon::warning;
  customer_card::drawInBands(painter, at.block.topLeft(),
                             attendanceBlock(at.block.size(), block, icon, customer_card::devicePixelRatioOf(painter)));
  painter.setFont(fonts.date);
  painter.setPen(colors.text);
  painter.drawText(at.date, Qt::AlignLeft | Qt::AlignVCenter, at.dateText);
  if (!at.secondary.isEmpty()) {
    painter.setFont(fonts.secondary);
    painter.setPen(colors.secondary);
    painter.drawText(at.secondary, Qt::AlignLeft | Qt::AlignVCenter, at.secondaryText);
  }
  if (!card.time.isEmpty()) {
    painter.setFont(fonts.time);
    painter.setPen(primary);
    painter.drawText(at.time, Qt::AlignLeft | Qt::AlignVCenter, card.time);
  }
}

QList<QRectF> CustomerAttendanceListItem::placeholderBones(const CustomerAttendanceCardData& card,
                                                           const CustomerAttendanceCardLayout& at, QSizeF windowSize) {
  const AttendanceCardFonts& fonts = customer_card::fontsFor<AttendanceCardFonts>(windowSize);
  constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  // The bones are measured from the same strings, fonts and rects that painting uses, so each bar
  // covers the text it stands for; the second line adds one only when it exists.
  QList<QRectF> bones{QRectF(at.icon), skeleton::boneForLine(QFontMetricsF(fonts.date), at.dateText, at.date, left),
                      skeleton::boneForLine(QFontMetricsF(fonts.time), card.time, at.time, left)};
  if (!at.secondary.isEmpty())
    bones << skeleton::boneForLine(QFontMetricsF(fonts.secondary), at.secondaryText, at.secondary, left);
  return bones;
}

// ---------------------------------------------------------------------------------------------

CustomerAttendanceListModel::CustomerAttendanceListModel(PaginatedListController<MemberAttendance>* list,
                                                         QObject* parent)
    : CustomerCardListModel(list, QStringLiteral("customer_attendance_"), &CustomerAttendanceCardData::fromAttendance,
                            [](const MemberAttendance& attendance) {
                              return FormatHelper::date(attendance.attendedAt);
                            },
                            parent) {}

}  // namespace tavoro
