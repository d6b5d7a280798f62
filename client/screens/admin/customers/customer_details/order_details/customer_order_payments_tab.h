#pragma once
// The Payments tab of a customer order's detail views: how much of the order is paid, the
// payments recorded on it, their removal and the add-payment form. It keeps nothing of the order:
// it shows the view's `CustomerOrderDetailsController` and renders again (once per event-loop
// turn) whenever its order, payments, add flag or removals change.
//
// One scrolling column: the "Balance" card (an outlined compact pill at its top right, the
// caption, the balance due, an 8 px bar of the paid share, full at a total of 0, then "Order
// Total" and "Paid"); "Add Payment" (44 px, "add_payment_button") only while the order takes a
// payment, disabled while one is recorded; the painted payment cards, or "No payments recorded on
// this order yet." A card's remove button asks "Remove payment?" first; only "Proceed" removes it.
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "app/config/status_palette.h"
#include "shared/models/order_models.h"

class QLabel;

namespace tavoro {

class CustomerOrderDetailsController;
class CustomerOrderPaymentListView;
class PrimaryButton;
class SectionCard;
class StatusPill;

// The balance card's status: pill text and tone, and the caption over the amount.
struct CustomerOrderBalanceStatus {
  QString pill;
  StatusTone tone = StatusTone::neutral;
  QString caption;
  friend bool operator==(const CustomerOrderBalanceStatus&, const CustomerOrderBalanceStatus&) = default;
};

// "Partially Paid" (warning) or "Unpaid" (danger) over "Balance Due" while a balance is due, by
// whether anything was received; "Fully Paid" (success) over "Balance Settled" otherwise.
CustomerOrderBalanceStatus customerOrderBalanceStatus(double balanceDue, double received);
// received ÷ total within 0 … 1; 1 when the total is not above 0.
double customerOrderPaidFraction(double total, double received);

// The balance card's bar: `value` of the width in `fill` over `track`, 8 px high, round ends.
class CustomerOrderPaidBar : public QWidget {
  Q_OBJECT
 public:
  explicit CustomerOrderPaidBar(QWidget* parent = nullptr);
  void setValue(double value);
  double value() const { return _value; }
  void setColors(const QColor& fill, const QColor& track);
  QColor fillColor() const { return _fill; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double _value = 0;
  QColor _fill;
  QColor _track;
};

class CustomerOrderPaymentsTab : public QWidget {
  Q_OBJECT
 public:
  CustomerOrderPaymentsTab(CustomerOrderDetailsController* controller, QColor textColor, QColor secondaryColor,
                           QWidget* parent = nullptr);

  // The view's text colours changed (a theme switch).
  void setTextColors(QColor textColor, QColor secondaryColor);

  CustomerOrderDetailsController* controller() const { return _controller; }
  CustomerOrderPaymentListView* cardList() const { return _cards; }
  PrimaryButton* addPaymentButton() const { return _addPaymentButton; }

  // Opens the add-payment form over this tab; its result is not read (the controller has taken
  // the new order and reloaded the payments).
  QCoro::Task<void> _addPayment();
  // "Remove payment?" with the payment's amount and method; only "Proceed" removes it.
  QCoro::Task<void> _confirmDelete(OrderPayment payment);

 private:
  void scheduleRender();
  void render();
  void startAddPayment();

  QPointer<CustomerOrderDetailsController> _controller;
  QColor _text;
  QColor _secondary;
  bool _renderQueued = false;
  bool _paymentsDirty = true;
  // One form or question at a time: a second press while one shows does nothing.
  bool _formOpen = false;

  SectionCard* _card = nullptr;
  QWidget* _pillHolder = nullptr;
  QPointer<StatusPill> _pill;
  QLabel* _caption = nullptr;
  QLabel* _balance = nullptr;
  CustomerOrderPaidBar* _bar = nullptr;
  QLabel* _total = nullptr;
  QLabel* _paid = nullptr;
  QLabel* _totalCaption = nullptr;
  QLabel* _paidCaption = nullptr;
  PrimaryButton* _addPaymentButton = nullptr;
  CustomerOrderPaymentListView* _cards = nullptr;
  QLabel* _emptyText = nullptr;
};

}  // namespace tavoro
