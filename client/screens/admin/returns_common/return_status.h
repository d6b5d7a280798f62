#pragma once
// The five status words of both return families, the supplier return's transitions, and the
// label and tone of a status pill.
#include <QString>
#include <QStringList>

#include <optional>

#include "app/config/status_palette.h"

namespace tavoro {

// Sent and compared exactly as written: no trimming, no case folding.
inline const QString kReturnStatusDraft = QStringLiteral("Draft");
inline const QString kReturnStatusPending = QStringLiteral("Pending");
inline const QString kReturnStatusApproved = QStringLiteral("Approved");
inline const QString kReturnStatusCompleted = QStringLiteral("Completed");
inline const QString kReturnStatusCancelled = QStringLiteral("Cancelled");
inline const QStringList kReturnStatuses{kReturnStatusDraft, kReturnStatusPending, kReturnStatusApproved,
                                         kReturnStatusCompleted, kReturnStatusCancelled};

// The label of a status pill: one of the five words as it is, any other value trimmed (or "—").
// The tone comes from the shared palette by the label. One type per family; both read alike.
template <typename Family>
class ReturnStatusInfo {
 public:
  static ReturnStatusInfo of(const std::optional<QString>& status);

  const QString& label() const { return _label; }
  StatusTone tone() const { return StatusPalette::fromLabel(_label); }

 private:
  explicit ReturnStatusInfo(QString label) : _label(std::move(label)) {}
  QString _label;
};

struct CustomerReturnFamily;
struct SupplierReturnFamily;
using CustomerReturnStatusInfo = ReturnStatusInfo<CustomerReturnFamily>;
using SupplierReturnStatusInfo = ReturnStatusInfo<SupplierReturnFamily>;

// The label rule of both families.
QString returnStatusLabel(const std::optional<QString>& status);

template <typename Family>
ReturnStatusInfo<Family> ReturnStatusInfo<Family>::of(const std::optional<QString>& status) {
  return ReturnStatusInfo(returnStatusLabel(status));
}

CustomerReturnStatusInfo customerReturnStatusInfo(const std::optional<QString>& status);
SupplierReturnStatusInfo supplierReturnStatusInfo(const std::optional<QString>& status);

// The statuses a supplier return may move to, in order: Draft → Pending, Cancelled; Pending →
// Approved, Cancelled; Approved → Completed, Cancelled; none from anything else.
QStringList nextSupplierReturnStatuses(const std::optional<QString>& status);

}  // namespace tavoro
