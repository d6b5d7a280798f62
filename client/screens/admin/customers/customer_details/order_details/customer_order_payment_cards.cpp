/*
 * Paints payments as cards and turns a click or key press on a card into a request to remove that
 * payment; nothing here removes one. Payments and the ids being removed enter through the model,
 * the delegate reads them back as ready-made texts through the roles, and a click leaves it as a
 * row number that the view resolves to a payment. The model's removing state decides everything
 * about a running removal: which glyph is painted, whether clicks and tooltips work and whether
 * the animation runs. Payments and ids may be set in either order, because a reset checks the ids
 * again.
 */
#include "screens/admin/customers/customer_details/order_details/customer_order_payment_cards.h"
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

const QString kCustomerPaymentNoValue = QStringLiteral("\u2014");
const QString kCustomerPaymentRemoveTip = QStringLiteral("Remove payment");

// The card's parts, from the surface's edges.
struct CustomerPaymentCardLayout {
  static constexpr int paddingX = 14;
  static constexpr int tile = 40;
  static constexpr int tileRadius = 10;
  static constexpr int tileIcon = 22;
  static constexpr int gap = 12;
  static constexpr int removeIcon = 20;
  static constexpr int spinner = 18;
  // The text lines have fixed heights instead of font metrics, so a card with a reference takes 20
  // + 17 + 17 = 54 px of its 80 px body and one without takes 37.
  static constexpr int titleHeight = 20;
  static constexpr int lineHeight = 17;
};

}  // namespace

// A missing date and a present but invalid one both give the dash, so the formatter is called only
// with a date it can print.
QString customerOrderPaymentDateText(const OrderPayment& payment) {
  return payment.paidAt && payment.paidAt->isValid() ? FormatHelper::dateTime(payment.paidAt) : kCustomerPaymentNoValue;
}

QString customerOrderPaymentMethodText(const OrderPayment& payment) {
  const QString method = payment.paymentMethod.value_or(QString()).trimmed();
  return method.isEmpty() ? kCustomerPaymentNoValue : method;
}

// ---- model ------------------------------------------------------------------------------------

void CustomerOrderPaymentModel::setPayments(QList<OrderPayment> payments) {
  // The reset invalidates persistent indexes, so a press begun on an old card cannot end as a
  // click on a new one. It also fires modelReset, on which the view sets its height again and
  // rechecks the ring.
  beginResetModel();
  _payments = std::move(payments);
  endResetModel();
}

void CustomerOrderPaymentModel::setRemoving(QSet<QString> ids) {
  // An unchanged set emits nothing, which spares the view a needless repaint.
  if (ids == _removing) return;
  _removing = std::move(ids);
  // The signal covers all rows because the set does not tell which of them changed. An empty list
  // has no valid first or last index to send; the next setPayments brings the ids into effect.
  if (!_payments.isEmpty()) emit dataChanged(index(0), index(int(_payments.size()) - 1), {removingRole});
}

// Returns a copy, which stays valid when the payments are replaced later; a row out of range gives
// nullopt.
std::optional<OrderPayment> CustomerOrderPaymentModel::paymentAt(int row) const {
  if (row < 0 || row >= _payments.size()) return std::nullopt;
  return _payments.at(row);
}

// Looks only at payments in the list, so an id whose payment has already gone does not keep the
// ring turning.
bool CustomerOrderPaymentModel::anyRemoving() const {
  for (const OrderPayment& payment : _payments)
    if (_removing.contains(payment.id.toText())) return true;
  return false;
}

// A flat list has no children, so a valid parent must answer 0.
int CustomerOrderPaymentModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_payments.size());
}

QVariant CustomerOrderPaymentModel::data(const QModelIndex& index, int role) const {
  // The upper bound guards against an index kept from a longer list.
  if (!index.isValid() || index.row() >= _payments.size()) return {};
  const OrderPayment& payment = _payments.at(index.row());
  const QString reference = payment.referenceNumber.value_or(QString()).trimmed();
  switch (role) {
    case ListRoles::automationId: return QStringLiteral("customer_order_payment_card_") + payment.id.toText();
    case Qt::DisplayRole:
    case methodRole: return customerOrderPaymentMethodText(payment);
    case dateRole: return customerOrderPaymentDateText(payment);
    case referenceRole: return reference.isEmpty() ? QString() : QStringLiteral("Ref ") + reference;
    case amountRole: return FormatHelper::currency(payment.amount);
    case removingRole: return _removing.contains(payment.id.toText());
    // Reads the card from left to right and top to bottom except for the amount, which comes last:
    // "GCash, Mar 5, 2026 9:30 AM, Ref GC-1, ₱150.00". A blank reference is left out, so no empty
    // item stands between commas.
    case Qt::AccessibleTextRole: {
      QStringList texts{customerOrderPaymentMethodText(payment), customerOrderPaymentDateText(payment)};
      if (!reference.isEmpty()) texts << QStringLiteral("Ref ") + reference;
      texts << FormatHelper::currency(payment.amount);
      return texts.join(QStringLiteral(", "));
    }
    default: return {};
  }
}

QHash<int, QByteArray> CustomerOrderPaymentModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, "automationId");
  names.insert(methodRole, "method");
  names.insert(dateRole, "date");
  names.insert(referenceRole, "reference");
  names.insert(amountRole, "amount");
  names.insert(removingRole, "removing");
  return names;
}

// ---- delegate ---------------------------------------------------------------------------------

QRect CustomerOrderPaymentDelegate::surface(const QRect& row) {
  return row.adjusted(marginX, marginY, -marginX, -marginY);
}

QRect CustomerOrderPaymentDelegate::removeButton(const QRect& row) {
  // The button reaches 6 px into the right padding, because its 20 px icon sits 6 px inside the 32
  // px square; so the icon, not the square, keeps the 14 px padding. In a row 360 wide the card
  // ends at x 343, the button covers 304 to 335 and the icon ends at 329. The + 1 terms make up
  // for QRect's right() and center(), which are one pixel short of the true edge and of the middle
  // of an even size. Painting, clicks and tooltips share this rect and must keep doing so.
  const QRect box = surface(row);
  return {box.right() - CustomerPaymentCardLayout::paddingX + 6 - removeSide + 1, box.center().y() - removeSide / 2 + 1,
          removeSide, removeSide};
}

QSize CustomerOrderPaymentDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The height is the same for every row, which the view's uniform item sizes and its height sum
  // depend on; 360 stands in only while the option has no width.
  return {option.rect.width() > 0 ? option.rect.width() : 360, rowHeight};
}

void CustomerOrderPaymentDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  using L = CustomerPaymentCardLayout;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const QRect box = surface(option.rect);
  const QColor primary = ColorsConfig::dynamicPrimary();
  painter->setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter->setBrush(ColorsConfig::dynamicSurface());
  // The 1 px outline is centred on its path, so half a pixel of inset keeps the whole stroke
  // inside the card and sharp.
  painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

  const QRect tile(box.left() + L::paddingX, box.center().y() - L::tile / 2 + 1, L::tile, L::tile);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ColorsConfig::withAlpha(primary, kit::isDark() ? 0.18 : 0.10));
  painter->drawRoundedRect(QRectF(tile), L::tileRadius, L::tileRadius);
  const QRect glyph(tile.center().x() - L::tileIcon / 2 + 1, tile.center().y() - L::tileIcon / 2 + 1, L::tileIcon,
                    L::tileIcon);
  painter->drawPixmap(glyph, AppIcons::pixmap(AppIcon::payments, L::tileIcon, primary, ratio));

  // Right end: the remove button (or its ring), and the amount before it.
  const QRect remove = removeButton(option.rect);
  const QColor danger = StatusPalette::foreground(StatusTone::danger);
  // The ring replaces the bin icon in the same square, so the amount and the texts do not move
  // when a removal starts or ends.
  if (index.data(CustomerOrderPaymentModel::removingRole).toBool()) {
    const QRectF ring(remove.center().x() - L::spinner / 2.0 + 0.5, remove.center().y() - L::spinner / 2.0 + 0.5,
                      L::spinner, L::spinner);
    paintSpinner(*painter, ring, primary, _angle, 2);
  } else {
    // The pressed mark relies on the pen still being off from the tile, so it has no outline.
    if (_pressed.isValid() && QModelIndex(_pressed) == index) {
      painter->setBrush(ColorsConfig::withAlpha(danger, 0.12));
      painter->drawEllipse(QRectF(remove));
    }
    const QRect icon(remove.center().x() - L::removeIcon / 2 + 1, remove.center().y() - L::removeIcon / 2 + 1,
                     L::removeIcon, L::removeIcon);
    painter->drawPixmap(icon, AppIcons::pixmap(AppIcon::deleteBin, L::removeIcon, danger, ratio));
  }

  const QFont amountFont = AppFonts::ui(15, QFont::Bold);
  const QString amount = index.data(CustomerOrderPaymentModel::amountRole).toString();
  const int textLeft = tile.right() + 1 + L::gap;
  const int amountRight = remove.left() - 6;
  // The amount gets at most half the room between tile and button, so a long one cannot push out
  // the method. In a 360 px row that is (298 - 82) / 2 = 108 px; a wider amount is elided.
  const int amountRoom = std::max(0, (amountRight - textLeft) / 2);
  // Rounding up and adding one pixel keeps integer font metrics from eliding an amount that just
  // fits.
  const int amountWidth =
      std::min(amountRoom, int(std::ceil(QFontMetricsF(amountFont).horizontalAdvance(amount))) + 1);
  const QRect amountRect(amountRight - amountWidth, box.top(), amountWidth, box.height());
  painter->setFont(amountFont);
  painter->setPen(ColorsConfig::dynamicTextPrimary());
  painter->drawText(amountRect, Qt::AlignRight | Qt::AlignVCenter,
                    QFontMetrics(amountFont).elidedText(amount, Qt::ElideRight, amountWidth));

  // The text column, centred on the card.
  const QString reference = index.data(CustomerOrderPaymentModel::referenceRole).toString();
  const int lines = L::titleHeight + L::lineHeight + (reference.isEmpty() ? 0 : L::lineHeight);
  // The texts get what the amount leaves: with an amount 60 px wide, 238 - 12 - 82 = 144 px. A
  // very narrow row gives 0 instead of a negative width.
  const int width = std::max(0, amountRect.left() - L::gap - textLeft);
  int y = box.top() + (box.height() - lines) / 2;
  const QFont titleFont = AppFonts::ui(14, QFont::Bold);
  painter->setFont(titleFont);
  // The title is drawn with the primary text pen set for the amount; the secondary pen comes only
  // after it.
  painter->drawText(QRect(textLeft, y, width, L::titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(titleFont).elidedText(index.data(CustomerOrderPaymentModel::methodRole).toString(),
                                                       Qt::ElideRight, width));
  y += L::titleHeight;
  const QFont lineFont = AppFonts::ui(12, QFont::Normal);
  const QFontMetrics lineMetrics(lineFont);
  painter->setFont(lineFont);
  painter->setPen(ColorsConfig::dynamicTextSecondary());
  painter->drawText(QRect(textLeft, y, width, L::lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    lineMetrics.elidedText(index.data(CustomerOrderPaymentModel::dateRole).toString(), Qt::ElideRight,
                                           width));
  if (!reference.isEmpty()) {
    y += L::lineHeight;
    painter->drawText(QRect(textLeft, y, width, L::lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      lineMetrics.elidedText(reference, Qt::ElideRight, width));
  }
  painter->restore();
}

// A click is a left press and a release on the same row's button. The press stores the row and the
// point, and the release compares both, then forgets the row.
bool CustomerOrderPaymentDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) {
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  const QPoint at = mouse->position().toPoint();
  // A removal that runs shows its ring, which takes no click.
  const bool onButton =
      removeButton(option.rect).contains(at) && !index.data(CustomerOrderPaymentModel::removingRole).toBool();
  // The second press of a fast pair arrives as a double click, so it counts as a press too; a
  // press elsewhere clears the stored row.
  if (type != QEvent::MouseButtonRelease) {
    _pressed = onButton ? QPersistentModelIndex(index) : QPersistentModelIndex();
    _pressedAt = at;
    return onButton;
  }
  // The pointer may stray a little: with a drag distance of 10, a move of 3 px across and 4 px
  // down measures 7 and still counts.
  const bool click = onButton && _pressed.isValid() && QModelIndex(_pressed) == index &&
                     (at - _pressedAt).manhattanLength() < QApplication::startDragDistance();
  // Cleared before the signal, so a slot that changes the model or opens a dialog finds no press
  // pending.
  _pressed = QPersistentModelIndex();
  if (!click) return false;
  emit removeClicked(index.row());
  return true;
}

bool CustomerOrderPaymentDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                             const QStyleOptionViewItem& option, const QModelIndex& index) {
  // The tip belongs to the button alone and stays away while the ring is shown; other help events
  // go to the base class.
  if (event->type() == QEvent::ToolTip && view && removeButton(option.rect).contains(event->pos()) &&
      !index.data(CustomerOrderPaymentModel::removingRole).toBool()) {
    QToolTip::showText(event->globalPos(), kCustomerPaymentRemoveTip, view->viewport());
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// ---- view -------------------------------------------------------------------------------------

CustomerOrderPaymentListView::CustomerOrderPaymentListView(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("customer_order_payments_list"));
  setAccessibleName(QStringLiteral("Payments"));
  _model = new CustomerOrderPaymentModel(this);
  setModel(_model);
  _delegate = new CustomerOrderPaymentDelegate(this);
  setItemDelegate(_delegate);
  // Radius and inset repeat the card's own shape from surface() and paint(), so they must change
  // together.
  kit::PaintedListKeys keys;
  keys.radius = CustomerOrderPaymentDelegate::radius;
  keys.inset = QMargins(CustomerOrderPaymentDelegate::marginX, CustomerOrderPaymentDelegate::marginY,
                        CustomerOrderPaymentDelegate::marginX, CustomerOrderPaymentDelegate::marginY);
  // The keyboard's way to the card's one action.
  keys.activate = [this](const QModelIndex& index) { request(index.row()); };
  kit::PaintedListOptions options;
  options.verticalScrollBar = false;
  options.keys = std::move(keys);
  kit::setUpPaintedList(this, options);
  setUniformItemSizes(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  _spin = new QVariantAnimation(this);
  // 0 and 360 degrees look the same, so the endless loop shows no jump between turns.
  _spin->setStartValue(0.0);
  _spin->setEndValue(360.0);
  _spin->setDuration(900);  // one turn of the ring
  _spin->setLoopCount(-1);
  connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _delegate->setSpinnerAngle(value.toDouble());
    viewport()->update();
  });

  connect(_delegate, &CustomerOrderPaymentDelegate::removeClicked, this, &CustomerOrderPaymentListView::request);
  // A reset can change both the number of rows and whether a listed payment is being removed,
  // while dataChanged here concerns only the second.
  connect(_model, &QAbstractItemModel::modelReset, this, [this] {
    fit();
    followRemovals();
  });
  connect(_model, &QAbstractItemModel::dataChanged, this, &CustomerOrderPaymentListView::followRemovals);
  fit();
}

bool CustomerOrderPaymentListView::isSpinning() const { return _spin->state() == QAbstractAnimation::Running; }

void CustomerOrderPaymentListView::fit() {
  // Three payments give 3 * 92 = 276 px plus the frame at top and bottom; an empty list shrinks to
  // its frame.
  setFixedHeight(_model->rowCount() * CustomerOrderPaymentDelegate::rowHeight + 2 * frameWidth());
}

void CustomerOrderPaymentListView::followRemovals() {
  if (_model->anyRemoving()) {
    // A running animation is left alone, so a second removal does not throw the ring back to its
    // start.
    if (!isSpinning()) _spin->start();
  } else if (isSpinning()) {
    _spin->stop();
  }
  viewport()->update();
}

void CustomerOrderPaymentListView::request(int row) {
  // Mouse and keyboard both end here. The keyboard does not pass the delegate's check, so a
  // running removal is refused again, and the signal carries a local copy that outlives a model
  // reset in a slot.
  const std::optional<OrderPayment> payment = _model->paymentAt(row);
  if (!payment || _model->index(row).data(CustomerOrderPaymentModel::removingRole).toBool()) return;
  emit removeRequested(*payment);
}

}  // namespace tavoro
