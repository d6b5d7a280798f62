#pragma once
// What the attendance list shows of one check-in, as plain texts shared by the desktop table and
// the phone cards. A blank part is empty text; the table shows "—" for it.
#include <QString>

#include "shared/models/booking_models.h"

namespace tavoro {

// `attendanceMemberName` of the customer's name ("Unknown member" without one).
QString attendanceRowMemberName(const MemberAttendance& attendance);
// The record's member code trimmed when not blank, else the customer's code trimmed.
QString attendanceRowCode(const MemberAttendance& attendance);
// The plan's display name trimmed; empty without a subscription with a plan.
QString attendanceRowPlan(const MemberAttendance& attendance);
// The store's name trimmed.
QString attendanceRowBranch(const MemberAttendance& attendance);
// The recorder's full name trimmed.
QString attendanceRowRecorder(const MemberAttendance& attendance);

// The text, or "—" when it is empty.
QString attendanceCellText(const QString& text);

}  // namespace tavoro
