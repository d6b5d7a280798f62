/*
 * Edits a variant's retail, installment and, when allowed, wholesale price in a form hosted by a
 * modal dialog under desktop chrome and by a sheet elsewhere. The host's save button and
 * submitting a field both end in `save()`, which validates, reads the fields, awaits the caller's
 * callback and closes the route with `true` only if that callback reports success. A busy flag
 * blocks a second save meanwhile and is mirrored to the host through the callback that `open()`
 * installs. `show()` wraps `open()` for callers that want to await the outcome.
 */
#include "screens/admin/inventory/widgets/inventory_edit_price_form.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/inventory/widgets/inventory_item_header.h"
#include "shared/helpers/inventory_view_rules.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/responsive_form_modal.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_colors.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace tavoro {

namespace {

// The validator keeps its own copy of `required`, because it runs after this function has
// returned.
FormInput* priceFormField(const QString& label, const QString& hint, bool required, const QString& id,
                          const std::optional<double>& amount, QWidget* parent) {
  auto* field = new FormInput(label, parent);
  field->setSemanticsIdentifier(id);
  field->setKeyboardType(FormKeyboardType::decimal);
  field->setHint(hint);
  field->setRequired(required);
  field->setText(InventoryEditPriceForm::_format(amount));
  field->setValidator([required](const QString& text) { return InventoryEditPriceForm::_validatePrice(text, required); });
  return field;
}

// The dialog's own footer: one full-width "Save", no Cancel (the header closes the dialog).
QWidget* priceFormDialogFooter(InventoryEditPriceForm* form, const std::shared_ptr<QPointer<PrimaryButton>>& button) {
  // The finished button is stored in the shared `button` slot at the end, which is how the busy
  // callback installed by `open()` reaches it.
  auto* footer = new QWidget();
  footer->setObjectName(QStringLiteral("price_form_footer"));
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(20, 12, 20, 20);
  QPointer<InventoryEditPriceForm> guard{form};
  auto* save = new PrimaryButton(QStringLiteral("Save"), [guard] {
    if (guard) guard->save();
  }, footer);
  kit::setDefaultAction(save);
  save->setSemanticsIdentifier(QStringLiteral("form_submit"));
  save->setButtonHeight(44);
  save->setButtonWidth(AppButtonMetrics::fillWidth);
  // A footer built while a save is running starts out loading and disabled; later changes arrive
  // through the busy callback.
  save->setLoading(form->isBusy());
  save->setEnabled(!form->isBusy());
  row->addWidget(save);
  *button = save;
  return footer;
}

}  // namespace

// Gives the trimmed name of the base unit, or nullopt when the unit or its name is missing or
// blank: " kg " becomes "kg", while "  " gives no subtitle.
std::optional<QString> InventoryEditPriceForm::_subtitle(const Variant& variant) {
  if (!variant.baseUnit) return std::nullopt;
  const QString name = variant.baseUnit->name.value_or(QString()).trimmed();
  if (name.isEmpty()) return std::nullopt;
  return name;
}

QString InventoryEditPriceForm::_format(const std::optional<double>& amount) { return inventoryPriceFieldText(amount); }

std::optional<QString> InventoryEditPriceForm::_validatePrice(const QString& text, bool required) {
  return inventoryPriceError(text, required);
}

InventoryEditPriceForm::InventoryEditPriceForm(const Variant& variant, bool showWholesalePrice, SaveCallback onSave,
                                               QWidget* parent)
    : QWidget(parent), _variant(variant), _showWholesale(showWholesalePrice), _onSave(std::move(onSave)) {
  setObjectName(QStringLiteral("inventory_edit_price_form"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new InventoryItemHeader(variant, this));
  column->addSpacing(18);
  _priceCtrl = priceFormField(QStringLiteral("Retail price"), QStringLiteral("0.00"), true,
                              QStringLiteral("price_retail_field"), variant.price, this);
  column->addWidget(_priceCtrl);
  column->addSpacing(18);
  _installmentCtrl = priceFormField(QStringLiteral("Installment price"),
                                    QStringLiteral("Leave blank if not sold on installment"), false,
                                    QStringLiteral("price_installment_field"), variant.installmentPrice, this);
  column->addWidget(_installmentCtrl);
  if (_showWholesale) {
    column->addSpacing(18);
    _wholesaleCtrl = priceFormField(QStringLiteral("Wholesale price"), QStringLiteral("Leave blank if not sold wholesale"),
                                    false, QStringLiteral("price_wholesale_field"), variant.wholesalePrice, this);
    column->addWidget(_wholesaleCtrl);
  }
  // `_wholesaleCtrl` is null when the form was built without wholesale prices, hence the check.
  // The fields are children of this form, so their handlers hold a plain `this`.
  for (FormInput* field : {_priceCtrl, _installmentCtrl, _wholesaleCtrl}) {
    if (field) field->setOnFieldSubmitted([this](const QString&) { save(); });
  }
}

void InventoryEditPriceForm::setOnBusyChanged(std::function<void(bool)> onBusyChanged) {
  _onBusyChanged = std::move(onBusyChanged);
}

// The flag changes before the callback runs, so a host that asks `isBusy()` from inside it sees
// the new state.
void InventoryEditPriceForm::_setBusy(bool busy) {
  _busy = busy;
  if (_onBusyChanged) _onBusyChanged(busy);
}

// Starts the save without waiting for it. While one is running, further clicks or submits return
// here and start no task.
void InventoryEditPriceForm::save() {
  if (_busy) return;
  runDetached(_save(), QStringLiteral("saving the variant prices"));
}

QCoro::Task<void> InventoryEditPriceForm::_save() {
  // The form can be destroyed while the callback is awaited, for example when its dialog is
  // closed, so this guard is tested before members are touched again.
  QPointer<InventoryEditPriceForm> self{this};
  if (_busy) co_return;
  if (!validateForm(this)) {
    // Error texts from the failed validation can change the form's height, so the overlay is laid
    // out again around it.
    if (auto* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  // All prices are read before the await, so typing during the save does not alter what is sent.
  // The 0 is used only if text that passed validation still yields no price.
  const double price = inventoryOptionalPrice(_priceCtrl->text()).value_or(0);
  const std::optional<double> installment = inventoryOptionalPrice(_installmentCtrl->text());
  // Without a wholesale field the callback receives nullopt as its third argument.
  const std::optional<double> wholesale = _wholesaleCtrl ? inventoryOptionalPrice(_wholesaleCtrl->text()) : std::nullopt;
  _setBusy(true);
  bool stored = false;
  try {
    // The local copy lives in the coroutine frame, so the callable and its captures survive even
    // if the form and `_onSave` are destroyed during the await. An empty callback leaves `stored`
    // false.
    SaveCallback onSave = _onSave;
    if (onSave) stored = co_await onSave(price, installment, wholesale);
  } catch (...) {
    // The REST client has shown the failure; the form stays open for another try.
    qWarning().noquote() << "saving the variant prices failed:" << errorText(std::current_exception());
    stored = false;
  }
  if (!self) co_return;
  // Busy ends on success and failure alike; after a failure the form stays open with its text and
  // can be submitted again.
  _setBusy(false);
  if (stored) closeRouteOf(this, std::any(true));
}

// Both builders capture by value, so they do not depend on this function's arguments still
// existing when they run. Each host is opened with `bool` as its result type, matching the `true`
// that `_save()` closes with.
OverlayRoute* InventoryEditPriceForm::open(QWidget* context, SaveCallback onSave, bool showWholesalePrice,
                                           const Variant& variant) {
  const std::optional<QString> subtitle = _subtitle(variant);
  if (kit::hasDesktopChrome(context)) {
    ResponsiveFormModalOptions size;
    size.dialogWidth = dialogWidth;
    return ResponsiveFormModal::open(
        context,
        [=]() -> QWidget* {
          auto* form = new InventoryEditPriceForm(variant, showWholesalePrice, onSave);
          // The slot starts empty and is filled when the footer builder runs. Sharing it lets the
          // busy callback below be installed without knowing the button yet.
          auto button = std::make_shared<QPointer<PrimaryButton>>();
          ResponsiveFormModalScaffoldOptions o;
          o.icon = AppIcon::sell;
          o.title = QStringLiteral("Edit Prices");
          o.subtitle = subtitle;
          o.child = form;
          o.submitLabel = QStringLiteral("Save");
          o.scrollable = true;
          o.onSubmit = [form] { form->save(); };
          o.footerBuilder = [form, button](QWidget*, int) { return priceFormDialogFooter(form, button); };
          auto* scaffold = new ResponsiveFormModalScaffold(o);
          scaffold->setObjectName(QStringLiteral("inventory_edit_price_dialog"));
          form->setOnBusyChanged([button](bool busy) {
            // Null before the footer exists or after its button is destroyed; the busy change is
            // then simply not shown.
            if (PrimaryButton* save = *button) {
              save->setLoading(busy);
              save->setEnabled(!busy);
            }
          });
          return scaffold;
        },
        size, std::type_index(typeid(bool)));
  }
  return FormSheet::open(
      context,
      [=]() -> FormSheet* {
        auto* form = new InventoryEditPriceForm(variant, showWholesalePrice, onSave);
        FormSheetOptions o;
        o.title = QStringLiteral("Edit Prices");
        o.subtitle = subtitle;
        o.child = form;
        o.saveLabel = QStringLiteral("Save");
        o.onSave = [form] { form->save(); };
        auto* sheet = new FormSheet(o);
        sheet->setObjectName(QStringLiteral("inventory_edit_price_sheet"));
        // The form's callback refers back to the sheet that hosts it, so it holds a guarded
        // pointer in case the sheet goes first.
        QPointer<FormSheet> guard{sheet};
        form->setOnBusyChanged([guard](bool busy) {
          if (guard) guard->setBusy(busy);
        });
        return sheet;
      },
      std::type_index(typeid(bool)));
}

// `variant` is taken by value because a coroutine's reference parameter could dangle once it
// suspends. The form itself closes its route only with `true`, never with `false`.
QCoro::Task<std::optional<bool>> InventoryEditPriceForm::show(QWidget* context, SaveCallback onSave,
                                                              bool showWholesalePrice, Variant variant) {
  QPointer<OverlayRoute> route = open(context, std::move(onSave), showWholesalePrice, variant);
  std::optional<bool> saved = co_await awaitOverlayValue<bool>(route);
  co_return saved;
}

}  // namespace tavoro
