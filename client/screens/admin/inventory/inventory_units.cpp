/*
 * Works out which units a stock line can be entered in and which of them to preselect.
 * loadStockUnitOptions makes two requests, one after the other, and passes the answers to
 * buildStockUnitOptions, which needs no network and settles the base unit before it builds the
 * options. selectionFor then picks from the finished value. Units are matched by their id key, not
 * by the raw id.
 */
#include "screens/admin/inventory/inventory_units.h"

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "screens/admin/inventory/inventory_api.h"
#include "shared/models/json.h"

namespace tavoro {

namespace {

// A unit id compared as its text before the first "." (3.0 and "3" are the same unit).
QString inventoryUnitIdKey(const Id& id) { return StockUnitRef::ofId(id).idKey(); }

// The pointer leads into the vector passed in, so it is valid only while that vector lives
// unchanged.
const StockUnitRef* inventoryFirstOptionWithKey(const std::vector<StockUnitRef>& options, const QString& key) {
  for (const StockUnitRef& option : options) {
    if (option.idKey() == key) return &option;
  }
  return nullptr;
}

}  // namespace

const StockUnitOptions& StockUnitOptions::empty() {
  // One shared value, built on first use, so the returned reference stays valid after the call.
  static const StockUnitOptions none;
  return none;
}

OptionalUnitRef StockUnitOptions::selectionFor(const Id& unitId) const {
  // An id without a key skips the search, so it cannot match an option whose key is empty too.
  if (const QString key = inventoryUnitIdKey(unitId); !key.isEmpty()) {
    if (const StockUnitRef* option = inventoryFirstOptionWithKey(options, key)) return *option;
  }
  if (baseUnit) {
    if (const StockUnitRef* option = inventoryFirstOptionWithKey(options, baseUnit->idKey())) return *option;
  }
  if (options.empty()) return std::nullopt;
  return options.front();
}

StockUnitOptions buildStockUnitOptions(const QList<InventoryUnitOption>& companyUnits, const Variant& variant,
                                       const VariantUnits& variantUnits) {
  std::vector<StockUnitRef> companyRefs;
  companyRefs.reserve(std::size_t(companyUnits.size()));
  for (const InventoryUnitOption& unit : companyUnits) {
    companyRefs.push_back(StockUnitRef{unit.id, unit.name, unit.abbreviation, unit.isDefault});
  }

  Id baseUnitId = variant.unitId;
  // Each fallback runs only while the id is still none, so an earlier source is not overridden.
  if (baseUnitId.isNone()) {
    if (auto resolved = resolveStockBaseUnitId(variantUnits)) baseUnitId = Id::ofInteger(*resolved);
  }
  if (baseUnitId.isNone()) {
    for (const StockUnitRef& unit : companyRefs) {
      if (unit.isDefault) {
        baseUnitId = unit.id;
        break;
      }
    }
  }

  OptionalUnitRef baseUnit;
  if (variant.baseUnit) {
    baseUnit = StockUnitRef::fromUnit(*variant.baseUnit);
  } else if (!baseUnitId.isNone()) {
    const StockUnitRef* company = inventoryFirstOptionWithKey(companyRefs, inventoryUnitIdKey(baseUnitId));
    // A base unit missing from the company list still gets a reference, made from its id alone, so
    // it is not lost.
    baseUnit = company ? *company : StockUnitRef::ofId(baseUnitId);
  }

  StockUnitOptions result;
  result.options = buildStockInUnitOptions(companyRefs, baseUnit, baseUnitId, variantUnits);
  result.variantUnits = variantUnits;
  // Moved only now, because building the options above still reads it.
  result.baseUnit = std::move(baseUnit);
  return result;
}

QCoro::Task<StockUnitOptions> loadStockUnitOptions(QPointer<QObject> context, Variant variant) {
  try {
    const QList<InventoryUnitOption> companyUnits = co_await InventoryApi::searchUnits(context);
    // The context may have gone during the request, so it is tested after each await before going
    // on.
    if (!context) co_return StockUnitOptions::empty();
    Json body = Json{{"page", 1}, {"limit", 100}, {"filters", Json::object()}};
    const PaginationResponse<VariantUnit> page =
        co_await InventoryApi::searchVariantUnits(context, variant.id, std::move(body));
    if (!context) co_return StockUnitOptions::empty();
    VariantUnits variantUnits;
    if (page.data) variantUnits.assign(page.data->begin(), page.data->end());
    co_return buildStockUnitOptions(companyUnits, variant, variantUnits);
  } catch (...) {
    // The request has toasted the failure; the caller shows that the units did not load.
    StockUnitOptions failed;
    // Setting the error is what tells a failed load from a variant that has no units.
    failed.error = errorText(std::current_exception());
    Debug::dLog(QStringLiteral("loadStockUnitOptions: ") + *failed.error);
    co_return failed;
  }
}

}  // namespace tavoro
