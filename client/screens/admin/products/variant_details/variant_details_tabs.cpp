#include "screens/admin/products/variant_details/variant_details_tabs.h"

#include "app/config/colors_config.h"
#include "screens/admin/products/variant_details/widgets/variant_details_info_tab.h"
#include "widgets/shared/detail/details_states.h"

#include <QVBoxLayout>

namespace tavoro {

namespace {

QWidget* variantTabPlaceholder(const QString& name, const QString& text, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(name);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(detailsCenteredEmptyList(text, ColorsConfig::dynamicTextSecondary()));
  return box;
}

}  // namespace

QWidget* createVariantDetailsTab(VariantDetailsTab tab, VariantDetailsController* controller, QWidget* parent) {
  switch (tab) {
    case VariantDetailsTab::details:
      return new VariantDetailsInfoTab(controller, parent);
    case VariantDetailsTab::unitConversions:
      return variantTabPlaceholder(QStringLiteral("variant_units_tab"), QStringLiteral("Units"), parent);
    case VariantDetailsTab::ingredients:
      return variantTabPlaceholder(QStringLiteral("variant_ingredients_tab"), QStringLiteral("Ingredients"), parent);
  }
  return new QWidget(parent);
}

VariantDetailsController::UnitConversionPicker variantUnitConversionPicker() {
  return [](QWidget*, QSet<QString>) -> QCoro::Task<std::optional<ProductUnitConversionOption>> {
    return []() -> QCoro::Task<std::optional<ProductUnitConversionOption>> { co_return std::nullopt; }();
  };
}

VariantDetailsController::IngredientPicker variantIngredientPicker() {
  return [](QWidget*, QSet<QString>) -> QCoro::Task<std::optional<VariantIngredientChoice>> {
    return []() -> QCoro::Task<std::optional<VariantIngredientChoice>> { co_return std::nullopt; }();
  };
}

}  // namespace tavoro
