/*
 * Measures a notice row once and paints it from the result, so that repainting needs no text
 * wrapping or measuring. layout() turns a notice, a width and a density into rectangles, prepared
 * text lines, the row height and the time span in which the age text holds; paint() draws them at
 * a given place with the current theme's colours. The two share one rule: the lines are stored as
 * title, age, message, pill label, and paint() finds them by index. The day header, the loading
 * placeholder and the spinner are drawn directly, without a layout.
 */
#include "screens/admin/notifications/widgets/notification_tile.h"

#include "app/config/colors_config.h"
#include "app/helpers/app_clock.h"
#include "screens/admin/notifications/notification_rules.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/wrapped_lines.h"
#include "widgets/shared/status_pill.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavoro {
namespace {

// Logical pixels shared by the row and its placeholder. Text starts at 16 + 20 + 12 = 48, or at 46
// with the 18 pixel icon of dense rows.
constexpr qreal kPadX = 16;
constexpr qreal kPadY = 12;
constexpr qreal kIconGap = 12;
constexpr qreal kGap = 8;
constexpr qreal kLineGap = 4;

// `text` in `font` placed in `rect` as drawText(rect, alignment | Qt::AlignVCenter) places it:
// its advance aligned in the rect's width, its line centred in the rect's height, cut at the rect
// when wider than it.
NotificationTileLine nlistLine(const QString& text, const QFont& font, const QRectF& rect, Qt::Alignment alignment) {
  NotificationTileLine line;
  line.font = font;
  line.text = text;
  line.rect = rect;
  line.alignment = alignment;
  // Text with a tab is not drawn from the prepared form; nlistDraw gives it to drawText.
  line.plain = text.contains(QLatin1Char('\t'));
  line.shaped = QStaticText(text);
  line.shaped.setTextFormat(Qt::PlainText);  // a title such as "<b>" shows as written
  const QFontMetricsF metrics(font);
  const qreal advance = metrics.horizontalAdvance(text);
  // For a rectangle from 48 to 148 and an advance of 40, right alignment starts at 108, centring
  // at 78 and left alignment at 48.
  const qreal left = alignment & Qt::AlignRight     ? rect.right() - advance
                     : alignment & Qt::AlignHCenter ? rect.left() + (rect.width() - advance) / 2
                                                    : rect.left();
  // The top left corner of the text and not its baseline, as drawStaticText expects.
  line.at = QPointF(left, rect.top() + (rect.height() - metrics.height()) / 2);
  line.clip = advance > rect.width();
  return line;
}

// Uses the painter's current pen, so the caller sets the colour first.
void nlistDraw(QPainter& painter, const NotificationTileLine& line) {
  painter.setFont(line.font);
  if (line.plain) {
    painter.drawText(line.rect, line.alignment | Qt::AlignVCenter, line.text);
    return;
  }
  // Saving and restoring the painter is limited to lines that overflow. The clip is intersected,
  // so one set by the caller still holds.
  if (line.clip) {
    painter.save();
    painter.setClipRect(line.rect, Qt::IntersectClip);
  }
  painter.drawStaticText(line.at, line.shaped);
  if (line.clip) painter.restore();
}

QFont nlistFont(qreal pixelSize, QFont::Weight weight) {
  // For 13.5 the font is made with 13 pixels and then set to 10.125 points; a size of 15 skips
  // that step.
  QFont font = kitFont(int(pixelSize), weight);
  // QFont takes whole pixels; a half pixel goes through points (96 dpi: 0.75 pt a pixel).
  if (pixelSize != int(pixelSize)) font.setPointSizeF(pixelSize * 0.75);
  return font;
}

}  // namespace

// The match is exact and case-sensitive; "info" and any unknown word both end as info.
StatusTone NotificationTile::toneFor(const QString& type) {
  if (type == QLatin1String("error")) return StatusTone::danger;
  if (type == QLatin1String("warning")) return StatusTone::warning;
  if (type == QLatin1String("success")) return StatusTone::success;
  return StatusTone::info;
}

// Places the first row from the right edge inwards: the age, then the pill if there is one, and
// the title gets what is left. The message comes below at full text width.
NotificationTileLayout NotificationTile::layout(const AppNotification& notification, int width, bool dense) {
  NotificationTileLayout out;
  out.tone = toneFor(notification.type);
  out.icon = NotificationsUtil::iconFor(notification);
  const qreal iconSide = dense ? 18 : 20;
  out.titleFont = nlistFont(dense ? 13.5 : 15, notification.isRead ? QFont::Medium : QFont::Bold);
  out.ageFont = kitFont(dense ? 11 : 12);
  out.messageFont = kitFont(dense ? 12 : 13);
  out.iconRect = QRectF(kPadX, kPadY + 1, iconSide, iconSide);

  const qreal left = kPadX + iconSide + kIconGap;
  const qreal right = width - kPadX;
  out.age = NotificationsUtil::timeAgo(notification.createdAt);
  const QFontMetricsF ageMetrics(out.ageFont);
  const qreal ageWidth = ageMetrics.horizontalAdvance(out.age);
  qreal titleRight = right - ageWidth - kGap;
  const QFontMetricsF titleMetrics(out.titleFont);
  const qreal titleLine = titleMetrics.height();
  out.pill = NotificationsUtil::pillLabel(notification);
  if (out.pill) {
    const QFont pillFont = StatusPill::labelFontFor(StatusPillSize::compact);
    const QMargins padding = StatusPill::paddingFor(StatusPillSize::compact);
    const qreal pillWidth = QFontMetricsF(pillFont).horizontalAdvance(*out.pill) + padding.left() + padding.right();
    const qreal pillHeight = QFontMetricsF(pillFont).height() + padding.top() + padding.bottom();
    // With a width of 380 in a dense row, an age 30 wide and a pill 60 wide, the title's edge
    // moves from 326 to 258. The pill then covers 266 to 326, 8 pixels from the title and from the
    // age at 334.
    titleRight -= pillWidth + kGap;
    out.pillRect = QRectF(titleRight + kGap, kPadY + (titleLine - pillHeight) / 2, pillWidth, pillHeight);
  }
  // A narrow row can leave less than nothing between the text edge and the pill, so the width
  // stops at 0.
  out.titleLines = wrappedLines(notification.title, out.titleFont, std::max<qreal>(0, titleRight - left), 2);
  // An empty title still takes one line, which keeps the height of the row that the age and the
  // pill share.
  if (out.titleLines.isEmpty()) out.titleLines << QString();
  out.title = QRectF(left, kPadY, std::max<qreal>(0, titleRight - left), titleLine * out.titleLines.size());
  out.ageRect = QRectF(right - ageWidth, kPadY, ageWidth, titleLine);

  qreal bottom = out.title.bottom();
  out.messageLines = wrappedLines(notification.message, out.messageFont, right - left, 2);
  // Without a message neither its gap nor its height is added.
  if (!out.messageLines.isEmpty()) {
    const qreal messageLine = QFontMetricsF(out.messageFont).height();
    out.message = QRectF(left, bottom + kLineGap, right - left, messageLine * out.messageLines.size());
    bottom = out.message.bottom();
  }
  // The taller of text and icon decides. With a 20 pixel icon the least height is 33 + 12 + 1 =
  // 46, the last pixel being the divider.
  out.height = int(std::ceil(std::max(bottom, out.iconRect.bottom()) + kPadY)) + 1;
  // Stops one pixel short so that the divider stays uncovered. A read notice keeps an empty bar,
  // which paint() skips.
  if (!notification.isRead) out.bar = QRectF(0, 0, barWidth, out.height - 1);

  const qreal titleStep = titleMetrics.height();
  // The order in which lines are added from here on is the one paint() counts by; a change here
  // needs the same change there.
  for (int i = 0; i < out.titleLines.size(); ++i) {
    const QRectF rect(out.title.left(), out.title.top() + i * titleStep, out.title.width(), titleStep);
    out.lines << nlistLine(out.titleLines[i], out.titleFont, rect, Qt::AlignLeft);
  }
  out.lines << nlistLine(out.age, out.ageFont, out.ageRect, Qt::AlignRight);
  const qreal messageStep = QFontMetricsF(out.messageFont).height();
  for (int i = 0; i < out.messageLines.size(); ++i) {
    const QRectF rect(out.message.left(), out.message.top() + i * messageStep, out.message.width(), messageStep);
    out.lines << nlistLine(out.messageLines[i], out.messageFont, rect, Qt::AlignLeft);
  }
  if (out.pill) {
    // Rounded to whole pixels just as paint() rounds the pill's box, so that the label stays
    // centred in it.
    const QRect label = out.pillRect.toAlignedRect().marginsRemoved(StatusPill::paddingFor(StatusPillSize::compact));
    out.lines << nlistLine(*out.pill, StatusPill::labelFontFor(StatusPillSize::compact), label, Qt::AlignHCenter);
  }

  const qint64 at = notification.createdAt.toMSecsSinceEpoch();
  // Not used for an invalid time, which the first branch below catches.
  const qint64 elapsed = AppClock::now().toMSecsSinceEpoch() - at;
  constexpr qint64 minute = 60'000;
  if (!notification.createdAt.isValid()) {
    // "N/A" never changes.
    out.ageFrom = std::numeric_limits<qint64>::min();
    out.ageUntil = std::numeric_limits<qint64>::max();
  } else if (elapsed < minute) {
    // Also covers a time ahead of the clock, where the elapsed value is negative; the text holds
    // until one minute after the notice.
    out.ageFrom = std::numeric_limits<qint64>::min();
    out.ageUntil = at + minute;
  } else {
    // Integer division drops the part of a minute: 150000 ms elapsed gives a span from 120000 to
    // 180000 ms after the notice.
    out.ageFrom = at + elapsed / minute * minute;
    out.ageUntil = out.ageFrom + minute;
  }
  return out;
}

// The layout starts at 0, 0, so the painter is moved to the row's corner first. Pen, clip and
// origin are back as they were on return.
void NotificationTile::paint(QPainter& painter, const QRectF& rect, const NotificationTileLayout& layout, bool hovered,
                             bool dark) {
  painter.save();
  painter.translate(rect.topLeft());
  const qreal width = rect.width();
  if (hovered) painter.fillRect(QRectF(0, 0, width, layout.height), dark ? QColor(255, 255, 255, 26) : QColor(0, 0, 0, 5));
  const QColor tone = StatusPalette::foreground(layout.tone);
  if (!layout.bar.isEmpty()) painter.fillRect(layout.bar, tone);
  const qreal ratio = painter.device()->devicePixelRatioF();
  // The icon's pixmap is kept in the layout even though that is passed as const. It is made again
  // when the tone's colour changes, as after a theme switch, or when the device has another pixel
  // ratio.
  if (layout.iconPixmap.isNull() || layout.iconColor != tone.rgba() || layout.iconRatio != ratio) {
    layout.iconPixmap = AppIcons::pixmap(layout.icon, int(layout.iconRect.width()), tone, ratio);
    layout.iconColor = tone.rgba();
    layout.iconRatio = ratio;
  }
  painter.drawPixmap(layout.iconRect.topLeft(), layout.iconPixmap);

  const QColor primary = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  // The lines in their order: the title's, the age, the message's, then the pill's label.
  const int titles = int(layout.titleLines.size());
  const int messages = int(layout.messageLines.size());
  Q_ASSERT(layout.lines.size() == titles + 1 + messages + (layout.pill ? 1 : 0));
  painter.setPen(primary);
  for (int i = 0; i < titles; ++i) nlistDraw(painter, layout.lines[i]);
  if (layout.pill) {
    // The pill's box, then its label as the pill paints it (antialiased, in the tone).
    StatusPill::paintPill(painter, layout.pillRect.toAlignedRect(), QString(), tone, StatusPalette::background(layout.tone),
                          std::nullopt, StatusPill::labelFontFor(StatusPillSize::compact),
                          StatusPill::paddingFor(StatusPillSize::compact));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(tone);
    // With two title lines and one message line the title has indexes 0 and 1, the age 2, the
    // message 3 and the label 4.
    nlistDraw(painter, layout.lines[titles + 1 + messages]);
    painter.restore();
  }
  painter.setPen(secondary);
  for (int i = titles; i < titles + 1 + messages; ++i) nlistDraw(painter, layout.lines[i]);
  // Drawn last, in the extra pixel that layout() adds to the height.
  painter.fillRect(QRectF(0, layout.height - 1, width, 1), ColorsConfig::dynamicBorder());
  painter.restore();
}

void NotificationTile::paintDayHeader(QPainter& painter, const QRectF& rect, const QString& label) {
  QFont font = kitFont(11, QFont::Bold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  painter.save();
  painter.setFont(font);
  painter.setPen(ColorsConfig::dynamicTextSecondary());
  // The text is put in capitals before it is shortened, since capitals are usually wider, and
  // measured with the letter spacing already set. The insets leave 12 pixels above and 4 below.
  painter.drawText(rect.adjusted(kPadX, 12, -kPadX, -4), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(label.toUpper(), Qt::ElideRight, rect.width() - 2 * kPadX));
  painter.restore();
}

// Fixed, as there is no text to measure. The lowest placeholder bar ends at 12 + 40 + 10 = 62,
// which fits both heights.
int NotificationTile::placeholderHeight(bool dense) { return dense ? 76 : 84; }

// Uses the icon position and text edge of a real row, so little shifts when the notices arrive. A
// dense rectangle 380 wide leaves 318 for text, and the title bar takes half of it, 159.
void NotificationTile::paintPlaceholder(QPainter& painter, const QRectF& rect, bool dense) {
  const qreal iconSide = dense ? 18 : 20;
  const QColor bone = ColorsConfig::dynamicBorder();
  const qreal left = kPadX + iconSide + kIconGap;
  const qreal width = rect.width() - left - kPadX;
  painter.save();
  painter.translate(rect.topLeft());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(bone);
  painter.drawRoundedRect(QRectF(kPadX, kPadY + 1, iconSide, iconSide), 4, 4);
  painter.drawRoundedRect(QRectF(left, kPadY + 2, width * 0.5, 12), 4, 4);
  painter.drawRoundedRect(QRectF(left + width * 0.5 + kGap, kPadY + 2, 56, 12), 6, 6);
  painter.drawRoundedRect(QRectF(left + width - 24, kPadY + 2, 24, 12), 4, 4);
  painter.drawRoundedRect(QRectF(left, kPadY + 24, width, 10), 4, 4);
  painter.drawRoundedRect(QRectF(left, kPadY + 40, width * 0.6, 10), 4, 4);
  painter.fillRect(QRectF(0, placeholderHeight(dense) - 1, rect.width(), 1), bone);
  painter.restore();
}

void NotificationTile::paintSpinner(QPainter& painter, const QRectF& rect, qreal angle) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(ColorsConfig::dynamicPrimary(), 2);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  // Inset by 1, half the pen's width, so that the stroke stays within the spinner's side.
  const QRectF box(rect.center().x() - spinnerSide / 2.0 + 1, rect.center().y() - spinnerSide / 2.0 + 1,
                   spinnerSide - 2, spinnerSide - 2);
  // Qt counts arcs in sixteenths of a degree, counter-clockwise. The negated start turns the arc
  // clockwise as the angle grows, and its length is always three quarters of a circle.
  painter.drawArc(box, int(-angle * 16), 270 * 16);
  painter.restore();
}

}  // namespace tavoro
