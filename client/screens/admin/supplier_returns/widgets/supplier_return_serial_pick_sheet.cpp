#include "screens/admin/supplier_returns/widgets/supplier_return_serial_pick_sheet.h"

namespace tavoro {

// Stand-in until the picker lands: nothing is chosen.
QCoro::Task<std::optional<QList<SupplierReturnSerialSelection>>> SupplierReturnSerialPickSheet::show(
    QPointer<QWidget>, QList<Id>, Id, QString, int, QList<SupplierReturnSerialSelection>) {
  co_return std::nullopt;
}

}  // namespace tavoro
