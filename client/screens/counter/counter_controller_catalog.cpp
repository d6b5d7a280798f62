// The counter's state, settings and catalogue: the start-up load, the store's counter settings
// and what they switch, the filter chips and the alphabet letter, and the paged catalogue of
// products, services and membership plans.
#include <QCoroSignal>

#include <exception>

#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "locator.h"
#include "screens/counter/counter_api.h"
#include "screens/counter/counter_controller.h"
#include "shared/services/session_api.h"
#include "shared/states/auth_state.h"

namespace tavoro {

// One running start-up load; later `init` calls wait for its end and share its failure. It is
// not the controller's child, so it still reaches them when the controller goes first.
class CounterInitRun : public QObject {
  Q_OBJECT

 public:
  std::exception_ptr failure;

 signals:
  void done();
};

CounterCatalogView CounterController::catalogView() const {
  return CounterCatalogView(_settings, _source, CounterModules::ofStore());
}

std::vector<Variant> CounterController::counterSelectableVariants(const Product& product) const {
  return ::tavoro::counterSelectableVariants(product, allowZeroStockVariants());
}

std::optional<Variant> CounterController::variantForDirectAdd(const Product& product) const {
  return counterVariantForDirectAdd(product, allowZeroStockVariants());
}

QCoro::Task<void> CounterController::init(QPointer<QObject> context) {
  QPointer self{this};
  if (QPointer<CounterInitRun> running = _runningInit) {
    co_await qCoro(running.data(), &CounterInitRun::done);
    if (running && running->failure) std::rethrow_exception(running->failure);
    co_return;
  }
  auto* run = new CounterInitRun;
  _runningInit = run;
  try {
    co_await _runInit(std::move(context));
  } catch (...) {
    run->failure = std::current_exception();
  }
  const std::exception_ptr failure = run->failure;
  if (self) _runningInit = nullptr;
  emit run->done();
  // The waiters resume through calls queued on the run; the deletion is queued behind them (a
  // deferred delete sent on its own would drop those calls and leave the waiters hanging).
  QMetaObject::invokeMethod(run, &QObject::deleteLater, Qt::QueuedConnection);
  if (self) emit initFinished();
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<void> CounterController::_runInit(QPointer<QObject> context) {
  QPointer self{this};
  _viewContext = context;
  co_await _loadSettings();
  if (!self) co_return;
  co_await _bootstrapFilters();
  if (!self) co_return;
  _loadSearchHistory();
  // The own active cart is restored beside the catalogue's first page; both finish before init.
  QCoro::Task<void> catalogue = _loadCatalog(false);
  QCoro::Task<void> restore = _restoreActiveCart();
  std::exception_ptr failure;
  try {
    co_await std::move(catalogue);
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    co_await std::move(restore);
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<void> CounterController::_loadSettings() {
  QPointer self{this};
  if (!_viewContext) co_return;
  _isLoadingSettings = true;
  emit catalogFiltersChanged();
  std::optional<CounterSettings> loaded;
  try {
    loaded = co_await StoreBootstrapApi::getCounterSettings(_viewContext);
  } catch (...) {
    Debug::dLog(QStringLiteral("Counter settings failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  // A failure leaves the defaults: the counter stays usable.
  const CounterSettings settings = loaded.value_or(CounterSettings{});
  if (AuthState* auth = Locator::instance().find<AuthState>())
    auth->setAutoCompleteZeroStockOrder(settings.autoCompleteZeroStockOrder);
  if (!settings.showAlphabetFilters && _selectedLetter) {
    _selectedLetter.reset();
    emit searchStateChanged();
  }
  setSettings(settings);
  _syncDefaultSource();
  _isLoadingSettings = false;
  emit catalogFiltersChanged();
}

void CounterController::_syncDefaultSource() {
  const QList<CounterSourceTab> tabs = sourceTabs();
  if (tabs.isEmpty()) return;
  for (const CounterSourceTab& tab : tabs)
    if (tab.value == _source) return;
  _source = tabs.first().value;
}

QCoro::Task<void> CounterController::_bootstrapFilters() {
  _selectedCategoryId = Id();
  _selectedBrandId = Id();
  emit catalogFiltersChanged();
  const CounterCatalogView view = catalogView();
  // Both start at once (tasks run to their first wait), then both are awaited.
  QCoro::Task<void> categories = _loadCategories(view.showCategoryChips() || view.showBottomCategoryChips());
  QCoro::Task<void> brands = _loadBrands(view.showBrandChips());
  co_await categories;
  co_await brands;
}

QCoro::Task<void> CounterController::_loadCategories(bool wanted) {
  QPointer self{this};
  if (!wanted || !_viewContext) co_return;
  _isLoadingCategories = true;
  emit catalogFiltersChanged();
  QList<CounterCategoryOption> found;
  try {
    found = co_await CounterApi::getCategories(_viewContext);
  } catch (...) {
    // The counter API has shown the error; the chips stay empty.
    Debug::dLog(QStringLiteral("Counter categories failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  _categories = std::move(found);
  _isLoadingCategories = false;
  emit catalogFiltersChanged();
}

QCoro::Task<void> CounterController::_loadBrands(bool wanted) {
  QPointer self{this};
  if (!wanted || !_viewContext) co_return;
  _isLoadingBrands = true;
  _selectedBrandId = Id();
  emit catalogFiltersChanged();
  QList<CounterBrandOption> found;
  try {
    found = co_await CounterApi::getBrands(_viewContext);
  } catch (...) {
    Debug::dLog(QStringLiteral("Counter brands failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  _brands = std::move(found);
  _isLoadingBrands = false;
  emit catalogFiltersChanged();
}

QCoro::Task<void> CounterController::_loadCatalog(bool loadMore) {
  QPointer self{this};
  if (!_viewContext) co_return;
  if (isPlansSource()) {
    co_await _loadMembershipPlans(loadMore);
    co_return;
  }
  // The list reports its own failures (the counter API toasts them); an unreadable page is one.
  const quint64 generation = loadMore ? _catalogGeneration : ++_catalogGeneration;
  if (loadMore) {
    co_await _productList.loadMore(_viewContext);
  } else {
    co_await _productList.reload(_viewContext, effectiveSearchKeyword(),
                                 catalogView().productFilters(_selectedCategoryId, _selectedBrandId,
                                                              _selectedLetter));
  }
  if (!self || generation != _catalogGeneration) co_return;
  if (_lastSearchKeyword != _productList.keyword()) {
    _lastSearchKeyword = _productList.keyword();
    emit catalogChanged();
  }
}

QCoro::Task<void> CounterController::_loadMembershipPlans(bool loadMore) {
  if (!_viewContext) co_return;
  ++_catalogGeneration;  // a product load still on its way no longer sets the tiles' keyword
  if (loadMore) {
    co_await _planList.loadMore(_viewContext);
  } else {
    co_await _planList.reload(_viewContext, effectiveSearchKeyword(), counterPlanFilters(_selectedLetter));
  }
}

QCoro::Task<void> CounterController::refresh() {
  _productList.clear();
  _planList.clear();
  co_await _loadCatalog(false);
}

void CounterController::_resetAndReload() {
  _productList.clear();
  _planList.clear();
  emit catalogReloadRequested();
  runDetached(_loadCatalog(false), QStringLiteral("loading the counter catalogue"));
}

void CounterController::onCatalogScrolled(double position, double maximum) {
  if (!counterReachedLoadMore(position, maximum) || isLoadingMore() || !hasMore()) return;
  runDetached(_loadCatalog(true), QStringLiteral("loading the next counter catalogue page"));
}

void CounterController::selectSource(CounterSource source) {
  if (source == _source) return;
  _source = source;
  _selectedCategoryId = Id();
  _selectedBrandId = Id();
  if (_selectedLetter) {
    _selectedLetter.reset();
    emit searchStateChanged();
  }
  emit catalogFiltersChanged();
  _resetAndReload();
}

void CounterController::selectCategory(const Id& id) {
  _selectedCategoryId = id;
  emit catalogFiltersChanged();
  _resetAndReload();
}

void CounterController::selectBrand(const Id& id) {
  _selectedBrandId = id;
  emit catalogFiltersChanged();
  _resetAndReload();
}

void CounterController::selectLetter(const QString& letter) {
  const QString wanted = letter.trimmed().toUpper();
  if (wanted.isEmpty()) return;
  _searchText.clear();
  if (_selectedLetter == wanted) {
    _selectedLetter.reset();
  } else {
    _selectedLetter = wanted;
  }
  emit searchStateChanged();
  _resetAndReload();
}

}  // namespace tavoro

#include "counter_controller_catalog.moc"
