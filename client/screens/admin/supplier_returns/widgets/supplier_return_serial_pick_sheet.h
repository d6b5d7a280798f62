#pragma once
// The picker of the serial numbers a supplier return sends back for one goods-receipt line: a
// search over the line's serials, between 1 and `maxCount` of them ticked by click or by an exact
// scan. A modal dialog over the whole window whose barrier does not close it.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/supplier_returns/supplier_return_serial_selection.h"

namespace tavoro {

class SupplierReturnSerialPickSheet {
 public:
  // The chosen serials in the order they were chosen, or none when closed or cancelled. None at
  // once, with nothing shown, without a line id or with a maximum below 1.
  static QCoro::Task<std::optional<QList<SupplierReturnSerialSelection>>> show(
      QPointer<QWidget> context, QList<Id> excludedSerialIds, Id goodsReceiptItemId, QString productName, int maxCount,
      QList<SupplierReturnSerialSelection> initial = {});
};

}  // namespace tavoro
