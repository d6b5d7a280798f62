#pragma once
// The store's inventory REST calls, all under "/admin/<store>/inventory/". The store is the one
// selected when the call starts; without it no request goes out: lists, flags and records give
// their empty result, pages and the image upload fail with "No store selected". Ids go into paths
// percent-encoded. A reply that does not decode fails the call (toasted where the call toasts
// errors). A 401 ends a call with its empty result; calls that have none (pages, the image
// upload) fail with the session-expired text.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/inventory/inventory_option_models.h"
#include "shared/models/catalog_models.h"
#include "shared/models/inventory_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/stock_models.h"
#include "shared/models/variant_models.h"

namespace tavoro {

class InventoryApi {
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

  // ---- Paged searches: POST of the caller's body, error toast only -------------------------

  // "products/search"
  static QCoro::Task<PaginationResponse<Variant>> searchProducts(QPointer<QObject> context, Json body);
  // "fast-moving/search"
  static QCoro::Task<PaginationResponse<FastMovingItem>> searchFastMoving(QPointer<QObject> context,
                                                                          Json body);
  // "stock-count/variance/search"
  static QCoro::Task<PaginationResponse<VarianceItem>> searchVariance(QPointer<QObject> context, Json body);
  // "movements/search"
  static QCoro::Task<PaginationResponse<InventoryMovementListItem>> searchMovements(
      QPointer<QObject> context, Json body);
  // "transfers/search"
  static QCoro::Task<PaginationResponse<TransferListItem>> searchTransfers(QPointer<QObject> context,
                                                                           Json body);
  // "stock-count/search"
  static QCoro::Task<PaginationResponse<StockCountListItem>> searchStockCounts(QPointer<QObject> context,
                                                                               Json body);
  // "goods-receipts/search"
  static QCoro::Task<PaginationResponse<GoodsReceiptListItem>> searchGoodsReceipts(
      QPointer<QObject> context, Json body);
  // "products/<id>/movements", "products/<id>/serial-numbers", "products/<id>/stocks": the id
  // normalised with `_asVariantId`; one that gives none sends nothing and gives the empty page.
  static QCoro::Task<PaginationResponse<InventoryMovementListItem>> searchVariantMovements(
      QPointer<QObject> context, Id variantId, Json body);
  static QCoro::Task<PaginationResponse<StockSerialNumberEntry>> searchVariantSerialNumbers(
      QPointer<QObject> context, Id variantId, Json body);
  static QCoro::Task<PaginationResponse<ProductStockEntry>> searchVariantStocks(QPointer<QObject> context,
                                                                                Id variantId, Json body);

  // ---- Record reads: GET --------------------------------------------------------------------

  // "products/<normalised id>", silent: a 404, a 401 and a reply without a variant give none, any
  // other failure throws (a reply that does not decode with the unreadable-answer error); an id
  // that normalises to none sends nothing.
  static QCoro::Task<std::optional<Variant>> getProductVariantById(QPointer<QObject> context, Id variantId);
  // "goods-receipts/<id>", error toast only.
  static QCoro::Task<std::optional<GoodsReceiptDetail>> getGoodsReceiptById(QPointer<QObject> context,
                                                                            Id receiptId);
  // "movements/<id>", error toast only; the data's "movement", else the data.
  static QCoro::Task<std::optional<InventoryMovementDetail>> getMovementById(QPointer<QObject> context,
                                                                             Id movementId);
  // "stock-count/<id>", error toast only.
  static QCoro::Task<std::optional<StockCountDetail>> getStockCountById(QPointer<QObject> context,
                                                                        Id stockCountId);
  // "transfers/<id>", error toast only; the data's "transfer", else the data.
  static QCoro::Task<std::optional<TransferDetail>> getTransferById(QPointer<QObject> context, Id transferId);
  // "movements/<id>/reference", silent; the data's "reference_document". Failures reach the caller.
  static QCoro::Task<std::optional<MovementReferenceDocument>> getMovementReferenceDocument(
      QPointer<QObject> context, Id movementId);

  // ---- Lookups, error toast only ------------------------------------------------------------

  // POST "categories/search" {}: the object entries of the data's "categories", in order.
  static QCoro::Task<QList<InventoryCategoryOption>> getCategories(QPointer<QObject> context);
  // POST "brands/search" {}: the object entries of the data's "brands", in order.
  static QCoro::Task<QList<InventoryBrandOption>> getBrands(QPointer<QObject> context);
  // POST "units/search", the first 100 company units by name.
  static QCoro::Task<QList<InventoryUnitOption>> searchUnits(QPointer<QObject> context);

  // ---- Variant writes and units -------------------------------------------------------------

  // PATCH "products/<normalised id>" with the changed fields, error toast only; the data's
  // "variant", else the unwrapped data. An id that normalises to none sends nothing.
  static QCoro::Task<std::optional<Variant>> patchVariant(QPointer<QObject> context, Id variantId,
                                                          Json changes);
  // Multipart POST "products/<id>/images": "is_thumbnail" = "true" and the file as "image"; both
  // toasts. A reply without an "image" object fails the call.
  static QCoro::Task<ProductImage> uploadVariantImage(QPointer<QObject> context, Id variantId,
                                                      QByteArray fileBytes, QString fileName);
  // POST "products/<id>/units/search" with the caller's body, error toast only.
  static QCoro::Task<PaginationResponse<VariantUnit>> searchVariantUnits(QPointer<QObject> context,
                                                                         Id variantId, Json body);
  // POST "products/<id>/units" {"unit_conversion_id": id}, both toasts; the data's "unit".
  static QCoro::Task<std::optional<VariantUnit>> createVariantUnit(QPointer<QObject> context, Id variantId,
                                                                   Id unitConversionId);
  // PATCH "products/<id>/units/<unit id>/price" with the prices as given, error toast only.
  static QCoro::Task<std::optional<VariantUnit>> updateVariantUnitPrice(QPointer<QObject> context,
                                                                        Id variantId, Id variantUnitId,
                                                                        Json prices);
  // DELETE "products/<id>/units/<unit id>", error toast only; true on success.
  static QCoro::Task<bool> deleteVariantUnit(QPointer<QObject> context, Id variantId, Id variantUnitId);
  // PATCH "products/<id>/units/<unit id>/default", error toast only.
  static QCoro::Task<std::optional<VariantUnit>> setDefaultVariantUnit(QPointer<QObject> context,
                                                                       Id variantId, Id variantUnitId);

  // ---- Company units ------------------------------------------------------------------------

  // POST "units" with the trimmed "name", then the trimmed "abbreviation" when not blank; both
  // toasts. The data's "unit", else the data.
  static QCoro::Task<std::optional<InventoryUnitOption>> createUnit(QPointer<QObject> context,
                                                                    QString abbreviation, QString name);
  // POST "unit-conversions/search": the query as typed, page 1 of 20, newest first; error toast
  // only.
  static QCoro::Task<PaginationResponse<InventoryUnitConversionOption>> searchUnitConversions(
      QPointer<QObject> context, QString query);

  // ---- Serial numbers, variances, performers, receipts --------------------------------------

  // POST "products/<normalised id>/serial-numbers/add" with "serial_numbers" and, when given,
  // "stock_id"; error toast only. The count created (`_createdCount`); none for an unusable id
  // or after a 401.
  static QCoro::Task<std::optional<qint64>> addVariantSerialNumbers(QPointer<QObject> context,
                                                                    Id variantId, QStringList serialNumbers,
                                                                    Id stockId = Id());
  // POST "stock-count/variance/<id>/resolve" with "expected_quantity", "counted_quantity" and the
  // trimmed "reason" and "notes" when not blank; both toasts. True on success.
  static QCoro::Task<bool> resolveVariance(QPointer<QObject> context, Id varianceId,
                                           qint64 countedQuantity, qint64 expectedQuantity,
                                           QString notes = QString(), QString reason = QString());
  // POST "users/search", the first 200 users not deleted, error toast only; those with an id.
  static QCoro::Task<QList<InventoryUserRef>> searchMovementPerformers(QPointer<QObject> context);
  // POST "goods-receipts/<id>/expense" {}, both toasts; true when accepted, false on any failure.
  static QCoro::Task<bool> createGoodsReceiptExpense(QPointer<QObject> context, Id receiptId);

  // ---- Rules the calls share ----------------------------------------------------------------

  // "/admin/" + store id + "/inventory/" + tail, the store id percent-encoded.
  static QString _inventoryPath(const QString& storeId, const QString& tail);
  // None for none; an integer as it is (sign kept); another number truncated; anything else its
  // text before the first "." when that parses as an integer above 0, else none.
  static std::optional<qint64> _asVariantId(const Id& value);
  // The variant inside a read's result: none for a non-object; the result itself when it holds a
  // variant key ("price", "availability", "total_quantity", "sku", "bar_code", "status"); else
  // its "product" object; else the result itself.
  static std::optional<Json> _variantFromResponseResult(const Json& result);
  // The data's "created": a number's integer value, else its text as an integer, else `sent`.
  static qint64 _createdCount(const Json& data, qint64 sent);
};

}  // namespace tavoro
