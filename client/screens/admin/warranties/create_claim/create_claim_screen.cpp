/*
 * Builds the new-claim page and turns its submit action into a create request. The constructor
 * joins a controller, the fields that edit it, a frame around the fields and a breadcrumb, and the
 * controller's saving signal feeds back into the frame. Submitting starts _save, which checks the
 * controller's state, validates the fields, awaits the controller and then pops the page.
 */
#include "screens/admin/warranties/create_claim/create_claim_screen.h"

#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "screens/admin/shared/form_page_frame.h"
#include "screens/admin/warranties/create_claim/create_claim_fields.h"
#include "screens/admin/warranties/create_claim/create_claim_form_controller.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"

#include <QVBoxLayout>

namespace tavoro {

namespace {

const PageRegistration kCreateClaimPage(QStringLiteral("CreateClaimScreen"),
                                        [](const PageRoute&, QWidget* parent) -> QWidget* {
                                          return new CreateClaimScreen(parent);
                                        });

const QString kCreateClaimListPath = QStringLiteral("/pos/warranties");

}  // namespace

CreateClaimScreen::CreateClaimScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("create_claim_screen"));
  _controller = new CreateClaimFormController(this);
  _fields = new CreateClaimFields(_controller);
  FormPageFrame::Options options{QStringLiteral("New Claim"), QStringLiteral("create_claim")};
  options.bottomLabel = QStringLiteral("Create Claim");
  // The submit callback is a plain function and cannot await, so it hands the coroutine to
  // runDetached with words that name the work.
  _frame = new FormPageFrame(options, _fields, [this] { runDetached(_save(), QStringLiteral("creating a warranty claim")); },
                             this);
  _breadcrumb = new AppBreadcrumb({{QStringLiteral("Warranties"), [this] { popOrGoPos(this, kCreateClaimListPath); }},
                                   {QStringLiteral("New Claim"), {}}});
  _breadcrumb->setObjectName(QStringLiteral("create_claim_breadcrumb"));
  SessionChrome::follow(_breadcrumb, Locator::instance().find<AuthState>());

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(_frame, 1);
  // The breadcrumb was built without a parent and gets the screen as its parent here. This has to
  // come before setVisible below: showing a widget without a parent opens it as a window of its
  // own.
  column->addWidget(_breadcrumb);
  // Without desktop chrome the frame shows its bottom bar instead of "Submit", and no breadcrumb.
  _breadcrumb->setVisible(!_frame->isMobile());
  connect(_frame, &FormPageFrame::mobileChanged, _breadcrumb, [this](bool mobile) { _breadcrumb->setVisible(!mobile); });
  // The lambda reads isSaving from the controller, so the frame shows the state held there at that
  // moment.
  connect(_controller, &CreateClaimFormController::savingChanged, this,
          [this] { _frame->setSaving(_controller->isSaving()); });
}

PrimaryButton* CreateClaimScreen::appBarSubmit() const { return _frame->appBarSubmit(); }
PrimaryButton* CreateClaimScreen::bottomSave() const { return _frame->bottomSave(); }
QWidget* CreateClaimScreen::bottomBar() const { return _frame->bottomBar(); }

QCoro::Task<void> CreateClaimScreen::_save() {
  QPointer<CreateClaimScreen> self{this};
  // A create already taken is never sent again, nor pops the page a second time.
  if (_controller->isSaving() || _controller->isRecorded() || !_fields->validate()) co_return;
  const std::optional<WarrantyClaim> created = co_await _controller->save();
  // The page may be destroyed during the wait, so self is tested before _controller is touched.
  // With no claim and nothing recorded the page stays open for another try.
  if (!self || (!created && !_controller->isRecorded())) co_return;
  // Taken without a record in the answer: the list has been read again, so nothing asks for it.
  AppNavigation* navigation = AppNavigation::instance();
  // true tells the opener that a claim came back; an invalid QVariant stands for a create recorded
  // without one.
  if (navigation) navigation->pop(created ? QVariant(true) : QVariant());
}

}  // namespace tavoro
