#pragma once
// What an order's figures allow (the balance due, marking it paid, taking a payment) and how much
// of it is paid, as the store's order page and a customer's order show it: the status over the
// balance and the paid share's bar, and the compact "Balance" card that shows them.
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/config/status_palette.h"
#include "shared/models/order_models.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/status_pill.h"

class QLabel;

namespace tavoro {


// What an order's figures and status allow, the same on the store's and a customer's order page;
// statuses are trimmed and compared lower-cased, missing figures count as 0.
// total − payment received when above 0, else 0.
double orderBalanceDue(const Order& order);
// "unpaid" or "partially paid"; or "pending" with a total above 0 and above what was received.
bool orderCanMarkAsPaid(const Order& order);
// Not "voided", "refunded" or "cancelled", with a balance due.
bool orderTakesPayment(const Order& order);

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

// The object names of the compact card's parts, which each page names its own way.
struct OrderBalanceCardNames {
  QString card;
  QString caption;  // "Balance Due" / "Balance Settled"
  QString balance;
  QString bar;
  QString total;
  QString paid;
  QString pill;
};

// The compact "Balance" card: the pill at its top right (compact, outlined, made again when its
// text or tone changes), the caption, the balance due (28 px bold, in the status's tone while
// due), the 8 px bar of the paid share, then "Order Total" and "Paid" (15 px bold, paid in the
// success tone). Its widgets belong to the card, which its page places.
class OrderBalanceCard {
 public:
  OrderBalanceCard(const OrderBalanceCardNames& names, const QColor& text, const QColor& secondary);
  SectionCard* card() const { return _card; }
  void show(double total, double paid, double balanceDue);

 private:
  QString _pillName;
  QColor _text;
  QColor _secondary;
  QPointer<SectionCard> _card;
  QPointer<QWidget> _pillHolder;
  QPointer<StatusPill> _pill;
  QPointer<QLabel> _caption;
  QPointer<QLabel> _balance;
  QPointer<OrderPaymentProgressBar> _bar;
  QPointer<QLabel> _total;
  QPointer<QLabel> _paid;
  QPointer<QLabel> _totalCaption;
  QPointer<QLabel> _paidCaption;
};

}  // namespace tavoro
