#pragma once
// The editor of one invoice line: a free-form charge with a description, unit price, quantity
// and optional whole-line discount and tax. A dialog on full layouts, a full page otherwise. It
// answers the finished line (ids kept from the line it edits, subtotal 0), or none when cancelled.
#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/billings/billing_models.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

namespace tavoro {

class FormInput;

class BillingLineEditorDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  explicit BillingLineEditorDialog(std::optional<BillingItem> initial, QWidget* parent = nullptr);

  // "Add Line" without `initial`, "Edit Line" with it.
  static QCoro::Task<std::optional<BillingItem>> show(QWidget* context, std::optional<BillingItem> initial = std::nullopt);

  FormInput* descriptionField() const { return _descriptionCtrl; }
  FormInput* priceField() const { return _priceCtrl; }
  FormInput* quantityField() const { return _quantityCtrl; }
  FormInput* discountField() const { return _discountCtrl; }
  FormInput* taxField() const { return _taxCtrl; }

  // Checks every field; when they pass, closes with the line.
  void _submit();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::optional<BillingItem> _initial;
  FormInput* _descriptionCtrl = nullptr;
  FormInput* _priceCtrl = nullptr;
  FormInput* _quantityCtrl = nullptr;
  FormInput* _discountCtrl = nullptr;
  FormInput* _taxCtrl = nullptr;
  bool _focused = false;
};

}  // namespace tavoro

