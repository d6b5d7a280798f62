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
// this order yet." (a failed load shows its error with "Retry" instead, until a load succeeds).
// A card's remove button asks "Remove payment?" first; only "Proceed" removes it.
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "screens/admin/order_page/order_balance.h"
#include "shared/models/order_models.h"

class QLabel;

namespace tavoro {

class CustomerOrderDetailsController;
class PaymentCardListView;
class PrimaryButton;
class SectionCard;
class StatusPill;

class CustomerOrderPaymentsTab : public QWidget {
  Q_OBJECT
 public:
  CustomerOrderPaymentsTab(CustomerOrderDetailsController* controller, QColor textColor, QColor secondaryColor,
                           QWidget* parent = nullptr);

  // The view's text colours changed (a theme switch).
  void setTextColors(QColor textColor, QColor secondaryColor);

  CustomerOrderDetailsController* controller() const { return _controller; }
  PaymentCardListView* cardList() const { return _cards; }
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

  std::unique_ptr<OrderBalanceCard> _balanceCard;
  PrimaryButton* _addPaymentButton = nullptr;
  PaymentCardListView* _cards = nullptr;
  QList<OrderPayment> _cardPayments;  // the cards' payments, row by row
  QLabel* _emptyText = nullptr;
  QWidget* _errorHolder = nullptr;
  QPointer<QWidget> _errorBlock;
  QString _errorShown;
};

}  // namespace tavoro
