/*
 * Shows one availability window as a full page and runs its delete. `push` creates the page and
 * waits until it closes, while the details body does the editing. Each successful save comes back
 * through the body's callback, which replaces `_window`, sets the changed flag and refreshes the
 * app bar. `_delete` asks first, deletes through the body's controller and then closes the page.
 */
#include "screens/admin/bookings/availability/availability_details_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "locator.h"
#include "screens/admin/bookings/availability/availability_details_body.h"
#include "screens/admin/bookings/availability/availability_details_controller.h"
#include "screens/admin/bookings/availability/availability_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

AvailabilityDetailsScreen::AvailabilityDetailsScreen(BookingAvailability window, QWidget* parent)
    : QWidget(parent), _window(window) {
  setObjectName(QStringLiteral("availability_details_screen"));
  QPointer<AvailabilityDetailsScreen> self{this};
  // `_window` already has its own copy, so the argument can be moved into the body. The callback
  // brings that copy up to date after each save.
  _body = new AvailabilityDetailsBody(std::move(window), false, [self](const BookingAvailability& saved) {
    if (!self) return;
    self->_window = saved;
    *self->_changed = true;
    self->showWindow();
  });

  auto* statusSlot = new QWidget();
  statusSlot->setObjectName(QStringLiteral("availability_details_status_slot"));
  _statusRow = new QHBoxLayout(statusSlot);
  _statusRow->setContentsMargins(0, 0, 4, 0);

  _deleteButton = new CompactIconButton(AppIcon::deleteBin, 22, 40);
  _deleteButton->setObjectName(QStringLiteral("availability_details_delete"));
  _deleteButton->setToolTip(QStringLiteral("Delete availability"));
  _deleteButton->setAccessibleName(QStringLiteral("Delete availability"));
  _deleteButton->setIconColor(kit::destructiveRed);
  // A click handler cannot await the delete, so the task runs detached.
  connect(_deleteButton, &CompactIconButton::clicked, this, [self] {
    if (self) runDetached(self->_delete(), QStringLiteral("deleting an availability window"));
  });

  auto* zelka = new AppZelkaButton(ColorsConfig::dynamicPrimary());
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());

  QuickViewDetailsScreenConfig config;
  config.title = _window.titleLabel();
  config.subtitle = availabilitySubtitle(_window);
  config.actions = {statusSlot, _deleteButton, zelka};
  config.body = _body;
  _page = new QuickViewDetailsScreen(std::move(config));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_page);
  // Comes last because it needs both `_page` and `_statusRow`; it also adds the first status pill.
  showWindow();
}

QCoro::Task<bool> AvailabilityDetailsScreen::push(QWidget* context, BookingAvailability window) {
  if (!context) co_return false;
  auto* page = new AvailabilityDetailsScreen(std::move(window));
  // Taken before the wait, since the page may be destroyed by the time it has closed; the shared
  // pointer keeps the flag alive.
  const std::shared_ptr<bool> changed = page->_changed;
  // After a save followed by Escape, `closed` is empty and counts as false, but the flag is true,
  // so the answer is true.
  const std::optional<bool> closed = co_await QuickViewDetailsScreen::push<bool>(context, page);
  // Back and Escape close the page without a value: the flag answers for them.
  co_return closed.value_or(false) || *changed;
}

void AvailabilityDetailsScreen::showWindow() {
  _page->appBar()->titleBlock()->setTexts(_window.titleLabel(), availabilitySubtitle(_window));
  // `takeAt` hands over the layout item but does not delete its widget, so both are released here.
  // Without this each save would add another pill beside the old one.
  while (QLayoutItem* item = _statusRow->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  auto* pill = StatusPill::forLabel(_window.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive"));
  pill->setObjectName(QStringLiteral("availability_details_status"));
  _statusRow->addWidget(pill);
}

QCoro::Task<void> AvailabilityDetailsScreen::_delete() {
  QPointer<AvailabilityDetailsScreen> self{this};
  // One delete flow at a time: a second tap while one asks or runs does nothing.
  if (_deleteRunning) co_return;
  // Stays set through the dialog and the request, and is cleared when the user declines or the
  // request ends.
  _deleteRunning = true;
  const QString title = QStringLiteral("Delete Availability");
  const std::optional<QString> message = availabilityDeleteMessage(_window);
  const std::optional<bool> confirmed = co_await showWarningDialog(this, title, message);
  // The page can go away while the dialog is open, so members are off limits until this test has
  // passed.
  if (!self) co_return;
  // A dialog closed without an answer counts as a refusal.
  if (!confirmed.value_or(false)) {
    _deleteRunning = false;
    co_return;
  }
  const QPointer<AvailabilityDetailsController> ctrl = _body->controller();
  const QPointer<QObject> context{this};
  // Gives false at once when an update is still running, and then the page stays open just as
  // after a failed request.
  const bool deleted = co_await ctrl->deleteWindow(context);
  if (!self) co_return;
  _deleteRunning = false;
  if (!deleted) co_return;
  *_changed = true;
  closeRouteOf(this, std::any(true));
}

void AvailabilityDetailsScreen::_popWithResult() { closeRouteOf(this, std::any(*_changed)); }

void AvailabilityDetailsScreen::keyPressEvent(QKeyEvent* event) {
  // Covers the platform's back shortcut as well as the separate Back key found on phones. The
  // handled event stays accepted and goes no further; other keys go to the base class, which lets
  // the parent have them.
  if (event->matches(QKeySequence::Back) || event->key() == Qt::Key_Back) {
    _popWithResult();
    return;
  }
  QWidget::keyPressEvent(event);
}

void AvailabilityDetailsScreen::mouseReleaseEvent(QMouseEvent* event) {
  // The mouse's back button works like the back key, acting on release.
  if (event->button() == Qt::BackButton) {
    _popWithResult();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace tavoro
