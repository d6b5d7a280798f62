#pragma once
// A booking's payment status as the card meta and the details show it: the trimmed word with a
// capital first letter ("partially_paid" reads "Partially_paid"), "—" when blank; the light-mode
// primary colour (also in dark mode) for "paid", orange otherwise.
#include <QColor>
#include <QString>

#include <optional>

namespace tavoro {

struct BookingPaymentStatusInfo {
  QString label;
  QColor color;

  static BookingPaymentStatusInfo fromRaw(const std::optional<QString>& raw);
};

}  // namespace tavoro
