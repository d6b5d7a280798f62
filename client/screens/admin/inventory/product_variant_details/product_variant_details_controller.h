// The state of one variant's stock details: the variant, the store's two counter settings that
// gate its views, its stock lots, serial numbers and movements (pages of 20, in the server's
// order), its units, the unit stock quantities are shown in, and the busy flags of the edits.
// One instance per host (the variant page, the inventory sidebar), registered in the `Locator`
// under a tag unique to that host; the host removes it when it closes, after which running work
// stops touching the state. Every change emits `changed()`.
//
// The variant id reaches request paths only as a positive whole number: any other id asks the
// server nothing and reads "Variant not found".
#pragma once

#include "shared/helpers/stock_unit_helper.h"
#include "screens/admin/inventory/variant_stock_details_rules.h"
#include "screens/admin/variant_page/variant_page_controller.h"
#include "screens/admin/inventory/product_variant_details/variant_paged_list.h"
#include "shared/models/inventory_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/stock_models.h"
#include "shared/models/variant_models.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class ProductVariantDetailsController : public VariantPageController {
  Q_OBJECT
 public:
  using Tab = ProductVariantDetailsTab;

  static constexpr int pageSize = 20;
  // The walk over further stock pages stops after this many.
  static constexpr int maxFurtherStockPages = 50;

  explicit ProductVariantDetailsController(Id variantId, QObject* parent = nullptr);

  // The registry tags of the two hosts: "variant-details-" / "inventory-variant-sidebar-" + the
  // variant id + "-" + the host's identity.
  static QString pageTag(const QString& variantId, const QString& identity);

  const Id& variantId() const { return _variantId; }
  // The id requests use: the route's id as a positive whole number; none otherwise.
  const std::optional<qint64>& requestId() const { return _requestId; }
  // The last load failed (as opposed to finding no variant).
  bool loadFailed() const { return _errorMessage == kLoadFailedMessage; }
  static inline const QString kLoadFailedMessage = kLoadFailed;
  bool showWholesalePrice() const { return _showWholesalePrice; }
  bool serializedInventory() const { return _serializedInventory; }

  const QList<ProductStockEntry>& stocks() const { return _stocks->items(); }
  // The lineage of `stocks()`: kept while pages are appended to it, renewed on any other change.
  quint64 stocksIdentity() const { return _stocks->itemsIdentity(); }
  qint64 stocksTotal() const { return _stocks->total(); }
  // The page a further load asks for.
  int stocksPage() const { return _stocks->nextPage(); }
  bool hasMoreStocks() const { return _stocks->hasMore(); }
  bool isLoadingStocks() const { return _stocks->isLoading(); }
  bool isLoadingMoreStocks() const { return _stocks->isLoadingMore(); }

  const QList<StockSerialNumberEntry>& serialNumbers() const { return _serialNumbers->items(); }
  qint64 serialNumbersTotal() const { return _serialNumbers->total(); }
  int serialNumbersPage() const { return _serialNumbers->nextPage(); }
  bool hasMoreSerialNumbers() const { return _serialNumbers->hasMore(); }
  bool isLoadingSerialNumbers() const { return _serialNumbers->isLoading(); }
  bool isLoadingMoreSerialNumbers() const { return _serialNumbers->isLoadingMore(); }

  const QList<InventoryMovementListItem>& movements() const { return _movements->items(); }
  // The lineage of `movements()`, as `stocksIdentity()` is of the stocks.
  quint64 movementsIdentity() const { return _movements->itemsIdentity(); }
  int movementsPage() const { return _movements->nextPage(); }
  bool hasMoreMovements() const { return _movements->hasMore(); }
  bool isLoadingMovements() const { return _movements->isLoading(); }
  bool isLoadingMoreMovements() const { return _movements->isLoadingMore(); }


  bool isSavingVariant() const { return _isSavingVariant; }
  bool isSavingUnitPrice() const { return _isSavingUnitPrice; }
  bool isAddingSerialNumbers() const { return _isAddingSerialNumbers; }

  // ---- Display unit -----------------------------------------------------------------------
  const OptionalUnitRef& stockDisplayUnit() const { return _stockDisplayUnit; }
  OptionalUnitRef stockBaseUnit() const;
  Id baseUnitId() const;
  // The chosen unit, else the base unit.
  OptionalUnitRef effectiveStockDisplayUnit() const;
  std::vector<StockUnitRef> stockDisplayUnitOptions() const;
  // Some unit converts with a usable quantity and more than one unit can be chosen.
  bool canChangeStockDisplayUnit() const;
  // The base units in one display unit; 1 when quantities show unchanged (no unit, no usable
  // conversion, or one within 1e-12 of 1). Views that convert many quantities ask once.
  double stockDisplayDivisor() const;
  // A base quantity in the display unit, and with the unit's label ("2.5 box(s)").
  double toStockDisplayQuantity(double baseQuantity) const;
  QString formatStockDisplayQuantity(double baseQuantity) const;
  // Shows stock in `unit` (none: back to the base unit).
  void setStockDisplayUnit(OptionalUnitRef unit);

  // Over the loaded lots: the sum of max(quantity, initial quantity), and of `serialRoom`.
  qint64 totalStockQuantity() const;
  qint64 missingSerialNumberCount() const;
  // "serialized_inventory" on, every stock page loaded, and at least one unit without a serial.
  bool canAddSerialNumbers() const;

  // ---- Loads ------------------------------------------------------------------------------
  // Keeps the context and starts a new load of the variant, the counter settings and the first
  // page of stock lots (every call reloads; only the newest load's answers are applied).
  void init(QWidget* context);
  // Starts what the tab needs the first time it is shown.
  void loadTab(Tab tab);
  QCoro::Task<void> ensureAllStocksLoaded();
  QCoro::Task<void> loadMoreStocks();
  QCoro::Task<void> reloadStocks();
  QCoro::Task<void> loadMoreSerialNumbers();
  QCoro::Task<void> loadMoreMovements();
  QCoro::Task<void> reloadMovements();

  // ---- Writes -----------------------------------------------------------------------------
  // PATCHes the variant with the fields (prices as typed). True once an answer brought
  // the variant back ("Variant updated"); false otherwise ("Failed to update variant"), also while
  // another field edit runs.
  QCoro::Task<bool> patchField(Json fields);
  // PATCHes one unit's prices (as typed); "Unit prices updated" or "Failed to update unit
  // prices".
  QCoro::Task<bool> updateUnitPrice(Id unitId, Json prices);
  // The upload itself (also the picker's result); nothing while one runs.
  QCoro::Task<void> uploadImage(QByteArray bytes, QString fileName);
  // Opens the unit conversion picker without the conversions already on the variant and attaches
  // the chosen one ("Unit conversion added"); nothing while a unit change runs.
  QCoro::Task<void> pickAndAddUnitConversion(QPointer<QWidget> context);
  // Records serial numbers on the lot (or on the variant without one). True once the server
  // accepted them; then the serials, the first stock page and every further one are reloaded and
  // "N serial number(s) added" is toasted. False without a context, for an empty list, while an
  // add runs, or when the request failed (the REST client has toasted it).
  QCoro::Task<bool> addSerialNumbers(QStringList serialNumbers, Id stockId = Id());
  // The display-unit picker ("No other units available" with one choice or none).
  QCoro::Task<void> pickStockDisplayUnit(QPointer<QWidget> context);

 private:
  // The route's requests and texts for the shared parts.
  static VariantPageCalls _calls(ProductVariantDetailsController* self);
  // Only a positive whole number reaches a request path.
  bool _canSend() const override { return _requestId.has_value(); }
  void _defaultUnitChanged() override;
  void _unitsLoaded() override { _ensureDefaultStockDisplayUnit(); }
  // After a refresh: what the visited tabs had loaded (the first page of each list).
  QCoro::Task<void> _reloadTabs(QSet<Tab> had) override;

  bool _gone(const QPointer<ProductVariantDetailsController>& self) const { return !self || _closed; }
  Id _pathId() const;
  // A list's first page again (`loadMore`: its next page) for the tab that shows it; nothing
  // without a page, once closed, without a usable id or while the list loads.
  template <typename T>
  QCoro::Task<void> _loadPage(VariantPagedList<T>* list, Tab tab, bool loadMore);
  QCoro::Task<void> _loadStocks(bool loadMore) { return _loadPage(_stocks, Tab::stocks, loadMore); }
  QCoro::Task<void> _loadSerialNumbers(bool loadMore);
  QCoro::Task<void> _loadMovements(bool loadMore) { return _loadPage(_movements, Tab::movements, loadMore); }
  template <typename T>
  VariantPagedList<T>* _pagedList(typename VariantPagedList<T>::Fetch fetch);
  QCoro::Task<void> _loadSerialNumbersTab();
  void _ensureDefaultStockDisplayUnit();

  Id _variantId;
  std::optional<qint64> _requestId;
  bool _showWholesalePrice = false;
  bool _serializedInventory = false;

  // One list engine per paged tab; their changes are the controller's.
  VariantPagedList<ProductStockEntry>* _stocks;
  VariantPagedList<StockSerialNumberEntry>* _serialNumbers;
  VariantPagedList<InventoryMovementListItem>* _movements;

  OptionalUnitRef _stockDisplayUnit;

  bool _isSavingVariant = false;
  bool _isSavingUnitPrice = false;
  bool _isAddingSerialNumbers = false;
};

}  // namespace tavoro
