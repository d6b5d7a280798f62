/*
 * Passes the requests of the restock's new-product editor straight on to the inventory and scan
 * APIs. Nothing is awaited, cached or checked on the way, so a caller gets the API's own task with
 * its result or failure.
 */
#include "screens/admin/inventory/restock/scan_document/scan_document_requests.h"

#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_api.h"

namespace tavoro::restock_scan {

// The module path is what ties the shared lookup to the restock; the chain builds the rest of the
// request.
ScanLookupRequest lineLookup() { return ScanLookupChain::lookupUnder(ScanDocumentApi::modulePath()); }

QCoro::Task<QList<InventoryUnitOption>> fetchCompanyUnits(QPointer<QObject> context) {
  return InventoryApi::searchUnits(std::move(context));
}

QCoro::Task<QList<InventoryBrandOption>> fetchBrands(QPointer<QObject> context) {
  return InventoryApi::getBrands(std::move(context));
}

QCoro::Task<QList<InventoryCategoryOption>> fetchCategories(QPointer<QObject> context) {
  return InventoryApi::getCategories(std::move(context));
}

QCoro::Task<std::optional<InventoryUnitOption>> createCompanyUnit(QPointer<QObject> context, QString abbreviation,
                                                                  QString name) {
  return InventoryApi::createUnit(std::move(context), std::move(abbreviation), std::move(name));
}

}  // namespace tavoro::restock_scan
