#pragma once
// How much of an order is paid, as the payments tabs show it (the store's order page and a
// customer's order): the status over the balance and the paid share's bar.
#include <QColor>
#include <QString>
#include <QWidget>

#include "app/config/status_palette.h"

namespace tavoro {

// The compact card's status: pill text and tone, and the label over the amount.
struct OrderBalanceStatus {
  QString pill;
  StatusTone tone = StatusTone::neutral;
  QString label;
  friend bool operator==(const OrderBalanceStatus&, const OrderBalanceStatus&) = default;
};

// "Partially Paid" (warning) or "Unpaid" (danger) over "Balance Due" while a balance is due,
// by whether anything was paid; "Fully Paid" (success) over "Balance Settled" otherwise.
OrderBalanceStatus orderBalanceStatus(double balanceDue, double paid);
// paid ÷ total within 0 … 1; 1 when the total is not above 0.
double orderPaidFraction(double total, double paid);

// The compact card's bar: `value` of the width in `fill` over `track`, 8 px high, round ends.
class OrderPaymentProgressBar : public QWidget {
  Q_OBJECT
 public:
  explicit OrderPaymentProgressBar(QWidget* parent = nullptr);
  void setValue(double value);
  double value() const { return _value; }
  void setColors(const QColor& fill, const QColor& track);
  QColor fillColor() const { return _fill; }
  QColor trackColor() const { return _track; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double _value = 0;
  QColor _fill;
  QColor _track;
};

}  // namespace tavoro
