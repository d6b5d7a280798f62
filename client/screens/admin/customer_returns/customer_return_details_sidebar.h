#pragma once
// The customer return quick view over the desktop list: a right panel 560 wide (at least 420)
// showing the list's record at once and the full return once it is read again.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/customer_returns/customer_return_models.h"

namespace tavoro {

class CustomerReturnDetailsSidebar {
 public:
  static constexpr double initialWidth = 560;
  static constexpr double minWidth = 420;

  // Completes when the panel closes.
  static QCoro::Task<void> show(QPointer<QWidget> context, CustomerReturn record);
};

}  // namespace tavoro
