#include "screens/admin/inventory/widgets/add_inventory_unit_conversion_dialog.h"

#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/inventory_util.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/label_factory.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions unitConversionDialogOptions() {
  ResponsiveFormModalScaffoldOptions o;
  o.icon = AppIcon::swapHorizontal;
  o.title = QStringLiteral("Add Unit");
  o.submitLabel = QStringLiteral("Add Unit");
  o.cancelLabel = QStringLiteral("Cancel");
  o.scrollable = true;
  return o;
}

}  // namespace

QList<InventoryUnitConversionOption> AddInventoryUnitConversionDialog::_withoutExcluded(
    const QList<InventoryUnitConversionOption>& options, const QSet<QString>& excludedKeys) {
  if (excludedKeys.isEmpty()) return options;
  QList<InventoryUnitConversionOption> kept;
  for (const InventoryUnitConversionOption& option : options) {
    if (!excludedKeys.contains(option.idKey())) kept.append(option);
  }
  return kept;
}

AddInventoryUnitConversionDialog::AddInventoryUnitConversionDialog(QSet<QString> excludedKeys, QWidget* parent)
    : ResponsiveFormModalScaffold(unitConversionDialogOptions()), _excludedKeys(std::move(excludedKeys)) {
  setObjectName(QStringLiteral("add_inventory_unit_conversion_dialog"));
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Line height 1.4 through the markup.
  column->addWidget(makeLabel(QStringLiteral("<div style=\"line-height:140%\">Select a unit conversion to assign to "
                                             "this variant.</div>"),
                              LabelStyle(14).wrapped().rich(), body, QStringLiteral("unit_conversion_intro")));
  column->addSpacing(16);

  _picker = new FormSearchPickerField<InventoryUnitConversionOption>(body);
  _picker->setSemanticsIdentifier(QStringLiteral("unit_conversion_picker"));
  _picker->setLabel(QStringLiteral("Unit Conversion"));
  _picker->setHint(QStringLiteral("Select unit conversion"));
  _picker->setPickerTitle(QStringLiteral("Select Unit Conversion"));
  _picker->setSearchHint(QStringLiteral("Search unit conversions..."));
  _picker->setRequired(true);
  _picker->setClearable(false);
  _picker->setLabelOf([](const InventoryUnitConversionOption& option) { return inventoryUnitConversionLabel(option); });
  _picker->setFetch([this](QString query) { return _fetchConversions(std::move(query)); });
  _picker->setOnChanged([this](const std::optional<InventoryUnitConversionOption>& option) {
    _selected = option;
    _picker->setValue(option);
  });
  column->addWidget(_picker);
  column->addStretch(1);

  setChild(body);
  setOnSubmit([this] { _submit(); });
  if (parent) setParent(parent);
}

QCoro::Task<QList<InventoryUnitConversionOption>> AddInventoryUnitConversionDialog::_fetchConversions(QString query) {
  QPointer<AddInventoryUnitConversionDialog> self{this};
  const QSet<QString> excluded = _excludedKeys;
  PaginationResponse<InventoryUnitConversionOption> page = co_await InventoryApi::searchUnitConversions(this, query);
  if (!self) co_return {};
  co_return _withoutExcluded(page.data.value_or(QList<InventoryUnitConversionOption>()), excluded);
}

void AddInventoryUnitConversionDialog::_submit() {
  if (!_picker->validate()) {
    if (auto* route = OverlayRoute::of(this)) route->relayout();
    return;
  }
  if (_selected) closeRouteOf(this, std::any(*_selected));
}

OverlayRoute* AddInventoryUnitConversionDialog::open(QWidget* context, const QSet<QString>& excludedKeys) {
  return ResponsiveFormModal::open(
      context, [excludedKeys]() -> QWidget* { return new AddInventoryUnitConversionDialog(excludedKeys); }, {},
      std::type_index(typeid(InventoryUnitConversionOption)));
}

QCoro::Task<std::optional<InventoryUnitConversionOption>> AddInventoryUnitConversionDialog::show(
    QWidget* context, QSet<QString> excludedKeys) {
  QPointer<OverlayRoute> route = open(context, excludedKeys);
  std::optional<InventoryUnitConversionOption> picked = co_await awaitOverlayValue<InventoryUnitConversionOption>(route);
  co_return picked;
}

}  // namespace tavoro
