/*
 * Shows the controller's restock lines, as a grid or as painted rows, and sends edits back to it.
 * The controller's `changed` signal queues one rebuild(), which updates the banner, details card
 * and totals, then whichever item layout is on show. That layout compares a signature string with
 * its last one and stops when they match, so anything new that a row or cell displays has to be
 * part of the signature. Callbacks hold the form and controller through QPointer and test them,
 * because a sheet, picker or cell callback can run after either is gone.
 */
#include "screens/admin/inventory/restock/widgets/restock_manual_form.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/inventory/restock/restock_controller.h"
#include "screens/admin/inventory/restock/widgets/restock_details_card.h"
#include "screens/admin/inventory/restock/widgets/restock_edit_item_sheet.h"
#include "screens/admin/inventory/restock/widgets/restock_serials_sheet.h"
#include "screens/admin/inventory/restock/widgets/stock_operation_items.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/helpers/product_naming_helper.h"
#include "screens/admin/inventory/stock_line_editor.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "shared/models/json_rules.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/responsive_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace tavoro {

namespace {

const QString kRestockEmptyText = QStringLiteral("Nothing on this restock yet.");

// A task with nothing to do, for plain functions and lambdas that must return a task even when
// there is no work to wait for.
QCoro::Task<void> restockFormDone() { co_return; }

// Infinity and NaN are turned away along with text that doesn't parse. Callers then only compare
// with 0, where NaN would slip through: NaN <= 0 is false, so it would pass as a positive
// quantity.
std::optional<double> restockFormNumber(const QString& text) {
  const std::optional<double> value = decimalParse(text.trimmed());
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// The product is left unrounded, so the grand total adds exact line amounts and is formatted once
// at the end: 2 x 10.5 plus 3 x 4 sums to 33.
double restockLineAmount(const RestockItem& line) { return line.quantity * line.costPrice; }

// A clickable cell body that runs `onTap` (nothing while it is disabled).
class RestockSerialsCell : public QWidget {
 public:
  // Reads the line only while building. A later change to the line doesn't reach this cell, so the
  // grid has to build a new one; the serials column's cellSignature decides when.
  RestockSerialsCell(const RestockItem& line, bool enabled, std::function<void()> onTap)
      : _enabled(enabled), _onTap(std::move(onTap)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);
    const bool none = line.serialNumbers.isEmpty();
    // The mismatch is tested first and wins the colour even when there are no serials. Weight and
    // italics go by `none` alone.
    const QColor colour = line.hasMismatchedSerials() ? QColor(kit::destructiveRed)
                          : none                      ? ColorsConfig::dynamicTextSecondary()
                                                      : ColorsConfig::dynamicTextPrimary();
    auto* text = makeLabel(restockSerialsCellText(line), LabelStyle(13, none ? QFont::Normal : QFont::DemiBold), this,
                           QStringLiteral("restock_serials_cell_text"));
    setStockOperationLabelColour(text, colour);
    if (none) {
      QFont italic = text->font();
      italic.setItalic(true);
      text->setFont(italic);
    }
    row->addWidget(text, 1);
    auto* icon = new AppIconView(AppIcon::edit, 16, this);
    icon->setColor(ColorsConfig::dynamicTextSecondary());
    row->addWidget(icon);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on release, and only while the pointer is still inside, so pressing and then dragging
    // off the cell cancels the tap. The `_onTap` test matters because calling an empty
    // std::function throws. The call comes last, so no member is used after it.
    if (event->button() == Qt::LeftButton && _enabled && rect().contains(event->position().toPoint()) && _onTap) _onTap();
  }

 private:
  bool _enabled;
  std::function<void()> _onTap;
};

}  // namespace

// ---- Texts ----------------------------------------------------------------------------------------

QString restockSerialWarningText(int mismatchedLines) {
  // The empty string is the signal rebuild() uses to hide the label. A count of 2 gives "2 items
  // have serials that don't match their qty".
  if (mismatchedLines <= 0) return QString();
  if (mismatchedLines == 1) return QStringLiteral("1 item has serials that don't match its qty");
  return QStringLiteral("%1 items have serials that don't match their qty").arg(mismatchedLines);
}

// With 3 serials entered and 5 expected this gives "3 of 5 serials". Callers treat the empty
// string as no warning.
QString restockLineSerialWarning(const RestockItem& line) {
  if (!line.hasMismatchedSerials()) return QString();
  return QStringLiteral("%1 of %2 serials").arg(line.serialCount()).arg(line.expectedSerialCount());
}

QString restockSerialsCellText(const RestockItem& line) {
  const int count = line.serialCount();
  if (count == 0) return QStringLiteral("Add serials");
  return count == 1 ? QStringLiteral("1 serial") : QStringLiteral("%1 serials").arg(count);
}

// Zero is refused here, unlike in the cost cell: "0" gives "Must be > 0". The Qty column's commit
// handler applies the same two tests again, so a change to this rule belongs in both places.
std::optional<QString> restockQtyCellError(const QString& text) {
  const std::optional<double> value = restockFormNumber(text);
  if (!value) return QStringLiteral("Enter a number");
  if (*value <= 0) return QStringLiteral("Must be > 0");
  return std::nullopt;
}

// Blank passes because a cost of 0 is displayed as blank. An explicit 0 passes too; only negative
// or unreadable text is refused.
std::optional<QString> restockCostCellError(const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  const std::optional<double> value = restockFormNumber(text);
  if (!value || *value < 0) return QStringLiteral("Enter a cost");
  return std::nullopt;
}

// Goes together with the Cost column's commit handler, which reads blank back as 0, so a zero cost
// survives being shown and committed again.
QString restockCostCellText(double cost) { return cost == 0 ? QString() : checkout_rules::priceText(cost); }

// ---- The form -------------------------------------------------------------------------------------

RestockManualForm::RestockManualForm(RestockController* controller, QWidget* parent)
    : QWidget(parent), _ctrl(controller), _unitOptions(std::make_shared<StockOperationUnitOptionsCache>()) {
  setObjectName(QStringLiteral("restock_manual_form"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(16);

  // The purchase-order banner.
  _banner = new QWidget();
  _banner->setObjectName(QStringLiteral("restock_order_banner"));
  // A plain child QWidget doesn't paint its palette's window colour unless this is set, so without
  // it the tint below would not show.
  _banner->setAutoFillBackground(true);
  QPalette tinted = _banner->palette();
  tinted.setColor(QPalette::Window, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.10));
  _banner->setPalette(tinted);
  auto* bannerRow = new QHBoxLayout(_banner);
  bannerRow->setContentsMargins(16, 12, 16, 12);
  bannerRow->setSpacing(12);
  auto* receipt = new AppIconView(AppIcon::receiptLong, 24, _banner);
  receipt->setColor(ColorsConfig::dynamicPrimary());
  bannerRow->addWidget(receipt, 0, Qt::AlignTop);
  auto* bannerTexts = new QVBoxLayout();
  bannerTexts->setSpacing(2);
  _bannerTitle = makeLabel(QString(), LabelStyle(14, QFont::Bold).coloured(ColorsConfig::dynamicPrimary()), _banner,
                           QStringLiteral("restock_order_banner_title"));
  bannerTexts->addWidget(_bannerTitle);
  bannerTexts->addWidget(makeLabel(QStringLiteral("Quantities start at what is still owed. Change any that arrived short."),
                                   LabelStyle(12).wrapped().coloured(ColorsConfig::dynamicTextSecondary()), _banner));
  bannerRow->addLayout(bannerTexts, 1);
  column->addWidget(_banner);

  _details = new RestockDetailsCard(controller);
  column->addWidget(_details);

  auto* itemsBody = new QWidget();
  auto* itemsColumn = new QVBoxLayout(itemsBody);
  itemsColumn->setContentsMargins(16, 8, 16, 12);
  itemsColumn->setSpacing(8);
  // `_rows` and `_table` stay null until the host runs the matching builder, which is why
  // _rebuildRows() and _rebuildTable() test them first.
  _itemsHost = new ResponsiveHost([this] { return _phoneItems(); }, [this] { return _desktopItems(); });
  _itemsHost->setObjectName(QStringLiteral("restock_items"));
  // rebuild() fills only the layout on show, so the other one may have missed changes. Redrawing
  // on the switch brings it up to date.
  connect(_itemsHost, &ResponsiveHost::modeChanged, this, [this] { rebuild(); });
  itemsColumn->addWidget(_itemsHost);
  itemsColumn->addWidget(makeDividerLine(itemsBody, QString()));
  auto* totals = new QHBoxLayout();
  totals->addWidget(makeLabel(QStringLiteral("Grand Total"), LabelStyle(14, QFont::DemiBold), itemsBody));
  totals->addStretch(1);
  _grandTotal = makeLabel(QString(), LabelStyle(15, QFont::Bold), itemsBody, QStringLiteral("restock_grand_total"));
  totals->addWidget(_grandTotal);
  itemsColumn->addLayout(totals);
  _serialWarning = makeLabel(QString(), LabelStyle(12, QFont::DemiBold).aligned(Qt::AlignRight).coloured(kit::destructiveRed),
                             itemsBody, QStringLiteral("restock_serial_warning"));
  itemsColumn->addWidget(_serialWarning);
  SectionCardOptions options;
  options.title = QStringLiteral("Items");
  auto* itemsCard = new SectionCard(itemsBody, options);
  itemsCard->setObjectName(QStringLiteral("restock_items_card"));
  itemsCard->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  column->addWidget(itemsCard);
  // Takes up the spare height so that the cards stay at the top instead of stretching.
  column->addStretch(1);

  if (_ctrl) connect(_ctrl, &RestockController::changed, this, &RestockManualForm::_scheduleRebuild);
  // Fills the form before the constructor returns. It has to come after everything above, since
  // rebuild() writes to the banner, details card and total labels without testing them for null.
  rebuild();
}

RestockManualForm::~RestockManualForm() = default;

bool RestockManualForm::isDesktop() const { return _itemsHost && _itemsHost->isDesktop(); }

// A variant whose id gives an empty key counts as not added, and the controller isn't asked about
// it. The pickers use this answer to mark variants that are already on the restock.
bool RestockManualForm::_alreadyAdded(const Variant& variant) const {
  if (!_ctrl) return false;
  const QString key = stockOperationVariantKey(variant.id);
  return !key.isEmpty() && _ctrl->itemByVariantId(key).has_value();
}

// A picked variant goes in as one unit at its own cost price, or at 0 when it has none.
void RestockManualForm::_addPicked(const Variant& variant) {
  if (_ctrl) _ctrl->addOrUpdateItem(variant, variant.costPrice.value_or(0), 1);
}

// Three `changed` signals in one event-loop turn lead to one redraw: the first sets the flag and
// starts the timer, the other two return here. With `this` as the timer's context, the callback is
// dropped if the form is destroyed first.
void RestockManualForm::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QPointer<RestockManualForm> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->rebuild();
  });
}

void RestockManualForm::rebuild() {
  // Cleared before the early return below; if it stayed set, _scheduleRebuild() would turn away
  // every later change. A direct call doesn't cancel a timer already waiting, but the signatures
  // keep that second pass cheap.
  _rebuildQueued = false;
  if (!_ctrl) return;
  const bool receiving = _ctrl->isReceivingPurchaseOrder();
  _banner->setVisible(receiving);
  // A reference of "A-12" gives "Receiving A-12"; one that is blank after trimming falls back to
  // the general title.
  const QString reference = _ctrl->purchaseOrderReference().trimmed();
  _bannerTitle->setText(reference.isEmpty() ? QStringLiteral("Receiving against an order")
                                            : QStringLiteral("Receiving ") + reference);
  // Keeps edits to the lines from refreshing the details card. The separator is a control
  // character, so text moving from one field to the next still changes the result: "ab" and "c"
  // don't join to the same string as "a" and "bc". A further controller value shown on the card
  // needs adding here to be refreshed from this path.
  const QString details = QStringList{_ctrl->name(), _ctrl->selectedSupplierId().toText(), _ctrl->supplierName(),
                                      QString::number(_ctrl->suppliers().size()), _ctrl->referenceCode(), _ctrl->notes()}
                              .join(QChar(0x1e));
  if (details != _detailsSignature) {
    _detailsSignature = details;
    _details->refresh();
  }
  double grand = 0;
  for (const RestockItem& line : _ctrl->addedItems()) grand += restockLineAmount(line);
  _grandTotal->setText(stockOperationPeso(grand));
  const QString warning = restockSerialWarningText(_ctrl->mismatchedSerialLineCount());
  _serialWarning->setText(warning);
  // A hidden label takes no room in the layout, so no gap is left under the total when nothing is
  // mismatched.
  _serialWarning->setVisible(!warning.isEmpty());
  // Gives the unit options cache the keys of the lines still on the restock, before any cells are
  // rebuilt. The editors made by _lineEditor() share this same cache.
  QSet<QString> keys;
  for (const RestockItem& line : _ctrl->addedItems()) keys.insert(line.variantId());
  _unitOptions->retain(keys);
  if (isDesktop()) {
    _rebuildTable();
  } else {
    _rebuildRows();
  }
}

// ---- Phone ----------------------------------------------------------------------------------------

QWidget* RestockManualForm::_phoneItems() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("restock_phone_items"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  _rows = new StockOperationRowList(QStringLiteral("restock_line_"));
  _rows->setObjectName(QStringLiteral("restock_rows"));
  QPointer<RestockManualForm> self(this);
  // The signal handler can't wait for a task, so the sheet's coroutine runs detached, with a label
  // saying what it was doing.
  connect(_rows, &StockOperationRowList::tapped, this, [self](const QString& key) {
    if (self) runDetached(self->_openLine(key), QStringLiteral("editing a restock line"));
  });
  connect(_rows, &StockOperationRowList::removeRequested, this, [self](const QString& key) {
    if (self && self->_ctrl) runDetached(self->_ctrl->removeAddedItem(key), QStringLiteral("removing a restock line"));
  });
  column->addWidget(_rows);
  _emptyRows = makeLabel(kRestockEmptyText, LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary()), box,
                         QStringLiteral("restock_empty"));
  _emptyRows->setContentsMargins(0, 8, 0, 8);
  column->addWidget(_emptyRows);
  auto* add = new PrimaryButton(kStockOperationAddLabel, [self] {
    if (self) runDetached(self->_pickItem(), QStringLiteral("picking a restock item"));
  });
  add->setObjectName(QStringLiteral("restock_add_row"));
  add->setLeadingIcon(AppIcon::addCircle);
  add->setColor(QColor(Qt::transparent));
  add->setTextColor(ColorsConfig::dynamicPrimary());
  add->setElevation(0);
  _addRow = add;
  column->addWidget(add, 0, Qt::AlignLeft);
  // The new list is empty. An old signature that happened to match would make _rebuildRows() stop
  // early and leave it blank.
  _rowsSignature.clear();
  return box;
}

void RestockManualForm::_rebuildRows() {
  if (!_rows || !_ctrl) return;
  const bool receiving = _ctrl->isReceivingPurchaseOrder();
  // The revision stands for the line data and the two flags for the controller's modes, as in
  // "7:0:1" for revision 7, not receiving, serials tracked.
  const QString signature = QStringLiteral("%1:%2:%3").arg(_ctrl->linesRevision()).arg(receiving).arg(_ctrl->serializedInventory());
  _addRow->setVisible(!receiving);
  if (signature == _rowsSignature) return;
  _rowsSignature = signature;
  QList<StockOperationRow> rows;
  for (const RestockItem& line : _ctrl->addedItems()) {
    StockOperationRow row;
    row.key = line.variantId();
    row.thumbnailUrl = line.variant.completeThumbnailUrl();
    row.title = variantDisplayName(&line.variant, line.productName());
    row.sku = line.variant.sku.value_or(QString()).trimmed();
    // Reads as quantity, unit, the times sign and cost. The base unit stands in when the line's
    // own unit is blank; when both are blank the word is left out altogether, so the join doesn't
    // leave a double space.
    QStringList detail{formatInventoryQty(line.quantity)};
    QString unit = line.unitLabel.value_or(QString()).trimmed();
    if (unit.isEmpty()) unit = line.baseUnitLabel.value_or(QString()).trimmed();
    if (!unit.isEmpty()) detail << unit;
    detail << QStringLiteral("\u00d7") << stockOperationPeso(line.costPrice);
    row.detail = detail.join(u' ');
    row.warning = restockLineSerialWarning(line);
    row.trailing = stockOperationPeso(restockLineAmount(line));
    rows << row;
  }
  // Taken before the move below, after which `rows` can't be relied on to hold its contents.
  const bool empty = rows.isEmpty();
  _rows->rowModel()->setRows(std::move(rows));
  _rows->fitRows();
  _rows->setVisible(!empty);
  _emptyRows->setVisible(empty);
}

// The flags are read once, at the time of the call, so an editor must be made afresh for each pick
// or grid rebuild and not kept. The callbacks do look at the form when they run. The second
// pointer drops the const because adding a line and acting as the editor's context need a form
// that can be changed.
StockLineEditor RestockManualForm::_lineEditor() const {
  QPointer<const RestockManualForm> self(this);
  QPointer<RestockManualForm> form(const_cast<RestockManualForm*>(this));
  StockLineEditor editor;
  editor.namePrefix = QStringLiteral("restock");
  editor.unitMenuTitle = QStringLiteral("Receive In");
  editor.enabled = !(_ctrl && _ctrl->isSubmitting());
  editor.unitsFixed = _ctrl && _ctrl->isReceivingPurchaseOrder();
  editor.showWholesalePrice = _ctrl && _ctrl->showWholesalePrice();
  editor.context = form.data();
  editor.unitOptions = _unitOptions;
  editor.taken = [self](const Variant& variant) { return self && self->_alreadyAdded(variant); };
  editor.add = [form](Variant variant) {
    if (form) form->_addPicked(variant);
  };
  return editor;
}

// Not a coroutine itself: it hands on the task from pickStockLine(), so the path without a
// controller has to return a finished task. The picker's callback does the same when the form is
// gone by the time a key arrives.
QCoro::Task<void> RestockManualForm::_pickItem() {
  if (!_ctrl) return restockFormDone();
  QPointer<RestockManualForm> self(this);
  return pickStockLine(this, _lineEditor(), [self](QString key) {
    return self ? self->_openLine(std::move(key)) : restockFormDone();
  });
}

// The key is taken by value because a reference could dangle once the coroutine suspends. The
// sheet's result is ignored, since the sheet changes the controller itself.
QCoro::Task<void> RestockManualForm::_openLine(QString key) {
  QPointer<RestockManualForm> self{this};
  if (!_ctrl) co_return;
  (void)co_await RestockEditItemSheet::show(this, _ctrl, std::move(key));
  if (!self) co_return;
}

QCoro::Task<void> RestockManualForm::_editSerials(QString key) {
  QPointer<RestockManualForm> self{this};
  if (!_ctrl || _ctrl->isSubmitting()) co_return;
  const std::optional<RestockItem> line = _ctrl->itemByVariantId(key);
  if (!line) co_return;
  // A count of 0 or less is passed on as none, so the sheet gets no target at all instead of a
  // target of zero.
  const qint64 expected = line->expectedSerialCount();
  QCoro::Task<std::optional<QStringList>> sheet =
      RestockSerialsSheet::show(this, expected > 0 ? std::optional<qint64>(expected) : std::nullopt, *line);
  const std::optional<QStringList> serials = co_await std::move(sheet);
  // The form is tested first because `_ctrl` is its member and can't be read once the form is
  // gone. No result leaves the line alone, whereas an empty list is a result and is written to the
  // line.
  if (!self || !serials || !_ctrl) co_return;
  _ctrl->updateAddedItemSerials(key, *serials);
}

// ---- Desktop --------------------------------------------------------------------------------------

QWidget* RestockManualForm::_desktopItems() {
  _table = new EditableTable();
  _table->setObjectName(QStringLiteral("restock_items_table"));
  // As with the phone rows, a new table must not be skipped because of what the previous one
  // showed.
  _tableSignature.clear();
  return _table;
}

QWidget* RestockManualForm::_serialsCell(const RestockItem& line) {
  QPointer<RestockManualForm> self(this);
  // Copied out because the tap comes long after the `line` reference has ended. _editSerials()
  // uses the key to look the line up again and so works on its current state.
  const QString key = line.variantId();
  auto* cell = new RestockSerialsCell(line, _ctrl && !_ctrl->isSubmitting(), [self, key] {
    if (self) runDetached(self->_editSerials(key), QStringLiteral("editing a restock line's serials"));
  });
  cell->setObjectName(QStringLiteral("restock_serials_") + key);
  return cell;
}

void RestockManualForm::_rebuildTable() {
  if (!_table || !_ctrl) return;
  const bool submitting = _ctrl->isSubmitting();
  const bool receiving = _ctrl->isReceivingPurchaseOrder();
  // The serials column is left out while an order is received, even when the store tracks serials.
  const bool serials = _ctrl->serializedInventory() && !receiving;
  const bool wholesale = _ctrl->showWholesalePrice();
  // Any other controller state that the columns come to depend on must be added here, or the grid
  // will keep its old cells when that state changes.
  const QString signature =
      QStringLiteral("%1:%2:%3:%4:%5").arg(_ctrl->linesRevision()).arg(submitting).arg(receiving).arg(serials).arg(wholesale);
  if (signature == _tableSignature) return;
  _tableSignature = signature;

  QPointer<RestockController> ctrl(_ctrl);
  QPointer<RestockManualForm> self(this);
  QPointer<QObject> context(this);
  EditableTableConfig<RestockItem> config;
  config.rows = _ctrl->addedItems();
  config.rowKey = [](const RestockItem& line) { return line.variantId(); };

  auto itemParams = [ctrl, self, context, submitting, receiving, wholesale](const RestockItem& line) {
    StockOperationItemCellParams params;
    params.variant = line.variant;
    params.fallbackName = line.productName();
    params.objectName = QStringLiteral("restock_item_") + line.variantId();
    const QString warning = restockLineSerialWarning(line);
    if (!warning.isEmpty()) params.warning = warning;
    params.readOnly = receiving;
    params.enabled = !submitting;
    params.showWholesalePrice = wholesale;
    params.searchContext = context;
    const QString own = line.variantId();
    // Variants held by other lines are disabled, but this line's own is not. With A and B on the
    // restock, A's picker disables B and leaves A and an unused C open.
    params.isDisabled = [self, own](const Variant& variant) {
      return self && self->_alreadyAdded(variant) && stockOperationVariantKey(variant.id) != own;
    };
    // The line being replaced is named by the key it had when the cell was built, and the chosen
    // variant is moved into the controller's task.
    params.onSelected = [ctrl, own](Variant chosen) {
      if (ctrl) runDetached(ctrl->replaceAddedItem(own, std::move(chosen)), QStringLiteral("swapping a restock line"));
    };
    params.onRemove = [ctrl, own] {
      if (ctrl) runDetached(ctrl->removeAddedItem(own), QStringLiteral("removing a restock line"));
    };
    return params;
  };
  EditableTableColumn<RestockItem> item;
  item.header = QStringLiteral("Item");
  item.valueOf = [](const RestockItem& line) { return variantDisplayName(&line.variant, line.productName()); };
  item.cellBuilder = [itemParams](const RestockItem& line) { return buildStockOperationItemCell(itemParams(line)); };
  item.cellSignature = [submitting, receiving](const RestockItem& line) {
    const QString warning = restockLineSerialWarning(line);
    return stockOperationItemCellSignature(line.variant, line.productName(),
                                           warning.isEmpty() ? std::nullopt : std::optional<QString>(warning), receiving,
                                           !submitting);
  };
  item.flex = 4;
  item.minWidth = 200;
  item.editable = false;

  // A typed cell redraws the grid at once (one frame for the commit); picks wait for the next turn.
  EditableTableColumn<RestockItem> qty = stockLineQtyColumn<RestockItem>(
      [](const QString& text) { return restockQtyCellError(text); },
      [ctrl, self](RestockItem line, QString text) {
        // Parsed and tested again so that only a positive number reaches the controller. The
        // line's cost is passed back as it was, because updateAddedItem() takes cost and quantity
        // together.
        const std::optional<double> value = restockFormNumber(text);
        if (ctrl && value && *value > 0) ctrl->updateAddedItem(line.variantId(), line.costPrice, *value);
        if (self) self->rebuild();
        return restockFormDone();
      });
  const StockLineEditor editor = _lineEditor();
  EditableTableColumn<RestockItem> unit = stockLineUnitColumn<RestockItem, RestockLineUnits>(
      editor,
      [ctrl](const QString& key) { return ctrl ? ctrl->itemByVariantId(key) : std::nullopt; },
      [ctrl](const RestockItem& current, const RestockLineUnits& units) {
        // The current cost and quantity go along with the new units. The Qty and Cost commits
        // leave the units argument out.
        if (ctrl) ctrl->updateAddedItem(current.variantId(), current.costPrice, current.quantity, units);
      });

  EditableTableColumn<RestockItem> cost;
  cost.header = QStringLiteral("Cost");
  cost.valueOf = [](const RestockItem& line) { return restockCostCellText(line.costPrice); };
  cost.hint = QStringLiteral("0.00");
  cost.validator = [](const QString& text) { return restockCostCellError(text); };
  cost.onCommit = [ctrl, self](RestockItem line, QString text) {
    // A typed cost goes as typed.
    const double value = text.trimmed().isEmpty() ? 0 : restockFormNumber(text).value_or(0);
    if (ctrl) ctrl->updateAddedItem(line.variantId(), value, line.quantity);
    if (self) self->rebuild();
    return restockFormDone();
  };
  cost.flex = 1;
  cost.minWidth = 90;

  EditableTableColumn<RestockItem> serialColumn;
  serialColumn.header = QStringLiteral("Serials");
  serialColumn.valueOf = [](const RestockItem& line) { return restockSerialsCellText(line); };
  serialColumn.cellBuilder = [self](const RestockItem& line) -> QWidget* {
    return self ? self->_serialsCell(line) : nullptr;
  };
  // The mismatch flag is needed beside the text: when the expected count goes from 2 to 3, a line
  // with two serials still reads "2 serials" but has to turn red. `submitting` is here because a
  // cell's enabled state is fixed when it is built.
  serialColumn.cellSignature = [submitting](const RestockItem& line) {
    return QStringLiteral("%1:%2:%3").arg(restockSerialsCellText(line)).arg(line.hasMismatchedSerials()).arg(submitting);
  };
  serialColumn.width = 120;
  serialColumn.minWidth = 80;
  serialColumn.editable = false;

  EditableTableColumn<RestockItem> amount;
  amount.header = QStringLiteral("Amount");
  amount.valueOf = [](const RestockItem& line) { return stockOperationPeso(restockLineAmount(line)); };
  amount.flex = 1;
  amount.minWidth = 100;
  amount.editable = false;
  amount.alignEnd = true;

  config.columns = {item, qty, unit, cost};
  // Added between cost and amount, so Amount stays the last column with or without serials.
  if (serials) config.columns.push_back(serialColumn);
  config.columns.push_back(amount);
  // While an order is received there is no row deletion and no add row, and the item cells are
  // read-only. Quantity and cost can still be edited.
  if (!receiving) {
    config.onDelete = [ctrl](RestockItem line) {
      return ctrl ? ctrl->removeAddedItem(line.variantId()) : restockFormDone();
    };
    setStockLineAddRow(config, editor);
    // Its disabled test reads the lines when the popover opens: only these flags change it.
    config.addRowSignature = [submitting, wholesale] { return QStringLiteral("%1:%2").arg(submitting).arg(wholesale); };
  }
  config.editable = !submitting;
  config.emptyText = kRestockEmptyText;
  // The two minimums differ by 120, which is the width of the serials column.
  config.minTableWidth = serials ? minTableWidthWithSerials : minTableWidth;
  _table->setTable(std::move(config));
}

}  // namespace tavoro
