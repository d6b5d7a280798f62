/*
 * Draws the phone order list straight onto a painter, with no widget per row. The delegate asks
 * the model whether a row is a heading, then hands it to the heading or the card painter; row
 * heights come from the same constants the painters use, so size and drawing have to change
 * together. The loading skeleton repeats that geometry with fixed offsets of its own.
 */
#include "screens/admin/orders/widgets/order_list_item.h"
#include "widgets/shared/fonts/app_fonts.h"

#include "app/config/colors_config.h"
#include "screens/admin/orders/widgets/order_status_badge.h"
#include "shared/constants/list_card_text.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace tavoro {

namespace {

// The three left lines and the right column, from the body's top.
struct OrderCardLines {
  // Offsets add up inside the 88 px body: the title spans 14 to 36, the customer 38 to 56 and the
  // time 58 to 76.
  static constexpr int top = 14;
  static constexpr int titleHeight = 22;
  static constexpr int lineHeight = 18;
  static constexpr int gap = 2;
};

}  // namespace

// A card without a line count takes 88 + 12 = 100 px, one with it 88 + 34 + 12 = 134 px.
int OrderListItem::rowHeight(const OrderCardData& card) {
  return bodyHeight + (card.lineCount ? linesHeight : 0) + 2 * marginY;
}

QRect OrderListItem::surface(const QRect& row) { return row.adjusted(marginX, marginY, -marginX, -marginY); }

// Works in the row's coordinates and restores the painter at the end, since the view goes on to
// use it for other rows. The right column is measured first because the left one gets what
// remains.
void OrderListItem::paint(QPainter& painter, const QRect& row, const OrderCardData& card, QSizeF windowSize,
                          bool hovered) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect box = surface(row);
  const QColor primary = ColorsConfig::dynamicPrimary();
  painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter.setBrush(ColorsConfig::dynamicSurface());
  // The half-pixel inset centres the 1 px border on whole pixels, which keeps it sharp and inside
  // the box.
  painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  if (hovered) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorsConfig::withAlpha(primary, 0.04));
    painter.drawRoundedRect(QRectF(box), radius, radius);
  }

  const QRect content = box.adjusted(paddingX, 0, -paddingX, 0);
  // Right column: the total over the pill, each as wide as it needs.
  const QSize pill = OrderStatusBadge::sizeFor(card.statusLabel);
  int rightWidth = pill.width();
  const QFont totalFont = AppFonts::ui(15, QFont::Bold);
  const QFontMetrics totalMetrics(totalFont);
  // The laid-out width, rounded up: a rounded-down advance would have the total elided.
  if (card.total) rightWidth = std::max(rightWidth, int(std::ceil(QFontMetricsF(totalFont).horizontalAdvance(*card.total))) + 1);
  // The right column may take at most half the content. In a 390 px row the box is 358 wide and
  // the content 330, so a total wider than 165 px is elided.
  rightWidth = std::min(rightWidth, content.width() / 2);
  // `QRect::right()` is left + width - 1, so the + 1 gives the true edge.
  const int rightLeft = content.right() + 1 - rightWidth;
  int y = box.top() + OrderCardLines::top;
  if (card.total) {
    painter.setFont(totalFont);
    painter.setPen(primary);
    const QRect totalRect(rightLeft, y, rightWidth, OrderCardLines::titleHeight);
    painter.drawText(totalRect, Qt::AlignRight | Qt::AlignVCenter,
                     totalMetrics.elidedText(*card.total, Qt::ElideRight, rightWidth));
    y += OrderCardLines::titleHeight + 6;
  } else {
    // With no total above it, the pill is centred in the body alone, leaving out the line count
    // strip: a 20 px pill would start 34 px down.
    y = box.top() + (bodyHeight - pill.height()) / 2;
  }
  OrderStatusBadge::paint(painter, QRect(content.right() + 1 - pill.width(), y, pill.width(), pill.height()),
                          card.statusLabel, card.statusTone);

  // Left column: reference, customer, time.
  const int leftWidth = std::max(0, rightLeft - 12 - content.left());
  const QFont titleFont = AppFonts::ui(ListCardText::title(windowSize), ListCardText::titleWeight(windowSize));
  const QFontMetrics titleMetrics(titleFont);
  y = box.top() + OrderCardLines::top;
  painter.setFont(titleFont);
  painter.setPen(ColorsConfig::dynamicTextPrimary());
  painter.drawText(QRect(content.left(), y, leftWidth, OrderCardLines::titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(card.reference, Qt::ElideRight, leftWidth));
  y += OrderCardLines::titleHeight + OrderCardLines::gap;
  const QFont lineFont = AppFonts::ui(13, QFont::Normal);
  const QFontMetrics lineMetrics(lineFont);
  painter.setFont(lineFont);
  painter.setPen(ColorsConfig::dynamicTextSecondary());
  painter.drawText(QRect(content.left(), y, leftWidth, OrderCardLines::lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   lineMetrics.elidedText(card.customer, Qt::ElideRight, leftWidth));
  y += OrderCardLines::lineHeight + OrderCardLines::gap;
  // A missing time leaves its line blank; the height stays the same, as `rowHeight` does not look
  // at the time.
  if (!card.time.isEmpty()) {
    const QFont timeFont = AppFonts::ui(12, QFont::Normal);
    painter.setFont(timeFont);
    painter.drawText(QRect(content.left(), y, leftWidth, OrderCardLines::lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     card.time);
  }

  // The lines' count under a divider.
  if (card.lineCount) {
    // The strip starts where the body ends, so this condition must stay the same as the one in
    // `rowHeight`, or the text would fall outside the card.
    const int dividerY = box.top() + bodyHeight;
    painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
    painter.drawLine(QPointF(content.left(), dividerY + 0.5), QPointF(content.right() + 1, dividerY + 0.5));
    painter.setFont(AppFonts::ui(12, QFont::Medium));
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    painter.drawText(QRect(content.left(), dividerY + 1, content.width(), linesHeight - 4), Qt::AlignLeft | Qt::AlignVCenter,
                     *card.lineCount);
  }
  painter.restore();
}

void OrderDateHeader::paint(QPainter& painter, const QRect& row, const QString& heading) {
  painter.save();
  painter.setFont(AppFonts::ui(13, QFont::Bold));
  painter.setPen(ColorsConfig::dynamicTextSecondary());
  // More space above than below ties the heading to the cards under it; a 40 px row leaves 24 px
  // for the text.
  const QRect text = row.adjusted(insetX, 12, -insetX, -4);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(heading, Qt::ElideRight, text.width()));
  painter.restore();
}

// The heading test comes first because the model answers `cardRole` only for order rows.
void OrderListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (index.data(OrderListModel::isHeadingRole).toBool()) {
    OrderDateHeader::paint(*painter, option.rect, index.data(OrderListModel::headingRole).toString());
    return;
  }
  const auto card = index.data(OrderListModel::cardRole).value<OrderCardData>();
  const QWidget* window = option.widget ? option.widget->window() : nullptr;
  // Without a widget to ask, a phone-sized window stands in, so the title still gets a size.
  const QSizeF windowSize = window ? QSizeF(window->size()) : QSizeF(390, 844);
  OrderListItem::paint(*painter, option.rect, card, windowSize, option.state.testFlag(QStyle::State_MouseOver));
}

// The height does not depend on the width, as texts are elided and not wrapped. The 360 is used
// only while the option carries no width yet.
QSize OrderListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int width = option.rect.width() > 0 ? option.rect.width() : 360;
  if (index.data(OrderListModel::isHeadingRole).toBool()) return {width, OrderDateHeader::rowHeight};
  return {width, OrderListItem::rowHeight(index.data(OrderListModel::cardRole).value<OrderCardData>())};
}

// Rows 0 and 4 are headings, the others cards without a line count: 2 * 40 + 6 * 100 = 680 px for
// the eight rows. The heading test in `paintSkeleton` must name the same rows.
int OrderListDelegate::skeletonRowHeight(int row) {
  return row == 0 || row == 4 ? OrderDateHeader::rowHeight : OrderListItem::bodyHeight + 2 * OrderListItem::marginY;
}

// The loop draws only the card outlines and collects the bones; they are painted together at the
// end, over the surfaces and with one shared phase and sweep.
void OrderListDelegate::paintSkeleton(QPainter& painter, int width, int top, qreal phase, const QRectF& sweep,
                                      bool plainCards) {
  const bool dark = kit::isDark();
  QList<QRectF> bones;
  int y = top;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (int row = 0; row < skeletonRows; ++row) {
    const int height = skeletonRowHeight(row);
    const QRect rect(0, y, width, height);
    if (row == 0 || row == 4) {
      bones << QRectF(OrderDateHeader::insetX, y + 18, 96, 14);
    } else if (plainCards) {
      bones << QRectF(OrderListItem::surface(rect));
    } else {
      const QRect box = OrderListItem::surface(rect);
      painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
      painter.setBrush(ColorsConfig::dynamicSurface());
      painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), OrderListItem::radius, OrderListItem::radius);
      const qreal left = box.left() + OrderListItem::paddingX;
      const qreal right = box.right() + 1 - OrderListItem::paddingX;
      // The bones sit about where the real texts go: reference, customer and time at the left,
      // total and pill at the right. The customer bone, for one, spans 41 to 53 and so centres on
      // 47, like the line from 38 to 56. Moving a line in `OrderCardLines` does not move them.
      bones << QRectF(left, box.top() + 17, 120, 15) << QRectF(left, box.top() + 41, 90, 12)
            << QRectF(left, box.top() + 61, 60, 11) << QRectF(right - 80, box.top() + 17, 80, 15)
            << QRectF(right - 64, box.top() + 44, 64, 20);
    }
    y += height;
  }
  painter.restore();
  skeleton::paintBones(painter, bones, phase, sweep, dark);
}

}  // namespace tavoro
