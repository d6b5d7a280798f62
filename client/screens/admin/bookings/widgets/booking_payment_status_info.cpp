/*
 * Maps a raw payment status to its label and colour, ignoring case and outer spaces: " PAID "
 * becomes "Paid" in the primary colour, while "partially_paid" is not an exact match and gets
 * orange.
 */
#include "screens/admin/bookings/widgets/booking_payment_status_info.h"

#include "app/config/colors_config.h"

namespace tavoro {

BookingPaymentStatusInfo BookingPaymentStatusInfo::fromRaw(const std::optional<QString>& raw) {
  const QString text = raw ? raw->trimmed() : QString();
  BookingPaymentStatusInfo info;
  info.label = text.isEmpty() ? QStringLiteral("\u2014") : text.left(1).toUpper() + text.mid(1).toLower();
  if (text.toLower() == QLatin1String("paid")) {
    info.color = ColorsConfig::customPrimary().value_or(QColor::fromRgba(ColorsConfig::defaultPrimary));
  } else {
    info.color = QColor(0xFF, 0x98, 0x00);
  }
  return info;
}

}  // namespace tavoro
