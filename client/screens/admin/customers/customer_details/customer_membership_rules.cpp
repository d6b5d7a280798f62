/*
 * Turns a subscription, a customer or a check-in into the texts, pill tone and block colour that
 * the tabs show. It holds no state apart from two constant strings. Optional texts are read
 * through one trimming helper, so a missing value and a blank one come out alike, and the table
 * texts then pass through a second helper that puts a dash in place of an empty result. The plan
 * name of a check-in has a single source, so the secondary line and the plan column agree.
 */
#include "screens/admin/customers/customer_details/customer_membership_rules.h"

#include "app/config/colors_config.h"

namespace tavoro {

namespace {

const QString kMembershipDash = QStringLiteral("\u2014");

// Null and blank both end as an empty string, so callers need just one isEmpty test.
QString membershipTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

QString membershipOrDash(const QString& text) { return text.isEmpty() ? kMembershipDash : text; }

// The plan's display name of a check-in's subscription; empty without subscription or plan.
QString membershipAttendancePlan(const MemberAttendance& attendance) {
  // The plan is read through the subscription, so the subscription has to be tested first.
  if (!attendance.subscription || !attendance.subscription->plan) return {};
  return attendance.subscription->plan->displayName().trimmed();
}

}  // namespace

const QString kCustomerMemberQrHint =
    QStringLiteral("Add an email on the Information tab so the member QR can be sent.");

QString memberSubscriptionStatusLabel(const MemberSubscription& subscription) {
  const QString status = membershipTrimmed(subscription.status);
  if (status.isEmpty()) return QStringLiteral("Unknown");
  // A one-character status is fine: mid(1) is then empty, and "a" gives "A".
  return status.left(1).toUpper() + status.mid(1).toLower();
}

QString memberSubscriptionPlanTitle(const MemberSubscription& subscription) {
  return subscription.plan ? subscription.plan->displayName() : QStringLiteral("Unknown plan");
}

QString memberSubscriptionAutoRenewText(const MemberSubscription& subscription) {
  return subscription.autoRenew ? QStringLiteral("Yes") : QStringLiteral("No");
}

CustomerMemberQrState customerMemberQrState(const Customer* customer) {
  const QString email = customer ? membershipTrimmed(customer->email) : QString();
  // A null customer leaves here too, because its e-mail is empty above; the dereference below
  // relies on that.
  if (email.isEmpty()) return {QStringLiteral("No email on file"), StatusTone::neutral, QString()};
  if (customer->memberQrEmailSent.value_or(false))
    return {QStringLiteral("Sent via Email"), StatusTone::success, email};
  return {QStringLiteral("Not sent yet"), StatusTone::warning, email};
}

QString memberAttendanceSecondaryLine(const MemberAttendance& attendance) {
  QStringList parts;
  const QString code = membershipTrimmed(attendance.memberCode);
  if (!code.isEmpty()) parts << code;
  const QString plan = membershipAttendancePlan(attendance);
  if (!plan.isEmpty()) parts << plan;
  // The separator goes between entries only, so a lone code or plan carries no dot.
  return parts.join(QStringLiteral(" \u00B7 "));
}

QColor memberAttendanceBlockColor(const MemberAttendance& attendance, const QColor& primary) {
  return memberAttendanceBlockColor(attendance.hasActiveSubscription, primary);
}

QColor memberAttendanceBlockColor(bool hasActiveSubscription, const QColor& primary) {
  if (!hasActiveSubscription) return QColor::fromRgba(kMemberAttendanceWarningColor);
  return primary.isValid() ? primary : QColor::fromRgba(ColorsConfig::defaultPrimary);
}

QString memberAttendanceCodeText(const MemberAttendance& attendance) {
  return membershipOrDash(membershipTrimmed(attendance.memberCode));
}

QString memberAttendancePlanText(const MemberAttendance& attendance) {
  return membershipOrDash(membershipAttendancePlan(attendance));
}

QString memberAttendanceBranchText(const MemberAttendance& attendance) {
  return membershipOrDash(attendance.store ? membershipTrimmed(attendance.store->name) : QString());
}

QString memberAttendanceRecorderText(const MemberAttendance& attendance) {
  // The full name is used as the model builds it, with no trimming here.
  return membershipOrDash(attendance.recordedBy ? attendance.recordedBy->fullName() : QString());
}

}  // namespace tavoro
