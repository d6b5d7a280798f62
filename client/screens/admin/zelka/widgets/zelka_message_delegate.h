// The conversation's rows, painted: the bubbles with their attachment cards and the typing row.
//
// A user bubble stands at the right in the primary colour with white text; an assistant bubble at
// the left after a 28 px avatar, in the theme's surface colour with the body text colour. The
// bottom corner on the sender's side is nearly square. Bubbles are at most three quarters of the
// row's width and shrink to their text, which is shown as written (no markup, no links). The
// attachment cards stand above the bubble on the same side, one per attachment in order, tinted
// in the primary colour: icon, the label in capitals as a caption over the title (two lines at
// most, elided), a chevron at the right. The typing row is an avatar and a surface bubble with
// three primary dots that brighten in turn.
//
// A row's layout (its text shaped into lines, its cards, its bubble's outline) is kept per row and
// width, so scrolling repaints without shaping text; colours are read at paint, so a theme change
// only repaints.
#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <memory>

#include "screens/admin/zelka/zelka_chat_controller.h"
#include "widgets/shared/icons/app_icons.h"

class QTextLayout;

namespace tavoro {

class ZelkaConversationModel;

// The opacity of typing dot `dot` (0, 1, 2) at animation value `v` (0..1): each dot brightens and
// fades once per cycle, a third of a cycle after the one before, never below 0.3.
qreal zelkaTypingDotOpacity(qreal v, int dot);

// How an attachment card names its attachment: a notice by its category, anything else
// "Attached" with a paper clip.
struct ZelkaAttachmentLook {
  QString label;
  AppIcon icon = AppIcon::none;

  bool operator==(const ZelkaAttachmentLook& other) const = default;
};
ZelkaAttachmentLook zelkaAttachmentLook(const ZelkaAttachment& attachment);

// One attachment card laid out, in the row's coordinates.
struct ZelkaCardLayout {
  QRectF rect;
  QRectF icon;
  AppIcon iconKind = AppIcon::none;
  QRectF chevron;
  QStaticText caption;  // the label in capitals
  QPointF captionAt;
  QList<QStaticText> titleLines;  // at most two, the last elided
  QList<QPointF> titleAt;
};

// One bubble row laid out for one width, in the coordinates of a row at the origin.
struct ZelkaMessageLayout {
  bool isUser = false;
  int width = 0;
  int height = 0;
  QRectF avatar;  // empty for the user's bubbles
  QRectF bubble;
  QPainterPath outline;
  QPainterPath inner;  // the outline one pixel in: the assistant's fill inside its border
  QString text;  // as the message holds it
  std::shared_ptr<QTextLayout> lines;
  QPointF textAt;
  QList<ZelkaCardLayout> cards;
};

class ZelkaMessageDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int avatarSize = 28;
  static constexpr int sidePadding = 16;
  static constexpr int avatarGap = 8;
  static constexpr int rowGap = 6;  // above and below each row
  static constexpr qreal maxBubbleShare = 0.75;
  static constexpr int typingBubbleWidth = 64;
  static constexpr int typingBubbleHeight = 38;

  explicit ZelkaMessageDelegate(ZelkaConversationModel& model, QObject* parent = nullptr);

  // The fonts of the rows.
  static QFont textFont();
  static QFont captionFont();
  static QFont titleFont();

  // A bubble row laid out for `width`.
  static ZelkaMessageLayout layoutFor(const ZelkaUiMessage& message, int width);
  // The kept layout of message row `row` at `width`; null for the typing row.
  const ZelkaMessageLayout* layout(int row, int width) const;
  // Drops the kept layouts (fonts changed).
  void forget() { _layouts.clear(); }
  int keptLayouts() const { return int(_layouts.size()); }

  // The typing animation's value (0..1).
  void setTypingValue(qreal value) { _typingValue = value; }
  qreal typingValue() const { return _typingValue; }
  // The typing row's bubble, in the row's coordinates.
  static QRectF typingBubble();

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  ZelkaConversationModel& _model;
  mutable QHash<quint64, ZelkaMessageLayout> _layouts;
  qreal _typingValue = 0;
};

}  // namespace tavoro
