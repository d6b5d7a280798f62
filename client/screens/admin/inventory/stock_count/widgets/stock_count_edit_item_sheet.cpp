/*
 * Builds the sheet for one line, found in the controller by its key, and writes the entered count
 * and notes back to it. The line is looked up when the sheet is built and again on save, so the
 * save acts on the line's state at that moment. Whether the line was already counted picks the
 * controller call and the value the sheet closes with.
 */
#include "screens/admin/inventory/stock_count/widgets/stock_count_edit_item_sheet.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "screens/admin/inventory/stock_count/stock_count_controller.h"
#include "screens/admin/inventory/stock_move_edit_item_sheet.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/models/json_rules.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

// QColor::name() gives #rrggbb, so any transparency in the colour is dropped.
QLabel* stockCountSheetLabel(const QString& text, int pixelSize, bool bold, const QColor& colour) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2; color: %3;")
                           .arg(pixelSize)
                           .arg(bold ? 700 : 400)
                           .arg(colour.name()));
  return label;
}

}  // namespace

StockCountEditItemSheet::StockCountEditItemSheet(StockCountController* controller, QString key, QWidget* parent)
    : QWidget(parent), _ctrl(controller), _key(std::move(key)) {
  setObjectName(QStringLiteral("stock_count_edit_item_sheet"));
  const std::optional<StockCountItem> current = line();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 10, 16, 16);
  column->setSpacing(10);
  // The field, label and button pointers stay null in this case, and so do the accessors that
  // return them.
  if (!current) return;  // nothing at all for a key without a line
  const bool counted = current->isCounted;
  _title = stockCountSheetLabel(counted ? QStringLiteral("Update Count") : QStringLiteral("Enter Count"), 18, true,
                                ColorsConfig::dynamicTextPrimary());
  _title->setObjectName(QStringLiteral("stock_sheet_title"));
  column->addWidget(stockSheetHeader(_title, this));
  column->addWidget(stockCountSheetLabel(current->productName(), 15, true, ColorsConfig::dynamicTextPrimary()));
  const QString lineLabel = current->variantLineLabel();
  column->addWidget(stockCountSheetLabel(lineLabel, 13, false, ColorsConfig::dynamicTextSecondary()));
  const QString sku = current->variant.sku.value_or(QString()).trimmed();
  // An unnamed variant already uses its SKU as the line label: with SKU "AB-1" the label is
  // "AB-1", and a second row would only repeat it.
  if (!sku.isEmpty() && sku != lineLabel) {
    column->addWidget(stockCountSheetLabel(QStringLiteral("SKU: ") + sku, 13, false, ColorsConfig::dynamicTextSecondary()));
  }
  _system = stockCountSheetLabel(QStringLiteral("System count: ") + formatInventoryQty(current->systemQuantity()), 13,
                                 false, ColorsConfig::dynamicTextSecondary());
  _system->setObjectName(QStringLiteral("stock_sheet_system"));
  column->addWidget(_system);

  _counted = new FormInput(QStringLiteral("Counted Qty"));
  _counted->setSemanticsIdentifier(QStringLiteral("stock_sheet_counted"));
  _counted->setHint(QStringLiteral("Enter counted quantity"));
  _counted->setRequired(true);
  _counted->setKeyboardType(FormKeyboardType::decimal);
  _counted->setAutofocus(true);
  // An uncounted line leaves the field empty instead of showing 0, so the user has to enter a
  // number.
  if (current->countedQuantity) _counted->setText(formatInventoryQty(*current->countedQuantity));
  _counted->setValidator([](const QString& text) -> std::optional<QString> {
    const std::optional<double> value = decimalParse(text.trimmed());
    // Zero is a valid count, as the shelf may be empty; "-1" is refused.
    if (!value || *value < 0) return QStringLiteral("Enter valid quantity");
    return std::nullopt;
  });
  column->addWidget(_counted);

  _notes = new FormInput(QStringLiteral("Notes"));
  _notes->setSemanticsIdentifier(QStringLiteral("stock_sheet_notes"));
  _notes->setHint(QStringLiteral("Add item notes (optional)"));
  _notes->setMaxLines(2);
  if (current->notes) _notes->setText(*current->notes);
  column->addWidget(_notes);

  _save = new PrimaryButton(counted ? QStringLiteral("Save Changes") : QStringLiteral("Mark as Counted"));
  kit::setDefaultAction(_save);
  _save->setSemanticsIdentifier(QStringLiteral("stock_sheet_save"));
  _save->setButtonWidth(AppButtonMetrics::fillWidth);
  _save->setBold(true);
  _save->setFontSize(15);
  // The button callback holds a guarded pointer, so a press arriving after the sheet is destroyed
  // does nothing.
  QPointer<StockCountEditItemSheet> self(this);
  _save->setOnPressed([self] {
    if (self) self->save();
  });
  column->addWidget(_save);
}

// Returns a copy taken at the time of the call; it is empty when the controller has gone or has no
// line for the key.
std::optional<StockCountItem> StockCountEditItemSheet::line() const {
  return _ctrl ? _ctrl->itemByVariantId(_key) : std::nullopt;
}

void StockCountEditItemSheet::save() {
  // Validation comes first, so a refused entry changes nothing and leaves the sheet open.
  if (!validateForm(this)) return;
  // Read again because the line may have been removed or counted since the sheet was built; the
  // button text still reflects the earlier state.
  const std::optional<StockCountItem> current = line();
  if (!_ctrl || !current) return;
  // Text that does not parse has been refused by the field's validator, so the 0 is only a
  // fallback.
  const double counted = decimalParse(_counted->text().trimmed()).value_or(0);
  // A cleared field yields an empty string, not an absent value, so the controller is told of the
  // clearing.
  const QString notes = _notes->text().trimmed();
  if (current->isCounted) {
    // The controller is changed before the route closes, so whoever awaits the result finds the
    // new count in place. Nothing in the sheet is used after the close.
    _ctrl->updateCountedItem(_key, counted, notes);
    closeRouteOf(this, false);
  } else {
    _ctrl->markItemCounted(_key, counted, notes);
    closeRouteOf(this, true);
  }
}

QCoro::Task<std::optional<bool>> StockCountEditItemSheet::show(QWidget* context, StockCountController* controller,
                                                               QString key) {
  auto* sheet = new StockCountEditItemSheet(controller, std::move(key));
  // The type named here has to match the bool that save closes with and the one awaited below.
  QPointer<OverlayRoute> route = FittedBottomSheet::open(context, sheet, std::type_index(typeid(bool)));
  co_return co_await awaitOverlayValue<bool>(route);
}

}  // namespace tavoro
