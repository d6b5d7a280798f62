/*
 * Drives the variant catalogue behind four stock operations, whose differences sit in a traits
 * table instead of in subclasses' code paths. A start loads settings, categories and the
 * operation's own data, then the first catalogue page; scrolling and refilling append later pages.
 * Variants that already have a line are left out of the catalogue, so lines and catalogue are
 * counted together when deciding whether more pages are worth fetching. After each await the code
 * checks that the controller still exists, and usually that it is not closed, before it touches
 * members.
 */
#include "screens/admin/inventory/restock/stock_operation_controller.h"

#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/restock/restock_api.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "shared/services/session_api.h"

#include <QSet>

#include <algorithm>

namespace tavoro {

// ---- The table of differences ---------------------------------------------------------------------

const StockOperationTraits& StockOperationTraits::restock() {
  // Built once on first call, so the returned reference stays valid for the rest of the program.
  // Without the stall stop set, a refill here is bounded by its 100 fetches or by the last page.
  static const StockOperationTraits traits{
      .controllerName = QStringLiteral("RestockController"),
      .tagPrefix = QStringLiteral("restock-"),
      .loadFailedText = QStringLiteral("Failed to load restock items"),
      .maxRefillFetches = 100,
      .readsSerializedInventory = true,
  };
  return traits;
}

// Local keyword matching can empty a page the server filled, so refills are likelier here; five
// fetches and the stall stop keep them short.
const StockOperationTraits& StockOperationTraits::transfer() {
  static const StockOperationTraits traits{
      .controllerName = QStringLiteral("TransferController"),
      .tagPrefix = QStringLiteral("transfer-"),
      .loadFailedText = QStringLiteral("Failed to load transfer items"),
      .maxRefillFetches = 5,
      .refillStopsWhenPageStalls = true,
      .matchesKeywordLocally = true,
      .failedPageStopsPaging = true,
  };
  return traits;
}

// Pages like a transfer, but its start loads run one after another, so a failure in an earlier
// load keeps the later ones from starting.
const StockOperationTraits& StockOperationTraits::withdrawal() {
  static const StockOperationTraits traits{
      .controllerName = QStringLiteral("WithdrawController"),
      .tagPrefix = QStringLiteral("withdraw-"),
      .loadFailedText = QStringLiteral("Failed to load withdraw items"),
      .maxRefillFetches = 5,
      .refillStopsWhenPageStalls = true,
      .matchesKeywordLocally = true,
      .failedPageStopsPaging = true,
      .startLoads = StockOperationStartLoads::inTurn,
  };
  return traits;
}

// Needs a selected store: without one, init ends with a message and sends no request.
const StockOperationTraits& StockOperationTraits::stockCount() {
  static const StockOperationTraits traits{
      .controllerName = QStringLiteral("StockCountController"),
      .tagPrefix = QStringLiteral("stock-count-"),
      .loadFailedText = QStringLiteral("Failed to load stock count items"),
      .maxRefillFetches = 100,
      .needsStore = true,
      .startLoads = StockOperationStartLoads::inTurn,
  };
  return traits;
}

// ---- Lifetime -------------------------------------------------------------------------------------

QString StockOperationController::registrationTag(const StockOperationTraits& traits, int pageNumber) {
  return traits.tagPrefix + QString::number(pageNumber);
}

int StockOperationController::nextPageNumber() {
  // One counter serves all operations, starting at 1: a restock page followed by a transfer page
  // gives "restock-1" and "transfer-2".
  static int next = 0;
  return ++next;
}

StockOperationController::StockOperationController(const StockOperationTraits& traits, QObject* parent)
    : QObject(parent), _traits(traits) {}

// Running requests are not cancelled here; their continuations see the flag and drop the catalogue
// answer. Clearing the context also keeps a new page fetch from starting.
void StockOperationController::onClose() {
  _closed = true;
  _context = nullptr;
}

// The three filter setters only store the value and signal it. The catalogue keeps its old content
// until a reload is requested.
void StockOperationController::setSelectedCategoryId(Id categoryId) {
  _selectedCategoryId = std::move(categoryId);
  _emitChanged();
}

void StockOperationController::setSelectedLetter(std::optional<QString> letter) {
  _selectedLetter = std::move(letter);
  _emitChanged();
}

void StockOperationController::setCatalogSearch(QString keyword) {
  _catalogSearch = std::move(keyword);
  _emitChanged();
}

void StockOperationController::_log(const QString& method, const std::exception_ptr& error) const {
  Debug::dLog(_traits.controllerName + u'.' + method + QStringLiteral(" failed: ") + errorText(error) + u'\n');
}

// ---- Start ----------------------------------------------------------------------------------------

QCoro::Task<void> StockOperationController::init(QPointer<QObject> context) {
  // The pointer turns null if the controller is destroyed during an await. It lives in the
  // coroutine frame, so it can still be read when the members cannot.
  QPointer<StockOperationController> self{this};
  if (_closed) co_return;
  _context = context;
  _isLoading = true;
  _errorMessage.reset();
  _emitChanged();
  try {
    if (_traits.needsStore && !StoreBootstrapApi::_storeId()) {
      _errorMessage = kNoStoreSelected;
    } else {
      // Runs inside the try, so an exception from the preparation also ends as the load-failed
      // text.
      _prepareStart();
      co_await _start(context);
    }
  } catch (...) {
    if (!self) co_return;
    _log(QStringLiteral("init"), std::current_exception());
    // The user gets the operation's fixed text; the actual reason goes only to the log.
    _errorMessage = _traits.loadFailedText;
  }
  if (!self) co_return;
  _isLoading = false;
  _emitChanged();
}

QCoro::Task<void> StockOperationController::_loadOperationData(QPointer<QObject>) { co_return; }

QCoro::Task<void> StockOperationController::_start(QPointer<QObject> context) {
  QPointer<StockOperationController> self{this};
  if (_traits.startLoads == StockOperationStartLoads::together) {
    // All three go out before any answer is awaited; a failure is reported once all have ended.
    QCoro::Task<void> settings = _loadCounterSettings(context);
    QCoro::Task<void> categories = _loadCategories(context);
    QCoro::Task<void> own = _loadOperationData(context);
    std::exception_ptr failure;
    // Every task is awaited even after one fails. The failure kept is the first in list order, not
    // in time: if categories and own data both fail, the categories' error is rethrown.
    for (QCoro::Task<void>* task : {&settings, &categories, &own}) {
      try {
        co_await std::move(*task);
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
    if (failure) std::rethrow_exception(failure);
  } else {
    co_await _loadCounterSettings(context);
    if (!self || _closed) co_return;
    co_await _loadCategories(context);
    if (!self || _closed) co_return;
    co_await _loadOperationData(context);
  }
  if (!self || _closed) co_return;
  // The catalogue comes last because its request uses the selected letter, which the counter
  // settings may have just cleared.
  co_await _reloadCatalogFromStart();
}

QCoro::Task<void> StockOperationController::_loadCounterSettings(QPointer<QObject> context) {
  QPointer<StockOperationController> self{this};
  std::optional<CounterSettings> settings;
  try {
    settings = co_await StoreBootstrapApi::getCounterSettings(context);
  } catch (...) {
    logCaught(QStringLiteral("StockOperationController::_loadCounterSettings"));
    // Failed settings do not stop the start: all three flags below fall back to false.
    settings.reset();  // the REST client has toasted
  }
  if (!self) co_return;
  _showAlphabetFilters = settings && settings->showAlphabetFilters;
  _showWholesalePrice = settings && settings->showWholesalePrice;
  _serializedInventory = _traits.readsSerializedInventory && settings && settings->serializedInventory;
  // With the alphabet filters off, a letter left selected would go on narrowing each request.
  if (!_showAlphabetFilters) _selectedLetter.reset();
  _emitChanged();
}

QCoro::Task<void> StockOperationController::_loadCategories(QPointer<QObject> context) {
  QPointer<StockOperationController> self{this};
  _isLoadingCategories = true;
  _emitChanged();
  QList<InventoryCategoryOption> categories;
  try {
    categories = co_await InventoryApi::getCategories(context);
  } catch (...) {
    logCaught(QStringLiteral("StockOperationController::_loadCategories"));
    // A failure leaves an empty category list and lets the start continue.
    categories.clear();
  }
  if (!self) co_return;
  _categories = std::move(categories);
  _isLoadingCategories = false;
  _emitChanged();
}

// ---- The catalogue --------------------------------------------------------------------------------

QCoro::Task<void> StockOperationController::reloadCatalog() { co_await _reloadCatalogFromStart(); }

QCoro::Task<void> StockOperationController::_reloadCatalogFromStart() {
  QPointer<StockOperationController> self{this};
  _catalogPage = 1;
  // Must be true before the fetch, which returns at once when no further page is expected. This
  // also lifts the stop left by an earlier failed page.
  _catalogHasMore = true;
  _catalogTotal = 0;
  _catalogItems.clear();
  _emitChanged();
  co_await _fetchCatalogPage(false);
  if (!self || _closed) co_return;
  co_await _fillCatalogIfNeeded();
}

QCoro::Task<void> StockOperationController::_fetchCatalogPage(bool append) {
  QPointer<StockOperationController> self{this};
  // An overlapping request is skipped, not queued.
  if (!_context || _closed || !_catalogHasMore || _isLoadingCatalog) co_return;
  _isLoadingCatalog = true;
  _emitChanged();
  const int page = _catalogPage;
  QPointer<QObject> context = _context;
  QString keyword = _catalogSearch;
  Id category = _apiCategoryId() ? Id::ofInteger(*_apiCategoryId()) : Id();
  std::optional<QString> letter = _selectedLetter;
  PaginationResponse<Variant> reply;
  // The failure is held until after the try so that the loading flag is cleared on success and
  // failure alike; left set, it would block each later fetch.
  std::exception_ptr failure;
  try {
    QCoro::Task<PaginationResponse<Variant>> request = RestockApi::fetchVariantPage(
        std::move(context), std::move(keyword), page, std::move(category), std::move(letter));
    reply = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  _isLoadingCatalog = false;
  if (failure) {
    _log(QStringLiteral("_fetchCatalogPage"), failure);
    // Ends scrolling and refilling until a reload starts again from page 1. Without this trait the
    // same page can be requested again.
    if (_traits.failedPageStopsPaging) _catalogHasMore = false;
    _emitChanged();
    // The caller decides what a failure means: init shows a message, while _returnToCatalog only
    // logs it.
    std::rethrow_exception(failure);
  }
  if (_closed) co_return;
  _catalogTotal = reply.total;
  _catalogHasMore = reply.hasNextPage;
  // The next page follows from the reply, not from the request: a reply for page 3 makes it 4. A
  // server that repeats a page therefore leaves the number unchanged, which the refill can detect.
  _catalogPage = int(reply.page) + 1;
  // The lines as they are when the page arrives.
  QSet<QString> lineKeys;
  _forEachLine([&lineKeys](const QString& key, const Variant*) { lineKeys.insert(key); });
  QList<Variant> kept;
  for (const Variant& variant : reply.data.value_or(QList<Variant>())) {
    const QString key = stockOperationVariantKey(variant.id);
    // Drops variants without a usable key and those already on a line, so a full server page may
    // add few rows or none.
    if (key.isEmpty() || lineKeys.contains(key)) continue;
    if (_traits.matchesKeywordLocally && !stockOperationMatchesKeyword(variant, _catalogSearch)) continue;
    kept << variant;
  }
  _storeCatalogPage(std::move(kept), append);
  _emitChanged();
}

void StockOperationController::_storeCatalogPage(QList<Variant> kept, bool append) {
  if (append) {
    _catalogItems += kept;
  } else {
    _catalogItems = std::move(kept);
  }
}

// Fetches on while filtering leaves the catalogue empty, since an empty list offers nothing to
// scroll for the next page. It stops at the first row kept, at the last page or at the fetch
// limit.
QCoro::Task<void> StockOperationController::_fillCatalogIfNeeded() {
  QPointer<StockOperationController> self{this};
  const std::optional<qint64> remaining = _expectedRemainingItems();
  // With 20 variants in total and 20 matching lines nothing is left to find, so no request is
  // sent. An unknown remainder does not stop the refill.
  if (remaining && *remaining <= 0) co_return;
  int fetches = 0;
  while (_catalogHasMore && _catalogItems.isEmpty() && fetches < _traits.maxRefillFetches) {
    const int before = _catalogPage;
    co_await _fetchCatalogPage(true);
    if (!self || _closed) co_return;
    ++fetches;
    // An unchanged page number means the last fetch made no progress, and repeating it would use
    // up the limit.
    if (_traits.refillStopsWhenPageStalls && _catalogPage == before) break;
  }
}

// For a total of 30 and 12 lines the result is 18; with 45 lines it is clamped to 0. A total below
// 1 gives none, meaning unknown, which differs from 0.
std::optional<qint64> StockOperationController::expectedRemaining(qint64 catalogTotal, qint64 linesInCategory) {
  if (catalogTotal < 1) return std::nullopt;
  return std::clamp<qint64>(catalogTotal - linesInCategory, 0, catalogTotal);
}

std::optional<qint64> StockOperationController::_expectedRemainingItems() const {
  return expectedRemaining(_catalogTotal, _addedItemsMatchingApiCategory());
}

std::optional<qint64> StockOperationController::_apiCategoryId() const {
  return tryResolveStockOperationId(_selectedCategoryId);
}

bool StockOperationController::_matchesCategoryId(const Variant* variant, qint64 categoryId) {
  if (!variant || !variant->product || !variant->product->category || !variant->product->category->id) return false;
  // The category id is read as an integer already; the filter's id is above 0.
  return *variant->product->category->id == categoryId;
}

qint64 StockOperationController::_addedItemsMatchingApiCategory() const {
  const std::optional<qint64> category = _apiCategoryId();
  qint64 count = 0;
  _forEachLine([&count, category](const QString&, const Variant* variant) {
    // Without a category filter each line counts, even one with no variant. With a filter, a line
    // lacking a variant, product or category does not count.
    if (!category || _matchesCategoryId(variant, *category)) ++count;
  });
  return count;
}

void StockOperationController::_removeFromCatalog(const QString& key) {
  if (key.isEmpty()) return;
  _catalogItems.removeIf([&key](const Variant& variant) { return stockOperationVariantKey(variant.id) == key; });
}

std::optional<Variant> StockOperationController::catalogVariantById(const QString& variantId) const {
  for (const Variant& variant : _catalogItems) {
    if (stockOperationVariantKey(variant.id) == variantId) return variant;
  }
  // A variant moved to a line is gone from the catalogue, so the lines are searched second. The
  // walk has no early exit; the test on found keeps the first match.
  std::optional<Variant> found;
  _forEachLine([&found, &variantId](const QString& key, const Variant* variant) {
    if (!found && variant && key == variantId) found = *variant;
  });
  return found;
}

void StockOperationController::onItemsScroll(double offset, double maxExtent) {
  // Scroll events come in quick succession, so this test avoids starting a detached task that the
  // fetch would end at once.
  if (_closed || !_catalogHasMore || _isLoadingCatalog) return;
  if (offset < maxExtent - loadMoreDistance) return;
  runDetached(_fetchCatalogPage(true), _traits.controllerName + QStringLiteral(" loading more of the catalogue"));
}

QCoro::Task<void> StockOperationController::_returnToCatalog() {
  QPointer<StockOperationController> self{this};
  if (_closed) co_return;
  _isLoading = true;
  _emitChanged();
  try {
    co_await _reloadCatalogFromStart();
  } catch (...) {
    if (!self) co_return;
    // The failure goes no further, and the error message stays as it was.
    _log(QStringLiteral("_returnToCatalog"), std::current_exception());
    // The spinner stays off: the lines still work without a catalogue.
  }
  if (!self) co_return;
  _isLoading = false;
  _emitChanged();
}

// Reads only the first page and touches no member, so the catalogue and its filters stay as they
// are. Variants already on a line are included, missing data gives an empty list, and a failed
// request throws to the caller.
QCoro::Task<QList<Variant>> StockOperationController::searchVariants(QPointer<QObject> context, QString keyword) {
  QCoro::Task<PaginationResponse<Variant>> request =
      RestockApi::fetchVariantPage(std::move(context), std::move(keyword), 1, Id(), std::nullopt);
  const PaginationResponse<Variant> page = co_await std::move(request);
  co_return page.data.value_or(QList<Variant>());
}

}  // namespace tavoro
