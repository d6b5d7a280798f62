#include "screens/admin/inventory/restock/scan_document/scan_document_requests.h"

#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_api.h"
#include "screens/admin/products/scan_document/scan_lookup_chain.h"

namespace tavoro::restock_scan {

QCoro::Task<std::optional<ScannedItemSuggestion>> lookupLine(QPointer<QObject> context, ScannedDocumentItem line) {
  const QString name = ScanLookupChain::lookupName(line);
  const std::optional<QString> barcode = line.barcode;
  const std::optional<double> cost = line.costPrice;
  const std::optional<QString> sku = line.sku;
  const std::optional<QString> unit = line.unit;
  co_return co_await ScanDocumentApi::lookup(context, barcode, cost, name, sku, unit);
}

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
