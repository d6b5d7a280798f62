/*
 * Reads the categories and the brands for a stock screen's filters as two independent detached
 * coroutines. Each read goes through the function given to the constructor, then stores either a
 * new list or a failure text, clears its loading flag and emits changed. As the two finish
 * separately, a listener can be called for one list while the other is still loading.
 */
#include "screens/admin/inventory/stock_filter_lookups.h"

#include <exception>
#include <utility>

#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "shared/lists/paginated_list_controller.h"

namespace tavoro {

StockFilterLookups::StockFilterLookups(CategoriesRead readCategories, BrandsRead readBrands, QString what,
                                       QObject* parent)
    : QObject(parent),
      _readCategories(std::move(readCategories)),
      _readBrands(std::move(readBrands)),
      _what(std::move(what)) {}

void StockFilterLookups::load(QPointer<QObject> context) {
  runDetached(_loadCategories(context), QStringLiteral("loading the categories of ") + _what);
  runDetached(_loadBrands(context), QStringLiteral("loading the brands of ") + _what);
}

// The loading flag has to be tested too, because the old error stays set until the new read ends:
// with the error alone, a second "Retry" during a running read would start another one.
void StockFilterLookups::retryFailed(QPointer<QObject> context) {
  if (_categoriesError && !_loadingCategories) {
    runDetached(_loadCategories(context), QStringLiteral("loading the categories of ") + _what + QStringLiteral(" again"));
  }
  if (_brandsError && !_loadingBrands) {
    runDetached(_loadBrands(context), QStringLiteral("loading the brands of ") + _what + QStringLiteral(" again"));
  }
}

std::optional<QString> StockFilterLookups::categoriesFailureText() const {
  if (!_categoriesError) return std::nullopt;
  return QStringLiteral("Failed to load categories: ") + *_categoriesError;
}

std::optional<QString> StockFilterLookups::brandsFailureText() const {
  if (!_brandsError) return std::nullopt;
  return QStringLiteral("Failed to load brands: ") + *_brandsError;
}

// A missing context ends the read before the loading flag is set, so the flag cannot stick and
// changed is not emitted.
QCoro::Task<void> StockFilterLookups::_loadCategories(QPointer<QObject> context) {
  QPointer<StockFilterLookups> self{this};
  if (!context) co_return;
  _loadingCategories = true;
  std::exception_ptr failure;
  try {
    QList<InventoryCategoryOption> answer = co_await _readCategories(context);
    // The object may have been destroyed during the await, so no member may be touched before this
    // check.
    if (!self) co_return;
    _categories = std::move(answer);
  } catch (...) {
    // Only keeps the exception, so that success and failure share the steps below that set the
    // error, clear the flag and notify.
    failure = std::current_exception();
  }
  // Needed besides the check inside the try, which a throwing read skips.
  if (!self) co_return;
  if (failure) Debug::dLog(QStringLiteral("Reading the categories of %1 failed: %2").arg(_what, errorText(failure)));
  // The request has toasted its failure; the list keeps what it had and says that it failed.
  _categoriesError = failure ? std::optional<QString>(PaginatedListControllerBase::failureText(failure)) : std::nullopt;
  // Cleared before the signal, so that listeners see the finished state.
  _loadingCategories = false;
  emit changed();
}

// Works as _loadCategories does, on its own flag, list and error, so one list can fail while the
// other loads.
QCoro::Task<void> StockFilterLookups::_loadBrands(QPointer<QObject> context) {
  QPointer<StockFilterLookups> self{this};
  if (!context) co_return;
  _loadingBrands = true;
  std::exception_ptr failure;
  try {
    QList<InventoryBrandOption> answer = co_await _readBrands(context);
    if (!self) co_return;
    _brands = std::move(answer);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) Debug::dLog(QStringLiteral("Reading the brands of %1 failed: %2").arg(_what, errorText(failure)));
  _brandsError = failure ? std::optional<QString>(PaginatedListControllerBase::failureText(failure)) : std::nullopt;
  _loadingBrands = false;
  emit changed();
}

}  // namespace tavoro
