/*
 * Supplies the variant page's base controller with the calls it runs on and adds the stock figures
 * in a chosen display unit. The constructor hands over a table of callbacks, each of which puts
 * the variant's normalised id into its request. A record read fetches the variant, the counter
 * settings and the first stock page together, and its apply step then stores them and starts the
 * unit load. The quantity methods work from the loaded stock rows and units, so their results
 * change as those arrive.
 */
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
  // Zero and negative ids are refused here, so a _requestId that is set is above 0.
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
  // An answer without data counts as a variant with no units, not as a failure.
  co_return page.data.value_or(QList<VariantUnit>());
}

}  // namespace

// _calls(this) runs before this class's own members exist, so it may only store the pointer in
// callbacks and must not read a field. _requestId is computed from _variantId, which therefore has
// to be declared before it.
ProductVariantDetailsController::ProductVariantDetailsController(Id variantId, QObject* parent)
    : VariantPageController(_calls(this), parent),
      _variantId(std::move(variantId)),
      _requestId(variantDetailsRequestId(_variantId)) {}

// Builds the callback table for the base class. The callbacks ask for _pathId() when they run and
// not while the table is built, because the id is not yet set at that point. They hold a plain
// pointer to the controller.
VariantPageCalls ProductVariantDetailsController::_calls(ProductVariantDetailsController* self) {
  VariantPageCalls calls;
  // Loads overlap (one per theme or window change). The variant, the counter settings and the
  // first stock page are read together; when one fails nothing is taken (the REST client has
  // toasted; the variant read is silent: the page's message tells it) and what was shown stays.
  calls.record.read = [self](QPointer<QObject> context) -> QCoro::Task<VariantRecordRead> {
    // The first stock page comes with this load: no next page is asked for until it is there.
    self->_loadedTabs.remove(Tab::stocks);
    // A QCoro task starts as soon as it is called, so all three requests are under way before the
    // first is awaited. Awaiting each call directly would run them one after the other.
    QCoro::Task<std::optional<Variant>> variantRead = InventoryApi::getProductVariantById(context, self->_pathId());
    QCoro::Task<CounterSettings> settingsRead = StoreBootstrapApi::getCounterSettings(context);
    QCoro::Task<PaginationResponse<ProductStockEntry>> stocksRead =
        InventoryApi::searchVariantStocks(context, self->_pathId(), variantDetailsPageBody(1));
    VariantRecordRead read;
    std::optional<Variant> loaded;
    // Each read has its own try block, so one failure does not keep the others from being awaited
    // and every failure is logged under its own name.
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
    // Past this line no read has thrown, so stocks holds a value and can be dereferenced below. A
    // failed read returns without an apply step.
    if (read.failed) co_return read;
    read.variant = std::move(loaded);
    // The fields are set in this step and not during the read, so the settings and the stock page
    // change together. The lambda is mutable because it gives its stock page away, which makes it
    // good for one run.
    read.apply = [self, settings, stocks = std::move(*stocks)]() mutable {
      self->_showWholesalePrice = settings.showWholesalePrice;
      self->_serializedInventory = settings.serializedInventory;
      // Overtakes a stock page asked meanwhile.
      self->_stocks->takeFirstPage(std::move(stocks));
      // Restores the mark taken off at the start of the read, now that the first page is in place.
      self->_loadedTabs.insert(Tab::stocks);
      // Detached, so the record does not wait for the units; they arrive later and are logged
      // under their own text.
      runDetached(self->loadUnitConversions(false), QStringLiteral("loading a variant's units"));
    };
    co_return read;
  };
  VariantUnitCalls& units = calls.units;
  // The page helper above reads at most 100 units, so the list given here is not longer than that.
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
  VariantStockCalls stocks;
  stocks.stocks = [self](QPointer<QObject> context, Json body) {
    return InventoryApi::searchVariantStocks(std::move(context), self->_pathId(), std::move(body));
  };
  stocks.serialNumbers = [self](QPointer<QObject> context, Json body) {
    return InventoryApi::searchVariantSerialNumbers(std::move(context), self->_pathId(), std::move(body));
  };
  stocks.movements = [self](QPointer<QObject> context, Json body) {
    return InventoryApi::searchVariantMovements(std::move(context), self->_pathId(), std::move(body));
  };
  stocks.addSerials = [self](QPointer<QObject> context, QStringList serials, Id stockId) {
    return InventoryApi::addVariantSerialNumbers(std::move(context), self->_pathId(), std::move(serials),
                                                 std::move(stockId));
  };
  stocks.addedText = &serialNumbersAddedText;
  calls.stocks = std::move(stocks);
  calls.fields.send = [self](QPointer<QObject> context, Json fields) -> QCoro::Task<VariantFieldSave> {
    QCoro::Task<std::optional<Variant>> patching = InventoryApi::patchVariant(std::move(context), self->_pathId(), std::move(fields));
    std::optional<Variant> answer = co_await std::move(patching);
    // An answer without a variant is reported as not saved. The flag is read before the answer is
    // moved into the result.
    const bool saved = answer.has_value();
    co_return VariantFieldSave{saved, std::move(answer)};
  };
  calls.fields.takeAnswer = &mergePatchedVariant;
  calls.fields.updated = QStringLiteral("Variant updated");
  calls.fields.failed = QStringLiteral("Failed to update variant");
  VariantUnitPriceCalls prices;
  prices.send = [self](QPointer<QObject> context, Id unitId, Json body) {
    return InventoryApi::updateVariantUnitPrice(std::move(context), self->_pathId(), std::move(unitId), std::move(body));
  };
  prices.take = &variantUnitsWithPriceAnswer;
  calls.unitPrices = std::move(prices);
  VariantDisplayUnitCalls displayUnit;
  displayUnit.base = &variantStockBaseUnit;
  displayUnit.initial = [self](const std::optional<Variant>& variant, const QList<VariantUnit>& rows) -> OptionalUnitRef {
    // Only once the units are known: a unit settled from the base alone, before the units came,
    // would keep a default box unit from ever being the starting one.
    const bool unitsKnown = self->_loadedTabs.contains(Tab::units) || !rows.isEmpty() ||
                            (variant && variant->variantUnits && !variant->variantUnits->empty());
    return unitsKnown ? variantStockDefaultDisplayUnit(variant, rows) : OptionalUnitRef();
  };
  calls.displayUnit = std::move(displayUnit);
  return calls;
}

QString ProductVariantDetailsController::pageTag(const QString& variantId, const QString& identity) {
  return registryTag(variantId, identity);
}

// The requests use the normalised number and not the route's id as it came; without a usable one
// they get an empty id.
Id ProductVariantDetailsController::_pathId() const { return _requestId ? Id::ofInteger(*_requestId) : Id(); }

// ---- Display unit ---------------------------------------------------------------------------

Id ProductVariantDetailsController::baseUnitId() const { return variantStockBaseUnitId(_variant, _units->units()); }

std::vector<StockUnitRef> ProductVariantDetailsController::stockDisplayUnitOptions() const {
  return variantStockDisplayUnitOptions(_variant, _units->units());
}

bool ProductVariantDetailsController::canChangeStockDisplayUnit() const {
  // Both are needed: conversions worth showing, and at least two units to choose between.
  return shouldShowStockUnitConversions(variantUnitsVector(_units->units())) && stockDisplayUnitOptions().size() > 1;
}

// How many base units make one display unit. It falls back to 1, which leaves quantities as they
// are.
double ProductVariantDetailsController::stockDisplayDivisor() const {
  const OptionalUnitRef target = effectiveStockDisplayUnit();
  if (!target) return 1;
  // What `convertBaseQuantityToUnit` divides by.
  const double factor = convertStockInQuantityToBase(stockBaseUnit(), baseUnitId(), target, target->id,
                                                     variantUnitsVector(_units->units()), 1);
  // A factor of zero or below is replaced by 1, so the division that follows cannot be by zero.
  // One that differs from 1 by rounding noise becomes exactly 1, which the comparison in
  // toStockDisplayQuantity relies on.
  return factor > 0 && std::abs(factor - 1) > 1e-12 ? factor : 1;
}

double ProductVariantDetailsController::toStockDisplayQuantity(double baseQuantity) const {
  const double divisor = stockDisplayDivisor();
  // Base quantities are returned untouched when no conversion applies.
  return divisor == 1 ? baseQuantity : baseQuantity / divisor;
}

// The number and the unit label both come from effectiveStockDisplayUnit(), so they cannot name
// different units.
QString ProductVariantDetailsController::formatStockDisplayQuantity(double baseQuantity) const {
  return formatQuantityWithUnit(effectiveStockDisplayUnit(), toStockDisplayQuantity(baseQuantity));
}

// Sums the stock rows held now; while further pages remain, the total covers only the loaded part.
qint64 ProductVariantDetailsController::totalStockQuantity() const { return variantStockTotalQuantity(_stocks->items()); }

qint64 ProductVariantDetailsController::missingSerialNumberCount() const { return variantStockMissingSerials(_stocks->items()); }

bool ProductVariantDetailsController::canAddSerialNumbers() const {
  // The missing count comes from the loaded rows, so it is complete only once no further page
  // remains; until then adding stays off.
  return _serializedInventory && !_stocks->hasMore() && missingSerialNumberCount() >= 1;
}

// ---- Writes ---------------------------------------------------------------------------------

QCoro::Task<void> ProductVariantDetailsController::uploadImage(QByteArray bytes, QString fileName) {
  // Uses the host page's context, as the picture calls do, and not one passed in by a view.
  co_await _picture->upload(QPointer<QObject>(_context.data()), std::move(bytes), std::move(fileName));
}

QCoro::Task<void> ProductVariantDetailsController::pickAndAddUnitConversion(QPointer<QWidget> context) {
  co_await _pickAndAttach(std::move(context), &AddInventoryUnitConversionDialog::show);
}

// Loads the units, lets the user pick one and applies it. The controller or the widget can go
// during either wait, so both are tested after the load and the controller again after the picker.
QCoro::Task<void> ProductVariantDetailsController::pickStockDisplayUnit(QPointer<QWidget> context) {
  QPointer<ProductVariantDetailsController> self{this};
  // The options come from the loaded units, so listing them before this load could wrongly report
  // that there is no other unit.
  co_await loadUnitConversions(false);
  if (_gone(self) || !context) co_return;
  const std::vector<StockUnitRef> options = stockDisplayUnitOptions();
  // A single option would be the unit already shown, so a message takes the place of the picker.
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
  // Six options are listed without a search box; a seventh brings it in.
  picker.showSearch = options.size() > 6;
  const std::optional<StockUnitRef> picked = co_await SearchPickerSheet::show<StockUnitRef>(context, std::move(picker));
  // Closing the picker without a choice keeps the present unit.
  if (_gone(self) || !picked) co_return;
  setStockDisplayUnit(*picked);
}

}  // namespace tavoro
