/*
 * Shows the new-policy form as a full page and pops it once a create has been taken. The
 * constructor ties the controller, fields, frame and breadcrumb together, and _followMobile keeps
 * the field pairs and the breadcrumb in step with the frame's layout. The first show queues a
 * check of the user's rights, which either leaves the page or focuses Name. Submitting runs _save,
 * which validates, awaits the controller and pops.
 */
#include "screens/admin/warranties/create_policy/create_policy_screen.h"

#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "screens/admin/shared/details_page_frame.h"
#include "screens/admin/shared/form_page_frame.h"
#include "screens/admin/warranties/create_policy/create_policy_fields.h"
#include "screens/admin/warranties/create_policy/create_policy_form_controller.h"
#include "screens/admin/warranties/warranties_rules.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const QString kCreatePolicyListPath = QStringLiteral("/pos/warranties");

// The factory ignores the route because the page takes no parameters from it; the page belongs to
// the given parent.
const PageRegistration kCreatePolicyPage(QStringLiteral("CreatePolicyScreen"),
                                         [](const PageRoute&, QWidget* parent) -> QWidget* {
                                           return new CreatePolicyScreen(parent);
                                         });

}  // namespace

CreatePolicyScreen::CreatePolicyScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("create_policy_screen"));
  _controller = new CreatePolicyFormController(this);
  _fields = new CreatePolicyFields(_controller, CreatePolicyFields::Arrangement::page);
  FormPageFrame::Options options{QStringLiteral("New Policy"), QStringLiteral("create_policy"),
                                 QStringLiteral("Create Policy")};
  _frame = new FormPageFrame(options, _fields, [this] { runDetached(_save(), QStringLiteral("creating a warranty policy")); },
                             this);
  // The breadcrumb slot receives a function that builds its items rather than the items
  // themselves. Both that function and the click handler hold a QPointer, so a call after the page
  // is gone does nothing harmful.
  QPointer<CreatePolicyScreen> self{this};
  _breadcrumb = new DetailsBreadcrumbSlot(
      [self] {
        return QList<BreadcrumbItem>{{QStringLiteral("Warranties"),
                                      [self] {
                                        if (self) popOrGoPos(self, kCreatePolicyListPath);
                                      }},
                                     {QStringLiteral("New Policy"), {}}};
      },
      QStringLiteral("create_policy_breadcrumb"), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(_frame, 1);
  column->addWidget(_breadcrumb);
  // mobileChanged reports only later changes, so the starting layout is applied by hand once.
  _followMobile(_frame->isMobile());
  connect(_frame, &FormPageFrame::mobileChanged, this, &CreatePolicyScreen::_followMobile);
  connect(_controller, &CreatePolicyFormController::savingChanged, this,
          [this] { _frame->setSaving(_controller->isSaving()); });
}

PrimaryButton* CreatePolicyScreen::appBarSubmit() const { return _frame->appBarSubmit(); }
PrimaryButton* CreatePolicyScreen::bottomSave() const { return _frame->bottomSave(); }
QWidget* CreatePolicyScreen::bottomBar() const { return _frame->bottomBar(); }

// One flag drives both parts: mobile true stacks the pairs and hides the breadcrumb, false puts
// the pairs side by side and shows it.
void CreatePolicyScreen::_followMobile(bool mobile) {
  _fields->setSideBySide(!mobile);
  _breadcrumb->setVisible(!mobile);
}

void CreatePolicyScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the page becomes visible again. The flag limits the check and
  // the focus to the first time, so coming back does not move the user's cursor to Name.
  if (_shown) return;
  _shown = true;
  // After the first frame: a user who may not manage policies leaves without a result.
  QTimer::singleShot(0, this, [this] {
    if (!warranty_rules::signedInCanManagePolicies()) {
      // The return matters: a page that is being left must not go on to take the focus.
      popOrGoPos(this, kCreatePolicyListPath);
      return;
    }
    // focusName waits for another turn of the event loop itself, so the focus arrives after this
    // callback has ended.
    _fields->focusName();
  });
}

QCoro::Task<void> CreatePolicyScreen::_save() {
  QPointer<CreatePolicyScreen> self{this};
  // A create already taken is never sent again, nor pops the page a second time.
  if (_controller->isSaving() || _controller->isRecorded() || !_fields->validate()) co_return;
  // save takes its context as a QPointer, which turns null if the page is destroyed during the
  // request.
  QPointer<QObject> context{this};
  const std::optional<WarrantyPolicy> created = co_await _controller->save(context);
  // self comes first because _controller may only be read while the page exists. A result without
  // a policy keeps the page open unless the controller says the create was recorded.
  if (!self || (!created && !_controller->isRecorded())) co_return;
  // Taken without a record in the answer: the list has been read again, so nothing asks for it.
  AppNavigation* navigation = AppNavigation::instance();
  // The opener receives true for a returned policy and an invalid QVariant for a recorded create
  // without one.
  if (navigation) navigation->pop(created ? QVariant(true) : QVariant());
}

}  // namespace tavoro
