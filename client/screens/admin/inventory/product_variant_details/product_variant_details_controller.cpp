#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"
#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/widgets/add_inventory_unit_conversion_dialog.h"
#include "shared/helpers/variant_details_rules.h"
#include "shared/services/session_api.h"
#include "widgets/shared/forms/search_picker_sheet.h"

#include <cmath>

namespace tavoro {

namespace {

Json variantDetailsPageBody(int page) {
  return Json{{"page", page}, {"limit", ProductVariantDetailsController::pageSize}};
}

// The route's id as a positive whole number, else none.
std::optional<qint64> variantDetailsRequestId(const Id& id) {
  const std::optional<qint64> normalised = InventoryApi::_asVariantId(id);
  if (!normalised || *normalised <= 0) return std::nullopt;
  return normalised;
}

// The variant's attached unit conversions (one page of 100 by id); a failed read throws.
QCoro::Task<QList<VariantUnit>> inventoryVariantUnits(QPointer<QObject> context, Id variantId) {
  Json body{{"keyword", ""}, {"page", 1}, {"limit", 100}, {"sort_by", "id"}, {"order_by", "ASC"},
            {"filters", Json::object()}};
  const auto page =
      co_await InventoryApi::searchVariantUnits(std::move(context), std::move(variantId), std::move(body));
  co_return page.data.value_or(QList<VariantUnit>());
}

}  // namespace

ProductVariantDetailsController::ProductVariantDetailsController(Id variantId, QObject* parent)
    : VariantPageController(_calls(this), parent),
      _variantId(std::move(variantId)),
      _requestId(variantDetailsRequestId(_variantId)),
      _stocks(_pagedList<ProductStockEntry>([this](QPointer<QObject> context, Json body) {
        return InventoryApi::searchVariantStocks(std::move(context), _pathId(), std::move(body));
      })),
      _serialNumbers(_pagedList<StockSerialNumberEntry>([this](QPointer<QObject> context, Json body) {
        return InventoryApi::searchVariantSerialNumbers(std::move(context), _pathId(), std::move(body));
      })),
      _movements(_pagedList<InventoryMovementListItem>([this](QPointer<QObject> context, Json body) {
        return InventoryApi::searchVariantMovements(std::move(context), _pathId(), std::move(body));
      })) {}

template <typename T>
VariantPagedList<T>* ProductVariantDetailsController::_pagedList(typename VariantPagedList<T>::Fetch fetch) {
  auto* list = new VariantPagedList<T>(std::move(fetch), [this] { return _closed; }, this);
  connect(list, &PaginatedListControllerBase::itemsChanged, this, &ProductVariantDetailsController::changed);
  connect(list, &PaginatedListControllerBase::loadingChanged, this, &ProductVariantDetailsController::changed);
  return list;
}

VariantPageCalls ProductVariantDetailsController::_calls(ProductVariantDetailsController* self) {
  VariantPageCalls calls;
  // Loads overlap (one per theme or window change). The variant, the counter settings and the
  // first stock page are read together; when one fails nothing is taken (the REST client has
  // toasted; the variant read is silent: the page's message tells it) and what was shown stays.
  calls.record.read = [self](QPointer<QObject> context) -> QCoro::Task<VariantRecordRead> {
    // The first stock page comes with this load: no next page is asked for until it is there.
    self->_loadedTabs.remove(Tab::stocks);
    QCoro::Task<std::optional<Variant>> variantRead = InventoryApi::getProductVariantById(context, self->_pathId());
    QCoro::Task<CounterSettings> settingsRead = StoreBootstrapApi::getCounterSettings(context);
    QCoro::Task<PaginationResponse<ProductStockEntry>> stocksRead =
        InventoryApi::searchVariantStocks(context, self->_pathId(), variantDetailsPageBody(1));
    VariantRecordRead read;
    std::optional<Variant> loaded;
    try {
      loaded = co_await std::move(variantRead);
    } catch (...) {
      logCaught(QStringLiteral("reading the variant"));
      read.failed = true;
    }
    CounterSettings settings;
    std::optional<PaginationResponse<ProductStockEntry>> stocks;
    try {
      settings = co_await std::move(settingsRead);
    } catch (...) {
      logCaught(QStringLiteral("reading the counter settings"));
      read.failed = true;
    }
    try {
      stocks = co_await std::move(stocksRead);
    } catch (...) {
      logCaught(QStringLiteral("reading the variant's first stock page"));
      read.failed = true;
    }
    if (read.failed) co_return read;
    const bool found = loaded.has_value();
    read.variant = std::move(loaded);
    read.apply = [self, settings, found, stocks = std::move(*stocks)]() mutable {
      self->_showWholesalePrice = settings.showWholesalePrice;
      self->_serializedInventory = settings.serializedInventory;
      if (found) self->_ensureDefaultStockDisplayUnit();
      // Overtakes a stock page asked meanwhile.
      self->_stocks->takeFirstPage(std::move(stocks));
      self->_loadedTabs.insert(Tab::stocks);
      runDetached(self->loadUnitConversions(false), QStringLiteral("loading a variant's units"));
    };
    co_return read;
  };
  VariantUnitCalls& units = calls.units;
  units.load = [self](QPointer<QObject> context) { return inventoryVariantUnits(std::move(context), self->_pathId()); };
  units.create = [self](QPointer<QObject> context, Id conversionId) {
    return InventoryApi::createVariantUnit(std::move(context), self->_pathId(), std::move(conversionId));
  };
  units.remove = [self](QPointer<QObject> context, Id unitId) {
    return InventoryApi::deleteVariantUnit(std::move(context), self->_pathId(), std::move(unitId));
  };
  units.makeDefault = [self](QPointer<QObject> context, Id unitId) {
    return InventoryApi::setDefaultVariantUnit(std::move(context), self->_pathId(), std::move(unitId));
  };
  units.withDefault = [](QList<VariantUnit> rows, const Id& unitId) {
    return variantUnitsWithDefault(std::move(rows), unitId);
  };
  units.sameUnit = [](const Id& listed, const Id& named) { return listed == named; };
  units.loadFailed = QStringLiteral("Failed to load unit conversions");
  calls.picture.upload = [self](QPointer<QObject> context, QByteArray bytes, QString fileName) {
    return variantPictureSent(
        InventoryApi::uploadVariantImage(std::move(context), self->_pathId(), std::move(bytes), std::move(fileName)));
  };
  // The host's page, whichever view asked; without a usable id nothing is sent.
  calls.picture.requestContext = [self](QPointer<QObject>) {
    return self->_requestId ? QPointer<QObject>(self->_context.data()) : QPointer<QObject>();
  };
  calls.picture.reload = [self] { return self->readVariant(); };
  calls.unitAdded = QStringLiteral("Unit conversion added");
  return calls;
}

QString ProductVariantDetailsController::pageTag(const QString& variantId, const QString& identity) {
  return registryTag(variantId, identity);
}

Id ProductVariantDetailsController::_pathId() const { return _requestId ? Id::ofInteger(*_requestId) : Id(); }

// ---- Display unit ---------------------------------------------------------------------------

OptionalUnitRef ProductVariantDetailsController::stockBaseUnit() const {
  return variantStockBaseUnit(_variant, _units->units());
}

Id ProductVariantDetailsController::baseUnitId() const { return variantStockBaseUnitId(_variant, _units->units()); }

OptionalUnitRef ProductVariantDetailsController::effectiveStockDisplayUnit() const {
  return _stockDisplayUnit ? _stockDisplayUnit : stockBaseUnit();
}

std::vector<StockUnitRef> ProductVariantDetailsController::stockDisplayUnitOptions() const {
  return variantStockDisplayUnitOptions(_variant, _units->units());
}

bool ProductVariantDetailsController::canChangeStockDisplayUnit() const {
  return shouldShowStockUnitConversions(variantUnitsVector(_units->units())) && stockDisplayUnitOptions().size() > 1;
}

double ProductVariantDetailsController::stockDisplayDivisor() const {
  const OptionalUnitRef target = effectiveStockDisplayUnit();
  if (!target) return 1;
  // What `convertBaseQuantityToUnit` divides by.
  const double factor = convertStockInQuantityToBase(stockBaseUnit(), baseUnitId(), target, target->id,
                                                     variantUnitsVector(_units->units()), 1);
  return factor > 0 && std::abs(factor - 1) > 1e-12 ? factor : 1;
}

double ProductVariantDetailsController::toStockDisplayQuantity(double baseQuantity) const {
  const double divisor = stockDisplayDivisor();
  return divisor == 1 ? baseQuantity : baseQuantity / divisor;
}

QString ProductVariantDetailsController::formatStockDisplayQuantity(double baseQuantity) const {
  return formatQuantityWithUnit(effectiveStockDisplayUnit(), toStockDisplayQuantity(baseQuantity));
}

void ProductVariantDetailsController::setStockDisplayUnit(OptionalUnitRef unit) {
  _stockDisplayUnit = std::move(unit);
  emit changed();
}

void ProductVariantDetailsController::_ensureDefaultStockDisplayUnit() {
  if (_stockDisplayUnit) return;
  // Only once the units are known: a unit settled from the base alone, before the units came,
  // would keep a default box unit from ever being the starting one.
  const bool unitsKnown = _loadedTabs.contains(Tab::units) || !_units->units().isEmpty() ||
                          (_variant && _variant->variantUnits && !_variant->variantUnits->empty());
  if (!unitsKnown) return;
  _stockDisplayUnit = variantStockDefaultDisplayUnit(_variant, _units->units());
}

qint64 ProductVariantDetailsController::totalStockQuantity() const { return variantStockTotalQuantity(_stocks->items()); }

qint64 ProductVariantDetailsController::missingSerialNumberCount() const { return variantStockMissingSerials(_stocks->items()); }

bool ProductVariantDetailsController::canAddSerialNumbers() const {
  return _serializedInventory && !_stocks->hasMore() && missingSerialNumberCount() >= 1;
}

// ---- Loads ----------------------------------------------------------------------------------

void ProductVariantDetailsController::init(QWidget* context) {
  _context = context;
  runDetached(readVariant(), QStringLiteral("loading a variant's stock details"));
}

void ProductVariantDetailsController::loadTab(Tab tab) {
  switch (tab) {
    case Tab::details:
      _loadedTabs.insert(Tab::details);
      return;
    case Tab::prices:
    case Tab::units:
      runDetached(loadUnitConversions(false), QStringLiteral("loading a variant's units"));
      return;
    case Tab::stocks:
      runDetached(
          [](QPointer<ProductVariantDetailsController> self) -> QCoro::Task<void> {
            if (!self) co_return;
            // A main load under way brings the first page itself.
            if (!self->_loadedTabs.contains(Tab::stocks) && !self->_isLoading) co_await self->_loadStocks(false);
            if (self) co_await self->loadUnitConversions(false);
          }(QPointer<ProductVariantDetailsController>(this)),
          QStringLiteral("loading a variant's stock lots"));
      return;
    case Tab::serialNumbers:
      if (_serializedInventory && !_loadedTabs.contains(Tab::serialNumbers))
        runDetached(_loadSerialNumbersTab(), QStringLiteral("loading a variant's serial numbers"));
      return;
    case Tab::movements:
      if (!_loadedTabs.contains(Tab::movements))
        runDetached(_loadMovements(false), QStringLiteral("loading a variant's movements"));
      return;
  }
}

QCoro::Task<void> ProductVariantDetailsController::_loadSerialNumbersTab() {
  QPointer<ProductVariantDetailsController> self{this};
  co_await _loadSerialNumbers(false);
  if (_gone(self)) co_return;
  co_await ensureAllStocksLoaded();
}

template <typename T>
QCoro::Task<void> ProductVariantDetailsController::_loadPage(VariantPagedList<T>* list, Tab tab, bool loadMore) {
  QPointer<ProductVariantDetailsController> self{this};
  if (!_context || _closed || !_requestId || list->isLoading() || list->isLoadingMore()) co_return;
  // A next page only follows a first page that is there (not one that is being replaced).
  if (loadMore) {
    if (_loadedTabs.contains(tab)) co_await list->loadNext(_context.data());
    co_return;
  }
  // The list starts afresh: until a page arrives the tab counts as not loaded.
  _loadedTabs.remove(tab);
  const bool arrived = co_await list->reload(_context.data());
  if (_gone(self) || !arrived) co_return;
  _loadedTabs.insert(tab);
  emit changed();
}

QCoro::Task<void> ProductVariantDetailsController::_loadSerialNumbers(bool loadMore) {
  if (_serializedInventory) co_await _loadPage(_serialNumbers, Tab::serialNumbers, loadMore);
}

QCoro::Task<void> ProductVariantDetailsController::ensureAllStocksLoaded() {
  QPointer<ProductVariantDetailsController> self{this};
  for (int pass = 0; pass < maxFurtherStockPages && !_gone(self) && _stocks->hasMore(); ++pass) {
    const qsizetype before = _stocks->items().size();
    co_await _loadStocks(true);
    if (_gone(self) || _stocks->items().size() == before) co_return;
  }
}

QCoro::Task<void> ProductVariantDetailsController::loadMoreStocks() { co_await _loadStocks(true); }

QCoro::Task<void> ProductVariantDetailsController::reloadStocks() { co_await _loadStocks(false); }

QCoro::Task<void> ProductVariantDetailsController::loadMoreSerialNumbers() { co_await _loadSerialNumbers(true); }

QCoro::Task<void> ProductVariantDetailsController::loadMoreMovements() { co_await _loadMovements(true); }

QCoro::Task<void> ProductVariantDetailsController::reloadMovements() { co_await _loadMovements(false); }

QCoro::Task<void> ProductVariantDetailsController::_reloadTabs(QSet<Tab> had) {
  QPointer<ProductVariantDetailsController> self{this};
  if (had.contains(Tab::units)) co_await loadUnitConversions(true);
  if (_gone(self)) co_return;
  if (had.contains(Tab::serialNumbers) && _serializedInventory) co_await _loadSerialNumbers(false);
  if (_gone(self)) co_return;
  if (had.contains(Tab::movements)) co_await _loadMovements(false);
}

// ---- Writes ---------------------------------------------------------------------------------

QCoro::Task<bool> ProductVariantDetailsController::patchField(Json fields) {
  QPointer<ProductVariantDetailsController> self{this};
  if (!_context || _closed || _isSavingVariant) co_return false;
  _isSavingVariant = true;
  emit changed();
  std::optional<Variant> answer;
  if (_requestId) {
    try {
      answer = co_await InventoryApi::patchVariant(_context.data(), _pathId(),
                                                   std::move(fields));
    } catch (...) {
      logCaught(QStringLiteral("ProductVariantDetailsController::patchField"));
      // The REST client has toasted the refusal.
    }
  }
  if (_gone(self)) co_return false;
  _isSavingVariant = false;
  if (!answer) {
    UserMessages::error(QStringLiteral("Failed to update variant"));
    emit changed();
    co_return false;
  }
  _variant = mergePatchedVariant(*answer, _variant);
  UserMessages::normal(QStringLiteral("Variant updated"));
  emit changed();
  co_return true;
}

QCoro::Task<bool> ProductVariantDetailsController::updateUnitPrice(Id unitId, Json prices) {
  QPointer<ProductVariantDetailsController> self{this};
  if (!_context || _closed || _isSavingUnitPrice) co_return false;
  _isSavingUnitPrice = true;
  emit changed();
  std::optional<VariantUnit> answer;
  if (_requestId) {
    try {
      answer = co_await InventoryApi::updateVariantUnitPrice(_context.data(), _pathId(), unitId,
                                                             std::move(prices));
    } catch (...) {
      logCaught(QStringLiteral("ProductVariantDetailsController::updateUnitPrice"));
    }
  }
  if (_gone(self)) co_return false;
  _isSavingUnitPrice = false;
  if (!answer) {
    UserMessages::error(QStringLiteral("Failed to update unit prices"));
    emit changed();
    co_return false;
  }
  _units->replace(variantUnitsWithPriceAnswer(_units->units(), unitId, *answer));
  UserMessages::normal(QStringLiteral("Unit prices updated"));
  emit changed();
  co_return true;
}

QCoro::Task<void> ProductVariantDetailsController::uploadImage(QByteArray bytes, QString fileName) {
  co_await _picture->upload(QPointer<QObject>(_context.data()), std::move(bytes), std::move(fileName));
}

QCoro::Task<void> ProductVariantDetailsController::pickAndAddUnitConversion(QPointer<QWidget> context) {
  co_await _pickAndAttach(std::move(context), &AddInventoryUnitConversionDialog::show);
}

void ProductVariantDetailsController::_defaultUnitChanged() {
  _stockDisplayUnit.reset();
  _ensureDefaultStockDisplayUnit();
}

QCoro::Task<bool> ProductVariantDetailsController::addSerialNumbers(QStringList serialNumbers, Id stockId) {
  QPointer<ProductVariantDetailsController> self{this};
  if (!_context || _closed || !_requestId || serialNumbers.isEmpty() || _isAddingSerialNumbers) co_return false;
  _isAddingSerialNumbers = true;
  emit changed();
  std::optional<qint64> created;
  bool failed = false;
  try {
    created = co_await InventoryApi::addVariantSerialNumbers(_context.data(), _pathId(), std::move(serialNumbers),
                                                             std::move(stockId));
  } catch (...) {
    logCaught(QStringLiteral("ProductVariantDetailsController::addSerialNumbers"));
    // The REST client has toasted the refusal.
    failed = true;
  }
  if (_gone(self)) co_return false;
  if (failed || !created) {
    _isAddingSerialNumbers = false;
    emit changed();
    co_return false;
  }
  co_await _loadSerialNumbers(false);
  if (_gone(self)) co_return false;
  co_await _loadStocks(false);
  if (_gone(self)) co_return false;
  co_await ensureAllStocksLoaded();
  if (_gone(self)) co_return false;
  UserMessages::normal(serialNumbersAddedText(*created));
  _isAddingSerialNumbers = false;
  emit changed();
  co_return true;
}

QCoro::Task<void> ProductVariantDetailsController::pickStockDisplayUnit(QPointer<QWidget> context) {
  QPointer<ProductVariantDetailsController> self{this};
  co_await loadUnitConversions(false);
  if (_gone(self) || !context) co_return;
  const std::vector<StockUnitRef> options = stockDisplayUnitOptions();
  if (options.size() <= 1) {
    UserMessages::normal(QStringLiteral("No other units available"));
    co_return;
  }
  SearchPickerOptions<StockUnitRef> picker;
  picker.items = QList<StockUnitRef>(options.begin(), options.end());
  picker.labelOf = [](const StockUnitRef& unit) { return unit.displayLabel(); };
  picker.title = QStringLiteral("Display Unit");
  picker.hint = QStringLiteral("Search units...");
  picker.selected = effectiveStockDisplayUnit();
  picker.showSearch = options.size() > 6;
  const std::optional<StockUnitRef> picked = co_await SearchPickerSheet::show<StockUnitRef>(context, std::move(picker));
  if (_gone(self) || !picked) co_return;
  setStockDisplayUnit(*picked);
}

}  // namespace tavoro
