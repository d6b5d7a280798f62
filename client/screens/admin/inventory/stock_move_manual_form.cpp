/*
 * Shows the controller's lines as an editable grid or as painted rows, and sends edits back to the
 * controller. The form keeps no copy of the lines: an edit changes the controller, whose `changed`
 * signal schedules a rebuild that reads them again. The grid, the add row and the item picker take
 * their settings from `_lineEditor`, while `StockMoveFormLook` supplies what differs between
 * transfers and withdrawals. Callbacks hold guarded pointers, as they may run after the form or
 * controller has gone.
 */
#include "screens/admin/inventory/stock_move_manual_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/inventory/restock/widgets/stock_operation_items.h"
#include "screens/admin/inventory/stock_line_editor.h"
#include "screens/admin/inventory/stock_move_controller.h"
#include "screens/admin/inventory/stock_operation_page.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/helpers/product_naming_helper.h"
#include "screens/admin/inventory/stock_operation_texts.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "shared/models/json_rules.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/responsive_host.h"

namespace tavoro {

namespace {

// A free function with by-value parameters, because these are copied into the coroutine frame and
// outlive a suspension; the captures of a temporary lambda coroutine would not.
QCoro::Task<void> stockMoveRemove(QPointer<StockMoveController> ctrl, QString key) {
  if (ctrl) co_await ctrl->removeItem(key);
}

// Text that is not a number above 0 changes nothing. The line's present notes are passed along
// with the new quantity, and no units are given.
QCoro::Task<void> stockMoveCommitQty(QPointer<StockMoveController> ctrl, StockMoveItem line, QString text) {
  const std::optional<double> quantity = decimalParse(text);
  if (ctrl && quantity && *quantity > 0) ctrl->updateItem(line.variantId(), *quantity, line.notes);
  co_return;
}

// The mirror of the quantity commit: the quantity is passed through as it was, and blank text
// becomes no notes.
QCoro::Task<void> stockMoveCommitNotes(QPointer<StockMoveController> ctrl, StockMoveItem line, QString text) {
  const QString trimmed = text.trimmed();
  if (ctrl) ctrl->updateItem(line.variantId(), line.quantity, trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
  co_return;
}

}  // namespace

// The form stores its look by reference, so the object must outlive it; a function-local static
// does, and is built on first use.
const StockMoveFormLook& StockMoveFormLook::transfer() {
  static const StockMoveFormLook look{StockMoveKind::transfer, QStringLiteral("Transfer In"),
                                      QStringLiteral("Nothing on this transfer yet."), QStringLiteral("transfer_line_"),
                                      true, 620, QStringLiteral("transfer")};
  return look;
}

const StockMoveFormLook& StockMoveFormLook::withdrawal() {
  static const StockMoveFormLook look{StockMoveKind::withdrawal, QStringLiteral("Withdraw In"),
                                      QStringLiteral("Nothing on this withdrawal yet."), QStringLiteral("withdraw_line_"),
                                      false, 600, QStringLiteral("withdraw")};
  return look;
}

namespace {

// The unit a line shows: its unit label, else its base unit label, trimmed; the transfer also
// falls back to the variant's base unit.
QString stockMoveShownUnit(const StockMoveItem& line, bool withFallback) {
  // With the fallback, a line without labels can still show the variant's base unit; without it,
  // such a line yields an empty string and the row shows the number alone.
  if (withFallback) return stockOperationUnitLabelOf(line.unitLabel, line.baseUnitLabel, line.variant);
  const QString unit = line.unitLabel.value_or(QString()).trimmed();
  return unit.isEmpty() ? line.baseUnitLabel.value_or(QString()).trimmed() : unit;
}

}  // namespace

// ---- The form ---------------------------------------------------------------------------------------

StockMoveManualForm::StockMoveManualForm(StockMoveController* controller, QWidget* detailsCard,
                                         const StockMoveFormLook& look, QWidget* parent)
    : StockItemsForm({look.namePrefix, look.rowPrefix, QStringLiteral("Items"), look.emptyText, kStockOperationAddLabel,
                      QStringLiteral("_footer_total")},
                     parent),
      _ctrl(controller),
      _look(look),
      _unitOptions(std::make_shared<StockOperationUnitOptionsCache>()) {
  setObjectName(look.namePrefix + QStringLiteral("_manual_form"));
  // The layout must exist before the first `rebuild()` below, which writes to the footer labels.
  // Later changes come through `scheduleRebuild`.
  buildLayout(detailsCard);
  if (_ctrl) connect(_ctrl, &StockMoveController::changed, this, &StockMoveManualForm::scheduleRebuild);
  rebuild();
}

// Builds the key with the same function as `StockMoveItem::variantId`, so the look-up matches
// lines already there.
bool StockMoveManualForm::_alreadyAdded(const Variant& variant) const {
  return _ctrl && _ctrl->itemByVariantId(stockOperationVariantKey(variant.id)).has_value();
}

void StockMoveManualForm::removeLine(const QString& key) {
  if (_ctrl) runDetached(stockMoveRemove(_ctrl, key), QStringLiteral("removing a line"));
}

QCoro::Task<void> StockMoveManualForm::openSheet(QString key) {
  // The sheet's result is dropped below: the sheet changes the controller itself, and the form
  // follows the `changed` signal.
  if (!_ctrl) co_return;
  (void)co_await StockMoveEditItemSheet::show(this, _ctrl, key, _look.kind);
}

// `enabled` and `showWholesalePrice` are values taken at the time of the call, so a fresh editor
// is needed after they change. The unit cache is shared by pointer, so look-ups can be reused
// between editors of this form.
StockLineEditor StockMoveManualForm::_lineEditor() const {
  QPointer<StockMoveController> ctrl(_ctrl);
  QPointer<const StockMoveManualForm> self(this);
  StockLineEditor editor;
  editor.namePrefix = _look.namePrefix;
  editor.unitMenuTitle = _look.unitMenuTitle;
  editor.enabled = !(_ctrl && _ctrl->isSubmitting());
  editor.showWholesalePrice = _ctrl && _ctrl->showWholesalePrice();
  // The method is const but the editor needs a mutable widget, hence the cast.
  editor.context = const_cast<StockMoveManualForm*>(this);
  editor.unitOptions = _unitOptions;
  editor.taken = [self](const Variant& variant) { return self && self->_alreadyAdded(variant); };
  editor.add = [ctrl](Variant variant) {
    // A picked variant starts with quantity 1 and no notes or units given.
    if (ctrl) ctrl->addOrUpdateItem(variant, 1);
  };
  return editor;
}

// Not a coroutine itself: it returns the picker's task, or an already finished one when there is
// nothing to do.
QCoro::Task<void> StockMoveManualForm::pickItem() {
  if (!_ctrl) return stockOperationDone();
  QPointer<StockMoveManualForm> self(this);
  return pickStockLine(this, _lineEditor(), [self](QString key) {
    return self ? self->openSheet(std::move(key)) : stockOperationDone();
  });
}

void StockMoveManualForm::_rebuildTable() {
  if (!table() || !_ctrl) return;
  QStringList shown;
  for (const StockMoveItem& line : _ctrl->lines()) {
    // This text stands for what the grid shows, and the table is rebuilt according to it. Key 7,
    // quantity 2, unit 3 and note "cold" give "7:2:3:cold". A further line value that cells
    // display must be added here, or a change to it alone would not be noticed.
    shown << line.variantId() + u':' + QString::number(line.quantity) + u':' + line.unitId.toText() + u':' +
                 line.notes.value_or(QString());
  }
  // The busy state and the price flag alter the cells too, so they are part of the text even when
  // no line has changed.
  shown << (_ctrl->isSubmitting() ? QStringLiteral("busy") : QStringLiteral("idle"))
        << (_ctrl->showWholesalePrice() ? QStringLiteral("w") : QString());
  if (!tableNeedsBuild(shown.join(u'\n'))) return;
  QPointer<StockMoveController> ctrl(_ctrl);
  QPointer<EditableTable> grid(table());
  EditableTableConfig<StockMoveItem> config;
  config.rows = _ctrl->lines();
  config.rowKey = [](const StockMoveItem& line) { return line.variantId(); };
  config.onDelete = [ctrl](StockMoveItem line) { return stockMoveRemove(ctrl, line.variantId()); };
  // One editor serves the item cells, the unit column and the add row, so they agree on whether
  // editing is enabled.
  const StockLineEditor editor = _lineEditor();
  StockLineItemCells cells;
  cells.namePrefix = editor.namePrefix;
  cells.enabled = editor.enabled;
  cells.showWholesalePrice = editor.showWholesalePrice;
  cells.searchContext = editor.context;
  cells.taken = editor.taken;
  cells.replace = [ctrl](QString key, Variant chosen) {
    if (ctrl) runDetached(ctrl->replaceItem(std::move(key), std::move(chosen)), QStringLiteral("swapping a line"));
  };
  cells.remove = [ctrl](QString key) {
    if (ctrl) runDetached(stockMoveRemove(ctrl, std::move(key)), QStringLiteral("removing a line"));
  };
  EditableTableColumn<StockMoveItem> item = stockLineItemColumn<StockMoveItem>(std::move(cells));
  // The grid's validator sees the text only: the line is the one whose cell is being edited.
  EditableTableColumn<StockMoveItem> qty = stockLineQtyColumn<StockMoveItem>(
      [ctrl, grid](const QString& text) -> std::optional<QString> {
        const QString editing = grid ? grid->editingKey() : QString();
        // Drops the part after the last "::", so "7::qty" gives "7" and a line key that itself
        // contains "::" stays whole. Without a separator `lastIndexOf` gives -1, and `left(-1)`
        // returns the full text.
        const QString key = editing.left(editing.lastIndexOf(QStringLiteral("::")));
        const std::optional<StockMoveItem> line = ctrl ? ctrl->itemByVariantId(key) : std::nullopt;
        // With no line found there is no stock to compare with, so just the number rules apply,
        // with the same messages as `stockMoveCellQtyError`.
        if (!line) {
          const std::optional<double> value = decimalParse(text.trimmed());
          if (!value) return QStringLiteral("Enter a number");
          if (!(*value > 0)) return QStringLiteral("Must be > 0");
          return std::nullopt;
        }
        return stockMoveCellQtyError(text, *line);
      },
      [ctrl](StockMoveItem line, QString text) { return stockMoveCommitQty(ctrl, line, text); });
  EditableTableColumn<StockMoveItem> unit = stockLineUnitColumn<StockMoveItem, StockMoveUnits>(
      editor,
      [ctrl](const QString& key) { return ctrl ? ctrl->itemByVariantId(key) : std::nullopt; },
      [ctrl](const StockMoveItem& current, const StockMoveUnits& units) {
        // A new unit keeps the typed number: 2 boxes of 12 become 2 pieces, so the base quantity
        // goes from 24 to 2.
        if (ctrl) ctrl->updateItem(current.variantId(), current.quantity, current.notes, units);
      });
  EditableTableColumn<StockMoveItem> notes;
  notes.header = QStringLiteral("Notes");
  notes.valueOf = [](const StockMoveItem& line) { return line.notes.value_or(QString()).trimmed(); };
  notes.hint = QStringLiteral("Optional");
  notes.onCommit = [ctrl](StockMoveItem line, QString text) { return stockMoveCommitNotes(ctrl, line, text); };
  notes.flex = 2;
  notes.minWidth = 120;
  config.columns = {item, qty, unit, notes};
  // Works on `config` itself, so it has to run before the config is moved into the table below.
  setStockLineAddRow(config, editor);
  config.editable = editor.enabled;
  config.emptyText = _look.emptyText;
  config.minTableWidth = _look.minTableWidth;
  table()->setTable(std::move(config));
}

void StockMoveManualForm::rebuild() {
  _rebuildStarted();
  if (!_ctrl) return;
  const QList<StockMoveItem>& lines = _ctrl->lines();
  // Rows and grid are filled independently, depending on which of them the form has; the footer is
  // updated in both cases.
  if (rowList()) {
    QList<StockOperationRow> rows;
    for (const StockMoveItem& line : lines) {
      StockOperationRow row = lineRow(line.variant, line.productName());
      const QString unit = stockMoveShownUnit(line, _look.rowUnitFallback);
      // A quantity of 2 with the unit "box" reads "2 box"; without a unit the trailing space is
      // left out too.
      row.trailing = formatInventoryQty(line.quantity) + (unit.isEmpty() ? QString() : u' ' + unit);
      rows << row;
    }
    showRows(std::move(rows));
  }
  if (isDesktop()) _rebuildTable();
  // Counts lines, not pieces: two lines of 5 count as 2 here, while the total quantity comes from
  // the controller.
  footerCount()->setText(stockItemCountText(int(lines.size())));
  footerEnd()->setText(stockTotalQtyText(_ctrl->totalQuantity()));
}

}  // namespace tavoro
