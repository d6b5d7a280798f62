#pragma once
// A booking's payment status as a small tag: the label in 11 px bold text of its colour on the
// same colour at 12 % opacity, radius 5.
#include <QLabel>

#include <optional>

#include "screens/admin/bookings/widgets/booking_payment_status_info.h"

namespace tavoro {

class BookingPaymentChip : public QLabel {
  Q_OBJECT
 public:
  explicit BookingPaymentChip(const std::optional<QString>& rawStatus, QWidget* parent = nullptr);
  const BookingPaymentStatusInfo& info() const { return _info; }

 private:
  BookingPaymentStatusInfo _info;
};

}  // namespace tavoro
