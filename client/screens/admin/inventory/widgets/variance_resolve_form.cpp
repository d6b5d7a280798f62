/*
 * Builds the form that settles one stock variance and the two overlays that carry it. The
 * constructor fills the fields from the variance item; submit() starts the coroutine _submit(),
 * which validates, sends the values through InventoryController and closes the surrounding route
 * with true once the server accepts. While a request runs, _submitting blocks a second one, and
 * the callback given to setOnSubmittingChanged() passes the busy state to the dialog or the sheet.
 * Each open() therefore creates the form first, hands it to its frame, and then connects that
 * callback; show() awaits the value the route closes with.
 */
#include "screens/admin/inventory/widgets/variance_resolve_form.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/inventory_controller.h"
#include "shared/helpers/inventory_view_rules.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/responsive_form_modal.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"

#include <QAbstractButton>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Opaque mid grey in AARRGGBB order: alpha FF, then 0x75 (117) for red, green and blue.
const QColor kVarianceFormGrey = QColor::fromRgba(0xFF757575);

// Makes a required number field that starts with the recorded count, so submitting without edits
// sends the recorded counts back. The keyboard type doesn't replace checking:
// inventoryCountError() judges the text when the form is validated.
FormInput* varianceCountField(const QString& label, const QString& hint, qint64 value, const QString& id,
                              QWidget* parent) {
  auto* field = new FormInput(label, parent);
  field->setSemanticsIdentifier(id);
  field->setHint(hint);
  field->setRequired(true);
  field->setKeyboardType(FormKeyboardType::number);
  field->setText(QString::number(value));
  field->setValidator([](const QString& text) { return inventoryCountError(text); });
  return field;
}

// Turns a missing text and a blank one into the same empty string, so that one isEmpty() test
// covers both: none gives "" and "  " gives "".
QString varianceTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid for callers that keep it.
const QStringList& VarianceResolveForm::reasons() {
  static const QStringList list{QStringLiteral("Damage"),   QStringLiteral("Lost"),     QStringLiteral("Theft"),
                                QStringLiteral("Expired"),  QStringLiteral("Spoilage"), QStringLiteral("Miscount"),
                                QStringLiteral("Other")};
  return list;
}

// Takes the item by value and moves it into _item, so the form doesn't depend on the caller's
// copy. The body has to read _item, because the parameter has been moved from by then.
VarianceResolveForm::VarianceResolveForm(VarianceItem item, Layout layout, QWidget* parent)
    : QWidget(parent), _item(std::move(item)) {
  setObjectName(QStringLiteral("variance_resolve_form"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  column->addWidget(makeLabel(varianceDisplayName(_item), LabelStyle(14, QFont::DemiBold).wrapped(), this,
                              QStringLiteral("variance_resolve_name")));
  const QString sku = varianceTrimmed(_item.variant.sku);
  if (!sku.isEmpty()) {
    column->addSpacing(4);
    column->addWidget(makeLabel(QStringLiteral("SKU: ") + sku, LabelStyle(12).coloured(kVarianceFormGrey), this,
                                QStringLiteral("variance_resolve_sku")));
  }
  if (_item.stockCountReference && !_item.stockCountReference->isEmpty()) {
    column->addSpacing(4);
    column->addWidget(makeLabel(QStringLiteral("From stock count: ") + *_item.stockCountReference,
                                LabelStyle(12).coloured(kVarianceFormGrey), this,
                                QStringLiteral("variance_resolve_reference")));
  }
  column->addSpacing(16);

  _systemQtyCtrl = varianceCountField(QStringLiteral("System Count"), QStringLiteral("Enter system count"),
                                      _item.expectedQuantity, QStringLiteral("variance_system_count"), this);
  _physicalQtyCtrl = varianceCountField(QStringLiteral("Physical Count"), QStringLiteral("Enter physical count"),
                                        _item.countedQuantity, QStringLiteral("variance_physical_count"), this);
  // Both count fields get stretch 1 in the dialog and so share the width equally; in the sheet
  // each takes a full row.
  if (layout == Layout::dialog) {
    auto* counts = new QHBoxLayout();
    counts->setContentsMargins(0, 0, 0, 0);
    counts->setSpacing(12);
    counts->addWidget(_systemQtyCtrl, 1);
    counts->addWidget(_physicalQtyCtrl, 1);
    column->addLayout(counts);
  } else {
    column->addWidget(_systemQtyCtrl);
    column->addSpacing(12);
    column->addWidget(_physicalQtyCtrl);
  }
  column->addSpacing(12);

  _reasonPicker = new FormSearchPickerField<QString>(this);
  _reasonPicker->setSemanticsIdentifier(QStringLiteral("variance_reason_picker"));
  _reasonPicker->setLabel(QStringLiteral("Reason"));
  _reasonPicker->setHint(QStringLiteral("Select reason"));
  _reasonPicker->setPickerTitle(QStringLiteral("Select Reason"));
  _reasonPicker->setSearchHint(QStringLiteral("Search reason..."));
  _reasonPicker->setRequired(true);
  _reasonPicker->setClearable(false);
  if (layout == Layout::sheet) _reasonPicker->setMinChildSize(0.45);
  // The items are plain strings, so the label shown is the very value that is later sent.
  _reasonPicker->setLabelOf([](const QString& reason) { return reason; });
  _reasonPicker->setItems(reasons());
  // Writes the choice back into the picker, which is where _submit() reads the reason; the form
  // keeps no copy of its own.
  _reasonPicker->setOnChanged([this](const std::optional<QString>& reason) { _reasonPicker->setValue(reason); });
  column->addWidget(_reasonPicker);
  column->addSpacing(12);

  _notesCtrl = new FormInput(QStringLiteral("Notes"), this);
  _notesCtrl->setSemanticsIdentifier(QStringLiteral("variance_notes"));
  _notesCtrl->setHint(QStringLiteral("Optional notes"));
  _notesCtrl->setMultiline(true);
  _notesCtrl->setMaxLines(2);
  column->addWidget(_notesCtrl);
  column->addSpacing(12);

  // The line height is given in HTML, so the label has to be rich text for it to take effect.
  column->addWidget(makeLabel(QStringLiteral("<div style=\"line-height:135%\">System notes are still recorded "
                                             "automatically with this resolution.</div>"),
                              LabelStyle(12).coloured(kVarianceFormGrey).wrapped().rich(), this,
                              QStringLiteral("variance_resolve_help")));
  // Takes up spare height below the help text, so the fields stay together at the top in a tall
  // frame.
  column->addStretch(1);
}

// Holds one callback; a second call replaces the first. It isn't called on registration, just on
// later changes.
void VarianceResolveForm::setOnSubmittingChanged(std::function<void(bool)> onChanged) {
  _onSubmittingChanged = std::move(onChanged);
}

// The flag changes before the callback runs, so a callback that asks isSubmitting() already gets
// the new state.
void VarianceResolveForm::_setSubmitting(bool submitting) {
  _submitting = submitting;
  if (_onSubmittingChanged) _onSubmittingChanged(submitting);
}

void VarianceResolveForm::submit() { runDetached(_submit(), QStringLiteral("resolving a variance")); }

// The form can be destroyed while the request is awaited, for example when its overlay is closed,
// so self is tested after the wait before a member is touched.
QCoro::Task<void> VarianceResolveForm::_submit() {
  QPointer<VarianceResolveForm> self{this};
  const bool valid = validateForm(this);
  // Validation comes before the busy test, so field errors are refreshed even during a running
  // submit. The route is laid out again because error texts can change the form's height.
  if (!valid || _submitting) {
    if (auto* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  const std::optional<qint64> expected = inventoryWholeCount(_systemQtyCtrl->text());
  const std::optional<qint64> counted = inventoryWholeCount(_physicalQtyCtrl->text());
  const std::optional<QString> reason = _reasonPicker->value();
  // The values are dereferenced below, so a count that doesn't parse or a missing reason ends
  // here, before the busy state is set and without a request.
  if (!expected || !counted || !reason) co_return;
  // Must be set before the co_await: a second submit() arriving during the wait then stops at the
  // test above instead of sending the resolution twice.
  _setSubmitting(true);
  const QString notes = _notesCtrl->text().trimmed();
  bool resolved = false;
  try {
    // The counted quantity goes before the expected one. Both are qint64, so swapping them would
    // compile and record the counts the wrong way round.
    resolved = co_await InventoryController::resolveVariance(this, _item.id, *counted, *expected, notes, *reason);
  } catch (...) {
    // The REST client has shown the failure; the form stays open with its entries.
    if (self) _setSubmitting(false);
    // Passed on to runDetached(), which owns the task; the busy state has to be released before
    // this, as nothing after the throw runs.
    throw;
  }
  if (!self) co_return;
  // After a successful close the form stays busy, so it can't be submitted again while the overlay
  // goes away. If the server refused, or no route was closed, control falls through and the form
  // becomes usable again.
  if (resolved && closeRouteOf(this, std::any(true))) co_return;
  _setSubmitting(false);
}

OverlayRoute* VarianceResolveDialog::open(QWidget* context, const VarianceItem& item) {
  // The builder captures its own copy of the item, so it doesn't rely on the caller's reference.
  // The bool type index at the end matches the std::any(true) that _submit() closes the route
  // with.
  return ResponsiveFormModal::open(
      context,
      [item]() -> QWidget* {
        auto* form = new VarianceResolveForm(item, VarianceResolveForm::Layout::dialog);
        ResponsiveFormModalScaffoldOptions o;
        o.icon = AppIcon::swapHorizontal;
        o.title = QStringLiteral("Resolve Variance");
        o.child = form;
        o.submitLabel = QStringLiteral("Submit Stock Count");
        o.cancelLabel = QStringLiteral("Cancel");
        o.scrollable = true;
        o.onSubmit = [form] { form->submit(); };
        auto* scaffold = new ResponsiveFormModalScaffold(o);
        scaffold->setObjectName(QStringLiteral("variance_resolve_dialog"));
        // The form's callback holds the frame through a QPointer, so a busy change that arrives
        // after the frame is destroyed does nothing.
        QPointer<ResponsiveFormModalScaffold> guard{scaffold};
        form->setOnSubmittingChanged([guard](bool busy) {
          if (guard) guard->setBusy(busy);
        });
        return scaffold;
      },
      {}, std::type_index(typeid(bool)));
}

// The item is taken by value because a coroutine's frame keeps a copy of value parameters, while a
// reference could dangle once the caller moves on.
QCoro::Task<std::optional<bool>> VarianceResolveDialog::show(QWidget* context, VarianceItem item) {
  QPointer<OverlayRoute> route = open(context, item);
  std::optional<bool> resolved = co_await awaitOverlayValue<bool>(route);
  co_return resolved;
}

OverlayRoute* VarianceResolveSheet::open(QWidget* context, const VarianceItem& item) {
  return FormSheet::open(
      context,
      [item]() -> FormSheet* {
        auto* form = new VarianceResolveForm(item, VarianceResolveForm::Layout::sheet);
        FormSheetOptions o;
        o.title = QStringLiteral("Resolve Variance");
        o.child = form;
        o.saveLabel = QStringLiteral("Submit Stock Count");
        o.onSave = [form] { form->submit(); };
        auto* sheet = new FormSheet(o);
        sheet->setObjectName(QStringLiteral("variance_resolve_sheet"));
        QPointer<FormSheet> guard{sheet};
        form->setOnSubmittingChanged([guard](bool busy) {
          if (!guard) return;
          guard->setBusy(busy);
          // The cast gives null if the save button is of another type; the busy state is still set
          // then and just the label stays as it was.
          if (auto* button = qobject_cast<PrimaryButton*>(guard->saveButton()))
            button->setLabel(busy ? QStringLiteral("Submitting...") : QStringLiteral("Submit Stock Count"));
        });
        return sheet;
      },
      std::type_index(typeid(bool)));
}

QCoro::Task<std::optional<bool>> VarianceResolveSheet::show(QWidget* context, VarianceItem item) {
  QPointer<OverlayRoute> route = open(context, item);
  std::optional<bool> resolved = co_await awaitOverlayValue<bool>(route);
  co_return resolved;
}

}  // namespace tavoro
