#pragma once
// The requests of the restock's "New Products" editor and its "Add unit" dialog: the lookup of a
// line that becomes a new product, the company units, brands and categories, and creating a
// company unit. Each answers as the request it stands for (same toasts, same failures), owned by
// `context`.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/inventory_option_models.h"
#include "screens/admin/document_scan/scan_lookup_chain.h"

namespace tavoro::restock_scan {

// The lookup chain's request: the restock's lookup (`ScanLookupChain::lookupUnder`), silent.
ScanLookupRequest lineLookup();
QCoro::Task<QList<InventoryUnitOption>> fetchCompanyUnits(QPointer<QObject> context);
QCoro::Task<QList<InventoryBrandOption>> fetchBrands(QPointer<QObject> context);
QCoro::Task<QList<InventoryCategoryOption>> fetchCategories(QPointer<QObject> context);
// The created unit; none when the server refused it (the request has toasted).
QCoro::Task<std::optional<InventoryUnitOption>> createCompanyUnit(QPointer<QObject> context, QString abbreviation,
                                                                  QString name);

}  // namespace tavoro::restock_scan
