/*
 * Turns the controller's counted lines into the body of the stock count page, as an editable grid
 * or as painted rows, and turns edits back into controller calls. The form keeps no copy of the
 * count: picking, editing, swapping and removing change the controller, whose changed signal
 * queues a rebuild that reads the lines again. The base form owns the layout, the queue flag and
 * the grid signature, while this class supplies the content. Grid callbacks and coroutines go
 * through QPointers, since a picker or a request may end after the form or the controller is gone.
 */
#include "screens/admin/inventory/stock_count/widgets/stock_count_manual_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/inventory/stock_count/stock_count_controller.h"
#include "screens/admin/inventory/stock_count/widgets/stock_count_details_card.h"
#include "screens/admin/inventory/stock_count/widgets/stock_count_edit_item_sheet.h"
#include "screens/admin/inventory/restock/widgets/stock_operation_items.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/helpers/product_naming_helper.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "screens/admin/inventory/stock_operation_texts.h"
#include "shared/models/json_rules.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/responsive_host.h"

namespace tavoro {

namespace {

const QString kStockCountEmpty = QStringLiteral("Nothing counted yet.");
const QString kStockCountAdd = QStringLiteral("Count an item");

QLabel* stockCountFormLabel(const QString& text, int pixelSize, bool bold, const QColor& colour) {
  auto* label = new QLabel(text);
  label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2; color: %3;")
                           .arg(pixelSize)
                           .arg(bold ? 700 : 400)
                           .arg(colour.name()));
  return label;
}

QString stockCountLineLabel(const StockCountItem& line) { return variantDisplayName(&line.variant, line.productName()); }

// The variance colour: the primary colour when not 0, muted at 0.
QColor stockCountVarianceColour(double variance) {
  // Variances are doubles, so the test has a tolerance: 0.1 + 0.2 - 0.3 comes out near 5.6e-17 and
  // has to look like no variance, while 0.001 is coloured.
  return std::fabs(variance) > 1e-9 ? ColorsConfig::dynamicPrimary() : ColorsConfig::dynamicTextSecondary();
}




// Shared by the phone swipe, the grid's delete and the item cell's remove. Both parameters are
// taken by value because the coroutine frame must own them after the calling callback has
// returned.
QCoro::Task<void> stockCountMoveBack(QPointer<StockCountController> ctrl, QString key) {
  if (ctrl) co_await ctrl->moveItemBackToCount(key);
}

// Checks the text itself before saving: unreadable or negative input leaves the line as it was,
// while 0 is a valid count. The line's notes go along unchanged because updateCountedItem takes
// the quantity and the notes together.
QCoro::Task<void> stockCountCommitCounted(QPointer<StockCountController> ctrl, StockCountItem line, QString text) {
  const std::optional<double> counted = decimalParse(text);
  if (ctrl && counted && *counted >= 0) ctrl->updateCountedItem(line.variantId(), *counted, line.notes);
  co_return;
}

// The counterpart for notes: the quantity the grid shows is passed along with the trimmed text. A
// cell cleared to blanks passes an empty string.
QCoro::Task<void> stockCountCommitNotes(QPointer<StockCountController> ctrl, StockCountItem line, QString text) {
  if (ctrl) ctrl->updateCountedItem(line.variantId(), line.countedOrZero(), text.trimmed());
  co_return;
}

}  // namespace

// The order matters: buildLayout creates the footer labels that rebuild writes to without a null
// check, so the first rebuild comes last. Later changes go through scheduleRebuild, which merges a
// burst of signals into one pass.
StockCountManualForm::StockCountManualForm(StockCountController* controller, QWidget* parent)
    : StockItemsForm({QStringLiteral("stock_count"), QStringLiteral("stock_count_line_"), QStringLiteral("Counted Items"),
                      kStockCountEmpty, kStockCountAdd, QStringLiteral("_footer_variance")},
                     parent),
      _ctrl(controller) {
  setObjectName(QStringLiteral("stock_count_manual_form"));
  buildLayout(new StockCountDetailsCard(controller));
  if (_ctrl) connect(_ctrl, &StockCountController::changed, this, &StockCountManualForm::scheduleRebuild);
  rebuild();
}

// Compares in key form, because lines are identified by the string that stockOperationVariantKey
// gives for a variant. The controller's lines are read at each call, so a picker gets the state at
// the moment it asks. Without a controller nothing counts as taken.
bool StockCountManualForm::_alreadyCounted(const Variant& variant) const {
  if (!_ctrl) return false;
  const QString key = stockOperationVariantKey(variant.id);
  for (const StockCountItem& line : _ctrl->countedItems()) {
    if (line.variantId() == key) return true;
  }
  return false;
}

void StockCountManualForm::removeLine(const QString& key) {
  if (_ctrl) runDetached(stockCountMoveBack(_ctrl, key), QStringLiteral("moving a counted line back"));
}

QCoro::Task<void> StockCountManualForm::openSheet(QString key) {
  if (!_ctrl) co_return;
  (void)co_await StockCountEditItemSheet::show(this, _ctrl, key);
}

// Runs the add button's flow: pick a variant, count it, then edit its line. Cancelling the picker
// ends the flow with the count unchanged.
QCoro::Task<void> StockCountManualForm::pickItem() {
  QPointer<StockCountManualForm> self{this};
  if (!_ctrl) co_return;
  std::function<bool(const Variant&)> counted = [self](const Variant& variant) { return self && self->_alreadyCounted(variant); };
  QCoro::Task<std::optional<Variant>> picker =
      pickStockOperationVariant(this, QStringLiteral("Count Item"), std::move(counted), _ctrl->showWholesalePrice());
  const std::optional<Variant> picked = co_await std::move(picker);
  // The picker can stay open for long, so everything is checked anew. The form comes first because
  // _ctrl is its member and must not be read once the form is gone.
  if (!self || !picked || !_ctrl) co_return;
  _ctrl->countVariant(*picked);
  // Only a mobile view goes on to the sheet; elsewhere the flow ends with the line added.
  if (!AppLayout::isMobileView(AppLayout::viewSize(this))) co_return;
  QCoro::Task<void> sheet = openSheet(stockOperationVariantKey(picked->id));
  co_await std::move(sheet);
}

// Writes what the grid shows as one text and refills the grid only when that text has changed. A
// line with key 12, counted 3, system 5, no notes and the label Milk gives "12:3:5::Milk",
// followed by "idle" and an empty entry when wholesale prices are off. A new value shown in a cell
// has to join this text, or a change to it alone would not reach the grid.
void StockCountManualForm::_rebuildTable() {
  if (!table() || !_ctrl) return;
  QStringList shown;
  for (const StockCountItem& line : _ctrl->countedItems()) {
    shown << line.variantId() + u':' + QString::number(line.countedOrZero()) + u':' +
                 QString::number(line.systemQuantity()) + u':' + line.notes.value_or(QString()) + u':' +
                 stockCountLineLabel(line);
  }
  // Both flags are built into the cells below, so they belong to the signature: without them a
  // submit that changes no line would leave the grid editable.
  shown << (_ctrl->isSubmitting() ? QStringLiteral("busy") : QStringLiteral("idle"))
        << (_ctrl->showWholesalePrice() ? QStringLiteral("w") : QString());
  if (!tableNeedsBuild(shown.join(u'\n'))) return;
  QPointer<StockCountController> ctrl(_ctrl);
  EditableTableConfig<StockCountItem> config;
  config.rows = _ctrl->countedItems();
  config.rowKey = [](const StockCountItem& line) { return line.variantId(); };
  config.onDelete = [ctrl](StockCountItem line) { return stockCountMoveBack(ctrl, line.variantId()); };
  QPointer<StockCountManualForm> self(this);
  QPointer<QObject> context(this);
  const bool submitting = _ctrl->isSubmitting();
  const bool wholesale = _ctrl->showWholesalePrice();
  StockLineItemCells cells;
  cells.namePrefix = QStringLiteral("stock_count");
  cells.popoverTitle = QStringLiteral("Count Item");
  cells.enabled = !submitting;
  cells.showWholesalePrice = wholesale;
  cells.searchContext = context;
  // Also true for the row's own variant, which stockLineItemCell exempts.
  cells.taken = [self](const Variant& variant) { return self && self->_alreadyCounted(variant); };
  cells.replace = [ctrl](QString key, Variant chosen) {
    if (ctrl) {
      runDetached(ctrl->replaceCountedItem(std::move(key), std::move(chosen)), QStringLiteral("swapping a counted line"));
    }
  };
  cells.remove = [ctrl](QString key) {
    if (ctrl) runDetached(stockCountMoveBack(ctrl, std::move(key)), QStringLiteral("moving a counted line back"));
  };
  EditableTableColumn<StockCountItem> item = stockLineItemColumn<StockCountItem>(std::move(cells));
  EditableTableColumn<StockCountItem> system;
  system.header = QStringLiteral("System");
  system.cellBuilder = [](const StockCountItem& line) -> QWidget* {
    auto* label = stockCountFormLabel(formatInventoryQty(line.systemQuantity()), 13, false, ColorsConfig::dynamicTextSecondary());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
  };
  system.valueOf = [](const StockCountItem& line) { return formatInventoryQty(line.systemQuantity()); };
  system.width = 90;
  system.minWidth = 80;
  system.editable = false;
  EditableTableColumn<StockCountItem> counted;
  counted.header = QStringLiteral("Counted");
  counted.valueOf = [](const StockCountItem& line) { return formatInventoryQty(line.countedOrZero()); };
  counted.hint = QStringLiteral("0");
  // Answers with a message at the cell: text that decimalParse cannot read gives "Enter a number",
  // -2 gives "Cannot be negative" and 0 passes. Keep the lower bound equal to the one in
  // stockCountCommitCounted, which drops refused values silently.
  counted.validator = [](const QString& text) -> std::optional<QString> {
    const std::optional<double> value = decimalParse(text.trimmed());
    if (!value) return QStringLiteral("Enter a number");
    if (*value < 0) return QStringLiteral("Cannot be negative");
    return std::nullopt;
  };
  counted.onCommit = [ctrl](StockCountItem line, QString text) { return stockCountCommitCounted(ctrl, line, text); };
  counted.width = 90;
  counted.minWidth = 80;
  EditableTableColumn<StockCountItem> variance;
  variance.header = QStringLiteral("Variance");
  variance.valueOf = [](const StockCountItem& line) { return stockSignedQty(line.variance()); };
  variance.cellBuilder = [](const StockCountItem& line) -> QWidget* {
    auto* label = stockCountFormLabel(stockSignedQty(line.variance()), 13, true, stockCountVarianceColour(line.variance()));
    label->setObjectName(QStringLiteral("stock_count_variance_") + line.variantId());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
  };
  variance.width = 90;
  variance.minWidth = 80;
  variance.editable = false;
  EditableTableColumn<StockCountItem> notes;
  notes.header = QStringLiteral("Notes");
  notes.valueOf = [](const StockCountItem& line) { return line.notes.value_or(QString()).trimmed(); };
  notes.hint = QStringLiteral("Optional");
  notes.onCommit = [ctrl](StockCountItem line, QString text) { return stockCountCommitNotes(ctrl, line, text); };
  notes.flex = 2;
  notes.minWidth = 120;
  config.columns = {item, system, counted, variance, notes};
  // Adding goes through the picker cell from addRowContent, so the tap itself does nothing.
  config.onTapAdd = [] {};
  config.addLabel = kStockCountAdd;
  config.addRowContent = [self, ctrl, context, submitting, wholesale]() -> QWidget* {
    StockOperationAddRowParams params;
    params.objectName = QStringLiteral("stock_count_add_field");
    params.label = kStockCountAdd;
    params.popoverTitle = QStringLiteral("Count Item");
    params.enabled = !submitting;
    params.showWholesalePrice = wholesale;
    params.searchContext = context;
    params.isDisabled = [self](const Variant& variant) { return self && self->_alreadyCounted(variant); };
    params.onPicked = [ctrl](Variant variant) {
      if (ctrl) ctrl->countVariant(variant);
    };
    return buildStockOperationAddRowCell(params);
  };
  config.editable = !submitting;
  config.emptyText = kStockCountEmpty;
  config.minTableWidth = 660;
  table()->setTable(std::move(config));
}

// The queue flag is cleared first, even without a controller: left set, it would make
// scheduleRebuild return early from then on, and the form would stop following the count.
void StockCountManualForm::rebuild() {
  _rebuildStarted();
  if (!_ctrl) return;
  const QList<StockCountItem>& lines = _ctrl->countedItems();
  // The row list is null until the phone presentation has been built, so its rows are prepared
  // only when it exists. The footer below is updated in either mode.
  if (rowList()) {
    QList<StockOperationRow> rows;
    for (const StockCountItem& line : lines) {
      StockOperationRow row = lineRow(line.variant, line.productName());
      row.detail = QStringLiteral("System ") + formatInventoryQty(line.systemQuantity()) + QStringLiteral("  ·  Counted ") +
                   formatInventoryQty(line.countedOrZero());
      row.trailing = stockSignedQty(line.variance());
      row.trailingColor = stockCountVarianceColour(line.variance());
      rows << row;
    }
    showRows(std::move(rows));
  }
  if (isDesktop()) _rebuildTable();
  footerCount()->setText(stockItemCountText(int(lines.size())));
  footerEnd()->setText(stockVarianceText(_ctrl->linesWithVariance()));
}

}  // namespace tavoro
