#include "screens/admin/suppliers/widgets/supplier_form_dialog.h"

namespace tavoro {

// Stand-in until the form lands: the dialog closes at once without a supplier.
QCoro::Task<std::optional<SupplierDetail>> SupplierFormDialog::show(QPointer<QWidget>) { co_return std::nullopt; }

}  // namespace tavoro
