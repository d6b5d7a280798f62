/*
 * Measures and paints the conversation's rows: message bubbles with their attachment cards, and
 * the typing row. `layoutFor` does the costly wrapping and placing, in coordinates relative to the
 * row. `layout` keeps each result by row and width, and `sizeHint` and `paint` both go through it,
 * so the height given to the view and the drawing agree as long as their widths do. The typing row
 * has no kept layout, as its bubble has a fixed place and size. The constructor ties the kept
 * layouts to the model's signals, since a row number can mean another message once rows move.
 */
#include "screens/admin/zelka/widgets/zelka_message_delegate.h"

#include "app/config/colors_config.h"
#include "screens/admin/zelka/widgets/zelka_avatar.h"
#include "screens/admin/zelka/widgets/zelka_conversation_model.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/wrapped_lines.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tavoro {
namespace {

constexpr qreal kBubblePadX = 14;
constexpr qreal kBubblePadY = 10;
constexpr qreal kRadius = 16;
constexpr qreal kSenderRadius = 4;
constexpr qreal kCardGap = 6;
constexpr qreal kCardMaxWidth = 300;
constexpr qreal kCardPadX = 12;
constexpr qreal kCardPadY = 9;
constexpr qreal kCardIcon = 20;
constexpr qreal kCardChevron = 18;
constexpr qreal kDot = 7;
constexpr qreal kDotStep = 12;

// A rectangle with its own radius at each corner.
QPainterPath zmsgOutline(const QRectF& r, qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft) {
  QPainterPath path;
  path.moveTo(r.left() + topLeft, r.top());
  path.lineTo(r.right() - topRight, r.top());
  // Qt counts angles anticlockwise from three o'clock, so each arc starts where the line before it
  // ended and sweeps -90 to go on clockwise: here from the top, 90, to the right side, 0.
  path.arcTo(QRectF(r.right() - 2 * topRight, r.top(), 2 * topRight, 2 * topRight), 90, -90);
  path.lineTo(r.right(), r.bottom() - bottomRight);
  path.arcTo(QRectF(r.right() - 2 * bottomRight, r.bottom() - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight), 0,
             -90);
  path.lineTo(r.left() + bottomLeft, r.bottom());
  path.arcTo(QRectF(r.left(), r.bottom() - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft), 270, -90);
  path.lineTo(r.left(), r.top() + topLeft);
  path.arcTo(QRectF(r.left(), r.top(), 2 * topLeft, 2 * topLeft), 180, -90);
  path.closeSubpath();
  return path;
}

// The small corner is at the bottom on the sender's side: right for the user, left for the
// assistant. The inset comes off the radii too, so an inset of 1 gives 15 and 3 and the border
// stays equally wide round the corners.
QPainterPath zmsgBubbleOutline(const QRectF& rect, bool isUser, qreal inset = 0) {
  const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
  const qreal big = kRadius - inset;
  const qreal small = kSenderRadius - inset;
  return isUser ? zmsgOutline(r, big, big, small, big) : zmsgOutline(r, big, big, big, small);
}

// The assistant's bubble: its border as a fill under the surface fill (cheaper than a stroke).
void zmsgSurfaceBubble(QPainter& painter, const QPainterPath& outline, const QPainterPath& inner) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(ColorsConfig::dynamicBorder());
  painter.drawPath(outline);
  painter.setBrush(ColorsConfig::dynamicSurface());
  painter.drawPath(inner);
}

// Plain text is set explicitly, because `QStaticText` guesses the format by default and could read
// a title with tags as markup.
QStaticText zmsgStatic(const QString& text) {
  QStaticText shaped(text);
  shaped.setTextFormat(Qt::PlainText);
  return shaped;
}

// Only the position and width of `rect` count; the height comes from the texts. Text positions are
// first gathered from the card's own corner and moved to the row's coordinates once the height is
// known.
ZelkaCardLayout zmsgCard(const ZelkaAttachment& attachment, const QRectF& rect) {
  const ZelkaAttachmentLook look = zelkaAttachmentLook(attachment);
  ZelkaCardLayout card;
  card.iconKind = look.icon;
  card.caption = zmsgStatic(look.label.toUpper());
  const QFontMetricsF captionMetrics(ZelkaMessageDelegate::captionFont());
  const QFontMetricsF titleMetrics(ZelkaMessageDelegate::titleFont());
  const qreal textLeft = kCardPadX + kCardIcon + 10;
  const qreal textWidth = rect.width() - textLeft - kCardPadX - kCardChevron - 6;
  const QStringList title = wrappedLines(attachment.title, ZelkaMessageDelegate::titleFont(), textWidth, 2);
  qreal y = kCardPadY;
  card.captionAt = QPointF(textLeft, y);
  y += captionMetrics.height();
  if (!title.isEmpty()) y += 2;
  for (const QString& line : title) {
    card.titleLines << zmsgStatic(line);
    card.titleAt << QPointF(textLeft, y);
    y += titleMetrics.height();
  }
  // Without a title and with a caption 12 high, the texts need 9 + 12 + 9 = 30; the card is still
  // 44 high and the caption moves down by 7.
  const qreal height = std::max<qreal>(y + kCardPadY, 44);
  card.rect = QRectF(rect.topLeft(), QSizeF(rect.width(), height));
  // The texts' block is centred when the card is taller than it.
  const qreal shift = (height - (y + kCardPadY)) / 2;
  card.captionAt += rect.topLeft() + QPointF(0, shift);
  for (QPointF& at : card.titleAt) at += rect.topLeft() + QPointF(0, shift);
  card.icon = QRectF(rect.left() + kCardPadX, rect.top() + (height - kCardIcon) / 2, kCardIcon, kCardIcon);
  card.chevron = QRectF(card.rect.right() - kCardPadX - kCardChevron + 4, rect.top() + (height - kCardChevron) / 2,
                        kCardChevron, kCardChevron);
  return card;
}

void zmsgIcon(QPainter& painter, AppIcon icon, const QRectF& rect, const QColor& colour) {
  // The pixmap is asked for at the device's pixel ratio, to stay sharp on a dense screen.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  painter.drawPixmap(rect.topLeft(), AppIcons::pixmap(icon, int(rect.width()), colour, ratio));
}

}  // namespace

// The dots share one triangle wave, each a third of a cycle after the one before. At `v` 0.25, dot
// 0 has level 0.5; dot 1 has phase -0.083, wrapped to 0.917, and its level of 0.167 is raised to
// 0.3; dot 2 has phase 0.583 and level 0.833.
qreal zelkaTypingDotOpacity(qreal v, int dot) {
  qreal phase = std::fmod(v - dot / 3.0, 1.0);
  if (phase < 0) phase += 1.0;
  phase = std::clamp(phase, 0.0, 1.0);
  const qreal level = phase < 0.5 ? 2 * phase : 2 * (1 - phase);
  return std::clamp(level, 0.3, 1.0);
}

// A missing category and one not listed here both end as a plain notification.
ZelkaAttachmentLook zelkaAttachmentLook(const ZelkaAttachment& attachment) {
  if (!attachment.isNotification()) return {QStringLiteral("Attached"), AppIcon::attachFile};
  const QString category = attachment.category.value_or(QString());
  if (category == QLatin1String("attention")) return {QStringLiteral("Needs attention"), AppIcon::error};
  if (category == QLatin1String("opportunity")) return {QStringLiteral("Opportunity"), AppIcon::trendingUp};
  if (category == QLatin1String("recommendation")) {
    return {QStringLiteral("Recommendation"), AppIcon::lightbulbOutline};
  }
  if (category == QLatin1String("insight")) return {QStringLiteral("Insight"), AppIcon::insights};
  return {QStringLiteral("Notification"), AppIcon::insights};
}

// Built once and used for both measuring and painting; with two different fonts the text wouldn't
// fit its kept layout.
QFont ZelkaMessageDelegate::textFont() {
  static const QFont font = kitFont(14);
  return font;
}

QFont ZelkaMessageDelegate::captionFont() {
  static const QFont font = [] {
    QFont f = kitFont(10, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return f;
  }();
  return font;
}

QFont ZelkaMessageDelegate::titleFont() {
  static const QFont font = kitFont(13, QFont::Medium);
  return font;
}

ZelkaMessageDelegate::ZelkaMessageDelegate(ZelkaConversationModel& model, QObject* parent)
    : QStyledItemDelegate(parent), _model(model) {
  // Bubbles never change in place: only a replaced conversation, or rows moving, void the
  // kept layouts of the rows from there on.
  connect(&model, &QAbstractItemModel::modelReset, this, [this] { _layouts.clear(); });
  // The row is the key's upper half. Rows inserted at 5 drop the layouts of row 5 and up, at every
  // width, and keep those of rows 0 to 4.
  const auto dropFrom = [this](const QModelIndex&, int first, int) {
    for (auto it = _layouts.begin(); it != _layouts.end();) {
      if (int(it.key() >> 32) >= first) {
        it = _layouts.erase(it);
      } else {
        ++it;
      }
    }
  };
  connect(&model, &QAbstractItemModel::rowsInserted, this, dropFrom);
  connect(&model, &QAbstractItemModel::rowsRemoved, this, dropFrom);
}

ZelkaMessageLayout ZelkaMessageDelegate::layoutFor(const ZelkaUiMessage& message, int width) {
  ZelkaMessageLayout out;
  out.isUser = message.isUser;
  out.width = width;
  out.text = message.text;
  const qreal lead = message.isUser ? 0 : avatarSize + avatarGap;
  const qreal room = std::max<qreal>(40, width - 2 * sidePadding - lead);
  const qreal maxBubble = std::min(room, width * maxBubbleShare);

  // The text as written: line breaks kept, no markup read.
  QString shown = message.text;
  // `QTextLayout` lays out a single paragraph and breaks at a line separator, not at a newline
  // character.
  shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
  out.lines = std::make_shared<QTextLayout>(shown, textFont());
  QTextOption option;
  // A word too long for a line is broken inside instead of running out of the bubble.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  out.lines->setTextOption(option);
  out.lines->setCacheEnabled(true);
  const qreal maxText = std::max<qreal>(1, maxBubble - 2 * kBubblePadX);
  qreal textHeight = 0;
  qreal natural = 0;
  out.lines->beginLayout();
  for (;;) {
    QTextLine line = out.lines->createLine();
    if (!line.isValid()) break;
    line.setLineWidth(maxText);
    line.setPosition(QPointF(0, textHeight));
    textHeight += line.height();
    natural = std::max(natural, line.naturalTextWidth());
  }
  out.lines->endLayout();
  textHeight = std::max(textHeight, QFontMetricsF(textFont()).height());
  // The widest line sets the width, so a short message gets a narrow bubble: 50.4 + 28 = 78.4 is
  // rounded up to 79, which keeps the full padding.
  const qreal bubbleWidth = std::ceil(std::min(natural, maxText) + 2 * kBubblePadX);
  const qreal bubbleHeight = std::ceil(textHeight + 2 * kBubblePadY);

  // Cards stack from the top of the row and the bubble follows; without attachments it starts at
  // `rowGap` itself.
  qreal y = rowGap;
  const qreal cardWidth = std::min(maxBubble, kCardMaxWidth);
  for (const ZelkaAttachment& attachment : message.attachments) {
    const qreal left = message.isUser ? width - sidePadding - cardWidth : sidePadding + lead;
    out.cards << zmsgCard(attachment, QRectF(left, y, cardWidth, 0));
    y = out.cards.last().rect.bottom() + kCardGap;
  }
  const qreal bubbleLeft = message.isUser ? width - sidePadding - bubbleWidth : sidePadding + lead;
  out.bubble = QRectF(bubbleLeft, y, bubbleWidth, bubbleHeight);
  out.outline = zmsgBubbleOutline(out.bubble, message.isUser);
  if (!message.isUser) out.inner = zmsgBubbleOutline(out.bubble, false, 1);
  out.textAt = out.bubble.topLeft() + QPointF(kBubblePadX, kBubblePadY);
  if (!message.isUser) {
    out.avatar = QRectF(sidePadding, out.bubble.bottom() - avatarSize, avatarSize, avatarSize);
  }
  out.height = int(std::ceil(out.bubble.bottom() + rowGap));
  return out;
}

// Null when the model has no message for the row. The pointer aims into `_layouts`, so use it
// before the next call, which may insert or clear, and don't keep it.
const ZelkaMessageLayout* ZelkaMessageDelegate::layout(int row, int width) const {
  const ZelkaUiMessage* message = _model.message(row);
  if (!message) return nullptr;
  // Row 3 at width 360 has the key 3 * 2^32 + 360, so a resized view lays its rows out anew and
  // can find the old layouts when it goes back.
  const quint64 key = (quint64(quint32(row)) << 32) | quint32(width);
  auto kept = _layouts.constFind(key);
  if (kept != _layouts.constEnd()) return &*kept;
  // Room for a long conversation at a few widths; a window dragged wider and wider starts over.
  if (_layouts.size() > 4096) _layouts.clear();
  return &*_layouts.insert(key, layoutFor(*message, width));
}

QRectF ZelkaMessageDelegate::typingBubble() {
  return QRectF(sidePadding + avatarSize + avatarGap, rowGap, typingBubbleWidth, typingBubbleHeight);
}

void ZelkaMessageDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const int row = index.row();
  const QColor primary = ColorsConfig::dynamicPrimary();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // Layouts count from the row's corner, so the painter moves there. Each way out has to restore
  // it, which also undoes the opacity set for the dots.
  painter->translate(option.rect.topLeft());

  if (_model.isTyping(row)) {
    const QRectF bubble = typingBubble();
    paintZelkaAvatar(*painter, QRectF(sidePadding, bubble.bottom() - avatarSize, avatarSize, avatarSize), primary);
    // These can be static because the typing bubble's rectangle doesn't depend on the row or the
    // width.
    static const QPainterPath outline = zmsgBubbleOutline(bubble, false);
    static const QPainterPath inner = zmsgBubbleOutline(bubble, false, 1);
    zmsgSurfaceBubble(*painter, outline, inner);
    // The dots get no outline, as `zmsgSurfaceBubble` has left the painter without a pen.
    painter->setBrush(primary);
    for (int dot = 0; dot < 3; ++dot) {
      painter->setOpacity(zelkaTypingDotOpacity(_typingValue, dot));
      const QPointF centre = bubble.center() + QPointF((dot - 1) * kDotStep, 0);
      painter->drawEllipse(centre, kDot / 2, kDot / 2);
    }
    painter->restore();
    return;
  }

  // This width has to equal the one `sizeHint` used; another could wrap the text to a height the
  // row wasn't given.
  const ZelkaMessageLayout* layout = this->layout(row, option.rect.width());
  if (!layout) {
    painter->restore();
    return;
  }
  const QColor text = ColorsConfig::dynamicTextPrimary();
  for (const ZelkaCardLayout& card : layout->cards) {
    painter->setPen(QPen(ColorsConfig::withAlpha(primary, 0.35), 1));
    painter->setBrush(ColorsConfig::withAlpha(primary, 0.08));
    painter->drawRoundedRect(card.rect.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    zmsgIcon(*painter, card.iconKind, card.icon, primary);
    zmsgIcon(*painter, AppIcon::chevronRight, card.chevron, primary);
    painter->setPen(primary);
    painter->setFont(captionFont());
    painter->drawStaticText(card.captionAt, card.caption);
    painter->setPen(text);
    painter->setFont(titleFont());
    for (int i = 0; i < card.titleLines.size(); ++i) painter->drawStaticText(card.titleAt[i], card.titleLines[i]);
  }
  if (layout->isUser) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(primary);
    painter->drawPath(layout->outline);
  } else {
    paintZelkaAvatar(*painter, layout->avatar, primary);
    zmsgSurfaceBubble(*painter, layout->outline, layout->inner);
  }
  // The text layout is given no colour of its own and draws with the painter's pen.
  painter->setPen(layout->isUser ? QColor(Qt::white) : text);
  layout->lines->draw(painter, layout->textAt);
  painter->restore();
}

QSize ZelkaMessageDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Rows are laid out as wide as the viewport; the view asks with its own rect.
  int width = option.rect.width();
  if (auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) width = view->viewport()->width();
  // Before the view has a width, rows are measured at 360, so that they still get a usable height.
  if (width <= 0) width = 360;
  if (_model.isTyping(index.row())) return {width, typingBubbleHeight + 2 * rowGap};
  const ZelkaMessageLayout* layout = this->layout(index.row(), width);
  return {width, layout ? layout->height : 0};
}

}  // namespace tavoro
