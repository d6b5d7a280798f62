/*
 * Derives an order's payment status and paid share from its amounts, and paints that share as a
 * rounded bar.
 */
#include "screens/admin/orders/order_details/widgets/order_balance.h"

#include <QPainter>

#include <algorithm>

namespace tavoro {

OrderBalanceStatus orderBalanceStatus(double balanceDue, double paid) {
  // The tests run from the narrower case to the wider one. An overpaid order has a negative
  // balance and so falls through to "Fully Paid".
  if (balanceDue > 0 && paid > 0) return {QStringLiteral("Partially Paid"), StatusTone::warning, QStringLiteral("Balance Due")};
  if (balanceDue > 0) return {QStringLiteral("Unpaid"), StatusTone::danger, QStringLiteral("Balance Due")};
  return {QStringLiteral("Fully Paid"), StatusTone::success, QStringLiteral("Balance Settled")};
}

double orderPaidFraction(double total, double paid) {
  // Avoids dividing by zero; a NaN total also ends here.
  if (!(total > 0)) return 1;
  // 30 paid of 120 gives 0.25, while 150 paid of 120 is held at 1.
  return std::clamp(paid / total, 0.0, 1.0);
}

// ---- progress bar -------------------------------------------------------------------------------

OrderPaymentProgressBar::OrderPaymentProgressBar(QWidget* parent) : QWidget(parent) {
  setFixedHeight(8);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OrderPaymentProgressBar::setValue(double value) {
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
  // At 0 only the track is drawn, since the minimum width below would otherwise show a dot.
  if (_value <= 0) return;
  painter.setBrush(_fill);
  // The fill is at least as wide as it is high, which keeps its ends round: 1 percent of a 200 px
  // bar would be 2 px, so 8 px is drawn.
  painter.drawRoundedRect(QRectF(bar.left(), bar.top(), std::max(bar.height(), bar.width() * _value), bar.height()), r, r);
}

}  // namespace tavoro
