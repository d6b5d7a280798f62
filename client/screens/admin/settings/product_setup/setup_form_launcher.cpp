/*
 * Binds the five record types to the dialog classes that add or edit them, so a caller chooses a
 * form by template argument alone. An empty initial opens the add form and a record opens the edit
 * form; the dialog's task is handed back without awaiting it here.
 */
#include "screens/admin/settings/product_setup/setup_form_launcher.h"

#include "screens/admin/settings/product_setup/setup_forms.h"
#include "screens/admin/settings/product_setup/unit_conversion_form_dialog.h"

namespace tavoro {

// The header gives the primary template no body, so a further record type needs its own
// specialization here and a declaration there.
template <>
QCoro::Task<std::optional<Brand>> setupShowForm<Brand>(QWidget* context, ProductSetupController* controller,
                                                       std::optional<Brand> initial) {
  return BrandFormDialog::show(context, controller, std::move(initial));
}

template <>
QCoro::Task<std::optional<Category>> setupShowForm<Category>(QWidget* context, ProductSetupController* controller,
                                                             std::optional<Category> initial) {
  return CategoryFormDialog::show(context, controller, std::move(initial));
}

template <>
QCoro::Task<std::optional<VariantType>> setupShowForm<VariantType>(QWidget* context, ProductSetupController* controller,
                                                                   std::optional<VariantType> initial) {
  return VariantTypeFormDialog::show(context, controller, std::move(initial));
}

template <>
QCoro::Task<std::optional<Unit>> setupShowForm<Unit>(QWidget* context, ProductSetupController* controller,
                                                     std::optional<Unit> initial) {
  return UnitFormDialog::show(context, controller, std::move(initial));
}

// This dialog has its own header; the other four come from setup_forms.h.
template <>
QCoro::Task<std::optional<UnitConversion>> setupShowForm<UnitConversion>(QWidget* context,
                                                                         ProductSetupController* controller,
                                                                         std::optional<UnitConversion> initial) {
  return UnitConversionFormDialog::show(context, controller, std::move(initial));
}

}  // namespace tavoro
