#pragma once
// The line editor the restock and stock-move forms share: the Qty and Unit columns of their grid,
// the add row under it, and the phone "Add an item" flow. A form says what differs (names, the
// unit menu's title, whether units are fixed) and how its controller changes a line.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/restock/widgets/stock_operation_items.h"
#include "shared/helpers/inventory_qty_format.h"
#include "widgets/desktop/editable_table/editable_table.h"

class QVBoxLayout;

namespace tavoro {

class FormInput;
class OutlineButton;
template <typename T>
class FormSearchPickerField;

struct StockLineEditor {
  QString namePrefix;     // objectNames: "restock", "transfer", "withdraw"
  QString unitMenuTitle;  // "Receive In", "Transfer In", "Withdraw In"
  bool enabled = true;    // off while submitting
  bool unitsFixed = false;  // the unit cells are plain texts (a restock against an order)
  bool showWholesalePrice = false;
  QPointer<QObject> context;  // the form: searches and unit loads stop with it
  std::shared_ptr<StockOperationUnitOptionsCache> unitOptions;
  std::function<bool(const Variant&)> taken;  // already a line of the form
  std::function<void(Variant)> add;           // a picked variant becomes a line
};

// The unit a line keeps for a chosen option: the option, the options' base unit (else the
// variant's own) and the variant units they came with. The quantity is not converted: it is read
// in the new unit.
template <typename Units>
Units stockLineUnits(const StockUnitRef& option, const StockUnitOptions& options, const Id& variantBaseUnit) {
  Units units;
  units.unitId = option.id;
  units.unitLabel = option.displayLabel();
  units.baseUnitId = options.baseUnit ? options.baseUnit->id : variantBaseUnit;
  units.baseUnitLabel = options.baseUnit ? std::optional<QString>(options.baseUnit->displayLabel()) : std::nullopt;
  units.variantUnits = options.variantUnits;
  return units;
}

// "Qty": the line's quantity, hint "0", flex 1, at least 70 px; the form validates and commits.
template <typename Row>
EditableTableColumn<Row> stockLineQtyColumn(std::function<std::optional<QString>(const QString&)> validator,
                                            std::function<QCoro::Task<void>(Row, QString)> onCommit) {
  EditableTableColumn<Row> qty;
  qty.header = QStringLiteral("Qty");
  qty.valueOf = [](const Row& line) { return formatInventoryQty(line.quantity); };
  qty.hint = QStringLiteral("0");
  qty.validator = std::move(validator);
  qty.onCommit = std::move(onCommit);
  qty.flex = 1;
  qty.minWidth = 70;
  return qty;
}

template <typename Row>
QString stockLineShownUnit(const Row& line) {
  return stockOperationUnitLabelOf(line.unitLabel, line.baseUnitLabel, line.variant);
}

// "Unit": the unit cell of each line (named prefix + "_unit_" + the line key), 110 px. A chosen
// unit reaches `apply` with the line as the controller holds it then; a line gone meanwhile is
// left alone.
template <typename Row, typename Units>
EditableTableColumn<Row> stockLineUnitColumn(const StockLineEditor& editor,
                                             std::function<std::optional<Row>(const QString& key)> find,
                                             std::function<void(const Row& current, const Units& units)> apply) {
  auto params = [editor, find, apply](const Row& line) {
    StockOperationUnitCellParams p;
    p.lineKey = line.variantId();
    p.variant = line.variant;
    p.unitId = line.unitId;
    p.shownLabel = stockLineShownUnit(line);
    p.menuTitle = editor.unitMenuTitle;
    p.objectName = editor.namePrefix + QStringLiteral("_unit_") + line.variantId();
    p.readOnly = editor.unitsFixed;
    p.enabled = editor.enabled;
    p.cache = editor.unitOptions;
    p.loadContext = editor.context;
    const QString key = line.variantId();
    p.onApply = [find, apply, key](const StockUnitRef& option, const StockUnitOptions& options) {
      const std::optional<Row> current = find(key);
      if (current) apply(*current, stockLineUnits<Units>(option, options, current->variant.unitId));
    };
    return p;
  };
  EditableTableColumn<Row> unit;
  unit.header = QStringLiteral("Unit");
  unit.valueOf = [](const Row& line) { return stockLineShownUnit(line); };
  unit.cellBuilder = [params](const Row& line) -> QWidget* { return new StockOperationUnitCell(params(line)); };
  unit.cellSignature = [editor](const Row& line) {
    return stockOperationUnitCellSignature(line.variantId(), line.unitId, stockLineShownUnit(line), editor.unitsFixed,
                                           editor.enabled);
  };
  unit.width = 110;
  unit.minWidth = 80;
  unit.editable = false;
  return unit;
}

// The grid's add row: "Add an item" opening the picker (named prefix + "_add_field"), the form's
// lines disabled in it.
QWidget* buildStockLineAddRow(const StockLineEditor& editor);
template <typename Row>
void setStockLineAddRow(EditableTableConfig<Row>& config, const StockLineEditor& editor) {
  config.onTapAdd = [] {};  // the add row's own dropdown takes the input
  config.addLabel = kStockOperationAddLabel;
  config.addRowContent = [editor]() -> QWidget* { return buildStockLineAddRow(editor); };
}

// The phone "Add an item": the picker ("Add Item"), the picked variant added unless it is a line
// already, then on phones its line sheet.
QCoro::Task<void> pickStockLine(QPointer<QWidget> form, StockLineEditor editor,
                                std::function<QCoro::Task<void>(QString key)> openSheet);

// The line sheets' "Qty" and "Unit" side by side (2 : 3), with the units' "Retry" under them,
// hidden until a load fails. The unit is required and one of the loaded options.
struct StockSheetUnitRow {
  FormSearchPickerField<StockUnitRef>* unit = nullptr;
  OutlineButton* retry = nullptr;
};
StockSheetUnitRow addStockSheetUnitRow(QVBoxLayout* column, FormInput* qty, const QString& unitId, const QString& retryName,
                                       std::function<void(const std::optional<StockUnitRef>&)> onChanged,
                                       std::function<void()> retry);

// What the unit picker says about the units' load: loading, failed, none, or the options to
// choose from (searchable above five).
void showStockSheetUnits(FormSearchPickerField<StockUnitRef>* unit, std::size_t options, bool loading, bool failed);

}  // namespace tavoro
