// The texts of a saved-cart row: its title, its subtitle and the clock time of its last update.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace tavoro::saved_cart_texts {

// The cart's name when it is not blank; otherwise "Active cart" for the status "Active" and
// "Held cart" for any other status.
QString title(const std::optional<QString>& name, const QString& status);

// "1 item", "0 items", "3 items".
QString itemCount(qint64 count);

// The 12-hour clock without a date: "9:05 AM", "12:30 PM", midnight "12:07 AM".
QString clock(const QTime& time);

// The trimmed cashier name (when not empty), the status as the server sent it, the item count and
// the clock time of the last update on the device's clock (when there is one), joined by " · ".
QString subtitle(const std::optional<QString>& cashierName, const QString& status, qint64 itemCount,
                 const std::optional<QDateTime>& updatedAt);

}  // namespace tavoro::saved_cart_texts
