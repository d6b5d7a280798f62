/*
 * Lays out the add-plan page and carries a submission from button to navigation. The constructor
 * builds both save controls, the form and the spinner around one controller, then queues the
 * service load. The controller's two signals lead to `_showState`, which picks form or spinner and
 * sets the buttons' busy and enabled state, while `_followChrome` picks the visible button each
 * time the page is shown. Either button starts `_save`, which checks the fields, awaits the
 * controller and pops the page. The coroutines can resume after the page has gone, so they hold a
 * `QPointer` to it.
 */
#include "screens/admin/plans/add_plan/add_plan_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "screens/admin/plans/add_plan/add_plan_fields.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace tavoro {

namespace {

const PageRegistration kAddPlanPage(QStringLiteral("AddPlanScreen"),
                                    [](const PageRoute&, QWidget* parent) -> QWidget* {
                                      return new AddPlanScreen(parent);
                                    });

}  // namespace

AddPlanScreen::AddPlanScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("add_plan_screen"));
  setAutoFillBackground(true);
  auto paintBackground = [this] {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
    setPalette(pal);
  };
  paintBackground();
  // The palette keeps the colour it was given, so the same lambda has to run again for each theme.
  kit::onThemeChange(this, paintBackground);
  _controller = new AddPlanFormController(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto save = [this] { runDetached(_save(), QStringLiteral("adding a membership plan")); };

  auto* back = new AppBackButton({}, primary);
  _appBarSubmit = AppBarPrimaryAction::submit(save, false);
  _appBarSubmit->setObjectName(QStringLiteral("add_plan_submit_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(new AppBarTitle(QStringLiteral("Add Plan")), 1);
  auto* bar = new AppBar(titleRow, {_appBarSubmit, zelka}, primary);
  bar->setObjectName(QStringLiteral("add_plan_app_bar"));

  _fields = new AddPlanFields(_controller, AddPlanFields::Arrangement::page);
  auto* cardBody = new QWidget();
  auto* cardColumn = new QVBoxLayout(cardBody);
  cardColumn->setContentsMargins(16, 16, 16, 16);
  cardColumn->addWidget(_fields);
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* scrollBody = new QWidget();
  auto* scrollColumn = new QVBoxLayout(scrollBody);
  scrollColumn->setContentsMargins(0, 8, 0, 16);
  scrollColumn->addWidget(new DetailsSurfaceCard(cardBody));
  // Takes up the spare height, so a short form stays at the top instead of being spread over the
  // page.
  scrollColumn->addStretch(1);
  scroll->setWidget(scrollBody);
  _form = scroll;

  _loading = new QuickViewSidebarLoading();
  _loading->setObjectName(QStringLiteral("add_plan_loading"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  // The form and the spinner both have stretch 1, but `_showState` shows just one of them at a
  // time, so whichever is visible fills the space between the bars.
  column->addWidget(_form, 1);
  column->addWidget(_loading, 1);
  // This call also creates `_bottomSave`. It has to come before the first `_showState` and
  // `_followChrome`, which use both buttons without a null check.
  column->addWidget(_bottomSaveBar());

  connect(_controller, &AddPlanFormController::changed, this, [this] { _showState(); });
  connect(_controller, &AddPlanFormController::savingChanged, this, [this] { _showState(); });
  _desktop = kit::hasDesktopChrome(parent);
  _appBarSubmit->setVisible(*_desktop);
  _bottomBar->setVisible(!*_desktop);
  _showState();
  QPointer<AddPlanScreen> self(this);
  // A zero delay runs the load from the event loop, once the constructor has returned and the
  // caller can place the page.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_loadServices(), QStringLiteral("loading the plan services"));
  });
}

// Builds the bar on the first call and returns the same one afterwards, so a second call can't
// leave two "Save" buttons behind.
QWidget* AddPlanScreen::_bottomSaveBar() {
  if (_bottomBar) return _bottomBar;
  _bottomSave = new PrimaryButton(QStringLiteral("Save"), [this] { runDetached(_save(), QStringLiteral("adding a membership plan")); });
  _bottomSave->setObjectName(QStringLiteral("form_submit"));
  _bottomSave->setButtonHeight(44);
  _bottomSave->setButtonWidth(std::numeric_limits<double>::infinity());
  _bottomBar = safeBottomButtonBar(_bottomSave);
  return _bottomBar;
}

// `isVisibleTo` tells whether the button would show if the page did, so the answer is right even
// before the page itself is on screen.
PrimaryButton* AddPlanScreen::submitControl() const {
  return _appBarSubmit->isVisibleTo(this) ? _appBarSubmit : _bottomSave;
}

void AddPlanScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _followChrome();
}

// Asks for the chrome again on each show, because the constructor's answer came from the parent it
// was given and the page may since have been placed elsewhere.
void AddPlanScreen::_followChrome() {
  const bool desktop = kit::hasDesktopChrome(this);
  _desktop = desktop;
  _appBarSubmit->setVisible(desktop);
  _bottomBar->setVisible(!desktop);
  // Enter in a one-line field saves through whichever control shows.
  kit::setDefaultAction(_bottomSave, !desktop);
  kit::setDefaultAction(_appBarSubmit, desktop);
}

void AddPlanScreen::_showState() {
  const bool loading = _controller->isLoadingServices();
  const bool saving = _controller->isSaving();
  _form->setVisible(!loading);
  _loading->setVisible(loading);
  for (PrimaryButton* button : {_appBarSubmit, _bottomSave}) {
    button->setLoading(saving);
    button->setEnabled(_controller->canSubmit());
  }
  // `_wasLoading` starts true and is never raised again, so the name field takes the focus once,
  // the first time state is shown with no load running. Later changes don't pull the focus away
  // from the field being typed in.
  if (_wasLoading && !loading) {
    _wasLoading = false;
    _fields->focusName();
  }
}

QCoro::Task<void> AddPlanScreen::_loadServices() {
  QPointer<AddPlanScreen> self{this};
  co_await _controller->loadServices(QPointer<QObject>(this));
  if (!self) co_return;
}

QCoro::Task<void> AddPlanScreen::_save() {
  QPointer<AddPlanScreen> self{this};
  // `canSubmit` is asked first, so a second press during a save ends here without running the
  // field checks or showing their messages.
  if (!_controller->canSubmit() || !_fields->validate()) co_return;
  const std::optional<MembershipPlan> created = co_await _controller->save(QPointer<QObject>(this));
  // Leaves the page open only when there is neither a plan nor a recorded create. With no plan but
  // `isRecorded()` true, the code goes on and pops with an empty `QVariant`.
  if (!self || (!created && !_controller->isRecorded())) co_return;
  // Taken without a plan in the answer: the list has been read again, so nothing asks for it.
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation) navigation->pop(created ? QVariant::fromValue(*created) : QVariant());
}

}  // namespace tavoro
