/*
 * Three quick-add forms built on one shared frame. Each constructor only describes its form: icon,
 * title and a list of fields giving label, hint, JSON key, whether it is required, the message for
 * a missing value and the object name. `show` opens the form through the frame's `showForm`
 * template, and `create` supplies the request that stores the record. The answer travels back as a
 * `std::any`, so the option type named in `show` and the one produced in `create` have to stay in
 * step.
 */
#include "screens/admin/supplies/add_supply/add_supply_quick_forms.h"

#include <utility>

namespace tavoro::supplies {

namespace {

const QString kSuppliesQuickName = QStringLiteral("quick_add_name_field");
// Used by the unit form alone; the other two forms leave their second field without an object
// name.
const QString kSuppliesQuickValue = QStringLiteral("quick_add_value_field");

}  // namespace

// The JSON keys "name" and "description" are what the server reads, so changing a label is free
// but changing a key alters the request. The optional field carries no message because it is never
// required.
AddSupplyCategoryQuickForm::AddSupplyCategoryQuickForm(QWidget* parent)
    : ProductQuickAddForm(AppIcon::folder, QStringLiteral("Add Category"),
                          {{QStringLiteral("Category Name"), QStringLiteral("Enter category name"),
                            QStringLiteral("name"), true, QStringLiteral("Category name is required"),
                            kSuppliesQuickName},
                           {QStringLiteral("Description"), QStringLiteral("Enter description (optional)"),
                            QStringLiteral("description"), false, {}, {}, 3}},
                          parent) {
  setObjectName(QStringLiteral("add_supply_category_quick_form"));
}

QCoro::Task<std::optional<InventoryCategoryOption>> AddSupplyCategoryQuickForm::show(QWidget* context) {
  return showForm<InventoryCategoryOption, AddSupplyCategoryQuickForm>(context);
}

// The `std::any` holds exactly the type that `createCategory` yields. A `std::any_cast` does not
// convert between types, so a changed return type there would still compile here.
QCoro::Task<std::any> AddSupplyCategoryQuickForm::create(QPointer<QObject> context, Json body) {
  co_return std::any(co_await SuppliesController::createCategory(std::move(context), std::move(body)));
}

AddSupplyBrandQuickForm::AddSupplyBrandQuickForm(QWidget* parent)
    : ProductQuickAddForm(AppIcon::label, QStringLiteral("Add Brand"),
                          {{QStringLiteral("Brand Name"), QStringLiteral("Enter brand name"), QStringLiteral("name"),
                            true, QStringLiteral("Brand name is required"), kSuppliesQuickName},
                           {QStringLiteral("Tagline"), QStringLiteral("Enter tagline (optional)"),
                            QStringLiteral("tagline"), false, {}, {}}},
                          parent) {
  setObjectName(QStringLiteral("add_supply_brand_quick_form"));
}

QCoro::Task<std::optional<InventoryBrandOption>> AddSupplyBrandQuickForm::show(QWidget* context) {
  return showForm<InventoryBrandOption, AddSupplyBrandQuickForm>(context);
}

QCoro::Task<std::any> AddSupplyBrandQuickForm::create(QPointer<QObject> context, Json body) {
  co_return std::any(co_await SuppliesController::createBrand(std::move(context), std::move(body)));
}

// Both fields are required here, so each has its own message.
AddSupplyUnitQuickForm::AddSupplyUnitQuickForm(QWidget* parent)
    : ProductQuickAddForm(AppIcon::inventoryBox, QStringLiteral("Add Unit"),
                          {{QStringLiteral("Unit Name"), QStringLiteral("e.g. Box"), QStringLiteral("name"), true,
                            QStringLiteral("Unit name is required"), kSuppliesQuickName},
                           {QStringLiteral("Abbreviation"), QStringLiteral("e.g. bx"), QStringLiteral("abbreviation"),
                            true, QStringLiteral("Abbreviation is required"), kSuppliesQuickValue}},
                          parent) {
  setObjectName(QStringLiteral("add_supply_unit_quick_form"));
}

QCoro::Task<std::optional<UnitOption>> AddSupplyUnitQuickForm::show(QWidget* context) {
  return showForm<UnitOption, AddSupplyUnitQuickForm>(context);
}

QCoro::Task<std::any> AddSupplyUnitQuickForm::create(QPointer<QObject> context, Json body) {
  co_return std::any(co_await SuppliesController::createUnit(std::move(context), std::move(body)));
}

}  // namespace tavoro::supplies
