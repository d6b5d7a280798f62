/*
 * Shows one stock line, looked up by key, and writes the edited quantity, unit and notes back
 * through the controller. The constructor builds the widgets and prefills the inputs; after that
 * `_refresh` redraws the rest from `_options`, `_selected`, `_loading` and the controller, so
 * state is changed first and `_refresh` called after. The first show event starts `loadUnits`, and
 * Save gets a handler once that has produced units. `save` then validates, calls the controller
 * and closes the route with a bool, which the coroutine waiting in `show` returns.
 */
#include "screens/admin/inventory/stock_move_edit_item_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/stock_line_editor.h"
#include "screens/admin/inventory/stock_move_controller.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/json_rules.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

// The label has no parent until a layout takes it. `QColor::name()` gives "#rrggbb", so any alpha
// in the colour is dropped.
QLabel* stockSheetLabel(int pixelSize, bool bold, const QColor& colour) {
  auto* label = new QLabel();
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2; color: %3;")
                           .arg(pixelSize)
                           .arg(bold ? 700 : 400)
                           .arg(colour.name()));
  return label;
}

}  // namespace

// Returned without a parent, for the caller to add to its layout. The title takes all the stretch,
// which keeps the close button at the right edge.
QWidget* stockSheetHeader(QLabel* title, QWidget* sheet) {
  auto* header = new QWidget();
  auto* column = new QVBoxLayout(header);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* handle = new QWidget();
  handle->setFixedSize(40, 4);
  handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(ColorsConfig::dynamicBorder().name()));
  column->addWidget(handle, 0, Qt::AlignHCenter);
  auto* row = new QHBoxLayout();
  row->addWidget(title, 1);
  auto* close = new QToolButton();
  close->setObjectName(QStringLiteral("stock_sheet_close"));
  close->setToolTip(QStringLiteral("Close"));
  close->setAutoRaise(true);
  close->setIcon(QIcon(AppIcons::pixmap(AppIcon::close, 20, ColorsConfig::dynamicTextSecondary(), 2)));
  QPointer<QWidget> owner(sheet);
  // With the sheet as context object the connection ends when the sheet is destroyed. No value is
  // passed to the route, unlike in `save`.
  QObject::connect(close, &QToolButton::clicked, sheet, [owner] {
    if (owner) closeRouteOf(owner);
  });
  row->addWidget(close);
  column->addLayout(row);
  return header;
}

StockMoveEditItemSheet::StockMoveEditItemSheet(StockMoveController* controller, QString key, StockMoveKind kind,
                                               QWidget* parent)
    : QWidget(parent), _ctrl(controller), _key(std::move(key)), _kind(kind) {
  setObjectName(kind == StockMoveKind::transfer ? QStringLiteral("transfer_edit_item_sheet")
                                                : QStringLiteral("withdraw_edit_item_sheet"));
  // `line()` reads `_ctrl` and `_key`, which the initialiser list has already set; the parameter
  // `key` has been moved from and must not be used here.
  const std::optional<StockMoveItem> current = line();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 10, 16, 16);
  column->setSpacing(10);
  _title = stockSheetLabel(18, true, ColorsConfig::dynamicTextPrimary());
  _title->setObjectName(QStringLiteral("stock_sheet_title"));
  column->addWidget(stockSheetHeader(_title, this));
  _name = stockSheetLabel(15, true, ColorsConfig::dynamicTextPrimary());
  _sku = stockSheetLabel(13, false, ColorsConfig::dynamicTextSecondary());
  _availability = stockSheetLabel(13, false, ColorsConfig::dynamicTextSecondary());
  _availability->setObjectName(QStringLiteral("stock_sheet_availability"));
  column->addWidget(_name);
  column->addWidget(_sku);
  column->addWidget(_availability);

  _qty = new FormInput(QStringLiteral("Qty"));
  _qty->setSemanticsIdentifier(QStringLiteral("stock_sheet_qty"));
  _qty->setHint(QStringLiteral("Enter quantity"));
  _qty->setRequired(true);
  _qty->setKeyboardType(FormKeyboardType::decimal);
  // The line's quantity is in its chosen unit, not the base unit, and `loadUnits` later selects
  // that same unit to go with it.
  if (current) _qty->setText(formatInventoryQty(current->quantity));
  QPointer<StockMoveEditItemSheet> self(this);
  // Stock and unit are looked up again at every check, so a new unit choice counts at once. With
  // 20 pieces available and a box of 12 selected, "2" becomes 24 and is refused, while "1" becomes
  // 12 and passes. Without a variant the available stock is 0, so no quantity above the rounding
  // tolerance passes.
  _qty->setValidator([self](const QString& text) -> std::optional<QString> {
    if (!self) return std::nullopt;
    const std::optional<Variant> variant = self->variant();
    const double available = variant ? stockAvailableQuantity(*variant) : 0;
    return stockMoveSheetQtyError(text, [self](double quantity) { return self ? self->toBaseQty(quantity) : quantity; },
                                  available);
  });
  const StockSheetUnitRow units = addStockSheetUnitRow(
      column, _qty, QStringLiteral("stock_sheet_unit"), QStringLiteral("stock_sheet_unit_retry"),
      [self](const std::optional<StockUnitRef>& unit) {
        // `_selected` is what conversion and saving read; the field just displays it. No
        // `_refresh` is needed, as the availability text does not depend on the chosen unit.
        if (!self) return;
        self->_selected = unit;
        self->_unit->setValue(unit);
      },
      [self] {
        if (self) runDetached(self->loadUnits(), QStringLiteral("loading a line's units again"));
      });
  _unit = units.unit;
  _unitsRetry = units.retry;

  _notes = new FormInput(QStringLiteral("Notes"));
  _notes->setSemanticsIdentifier(QStringLiteral("stock_sheet_notes"));
  _notes->setHint(QStringLiteral("Add item notes (optional)"));
  _notes->setMaxLines(2);
  if (current && current->notes) _notes->setText(*current->notes);
  column->addWidget(_notes);

  _save = new PrimaryButton(current ? QStringLiteral("Save") : QStringLiteral("Add"));
  kit::setDefaultAction(_save);
  _save->setSemanticsIdentifier(QStringLiteral("stock_sheet_save"));
  _save->setButtonWidth(AppButtonMetrics::fillWidth);
  if (kind == StockMoveKind::transfer) {
    _save->setBold(true);
    _save->setFontSize(15);
  } else {
    _save->setButtonHeight(46);
  }
  column->addWidget(_save);
  // Must come last, because `_refresh` uses every widget created above. `_loading` starts as true,
  // so Save begins with an empty handler.
  _refresh();
}

// Looked up on each call rather than stored, so `isNew()` follows the controller if the line
// appears or goes while the sheet is open.
std::optional<StockMoveItem> StockMoveEditItemSheet::line() const {
  return _ctrl ? _ctrl->itemByVariantId(_key) : std::nullopt;
}

// An existing line's own variant wins; the catalogue serves a key that has no line yet.
std::optional<Variant> StockMoveEditItemSheet::variant() const {
  if (const std::optional<StockMoveItem> current = line()) return current->variant;
  return _ctrl ? _ctrl->catalogVariantById(_key) : std::nullopt;
}

// The figure is in the base unit and does not change with the chosen unit. `_options.baseUnit` is
// empty until the look-up ends, so a withdrawal first shows the bare number.
QString StockMoveEditItemSheet::availabilityText() const {
  const std::optional<Variant> shown = variant();
  QString text = QStringLiteral("Available: ") + formatInventoryQty(shown ? stockAvailableQuantity(*shown) : 0);
  if (_kind == StockMoveKind::withdrawal && _options.baseUnit) text += u' ' + _options.baseUnit->displayLabel();
  return text;
}

// Before the units arrive there is no base unit record, so the variant's `unitId` stands in for
// its id. Without a variant the quantity comes back unchanged.
double StockMoveEditItemSheet::toBaseQty(double quantity) const {
  const std::optional<Variant> shown = variant();
  if (!shown) return quantity;
  const Id baseId = _options.baseUnit ? _options.baseUnit->id : shown->unitId;
  const Id chosenId = _selected ? _selected->id : Id();
  return convertStockInQuantityToBase(_options.baseUnit, baseId, _selected, chosenId, _options.variantUnits, quantity);
}

void StockMoveEditItemSheet::_refresh() {
  const std::optional<Variant> shown = variant();
  setVisible(true);
  _title->setText(isNew() ? QStringLiteral("Add Item") : QStringLiteral("Update Item"));
  const QString name = shown ? variantDisplayName(&*shown) : QString();
  _name->setText(name.isEmpty() ? QStringLiteral("-") : name);
  const QString sku = shown ? shown->sku.value_or(QString()).trimmed() : QString();
  _sku->setText(QStringLiteral("SKU: ") + sku);
  _sku->setVisible(!sku.isEmpty());
  _availability->setText(availabilityText());
  // Without a variant all these parts are hidden together. The SKU label is left out because it
  // also hides when the SKU is blank.
  for (QWidget* part : std::initializer_list<QWidget*>{_title, _name, _availability, _qty, _unit, _notes, _save}) {
    part->setVisible(bool(shown));
  }
  if (!shown) _sku->setVisible(false);
  // Hidden while loading, so a retry in progress cannot be started again from the button.
  _unitsRetry->setVisible(shown.has_value() && !_loading && _options.error.has_value());
  _unit->setItems(QList<StockUnitRef>(_options.options.begin(), _options.options.end()));
  _unit->setValue(_selected);
  showStockSheetUnits(_unit, _options.options.size(), _loading, _options.error.has_value());
  QPointer<StockMoveEditItemSheet> self(this);
  // An empty unit list counts as not usable even without an error, since `save` needs a selected
  // unit.
  const bool usable = !_loading && !_options.options.empty();
  _save->setOnPressed(usable ? std::function<void()>([self] {
    if (self) self->save();
  })
                             : std::function<void()>());
}

// A widget gets a show event each time it is shown again, so `_started` limits this to one
// look-up. The zero timer starts it from the event loop, after the show event has been handled.
void StockMoveEditItemSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_started) return;
  _started = true;
  QPointer<StockMoveEditItemSheet> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->loadUnits(), QStringLiteral("loading a line's units"));
  });
}

// `shown` is a local copy kept in the coroutine frame, so the reference passed to the look-up
// stays valid across the await.
QCoro::Task<void> StockMoveEditItemSheet::loadUnits() {
  QPointer<StockMoveEditItemSheet> self{this};
  const std::optional<Variant> shown = variant();
  if (!shown) co_return;
  _loading = true;
  _refresh();
  StockUnitOptions options = co_await loadStockUnitOptions(QPointer<QObject>(this), *shown);
  // The sheet may be closed and deleted during the request; no member may be touched before this
  // check.
  if (!self) co_return;
  // A failed load keeps its text in `_options.error`: the field says so and "Retry" shows.
  _options = std::move(options);
  // Read after the await, since the line may have changed meanwhile. The selection is worked out
  // afresh from the line's unit, so a retry replaces an earlier choice; a line not yet added
  // passes an empty id.
  const std::optional<StockMoveItem> current = line();
  _selected = _options.selectionFor(current ? current->unitId : Id());
  _loading = false;
  _refresh();
}

// The quantity is handed over as typed, in the chosen unit: "2" with a box of 12 selected is
// passed as 2 with the box's id, not as 24.
void StockMoveEditItemSheet::save() {
  if (!validateForm(this)) return;
  const std::optional<Variant> shown = variant();
  if (!_ctrl || !shown || !_selected) return;
  const double quantity = decimalParse(_qty->text().trimmed()).value_or(0);
  const QString notesText = _notes->text().trimmed();
  const std::optional<QString> notes = notesText.isEmpty() ? std::nullopt : std::optional<QString>(notesText);
  // Carries the ids, labels and conversions that `StockMoveItem::baseQuantity` works from, so a
  // line can be converted without this sheet's options.
  StockMoveUnits units;
  units.unitId = _selected->id;
  units.unitLabel = _selected->displayLabel();
  units.baseUnitId = _options.baseUnit ? _options.baseUnit->id : shown->unitId;
  units.baseUnitLabel = _options.baseUnit ? std::optional<QString>(_options.baseUnit->displayLabel()) : std::nullopt;
  units.variantUnits = _options.variantUnits;
  // Must be read before the controller is called: once the line is added, `isNew()` would answer
  // false and the sheet would close with the wrong result.
  const bool added = isNew();
  if (added) {
    _ctrl->addOrUpdateItem(*shown, quantity, notes, units);
  } else {
    _ctrl->updateItem(_key, quantity, notes, units);
  }
  closeRouteOf(this, added);
}

// The route is opened for `bool`, awaited as `bool` and closed by `save` with a `bool`; these
// three types must change together.
QCoro::Task<std::optional<bool>> StockMoveEditItemSheet::show(QWidget* context, StockMoveController* controller,
                                                              QString key, StockMoveKind kind) {
  auto* sheet = new StockMoveEditItemSheet(controller, std::move(key), kind);
  QPointer<OverlayRoute> route = FittedBottomSheet::open(context, sheet, std::type_index(typeid(bool)));
  co_return co_await awaitOverlayValue<bool>(route);
}

}  // namespace tavoro
