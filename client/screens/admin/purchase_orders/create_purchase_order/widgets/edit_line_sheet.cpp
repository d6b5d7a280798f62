/*
 * Builds the phone form for one order line and turns what was entered into a single answer. `show`
 * wraps the form in a sheet and waits; edits stay in the two inputs and `_variant` until `_save`
 * or the remove button closes the route with a `LineEdit`. Typing and picking both end in
 * `_refresh`, which redraws what depends on them. The picker and the cost formatting come in as
 * hooks, so the form needs no access to the order itself.
 */
#include "screens/admin/purchase_orders/create_purchase_order/widgets/edit_line_sheet.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "shared/models/json_rules.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_select_box.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <any>
#include <cmath>

namespace tavoro {

// Fills the inputs from the line's texts and keeps its own copy of the variant. Button and box
// callbacks go through the guarded `self`, so a late call after the form is gone does nothing.
EditLineSheet::EditLineSheet(const DraftLine& line, EditLineSheetHooks hooks, QWidget* parent)
    : QWidget(parent), _variant(line.variant), _hooks(std::move(hooks)) {
  setObjectName(QStringLiteral("edit_line_form"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  QPointer<EditLineSheet> self(this);

  auto* productColumn = new QVBoxLayout();
  productColumn->setSpacing(0);
  productColumn->addWidget(new FieldLabel(QStringLiteral("Product"), true, this));
  productColumn->addSpacing(FieldLabel::spaceBelow);
  _product = new FormSelectBox([self] {
    if (self) runDetached(self->_pick(), QStringLiteral("picking an order line's variant"));
  }, this);
  _product->setSemanticsIdentifier(QStringLiteral("line_product"));
  productColumn->addWidget(_product);
  column->addLayout(productColumn);

  auto* numbers = new QHBoxLayout();
  numbers->setSpacing(12);
  _quantity = new FormInput(QStringLiteral("Quantity"), this);
  _quantity->setSemanticsIdentifier(QStringLiteral("line_quantity"));
  _quantity->setKeyboardType(FormKeyboardType::number);
  _quantity->setText(line.quantityText);
  _cost = new FormInput(QStringLiteral("Unit Cost"), this);
  _cost->setSemanticsIdentifier(QStringLiteral("line_cost"));
  _cost->setKeyboardType(FormKeyboardType::decimal);
  _cost->setText(line.costText);
  numbers->addWidget(_quantity, 1);
  numbers->addWidget(_cost, 1);
  column->addLayout(numbers);
  // Connected after the starting texts are set, because `_refresh` writes to `_subtotalValue`,
  // which is created further down.
  for (FormInput* input : {_quantity, _cost}) {
    connect(input, &FormInput::changed, this, [this](const QString&) { _refresh(); });
  }

  auto* subtotal = new QHBoxLayout();
  subtotal->addWidget(makeLabel(QStringLiteral("Subtotal"),
                                LabelStyle(13, QFont::DemiBold).coloured(ColorsConfig::dynamicTextSecondary()), this));
  subtotal->addStretch(1);
  _subtotalValue = makeLabel(QString(), LabelStyle(16, QFont::Bold), this, QStringLiteral("line_subtotal"));
  subtotal->addWidget(_subtotalValue);
  column->addLayout(subtotal);

  // Removal asks nothing: the line goes when the answer is applied.
  auto* remove = new PrimaryButton(QStringLiteral("Remove item"), [self] {
    if (self) closeRouteOf(self, std::any(LineEdit{std::nullopt, QString(), QString(), true}));
  }, this);
  remove->setSemanticsIdentifier(QStringLiteral("line_remove"));
  remove->setLeadingIcon(AppIcon::deleteBin);
  remove->setColor(QColor(Qt::transparent));
  remove->setTextColor(kit::destructiveRed);
  remove->setElevation(0);
  _remove = remove;
  column->addWidget(remove, 0, Qt::AlignLeft);
  // Has to come last: it reads both inputs and writes to the product box and the subtotal label.
  _refresh();
}

// Unreadable text counts as 0, which `_save` then refuses with the same message as a typed 0.
qint64 EditLineSheet::_quantityValue() const { return integerParse(_quantity->text().trimmed()).value_or(0); }

// Infinity and NaN are turned into none here, so neither the subtotal nor the saved answer can
// carry them.
std::optional<double> EditLineSheet::_costValue() const {
  const std::optional<double> value = decimalParse(_cost->text().trimmed());
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

double EditLineSheet::_subtotal() const { return double(_quantityValue()) * _costValue().value_or(0); }

// During construction `_sheet` is still null, so the subtitle is skipped; `show` passes the first
// one through the sheet's options. After a pick, the sku is replaced here, with empty text for a
// variant that has none.
void EditLineSheet::_refresh() {
  _product->setValue(_variant.name, QStringLiteral("Select a product"));
  _subtotalValue->setText(formatPurchaseOrderAmount(_subtotal()));
  if (_sheet) {
    if (auto* subtitle = _sheet->findChild<LineElidedLabel*>(QStringLiteral("sheet_subtitle"))) {
      subtitle->setText(_variant.sku.value_or(QString()));
    }
  }
}

// `_picking` stops a second tap from opening another picker while one is awaited. The form may be
// destroyed during the wait, so `self` is tested before any member is touched again.
QCoro::Task<void> EditLineSheet::_pick() {
  QPointer<EditLineSheet> self(this);
  if (_picking || !_hooks.onPickVariant) co_return;
  _picking = true;
  std::optional<PurchaseOrderOption> picked = co_await _hooks.onPickVariant(_variant);
  if (!self) co_return;
  _picking = false;
  if (!picked) co_return;
  _variant = std::move(*picked);
  // The quantity stays; a variant without a last cost keeps the typed cost.
  if (_variant.lastCost && _hooks.formatCost) _cost->setText(_hooks.formatCost(*_variant.lastCost));
  _refresh();
}

void EditLineSheet::_save() {
  if (_quantityValue() < 1) {
    Toaster::error(QStringLiteral("Quantity must be at least 1."));
    return;
  }
  if (const std::optional<double> cost = _costValue(); !cost || *cost < 0) {
    Toaster::error(QStringLiteral("Enter a valid unit cost."));
    return;
  }
  // The quantity goes back as plain digits of the parsed number, while the cost keeps its typed
  // form: quantity 3 with cost " 12.50 " answers "3" and "12.50".
  closeRouteOf(this, std::any(LineEdit{_variant, QString::number(_quantityValue()), _cost->text().trimmed(), false}));
}

// Takes the line and hooks by value, and the builder copies them again, so nothing refers to the
// caller's objects during the wait.
QCoro::Task<std::optional<LineEdit>> EditLineSheet::show(QWidget* context, DraftLine line, EditLineSheetHooks hooks) {
  // Named before the wait: a lambda built inside a co_await expression is destroyed twice by this compiler.
  std::function<FormSheet*()> builder = [line, hooks]() -> FormSheet* {
    auto* form = new EditLineSheet(line, hooks);
    FormSheetOptions options;
    options.title = QStringLiteral("Edit Item");
    options.subtitle = line.variant.sku;
    options.child = form;
    QPointer<EditLineSheet> guard(form);
    options.onSave = [guard] {
      if (guard) guard->_save();
    };
    auto* sheet = new FormSheet(options);
    sheet->setObjectName(QStringLiteral("edit_line_sheet"));
    // Set once the sheet exists, so that later picks can find and update its subtitle label.
    form->_sheet = sheet;
    return sheet;
  };
  std::optional<LineEdit> edit = co_await FormSheet::show<LineEdit>(context, std::move(builder));
  co_return edit;
}

}  // namespace tavoro
