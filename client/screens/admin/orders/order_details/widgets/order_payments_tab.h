#pragma once
// The "Payments" tab of an order page: how much of the order is paid, the payments recorded on
// it, and the ways to record another payment, add or edit the discount and open one payment. It
// keeps no state of its own: everything is read from the page's `OrderDetailsController`, and it
// renders again whenever the controller's order, payments or busy flags change.
//
// With desktop chrome: the "Balance" card (three columns) over an unpaged table of the payments
// whose toolbar holds the discount and "Add Payment" buttons. Otherwise one scrolling column: the
// "Balance" card with its status pill and progress bar, the two buttons and the payment cards
// (one painted list). A table row or card opens the payment (order_payment_details.h).
//
// A failed payments load shows its error with "Retry" (in the table, or in place of the cards)
// until a load succeeds, never the text that no payment is recorded.
//
// "Add Payment" opens the payment form and the discount button the discount form, one form at a
// time; their result is not read (the controller has taken the new order and reloaded the
// payments).
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "screens/admin/order_page/order_balance.h"
#include "shared/models/order_models.h"

class QLabel;
class QScrollArea;

namespace tavoro {

class AppDataTable;
class OrderDetailsController;
class PaymentCardListView;
class OutlineButton;
class PrimaryButton;
class QuickViewSpinner;
class ResponsiveHost;
class SectionCard;
class StatusPill;

class OrderPaymentsTab : public QWidget {
  Q_OBJECT
 public:
  OrderPaymentsTab(OrderDetailsController* controller, QColor textColor, QColor secondaryColor,
                   QWidget* parent = nullptr);

  // The page's text colours changed (a theme switch).
  void setTextColors(QColor textColor, QColor secondaryColor);

  OrderDetailsController* controller() const { return _controller; }
  ResponsiveHost* host() const { return _host; }
  // The desktop table (null until the desktop form was built).
  AppDataTable* table() const { return _table; }
  // The compact list (null until the compact form was built).
  PaymentCardListView* cardList() const { return _cards; }

  // The payment in a sidebar with desktop chrome, else on a page of its own.
  QCoro::Task<void> _openPayment(QWidget* context, OrderPayment payment);
  // The payment or the discount form over `context`.
  QCoro::Task<void> _addPayment(QWidget* context);
  QCoro::Task<void> _applyDiscount(QWidget* context);

 private:
  // The desktop form's "Balance" card.
  struct Summary {
    QPointer<SectionCard> card;
    QPointer<QLabel> total;
    QPointer<QLabel> paid;
    QPointer<QLabel> balance;
  };

  QWidget* buildDesktop();
  QWidget* buildCompact();
  void scheduleRender();
  void render();
  void renderDesktop();
  void renderCompact();
  // Both forms' "Balance" cards, whichever is built.
  void renderSummary();
  QString discountLabel() const;
  void startAddPayment();
  void startDiscount();
  void openFromTap(const OrderPayment& payment);
  void retryPayments();

  QPointer<OrderDetailsController> _controller;
  QColor _text;
  QColor _secondary;
  ResponsiveHost* _host = nullptr;
  bool _renderQueued = false;
  // One form at a time: a second press while a form opens or shows does nothing.
  bool _formOpen = false;

  Summary _desktopSummary;
  AppDataTable* _table = nullptr;
  QPointer<OutlineButton> _toolbarDiscount;
  QPointer<PrimaryButton> _toolbarAddPayment;

  std::unique_ptr<OrderBalanceCard> _compactBalance;
  QPointer<PrimaryButton> _addPaymentButton;
  QPointer<OutlineButton> _discountButton;
  PaymentCardListView* _cards = nullptr;
  QList<OrderPayment> _cardPayments;  // the cards' payments, row by row
  QPointer<QLabel> _emptyText;
  QWidget* _errorHolder = nullptr;
  QPointer<QWidget> _errorBlock;
  QString _errorShown;
  QPointer<QWidget> _loading;
};

}  // namespace tavoro
