/*
 * Shows the booking form as a full page with two submit controls, one in the app bar and one in a
 * bottom bar, that share a single save path. `_followWindow` picks which of the two shows and how
 * the field pairs are laid out, while `_showSaving` copies the controller's saving and recorded
 * flags onto both. `_save` awaits the controller and pops the page once the create has been taken.
 * The services are requested once, after the first show.
 */
#include "screens/admin/bookings/create_booking/create_booking_screen.h"

#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "app/config/colors_config.h"
#include "locator.h"
#include "screens/admin/bookings/create_booking/create_booking_fields.h"
#include "screens/admin/shared/details_page_frame.h"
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
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace tavoro {

namespace {

// Ties the page's name to a builder. The route argument is unused, since the page takes nothing
// from it.
const PageRegistration kCreateBookingPage(QStringLiteral("CreateBookingScreen"),
                                          [](const PageRoute&, QWidget* parent) -> QWidget* {
                                            return new CreateBookingScreen(parent);
                                          });

}  // namespace

CreateBookingScreen::CreateBookingScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("create_booking_screen"));
  kit::followPageBackground(this);
  _controller = new CreateBookingFormController(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  // Both submit buttons get this same callback, so the app bar and the bottom bar cannot drift
  // apart in what they do.
  auto save = [this] { runDetached(_save(), QStringLiteral("creating a booking")); };

  auto* back = new AppBackButton({}, primary);
  _appBarSubmit = AppBarPrimaryAction::submit(save, false);
  _appBarSubmit->setObjectName(QStringLiteral("create_booking_submit_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(new AppBarTitle(QStringLiteral("New Booking")), 1);
  auto* bar = new AppBar(titleRow, {_appBarSubmit, zelka}, primary);
  bar->setObjectName(QStringLiteral("create_booking_app_bar"));

  _fields = new CreateBookingFields(_controller);
  auto* cardBody = new QWidget();
  auto* cardColumn = new QVBoxLayout(cardBody);
  cardColumn->setContentsMargins(16, 16, 16, 16);
  cardColumn->addWidget(_fields);
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("create_booking_scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* scrollBody = new QWidget();
  auto* scrollColumn = new QVBoxLayout(scrollBody);
  scrollColumn->setContentsMargins(0, 8, 0, 16);
  scrollColumn->addWidget(new DetailsSurfaceCard(cardBody));
  scrollColumn->addStretch(1);
  kit::setSeeThroughContent(scroll, scrollBody);

  _bottomSubmit = new PrimaryButton(QStringLiteral("Create Booking"), save);
  _bottomSubmit->setSemanticsIdentifier(QStringLiteral("form_submit"));
  _bottomSubmit->setButtonHeight(44);
  _bottomSubmit->setButtonWidth(std::numeric_limits<double>::infinity());
  _bottomBar = safeBottomButtonBar(_bottomSubmit);

  // The breadcrumb's callbacks hold a guarded pointer instead of `this`, so a tap that arrives
  // after the page is gone does nothing.
  QPointer<CreateBookingScreen> self(this);
  _breadcrumb = new DetailsBreadcrumbSlot(
      [self]() -> QList<BreadcrumbItem> {
        return {{QStringLiteral("Reservations"), {}},
                {QStringLiteral("Bookings"),
                 [self] {
                   if (self) popOrGoPos(self, listPath);
                 }},
                {QStringLiteral("New Booking"), {}}};
      },
      QStringLiteral("create_booking_breadcrumb"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(scroll, 1);
  column->addWidget(_bottomBar);
  column->addWidget(_breadcrumb);

  connect(_controller, &CreateBookingFormController::savingChanged, this, [this] { _showSaving(); });
  new kit::WindowWatch(this, [this] { _followWindow(); });
  // Both run once by hand because the signals report later changes only; without them the two
  // submits would start out visible together.
  _followWindow();
  _showSaving();
}

QWidget* CreateBookingScreen::breadcrumb() const { return _breadcrumb; }

void CreateBookingScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Measured again on show: at construction the page may not yet stand in the window whose size
  // and chrome decide the layout.
  _followWindow();
  // A page hidden and shown again keeps the services it asked for the first time; the flag is set
  // before the timer, so a second show in between queues nothing.
  if (_servicesAsked) return;
  _servicesAsked = true;
  QPointer<CreateBookingScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self)
      runDetached(self->_controller->loadServices(QPointer<QObject>(self.data())),
                  QStringLiteral("loading the booking services"));
  });
}

// The mobile view: the bottom bar and stacked pairs; otherwise "Submit" in the app bar and pairs
// side by side; the breadcrumb only with desktop chrome.
void CreateBookingScreen::_followWindow() {
  const bool mobile = AppLayout::isMobileView(AppLayout::viewSize(this));
  const bool desktop = kit::hasDesktopChrome(this);
  _appBarSubmit->setVisible(!mobile);
  // The exact opposite of the app bar action's visibility, so one submit shows at a time.
  _bottomBar->setVisible(mobile);
  _breadcrumb->setVisible(desktop);
  _fields->setSideBySide(!mobile);
  // Enter in a one-line field saves through whichever control shows.
  kit::setDefaultAction(_bottomSubmit, mobile);
  kit::setDefaultAction(_appBarSubmit, !mobile);
}

void CreateBookingScreen::_showSaving() {
  const bool saving = _controller->isSaving();
  // Both buttons are updated, including the hidden one, so a window resized across the mobile
  // limit during a save shows the other button already loading and disabled.
  for (PrimaryButton* button : {_appBarSubmit, _bottomSubmit}) {
    button->setLoading(saving);
    // After a create is recorded the buttons stay disabled even though saving has ended; after a
    // failed one, with nothing recorded, they come back for another try.
    button->setEnabled(!saving && !_controller->isRecorded());
  }
}

QCoro::Task<void> CreateBookingScreen::_save() {
  QPointer<CreateBookingScreen> self{this};
  // A create already taken is never sent again, nor pops the page a second time.
  if (_controller->isRecorded()) co_return;
  const std::optional<Booking> created = co_await _controller->save(QPointer<QObject>(this));
  // Three ways out of the wait: a page that is gone stops here, a create that brought no booking
  // and was not recorded keeps the form open, and a recorded one goes on to the pop. `self` is
  // tested first because the other test reads a member.
  if (!self || (!created && !_controller->isRecorded())) co_return;
  // Taken without a booking in the answer: the list has been read again, so nothing asks for it.
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation) navigation->pop(created ? QVariant(true) : QVariant());
}

}  // namespace tavoro
