#pragma once
// The return being put together: its lines ("To Return"), the source, date, reason, notes,
// the hints and "Submit Return". Changes go to the controller; "Submit Return" asks the screen,
// which confirms and sends.
#include <QWidget>

#include <functional>

#include "screens/admin/create_return/create_supplier_return_controller.h"

namespace tavoro {

class SupplierReturnDraftPanel : public QWidget {
  Q_OBJECT
 public:
  using Submit = std::function<void()>;

  SupplierReturnDraftPanel(CreateSupplierReturnController* controller, Submit onSubmit, QWidget* parent = nullptr);

  // The card of the lines to return: where the screen's flights land (null when there is none).
  QWidget* itemsCard() const;

 private:
  CreateSupplierReturnController* _controller;
  Submit _onSubmit;
};

}  // namespace tavoro
