/*
 * Builds the two-field form of a modal and turns a submission into one create request, whose
 * result closes the route. The submit hook reaches submit(), which detaches the coroutine that
 * validates, marks the dialog busy, awaits the request and closes the route with the new unit.
 * show() awaits that same route, so the type named when the route is opened and the value it is
 * closed with have to stay InventoryUnitOption together.
 */
#include "screens/admin/inventory/restock/scan_document/add_inventory_unit_dialog.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_requests.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/overlay_route.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions addUnitScaffoldOptions() {
  ResponsiveFormModalScaffoldOptions o;
  o.icon = AppIcon::cubeBox;
  o.title = QStringLiteral("Add Unit");
  o.submitLabel = QStringLiteral("Add Unit");
  o.cancelLabel = QStringLiteral("Cancel");
  o.scrollable = true;
  return o;
}

}  // namespace

AddInventoryUnitDialog::AddInventoryUnitDialog(const std::optional<QString>& unitText, QWidget* parent)
    : ResponsiveFormModalScaffold(addUnitScaffoldOptions()) {
  setObjectName(QStringLiteral("add_inventory_unit_dialog"));
  auto* form = new QWidget();
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  _name = new FormInput(QStringLiteral("Name"), form);
  _name->setSemanticsIdentifier(QStringLiteral("add_inventory_unit_name"));
  _name->setRequired(true);
  _name->setHint(QStringLiteral("Piece, Box, Litre…"));
  _name->setText(unitText.value_or(QString()).trimmed());
  _name->setValidator([](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
    return std::nullopt;
  });
  column->addWidget(_name);
  _abbreviation = new FormInput(QStringLiteral("Abbreviation"), form);
  _abbreviation->setSemanticsIdentifier(QStringLiteral("add_inventory_unit_abbreviation"));
  _abbreviation->setHint(QStringLiteral("Optional — defaults to the name"));
  column->addWidget(_abbreviation);
  setChild(form);
  setOnSubmit([this] { submit(); });
  if (parent) setParent(parent);
}

void AddInventoryUnitDialog::submit() { runDetached(_submit(), QStringLiteral("adding a company unit")); }

QCoro::Task<void> AddInventoryUnitDialog::_submit() {
  QPointer<AddInventoryUnitDialog> self{this};
  // The busy flag goes up before the first suspension, so a second press during the request ends
  // here and creates no duplicate.
  if (isBusy()) co_return;
  if (!validateForm(this)) {
    // A failed check can put error texts under the fields, so the route is asked to fit itself to
    // the form again.
    if (auto* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  setBusy(true);
  const QString name = _name->text();
  const QString abbreviation = _abbreviation->text();
  std::optional<InventoryUnitOption> unit;
  try {
    unit = co_await restock_scan::createCompanyUnit(QPointer<QObject>(this), abbreviation, name);
  } catch (...) {
    logCaught(QStringLiteral("AddInventoryUnitDialog::_submit"));
    unit.reset();  // the request has toasted; the entries stay for another try
  }
  // The dialog may have been dismissed and deleted during the await, so self is tested before a
  // member is touched.
  if (!self) co_return;
  setBusy(false);
  if (unit) closeRouteOf(this, std::any(*unit));
}

OverlayRoute* AddInventoryUnitDialog::open(QWidget* context, const std::optional<QString>& unitText) {
  // Filled by the builder, which captures this local by reference and so counts on running before
  // open() returns.
  QPointer<AddInventoryUnitDialog> created;
  OverlayRoute* route = ResponsiveFormModal::open(
      context,
      [&] {
        auto* dialog = new AddInventoryUnitDialog(unitText);
        created = dialog;
        return dialog;
      },
      {}, std::type_index(typeid(InventoryUnitOption)));
  if (created) {
    // Focus waits for the next turn of the event loop; with the dialog as the timer's context, the
    // call is dropped if the dialog is deleted first.
    QTimer::singleShot(0, created, [created] {
      if (created) created->nameField()->editor()->setFocus(Qt::OtherFocusReason);
    });
  }
  return route;
}

QCoro::Task<std::optional<InventoryUnitOption>> AddInventoryUnitDialog::show(QWidget* context,
                                                                            std::optional<QString> unitText) {
  QPointer<OverlayRoute> route = open(context, unitText);
  std::optional<InventoryUnitOption> unit = co_await awaitOverlayValue<InventoryUnitOption>(route);
  co_return unit;
}

}  // namespace tavoro
