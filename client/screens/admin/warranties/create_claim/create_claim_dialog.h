#pragma once
// The new-claim form in a centred dialog (the claims list with desktop chrome).
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

namespace tavoro {

class CreateClaimFields;
class CreateClaimFormController;

class CreateClaimDialog {
 public:
  // The created claim, or none when the dialog was cancelled or dismissed.
  static QCoro::Task<std::optional<WarrantyClaim>> show(QWidget* context);
};

// The form `CreateClaimDialog::show` opens (540 wide): the report-problem mark and "New Claim",
// the two fields with the issue focused, "Create Claim" (busy while saving) and "Cancel". A
// create that answers a claim closes it with the claim; a failure, or a reply without one, keeps
// it open with its input.
class CreateClaimDialogForm : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  explicit CreateClaimDialogForm(QWidget* parent = nullptr);

  CreateClaimFormController* controller() const { return _controller; }
  CreateClaimFields* fields() const { return _fields; }

  QCoro::Task<void> _save();

 private:
  CreateClaimFormController* _controller = nullptr;
  CreateClaimFields* _fields = nullptr;
};

}  // namespace tavoro
