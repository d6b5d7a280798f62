/*
 * Builds the tag in the constructor: fromRaw() supplies label and colour, and the style sheet is
 * written from them once, so it does not follow a later colour change.
 */
#include "screens/admin/bookings/widgets/booking_payment_chip.h"

namespace tavoro {

BookingPaymentChip::BookingPaymentChip(const std::optional<QString>& rawStatus, QWidget* parent)
    : QLabel(parent), _info(BookingPaymentStatusInfo::fromRaw(rawStatus)) {
  setObjectName(QStringLiteral("booking_payment_chip"));
  setText(_info.label);
  QColor fill = _info.color;
  fill.setAlphaF(0.12);
  // HexArgb keeps the alpha, which HexRgb would drop.
  setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 5px; padding: 2px 8px; "
                               "font-size: 11px; font-weight: bold; }")
                    .arg(_info.color.name(QColor::HexRgb), fill.name(QColor::HexArgb)));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

}  // namespace tavoro
