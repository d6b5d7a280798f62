#include "screens/admin/inventory/stock_move_manual_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/inventory/stock_line_picker.h"
#include "screens/admin/inventory/stock_line_rows.h"
#include "screens/admin/inventory/stock_move_controller.h"
#include "screens/admin/inventory/stock_operation_page.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/stock_operation_texts.h"
#include "shared/helpers/stock_operation_rules.h"
#include "shared/models/json_rules.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_picker_cell.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/forms/search_picker_sheet.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/responsive_host.h"

namespace tavoro {

namespace {

const QString kStockMoveSearchHint = QStringLiteral("Search by name or SKU...");

QLabel* stockMoveLabel(const QString& text, int pixelSize, bool bold, const QColor& colour) {
  auto* label = new QLabel(text);
  label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2; color: %3;")
                           .arg(pixelSize)
                           .arg(bold ? 700 : 400)
                           .arg(colour.name()));
  return label;
}

QString stockMoveLineLabel(const StockMoveItem& line) { return variantDisplayName(&line.variant, line.productName()); }

std::function<QCoro::Task<QList<Variant>>(QString)> stockMoveSearchFor(QObject* context) {
  QPointer<QObject> where(context);
  return [where](QString query) { return stockSearchVariants(where, std::move(query)); };
}

QCoro::Task<void> stockMoveAddPicked(QPointer<StockMoveController> ctrl, Variant variant) {
  if (ctrl) ctrl->addOrUpdateItem(variant, 1);
  co_return;
}

QCoro::Task<void> stockMoveReplace(QPointer<StockMoveController> ctrl, QString key, Variant variant) {
  if (ctrl) co_await ctrl->replaceItem(key, variant);
}

QCoro::Task<void> stockMoveRemove(QPointer<StockMoveController> ctrl, QString key) {
  if (ctrl) co_await ctrl->removeItem(key);
}

QCoro::Task<void> stockMoveCommitQty(QPointer<StockMoveController> ctrl, StockMoveItem line, QString text) {
  const std::optional<double> quantity = decimalParse(text);
  if (ctrl && quantity && *quantity > 0) ctrl->updateItem(line.variantId(), *quantity, line.notes);
  co_return;
}

QCoro::Task<void> stockMoveCommitNotes(QPointer<StockMoveController> ctrl, StockMoveItem line, QString text) {
  const QString trimmed = text.trimmed();
  if (ctrl) ctrl->updateItem(line.variantId(), line.quantity, trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
  co_return;
}

QCoro::Task<void> stockMoveApplyUnit(QPointer<StockMoveUnitCell> cell, StockUnitRef option) {
  if (cell) cell->apply(option);
  co_return;
}

}  // namespace

const StockMoveFormSpec& StockMoveFormSpec::transfer() {
  static const StockMoveFormSpec spec{StockMoveKind::transfer, QStringLiteral("Transfer In"),
                                      QStringLiteral("Nothing on this transfer yet."), QStringLiteral("transfer_line_"),
                                      true, 620, QStringLiteral("transfer")};
  return spec;
}

const StockMoveFormSpec& StockMoveFormSpec::withdrawal() {
  static const StockMoveFormSpec spec{StockMoveKind::withdrawal, QStringLiteral("Withdraw In"),
                                      QStringLiteral("Nothing on this withdrawal yet."), QStringLiteral("withdraw_line_"),
                                      false, 600, QStringLiteral("withdraw")};
  return spec;
}

QString stockMoveUnitLabel(const StockMoveItem& line, bool withFallback) {
  QString label = line.unitLabel.value_or(QString()).trimmed();
  if (label.isEmpty()) label = line.baseUnitLabel.value_or(QString()).trimmed();
  if (label.isEmpty() && withFallback && line.variant.baseUnit) {
    const QString abbreviation = line.variant.baseUnit->abbreviation.value_or(QString()).trimmed();
    label = shortUnitLabel(abbreviation.isEmpty() ? line.variant.baseUnit->name : std::optional<QString>(abbreviation));
  }
  return label;
}

// ---- The unit cell ------------------------------------------------------------------------------

StockMoveUnitCell::StockMoveUnitCell(StockMoveController* controller, StockMoveItem line, const QString& menuTitle,
                                     QWidget* parent)
    : QWidget(parent), _ctrl(controller), _line(std::move(line)), _menuTitle(menuTitle) {
  setObjectName(QStringLiteral("stock_unit_cell_") + _line.variantId());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _menu = new DesktopEditInPlaceDropdownField<StockUnitRef>({});
  layout->addWidget(_menu);
  _rebuild();
}

void StockMoveUnitCell::_rebuild() {
  QPointer<StockMoveUnitCell> self(this);
  DesktopEditInPlaceDropdownParams<StockUnitRef> params;
  params.title = _menuTitle;
  params.searchHint = QStringLiteral("Search units...");
  params.labelOf = [](const StockUnitRef& unit) { return unit.displayLabel(); };
  params.subLabelOf = [](const StockUnitRef& unit) -> std::optional<QString> {
    const QString abbreviation = unit.abbreviation.value_or(QString()).trimmed();
    if (abbreviation.isEmpty()) return std::nullopt;
    return abbreviation;
  };
  const QList<StockUnitRef> options =
      _options ? QList<StockUnitRef>(_options->options.begin(), _options->options.end()) : QList<StockUnitRef>();
  params.options = options;
  params.showSearch = options.size() > 8;
  if (_options) params.selected = _options->selectionFor(_line.unitId);
  const bool enabled = _ctrl && !_ctrl->isSubmitting();
  params.enabled = enabled;
  params.onSelected = [self](StockUnitRef option) { return stockMoveApplyUnit(self, option); };
  const QString label = stockMoveUnitLabel(_line, true);
  const bool loading = _loading;
  params.displayBuilder = [self, label, loading, enabled](std::function<void()>) -> QWidget* {
    auto* button = new PrimaryButton(label.isEmpty() ? QStringLiteral("Select") : label,
                                     enabled ? std::function<void()>([self] {
                                       // Next turn: the load rebuilds this very button.
                                       QTimer::singleShot(0, self.data(), [self] {
                                         if (self) runDetached(self->openIfWorthIt(), QStringLiteral("opening a line's units"));
                                       });
                                     })
                                             : std::function<void()>());
    button->setObjectName(QStringLiteral("stock_unit_cell_button"));
    button->setColor(QColor(Qt::transparent));
    button->setTextColor(ColorsConfig::dynamicTextPrimary());
    button->setElevation(0);
    button->setLoading(loading);
    button->setLeadingIcon(AppIcon::chevronDown);
    if (label.isEmpty()) {
      QFont italic = button->font();
      italic.setItalic(true);
      button->setFont(italic);
    }
    return button;
  };
  _menu->setParams(std::move(params));
}

QCoro::Task<void> StockMoveUnitCell::openIfWorthIt() {
  QPointer<StockMoveUnitCell> self{this};
  if (_loading || !_ctrl || _ctrl->isSubmitting()) co_return;
  if (!_options) {
    _loading = true;
    _rebuild();
    StockUnitOptions loaded = co_await loadStockUnitOptions(QPointer<QObject>(this), _line.variant);
    if (!self) co_return;
    _options = std::move(loaded);
    _loading = false;
    _rebuild();
  }
  if (_options->options.empty()) co_return;
  if (_options->hasChoice()) {
    _menu->openPopover();
  } else if (_line.unitId.isNone()) {
    apply(_options->options.front());
  }
}

void StockMoveUnitCell::apply(const StockUnitRef& option) {
  if (!_ctrl || !_options) return;
  StockMoveUnits units;
  units.unitId = option.id;
  units.unitLabel = option.displayLabel();
  units.baseUnitId = _options->baseUnit ? _options->baseUnit->id : _line.variant.unitId;
  units.baseUnitLabel = _options->baseUnit ? std::optional<QString>(_options->baseUnit->displayLabel()) : std::nullopt;
  units.variantUnits = _options->variantUnits;
  _ctrl->updateItem(_line.variantId(), _line.quantity, _line.notes, units);
}

// ---- The form ---------------------------------------------------------------------------------------

StockMoveManualForm::StockMoveManualForm(StockMoveController* controller, QWidget* detailsCard,
                                         const StockMoveFormSpec& spec, QWidget* parent)
    : QWidget(parent), _ctrl(controller), _spec(spec) {
  setObjectName(spec.namePrefix + QStringLiteral("_manual_form"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(16);
  column->addWidget(detailsCard);

  auto* itemsBody = new QWidget();
  auto* itemsColumn = new QVBoxLayout(itemsBody);
  itemsColumn->setContentsMargins(16, 8, 16, 12);
  itemsColumn->setSpacing(8);
  _host = new ResponsiveHost([this] { return _phoneLines(); }, [this] { return _desktopLines(); });
  connect(_host, &ResponsiveHost::modeChanged, this, [this] { rebuild(); });
  itemsColumn->addWidget(_host);
  auto* divider = new QWidget();
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(ColorsConfig::dynamicBorder().name()));
  itemsColumn->addWidget(divider);
  auto* footer = new QHBoxLayout();
  _footerCount = stockMoveLabel(QString(), 13, false, ColorsConfig::dynamicTextSecondary());
  _footerCount->setObjectName(spec.namePrefix + QStringLiteral("_footer_count"));
  _footerTotal = stockMoveLabel(QString(), 13, true, ColorsConfig::dynamicTextPrimary());
  _footerTotal->setObjectName(spec.namePrefix + QStringLiteral("_footer_total"));
  footer->addWidget(_footerCount);
  footer->addStretch(1);
  footer->addWidget(_footerTotal);
  itemsColumn->addLayout(footer);
  SectionCardOptions options;
  options.title = QStringLiteral("Items");
  auto* card = new SectionCard(itemsBody, options);
  card->setObjectName(spec.namePrefix + QStringLiteral("_items_card"));
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  column->addWidget(card);
  column->addStretch(1);
  if (_ctrl) connect(_ctrl, &StockMoveController::changed, this, &StockMoveManualForm::_scheduleRebuild);
  rebuild();
}

bool StockMoveManualForm::isDesktop() const { return _host && _host->isDesktop(); }

bool StockMoveManualForm::_alreadyAdded(const Variant& variant) const {
  return _ctrl && _ctrl->itemByVariantId(stockOperationVariantKey(variant.id)).has_value();
}

void StockMoveManualForm::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QPointer<StockMoveManualForm> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->rebuild();
  });
}

QWidget* StockMoveManualForm::_phoneLines() {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  _rows = new StockLineRowList(_spec.rowPrefix);
  _rows->setObjectName(_spec.namePrefix + QStringLiteral("_rows"));
  QPointer<StockMoveController> ctrl(_ctrl);
  connect(_rows, &StockLineRowList::removeRequested, this, [ctrl](const QString& key) {
    if (ctrl) runDetached(stockMoveRemove(ctrl, key), QStringLiteral("removing a line"));
  });
  connect(_rows, &StockLineRowList::tapped, this, [this](const QString& key) {
    runDetached(openSheet(key), QStringLiteral("editing a line"));
  });
  column->addWidget(_rows);
  _emptyRows = stockMoveLabel(_spec.emptyText, 13, false, ColorsConfig::dynamicTextSecondary());
  _emptyRows->setObjectName(_spec.namePrefix + QStringLiteral("_empty"));
  column->addWidget(_emptyRows);
  auto* add = new PrimaryButton(QStringLiteral("Add an item"), [this] {
    runDetached(pickItem(), QStringLiteral("picking a line"));
  });
  add->setObjectName(_spec.namePrefix + QStringLiteral("_add_row"));
  add->setLeadingIcon(AppIcon::addCircle);
  add->setColor(QColor(Qt::transparent));
  add->setTextColor(ColorsConfig::dynamicPrimary());
  add->setElevation(0);
  _addRow = add;
  column->addWidget(add, 0, Qt::AlignLeft);
  return box;
}

QWidget* StockMoveManualForm::_desktopLines() {
  _table = new EditableTable();
  _table->setObjectName(_spec.namePrefix + QStringLiteral("_table"));
  _tableSignature.clear();
  return _table;
}

QCoro::Task<void> StockMoveManualForm::openSheet(QString key) {
  if (!_ctrl) co_return;
  (void)co_await StockMoveEditItemSheet::show(this, _ctrl, key, _spec.kind);
}

QCoro::Task<void> StockMoveManualForm::pickItem() {
  QPointer<StockMoveManualForm> self{this};
  if (!_ctrl) co_return;
  const bool wholesale = _ctrl->showWholesalePrice();
  AsyncSearchPickerOptions<Variant> options;
  options.hint = kStockMoveSearchHint;
  options.title = QStringLiteral("Add Item");
  options.labelOf = [](const Variant& variant) { return stockVariantLabel(variant); };
  options.subLabelOf = [](const Variant& variant) { return variant.sku; };
  options.trailingOf = [wholesale](const Variant& variant) { return stockPickerTrailing(variant, wholesale); };
  options.isDisabled = [self](const Variant& variant) { return self && self->_alreadyAdded(variant); };
  options.searchFunction = stockMoveSearchFor(this);
  const std::optional<Variant> picked = co_await SearchPickerSheet::showAsync<Variant>(this, std::move(options));
  if (!self || !picked || !_ctrl) co_return;
  _ctrl->addOrUpdateItem(*picked, 1);
  if (AppLayout::isMobileView(AppLayout::viewSize(this))) {
    co_await openSheet(stockOperationVariantKey(picked->id));
  }
}

QWidget* StockMoveManualForm::_addRowCell() {
  DesktopEditInPlaceDropdownParams<Variant> params;
  params.title = QStringLiteral("Add Item");
  params.searchHint = kStockMoveSearchHint;
  params.labelOf = [](const Variant& variant) { return stockVariantLabel(variant); };
  params.subLabelOf = [](const Variant& variant) { return variant.sku; };
  params.leadingOf = [](const Variant& variant) { return stockVariantThumbnail(variant, stockVariantLabel(variant), 36); };
  const bool wholesale = _ctrl && _ctrl->showWholesalePrice();
  params.trailingOf = [wholesale](const Variant& variant) { return stockPickerTrailingWidget(variant, wholesale); };
  QPointer<StockMoveManualForm> self(this);
  params.isDisabled = [self](const Variant& variant) { return self && self->_alreadyAdded(variant); };
  params.search = stockMoveSearchFor(this);
  params.showSearch = true;
  const bool enabled = _ctrl && !_ctrl->isSubmitting();
  params.enabled = enabled;
  QPointer<StockMoveController> ctrl(_ctrl);
  params.onSelected = [ctrl](Variant variant) { return stockMoveAddPicked(ctrl, variant); };
  const QString prefix = _spec.namePrefix;
  params.displayBuilder = [enabled, prefix](std::function<void()> open) -> QWidget* {
    auto* display = new PrimaryButton(QStringLiteral("Add an item"), enabled ? std::move(open) : std::function<void()>());
    display->setObjectName(prefix + QStringLiteral("_add_row"));
    display->setLeadingIcon(AppIcon::chevronDown);
    display->setColor(QColor(Qt::transparent));
    display->setTextColor(ColorsConfig::dynamicTextSecondary());
    display->setElevation(0);
    QFont italic = display->font();
    italic.setItalic(true);
    display->setFont(italic);
    return display;
  };
  auto* field = new DesktopEditInPlaceDropdownField<Variant>(params);
  field->setObjectName(_spec.namePrefix + QStringLiteral("_add_field"));
  return field;
}

QWidget* StockMoveManualForm::_itemCell(const StockMoveItem& line) {
  DesktopEditInPlaceDropdownParams<Variant> params;
  params.displayText = stockMoveLineLabel(line);
  params.title = QStringLiteral("Select Item");
  params.searchHint = kStockMoveSearchHint;
  params.labelOf = [](const Variant& variant) { return stockVariantLabel(variant); };
  params.subLabelOf = [](const Variant& variant) { return variant.sku; };
  params.leadingOf = [](const Variant& variant) { return stockVariantThumbnail(variant, stockVariantLabel(variant), 36); };
  const bool wholesale = _ctrl && _ctrl->showWholesalePrice();
  params.trailingOf = [wholesale](const Variant& variant) { return stockPickerTrailingWidget(variant, wholesale); };
  QPointer<StockMoveManualForm> self(this);
  const QString own = line.variantId();
  params.isDisabled = [self, own](const Variant& variant) {
    return self && self->_alreadyAdded(variant) && stockOperationVariantKey(variant.id) != own;
  };
  params.selected = line.variant;
  params.search = stockMoveSearchFor(this);
  params.showSearch = true;
  const bool enabled = _ctrl && !_ctrl->isSubmitting();
  params.enabled = enabled;
  QPointer<StockMoveController> ctrl(_ctrl);
  params.onSelected = [ctrl, own](Variant chosen) { return stockMoveReplace(ctrl, own, chosen); };
  const StockMoveItem shown = line;
  params.displayBuilder = [ctrl, shown, own, enabled](std::function<void()> open) -> QWidget* {
    auto* cell = new EditableTablePickerCell(
        stockLineCellContent(shown.variant, shown.productName()), open,
        [ctrl, own] {
          if (ctrl) runDetached(stockMoveRemove(ctrl, own), QStringLiteral("removing a line"));
        },
        QStringLiteral("Remove item"), enabled);
    cell->setObjectName(QStringLiteral("stock_line_cell_") + own);
    return cell;
  };
  auto* field = new DesktopEditInPlaceDropdownField<Variant>(params);
  field->setObjectName(QStringLiteral("stock_line_item_") + own);
  return field;
}

void StockMoveManualForm::_rebuildTable() {
  if (!_table || !_ctrl) return;
  QStringList shown;
  for (const StockMoveItem& line : _ctrl->lines()) {
    shown << line.variantId() + u':' + QString::number(line.quantity) + u':' + line.unitId.toText() + u':' +
                 line.notes.value_or(QString());
  }
  shown << (_ctrl->isSubmitting() ? QStringLiteral("busy") : QStringLiteral("idle"))
        << (_ctrl->showWholesalePrice() ? QStringLiteral("w") : QString());
  const QString signature = shown.join(u'\n');
  if (signature == _tableSignature) return;
  _tableSignature = signature;
  QPointer<StockMoveController> ctrl(_ctrl);
  QPointer<EditableTable> table(_table);
  EditableTableConfig<StockMoveItem> config;
  config.rows = _ctrl->lines();
  config.rowKey = [](const StockMoveItem& line) { return line.variantId(); };
  config.onDelete = [ctrl](StockMoveItem line) { return stockMoveRemove(ctrl, line.variantId()); };
  EditableTableColumn<StockMoveItem> item;
  item.header = QStringLiteral("Item");
  item.valueOf = [](const StockMoveItem& line) { return stockMoveLineLabel(line); };
  item.cellBuilder = [this](const StockMoveItem& line) { return _itemCell(line); };
  item.flex = 4;
  item.minWidth = 200;
  item.editable = false;
  EditableTableColumn<StockMoveItem> qty;
  qty.header = QStringLiteral("Qty");
  qty.valueOf = [](const StockMoveItem& line) { return formatInventoryQty(line.quantity); };
  qty.hint = QStringLiteral("0");
  // The grid's validator sees the text only: the line is the one whose cell is being edited.
  qty.validator = [ctrl, table](const QString& text) -> std::optional<QString> {
    const QString editing = table ? table->editingKey() : QString();
    const QString key = editing.left(editing.lastIndexOf(QStringLiteral("::")));
    const std::optional<StockMoveItem> line = ctrl ? ctrl->itemByVariantId(key) : std::nullopt;
    if (!line) {
      const std::optional<double> value = decimalParse(text.trimmed());
      if (!value) return QStringLiteral("Enter a number");
      if (!(*value > 0)) return QStringLiteral("Must be > 0");
      return std::nullopt;
    }
    return stockMoveCellQtyError(text, *line);
  };
  qty.onCommit = [ctrl](StockMoveItem line, QString text) { return stockMoveCommitQty(ctrl, line, text); };
  qty.flex = 1;
  qty.minWidth = 70;
  EditableTableColumn<StockMoveItem> unit;
  unit.header = QStringLiteral("Unit");
  unit.valueOf = [](const StockMoveItem& line) { return stockMoveUnitLabel(line, true); };
  const QString menuTitle = _spec.unitMenuTitle;
  unit.cellBuilder = [ctrl, menuTitle](const StockMoveItem& line) -> QWidget* {
    return new StockMoveUnitCell(ctrl, line, menuTitle);
  };
  unit.width = 110;
  unit.minWidth = 80;
  unit.editable = false;
  EditableTableColumn<StockMoveItem> notes;
  notes.header = QStringLiteral("Notes");
  notes.valueOf = [](const StockMoveItem& line) { return line.notes.value_or(QString()).trimmed(); };
  notes.hint = QStringLiteral("Optional");
  notes.onCommit = [ctrl](StockMoveItem line, QString text) { return stockMoveCommitNotes(ctrl, line, text); };
  notes.flex = 2;
  notes.minWidth = 120;
  config.columns = {item, qty, unit, notes};
  config.onTapAdd = [] {};  // the add row's own dropdown takes the input
  config.addLabel = QStringLiteral("Add an item");
  config.addRowContent = [this] { return _addRowCell(); };
  config.editable = !_ctrl->isSubmitting();
  config.emptyText = _spec.emptyText;
  config.minTableWidth = _spec.minTableWidth;
  _table->setTable(std::move(config));
}

void StockMoveManualForm::rebuild() {
  _rebuildQueued = false;
  if (!_ctrl) return;
  const QList<StockMoveItem>& lines = _ctrl->lines();
  if (_rows) {
    QList<StockLineRow> rows;
    for (const StockMoveItem& line : lines) {
      StockLineRow row;
      row.key = line.variantId();
      row.title = stockMoveLineLabel(line);
      row.sku = line.variant.sku.value_or(QString()).trimmed();
      row.thumbnailUrl = line.variant.completeThumbnailUrl();
      const QString unit = stockMoveUnitLabel(line, _spec.rowUnitFallback);
      row.trailing = formatInventoryQty(line.quantity) + (unit.isEmpty() ? QString() : u' ' + unit);
      rows << row;
    }
    _rows->rowModel()->setRows(rows);
    _rows->fitRows();
    _rows->setVisible(!lines.isEmpty());
    _emptyRows->setVisible(lines.isEmpty());
  }
  if (isDesktop()) _rebuildTable();
  _footerCount->setText(stockItemCountText(int(lines.size())));
  _footerTotal->setText(stockTotalQtyText(_ctrl->totalQuantity()));
}

}  // namespace tavoro
