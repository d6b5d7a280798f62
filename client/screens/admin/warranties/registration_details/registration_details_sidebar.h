#pragma once
// The warranty item quick view over the desktop items table: a right panel 560 wide (at least
// 420) without the panel's own header.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "shared/models/json_id.h"

namespace tavoro {

class RegistrationDetailsSidebar {
 public:
  static constexpr double initialWidth = 560;
  static constexpr double minWidth = 420;

  // Opens the panel of item `id` (the item's id when none), showing `item` until it has loaded;
  // true after a delete or any successful edit.
  static QCoro::Task<bool> show(QWidget* context, std::optional<WarrantyRegistration> item, Id id = Id());
  static QCoro::Task<bool> showForRegistration(QWidget* context, WarrantyRegistration item);
};

}  // namespace tavoro
