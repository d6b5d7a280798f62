/*
 * Works out which storages may receive copied products, holds the chosen destinations and
 * products, and sends the copy request. init() stores the context that submit() and the catalogue
 * pages need later, then loads settings, categories and storages together, and the first catalogue
 * page last. A product that is picked leaves the catalogue list, and goes back to its front when
 * it is removed or replaced. Coroutines that touch members after an await hold a QPointer to the
 * controller and check it first, because the controller may be destroyed while a request runs.
 */
#include "screens/admin/products/copy_products/copy_products_controller.h"

#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "locator.h"
#include "screens/admin/products/products_api.h"
#include "shared/models/json.h"
#include "shared/services/session_api.h"
#include "shared/states/auth_state.h"

#include <algorithm>

namespace tavoro {

namespace {

QString copyProductsKey(const Id& id) { return id.toText(); }

// Turns an empty id text into none, so the destination rules skip a comparison instead of matching
// two empty texts.
std::optional<QString> copyProductsNonEmpty(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  return text;
}

QString copyProductsFolded(const std::optional<QString>& text) { return text.value_or(QString()).trimmed().toLower(); }

// Linear search by id text, -1 when absent. An empty key would match another product without an
// id, so callers for whom that matters test the key first.
int copyProductsIndexOf(const QList<Product>& list, const QString& key) {
  for (int i = 0; i < list.size(); ++i) {
    if (copyProductsKey(list.at(i).id) == key) return i;
  }
  return -1;
}

void copyProductsRemoveAll(QList<Product>& list, const QString& key) {
  list.removeIf([&key](const Product& p) { return copyProductsKey(p.id) == key; });
}

// Puts the product back at the catalogue's front unless it is there already.
void copyProductsReturnToCatalog(QList<Product>& catalog, const Product& product) {
  const QString key = copyProductsKey(product.id);
  // A product without an id could not be found again by key, and one already listed would appear
  // twice.
  if (key.isEmpty() || copyProductsIndexOf(catalog, key) >= 0) return;
  catalog.prepend(product);
}

// Empty texts are skipped, so the result can be shorter than the input.
QList<Id> copyProductsIdTexts(const QList<QString>& keys) {
  QList<Id> ids;
  for (const QString& key : keys) {
    if (!key.isEmpty()) ids << Id::ofText(key);
  }
  return ids;
}

}  // namespace

QString CopyProductsController::registrationTag(int pageNumber) {
  return QStringLiteral("copy-products-%1").arg(pageNumber);
}

int CopyProductsController::nextPageNumber() {
  // Lives as long as the program: the first page gets 1, the next 2, and closing a page does not
  // give its number back.
  static int next = 0;
  return ++next;
}

CopyProductsController::CopyProductsController(QObject* parent) : QObject(parent) {}

void CopyProductsController::onClose() {
  // Work still in flight sees the flag after its await; without the context, submit() and
  // _loadCatalogPage() return before sending anything.
  _closed = true;
  _context = nullptr;
}

// ---- Rules ----------------------------------------------------------------------------------------

CopyProductsCurrentStore CopyProductsController::currentStoreOf(const AuthState* auth) {
  CopyProductsCurrentStore current;
  // With no selected store all three fields stay none, so the own-store tests in
  // destinationOptionsFor() drop nothing.
  if (!auth || !auth->selectedStore()) return current;
  const Store& store = *auth->selectedStore();
  current.storageId = copyProductsNonEmpty(store.storageId.toText());
  if (!current.storageId && store.storage) current.storageId = copyProductsNonEmpty(store.storage->id.toText());
  current.storeId = copyProductsNonEmpty(store.id.toText());
  // A name of blanks only becomes a present but empty text, which is why destinationOptionsFor()
  // tests for emptiness and not just for presence.
  if (store.name) current.storeName = store.name->trimmed().toLower();
  return current;
}

QList<ProductStorageOption> CopyProductsController::destinationOptionsFor(const QList<ProductStorageOption>& storages,
                                                                          const CopyProductsCurrentStore& current) {
  const QString ownName = current.storeName.value_or(QString());
  QList<ProductStorageOption> options;
  for (const ProductStorageOption& option : storages) {
    const QString storeId = option.storeId.toText();
    // A storage that names no store, by id or by name, cannot be a destination.
    const bool hasStore = !storeId.isEmpty() || !option.storeName.value_or(QString()).trimmed().isEmpty();
    if (!hasStore) continue;
    if (current.storageId && option.id.toText() == *current.storageId) continue;
    if (!storeId.isEmpty() && current.storeId && storeId == *current.storeId) continue;
    // The name test also catches the own store when the ids differ or are absent: with the own
    // name "main shop", an option whose store or storage is called " Main Shop " is dropped.
    if (!ownName.isEmpty() &&
        (copyProductsFolded(option.storeName) == ownName || copyProductsFolded(option.name) == ownName)) {
      continue;
    }
    options << option;
  }
  return options;
}

// One option is locked whatever the store count. With several options the user must have exactly
// two stores and the options must agree on one: store ids "7", "" and "7" lock, "7" and "9" do
// not.
bool CopyProductsController::destinationLockedFor(const QList<ProductStorageOption>& options, int accessibleStoreCount) {
  if (options.isEmpty()) return false;
  if (options.size() == 1) return true;
  if (accessibleStoreCount != 2) return false;
  // The options that name a store must all name the same one; those without a store id do not
  // count, but at least one must name it.
  QString store;
  for (const ProductStorageOption& option : options) {
    const QString id = option.storeId.toText();
    if (id.isEmpty()) continue;
    if (store.isEmpty()) store = id;
    else if (store != id) return false;
  }
  return !store.isEmpty();
}

// No destination gives "Copy Products", one gives its label, three give "3 destinations".
QString CopyProductsController::titleFor(const QList<ProductStorageOption>& destinations) {
  if (destinations.isEmpty()) return defaultTitle;
  if (destinations.size() == 1) return destinations.first().displayLabel();
  return QStringLiteral("%1 destinations").arg(destinations.size());
}

Json CopyProductsController::productSearchBody(const QString& query) {
  Json body = Json::object();
  // toStdString() converts the UTF-16 text to UTF-8, the encoding JSON strings use.
  body["keyword"] = query.trimmed().toStdString();
  body["page"] = 1;
  body["limit"] = searchLimit;
  body["sort_by"] = "name";
  body["order_by"] = "ASC";
  body["filters"] = Json{{"status", "Active"}};
  return body;
}

Json CopyProductsController::catalogPageBody(const CopyProductsCatalogState& state) {
  Json filters = Json::object();
  filters["status"] = "Active";
  // The category and letter filters are added only when set, so an unset one is absent from the
  // body rather than sent empty.
  if (!state.chosenCategoryId.isNone()) filters["category_id"] = state.chosenCategoryId.toJson();
  const QString letter = state.letterFilter.value_or(QString()).trimmed();
  if (!letter.isEmpty()) filters["name_starts_with"] = letter.toStdString();
  Json body = Json::object();
  body["keyword"] = state.keyword.toStdString();
  body["page"] = state.page;
  body["limit"] = catalogPageSize;
  body["sort_by"] = "name";
  body["order_by"] = "ASC";
  body["filters"] = std::move(filters);
  return body;
}

// ---- Derived --------------------------------------------------------------------------------------

std::optional<QString> CopyProductsController::_currentStoreStorageId() const {
  return currentStoreOf(Locator::instance().find<AuthState>()).storageId;
}

QList<ProductStorageOption> CopyProductsController::destinationOptions() const {
  return destinationOptionsFor(_storages, currentStoreOf(Locator::instance().find<AuthState>()));
}

bool CopyProductsController::isDestinationLocked() const {
  const AuthState* auth = Locator::instance().find<AuthState>();
  // Without an AuthState the count is 0, which leaves only the single-option rule able to lock the
  // choice.
  return destinationLockedFor(destinationOptions(), auth ? auth->accessibleStoreCount() : 0);
}

// Copy-all stands in for a selection, but a destination is needed in both cases.
bool CopyProductsController::canSubmit() const {
  return !_submitting && !_destinations.isEmpty() && (_copyAll || !_selected.isEmpty());
}

bool CopyProductsController::isSelected(const Product& product) const {
  const QString key = copyProductsKey(product.id);
  return !key.isEmpty() && copyProductsIndexOf(_selected, key) >= 0;
}

// ---- Destinations ---------------------------------------------------------------------------------

void CopyProductsController::_syncTitle() { _title = titleFor(_destinations); }

// Drops chosen destinations whose id is no longer offered; those that stay keep their order.
void CopyProductsController::_pruneInvalidDestinations() {
  QStringList offered;
  for (const ProductStorageOption& option : destinationOptions()) offered << option.id.toText();
  _destinations.removeIf([&offered](const ProductStorageOption& d) { return !offered.contains(d.id.toText()); });
}

// A locked choice cannot be edited in the form, so it has to be filled in here. Any other choice
// is replaced by the first option.
void CopyProductsController::_applySingleDestinationDefault() {
  const QList<ProductStorageOption> options = destinationOptions();
  if (!isDestinationLocked() || options.isEmpty()) return;
  const QString first = options.first().id.toText();
  if (_destinations.size() == 1 && _destinations.first().id.toText() == first) return;
  _destinations = {options.first()};
}

void CopyProductsController::setDestinations(QList<ProductStorageOption> destinations) {
  _destinations = std::move(destinations);
  _syncTitle();
  _emitChanged();
}

QCoro::Task<void> CopyProductsController::loadStorages(QPointer<QObject> context) {
  QPointer<CopyProductsController> self{this};
  // A second caller returns at once, without waiting for the listing that already runs.
  if (_storagesLoading) co_return;
  _storagesLoading = true;
  _emitChanged();
  std::exception_ptr failure;
  PaginationResponse<ProductStorageOption> page;
  try {
    page = co_await ProductsApi::searchStorages(context);
  } catch (...) {
    // Kept and rethrown further down, so the loading flag is cleared and the views are told before
    // the caller sees the failure.
    failure = std::current_exception();
  }
  if (!self) co_return;
  _storagesLoading = false;
  if (failure || _closed) {
    _emitChanged();
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  _storages = page.data.value_or(QList<ProductStorageOption>());
  // The order matters: pruning and the default both read the new storages, and the title is built
  // from the destinations they leave.
  _pruneInvalidDestinations();
  _applySingleDestinationDefault();
  _syncTitle();
  _emitChanged();
}

// ---- Selection ------------------------------------------------------------------------------------

void CopyProductsController::setCopyAll(bool on) {
  _copyAll = on;
  // toggleProduct() relies on this: while copy-all is on, the selection is empty.
  if (on) _selected.clear();
  _emitChanged();
}

void CopyProductsController::setExcludePricing(bool on) {
  _excludePricing = on;
  _emitChanged();
}

// The product must not be a reference into the selection itself, because the removing branch
// erases that entry before it hands the product to the catalogue.
void CopyProductsController::toggleProduct(const Product& product) {
  if (_copyAll) _copyAll = false;  // the selection is already empty
  const QString key = copyProductsKey(product.id);
  if (key.isEmpty()) {
    _emitChanged();
    return;
  }
  if (copyProductsIndexOf(_selected, key) < 0) {
    _selected.prepend(product);
    copyProductsRemoveAll(_catalog.catalog, key);
  } else {
    copyProductsRemoveAll(_selected, key);
    copyProductsReturnToCatalog(_catalog.catalog, product);
  }
  _emitChanged();
}

void CopyProductsController::removeSelected(const Product& product) {
  const QString key = copyProductsKey(product.id);
  copyProductsRemoveAll(_selected, key);
  copyProductsReturnToCatalog(_catalog.catalog, product);
  _emitChanged();
}

// Keeps the row's position: replacing B by D in A, B, C gives A, D, C, takes D out of the
// catalogue and puts B at its front.
void CopyProductsController::replaceSelected(const Product& oldProduct, const Product& newProduct) {
  const QString newKey = copyProductsKey(newProduct.id);
  const QString oldKey = copyProductsKey(oldProduct.id);
  // Choosing the same product again, or one that another row already holds, changes nothing and
  // sends no signal.
  if (newKey.isEmpty() || newKey == oldKey || copyProductsIndexOf(_selected, newKey) >= 0) return;
  const int at = copyProductsIndexOf(_selected, oldKey);
  if (oldKey.isEmpty() || at < 0) return;
  _selected[at] = newProduct;
  copyProductsRemoveAll(_catalog.catalog, newKey);
  copyProductsReturnToCatalog(_catalog.catalog, oldProduct);
  _emitChanged();
}

QCoro::Task<QList<Product>> CopyProductsController::searchProducts(QPointer<QObject> context, QString query) {
  Json body = productSearchBody(query);
  const PaginationResponse<Product> page = co_await ProductsApi::searchProducts(std::move(context), std::move(body));
  // A reply without data counts as no matches; a failed request throws to the caller.
  co_return page.data.value_or(QList<Product>());
}

// ---- Copy -----------------------------------------------------------------------------------------

QCoro::Task<bool> CopyProductsController::submit() {
  QPointer<CopyProductsController> self{this};
  // The busy flag is part of `canSubmit`: a second call while one runs sends nothing.
  if (!_context || !canSubmit()) co_return false;
  _submitting = true;
  _emitChanged();
  // The request is built from the choices as they stand here, so a change made while it runs does
  // not alter it.
  QList<QString> destinationKeys;
  for (const ProductStorageOption& d : _destinations) destinationKeys << d.id.toText();
  QList<QString> productKeys;
  for (const Product& p : _selected) productKeys << copyProductsKey(p.id);
  // Named arguments only: temporaries inside a co_await expression are not safe with this compiler.
  QList<Id> destinationIds = copyProductsIdTexts(destinationKeys);
  QList<Id> productIds;
  // With copy-all the id list stays empty and the flag alone says what to copy.
  if (!_copyAll) productIds = copyProductsIdTexts(productKeys);
  QPointer<QObject> context = _context;
  const bool excludePricing = _excludePricing;
  const bool copyAll = _copyAll;
  std::optional<qint64> copied;
  std::exception_ptr failure;
  try {
    QCoro::Task<std::optional<qint64>> request = ProductsApi::copyProducts(
        std::move(context), std::move(destinationIds), excludePricing, copyAll, std::move(productIds));
    copied = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return false;
  // Cleared before the rethrow, so the copy can be tried again after a failure.
  _submitting = false;
  _emitChanged();
  if (failure) std::rethrow_exception(failure);
  co_return copied.has_value();
}

// ---- Start-up and the catalogue -------------------------------------------------------------------

QCoro::Task<void> CopyProductsController::init(QPointer<QObject> context) {
  QPointer<CopyProductsController> self{this};
  _context = context;
  _catalog.initialLoading = true;
  _catalog.errorText.reset();
  _syncTitle();
  _emitChanged();
  try {
    // All three go out before any answer is awaited; the two that never throw are awaited first,
    // so a failed storage listing leaves no read running unawaited.
    QCoro::Task<void> settings = _loadCounterSettings(context);
    QCoro::Task<void> categories = _loadCategories(context);
    QCoro::Task<void> storages = loadStorages(context);
    co_await std::move(settings);
    co_await std::move(categories);
    co_await std::move(storages);
    // The page may have closed while the three loads ran; then no catalogue request goes out.
    if (!self || _closed) co_return;
    co_await _reloadCatalogFromStart();
  } catch (...) {
    Debug::dLog(QStringLiteral("CopyProductsController.init failed: ") + errorText(std::current_exception()) +
                QStringLiteral("\n"));
    if (!self) co_return;
    // A failed storage listing ends up here, while a failed first catalogue page sets the same
    // text in _loadCatalogPage() without throwing.
    _catalog.errorText = loadFailedText;
  }
  if (!self) co_return;
  _catalog.initialLoading = false;
  _emitChanged();
}

// Catches its own failure and then treats the letter filter as off, so init() can await it without
// risk to the other loads.
QCoro::Task<void> CopyProductsController::_loadCounterSettings(QPointer<QObject> context) {
  QPointer<CopyProductsController> self{this};
  bool enabled = false;
  try {
    const CounterSettings settings = co_await StoreBootstrapApi::getCounterSettings(context);
    enabled = settings.showAlphabetFilters;
  } catch (...) {
    logCaught(QStringLiteral("CopyProductsController::_loadCounterSettings"));
    enabled = false;  // the REST client toasted
  }
  if (!self) co_return;
  _catalog.letterFilterEnabled = enabled;
  if (!enabled) _catalog.letterFilter.reset();
}

QCoro::Task<void> CopyProductsController::_loadCategories(QPointer<QObject> context) {
  QPointer<CopyProductsController> self{this};
  _catalog.categoriesLoading = true;
  QList<ProductCategoryOption> categories;
  try {
    categories = co_await ProductsApi::getCategories(context);
  } catch (...) {
    logCaught(QStringLiteral("CopyProductsController::_loadCategories"));
    // A failed load leaves an empty category list and does not stop the start-up.
    categories.clear();
  }
  if (!self) co_return;
  _catalog.categories = categories;
  _catalog.categoriesLoading = false;
}

QCoro::Task<void> CopyProductsController::_reloadCatalogFromStart() {
  _catalog.page = 1;
  _catalog.hasMore = true;
  _catalog.catalog.clear();
  co_await _loadCatalogPage();
}

QCoro::Task<void> CopyProductsController::_loadCatalogPage(bool loadMore) {
  QPointer<CopyProductsController> self{this};
  if (!_context) co_return;
  if (loadMore) _catalog.loadingMore = true;
  // Taken before the await, so the reply is placed by the page that was asked for.
  const int page = _catalog.page;
  std::optional<PaginationResponse<Product>> reply;
  try {
    Json body = catalogPageBody(_catalog);
    QPointer<QObject> context = _context;
    reply = co_await ProductsApi::searchProducts(std::move(context), std::move(body));
  } catch (...) {
    logCaught(QStringLiteral("CopyProductsController::_loadCatalogPage"));
    reply.reset();
  }
  if (!self) co_return;
  if (reply) {
    QList<Product> rows = reply->data.value_or(QList<Product>());
    // Selected products stay out of the catalogue, so a page of 20 rows can add fewer than 20;
    // hasMore therefore comes from the reply and not from the row count.
    rows.removeIf([this](const Product& p) { return isSelected(p); });
    if (page == 1) _catalog.catalog = rows;
    else _catalog.catalog += rows;
    _catalog.hasMore = reply->hasNextPage;
  } else if (!loadMore) {
    _catalog.errorText = loadFailedText;
  } else {
    // Undoes the step made by _loadMoreCatalog(): if page 4 fails the counter returns to 3, and
    // the next scroll asks for page 4 again.
    _catalog.page = std::max(1, _catalog.page - 1);
  }
  _catalog.loadingMore = false;
  _emitChanged();
}

QCoro::Task<void> CopyProductsController::_loadMoreCatalog() {
  if (!_catalog.hasMore || _catalog.loadingMore) co_return;
  // Raised before the call, because the request body reads the page number from the state.
  _catalog.page += 1;
  co_await _loadCatalogPage(true);
}

void CopyProductsController::onItemsScroll(double offset, double maxExtent) {
  if (_closed || !_catalog.hasMore || _catalog.loadingMore || _catalog.initialLoading) return;
  // With a maximum of 1000, offset 799 asks for nothing and 800 asks for the next page. A list
  // shorter than 200 px qualifies at offset 0.
  if (offset < maxExtent - loadMoreDistance) return;
  runDetached(_loadMoreCatalog(), QStringLiteral("loading more catalogue products"));
}

}  // namespace tavoro
