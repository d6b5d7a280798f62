#pragma once
// The REST client of the store's supplies module: consumable stock items kept apart from the
// sellable catalogue, whose stock rows the server calls "products". Every path is
// "/admin/<store>/supplies/<module path>" with the store selected at the moment of the call; no
// request goes out without one: the calls that have an empty result give it, the others fail with
// "No store selected". The module's option records share their names with the inventory module's
// but are their own types.
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/inventory/inventory_option_models.h"
#include "shared/models/catalog_models.h"
#include "shared/models/inventory_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/stock_models.h"
#include "shared/models/unit_options.h"
#include "shared/models/variant_models.h"

namespace tavoro::supplies {

// The inventory's category and brand records: the same answers.
using InventoryBrandOption = ::tavoro::InventoryBrandOption;
using InventoryCategoryOption = ::tavoro::InventoryCategoryOption;

// Units and unit conversions are the shared records; the supplies lookup reads conversions with
// `UnitConversionOption::fromJsonLenient` (a "conversion_quantity" that is no number stays none).
using ::tavoro::UnitConversionOption;
using ::tavoro::UnitOption;

// "In Stock", "Low Stock", "Out of Stock", "Pre-order", "Back-order": label, key, colour.
struct InventoryAvailabilityOption {
  QString label;
  QString value;
  QColor colour;
};
const QList<InventoryAvailabilityOption>& availabilityOptions();

// One `unit` is worth `conversionQuantity` of `conversionUnit`.
// "<unit> → <conversion unit> (<quantity with 2 decimals>)"; a unit reads as its trimmed name,
// else its trimmed abbreviation, else "-".
QString supplyUnitConversionLabel(const UnitConversionOption& option);

// A variant PATCH that the server took: the reply's "variant", which a successful save may leave out.
struct SuppliesVariantSave {
  std::optional<Variant> variant;
};

class SuppliesApi {
 public:
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  // A create answered with success but no record with an id: as far as the client can tell,
  // nothing was created, so the call fails with this message.
  static inline const QString kNoRecordReturned =
      QStringLiteral("The server did not return the new record. Reload before adding it again.");

  // "/admin/<store>/supplies/<path>"; none without a selected store.
  static std::optional<QString> _inventoryPath(const QString& path);
  // The text before the first "." as an integer above 0 (15 and "15.0" give 15); else none.
  static std::optional<qint64> _asVariantId(const QString& variantId);
  // The variant map of a single-variant reply: the data when it holds a variant field, else its
  // "product" map, else the data; none when the data is no map.
  static std::optional<Json> _variantMapOf(const Json& data);

  // Catalogue rows ---------------------------------------------------------------------------------
  static QCoro::Task<PaginationResponse<Variant>> searchProducts(QPointer<QObject> context, Json body);
  // "name" trimmed (always), "description" when not blank, the ids when given. False on a 401.
  static QCoro::Task<bool> createSupply(QPointer<QObject> context, QString name, QString description,
                                        Id categoryId = Id(), Id brandId = Id(), Id unitId = Id());
  // Silent: a 404, a 401 and a reply without a variant give none; any other failure throws (a
  // reply that does not decode with the unreadable-answer error).
  static QCoro::Task<std::optional<Variant>> getProductVariantById(QPointer<QObject> context, QString variantId);
  static QCoro::Task<std::optional<Variant>> patchVariant(QPointer<QObject> context, QString variantId, Json body);
  // The same PATCH, telling a save without a "variant" in the reply from nothing saved (none: no
  // store, or a 401).
  static QCoro::Task<std::optional<SuppliesVariantSave>> patchVariantSaved(QPointer<QObject> context, QString variantId,
                                                                          Json body);
  static QCoro::Task<ProductImage> uploadVariantImage(QPointer<QObject> context, QString variantId, QByteArray bytes,
                                                      QString fileName);

  // One variant's lists and units --------------------------------------------------------------------
  static QCoro::Task<PaginationResponse<ProductStockEntry>> searchVariantStocks(QPointer<QObject> context,
                                                                                QString variantId, Json body);
  static QCoro::Task<PaginationResponse<InventoryMovementListItem>> searchVariantMovements(QPointer<QObject> context,
                                                                                          QString variantId, Json body);
  // The empty page (limit 10) without a store and on a 401.
  static QCoro::Task<PaginationResponse<VariantUnit>> searchVariantUnits(QPointer<QObject> context, QString variantId,
                                                                         Json body);
  static QCoro::Task<std::optional<VariantUnit>> createVariantUnit(QPointer<QObject> context, QString variantId,
                                                                   Id unitConversionId);
  static QCoro::Task<bool> deleteVariantUnit(QPointer<QObject> context, QString variantId, Id unitId);
  static QCoro::Task<std::optional<VariantUnit>> setDefaultVariantUnit(QPointer<QObject> context, QString variantId,
                                                                       Id unitId);

  // Set-up data -----------------------------------------------------------------------------------
  // POST "brands/search" / "categories/search" {}: the object entries of the data's "brands"
  // ("categories"); an answer of another shape fails as unreadable.
  static QCoro::Task<QList<InventoryBrandOption>> getBrands(QPointer<QObject> context);
  static QCoro::Task<QList<InventoryCategoryOption>> getCategories(QPointer<QObject> context);
  static QCoro::Task<QList<InventoryBrandOption>> lookupBrands(QPointer<QObject> context, QString keyword);
  // Always searches "Ingredients".
  static QCoro::Task<QList<InventoryCategoryOption>> lookupCategories(QPointer<QObject> context);
  static QCoro::Task<QList<UnitOption>> searchUnits(QPointer<QObject> context, QString keyword);
  static QCoro::Task<PaginationResponse<UnitConversionOption>> searchUnitConversions(QPointer<QObject> context,
                                                                                          QString keyword);
  static QCoro::Task<InventoryBrandOption> createBrand(QPointer<QObject> context, Json body);
  static QCoro::Task<InventoryCategoryOption> createCategory(QPointer<QObject> context, Json body);
  static QCoro::Task<UnitOption> createUnit(QPointer<QObject> context, Json body);
  // False without an integer id (no request) and on a 401.
  static QCoro::Task<bool> linkCategoryToStoreStorage(QPointer<QObject> context, Id categoryId);

  // The page `searchVariantUnits` answers without a store or after a 401.
  static PaginationResponse<VariantUnit> emptyUnitsPage();
};

}  // namespace tavoro::supplies
