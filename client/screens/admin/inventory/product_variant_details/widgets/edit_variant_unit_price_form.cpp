/*
 * Builds the price form for one unit, hosts it in a sheet or a modal, and sends the result to the
 * controller. `open()` picks the frame and wires its save button to `save()`, which starts the
 * coroutine `_save()`: check the fields, build the body, raise the saving flag, await the
 * controller, then close the route or leave it open. The saving flag is both the guard against a
 * second save and, through the callback, the busy state of the frame. The controller is held
 * weakly and may be null, in which case the form still shows its fields but saves nothing.
 */
#include "screens/admin/inventory/product_variant_details/widgets/edit_variant_unit_price_form.h"

#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/inventory/widgets/inventory_item_header.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "screens/admin/inventory/variant_stock_details_rules.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/dialog/responsive_form_modal.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"

#include <QVBoxLayout>

namespace tavoro {

namespace {

// Builds one price field with its starting text already in place. `required` sets the field's own
// flag and also picks the validator, so the two cannot disagree.
FormInput* unitPriceField(const QString& label, const QString& hint, bool required, const char* id,
                          const std::optional<double>& amount, QWidget* parent) {
  auto* field = new FormInput(label, parent);
  field->setSemanticsIdentifier(QString::fromLatin1(id));
  field->setKeyboardType(FormKeyboardType::decimal);
  field->setHint(hint);
  field->setRequired(required);
  field->setText(variantUnitPriceStartText(amount));
  field->setValidator(required ? &validateUnitRetailPrice : &validateUnitOptionalPrice);
  return field;
}

// Text that yields no price becomes an explicit JSON null, so the key is still present in the body
// instead of being left out.
Json unitPriceOrNull(const QString& text) {
  const std::optional<double> value = parseVariantPrice(text);
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace

EditVariantUnitPriceForm::EditVariantUnitPriceForm(ProductVariantDetailsController* controller,
                                                   EditVariantUnitPriceStart start, QWidget* parent)
    : QWidget(parent), _controller(controller), _start(std::move(start)) {
  setObjectName(QStringLiteral("edit_variant_unit_price_form"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  _syncHeader();
  _retail = unitPriceField(QStringLiteral("Retail price"), QStringLiteral("0.00"), true, "unit_price_retail_field",
                           _start.retail, this);
  _installment = unitPriceField(QStringLiteral("Installment price"), QStringLiteral("Leave blank if not sold on installment"),
                                false, "unit_price_installment_field", _start.installment, this);
  _wholesale = unitPriceField(QStringLiteral("Wholesale price"), QStringLiteral("Leave blank if not sold wholesale"), false,
                              "unit_price_wholesale_field", _start.wholesale, this);
  // Submitting from a field goes through `save()` like the frame's button, so it is ignored while
  // a save is running.
  for (FormInput* field : {_retail, _installment, _wholesale}) {
    column->addWidget(field);
    field->setOnFieldSubmitted([this](const QString&) { save(); });
  }
  // The header follows the variant while the form is open.
  if (_controller) connect(_controller, &ProductVariantDetailsController::changed, this, [this] { _syncHeader(); });
}

// Runs once from the constructor, before the fields exist, and again on each controller change. It
// replaces the header only when something it shows differs, so unrelated changes do not rebuild
// it.
void EditVariantUnitPriceForm::_syncHeader() {
  const std::optional<Variant> variant = _controller ? _controller->variant() : std::nullopt;
  // The three parts are joined by the 0x1f separator so that different splits give different keys:
  // name "AB" with SKU "C" does not match name "A" with SKU "BC". No variant gives an empty key,
  // while a variant with blank parts still has its two separators.
  const QString key = variant ? QStringList{variant->name.value_or(QString()), variant->sku.value_or(QString()),
                                            variant->completeThumbnailUrl()}
                                    .join(QChar(0x1f))
                              : QString();
  if (_header && key == _headerKey) return;
  _headerKey = key;
  auto* header = new InventoryItemHeader(variant, this);
  header->setObjectName(QStringLiteral("unit_price_item_header"));
  auto* column = static_cast<QVBoxLayout*>(layout());
  // A replacement takes the old header's place in the column, and the first header goes to index
  // 0, above the fields. `deleteLater` puts off destroying the old one until control is back in
  // the event loop.
  if (_header) {
    column->replaceWidget(_header, header);
    _header->deleteLater();
  } else {
    column->insertWidget(0, header);
  }
  _header = header;
}

void EditVariantUnitPriceForm::_setSaving(bool saving) {
  _saving = saving;
  if (_onSavingChanged) _onSavingChanged(saving);
}

void EditVariantUnitPriceForm::save() {
  if (_saving) return;
  runDetached(_save(), QStringLiteral("saving the unit prices"));
}

// A QCoro task runs at once up to its first suspension, so the checks and the raised saving flag
// are done before control returns to the caller.
QCoro::Task<void> EditVariantUnitPriceForm::_save() {
  QPointer<EditVariantUnitPriceForm> self{this};
  if (_saving || !_controller) co_return;
  if (!validateForm(this)) {
    // A failed check ends here, before the flag is raised or a body is built; the surrounding
    // route is laid out again for the fields as they now stand.
    if (auto* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  // Retail always goes out as a number, the other two as a number or null. With "12.50" for retail
  // and both others blank, price is 12.5 and the other two are null.
  Json body{{"price", parseVariantPrice(_retail->text()).value_or(0)},
            {"wholesale_price", unitPriceOrNull(_wholesale->text())},
            {"installment_price", unitPriceOrNull(_installment->text())}};
  QPointer<ProductVariantDetailsController> controller = _controller;
  _setSaving(true);
  bool saved = false;
  if (_isBaseUnit()) saved = co_await controller->patchField(std::move(body));
  else saved = co_await controller->updateUnitPrice(_start.unitId, std::move(body));
  // The form may have been destroyed during the await, so no member may be touched before this
  // test.
  if (!self) co_return;
  _setSaving(false);
  // The value must be a `bool` inside the `std::any`: `open()` names bool as the route's result
  // type and `show()` awaits a bool. The saving flag is lowered first, while the frame is still
  // open.
  if (saved) closeRouteOf(this, std::any(true));
}

OverlayRoute* EditVariantUnitPriceForm::open(QWidget* context, ProductVariantDetailsController* controller,
                                             EditVariantUnitPriceStart start) {
  // The builders below capture this weak pointer and a copy of `start`, so they depend on neither
  // the caller's arguments nor the controller staying alive.
  QPointer<ProductVariantDetailsController> ctrl(controller);
  if (AppLayout::isMobileView(AppLayout::viewSize(context))) {
    return FormSheet::open(
        context,
        [ctrl, start]() -> FormSheet* {
          auto* form = new EditVariantUnitPriceForm(ctrl, start);
          FormSheetOptions o;
          o.title = QStringLiteral("Edit Prices");
          o.subtitle = start.label;
          o.child = form;
          o.saveLabel = QStringLiteral("Save");
          o.onSave = [form] { form->save(); };
          auto* sheet = new FormSheet(o);
          sheet->setObjectName(QStringLiteral("edit_unit_price_sheet"));
          // The callback is stored in the form but acts on the sheet around it, so it holds the
          // sheet weakly and does nothing once the sheet is gone. The modal branch does the same
          // with its scaffold.
          QPointer<FormSheet> guard{sheet};
          form->setOnSavingChanged([guard](bool saving) {
            if (guard) guard->setBusy(saving);
          });
          return sheet;
        },
        std::type_index(typeid(bool)));
  }
  return ResponsiveFormModal::open(
      context,
      [ctrl, start]() -> QWidget* {
        auto* form = new EditVariantUnitPriceForm(ctrl, start);
        ResponsiveFormModalScaffoldOptions o;
        o.icon = AppIcon::sell;
        o.title = QStringLiteral("Edit Prices");
        o.subtitle = start.label;
        o.child = form;
        o.submitLabel = QStringLiteral("Save");
        o.cancelLabel = QStringLiteral("Cancel");
        o.onSubmit = [form] { form->save(); };
        auto* scaffold = new ResponsiveFormModalScaffold(o);
        scaffold->setObjectName(QStringLiteral("edit_unit_price_dialog"));
        QPointer<ResponsiveFormModalScaffold> guard{scaffold};
        form->setOnSavingChanged([guard](bool saving) {
          if (guard) guard->setBusy(saving);
        });
        return scaffold;
      },
      {}, std::type_index(typeid(bool)));
}

QCoro::Task<std::optional<bool>> EditVariantUnitPriceForm::show(QWidget* context,
                                                                ProductVariantDetailsController* controller,
                                                                EditVariantUnitPriceStart start) {
  QPointer<OverlayRoute> route = open(context, controller, std::move(start));
  // This form closes its route with a value only after a successful save, and that value is true;
  // a failed save leaves the await pending.
  std::optional<bool> saved = co_await awaitOverlayValue<bool>(route);
  co_return saved;
}

}  // namespace tavoro
