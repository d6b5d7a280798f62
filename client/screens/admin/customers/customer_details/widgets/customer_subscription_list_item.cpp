/*
 * Turns a membership subscription into the texts of a card, lays them out in a row and paints
 * them, or gives the bones for a loading card. fromSubscription() formats the texts, layout()
 * measures and cuts them, and paintContent() and placeholderBones() work from the rects and texts
 * that layout() returned. These steps take their fonts from the same window size, so what is
 * painted fits what was measured. rowHeight() runs layout() too, so a change of spacing there
 * reaches the list's row heights by itself.
 */
#include "screens/admin/customers/customer_details/widgets/customer_subscription_list_item.h"

#include "app/helpers/app_clock.h"
#include "screens/admin/customers/customer_details/customer_membership_rules.h"
#include "shared/constants/list_card_text.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QPainter>

namespace tavoro {

namespace {

// The title's size follows the window; the rows are the kit's detail row (12 px label, 13 px value).
struct SubscriptionCardFonts {
  QFont title;
  QFont label;
  QFont value;
  QFont pill;

  explicit SubscriptionCardFonts(QSizeF windowSize)
      : title(customer_card::font(ListCardText::title(windowSize), QFont::DemiBold)),
        label(customer_card::font(12, QFont::Normal)),
        value(customer_card::font(13, QFont::Normal)),
        pill(StatusPill::labelFontFor(StatusPillSize::regular)) {}
};

// Index i means the same row here, in the values array of layout() and in the layout's rows, so
// the three orders have to change together.
const QString kSubscriptionRowLabels[3] = {QStringLiteral("Started"), QStringLiteral("Expires"),
                                           QStringLiteral("Auto-renew")};

}  // namespace

CustomerSubscriptionCardData CustomerSubscriptionCardData::fromSubscription(const MemberSubscription& subscription) {
  CustomerSubscriptionCardData card;
  card.planTitle = memberSubscriptionPlanTitle(subscription);
  // Label and tone come from one look, so the pill's text and its colours belong together.
  const StatusPillLook status =
      StatusPill::lookForLabel(memberSubscriptionStatusLabel(subscription), QStringLiteral("Unknown"));
  card.statusLabel = status.label;
  card.statusTone = status.tone;
  card.started = FormatHelper::dateMedium(subscription.startedAt);
  card.expires = FormatHelper::dateMedium(subscription.expiresAt);
  card.autoRenew = memberSubscriptionAutoRenewText(subscription);
  return card;
}

CustomerSubscriptionCardData CustomerSubscriptionCardData::placeholderCard() {
  // Goes through fromSubscription(), so the sample texts have the format of real ones and the
  // bones get realistic widths.
  return customer_card::placeholderOf(&fromSubscription, CustomerSubscriptionListItem::placeholderSubscription());
}

QString CustomerSubscriptionCardData::accessibleText() const {
  // Uses the full texts rather than the cut ones of the layout, so a plan title shortened on
  // screen is still read out whole.
  return QStringList{planTitle,
                     statusLabel,
                     kSubscriptionRowLabels[0] + u' ' + started,
                     kSubscriptionRowLabels[1] + u' ' + expires,
                     kSubscriptionRowLabels[2] + u' ' + autoRenew}
      .join(QStringLiteral(", "));
}

MemberSubscription CustomerSubscriptionListItem::placeholderSubscription() {
  MemberSubscription subscription;
  MembershipPlan plan;
  plan.name = QStringLiteral("Loading plan");
  plan.price = 1500.0;
  subscription.plan = plan;
  subscription.status = QStringLiteral("active");
  subscription.autoRenew = true;
  // One reading of the clock serves both dates, which keeps them exactly 30 days apart.
  const QDateTime now = AppClock::now();
  subscription.startedAt = now;
  subscription.expiresAt = now.addDays(30);
  return subscription;
}

CustomerSubscriptionCardLayout CustomerSubscriptionListItem::layout(const CustomerSubscriptionCardData& card,
                                                                    const QRect& row, QSizeF windowSize) {
  const SubscriptionCardFonts& fonts = customer_card::fontsFor<SubscriptionCardFonts>(windowSize);
  CustomerSubscriptionCardLayout out;
  out.card = customer_card::surface(row);
  // Only the left, top and right of this rect are used. The height adds up from the top and sets
  // the card's bottom at the end, so the row passed in need not have its final height.
  const QRect content = out.card.adjusted(paddingX, paddingY, -paddingX, -paddingY);

  // First line: the pill keeps its width at the right end; the title takes the rest and is cut.
  const QFontMetrics titleMetrics(fonts.title);
  const QSize pill = customer_card::pillSize(card.statusLabel);
  // A pill wider than the content is held to the content's width; the title's width then comes out
  // negative and is raised to 0.
  const int pillWidth = std::min(pill.width(), content.width());
  const int lineHeight = std::max(titleMetrics.height(), pill.height());
  // QRect::right() is the last pixel inside, hence the + 1. With the content at left 14 and 300
  // wide, right() is 313, so a pill 70 wide starts at 314 - 70 = 244 and the title gets 244 - 12 -
  // 14 = 218. The shorter of title and pill is centred on the height of the taller.
  out.pill = QRect(content.right() + 1 - pillWidth, content.top() + (lineHeight - pill.height()) / 2, pillWidth,
                   pill.height());
  const int titleWidth = std::max(0, out.pill.left() - pillGap - content.left());
  out.title = QRect(content.left(), content.top() + (lineHeight - titleMetrics.height()) / 2, titleWidth,
                    titleMetrics.height());
  out.titleText = titleMetrics.elidedText(card.planTitle, Qt::ElideRight, titleWidth);

  // The label/value rows.
  const QFontMetrics labelMetrics(fonts.label);
  const QFontMetrics valueMetrics(fonts.value);
  // The taller of the two fonts sets the step from row to row: heights of 15 and 16 give 16 + 2 *
  // 2 = 20 per row, 60 for the three.
  const int textHeight = std::max(labelMetrics.height(), valueMetrics.height());
  const int valueLeft = content.left() + labelWidth;
  const int valueWidth = std::max(0, content.right() + 1 - valueLeft);
  const QString values[3] = {card.started, card.expires, card.autoRenew};
  int y = content.top() + lineHeight + titleGap;
  for (int i = 0; i < 3; ++i) {
    auto& r = out.rows[i];
    r.label = QRect(content.left(), y + rowPadding, labelWidth, labelMetrics.height());
    r.value = QRect(valueLeft, y + rowPadding, valueWidth, valueMetrics.height());
    r.labelText = labelMetrics.elidedText(kSubscriptionRowLabels[i], Qt::ElideRight, labelWidth);
    r.valueText = valueMetrics.elidedText(values[i], Qt::ElideRight, valueWidth);
    y += textHeight + 2 * rowPadding;
  }
  // The bottom is inclusive, hence the - 1. With the card's top at 0, a first line of 26 and rows
  // of 20, y ends at 12 + 26 + 8 + 60 = 106, the bottom is 117 and the card is 118 high.
  out.card.setBottom(y + paddingY - 1);
  return out;
}

int CustomerSubscriptionListItem::rowHeight(const CustomerSubscriptionCardData& card, QSizeF windowSize) {
  // The 360 is only a sample width: texts are cut and never wrapped, so the width does not affect
  // the height. The vertical margins around the card are added because the list needs the height
  // of the whole row.
  return layout(card, QRect(0, 0, 360, 0), windowSize).card.height() + 2 * customer_card::marginY;
}

customer_card::Frame CustomerSubscriptionListItem::frame(const CustomerSubscriptionCardColors& colors) {
  return {.border = colors.border, .ink = colors.text, .shadow = true};
}

void CustomerSubscriptionListItem::paintContent(QPainter& painter, const CustomerSubscriptionCardData& card,
                                                const CustomerSubscriptionCardLayout& at,
                                                const CustomerSubscriptionCardColors& colors, QSizeF windowSize) {
  // The layout passed in has to be made for the same card and window size, or the title would be
  // drawn in a font that its rect and cut text were not measured for.
  const SubscriptionCardFonts& fonts = customer_card::fontsFor<SubscriptionCardFonts>(windowSize);
  painter.setFont(fonts.title);
  painter.setPen(colors.text);
  painter.drawText(at.title, Qt::AlignLeft | Qt::AlignVCenter, at.titleText);
  StatusPill::paintPill(painter, at.pill, card.statusLabel, StatusPalette::foreground(card.statusTone),
                        StatusPalette::background(card.statusTone), std::nullopt, fonts.pill,
                        StatusPill::paddingFor(StatusPillSize::regular));
  for (const auto& r : at.rows) {
    painter.setFont(fonts.label);
    painter.setPen(colors.secondary);
    painter.drawText(r.label, Qt::AlignLeft | Qt::AlignVCenter, r.labelText);
    painter.setFont(fonts.value);
    painter.setPen(colors.text);
    painter.drawText(r.value, Qt::AlignLeft | Qt::AlignVCenter, r.valueText);
  }
}

QList<QRectF> CustomerSubscriptionListItem::placeholderBones(const CustomerSubscriptionCardData&,
                                                             const CustomerSubscriptionCardLayout& at,
                                                             QSizeF windowSize) {
  const SubscriptionCardFonts& fonts = customer_card::fontsFor<SubscriptionCardFonts>(windowSize);
  // The same alignment as in paintContent(), so each bone lies where its text would be drawn.
  constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  // The pill becomes one bone over its whole area, while the texts get bones measured from their
  // cut strings. With two for each row that makes 2 + 3 * 2 = 8.
  QList<QRectF> bones{skeleton::boneForLine(QFontMetricsF(fonts.title), at.titleText, at.title, left),
                      QRectF(at.pill)};
  for (const auto& r : at.rows) {
    bones << skeleton::boneForLine(QFontMetricsF(fonts.label), r.labelText, r.label, left)
          << skeleton::boneForLine(QFontMetricsF(fonts.value), r.valueText, r.value, left);
  }
  return bones;
}

// ---------------------------------------------------------------------------------------------

CustomerSubscriptionListModel::CustomerSubscriptionListModel(PaginatedListController<MemberSubscription>* list,
                                                             QObject* parent)
    : CustomerCardListModel(list, QStringLiteral("customer_subscription_"),
                            &CustomerSubscriptionCardData::fromSubscription, &memberSubscriptionPlanTitle, parent) {}

}  // namespace tavoro
