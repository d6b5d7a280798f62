// The add-product wizard's requests: the page and each of its steps ask this controller, which
// calls the products API with the step as the request's context (so a closed step's answers are
// dropped exactly as before). The page owns one and hands it to every step; a step built on its
// own (as the tests do) makes its own.
#pragma once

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
#include "shared/models/store_settings_models.h"
#include "shared/models/variant_models.h"

namespace tavoro {

class AddProductController : public QObject {
  Q_OBJECT
 public:
  explicit AddProductController(QObject* parent = nullptr);

  // The draft and what it already has.
  QCoro::Task<std::optional<Product>> product(QPointer<QObject> context, Id productId) const;
  QCoro::Task<PaginationResponse<ProductVariantType>> variantTypes(QPointer<QObject> context, Id productId,
                                                                   Json body) const;
  QCoro::Task<PaginationResponse<Variant>> variants(QPointer<QObject> context, Id productId, Json body) const;

  // Details: create, then the fields the create does not take; later saves patch.
  QCoro::Task<std::optional<Product>> createProduct(QPointer<QObject> context, Id brandId, Id categoryId,
                                                    std::optional<QString> description, QString name) const;
  QCoro::Task<std::optional<Product>> patchProduct(QPointer<QObject> context, Id productId, Json fields) const;
  QCoro::Task<QList<ProductCategoryOption>> storeCategories(QPointer<QObject> context, QString keyword) const;
  QCoro::Task<QList<ProductBrandOption>> brands(QPointer<QObject> context, QString keyword) const;
  QCoro::Task<QList<ProductStockLocationOption>> shelves(QPointer<QObject> context, QString keyword) const;
  QCoro::Task<QList<ProductCategoryOption>> storageCategories(QPointer<QObject> context) const;
  QCoro::Task<bool> linkCategoryToStore(QPointer<QObject> context, Id categoryId) const;

  // Image (the variant step passes the new variant's id).
  QCoro::Task<ProductImage> uploadImage(QPointer<QObject> context, Id productId, QByteArray bytes, QString fileName,
                                        Id variantId = Id()) const;

  // Specs.
  QCoro::Task<QList<ProductMetadata>> specs(QPointer<QObject> context, Id productId) const;
  QCoro::Task<std::optional<ProductMetadata>> createSpec(QPointer<QObject> context, Id productId, QString name,
                                                         QString value) const;
  QCoro::Task<std::optional<ProductMetadata>> updateSpec(QPointer<QObject> context, Id productId, Id specId,
                                                         QString name, QString value) const;
  QCoro::Task<bool> deleteSpec(QPointer<QObject> context, Id productId, Id specId) const;

  // Variant type.
  QCoro::Task<QList<ProductVariantTypeOption>> variantTypeOptions(QPointer<QObject> context) const;
  QCoro::Task<std::optional<ProductVariantType>> attachVariantType(QPointer<QObject> context, Id productId,
                                                                   QStringList options, Id variantTypeId) const;
  QCoro::Task<bool> detachVariantType(QPointer<QObject> context, Id productId, Id productVariantTypeId) const;

  // Variant.
  // What the variant form (the wizard's step and the create-variant dialog) reads before it
  // shows: the product's active variant types, the store's first units and its counter settings.
  struct VariantFormLookups {
    PaginationResponse<ProductVariantType> types;
    QList<UnitOption> units;
    CounterSettings settings;
    // The first failure's text (the failing request has toasted it); then the rest is no answer.
    std::optional<QString> error;
  };
  // Sends the three requests at once and awaits them in that order, each on its own so that a
  // failing one lets the others end.
  static QCoro::Task<VariantFormLookups> variantFormLookups(QPointer<QObject> context, Id productId);
  QCoro::Task<QList<UnitOption>> units(QPointer<QObject> context, QString keyword) const;
  QCoro::Task<CounterSettings> counterSettings(QPointer<QObject> context) const;
  QCoro::Task<QList<Variant>> createVariants(QPointer<QObject> context, Id productId, QList<Json> variants,
                                             std::optional<bool> autoGenerateSku,
                                             std::optional<bool> activateProduct) const;
};

}  // namespace tavoro
