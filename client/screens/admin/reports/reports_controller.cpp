/*
 * Loads the figures of three report tabs, keeps them, and announces each changed value with its
 * own signal. A tab loader starts its requests together, awaits them in turn, and stores the
 * answers only if no newer load of that tab began, the store is still the same and no request
 * failed. Counters per tab make the first check possible; a separate counter guards the two
 * inventory sections that a period change reloads alone. The loaders test a QPointer after each
 * await, because the controller may have been deleted meanwhile. init() has to run first, since
 * without a context the loaders return at once.
 */
#include "screens/admin/reports/reports_controller.h"

#include <exception>

#include "app/helpers/app_clock.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/reports/reports_api.h"
#include "screens/admin/reports/reports_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

// Named rather than anonymous: the coroutine frames of this template would otherwise have members
// of internal linkage (a compiler warning).
namespace reports_load {

// Awaits one request of a tab's set to its end. A failure gives the empty value and is kept in
// `failure` (the first one), so the set is always awaited whole and stored all or not at all.
// `request` is taken by reference: no temporary in the caller's co_await (the compiler mishandles
// those).
template <typename T>
QCoro::Task<T> awaitInSet(QCoro::Task<T>& request, std::exception_ptr& failure) {
  // Empty until the request answers, so it also tells a failure from an answer; T{} is made only
  // after a failure.
  std::optional<T> value;
  try {
    value.emplace(co_await std::move(request));
  } catch (...) {
    // First means first in the order of awaiting, not in time. If the second request fails after
    // one second and the first after two, the first one's exception is kept.
    if (!failure) failure = std::current_exception();
  }
  co_return value ? std::move(*value) : T{};
}

}  // namespace reports_load

using reports_load::awaitInSet;

namespace {

// Start of the range used when no complete period is chosen; anything dated earlier falls outside
// it.
const QDate kReportsEpoch(2000, 1, 1);

// Index into the per-tab arrays, so the enum has to count from 0 without gaps. A new tab also
// needs a change in _setLoading(), which names the indices 0 to 2.
int reportsTabIndex(ReportsTab tab) { return static_cast<int>(tab); }

// The machine's calendar date now (the bounded ranges end on it; the presets use company time).
QDate reportsDeviceToday() { return AppClock::now().toLocalTime().date(); }

// Logs why a load's answers were not written.
void logDroppedReportsLoad(const char* what) {
  Debug::dLog(QStringLiteral("ReportsController: %1; its answers are dropped").arg(QLatin1String(what)));
}

}  // namespace

// The period starts as the current month, and nothing is requested before init().
ReportsController::ReportsController(QObject* parent)
    : QObject(parent), _period(AppDateRangePresetX::resolve(AppDateRangePreset::thisMonth)) {}

// A range that is not complete is replaced whole, not filled in: if it has one bound, that bound
// is dropped too.
AppDateRange ReportsController::_boundedRangeFor(const AppDateRange& range) {
  if (range.isComplete()) return range;
  return _allTimeRange();
}

// Worked out anew at each call, so the end moves on when the day changes while the screen stays
// open.
AppDateRange ReportsController::_allTimeRange() { return AppDateRange(kReportsEpoch, reportsDeviceToday()); }

QString ReportsController::chartGranularity() const { return ReportsPeriodX::chartGranularity(_period); }

// ---- entry points ------------------------------------------------------------------------------

void ReportsController::init(QPointer<QObject> context) {
  // The flag is separate from the pointer, which turns null when its object is deleted. It has to
  // be set before loadActiveTab(), whose loader runs at once up to its first wait and would return
  // without it.
  _context = std::move(context);
  _hasContext = true;
  _resetIfStoreChanged();
  runDetached(loadActiveTab(), QStringLiteral("loading the reports"));
}

QCoro::Task<void> ReportsController::loadActiveTab() {
  // Each loader guards itself; nothing here touches the controller after its await.
  _resetIfStoreChanged();
  // The tab is read once. A later setTab() starts a load of its own, and this one carries on for
  // the tab it began with.
  switch (_activeTab) {
    case ReportsTab::salesSummary:
      co_await loadSalesSummary();
      break;
    case ReportsTab::inventory:
      co_await loadInventoryReport();
      break;
    case ReportsTab::financial:
      co_await loadFinancialReport();
      break;
  }
}

void ReportsController::setTab(ReportsTab tab) {
  const bool storeChanged = _storeChanged();
  _resetIfStoreChanged();
  // Choosing the tab already shown does nothing unless the store changed, in which case its
  // figures were just cleared and have to be loaded. Moving to another tab loads it each time,
  // even if it still holds figures.
  if (tab == _activeTab && !storeChanged) return;
  QPointer<ReportsController> self{this};
  if (tab != _activeTab) {
    // Set before the signal, so listeners read the new tab. A listener may delete the controller,
    // hence the check before the load.
    _activeTab = tab;
    emit activeTabChanged();
    if (!self) return;
  }
  runDetached(loadActiveTab(), QStringLiteral("loading a reports tab"));
}

void ReportsController::setPeriod(const AppDateRange& period) {
  if (period == _period) return;
  _period = period;
  QPointer<ReportsController> self{this};
  emit periodChanged();
  if (!self) return;
  // On the inventory tab only stock movement and fast movers follow the period, so the rest is not
  // asked for again. The tabs not shown are left alone here, because setTab() loads them when they
  // are opened.
  if (_activeTab == ReportsTab::inventory)
    runDetached(loadInventoryPeriodSections(), QStringLiteral("reloading the inventory report's period"));
  else
    runDetached(loadActiveTab(), QStringLiteral("loading the reports for a period"));
}

// ---- the loaders -------------------------------------------------------------------------------

QCoro::Task<void> ReportsController::loadSalesSummary() {
  QPointer<ReportsController> self{this};
  if (!_hasContext) co_return;
  constexpr ReportsTab tab = ReportsTab::salesSummary;
  const quint64 generation = _beginTabLoad(tab);
  // Remembered to be compared after the waits, so answers for a store that is no longer selected
  // are not stored.
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  const QPointer<QObject> context = _context;
  // This load takes _resolvedRange() where the others take _boundedRange(). A bound that is none
  // is left out of the query.
  const AppDateRange range = _resolvedRange();
  const ReportsApi::Day start = range.start();
  const ReportsApi::Day end = range.end();
  const QString granularity = chartGranularity();
  // QCoro tasks start when they are called, so all six requests are under way before the first
  // await, and the wait is about that of the slowest one. They are named locals because
  // awaitInSet() takes them by reference.
  auto statsTask = ReportsApi::getSalesSummaryStats(context, start, end);
  auto dailyTask = ReportsApi::getSalesSummaryDailySales(context, start, end, granularity);
  auto methodsTask = ReportsApi::getSalesPaymentMethodBreakdown(context, start, end);
  auto discountTask = ReportsApi::getSalesDiscountSummary(context, start, end);
  auto itemsTask = ReportsApi::getItemsSold(context, start, end);
  auto categoriesTask = ReportsApi::getSoldByCategory(context, start, end);
  std::exception_ptr failure;
  // The controller can be deleted during any of these waits, so `self` is tested after each one.
  // awaitInSet() itself uses only locals of this coroutine.
  auto stats = co_await awaitInSet(statsTask, failure);
  if (!self) co_return;
  auto daily = co_await awaitInSet(dailyTask, failure);
  if (!self) co_return;
  auto methods = co_await awaitInSet(methodsTask, failure);
  if (!self) co_return;
  auto discount = co_await awaitInSet(discountTask, failure);
  if (!self) co_return;
  auto items = co_await awaitInSet(itemsTask, failure);
  if (!self) co_return;
  auto categories = co_await awaitInSet(categoriesTask, failure);
  if (!self) co_return;
  // On false the load has already been ended or belongs to a newer one, so there is nothing left
  // to do here.
  if (!_settleTabLoad(tab, generation, storeId, failure, kSalesFailed)) co_return;
  // The signals are collected while the members are filled and sent only afterwards, so a listener
  // that reads several values sees the new set whole.
  Announcements changed;
  _store(_salesStats, std::move(stats), &ReportsController::salesStatsChanged, changed);
  _store(_dailySales, std::move(daily), &ReportsController::dailySalesChanged, changed);
  _store(_paymentMethods, std::move(methods), &ReportsController::paymentMethodsChanged, changed);
  _store(_discountSummary, std::move(discount), &ReportsController::discountSummaryChanged, changed);
  _store(_soldItems, std::move(items), &ReportsController::soldItemsChanged, changed);
  _store(_soldCategories, std::move(categories), &ReportsController::soldCategoriesChanged, changed);
  _lastLoadedStoreId = storeId;
  if (!_announce(changed)) co_return;
  // The loading flag drops after the figures are announced, so listeners do not see an idle tab
  // with the old figures.
  _endTabLoad(tab, generation);
}

QCoro::Task<void> ReportsController::loadInventoryReport() {
  QPointer<ReportsController> self{this};
  if (!_hasContext) co_return;
  constexpr ReportsTab tab = ReportsTab::inventory;
  const quint64 generation = _beginTabLoad(tab);
  // The period sections are this load's now: a period reload still running is dropped.
  const quint64 sections = ++_sectionsGeneration;
  // A period reload that finds a newer number returns without touching this flag, so the load that
  // replaced it has to clear it.
  _setLoadingInventoryPeriod(false);
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  const QPointer<QObject> context = _context;
  // The stats and the category split cover all time whatever the period is; only movement and fast
  // movers use the chosen range. That is why a period change can reload those two alone.
  const AppDateRange fixed = _allTimeRange();
  const AppDateRange bounded = _boundedRange();
  const ReportsApi::Day fixedStart = fixed.start();
  const ReportsApi::Day fixedEnd = fixed.end();
  const ReportsApi::Day start = bounded.start();
  const ReportsApi::Day end = bounded.end();
  auto statsTask = ReportsApi::getInventoryStats(context, fixedStart, fixedEnd);
  auto movementTask = ReportsApi::getStockInVsOut(context, start, end);
  auto fastTask = ReportsApi::getFastMovingProducts(context, start, end);
  auto categoriesTask = ReportsApi::getInventoryByCategory(context, fixedStart, fixedEnd);
  std::exception_ptr failure;
  auto stats = co_await awaitInSet(statsTask, failure);
  if (!self) co_return;
  auto movement = co_await awaitInSet(movementTask, failure);
  if (!self) co_return;
  auto fast = co_await awaitInSet(fastTask, failure);
  if (!self) co_return;
  auto categories = co_await awaitInSet(categoriesTask, failure);
  if (!self) co_return;
  if (!_settleTabLoad(tab, generation, storeId, failure, kInventoryFailed)) co_return;
  Announcements changed;
  _store(_inventoryStats, std::move(stats), &ReportsController::inventoryStatsChanged, changed);
  // A period reload started after this load owns the two period sections.
  if (sections == _sectionsGeneration) {
    // If this load took number 4 and a period change has since made it 5, these two answers are
    // dropped while the stats and categories are still stored.
    _store(_stockMovement, std::move(movement), &ReportsController::stockMovementChanged, changed);
    _store(_fastMoving, std::move(fast), &ReportsController::fastMovingChanged, changed);
  }
  _store(_inventoryByCategory, std::move(categories), &ReportsController::inventoryByCategoryChanged, changed);
  _lastLoadedStoreId = storeId;
  if (!_announce(changed)) co_return;
  _endTabLoad(tab, generation);
}

QCoro::Task<void> ReportsController::loadFinancialReport() {
  // The same steps in the same order as loadSalesSummary(); the reasons given there hold here too.
  QPointer<ReportsController> self{this};
  if (!_hasContext) co_return;
  constexpr ReportsTab tab = ReportsTab::financial;
  const quint64 generation = _beginTabLoad(tab);
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  const QPointer<QObject> context = _context;
  // All four requests share this one range, so the totals and the charts describe the same days.
  const AppDateRange bounded = _boundedRange();
  const ReportsApi::Day start = bounded.start();
  const ReportsApi::Day end = bounded.end();
  const QString granularity = chartGranularity();
  auto statsTask = ReportsApi::getFinancialStats(context, start, end);
  auto trendTask = ReportsApi::getRevenueVsExpenses(context, start, end, granularity);
  auto expensesTask = ReportsApi::getExpenseBreakdown(context, start, end);
  auto streamsTask = ReportsApi::getRevenueStreams(context, start, end);
  std::exception_ptr failure;
  auto stats = co_await awaitInSet(statsTask, failure);
  if (!self) co_return;
  auto trend = co_await awaitInSet(trendTask, failure);
  if (!self) co_return;
  auto expenses = co_await awaitInSet(expensesTask, failure);
  if (!self) co_return;
  auto streams = co_await awaitInSet(streamsTask, failure);
  if (!self) co_return;
  if (!_settleTabLoad(tab, generation, storeId, failure, kFinancialFailed)) co_return;
  Announcements changed;
  _store(_financialStats, std::move(stats), &ReportsController::financialStatsChanged, changed);
  _store(_revenueVsExpenses, std::move(trend), &ReportsController::revenueVsExpensesChanged, changed);
  _store(_expenseBreakdown, std::move(expenses), &ReportsController::expenseBreakdownChanged, changed);
  _store(_revenueStreams, std::move(streams), &ReportsController::revenueStreamsChanged, changed);
  _lastLoadedStoreId = storeId;
  if (!_announce(changed)) co_return;
  _endTabLoad(tab, generation);
}

// Reloads two lists without counting as a tab load: it leaves the tab counters, the tab loading
// flag and the error text alone and has its own counter and flag.
QCoro::Task<void> ReportsController::loadInventoryPeriodSections() {
  QPointer<ReportsController> self{this};
  if (!_hasContext) co_return;
  const quint64 generation = ++_sectionsGeneration;
  _setLoadingInventoryPeriod(true);
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  const QPointer<QObject> context = _context;
  const AppDateRange bounded = _boundedRange();
  const ReportsApi::Day start = bounded.start();
  const ReportsApi::Day end = bounded.end();
  auto movementTask = ReportsApi::getStockInVsOut(context, start, end);
  auto fastTask = ReportsApi::getFastMovingProducts(context, start, end);
  std::exception_ptr failure;
  auto movement = co_await awaitInSet(movementTask, failure);
  if (!self) co_return;
  auto fast = co_await awaitInSet(fastTask, failure);
  if (!self) co_return;
  // A newer reload or full inventory load owns the sections and the flag now.
  if (generation != _sectionsGeneration) {
    // The flag is left as it is, because clearing it here would hide the newer load that is still
    // running.
    logDroppedReportsLoad("a newer load of the inventory period sections runs");
    co_return;
  }
  // This is still the newest reload, so although nothing is stored for a changed store, the flag
  // is cleared at the end.
  if (StoreBootstrapApi::_storeId() != storeId) {
    logDroppedReportsLoad("the store changed during an inventory period reload");
  } else {
    if (failure) {
      // The request has toasted its message; the sections show empty, without a text.
      try {
        std::rethrow_exception(failure);
      } catch (...) {
        logCaught(QStringLiteral("Inventory period reload"));
      }
      // One failure empties both lists: if movement answered and fast movers failed, neither is
      // shown, and no older period's rows stay under the new period.
      movement.clear();
      fast.clear();
    }
    // _lastLoadedStoreId is not set here; only the three tab loads set it once they have stored
    // their answers.
    Announcements changed;
    _store(_stockMovement, std::move(movement), &ReportsController::stockMovementChanged, changed);
    _store(_fastMoving, std::move(fast), &ReportsController::fastMovingChanged, changed);
    if (!_announce(changed)) co_return;
  }
  _setLoadingInventoryPeriod(false);
}

// ---- state -------------------------------------------------------------------------------------

bool ReportsController::_storeChanged() const {
  // False without a selected store, so the figures stay until another store is chosen. After a
  // change from store A to B it stays true until a tab load for B has stored its answers.
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  return storeId && storeId != _lastLoadedStoreId;
}

void ReportsController::_resetIfStoreChanged() {
  if (!_storeChanged()) return;
  // The values of all three tabs are cleared, not just those of the active one, and signals go out
  // only when everything is empty. Values already empty add no signal, so repeated calls before
  // the next load announce nothing.
  QList<void (ReportsController::*)()> changed;
  auto clearValue = [&changed](auto& value, void (ReportsController::*signal)()) {
    if (!value) return;
    value.reset();
    changed << signal;
  };
  auto clearList = [&changed](auto& list, void (ReportsController::*signal)()) {
    if (list.empty()) return;
    list.clear();
    changed << signal;
  };
  clearValue(_salesStats, &ReportsController::salesStatsChanged);
  clearList(_dailySales, &ReportsController::dailySalesChanged);
  clearList(_paymentMethods, &ReportsController::paymentMethodsChanged);
  clearList(_soldItems, &ReportsController::soldItemsChanged);
  clearList(_soldCategories, &ReportsController::soldCategoriesChanged);
  clearValue(_discountSummary, &ReportsController::discountSummaryChanged);
  clearValue(_inventoryStats, &ReportsController::inventoryStatsChanged);
  clearList(_stockMovement, &ReportsController::stockMovementChanged);
  clearList(_fastMoving, &ReportsController::fastMovingChanged);
  clearList(_inventoryByCategory, &ReportsController::inventoryByCategoryChanged);
  clearValue(_financialStats, &ReportsController::financialStatsChanged);
  clearList(_revenueVsExpenses, &ReportsController::revenueVsExpensesChanged);
  clearList(_expenseBreakdown, &ReportsController::expenseBreakdownChanged);
  clearList(_revenueStreams, &ReportsController::revenueStreamsChanged);
  _announce(changed);
}

quint64 ReportsController::_beginTabLoad(ReportsTab tab) {
  // Raising the number makes earlier loads of this tab stale and leaves the other tabs alone: a
  // load holding 3 is dropped once this gives 4. The error text is shared by all tabs, so any new
  // load clears it.
  const quint64 generation = ++_tabGeneration[reportsTabIndex(tab)];
  _setError(std::nullopt);
  _setLoading(tab, true);
  return generation;
}

bool ReportsController::_settleTabLoad(ReportsTab tab, quint64 generation, const std::optional<QString>& storeId,
                                       const std::exception_ptr& failure, const QString& failureText) {
  // Tested first, because a stale load may touch neither the error nor the loading flag; both
  // belong to the newer load now.
  if (generation != _tabGeneration[reportsTabIndex(tab)]) {
    logDroppedReportsLoad("a newer load of the tab runs");
    return false;
  }
  if (StoreBootstrapApi::_storeId() != storeId) {
    logDroppedReportsLoad("the store changed during the load");
  } else if (failure) {
    // The failed request has toasted the server's message; the figures shown stay.
    try {
      // logCaught() is given no exception, so the stored one is thrown again to make it the
      // current one while it logs.
      std::rethrow_exception(failure);
    } catch (...) {
      logCaught(QStringLiteral("Reports tab load"));
    }
    _setError(failureText);
  } else {
    return true;
  }
  // Reached after a store change or a failure: this load is still the newest, so nobody else would
  // clear its flag.
  _endTabLoad(tab, generation);
  return false;
}

void ReportsController::_endTabLoad(ReportsTab tab, quint64 generation) {
  // Checked again because a listener may have started a new load of the tab while the figures were
  // announced; that load's flag has to stay set.
  if (generation == _tabGeneration[reportsTabIndex(tab)]) _setLoading(tab, false);
}

void ReportsController::_setLoading(ReportsTab tab, bool loading) {
  _tabLoading[reportsTabIndex(tab)] = loading;
  // One public flag for three tabs: if sales and inventory both load, the end of sales changes
  // nothing and the signal comes when inventory ends too.
  const bool any = _tabLoading[0] || _tabLoading[1] || _tabLoading[2];
  if (any == _isLoading) return;
  _isLoading = any;
  emit isLoadingChanged();
}

void ReportsController::_setLoadingInventoryPeriod(bool loading) {
  if (loading == _isLoadingInventoryPeriod) return;
  // Stored before the signal, so a listener that reads the flag gets the new value.
  _isLoadingInventoryPeriod = loading;
  emit isLoadingInventoryPeriodChanged();
}

void ReportsController::_setError(const std::optional<QString>& error) {
  if (error == _error) return;
  _error = error;
  emit errorChanged();
}

bool ReportsController::_announce(const QList<void (ReportsController::*)()>& changed) {
  // A listener may delete the controller, which ends the round. The list belongs to the caller's
  // frame, so it outlives that, and false tells the caller to touch no member any more.
  QPointer<ReportsController> self{this};
  for (auto signal : changed) {
    (this->*signal)();
    if (!self) return false;
  }
  return true;
}

}  // namespace tavoro
