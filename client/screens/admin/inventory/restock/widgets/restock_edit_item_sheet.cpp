/*
 * Lets the user add a catalogue variant to the restock or change an existing line, both identified
 * by one key. The constructor builds the form from the line or variant, the first show starts
 * loading the units, and `_refresh` gives the submit button its action only once there are units
 * to choose from. `_save` validates, works out the cost and writes to the controller, then closes
 * the route with a bool that `show` passes to its caller. When a purchase order is being received,
 * the unit is fixed and no load takes place. The line is looked up in the controller each time it
 * is needed, not kept.
 */
#include "screens/admin/inventory/restock/widgets/restock_edit_item_sheet.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/inventory_units.h"
#include "screens/admin/inventory/restock/restock_controller.h"
#include "screens/admin/inventory/restock/widgets/stock_operation_items.h"
#include "screens/admin/inventory/stock_line_editor.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/json_rules.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavoro {

namespace {

// Infinity and NaN are rejected here because the range checks of the callers would let them
// through: NaN compares false with everything, so `*value <= 0` would not catch it.
std::optional<double> restockSheetNumber(const QString& text) {
  const std::optional<double> value = decimalParse(text.trimmed());
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace

// A cost of 0 becomes an empty field, which shows the hint; `_save` reads an empty field back as
// 0, so the two forms mean the same.
QString restockSheetCostText(double cost) {
  if (cost == 0) return QString();
  // Every decimal the cost holds (a cost per piece of 0.004 shows as such, never as 0.00).
  return checkout_rules::priceText(cost);
}

// Gives an empty text unless both inputs are numbers of at least 0, so a half-typed form shows no
// total. Whole results drop the decimals: "2.5" and "4" give "10", while "3" and "1.25" give
// "3.75". A product of 0 is left blank as well.
QString restockSheetTotalText(const QString& quantity, const QString& cost) {
  const std::optional<double> q = restockSheetNumber(quantity);
  const std::optional<double> c = restockSheetNumber(cost);
  if (!q || !c || *q < 0 || *c < 0) return QString();
  const double total = *q * *c;
  if (total == 0) return QString();
  return std::round(total) == total ? QString::number(total, 'f', 0) : QString::number(total, 'f', 2);
}

// Blank or unreadable text and 0 are all refused, so a line can't be saved from here without a
// positive quantity.
std::optional<QString> restockSheetQuantityError(const QString& text) {
  const std::optional<double> value = restockSheetNumber(text);
  if (!value || *value <= 0) return QStringLiteral("Enter valid qty");
  return std::nullopt;
}

// Unlike the quantity, the cost may be left blank or be 0; only unreadable text and negative
// numbers are errors.
std::optional<QString> restockSheetCostError(const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  const std::optional<double> value = restockSheetNumber(text);
  if (!value || *value < 0) return QStringLiteral("Enter valid cost");
  return std::nullopt;
}

RestockEditItemSheet::RestockEditItemSheet(RestockController* controller, QString key, QWidget* parent)
    : QWidget(parent), _ctrl(controller), _key(std::move(key)) {
  setObjectName(QStringLiteral("restock_edit_item_sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 0, 20, 20);
  column->setSpacing(12);
  const std::optional<Variant> variant = _variant();
  // Leaving here means no field was created, which is why the later methods test their widget
  // pointers before using them.
  if (!variant) return;  // nothing to edit
  // Whether a line exists for the key decides the title, the button text and the starting quantity
  // and cost. For a new item the quantity starts empty, so the user has to enter one.
  const std::optional<RestockItem> line = _addedItem();

  column->addWidget(new SheetGrabHandle(ColorsConfig::dynamicBorder(), 10, 6, this), 0, Qt::AlignHCenter);
  auto* header = new QHBoxLayout();
  _title = makeLabel(line ? QStringLiteral("Update Item") : QStringLiteral("Add Item"), LabelStyle(17, QFont::Bold), this,
                     QStringLiteral("item_sheet_title"));
  header->addWidget(_title, 1);
  QToolButton* close = makeSheetCloseButton(this, QStringLiteral("item_sheet_close"));
  connect(close, &QToolButton::clicked, this, [this] { closeRouteOf(this); });
  header->addWidget(close);
  column->addLayout(header);

  const QString name = variantDisplayName(&*variant);
  column->addWidget(makeLabel(name.trimmed().isEmpty() ? QStringLiteral("-") : name, LabelStyle(15, QFont::DemiBold).wrapped(),
                              this, QStringLiteral("item_sheet_name")));
  if (const QString sku = variant->sku.value_or(QString()).trimmed(); !sku.isEmpty()) {
    column->addWidget(makeLabel(QStringLiteral("SKU: ") + sku, LabelStyle(12).coloured(ColorsConfig::dynamicTextSecondary()),
                                this, QStringLiteral("item_sheet_sku")));
  }

  _qty = new FormInput(QStringLiteral("Qty"), this);
  _qty->setSemanticsIdentifier(QStringLiteral("item_qty_field"));
  _qty->setKeyboardType(FormKeyboardType::decimal);
  _qty->setRequired(true);
  _qty->setHint(QStringLiteral("Enter quantity"));
  _qty->setValidator([](const QString& text) { return restockSheetQuantityError(text); });
  _qty->setText(line ? formatInventoryQty(line->quantity) : QString());

  // Picking a unit stores it and refreshes, because the cost label names the selected unit. The
  // retry button runs the same load as the first show.
  const StockSheetUnitRow units = addStockSheetUnitRow(
      column, _qty, QStringLiteral("item_unit_field"), QStringLiteral("item_unit_retry"),
      [this](const std::optional<StockUnitRef>& unit) {
        _selected = unit;
        _refresh();
      },
      [this] { runDetached(_loadUnits(), QStringLiteral("loading a restock line's units again")); });
  _unit = units.unit;
  _unitsRetry = units.retry;

  _cost = new FormInput(QStringLiteral("Cost Per"), this);
  _cost->setSemanticsIdentifier(QStringLiteral("item_cost_field"));
  _cost->setKeyboardType(FormKeyboardType::decimal);
  _cost->setHint(QStringLiteral("Enter cost price"));
  _cost->setValidator([](const QString& text) { return restockSheetCostError(text); });
  // The line's own cost comes first, then the variant's default for restocking, then 0. Number and
  // displayed text are both kept so that `_save` can tell an untouched field from an edited one.
  _startCost = line ? line->costPrice : variant->restockDefaultCostPrice().value_or(0);
  _startCostText = restockSheetCostText(_startCost);
  _cost->setText(_startCostText);
  _total = new FormInput(QStringLiteral("Total"), this);
  _total->setSemanticsIdentifier(QStringLiteral("item_total_field"));
  _total->setHint(QStringLiteral("Qty \u00d7 cost"));
  // The total is derived from quantity and cost and is not read back on save, so it can't be
  // edited.
  _total->setReadOnly(true);
  _total->setEnabled(false);
  auto* costRow = new QHBoxLayout();
  costRow->setSpacing(12);
  costRow->addWidget(_cost, 2);
  costRow->addWidget(_total, 3);
  column->addLayout(costRow);

  _submit = new PrimaryButton(line ? QStringLiteral("Save") : QStringLiteral("Add"), [this] { _save(); }, this);
  kit::setDefaultAction(_submit);
  _submit->setSemanticsIdentifier(QStringLiteral("item_sheet_submit"));
  _submit->setButtonHeight(46);
  _submit->setButtonWidth(AppButtonMetrics::fillWidth);
  column->addSpacing(4);
  column->addWidget(_submit);

  // The handlers are attached after the starting texts are set, so the first total is computed by
  // the direct call below.
  _qty->setOnChanged([this](const QString&) { _recalcTotal(); });
  _cost->setOnChanged([this](const QString&) { _recalcTotal(); });
  _recalcTotal();
  if (_receiving()) {
    // The unit a receipt line arrives in is fixed: shown, never changed, nothing to look up.
    _loading = false;
    const QString shown = line ? stockOperationUnitLabelOf(line->unitLabel, line->baseUnitLabel, line->variant) : QString();
    // The line's unit is made the only option and the selection. Both are needed: without an
    // option `_refresh` gives the button no action, and without a selection `_save` returns early.
    // An empty label is passed as none instead of as a blank text.
    StockUnitRef fixed = StockUnitRef::ofId(line ? line->unitId : Id(), shown.isEmpty() ? std::nullopt : std::optional(shown));
    _options = {fixed};
    _selected = fixed;
    _unit->setItems({fixed});
    _unit->setValue(fixed);
    _unit->setEnabled(false);
  }
  _refresh();
}

std::optional<RestockItem> RestockEditItemSheet::_addedItem() const {
  if (!_ctrl) return std::nullopt;
  return _ctrl->itemByVariantId(_key);
}

// The line is asked first because the catalogue holds only variants that are not lines yet. The
// result is a copy, so later changes in the controller don't reach it.
std::optional<Variant> RestockEditItemSheet::_variant() const {
  if (!_ctrl) return std::nullopt;
  if (const std::optional<RestockItem> line = _addedItem()) return line->variant;
  return _ctrl->catalogVariantById(_key);
}

bool RestockEditItemSheet::_receiving() const { return _ctrl && _ctrl->isReceivingPurchaseOrder(); }

void RestockEditItemSheet::_recalcTotal() {
  if (_total) _total->setText(restockSheetTotalText(_qty->text(), _cost->text()));
}

// Brings the unit field, retry button, cost label and submit button in line with `_options`,
// `_loading`, `_unitsError` and `_selected`; call it after changing one of them.
void RestockEditItemSheet::_refresh() {
  if (!_unit) return;
  showStockSheetUnits(_unit, _options.size(), _loading, _unitsError.has_value());
  if (_unitsRetry) _unitsRetry->setVisible(!_loading && _unitsError.has_value());
  // Until a unit is selected, the label falls back to the base unit.
  _cost->setLabel(costPerUnitLabel(_selected ? _selected : _baseUnit));
  const bool ready = !_loading && !_options.empty();
  // An empty function takes the action away while units load or when none came back, so a line
  // can't be submitted without a unit to choose.
  _submit->setOnPressed(ready ? std::function<void()>([this] { _save(); }) : std::function<void()>());
}

void RestockEditItemSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown more than once, for example after being hidden, and a second load would
  // reset the chosen unit. Receiving needs no load, as its unit is already set.
  if (_started || _receiving()) return;
  _started = true;
  QPointer<RestockEditItemSheet> self(this);
  // The zero timer starts the load from the event loop, after this show event has been handled.
  // With the sheet as its context, the timer doesn't fire once the sheet is destroyed.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_loadUnits(), QStringLiteral("loading a restock line's units"));
  });
}

// Runs for the first show and for each retry. Typed quantity and cost are not touched, but the
// unit selection is set anew from the line's unit, or from no unit for a new item.
QCoro::Task<void> RestockEditItemSheet::_loadUnits() {
  QPointer<RestockEditItemSheet> self{this};
  const std::optional<Variant> variant = _variant();
  if (!variant || !_unit) co_return;  // the loading flag stays on
  _loading = true;
  _unitsError.reset();
  // Shows the loading state and hides the retry button before the wait begins.
  _refresh();
  StockUnitOptions loaded = co_await loadStockUnitOptions(QPointer<QObject>(this), *variant);
  // The sheet can be closed during the wait, so no member may be used before this check.
  if (!self || !_unit) co_return;
  // Looked up only after the wait, so the selection follows the line as it is now.
  const std::optional<RestockItem> line = _addedItem();
  _options = loaded.options;
  _variantUnits = loaded.variantUnits;
  _baseUnit = loaded.baseUnit;
  _selected = loaded.selectionFor(line ? line->unitId : Id());
  // A failed load says so in the field and offers "Retry"; what was typed stays.
  _unitsError = loaded.error;
  _loading = false;
  _unit->setItems(QList<StockUnitRef>(_options.begin(), _options.end()));
  _unit->setValue(_selected);
  _refresh();
}

// Validation comes before the values are read, so the fallbacks to 0 below are not expected to
// apply. Without a controller, variant or selected unit nothing is written and the sheet stays
// open.
void RestockEditItemSheet::_save() {
  if (!_ctrl || !_qty) return;
  if (!validateForm(this)) return;
  const std::optional<Variant> variant = _variant();
  if (!variant || !_selected) return;
  const double quantity = restockSheetNumber(_qty->text()).value_or(0);
  // A typed cost goes as typed; one left as shown stays as the line had it.
  const QString costText = _cost->text().trimmed();
  // Comparing texts avoids sending a cost through formatting and parsing when nobody edited it.
  // With a starting cost of 4, an untouched field sends the stored 4, a cleared one sends 0 and a
  // typed "5" sends 5.
  const double cost = costText == _startCostText.trimmed() ? _startCost
                      : costText.isEmpty()                 ? 0
                                                           : restockSheetNumber(costText).value_or(0);
  // Must be read before the controller is changed: after `addOrUpdateItem` the key would belong to
  // a line, and an added item would be reported as an update.
  const bool isNew = !_addedItem();
  if (_receiving()) {
    // No units are passed, since the sheet doesn't let them change while receiving.
    _ctrl->updateAddedItem(_key, cost, quantity);
    closeRouteOf(this, std::any(isNew));
    return;
  }
  RestockLineUnits units;
  units.unitId = _selected->id;
  // Without a loaded base unit, the variant's own unit id stands in and the base label stays
  // unset.
  units.baseUnitId = _baseUnit ? _baseUnit->id : variant->unitId;
  units.unitLabel = _selected->displayLabel();
  units.baseUnitLabel = _baseUnit ? std::optional<QString>(_baseUnit->displayLabel()) : std::nullopt;
  units.variantUnits = _variantUnits;
  if (isNew) {
    _ctrl->addOrUpdateItem(*variant, cost, quantity, units);
  } else {
    _ctrl->updateAddedItem(_key, cost, quantity, units);
  }
  // The route's value is true for an added item and false for a changed one; the close button ends
  // the route without a value.
  closeRouteOf(this, std::any(isNew));
}

// The sheet is created without a parent and handed to the route that shows it. The type given to
// `open` has to match the bool that `_save` puts in its `std::any` and the type awaited here.
QCoro::Task<std::optional<bool>> RestockEditItemSheet::show(QWidget* context, RestockController* controller, QString key) {
  auto* sheet = new RestockEditItemSheet(controller, std::move(key));
  QPointer<OverlayRoute> route = FittedBottomSheet::open(context, sheet, std::type_index(typeid(bool)));
  co_return co_await awaitOverlayValue<bool>(route);
}

}  // namespace tavoro
