/*
 * Connects a generic variant page to the supplies requests. The constructor hands the base class a
 * table of callbacks, built by `_calls`, for loading and changing units, sending the picture, the
 * status and field edits, and reading the variant again. Helpers above it choose the base unit and
 * the unit in which stock is first shown. The remaining methods serve the unit picker:
 * `searchUnits` fills the option list that `unitForVariant` looks in, and `baseUnitLabel` turns
 * the result into text.
 */
#include "screens/admin/supplies/product_variant_details/product_variant_details_controller.h"

#include <utility>
#include <vector>

#include "screens/admin/supplies/widgets/add_supply_unit_conversion_dialog.h"
#include "screens/admin/supplies/supply_variant_rules.h"
#include "shared/helpers/variant_details_rules.h"

namespace tavoro::supplies {

namespace {

// {"keyword": "", "page": 1, "limit": 100, "sort_by": "id", "order_by": "ASC", "filters": {}}.
Json supplyVariantUnitsBody() {
  return Json{{"keyword", ""},  {"page", 1},          {"limit", 100},
              {"sort_by", "id"}, {"order_by", "ASC"}, {"filters", Json::object()}};
}

// Reads a single page, so at most the 100 rows asked for are used. An answer without data becomes
// an empty list, which callers cannot tell from a variant that has no units.
QCoro::Task<QList<VariantUnit>> supplyVariantUnits(QPointer<QObject> context, QString variantId) {
  const auto page =
      co_await SuppliesApi::searchVariantUnits(std::move(context), std::move(variantId), supplyVariantUnitsBody());
  co_return page.data.value_or(QList<VariantUnit>());
}

VariantUnits supplyVariantUnitsVector(const QList<VariantUnit>& units) {
  return VariantUnits(units.begin(), units.end());
}

// The variant's own base unit wins; the rows decide only when the variant is absent or carries
// none.
OptionalUnitRef supplyBaseUnit(const std::optional<Variant>& variant, const QList<VariantUnit>& units) {
  if (variant && variant->baseUnit) return StockUnitRef::fromUnit(*variant->baseUnit);
  return resolveStockDisplayUnit(supplyVariantUnitsVector(units));
}

// The preferred id is the variant's unit id, then its base unit's id, then the resolved base. With
// unit id 7 and base unit 3, stock is still based on 3 while 7 is passed as the preferred display
// unit.
OptionalUnitRef supplyInitialDisplayUnit(const std::optional<Variant>& variant, const QList<VariantUnit>& rows) {
  const OptionalUnitRef base = supplyBaseUnit(variant, rows);
  Id preferred;
  if (variant && !variant->unitId.isNone()) preferred = variant->unitId;
  else if (variant && variant->baseUnit && !variant->baseUnit->id.isNone()) preferred = variant->baseUnit->id;
  else if (base) preferred = base->id;
  VariantUnits units = supplyVariantUnitsVector(rows);
  // The units embedded in the variant stand in only when no rows were loaded; the two lists are
  // never merged.
  if (units.empty() && variant && variant->variantUnits) units = *variant->variantUnits;
  return resolvePreferredStockDisplayUnit(base, preferred, units);
}

}  // namespace

// The base class is built before `_variantId`, so `_calls` takes the id as a parameter instead of
// reading the member. The callbacks copy it, which leaves the parameter free to be moved
// afterwards. `this` may only be stored at this point, not used.
ProductVariantDetailsController::ProductVariantDetailsController(QString variantId, QObject* parent)
    : VariantPageController(_calls(this, variantId), parent), _variantId(std::move(variantId)) {}

ProductVariantDetailsController::~ProductVariantDetailsController() = default;

VariantPageCalls ProductVariantDetailsController::_calls(ProductVariantDetailsController* self, const QString& variantId) {
  VariantPageCalls calls;
  VariantUnitCalls& units = calls.units;
  units.load = [id = variantId](QPointer<QObject> context) { return supplyVariantUnits(std::move(context), id); };
  units.create = [id = variantId](QPointer<QObject> context, Id conversionId) {
    return SuppliesApi::createVariantUnit(std::move(context), id, std::move(conversionId));
  };
  units.remove = [id = variantId](QPointer<QObject> context, Id unitId) {
    return SuppliesApi::deleteVariantUnit(std::move(context), id, std::move(unitId));
  };
  units.makeDefault = [id = variantId](QPointer<QObject> context, Id unitId) {
    return SuppliesApi::setDefaultVariantUnit(std::move(context), id, std::move(unitId));
  };
  units.withDefault = [](QList<VariantUnit> rows, const Id& unitId) {
    return withSupplyDefaultUnit(std::move(rows), unitId);
  };
  units.sameUnit = [](const Id& listed, const Id& named) { return sameSupplyId(listed, named); };
  units.loadFailed = kUnitsFailed;
  calls.picture.upload = [id = variantId](QPointer<QObject> context, QByteArray bytes, QString fileName) {
    return variantPictureSent(
        SuppliesApi::uploadVariantImage(std::move(context), id, std::move(bytes), std::move(fileName)));
  };
  // This lambda is itself a coroutine, and its captures live in the closure, not in the coroutine
  // frame. Keep uses of `id` ahead of the first suspension, as here, where it is copied into the
  // call's argument.
  calls.record.read = [id = variantId](QPointer<QObject> context) -> QCoro::Task<VariantRecordRead> {
    VariantRecordRead read;
    read.variant = co_await SuppliesApi::getProductVariantById(std::move(context), id);
    co_return read;
  };
  // The raw `self` is captured because the table belongs to the base part of that same object; a
  // copy kept elsewhere could outlive it.
  calls.picture.reload = [self] { return self->readVariant(); };
  // The status goes out as the variant's own field; a reply without a save is a failure.
  calls.status.send = [id = variantId](QPointer<QObject> context, QString label) -> QCoro::Task<bool> {
    Json body = Json::object();
    body["status"] = label.toStdString();
    co_return (co_await SuppliesApi::patchVariantSaved(std::move(context), id, std::move(body))).has_value();
  };
  calls.status.reload = [self] { return self->readVariant(); };
  calls.status.setAs = QStringLiteral("Supply set as ");
  calls.status.failed = kStatusFailed;
  calls.unitAdded = kUnitAdded;
  calls.conversionPicker = &AddSupplyUnitConversionDialog::show;
  // Saved, with or without the record in the reply: the page shows the server's variant.
  calls.fields.send = [id = variantId](QPointer<QObject> context, Json body) -> QCoro::Task<VariantFieldSave> {
    co_return VariantFieldSave{(co_await SuppliesApi::patchVariantSaved(std::move(context), id, std::move(body))).has_value(), {}};
  };
  calls.fields.failed = kUpdateFailed;
  calls.displayUnit = VariantDisplayUnitCalls{&supplyBaseUnit, &supplyInitialDisplayUnit};
  return calls;
}

// ---- Field edits ---------------------------------------------------------------------------------

std::optional<UnitOption> ProductVariantDetailsController::unitForVariant(const Variant& variant) const {
  // Returns nothing only when neither the variant nor its base unit has an id. Otherwise a loaded
  // option is preferred, then one made from the base unit. With unit id 5, no match and no base
  // unit, the result is option 5 without name or abbreviation.
  Id wanted = variant.unitId;
  if (wanted.isNone() && variant.baseUnit) wanted = variant.baseUnit->id;
  if (wanted.isNone()) return std::nullopt;
  for (const UnitOption& option : _unitOptions)
    if (sameSupplyId(option.id, wanted)) return option;
  if (variant.baseUnit) return UnitOption{variant.baseUnit->id, variant.baseUnit->name, variant.baseUnit->abbreviation};
  return UnitOption{wanted, std::nullopt, std::nullopt};
}

// A blank name counts as missing: name "  " with abbreviation " bx " gives "bx". The result is
// empty when both are blank, and a base unit on the variant is used even then, without consulting
// the loaded options.
QString ProductVariantDetailsController::baseUnitLabel(const Variant& variant) const {
  std::optional<QString> name;
  std::optional<QString> abbreviation;
  if (variant.baseUnit) {
    name = variant.baseUnit->name;
    abbreviation = variant.baseUnit->abbreviation;
  } else if (const std::optional<UnitOption> option = unitForVariant(variant)) {
    name = option->name;
    abbreviation = option->abbreviation;
  }
  const QString trimmedName = name.value_or(QString()).trimmed();
  return trimmedName.isEmpty() ? abbreviation.value_or(QString()).trimmed() : trimmedName;
}

QCoro::Task<QList<UnitOption>> ProductVariantDetailsController::searchUnits(QString query) {
  // Tracks whether the controller is destroyed while the request is waiting.
  QPointer self{this};
  if (!_context || _closed) co_return {};
  QList<UnitOption> found = co_await SuppliesApi::searchUnits(_requestContext(), query);
  // `self` has to be tested before `_closed`, since the member cannot be read once the object is
  // gone. The caller still receives the answer, but no state changes.
  if (!self || _closed) co_return found;
  // Only a blank query replaces the stored options. Keeping the result of a search such as "box"
  // would narrow the list `unitForVariant` depends on, and the current unit could lose its match.
  if (query.trimmed().isEmpty()) {
    _unitOptions = found;
    emit changed();
  }
  co_return found;
}

}  // namespace tavoro::supplies
