#pragma once
// The policy quick view over the desktop policies table: a right panel 560 wide (at least 420)
// without the panel's own header.
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "shared/models/json_id.h"

namespace tavoro {

class PolicyDetailsSidebar {
 public:
  static constexpr double initialWidth = 560;
  static constexpr double minWidth = 420;

  // Opens the panel of policy `id` (the policy's id when none), showing `policy` until it has
  // loaded; true when it closed after a change or a delete.
  static QCoro::Task<bool> show(QWidget* context, WarrantyPolicy policy, Id id = Id());
  static QCoro::Task<bool> showForPolicy(QWidget* context, WarrantyPolicy policy);
};

}  // namespace tavoro
