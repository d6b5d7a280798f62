#include "screens/admin/suppliers/supplier_details/supplier_goods_receipts_controller.h"

#include "screens/admin/suppliers/supplier_details/supplier_details_rules.h"
#include "screens/admin/suppliers/suppliers_api.h"

namespace tavoro {

SupplierGoodsReceiptsController::SupplierGoodsReceiptsController(QString supplierId, QObject* parent)
    : PaginatedListController<SupplierGoodsReceipt>(parent), _supplierId(std::move(supplierId)) {}

Json SupplierGoodsReceiptsController::searchBody(const std::optional<Json>& filters, const QString& keyword,
                                                 qint64 limit, qint64 page) const {
  Json filterMap = Json::object();
  if (filters && filters->is_object())
    for (const auto& [key, value] : filters->items())
      if (key != "supplier_id") filterMap[key] = value;
  filterMap["supplier_id"] = supplierGoodsReceiptsSupplierId(_supplierId);
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  body["sort_by"] = _sortBy.value_or(QStringLiteral("received_at")).toStdString();
  body["order_by"] = _sortBy && _sortAscending ? "ASC" : "DESC";
  body["filters"] = std::move(filterMap);
  return body;
}

QCoro::Task<SupplierGoodsReceiptsController::Page> SupplierGoodsReceiptsController::fetchPage(
    QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit, qint64 page) {
  return SuppliersApi::searchGoodsReceipts(std::move(context), searchBody(filters, keyword, limit, page));
}

}  // namespace tavoro
