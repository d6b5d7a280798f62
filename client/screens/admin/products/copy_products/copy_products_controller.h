#pragma once
// The state of the copy page ("/pos/products/copy"): the storages that can receive a copy, which
// of them may be chosen and whether the choice is fixed, the chosen destinations, the chosen
// products (or copy-all) and the copy request. The page leases it under
// `registrationTag(nextPageNumber())` ("copy-products-3"), so two open pages never share one.
//
// Products and storages are compared by the text form of their id. `changed()` tells the views
// that any value changed.
//
// The catalogue state (the store's Active products, by category and first letter, page by page)
// is loaded at start as the copy flow defines it, but the page shows no control for it.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/products/product_option_models.h"
#include "shared/models/product_models.h"

namespace tavoro {

class AuthState;

// The browsable catalogue the controller keeps (not presented by the page).
struct CopyProductsCatalogState {
  QList<Product> catalog;
  QList<ProductCategoryOption> categories;
  Id chosenCategoryId;
  std::optional<QString> letterFilter;
  bool letterFilterEnabled = false;
  QString keyword;  // always ""
  int page = 1;
  bool hasMore = true;
  bool initialLoading = false;
  bool loadingMore = false;
  bool categoriesLoading = false;
  std::optional<QString> errorText;
};

// Where the signed-in store stands, for the destination rules.
struct CopyProductsCurrentStore {
  std::optional<QString> storageId;  // "storage_id", else the nested storage's id; none when empty
  std::optional<QString> storeId;    // none without a store or an id
  std::optional<QString> storeName;  // trimmed and lower-cased; none without a store or name
};

class CopyProductsController : public QObject {
  Q_OBJECT
 public:
  inline static const QString defaultTitle = QStringLiteral("Copy Products");
  inline static const QString loadFailedText = QStringLiteral("Failed to load products");
  static constexpr int searchLimit = 50;
  static constexpr int catalogPageSize = 20;
  static constexpr double loadMoreDistance = 200;

  static QString registrationTag(int pageNumber);
  // A new number per page instance.
  static int nextPageNumber();

  explicit CopyProductsController(QObject* parent = nullptr);

  // The registry's close: detaches the catalogue's scroll hook; nothing answers afterwards.
  void onClose();
  bool isClosed() const { return _closed; }

  // ---- State ------------------------------------------------------------------------------------
  const QString& title() const { return _title; }
  const QList<ProductStorageOption>& storages() const { return _storages; }
  const QList<ProductStorageOption>& destinations() const { return _destinations; }
  const QList<Product>& selectedProducts() const { return _selected; }
  bool copyAll() const { return _copyAll; }
  bool excludePricing() const { return _excludePricing; }
  bool isSubmitting() const { return _submitting; }
  bool isLoadingStorages() const { return _storagesLoading; }
  const CopyProductsCatalogState& catalogState() const { return _catalog; }
  bool hasContext() const { return bool(_context); }

  // ---- Derived ----------------------------------------------------------------------------------
  QList<ProductStorageOption> destinationOptions() const;
  bool isDestinationLocked() const;
  bool canSubmit() const;
  // True when a selected product has the product's id (text form).
  bool isSelected(const Product& product) const;

  // ---- Operations -------------------------------------------------------------------------------
  // The page's first load, after its first frame: counter settings, categories and storages side
  // by side, then the first catalogue page. A failure is logged and sets the error text.
  QCoro::Task<void> init(QPointer<QObject> context);
  // Lists the storages, then drops destinations no longer offered and preselects a locked one.
  // Ignored while one runs; a failure propagates.
  QCoro::Task<void> loadStorages(QPointer<QObject> context);
  void setDestinations(QList<ProductStorageOption> destinations);
  // Turning copy-all on empties the selection.
  void setCopyAll(bool on);
  void setExcludePricing(bool on);
  // Adds an unselected product at the front (leaving the catalogue) or removes a selected one
  // (back to the catalogue's front). Turns copy-all off. A product without an id is ignored.
  void toggleProduct(const Product& product);
  void removeSelected(const Product& product);
  // The new product takes the old one's place in the selection.
  void replaceSelected(const Product& oldProduct, const Product& newProduct);
  // The pickers' search: the first 50 Active products by name for the trimmed query.
  QCoro::Task<QList<Product>> searchProducts(QPointer<QObject> context, QString query);
  // Sends the copy. False without a context, when it cannot be submitted (also while one runs) or
  // when the reply carries no copied count; any count, 0 too, is success. A failure propagates.
  QCoro::Task<bool> submit();

  // The catalogue list's scroll: asks the next page within 200 px of the end.
  void onItemsScroll(double offset, double maxExtent);

  // ---- Rules (also for the tests) ---------------------------------------------------------------
  static CopyProductsCurrentStore currentStoreOf(const AuthState* auth);
  static QList<ProductStorageOption> destinationOptionsFor(const QList<ProductStorageOption>& storages,
                                                           const CopyProductsCurrentStore& current);
  static bool destinationLockedFor(const QList<ProductStorageOption>& options, int accessibleStoreCount);
  static QString titleFor(const QList<ProductStorageOption>& destinations);
  // The body of the pickers' product search.
  static Json productSearchBody(const QString& query);
  // The body of a catalogue page.
  static Json catalogPageBody(const CopyProductsCatalogState& state);

 signals:
  void changed();

 private:
  void _syncTitle();
  void _pruneInvalidDestinations();
  void _applySingleDestinationDefault();
  std::optional<QString> _currentStoreStorageId() const;
  QCoro::Task<void> _loadCounterSettings(QPointer<QObject> context);
  QCoro::Task<void> _loadCategories(QPointer<QObject> context);
  QCoro::Task<void> _reloadCatalogFromStart();
  QCoro::Task<void> _loadCatalogPage(bool loadMore = false);
  QCoro::Task<void> _loadMoreCatalog();
  void _emitChanged() { emit changed(); }

  QString _title = defaultTitle;
  QList<ProductStorageOption> _storages;
  QList<ProductStorageOption> _destinations;
  QList<Product> _selected;
  bool _copyAll = false;
  bool _excludePricing = false;
  bool _submitting = false;
  bool _storagesLoading = false;
  CopyProductsCatalogState _catalog;
  QPointer<QObject> _context;
  bool _closed = false;
};

}  // namespace tavoro
