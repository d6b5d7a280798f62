/*
 * Puts the page together and runs its save. The button starts a coroutine that validates the
 * fields, waits for the controller's request and then either leaves the page or stays on it. The
 * button's busy look is not set by that coroutine but follows the controller's saving signal, so
 * it covers the whole save, including the reading of the list afterwards. A registration object at
 * file level gives the router a factory for the page.
 */
#include "screens/admin/warranties/create_registration/create_registration_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "screens/admin/warranties/create_registration/create_registration_fields.h"
#include "screens/admin/warranties/create_registration/create_registration_form_controller.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/kit_context.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Built during static initialization, so no other code in this file has to register the page. The
// factory ignores the route because the page takes no parameters from it.
const PageRegistration kCreateRegistrationPage(QStringLiteral("CreateRegistrationScreen"),
                                               [](const PageRoute&, QWidget* parent) -> QWidget* {
                                                 return new CreateRegistrationScreen(parent);
                                               });

const QString kCreateRegistrationListPath = QStringLiteral("/pos/warranties");

}  // namespace

CreateRegistrationScreen::CreateRegistrationScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("create_registration_screen"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  // The controller comes first because the fields read its starting values in their constructor.
  // It is a child of the page and lives as long as the page does.
  _controller = new CreateRegistrationFormController(this);
  _fields = new CreateRegistrationFields(_controller);

  auto* back = new AppBackButton({}, primary);
  back->setObjectName(QStringLiteral("create_registration_back"));
  auto* assistant = new AppZelkaButton(primary);
  SessionChrome::follow(assistant, Locator::instance().find<AuthState>());
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(new AppBarTitle(QStringLiteral("New Warranty Item")), 1);
  auto* bar = new AppBar(titleRow, {assistant}, primary);
  bar->setObjectName(QStringLiteral("create_registration_app_bar"));

  // The click callback is a plain function and cannot wait, so the coroutine is started detached
  // and must itself cope with the page closing meanwhile.
  _create = new PrimaryButton(QStringLiteral("Create Warranty Item"),
                              [this] { runDetached(_save(), QStringLiteral("creating a warranty item")); });
  _create->setObjectName(QStringLiteral("create_registration_submit"));
  _create->setButtonHeight(44);

  auto* scrollBody = new QWidget();
  auto* scrollColumn = new QVBoxLayout(scrollBody);
  scrollColumn->setContentsMargins(16, 16, 16, 24);
  scrollColumn->setSpacing(16);
  scrollColumn->addWidget(_fields);
  scrollColumn->addWidget(_create);
  // Takes up the spare height, so on a tall window the fields and the button stay at the top.
  scrollColumn->addStretch(1);
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("create_registration_scroll"));
  // Lets the content follow the width of the viewport; otherwise the scroll area would leave the
  // body at its own size.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(scrollBody);

  _breadcrumb = new AppBreadcrumb(
      {{QStringLiteral("Warranties"), [this] { popOrGoPos(this, kCreateRegistrationListPath); }},
       {QStringLiteral("New Warranty Item"), {}}});
  _breadcrumb->setObjectName(QStringLiteral("create_registration_breadcrumb"));
  SessionChrome::follow(_breadcrumb, Locator::instance().find<AuthState>());

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  // Only the scroll area stretches, so the app bar and the breadcrumb keep their height and stay
  // in view while the form scrolls.
  column->addWidget(scroll, 1);
  column->addWidget(_breadcrumb);
  // Connected after the button exists, since the handler uses it. Passing the page as context ends
  // the connection with the page.
  connect(_controller, &CreateRegistrationFormController::savingChanged, this, [this](bool saving) {
    _create->setLoading(saving);
    _create->setEnabled(!saving);
  });
}

QCoro::Task<void> CreateRegistrationScreen::_save() {
  QPointer<CreateRegistrationScreen> self{this};
  // A create already taken is never sent again, nor pops the page a second time.
  if (_controller->isSaving() || _controller->isRecorded() || !_fields->validate()) co_return;
  QPointer<QObject> context{this};
  const std::optional<WarrantyRegistration> created = co_await _controller->save(context);
  // The page is tested first because the controller dies with it. A created item pops with true,
  // an item taken without its record pops with an empty value, and a failure or an unknown outcome
  // stays on the page.
  if (!self || (!created && !_controller->isRecorded())) co_return;
  // Taken without a record in the answer: the list has been read again, so nothing asks for it.
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation) navigation->pop(created ? QVariant(true) : QVariant());
}

}  // namespace tavoro
