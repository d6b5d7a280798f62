/*
 * Turns an order into ready-made texts, measures them into rectangles for one row and paints from
 * those rectangles. fromOrder() does the formatting, so layout, painting and accessible text work
 * on the same strings. layout() decides the positions: paintContent() and placeholderBones() take
 * its result and need the layout of the same card and window size, while rowHeight() runs it on a
 * dummy row to learn the height. The model at the end ties the conversion to the paged list.
 */
#include "screens/admin/customers/widgets/customer_order_list_item.h"

#include "app/helpers/app_clock.h"
#include "shared/constants/list_card_text.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/order_rules.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QPainter>

#include <cmath>

namespace tavoro {

namespace {

// Layout, painting and bones share these fonts, because a text elided with one font and drawn with
// another might no longer fit its rectangle.
struct CustomerOrderCardFonts {
  QFont title;
  QFont time;
  QFont total;
  QFont pill;
  QFont count;

  explicit CustomerOrderCardFonts(QSizeF windowSize)
      : title(customer_card::font(ListCardText::title(windowSize), ListCardText::titleWeight(windowSize))),
        time(customer_card::font(11, QFont::Normal)),
        total(customer_card::font(14, QFont::Bold)),
        pill(StatusPill::labelFontFor(StatusPillSize::regular)),
        count(customer_card::font(11, QFont::Normal)) {}
};

}  // namespace

CustomerOrderCardData CustomerOrderCardData::fromOrder(const Order& order) {
  CustomerOrderCardData card;
  // Trimmed first, so a reference of blanks counts as missing and becomes the dash, while " A12 "
  // shows as "A12".
  const QString reference = order.reference.value_or(QString()).trimmed();
  card.reference = reference.isEmpty() ? QStringLiteral("\u2014") : reference;
  card.time = order.createdAt ? FormatHelper::time(order.createdAt) : QString();
  card.total = FormatHelper::currency(order.total.value_or(0));
  const StatusPillLook status = StatusPill::lookForLabel(order.status, QStringLiteral("Unknown"));
  card.statusLabel = status.label;
  card.statusTone = status.tone;
  card.itemCount = orderLineCountLabel(order);
  return card;
}

// Goes through fromOrder() like a real order, so the skeleton's rows get their sizes from the same
// formatting and layout as the rows that replace them.
CustomerOrderCardData CustomerOrderCardData::placeholderCard() {
  return customer_card::placeholderOf(&fromOrder, CustomerOrderListItem::placeholderOrder());
}

QString CustomerOrderCardData::accessibleText() const {
  return customer_card::joinTexts({reference, time, total, statusLabel, itemCount.value_or(QString())});
}

// Carries no lines, so its card has no divider or count, and placeholderBones() needs no bone for
// them.
Order CustomerOrderListItem::placeholderOrder() {
  Order order;
  order.reference = QStringLiteral("DTXN0000000000");
  order.total = 1500.0;
  order.status = QStringLiteral("Paid");
  order.createdAt = AppClock::now();
  return order;
}

CustomerOrderCardLayout CustomerOrderListItem::layout(const CustomerOrderCardData& card, const QRect& row,
                                                      QSizeF windowSize) {
  const CustomerOrderCardFonts& fonts = customer_card::fontsFor<CustomerOrderCardFonts>(windowSize);
  CustomerOrderCardLayout out;
  out.card = customer_card::surface(row);
  const QRect content = out.card.adjusted(paddingX, paddingY, -paddingX, -paddingY);

  // Right column: the total over the pill, as wide as the wider of them; the reference takes the
  // rest, so a long reference is cut rather than the total.
  const QFontMetrics totalMetrics(fonts.total);
  const QSize pill = customer_card::pillSize(card.statusLabel);
  // The laid-out width, rounded up: a rounded-down advance would have the total elided.
  const int totalWidth = int(std::ceil(QFontMetricsF(fonts.total).horizontalAdvance(card.total))) + 1;
  const int rightWidth = std::min(std::max(totalWidth, pill.width()), content.width());
  // QRect::right() is the last pixel inside, hence the + 1: with content from 14 to 313, a right
  // column of 80 starts at 234 and covers 234 to 313.
  const int rightLeft = content.right() + 1 - rightWidth;
  const int rightHeight = totalMetrics.height() + pillGap + pill.height();

  // Left column: the reference over the time.
  const QFontMetrics titleMetrics(fonts.title);
  // Without a time, its height and the 2 px gap both drop out, and the reference alone makes up
  // the left column.
  const int timeHeight = card.time.isEmpty() ? 0 : QFontMetrics(fonts.time).height();
  const int leftHeight = titleMetrics.height() + (timeHeight ? 2 + timeHeight : 0);
  // With content 300 px wide and a right column of 80, 208 px remain after the 12 px gap. The
  // floor of 0 keeps the width from going negative when the right column takes the whole row.
  const int leftWidth = std::max(0, rightLeft - columnGap - content.left());

  // The shorter column is centred beside the taller one.
  const int bodyHeight = std::max(leftHeight, rightHeight);
  // Half the difference goes above the shorter column: with 34 px on the left and 46 on the right,
  // the left one starts 6 px lower and the right one at the top.
  int y = content.top() + (bodyHeight - leftHeight) / 2;
  out.reference = QRect(content.left(), y, leftWidth, titleMetrics.height());
  out.referenceText = titleMetrics.elidedText(card.reference, Qt::ElideRight, leftWidth);
  // bottom() is the last row of the reference, so + 3 leaves the 2 px gap counted in leftHeight;
  // change the two together.
  if (timeHeight) out.time = QRect(content.left(), out.reference.bottom() + 3, leftWidth, timeHeight);

  y = content.top() + (bodyHeight - rightHeight) / 2;
  out.total = QRect(rightLeft, y, rightWidth, totalMetrics.height());
  out.totalText = totalMetrics.elidedText(card.total, Qt::ElideRight, rightWidth);
  out.pill = QRect(content.right() + 1 - std::min(pill.width(), rightWidth), out.total.bottom() + 1 + pillGap,
                   std::min(pill.width(), rightWidth), pill.height());

  int bottom = content.top() + bodyHeight;
  if (card.itemCount) {
    out.divider = QRect(content.left(), bottom, content.width(), dividerHeight);
    out.itemCount = QRect(content.left(), out.divider.bottom() + 1, content.width(), QFontMetrics(fonts.count).height());
    bottom = out.itemCount.bottom() + 1;
  }
  // Here bottom is the first row below the content. At 60 the card ends at row 71, which leaves
  // the 12 px padding in rows 60 to 71.
  out.card.setBottom(bottom + paddingY - 1);
  return out;
}

int CustomerOrderListItem::rowHeight(const CustomerOrderCardData& card, QSizeF windowSize) {
  // Neither the 360 px width nor the zero height decides the result: texts are elided instead of
  // wrapped, and layout() sets the card's bottom from its content.
  return layout(card, QRect(0, 0, 360, 0), windowSize).card.height() + 2 * marginY;
}

customer_card::Frame CustomerOrderListItem::frame(const CustomerOrderCardColors& colors) {
  return {.border = colors.divider, .ink = colors.amount, .shadow = false};
}

void CustomerOrderListItem::paintContent(QPainter& painter, const CustomerOrderCardData& card,
                                         const CustomerOrderCardLayout& at, const CustomerOrderCardColors& colors,
                                         QSizeF windowSize) {
  const CustomerOrderCardFonts& fonts = customer_card::fontsFor<CustomerOrderCardFonts>(windowSize);
  painter.setFont(fonts.title);
  painter.setPen(colors.title);
  painter.drawText(at.reference, Qt::AlignLeft | Qt::AlignVCenter, at.referenceText);
  if (!at.time.isEmpty()) {
    painter.setFont(fonts.time);
    painter.setPen(colors.secondary);
    painter.drawText(at.time, Qt::AlignLeft | Qt::AlignVCenter, card.time);
  }
  painter.setFont(fonts.total);
  painter.setPen(colors.amount);
  painter.drawText(at.total, Qt::AlignRight | Qt::AlignVCenter, at.totalText);
  StatusPill::paintPill(painter, at.pill, card.statusLabel, StatusPalette::foreground(card.statusTone),
                        StatusPalette::background(card.statusTone), std::nullopt, fonts.pill,
                        StatusPill::paddingFor(StatusPillSize::regular));
  if (card.itemCount) {
    const qreal lineY = at.divider.top() + at.divider.height() / 2.0;
    painter.setPen(QPen(colors.divider, 1));
    painter.drawLine(QPointF(at.divider.left(), lineY), QPointF(at.divider.right() + 1, lineY));
    painter.setFont(fonts.count);
    painter.setPen(colors.secondary);
    painter.drawText(at.itemCount, Qt::AlignLeft | Qt::AlignVCenter, *card.itemCount);
  }
}

QList<QRectF> CustomerOrderListItem::placeholderBones(const CustomerOrderCardData& card,
                                                      const CustomerOrderCardLayout& at, QSizeF windowSize) {
  const CustomerOrderCardFonts& fonts = customer_card::fontsFor<CustomerOrderCardFonts>(windowSize);
  QList<QRectF> bones{
      skeleton::boneForLine(QFontMetricsF(fonts.title), at.referenceText, at.reference, Qt::AlignLeft | Qt::AlignVCenter),
      skeleton::boneForLine(QFontMetricsF(fonts.total), at.totalText, at.total, Qt::AlignRight | Qt::AlignVCenter),
      QRectF(at.pill)};
  if (!at.time.isEmpty())
    bones << skeleton::boneForLine(QFontMetricsF(fonts.time), card.time, at.time, Qt::AlignLeft | Qt::AlignVCenter);
  return bones;
}

// Keyboard search gets the order's own reference, or an empty text without one, instead of the
// card's dash.
CustomerOrderListModel::CustomerOrderListModel(PaginatedListController<Order>* list, QObject* parent)
    : CustomerCardListModel(list, QStringLiteral("customer_order_"), &CustomerOrderCardData::fromOrder,
                            [](const Order& order) { return order.reference.value_or(QString()); }, parent) {}

}  // namespace tavoro
