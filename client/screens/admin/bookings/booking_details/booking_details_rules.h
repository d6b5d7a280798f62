#pragma once
// What the booking page and the booking quick view decide alike: who may act, which status
// actions a booking offers, what each action asks first (the two frames ask differently), the
// payment methods offered when marking paid, and the contact line.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/models/booking_models.h"

namespace tavoro {

// In the order the buttons stand.
enum class BookingAction { approve, markPaid, complete, cancel, remove };

// The page and the quick view ask their questions differently.
enum class BookingDetailsFrame { page, sidebar };

// Admins and managers, ignoring case; nobody else (the super admin included).
bool canManageBookings(const std::optional<QString>& role);

// The actions `booking` offers to `role`, in button order.
QList<BookingAction> bookingActionsFor(const Booking& booking, const std::optional<QString>& role);
QList<BookingAction> bookingActionsFor(const std::optional<BookingStatus>& status, bool paid,
                                       const std::optional<QString>& role);

// "Approve", "Mark as Paid", "Complete", "Cancel Booking", "Delete Booking".
QString bookingActionLabel(BookingAction action);
// The red outlined actions (cancel and delete).
bool isDestructiveBookingAction(BookingAction action);

// The question before an action: the warning (red, "Proceed") or the confirmation (primary,
// `confirmLabel`). Marking paid asks with the method picker instead and has none.
struct BookingActionQuestion {
  bool warning = true;
  QString title;
  QString message;
  QString confirmLabel;
};
std::optional<BookingActionQuestion> bookingActionQuestion(BookingAction action, BookingDetailsFrame frame);

// "Cash", "GCash", "Maya", "Credit Card", "Debit Card", "Bank Transfer", "Other".
QStringList bookingPaymentMethods();

// The customer's e-mail, else the booking's; the phone likewise (none when both are blank).
std::optional<QString> bookingContactEmail(const Booking& booking);
std::optional<QString> bookingContactPhone(const Booking& booking);
// The e-mail trimmed when not empty, else the phone trimmed (possibly empty).
QString bookingCustomerContact(const Booking& booking);

}  // namespace tavoro
