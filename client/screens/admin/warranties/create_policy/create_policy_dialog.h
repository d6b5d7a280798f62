#pragma once
// The new-policy form in a centred dialog (the policies list with desktop chrome).
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

namespace tavoro {

class CreatePolicyFields;
class CreatePolicyFormController;

class CreatePolicyDialog {
 public:
  // The created policy; none when cancelled or dismissed, and at once (nothing shown) for a user
  // who may not manage policies.
  static QCoro::Task<std::optional<WarrantyPolicy>> show(QWidget* context);
};

// The form `CreatePolicyDialog::show` opens (640 wide; a full page when the window has no room
// for a dialog): the verified badge and "New Policy", the fields, "Create Policy" (busy while
// saving) and "Cancel". A create that answers a policy closes it with the policy; a failure, or a
// reply without one, keeps it open with every value.
class CreatePolicyDialogForm : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  explicit CreatePolicyDialogForm(QWidget* parent = nullptr);

  CreatePolicyFormController* controller() const { return _controller; }
  CreatePolicyFields* fields() const { return _fields; }

  QCoro::Task<void> _save();

 private:
  CreatePolicyFormController* _controller = nullptr;
  CreatePolicyFields* _fields = nullptr;
};

}  // namespace tavoro
