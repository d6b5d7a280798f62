/*
 * Shows an order's payments as a column of painted cards of one fixed height. The model turns each
 * payment into finished texts by role, the delegate paints a card from those texts, and the view
 * makes itself tall enough for all its rows. Replacing the payments resets the model, and that
 * signal makes the view fit its height again, so the caller has no resizing to do.
 */
#include "screens/admin/orders/order_details/widgets/order_payment_cards.h"
#include "widgets/shared/fonts/app_fonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

#include "app/config/colors_config.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"

namespace tavoro {

namespace {

// Shown for a missing date or method. A missing reference gives an empty text instead, and its
// line is left out.
const QString kPaymentCardNoValue = QStringLiteral("\u2014");

// The card's parts, from the surface's edges.
struct PaymentCardLayout {
  // All in pixels. The text lines have fixed heights, not taken from the font: a card with a
  // reference holds 20 + 17 + 17 = 54 px of text, one without holds 37.
  static constexpr int paddingX = 14;
  static constexpr int tile = 40;
  static constexpr int tileRadius = 10;
  static constexpr int tileIcon = 22;
  static constexpr int gap = 12;
  static constexpr int chevron = 20;
  static constexpr int titleHeight = 20;
  static constexpr int lineHeight = 17;
};

}  // namespace

QString orderPaymentDateText(const OrderPayment& payment) {
  // An absent date and an invalid one both end as the dash.
  return payment.paidAt && payment.paidAt->isValid() ? FormatHelper::dateTime(payment.paidAt) : kPaymentCardNoValue;
}

QString orderPaymentMethodText(const OrderPayment& payment) {
  // Trimmed before the test, so a method of spaces alone counts as missing.
  const QString method = payment.paymentMethod.value_or(QString()).trimmed();
  return method.isEmpty() ? kPaymentCardNoValue : method;
}

// ---- model --------------------------------------------------------------------------------------

void OrderPaymentCardModel::setPayments(QList<OrderPayment> payments) {
  // The reset also drives the view's height through its modelReset connection; changing the list
  // without it would leave the height wrong.
  beginResetModel();
  _payments = std::move(payments);
  endResetModel();
}

std::optional<OrderPayment> OrderPaymentCardModel::paymentAt(int row) const {
  // Gives a copy, which stays valid after the payments are replaced. A row out of range, such as
  // the -1 of an invalid index, gives nothing.
  if (row < 0 || row >= _payments.size()) return std::nullopt;
  return _payments.at(row);
}

int OrderPaymentCardModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_payments.size());
}

QVariant OrderPaymentCardModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _payments.size()) return {};
  const OrderPayment& payment = _payments.at(index.row());
  const QString reference = payment.referenceNumber.value_or(QString()).trimmed();
  switch (role) {
    // Built from the payment's id and not its row, so it stays with the payment when the order of
    // the list changes.
    case ListRoles::automationId: return QStringLiteral("order_payment_card_") + payment.id.toText();
    case Qt::DisplayRole:
    case methodRole: return orderPaymentMethodText(payment);
    case dateRole: return orderPaymentDateText(payment);
    // The empty text is a signal to paint, which then centres two lines instead of three.
    case referenceRole: return reference.isEmpty() ? QString() : QStringLiteral("Ref ") + reference;
    case amountRole: return FormatHelper::currency(payment.amount);
    case Qt::AccessibleTextRole: {
      QStringList texts{orderPaymentMethodText(payment), orderPaymentDateText(payment)};
      if (!reference.isEmpty()) texts << QStringLiteral("Ref ") + reference;
      texts << FormatHelper::currency(payment.amount);
      return texts.join(QStringLiteral(", "));
    }
    default: return {};
  }
}

QHash<int, QByteArray> OrderPaymentCardModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, "automationId");
  names.insert(methodRole, "method");
  names.insert(dateRole, "date");
  names.insert(referenceRole, "reference");
  names.insert(amountRole, "amount");
  return names;
}

// ---- delegate -----------------------------------------------------------------------------------

QRect OrderPaymentCardDelegate::surface(const QRect& row) { return row.adjusted(marginX, marginY, -marginX, -marginY); }

QSize OrderPaymentCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The height is the same whatever the texts are, as the view's setUniformItemSizes requires. The
  // width of 360 serves only when no width is given.
  return {option.rect.width() > 0 ? option.rect.width() : 360, rowHeight};
}

void OrderPaymentCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The icons are requested at the device's pixel ratio, so they stay sharp on scaled screens.
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  // The card is the row less its margins, so two neighbouring cards lie 2 * marginY apart.
  const QRect box = surface(option.rect);
  const QColor primary = ColorsConfig::dynamicPrimary();
  painter->setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter->setBrush(ColorsConfig::dynamicSurface());
  // Moved in by half a pixel, so the 1 px border falls on whole pixels and stays inside the card.
  painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  // The hover tint is laid over the finished surface, so it must come before the tile and the
  // texts, or it would tint them too.
  if (option.state.testFlag(QStyle::State_MouseOver)) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(ColorsConfig::withAlpha(primary, 0.04));
    painter->drawRoundedRect(QRectF(box), radius, radius);
  }

  using L = PaymentCardLayout;
  // QRect::center() rounds down for an even height, and the + 1 makes up for it: in a box of rows
  // 0 to 79 the centre is 39, so the tile starts at 39 - 20 + 1 = 20 and leaves 20 px above and
  // below.
  const QRect tile(box.left() + L::paddingX, box.center().y() - L::tile / 2 + 1, L::tile, L::tile);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ColorsConfig::withAlpha(primary, kit::isDark() ? 0.18 : 0.10));
  painter->drawRoundedRect(QRectF(tile), L::tileRadius, L::tileRadius);
  const QRect glyph(tile.center().x() - L::tileIcon / 2 + 1, tile.center().y() - L::tileIcon / 2 + 1, L::tileIcon, L::tileIcon);
  painter->drawPixmap(glyph, AppIcons::pixmap(AppIcon::payments, L::tileIcon, primary, ratio));

  // Right end: the chevron, and the amount before it.
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  const QRect chevron(box.right() - L::paddingX - L::chevron + 1, box.center().y() - L::chevron / 2 + 1, L::chevron, L::chevron);
  painter->drawPixmap(chevron, AppIcons::pixmap(AppIcon::chevronRight, L::chevron, muted, ratio));
  const QFont amountFont = AppFonts::ui(15, QFont::Bold);
  const QString amount = index.data(OrderPaymentCardModel::amountRole).toString();
  const int textLeft = tile.right() + 1 + L::gap;
  // The amount may take at most half the space between the tile and the chevron, so the method
  // keeps some room. With the text starting at 66 and the chevron at 306, that is (306 - 6 - 66) /
  // 2 = 117; a longer amount is elided.
  const int amountRoom = std::max(0, (chevron.left() - 6 - textLeft) / 2);
  const int amountWidth = std::min(amountRoom, int(std::ceil(QFontMetricsF(amountFont).horizontalAdvance(amount))) + 1);
  const QRect amountRect(chevron.left() - 6 - amountWidth, box.top(), amountWidth, box.height());
  painter->setFont(amountFont);
  painter->setPen(ColorsConfig::dynamicTextPrimary());
  painter->drawText(amountRect, Qt::AlignRight | Qt::AlignVCenter,
                    QFontMetrics(amountFont).elidedText(amount, Qt::ElideRight, amountWidth));

  // The text column, centred on the card.
  const QString reference = index.data(OrderPaymentCardModel::referenceRole).toString();
  const int lines = L::titleHeight + L::lineHeight + (reference.isEmpty() ? 0 : L::lineHeight);
  // The text column gets what the amount leaves. In the same card an amount 71 wide starts at 229,
  // so the texts have 229 - 12 - 66 = 151.
  const int width = std::max(0, amountRect.left() - L::gap - textLeft);
  int y = box.top() + (box.height() - lines) / 2;
  const QFont titleFont = AppFonts::ui(14, QFont::DemiBold);
  painter->setFont(titleFont);
  // The pen is still the primary text colour set for the amount; the muted pen is set only after
  // this line.
  painter->drawText(QRect(textLeft, y, width, L::titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(titleFont).elidedText(index.data(OrderPaymentCardModel::methodRole).toString(),
                                                       Qt::ElideRight, width));
  y += L::titleHeight;
  const QFont lineFont = AppFonts::ui(12, QFont::Normal);
  const QFontMetrics lineMetrics(lineFont);
  painter->setFont(lineFont);
  painter->setPen(muted);
  painter->drawText(QRect(textLeft, y, width, L::lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    lineMetrics.elidedText(index.data(OrderPaymentCardModel::dateRole).toString(), Qt::ElideRight, width));
  if (!reference.isEmpty()) {
    y += L::lineHeight;
    painter->drawText(QRect(textLeft, y, width, L::lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      lineMetrics.elidedText(reference, Qt::ElideRight, width));
  }
  painter->restore();
}

// ---- view ---------------------------------------------------------------------------------------

OrderPaymentCardListView::OrderPaymentCardListView(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("order_payments_list"));
  setAccessibleName(QStringLiteral("Payments"));
  _model = new OrderPaymentCardModel(this);
  setModel(_model);
  setItemDelegate(new OrderPaymentCardDelegate(this));
  kit::PaintedListKeys keys;
  // Radius and inset come from the delegate's own constants, so they follow the painted card and
  // not the full row.
  keys.radius = OrderPaymentCardDelegate::radius;
  keys.inset = QMargins(OrderPaymentCardDelegate::marginX, OrderPaymentCardDelegate::marginY,
                        OrderPaymentCardDelegate::marginX, OrderPaymentCardDelegate::marginY);
  kit::PaintedListOptions options;
  options.verticalScrollBar = false;
  options.tracksMouse = true;
  options.hover = true;
  options.keys = std::move(keys);
  kit::setUpPaintedList(this, options);
  setUniformItemSizes(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Every card opens its payment.
  viewport()->setCursor(Qt::PointingHandCursor);
  // Connected after setModel and followed by a direct call, since no reset has come yet: the empty
  // list starts with just its frame's height.
  connect(_model, &QAbstractItemModel::modelReset, this, &OrderPaymentCardListView::fit);
  fit();
}

void OrderPaymentCardListView::fit() {
  // The frame takes its width at the top and at the bottom; without it the rows would lack that
  // much room in the viewport.
  setFixedHeight(_model->rowCount() * OrderPaymentCardDelegate::rowHeight + 2 * frameWidth());
}

}  // namespace tavoro
