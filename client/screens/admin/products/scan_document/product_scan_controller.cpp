/*
 * Forwards the import's requests to two API classes and adds no logic of its own: the choice lists
 * and the new unit go to ProductsApi, the commit and the lookup's module path to ProductScanApi.
 * The methods are plain functions that return the API's task rather than coroutines, so no frame
 * of theirs stays alive while a request runs. There is no state and no required order of calls.
 */
#include "screens/admin/products/scan_document/product_scan_controller.h"

#include "screens/admin/products/products_api.h"
#include "screens/admin/products/scan_document/product_scan_api.h"

namespace tavoro {

ScanLookupRequest ProductScanController::lookup() { return ScanLookupChain::lookupUnder(ProductScanApi::modulePath()); }

QCoro::Task<QList<ProductBrandOption>> ProductScanController::storeBrands(QPointer<QObject> context) {
  return ProductsApi::getBrands(std::move(context));
}

QCoro::Task<QList<ProductCategoryOption>> ProductScanController::storeCategories(QPointer<QObject> context) {
  return ProductsApi::getCategories(std::move(context));
}

QCoro::Task<QList<UnitOption>> ProductScanController::units(QPointer<QObject> context) {
  return ProductsApi::searchUnitsLookup(std::move(context));
}

QCoro::Task<QList<ProductBrandOption>> ProductScanController::brandOptions(QPointer<QObject> context) {
  return ProductsApi::searchBrandsLookup(std::move(context));
}

QCoro::Task<QList<ProductCategoryOption>> ProductScanController::categoryOptions(QPointer<QObject> context) {
  return ProductsApi::searchCategoriesLookup(std::move(context));
}

QCoro::Task<UnitOption> ProductScanController::createUnit(QPointer<QObject> context, Json body) {
  return ProductsApi::createUnit(std::move(context), std::move(body));
}

// Groups, notes and code arrive by value and are moved on, so the caller's own copies stay whole
// for another try.
QCoro::Task<bool> ProductScanController::commit(QPointer<QObject> context, ScannedProductGroups groups, QString notes,
                                                QString referenceCode) {
  return ProductScanApi::commit(std::move(context), std::move(groups), std::move(notes), std::move(referenceCode));
}

}  // namespace tavoro
