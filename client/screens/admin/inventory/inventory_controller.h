// The inventory screen's state at "/pos/inventory": seven tabs, each with its rows, page state
// and sort; the "All Items" filters (category, brand, availability, classification, status,
// first letter); the keyword; the tab-label counts; the store's counter settings; the category
// and brand options; and the variant price and bar-code edits of the "All Items" rows.
//
// The screen registers one instance by type while it is open and calls `init` after its first
// frame; before `init` every load does nothing. Other screens reach an open list only through
// `refreshOpenList`. Each tab is one list engine (`InventoryTabList`, a `PaginatedListController`
// of its rows) that sends the controller's keyword, limit, filters and the tab's sort. Loads are
// not serialised, but an answer older than its tab's newest request is dropped (rows and page
// state alike), so a fast keyword or filter change never shows stale rows.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <exception>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "shared/filters/filter_definitions.h"
#include "shared/lists/paginated_list_controller.h"
#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/inventory_option_models.h"
#include "screens/admin/inventory/stock_filter_lookups.h"
#include "shared/date_range/app_date_range.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/product_models.h"

namespace tavoro {

class InventoryController;

// One inventory tab's list: the engine's rows, page state, load flags, error and sort, with the
// request body the controller builds for the tab (`InventoryController::_tabBody`). The page
// size is the controller's, shared by the tabs; an answer's own limit is not taken over.
template <typename T>
class InventoryTabList : public PaginatedListController<T> {
 public:
  using typename PaginatedListController<T>::Page;
  // Sends the tab's search with `body` (keyword, page, limit and sort filled in).
  using Request = std::function<QCoro::Task<Page>(QPointer<QObject> context, Json body)>;
  // Told of a first page about to be shown (not of one a newer request overtook).
  using FirstPageShown = std::function<void(const Page& page)>;

  InventoryTabList(const InventoryController* owner, int tab, Request request, FirstPageShown firstPageShown = {},
                   QObject* parent = nullptr)
      : PaginatedListController<T>(parent),
        _owner(owner),
        _tab(tab),
        _request(std::move(request)),
        _firstPageShown(std::move(firstPageShown)) {}

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json>, QString, qint64,
                              qint64 page) override;

  // Page 1 and no rows, without a request.
  void clear() {
    this->_page = 1;
    this->_lastPage = 1;
    this->_items.clear();
    this->_announceReset();
  }
  // Drops the rows `match` picks; true when one went.
  bool removeWhere(const std::function<bool(const T&)>& match) {
    if (this->_items.removeIf(match) == 0) return false;
    this->_announceReset();
    return true;
  }
  // The tab's sort as stored: none is the tab's default order; a blank key stays a key.
  void setSort(std::optional<QString> key, bool ascending) {
    this->_sortBy = std::move(key);
    this->_sortAscending = ascending;
    emit this->sortChanged();
  }

 protected:
  // A failed page is the tab's error, shown by its views with "Retry"; the REST client has
  // toasted a failed call.
  void _reportFailure(const std::exception_ptr& error) override;

 private:
  const InventoryController* _owner;
  int _tab;
  Request _request;
  FirstPageShown _firstPageShown;
};

class InventoryController : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTabCount = 7;
  enum Tab { allItems = 0, fastMoving, variance, movementsTab, transfersTab, stockCountTab, goodsReceiptsTab };

  // One row of the tab table: the default sort and the empty-list text (tab 0's is computed).
  struct TabInfo {
    QString defaultSortBy;
    QString defaultOrderBy;
    QString emptyText;
  };
  static const std::array<TabInfo, kTabCount>& tabTable();

  explicit InventoryController(QObject* parent = nullptr);
  ~InventoryController() override;

  // State ----------------------------------------------------------------------------------------
  int tabIndex() const { return _tabIndex; }
  // The current tab's loads: a load of another tab neither sets nor ends these.
  bool isLoading() const { return _currentList()->isLoading(); }
  bool isLoadingMore() const { return _currentList()->isLoadingMore(); }
  const QString& keyword() const { return _keyword; }
  const std::optional<QString>& selectedLetter() const { return _selectedLetter; }

  const QList<Variant>& variants() const { return _stocks.items(); }
  // The lineage of `variants()`: kept while pages are appended to it, renewed on any other change.
  quint64 variantsIdentity() const { return _stocks.itemsIdentity(); }
  const QList<FastMovingItem>& fastMovingItems() const { return _fastMoving.items(); }
  const QList<VarianceItem>& varianceItems() const { return _variance.items(); }
  const QList<InventoryMovementListItem>& movements() const { return _movements.items(); }
  const QList<TransferListItem>& transfers() const { return _transfers.items(); }
  const QList<StockCountListItem>& stockCounts() const { return _stockCounts.items(); }
  const QList<GoodsReceiptListItem>& goodsReceipts() const { return _goodsReceipts.items(); }
  // The lineages of the other tabs' rows, as `variantsIdentity()` is of the variants.
  quint64 fastMovingIdentity() const { return _fastMoving.itemsIdentity(); }
  quint64 varianceIdentity() const { return _variance.itemsIdentity(); }
  quint64 movementsIdentity() const { return _movements.itemsIdentity(); }
  quint64 transfersIdentity() const { return _transfers.itemsIdentity(); }
  quint64 stockCountsIdentity() const { return _stockCounts.itemsIdentity(); }
  quint64 goodsReceiptsIdentity() const { return _goodsReceipts.itemsIdentity(); }

  qint64 allItemsCount() const { return _allItemsCount; }
  qint64 varianceCount() const { return _varianceCount; }

  // Page state by tab index.
  std::array<qint64, kTabCount> tabPages() const;
  std::array<qint64, kTabCount> tabLastPages() const;
  std::array<qint64, kTabCount> tabTotals() const;
  qint64 limit() const { return _limit; }

  // The filters' category and brand lists, each kept with its failure (StockFilterLookups).
  const QList<InventoryCategoryOption>& categories() const { return _lookups->categories(); }
  const QList<InventoryBrandOption>& brands() const { return _lookups->brands(); }
  bool isLoadingCategories() const { return _lookups->isLoadingCategories(); }
  bool isLoadingBrands() const { return _lookups->isLoadingBrands(); }
  std::optional<QString> categoriesFailureText() const { return _lookups->categoriesFailureText(); }
  std::optional<QString> brandsFailureText() const { return _lookups->brandsFailureText(); }
  // Asks again, without waiting, for the category and brand lists whose last read failed.
  void retryFailedLookups();

  bool showWholesalePrice() const { return _showWholesalePrice; }
  bool showAlphabetFilters() const { return _showAlphabetFilters; }
  bool serializedInventory() const { return _serializedInventory; }
  bool allowCashierRestock() const { return _allowCashierRestock; }
  bool itemScanner() const { return _itemScanner; }

  int reloadGeneration() const { return _reloadGeneration; }

  // Filters, set by the screen's filter controls; the screen then reloads (`search`,
  // `clearFilters`, `applySort` or its own select operations).
  Id selectedCategoryId;
  Id selectedBrandId;
  std::optional<QString> selectedAvailability;  // an availability key such as "LOW_STOCK"
  std::optional<QString> selectedClassification;
  std::optional<QString> selectedStatus = QStringLiteral("Active");
  // Movements and stock-count filters.
  AppDateRange movementDateRange;
  std::optional<QString> movementType;
  std::optional<QString> movementPerformerId;
  std::optional<QString> stockCountStatus;
  std::optional<QString> stockCountPerformerId;

  // Selects the tab without loading it (the screen's tab operations load).
  void setTabIndex(int index);
  void setSelectedLetter(std::optional<QString> letter);

  // Getters --------------------------------------------------------------------------------------
  bool isStocksTab() const { return _tabIndex == allItems; }
  std::optional<QString> sortBy() const;
  bool sortAscending() const { return _currentList()->sortAscending(); }
  bool hasMore() const { return _currentList()->page() < _currentList()->lastPage(); }
  // The desktop table footer: the current tab's total, page and last page, without items.
  PaginationResponse<Variant> pagination() const;
  // The keyword, the current tab's page and `limit`, sorted "created_at" "ASC" (fixed).
  PaginationPayload paginationPayload() const;
  QString currentEmptyMessage() const;
  // Why the current tab's last load failed (the failed call's message); none once a load of it
  // succeeds. Its views show it with "Retry" (`refresh`) instead of the empty message.
  const std::optional<QString>& currentLoadError() const { return _currentList()->errorMessage(); }
  // What the filter sheet starts from.
  struct SheetStart {
    Id categoryId;
    Id brandId;
    std::optional<QString> availability;
    std::optional<QString> status;
    std::optional<QString> sortKey;  // none: the default order
    bool sortAscending = false;
  };
  SheetStart filterSheetStart() const;

  // Operations -----------------------------------------------------------------------------------
  // Keeps the context and starts the categories, the brands, the counter settings, the current
  // tab and the tab counts, in that order.
  void init(QPointer<QObject> context);
  // Trimmed keyword, no letter, reload of the current tab.
  void search(const QString& text);
  // Category, brand and availability to none, status back to "Active", reload; the
  // classification stays.
  void clearFilters();
  // Stores the current tab's sort and reloads, unless both are unchanged.
  QCoro::Task<void> applySort(QString key, bool ascending);
  // A positive limit other than the current one: stored, reload.
  void changeLimit(qint64 limit);
  // The current tab's next page, when it has one and nothing is loading; a failed page steps back.
  QCoro::Task<void> loadMore();
  // Page 1 of the current tab (its rows emptied first), then the tab counts. Other tabs keep
  // their rows and page state.
  QCoro::Task<void> _resetAndLoad();
  // Page 1 of the current tab in place of its rows: only while it has none, unless forced.
  QCoro::Task<void> _loadCurrentTab(bool force = false);
  // Logs a failed load of `tab`.
  static void _logTabFailure(int tab, const std::exception_ptr& error);

  // Price and bar-code edits of an "All Items" row (PATCH of the variant). True after a save; the
  // row whose id text matches is replaced. The prices go out as typed; the wholesale
  // price only while the store shows wholesale prices. An unchanged bar code answers true without
  // a request.
  QCoro::Task<bool> updateVariantPrice(Variant variant, double price, std::optional<double> installmentPrice,
                                       std::optional<double> wholesalePrice);
  QCoro::Task<bool> updateVariantBarCode(Variant variant, QString text);

  // When an inventory list is open: raises its `reloadGeneration` and reloads its current tab.
  static void refreshOpenList();

  // Tabs -----------------------------------------------------------------------------------------
  // The role's tab labels (without "Transfers" for a single store), "All Items" and "Variance"
  // with " (N)" while their counts are above 0.
  QStringList moduleTabLabelsForRole(const QString& role) const;
  QString _labelWithCount(const QString& label) const;
  // The current tab does nothing. Otherwise the tab becomes current and reloads from page 1 (its
  // rows are replaced); Movements and Stock Count also ask for the performers once.
  void selectTab(int index);
  // The performer list, asked once while it is empty; errors leave it as it was.
  QCoro::Task<void> _ensureMovementPerformers();
  const QList<InventoryUserRef>& performers() const { return _performers; }
  // Drops the Variance rows with this id; the Variance count drops by one when a row went.
  void removeVarianceItem(const Id& id);
  // Page 1 of the current tab again (the refresh action and pull-to-refresh).
  void refresh();

  // Phone search ---------------------------------------------------------------------------------
  // A non-blank text: no letter, the keyword, the history entry, reset and load.
  void submitSearch(const QString& text);
  // Stores the term in the selected store's history (not a lone letter A–Z, not without a store).
  void _persistSearchTerm(const QString& text);
  // Nothing when there is no keyword and no letter; otherwise both go and the tab reloads.
  void clearSearch();
  // The trimmed upper-case letter (a second pick of the chosen one clears it); the keyword goes.
  void selectLetter(const QString& letter);
  // The suggestions of the keyword search page: the first 12 active variants for the query.
  static QCoro::Task<std::vector<SearchSuggestion>> fetchInventoryProductSuggestions(QPointer<QObject> context,
                                                                                     QString query);

  // Requests of the inventory panels and dialogs -------------------------------------------------
  // Each answers as the inventory request it stands for (same toasts, same failures), owned by
  // `context`; the panels and dialogs that have no controller of their own ask here.
  // The selected store's id (none without a selected store).
  static std::optional<QString> storeId();
  // The variant of that id; none when the server has no such variant. No toast: any other
  // failure throws for the caller to show.
  static QCoro::Task<std::optional<Variant>> fetchVariant(QPointer<QObject> context, Id variantId);
  // Closes a variance with the physical and the system count; true when accepted.
  static QCoro::Task<bool> resolveVariance(QPointer<QObject> context, Id varianceId, qint64 countedQuantity,
                                           qint64 expectedQuantity, QString notes, QString reason);
  // One page of a variant's serial numbers ("page", "limit", optional "keyword" in `body`).
  static QCoro::Task<PaginationResponse<StockSerialNumberEntry>> searchVariantSerialNumbers(QPointer<QObject> context,
                                                                                            Id variantId, Json body);
  // The company unit conversions whose label matches `query`.
  static QCoro::Task<PaginationResponse<InventoryUnitConversionOption>> searchUnitConversions(QPointer<QObject> context,
                                                                                              QString query);
  // Books a goods receipt as an expense: true when accepted, false on any failure.
  static QCoro::Task<bool> createGoodsReceiptExpense(QPointer<QObject> context, Id receiptId);

  // Movements and stock-count filters -----------------------------------------------------------
  void applyMovementsFilters(const std::optional<QString>& performerLabel, const std::optional<QString>& type);
  // Type, performer and the date range go.
  void clearMovementsFilters();
  void applyMovementsDateRange(const AppDateRange& range);
  void applyStockCountFilters(const std::optional<QString>& creatorLabel, const std::optional<QString>& status);
  void clearStockCountFilters();
  // The id text of the first performer whose trimmed full name is the trimmed label.
  std::optional<QString> _performerIdForLabel(const std::optional<QString>& label) const;
  // Distinct trimmed names (no blank, no "—"), first kept, sorted by character code.
  QStringList movementPerformerFilterOptions() const;

  // "All Items" filters --------------------------------------------------------------------------
  std::optional<QString> selectedAvailabilityLabel() const;
  // A category, brand, availability, type or status is set (the status "Active" is, from the start).
  bool hasActiveFilters() const;
  // Each clears its one filter and reloads (removing the status lists every status).
  void selectCategory();
  void selectBrand();
  void selectAvailability();
  void selectStatus();
  // The filter sheet's choices (the type stays), then reset and load.
  void applySheetFilters(const std::optional<QString>& availability, const Id& brandId, const Id& categoryId,
                         const std::optional<QString>& status);
  // Stores the current tab's sort without reloading; a blank key removes it.
  void stageSort(bool ascending, const std::optional<QString>& key);
  // Removes the current tab's sort and reloads; nothing without one.
  QCoro::Task<void> clearSort();
  // The "All Items" sort choices ("Wholesale" only while wholesale prices show).
  QList<AppSortOption> stocksSortOptions() const;

  // Request bodies of the movements and stock-count tabs: the body plus their "filters".
  Json _movementsPayload(Json body) const;
  Json _stockCountsPayload(Json body) const;
  // The body of `tab`'s request for `page`: the trimmed keyword, the page, the limit and the tab's
  // sort (its default without one); "All Items" adds its filters.
  Json _tabBody(int tab, qint64 page) const;

 signals:
  void tabIndexChanged();
  void loadingChanged();
  void keywordChanged();
  void selectedLetterChanged();
  // The rows of one tab changed.
  void tabRowsChanged(int tab);
  void countsChanged();
  void lookupsChanged();
  void settingsChanged();
  void sortChanged();
  void performersChanged();
  void filtersChanged();
  // A tab's load error was set or cleared.
  void loadErrorChanged(int tab);

 private:
  // "All Items"' filters in `body` ("filters", and "availability" beside them).
  void _addStocksFilters(Json& body) const;
  // The tab's list as the engine's common part.
  PaginatedListControllerBase* _list(int tab) const { return _lists[std::size_t(tab)]; }
  PaginatedListControllerBase* _currentList() const { return _list(_tabIndex); }
  // Runs `run` with the tab's typed list.
  template <typename Run>
  decltype(auto) _onList(int tab, Run&& run);
  // Sends the tab's rows, loading and error changes on as the controller's.
  template <typename T>
  void _follow(InventoryTabList<T>& list, int tab);
  QCoro::Task<void> _refreshCountedTabTotals();
  QCoro::Task<void> _loadCounterSettings();
  void _startResetAndLoad();
  // The "All Items" row of the variant's id with `changes`.
  void _replaceVariantRow(const Variant& variant, const VariantChanges& changes);

  QPointer<QObject> _context;
  int _tabIndex = 0;
  QString _keyword;
  std::optional<QString> _selectedLetter;

  InventoryTabList<Variant> _stocks;
  InventoryTabList<FastMovingItem> _fastMoving;
  InventoryTabList<VarianceItem> _variance;
  InventoryTabList<InventoryMovementListItem> _movements;
  InventoryTabList<TransferListItem> _transfers;
  InventoryTabList<StockCountListItem> _stockCounts;
  InventoryTabList<GoodsReceiptListItem> _goodsReceipts;
  // The same seven by tab index.
  std::array<PaginatedListControllerBase*, kTabCount> _lists;

  qint64 _allItemsCount = 0;
  qint64 _varianceCount = 0;
  // The page size of every tab.
  qint64 _limit = 20;

  StockFilterLookups* _lookups;

  bool _showWholesalePrice = false;
  bool _showAlphabetFilters = false;
  bool _serializedInventory = false;
  bool _allowCashierRestock = false;
  bool _itemScanner = false;

  QList<InventoryUserRef> _performers;
  bool _loadingPerformers = false;

  int _reloadGeneration = 0;
};

template <typename T>
QCoro::Task<typename InventoryTabList<T>::Page> InventoryTabList<T>::fetchPage(QPointer<QObject> context,
                                                                              std::optional<Json>, QString, qint64,
                                                                              qint64 page) {
  QPointer<PaginatedListControllerBase> self{this};
  const quint64 asked = this->_generation;
  Page answer = co_await _request(std::move(context), _owner->_tabBody(_tab, page));
  // The engine shows this answer only when no newer request of the tab went out meanwhile.
  if (self && asked == this->_generation && page == 1 && _firstPageShown) _firstPageShown(answer);
  if (answer.lastPage < 1) answer.lastPage = 1;
  answer.limit = 0;  // the controller's page size stays
  co_return answer;
}

template <typename T>
void InventoryTabList<T>::_reportFailure(const std::exception_ptr& error) {
  if (!error) return;
  InventoryController::_logTabFailure(_tab, error);
  this->_setError(PaginatedListControllerBase::failureText(error));
}

}  // namespace tavoro
