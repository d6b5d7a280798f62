#pragma once
// The Details tab of the order page without desktop chrome: the cards "Order" (with the status
// badge; the customer as a picker while the controller allows a change of customer), "Items (N)"
// and "Totals", then the offered actions as 46 px buttons. It shows the controller's order; the
// page rebuilds it (`rebuild`) when the order, a busy flag or the offered actions change.
#include <QPointer>
#include <QScrollArea>

#include <functional>

#include "screens/admin/orders/order_details/order_details_rules.h"
#include "shared/models/order_models.h"

class QVBoxLayout;

namespace tavoro {

class OrderDetailsController;
class OrderLinesView;

class OrderDetailsCompactView : public QScrollArea {
  Q_OBJECT
 public:
  using Actions = std::function<QList<OrderAction>()>;
  using OnAction = std::function<void(const QString& key)>;

  OrderDetailsCompactView(OrderDetailsController* controller, Actions actions, OnAction onAction,
                          QWidget* parent = nullptr);
  // The cards of a fixed order, without actions or pickers (the loading skeleton's sample).
  explicit OrderDetailsCompactView(Order sample, QWidget* parent = nullptr);

  void rebuild();
  OrderLinesView* itemsView() const { return _items; }

 private:
  const Order* _shownOrder() const;
  QWidget* _orderCard(const Order& order);
  QWidget* _itemsCard(const Order& order);
  QWidget* _totalsCard(const Order& order);
  QWidget* _actionButtons();

  QPointer<OrderDetailsController> _ctrl;
  std::optional<Order> _sample;
  Actions _actions;
  OnAction _onAction;
  QWidget* _content = nullptr;
  OrderLinesView* _items = nullptr;
};

}  // namespace tavoro
