#pragma once
// The return being put together: its lines ("To Return"), the source, date, reason, notes and the refund method,
// the hints and "Submit Return". Changes go to the controller; "Submit Return" asks the screen,
// which confirms and sends.
#include <QWidget>

#include <functional>

#include "screens/admin/create_return/create_customer_return_controller.h"

namespace tavoro {

class CustomerReturnDraftPanel : public QWidget {
  Q_OBJECT
 public:
  using Submit = std::function<void()>;

  CustomerReturnDraftPanel(CreateCustomerReturnController* controller, Submit onSubmit, QWidget* parent = nullptr);

  // The card of the lines to return: where the screen's flights land (null when there is none).
  QWidget* itemsCard() const;

 private:
  CreateCustomerReturnController* _controller;
  Submit _onSubmit;
};

}  // namespace tavoro
