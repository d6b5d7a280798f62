#pragma once
// `AddPlanDialog`: the add-plan form opened with desktop chrome, 760 wide and at most 720 high
// (a full page when the window is too small for a dialog). It loads the services after its first
// frame (a spinner meanwhile), then shows the fields; "Save" creates the plan and closes with
// it. A create the server took without a plan in its answer closes it without one (the open
// list has been read again); a failed create keeps the form open with every value.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/plans/add_plan/add_plan_controller.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

namespace tavoro {

class AddPlanFields;

class AddPlanDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  static constexpr int dialogWidth = 760;
  static constexpr int dialogMaxHeight = 720;

  explicit AddPlanDialog(QWidget* parent = nullptr);

  // The created plan; none after "Cancel", a tap beside the dialog, or a create taken without a
  // plan in its answer.
  static QCoro::Task<std::optional<MembershipPlan>> show(QWidget* context);

  AddPlanFormController* controller() const { return _controller; }
  AddPlanFields* fields() const { return _fields; }
  QWidget* loadingView() const { return _loading; }

  QCoro::Task<void> _loadServices();
  QCoro::Task<void> _save();

 protected:
  bool event(QEvent* event) override;

 private:
  void _showState();

  AddPlanFormController* _controller = nullptr;
  AddPlanFields* _fields = nullptr;
  QWidget* _loading = nullptr;
  std::optional<bool> _shownAsDialog;
  bool _wasLoading = true;
};

}  // namespace tavoro
