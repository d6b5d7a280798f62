/*
 * Supplies the parts for adding and editing stock lines that do not depend on one form: the grid's
 * add row, the pick flow and the unit field of a line's sheet. The caller's StockLineEditor
 * carries the settings and callbacks, so nothing is stored here and new lines go out through its
 * add callback.
 */
#include "screens/admin/inventory/stock_line_editor.h"

#include "app/layout/app_layout.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavoro {

QWidget* buildStockLineAddRow(const StockLineEditor& editor) {
  StockOperationAddRowParams params;
  params.objectName = editor.namePrefix + QStringLiteral("_add_field");
  params.enabled = editor.enabled;
  params.showWholesalePrice = editor.showWholesalePrice;
  params.searchContext = editor.context;
  params.isDisabled = editor.taken;
  params.onPicked = editor.add;
  return buildStockOperationAddRowCell(params);
}

// The editor and openSheet are taken by value because they are used after the await. The add
// callback must be set, since it is called without a check; an empty taken means that no variant
// is refused.
QCoro::Task<void> pickStockLine(QPointer<QWidget> form, StockLineEditor editor,
                                std::function<QCoro::Task<void>(QString key)> openSheet) {
  if (!form) co_return;
  QCoro::Task<std::optional<Variant>> picker =
      pickStockOperationVariant(form, QStringLiteral("Add Item"), editor.taken, editor.showWholesalePrice);
  const std::optional<Variant> picked = co_await std::move(picker);
  // Asks taken again for the picked variant, because the lines may have changed while the picker
  // was open.
  if (!form || !picked || (editor.taken && editor.taken(*picked))) co_return;
  editor.add(*picked);
  // The add callback runs the caller's code, so the form is checked once more before its size is
  // read.
  if (!form || !AppLayout::isMobileView(AppLayout::viewSize(form))) co_return;
  QCoro::Task<void> sheet = openSheet(stockOperationVariantKey(picked->id));
  co_await std::move(sheet);
}

// Puts the caller's quantity input and a new required unit field side by side, sharing the width 2
// to 3, with the retry button below. The button starts hidden, and the returned row lets the
// caller show it when the units fail to load.
StockSheetUnitRow addStockSheetUnitRow(QVBoxLayout* column, FormInput* qty, const QString& unitId, const QString& retryName,
                                       std::function<void(const std::optional<StockUnitRef>&)> onChanged,
                                       std::function<void()> retry) {
  StockSheetUnitRow row;
  row.unit = new FormSearchPickerField<StockUnitRef>();
  row.unit->setSemanticsIdentifier(unitId);
  row.unit->setLabel(QStringLiteral("Unit"));
  row.unit->setRequired(true);
  row.unit->setClearable(false);
  row.unit->setOpenOnFocus(true);
  row.unit->setLabelOf([](const StockUnitRef& unit) { return unit.displayLabel(); });
  row.unit->setValidator([](const std::optional<StockUnitRef>& unit) -> std::optional<QString> {
    if (!unit) return QStringLiteral("Unit is required");
    return std::nullopt;
  });
  row.unit->setOnChanged(std::move(onChanged));
  auto* pair = new QHBoxLayout();
  pair->setSpacing(12);
  pair->addWidget(qty, 2);
  pair->addWidget(row.unit, 3);
  column->addLayout(pair);
  row.retry = new OutlineButton(QStringLiteral("Retry"), std::move(retry));
  row.retry->setObjectName(retryName);
  row.retry->setButtonHeight(36);
  row.retry->hide();
  column->addWidget(row.retry, 0, Qt::AlignRight);
  return row;
}

// The hint follows a fixed precedence: loading, then failed, then empty. With 0 options during a
// retry it therefore reads "Loading units..." and not "No units available". The search box appears
// from 6 options on.
void showStockSheetUnits(FormSearchPickerField<StockUnitRef>* unit, std::size_t options, bool loading, bool failed) {
  unit->setLoading(loading);
  unit->setShowSearch(options > 5);
  unit->setHint(loading    ? QStringLiteral("Loading units...")
                : failed   ? QStringLiteral("Failed to load units")
                : !options ? QStringLiteral("No units available")
                           : QStringLiteral("Select unit"));
}

}  // namespace tavoro
