/*
 * Turns a booking into the plain data a list card is drawn from. data() fills the two subtitle
 * lines through startLine() and detailLine(), and leaves optional card fields unset when the
 * booking has no value for them.
 */
#include "screens/admin/bookings/widgets/booking_card.h"

#include <QStringList>

#include "screens/admin/bookings/widgets/booking_payment_status_info.h"
#include "shared/helpers/format_helper.h"

namespace tavoro {

QString BookingCard::startLine(const Booking& booking) {
  return booking.startsAt ? FormatHelper::dateTime(booking.startsAt) : QStringLiteral("\u2014");
}

QString BookingCard::detailLine(const Booking& booking) {
  QStringList parts;
  const auto add = [&parts](const std::optional<QString>& text) {
    if (text && !text->trimmed().isEmpty()) parts << *text;
  };
  add(booking.service ? booking.service->name : std::nullopt);
  add(booking.memberCode);
  // An e-mail of only spaces counts as absent, so the phone takes its place: service "Massage", no
  // member code, a blank e-mail and phone "555" give "Massage · 555".
  const bool hasEmail = booking.customerEmail && !booking.customerEmail->trimmed().isEmpty();
  add(booking.customerEmail);
  if (!hasEmail) add(booking.customerPhone);
  return parts.join(QStringLiteral(" \u00b7 "));
}

CatalogListItemCardData BookingCard::data(const Booking& booking) {
  CatalogListItemCardData card;
  card.title = booking.displayName();
  card.subtitle = startLine(booking);
  const QString detail = detailLine(booking);
  if (!detail.isEmpty()) card.secondSubtitle = detail;
  if (booking.amount) card.amount = FormatHelper::currency(*booking.amount);
  // A missing status leaves the meta unset, while one that is present but blank shows as "—".
  if (booking.paymentStatus) card.meta = BookingPaymentStatusInfo::fromRaw(booking.paymentStatus).label;
  if (booking.status) card.titleChip = CatalogListItemCardChip{booking.status->label(), booking.status->tone()};
  card.leadingIcon = AppIcon::calendarMonth;
  return card;
}

}  // namespace tavoro
