// The counter's state object, shared by the phone and desktop counters: the cart and its editing
// (counter_controller_cart.cpp), the settings and catalogue (counter_controller_catalog.cpp), the
// server carts and their live sync (counter_controller_sync.cpp) and the search with its history
// and suggestions (counter_controller_search.cpp). Registered while the counter is in use, it outlives the page;
// it holds the store-change slot and leaves when the store changes (and at sign-out) so that the
// next visit starts with an empty cart and fresh settings.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/counter/counter_api.h"
#include "screens/counter/counter_catalog_lists.h"
#include "screens/counter/counter_models.h"
#include "shared/models/json.h"
#include "screens/counter/counter_catalog_rules.h"
#include "shared/models/product_models.h"
#include "shared/models/store_settings_models.h"

namespace tavoro {

class CounterInitRun;

class CounterController : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  void onInit();
  void onClose();

  // ---- state, settings and catalogue ----
  // The start-up load: settings, then chips, then history, then the first catalogue page. A call
  // while one runs joins it (and shares its failure).
  QCoro::Task<void> init(QPointer<QObject> context);
  // Page 1 again with both lists emptied.
  QCoro::Task<void> refresh();
  void selectSource(CounterSource source);
  void selectCategory(const Id& id);
  void selectBrand(const Id& id);
  // Toggles the alphabet filter and empties the search text; a blank letter does nothing.
  void selectLetter(const QString& letter);
  // The screens report the grid's scroll position: within 200 px of the end the next page loads.
  void onCatalogScrolled(double position, double maximum);

  bool isLoadingSettings() const { return _isLoadingSettings; }
  CounterSource source() const { return _source; }
  // The switches the settings, the source and the store's modules give, as read now.
  CounterCatalogView catalogView() const;
  bool isPosDisabled() const { return _settings.posDisabled; }
  bool saveCartsEnabled() const { return _settings.saveCarts; }
  bool itemScannerEnabled() const { return _settings.itemScanner; }
  bool serializedInventory() const { return _settings.serializedInventory; }
  bool showZeroStocksInCounter() const { return _settings.showZeroStocksInCounter; }
  bool showClassificationAndCategories() const { return _settings.showClassificationAndCategories; }
  bool showClassificationTop() const { return catalogView().showClassificationTop(); }
  bool showCategoryTop() const { return catalogView().showCategoryTop(); }
  bool showCategoryBottom() const { return catalogView().showCategoryBottom(); }
  bool showBrandBottom() const { return catalogView().showBrandBottom(); }
  bool usesSourceFilter() const { return catalogView().usesSourceFilter(); }
  QList<CounterSourceTab> sourceTabs() const { return catalogView().sourceTabs(); }
  CounterSource effectiveSource() const { return catalogView().effectiveSource(); }
  // Plans are loaded (and suggested) instead of products.
  bool isPlansSource() const { return catalogView().isPlansSource(); }
  bool isServicesSource() const { return catalogView().isServicesSource(); }
  bool showClassificationChips() const { return catalogView().showClassificationChips(); }
  bool showSourceButtonGroup() const { return catalogView().showSourceButtonGroup(); }
  bool showCategoryChips() const { return catalogView().showCategoryChips(); }
  bool showBottomCategoryChips() const { return catalogView().showBottomCategoryChips(); }
  bool showBrandChips() const { return catalogView().showBrandChips(); }
  bool showBottomFilterChips() const { return catalogView().showBottomFilterChips(); }
  bool showProductQuantityInfo() const { return catalogView().showProductQuantityInfo(); }
  bool allowZeroStockVariants() const { return catalogView().allowZeroStockVariants(); }
  QString searchHint() const { return catalogView().searchHint(); }
  QString emptyResultsMessage() const { return catalogView().emptyResultsMessage(); }
  QString effectiveSearchKeyword() const { return _searchText.trimmed(); }
  std::optional<QString> effectiveNameStartsWith() const { return counterNameStartsWith(_selectedLetter); }

  const QList<CounterCategoryOption>& categories() const { return _categories; }
  bool isLoadingCategories() const { return _isLoadingCategories; }
  const Id& selectedCategoryId() const { return _selectedCategoryId; }
  const QList<CounterBrandOption>& brands() const { return _brands; }
  bool isLoadingBrands() const { return _isLoadingBrands; }
  const Id& selectedBrandId() const { return _selectedBrandId; }

  // The loaded products (or services) and plans; the lists page them for views.
  const QList<Product>& products() const { return _productList.items(); }
  const QList<MembershipPlan>& membershipPlans() const { return _planList.items(); }
  const CounterProductList& productList() const { return _productList; }
  const CounterPlanList& planList() const { return _planList; }
  bool isLoading() const { return _productList.isLoading() || _planList.isLoading(); }
  bool isLoadingMore() const { return _productList.isLoadingMore() || _planList.isLoadingMore(); }
  bool hasMore() const { return isPlansSource() ? _planList.hasMore() : _productList.hasMore(); }
  // The keyword of the last finished product load: the tiles follow it, not the typed text.
  const QString& lastSearchKeyword() const { return _lastSearchKeyword; }
  QList<CounterCatalogEntry> catalogEntries() const {
    return counterCatalogEntries(products(), _lastSearchKeyword);
  }

  std::vector<Variant> counterSelectableVariants(const Product& product) const;
  std::optional<Variant> variantForDirectAdd(const Product& product) const;
  bool entryIsOutOfStock(const CounterCatalogEntry& entry) const { return catalogView().entryIsOutOfStock(entry); }
  bool productIsOutOfStock(const Product& product) const { return catalogView().productIsOutOfStock(product); }

 signals:
  // The loaded lists, their loading flags or the tiles' keyword changed.
  void catalogChanged();
  // The source, the chips, the selected chips or the settings' loading flag changed.
  void catalogFiltersChanged();
  // The running init ended (also when it failed).
  void initFinished();

 private:
  QCoro::Task<void> _runInit(QPointer<QObject> context);
  QCoro::Task<void> _loadSettings();
  void _syncDefaultSource();
  QCoro::Task<void> _bootstrapFilters();
  QCoro::Task<void> _loadCategories(bool wanted);
  QCoro::Task<void> _loadBrands(bool wanted);
  QCoro::Task<void> _loadCatalog(bool loadMore);
  QCoro::Task<void> _loadMembershipPlans(bool loadMore);

 public:

  // Removes the registered counter controller from the registry.
  static QCoro::Task<void> _clearOnStoreChanged();

  // ---- search: submitting and clearing, the store's history, live suggestions and the keyboard
  // list of the desktop search field ----
  // The typed text of the search field.
  const QString& searchText() const { return _searchText; }
  void setSearchText(const QString& text);
  const std::optional<QString>& selectedLetter() const { return _selectedLetter; }
  const QStringList& searchHistory() const { return _searchHistory; }
  const std::vector<SearchSuggestion>& searchSuggestions() const { return _searchSuggestions; }
  bool isLoadingSuggestions() const { return _isLoadingSuggestions; }
  int highlightedSuggestionIndex() const { return _highlightedSuggestionIndex; }
  // Every request of the controller runs with this context (the screen that called init).
  QPointer<QObject> viewContext() const { return _viewContext; }
  void setViewContext(QObject* context) { _viewContext = context; }

  void submitSearch(const QString& text);
  void clearSearch();
  // As clearSearch without reloading the catalogue: the screens call it when the cashier leaves.
  void resetSearchOnExit();
  // The search screens call it on each text change.
  void onSearchQueryChangedForSuggestions();
  void moveSearchSuggestionHighlight(int step);
  void resetSearchSuggestionHighlight();
  // The pointer moved onto a row of the suggestions panel; out-of-range numbers change nothing.
  void setSearchSuggestionHighlight(int index);
  QStringList filteredSearchHistory() const;
  QStringList searchSuggestionItems() const;
  std::optional<QString> highlightedSearchSuggestion() const;
  // The product and variant a scanned code names, or none for an unknown code. A server that
  // could not look it up throws `CounterScanUnavailable`, and the code goes into the store's
  // history so that it is not lost.
  QCoro::Task<std::optional<CounterScanResult>> lookUpScannedCode(QString code);
  // The store whose history and requests the counter uses.
  std::optional<QString> storeId() const;
  // The phone search page's suggestions: plan names while `controller` shows the plans source,
  // else product suggestions, from {keyword, page 1, limit 8, sort_by "name", order_by "ASC"}. A
  // failure propagates.
  static QCoro::Task<std::vector<SearchSuggestion>> fetchSearchSuggestions(QPointer<QObject> context,
                                                                            QPointer<CounterController> controller,
                                                                            QString query);

  // ---- scanning: the desktop search box hands over each scanned code ----
  // Queues the code (trimmed; a blank one is ignored) and starts the lookups unless one runs.
  // Codes are looked up one at a time in the order they came: an unknown code toasts that no
  // product was found, an out-of-stock variant (unless zero stocks are shown) toasts that, any
  // other goes into the cart and `scannedItemAdded` follows. A server that could not look a code
  // up toasts why; the codes behind it are still looked up.
  void submitScannedCode(const QString& code);
  // The box that scanned is going: the running lookup's answer and the waiting codes are dropped.
  void dropScans();
  // Codes waiting behind the running lookup.
  const QStringList& queuedScanCodes() const { return _scanQueue; }
  bool isScanInFlight() const { return _scanInFlight; }
  void removeHistoryTerm(const QString& term);
  void clearSearchHistory();
  void _loadSearchHistory();
  // The catalogue reset and reload every search change ends in.
  void _resetAndReload();

 signals:
  // The search text, letter, history, suggestions or highlight changed.
  void searchStateChanged();
  // A scanned item went into the cart.
  void scannedItemAdded();
  // The last queued code has been looked up.
  void scanQueueDrained();
  // A search change asked for the catalogue's first page again.
  void catalogReloadRequested();

 private:
  // ---- state, settings and catalogue ----
  bool _isLoadingSettings = true;
  CounterSource _source = CounterSource::products;
  QList<CounterCategoryOption> _categories;
  bool _isLoadingCategories = false;
  Id _selectedCategoryId;
  QList<CounterBrandOption> _brands;
  bool _isLoadingBrands = false;
  Id _selectedBrandId;
  CounterProductList _productList{this, [this] { emit catalogChanged(); }};
  CounterPlanList _planList{this, [this] { emit catalogChanged(); }};
  QString _lastSearchKeyword;
  // Each first-page load takes the next number; an older load leaves the tiles' keyword alone.
  quint64 _catalogGeneration = 0;
  QPointer<CounterInitRun> _runningInit;

  void _persistSearchTerm(const QString& term);
  void _cancelSuggestionTimer();
  QCoro::Task<void> _loadSearchSuggestions();
  QCoro::Task<void> _drainScans();

  QString _searchText;
  std::optional<QString> _selectedLetter;
  QStringList _searchHistory;
  std::vector<SearchSuggestion> _searchSuggestions;
  bool _isLoadingSuggestions = false;
  int _highlightedSuggestionIndex = -1;
  QPointer<QObject> _viewContext;
  QTimer* _suggestionTimer = nullptr;
  // Each suggestion request takes the next number; an answer whose number is no longer the
  // newest has been overtaken and is dropped.
  quint64 _suggestionGeneration = 0;
  bool _scanInFlight = false;
  QStringList _scanQueue;
  // Raised by `dropScans`; a lookup that started under an older number drops its answer.
  quint64 _scanGeneration = 0;

 public:
  // --- cart ---------------------------------------------------------------------------------
  // Lines are found by `CartItem::lineKey` (kind and id): variant 5 and plan 5 are two lines.
  // Every edit except `clearCart(false)` ends with `cartEdited`, the server sync's cue.

  // The store's counter settings the cart reads (special-price rights, wholesale pricing).
  const CounterSettings& settings() const { return _settings; }
  void setSettings(const CounterSettings& settings);

  // Lines in the order each was first added.
  const QList<CartItem>& cartItems() const { return _cartItems; }
  // Sum of the line quantities.
  qint64 cartCount() const { return _cartCount; }
  // The cashier's wholesale switch; it prices lines only while the setting is on.
  bool useWholesale() const { return _useWholesale; }
  // Id of the server's active cart; emptying the cart keeps it.
  const std::optional<QString>& activeCartId() const { return _activeCartId; }
  void setActiveCartId(const std::optional<QString>& id);
  // Line keys highlighted after an add or an increase.
  const QStringList& flashingLineIds() const { return _flashingLineIds; }
  // Raised each time an added item reaches the cart icon.
  int cartBump() const { return _cartBump; }

  void addToCart(const Variant& variant, const Product& product);
  void addPlanToCart(const MembershipPlan& plan);
  void incrementQuantity(const QString& lineKey);
  // Removes the line at quantity 1.
  void decrementQuantity(const QString& lineKey);
  void removeFromCart(const QString& lineKey);
  // A different unit (none: the base unit) clears the line's special price; plan lines have none.
  void setCartItemUnit(const QString& lineKey, const std::optional<VariantUnit>& unit);
  // Only with `allowSpecialPrice`; none returns the line to its catalogue price.
  void setSpecialPrice(const QString& lineKey, std::optional<double> price);
  bool allowSpecialPrice() const;
  // A non-empty list sets the quantity to its length; plan lines take none.
  void setCartItemSerials(const QString& lineKey, const QList<CartSerialSelection>& serials);
  void setUseWholesale(bool value);
  bool isWholesalePricing() const { return _settings.showWholesalePrice && _useWholesale; }
  bool showWholesalePrice() const { return _settings.showWholesalePrice; }
  // Empties the lines and turns the wholesale switch off; `sync` false leaves the server alone.
  void clearCart(bool sync = true);
  bool hasPlanItems() const;
  // Sum of the line amounts at `isWholesalePricing`, unrounded.
  double cartTotal() const;
  // Raises `cartBump` and returns the value before.
  int triggerCartBump();

 signals:
  // --- cart ---
  void settingsChanged();
  void cartItemsChanged();
  void cartCountChanged(qint64 count);
  void useWholesaleChanged(bool value);
  void activeCartIdChanged();
  void flashingLineIdsChanged();
  void cartBumpChanged(int value);
  // A cart edit the server's active cart should follow.
  void cartEdited();
  // An add (a tap, a scan, a picked variant or plan) put this line in or raised its quantity;
  // the cart lists scroll it into view.
  void cartLineAdded(const QString& lineKey);

 private:
  // --- cart ---
  void _addLine(CartItem added);
  int _indexOfLine(const QString& lineKey) const;
  void _syncCartCount();
  void _flashItem(const QString& lineKey);
  void _cartLinesChanged(bool recount, bool sync);

  CounterSettings _settings;
  QList<CartItem> _cartItems;
  qint64 _cartCount = 0;
  bool _useWholesale = false;
  std::optional<QString> _activeCartId;
  QStringList _flashingLineIds;
  int _cartBump = 0;

 public:
  // ---- server carts ----
  // While `save_carts` is on the cart follows the server's active cart: each edit restarts a
  // debounce (`timings().cartSyncDebounce`) that sends the whole cart, one PUT at a time; held
  // carts are listed, resumed and deleted; the socket's cart events keep another device in step
  // (counter_controller_sync.cpp, rules in counter_sync_util.h).
  // The store's server carts in the server's order.
  const QList<SavedCartSummary>& savedCarts() const { return _savedCarts; }
  bool isLoadingSavedCarts() const { return _isLoadingSavedCarts; }
  // Carts with the status "Pending".
  int heldCartCount() const { return _heldCartCount; }
  bool isSyncInFlight() const { return _isSyncInFlight; }
  bool isSyncPending() const { return _isSyncPending; }
  // A change of the cart has not reached the server yet (its send waits, runs, or follows one).
  bool hasUnsentCartChange() const;
  bool isApplyingRemoteCart() const { return _isApplyingRemoteCart; }

  QCoro::Task<void> refreshSavedCarts();
  // Sends what is still unsent first; true when the server held the cart (the local cart is
  // then empty and `activeCartId` the server's new active cart, if any).
  QCoro::Task<bool> holdActiveCart();
  QCoro::Task<bool> resumeSavedCart(QString cartId);
  QCoro::Task<bool> deleteSavedCart(QString cartId);
  // After a sale: the server's active cart goes (a refused DELETE falls back to a PUT of the
  // empty cart) and `activeCartId` becomes none.
  QCoro::Task<void> clearActiveCartRemote();

  void _scheduleActiveCartSync();
  QCoro::Task<void> _flushActiveCartSync();
  Json _activeCartPayload() const;
  // The restore of the user's own active cart; `init` awaits it on every visit. It fills only an
  // empty cart: lines in memory, an unsent change or an edit made while it runs are kept (and
  // an edit whose send never went out is sent).
  QCoro::Task<void> _restoreActiveCart();
  void _applySavedCartDetail(const SavedCartDetail& cart);
  std::optional<SavedCartSummary> _ownActiveCartFrom(const QList<SavedCartSummary>& carts) const;
  bool _isOwnCart(const SavedCartSummary& cart) const;
  std::optional<QString> _currentUserId() const;
  void _handleCartUpdated(const Json& payload);
  void _handleCartListChanged(const Json& payload);
  QString _cartFingerprint() const;
  static QString _cartFingerprintFromDetail(const SavedCartDetail& cart);

 signals:
  // The cart list, its loading flag or the held count changed.
  void savedCartsChanged();
  // A PUT of the active cart ended (answered, refused or failed).
  void activeCartSyncEnded();

 private:
  // ---- server carts ----
  // Called from onInit / onClose: the edit cue and the two socket listeners.
  void _startCartSync();
  void _stopCartSync();
  // A local change not yet in a send that has started, or a send still under way.
  bool _hasUnsentCartChange() const;
  // Whether the restore must leave the local cart alone: it has lines, an unsent change, or an
  // edit since the restore began (`editsBefore`).
  bool _restoreMustKeepLocalCart(quint64 editsBefore) const;
  void _sendKeptCart();
  void _setSavedCarts(QList<SavedCartSummary> carts);
  QCoro::Task<void> _waitForSyncIdle();
  QCoro::Task<void> _fetchAndApplyRemoteCart(QString cartId, quint64 generation);

  QList<SavedCartSummary> _savedCarts;
  bool _isLoadingSavedCarts = false;
  int _heldCartCount = 0;
  QTimer* _syncTimer = nullptr;
  bool _isApplyingRemoteCart = false;
  bool _isSyncInFlight = false;
  bool _isSyncPending = false;
  // Set by every edit, cleared when a send takes the cart.
  bool _cartDirty = false;
  // Counts the edits the sync was told of; a restore that began before one leaves the lines.
  quint64 _cartEditGeneration = 0;
  // Whether the last send ended with the server's cart.
  bool _lastSyncSucceeded = true;
  // Fingerprints of the last carts this device sent: an event carrying one is an echo.
  QStringList _sentFingerprints;
  // Each remote cart event takes the next number; a fetch for an overtaken one is dropped.
  quint64 _remoteCartGeneration = 0;
  quint64 _cartUpdatedListener = 0;
  quint64 _cartListChangedListener = 0;
};

}  // namespace tavoro
