/*
 * Turns the end state of a check-in into the tone, texts and detail rows the result sheet shows.
 * `ScanOutcome::of` first copies what the controller holds into a plain value, then
 * `buildScanResult` picks the content by phase from that value alone, so it can run on any
 * hand-filled outcome without a controller. Optional texts may stay unset or blank here; the sheet
 * drops those lines and rows when it draws them.
 */
#include "screens/admin/attendance/scan/scan_result.h"

#include "shared/helpers/format_helper.h"

namespace tavoro {

namespace {

bool scanIsBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// Blankness is tested on the trimmed text, but the text itself comes back untrimmed: "  " gives
// the fallback, " Hi " stays " Hi ". The sheet trims later.
QString scanTextOr(const std::optional<QString>& text, const QString& fallback) {
  return scanIsBlank(text) ? fallback : *text;
}

// Each row is pushed even when its value is missing, which keeps the order fixed; the sheet leaves
// out rows without a value.
std::vector<ScanResultDetail> scanSuccessDetails(const MemberCheckInResult& result) {
  std::vector<ScanResultDetail> details;
  details.push_back({QStringLiteral("Time"), FormatHelper::dateTimeMedium(result.attendance.attendedAt)});
  std::optional<QString> plan;
  std::optional<QString> expires;
  if (result.subscription) {
    if (result.subscription->plan) plan = result.subscription->plan->displayName();
    if (result.subscription->expiresAt) expires = FormatHelper::dateTimeMedium(result.subscription->expiresAt);
  }
  details.push_back({QStringLiteral("Plan"), plan});
  details.push_back({QStringLiteral("Expires"), expires});
  std::optional<QString> sessions;
  // The limit decides the form. Limit 12 with 3 used gives "3 / 12", and with no used count "0 /
  // 12". A used count without a limit means "Unlimited"; with neither, the row has no value.
  if (result.sessionsLimit) {
    sessions = QStringLiteral("%1 / %2").arg(result.sessionsUsed.value_or(0)).arg(*result.sessionsLimit);
  } else if (result.sessionsUsed) {
    sessions = QStringLiteral("Unlimited");
  }
  details.push_back({QStringLiteral("Sessions"), sessions});
  std::optional<QString> remaining;
  if (result.sessionsRemaining) remaining = QStringLiteral("%1 this period").arg(*result.sessionsRemaining);
  details.push_back({QStringLiteral("Remaining"), remaining});
  return details;
}

}  // namespace

QString ScanResult::_initials(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return {};
  // Skipping empty parts keeps a double space inside a name from counting as a word, so `last()`
  // is a real one.
  const QStringList parts = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return {};
  QString initials = parts.first().left(1);
  if (parts.size() > 1) initials += parts.last().left(1);
  return initials.toUpper();
}

ScanOutcome ScanOutcome::of(const MemberCheckInController& controller) {
  // Filled by position, so the order must follow the fields of `ScanOutcome`. Four neighbours are
  // optional strings, and swapping two of them would still compile.
  return {controller.phase(),      controller.message(),    controller.resolvedCode(),
          controller.memberName(), controller.memberCode(), controller.checkInResult()};
}

ScanResult buildScanResult(const ScanOutcome& outcome) {
  ScanResult result;
  switch (outcome.phase) {
    case MemberCheckInPhase::success:
      // With the record at hand, its own customer is used rather than the controller's member.
      // Both success branches leave `allowsScanAgain` false, so the sheet offers just "Done".
      if (outcome.checkIn) {
        result.tone = StatusTone::success;
        result.title = QStringLiteral("Checked in");
        result.name = outcome.checkIn->customer.name;
        result.code = outcome.checkIn->customer.code;
        result.details = scanSuccessDetails(*outcome.checkIn);
        return result;
      }
      // Recorded, but the answer could not be read: the member the code resolved to and the
      // message, no details of a record that did not come.
      result.tone = StatusTone::success;
      result.title = QStringLiteral("Checked in");
      result.name = outcome.memberName;
      result.code = scanIsBlank(outcome.memberCode) ? outcome.resolvedCode : outcome.memberCode;
      result.message = scanTextOr(outcome.message, QStringLiteral("The check-in was recorded."));
      return result;
    case MemberCheckInPhase::outcomeUnknown:
      result.tone = StatusTone::warning;
      result.title = QStringLiteral("Check-in not confirmed");
      result.code = outcome.resolvedCode;
      result.message = scanTextOr(outcome.message, QStringLiteral("This check-in may have been recorded."));
      result.allowsScanAgain = true;
      return result;
    case MemberCheckInPhase::notFound:
      result.tone = StatusTone::danger;
      result.title = QStringLiteral("Member not found");
      result.code = outcome.resolvedCode;
      result.message = scanTextOr(outcome.message, QStringLiteral("Member not found for this code."));
      result.allowsScanAgain = true;
      return result;
    case MemberCheckInPhase::blocked:
      result.tone = StatusTone::warning;
      result.title = QStringLiteral("Check-in not allowed");
      result.name = outcome.memberName;
      // The member's own code is preferred; a blank one falls back to the code the scan resolved
      // to.
      result.code = scanIsBlank(outcome.memberCode) ? outcome.resolvedCode : outcome.memberCode;
      result.message = scanTextOr(outcome.message, QStringLiteral("This member has no active subscription."));
      result.allowsScanAgain = true;
      return result;
    default: break;
  }
  // `error` lands here too. No name is set, so the sheet uses the title as its heading.
  result.tone = StatusTone::danger;
  result.title = QStringLiteral("Check-in failed");
  result.code = outcome.resolvedCode;
  result.message = scanTextOr(outcome.message, QStringLiteral("Something went wrong."));
  result.allowsScanAgain = true;
  return result;
}

}  // namespace tavoro
