#pragma once
// The picker of the goods receipt a supplier return is made against: a search over the returnable
// receipts (the 20 newest matches), one tap to choose. A dialog with desktop chrome, else a sheet.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/returns_common/return_sources.h"

namespace tavoro {

class SelectReturnReceiptDialog {
 public:
  // The chosen receipt, or none when the picker was closed without a choice.
  static QCoro::Task<std::optional<SupplierReturnReceiptOption>> show(QPointer<QWidget> context);
};

}  // namespace tavoro
