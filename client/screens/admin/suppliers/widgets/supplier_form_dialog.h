#pragma once
// The add-supplier form as the supplier list opens it with desktop chrome: a 640 px dialog
// ("Add Supplier", the four fields, "Cancel" and "Add Supplier") that a click outside dismisses;
// as a full page on other layouts. `show` answers the created supplier, or none when the dialog
// was closed without one. A failed save keeps the dialog open with what was typed.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/inventory_models.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

namespace tavoro {

class SupplierFormController;
class SupplierFormFields;

class SupplierFormDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  static constexpr int dialogWidth = 640;

  explicit SupplierFormDialog(QWidget* parent = nullptr);

  static QCoro::Task<std::optional<SupplierDetail>> show(QPointer<QWidget> context);

  SupplierFormFields* fields() const { return _fields; }
  SupplierFormController* controller() const { return _controller; }
  bool isSaving() const;
  // Checks the fields, then creates the supplier and closes with it.
  QCoro::Task<void> _save();

 protected:
  bool event(QEvent* event) override;

 private:
  SupplierFormController* _controller = nullptr;
  SupplierFormFields* _fields = nullptr;
  bool _focused = false;
};

}  // namespace tavoro
