/*
 * Builds the one request that creates all scanned products: `commit` hands the module path and the
 * body from `commitBody` to the shared document requests.
 */
#include "screens/admin/products/scan_document/product_scan_api.h"

namespace tavoro {

Json ProductScanApi::commitBody(const ScannedProductGroups& groups, const QString& notes,
                                const QString& referenceCode) {
  Json products = Json::array();
  for (const ScannedProductGroup& group : groups) products.push_back(group.toCommitJson());
  Json body = Json::object();
  body["products"] = std::move(products);
  DocumentScanRequests::putText(body, "reference_code", referenceCode);
  DocumentScanRequests::putText(body, "notes", notes);
  return body;
}

QCoro::Task<bool> ProductScanApi::commit(QPointer<QObject> context, ScannedProductGroups groups, QString notes,
                                         QString referenceCode) {
  // Not a coroutine: the body is complete before this returns, so the task does not depend on
  // `groups`.
  return DocumentScanRequests::commit(modulePath(), std::move(context), commitBody(groups, notes, referenceCode));
}

}  // namespace tavoro
