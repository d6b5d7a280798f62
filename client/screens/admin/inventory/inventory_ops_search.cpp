/*
 * Builds the request body for one page of sellable variants and passes it to the shared product
 * search, leaving out a filter that has no value rather than sending it empty.
 */
#include "screens/admin/inventory/inventory_ops_search.h"

#include "screens/admin/inventory/inventory_api.h"
#include "shared/models/json.h"

namespace tavoro {

QCoro::Task<PaginationResponse<Variant>> fetchInventoryOpsVariantPage(QPointer<QObject> context, QString keyword,
                                                                      qint64 limit, qint64 page, Id categoryId,
                                                                      QString nameStartsWith) {
  Json filters = Json::object();
  filters["status"] = "Active";
  if (!categoryId.isNone()) filters["category_id"] = categoryId.toJson();
  // The text is tested after trimming, so "  " adds no filter while " ab " is sent as "ab".
  if (const QString letters = nameStartsWith.trimmed(); !letters.isEmpty()) {
    filters["name_starts_with"] = letters.toStdString();
  }
  Json body = Json::object();
  body["keyword"] = keyword.trimmed().toStdString();
  body["page"] = page;
  body["limit"] = limit;
  body["sort_by"] = "product_name";
  body["order_by"] = "ASC";
  body["filters"] = std::move(filters);
  co_return co_await InventoryApi::searchProducts(context, std::move(body));
}

}  // namespace tavoro
