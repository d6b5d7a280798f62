// The add-supply form's quick adds: a category, a brand or a unit created on the spot in the
// supplies module and handed back as the option the server created (from the answer's "category",
// "brand" or "unit", else the answer itself), or none when cancelled. They share the products
// module's quick-add frame: a 520 px dialog with desktop chrome, a full page otherwise; the first
// field is required, focused and "quick_add_name_field"; a blank optional field is sent as null;
// one request per submit; a failure leaves the form open with what was typed.
//
//   category: {"name", "description"}    brand: {"name", "tagline"}
//   unit: {"name", "abbreviation"} (both required; the abbreviation is "quick_add_value_field")
#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/products/widgets/product_quick_add_forms.h"
#include "screens/admin/supplies/supplies_controller.h"

namespace tavoro::supplies {

class AddSupplyCategoryQuickForm : public ProductQuickAddForm {
  Q_OBJECT
 public:
  explicit AddSupplyCategoryQuickForm(QWidget* parent = nullptr);
  static QCoro::Task<std::optional<InventoryCategoryOption>> show(QWidget* context);
  using QWidget::show;

 protected:
  QCoro::Task<std::any> create(QPointer<QObject> context, Json body) override;
};

class AddSupplyBrandQuickForm : public ProductQuickAddForm {
  Q_OBJECT
 public:
  explicit AddSupplyBrandQuickForm(QWidget* parent = nullptr);
  static QCoro::Task<std::optional<InventoryBrandOption>> show(QWidget* context);
  using QWidget::show;

 protected:
  QCoro::Task<std::any> create(QPointer<QObject> context, Json body) override;
};

class AddSupplyUnitQuickForm : public ProductQuickAddForm {
  Q_OBJECT
 public:
  explicit AddSupplyUnitQuickForm(QWidget* parent = nullptr);
  static QCoro::Task<std::optional<UnitOption>> show(QWidget* context);
  using QWidget::show;

 protected:
  QCoro::Task<std::any> create(QPointer<QObject> context, Json body) override;
};

}  // namespace tavoro::supplies
