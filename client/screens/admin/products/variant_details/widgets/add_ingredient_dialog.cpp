/*
 * Runs the form that picks a supply, a quantity and a unit, and closes its route with them as the
 * result; saving is left to the caller. Choosing a supply resets the unit field and starts a
 * detached load of that supply's units. A generation counter ties each load to the choice that
 * started it, so a slow answer cannot fill the field for another supply.
 */
#include "screens/admin/products/variant_details/widgets/add_ingredient_dialog.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/products/variant_details/variant_details_controller.h"
#include "shared/helpers/product_naming_helper.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"

#include <QVBoxLayout>

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions addIngredientDialogOptions() {
  ResponsiveFormModalScaffoldOptions o;
  o.icon = AppIcon::inventoryBox;
  o.title = QStringLiteral("Add Ingredient");
  o.submitLabel = QStringLiteral("Add Ingredient");
  o.cancelLabel = QStringLiteral("Cancel");
  o.scrollable = true;
  return o;
}

// The unit search body of a supply: every unit of it, oldest first.
Json ingredientUnitsSearchBody() {
  return Json{{"keyword", ""},         {"page", 1},         {"limit", 100},
              {"sort_by", "created_at"}, {"order_by", "ASC"}, {"filters", Json::object()}};
}

}  // namespace

// Ids are compared as text, the form the excluded set uses. From supplies 4, 7 and 9 with "7"
// excluded, 4 and 9 remain in their original order.
QList<Variant> AddIngredientDialog::_withoutListed(const QList<Variant>& supplies,
                                                   const QSet<QString>& excludedSupplyIds) {
  if (excludedSupplyIds.isEmpty()) return supplies;
  QList<Variant> kept;
  for (const Variant& supply : supplies)
    if (!excludedSupplyIds.contains(supply.id.toText())) kept.append(supply);
  return kept;
}

AddIngredientDialog::AddIngredientDialog(QSet<QString> excludedSupplyIds, QWidget* parent)
    : ResponsiveFormModalScaffold(addIngredientDialogOptions()), _excludedSupplyIds(std::move(excludedSupplyIds)) {
  setObjectName(QStringLiteral("add_ingredient_dialog"));
  _body = new QWidget();
  auto* column = new QVBoxLayout(_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  _supplyPicker = new FormSearchPickerField<Variant>(_body);
  _supplyPicker->setSemanticsIdentifier(QStringLiteral("ingredient_supply_picker"));
  _supplyPicker->setLabel(QStringLiteral("Supply"));
  _supplyPicker->setHint(QStringLiteral("Select a supply"));
  _supplyPicker->setPickerTitle(QStringLiteral("Select Supply"));
  _supplyPicker->setSearchHint(QStringLiteral("Search supplies..."));
  _supplyPicker->setClearable(false);
  _supplyPicker->setValidator([](const std::optional<Variant>& supply) -> std::optional<QString> {
    if (!supply) return QStringLiteral("Supply is required");
    return std::nullopt;
  });
  _supplyPicker->setLabelOf([](const Variant& supply) { return variantDisplayName(&supply, QStringLiteral("Supply")); });
  _supplyPicker->setSubLabelOf([](const Variant& supply) { return ingredientSupplySecondLine(supply); });
  _supplyPicker->setFetch([this](QString query) { return _fetchSupplies(std::move(query)); });
  _supplyPicker->setOnChanged([this](const std::optional<Variant>& supply) { _onSupplyChanged(supply); });
  column->addWidget(_supplyPicker);

  _quantity = new FormInput(QStringLiteral("Quantity"), _body);
  _quantity->setSemanticsIdentifier(QStringLiteral("ingredient_quantity"));
  _quantity->setHint(QStringLiteral("e.g. 1.5"));
  _quantity->setKeyboardType(FormKeyboardType::decimal);
  _quantity->setRequired(true);
  // Uses the same parser as `_submit`, so a text accepted here also yields a number there.
  _quantity->setValidator([](const QString& text) -> std::optional<QString> {
    if (parseIngredientQuantity(text)) return std::nullopt;
    return QStringLiteral("Enter a quantity greater than 0");
  });
  _quantity->setOnFieldSubmitted([this](const QString&) { _submit(); });
  column->addWidget(_quantity);

  // This field has no validator, so a supply without units can still be submitted; the result then
  // carries no unit id.
  _unitPicker = new FormSearchPickerField<UnitChoice>(_body);
  _unitPicker->setSemanticsIdentifier(QStringLiteral("ingredient_unit_picker"));
  _unitPicker->setLabel(QStringLiteral("Unit"));
  _unitPicker->setPickerTitle(QStringLiteral("Select Unit"));
  _unitPicker->setSearchHint(QStringLiteral("Search units..."));
  _unitPicker->setClearable(false);
  _unitPicker->setLabelOf([](const UnitChoice& choice) { return choice.label; });
  _unitPicker->setSubLabelOf([](const UnitChoice& choice) -> std::optional<QString> {
    return choice.isBase ? QStringLiteral("Base unit") : QStringLiteral("Unit conversion");
  });
  // Both the member and the field are set: `_submit` reads the member, and `_applyUnitField` later
  // writes the member back into the field.
  _unitPicker->setOnChanged([this](const std::optional<UnitChoice>& choice) {
    _selectedUnit = choice;
    _unitPicker->setValue(choice);
  });
  column->addWidget(_unitPicker);
  column->addStretch(1);
  // Run once before any supply is chosen, so the field starts with the "Select a supply first"
  // hint.
  _applyUnitField();

  setChild(_body);
  setOnSubmit([this] { _submit(); });
  if (parent) setParent(parent);
}

QCoro::Task<QList<Variant>> AddIngredientDialog::_fetchSupplies(QString query) {
  QPointer<AddIngredientDialog> self{this};
  // Copied before the wait, so the filtering afterwards does not read a member of a dialog that
  // may have closed.
  const QSet<QString> excluded = _excludedSupplyIds;
  QList<Variant> supplies = co_await VariantDetailsController::ingredientSupplies(QPointer<QObject>(this), query);
  // A dialog closed during the search gives an empty list.
  if (!self) co_return {};
  co_return _withoutListed(supplies, excluded);
}

// The counter goes up on every change, including a cleared supply. If supply A starts a load at 4
// and B follows at 5, A's answer finds 4 against 5 and is dropped. Choices and selection are
// cleared at once, so a unit of the former supply cannot be submitted with the new one.
void AddIngredientDialog::_onSupplyChanged(const std::optional<Variant>& supply) {
  ++_supplyGeneration;
  _supply = supply;
  _supplyPicker->setValue(supply);
  _choices.clear();
  _selectedUnit.reset();
  _unitsLoading = supply.has_value();
  _applyUnitField();
  emit unitChoicesChanged();
  if (supply) runDetached(_loadUnits(*supply, _supplyGeneration), QStringLiteral("loading a supply's units"));
}

// The supply is taken by value because the coroutine continues after the caller's reference may
// have ended.
QCoro::Task<void> AddIngredientDialog::_loadUnits(Variant supply, quint64 generation) {
  QPointer<AddIngredientDialog> self{this};
  QList<VariantUnit> units;
  // The units that came with the supply are the starting point. They stay in use when the request
  // fails, returns no data or returns an empty list.
  if (supply.variantUnits) units = QList<VariantUnit>(supply.variantUnits->begin(), supply.variantUnits->end());
  if (!supply.id.isNone()) {
    try {
      PaginationResponse<VariantUnit> page =
          co_await VariantDetailsController::ingredientUnits(QPointer<QObject>(this), supply.id,
                                                    ingredientUnitsSearchBody());
      if (page.data && !page.data->isEmpty()) units = *page.data;
    } catch (...) {
      logCaught(QStringLiteral("AddIngredientDialog::_loadUnits"));
      // The supply's own units stand in.
    }
  }
  // Checked before any member is written: the dialog may have been destroyed during the wait, or
  // another supply chosen.
  if (!self || generation != self->_supplyGeneration) co_return;
  _choices = _buildChoices(supply.baseUnit, units);
  // The first choice is preselected, so the user need not open the picker; with no choices the
  // selection stays unset.
  _selectedUnit = _choices.isEmpty() ? std::nullopt : std::optional<UnitChoice>(_choices.first());
  _unitsLoading = false;
  _applyUnitField();
  emit unitChoicesChanged();
}

void AddIngredientDialog::_applyUnitField() {
  if (!_supply) _unitPicker->setHint(QStringLiteral("Select a supply first"));
  else if (_choices.isEmpty()) _unitPicker->setHint(QStringLiteral("No units available"));
  else _unitPicker->setHint(QStringLiteral("Select a unit"));
  // Six choices are listed without a search box; the seventh brings it in.
  _unitPicker->setShowSearch(_choices.size() > 6);
  _unitPicker->setItems(_choices);
  _unitPicker->setLoading(_unitsLoading);
  _unitPicker->setValue(_selectedUnit);
}

void AddIngredientDialog::_submit() {
  // The quantity field's submit and the form's button both lead here. The flag is not cleared
  // again after a valid submit, so only one result is sent.
  if (_submitting) return;
  if (!validateForm(_body)) {
    if (auto* route = OverlayRoute::of(this)) route->relayout();
    return;
  }
  const std::optional<double> quantity = parseIngredientQuantity(_quantity->text());
  if (!_supply || !quantity) return;
  _submitting = true;
  setBusy(true);
  AddIngredientResult result;
  result.ingredientVariant = *_supply;
  result.quantity = *quantity;
  if (_selectedUnit) result.unitId = _selectedUnit->id;
  // The type held in the `std::any` has to match the one `open` registers for the route and the
  // one `show` waits for; change all three together.
  closeRouteOf(this, std::any(result));
}

OverlayRoute* AddIngredientDialog::open(QWidget* context, const QSet<QString>& excludedSupplyIds) {
  return ResponsiveFormModal::open(
      context, [excludedSupplyIds]() -> QWidget* { return new AddIngredientDialog(excludedSupplyIds); }, {},
      std::type_index(typeid(AddIngredientResult)));
}

// The excluded ids are taken by value, so they belong to the coroutine. The route is held through
// a guarded pointer because it can be destroyed while this waits.
QCoro::Task<std::optional<AddIngredientResult>> AddIngredientDialog::show(QWidget* context,
                                                                          QSet<QString> excludedSupplyIds) {
  QPointer<OverlayRoute> route = open(context, excludedSupplyIds);
  std::optional<AddIngredientResult> picked = co_await awaitOverlayValue<AddIngredientResult>(route);
  co_return picked;
}

}  // namespace tavoro
