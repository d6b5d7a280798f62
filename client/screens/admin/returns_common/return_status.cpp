/*
 * Turns a stored status into pill text and into the moves open from it. Both families' info
 * functions go through ReturnStatusInfo::of, which comes back to returnStatusLabel, so the two
 * cannot drift apart.
 */
#include "screens/admin/returns_common/return_status.h"

#include "screens/admin/returns_common/return_rules.h"

namespace tavoro {

QString returnStatusLabel(const std::optional<QString>& status) {
  if (status) {
    for (const QString& word : kReturnStatuses)
      if (*status == word) return word;
  }
  // Reached without a status and by near misses such as "draft", since the match above is exact.
  return displayCustomerReturnValue(status);
}

CustomerReturnStatusInfo customerReturnStatusInfo(const std::optional<QString>& status) {
  return CustomerReturnStatusInfo::of(status);
}

SupplierReturnStatusInfo supplierReturnStatusInfo(const std::optional<QString>& status) {
  return SupplierReturnStatusInfo::of(status);
}

QStringList nextSupplierReturnStatuses(const std::optional<QString>& status) {
  if (!status) return {};
  if (*status == kReturnStatusDraft) return {kReturnStatusPending, kReturnStatusCancelled};
  if (*status == kReturnStatusPending) return {kReturnStatusApproved, kReturnStatusCancelled};
  if (*status == kReturnStatusApproved) return {kReturnStatusCompleted, kReturnStatusCancelled};
  return {};
}

}  // namespace tavoro
