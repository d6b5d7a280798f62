#pragma once
// The sales order a customer return is made from, beside the draft: its header facts and every line, each
// with "Return", and "Return all". It only reads the controller; both actions go to the screen,
// which adds the lines and plays the flight.
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

#include "screens/admin/create_return/create_customer_return_controller.h"
#include "screens/admin/create_return/widgets/return_source_panel_base.h"

namespace tavoro {

class ReturnOrderPanel : public ReturnSourcePanelBase {
  Q_OBJECT
 public:
  // A source line and the global rectangle of its pressed "Return" (none when not laid out).
  using ReturnItem = std::function<void(const OrderItem&, std::optional<QRect>)>;
  using ReturnAll = std::function<void()>;

  ReturnOrderPanel(CreateCustomerReturnController* controller, ReturnItem onReturnItem, ReturnAll onReturnAll, QWidget* parent = nullptr);

 protected:
  ReturnSourceView _build() const override;
  void _returnLine(int row, std::optional<QRect> rect) override;
  void _returnAll() override;

 private:
  CreateCustomerReturnController* _controller;
  ReturnItem _onReturnItem;
  ReturnAll _onReturnAll;
};

}  // namespace tavoro
