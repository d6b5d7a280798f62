#pragma once
// The add-supplier form as a dialog over the desktop pages. `show` answers the created supplier,
// or none when the dialog was cancelled or the save did not go through.
#include <QPointer>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/inventory_models.h"

namespace tavoro {

class SupplierFormDialog {
 public:
  static QCoro::Task<std::optional<SupplierDetail>> show(QPointer<QWidget> context);
};

}  // namespace tavoro
