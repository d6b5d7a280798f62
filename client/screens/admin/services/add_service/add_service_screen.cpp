/*
 * Builds the add-service page around one form controller and carries a press on the frame's save
 * button to the server and back. The frame's callback starts `_save`, which checks the fields,
 * awaits the controller's create and pops the page with what came of it. The controller's saving
 * flag travels the other way, through `savingChanged`, to the frame.
 */
#include "screens/admin/services/add_service/add_service_screen.h"

#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "screens/admin/services/add_service/add_service_fields.h"
#include "screens/admin/services/add_service/add_service_form_controller.h"
#include "screens/admin/shared/form_page_frame.h"

#include <QVBoxLayout>

namespace tavoro {

namespace {

const PageRegistration kAddServicePage(QStringLiteral("AddServiceScreen"),
                                       [](const PageRoute&, QWidget* parent) -> QWidget* {
                                         return new AddServiceScreen(parent);
                                       });

}  // namespace

AddServiceScreen::AddServiceScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("add_service_screen"));
  _controller = new AddServiceFormController(this);
  // The fields need the controller and the frame needs the fields, so the three are made in this
  // order.
  _fields = new AddServiceFields(_controller, AddServiceFields::Arrangement::page);
  _frame = new FormPageFrame({QStringLiteral("Add Service"), QStringLiteral("add_service")}, _fields,
                             [this] { runDetached(_save(), QStringLiteral("adding a service")); }, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_frame);
  // Set by hand once, since the signal below reports only later changes of the view.
  _fields->setSideBySide(!_frame->isMobile());
  connect(_frame, &FormPageFrame::mobileChanged, _fields, [this](bool mobile) { _fields->setSideBySide(!mobile); });
  connect(_controller, &AddServiceFormController::savingChanged, this,
          [this] { _frame->setSaving(_controller->isSaving()); });
}

PrimaryButton* AddServiceScreen::appBarSubmit() const { return _frame->appBarSubmit(); }
PrimaryButton* AddServiceScreen::bottomSave() const { return _frame->bottomSave(); }
QWidget* AddServiceScreen::bottomBar() const { return _frame->bottomBar(); }

void AddServiceScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show moves the focus; showing the page again leaves the cursor where it was.
  if (!_focused) {
    _focused = true;
    _fields->focusName();
  }
}

QCoro::Task<void> AddServiceScreen::_save() {
  QPointer<AddServiceScreen> self{this};
  // A create already taken is never sent again, nor pops the page a second time.
  if (_controller->isSaving() || _controller->isRecorded() || !_fields->validate()) co_return;
  QPointer<QObject> context{this};
  const std::optional<Product> created = co_await _controller->save(context);
  // With the page gone there is nothing to pop. With no service and nothing recorded the create
  // failed, and the form stays open with its values.
  if (!self || (!created && !_controller->isRecorded())) co_return;
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation) navigation->pop(created ? QVariant::fromValue(*created) : QVariant());
}

}  // namespace tavoro
