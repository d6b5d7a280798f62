#pragma once
// The skeleton the four stock operations share (restock, transfer, withdrawal, stock count): the
// start after the page's first frame (counter settings, categories and the operation's own data,
// then the first catalogue page), the category options, and the catalogue: the store's Active
// variants that are not lines yet, fetched 20 at a time and refilled while a page yields nothing
// new. What differs between the operations is data, `StockOperationTraits`; an operation's
// controller derives from `StockOperationController`, passes its traits and says what its lines
// are (`_forEachLine`).
//
// No page lists the catalogue: it serves the look-ups by variant id (`catalogVariantById`), the
// stock count's reconcile, and is reloaded from page 1 whenever a line leaves the operation
// (`_returnToCatalog`). The category, letter and keyword filters keep their initial values unless
// a caller sets them; only the counter settings clear the letter.
//
// Each page leases its controller under `registrationTag(traits, nextPageNumber())` ("restock-3"),
// so two pages never share one. Every request is made with the page given to `init`; none before.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/inventory_option_models.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// How the start's loads run: the settings, the categories and the operation's own data at the
// same time, or one after the other.
enum class StockOperationStartLoads { together, inTurn };

// What differs between the stock operations.
struct StockOperationTraits {
  QString controllerName;     // the class name the debug lines start with
  QString tagPrefix;          // the registry tag's prefix
  QString loadFailedText;     // the start's error text
  int maxRefillFetches = 100;
  bool refillStopsWhenPageStalls = false;  // a fetch that leaves the page number unchanged ends the refill
  bool matchesKeywordLocally = false;      // the catalogue also keeps only the variants the keyword matches
  bool failedPageStopsPaging = false;      // a failed page clears `catalogHasMore`
  bool readsSerializedInventory = false;   // the counter setting "serialized_inventory"
  bool needsStore = false;                 // without a selected store the start stops with "No store selected"
  StockOperationStartLoads startLoads = StockOperationStartLoads::together;

  static const StockOperationTraits& restock();
  static const StockOperationTraits& transfer();
  static const StockOperationTraits& withdrawal();
  static const StockOperationTraits& stockCount();
};

class StockOperationController : public QObject {
  Q_OBJECT
 public:
  // The variant pickers' search of every stock operation: the first page (at most 20) of the
  // catalogue query for the keyword. Failures reach the caller.
  static QCoro::Task<QList<Variant>> searchVariants(QPointer<QObject> context, QString keyword);

  static constexpr double loadMoreDistance = 200;
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");

  static QString registrationTag(const StockOperationTraits& traits, int pageNumber);
  // A new number per page instance.
  static int nextPageNumber();

  explicit StockOperationController(const StockOperationTraits& traits, QObject* parent = nullptr);

  const StockOperationTraits& traits() const { return _traits; }

  // The registry's close: nothing that answers later changes the controller.
  virtual void onClose();
  bool isClosed() const { return _closed; }
  bool hasContext() const { return bool(_context); }
  QPointer<QObject> context() const { return _context; }

  // ---- State ------------------------------------------------------------------------------------
  const QList<Variant>& catalogItems() const { return _catalogItems; }
  const QList<InventoryCategoryOption>& categories() const { return _categories; }
  bool isLoadingCategories() const { return _isLoadingCategories; }
  const Id& selectedCategoryId() const { return _selectedCategoryId; }
  const std::optional<QString>& selectedLetter() const { return _selectedLetter; }
  const QString& catalogSearch() const { return _catalogSearch; }
  int catalogPage() const { return _catalogPage; }
  bool catalogHasMore() const { return _catalogHasMore; }
  qint64 catalogTotal() const { return _catalogTotal; }
  bool isLoadingCatalog() const { return _isLoadingCatalog; }
  bool isLoading() const { return _isLoading; }
  const std::optional<QString>& errorMessage() const { return _errorMessage; }
  bool showAlphabetFilters() const { return _showAlphabetFilters; }
  bool showWholesalePrice() const { return _showWholesalePrice; }
  bool serializedInventory() const { return _serializedInventory; }

  // The filters (no reload; `reloadCatalog` fetches from page 1 with them).
  void setSelectedCategoryId(Id categoryId);
  void setSelectedLetter(std::optional<QString> letter);
  void setCatalogSearch(QString keyword);

  // ---- Operations -------------------------------------------------------------------------------
  // Keeps the page, loads what the operation needs and the first catalogue page. Never fails: an
  // error is logged ("<controller>.init failed: ...") and ends in `errorMessage`.
  QCoro::Task<void> init(QPointer<QObject> context);
  // The catalogue from page 1, then refilled; errors reach the caller.
  QCoro::Task<void> reloadCatalog();
  // The first catalogue variant with this key, else the variant of the line with it, else none.
  std::optional<Variant> catalogVariantById(const QString& variantId) const;
  // A list showing the catalogue scrolled: the next page within 200 px of the end, not awaited.
  void onItemsScroll(double offset, double maxExtent);

  // ---- Rules (also for the tests) ---------------------------------------------------------------
  // Catalogue total less the lines in the category, within 0..total; none while the total is below 1.
  static std::optional<qint64> expectedRemaining(qint64 catalogTotal, qint64 linesInCategory);

 signals:
  void changed();

 protected:
  // What the operation's lines are: each line's key and variant (none when it has no variant).
  virtual void _forEachLine(const std::function<void(const QString& key, const Variant* variant)>& visit) const = 0;
  // Runs before the loads (the restock's default name); may throw.
  virtual void _prepareStart() {}
  // The operation's own load beside the settings and categories (the restock's suppliers).
  virtual QCoro::Task<void> _loadOperationData(QPointer<QObject> context);
  // The loads of the start (steps after `_prepareStart`); an operation with another order
  // overrides it.
  virtual QCoro::Task<void> _start(QPointer<QObject> context);
  // Stores a fetched page's kept variants: appended, or as the whole catalogue.
  virtual void _storeCatalogPage(QList<Variant> kept, bool append);

  QCoro::Task<void> _loadCounterSettings(QPointer<QObject> context);
  QCoro::Task<void> _loadCategories(QPointer<QObject> context);
  QCoro::Task<void> _reloadCatalogFromStart();
  QCoro::Task<void> _fetchCatalogPage(bool append);
  QCoro::Task<void> _fillCatalogIfNeeded();
  // After a line left the operation: the catalogue from page 1 (a failure is only logged).
  QCoro::Task<void> _returnToCatalog();
  std::optional<qint64> _expectedRemainingItems() const;
  qint64 _addedItemsMatchingApiCategory() const;
  std::optional<qint64> _apiCategoryId() const;
  static bool _matchesCategoryId(const Variant* variant, qint64 categoryId);
  // Drops every catalogue variant with this key (a variant becoming a line).
  void _removeFromCatalog(const QString& key);
  void _log(const QString& method, const std::exception_ptr& error) const;
  void _emitChanged() { emit changed(); }

  std::optional<QString> _errorMessage;
  bool _isLoading = false;

 private:
  const StockOperationTraits& _traits;
  QList<Variant> _catalogItems;
  QList<InventoryCategoryOption> _categories;
  bool _isLoadingCategories = false;
  Id _selectedCategoryId;
  std::optional<QString> _selectedLetter;
  QString _catalogSearch;
  int _catalogPage = 1;
  bool _catalogHasMore = true;
  qint64 _catalogTotal = 0;
  bool _isLoadingCatalog = false;
  bool _showAlphabetFilters = false;
  bool _showWholesalePrice = false;
  bool _serializedInventory = false;
  QPointer<QObject> _context;
  bool _closed = false;
};

}  // namespace tavoro
