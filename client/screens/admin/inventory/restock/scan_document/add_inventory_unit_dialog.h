#pragma once
// "Add Unit": creates a company unit of measure (a name and an optional abbreviation) for a new
// product of a scanned restock. A dialog on the full layout, a full page otherwise. The form is
// checked when submitted; a failed creation (the request toasts it) keeps the dialog open with
// its entries.
#include "screens/admin/inventory/inventory_option_models.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class FormInput;

class AddInventoryUnitDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  explicit AddInventoryUnitDialog(const std::optional<QString>& unitText, QWidget* parent = nullptr);

  // The created unit; none when cancelled or dismissed. The name starts with `unitText`, trimmed.
  static QCoro::Task<std::optional<InventoryUnitOption>> show(QWidget* context, std::optional<QString> unitText);
  static OverlayRoute* open(QWidget* context, const std::optional<QString>& unitText);

  FormInput* nameField() const { return _name; }
  FormInput* abbreviationField() const { return _abbreviation; }
  // Checks the form and creates the unit; nothing while a creation runs.
  void submit();

 private:
  QCoro::Task<void> _submit();

  FormInput* _name = nullptr;
  FormInput* _abbreviation = nullptr;
};

}  // namespace tavoro
