#pragma once
// The goods receipt picker's search: the returnable receipts, each with an id as a row whose
// option is a `SupplierReturnReceiptOption`.
#include "screens/admin/returns_common/return_source_picker.h"
#include "screens/admin/returns_common/return_sources.h"

namespace tavoro {

class SelectReturnReceiptController : public ReturnSourcePickerController {
  Q_OBJECT
 public:
  explicit SelectReturnReceiptController(QObject* parent = nullptr);

  // A receipt's row: the amount only when the receipt has a total.
  static ReturnSourceRow rowOf(const SupplierReturnReceiptOption& option);

 protected:
  QCoro::Task<QList<ReturnSourceRow>> fetch(Json body) override;
};

}  // namespace tavoro
