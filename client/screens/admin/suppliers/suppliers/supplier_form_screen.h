#pragma once
// The add-supplier page, "/pos/suppliers/add" (and the "edit" child of a supplier's path, which
// shows the same empty form and ignores the record it may be given). The app bar has back,
// "Add Supplier" and, off the mobile view, "Submit"; on the mobile view the bottom bar holds the
// full-width "Add Supplier" ("form_submit") instead. The page checks only the name. It closes
// with the created `SupplierDetail` (as a QVariant) once the server took it; back closes it with
// nothing.
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace tavoro {

class FormPageFrame;
class PrimaryButton;
class SupplierFormController;
class SupplierFormFields;

class SupplierFormScreen : public QWidget {
  Q_OBJECT
 public:
  explicit SupplierFormScreen(QWidget* parent = nullptr);

  SupplierFormFields* fields() const { return _fields; }
  SupplierFormController* controller() const { return _controller; }
  bool isSaving() const;
  PrimaryButton* appBarSubmit() const;
  PrimaryButton* bottomSubmit() const;
  QWidget* bottomBar() const;
  // Checks the name, creates the supplier and pops the page with it.
  QCoro::Task<void> _save();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  SupplierFormController* _controller = nullptr;
  SupplierFormFields* _fields = nullptr;
  FormPageFrame* _frame = nullptr;
  bool _focused = false;
};

}  // namespace tavoro
