#pragma once
// The supplier return page pushed over the phone list, with the status buttons.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/supplier_returns/supplier_return_models.h"

namespace tavoro {

class SupplierReturnDetailsScreen {
 public:
  // True when a status was changed on the page, else none.
  static QCoro::Task<std::optional<bool>> push(QPointer<QWidget> context, SupplierReturn record);
};

}  // namespace tavoro
