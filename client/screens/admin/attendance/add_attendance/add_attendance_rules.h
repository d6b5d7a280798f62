#pragma once
// What the "Add Attendance" dialog writes in its panels, from the check-in steps' state: the
// success lines, the refusal panels and the member's heading. Pure, so the texts are checked as
// tables.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "app/config/status_palette.h"
#include "screens/admin/attendance/member_check_in_controller.h"
#include "shared/models/booking_models.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

// One line under the success panel's title.
struct AddAttendanceLine {
  enum class Style { plain, emphasis, small };  // emphasis: bold in the primary colour

  QString text;
  Style style = Style::plain;

  bool operator==(const AddAttendanceLine&) const = default;
};

// The member code, "Active subscription", the plan, its expiry, the sessions and the check-in
// time, each only when the reply carries it. Never the reply's message.
std::vector<AddAttendanceLine> addAttendanceSuccessLines(const MemberCheckInResult& result);

// A check-in recorded without a readable answer: the member's code (when not blank) and the
// message saying so.
QStringList addAttendanceRecordedLines(const std::optional<QString>& memberCode,
                                       const std::optional<QString>& message);

// The name trimmed, "Member" when absent or blank.
QString addAttendanceMemberName(const std::optional<QString>& name);

// A refusal or failure panel: `notFound`, `blocked`, `error` or `outcomeUnknown`.
struct AddAttendanceStatusPanel {
  AppIcon icon = AppIcon::error;
  StatusTone tone = StatusTone::danger;
  QString title;
  QStringList lines;
};

// `message` is the last outcome's; `memberName` and `memberCode` the refused member's (blocked).
AddAttendanceStatusPanel addAttendanceStatusPanel(MemberCheckInPhase phase, const std::optional<QString>& message,
                                                  const std::optional<QString>& memberName,
                                                  const std::optional<QString>& memberCode);

}  // namespace tavoro
