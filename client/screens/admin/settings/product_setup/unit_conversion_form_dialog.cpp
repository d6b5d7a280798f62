/*
 * Builds the unit conversion form, checks it and saves it. The picked units live in `_unit` and
 * `_conversionUnit`, while the quantity stays as text in its field; the preview and the request
 * body are both derived from these three. Changes to a picker or to the quantity lead to
 * `_redrawPreview`, so the preview follows unsaved input. `submit` starts `_save`, which
 * validates, awaits the controller's save and closes the route with the record. Both coroutines
 * hold a QPointer to the form, because it can be destroyed while they wait.
 */
#include "screens/admin/settings/product_setup/unit_conversion_form_dialog.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <utility>

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/settings/product_setup/product_setup_controller.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions setupConversionScaffoldOptions(bool editing) {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::swapHorizontal;
  options.title = editing ? QStringLiteral("Edit Unit Conversion") : QStringLiteral("Add Unit Conversion");
  options.submitLabel = editing ? QStringLiteral("Save") : QStringLiteral("Add Conversion");
  options.cancelLabel = QStringLiteral("Cancel");
  options.scrollable = true;
  return options;
}

// An unset unit, a missing abbreviation and a blank one all read "?", so the preview keeps its
// shape before anything is picked.
QString setupConversionAbbreviationOrMark(const std::optional<Unit>& unit) {
  if (!unit || !unit->abbreviation || unit->abbreviation->trimmed().isEmpty()) return QStringLiteral("?");
  return unit->abbreviation->trimmed();
}

// A decimal's default text form: a whole number keeps ".0" (1000 reads "1000.0").
QString setupConversionQuantityText(double quantity) {
  if (std::isfinite(quantity) && quantity == std::floor(quantity) && std::abs(quantity) < 1e15) {
    return QString::number(quantity, 'f', 1);
  }
  return QString::number(quantity, 'g', 15);
}

// Wraps the typed record in std::any, the form in which `_save` hands it to closeRouteOf. An `id`
// of nullopt means a new record. The parameters are taken by value so that they live in the
// coroutine's own frame while it waits.
QCoro::Task<std::any> setupConversionSaveRecord(QPointer<ProductSetupController> controller, std::optional<QString> id,
                                           QPointer<QObject> context, Json body) {
  co_return std::any(co_await ProductSetupController::saveRecord<UnitConversion>(
      std::move(controller), std::move(id), std::move(context), std::move(body)));
}

}  // namespace

QString setupUnitLabel(const Unit& unit) {
  const QString name = unit.name.value_or(QString()).trimmed();
  const QString abbreviation = unit.abbreviation.value_or(QString()).trimmed();
  if (!name.isEmpty() && !abbreviation.isEmpty()) return name + QStringLiteral(" (") + abbreviation + QStringLiteral(")");
  if (!name.isEmpty()) return name;
  if (!abbreviation.isEmpty()) return abbreviation;
  return QStringLiteral("Unnamed unit");
}

QString setupConversionPreview(const std::optional<Unit>& unit, const QString& quantityText,
                               const std::optional<Unit>& conversionUnit) {
  // The text is shown as typed, not parsed, so input that validation would reject still appears in
  // the preview.
  const QString quantity = quantityText.trimmed();
  return QStringLiteral("1 ") + setupConversionAbbreviationOrMark(unit) + QStringLiteral(" = ") +
         (quantity.isEmpty() ? QStringLiteral("?") : quantity) + QStringLiteral(" ") +
         setupConversionAbbreviationOrMark(conversionUnit);
}

std::optional<QString> setupConversionQuantityError(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("Conversion quantity is required");
  bool ok = false;
  const double value = trimmed.toDouble(&ok);
  if (!ok || !std::isfinite(value) || value <= 0) return QStringLiteral("Enter a valid positive number");
  return std::nullopt;
}

QList<Unit> setupFilterUnits(const QList<Unit>& units, const QString& query) {
  // The query is lower-cased but not trimmed. An empty one returns the whole list in its order,
  // including units with neither name nor abbreviation, which no other query can match.
  const QString q = query.toLower();
  if (q.isEmpty()) return units;
  QList<Unit> matches;
  for (const Unit& unit : units) {
    if (unit.name.value_or(QString()).toLower().contains(q) ||
        unit.abbreviation.value_or(QString()).toLower().contains(q)) {
      matches.append(unit);
    }
  }
  return matches;
}

UnitConversionFormDialog::UnitConversionFormDialog(ProductSetupController* controller,
                                                   std::optional<UnitConversion> initial, QWidget* parent)
    : ResponsiveFormModalScaffold(setupConversionScaffoldOptions(initial.has_value())),
      _controller(controller),
      _initial(std::move(initial)) {
  setObjectName(QStringLiteral("unit_conversion_form_dialog"));
  // These two are the working copies the user changes. `_initial` stays as it was given, since it
  // decides between add and edit and supplies the id when saving.
  if (_initial) {
    _unit = _initial->unit;
    _conversionUnit = _initial->conversionUnit;
  }
  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("setup_form"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  const auto makePicker = [this, body](const QString& label, const QString& hint, const QString& identifier) {
    auto* picker = new FormSearchPickerField<Unit>(body);
    picker->setSemanticsIdentifier(identifier);
    picker->setLabel(label);
    picker->setHint(hint);
    picker->setRequired(true);
    picker->setClearable(false);
    picker->setSearchHint(QStringLiteral("Search units..."));
    picker->setOpenOnFocus(true);
    picker->setLabelOf([](const Unit& unit) { return setupUnitLabel(unit); });
    picker->setFetch([this](QString query) { return searchUnits(std::move(query)); });
    return picker;
  };
  // The handler is attached after the starting value is set. `setUnit` redraws the preview, which
  // reads `_quantity` and `_preview`, and both are still null here.
  _unitPicker = makePicker(QStringLiteral("Unit"), QStringLiteral("Select unit"), QStringLiteral("conversion_unit_picker"));
  _unitPicker->setValue(_unit);
  _unitPicker->setOnChanged([this](const std::optional<Unit>& unit) { setUnit(unit); });

  _quantity = new FormInput(QStringLiteral("Conversion Quantity"), body);
  _quantity->setHint(QStringLiteral("e.g. 1000"));
  _quantity->setRequired(true);
  _quantity->setKeyboardType(FormKeyboardType::decimal);
  _quantity->setSemanticsIdentifier(QStringLiteral("conversion_qty_field"));
  _quantity->setValidator([](const QString& text) { return setupConversionQuantityError(text); });
  if (_initial && _initial->conversionQuantity) _quantity->setText(setupConversionQuantityText(*_initial->conversionQuantity));
  _quantity->setOnChanged([this](const QString&) { _redrawPreview(); });

  _conversionUnitPicker = makePicker(QStringLiteral("Conversion Unit"), QStringLiteral("Select conversion unit"),
                                     QStringLiteral("conversion_target_picker"));
  _conversionUnitPicker->setValue(_conversionUnit);
  _conversionUnitPicker->setOnChanged([this](const std::optional<Unit>& unit) { setConversionUnit(unit); });

  column->addWidget(new FormFieldRow({_unitPicker, _quantity, _conversionUnitPicker}, {1, 1, 1}));

  _preview = new QLabel(body);
  _preview->setObjectName(QStringLiteral("conversion_preview"));
  _preview->setAlignment(Qt::AlignCenter);
  QFont previewFont = _preview->font();
  previewFont.setWeight(QFont::DemiBold);
  _preview->setFont(previewFont);
  const QColor primary = ColorsConfig::dynamicPrimary();
  // The background needs the HexArgb form, as the plain name() drops the alpha and would paint it
  // opaque. The colour is read once, when the form is built.
  _preview->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 12px;")
                              .arg(primary.name(), ColorsConfig::withAlpha(primary, 0.08).name(QColor::HexArgb)));
  column->addWidget(_preview);
  column->addStretch(1);
  // The first draw has to wait until the fields and the label exist. A new form shows "1 ? = ? ?";
  // editing kg to g with 1000 shows "1 kg = 1000.0 g".
  _redrawPreview();

  setChild(body);
  setOnSubmit([this] { submit(); });
  if (parent) setParent(parent);
}

QCoro::Task<std::optional<UnitConversion>> UnitConversionFormDialog::show(QWidget* context,
                                                                          ProductSetupController* controller,
                                                                          std::optional<UnitConversion> initial) {
  ResponsiveFormModalOptions options;
  options.dialogWidth = 680;
  options.dialogMaxHeight = 660;
  // The builder holds the controller through a QPointer, so one destroyed before the form is built
  // arrives as null and not as a dangling pointer.
  QPointer<ProductSetupController> target{controller};
  return ResponsiveFormModal::show<UnitConversion>(
      context, [target, initial] { return new UnitConversionFormDialog(target, initial); }, options);
}

// Serves both as the picker's change handler and as a setter for callers, which is why it writes
// the value back to the picker. `_unit` must be set before the redraw, which reads it.
void UnitConversionFormDialog::setUnit(const std::optional<Unit>& unit) {
  _unit = unit;
  _unitPicker->setValue(unit);
  _redrawPreview();
}

void UnitConversionFormDialog::setConversionUnit(const std::optional<Unit>& unit) {
  _conversionUnit = unit;
  _conversionUnitPicker->setValue(unit);
  _redrawPreview();
}

void UnitConversionFormDialog::_redrawPreview() {
  _preview->setText(setupConversionPreview(_unit, _quantity->text(), _conversionUnit));
}

QCoro::Task<QList<Unit>> UnitConversionFormDialog::searchUnits(QString query) {
  QPointer<UnitConversionFormDialog> self{this};
  // The test is whether the controller holds any units, not whether any match: a query without a
  // match then gives an empty list and does not go to the server.
  if (_controller && !_controller->units().isEmpty()) co_return setupFilterUnits(_controller->units(), query);
  PaginationResponse<Unit> page = co_await ProductSetupController::searchUnitsPage(QPointer<QObject>(this), query);
  if (!self) co_return {};
  co_return page.data.value_or(QList<Unit>());
}

// Meant to be read after validation: an unpicked unit becomes null and text that doesn't parse
// becomes 0. A field reading "1000.0" is sent as the number 1000.
Json UnitConversionFormDialog::body() const {
  Json body = Json::object();
  body["unit_id"] = _unit ? _unit->id.toJson() : Json(nullptr);
  body["conversion_unit_id"] = _conversionUnit ? _conversionUnit->id.toJson() : Json(nullptr);
  body["conversion_quantity"] = _quantity->text().trimmed().toDouble();
  return body;
}

void UnitConversionFormDialog::submit() { runDetached(_save(), QStringLiteral("saving a unit conversion")); }

void UnitConversionFormDialog::showEvent(QShowEvent* event) {
  ResponsiveFormModalScaffold::showEvent(event);
}

QCoro::Task<void> UnitConversionFormDialog::_save() {
  QPointer<UnitConversionFormDialog> self{this};
  if (_saving) co_return;
  if (!validateForm(this)) {
    // Validation may have added messages to the fields, so the enclosing route, if there is one,
    // is asked to lay itself out again.
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  // Set before the first co_await, because control returns to the event loop there and a second
  // submit could arrive.
  _saving = true;
  setBusy(true);
  std::optional<QString> id;
  if (_initial) id = productSetupIdText(*_initial);
  // Stays empty when the save throws, which tells a failure apart from a saved record after the
  // try block.
  std::optional<std::any> saved;
  try {
    // `body()` is evaluated before the wait, so the request carries the values that were just
    // validated, whatever is typed meanwhile.
    saved.emplace(co_await setupConversionSaveRecord(_controller, id, QPointer<QObject>(this), body()));
  } catch (...) {
    // The client has shown the server's message; the form stays open with what was typed.
    Debug::dLog(QStringLiteral("Saving a unit conversion failed — ") + errorText(std::current_exception()));
  }
  // Nothing of the form may be touched before this check, as it may have been destroyed during the
  // wait. The catch block above uses no members for the same reason.
  if (!self) co_return;
  // When closeRouteOf returns true, `_saving` stays set, so a further submit is ignored.
  // Otherwise, as after a failed save, the form becomes usable again below.
  if (saved && closeRouteOf(this, *saved)) co_return;
  _saving = false;
  setBusy(false);
}

}  // namespace tavoro
