/*
 * Shows an invoice's payments as painted cards and turns a click on a card's button, or a key
 * activation, into a removeRequested signal; nothing is removed here. The model holds the payments
 * and, apart from them, the set of ids being removed, and the delegate reads both through item
 * roles. A change of either reaches the view as a model signal, which starts or stops one
 * animation shared by the spinning cards. Each animation step hands the delegate a new angle and
 * repaints the viewport.
 */
#include "screens/admin/billings/billing_details/billing_payment_cards.h"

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
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/lists/painted_list_view.h"

namespace tavoro {

namespace {

const QString kBillingPaymentRemoveTip = QStringLiteral("Remove payment");

// Pixel sizes inside a card. The title and the line under it stack to 38, which paint centres in
// the 64 px body.
struct BillingPaymentCardLayout {
  static constexpr int paddingX = 16;
  static constexpr int gap = 12;
  static constexpr int removeIcon = 20;
  static constexpr int spinner = 18;
  static constexpr int titleHeight = 20;
  static constexpr int lineHeight = 18;
};

}  // namespace

// An invalid date gets the dash just like a missing one.
QString billingPaymentDateText(const BillingAllocation& payment) {
  return payment.paidAt && payment.paidAt->isValid() ? FormatHelper::dateTime(payment.paidAt)
                                                     : QStringLiteral("\u2014");
}

// ---- model ------------------------------------------------------------------------------------

void BillingPaymentCardModel::setPayments(QList<BillingAllocation> payments) {
  // The reset invalidates persistent indexes, so a press begun on an old row cannot end as a click
  // on a new one. The removing ids stay, because they match by id and not by row.
  beginResetModel();
  _payments = std::move(payments);
  endResetModel();
}

void BillingPaymentCardModel::setRemoving(QSet<QString> ids) {
  if (ids == _removing) return;
  _removing = std::move(ids);
  // Without rows the last index would be row -1, hence the guard. With three payments the signal
  // covers rows 0 to 2, including rows whose state did not change.
  if (!_payments.isEmpty()) emit dataChanged(index(0), index(int(_payments.size()) - 1), {removingRole});
}

std::optional<BillingAllocation> BillingPaymentCardModel::paymentAt(int row) const {
  if (row < 0 || row >= _payments.size()) return std::nullopt;
  return _payments.at(row);
}

// Goes through the listed payments rather than testing the set for emptiness, so an id whose
// payment has left the list does not keep the ring turning.
bool BillingPaymentCardModel::anyRemoving() const {
  for (const BillingAllocation& payment : _payments)
    if (_removing.contains(payment.id.toText())) return true;
  return false;
}

int BillingPaymentCardModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is a card, and a card has no children.
  return parent.isValid() ? 0 : int(_payments.size());
}

QVariant BillingPaymentCardModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _payments.size()) return {};
  const BillingAllocation& payment = _payments.at(index.row());
  switch (role) {
    case ListRoles::automationId: return QStringLiteral("billing_payment_card_") + payment.id.toText();
    case Qt::DisplayRole:
    case methodRole: return payment.methodLabel();
    case dateRole: return billingPaymentDateText(payment);
    case amountRole: return FormatHelper::currency(payment.amount);
    case removingRole: return _removing.contains(payment.id.toText());
    case Qt::AccessibleTextRole:
      return QStringList{payment.methodLabel(), billingPaymentDateText(payment), FormatHelper::currency(payment.amount)}
          .join(QStringLiteral(", "));
    default: return {};
  }
}

// ---- delegate ---------------------------------------------------------------------------------

QRect BillingPaymentCardDelegate::surface(const QRect& row) {
  return row.adjusted(marginX, marginY, -marginX, -marginY);
}

// QRect::right() is the last pixel inside the rectangle, hence the + 1. In a 360 by 76 row at the
// origin the card's right() is 343, so the button starts at 343 - 16 + 8 - 32 + 1 = 304 and ends
// at 335, 8 px short of the card's edge; vertically it covers 22 to 53. Painting, clicks and the
// tooltip share this rectangle.
QRect BillingPaymentCardDelegate::removeButton(const QRect& row) {
  const QRect box = surface(row);
  return {box.right() - BillingPaymentCardLayout::paddingX + 8 - removeSide + 1, box.center().y() - removeSide / 2 + 1,
          removeSide, removeSide};
}

QSize BillingPaymentCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // 360 stands in while the option carries no width yet.
  return {option.rect.width() > 0 ? option.rect.width() : 360, rowHeight};
}

void BillingPaymentCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  using L = BillingPaymentCardLayout;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The icon is fetched at the device's pixel ratio to stay sharp on high-density screens.
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const QRect box = surface(option.rect);
  painter->setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter->setBrush(ColorsConfig::dynamicSurface());
  // Half a pixel inwards puts the 1 px border on pixel centres, so it is neither blurred nor cut
  // at the card's edge.
  painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

  const QRect remove = removeButton(option.rect);
  const QColor danger = StatusPalette::foreground(StatusTone::danger);
  painter->setPen(Qt::NoPen);
  if (index.data(BillingPaymentCardModel::removingRole).toBool()) {
    const QRectF ring(remove.center().x() - L::spinner / 2.0 + 0.5, remove.center().y() - L::spinner / 2.0 + 0.5,
                      L::spinner, L::spinner);
    paintSpinner(*painter, ring, ColorsConfig::dynamicPrimary(), _angle, 2);
  } else {
    // The button is tinted only in the row where the press began; the delegate serves every row,
    // so the index must be compared.
    if (_pressed.isValid() && QModelIndex(_pressed) == index) {
      painter->setBrush(ColorsConfig::withAlpha(danger, 0.12));
      painter->drawEllipse(QRectF(remove));
    }
    const QRect icon(remove.center().x() - L::removeIcon / 2 + 1, remove.center().y() - L::removeIcon / 2 + 1,
                     L::removeIcon, L::removeIcon);
    painter->drawPixmap(icon, AppIcons::pixmap(AppIcon::close, L::removeIcon, danger, ratio));
  }

  // The amount before the button, at most half the room; the method and date take the rest.
  const QFont amountFont = AppFonts::ui(15, QFont::Bold);
  const QString amount = index.data(BillingPaymentCardModel::amountRole).toString();
  const int textLeft = box.left() + L::paddingX;
  const int amountRight = remove.left() - 6;
  // The advance is rounded up and given one more pixel so that rounding cannot elide an amount
  // that fits: 57.3 becomes 59. In a 360 px row the room runs from 32 to 298, which caps the
  // amount at 133; a longer one is elided.
  const int amountWidth = std::min(std::max(0, (amountRight - textLeft) / 2),
                                   int(std::ceil(QFontMetricsF(amountFont).horizontalAdvance(amount))) + 1);
  const QRect amountRect(amountRight - amountWidth, box.top(), amountWidth, box.height());
  painter->setFont(amountFont);
  painter->setPen(ColorsConfig::dynamicTextPrimary());
  painter->drawText(amountRect, Qt::AlignRight | Qt::AlignVCenter,
                    QFontMetrics(amountFont).elidedText(amount, Qt::ElideRight, amountWidth));

  // With the amount at its 133 px cap, the texts keep 165 - 12 - 32 = 121 px. A very narrow row
  // gives 0 rather than a negative width.
  const int width = std::max(0, amountRect.left() - L::gap - textLeft);
  int y = box.top() + (box.height() - L::titleHeight - L::lineHeight) / 2;
  const QFont titleFont = AppFonts::ui(14, QFont::DemiBold);
  painter->setFont(titleFont);
  painter->drawText(QRect(textLeft, y, width, L::titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(titleFont).elidedText(index.data(BillingPaymentCardModel::methodRole).toString(),
                                                       Qt::ElideRight, width));
  y += L::titleHeight;
  const QFont lineFont = AppFonts::ui(12, QFont::Normal);
  painter->setFont(lineFont);
  painter->setPen(ColorsConfig::dynamicTextSecondary());
  painter->drawText(QRect(textLeft, y, width, L::lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(lineFont).elidedText(index.data(BillingPaymentCardModel::dateRole).toString(),
                                                      Qt::ElideRight, width));
  painter->restore();
}

// A click needs a left press and a release on the same row's button, with less than the drag
// distance between them. Returning true consumes the event; presses elsewhere on the card return
// false and are left to the view.
bool BillingPaymentCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) {
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  const QPoint at = mouse->position().toPoint();
  const bool onButton =
      removeButton(option.rect).contains(at) && !index.data(BillingPaymentCardModel::removingRole).toBool();
  // A double-click counts as a press, since Qt sends it in place of the second press. A press off
  // the button clears the remembered row, so a later release cannot complete an older press.
  if (type != QEvent::MouseButtonRelease) {
    _pressed = onButton ? QPersistentModelIndex(index) : QPersistentModelIndex();
    _pressedAt = at;
    return onButton;
  }
  const bool click = onButton && _pressed.isValid() && QModelIndex(_pressed) == index &&
                     (at - _pressedAt).manhattanLength() < QApplication::startDragDistance();
  // Forgotten before the signal goes out, so the row is no longer marked as pressed while the
  // receivers run.
  _pressed = QPersistentModelIndex();
  if (!click) return false;
  emit removeClicked(index.row());
  return true;
}

bool BillingPaymentCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                           const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip && view && removeButton(option.rect).contains(event->pos()) &&
      !index.data(BillingPaymentCardModel::removingRole).toBool()) {
    QToolTip::showText(event->globalPos(), kBillingPaymentRemoveTip, view->viewport());
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// ---- view -------------------------------------------------------------------------------------

BillingPaymentListView::BillingPaymentListView(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("billing_payments_list"));
  setAccessibleName(QStringLiteral("Payments"));
  _model = new BillingPaymentCardModel(this);
  setModel(_model);
  _delegate = new BillingPaymentCardDelegate(this);
  setItemDelegate(_delegate);
  kit::PaintedListKeys keys;
  keys.radius = BillingPaymentCardDelegate::radius;
  keys.inset = QMargins(BillingPaymentCardDelegate::marginX, BillingPaymentCardDelegate::marginY,
                        BillingPaymentCardDelegate::marginX, BillingPaymentCardDelegate::marginY);
  // Key activation does not pass through the delegate's checks; request makes its own test for a
  // running removal.
  keys.activate = [this](const QModelIndex& index) { request(index.row()); };
  kit::PaintedListOptions options;
  options.verticalScrollBar = false;
  options.keys = std::move(keys);
  kit::setUpPaintedList(this, options);
  setUniformItemSizes(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  _spin = new QVariantAnimation(this);
  _spin->setStartValue(0.0);
  _spin->setEndValue(360.0);
  _spin->setDuration(900);  // one turn of the ring
  // A loop count of -1 repeats until stop() is called, which followRemovals does.
  _spin->setLoopCount(-1);
  connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _delegate->setSpinnerAngle(value.toDouble());
    viewport()->update();
  });
  connect(_delegate, &BillingPaymentCardDelegate::removeClicked, this, &BillingPaymentListView::request);
  // A reset can change both the number of rows and whether a listed payment is being removed, so
  // the height and the animation are both brought up to date.
  connect(_model, &QAbstractItemModel::modelReset, this, [this] {
    fit();
    followRemovals();
  });
  connect(_model, &QAbstractItemModel::dataChanged, this, &BillingPaymentListView::followRemovals);
  fit();
}

bool BillingPaymentListView::isSpinning() const { return _spin->state() == QAbstractAnimation::Running; }

// The fixed height shows every row without inner scrolling: three payments take 3 * 76 = 228 px
// plus the frame. It must run again whenever the row count changes.
void BillingPaymentListView::fit() {
  setFixedHeight(_model->rowCount() * BillingPaymentCardDelegate::rowHeight + 2 * frameWidth());
}

// Starts the animation only when it is idle, so a second removal does not throw the turning ring
// back to 0 degrees. The final update repaints the cards even when the animation's state stays the
// same.
void BillingPaymentListView::followRemovals() {
  if (_model->anyRemoving()) {
    if (!isSpinning()) _spin->start();
  } else if (isSpinning()) {
    _spin->stop();
  }
  viewport()->update();
}

// Mouse and keyboard both end here. A row out of range or already being removed is ignored, and
// the signal carries a local copy of the payment, which stays valid if a receiver resets the
// model.
void BillingPaymentListView::request(int row) {
  const std::optional<BillingAllocation> payment = _model->paymentAt(row);
  if (!payment || _model->index(row).data(BillingPaymentCardModel::removingRole).toBool()) return;
  emit removeRequested(*payment);
}

}  // namespace tavoro
