/*
 * Paints payments as cards in a single list view and reports which row's removal was asked for.
 * `paymentCardOf` turns a payment into texts, the model serves them by role, and the delegate
 * draws them and handles the mouse within the geometry its look sets. A look that removes sends
 * button clicks and keys through the view's `request`, which drops rows already being removed. The
 * set of ids given to `setRemoving` decides which cards show a ring, and the view runs one
 * animation whose angle they share.
 */
#include "screens/admin/order_page/payment_cards.h"
#include "widgets/shared/fonts/app_fonts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVariantAnimation>

#include <cmath>

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"

namespace tavoro {

namespace {

const QString kPaymentCardNoValue = QStringLiteral("\u2014");
const QString kPaymentCardRemoveTip = QStringLiteral("Remove payment");

// The card's parts that all looks share, from the surface's edges.
struct PaymentCardLayout {
  static constexpr int tile = 40;
  static constexpr int tileRadius = 10;
  static constexpr int tileIcon = 22;
  static constexpr int gap = 12;
  static constexpr int chevron = 20;
  static constexpr int removeIcon = 20;
  static constexpr int spinner = 18;
  static constexpr int titleHeight = 20;
};

}  // namespace

QString paymentCardDateText(const std::optional<QDateTime>& paidAt) {
  // A date that is present but invalid gets the dash as well, so the formatter sees valid dates
  // only.
  return paidAt && paidAt->isValid() ? FormatHelper::dateTime(paidAt) : kPaymentCardNoValue;
}

QString paymentCardMethodText(const std::optional<QString>& method) {
  const QString text = method.value_or(QString()).trimmed();
  return text.isEmpty() ? kPaymentCardNoValue : text;
}

// A blank reference becomes an empty string rather than a bare "Ref ", since the painter and the
// accessible text test for emptiness to leave that line out.
PaymentCard paymentCardOf(const OrderPayment& payment) {
  const QString reference = payment.referenceNumber.value_or(QString()).trimmed();
  return {payment.id.toText(), paymentCardMethodText(payment.paymentMethod), paymentCardDateText(payment.paidAt),
          reference.isEmpty() ? QString() : QStringLiteral("Ref ") + reference, FormatHelper::currency(payment.amount)};
}

// ---- looks --------------------------------------------------------------------------------------

int PaymentCardLook::rowHeight() const { return bodyHeight + 2 * PaymentCardDelegate::marginY; }

PaymentCardLook PaymentCardLook::storeOrder() {
  PaymentCardLook look;
  look.listName = QStringLiteral("order_payments_list");
  look.idPrefix = QStringLiteral("order_payment_card_");
  return look;
}

PaymentCardLook PaymentCardLook::customerOrder() {
  PaymentCardLook look;
  look.listName = QStringLiteral("customer_order_payments_list");
  look.idPrefix = QStringLiteral("customer_order_payment_card_");
  look.end = End::removeBin;
  // With the delegate's margin of 6 above and below, the row is 80 + 12 = 92 high.
  look.bodyHeight = 80;
  look.titleWeight = QFont::Bold;
  return look;
}

PaymentCardLook PaymentCardLook::invoice() {
  PaymentCardLook look;
  look.listName = QStringLiteral("billing_payments_list");
  look.idPrefix = QStringLiteral("billing_payment_card_");
  look.end = End::removeClose;
  look.tile = false;
  // A full card still fits: title 20 and two lines of 18 make 56 of the 64.
  look.bodyHeight = 64;
  look.paddingX = 16;
  look.lineHeight = 18;
  return look;
}

// ---- model --------------------------------------------------------------------------------------

PaymentCardModel::PaymentCardModel(QString idPrefix, QObject* parent)
    : QAbstractListModel(parent), _idPrefix(std::move(idPrefix)) {}

// Leaves `_removing` as it is, so a reloaded card whose id is still in the set shows its ring at
// once. The reset also invalidates persistent indexes, among them a press the delegate remembers,
// and makes the view refit its height.
void PaymentCardModel::setCards(QList<PaymentCard> cards) {
  beginResetModel();
  _cards = std::move(cards);
  endResetModel();
}

void PaymentCardModel::setRemoving(QSet<QString> ids) {
  // An unchanged set emits nothing and so causes no repaint.
  if (ids == _removing) return;
  _removing = std::move(ids);
  // The whole range is reported instead of working out which rows changed. An empty list has no
  // first or last row to name, hence the test.
  if (!_cards.isEmpty()) emit dataChanged(index(0), index(int(_cards.size()) - 1), {removingRole});
}

// Goes by the cards, not by the set's size: an id whose card has left the list must not keep the
// animation running.
bool PaymentCardModel::anyRemoving() const {
  for (const PaymentCard& card : _cards)
    if (_removing.contains(card.id)) return true;
  return false;
}

// A flat list: a valid parent is itself a row and has no children.
int PaymentCardModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_cards.size()); }

QVariant PaymentCardModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _cards.size()) return {};
  const PaymentCard& card = _cards.at(index.row());
  switch (role) {
    case ListRoles::automationId: return _idPrefix + card.id;
    case Qt::DisplayRole:
    case methodRole: return card.method;
    case dateRole: return card.date;
    case referenceRole: return card.reference;
    case amountRole: return card.amount;
    case removingRole: return _removing.contains(card.id);
    case Qt::AccessibleTextRole: {
      QStringList texts{card.method, card.date};
      // Left out when empty, or the joined text would hold two commas in a row.
      if (!card.reference.isEmpty()) texts << card.reference;
      texts << card.amount;
      return texts.join(QStringLiteral(", "));
    }
    default: return {};
  }
}

QHash<int, QByteArray> PaymentCardModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, "automationId");
  names.insert(methodRole, "method");
  names.insert(dateRole, "date");
  names.insert(referenceRole, "reference");
  names.insert(amountRole, "amount");
  names.insert(removingRole, "removing");
  return names;
}

// ---- delegate -----------------------------------------------------------------------------------

PaymentCardDelegate::PaymentCardDelegate(PaymentCardLook look, QObject* parent)
    : QStyledItemDelegate(parent), _look(std::move(look)) {}

// A row of 360 by 88 at the origin gives a surface of 328 by 76 at (16, 6).
QRect PaymentCardDelegate::surface(const QRect& row) { return row.adjusted(marginX, marginY, -marginX, -marginY); }

QRect PaymentCardDelegate::removeButton(const QRect& row) {
  // 8 from the surface's right edge, centred.
  const QRect box = surface(row);
  // `QRect::right()` is the last pixel inside, hence the + 1. In a row of 360 by 88 the surface
  // spans x 16 to 343 and the button 304 to 335, which leaves 8 pixels. Painting, clicks and the
  // tooltip all use this rect, so they stay aligned.
  return {box.right() - 8 - removeSide + 1, box.center().y() - removeSide / 2 + 1, removeSide, removeSide};
}

QSize PaymentCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The fallback width serves a call made before the option has a rect; the height never depends
  // on the row's content.
  return {option.rect.width() > 0 ? option.rect.width() : 360, rowHeight()};
}

void PaymentCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  using L = PaymentCardLayout;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // Icons are requested at the device's pixel ratio so that they stay sharp on a scaled screen.
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const QRect box = surface(option.rect);
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  painter->setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter->setBrush(ColorsConfig::dynamicSurface());
  // The half-pixel inset puts the middle of the 1 wide pen on pixel centres, so the straight edges
  // stay crisp and inside the surface.
  painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  // Only a card that is a tap target as a whole gets the tint; with a remove button the rest of
  // the card does nothing on a click.
  if (!_look.removes() && option.state.testFlag(QStyle::State_MouseOver)) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(ColorsConfig::withAlpha(primary, 0.04));
    painter->drawRoundedRect(QRectF(box), radius, radius);
  }

  painter->setPen(Qt::NoPen);
  int textLeft = box.left() + _look.paddingX;
  if (_look.tile) {
    const QRect tile(textLeft, box.center().y() - L::tile / 2 + 1, L::tile, L::tile);
    painter->setBrush(ColorsConfig::withAlpha(primary, kit::isDark() ? 0.18 : 0.10));
    painter->drawRoundedRect(QRectF(tile), L::tileRadius, L::tileRadius);
    const QRect glyph(tile.center().x() - L::tileIcon / 2 + 1, tile.center().y() - L::tileIcon / 2 + 1, L::tileIcon,
                      L::tileIcon);
    painter->drawPixmap(glyph, AppIcons::pixmap(AppIcon::payments, L::tileIcon, primary, ratio));
    // Without a tile the texts start at the padding itself. With the store's look at row width 360
    // the tile spans 30 to 69 and the texts start at 82.
    textLeft = tile.right() + 1 + L::gap;
  }

  // Right end: the chevron or the remove button (or its ring); the amount before it.
  int amountRight = 0;
  if (!_look.removes()) {
    const QRect chevron(box.right() - _look.paddingX - L::chevron + 1, box.center().y() - L::chevron / 2 + 1,
                        L::chevron, L::chevron);
    painter->drawPixmap(chevron, AppIcons::pixmap(AppIcon::chevronRight, L::chevron, muted, ratio));
    amountRight = chevron.left() - 6;
  } else {
    const QRect remove = removeButton(option.rect);
    const QColor danger = StatusPalette::foreground(StatusTone::danger);
    // The ring replaces the button, and `editorEvent` and `helpEvent` test the same role, so what
    // looks inactive is inactive.
    if (index.data(PaymentCardModel::removingRole).toBool()) {
      const QRectF ring(remove.center().x() - L::spinner / 2.0 + 0.5, remove.center().y() - L::spinner / 2.0 + 0.5,
                        L::spinner, L::spinner);
      paintSpinner(*painter, ring, primary, _angle, 2);
    } else {
      if (_pressed.isValid() && QModelIndex(_pressed) == index) {
        painter->setBrush(ColorsConfig::withAlpha(danger, 0.12));
        painter->drawEllipse(QRectF(remove));
      }
      const QRect icon(remove.center().x() - L::removeIcon / 2 + 1, remove.center().y() - L::removeIcon / 2 + 1,
                       L::removeIcon, L::removeIcon);
      const AppIcon glyph = _look.end == PaymentCardLook::End::removeBin ? AppIcon::deleteBin : AppIcon::close;
      painter->drawPixmap(icon, AppIcons::pixmap(glyph, L::removeIcon, danger, ratio));
    }
    amountRight = remove.left() - 6;
  }
  // The amount takes at most half the room; the method and date the rest.
  const QFont amountFont = AppFonts::ui(15, QFont::Bold);
  const QString amount = index.data(PaymentCardModel::amountRole).toString();
  // In the store's look at row width 360 the texts start at 82 and the chevron at 310, so the
  // amount ends at 304 and may take (304 - 82) / 2 = 111. The clamp keeps a very narrow row from
  // giving a negative width.
  const int amountRoom = std::max(0, (amountRight - textLeft) / 2);
  // Rounding up and adding one keeps a fractional advance from eliding an amount that would fit.
  const int amountWidth = std::min(amountRoom, int(std::ceil(QFontMetricsF(amountFont).horizontalAdvance(amount))) + 1);
  const QRect amountRect(amountRight - amountWidth, box.top(), amountWidth, box.height());
  painter->setFont(amountFont);
  // This pen also serves the method below; it changes to the muted colour only before the date.
  painter->setPen(ColorsConfig::dynamicTextPrimary());
  painter->drawText(amountRect, Qt::AlignRight | Qt::AlignVCenter,
                    QFontMetrics(amountFont).elidedText(amount, Qt::ElideRight, amountWidth));

  // The text column, centred on the card.
  const QString reference = index.data(PaymentCardModel::referenceRole).toString();
  const int lineHeight = _look.lineHeight;
  // The height follows the lines really drawn, so a card without a reference is still centred. In
  // the store's look that is 37 of 76, starting 19 down, against 54 and 11 with a reference.
  const int lines = L::titleHeight + lineHeight + (reference.isEmpty() ? 0 : lineHeight);
  const int width = std::max(0, amountRect.left() - L::gap - textLeft);
  int y = box.top() + (box.height() - lines) / 2;
  const QFont titleFont = AppFonts::ui(14, _look.titleWeight);
  painter->setFont(titleFont);
  painter->drawText(QRect(textLeft, y, width, L::titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(titleFont).elidedText(index.data(PaymentCardModel::methodRole).toString(),
                                                       Qt::ElideRight, width));
  y += L::titleHeight;
  const QFont lineFont = AppFonts::ui(12, QFont::Normal);
  const QFontMetrics lineMetrics(lineFont);
  painter->setFont(lineFont);
  painter->setPen(muted);
  painter->drawText(QRect(textLeft, y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    lineMetrics.elidedText(index.data(PaymentCardModel::dateRole).toString(), Qt::ElideRight, width));
  if (!reference.isEmpty()) {
    y += lineHeight;
    painter->drawText(QRect(textLeft, y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      lineMetrics.elidedText(reference, Qt::ElideRight, width));
  }
  painter->restore();
}

// Tracks a left click on the remove button across press and release. True means the event is used
// up here; false is returned for anything outside the button, and for a look without one, which
// relies on the view's own `clicked`.
bool PaymentCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
  if (!_look.removes()) return false;
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  const QPoint at = mouse->position().toPoint();
  // A removal that runs shows its ring, which takes no click.
  const bool onButton = removeButton(option.rect).contains(at) && !index.data(PaymentCardModel::removingRole).toBool();
  // Qt delivers the second press of a fast pair as a double click, so it has to arm the button
  // like a first press. A press elsewhere clears the remembered row.
  if (type != QEvent::MouseButtonRelease) {
    _pressed = onButton ? QPersistentModelIndex(index) : QPersistentModelIndex();
    _pressedAt = at;
    return onButton;
  }
  // The release must hit the button of the row that was pressed, and within the drag distance. The
  // persistent index follows its row if others move, and turns invalid if the row goes.
  const bool click = onButton && _pressed.isValid() && QModelIndex(_pressed) == index &&
                     (at - _pressedAt).manhattanLength() < QApplication::startDragDistance();
  // Forgotten before the signal goes out, so a slot that changes the model finds no press pending.
  _pressed = QPersistentModelIndex();
  if (!click) return false;
  emit removeClicked(index.row());
  return true;
}

bool PaymentCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  // Over a ring or elsewhere on the card the base class decides about the tooltip.
  if (_look.removes() && event->type() == QEvent::ToolTip && view && removeButton(option.rect).contains(event->pos()) &&
      !index.data(PaymentCardModel::removingRole).toBool()) {
    QToolTip::showText(event->globalPos(), kPaymentCardRemoveTip, view->viewport());
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// ---- view ---------------------------------------------------------------------------------------

PaymentCardListView::PaymentCardListView(PaymentCardLook look, QWidget* parent) : QListView(parent) {
  setObjectName(look.listName);
  setAccessibleName(QStringLiteral("Payments"));
  // Read now because `look` is moved into the delegate below; the names taken from it must be used
  // before that too.
  const bool removes = look.removes();
  _model = new PaymentCardModel(look.idPrefix, this);
  setModel(_model);
  _delegate = new PaymentCardDelegate(std::move(look), this);
  setItemDelegate(_delegate);
  kit::PaintedListKeys keys;
  keys.radius = PaymentCardDelegate::radius;
  keys.inset = QMargins(PaymentCardDelegate::marginX, PaymentCardDelegate::marginY, PaymentCardDelegate::marginX,
                        PaymentCardDelegate::marginY);
  kit::PaintedListOptions options;
  options.verticalScrollBar = false;
  if (removes) {
    // The keyboard's way to the card's one action.
    keys.activate = [this](const QModelIndex& index) { request(index.row()); };
  } else {
    // Every card opens its payment.
    options.tracksMouse = true;
    options.hover = true;
  }
  options.keys = std::move(keys);
  kit::setUpPaintedList(this, options);
  // `sizeHint` gives the same height for each row, so the view may measure one and reuse it.
  setUniformItemSizes(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (!removes) viewport()->setCursor(Qt::PointingHandCursor);

  _spin = new QVariantAnimation(this);
  _spin->setStartValue(0.0);
  _spin->setEndValue(360.0);
  _spin->setDuration(900);  // one turn of the ring
  // Loops without end; `followRemovals` is what stops it.
  _spin->setLoopCount(-1);
  connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    // The delegate has no widget to repaint, so the view stores the angle there and then redraws
    // its viewport.
    _delegate->setSpinnerAngle(value.toDouble());
    viewport()->update();
  });

  connect(_delegate, &PaymentCardDelegate::removeClicked, this, &PaymentCardListView::request);
  // New cards can change both the height and whether a listed id is on show, so both are worked
  // out again.
  connect(_model, &QAbstractItemModel::modelReset, this, [this] {
    fit();
    followRemovals();
  });
  connect(_model, &QAbstractItemModel::dataChanged, this, &PaymentCardListView::followRemovals);
  fit();
}

bool PaymentCardListView::isSpinning() const { return _spin->state() == QAbstractAnimation::Running; }

// Three cards of the store's look need 3 * 88 = 264 plus the frame on both sides. An empty list
// shrinks to the frame alone.
void PaymentCardListView::fit() { setFixedHeight(_model->rowCount() * _delegate->rowHeight() + 2 * frameWidth()); }

// Runs after a reset and after a change of the removing set. A ring already turning is not
// restarted, so its angle does not jump when another removal joins.
void PaymentCardListView::followRemovals() {
  if (_model->anyRemoving()) {
    if (!isSpinning()) _spin->start();
  } else if (isSpinning()) {
    _spin->stop();
  }
  // Needed when the last removal ends too: no further tick comes to replace the ring with the
  // button.
  viewport()->update();
}

// Mouse and keyboard meet here. The delegate already ignores clicks on a ring, but a key press has
// not been checked, so this test keeps it from asking twice for one payment.
void PaymentCardListView::request(int row) {
  if (row < 0 || row >= _model->rowCount() || _model->index(row).data(PaymentCardModel::removingRole).toBool()) return;
  emit removeRequested(row);
}

}  // namespace tavoro
