#include "screens/admin/products/variant_details/widgets/add_variant_unit_conversion_dialog.h"

#include "screens/admin/products/products_api.h"
#include "shared/helpers/variant_details_rules.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/label_factory.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions variantUnitConversionDialogOptions() {
  ResponsiveFormModalScaffoldOptions o;
  o.icon = AppIcon::swapHorizontal;
  o.title = QStringLiteral("Add Unit Conversion");
  o.submitLabel = QStringLiteral("Add Unit Conversion");
  o.cancelLabel = QStringLiteral("Cancel");
  o.scrollable = true;
  return o;
}

}  // namespace

QList<ProductUnitConversionOption> AddVariantUnitConversionDialog::_withoutExcluded(
    const QList<ProductUnitConversionOption>& options, const QSet<QString>& excludedKeys) {
  if (excludedKeys.isEmpty()) return options;
  QList<ProductUnitConversionOption> kept;
  for (const ProductUnitConversionOption& option : options) {
    if (!excludedKeys.contains(variantDetailsExclusionKey(option.id))) kept.append(option);
  }
  return kept;
}

AddVariantUnitConversionDialog::AddVariantUnitConversionDialog(QSet<QString> excludedKeys, QWidget* parent)
    : ResponsiveFormModalScaffold(variantUnitConversionDialogOptions()), _excludedKeys(std::move(excludedKeys)) {
  setObjectName(QStringLiteral("add_variant_unit_conversion_dialog"));
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(makeLabel(QStringLiteral("<div style=\"line-height:140%\">Select a unit conversion to assign to "
                                             "this variant.</div>"),
                              LabelStyle(14).wrapped().rich(), body, QStringLiteral("unit_conversion_intro")));
  column->addSpacing(16);

  _picker = new FormSearchPickerField<ProductUnitConversionOption>(body);
  _picker->setSemanticsIdentifier(QStringLiteral("unit_conversion_picker"));
  _picker->setLabel(QStringLiteral("Unit Conversion"));
  _picker->setHint(QStringLiteral("Select unit conversion"));
  _picker->setPickerTitle(QStringLiteral("Select Unit Conversion"));
  _picker->setSearchHint(QStringLiteral("Search unit conversions..."));
  _picker->setRequired(true);
  _picker->setClearable(false);
  _picker->setLabelOf([](const ProductUnitConversionOption& option) { return unitConversionLabel(option); });
  _picker->setFetch([this](QString query) { return _fetchConversions(std::move(query)); });
  _picker->setOnChanged([this](const std::optional<ProductUnitConversionOption>& option) {
    _selected = option;
    _picker->setValue(option);
  });
  column->addWidget(_picker);
  column->addStretch(1);

  setChild(body);
  setOnSubmit([this] { _submit(); });
  if (parent) setParent(parent);
}

QCoro::Task<QList<ProductUnitConversionOption>> AddVariantUnitConversionDialog::_fetchConversions(QString query) {
  QPointer<AddVariantUnitConversionDialog> self{this};
  const QSet<QString> excluded = _excludedKeys;
  PaginationResponse<ProductUnitConversionOption> page = co_await ProductsApi::searchUnitConversions(this, query);
  if (!self) co_return {};
  co_return _withoutExcluded(page.data.value_or(QList<ProductUnitConversionOption>()), excluded);
}

void AddVariantUnitConversionDialog::_submit() {
  if (!_picker->validate()) {
    if (auto* route = OverlayRoute::of(this)) route->relayout();
    return;
  }
  if (_selected) closeRouteOf(this, std::any(*_selected));
}

OverlayRoute* AddVariantUnitConversionDialog::open(QWidget* context, const QSet<QString>& excludedKeys) {
  return ResponsiveFormModal::open(
      context, [excludedKeys]() -> QWidget* { return new AddVariantUnitConversionDialog(excludedKeys); }, {},
      std::type_index(typeid(ProductUnitConversionOption)));
}

QCoro::Task<std::optional<ProductUnitConversionOption>> AddVariantUnitConversionDialog::show(
    QWidget* context, QSet<QString> excludedKeys) {
  QPointer<OverlayRoute> route = open(context, excludedKeys);
  std::optional<ProductUnitConversionOption> picked = co_await awaitOverlayValue<ProductUnitConversionOption>(route);
  co_return picked;
}

}  // namespace tavoro
