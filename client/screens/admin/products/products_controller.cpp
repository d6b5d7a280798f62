/*
 * Turns the page's filter, sort and search state into requests and puts the answers into the list
 * the base class holds. A filter setter stores its value, signals it and hands a fresh
 * `apiFilters` map to `load`; rows are then fetched through `fetchPage`, which adds the sort and
 * calls ProductsApi. Coroutines that use members after an await hold a QPointer to the controller
 * and test it first, since it may be destroyed while a request is out. `init` stores the context
 * that later filter reloads depend on. A product from another page waits in a static slot until
 * `applyPendingListProduct` takes it.
 */
#include "screens/admin/products/products_controller.h"

#include <exception>
#include <utility>

#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "locator.h"
#include "screens/admin/products/products_api.h"
#include "shared/helpers/products_list_rules.h"
#include "shared/services/session_api.h"
#include "shared/storage/keyword_search_history_storage.h"

namespace tavoro {

ProductsController::ProductsController(QObject* parent) : PaginatedListController<Product>(parent) {}

ProductsController::~ProductsController() = default;

Json ProductsController::apiFilters() const {
  return productsApiFilters(_selectedCategoryId, _selectedBrandId, _selectedStatus);
}

// The braces fill the struct by position, so this order has to follow its field order: sort,
// brand, status, category.
ProductsSheetChoices ProductsController::sheetChoices() const {
  return {AppSortValue{_sortBy, _sortAscending}, _selectedBrandId, _selectedStatus, _selectedCategoryId};
}

QCoro::Task<void> ProductsController::init(QPointer<QObject> context) {
  QPointer<ProductsController> self{this};
  _context = context;
  // Awaited before the load because it may drop a selected category or brand, and `apiFilters`
  // below must be built from what remains.
  co_await _refreshLookups(context);
  if (!self || !context) co_return;
  co_await load(context, apiFilters(), true);
  if (!self) co_return;
  // Comes after page 1 so the product is merged into the loaded rows. Only the controller is
  // needed here, so the context is not tested again.
  applyPendingListProduct();
}

QCoro::Task<void> ProductsController::refreshAll(QPointer<QObject> context) {
  QPointer<ProductsController> self{this};
  co_await _refreshLookups(context);
  if (!self || !context) co_return;
  co_await load(context, apiFilters(), true);
}

QCoro::Task<ProductsController::Page> ProductsController::fetchPage(QPointer<QObject> context,
                                                                     std::optional<Json> filters, QString keyword,
                                                                     qint64 limit, qint64 page) {
  // The sort is not a parameter: it is read from the members when the request is built, while
  // filters and keyword come from the caller.
  const Json body = productsListRequestBody(keyword, page, limit, _sortBy, _sortAscending, filters);
  co_return co_await ProductsApi::searchProducts(std::move(context), body);
}

QCoro::Task<void> ProductsController::_refreshLookups(QPointer<QObject> context) {
  QPointer<ProductsController> self{this};
  // Both requests go out before either answer is awaited.
  QCoro::Task<void> categories = _loadCategories(context);
  QCoro::Task<void> brands = _loadBrands(context);
  // Both loaders catch their own exceptions, so a failed category request cannot skip the wait for
  // brands. The tasks live in this coroutine's frame, which is why `self` is tested only once both
  // have ended.
  co_await std::move(categories);
  co_await std::move(brands);
  if (!self) co_return;
  bool cleared = false;
  // A selection survives only if the current list still has its id: with category 7 selected and a
  // list of 3 and 5, `found` stays false and the filter goes back to none. An empty list clears
  // any selection.
  if (!_selectedCategoryId.isNone()) {
    bool found = false;
    for (const ProductCategoryOption& option : _categories) found = found || option.id == _selectedCategoryId;
    if (!found) {
      _selectedCategoryId = Id();
      cleared = true;
    }
  }
  if (!_selectedBrandId.isNone()) {
    bool found = false;
    for (const ProductBrandOption& option : _brands) found = found || option.id == _selectedBrandId;
    if (!found) {
      _selectedBrandId = Id();
      cleared = true;
    }
  }
  // The load that follows in `init` or `refreshAll` sends the cleaned map.
  if (cleared) emit filtersChanged();
}

QCoro::Task<void> ProductsController::_loadCategories(QPointer<QObject> context) {
  QPointer<ProductsController> self{this};
  try {
    // The answer lands in a local first, because the controller may be gone when the await returns
    // and `_categories` must not be touched before the test.
    QList<ProductCategoryOption> answer = co_await ProductsApi::getCategories(context);
    if (!self) co_return;
    _categories = std::move(answer);
    emit lookupsChanged();
  } catch (...) {
    Debug::dLog(QStringLiteral("ProductsController: categories not refreshed — ") +
                errorText(std::current_exception()));
  }
}

QCoro::Task<void> ProductsController::_loadBrands(QPointer<QObject> context) {
  QPointer<ProductsController> self{this};
  try {
    QList<ProductBrandOption> answer = co_await ProductsApi::getBrands(context);
    if (!self) co_return;
    _brands = std::move(answer);
    emit lookupsChanged();
  } catch (...) {
    Debug::dLog(QStringLiteral("ProductsController: brands not refreshed — ") + errorText(std::current_exception()));
  }
}

// The filter map is built during this call, so a setter must store its new value first. The reload
// runs detached, so the setter returns without its result.
void ProductsController::_reloadFiltered() {
  if (!_context) return;
  runDetached(load(_context, apiFilters(), true), QStringLiteral("reloading the products list"));
}

void ProductsController::selectCategory(Id categoryId) {
  _selectedCategoryId = std::move(categoryId);
  emit filtersChanged();
  _reloadFiltered();
}

void ProductsController::selectBrand(Id brandId) {
  _selectedBrandId = std::move(brandId);
  emit filtersChanged();
  _reloadFiltered();
}

void ProductsController::selectStatus(std::optional<QString> status) {
  _selectedStatus = std::move(status);
  emit filtersChanged();
  _reloadFiltered();
}

// Sets all three values before signalling, so listeners never see a half-applied sheet and one
// request goes out instead of three.
void ProductsController::applySheetFilters(Id brandId, Id categoryId, std::optional<QString> status) {
  _selectedBrandId = std::move(brandId);
  _selectedStatus = std::move(status);
  _selectedCategoryId = std::move(categoryId);
  emit filtersChanged();
  _reloadFiltered();
}

void ProductsController::clearSheetFilters() {
  _selectedBrandId = Id();
  _selectedStatus.reset();
  _selectedCategoryId = Id();
  emit filtersChanged();
  _reloadFiltered();
}

bool ProductsController::hasActiveSheetFilters() const {
  return !_selectedBrandId.isNone() || _selectedStatus.has_value();
}

// Also none while the brand list is still empty, even though a brand is selected.
std::optional<QString> ProductsController::selectedBrandName() const {
  if (_selectedBrandId.isNone()) return std::nullopt;
  for (const ProductBrandOption& brand : _brands) {
    if (brand.id == _selectedBrandId) return brand.name;
  }
  return std::nullopt;
}

void ProductsController::upsertProduct(const Product& product) {
  upsertItem(product, [&product](const Product& row) { return sameProductIdText(row, product); });
}

void ProductsController::applyPendingListProduct() {
  if (!_pendingProduct) return;
  // Both slots are emptied before the store is compared, so a product recorded for store 4 while
  // store 9 is selected is dropped for good and not tried again later.
  const Product product = *std::exchange(_pendingProduct, std::nullopt);
  const std::optional<QString> storeId = std::exchange(_pendingStoreId, std::nullopt);
  if (storeId != StoreBootstrapApi::_storeId()) return;  // made for another store
  upsertProduct(product);
}

void ProductsController::notifyProductChanged(const Product& product) {
  // There is one slot: a second product recorded before a list takes the first replaces it. With
  // no list registered it stays for the next `init`; an open list consumes it at once, so it is
  // not applied twice.
  _pendingProduct = product;
  _pendingStoreId = StoreBootstrapApi::_storeId();
  Locator& locator = Locator::instance();
  if (!locator.isRegistered<ProductsController>()) return;
  if (ProductsController* open = locator.find<ProductsController>()) open->applyPendingListProduct();
}

QCoro::Task<void> ProductsController::submitSearch(QPointer<QObject> context, QString keyword) {
  QPointer<ProductsController> self{this};
  const QString term = keyword.trimmed();
  if (term.isEmpty()) co_return;
  // This may emit `searchChanged` while `_searchKeyword` still holds the old term; the emit after
  // the assignment tells listeners about the keyword. A blank keyword has already returned,
  // leaving the current search as it was.
  resetSearchControllerBinding(term);
  _searchKeyword = term;
  emit searchChanged();
  co_await _persistSearchTerm(term);
  if (!self) co_return;
  co_await search(context, term);
}

QCoro::Task<void> ProductsController::_persistSearchTerm(QString keyword) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId) co_return;
  // Tests the term as passed in; without a selected store nothing is recorded, and the search goes
  // on either way.
  if (!productSearchTermIsRecorded(keyword)) co_return;
  KeywordSearchHistoryStorage::add(*storeId, keyword.trimmed());
}

QCoro::Task<void> ProductsController::clearSearch(QPointer<QObject> context) {
  // With nothing to clear, this avoids a needless request for the unfiltered keyword.
  if (_searchText.isEmpty() && _searchKeyword.isEmpty()) co_return;
  resetSearchControllerBinding();
  _searchKeyword.clear();
  emit searchChanged();
  co_await search(context, QString());
}

QCoro::Task<QStringList> ProductsController::fetchSuggestions(QPointer<QObject> context, QString query) {
  // Goes straight to the API and uses no members, so typing changes neither the rows nor the
  // submitted keyword. An answer without data gives no suggestions.
  const Page page = co_await ProductsApi::searchProducts(std::move(context), productSuggestionsRequestBody(query));
  co_return productNameSuggestions(page.data.value_or(QList<Product>{}));
}

void ProductsController::resetSearchControllerBinding(const QString& text) {
  if (_searchText == text) return;
  _searchText = text;
  emit searchChanged();
}

void ProductsController::onClose() {
  _searchText.clear();
  // With the context gone, a later filter change only stores its value and starts no reload.
  _context.clear();
}

std::optional<QString> ProductsController::storeId() { return StoreBootstrapApi::_storeId(); }

QCoro::Task<std::optional<Product>> ProductsController::setProductStatus(QPointer<QObject> context, Id productId,
                                                                         QString status) {
  // Hands back the API's own task, so a failure reaches whoever awaits it. The rows are not
  // touched here; the updated record is only returned.
  return ProductsApi::updateProductStatus(std::move(context), std::move(productId), std::move(status));
}

QCoro::Task<std::optional<Product>> ProductsController::duplicateProduct(QPointer<QObject> context, Id productId) {
  return ProductsApi::duplicateProduct(std::move(context), std::move(productId));
}

QCoro::Task<ProductCategoryOption> ProductsController::createCategory(QPointer<QObject> context, Json body) {
  return ProductsApi::createCategory(std::move(context), std::move(body));
}

QCoro::Task<ProductBrandOption> ProductsController::createBrand(QPointer<QObject> context, Json body) {
  return ProductsApi::createBrand(std::move(context), std::move(body));
}

QCoro::Task<ProductStockLocationOption> ProductsController::createStockLocation(QPointer<QObject> context, Json body) {
  return ProductsApi::createStockLocation(std::move(context), std::move(body));
}

QCoro::Task<ProductVariantTypeOption> ProductsController::createVariantType(QPointer<QObject> context, Json body) {
  return ProductsApi::createVariantType(std::move(context), std::move(body));
}

}  // namespace tavoro
