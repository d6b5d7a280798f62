#include "screens/admin/supplies/widgets/add_supply_unit_conversion_dialog.h"

#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/label_factory.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavoro::supplies {

namespace {

ResponsiveFormModalScaffoldOptions supplyUnitConversionDialogOptions() {
  ResponsiveFormModalScaffoldOptions o;
  o.icon = AppIcon::swapHorizontal;
  o.title = QStringLiteral("Add Unit");
  o.submitLabel = QStringLiteral("Add Unit");
  o.cancelLabel = QStringLiteral("Cancel");
  o.contentPadding = QMargins(20, 16, 20, 20);
  o.scrollable = true;
  return o;
}

}  // namespace

QList<SupplyUnitConversionOption> AddSupplyUnitConversionDialog::_withoutExcluded(
    const QList<SupplyUnitConversionOption>& options, const QSet<QString>& excludedKeys) {
  if (excludedKeys.isEmpty()) return options;
  QList<SupplyUnitConversionOption> kept;
  for (const SupplyUnitConversionOption& option : options)
    if (!excludedKeys.contains(option.idKey())) kept.append(option);
  return kept;
}

AddSupplyUnitConversionDialog::AddSupplyUnitConversionDialog(QSet<QString> excludedKeys, QWidget* parent)
    : ResponsiveFormModalScaffold(supplyUnitConversionDialogOptions()), _excludedKeys(std::move(excludedKeys)) {
  setObjectName(QStringLiteral("add_supply_unit_conversion_dialog"));
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(makeLabel(QStringLiteral("<div style=\"line-height:140%\">Select a unit conversion to assign to "
                                             "this variant.</div>"),
                              LabelStyle(13).wrapped().rich(), body, QStringLiteral("supply_unit_conversion_intro")));
  column->addSpacing(16);

  _picker = new FormSearchPickerField<SupplyUnitConversionOption>(body);
  _picker->setSemanticsIdentifier(QStringLiteral("supply_unit_conversion_picker"));
  _picker->setLabel(QStringLiteral("Unit Conversion"));
  _picker->setHint(QStringLiteral("Select unit conversion"));
  _picker->setPickerTitle(QStringLiteral("Select Unit Conversion"));
  _picker->setSearchHint(QStringLiteral("Search unit conversions..."));
  _picker->setRequired(true);
  _picker->setClearable(false);
  _picker->setLabelOf([](const SupplyUnitConversionOption& option) { return supplyUnitConversionLabel(option); });
  _picker->setFetch([this](QString query) { return _fetchConversions(std::move(query)); });
  _picker->setOnChanged([this](const std::optional<SupplyUnitConversionOption>& option) {
    _selected = option;
    _picker->setValue(option);
  });
  column->addWidget(_picker);
  column->addStretch(1);

  setChild(body);
  setOnSubmit([this] { _submit(); });
  if (parent) setParent(parent);
}

QCoro::Task<QList<SupplyUnitConversionOption>> AddSupplyUnitConversionDialog::_fetchConversions(QString query) {
  QPointer<AddSupplyUnitConversionDialog> self{this};
  const QSet<QString> excluded = _excludedKeys;
  PaginationResponse<SupplyUnitConversionOption> page = co_await SuppliesApi::searchUnitConversions(this, query);
  if (!self) co_return {};
  co_return _withoutExcluded(page.data.value_or(QList<SupplyUnitConversionOption>()), excluded);
}

void AddSupplyUnitConversionDialog::_submit() {
  if (!_picker->validate()) {
    if (auto* route = OverlayRoute::of(this)) route->relayout();
    return;
  }
  if (_selected) closeRouteOf(this, std::any(*_selected));
}

OverlayRoute* AddSupplyUnitConversionDialog::open(QWidget* context, const QSet<QString>& excludedKeys) {
  return ResponsiveFormModal::open(
      context, [excludedKeys]() -> QWidget* { return new AddSupplyUnitConversionDialog(excludedKeys); }, {},
      std::type_index(typeid(SupplyUnitConversionOption)));
}

QCoro::Task<std::optional<SupplyUnitConversionOption>> AddSupplyUnitConversionDialog::show(QWidget* context,
                                                                                          QSet<QString> excludedKeys) {
  QPointer<OverlayRoute> route = open(context, excludedKeys);
  co_return co_await awaitOverlayValue<SupplyUnitConversionOption>(route);
}

}  // namespace tavoro::supplies
