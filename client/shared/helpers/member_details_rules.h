// What the membership detail views and the marketplace payment card show, as plain texts: the
// titled sections of label / value rows, the header's title, subtitle and status, and which body a
// subscription view shows. A blank value is shown by the views as the empty mark.
#pragma once

#include "shared/models/booking_models.h"

#include <QString>

#include <optional>
#include <vector>

namespace tavoro {

struct DetailRowText {
  QString label;
  QString value;  // blank: the empty mark
  friend bool operator==(const DetailRowText&, const DetailRowText&) = default;
};

struct DetailSectionText {
  QString title;
  std::vector<DetailRowText> rows;
};

// "Check-in" (Checked in, Branch, Recorded by) and "Member" (Name — left out when blank —,
// Member code, Plan).
std::vector<DetailSectionText> attendanceDetailSections(const MemberAttendance& attendance);
// Customer name, else member code, else "Attendance Details".
QString attendanceDetailsTitle(const MemberAttendance& attendance);
// The check-in time; none when missing.
std::optional<QString> attendanceDetailsSubtitle(const MemberAttendance& attendance);

// "Subscription" (Auto Renew, Payment Ref, Started, Expires, Cancelled only when set),
// "Customer" (Name, Code, Email, Phone) and "Plan" (Name, Code, Price, Billing).
std::vector<DetailSectionText> subscriptionDetailSections(const MemberSubscription& subscription);
// The customer's name; when the record has no customer name at all, `fallbackTitle` (the phone
// page passes none); then the plan's display name; then "Subscription Details".
QString subscriptionDetailsTitle(const std::optional<MemberSubscription>& subscription,
                                 const std::optional<QString>& fallbackTitle = std::nullopt);
// The plan's display name; none when blank or without a record.
std::optional<QString> subscriptionDetailsSubtitle(const std::optional<MemberSubscription>& subscription);
// The trimmed status text; none when blank.
std::optional<QString> subscriptionDetailsStatus(const std::optional<MemberSubscription>& subscription);

enum class SubscriptionDetailsBody { skeleton, content, error };
// Skeleton while loading without a record; the record when one is held (an error is never shown
// over it); otherwise the error block — also when nothing is loading and there is neither record
// nor error, which reads "Subscription not found" (`subscriptionDetailsErrorText`).
SubscriptionDetailsBody subscriptionDetailsBody(bool loading, bool hasRecord);
QString subscriptionDetailsErrorText(const std::optional<QString>& error);

inline const QString kSubscriptionNotFound = QStringLiteral("Subscription not found");
inline const QString kSubscriptionLoadFailed = QStringLiteral("Failed to load subscription details");

// The payment card's rows after "Status": Amount, Due, Proof reference, Proof amount, Proof sent,
// Proof note.
std::vector<DetailRowText> orvelPaymentRows(const OrvelPaymentRequest& request);

}  // namespace tavoro
