/*
 * Runs a tabbed inventory screen: it keeps the search text, letter, filters and per-tab sort,
 * turns them into JSON search bodies and loads the open tab's list through InventoryApi. A search
 * or filter change sets the state, emits its signal and calls _startResetAndLoad, which empties
 * the open tab, loads it again and recounts the two tabs whose labels carry a total. init has to
 * come first, because loads return at once without the context it stores. Keyword and page limit
 * are shared by the tabs, sort belongs to each list. Coroutines that touch members after an await
 * hold a QPointer to the controller and stop once it is gone.
 */
#include "screens/admin/inventory/inventory_controller.h"

#include <exception>
#include <utility>

#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "locator.h"
#include "screens/admin/inventory/inventory_ops_search.h"
#include "screens/admin/inventory/inventory_util.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/helpers/counter_search_rules.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "shared/storage/keyword_search_history_storage.h"
#include "shared/services/session_api.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

// Call it from inside a catch block: the text comes from std::current_exception(), which is null
// anywhere else. It uses no controller member, so a coroutine may log before checking that the
// controller still exists.
void inventoryControllerLog(const QString& what) {
  Debug::dLog(QStringLiteral("InventoryController: ") + what + QStringLiteral(" — ") +
              errorText(std::current_exception()));
}

// Blank text counts as no filter: " In " gives "In", while "   " and none both give none. The
// payload builders rely on this to leave a key out rather than send an empty string.
std::optional<QString> inventoryTrimmedOrNone(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// 5 March 2024 becomes "2024-03-05".
QString inventoryApiDay(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

// A page of "All Items": the variants of the availability selected when the request went out.
QCoro::Task<PaginationResponse<Variant>> inventoryStocksPage(QPointer<QObject> context, Json body,
                                                             std::optional<QString> selected) {
  // The availability check runs on the rows received, and page.total stays as the server sent it.
  // If 7 of 10 rows match, the list gets 7 rows while total, page and last page still describe the
  // unfiltered answer.
  PaginationResponse<Variant> page = co_await InventoryApi::searchProducts(std::move(context), std::move(body));
  QList<Variant> items;
  for (const Variant& variant : page.data.value_or(QList<Variant>())) {
    if (inventoryMatchesAvailability(variant, selected)) items.append(variant);
  }
  // Set even when the reply had no data, so the list receives an empty list rather than none.
  page.data = std::move(items);
  co_return page;
}

}  // namespace

// Indexed by tab number, so a new tab needs its row at the matching position. The sort pair
// applies while the user has picked no sort; the empty text of All Items is blank because
// currentEmptyMessage composes that one itself.
const std::array<InventoryController::TabInfo, InventoryController::kTabCount>& InventoryController::tabTable() {
  static const std::array<TabInfo, kTabCount> table{{
      {QStringLiteral("product_name"), QStringLiteral("ASC"), QString()},
      {QStringLiteral("total_out"), QStringLiteral("DESC"), QStringLiteral("No fast moving items found")},
      {QStringLiteral("created_at"), QStringLiteral("DESC"), QStringLiteral("No unresolved variance items found")},
      {QStringLiteral("created_at"), QStringLiteral("DESC"), QStringLiteral("No movements found")},
      {QStringLiteral("created_at"), QStringLiteral("DESC"), QStringLiteral("No transfers found")},
      {QStringLiteral("created_at"), QStringLiteral("DESC"), QStringLiteral("No stock counts found")},
      {QStringLiteral("created_at"), QStringLiteral("DESC"), QStringLiteral("No goods receipts found")},
  }};
  return table;
}

// The pointers in _lists follow the same tab order as tabTable, and both have to change together.
// Two of the lists also get a callback that copies the total of a loaded page into the label
// counts.
InventoryController::InventoryController(QObject* parent)
    : QObject(parent),
      _stocks(
          this, allItems,
          [this](QPointer<QObject> context, Json body) {
            // The filter is handed over by value at this moment, so changing it while the request
            // is in flight does not alter how the answer is sifted.
            return inventoryStocksPage(std::move(context), std::move(body), selectedAvailability);
          },
          [this](const PaginationResponse<Variant>& page) {
            _allItemsCount = page.total;
            emit countsChanged();
          }),
      _fastMoving(this, fastMoving, &InventoryApi::searchFastMoving),
      _variance(this, variance, &InventoryApi::searchVariance,
                [this](const PaginationResponse<VarianceItem>& page) {
                  _varianceCount = page.total;
                  emit countsChanged();
                }),
      _movements(this, movementsTab, &InventoryApi::searchMovements),
      _transfers(this, transfersTab, &InventoryApi::searchTransfers),
      _stockCounts(this, stockCountTab, &InventoryApi::searchStockCounts),
      _goodsReceipts(this, goodsReceiptsTab, &InventoryApi::searchGoodsReceipts),
      _lists{&_stocks, &_fastMoving, &_variance, &_movements, &_transfers, &_stockCounts, &_goodsReceipts},
      _lookups(new StockFilterLookups(&InventoryApi::getCategories, &InventoryApi::getBrands,
                                      QStringLiteral("the inventory"), this)) {
  connect(_lookups, &StockFilterLookups::changed, this, &InventoryController::lookupsChanged);
  _follow(_stocks, allItems);
  _follow(_fastMoving, fastMoving);
  _follow(_variance, variance);
  _follow(_movements, movementsTab);
  _follow(_transfers, transfersTab);
  _follow(_stockCounts, stockCountTab);
  _follow(_goodsReceipts, goodsReceiptsTab);
}

// Turns the signals of one list into controller signals that carry the tab number. Rows and errors
// are reported for background tabs too.
template <typename T>
void InventoryController::_follow(InventoryTabList<T>& list, int tab) {
  connect(&list, &PaginatedListControllerBase::itemsChanged, this, [this, tab] { emit tabRowsChanged(tab); });
  connect(&list, &PaginatedListControllerBase::errorChanged, this, [this, tab] { emit loadErrorChanged(tab); });
  connect(&list, &PaginatedListControllerBase::loadingChanged, this, [this, tab] {
    // loadingChanged carries no tab and speaks for the open one, so background loads stay quiet.
    // setTabIndex emits it on a switch to make up for what was held back.
    if (tab == _tabIndex) emit loadingChanged();
  });
}

// Calls `run` with the concretely typed list of a tab, which the common base pointer cannot offer.
// The callable must return the same type for every list, and since the return type is deduced,
// this definition has to stay above its first caller. A number without a case falls to All Items.
template <typename Run>
decltype(auto) InventoryController::_onList(int tab, Run&& run) {
  switch (tab) {
    case fastMoving: return run(_fastMoving);
    case variance: return run(_variance);
    case movementsTab: return run(_movements);
    case transfersTab: return run(_transfers);
    case stockCountTab: return run(_stockCounts);
    case goodsReceiptsTab: return run(_goodsReceipts);
    default: return run(_stocks);
  }
}

// Takes the exception as an argument, unlike inventoryControllerLog, so it also works outside a
// catch block.
void InventoryController::_logTabFailure(int tab, const std::exception_ptr& error) {
  Debug::dLog(QStringLiteral("InventoryController: tab %1 not loaded — ").arg(tab) + errorText(error));
}

// Element t belongs to tab t, as in the two methods below; tabs that are not open are included.
std::array<qint64, InventoryController::kTabCount> InventoryController::tabPages() const {
  std::array<qint64, kTabCount> pages{};
  for (int t = 0; t < kTabCount; ++t) pages[std::size_t(t)] = _list(t)->page();
  return pages;
}

std::array<qint64, InventoryController::kTabCount> InventoryController::tabLastPages() const {
  std::array<qint64, kTabCount> pages{};
  for (int t = 0; t < kTabCount; ++t) pages[std::size_t(t)] = _list(t)->lastPage();
  return pages;
}

std::array<qint64, InventoryController::kTabCount> InventoryController::tabTotals() const {
  std::array<qint64, kTabCount> totals{};
  for (int t = 0; t < kTabCount; ++t) totals[std::size_t(t)] = _list(t)->total();
  return totals;
}

InventoryController::~InventoryController() = default;

// ---- State ------------------------------------------------------------------------------------

void InventoryController::setTabIndex(int index) {
  if (index < 0 || index >= kTabCount || index == _tabIndex) return;
  _tabIndex = index;
  // Loading is a property of the open tab, so its value may differ after the switch even though no
  // list changed.
  emit loadingChanged();
  emit tabIndexChanged();
}

// Only records the letter and signals it. Reloading is left to the caller, which lets search and
// selectLetter change keyword and letter and still load once.
void InventoryController::setSelectedLetter(std::optional<QString> letter) {
  if (letter == _selectedLetter) return;
  _selectedLetter = std::move(letter);
  emit selectedLetterChanged();
}

std::optional<QString> InventoryController::sortBy() const { return _currentList()->sortBy(); }

// Describes the open tab's position without its rows: data is left unset. The neighbour flags are
// derived, so page 2 of 3 has both a next and a previous page, and page 1 of 1 has neither.
PaginationResponse<Variant> InventoryController::pagination() const {
  const PaginatedListControllerBase* list = _currentList();
  PaginationResponse<Variant> page;
  page.total = list->total();
  page.page = list->page();
  page.lastPage = list->lastPage();
  page.limit = _limit;
  page.hasNextPage = page.page < page.lastPage;
  page.hasPreviousPage = page.page > 1;
  return page;
}

// The order here is fixed and does not follow the sort picked on the tab; _tabBody is where that
// sort is applied.
PaginationPayload InventoryController::paginationPayload() const {
  PaginationPayload payload;
  payload.keyword = _keyword;
  payload.page = _currentList()->page();
  payload.limit = _limit;
  payload.sortBy = QStringLiteral("created_at");
  payload.orderBy = QStringLiteral("ASC");
  return payload;
}

// On All Items a keyword takes precedence over a letter, and the letter is named only when there
// is no keyword.
QString InventoryController::currentEmptyMessage() const {
  if (_tabIndex != allItems) return tabTable()[std::size_t(_tabIndex)].emptyText;
  if (!_keyword.trimmed().isEmpty()) return QStringLiteral("No variants match your search");
  if (!_selectedLetter) return QStringLiteral("No variants found");
  return QStringLiteral("No variants starting with ") + *_selectedLetter;
}

InventoryController::SheetStart InventoryController::filterSheetStart() const {
  return {selectedCategoryId, selectedBrandId, selectedAvailability, selectedStatus, sortBy(), sortAscending()};
}

// ---- Operations -------------------------------------------------------------------------------

void InventoryController::init(QPointer<QObject> context) {
  // Stored before anything is started, since each of the coroutines below returns at once when
  // _context is empty.
  _context = std::move(context);
  _lookups->load(_context);
  runDetached(_loadCounterSettings(), QStringLiteral("loading the counter settings"));
  // Not forced, so a tab that already has rows keeps them when init runs again.
  runDetached(_loadCurrentTab(), QStringLiteral("loading the inventory tab"));
  runDetached(_refreshCountedTabTotals(), QStringLiteral("counting the inventory tabs"));
}

// Lets code without a controller pointer reload the screen. With no controller registered it does
// nothing, so callers need not know whether the screen is open.
void InventoryController::refreshOpenList() {
  Locator& locator = Locator::instance();
  if (!locator.isRegistered<InventoryController>()) return;
  InventoryController* open = locator.find<InventoryController>();
  if (!open) return;
  ++open->_reloadGeneration;
  open->_startResetAndLoad();
}

// Blank text is accepted and reloads without a keyword, unlike submitSearch. The reload also
// happens when the text is unchanged, while keywordChanged is emitted only for a real change.
void InventoryController::search(const QString& text) {
  setSelectedLetter(std::nullopt);
  const QString trimmed = text.trimmed();
  if (trimmed != _keyword) {
    _keyword = trimmed;
    emit keywordChanged();
  }
  _startResetAndLoad();
}

// Resets the sheet's four filters. Status returns to "Active" rather than to none, and keyword,
// letter and sort stay as they are.
void InventoryController::clearFilters() {
  selectedCategoryId = Id();
  selectedBrandId = Id();
  selectedAvailability.reset();
  selectedStatus = QStringLiteral("Active");
  emit filtersChanged();
  _startResetAndLoad();
}

// Affects the open tab only. The key is taken by value because it has to live in the coroutine,
// not in the caller's frame.
QCoro::Task<void> InventoryController::applySort(QString key, bool ascending) {
  const PaginatedListControllerBase* list = _currentList();
  // Picking the sort already in force costs no request.
  if (list->sortBy() == key && list->sortAscending() == ascending) co_return;
  _onList(_tabIndex, [&](auto& tabList) { tabList.setSort(key, ascending); });
  emit sortChanged();
  co_await _resetAndLoad();
}

void InventoryController::changeLimit(qint64 limit) {
  // A zero or negative limit is ignored. The limit is common to all tabs, but only the open one is
  // reloaded here; another tab uses the new value at its next load.
  if (limit <= 0 || limit == _limit) return;
  _limit = limit;
  _startResetAndLoad();
}

QCoro::Task<void> InventoryController::loadMore() {
  if (!_context) co_return;
  // The lambda returns the list's task and the await happens out here. Nothing touches the
  // controller afterwards, so no QPointer guard is needed.
  co_await _onList(_tabIndex, [this](auto& list) { return list.loadMore(_context); });
}

// For callers that are not coroutines: the reload runs detached under the given description.
void InventoryController::_startResetAndLoad() {
  runDetached(_resetAndLoad(), QStringLiteral("reloading the inventory tab"));
}

// The old rows go first, so the tab does not show results of the previous filters while the new
// ones load. A QCoro task starts when it is called, so the page request is under way before the
// counting begins, and both run side by side. Only the page is awaited; the counts arrive in their
// own time.
QCoro::Task<void> InventoryController::_resetAndLoad() {
  _onList(_tabIndex, [](auto& list) { list.clear(); });
  QCoro::Task<void> load = _loadCurrentTab(true);
  runDetached(_refreshCountedTabTotals(), QStringLiteral("counting the inventory tabs"));
  co_await std::move(load);
}

// ---- Tabs -------------------------------------------------------------------------------------

namespace {

// Without an AuthState the answer is false, the same as for a single store.
bool inventoryHasMultipleStores() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth && auth->accessibleStoreCount() > 1;
}

}  // namespace

// Matches on the label text, so these literals must equal the names that RoleHelper returns. A
// count of 12 gives "All Items (12)"; a count of 0 and labels of other tabs come back unchanged.
QString InventoryController::_labelWithCount(const QString& label) const {
  qint64 count = 0;
  if (label == QLatin1String("All Items")) count = _allItemsCount;
  else if (label == QLatin1String("Variance")) count = _varianceCount;
  if (count <= 0) return label;
  return label + QStringLiteral(" (") + QString::number(count) + QStringLiteral(")");
}

QStringList InventoryController::moduleTabLabelsForRole(const QString& role) const {
  QStringList labels;
  for (const QString& label : RoleHelper::inventoryTabsForRole(role, inventoryHasMultipleStores()))
    labels << _labelWithCount(label);
  return labels;
}

void InventoryController::selectTab(int index) {
  if (index == _tabIndex || index < 0 || index >= kTabCount) return;
  setTabIndex(index);
  // Both of these tabs filter by a user, and _performerIdForLabel can resolve a name only once the
  // users are loaded.
  if (index == movementsTab || index == stockCountTab)
    runDetached(_ensureMovementPerformers(), QStringLiteral("loading the movement performers"));
  // A tab comes back from its first page: reloading its stored page would show only the last page
  // load-more reached.
  runDetached(_loadCurrentTab(true), QStringLiteral("loading the inventory tab"));
}

// Fetches the users once and keeps them. After a failure or an empty answer _performers is still
// empty, so the next visit to one of the two tabs asks again.
QCoro::Task<void> InventoryController::_ensureMovementPerformers() {
  QPointer<InventoryController> self{this};
  if (!_performers.isEmpty() || !_context || _loadingPerformers) co_return;
  // Set before the await: a second tab switch during the wait sees it and sends no duplicate
  // request.
  _loadingPerformers = true;
  QList<InventoryUserRef> found;
  bool ok = true;
  try {
    found = co_await InventoryApi::searchMovementPerformers(_context);
  } catch (...) {
    ok = false;
    inventoryControllerLog(QStringLiteral("performers not loaded"));
  }
  // Checked before any member is touched, on failure as well as success, because the controller
  // may have been destroyed during the wait.
  if (!self) co_return;
  // Cleared on both outcomes; left set after a failure, it would block every later attempt.
  _loadingPerformers = false;
  if (!ok) co_return;
  _performers = std::move(found);
  emit performersChanged();
}

// Takes one row off the variance tab without a reload and lowers the label count to match, so 5
// becomes 4. An id that is not among the loaded rows changes nothing, not even the count.
void InventoryController::removeVarianceItem(const Id& id) {
  // A copy of the text, so `id` may safely refer into the very row that is about to be removed.
  const QString idText = id.toText();
  const auto match = [&idText](const VarianceItem& item) { return item.id.toText() == idText; };
  const QList<VarianceItem>& rows = _variance.items();
  if (std::none_of(rows.cbegin(), rows.cend(), match)) return;
  if (_varianceCount > 0) {
    --_varianceCount;
    emit countsChanged();
  }
  _variance.removeWhere(match);
}

// Also gives failed category and brand lookups another try, which an ordinary reload does not do.
void InventoryController::refresh() {
  retryFailedLookups();
  _startResetAndLoad();
}

// ---- Phone search -----------------------------------------------------------------------------

void InventoryController::submitSearch(const QString& text) {
  const QString term = text.trimmed();
  // Blank input is ignored here; clearSearch is the way back to the full list.
  if (term.isEmpty()) return;
  setSelectedLetter(std::nullopt);
  if (term != _keyword) {
    _keyword = term;
    emit keywordChanged();
  }
  _persistSearchTerm(term);
  _startResetAndLoad();
}

// History is kept per store, so without a selected store nothing is written. Terms that
// isStorableSearchTerm rejects are still searched for, just not remembered.
void InventoryController::_persistSearchTerm(const QString& text) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId || !counter_search::isStorableSearchTerm(text)) return;
  KeywordSearchHistoryStorage::add(*storeId, text.trimmed());
}

void InventoryController::clearSearch() {
  // With neither a keyword nor a letter there is nothing to undo, and the reload is spared.
  if (_keyword.isEmpty() && !_selectedLetter) return;
  if (!_keyword.isEmpty()) {
    _keyword.clear();
    emit keywordChanged();
  }
  setSelectedLetter(std::nullopt);
  _startResetAndLoad();
}

// Letter and keyword exclude each other: picking a letter drops the keyword, and the searches drop
// the letter.
void InventoryController::selectLetter(const QString& letter) {
  const QString picked = letter.trimmed().toUpper();
  if (picked.isEmpty()) return;
  if (!_keyword.isEmpty()) {
    _keyword.clear();
    emit keywordChanged();
  }
  // Picking the selected letter again switches it off. With "A" selected, "a" is raised to "A",
  // matches and gives none; "b" gives "B".
  setSelectedLetter(_selectedLetter == picked ? std::nullopt : std::optional<QString>(picked));
  _startResetAndLoad();
}

// Runs a search of its own and leaves the keyword, the tab lists and the counts alone, so
// suggestions can be fetched while the user is still typing.
QCoro::Task<std::vector<SearchSuggestion>> InventoryController::fetchInventoryProductSuggestions(
    QPointer<QObject> context, QString query) {
  const PaginationResponse<Variant> page = co_await fetchInventoryOpsVariantPage(std::move(context), query, 12, 1);
  const QList<Variant> rows = page.data.value_or(QList<Variant>());
  co_return buildVariantSuggestions(std::vector<Variant>(rows.begin(), rows.end()));
}

// ---- Movements and stock-count filters --------------------------------------------------------

void InventoryController::applyMovementsFilters(const std::optional<QString>& performerLabel,
                                                const std::optional<QString>& type) {
  // The date range is not touched here; it has its own setter, applyMovementsDateRange.
  movementType = inventoryTrimmedOrNone(type);
  // The sheet hands over a display name, while the request needs an id. A name that cannot be
  // resolved leaves the performer filter off.
  movementPerformerId = _performerIdForLabel(performerLabel);
  emit filtersChanged();
  _startResetAndLoad();
}

void InventoryController::clearMovementsFilters() {
  movementType.reset();
  movementPerformerId.reset();
  movementDateRange = AppDateRange();
  emit filtersChanged();
  _startResetAndLoad();
}

void InventoryController::applyMovementsDateRange(const AppDateRange& range) {
  // A range is kept as given, but _movementsPayload sends it only when both ends are set.
  movementDateRange = range;
  emit filtersChanged();
  _startResetAndLoad();
}

void InventoryController::applyStockCountFilters(const std::optional<QString>& creatorLabel,
                                                 const std::optional<QString>& status) {
  stockCountStatus = inventoryTrimmedOrNone(status);
  stockCountPerformerId = _performerIdForLabel(creatorLabel);
  emit filtersChanged();
  _startResetAndLoad();
}

void InventoryController::clearStockCountFilters() {
  stockCountStatus.reset();
  stockCountPerformerId.reset();
  emit filtersChanged();
  _startResetAndLoad();
}

// The first user with the trimmed name wins, so of two users sharing a name only the earlier one
// can be filtered on. If that one has no id, the result is none and the search does not go on to
// the next.
std::optional<QString> InventoryController::_performerIdForLabel(const std::optional<QString>& label) const {
  const std::optional<QString> wanted = inventoryTrimmedOrNone(label);
  if (!wanted) return std::nullopt;
  for (const InventoryUserRef& user : _performers) {
    if (user.fullName().trimmed() != *wanted) continue;
    if (user.id.isNone()) return std::nullopt;
    return user.id.toText();
  }
  return std::nullopt;
}

QStringList InventoryController::movementPerformerFilterOptions() const {
  QStringList names;
  for (const InventoryUserRef& user : _performers) {
    const QString name = user.fullName().trimmed();
    // Blank names and the dash placeholder cannot be told apart in a menu, and a repeated name
    // would resolve to the same user anyway.
    if (name.isEmpty() || name == QStringLiteral("—") || names.contains(name)) continue;
    names << name;
  }
  // Compares by character code and case, so "Zoe" comes before "adam".
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
  return names;
}

// ---- "All Items" filters ----------------------------------------------------------------------

std::optional<QString> InventoryController::selectedAvailabilityLabel() const {
  if (!selectedAvailability) return std::nullopt;
  for (const InventoryAvailabilityOption& option : inventoryAvailabilityOptions())
    if (option.value == *selectedAvailability) return option.label;
  // Reached when the stored value is not among the current options.
  return std::nullopt;
}

// Keyword and letter do not count as filters here, and a status of "Active" counts like any other.
bool InventoryController::hasActiveFilters() const {
  return !selectedCategoryId.isNone() || !selectedBrandId.isNone() || selectedAvailability.has_value() ||
         selectedClassification.has_value() || selectedStatus.has_value();
}

// Takes no choice despite its name: it removes the category filter and reloads. selectBrand,
// selectAvailability and selectStatus do the same for their own filter.
void InventoryController::selectCategory() {
  selectedCategoryId = Id();
  emit filtersChanged();
  _startResetAndLoad();
}

void InventoryController::selectBrand() {
  selectedBrandId = Id();
  emit filtersChanged();
  _startResetAndLoad();
}

void InventoryController::selectAvailability() {
  selectedAvailability.reset();
  emit filtersChanged();
  _startResetAndLoad();
}

void InventoryController::selectStatus() {
  selectedStatus.reset();
  emit filtersChanged();
  _startResetAndLoad();
}

// Sets four filters at once so that they cost a single reload. Arguments that are none clear their
// filter, and the classification is left as it was.
void InventoryController::applySheetFilters(const std::optional<QString>& availability, const Id& brandId,
                                            const Id& categoryId, const std::optional<QString>& status) {
  selectedAvailability = availability;
  selectedBrandId = brandId;
  selectedCategoryId = categoryId;
  selectedStatus = status;
  emit filtersChanged();
  _startResetAndLoad();
}

// Records the sort without loading, in contrast to applySort. Called before applySheetFilters, it
// lets one reload carry both the sort and the filters.
void InventoryController::stageSort(bool ascending, const std::optional<QString>& key) {
  // An empty key means no sort, like none. The direction is then stored as false, and _tabBody
  // falls back to the tab's default pair.
  const bool keyed = key && !key->isEmpty();
  _onList(_tabIndex, [&](auto& list) { list.setSort(keyed ? key : std::nullopt, keyed && ascending); });
  emit sortChanged();
}

QCoro::Task<void> InventoryController::clearSort() {
  if (!_currentList()->sortBy()) co_return;
  _onList(_tabIndex, [](auto& list) { list.setSort(std::nullopt, false); });
  emit sortChanged();
  co_await _resetAndLoad();
}

QList<AppSortOption> InventoryController::stocksSortOptions() const {
  QList<AppSortOption> options{
      {QStringLiteral("product_name"), QStringLiteral("Product"), QStringLiteral("A to Z"), QStringLiteral("Z to A")},
      {QStringLiteral("price"), QStringLiteral("Price"), QStringLiteral("Low to high"), QStringLiteral("High to low")},
  };
  // Offered only while the store setting is on; _loadCounterSettings may change this after the
  // screen is open, and settingsChanged announces it.
  if (_showWholesalePrice)
    options.append({QStringLiteral("wholesale_price"), QStringLiteral("Wholesale"), QStringLiteral("Low to high"),
                    QStringLiteral("High to low")});
  return options;
}

// ---- Loading ----------------------------------------------------------------------------------

QCoro::Task<void> InventoryController::_loadCurrentTab(bool force) {
  if (!_context) co_return;
  // Without force, rows already loaded are kept. Reloads and tab switches pass true, because the
  // keyword or filters may have changed since.
  if (!force && _currentList()->itemCount() > 0) co_return;
  co_await _onList(_tabIndex, [this](auto& list) { return list.load(_context, std::nullopt, true); });
}

// Builds the search body of one tab. The page is a parameter rather than the list's current page,
// so a body can be made for a page not yet reached.
Json InventoryController::_tabBody(int tab, qint64 page) const {
  const PaginatedListControllerBase* list = _list(tab);
  const TabInfo& info = tabTable()[std::size_t(tab)];
  const std::optional<QString>& key = list->sortBy();
  Json body = Json::object();
  body["keyword"] = _keyword.trimmed().toStdString();
  body["page"] = page;
  body["limit"] = _limit;
  // Key and direction come from the same source, either both from the user's pick or both from the
  // table. Movements without a pick go out as "created_at" and "DESC".
  body["sort_by"] = (key ? *key : info.defaultSortBy).toStdString();
  body["order_by"] = (key ? list->sortOrder() : info.defaultOrderBy).toStdString();
  switch (tab) {
    case allItems: _addStocksFilters(body); break;
    case movementsTab: return _movementsPayload(std::move(body));
    case stockCountTab: return _stockCountsPayload(std::move(body));
    // The remaining tabs have no filters of their own and send keyword, page, limit and sort only.
    default: break;
  }
  return body;
}

// Adds what is set and omits the rest; an id that does not resolve is omitted too. With no filter
// at all the "filters" key itself is absent.
void InventoryController::_addStocksFilters(Json& body) const {
  Json filters = Json::object();
  if (const auto id = inventoryTryResolveId(selectedCategoryId)) filters["category_id"] = *id;
  if (const auto id = inventoryTryResolveId(selectedBrandId)) filters["brand_id"] = *id;
  const std::optional<QString> availability = inventoryAvailabilityFilterValue(selectedAvailability);
  // The value goes out twice, inside the filters and at the top level of the body. A selection
  // that maps to no filter value is not sent, and the row check in inventoryStocksPage still
  // applies to the answer.
  if (availability) {
    filters["availability"] = availability->toStdString();
    body["availability"] = availability->toStdString();
  }
  if (const auto status = inventoryTrimmedOrNone(selectedStatus)) filters["status"] = status->toStdString();
  if (const auto classification = inventoryTrimmedOrNone(selectedClassification)) {
    filters["classification"] = classification->toStdString();
  }
  if (const auto letter = inventoryTrimmedOrNone(_selectedLetter)) filters["name_starts_with"] = letter->toStdString();
  if (!filters.empty()) body["filters"] = filters;
}

Json InventoryController::_movementsPayload(Json body) const {
  Json filters = Json::object();
  if (const auto type = inventoryTrimmedOrNone(movementType)) filters["movement_type"] = type->toStdString();
  if (const auto performer = inventoryTrimmedOrNone(movementPerformerId)) filters["created_by_id"] = performer->toStdString();
  // Half a range is not sent: a start without an end leaves both dates out.
  if (movementDateRange.start() && movementDateRange.end()) {
    filters["start_date"] = inventoryApiDay(*movementDateRange.start()).toStdString();
    filters["end_date"] = inventoryApiDay(*movementDateRange.end()).toStdString();
  }
  if (!filters.empty()) body["filters"] = filters;
  return body;
}

Json InventoryController::_stockCountsPayload(Json body) const {
  Json filters = Json::object();
  if (const auto status = inventoryTrimmedOrNone(stockCountStatus)) filters["status"] = status->toStdString();
  if (const auto performer = inventoryTrimmedOrNone(stockCountPerformerId)) filters["created_by_id"] = performer->toStdString();
  if (!filters.empty()) body["filters"] = filters;
  return body;
}

// Reads the totals for the All Items and Variance labels with two small searches, whatever tab is
// open. The products total follows keyword, letter and status; category, brand and availability
// are not part of this request.
QCoro::Task<void> InventoryController::_refreshCountedTabTotals() {
  QPointer<InventoryController> self{this};
  if (!_context) co_return;
  Json common = Json::object();
  common["keyword"] = _keyword.trimmed().toStdString();
  common["page"] = 1;
  // Only the total of each answer is used, so one row is enough.
  common["limit"] = 1;
  common["order_by"] = "ASC";
  // A copy, so that the sort and filters added here do not leak into the variance body made from
  // the same base.
  Json products = common;
  products["sort_by"] = "product_name";
  Json filters = Json::object();
  if (const auto letter = inventoryTrimmedOrNone(_selectedLetter)) filters["name_starts_with"] = letter->toStdString();
  if (const auto status = inventoryTrimmedOrNone(selectedStatus)) filters["status"] = status->toStdString();
  if (!filters.empty()) products["filters"] = filters;
  Json varianceBody = common;
  varianceBody["sort_by"] = "created_at";
  varianceBody["order_by"] = "DESC";
  // Both go out before either answer is awaited; the counts change only when both arrive.
  QCoro::Task<PaginationResponse<Variant>> productsTask = InventoryApi::searchProducts(_context, products);
  QCoro::Task<PaginationResponse<VarianceItem>> varianceTask = InventoryApi::searchVariance(_context, varianceBody);
  qint64 productsTotal = 0;
  qint64 varianceTotal = 0;
  bool ok = true;
  // Each answer has its own try block, so the second is still awaited and its error logged when
  // the first fails.
  try {
    productsTotal = (co_await std::move(productsTask)).total;
  } catch (...) {
    ok = false;
    inventoryControllerLog(QStringLiteral("item count not read"));
  }
  try {
    varianceTotal = (co_await std::move(varianceTask)).total;
  } catch (...) {
    ok = false;
    inventoryControllerLog(QStringLiteral("variance count not read"));
  }
  // If either search failed, both labels keep their previous counts instead of showing a zero that
  // was never read.
  if (!self || !ok) co_return;
  _allItemsCount = productsTotal;
  _varianceCount = varianceTotal;
  emit countsChanged();
}

QCoro::Task<void> InventoryController::_loadCounterSettings() {
  QPointer<InventoryController> self{this};
  if (!_context) co_return;
  std::optional<CounterSettings> settings;
  try {
    settings = co_await StoreBootstrapApi::getCounterSettings(_context);
  } catch (...) {
    inventoryControllerLog(QStringLiteral("counter settings not read"));
  }
  // A failed read does not stop here: it goes on with no settings, which turns the flags below
  // off.
  if (!self) co_return;
  const CounterSettings read = settings.value_or(CounterSettings{});
  // The test on `settings` makes each flag false when nothing was read, whatever defaults
  // CounterSettings itself has.
  _showWholesalePrice = settings && read.showWholesalePrice;
  _showAlphabetFilters = settings && read.showAlphabetFilters;
  _serializedInventory = settings && read.serializedInventory;
  _allowCashierRestock = settings && read.allowCashierRestock;
  _itemScanner = settings && read.itemScanner;
  // With the alphabet filter off, a letter picked earlier must not go on narrowing the requests.
  if (!_showAlphabetFilters) setSelectedLetter(std::nullopt);
  emit settingsChanged();
}

void InventoryController::retryFailedLookups() {
  if (_context) _lookups->retryFailed(_context);
}

// ---- Price and bar-code edits -----------------------------------------------------------------

void InventoryController::_replaceVariantRow(const Variant& variant, const VariantChanges& changes) {
  const QString idText = variant.id.toText();
  _stocks.updateItem([&idText](const Variant& row) { return row.id.toText() == idText; },
                     [&changes](const Variant& row) { return row.copyWith(changes); });
}

// Saves the prices and, once the server has accepted them, updates the row. Returns false when
// nothing was saved, or when the controller was gone by the time the answer came.
QCoro::Task<bool> InventoryController::updateVariantPrice(Variant variant, double price,
                                                          std::optional<double> installmentPrice,
                                                          std::optional<double> wholesalePrice) {
  QPointer<InventoryController> self{this};
  if (!_context) co_return false;
  if (variant.id.isNone()) {
    Toaster::error(QStringLiteral("Unable to update price for this variant"));
    co_return false;
  }
  // Prices go as typed, never taken to cents.
  const double sentPrice = price;
  const std::optional<double> sentInstallment = installmentPrice;
  const std::optional<double> sentWholesale = wholesalePrice;
  // Read once before the await: the setting may change during the wait, and the row must be
  // updated for exactly the prices that were sent.
  const bool withWholesale = _showWholesalePrice;
  Json body = Json::object();
  body["price"] = sentPrice;
  // A missing price is sent as an explicit null.
  body["installment_price"] = sentInstallment ? Json(*sentInstallment) : Json(nullptr);
  // With the setting off the key is left out altogether, so this request says nothing about a
  // wholesale price the user could not see.
  if (withWholesale) body["wholesale_price"] = sentWholesale ? Json(*sentWholesale) : Json(nullptr);

  std::optional<Variant> saved;
  try {
    saved = co_await InventoryApi::patchVariant(_context, variant.id, std::move(body));
  } catch (...) {
    inventoryControllerLog(QStringLiteral("price not saved"));
    // No toast from here, since patchVariant already shows one for errors.
    co_return false;
  }
  if (!self || !saved) co_return false;
  VariantChanges changes;
  // The server's figure wins if it returns one: with 19.999 sent and 20.0 returned the row shows
  // 20.0, and without a returned price it shows 19.999. The other two prices are taken from what
  // was sent.
  changes.price = saved->price.value_or(sentPrice);
  changes.installmentPrice = sentInstallment;
  // Set exactly when no price was given, so that the row drops its old one.
  changes.clearInstallmentPrice = !sentInstallment;
  if (withWholesale) {
    changes.wholesalePrice = sentWholesale;
    changes.clearWholesalePrice = !sentWholesale;
  }
  _replaceVariantRow(variant, changes);
  Toaster::normal(QStringLiteral("Price updated"));
  co_return true;
}

QCoro::Task<bool> InventoryController::updateVariantBarCode(Variant variant, QString text) {
  QPointer<InventoryController> self{this};
  if (!_context) co_return false;
  if (variant.id.isNone()) {
    Toaster::error(QStringLiteral("Unable to update bar code for this variant"));
    co_return false;
  }
  const QString code = text.trimmed();
  // Compared after trimming both sides: " 123 " against a stored "123" is no change and counts as
  // success without a request. Blank text on a variant without a code is treated the same way.
  if (code == variant.barCode.value_or(QString()).trimmed()) co_return true;
  Json body = Json::object();
  // Clearing the field sends null rather than an empty string.
  body["bar_code"] = code.isEmpty() ? Json(nullptr) : Json(code.toStdString());

  std::optional<Variant> saved;
  try {
    saved = co_await InventoryApi::patchVariant(_context, variant.id, std::move(body));
  } catch (...) {
    inventoryControllerLog(QStringLiteral("bar code not saved"));
    co_return false;
  }
  if (!self || !saved) co_return false;
  // The returned code is preferred, and the one sent is used when the reply has none. After
  // clearing, that fallback is empty and the row's code is removed.
  const QString shown = saved->barCode ? saved->barCode->trimmed() : code;
  VariantChanges changes;
  if (shown.isEmpty()) {
    changes.clearBarCode = true;
  } else {
    changes.barCode = shown;
  }
  _replaceVariantRow(variant, changes);
  // Worded by what the user entered, not by what the server returned.
  Toaster::normal(code.isEmpty() ? QStringLiteral("Bar code cleared") : QStringLiteral("Bar code updated"));
  co_return true;
}

// ---- Requests of the inventory panels and dialogs ---------------------------------------------

std::optional<QString> InventoryController::storeId() { return StoreBootstrapApi::_storeId(); }

// Like the requests below, it hands back the API's task directly and keeps no state. Errors and
// empty results therefore reach the caller as InventoryApi gives them, and no list or count is
// updated.
QCoro::Task<std::optional<Variant>> InventoryController::fetchVariant(QPointer<QObject> context, Id variantId) {
  return InventoryApi::getProductVariantById(std::move(context), std::move(variantId));
}

// The resolved row stays on the variance tab until removeVarianceItem or a reload takes it off.
QCoro::Task<bool> InventoryController::resolveVariance(QPointer<QObject> context, Id varianceId,
                                                       qint64 countedQuantity, qint64 expectedQuantity, QString notes,
                                                       QString reason) {
  return InventoryApi::resolveVariance(std::move(context), std::move(varianceId), countedQuantity, expectedQuantity,
                                       std::move(notes), std::move(reason));
}

QCoro::Task<PaginationResponse<StockSerialNumberEntry>> InventoryController::searchVariantSerialNumbers(
    QPointer<QObject> context, Id variantId, Json body) {
  return InventoryApi::searchVariantSerialNumbers(std::move(context), std::move(variantId), std::move(body));
}

QCoro::Task<PaginationResponse<InventoryUnitConversionOption>> InventoryController::searchUnitConversions(
    QPointer<QObject> context, QString query) {
  return InventoryApi::searchUnitConversions(std::move(context), std::move(query));
}

QCoro::Task<bool> InventoryController::createGoodsReceiptExpense(QPointer<QObject> context, Id receiptId) {
  return InventoryApi::createGoodsReceiptExpense(std::move(context), std::move(receiptId));
}

}  // namespace tavoro
