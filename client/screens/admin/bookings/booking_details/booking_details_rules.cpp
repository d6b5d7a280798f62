/*
 * Turns a booking and a role into what both frames show: the buttons on offer, their labels, the
 * question asked before each one, and the contact texts. The functions are pure and hold no state,
 * so the page and the quick view get the same answer for the same booking. The role gate comes
 * first, then the status picks the actions, and each action is looked up for its label and
 * question. Blank text counts as missing throughout the contact lookups.
 */
#include "screens/admin/bookings/booking_details/booking_details_rules.h"

#include "shared/helpers/role_helper.h"

namespace tavoro {

namespace {

// Blank means empty after trimming, but the text comes back untrimmed: "  " and " a@b " give " a@b
// ". Callers that need clean text trim it themselves, as bookingCustomerContact does.
std::optional<QString> bookingRulesFirstFilled(const std::optional<QString>& first, const std::optional<QString>& second) {
  if (first && !first->trimmed().isEmpty()) return first;
  if (second && !second->trimmed().isEmpty()) return second;
  return std::nullopt;
}

}  // namespace

bool canManageBookings(const std::optional<QString>& role) {
  if (!role) return false;
  return RoleHelper::isAdmin(*role) || RoleHelper::isManager(*role);
}

QList<BookingAction> bookingActionsFor(const Booking& booking, const std::optional<QString>& role) {
  return bookingActionsFor(booking.status, booking.isPaid(), role);
}

// A role that may not manage, or a booking without a status, gets an empty list. The append order
// is the button order. An approved unpaid booking gives markPaid, cancel; once paid it gives
// complete, cancel; a pending one gives approve, cancel whether paid or not; a cancelled one gives
// only remove. Other statuses give nothing.
QList<BookingAction> bookingActionsFor(const std::optional<BookingStatus>& status, bool paid,
                                       const std::optional<QString>& role) {
  if (!canManageBookings(role) || !status) return {};
  QList<BookingAction> actions;
  const BookingStatus::Value value = status->value();
  if (value == BookingStatus::pending) actions << BookingAction::approve;
  if (value == BookingStatus::approved) actions << (paid ? BookingAction::complete : BookingAction::markPaid);
  if (value == BookingStatus::pending || value == BookingStatus::approved) actions << BookingAction::cancel;
  if (value == BookingStatus::cancelled) actions << BookingAction::remove;
  return actions;
}

QString bookingActionLabel(BookingAction action) {
  switch (action) {
    case BookingAction::approve: return QStringLiteral("Approve");
    case BookingAction::markPaid: return QStringLiteral("Mark as Paid");
    case BookingAction::complete: return QStringLiteral("Complete");
    case BookingAction::cancel: return QStringLiteral("Cancel Booking");
    case BookingAction::remove: return QStringLiteral("Delete Booking");
  }
  return {};
}

bool isDestructiveBookingAction(BookingAction action) {
  return action == BookingAction::cancel || action == BookingAction::remove;
}

// The first field is the warning flag. Approve and complete set it to `!page`, so they are plain
// confirmations on the page and warnings in the quick view, where the button reads "Proceed".
// Cancel and delete warn in both frames.
std::optional<BookingActionQuestion> bookingActionQuestion(BookingAction action, BookingDetailsFrame frame) {
  const bool page = frame == BookingDetailsFrame::page;
  switch (action) {
    case BookingAction::approve:
      return BookingActionQuestion{!page, QStringLiteral("Approve Booking"), QStringLiteral("Approve this booking?"),
                                   page ? QStringLiteral("Approve") : QStringLiteral("Proceed")};
    case BookingAction::complete:
      return BookingActionQuestion{!page, QStringLiteral("Complete Booking"),
                                   QStringLiteral("Mark this booking as completed?"),
                                   page ? QStringLiteral("Complete") : QStringLiteral("Proceed")};
    case BookingAction::cancel:
      return BookingActionQuestion{true, QStringLiteral("Cancel Booking"),
                                   page ? QStringLiteral("Are you sure you want to cancel this booking?")
                                        : QStringLiteral("Cancel this booking? This cannot be undone."),
                                   QStringLiteral("Proceed")};
    case BookingAction::remove:
      return BookingActionQuestion{true, QStringLiteral("Delete Booking"),
                                   QStringLiteral("Delete this cancelled booking? It will be removed from your bookings."),
                                   QStringLiteral("Proceed")};
    case BookingAction::markPaid: return std::nullopt;
  }
  return std::nullopt;
}

QStringList bookingPaymentMethods() {
  return {QStringLiteral("Cash"),       QStringLiteral("GCash"),         QStringLiteral("Maya"),
          QStringLiteral("Credit Card"), QStringLiteral("Debit Card"), QStringLiteral("Bank Transfer"),
          QStringLiteral("Other")};
}

// A customer record with a blank e-mail does not hide the booking's own one: the lookup falls
// through to customerEmail, just as it does when there is no customer.
std::optional<QString> bookingContactEmail(const Booking& booking) {
  return bookingRulesFirstFilled(booking.customer ? booking.customer->email : std::nullopt, booking.customerEmail);
}

std::optional<QString> bookingContactPhone(const Booking& booking) {
  return bookingRulesFirstFilled(booking.customer ? booking.customer->phone : std::nullopt, booking.customerPhone);
}

QString bookingCustomerContact(const Booking& booking) {
  const QString email = bookingContactEmail(booking).value_or(QString()).trimmed();
  if (!email.isEmpty()) return email;
  return bookingContactPhone(booking).value_or(QString()).trimmed();
}

}  // namespace tavoro
