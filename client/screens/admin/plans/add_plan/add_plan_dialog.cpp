/*
 * Puts the add-plan form into a responsive modal and ties it to an `AddPlanFormController`. The
 * constructor builds both the spinner and the fields, and `_showState` switches between them as
 * the controller reports `changed`. Submitting runs `_save`, which validates the fields, awaits
 * the controller and closes the route with the result. The same widget serves as dialog and as
 * full page, with `event` adapting the fields when the presentation changes.
 */
#include "screens/admin/plans/add_plan/add_plan_dialog.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/plans/add_plan/add_plan_fields.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/overlay_route.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions addPlanDialogOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::cardMembership;
  options.title = QStringLiteral("Add Plan");
  options.submitLabel = QStringLiteral("Save");
  options.cancelLabel = QStringLiteral("Cancel");
  options.contentPadding = QMargins(20, 16, 20, 20);
  options.scrollable = true;
  return options;
}

}  // namespace

AddPlanDialog::AddPlanDialog(QWidget* parent) : ResponsiveFormModalScaffold(addPlanDialogOptions()) {
  setObjectName(QStringLiteral("add_plan_dialog"));
  _controller = new AddPlanFormController(this);
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("add_plan_content"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _loading = new QWidget();
  _loading->setObjectName(QStringLiteral("add_plan_loading"));
  auto* loadingColumn = new QVBoxLayout(_loading);
  loadingColumn->setContentsMargins(0, 60, 0, 60);
  loadingColumn->addWidget(new QuickViewSpinner(), 0, Qt::AlignCenter);
  // The dialog arrangement is used for the full page as well, since only it builds the pairs that
  // `setSideBySide` can stack.
  _fields = new AddPlanFields(_controller, AddPlanFields::Arrangement::dialog);
  column->addWidget(_loading);
  column->addWidget(_fields);
  setChild(content);
  setOnSubmit([this] { runDetached(_save(), QStringLiteral("adding a membership plan")); });
  connect(_controller, &AddPlanFormController::changed, this, [this] { _showState(); });
  connect(_controller, &AddPlanFormController::savingChanged, this, [this](bool saving) { setBusy(saving); });
  // No `changed` has come yet, so the starting state, with the services still loading, is shown by
  // hand.
  _showState();
  if (parent) setParent(parent);
  QPointer<AddPlanDialog> self(this);
  // The load starts from the event loop and not inside the constructor, so it works on a fully
  // built dialog.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_loadServices(), QStringLiteral("loading the plan services"));
  });
}

QCoro::Task<std::optional<MembershipPlan>> AddPlanDialog::show(QWidget* context) {
  ResponsiveFormModalOptions options;
  options.dialogWidth = dialogWidth;
  options.dialogMaxHeight = dialogMaxHeight;
  return ResponsiveFormModal::show<MembershipPlan>(context, [] { return new AddPlanDialog(); }, options);
}

bool AddPlanDialog::event(QEvent* event) {
  // The base goes first, so `presentation()` is asked after it has dealt with the show or resize.
  const bool handled = ResponsiveFormModalScaffold::event(event);
  // Pairs side by side and 4 description lines as a dialog; stacked and 6 lines as a full page.
  if (_fields && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
    const bool dialog = presentation() == ResponsiveFormModalPresentation::dialog;
    // The optional starts empty and so differs from both values: the first pass applies a layout,
    // and later resizes within the same presentation change nothing.
    if (_shownAsDialog != dialog) {
      _shownAsDialog = dialog;
      _fields->setSideBySide(dialog);
      _fields->setDescriptionLines(dialog ? 4 : 6);
    }
  }
  return handled;
}

void AddPlanDialog::_showState() {
  const bool loading = _controller->isLoadingServices();
  _loading->setVisible(loading);
  _fields->setVisible(!loading);
  // `changed` also fires when a picker changes later. Without `_wasLoading`, each of those would
  // pull the focus back to the name.
  if (_wasLoading && !loading) {
    _wasLoading = false;
    _fields->focusName();
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
  }
}

QCoro::Task<void> AddPlanDialog::_loadServices() {
  QPointer<AddPlanDialog> self{this};
  co_await _controller->loadServices(QPointer<QObject>(this));
  if (!self) co_return;
}

QCoro::Task<void> AddPlanDialog::_save() {
  QPointer<AddPlanDialog> self{this};
  if (!_controller->canSubmit()) co_return;
  if (!_fields->validate()) {
    // Failed checks may add error lines to the form, so the route is laid out again although
    // nothing is sent.
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  // If this gives no plan and `isRecorded` is false, as after a failed request, neither branch
  // below closes the form.
  const std::optional<MembershipPlan> created = co_await _controller->save(QPointer<QObject>(this));
  if (!self) co_return;
  // A plan taken without one in the answer closes the form too: the list has been read again.
  if (created) closeRouteOf(this, *created);
  else if (_controller->isRecorded()) closeRouteOf(this);
}

}  // namespace tavoro
