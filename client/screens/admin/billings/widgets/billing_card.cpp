/*
 * Paints invoice cards for a list straight onto a QPainter, without a widget per card, together
 * with the placeholder cards shown while loading. The model hands out the invoice under
 * billingRole, and the delegate reads it back to size and paint the row. Real and placeholder
 * cards both take their rectangles from BillingCard::layout, and rowHeight adds up the same line
 * heights. The two must change together, or the content no longer fits the row.
 */
#include "screens/admin/billings/widgets/billing_card.h"
#include "widgets/shared/fonts/app_fonts.h"

#include "app/config/colors_config.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/text_helper.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QFontMetrics>
#include <QPainter>

namespace tavoro {

namespace {

// The lines from the card's top.
struct BillingCardLines {
  // Heights in pixels. The gaps between the lines (4, 10 and 8) are written out both in the sums
  // below and in layout(), so a changed gap must be changed in both.
  static constexpr int top = 14;
  static constexpr int title = 22;
  static constexpr int customer = 18;
  static constexpr int caption = 16;
  static constexpr int value = 20;
  static constexpr int due = 16;
  static constexpr int bottom = 14;
};

// 14 + 22 + 4 + 18 + 10 + 16 + 20 + 14 = 118.
constexpr int kBillingCardBody = BillingCardLines::top + BillingCardLines::title + 4 + BillingCardLines::customer + 10 +
                                 BillingCardLines::caption + BillingCardLines::value + BillingCardLines::bottom;
// 8 + 16 = 24, so a card with a due date is 142 high.
constexpr int kBillingCardDue = 8 + BillingCardLines::due;

// Measured with the same font and padding that paint() passes to paintPill, so the label fits its
// pill.
QSize billingPillSize(const QString& label) {
  const QFontMetrics metrics(StatusPill::labelFontFor(StatusPillSize::regular));
  const QMargins pad = StatusPill::paddingFor(StatusPillSize::regular);
  return {metrics.horizontalAdvance(label) + pad.left() + pad.right(), metrics.height() + pad.top() + pad.bottom()};
}

// In the same order as the values array in paint(), where index 2, the balance, gets its own
// colour.
const QString kBillingStatCaptions[3] = {QStringLiteral("Total"), QStringLiteral("Paid"), QStringLiteral("Balance")};

}  // namespace

QString billingDisplayDate(const std::optional<QDateTime>& value) {
  if (!value || !value->isValid()) return FormatHelper::date(std::nullopt);
  // Noon of the same day at the company's offset: the display conversion keeps that day.
  const int offset = static_cast<int>(TextHelper::companyTimezoneOffset().count());
  // Only the calendar day is used and the time is dropped. Midnight UTC on 5 March, shown at −5
  // hours, would read 4 March; noon on 5 March at that offset stays on the 5th.
  return FormatHelper::date(QDateTime(value->date(), QTime(12, 0), Qt::OffsetFromUTC, offset));
}

StatusTone billingStatusTone(const QString& status) {
  if (status == kBillingStatusIssued) return StatusTone::info;
  if (status == kBillingStatusCancelled) return StatusTone::danger;
  // Any other status, an unknown one included, is shown as neutral.
  return StatusTone::neutral;
}

StatusTone billingPaymentTone(const QString& paymentStatus) {
  if (paymentStatus == kBillingPaymentPaid) return StatusTone::success;
  if (paymentStatus == kBillingPaymentPartiallyPaid) return StatusTone::warning;
  if (paymentStatus == kBillingPaymentOverdue) return StatusTone::danger;
  return StatusTone::neutral;
}

// Does not depend on the row's width, because the texts are cut short instead of wrapped. The
// margins count twice since layout() takes them off at the top and the bottom.
int BillingCard::rowHeight(const Billing& billing) {
  return kBillingCardBody + (billing.dueDate ? kBillingCardDue : 0) + 2 * marginY;
}

BillingCard::Layout BillingCard::layout(const Billing& billing, const QRect& row) {
  Layout parts;
  parts.surface = row.adjusted(marginX, marginY, -marginX, -marginY);
  const QRect content = parts.surface.adjusted(paddingX, 0, -paddingX, 0);
  int y = parts.surface.top() + BillingCardLines::top;
  // The pill is measured first; the title gets the width it leaves.
  const QSize pill = billingPillSize(billing.paymentStatus);
  // QRect::right() is the last pixel inside, hence the + 1: with content from 0 to 299, a pill 60
  // wide starts at 240 and ends at 299.
  parts.pill = QRect(content.right() + 1 - pill.width(), y + (BillingCardLines::title - pill.height()) / 2,
                     pill.width(), pill.height());
  // Keeps 12 pixels clear of the pill. In a very narrow row the width stops at 0 instead of going
  // negative.
  parts.title = QRect(content.left(), y, std::max(0, parts.pill.left() - 12 - content.left()), BillingCardLines::title);
  y += BillingCardLines::title + 4;
  parts.customer = QRect(content.left(), y, content.width(), BillingCardLines::customer);
  y += BillingCardLines::customer + 10;
  // The last column takes what the division leaves over: a width of 100 splits into 33, 33 and 34.
  const int column = content.width() / 3;
  for (int i = 0; i < 3; ++i)
    parts.stats[i] = QRect(content.left() + i * column, y, i == 2 ? content.width() - 2 * column : column,
                           BillingCardLines::caption + BillingCardLines::value);
  y += BillingCardLines::caption + BillingCardLines::value;
  // Stays unset without a due date, which is how paint() knows to skip the line.
  if (billing.dueDate) parts.due = QRect(content.left(), y + 8, content.width(), BillingCardLines::due);
  return parts;
}

QColor BillingCard::balanceColor(double balance) {
  // A balance of 0 or below keeps the normal text colour.
  return balance > 0 ? StatusPalette::foreground(StatusTone::danger) : ColorsConfig::dynamicTextPrimary();
}

void BillingCard::paint(QPainter& painter, const QRect& row, const Billing& billing, bool hovered) {
  // The view uses this painter for other rows too, so its state is put back at the end.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const Layout parts = layout(billing, row);
  painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter.setBrush(ColorsConfig::dynamicSurface());
  // A pen 1 pixel wide is centred on its path; moving the path in by half a pixel keeps the border
  // sharp and inside the surface.
  painter.drawRoundedRect(QRectF(parts.surface).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  // Drawn before the texts, so the tint lies under them.
  if (hovered) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.04));
    painter.drawRoundedRect(QRectF(parts.surface), radius, radius);
  }

  const StatusTone tone = billingPaymentTone(billing.paymentStatus);
  StatusPill::paintPill(painter, parts.pill, billing.paymentStatus, StatusPalette::foreground(tone),
                        StatusPalette::background(tone), std::nullopt, StatusPill::labelFontFor(StatusPillSize::regular),
                        StatusPill::paddingFor(StatusPillSize::regular));

  const QFont titleFont = AppFonts::ui(15, QFont::Bold);
  painter.setFont(titleFont);
  painter.setPen(ColorsConfig::dynamicTextPrimary());
  // The text is measured with the same font it is drawn in; otherwise the shortened text could
  // miss the edge.
  painter.drawText(parts.title, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(titleFont).elidedText(billing.displayNumber(), Qt::ElideRight, parts.title.width()));

  const QFont lineFont = AppFonts::ui(13, QFont::Normal);
  painter.setFont(lineFont);
  painter.setPen(ColorsConfig::dynamicTextSecondary());
  painter.drawText(parts.customer, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(lineFont).elidedText(billing.displayCustomer(), Qt::ElideRight, parts.customer.width()));

  const double values[3] = {billing.total, billing.paid, billing.balance};
  const QFont captionFont = AppFonts::ui(11, QFont::Normal);
  const QFont valueFont = AppFonts::ui(14, QFont::Bold);
  for (int i = 0; i < 3; ++i) {
    const QRect stat = parts.stats[i];
    painter.setFont(captionFont);
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    painter.drawText(QRect(stat.left(), stat.top(), stat.width(), BillingCardLines::caption),
                     Qt::AlignLeft | Qt::AlignVCenter, kBillingStatCaptions[i]);
    painter.setFont(valueFont);
    painter.setPen(i == 2 ? balanceColor(billing.balance) : ColorsConfig::dynamicTextPrimary());
    // The 6 pixels held back keep a long figure from touching the next column.
    const QRect value(stat.left(), stat.top() + BillingCardLines::caption, stat.width() - 6, BillingCardLines::value);
    painter.drawText(value, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(valueFont).elidedText(FormatHelper::currency(values[i]), Qt::ElideRight, value.width()));
  }

  if (parts.due) {
    painter.setFont(AppFonts::ui(12, QFont::Normal));
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    painter.drawText(*parts.due, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Due ") + billingDisplayDate(billing.dueDate));
  }
  painter.restore();
}

Billing BillingCard::sample() {
  Billing billing;
  billing.invoiceNumber = QStringLiteral("INV-2026-000000");
  billing.customerName = QStringLiteral("Customer name");
  billing.total = 10000;
  billing.paid = 2500;
  billing.balance = 7500;
  return billing;
}

void BillingCard::paintSkeleton(QPainter& painter, int width, int top, qreal phase, const QRectF& sweep) {
  // One sample serves all placeholders, so they share one height and card i starts at top + i ×
  // height.
  const Billing billing = sample();
  const int height = rowHeight(billing);
  QList<QRectF> bones;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < skeletonCards; ++i) {
    const Layout parts = layout(billing, QRect(0, top + i * height, width, height));
    painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
    painter.setBrush(ColorsConfig::dynamicSurface());
    painter.drawRoundedRect(QRectF(parts.surface).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // The offset of 3 centres the bars in their lines: 16 high in 22, and 12 high in 18.
    bones << QRectF(parts.title.left(), parts.title.top() + 3, std::min(parts.title.width(), 140), 16)
          << QRectF(parts.pill) << QRectF(parts.customer.left(), parts.customer.top() + 3, 110, 12);
    for (const QRect& stat : parts.stats)
      bones << QRectF(stat.left(), stat.top() + 3, 40, 10) << QRectF(stat.left(), stat.top() + 20, 72, 14);
  }
  painter.restore();
  // The bars of all the cards are collected first and painted in one call, so they share the same
  // phase and sweep.
  skeleton::paintBones(painter, bones, phase, sweep, kit::isDark());
}

QString BillingListModel::automationId(const Billing& billing, int row) const {
  // A name made from the id stays with the invoice when the rows move; the row number is used only
  // when there is no id.
  return billing.id ? QStringLiteral("billing_card_") + *billing.id : QStringLiteral("billing_row_%1").arg(row);
}

QVariant BillingListModel::rowData(const Billing& billing, int, int role) const {
  if (role == billingRole) return QVariant::fromValue(billing);
  if (role == Qt::DisplayRole) return billing.displayNumber();
  // The card is painted and has no child widgets to read out, so its content is given here as one
  // sentence.
  if (role == Qt::AccessibleTextRole) {
    QStringList parts{billing.displayNumber(), billing.paymentStatus, billing.displayCustomer(),
                      QStringLiteral("Total ") + FormatHelper::currency(billing.total),
                      QStringLiteral("Paid ") + FormatHelper::currency(billing.paid),
                      QStringLiteral("Balance ") + FormatHelper::currency(billing.balance)};
    if (billing.dueDate) parts << QStringLiteral("Due ") + billingDisplayDate(billing.dueDate);
    return parts.join(QStringLiteral(", "));
  }
  return {};
}

QHash<int, QByteArray> BillingListModel::listRoleNames() const { return {{billingRole, QByteArrayLiteral("billing")}}; }

void BillingCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVariant value = index.data(BillingListModel::billingRole);
  // A row that holds no invoice is left blank.
  if (!value.canConvert<Billing>()) return;
  BillingCard::paint(*painter, option.rect, value.value<Billing>(), option.state.testFlag(QStyle::State_MouseOver));
}

QSize BillingCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // A view may ask before the row has a width; 360 stands in then, and the height comes out the
  // same either way.
  const int width = option.rect.width() > 0 ? option.rect.width() : 360;
  // value() gives a default Billing when the row holds none, so the height is still defined.
  return {width, BillingCard::rowHeight(index.data(BillingListModel::billingRole).value<Billing>())};
}

}  // namespace tavoro
