/*
 * Builds the lines and headings shown after a check-in attempt, from a result, a phase and
 * optional texts, and keeps no state between calls. Names and codes go through one trimming
 * helper, so a blank value counts as absent and adds no line. Messages go through another helper,
 * which puts a fixed sentence in place of an absent or empty one. Every list built here therefore
 * holds at least one line.
 */
#include "screens/admin/attendance/add_attendance/add_attendance_rules.h"

#include "shared/helpers/format_helper.h"

namespace tavoro {

namespace {

// Folds absent and blank into nullopt, so callers need a single test: "  A12 " gives "A12", "   "
// gives nullopt.
std::optional<QString> addAttendanceTrimmed(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// Does not trim: a message made only of spaces is kept as it is.
QString addAttendanceMessageOr(const std::optional<QString>& message, const QString& fallback) {
  return message && !message->isEmpty() ? *message : fallback;
}

}  // namespace

QString addAttendanceMemberName(const std::optional<QString>& name) {
  return addAttendanceTrimmed(name).value_or(QStringLiteral("Member"));
}

QStringList addAttendanceRecordedLines(const std::optional<QString>& memberCode,
                                       const std::optional<QString>& message) {
  QStringList lines;
  if (const auto code = addAttendanceTrimmed(memberCode)) lines << *code;
  lines << addAttendanceMessageOr(message, QStringLiteral("The check-in was recorded."));
  return lines;
}

std::vector<AddAttendanceLine> addAttendanceSuccessLines(const MemberCheckInResult& result) {
  using Style = AddAttendanceLine::Style;
  std::vector<AddAttendanceLine> lines;
  if (const auto code = addAttendanceTrimmed(result.customer.code)) lines.push_back({*code, Style::plain});
  lines.push_back({QStringLiteral("Active subscription"), Style::emphasis});
  if (result.subscription) {
    if (result.subscription->plan)
      lines.push_back({QStringLiteral("Plan: ") + result.subscription->plan->displayName(), Style::plain});
    if (result.subscription->expiresAt)
      lines.push_back(
          {QStringLiteral("Expires: ") + FormatHelper::dateTimeMedium(result.subscription->expiresAt), Style::plain});
  }
  // The limit picks the wording: 3 used of 12 gives "Sessions: 3 / 12", and an absent used count
  // reads as 0. Without a limit, a used count alone gives "Unlimited sessions"; with neither, no
  // sessions line is added.
  if (result.sessionsLimit) {
    lines.push_back({QStringLiteral("Sessions: %1 / %2").arg(result.sessionsUsed.value_or(0)).arg(*result.sessionsLimit),
                     Style::plain});
    // Taken from the reply, not computed as limit minus used, so the two lines agree only if the
    // reply does.
    if (result.sessionsRemaining)
      lines.push_back(
          {QStringLiteral("%1 session(s) remaining this period").arg(*result.sessionsRemaining), Style::small});
  } else if (result.sessionsUsed) {
    lines.push_back({QStringLiteral("Unlimited sessions"), Style::plain});
  }
  lines.push_back(
      {QStringLiteral("Checked in at ") + FormatHelper::dateTimeMedium(result.attendance.attendedAt), Style::small});
  return lines;
}

AddAttendanceStatusPanel addAttendanceStatusPanel(MemberCheckInPhase phase, const std::optional<QString>& message,
                                                  const std::optional<QString>& memberName,
                                                  const std::optional<QString>& memberCode) {
  AddAttendanceStatusPanel panel;
  // Cases that set no icon or tone keep the struct's error icon and danger tone. The default case
  // takes the error phase and also any phase not listed, so a newly added phase reads "Check-in
  // failed" until it gets its own case.
  switch (phase) {
    case MemberCheckInPhase::notFound:
      panel.title = QStringLiteral("Member not found");
      panel.lines << addAttendanceMessageOr(message, QStringLiteral("Member not found for this code."));
      break;
    case MemberCheckInPhase::blocked:
      panel.icon = AppIcon::warning;
      panel.tone = StatusTone::warning;
      panel.title = QStringLiteral("Check-in not allowed");
      // Uses the trimming helper, not addAttendanceMemberName, so a blank name leaves its line out
      // instead of showing "Member".
      if (const auto name = addAttendanceTrimmed(memberName)) panel.lines << *name;
      if (const auto code = addAttendanceTrimmed(memberCode)) panel.lines << *code;
      panel.lines << addAttendanceMessageOr(message, QStringLiteral("This member has no active subscription."));
      break;
    case MemberCheckInPhase::outcomeUnknown:
      panel.icon = AppIcon::warning;
      panel.tone = StatusTone::warning;
      panel.title = QStringLiteral("Check-in not confirmed");
      panel.lines << addAttendanceMessageOr(message, QStringLiteral("This check-in may have been recorded."));
      break;
    default:
      panel.title = QStringLiteral("Check-in failed");
      panel.lines << addAttendanceMessageOr(message, QStringLiteral("Something went wrong."));
      break;
  }
  return panel;
}

}  // namespace tavoro
