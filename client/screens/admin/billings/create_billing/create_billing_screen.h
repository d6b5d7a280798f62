#pragma once
// The page "/pos/billings/create": the customer, the invoice and due dates, the lines (each made
// in `BillingLineEditorDialog`), notes and whether the invoice is issued at once; one request
// then creates it. It closes with true once the server took the invoice; Cancel or back closes it
// with nothing. The state and the requests are the controller's; the page only shows them.
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "screens/admin/billings/create_billing/create_billing_controller.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tavoro {

class AppSwitchListTile;
class FormDatePickerField;
class FormInput;
class SectionCard;
template <typename T>
class FormSearchPickerField;

class CreateBillingScreen : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  static inline const QString kNoLinesText =
      QStringLiteral("No lines yet. A line can be a product, a service, or any custom charge.");

  explicit CreateBillingScreen(QWidget* parent = nullptr);

  CreateBillingController* controller() const { return _controller; }
  FormSearchPickerField<BillingCustomerOption>* customerField() const { return _customer; }
  FormDatePickerField* invoiceDateField() const { return _invoiceDate; }
  FormDatePickerField* dueDateField() const { return _dueDate; }
  SectionCard* linesCard() const { return _linesCard; }
  QToolButton* addLineButton() const { return _addLineButton; }
  FormInput* notesField() const { return _notes; }
  AppSwitchListTile* issueSwitch() const { return _issue; }
  // The submit label in force: "Create & Issue" or "Save Draft".
  QString submitLabel() const;

  QCoro::Task<void> _addLine();
  QCoro::Task<void> _editLine(int index);
  QCoro::Task<void> _removeLine(int index);
  QCoro::Task<void> _submit();

 private:
  QWidget* _lineRow(int index, const BillingItem& line);
  void _showLines();
  void _applyTheme();

  CreateBillingController* _controller = nullptr;
  FormSearchPickerField<BillingCustomerOption>* _customer = nullptr;
  FormDatePickerField* _invoiceDate = nullptr;
  FormDatePickerField* _dueDate = nullptr;
  SectionCard* _linesCard = nullptr;
  QToolButton* _addLineButton = nullptr;
  QVBoxLayout* _linesColumn = nullptr;
  FormInput* _notes = nullptr;
  AppSwitchListTile* _issue = nullptr;
};

}  // namespace tavoro
