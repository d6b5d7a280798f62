// Adds one supply as an ingredient of a variant: the supply (listed ingredients left out), the
// quantity and the unit it is given in. The dialog sends nothing itself but the two searches: it
// closes with an `AddIngredientResult` (the caller adds it), or with none.
//
// The unit choices are the supply's base unit and the units its conversions reach, read from the
// supply's unit conversions (its own list when that search fails or is empty). Picking another
// supply clears the unit and reads the new supply's units; an answer for a supply that is no longer
// the chosen one is dropped.
#pragma once

#include "screens/admin/products/variant_details/variant_details_controller.h"
#include "shared/helpers/variant_units_ingredients_rules.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

#include <QSet>

namespace tavoro {

template <typename T>
class FormSearchPickerField;
class FormInput;

// The supply, the quantity in the chosen unit and the chosen unit (none: not given).
using AddIngredientResult = VariantIngredientChoice;

class AddIngredientDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  using UnitChoice = IngredientUnitChoice;

  explicit AddIngredientDialog(QSet<QString> excludedSupplyIds, QWidget* parent = nullptr);

  // Fits `VariantDetailsController::IngredientPicker`.
  static QCoro::Task<std::optional<AddIngredientResult>> show(QWidget* context, QSet<QString> excludedSupplyIds);
  static OverlayRoute* open(QWidget* context, const QSet<QString>& excludedSupplyIds);

  // The supplies whose id, as text, is not in `excludedSupplyIds`, in order.
  static QList<Variant> _withoutListed(const QList<Variant>& supplies, const QSet<QString>& excludedSupplyIds);
  static QList<UnitChoice> _buildChoices(const std::optional<Unit>& baseUnit, const QList<VariantUnit>& units) {
    return buildIngredientUnitChoices(baseUnit, units);
  }
  static bool _sameUnit(const std::optional<Unit>& baseUnit, const std::optional<Unit>& unit) {
    return sameIngredientUnit(baseUnit, unit);
  }

  FormSearchPickerField<Variant>* supplyPicker() const { return _supplyPicker; }
  FormInput* quantityInput() const { return _quantity; }
  FormSearchPickerField<UnitChoice>* unitPicker() const { return _unitPicker; }
  const std::optional<Variant>& selectedSupply() const { return _supply; }
  const QList<UnitChoice>& unitChoices() const { return _choices; }
  const std::optional<UnitChoice>& selectedUnit() const { return _selectedUnit; }
  bool isUnitsLoading() const { return _unitsLoading; }
  bool isSubmitting() const { return _submitting; }

  // A supply was picked: clears the unit and reads the supply's unit choices.
  void _onSupplyChanged(const std::optional<Variant>& supply);
  // Validates; with a supply and a quantity above 0 closes with the result.
  void _submit();

 signals:
  void unitChoicesChanged();

 private:
  QCoro::Task<QList<Variant>> _fetchSupplies(QString query);
  QCoro::Task<void> _loadUnits(Variant supply, quint64 generation);
  // The unit field after a change of supply, choices or loading.
  void _applyUnitField();

  QSet<QString> _excludedSupplyIds;
  std::optional<Variant> _supply;
  QList<UnitChoice> _choices;
  std::optional<UnitChoice> _selectedUnit;
  bool _unitsLoading = false;
  bool _submitting = false;
  // Counts supply changes: a unit answer is kept only while its supply is still the chosen one.
  quint64 _supplyGeneration = 0;
  QWidget* _body = nullptr;
  FormSearchPickerField<Variant>* _supplyPicker = nullptr;
  FormInput* _quantity = nullptr;
  FormSearchPickerField<UnitChoice>* _unitPicker = nullptr;
};

}  // namespace tavoro
