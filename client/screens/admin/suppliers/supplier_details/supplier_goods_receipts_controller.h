#pragma once
// The goods receipts received from one supplier, a page at a time, newest received first unless
// the user sorts. Made by the purchases tab for its supplier and owned by it (not registered).
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/suppliers/supplier_models.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"

namespace tavoro {

class SupplierGoodsReceiptsController : public PaginatedListController<SupplierGoodsReceipt> {
  Q_OBJECT
 public:
  explicit SupplierGoodsReceiptsController(QString supplierId, QObject* parent = nullptr);

  const QString& supplierId() const { return _supplierId; }

  // {"keyword", "page", "limit", "sort_by" ("received_at" without a sort key), "order_by" ("DESC"
  // without one), "filters"} in that order; "filters" holds the given filters, then
  // "supplier_id" last (an integer for an all-digit id, else the text), so it always wins.
  Json searchBody(const std::optional<Json>& filters, const QString& keyword, qint64 limit, qint64 page) const;
  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override;

 private:
  QString _supplierId;
};

}  // namespace tavoro
