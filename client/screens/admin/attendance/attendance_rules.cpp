/*
 * Derives the texts of one attendance row, giving an empty string for a missing value, except for
 * the member name, which has its own fallback text. attendanceCellText turns such an empty string
 * into a dash.
 */
#include "screens/admin/attendance/attendance_rules.h"

#include "screens/admin/attendance/attendance_api.h"

namespace tavoro {

namespace {

QString attendanceTrimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

}  // namespace

QString attendanceRowMemberName(const MemberAttendance& attendance) {
  return attendanceMemberName(attendance.customer ? attendance.customer->name : std::nullopt);
}

// The check-in's own code wins; a blank one falls through to the customer's, so "  " with customer
// code "M7" gives "M7".
QString attendanceRowCode(const MemberAttendance& attendance) {
  const QString own = attendanceTrimmed(attendance.memberCode);
  if (!own.isEmpty()) return own;
  return attendance.customer ? attendanceTrimmed(attendance.customer->code) : QString();
}

QString attendanceRowPlan(const MemberAttendance& attendance) {
  if (!attendance.subscription || !attendance.subscription->plan) return QString();
  return attendance.subscription->plan->displayName().trimmed();
}

QString attendanceRowBranch(const MemberAttendance& attendance) {
  return attendance.store ? attendanceTrimmed(attendance.store->name) : QString();
}

QString attendanceRowRecorder(const MemberAttendance& attendance) {
  return attendance.recordedBy ? attendance.recordedBy->fullName().trimmed() : QString();
}

// Tests for empty only, so it relies on text that is already trimmed, as the row functions above
// return it.
QString attendanceCellText(const QString& text) { return text.isEmpty() ? QStringLiteral("\u2014") : text; }

}  // namespace tavoro
