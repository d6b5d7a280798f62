#pragma once
// What the scan page's result sheet shows, built from where the check-in steps ended.
#include <QString>

#include <optional>
#include <vector>

#include "app/config/status_palette.h"
#include "screens/admin/attendance/member_check_in_controller.h"
#include "shared/models/booking_models.h"

namespace tavoro {

enum class ScanResultAction { done, tryAgain };

struct ScanResultDetail {
  QString label;
  std::optional<QString> value;  // none or blank: the row is left out
};

struct ScanResult {
  StatusTone tone = StatusTone::danger;
  QString title;
  std::optional<QString> name;
  std::optional<QString> code;
  std::optional<QString> message;
  std::vector<ScanResultDetail> details;
  bool allowsScanAgain = false;

  // "ana maria cruz" → "AC", "ana" → "A", blank → "".
  static QString _initials(const QString& name);
};

// The state the check-in steps left, as the result sheet reads it.
struct ScanOutcome {
  MemberCheckInPhase phase = MemberCheckInPhase::error;
  std::optional<QString> message;
  std::optional<QString> resolvedCode;
  std::optional<QString> memberName;
  std::optional<QString> memberCode;
  std::optional<MemberCheckInResult> checkIn;

  static ScanOutcome of(const MemberCheckInController& controller);
};

// The sheet's content for a finished step (`success`, with or without the record, `notFound`,
// `blocked`, `error`, `outcomeUnknown`; any other phase reads as `error`).
ScanResult buildScanResult(const ScanOutcome& outcome);

}  // namespace tavoro
