#pragma once
// The pure rules of a customer's "Subscriptions" and "Attendance" tabs: the texts of a
// subscription (status label, plan title, auto-renew), the member QR card's pill, and the texts
// and block colour of a check-in. The cards and the tables read the same functions.
#include <QColor>
#include <QString>

#include "app/config/status_palette.h"
#include "shared/models/booking_models.h"
#include "shared/models/customer_models.h"

namespace tavoro {

// ---- Subscriptions ----------------------------------------------------------------------------

// The trimmed status with its first character upper-cased and the rest lower-cased ("ACTIVE",
// "aCTIVE" -> "Active"); "Unknown" when missing or blank.
QString memberSubscriptionStatusLabel(const MemberSubscription& subscription);
// The plan's display name (trimmed "name", else "Unnamed plan"); "Unknown plan" without a plan.
QString memberSubscriptionPlanTitle(const MemberSubscription& subscription);
// "Yes" only when "auto_renew" was the JSON boolean true, else "No".
QString memberSubscriptionAutoRenewText(const MemberSubscription& subscription);

// The member QR card's pill and e-mail row.
struct CustomerMemberQrState {
  QString label;
  StatusTone tone = StatusTone::neutral;
  QString email;  // the trimmed e-mail; empty when there is none (the card shows the hint)
  bool operator==(const CustomerMemberQrState&) const = default;
};
// No e-mail (none, blank, or no customer loaded): "No email on file", neutral, whatever the sent
// flag says; else "Sent via Email" (success) when "member_qr_email_sent" is true, else "Not sent
// yet" (warning).
CustomerMemberQrState customerMemberQrState(const Customer* customer);
// The QR card's body without an e-mail.
extern const QString kCustomerMemberQrHint;

// ---- Attendance -------------------------------------------------------------------------------

// The trimmed member code (when not blank) and the plan's display name (when not blank), joined
// by " · "; empty when neither is there.
QString memberAttendanceSecondaryLine(const MemberAttendance& attendance);
// The orange of a check-in made without an active subscription.
inline constexpr QRgb kMemberAttendanceWarningColor = 0xFFFF9800;
// The card's block colour: with an active subscription (the JSON boolean true only) the primary
// colour, 0xFF1B4444 when it is not a valid colour; otherwise the warning orange.
QColor memberAttendanceBlockColor(const MemberAttendance& attendance, const QColor& primary);
// The same from the decoded flag (what a card keeps of its record).
QColor memberAttendanceBlockColor(bool hasActiveSubscription, const QColor& primary);

// The table's texts; "—" where there is nothing to show.
QString memberAttendanceCodeText(const MemberAttendance& attendance);      // trimmed member code
QString memberAttendancePlanText(const MemberAttendance& attendance);      // the plan's trimmed display name
QString memberAttendanceBranchText(const MemberAttendance& attendance);    // the store's trimmed name
QString memberAttendanceRecorderText(const MemberAttendance& attendance);  // the recorder's full name

}  // namespace tavoro
