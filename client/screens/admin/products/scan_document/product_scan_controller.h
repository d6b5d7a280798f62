#pragma once
// The requests of the products import's steps (the details of each scanned line and the review):
// the brand, category and unit lists they pick from, the quick adds of a missing one, and the
// commit. Each runs with the asking page as its context, so a closed page drops its answers.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/admin/document_scan/scan_lookup_chain.h"
#include "screens/admin/products/product_option_models.h"
#include "shared/models/json.h"
#include "shared/scan_document/scanned_product_group.h"

namespace tavoro {

class ProductScanController {
 public:
  // The details step's lookup chain's request: the lookup under the products import's module path.
  static ScanLookupRequest lookup();
  // The details step's lists: the store's brands and categories, and the unit lookup.
  static QCoro::Task<QList<ProductBrandOption>> storeBrands(QPointer<QObject> context);
  static QCoro::Task<QList<ProductCategoryOption>> storeCategories(QPointer<QObject> context);
  static QCoro::Task<QList<UnitOption>> units(QPointer<QObject> context);
  // The review's lists (the lookups, keyword "").
  static QCoro::Task<QList<ProductBrandOption>> brandOptions(QPointer<QObject> context);
  static QCoro::Task<QList<ProductCategoryOption>> categoryOptions(QPointer<QObject> context);
  // A unit the user added in the review ({"name"}); a brand or category is the products list's
  // quick add (`ProductsController::createBrand`, `createCategory`).
  static QCoro::Task<UnitOption> createUnit(QPointer<QObject> context, Json body);
  // The import itself; true when the server accepted it.
  static QCoro::Task<bool> commit(QPointer<QObject> context, ScannedProductGroups groups, QString notes,
                                  QString referenceCode);
};

}  // namespace tavoro
