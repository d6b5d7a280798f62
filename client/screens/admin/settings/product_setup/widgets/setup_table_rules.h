#pragma once
// What the product setup page and its desktop tables show per kind of reference record, as pure
// values: the tab and button texts, the empty texts and hints, the dialog words, the names shown
// in rows and dialogs, and which row actions a record offers. The conversion label is the phone
// lists' `setupConversionLabel` (setup_phone_lists.h).
#include <QList>
#include <QString>

#include <optional>

#include "screens/admin/settings/product_setup/product_setup_api.h"

namespace tavoro {

struct SetupKindTexts {
  QString tabLabel;           // "Brands"
  QString pageAddLabel;       // the phone add button after "Add ": "Brand"
  QString tableAddLabel;      // the desktop toolbar button: "Add Brand"
  QString emptyText;          // "No brands found."
  QString archivedEmptyText;  // "No archived brands found."
  QString tableSearchHint;    // "Search brands..."
  QString unnamed;            // a blank name in a row: "Unnamed brand"
  QString thisName;           // a blank name in a dialog: "this brand"
  QString deleteTitle;        // "Delete Brand"
  QString restoreTitle;       // "Restore Brand"
  QString kindWord;           // the permanent-delete dialog's word: "brand"
};

// By tab index: 0 brands, 1 categories, 2 variant types, 3 units, 4 unit conversions.
const SetupKindTexts& setupKindTexts(ProductSetupKind kind);
ProductSetupKind setupKindForTab(int tabIndex);

// The page's search hint for a tab: "Search " + the tab label in lower case + "..."
// ("Search unit conversion..." for the last, singular tab).
QString setupPageSearchHint(int tabIndex);

// unit name + " → " + conversion unit name, "—" for a missing unit or name.
QString setupConversionUnitsLine(const UnitConversion& conversion);

// The trimmed name, or `fallback` when it trims to nothing.
QString setupTrimmedOr(const std::optional<QString>& text, const QString& fallback);
// The name the dialogs use: the trimmed name or "this <kind>"; a conversion its label.
QString setupDialogName(const Brand& record);
QString setupDialogName(const Category& record);
QString setupDialogName(const VariantType& record);
QString setupDialogName(const Unit& record);
QString setupDialogName(const UnitConversion& record);

enum class SetupRowAction { edit, setDefault, applyToAll, removeFromAll, remove, restore, permanentDelete };

// What a row offers. Archived mode: "Restore", "Permanently Delete". Otherwise "Edit", the kind's
// extras, "Delete": a default unit or default variant type offers "Edit" alone; other variant
// types add "Set as Default"; a conversion adds "Apply to All Variants" or, when applied to all,
// "Remove from All Variants".
QList<SetupRowAction> setupRowActions(ProductSetupKind kind, bool archived, bool isDefault, bool appliedToAll);
QString setupRowActionLabel(SetupRowAction action);
bool setupRowActionIsDanger(SetupRowAction action);

}  // namespace tavoro
