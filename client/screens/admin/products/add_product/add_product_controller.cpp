/*
 * Gives the product form one object through which it reads and changes products, variants, specs,
 * images and lookup lists. Each method except variantFormLookups moves its arguments into one API
 * call and returns that call's task unchanged, so results and exceptions reach the caller at its
 * own await. variantFormLookups runs three reads side by side and returns whatever succeeded
 * together with an error text. Nothing is kept between calls.
 */
#include "screens/admin/products/add_product/add_product_controller.h"

#include <exception>

#include "app/helpers/error_text.h"

#include "screens/admin/products/products_api.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/services/session_api.h"

namespace tavoro {

AddProductController::AddProductController(QObject* parent) : QObject(parent) {}

QCoro::Task<std::optional<Product>> AddProductController::product(QPointer<QObject> context, Id productId) const {
  // This is a plain function and not a coroutine, so its parameters end when it returns; moving
  // them hands them over to the API call. An empty optional passes through, and the caller has to
  // check for it.
  return ProductsApi::getProductById(std::move(context), std::move(productId));
}

QCoro::Task<PaginationResponse<ProductVariantType>> AddProductController::variantTypes(QPointer<QObject> context,
                                                                                       Id productId, Json body) const {
  // The body goes on exactly as given, so paging, sorting and filters are up to the caller.
  // variantFormLookups builds one that shows the keys.
  return ProductsApi::searchVariantTypes(std::move(context), std::move(productId), std::move(body));
}

QCoro::Task<PaginationResponse<Variant>> AddProductController::variants(QPointer<QObject> context, Id productId,
                                                                        Json body) const {
  return ProductsApi::searchVariants(std::move(context), std::move(productId), std::move(body));
}

QCoro::Task<std::optional<Product>> AddProductController::createProduct(QPointer<QObject> context, Id brandId,
                                                                        Id categoryId,
                                                                        std::optional<QString> description,
                                                                        QString name) const {
  // Brand and category are both of type Id and stand side by side, so swapping them would still
  // compile.
  return ProductsApi::createProduct(std::move(context), std::move(brandId), std::move(categoryId),
                                    std::move(description), std::move(name));
}

QCoro::Task<std::optional<Product>> AddProductController::patchProduct(QPointer<QObject> context, Id productId,
                                                                       Json fields) const {
  // Only the fields the caller puts in the JSON are passed on; none are added or checked here.
  return ProductsApi::patchProduct(std::move(context), std::move(productId), std::move(fields));
}

QCoro::Task<QList<ProductCategoryOption>> AddProductController::storeCategories(QPointer<QObject> context,
                                                                                QString keyword) const {
  return ProductsApi::searchCategoriesForStore(std::move(context), std::move(keyword));
}

QCoro::Task<QList<ProductBrandOption>> AddProductController::brands(QPointer<QObject> context, QString keyword) const {
  return ProductsApi::searchBrandsLookup(std::move(context), std::move(keyword));
}

QCoro::Task<QList<ProductStockLocationOption>> AddProductController::shelves(QPointer<QObject> context,
                                                                             QString keyword) const {
  return ProductsApi::searchStockLocationsLookup(std::move(context), std::move(keyword));
}

QCoro::Task<QList<ProductCategoryOption>> AddProductController::storageCategories(QPointer<QObject> context) const {
  return ProductsApi::searchStorageCategories(std::move(context));
}

QCoro::Task<bool> AddProductController::linkCategoryToStore(QPointer<QObject> context, Id categoryId) const {
  // A false result and a thrown error are two separate outcomes, and the caller has to handle
  // both. The same goes for deleteSpec and detachVariantType.
  return ProductsApi::linkCategoryToStoreStorage(std::move(context), std::move(categoryId));
}

QCoro::Task<ProductImage> AddProductController::uploadImage(QPointer<QObject> context, Id productId, QByteArray bytes,
                                                            QString fileName, Id variantId) const {
  // The variant id comes last, although the product id comes second, and it is passed on even when
  // empty.
  return ProductsApi::uploadProductImage(std::move(context), std::move(productId), std::move(bytes),
                                         std::move(fileName), std::move(variantId));
}

QCoro::Task<QList<ProductMetadata>> AddProductController::specs(QPointer<QObject> context, Id productId) const {
  return ProductsApi::getSpecification(std::move(context), std::move(productId));
}

QCoro::Task<std::optional<ProductMetadata>> AddProductController::createSpec(QPointer<QObject> context, Id productId,
                                                                             QString name, QString value) const {
  return ProductsApi::createProductSpec(std::move(context), std::move(productId), std::move(name), std::move(value));
}

QCoro::Task<std::optional<ProductMetadata>> AddProductController::updateSpec(QPointer<QObject> context, Id productId,
                                                                             Id specId, QString name,
                                                                             QString value) const {
  // The product id goes before the spec id; both have the same type, so the order is not checked
  // by the compiler.
  return ProductsApi::updateProductSpec(std::move(context), std::move(productId), std::move(specId), std::move(name),
                                        std::move(value));
}

QCoro::Task<bool> AddProductController::deleteSpec(QPointer<QObject> context, Id productId, Id specId) const {
  return ProductsApi::deleteProductSpec(std::move(context), std::move(productId), std::move(specId));
}

QCoro::Task<QList<ProductVariantTypeOption>> AddProductController::variantTypeOptions(QPointer<QObject> context) const {
  return ProductsApi::searchVariantTypesLookup(std::move(context));
}

QCoro::Task<std::optional<ProductVariantType>> AddProductController::attachVariantType(QPointer<QObject> context,
                                                                                       Id productId,
                                                                                       QStringList options,
                                                                                       Id variantTypeId) const {
  // The chosen options come before the variant type id, and the list is passed on even when it is
  // empty.
  return ProductsApi::createProductVariantType(std::move(context), std::move(productId), std::move(options),
                                               std::move(variantTypeId));
}

QCoro::Task<bool> AddProductController::detachVariantType(QPointer<QObject> context, Id productId,
                                                          Id productVariantTypeId) const {
  // Takes the id named for the product's own variant type, not the variantTypeId given to
  // attachVariantType. Both are of type Id, so a mix-up would compile.
  return ProductsApi::deleteProductVariantType(std::move(context), std::move(productId),
                                               std::move(productVariantTypeId));
}

QCoro::Task<QList<UnitOption>> AddProductController::units(QPointer<QObject> context, QString keyword) const {
  return ProductsApi::searchUnitsLookup(std::move(context), std::move(keyword));
}

QCoro::Task<AddProductController::VariantFormLookups> AddProductController::variantFormLookups(QPointer<QObject> context,
                                                                                             Id productId) {
  // Asks for one page of at most 100 active types in ascending id order. No further page is
  // requested, so of 120 active types the first 100 are returned.
  Json typesBody{{"page", 1}, {"limit", 100}, {"sort_by", "id"}, {"order_by", "ASC"}, {"filters", Json{{"status", "Active"}}}};
  // All three reads are started before the first await, so they overlap: at 200, 300 and 100 ms
  // the whole takes about 300 ms instead of 600. The context is copied because each read needs it,
  // while the product id is used once and can be moved.
  auto typesTask = ProductsApi::searchVariantTypes(context, std::move(productId), std::move(typesBody));
  auto unitsTask = ProductsApi::searchUnitsLookup(context, QString());
  auto settingsTask = StoreBootstrapApi::getCounterSettings(context);
  VariantFormLookups read;
  std::exception_ptr failure;
  // Must be called from inside a catch block, since current_exception() is null elsewhere. Every
  // failure is logged but only the first in await order is kept: if units and settings both fail,
  // the error text is the one for units.
  const auto keep = [&failure] {
    logCaught(QStringLiteral("AddProductController::variantFormLookups"));
    if (!failure) failure = std::current_exception();
  };
  // Each await has a try block of its own, so one failed read leaves just its own field at the
  // default and the other two are still collected.
  try {
    read.types = co_await std::move(typesTask);
  } catch (...) {
    keep();
  }
  try {
    read.units = co_await std::move(unitsTask);
  } catch (...) {
    keep();
  }
  try {
    read.settings = co_await std::move(settingsTask);
  } catch (...) {
    keep();
  }
  // The error is set beside the data and not in place of it, so a caller can receive both and
  // should look at the error even when some lists are filled.
  if (failure) read.error = PaginatedListControllerBase::failureText(failure);
  co_return read;
}

QCoro::Task<CounterSettings> AddProductController::counterSettings(QPointer<QObject> context) const {
  return StoreBootstrapApi::getCounterSettings(std::move(context));
}

QCoro::Task<QList<Variant>> AddProductController::createVariants(QPointer<QObject> context, Id productId,
                                                                 QList<Json> variants,
                                                                 std::optional<bool> autoGenerateSku,
                                                                 std::optional<bool> activateProduct) const {
  // Both flags stay optional all the way, so an unset one is passed on as unset and not as false.
  // They share a type and must keep this order.
  return ProductsApi::createProductVariants(std::move(context), std::move(productId), std::move(variants),
                                            autoGenerateSku, activateProduct);
}

}  // namespace tavoro
