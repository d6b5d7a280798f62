/*
 * Works out what an order still owes and shows it on a compact card. The free functions at the top
 * are pure and hold the money rules. OrderBalanceCard builds its widgets once in the constructor
 * with empty texts, and show() fills them from those functions on each call, so show() must run
 * before the card says anything useful. The caller passes the balance to show() separately; it is
 * not computed there from total and paid.
 */
#include "screens/admin/order_page/order_balance.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "app/config/colors_config.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

// A missing status becomes an empty string, which matches none of the words compared below; "
// Unpaid " becomes "unpaid".
QString orderStatusWord(const Order& order) { return order.status.value_or(QString()).trimmed().toLower(); }

}  // namespace

double orderBalanceDue(const Order& order) {
  const double due = order.total.value_or(0) - order.paymentReceived.value_or(0);
  // An overpaid order owes nothing: a total of 40 with 50 received gives -10 and is reported as 0.
  return due > 0 ? due : 0;
}

bool orderCanMarkAsPaid(const Order& order) {
  const QString status = orderStatusWord(order);
  if (status == QLatin1String("unpaid") || status == QLatin1String("partially paid")) return true;
  const double total = order.total.value_or(0);
  // The two statuses above pass whatever the figures say, while a pending order must also have
  // money open. Pending with total 0 and nothing received is false; pending with total 30 and 10
  // received is true.
  return status == QLatin1String("pending") && total > 0 && total > order.paymentReceived.value_or(0);
}

bool orderTakesPayment(const Order& order) {
  const QString status = orderStatusWord(order);
  // The status has to be asked before the balance, because a voided order of 30 with nothing
  // received still has a computed balance of 30.
  if (status == QLatin1String("voided") || status == QLatin1String("refunded") || status == QLatin1String("cancelled"))
    return false;
  return orderBalanceDue(order) > 0;
}

OrderBalanceStatus orderBalanceStatus(double balanceDue, double paid) {
  // The partial case must come first, since the next test looks at the balance alone and would
  // call a part-paid order unpaid.
  if (balanceDue > 0 && paid > 0) return {QStringLiteral("Partially Paid"), StatusTone::warning, QStringLiteral("Balance Due")};
  if (balanceDue > 0) return {QStringLiteral("Unpaid"), StatusTone::danger, QStringLiteral("Balance Due")};
  return {QStringLiteral("Fully Paid"), StatusTone::success, QStringLiteral("Balance Settled")};
}

double orderPaidFraction(double total, double paid) {
  // Keeps the division below away from a zero total. Written as a negation so that a NaN total
  // also ends here instead of reaching the clamp.
  if (!(total > 0)) return 1;
  return std::clamp(paid / total, 0.0, 1.0);
}

// ---- progress bar -------------------------------------------------------------------------------

OrderPaymentProgressBar::OrderPaymentProgressBar(QWidget* parent) : QWidget(parent) {
  setFixedHeight(8);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OrderPaymentProgressBar::setValue(double value) {
  // paintEvent multiplies the bar's width by this value, so the clamp keeps the fill from running
  // past the track.
  _value = std::clamp(value, 0.0, 1.0);
  update();
}

void OrderPaymentProgressBar::setColors(const QColor& fill, const QColor& track) {
  _fill = fill;
  _track = track;
  update();
}

void OrderPaymentProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QRectF bar(rect());
  const qreal r = bar.height() / 2;
  painter.setBrush(_track);
  painter.drawRoundedRect(bar, r, r);
  // Has to return before the fill, whose minimum width would otherwise show a dot for an order
  // with nothing paid.
  if (_value <= 0) return;
  painter.setBrush(_fill);
  // The fill is never narrower than it is high, so its round ends keep their shape. On a bar 200
  // px wide and 8 px high, a value of 0.01 asks for 2 px and is drawn 8 px wide.
  painter.drawRoundedRect(QRectF(bar.left(), bar.top(), std::max(bar.height(), bar.width() * _value), bar.height()), r, r);
}

// ---- compact card -------------------------------------------------------------------------------

OrderBalanceCard::OrderBalanceCard(const OrderBalanceCardNames& names, const QColor& text, const QColor& secondary)
    : _pillName(names.pill), _text(text), _secondary(secondary) {
  // Caption, amount, bar, then the two figures.
  auto* body = new QWidget();
  auto* figures = new QVBoxLayout(body);
  figures->setContentsMargins(16, 12, 16, 16);
  figures->setSpacing(0);
  _caption = makeLabel(QString(), LabelStyle(13, QFont::Medium).coloured(_secondary), nullptr, names.caption);
  figures->addWidget(_caption);
  figures->addSpacing(4);
  _balance = makeLabel(QString(), LabelStyle(28, QFont::Bold), nullptr, names.balance);
  _balance->setTextInteractionFlags(Qt::TextSelectableByMouse);
  figures->addWidget(_balance);
  figures->addSpacing(12);
  _bar = new OrderPaymentProgressBar();
  _bar->setObjectName(names.bar);
  figures->addWidget(_bar);
  figures->addSpacing(16);
  auto* pair = new QHBoxLayout();
  pair->setSpacing(16);
  // Builds one caption-over-value column and stores both labels through the reference parameters,
  // so that show() can reach them later. The equal stretch of 1 gives both columns the same share
  // of the row.
  const auto figure = [&](const QString& label, const QString& name, QPointer<QLabel>& caption, QPointer<QLabel>& value) {
    auto* box = new QWidget();
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    caption = makeLabel(label, LabelStyle(12, QFont::Medium).coloured(_secondary));
    stack->addWidget(caption);
    value = makeLabel(QString(), LabelStyle(15, QFont::Bold), nullptr, name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    stack->addWidget(value);
    pair->addWidget(box, 1);
  };
  figure(QStringLiteral("Order Total"), names.total, _totalCaption, _total);
  figure(QStringLiteral("Paid"), names.paid, _paidCaption, _paid);
  figures->addLayout(pair);
  // The pill is made again when its look changes; it sits in this holder in the card's header.
  _pillHolder = new QWidget();
  auto* pillRow = new QHBoxLayout(_pillHolder);
  pillRow->setContentsMargins(0, 0, 0, 0);
  SectionCardOptions card;
  card.title = QStringLiteral("Balance");
  card.titleColor = _text;
  card.trailing = _pillHolder;
  _card = new SectionCard(body, card);
  _card->setObjectName(names.card);
}

void OrderBalanceCard::show(double total, double paid, double balanceDue) {
  // The card belongs to the page that places it and may be destroyed before this object; the
  // guarded pointer is null then, and there is nothing left to fill.
  if (!_card) return;
  const OrderBalanceStatus status = orderBalanceStatus(balanceDue, paid);
  const QColor tone = StatusPalette::foreground(status.tone);
  for (QLabel* caption : {_caption.data(), _totalCaption.data(), _paidCaption.data()}) setLabelColor(caption, _secondary);
  _caption->setText(status.label);
  _balance->setText(FormatHelper::currency(balanceDue));
  setLabelColor(_balance, balanceDue > 0 ? tone : _text);
  _bar->setValue(orderPaidFraction(total, paid));
  _bar->setColors(tone, kit::isDark() ? ColorsConfig::withAlpha(Qt::white, 0.12) : QColor(0xFFE5E7EB));
  _total->setText(FormatHelper::currency(total));
  setLabelColor(_total, _text);
  _paid->setText(FormatHelper::currency(paid));
  setLabelColor(_paid, StatusPalette::foreground(StatusTone::success));
  // The pill is null on the first call, so that call makes it. Later calls with the same text and
  // tone keep the existing widget.
  if (!_pill || _pill->label() != status.pill || _pill->tone() != status.tone) {
    // Deleting the old pill also takes it out of the holder's layout, so the new one takes its
    // place instead of sitting beside it.
    delete _pill;
    _pill = new StatusPill(status.pill, status.tone, StatusPillSize::compact, true);
    _pill->setObjectName(_pillName);
    _pillHolder->layout()->addWidget(_pill);
  }
}

}  // namespace tavoro
