#pragma once
// The add-service form in a centred dialog (the list with desktop chrome).
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/product_models.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

namespace tavoro {

class AddServiceFields;
class AddServiceFormController;

class AddServiceDialog {
 public:
  // Opens the dialog; the created service, or none when it was cancelled or dismissed, or when the
  // server took the service but its answer held none (the open list has been read again then).
  static QCoro::Task<std::optional<Product>> show(QWidget* context);
};

// The form `AddServiceDialog::show` opens (520 wide, at most 660 high; a full page when the
// window has no room for a dialog): the wrench and "Add Service", the four fields, "Save" (busy
// while saving) and "Cancel". A create that answers a service closes it with the service; one
// the server took without a service in its answer closes it without one; a failure keeps it open
// with every value.
class AddServiceDialogForm : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  explicit AddServiceDialogForm(QWidget* parent = nullptr);

  AddServiceFormController* controller() const { return _controller; }
  AddServiceFields* fields() const { return _fields; }

  QCoro::Task<void> _save();

 private:
  AddServiceFormController* _controller = nullptr;
  AddServiceFields* _fields = nullptr;
};

}  // namespace tavoro
