#pragma once
// One payment of an order, opened from the payments tab: with desktop chrome a right panel
// (`OrderPaymentDetailsSidebar`, 560 wide, at least 420, without the panel's own header), else a
// page of its own (`OrderPaymentDetailsScreen`). Both show the payment as it was when opened (it is
// not refreshed) over `OrderPaymentDetailsContent`, with the amount as title, the method (or "—")
// as subtitle and `OrderPaymentDeleteAction` as their one action.
//
// The delete is offered on every payment whatever the order's status or the user's role: the
// server decides. It asks first; only "Proceed" deletes through the controller (which reloads the
// order and its payments); a delete the server accepted closes the panel or page with true, a
// refused one leaves it open with the button usable again (the REST client said why).
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/helpers/member_details_rules.h"
#include "shared/models/order_models.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/detail/quick_view_details_screen.h"

namespace tavoro {

class OrderDetailsController;

// "Payment" (Amount, Method, Reference, Date) and "Audit" (Recorded By, Notes); a blank value
// reads "—".
std::vector<DetailSectionText> orderPaymentDetailSections(const OrderPayment& payment);

// The two cards in a scrolling list, 120 px labels.
class OrderPaymentDetailsContent : public QWidget {
  Q_OBJECT
 public:
  explicit OrderPaymentDetailsContent(const OrderPayment& payment, QWidget* parent = nullptr);
};

// The red bin of an opened payment ("Delete payment"); a small spinner in its place while the
// delete runs.
class OrderPaymentDeleteAction : public CompactIconButton {
  Q_OBJECT
 public:
  OrderPaymentDeleteAction(OrderPayment payment, OrderDetailsController* controller, int minSide = 40,
                           QWidget* parent = nullptr);

  bool isDeleting() const { return _deleting; }
  // "This removes <amount> from the order and recalculates its status. This can't be undone."
  QString question() const;

  // Asks, deletes on "Proceed" and closes the enclosing panel or page when the server accepted.
  QCoro::Task<void> _delete();

 private:
  void setDeleting(bool deleting);

  OrderPayment _payment;
  QPointer<OrderDetailsController> _controller;
  bool _deleting = false;
};

// The panel's content: the quick-view header (payments icon, amount, method, the delete action)
// over the payment's cards.
class OrderPaymentDetailsSidebarBody : public QWidget {
  Q_OBJECT
 public:
  OrderPaymentDetailsSidebarBody(OrderPayment payment, OrderDetailsController* controller, QWidget* parent = nullptr);
  OrderPaymentDeleteAction* deleteAction() const { return _delete; }

 private:
  OrderPaymentDeleteAction* _delete;
};

class OrderPaymentDetailsSidebar {
 public:
  static constexpr double initialWidth = 560;
  static constexpr double minWidth = 420;

  // Completes when the panel closes.
  static QCoro::Task<void> show(QWidget* context, OrderDetailsController* controller, OrderPayment payment);
};

// The phone page: amount and method in the app bar with the delete action, the cards as body.
class OrderPaymentDetailsScreen : public QuickViewDetailsScreen {
  Q_OBJECT
 public:
  OrderPaymentDetailsScreen(OrderPayment payment, OrderDetailsController* controller, QWidget* parent = nullptr);
  OrderPaymentDeleteAction* deleteAction() const { return _delete; }

  // Pushes the page; completes when it closes.
  static QCoro::Task<void> show(QWidget* context, OrderDetailsController* controller, OrderPayment payment);

 private:
  OrderPaymentDetailsScreen(OrderPayment payment, OrderPaymentDeleteAction* action, QWidget* parent);
  OrderPaymentDeleteAction* _delete;
};

}  // namespace tavoro
