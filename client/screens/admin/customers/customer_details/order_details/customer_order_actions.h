#pragma once
// The actions of a customer order's views, over the view's `CustomerOrderDetailsController`:
// the header's row (`CustomerOrderBarActions`, with desktop chrome only), the Details tab's 46 px
// buttons (`CustomerOrderActionButtons`, without desktop chrome only), both offering what
// `orderActions` allows; the print button is the order page's `OrderPrintAction`. Each
// follows the controller by itself.
//
// Every action asks first with the warning dialog (`customerOrderConfirmation`, the balance of the
// moment of the tap); only "Proceed" runs the controller's mark as paid, void or refund. A refused
// change answers false: the REST client has shown the server's message.
#include <QPointer>
#include <QWidget>

class QAbstractButton;

#include <qcoro/qcorotask.h>

#include "screens/admin/customers/customer_details/order_details/customer_order_detail_rules.h"

namespace tavoro {

class CustomerOrderDetailsController;

// What the controller allows now.
OrderActionInput customerOrderActionState(const CustomerOrderDetailsController* controller);

// Asks with the action's question over `context` and, on "Proceed", runs the action. A failure of
// the change is passed on.
QCoro::Task<void> confirmCustomerOrderAction(QPointer<QWidget> context, QPointer<CustomerOrderDetailsController> controller,
                                             CustomerOrderActionKind kind);
// The same, started detached from a press.
void startCustomerOrderAction(QWidget* context, CustomerOrderDetailsController* controller, CustomerOrderActionKind kind);

// Objects "customer_order_action_<key>" ("mark_paid", "void", "refund"). Given less room than
// its labels need (a narrow panel), the actions show their icons only, the labels as tool tips.
class CustomerOrderBarActions : public QWidget {
  Q_OBJECT
 public:
  explicit CustomerOrderBarActions(CustomerOrderDetailsController* controller, QWidget* parent = nullptr);
  // The keys shown now.
  QStringList shownKeys() const { return _shownKeys; }
  bool showsIconsOnly() const { return _iconsOnly; }
  // Follows the controller and the layout mode again (the view calls it when it is first shown
  // in its window).
  void sync() { _sync(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _sync();
  void _fit();

  QPointer<CustomerOrderDetailsController> _controller;
  QString _shownKey;
  QStringList _shownKeys;
  QList<QPair<QAbstractButton*, QString>> _buttons;
  QSize _labelledSize;
  QSize _iconsSize;
  bool _iconsOnly = false;
};

class CustomerOrderActionButtons : public QWidget {
  Q_OBJECT
 public:
  explicit CustomerOrderActionButtons(CustomerOrderDetailsController* controller, QWidget* parent = nullptr);
  QStringList shownKeys() const { return _shownKeys; }
  // Follows the controller and the layout mode again (the view calls it when it is first shown
  // in its window).
  void sync() { _sync(); }

 protected:
  // Placed under the cards again (the panel narrowed): the layout mode may have changed since.
  void showEvent(QShowEvent* event) override;

 private:
  void _sync();

  QPointer<CustomerOrderDetailsController> _controller;
  QString _shownKey;
  QStringList _shownKeys;
};

}  // namespace tavoro
