#pragma once
// The sales order picker's search: the returnable orders, each with an id as a row whose option
// is a `CustomerReturnOrderOption`.
#include "screens/admin/returns_common/return_source_picker.h"
#include "screens/admin/returns_common/return_sources.h"

namespace tavoro {

class SelectReturnOrderController : public ReturnSourcePickerController {
  Q_OBJECT
 public:
  explicit SelectReturnOrderController(QObject* parent = nullptr);

  // An order's row: the amount is always shown, 0 without a total.
  static ReturnSourceRow rowOf(const CustomerReturnOrderOption& option);

 protected:
  QCoro::Task<QList<ReturnSourceRow>> fetch(Json body) override;
};

}  // namespace tavoro
