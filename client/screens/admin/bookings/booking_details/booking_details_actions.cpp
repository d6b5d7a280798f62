/*
 * Turns the actions that the booking rules allow into a column of buttons, and carries one chosen
 * action from its question to the controller call. The column is a snapshot: nothing here listens
 * to the controller, so it has to be built again after a state change. The coroutine folds a
 * refusal, a dismissed question and a failed request into the same outcome, none.
 */
#include "screens/admin/bookings/booking_details/booking_details_actions.h"

#include <QHBoxLayout>

#include "locator.h"
#include "screens/admin/bookings/booking_details/booking_details_controller.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/search_picker_sheet.h"
#include "widgets/shared/progress_ring.h"

namespace tavoro {

namespace {

// The value is read as alpha, red, green, blue, so the leading FF makes the colour opaque: red
// 233, green 85, blue 84.
const QColor kBookingActionsDanger = QColor::fromRgba(0xFFE95554);

QString bookingActionName(BookingAction action) {
  switch (action) {
    case BookingAction::approve: return QStringLiteral("booking_action_approve");
    case BookingAction::markPaid: return QStringLiteral("booking_action_mark_paid");
    case BookingAction::complete: return QStringLiteral("booking_action_complete");
    case BookingAction::cancel: return QStringLiteral("booking_action_cancel");
    case BookingAction::remove: return QStringLiteral("booking_action_delete");
  }
  // Reached only by a value that matches no case. Without a default label, compilers that check
  // enum switches can point out an action added later.
  return {};
}

AppIcon bookingActionIcon(BookingAction action) {
  switch (action) {
    case BookingAction::approve: return AppIcon::checkCircle;
    case BookingAction::markPaid: return AppIcon::payments;
    case BookingAction::complete: return AppIcon::done;
    case BookingAction::cancel: return AppIcon::cancel;
    case BookingAction::remove: return AppIcon::deleteBin;
  }
  return AppIcon::none;
}

}  // namespace

// A missing AuthState and a state without a role both give nullopt, so the rules see them as the
// same case.
std::optional<QString> bookingDetailsRole() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->roleName() : std::nullopt;
}

// The returned widget has no parent, so the caller must place it in a layout or delete it.
QWidget* buildBookingActionArea(const BookingDetailsController& ctrl, int spinnerSide,
                                std::function<void(BookingAction)> onAction) {
  if (!ctrl.booking()) return nullptr;
  QList<BookingAction> actions = bookingActionsFor(*ctrl.booking(), bookingDetailsRole());
  // A payment no read has shown yet is never offered a second time.
  if (ctrl.paymentToConfirm()) actions.removeAll(BookingAction::markPaid);
  // Tested before the busy state, so a booking that offers nothing shows no spinner either. If
  // mark paid was the only action and a payment awaits confirmation, the list is empty here and
  // the result is null.
  if (actions.isEmpty()) return nullptr;
  auto* area = new QWidget();
  area->setObjectName(QStringLiteral("booking_actions"));
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  if (ctrl.isBusy()) {
    auto* spinner = new ProgressRing(spinnerSide);
    spinner->setObjectName(QStringLiteral("booking_actions_busy"));
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    return area;
  }
  for (BookingAction action : actions) {
    // Captures copies, because a click comes long after this loop and its parameters have ended.
    auto run = [onAction, action] {
      if (onAction) onAction(action);
    };
    AppButtonBase* button = nullptr;
    if (isDestructiveBookingAction(action)) {
      auto* outline = new OutlineButton(bookingActionLabel(action), run);
      outline->setTextColor(kBookingActionsDanger);
      outline->setBorderColor(kBookingActionsDanger);
      button = outline;
    } else {
      button = new PrimaryButton(bookingActionLabel(action), run);
    }
    button->setLeadingIcon(bookingActionIcon(action));
    button->setButtonWidth(AppButtonMetrics::fillWidth);
    button->setSemanticsIdentifier(bookingActionName(action));
    column->addWidget(button);
  }
  return area;
}

// The pointers are taken by value so that they live in the coroutine frame and turn null if their
// object dies during a wait.
QCoro::Task<BookingActionOutcome> askAndRunBookingAction(QPointer<QWidget> view,
                                                         QPointer<BookingDetailsController> ctrl,
                                                         BookingAction action, BookingDetailsFrame frame) {
  if (!view || !ctrl || ctrl->isBusy() || !ctrl->booking()) co_return BookingActionOutcome::none;
  if (action == BookingAction::markPaid) {
    SearchPickerOptions<QString> options;
    options.items = bookingPaymentMethods();
    options.labelOf = [](const QString& method) { return method; };
    options.title = QStringLiteral("Select Payment Method");
    options.showSearch = false;
    QWidget* where = view.data();
    const std::optional<QString> method = co_await SearchPickerSheet::show<QString>(where, std::move(options));
    // The picker may stay open for long, so everything is tested again, with the pointers before
    // the controller is used. Another action may have started meanwhile.
    if (!method || !view || !ctrl || ctrl->isBusy()) co_return BookingActionOutcome::none;
    const QString picked = *method;
    const bool updated = co_await ctrl->markPaid(picked);
    // None does not prove that nothing was paid: markPaid also returns false when the payment's
    // answer could not be read.
    co_return updated ? BookingActionOutcome::updated : BookingActionOutcome::none;
  }
  const std::optional<BookingActionQuestion> question = bookingActionQuestion(action, frame);
  if (!question) co_return BookingActionOutcome::none;
  QWidget* where = view.data();
  const QString title = question->title;
  const QString message = question->message;
  const QString confirmLabel = question->confirmLabel;
  std::optional<bool> confirmed;
  if (question->warning) {
    confirmed = co_await showWarningDialog(where, title, message);
  } else {
    // The two dialogs take their texts in different orders: here the confirm label comes first and
    // the title last.
    confirmed = co_await showConfirmDialog(where, confirmLabel, message, title);
  }
  // A dialog closed without an answer counts as a no.
  if (!confirmed.value_or(false) || !view || !ctrl || ctrl->isBusy()) co_return BookingActionOutcome::none;
  // Deletion has its own call, since runAction refuses remove.
  if (action == BookingAction::remove) {
    const bool deleted = co_await ctrl->deleteBooking();
    co_return deleted ? BookingActionOutcome::deleted : BookingActionOutcome::none;
  }
  const bool updated = co_await ctrl->runAction(action);
  co_return updated ? BookingActionOutcome::updated : BookingActionOutcome::none;
}

}  // namespace tavoro
