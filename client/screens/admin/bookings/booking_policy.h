#pragma once
// The store's booking rules, read from and written to the server whole.
#include <QString>

#include <optional>

#include "shared/models/json.h"

namespace tavoro {

struct BookingPolicy {
  bool autoApproveOnline = false;
  bool autoCancelUnapproved = true;
  qint64 autoCancelBeforeMinutes = 0;
  qint64 minNoticeMinutes = 0;
  std::optional<qint64> maxAdvanceDays;
  std::optional<qint64> maxActivePerCustomer;
  bool allowCustomerCancel = false;
  qint64 customerCancelCutoffHours = 24;
  bool markNoShow = false;
  qint64 noShowGraceMinutes = 15;
  bool autoCancelUnpaid = false;
  qint64 unpaidCancelAfterHours = 24;
  std::optional<QString> policyText;
  bool requireEmail = false;
  bool requirePhone = false;
  bool requireNotes = false;

  // Flags: JSON true or the text "true" in any case; integers from their text as whole numbers
  // (30 and "30"; "30.5" gives the default); a blank policy text is none. Missing keys take the
  // defaults above.
  static BookingPolicy fromJson(const Json& json);
  // All sixteen keys in the server's order, null for an absent limit or text.
  Json toJson() const;

  bool operator==(const BookingPolicy& other) const = default;
};

}  // namespace tavoro
