/*
 * Builds the card once with four fields and fills them from the controller in `refresh`, which the
 * constructor calls last. Data goes out through the current values and supplier options read
 * there, and comes back through the save callbacks, which hand trimmed text or the picked supplier
 * to the controller. Two free functions hold the supplier rules, one choosing what is shown and
 * the other filtering the choices. Nothing here listens to the controller, so `refresh` has to be
 * called again after its data changes.
 */
#include "screens/admin/inventory/restock/widgets/restock_details_card.h"

#include "app/config/colors_config.h"
#include "screens/admin/inventory/restock/restock_controller.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"

#include <QVBoxLayout>

namespace tavoro {

namespace {

// The save callbacks have to return a task, but the controller's setters finish at once, so this
// one completes without waiting for anything.
QCoro::Task<void> restockDetailsDone() { co_return; }

// Both parameters are taken by value, so the coroutine frame holds its own copies. The options are
// read when the search runs, which means suppliers loaded after the last `refresh` are found too;
// once the controller is gone the result is empty.
QCoro::Task<QList<InventorySupplierOption>> restockDetailsSearch(QPointer<RestockController> controller, QString query) {
  if (!controller) co_return QList<InventorySupplierOption>();
  co_return restockMatchingSuppliers(controller->suppliers(), query);
}

}  // namespace

// The id decides, and the held name is only a fallback. With id 7 and the name " North ", a loaded
// option 7 is returned with its own label even if it reads differently; before the options load,
// the result is option 7 named "North".
std::optional<InventorySupplierOption> restockSelectedSupplier(const Id& supplierId, const QString& supplierName,
                                                               const QList<InventorySupplierOption>& options) {
  // A name without an id selects nothing, because an option is identified by its id.
  if (supplierId.isNone()) return std::nullopt;
  for (const InventorySupplierOption& option : options) {
    if (option.id == supplierId) return option;
  }
  if (supplierName.trimmed().isEmpty()) return std::nullopt;
  return InventorySupplierOption{supplierId, supplierName.trimmed()};
}

QList<InventorySupplierOption> restockMatchingSuppliers(const QList<InventorySupplierOption>& options,
                                                        const QString& query) {
  // Trimming and lower-casing let " NOR" match a label such as "Northern", and a query of blanks
  // alone counts as empty and returns the whole list. The match may lie anywhere in the label, and
  // the loaded order is kept.
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) return options;
  QList<InventorySupplierOption> found;
  for (const InventorySupplierOption& option : options) {
    if (option.displayLabel().toLower().contains(needle)) found << option;
  }
  return found;
}

RestockDetailsCard::RestockDetailsCard(RestockController* controller, QWidget* parent)
    : QWidget(parent), _ctrl(controller) {
  setObjectName(QStringLiteral("restock_details_card"));
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 4, 16, 8);
  column->setSpacing(0);
  // The fields start with empty parameters; the `refresh` at the end of the constructor supplies
  // titles, values and callbacks, so it must run after all four exist.
  _name = new EditInPlaceDialogField({});
  _name->setObjectName(QStringLiteral("restock_details_name"));
  _supplier = new EditInPlaceSearchPickerField<InventorySupplierOption>({});
  _supplier->setObjectName(QStringLiteral("restock_details_supplier"));
  _reference = new EditInPlaceDialogField({});
  _reference->setObjectName(QStringLiteral("restock_details_reference"));
  _notes = new EditInPlaceDialogField({});
  _notes->setObjectName(QStringLiteral("restock_details_notes"));
  const QList<std::pair<QString, QWidget*>> rows{{QStringLiteral("Name"), _name},
                                                 {QStringLiteral("Supplier"), _supplier},
                                                 {QStringLiteral("Reference"), _reference},
                                                 {QStringLiteral("Notes"), _notes}};
  for (int i = 0; i < rows.size(); ++i) {
    // A divider goes before every row but the first, so four rows get three dividers and none at
    // the card's edges.
    if (i > 0) column->addWidget(makeDividerLine(nullptr, QString()));
    auto* row = new EditableDetailRow(rows.at(i).first, rows.at(i).second, ColorsConfig::dynamicTextSecondary(), 110);
    row->setContentsMargins(0, 8, 0, 8);
    column->addWidget(row);
  }
  SectionCardOptions options;
  options.title = QStringLiteral("Restock Details");
  auto* card = new SectionCard(body, options);
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(card);
  refresh();
}

// Replaces the whole parameter set of each field and keeps the widgets, so it can run as often as
// the controller changes. When the controller is gone the fields keep what they last showed.
void RestockDetailsCard::refresh() {
  if (!_ctrl) return;
  // The callbacks capture this guarded pointer instead of the card, so a save that arrives after
  // the controller was destroyed does nothing.
  QPointer<RestockController> ctrl(_ctrl);

  EditInPlaceDialogFieldParams name;
  name.value = _ctrl->name().trimmed();
  name.title = QStringLiteral("Edit Name");
  name.emptyDisplayText = QStringLiteral("Enter name");
  // The check trims just as the save does; otherwise a name of blanks would pass here and reach
  // the controller empty.
  name.validator = [](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
    return std::nullopt;
  };
  name.onSave = [ctrl](QString text) {
    if (ctrl) ctrl->updateName(text.trimmed());
    return restockDetailsDone();
  };
  _name->setParams(std::move(name));

  const std::optional<InventorySupplierOption> selected =
      restockSelectedSupplier(_ctrl->selectedSupplierId(), _ctrl->supplierName(), _ctrl->suppliers());
  EditInPlaceSearchPickerFieldParams<InventorySupplierOption> supplier;
  // Shown text and stored name differ on purpose: the field displays `displayLabel()`, while the
  // save passes `option.name`, so a label standing in for a blank name isn't stored as the
  // supplier's name.
  supplier.valueText = selected ? selected->displayLabel() : QString();
  supplier.title = QStringLiteral("Select Supplier");
  supplier.placeholder = QStringLiteral("Select supplier");
  supplier.search = [ctrl](QString query) { return restockDetailsSearch(ctrl, std::move(query)); };
  supplier.labelOf = [](const InventorySupplierOption& option) { return option.displayLabel(); };
  supplier.selected = selected;
  supplier.onSave = [ctrl](InventorySupplierOption option) {
    if (ctrl) ctrl->updateSupplier(option.id, option.name);
    return restockDetailsDone();
  };
  _supplier->setParams(std::move(supplier));

  // Reference and notes have no validator, so clearing them is allowed and saves an empty string.
  EditInPlaceDialogFieldParams reference;
  reference.value = _ctrl->referenceCode().trimmed();
  reference.title = QStringLiteral("Edit Reference Code");
  reference.emptyDisplayText = QStringLiteral("Add reference");
  reference.onSave = [ctrl](QString text) {
    if (ctrl) ctrl->updateReferenceCode(text.trimmed());
    return restockDetailsDone();
  };
  _reference->setParams(std::move(reference));

  EditInPlaceDialogFieldParams notes;
  notes.value = _ctrl->notes().trimmed();
  notes.title = QStringLiteral("Edit Notes");
  notes.emptyDisplayText = QStringLiteral("Add notes");
  notes.minLines = 2;
  notes.maxLines = 4;
  notes.onSave = [ctrl](QString text) {
    if (ctrl) ctrl->updateNotes(text.trimmed());
    return restockDetailsDone();
  };
  _notes->setParams(std::move(notes));
}

}  // namespace tavoro
