// The inventory screen's state at "/pos/inventory": seven tabs, each with its rows, page state
// and sort; the "All Items" filters (category, brand, availability, classification, status,
// first letter); the keyword; the tab-label counts; the store's counter settings; the category
// and brand options; and the variant price and bar-code edits of the "All Items" rows.
//
// The screen registers one instance by type while it is open and calls `init` after its first
// frame; before `init` every load does nothing. Other screens reach an open list only through
// `refreshOpenList`. Loads are not serialised, but an answer older than its tab's newest request
// is dropped (rows and page state alike), so a fast keyword or filter change never shows stale
// rows.
#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "shared/filters/filter_definitions.h"
#include "shared/lists/list_lineage.h"
#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/inventory_option_models.h"
#include "screens/admin/inventory/stock_filter_lookups.h"
#include "shared/date_range/app_date_range.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/product_models.h"

namespace tavoro {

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
  bool isLoading() const { return _isLoading; }
  bool isLoadingMore() const { return _isLoadingMore; }
  const QString& keyword() const { return _keyword; }
  const std::optional<QString>& selectedLetter() const { return _selectedLetter; }

  const QList<Variant>& variants() const { return _variants; }
  // The lineage of `variants()`: kept while pages are appended to it, renewed on any other change.
  quint64 variantsIdentity() const { return _variantsLineage.of(_variants); }
  const QList<FastMovingItem>& fastMovingItems() const { return _fastMovingItems; }
  const QList<VarianceItem>& varianceItems() const { return _varianceItems; }
  const QList<InventoryMovementListItem>& movements() const { return _movements; }
  const QList<TransferListItem>& transfers() const { return _transfers; }
  const QList<StockCountListItem>& stockCounts() const { return _stockCounts; }
  const QList<GoodsReceiptListItem>& goodsReceipts() const { return _goodsReceipts; }
  // The lineages of the other tabs' rows, as `variantsIdentity()` is of the variants.
  quint64 fastMovingIdentity() const { return _fastMovingLineage.of(_fastMovingItems); }
  quint64 varianceIdentity() const { return _varianceLineage.of(_varianceItems); }
  quint64 movementsIdentity() const { return _movementsLineage.of(_movements); }
  quint64 transfersIdentity() const { return _transfersLineage.of(_transfers); }
  quint64 stockCountsIdentity() const { return _stockCountsLineage.of(_stockCounts); }
  quint64 goodsReceiptsIdentity() const { return _goodsReceiptsLineage.of(_goodsReceipts); }

  qint64 allItemsCount() const { return _allItemsCount; }
  qint64 varianceCount() const { return _varianceCount; }

  // Page state by tab index.
  const std::array<qint64, kTabCount>& tabPages() const { return _tabPages; }
  const std::array<qint64, kTabCount>& tabLastPages() const { return _tabLastPages; }
  const std::array<qint64, kTabCount>& tabTotals() const { return _tabTotals; }
  const std::array<bool, kTabCount>& tabHasNext() const { return _tabHasNext; }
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

  const QMap<int, QString>& sortKeys() const { return _sortKeys; }
  const QMap<int, bool>& sortDirections() const { return _sortDirections; }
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
  bool sortAscending() const { return _sortDirections.value(_tabIndex, false); }
  bool hasMore() const { return _tabPages[_tabIndex] < _tabLastPages[_tabIndex]; }
  // The desktop table footer: the current tab's total, page and last page, without items.
  PaginationResponse<Variant> pagination() const;
  // The keyword, the current tab's page and `limit`, sorted "created_at" "ASC" (fixed).
  PaginationPayload paginationPayload() const;
  QString currentEmptyMessage() const;
  // Why the current tab's last load failed (the failed call's message); none once a load of it
  // succeeds. Its views show it with "Retry" (`refresh`) instead of the empty message.
  const std::optional<QString>& currentLoadError() const { return _tabErrors[std::size_t(_tabIndex)]; }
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
  // Loads the current tab: once, unless forced or loading its next page.
  QCoro::Task<void> _loadCurrentTab(bool force = false, bool loadMore = false);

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
  QCoro::Task<void> _loadStocks(Json body, bool loadMore, int tab, quint64 seq);
  template <typename T>
  QCoro::Task<void> _loadPaged(QList<T>* list, ListLineage<T>* lineage, QCoro::Task<PaginationResponse<T>> request,
                               bool loadMore, int tab, quint64 seq, bool reportVarianceTotal);
  QCoro::Task<void> _refreshCountedTabTotals();
  QCoro::Task<void> _loadCounterSettings();
  template <typename T>
  void _storePageStateOf(int tab, const PaginationResponse<T>& page);
  void _clearTabItems(int tab);
  void _setTabError(int tab, std::optional<QString> message);
  void _startResetAndLoad();
  // `isLoading` / `isLoadingMore` from the current tab's flags; emits loadingChanged.
  void _syncLoadingFlags();
  int _variantRowIndex(const Variant& variant) const;

  QPointer<QObject> _context;
  int _tabIndex = 0;
  bool _isLoading = false;
  bool _isLoadingMore = false;
  QString _keyword;
  std::optional<QString> _selectedLetter;

  QList<Variant> _variants;
  ListLineage<Variant> _variantsLineage;
  QList<FastMovingItem> _fastMovingItems;
  ListLineage<FastMovingItem> _fastMovingLineage;
  QList<VarianceItem> _varianceItems;
  ListLineage<VarianceItem> _varianceLineage;
  QList<InventoryMovementListItem> _movements;
  ListLineage<InventoryMovementListItem> _movementsLineage;
  QList<TransferListItem> _transfers;
  ListLineage<TransferListItem> _transfersLineage;
  QList<StockCountListItem> _stockCounts;
  ListLineage<StockCountListItem> _stockCountsLineage;
  QList<GoodsReceiptListItem> _goodsReceipts;
  ListLineage<GoodsReceiptListItem> _goodsReceiptsLineage;

  qint64 _allItemsCount = 0;
  qint64 _varianceCount = 0;

  std::array<qint64, kTabCount> _tabPages{1, 1, 1, 1, 1, 1, 1};
  std::array<qint64, kTabCount> _tabLastPages{1, 1, 1, 1, 1, 1, 1};
  std::array<qint64, kTabCount> _tabTotals{};
  std::array<bool, kTabCount> _tabHasNext{true, true, true, true, true, true, true};
  // The newest request of each tab; an answer of an older one is dropped.
  std::array<quint64, kTabCount> _tabRequestSeq{};
  // Whether each tab's newest request, a first page or a next page, is still out.
  std::array<bool, kTabCount> _tabFirstPageLoading{};
  std::array<bool, kTabCount> _tabNextPageLoading{};
  qint64 _limit = 20;
  // The failure of each tab's last load, until one succeeds.
  std::array<std::optional<QString>, kTabCount> _tabErrors{};

  StockFilterLookups* _lookups;

  bool _showWholesalePrice = false;
  bool _showAlphabetFilters = false;
  bool _serializedInventory = false;
  bool _allowCashierRestock = false;
  bool _itemScanner = false;

  QList<InventoryUserRef> _performers;
  bool _loadingPerformers = false;

  QMap<int, QString> _sortKeys;
  QMap<int, bool> _sortDirections;
  int _reloadGeneration = 0;
};

}  // namespace tavoro
