#include "screens/admin/services/add_service/add_service_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "screens/admin/services/add_service/add_service_fields.h"
#include "screens/admin/services/add_service/add_service_form_controller.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

#include <QHBoxLayout>
#include <QScrollArea>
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
  kit::followPageBackground(this);
  _controller = new AddServiceFormController(this);
  connect(_controller, &AddServiceFormController::savingChanged, this, [this] { _showBusy(); });
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto save = [this] { runDetached(_save(), QStringLiteral("adding a service")); };

  auto* back = new AppBackButton({}, primary);
  back->setObjectName(QStringLiteral("add_service_back"));
  _appBarSubmit = AppBarPrimaryAction::submit(save, false);
  _appBarSubmit->setObjectName(QStringLiteral("add_service_submit_action"));
  auto* assistant = new AppZelkaButton(primary);
  SessionChrome::follow(assistant, Locator::instance().find<AuthState>());
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(new AppBarTitle(QStringLiteral("Add Service")), 1);
  auto* bar = new AppBar(titleRow, {_appBarSubmit, assistant}, primary);
  bar->setObjectName(QStringLiteral("add_service_app_bar"));

  _fields = new AddServiceFields(_controller, AddServiceFields::Arrangement::page);
  auto* cardBody = new QWidget();
  auto* cardColumn = new QVBoxLayout(cardBody);
  cardColumn->setContentsMargins(16, 16, 16, 16);
  cardColumn->addWidget(_fields);
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("add_service_scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* scrollBody = new QWidget();
  auto* scrollColumn = new QVBoxLayout(scrollBody);
  scrollColumn->setContentsMargins(0, 8, 0, 16);
  scrollColumn->addWidget(new DetailsSurfaceCard(cardBody));
  scrollColumn->addStretch(1);
  scroll->setWidget(scrollBody);

  _bottomSave = new PrimaryButton(QStringLiteral("Save"), save);
  _bottomSave->setObjectName(QStringLiteral("form_submit"));
  _bottomBar = safeBottomButtonBar(_bottomSave);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(scroll, 1);
  column->addWidget(_bottomBar);
  _followLayout();
}

void AddServiceScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _followLayout();
  if (!_focused) {
    _focused = true;
    _fields->focusName();
  }
}

void AddServiceScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _followLayout();
}

void AddServiceScreen::_followLayout() {
  const bool mobile = AppLayout::isMobileView(AppLayout::viewSize(this));
  if (_mobile == mobile) return;
  _mobile = mobile;
  _appBarSubmit->setVisible(!mobile);
  _bottomBar->setVisible(mobile);
  // Enter in a one-line field saves through whichever save control shows.
  kit::setDefaultAction(_bottomSave, mobile);
  kit::setDefaultAction(_appBarSubmit, !mobile);
  _fields->setSideBySide(!mobile);
}

void AddServiceScreen::_showBusy() {
  const bool saving = _controller->isSaving();
  for (PrimaryButton* button : {_appBarSubmit, _bottomSave}) {
    button->setLoading(saving);
    button->setEnabled(!saving);
  }
}

QCoro::Task<void> AddServiceScreen::_save() {
  QPointer<AddServiceScreen> self{this};
  if (_controller->isSaving() || !_fields->validate()) co_return;
  QPointer<QObject> context{this};
  const std::optional<Product> created = co_await _controller->save(context);
  if (!self || !created) co_return;
  if (AppNavigation* navigation = AppNavigation::instance()) navigation->pop(QVariant::fromValue(*created));
}

}  // namespace tavoro
