// The supplier list at "/pos/suppliers": the selected store's suppliers that are not deleted, a
// page at a time, by name A to Z until the user sorts. One instance lives while the page is open,
// registered by type.
#pragma once

#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/suppliers/supplier_models.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"

namespace tavoro {

class SuppliersController : public PaginatedListController<SupplierListItem> {
  Q_OBJECT

 public:
  using PaginatedListController<SupplierListItem>::PaginatedListController;

  // {"keyword", "page", "limit", "sort_by" (the sort key, "name" without one), "order_by" ("ASC"
  // without a sort key), "filters"} in that order; "filters" is {"is_deleted": false} with the
  // given filters laid over it.
  Json searchBody(const std::optional<Json>& filters, const QString& keyword, qint64 limit, qint64 page) const;
  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override;
};

}  // namespace tavoro
