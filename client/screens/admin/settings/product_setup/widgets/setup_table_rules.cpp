/*
 * Maps a kind, a tab index or a record to display text or to a list of row actions, and performs
 * none of those actions itself. Tab-based callers go through `setupKindForTab` to get a kind, then
 * through `setupKindTexts` to get that kind's strings; the search hint and the dialog names read
 * single fields of that result. Record names pass through `setupTrimmedOr`, so an absent name and
 * a blank one end in the same fallback. Row actions depend on the kind and three flags, and are
 * labelled afterwards, one at a time.
 */
#include "screens/admin/settings/product_setup/widgets/setup_table_rules.h"

#include "screens/admin/settings/product_setup/product_setup_controller.h"
#include "screens/admin/settings/product_setup/widgets/setup_phone_lists.h"

namespace tavoro {

// The records are function-local statics: the first call builds all five, and the returned
// reference stays valid for the rest of the run. Each is filled by position, so the strings must
// follow the field order of `SetupKindTexts`; two swapped strings would still compile.
const SetupKindTexts& setupKindTexts(ProductSetupKind kind) {
  static const SetupKindTexts brands{
      QStringLiteral("Brands"),          QStringLiteral("Brand"),         QStringLiteral("Add Brand"),
      QStringLiteral("No brands found."), QStringLiteral("No archived brands found."),
      QStringLiteral("Search brands..."), QStringLiteral("Unnamed brand"), QStringLiteral("this brand"),
      QStringLiteral("Delete Brand"),    QStringLiteral("Restore Brand"), QStringLiteral("brand")};
  static const SetupKindTexts categories{
      QStringLiteral("Categories"),          QStringLiteral("Category"),         QStringLiteral("Add Category"),
      QStringLiteral("No categories found."), QStringLiteral("No archived categories found."),
      QStringLiteral("Search categories..."), QStringLiteral("Unnamed category"), QStringLiteral("this category"),
      QStringLiteral("Delete Category"),     QStringLiteral("Restore Category"), QStringLiteral("category")};
  static const SetupKindTexts variantTypes{
      QStringLiteral("Variant Types"),          QStringLiteral("Variant Type"),
      QStringLiteral("Add Variant Type"),       QStringLiteral("No variant types found."),
      QStringLiteral("No archived variant types found."), QStringLiteral("Search variant types..."),
      QStringLiteral("Unnamed type"),           QStringLiteral("this variant type"),
      QStringLiteral("Delete Variant Type"),    QStringLiteral("Restore Variant Type"),
      QStringLiteral("variant type")};
  static const SetupKindTexts units{
      QStringLiteral("Units"),          QStringLiteral("Unit"),         QStringLiteral("Add Unit"),
      QStringLiteral("No units found."), QStringLiteral("No archived units found."),
      QStringLiteral("Search units..."), QStringLiteral("Unnamed unit"), QStringLiteral("this unit"),
      QStringLiteral("Delete Unit"),    QStringLiteral("Restore Unit"), QStringLiteral("unit")};
  // A conversion's dialogs name it by its label, never by "this …".
  static const SetupKindTexts conversions{
      QStringLiteral("Unit Conversion"),          QStringLiteral("Unit Conversion"),
      QStringLiteral("Add Conversion"),           QStringLiteral("No unit conversions found."),
      QStringLiteral("No archived unit conversions found."), QStringLiteral("Search unit conversions..."),
      QString(),                                  QString(),
      QStringLiteral("Delete Unit Conversion"),   QStringLiteral("Restore Unit Conversion"),
      QStringLiteral("unit conversion")};
  switch (kind) {
    case ProductSetupKind::brands: return brands;
    case ProductSetupKind::categories: return categories;
    case ProductSetupKind::variantTypes: return variantTypes;
    case ProductSetupKind::units: return units;
    // Leaves the switch for the final return, so every path gives a reference, even for a value
    // outside the enum.
    case ProductSetupKind::unitConversions: break;
  }
  return conversions;
}

// Index 4 has no case of its own; it shares the default with out-of-range values, so -1 also gives
// unit conversions.
ProductSetupKind setupKindForTab(int tabIndex) {
  switch (tabIndex) {
    case 0: return ProductSetupKind::brands;
    case 1: return ProductSetupKind::categories;
    case 2: return ProductSetupKind::variantTypes;
    case 3: return ProductSetupKind::units;
    default: return ProductSetupKind::unitConversions;
  }
}

// Tab 2 gives variant types, whose label "Variant Types" becomes "Search variant types...". The
// text comes from `tabLabel`, so rewording `tableSearchHint` does not change it.
QString setupPageSearchHint(int tabIndex) {
  return QStringLiteral("Search ") + setupKindTexts(setupKindForTab(tabIndex)).tabLabel.toLower() +
         QStringLiteral("...");
}

namespace {

QString setupUnitNameOf(const std::optional<Unit>& unit) {
  if (!unit) return QStringLiteral("\u2014");
  return setupTrimmedOr(unit->name, QStringLiteral("\u2014"));
}

}  // namespace

// Each side falls back on its own: a unit named "Box" without a conversion unit reads "Box → —".
QString setupConversionUnitsLine(const UnitConversion& conversion) {
  return setupUnitNameOf(conversion.unit) + QStringLiteral(" \u2192 ") + setupUnitNameOf(conversion.conversionUnit);
}

// "  Acme " gives "Acme", while "   " and an unset value both give `fallback`, which is returned
// as passed, untrimmed. Spaces inside the name stay.
QString setupTrimmedOr(const std::optional<QString>& text, const QString& fallback) {
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

QString setupDialogName(const Brand& record) {
  return setupTrimmedOr(record.name, setupKindTexts(ProductSetupKind::brands).thisName);
}
QString setupDialogName(const Category& record) {
  return setupTrimmedOr(record.name, setupKindTexts(ProductSetupKind::categories).thisName);
}
QString setupDialogName(const VariantType& record) {
  return setupTrimmedOr(record.name, setupKindTexts(ProductSetupKind::variantTypes).thisName);
}
QString setupDialogName(const Unit& record) {
  return setupTrimmedOr(record.name, setupKindTexts(ProductSetupKind::units).thisName);
}
// The conversion texts hold no `thisName`, so this overload must not use the pattern of the
// others.
QString setupDialogName(const UnitConversion& record) { return setupConversionLabel(record); }

// `isDefault` matters only to units and variant types, `appliedToAll` only to conversions. A
// conversion applied to all gives edit, removeFromAll, remove; a default unit gives edit alone.
QList<SetupRowAction> setupRowActions(ProductSetupKind kind, bool archived, bool isDefault, bool appliedToAll) {
  using A = SetupRowAction;
  // Tested before the kind, so an archived default record still offers both archived actions.
  if (archived) return {A::restore, A::permanentDelete};
  switch (kind) {
    case ProductSetupKind::units:
      if (isDefault) return {A::edit};
      // A unit that is not the default leaves the switch and gets the same edit and remove pair as
      // brands and categories.
      break;
    case ProductSetupKind::variantTypes:
      if (isDefault) return {A::edit};
      return {A::edit, A::setDefault, A::remove};
    case ProductSetupKind::unitConversions:
      return {A::edit, appliedToAll ? A::removeFromAll : A::applyToAll, A::remove};
    default:
      break;
  }
  return {A::edit, A::remove};
}

QString setupRowActionLabel(SetupRowAction action) {
  switch (action) {
    case SetupRowAction::edit: return QStringLiteral("Edit");
    case SetupRowAction::setDefault: return QStringLiteral("Set as Default");
    case SetupRowAction::applyToAll: return QStringLiteral("Apply to All Variants");
    case SetupRowAction::removeFromAll: return QStringLiteral("Remove from All Variants");
    case SetupRowAction::remove: return QStringLiteral("Delete");
    case SetupRowAction::restore: return QStringLiteral("Restore");
    case SetupRowAction::permanentDelete: break;
  }
  return QStringLiteral("Permanently Delete");
}

// `remove` is not marked as dangerous although its label is "Delete"; it is a separate action from
// `permanentDelete`.
bool setupRowActionIsDanger(SetupRowAction action) { return action == SetupRowAction::permanentDelete; }

}  // namespace tavoro
