#pragma once
// The supplier return quick view over the desktop list: a right panel 560 wide (at least 420)
// with the status buttons; it answers true once a status was changed, however it is closed.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/supplier_returns/supplier_return_models.h"

namespace tavoro {

class SupplierReturnDetailsSidebar {
 public:
  static constexpr double initialWidth = 560;
  static constexpr double minWidth = 420;

  // True when a status was changed while the panel was open, else none.
  static QCoro::Task<std::optional<bool>> show(QPointer<QWidget> context, SupplierReturn record);
};

}  // namespace tavoro
