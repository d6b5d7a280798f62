#pragma once
// `AddPlanScreen`: the add-plan form as the page "/pos/plans/add". It loads the services after
// its first frame (a centred spinner meanwhile), then shows the fields in one card. With desktop
// chrome "Submit" sits in the app bar, otherwise a full-width "Save" in the bottom bar; both are
// busy while saving and disabled while saving or loading. A create that answers a plan pops the
// page with `QVariant::fromValue(plan)`; one the server took without a plan in its answer pops
// nothing (the open list has been read again) and leaves both disabled; a failure keeps the page.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/plans/add_plan/add_plan_controller.h"

namespace tavoro {

class AddPlanFields;
class PrimaryButton;

class AddPlanScreen : public QWidget {
  Q_OBJECT
 public:
  explicit AddPlanScreen(QWidget* parent = nullptr);

  AddPlanFormController* controller() const { return _controller; }
  AddPlanFields* fields() const { return _fields; }
  QWidget* loadingView() const { return _loading; }
  PrimaryButton* appBarSubmit() const { return _appBarSubmit; }
  PrimaryButton* bottomSave() const { return _bottomSave; }
  QWidget* bottomBar() const { return _bottomBar; }
  // "Submit" in the app bar with desktop chrome, else the bottom "Save".
  PrimaryButton* submitControl() const;

  QCoro::Task<void> _loadServices();
  QCoro::Task<void> _save();
  // The bottom bar that holds "Save" without desktop chrome.
  QWidget* _bottomSaveBar();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _followChrome();
  void _showState();

  AddPlanFormController* _controller = nullptr;
  AddPlanFields* _fields = nullptr;
  QWidget* _form = nullptr;
  QWidget* _loading = nullptr;
  PrimaryButton* _appBarSubmit = nullptr;
  PrimaryButton* _bottomSave = nullptr;
  QWidget* _bottomBar = nullptr;
  std::optional<bool> _desktop;
  bool _wasLoading = true;
};

}  // namespace tavoro
