#pragma once
// What the counter's warranty registration after a sale works with: the active policies it
// offers and the registration records it sends, one per eligible line and chosen policy.
#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

#include "shared/models/json.h"
#include "shared/models/order_models.h"

namespace tavoro {

struct OrderWarrantyPolicy {
  Json id;  // as the server sent it
  std::optional<QString> name;
  std::optional<qint64> durationValue;
  std::optional<QString> durationUnit;  // "Day", "Month", "Year", …
  std::optional<QString> coverageType;
  bool isDefault = false;

  static OrderWarrantyPolicy fromJson(const Json& json);

  // The name trimmed, "Policy" when missing or blank.
  QString displayName() const;
  // "6 Months", "1 Month", "0 Days"; the unit alone or the value alone when only one exists;
  // empty when neither does.
  QString durationLabel() const;
  // The duration, the coverage type and "Default", those that exist, joined by " · "; none when
  // none exists.
  std::optional<QString> subtitle() const;

  // The same policy: equal ids (or both without one and the same name).
  bool operator==(const OrderWarrantyPolicy& other) const;
};

// One eligible line with the policies chosen for it, in the chosen order.
struct OrderWarrantyCoverage {
  OrderItem line;
  QList<OrderWarrantyPolicy> policies;
};

// The expiry of a policy starting on `start`: `start` itself when the duration is missing or
// below 1.
QDate orderWarrantyExpiry(const OrderWarrantyPolicy& policy, QDate start);

// The records, line by line and, within a line, in the chosen order: the keys the warranty
// registration from the orders page sends for the same sale, "serial_number_id" and
// "serial_number" after "variant_id" only for a line of a serial-numbered unit. Dates are
// "yyyy-MM-dd" of `registrationDate`, already a company date, so they are not converted again.
Json orderWarrantyRecords(const Order& order, const QList<OrderWarrantyCoverage>& coverage,
                          QDate registrationDate);

}  // namespace tavoro
