/*
 * Draws kitchen orders as cards straight onto the list's painter, without a widget per row. The
 * delegate takes the card data from the model and passes it on with the row's rectangle, the
 * window's size and the hover state. The card painter measures the right column first and gives
 * the left column what remains. The loading skeleton uses the same frame, margins and row height,
 * so its placeholders stand where the cards will appear. Text positions are fixed pixel steps from
 * the card's top, so a changed step must be matched in the row height and the skeleton.
 */
#include "screens/admin/kitchen/widgets/kitchen_order_list_item.h"
#include "widgets/shared/fonts/app_fonts.h"

#include "app/config/colors_config.h"
#include "shared/constants/list_card_text.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/readable_fill.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace tavoro {

namespace {

// The lines of both columns, from the card's top.
struct KitchenCardLines {
  // From the card's top, the left column has the title at 14 to 36, the customer at 38 to 56 and
  // the time at 58 to 76; the right column has the chip at 14 to 38 and the count at 44 to 62.
  static constexpr int top = 14;
  static constexpr int titleHeight = 22;
  static constexpr int lineHeight = 18;
  static constexpr int gap = 2;
  static constexpr int chipHeight = 24;
  static constexpr int chipPaddingX = 10;
  static constexpr int chipRadius = 8;
  static constexpr int chipGap = 6;
};

// The chip's tint as laid on the card, and its label in the status colour or, where that would
// not read at 4.5:1 on the tint (orange and green on a light card), its nearest shade that does.
kit::FilledText kitchenChipColors(const QColor& status) {
  const QColor surface = ColorsConfig::dynamicSurface();
  constexpr double tint = 0.12;
  // Mixed into an opaque colour instead of painted with alpha, so the label's contrast is judged
  // against the colour really shown. A surface channel of 1.0 and a status channel of 0.0 give
  // 0.88.
  const QColor fill = QColor::fromRgbF(float(surface.redF() * (1 - tint) + status.redF() * tint),
                                       float(surface.greenF() * (1 - tint) + status.greenF() * tint),
                                       float(surface.blueF() * (1 - tint) + status.blueF() * tint));
  return kit::readableFilledText(fill, status);
}

void paintCardFrame(QPainter& painter, const QRect& box) {
  painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter.setBrush(ColorsConfig::dynamicSurface());
  // The half-pixel inset centres the 1 px pen on whole pixels: an edge at 8 is stroked from 8 to
  // 9, sharp and inside the box.
  painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), KitchenOrderListItem::radius,
                          KitchenOrderListItem::radius);
}

}  // namespace

// Rows touch each other; these margins make the visible space around each card.
QRect KitchenOrderListItem::surface(const QRect& row) { return row.adjusted(marginX, marginY, -marginX, -marginY); }

void KitchenOrderListItem::paint(QPainter& painter, const QRect& row, const KitchenCardData& card, QSizeF windowSize,
                                 bool hovered) {
  // The painter is shared with the view and the other rows, so pen, brush, font and hints are put
  // back at the end.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect box = surface(row);
  paintCardFrame(painter, box);
  // The tint goes over the frame but under the texts and the chip, which keep their own colours.
  if (hovered) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.04));
    painter.drawRoundedRect(QRectF(box), radius, radius);
  }
  const QRect content = box.adjusted(paddingX, 0, -paddingX, 0);

  // Right column: the chip over the count, each as wide as it needs.
  const QFont chipFont = AppFonts::ui(12, QFont::DemiBold);
  const QFont countFont = AppFonts::ui(12, QFont::Normal);
  const QFontMetrics chipMetrics(chipFont);
  const QFontMetrics countMetrics(countFont);
  const int chipWidth = chipMetrics.horizontalAdvance(card.statusLabel) + 2 * KitchenCardLines::chipPaddingX;
  // Content 300 wide with a chip of 70 and a count of 40 gives a right column of 70. The cap at
  // half the content keeps room for the reference and customer.
  const int rightWidth =
      std::min(std::max(chipWidth, countMetrics.horizontalAdvance(card.itemCount) + 1), content.width() / 2);
  // QRect::right() is the last pixel inside, so one is added for the true edge: left 20 and width
  // 300 give right() 319 and an edge of 320.
  const int right = content.right() + 1;
  int y = box.top() + KitchenCardLines::top;
  const QRect chip(right - chipWidth, y, chipWidth, KitchenCardLines::chipHeight);
  const kit::FilledText chipColors = kitchenChipColors(card.statusColor);
  painter.setPen(Qt::NoPen);
  painter.setBrush(chipColors.fill);
  painter.drawRoundedRect(QRectF(chip), KitchenCardLines::chipRadius, KitchenCardLines::chipRadius);
  painter.setFont(chipFont);
  painter.setPen(chipColors.label);
  painter.drawText(chip, Qt::AlignCenter, card.statusLabel);
  y += KitchenCardLines::chipHeight + KitchenCardLines::chipGap;
  painter.setFont(countFont);
  painter.setPen(ColorsConfig::dynamicTextSecondary());
  painter.drawText(QRect(right - rightWidth, y, rightWidth, KitchenCardLines::lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                   countMetrics.elidedText(card.itemCount, Qt::ElideLeft, rightWidth));

  // Left column: reference, customer, time.
  const int leftWidth = std::max(0, right - rightWidth - 12 - content.left());
  const QFont titleFont = AppFonts::ui(ListCardText::title(windowSize), QFont::DemiBold);
  const QFontMetrics titleMetrics(titleFont);
  // Back to the card's top, as the two columns run down independently.
  y = box.top() + KitchenCardLines::top;
  painter.setFont(titleFont);
  painter.setPen(ColorsConfig::dynamicTextPrimary());
  painter.drawText(QRect(content.left(), y, leftWidth, KitchenCardLines::titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(card.reference, Qt::ElideRight, leftWidth));
  y += KitchenCardLines::titleHeight + KitchenCardLines::gap;
  const QFont lineFont = AppFonts::ui(13, QFont::Normal);
  const QFontMetrics lineMetrics(lineFont);
  painter.setFont(lineFont);
  painter.setPen(ColorsConfig::dynamicTextSecondary());
  painter.drawText(QRect(content.left(), y, leftWidth, KitchenCardLines::lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   lineMetrics.elidedText(card.customer, Qt::ElideRight, leftWidth));
  y += KitchenCardLines::lineHeight + KitchenCardLines::gap;
  // An empty time draws nothing and moves nothing, since the row height is fixed.
  if (!card.time.isEmpty()) {
    painter.setFont(AppFonts::ui(12, QFont::Normal));
    painter.drawText(QRect(content.left(), y, leftWidth, KitchenCardLines::lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     card.time);
  }
  painter.restore();
}

void KitchenOrderListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  // value() gives a default-constructed card if the role holds no such type.
  const auto card = index.data(KitchenOrderListModel::cardRole).value<KitchenCardData>();
  const QWidget* window = option.widget ? option.widget->window() : nullptr;
  // The title's font size depends on the window's size; without a widget to ask, 390 by 844 stands
  // in.
  const QSizeF windowSize = window ? QSizeF(window->size()) : QSizeF(390, 844);
  KitchenOrderListItem::paint(*painter, option.rect, card, windowSize, option.state.testFlag(QStyle::State_MouseOver));
}

QSize KitchenOrderListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The height is the same for every row whatever its texts, and 360 serves while the option has
  // no width yet.
  return {option.rect.width() > 0 ? option.rect.width() : 360, KitchenOrderListItem::rowHeight};
}

// Draws the card frames in the loop while collecting the bones, then paints all bones in one call,
// so they share one phase and sweep across the cards.
void KitchenOrderListDelegate::paintSkeleton(QPainter& painter, int width, int top, qreal phase, const QRectF& sweep) {
  QList<QRectF> bones;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (int card = 0; card < skeletonCards; ++card) {
    // Each card gets the slot of a real row, so the second frame starts one rowHeight below the
    // first.
    const QRect box = KitchenOrderListItem::surface(
        QRect(0, top + card * KitchenOrderListItem::rowHeight, width, KitchenOrderListItem::rowHeight));
    paintCardFrame(painter, box);
    const qreal left = box.left() + KitchenOrderListItem::paddingX;
    const qreal right = box.right() + 1 - KitchenOrderListItem::paddingX;
    const qreal y = box.top() + KitchenCardLines::top;
    // The bones lie inside the text lines of a real card. Counted from y, the customer's line
    // spans 24 to 42 and its bone 28 to 40; the count spans 30 to 48 and its bone 33 to 44.
    bones << QRectF(left, y + 4, 110, 15) << QRectF(left, y + 28, 90, 12) << QRectF(left, y + 48, 60, 11)
          << QRectF(right - 76, y, 76, KitchenCardLines::chipHeight) << QRectF(right - 48, y + 33, 48, 11);
  }
  painter.restore();
  skeleton::paintBones(painter, bones, phase, sweep, kit::isDark());
}

}  // namespace tavoro
