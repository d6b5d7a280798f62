#pragma once
// The products area's REST calls, one per endpoint under "/admin/<store>/products". The store is
// the one selected when the call starts; without it no request goes out: each operation gives
// its empty result (none, false, an empty list or the empty page), and those whose result is
// required fail with "No store selected". Ids go into paths percent-encoded.
//
// Toasts: every call toasts its error while its context exists; calls marked "success toast"
// also show the server's message on success. A failure throws ApiException with the server's
// message; a 401 ends the call with its empty result (the session is being signed out), or fails
// it when the result is required. A reply that does not have the expected shape fails the call.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/products/product_option_models.h"
#include "shared/models/catalog_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/product_models.h"
#include "shared/models/tenancy_models.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// The Orvel hobbies a product may be listed under, and whether the store is linked to Orvel.
struct OrvelHobbyListResult {
  QList<OrvelHobby> hobbies;
  bool linked = false;
};

// The fields of an Orvel listing change; only the given ones are sent.
struct OrvelListingPatch {
  std::optional<bool> listInOrvel;
  std::optional<QString> hobbyKey;
  std::optional<QString> condition;
};

class ProductsApi {
 public:
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  // A create answered with success but no record with an id: as far as the client can tell,
  // nothing was created, so the call fails with this message.
  static inline const QString kNoRecordReturned =
      QStringLiteral("The server did not return the new record. Reload before adding it again.");

  // No items, total 0, page 1, last page 1, limit 10, no next or previous page.
  template <typename T>
  static PaginationResponse<T> emptyPage() {
    PaginationResponse<T> page;
    page.data = QList<T>();
    page.page = 1;
    page.lastPage = 1;
    page.limit = 10;
    return page;
  }

  // {"keyword", "page": 1, "limit": 100, "sort_by": "name", "order_by": "ASC", "filters": {}}.
  static Json lookupBody(const QString& keyword);

  // ---- Products -------------------------------------------------------------------------------

  // POST "/products/search" with the caller's list body. Required.
  static QCoro::Task<PaginationResponse<Product>> searchProducts(QPointer<QObject> context, Json body);
  // GET "/products/<id>"; data "product".
  static QCoro::Task<std::optional<Product>> getProductById(QPointer<QObject> context, Id productId);
  // POST "/products" {"name", "category_id", "brand_id", "classification": "For Sale",
  // "description" (only when not blank)}, texts trimmed; success toast.
  static QCoro::Task<std::optional<Product>> createProduct(QPointer<QObject> context, Id brandId, Id categoryId,
                                                           std::optional<QString> description, QString name);
  // PATCH "/products/<id>" with the caller's field map.
  static QCoro::Task<std::optional<Product>> patchProduct(QPointer<QObject> context, Id productId, Json fields);
  // PATCH "/products/<id>/status" {"status"}.
  static QCoro::Task<std::optional<Product>> updateProductStatus(QPointer<QObject> context, Id productId,
                                                                 QString status);
  // POST "/products/<id>/duplicate" {}; the new copy.
  static QCoro::Task<std::optional<Product>> duplicateProduct(QPointer<QObject> context, Id productId);
  // POST "/products/copy" {"is_all", "destination_storage_ids", "product_ids" (only when not
  // all; [] when none given), "exclude_pricing"}; success toast. The copied count: data "copied",
  // else data "result" "copied", as a whole number; none when neither reads as one.
  static QCoro::Task<std::optional<qint64>> copyProducts(QPointer<QObject> context,
                                                         QList<Id> destinationStorageIds, bool excludePricing,
                                                         bool isAll, QList<Id> productIds = {});

  // ---- Variants and product variant types -----------------------------------------------------

  // POST "/products/<id>/variants/search" with the caller's body. Required.
  static QCoro::Task<PaginationResponse<Variant>> searchVariants(QPointer<QObject> context, Id productId,
                                                                 Json body);
  // GET "/products/<id>/variants/<vid>"; data "variant".
  static QCoro::Task<std::optional<Variant>> getProductVariant(QPointer<QObject> context, Id productId,
                                                               Id variantId);
  // PATCH "/products/<id>/variants/<vid>" with the caller's field map.
  static QCoro::Task<std::optional<Variant>> patchVariant(QPointer<QObject> context, Id productId, Id variantId,
                                                          Json fields);
  // PATCH "/products/<id>/variants/<vid>/status" {"status"}.
  static QCoro::Task<std::optional<Variant>> updateVariantStatus(QPointer<QObject> context, Id productId,
                                                                 Id variantId, QString status);
  // POST "/products/<id>/variants" {"variants": maps as given, "auto_generate_sku" and
  // "activate_product" only when given}; success toast. An empty list sends nothing.
  static QCoro::Task<QList<Variant>> createProductVariants(QPointer<QObject> context, Id productId,
                                                           QList<Json> variants,
                                                           std::optional<bool> autoGenerateSku = std::nullopt,
                                                           std::optional<bool> activateProduct = std::nullopt);
  // POST "/products/<id>/variant-types/search" with the caller's body. Required.
  static QCoro::Task<PaginationResponse<ProductVariantType>> searchVariantTypes(QPointer<QObject> context,
                                                                                Id productId, Json body);
  // POST "/products/<id>/variant-types" {"variant_type_id", "options"}; success toast.
  static QCoro::Task<std::optional<ProductVariantType>> createProductVariantType(QPointer<QObject> context,
                                                                                 Id productId, QStringList options,
                                                                                 Id variantTypeId);
  // PUT "/products/<id>/variant-types/<ptid>" {"options"}; success toast.
  static QCoro::Task<std::optional<ProductVariantType>> updateProductVariantType(QPointer<QObject> context,
                                                                                 Id productId,
                                                                                 Id productVariantTypeId,
                                                                                 QStringList options);
  // DELETE "/products/<id>/variant-types/<ptid>"; success toast; true on success.
  static QCoro::Task<bool> deleteProductVariantType(QPointer<QObject> context, Id productId,
                                                    Id productVariantTypeId);

  // ---- Attribute rows and images ---------------------------------------------------------------

  // GET the product's attribute rows (name and value); list "metadata".
  static QCoro::Task<QList<ProductMetadata>> getSpecification(QPointer<QObject> context, Id productId);
  // POST one attribute row {"name", "value"} trimmed; success toast.
  static QCoro::Task<std::optional<ProductMetadata>> createProductSpec(QPointer<QObject> context, Id productId,
                                                                       QString name, QString value);
  // PUT one attribute row by its id {"name", "value"} trimmed.
  static QCoro::Task<std::optional<ProductMetadata>> updateProductSpec(QPointer<QObject> context, Id productId,
                                                                       Id specId, QString name, QString value);
  // DELETE one attribute row by its id; true on success.
  static QCoro::Task<bool> deleteProductSpec(QPointer<QObject> context, Id productId, Id specId);
  // POST "/products/<id>/images/search" with the caller's body. Required.
  static QCoro::Task<PaginationResponse<ProductImage>> searchImages(QPointer<QObject> context, Id productId,
                                                                    Json body);
  // Multipart POST "/products/<id>/images": "is_thumbnail" "true", "variant_id" when a variant id
  // is given, the file in "image" (content type from the name). Required: data "image".
  static QCoro::Task<ProductImage> uploadProductImage(QPointer<QObject> context, Id productId, QByteArray bytes,
                                                      QString fileName, Id variantId = Id());
  // DELETE "/products/<id>/images/<iid>"; success toast; true on success.
  static QCoro::Task<bool> deleteProductImage(QPointer<QObject> context, Id productId, Id imageId);

  // ---- Variant units and ingredients ----------------------------------------------------------

  // POST ".../variants/<vid>/units/search" with the caller's body; the empty page after a 401.
  static QCoro::Task<PaginationResponse<VariantUnit>> searchVariantUnits(QPointer<QObject> context,
                                                                         Id productId, Id variantId, Json body);
  // POST ".../variants/<vid>/units" {"unit_conversion_id"}; success toast; data "unit".
  static QCoro::Task<std::optional<VariantUnit>> createVariantUnit(QPointer<QObject> context, Id productId,
                                                                   Id variantId, Id unitConversionId);
  // DELETE ".../variants/<vid>/units/<uid>"; true on success.
  static QCoro::Task<bool> deleteVariantUnit(QPointer<QObject> context, Id productId, Id variantId,
                                             Id variantUnitId);
  // POST "/products/unit-conversions/search", page 1 of 20, newest first. Required.
  static QCoro::Task<PaginationResponse<UnitConversionOption>> searchUnitConversions(
      QPointer<QObject> context, QString keyword);
  // POST ".../variants/<vid>/ingredients/search" with the caller's body; the empty page after a
  // 401.
  static QCoro::Task<PaginationResponse<VariantIngredient>> searchVariantIngredients(QPointer<QObject> context,
                                                                                     Id productId, Id variantId,
                                                                                     Json body);
  // POST ".../variants/<vid>/ingredients" {"ingredient_variant_id", "quantity", "unit_id" (when
  // a unit id is given)}; success toast; data "ingredient".
  static QCoro::Task<std::optional<VariantIngredient>> createVariantIngredient(QPointer<QObject> context,
                                                                               Id productId, Id variantId,
                                                                               Id ingredientVariantId, Id unitId,
                                                                               double quantity);
  // DELETE ".../variants/<vid>/ingredients/<iid>"; true on success.
  static QCoro::Task<bool> deleteVariantIngredient(QPointer<QObject> context, Id productId, Id variantId,
                                                   Id ingredientId);
  // POST "/products/ingredients/search": at most 30 active supply variants by product name.
  static QCoro::Task<QList<Variant>> searchSupplyVariantsForIngredients(QPointer<QObject> context,
                                                                        QString keyword);
  // POST "/products/ingredients/<vid>/units/search" with the caller's body; the empty page after
  // a 401.
  static QCoro::Task<PaginationResponse<VariantUnit>> searchIngredientUnits(QPointer<QObject> context,
                                                                            Id ingredientVariantId, Json body);

  // ---- Marketplace listing --------------------------------------------------------------------

  // GET "/products/orvel-hobbies", no toasts.
  static QCoro::Task<OrvelHobbyListResult> listOrvelHobbies(QPointer<QObject> context);
  // PATCH "/products/<id>/orvel-listing" with the given ones of "list_in_orvel",
  // "orvel_hobby_key", "orvel_condition".
  static QCoro::Task<std::optional<Product>> patchProductOrvelListing(QPointer<QObject> context, Id productId,
                                                                      OrvelListingPatch patch);

  // ---- Lookups (first page only, in the server's order) ---------------------------------------

  // GET "/products/categories"; list "categories".
  static QCoro::Task<QList<ProductCategoryOption>> getCategories(QPointer<QObject> context);
  // POST "/products/brands/by-store" {}; list "brands".
  static QCoro::Task<QList<ProductBrandOption>> getBrands(QPointer<QObject> context);
  // POST "/products/categories/search" with the lookup body.
  static QCoro::Task<QList<ProductCategoryOption>> searchCategoriesLookup(QPointer<QObject> context,
                                                                          QString keyword = QString());
  // POST "/products/brands/search" with the lookup body.
  static QCoro::Task<QList<ProductBrandOption>> searchBrandsLookup(QPointer<QObject> context,
                                                                   QString keyword = QString());
  // POST "/products/units/search" with the lookup body.
  static QCoro::Task<QList<UnitOption>> searchUnitsLookup(QPointer<QObject> context,
                                                                 QString keyword = QString());
  // POST "/products/variant-types/search" with the lookup body, keyword "".
  static QCoro::Task<QList<ProductVariantTypeOption>> searchVariantTypesLookup(QPointer<QObject> context);
  // POST "/products/stock-locations/search" with the lookup body.
  static QCoro::Task<QList<ProductStockLocationOption>> searchStockLocationsLookup(QPointer<QObject> context,
                                                                                   QString keyword);
  // POST "/products/storages/search" with the lookup body, keyword ""; the empty page after a
  // 401.
  static QCoro::Task<PaginationResponse<ProductStorageOption>> searchStorages(QPointer<QObject> context);
  // POST "/products/storage-categories/search", newest first, at most `limit`; the options sorted
  // by name (case-blind, no name first). Nothing is sent when the store has no storage id.
  static QCoro::Task<QList<ProductCategoryOption>> searchStorageCategories(QPointer<QObject> context,
                                                                           QString keyword = QString(),
                                                                           int limit = 100);
  // The store's own categories matching the keyword; when it has none at all, the company's
  // categories matching it; empty when it has some but none matches.
  static QCoro::Task<QList<ProductCategoryOption>> searchCategoriesForStore(QPointer<QObject> context,
                                                                            QString keyword = QString());
  // POST "/products/storage-categories" {"category_id": whole number}; true on success. False and
  // nothing sent without a storage id or when the id is no whole number.
  static QCoro::Task<bool> linkCategoryToStoreStorage(QPointer<QObject> context, Id categoryId);

  // ---- Quick adds (the caller's body; success toast; required) --------------------------------
  // The option is data[key] when present, else data itself; it must be an object.

  // POST "/products/setup/categories"; "category".
  static QCoro::Task<ProductCategoryOption> createCategory(QPointer<QObject> context, Json body);
  // POST "/products/setup/brands"; "brand".
  static QCoro::Task<ProductBrandOption> createBrand(QPointer<QObject> context, Json body);
  // POST "/products/setup/units"; "unit".
  static QCoro::Task<UnitOption> createUnit(QPointer<QObject> context, Json body);
  // POST "/products/setup/variant-types"; "variant_type".
  static QCoro::Task<ProductVariantTypeOption> createVariantType(QPointer<QObject> context, Json body);
  // POST "/products/stock-locations"; "stock_location".
  static QCoro::Task<ProductStockLocationOption> createStockLocation(QPointer<QObject> context, Json body);

  // ---- Reading rules, shared with the tests ---------------------------------------------------

  // The copied count of a copy reply's data (see copyProducts).
  static std::optional<qint64> copiedCount(const Json& data);
  // The options of storage-category rows: the nested category's id and name, else the category
  // id without a name, else skipped; sorted by lower-cased name, a missing name as empty.
  static QList<ProductCategoryOption> storageCategoryOptions(const QList<StorageCategory>& rows);
};

}  // namespace tavoro
