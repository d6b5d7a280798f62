#pragma once
// The claim quick view over the desktop claims table: a right panel 580 wide (at least 440)
// without the panel's own header.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "shared/models/json_id.h"

namespace tavoro {

class ClaimDetailsSidebar {
 public:
  static constexpr double initialWidth = 580;
  static constexpr double minWidth = 440;

  // Opens the panel of claim `id` (the row's id when none), showing `claim` until it has loaded;
  // true when it closed after a change or a delete.
  static QCoro::Task<bool> show(QWidget* context, Id id, std::optional<WarrantyClaim> claim);
  static QCoro::Task<bool> showForClaim(QWidget* context, WarrantyClaim claim);
};

}  // namespace tavoro
