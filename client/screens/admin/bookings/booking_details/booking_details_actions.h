#pragma once
// The status actions as both frames offer them: the button row (or the spinner while one runs)
// and the road of one action: its question or the method picker, then the controller's call.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/bookings/booking_details/booking_details_rules.h"

namespace tavoro {

class BookingDetailsController;

// The signed-in role name, none without one.
std::optional<QString> bookingDetailsRole();

// The offered actions' buttons ("booking_action_<approve|mark_paid|complete|cancel|delete>"),
// or a spinner of `spinnerSide` ("booking_actions_busy") while busy; null when nothing is offered.
QWidget* buildBookingActionArea(const BookingDetailsController& ctrl, int spinnerSide,
                                std::function<void(BookingAction)> onAction);

enum class BookingActionOutcome { none, updated, deleted };

// Asks as `frame` asks (the method picker for marking paid), then runs the action. Nothing is
// asked or sent while an action runs, and nothing is sent once `view` has gone.
QCoro::Task<BookingActionOutcome> askAndRunBookingAction(QPointer<QWidget> view,
                                                         QPointer<BookingDetailsController> ctrl,
                                                         BookingAction action, BookingDetailsFrame frame);

}  // namespace tavoro
