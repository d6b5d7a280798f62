// The supplier return list at "/pos/supplier-returns": the selected store's supplier returns a page at
// a time, newest first by return date until the user sorts, with a status filter and a date range.
// One instance lives while the page is open, registered by type. An answer overtaken by a newer
// request is dropped by the base controller.
#pragma once

#include "screens/admin/supplier_returns/supplier_return_models.h"
#include "screens/admin/returns_common/returns_list_query.h"

namespace tavoro {

class SupplierReturnsController : public ReturnsListController<SupplierReturn> {
  Q_OBJECT

 public:
  using ReturnsListController<SupplierReturn>::ReturnsListController;

 signals:
  void filtersChanged();

 protected:
  QCoro::Task<Page> _search(QPointer<QObject> context, Json body) override;
  void _filtersChanged() override { emit filtersChanged(); }
};

}  // namespace tavoro
